/*
 * Carries the user's inputs, open files and window positions from one start of the program to the
 * next. The constructor captures the untouched windows as the defaults; Start then restores the
 * settings over them, shows the main window and opens the remembered file or runs the model.
 * Capture and Apply move everything between the windows and a SessionInputs, while Read and Save
 * do the same between the settings and a SessionInputs. Read and Save must agree on each key and
 * on the way its value is written.
 */
#include "gui/ProgramSession.h"

#include "gui/DeflectionControls.h"
#include "gui/InQuotes.h"
#include "gui/ModelParamsWindow.h"
#include "gui/ProgramWindows.h"
#include "gui/UserPrompts.h"
#include "gui/WindowLanguage.h"
#include "gui/WindowPlacement.h"
#include "model/EditableParams.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QShortcut>
#include <QStringList>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

// A value of the settings as the notice quotes it.
QString ValueText(const QVariant& value)
{
    // QSettings reads an INI value with unquoted commas as a list of strings, so a hand-edited
    // number such as 1,5 arrives here in two parts and is joined again for the notice.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    if (value.canConvert<QString>())
        return value.toString();
    // A value with no text form is named by its type.
    return QString::fromLatin1(value.typeName());
}

// Reads the settings this program writes, value by value: a value that is not one it writes (a
// wrong type, a number out of range) is dropped alone, its default kept, and named for the user.
class SettingsReader {
public:
    // Only a reference is kept, so the settings must outlive the reader.
    explicit SettingsReader(const QSettings& settings) : settings_(settings) {}

    int Whole(const QString& key, const QString& label, int fallback, int lo, int hi)
    {
        const std::optional<QString> text = Text(key, label);
        // An empty result means either a missing key or a wrong type, and Text has already noted
        // the latter. Calling Drop here would report missing keys as errors and wrong types twice.
        if (!text)
            return fallback;
        bool ok = false;
        const int value = text->toInt(&ok);
        // Both bounds are allowed values. Text that is no whole number, such as 2.5, fails toInt
        // and is dropped like a number out of range.
        return ok && value >= lo && value <= hi ? value : Drop(key, label, fallback);
    }

    // A finite number that passes valid, when given.
    double Real(const QString& key, const QString& label, double fallback,
                const std::function<bool(double)>& valid = {})
    {
        const std::optional<QString> text = Text(key, label);
        if (!text)
            return fallback;
        bool ok = false;
        const double value = text->toDouble(&ok);
        return ok && std::isfinite(value) && (!valid || valid(value)) ? value
                                                                      : Drop(key, label, fallback);
    }

    bool Flag(const QString& key, const QString& label, bool fallback)
    {
        const std::optional<QString> text = Text(key, label);
        if (!text)
            return fallback;
        // Only the two exact spellings that FlagText writes are accepted; 1 or True is dropped and
        // reported.
        if (*text != "true" && *text != "false")
            return Drop(key, label, fallback);
        return *text == "true";
    }

    // Any text: a path, or paths a line each.
    QString Path(const QString& key, const QString& label)
    {
        // A missing path and one of the wrong type both become an empty string, which Restore
        // takes as no file.
        return Text(key, label).value_or(QString());
    }

    std::optional<QPoint> Point(const QString& key, const QString& label)
    {
        if (!settings_.contains(key))
            return std::nullopt;
        // The key is counted before its value is checked, so a settings file with nothing but bad
        // values still counts as this program's and gets the list of dropped values.
        ++found_;
        const QVariant value = settings_.value(key);
        // Positions are stored as points and not as text, so this test differs from the one in
        // Text.
        if (value.metaType().id() != QMetaType::QPoint)
            return Drop(key, label, std::optional<QPoint>());
        return value.toPoint();
    }

    // "• Частота (main/w = «abc»)", one line for each value dropped.
    const QStringList& Dropped() const { return dropped_; }
    // Whether any key of this program was in the settings.
    bool FoundAny() const { return found_ > 0; }

private:
    // The text of a key that holds one; nothing when it is missing or holds something else.
    std::optional<QString> Text(const QString& key, const QString& label)
    {
        if (!settings_.contains(key))
            return std::nullopt;
        ++found_;
        const QVariant value = settings_.value(key);
        // Save writes these values as strings, and any other type means the value was not written
        // by it.
        if (value.metaType().id() != QMetaType::QString)
            return Drop(key, label, std::optional<QString>());
        return value.toString();
    }

