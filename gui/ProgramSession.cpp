#include "gui/ProgramSession.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "gui/EditField.h"
#include "gui/FieldNumber.h"
#include "gui/ProgramWindows.h"
#include "gui/RadioGroup.h"
#include "gui/UserPrompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// A value of the settings that is not what this program wrote.
class BadSetting : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Leaves a field that already holds the value as the user typed it.
void SetNumber(QLineEdit* field, double value)
{
    if (NumberIn(field) == value)
        return;
    field->setText(QString::fromStdString(FormatGeneral(value, DecimalSeparator())));
}

QString Text(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.metaType().id() != QMetaType::QString)
        throw BadSetting(key.toStdString());
    return value.toString();
}

int Whole(const QSettings& settings, const QString& key, int fallback, int lo, int hi)
{
    if (!settings.contains(key))
        return fallback;
    bool ok = false;
    const int value = Text(settings, key).toInt(&ok);
    if (!ok || value < lo || value > hi)
        throw BadSetting(key.toStdString());
    return value;
}

double Real(const QSettings& settings, const QString& key, double fallback)
{
    if (!settings.contains(key))
        return fallback;
    bool ok = false;
    const double value = Text(settings, key).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw BadSetting(key.toStdString());
    return value;
}

bool Flag(const QSettings& settings, const QString& key, bool fallback)
{
    if (!settings.contains(key))
        return fallback;
    const QString text = Text(settings, key);
    if (text != "true" && text != "false")
        throw BadSetting(key.toStdString());
    return text == "true";
}

QPoint Point(const QSettings& settings, const QString& key, QPoint fallback)
{
    if (!settings.contains(key))
        return fallback;
    const QVariant value = settings.value(key);
    if (value.metaType().id() != QMetaType::QPoint)
        throw BadSetting(key.toStdString());
    const QPoint point = value.toPoint();
    constexpr int Far = 100000; // beyond any desktop
    if (std::abs(point.x()) > Far || std::abs(point.y()) > Far)
        throw BadSetting(key.toStdString());
    return point;
}

QString ComplianceKey(int index) { return QStringLiteral("links/c%1").arg(index + 1); }

// Every digit: the value reads back as it was.
QString RealText(double value) { return QString::number(value, 'g', 17); }

QString FlagText(bool flag) { return QString::fromLatin1(flag ? "true" : "false"); }

QString ParamKey(size_t index)
{
    return QStringLiteral("model/") + QString::fromLatin1(EditableParams[index].option);
}

std::array<QWidget*, 5> TopWindows(const ProgramWindows& windows)
{
    return {windows.ww.get(), windows.SSS.get(), windows.Daten.get(), windows.Knoten.get(),
            windows.EEE.get()};
}

SessionInputs Read(const QSettings& settings, const SessionInputs& defaults)
{
    SessionInputs in;
    in.variant = Whole(settings, "main/variant", defaults.variant, 0, 6);
    in.load = Whole(settings, "main/load", defaults.load, 0, 3);
    in.w = Real(settings, "main/w", defaults.w);
    in.refine = Whole(settings, "main/refine", defaults.refine, 1, MaxRefinement);
    for (int i = 0; i < 6; ++i)
        in.hinge[i] = Flag(settings, QStringLiteral("hinge/c%1").arg(i + 1), defaults.hinge[i]);
    for (int i = 0; i < 18; ++i)
        in.compliances[i] = Real(settings, ComplianceKey(i), defaults.compliances[i]);
    for (size_t i = 0; i < EditableParams.size(); ++i) {
        const QString key = ParamKey(i);
        in.params[i] = Real(settings, key, defaults.params[i]);
        try {
            CheckParamValue(EditableParams[i], in.params[i]);
        } catch (const ModelParamError&) {
            throw BadSetting(key.toStdString());
        }
    }
    in.response.from = Real(settings, "response/from", defaults.response.from);
    in.response.to = Real(settings, "response/to", defaults.response.to);
    in.response.points = Whole(settings, "response/points", defaults.response.points, 2, 1000000);
    in.response.logSpacing = Flag(settings, "response/logSpacing", defaults.response.logSpacing);
    in.response.logAxis = Flag(settings, "response/logAxis", defaults.response.logAxis);
    in.response.hz = Flag(settings, "response/hz", defaults.response.hz);
    for (const auto& [name, fallback] : defaults.positions)
        in.positions[name] = Point(settings, "positions/" + name, fallback);
    for (const char* later : Tww::LaterWindows) {
        const QString name = QString::fromLatin1(later);
        if (settings.contains("positions/" + name))
            in.positions[name] = Point(settings, "positions/" + name, QPoint());
    }
    return in;
}

} // namespace

ProgramSession::ProgramSession(ProgramWindows& windows) : windows_(windows)
{
    defaults_ = Capture(SessionInputs{});
    auto* reset = new QShortcut(ResetKey, windows.ww.get());
    QObject::connect(reset, &QShortcut::activated, windows.ww.get(),
                     [this] { RunHandler(*windows_.prompts, [this] { ResetToDefaults(); }); });
}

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
    for (QWidget* window : TopWindows(windows_))
        in.positions[window->objectName()] = window->pos();
    for (const auto& [name, point] : ww.LaterWindowPositions())
        in.positions[name] = point;
    return in;
}

void ProgramSession::Apply(const SessionInputs& in)
{
    Tww& ww = *windows_.ww;
    ww.VAB->SetItemIndex(in.variant);
    ww.QM->SetItemIndex(in.load);
    SetNumber(ww.Ew, in.w);
    {
        const QSignalBlocker quiet(ww.Ek); // the run below, not one per change
        ww.Ek->setValue(in.refine);
        ww.Model.refine = in.refine;
    }
    for (size_t i = 0; i < EditableParams.size(); ++i)
        ww.Model.*EditableParams[i].member = in.params[i];
    ww.SetFrequencyResponseView(in.response);
    for (int i = 0; i < 6; ++i)
        windows_.Knoten->c3[i]->setChecked(in.hinge[i]);
    for (int i = 0; i < 18; ++i)
        SetNumber(windows_.EEE->Edit(i / 6 + 1, i % 6 + 1), in.compliances[i]);
    for (QWidget* window : TopWindows(windows_)) {
        const auto found = in.positions.find(window->objectName());
        if (found != in.positions.end())
            window->move(found->second);
    }
    std::map<QString, QPoint> later;
    for (const char* name : Tww::LaterWindows)
        if (const auto found = in.positions.find(QString::fromLatin1(name)); found != in.positions.end())
            later.insert(*found);
    ww.SetLaterWindowPositions(later);
}

QString ProgramSession::Restore(QSettings& settings)
{
    const QString notice = QStringLiteral(
        "The remembered session could not be read (%1); the program starts from the defaults.");
    if (settings.status() != QSettings::NoError)
        return notice.arg(QStringLiteral("the file ") + settings.fileName() +
                          QStringLiteral(" is damaged"));
    SessionInputs in;
    try {
        in = Read(settings, defaults_);
    } catch (const BadSetting& bad) {
        return notice.arg(QStringLiteral("the value of ") + QString::fromStdString(bad.what()));
    }
    Apply(in);
    // A run shows the structure and the parameters in its picture.
    if (in.variant != defaults_.variant || in.params != defaults_.params)
        RunHandler(*windows_.prompts, [this] { windows_.ww->VABClick(); });
    return {};
}

bool ProgramSession::Save(QSettings& settings) const
{
    const SessionInputs in = Capture(defaults_);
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
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void ProgramSession::ResetToDefaults()
{
    Apply(defaults_);
    windows_.ww->VABClick();
}
