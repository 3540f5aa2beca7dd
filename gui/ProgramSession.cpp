/*
 * Carries the program's inputs between its windows, a SessionInputs value and the settings.
 * Capture reads the windows into the value and Apply writes it back; Save and Read do the same
 * with the settings and must agree on keys and text forms. The constructor captures the defaults
 * from the windows as they stand, so it has to run before anything changes them; they later
 * replace unusable values and serve the reset. Start restores, shows the main window, runs the
 * calculation where needed and reports last.
 */
#include "gui/ProgramSession.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "gui/EditField.h"
#include "gui/FieldNumber.h"
#include "gui/InQuotes.h"
#include "gui/ModelParamsWindow.h"
#include "gui/ProgramWindows.h"
#include "gui/RadioGroup.h"
#include "gui/UserPrompts.h"
#include "gui/WindowPlacement.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Leaves a field that already holds the value as the user typed it.
void SetNumber(QLineEdit* field, double value)
{
    // The numbers are compared, not the texts. A field that yields no number compares unequal and
    // is written.
    if (NumberIn(field) == value)
        return;
    field->setText(QString::fromStdString(FormatGeneral(value, DecimalSeparator())));
}

// A value of the settings as the notice quotes it.
QString ValueText(const QVariant& value)
{
    // Joined by hand, because toString() gives nothing for a list of several strings. Such lists
    // arise in an INI file from an unquoted comma: 1,5 reads as the strings 1 and 5 and is quoted
    // as "1, 5".
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    if (value.canConvert<QString>())
        return value.toString();
    // A value with no text form, such as a QPoint where a number belongs, is shown by the name of
    // its type.
    return QString::fromLatin1(value.typeName());
}

// Reads the settings this program writes, value by value: a value that is not one it writes (a
// wrong type, a number out of range) is dropped alone, its default kept, and named for the user.
class SettingsReader {
public:
    explicit SettingsReader(const QSettings& settings) : settings_(settings) {}

    // A missing key gives the fallback silently; a value that is present but no whole number, or
    // outside lo to hi (both included), is also recorded for the notice. With 0 to 6, "7" and
    // "2.5" are both dropped.
    int Whole(const QString& key, const QString& label, int fallback, int lo, int hi)
    {
        // Text() has already recorded a value of the wrong type, so an empty result needs nothing
        // but the fallback.
        const std::optional<QString> text = Text(key, label);
        if (!text)
            return fallback;
        bool ok = false;
        const int value = text->toInt(&ok);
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
        // Reads a decimal point whatever separator the fields use, which matches what RealText
        // writes.
        const double value = text->toDouble(&ok);
        return ok && std::isfinite(value) && (!valid || valid(value)) ? value
                                                                      : Drop(key, label, fallback);
    }

    bool Flag(const QString& key, const QString& label, bool fallback)
    {
        const std::optional<QString> text = Text(key, label);
        if (!text)
            return fallback;
        // Only the exact spellings of FlagText count: "True" or "1" is dropped.
        if (*text != "true" && *text != "false")
            return Drop(key, label, fallback);
        return *text == "true";
    }

    // Positions are the one kind of value stored as a QPoint rather than as text, so this does not
    // go through Text().
    std::optional<QPoint> Point(const QString& key, const QString& label)
    {
        if (!settings_.contains(key))
            return std::nullopt;
        ++found_;
        const QVariant value = settings_.value(key);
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
        // Counted before the type is checked: even a key with an unusable value shows that the
        // settings are this program's, which Restore relies on.
        ++found_;
        const QVariant value = settings_.value(key);
        if (value.metaType().id() != QMetaType::QString)
            return Drop(key, label, std::optional<QString>());
        return value.toString();
    }

    // Records the value and hands the fallback back, so that a caller can drop and return in one
    // expression; T may also be the empty optional of Text() and Point().
    template <typename T>
    T Drop(const QString& key, const QString& label, T fallback)
    {
        dropped_ << QStringLiteral("• %1 (%2 = %3)")
                        .arg(label, key, InQuotes(ValueText(settings_.value(key))));
        return fallback;
    }

    // Held by reference, so the settings must outlive the reader.
    const QSettings& settings_;
    QStringList dropped_;
    int found_ = 0;
};