    // The fallback passes through so that a caller can note the value and return in one
    // expression. In Point and Text the fallback is an empty optional, which tells their callers
    // that there is no value.
    template <typename T> T Drop(const QString& key, const QString& label, T fallback)
    {
        dropped_ << QStringLiteral("• %1 (%2 = %3)")
                        .arg(label, key, InQuotes(ValueText(settings_.value(key))));
        return fallback;
    }

    const QSettings& settings_;
    QStringList dropped_;
    int found_ = 0;
};

QString ComplianceKey(int link, int row)
{
    // Links and rows count from 0 here and the keys from 1: link 1, row 2 gives 6 * 1 + 2 + 1 = 9,
    // so links/c9. Three links of six rows fill c1 to c18.
    return QStringLiteral("links/c%1").arg(6 * link + row + 1);
}

// Every digit: the value reads back as it was.
QString RealText(double value)
{
    // Seventeen significant digits identify a double; 0.1 is stored as 0.10000000000000001.
    // SameEditableParams relies on this when it compares restored values with the defaults
    // exactly.
    return QString::number(value, 'g', 17);
}

QString FlagText(bool flag)
{
    return QString::fromLatin1(flag ? "true" : "false");
}

QString ParamKey(size_t index)
{
    // The key contains the parameter's option name, so renaming an option makes the value stored
    // under the old name unreachable and the default is used.
    return QStringLiteral("model/") + QString::fromLatin1(EditableParams[index].option);
}

// The four windows whose positions Capture and Apply handle directly; the others go through
// windows.later.
std::array<QWidget*, 4> TopWindows(const ProgramWindows& windows)
{
    return {windows.main.get(), windows.listing.get(), windows.hinge.get(),
            windows.compliances.get()};
}

// The same model but for the refinement.
bool SameEditableParams(const ModelParams& a, const ModelParams& b)
{
    // Exact comparison is intended: a default that was saved and read back unchanged has to
    // compare equal, or the program would run the model at each start.
    for (const EditableParam& param : EditableParams)
        if (a.*param.member != b.*param.member)
            return false;
    return true;
}