// Keys count from 1: index 0 is links/c1 and index 17 is links/c18.
QString ComplianceKey(int index) { return QStringLiteral("links/c%1").arg(index + 1); }

// Every digit: the value reads back as it was.
QString RealText(double value) { return QString::number(value, 'g', 17); }

// Writes the two spellings that SettingsReader::Flag accepts.
QString FlagText(bool flag) { return QString::fromLatin1(flag ? "true" : "false"); }

// Keyed by the parameter's option name, not its index, so that reordering EditableParams does not
// mix up stored values.
QString ParamKey(size_t index)
{
    return QStringLiteral("model/") + QString::fromLatin1(EditableParams[index].option);
}

// The windows whose positions are read and set directly, under their object names; those of
// Tww::LaterWindows go through the main window instead.
std::array<QWidget*, 5> TopWindows(const ProgramWindows& windows)
{
    return {windows.ww.get(), windows.SSS.get(), windows.Daten.get(), windows.Knoten.get(),
            windows.EEE.get()};
}

// Changes no window, which lets Restore still reject the whole result before Apply. The windows
// serve only to name the fields in the notice.
SessionInputs Read(SettingsReader& read, const ProgramWindows& windows, const SessionInputs& defaults)
{
    SessionInputs in;
    in.variant = read.Whole("main/variant", QStringLiteral("Вариант"), defaults.variant, 0, 6);
    in.load = read.Whole("main/load", QStringLiteral("Вид нагрузки"), defaults.load, 0, 3);
    in.w = read.Real("main/w", QStringLiteral("Частота"), defaults.w);
    in.refine = read.Whole("main/refine", QStringLiteral("Дробление сегментов"), defaults.refine, 1,
                           MaxRefinement);
    for (int i = 0; i < 6; ++i)
        in.hinge[i] = read.Flag(QStringLiteral("hinge/c%1").arg(i + 1),
                                QStringLiteral("Шарнир, ") + HingeBoxNames[i], defaults.hinge[i]);
    // The flat index splits into a group from 1 to 3 and a place from 1 to 6: 7 gives (2, 2) and
    // 17 gives (3, 6). Capture and Apply split it the same way.
    for (int i = 0; i < 18; ++i)
        in.compliances[i] = read.Real(ComplianceKey(i), windows.EEE->FieldName(i / 6 + 1, i % 6 + 1),
                                      defaults.compliances[i]);
    for (size_t i = 0; i < EditableParams.size(); ++i)
        in.params[i] = read.Real(ParamKey(i), ModelParamsWindow::Name(i), defaults.params[i],
                                 [i](double value) {
                                     try {
                                         // The check reports by throwing, which is turned into a
                                         // yes or no here. It is the one the parameters window
                                         // uses, so a stored value that the window would refuse is
                                         // dropped too.
                                         CheckParamValue(EditableParams[i], value);
                                         return true;
                                     } catch (const ModelParamError&) {
                                         return false;
                                     }
                                 });
    const auto f6 = [](const char* field) { return QStringLiteral("F6, «%1»").arg(field); };
    in.response.from = read.Real("response/from", f6("w от"), defaults.response.from);
    in.response.to = read.Real("response/to", f6("до"), defaults.response.to);
    in.response.points =
        read.Whole("response/points", f6("точек"), defaults.response.points, 2, 1000000);
    in.response.logSpacing =
        read.Flag("response/logSpacing", f6("лог. шаг"), defaults.response.logSpacing);
    in.response.logAxis = read.Flag("response/logAxis", f6("лог. ось"), defaults.response.logAxis);
    in.response.hz = read.Flag("response/hz", f6("Гц"), defaults.response.hz);
    // Starting from the defaults leaves a window without a usable stored point at its default
    // position.
    in.positions = defaults.positions;
    std::vector<QString> names;
    for (const auto& entry : defaults.positions)
        names.push_back(entry.first);
    for (const char* later : Tww::LaterWindows)
        names.push_back(QString::fromLatin1(later));
    for (const QString& name : names)
        if (const std::optional<QPoint> point =
                read.Point("positions/" + name, QStringLiteral("Положение окна")))
            in.positions[name] = *point;
    return in;
}

// Whether a settings file holds anything but blanks.
bool HoldsText(const QString& path)
{
    // A file that cannot be opened, a missing one included, counts as holding nothing.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && !file.readAll().trimmed().isEmpty();
}

} // namespace

ProgramSession::ProgramSession(ProgramWindows& windows) : windows_(windows)
{
    // The empty SessionInputs only stands in for number fields that cannot be read at this moment.
    defaults_ = Capture(SessionInputs{});
    reset_ = new QShortcut(ResetKey, windows.ww.get());
    QObject::connect(reset_, &QShortcut::activated, windows.ww.get(),
                     [this] { RunHandler(*windows_.prompts, [this] { ResetToDefaults(); }); });
}

// The shortcut is a child of the main window and its handler captures this session, so it goes
// with the session; otherwise a later key press would call into a destroyed object.
ProgramSession::~ProgramSession() { delete reset_; }

// Only the frequency and the compliances are typed as free text here, and fallback supplies those
// that yield no number. The parameters come from the model, not from the fields of the parameters
// window, so values typed there but not applied are left out.
SessionInputs ProgramSession::Capture(const SessionInputs& fallback) const
{
    const Tww& ww = *windows_.ww;
    SessionInputs in;
    in.variant = ww.VAB->ItemIndex();
    in.load = ww.QM->ItemIndex();
    in.w = NumberIn(ww.Ew).value_or(fallback.w);
    in.refine = ww.Ek->value();
    for (size_t i = 0; i < EditableParams.size(); ++i)
        in.params[i] = ww.Model.*EditableParams[i].member;
    in.response = ww.FrequencyResponseView();
    in.hinge = windows_.Knoten->HingeBoxes();
    for (int i = 0; i < 18; ++i)
        in.compliances[i] =
            NumberIn(windows_.EEE->Edit(i / 6 + 1, i % 6 + 1)).value_or(fallback.compliances[i]);
    // pos() counts the window frame, as move() does in Apply, so a saved position comes back
    // without a shift.
    for (QWidget* window : TopWindows(windows_))
        in.positions[window->objectName()] = window->pos();
    for (const auto& [name, point] : ww.LaterWindowPositions())
        in.positions[name] = point;
    return in;
}

// Leaves the calculation to the callers, which run it through VABClick once all the inputs are in
// place.
void ProgramSession::Apply(const SessionInputs& in)
{
    Tww& ww = *windows_.ww;
    ww.VAB->SetItemIndex(in.variant);
    ww.QM->SetItemIndex(in.load);
    SetNumber(ww.Ew, in.w);
    {
        const QSignalBlocker quiet(ww.Ek); // the run below, not one per change
        ww.Ek->setValue(in.refine);
        // With its signals blocked the spin box cannot pass the value on, so the model gets it
        // directly.
        ww.Model.refine = in.refine;
    }
    for (size_t i = 0; i < EditableParams.size(); ++i)
        ww.Model.*EditableParams[i].member = in.params[i];
    ww.SetFrequencyResponseView(in.response);
    for (int i = 0; i < 6; ++i)
        windows_.Knoten->c3[i]->setChecked(in.hinge[i]);
    for (int i = 0; i < 18; ++i)
        SetNumber(windows_.EEE->Edit(i / 6 + 1, i % 6 + 1), in.compliances[i]);
    // A window without an entry stays where it is. Stored points pass through OnAvailableScreen,
    // since the screens may differ from those at the last exit.
    for (QWidget* window : TopWindows(windows_)) {
        const auto found = in.positions.find(window->objectName());
        if (found != in.positions.end())
            window->move(OnAvailableScreen(*window, found->second));
    }
    // The positions of both kinds of window share one map; only the later ones are handed to the
    // main window.
    std::map<QString, QPoint> later;
    for (const char* name : Tww::LaterWindows)
        if (const auto found = in.positions.find(QString::fromLatin1(name)); found != in.positions.end())
            later.insert(*found);
    ww.SetLaterWindowPositions(later);
}