// Builds the inputs without touching a window, so Restore can still discard them. Each value is
// read with its default as the fallback, and a missing key quietly gives that default while a bad
// one is also noted in the reader.
SessionInputs Read(SettingsReader& read, const ProgramWindows& windows,
                   const SessionInputs& defaults)
{
    SessionInputs in;
    RunSettings& run = in.run;
    const RunSettings& given = defaults.run;
    // The stored number is an index, and Whole replaces one outside 0 to VariantCount - 1 before
    // it reaches the array.
    run.variant = AllVariants[read.Whole("main/variant",
                                         QCoreApplication::translate("ProgramSession", "Вариант"),
                                         IndexOf(given.variant), 0, VariantCount - 1)];
    run.load = AllLoadKinds[read.Whole(
        "main/load", QCoreApplication::translate("ProgramSession", "Вид нагрузки"),
        IndexOf(given.load), 0, LoadKindCount - 1)];
    run.w = read.Real("main/w", QCoreApplication::translate("ProgramSession", "Частота"), given.w);
    run.params.refine = read.Whole(
        "main/refine", QCoreApplication::translate("ProgramSession", "Дробление сегментов"),
        given.params.refine, 1, MaxRefinement);
    for (int i = 0; i < 6; ++i)
        run.joints.hinge[i] = read.Flag(
            QStringLiteral("hinge/c%1").arg(i + 1),
            QCoreApplication::translate("ProgramSession", "Шарнир, %1").arg(HingeBoxNames[i]),
            given.joints.hinge[i]);
    // The arrays count from 0, but FieldName is asked with numbers from 1.
    for (int link = 0; link < 3; ++link)
        for (int row = 0; row < 6; ++row)
            run.joints.compliances[link][row] = read.Real(
                ComplianceKey(link, row), windows.compliances->FieldName(link + 1, row + 1),
                given.joints.compliances[link][row]);
    for (size_t i = 0; i < EditableParams.size(); ++i) {
        const EditableParam& param = EditableParams[i];
        // CheckParamValue reports a bad value by throwing. The lambda turns ModelParamError into
        // false, so one bad parameter is dropped alone and does not end the whole reading.
        run.params.*param.member = read.Real(ParamKey(i), ModelParamsWindow::Name(i),
                                             given.params.*param.member, [&param](double value) {
                                                 try {
                                                     CheckParamValue(param, value);
                                                     return true;
                                                 } catch (const ModelParamError&) {
                                                     return false;
                                                 }
                                             });
    }
    // F6's fields by their captions in that window.
    const auto f6 = [](const char* field) {
        // The captions are translated in the context of FrequencyResponseWindow, so the notice
        // uses that window's own translations. QT_TRANSLATE_NOOP only marks each literal for the
        // translation tools; the lookup happens here.
        return QStringLiteral("F6, «%1»")
            .arg(QCoreApplication::translate("FrequencyResponseWindow", field));
    };
    in.response.from =
        read.Real("response/from", f6(QT_TRANSLATE_NOOP("FrequencyResponseWindow", "w от")),
                  defaults.response.from);
    in.response.to =
        read.Real("response/to", f6(QT_TRANSLATE_NOOP("FrequencyResponseWindow", "до")),
                  defaults.response.to);
    in.response.points =
        read.Whole("response/points", f6(QT_TRANSLATE_NOOP("FrequencyResponseWindow", "точек")),
                   defaults.response.points, 2, 1000000);
    in.response.logSpacing = read.Flag("response/logSpacing",
                                       f6(QT_TRANSLATE_NOOP("FrequencyResponseWindow", "лог. шаг")),
                                       defaults.response.logSpacing);
    in.response.logAxis =
        read.Flag("response/logAxis", f6(QT_TRANSLATE_NOOP("FrequencyResponseWindow", "лог. ось")),
                  defaults.response.logAxis);
    in.response.hz =
        read.Flag("response/hz", f6(QT_TRANSLATE_NOOP("FrequencyResponseWindow", "Гц")),
                  defaults.response.hz);
    StructureFileSession& files = in.files;
    files.path = read.Path("structure/path",
                           QCoreApplication::translate("ProgramSession", "Файл конструкции"));
    // The list is stored as one string with a path on each line. Without SkipEmptyParts an empty
    // string would split into one empty path instead of no paths.
    files.files =
        read.Path("structure/files",
                  QCoreApplication::translate("ProgramSession", "Открытые файлы конструкций"))
            .split('\n', Qt::SkipEmptyParts);
    // Both ends are accepted, so 180 and -180 are each kept as stored.
    files.view.azimuth = read.Real(
        "structure/azimuth", QCoreApplication::translate("ProgramSession", "Поворот рисунка"),
        defaults.files.view.azimuth, [](double a) { return a >= -180 && a <= 180; });
    files.view.elevation = read.Real(
        "structure/elevation", QCoreApplication::translate("ProgramSession", "Наклон рисунка"),
        defaults.files.view.elevation, [](double e) { return e >= -90 && e <= 90; });
    files.deflectionPixels = read.Whole(
        "structure/deflection", QCoreApplication::translate("ProgramSession", "Масштаб прогиба"),
        defaults.files.deflectionPixels, 1, DeflectionControls::MaxPixels);
    // The positions start as the defaults and stored ones replace them. The names of the later
    // windows are added to the keys because the defaults need not hold a position for them.
    in.positions = defaults.positions;
    std::vector<QString> names;
    for (const auto& entry : defaults.positions)
        names.push_back(entry.first);
    for (const char* later : LaterWindows::Names)
        names.push_back(QString::fromLatin1(later));
    for (const QString& name : names)
        if (const std::optional<QPoint> point =
                read.Point("positions/" + name,
                           QCoreApplication::translate("ProgramSession", "Положение окна")))
            in.positions[name] = *point;
    return in;
}

// Whether a settings file holds anything but blanks.
bool HoldsText(const QString& path)
{
    QFile file(path);
    // A file that is missing or cannot be opened counts as empty, which makes a first start
    // silent.
    return file.open(QIODevice::ReadOnly) && !file.readAll().trimmed().isEmpty();
}

} // namespace