QString ProgramSession::Restore(QSettings& settings)
{
    SettingsReader read(settings);
    const SessionInputs in = Read(read, windows_, defaults_);
    // Checked after reading, because FoundAny() needs the keys to have been looked up, and before
    // Apply, so that a rejected file changes nothing. Foreign contents may raise no error, so they
    // are recognised as text without a single known key. A missing or blank file is no failure:
    // the defaults apply without a notice.
    if (settings.status() != QSettings::NoError ||
        (!read.FoundAny() && HoldsText(settings.fileName())))
        return QStringLiteral("Запомненный сеанс не прочитан: файл %1 повреждён или записан не "
                              "этой программой. Программа начинает со значений по умолчанию.")
            .arg(InQuotes(settings.fileName()));
    Apply(in);
    // A run shows the structure and the parameters in its picture.
    runAtStart_ = in.variant != defaults_.variant || in.params != defaults_.params;
    const QStringList& dropped = read.Dropped();
    if (dropped.isEmpty())
        return {};
    // Keeps the message short: with 15 values dropped, 12 are listed and a last line says that
    // there are 3 more.
    constexpr int MaxLines = 12;
    QStringList lines = dropped.mid(0, MaxLines);
    if (dropped.size() > MaxLines)
        lines << QStringLiteral("… и ещё %1").arg(dropped.size() - MaxLines);
    return QStringLiteral("Часть запомненного сеанса не прочитана: эти значения взяты по "
                          "умолчанию, остальное восстановлено.\n") +
           lines.join('\n');
}

void ProgramSession::Start(QSettings& settings, bool fromDefaults)
{
    // Restoring comes before show(), so that the main window first appears with its stored inputs
    // and position. With fromDefaults the settings are not read at all.
    const QString notice = fromDefaults ? QString() : Restore(settings);
    windows_.ww->show();
    if (runAtStart_)
        RunHandler(*windows_.prompts, [this] { windows_.ww->VABClick(); });
    // Reported after the run, when the window already shows the state that the notice speaks of.
    if (!notice.isEmpty())
        windows_.prompts->ReportError(notice);
}

bool ProgramSession::Save(QSettings& settings) const
{
    // A field that holds no number at this moment is saved as its default.
    const SessionInputs in = Capture(defaults_);
    // Numbers and flags are stored as text because SettingsReader drops any other type for them;
    // only the positions below keep their own type.
    settings.setValue("main/variant", QString::number(in.variant));
    settings.setValue("main/load", QString::number(in.load));
    settings.setValue("main/w", RealText(in.w));
    settings.setValue("main/refine", QString::number(in.refine));
    for (int i = 0; i < 6; ++i)
        settings.setValue(QStringLiteral("hinge/c%1").arg(i + 1), FlagText(in.hinge[i]));
    for (int i = 0; i < 18; ++i)
        settings.setValue(ComplianceKey(i), RealText(in.compliances[i]));
    for (size_t i = 0; i < EditableParams.size(); ++i)
        settings.setValue(ParamKey(i), RealText(in.params[i]));
    settings.setValue("response/from", RealText(in.response.from));
    settings.setValue("response/to", RealText(in.response.to));
    settings.setValue("response/points", QString::number(in.response.points));
    settings.setValue("response/logSpacing", FlagText(in.response.logSpacing));
    settings.setValue("response/logAxis", FlagText(in.response.logAxis));
    settings.setValue("response/hz", FlagText(in.response.hz));
    for (const auto& [name, point] : in.positions)
        settings.setValue("positions/" + name, point);
    // Writes at once, so that status() tells whether the write succeeded; left to itself,
    // QSettings would write later and the result would not cover it.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void ProgramSession::ResetToDefaults()
{
    if (!windows_.prompts->Confirm(QStringLiteral(
            "Вернуть все входные данные к значениям по умолчанию? Вариант, нагрузка, частота, "
            "шарнир, податливости, дробление, параметры модели (F7) и диапазон F6 будут заменены, "
            "и вариант \"A\" будет рассчитан заново.")))
        return;
    // The defaults include the window positions, so the windows move back as well.
    Apply(defaults_);
    // Always recalculated here, unlike at the start; an error goes to the RunHandler that wraps
    // the shortcut.
    windows_.ww->VABClick();
}