ProgramSession::ProgramSession(ProgramWindows& windows) : windows_(windows)
{
    // This has to come before anything changes the windows, because Restore falls back to these
    // values and ResetToDefaults returns to them.
    defaults_ = Capture();
    reset_ = new QShortcut(ResetKey, windows.main.get());
    // The handler captures this session, so the destructor deletes the shortcut and with it the
    // connection; otherwise the key could call into a destroyed object.
    QObject::connect(reset_, &QShortcut::activated, windows.main.get(),
                     [this] { RunHandler(*windows_.prompts, [this] { ResetToDefaults(); }); });
}

ProgramSession::~ProgramSession()
{
    delete reset_;
}

SessionInputs ProgramSession::Capture() const
{
    SessionInputs in;
    in.run = windows_.main->Inputs();
    in.response = windows_.later->FrequencyResponseView();
    in.files = windows_.main->FileSession();
    // The object name is the key of a position here, in Apply and in the settings. Two windows
    // with the same name would overwrite each other's place.
    for (QWidget* window : TopWindows(windows_))
        in.positions[window->objectName()] = window->pos();
    for (const auto& [name, point] : windows_.later->Positions())
        in.positions[name] = point;
    return in;
}

void ProgramSession::Apply(const SessionInputs& in)
{
    windows_.main->SetInputs(in.run);
    windows_.main->SetFileSession(in.files);
    windows_.later->SetFrequencyResponseView(in.response);
    for (QWidget* window : TopWindows(windows_)) {
        const auto found = in.positions.find(window->objectName());
        // A window without an entry stays where it is.
        if (found != in.positions.end())
            window->move(OnAvailableScreen(*window, found->second));
    }
    // Only names listed in LaterWindows::Names are passed on, since the same map also holds the
    // four windows moved above.
    std::map<QString, QPoint> later;
    for (const char* name : LaterWindows::Names)
        if (const auto found = in.positions.find(QString::fromLatin1(name));
            found != in.positions.end())
            later.insert(*found);
    windows_.later->SetPositions(later);
}

// Returns the notice for the user, or an empty string when there is nothing to tell. A settings
// file rejected as a whole returns before Apply, so the windows keep their defaults and neither a
// file nor a run is set for the start.
QString ProgramSession::Restore(QSettings& settings)
{
    SettingsReader read(settings);
    const SessionInputs in = Read(read, windows_, defaults_);
    // The second test catches a file that parses without an error but has none of the known keys
    // although it holds text. A missing or blank file passes and gives the defaults without a
    // notice.
    if (settings.status() != QSettings::NoError ||
        (!read.FoundAny() && HoldsText(settings.fileName())))
        return QCoreApplication::translate(
                   "ProgramSession",
                   "Запомненный сеанс не прочитан: файл %1 повреждён или записан не "
                   "этой программой. Программа начинает со значений по умолчанию.")
            .arg(InQuotes(settings.fileName()));
    SessionInputs restored = in;
    QString gone;
    fileAtStart_.clear();
    // A remembered file that still exists is only noted here and opened later by Start. One that
    // is gone is taken off the list of open files, and the variant is set to A in its place.
    if (!in.files.path.isEmpty()) {
        if (QFileInfo(in.files.path).isFile()) {
            fileAtStart_ = in.files.path;
        } else {
            gone =
                QCoreApplication::translate(
                    "ProgramSession", "Файл конструкции %1 не найден: показана конструкция \"A\".")
                    .arg(InQuotes(in.files.path));
            restored.run.variant = Variant::A;
            restored.files.files.removeAll(in.files.path);
        }
        restored.files.path.clear(); // opened at the start, over the shown window
    }
    Apply(restored);
    // A run shows the structure and the parameters in its picture.
    runAtStart_ = restored.run.variant != defaults_.run.variant ||
                  !SameEditableParams(in.run.params, defaults_.run.params);
    const QStringList& dropped = read.Dropped();
    if (dropped.isEmpty())
        return gone;
    // Keeps the message short: 15 dropped values give 12 lines and a last one counting the other
    // 3.
    constexpr int MaxLines = 12;
    QStringList lines = dropped.mid(0, MaxLines);
    if (dropped.size() > MaxLines)
        lines << QCoreApplication::translate("ProgramSession", "… и ещё %1")
                     .arg(dropped.size() - MaxLines);
    // The missing file is named first, on its own line, so that neither notice hides the other.
    return (gone.isEmpty() ? QString() : gone + '\n') +
           QCoreApplication::translate(
               "ProgramSession", "Часть запомненного сеанса не прочитана: эти значения взяты по "
                                 "умолчанию, остальное восстановлено.\n") +
           lines.join('\n');
}

// Shows the window before the file is opened or the model run, and reports the notice last. An
// existing file takes precedence over the run, so at most one of the two happens.
void ProgramSession::Start(QSettings& settings, bool fromDefaults)
{
    const QString notice = fromDefaults ? QString() : Restore(settings);
    windows_.main->show();
    if (!fileAtStart_.isEmpty())
        RunHandler(*windows_.prompts, [this] { windows_.main->OpenStructureFile(fileAtStart_); });
    else if (runAtStart_)
        RunHandler(*windows_.prompts, [this] { windows_.main->ComputeNewStructure(); });
    if (!notice.isEmpty())
        windows_.prompts->ReportError(notice);
}

// Writes what Read expects: numbers and flags as text, positions as points. A key or format
// changed here has to change there too, or the value is dropped or ignored at the next start.
bool ProgramSession::Save(QSettings& settings) const
{
    const SessionInputs in = Capture();
    const RunSettings& run = in.run;
    settings.setValue("main/variant", QString::number(IndexOf(run.variant)));
    settings.setValue("main/load", QString::number(IndexOf(run.load)));
    settings.setValue("main/w", RealText(run.w));
    settings.setValue("main/refine", QString::number(run.params.refine));
    for (int i = 0; i < 6; ++i)
        settings.setValue(QStringLiteral("hinge/c%1").arg(i + 1), FlagText(run.joints.hinge[i]));
    for (int link = 0; link < 3; ++link)
        for (int row = 0; row < 6; ++row)
            settings.setValue(ComplianceKey(link, row),
                              RealText(run.joints.compliances[link][row]));
    for (size_t i = 0; i < EditableParams.size(); ++i)
        settings.setValue(ParamKey(i), RealText(run.params.*EditableParams[i].member));
    settings.setValue("response/from", RealText(in.response.from));
    settings.setValue("response/to", RealText(in.response.to));
    settings.setValue("response/points", QString::number(in.response.points));
    settings.setValue("response/logSpacing", FlagText(in.response.logSpacing));
    settings.setValue("response/logAxis", FlagText(in.response.logAxis));
    settings.setValue("response/hz", FlagText(in.response.hz));
    // Stored as a QPoint because SettingsReader::Point rejects any other type.
    for (const auto& [name, point] : in.positions)
        settings.setValue("positions/" + name, point);
    settings.setValue("structure/path", in.files.path);
    // Joined with line breaks, which Read splits again.
    settings.setValue("structure/files", in.files.files.join('\n'));
    settings.setValue("structure/azimuth", RealText(in.files.view.azimuth));
    settings.setValue("structure/elevation", RealText(in.files.view.elevation));
    settings.setValue("structure/deflection", QString::number(in.files.deflectionPixels));
    WriteChosenLanguage(settings);
    // QSettings may delay its writing, so sync is needed before status can tell whether the file
    // was written.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void ProgramSession::ResetToDefaults()
{
    // Declining leaves everything as it is.
    if (!windows_.prompts->Confirm(QCoreApplication::translate(
            "ProgramSession",
            "Вернуть все входные данные к значениям по умолчанию? Вариант, нагрузка, частота, "
            "шарнир, податливости, дробление, параметры модели (F7) и диапазон F6 будут заменены, "
            "и вариант \"A\" будет рассчитан заново.")))
        return;
    // The defaults also hold the window positions and the file session captured at construction,
    // so these return as well. The inputs must be set before the run below, which then computes
    // with them.
    Apply(defaults_);
    windows_.main->ComputeNewStructure();
}
