#include "gui/DecimalSeparator.h"
#include "gui/EditField.h"
#include "gui/FieldNumber.h"
#include "gui/SolverFailureText.h"
#include "gui/RadioGroup.h"
#include "gui/TEEE.h"
#include "gui/TKnoten.h"
#include "gui/Tww.h"
#include "model/NaturalModes.h"
#include "model/Structures.h"
#include "display/NumberText.h"
#include "gui/ImageView.h"
#include "gui/TSSS.h"
#include "solver/FloatingPointError.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <cassert>
#include <stdexcept>
#include <utility>

namespace {

void ShowWindow(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QString FrequencyName() { return QStringLiteral("Частота"); }

} // namespace

// A run begins with the focus on "Start": leaving the frequency field redraws the schematic, so
// the run starts on a fresh picture.
void Tww::FocusStartButton()
{
    QWidget* focused = focusWidget();
    if (focused == bS)
        return;
    movingFocus_ = true;
    bS->setFocus(Qt::OtherFocusReason);
    movingFocus_ = false;
    if (focused == Ew)
        FormShow();
}

void Tww::bSClick()
{
    FocusStartButton();
    Compute();
}

void Tww::ShowModeShape(const RunSettings& settings, const NaturalFrequency& f, int index)
{
    const std::vector<NaturalMode> modes = NaturalModesAt(settings, f);
    if (index < 1 || index > static_cast<int>(modes.size()))
        throw std::invalid_argument("Нет тона " + std::to_string(index) + " при этой частоте");
    const NaturalMode& mode = modes[index - 1];
    // Ten digits of the natural frequency; the field shows their start.
    Ew->setText(QString::fromStdString(FormatSignificant(f.w, 10, DecimalSeparator())));
    Ew->setCursorPosition(0);
    FocusStartButton();
    w = f.w;
    FollowStructure(settings.variant);
    Res = mode.Res;
    modeShape_ = ModeShape{f.w, mode.normal, mode.index, mode.of, mode.shown};
    Im->Draw([this](Canvas& canvas) { DrawResponse(canvas); });
    Im->repaint();
}

void Tww::FollowStructure(int variant)
{
    // The compliance window shows one group per link, whether it is open or not.
    if (const int links = LinkCount(variant); links > 0)
        EEE->ShowGroups(links);
    gb1_2->setVisible(DescriptionOf(variant).rodsSideBySide);
}

void Tww::Compute()
{
    assert(SSS && Knoten && EEE);
    w = FrequencyIn(Ew, FrequencyName());
    const int variant = VAB->ItemIndex();
    FollowStructure(variant);

    runs_.SetModel(Model);
    runs_.QM = QM->ItemIndex();
    runs_.w = w;
    RunResult result;
    try {
        result = RunStructure(variant);
    } catch (...) {
        // A failed run of "a3b" leaves its bare schematic, with which its run begins; the
        // response redraws the schematic itself, so a run that succeeds draws it once.
        if (variant == VariantA3B)
            Im->Draw([this](Canvas& canvas) { DrawSchematicA3B(canvas); });
        throw;
    }
    Res = std::move(result.table);
    modeShape_.reset();
    Im->Draw([this](Canvas& canvas) { DrawResponse(canvas); });
    // The picture at once, the other controls (the frequency field) with it where they changed:
    // the whole window painted again would cost more than the run.
    Im->repaint();
}

RunResult Tww::RunStructure(int variant)
{
    try {
        return runs_.Run(variant);
    } catch (const FloatingPointError& error) {
        throw std::runtime_error(RunFailureText(variant, w, error).toStdString());
    }
}

// A change of structure closes the parameter windows of the previous one.
void Tww::VABClick()
{
    ShowStructureControls();
    bSClick();
}

void Tww::ShowStructureControls()
{
    Knoten->hide();
    EEE->hide();
    // The F5 hint for the structures with a hinge or links to edit.
    const Coupling coupling = DescriptionOf(VAB->ItemIndex()).coupling;
    L9->setVisible(coupling == Coupling::Hinge || coupling == Coupling::Links);
}

void Tww::QMClick() { bSClick(); }

void Tww::gb1_2Click() { bSClick(); }

// The focus stays in the field, so that its arrows step on.
void Tww::EkChange()
{
    Model.refine = Ek->value();
    Compute();
}

void Tww::eTKeyDown(const QKeyEvent& key)
{
    if (IsEnter(key.key()))
        bSClick(); // which first moves the focus to "Start"
}

bool Tww::FormKeyDown(const QKeyEvent& key)
{
    // Only Ctrl: Ctrl+Shift+"=" (a plus sign on many layouts) and the keypad's keys do not step.
    const bool onlyCtrl = key.modifiers() == Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_F4:
        // Hidden and shown again: a second F4 refreshes the listing instead of closing it.
        SSS->hide();
        SSS->FillListing(Res, DecimalSeparator());
        ShowWindow(SSS);
        return true;
    case Qt::Key_F5:
        switch (DescriptionOf(VAB->ItemIndex()).coupling) {
        case Coupling::Hinge:
            ShowWindow(Knoten);
            return true;
        case Coupling::Links:
            ShowWindow(EEE);
            return true;
        default:
            return false;
        }
    case Qt::Key_F6:
        ShowFrequencyResponse();
        return true;
    case Qt::Key_F7:
        ShowModelParams();
        return true;
    case Qt::Key_S:
        if (!onlyCtrl)
            return false;
        SavePicture();
        return true;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        if (!onlyCtrl)
            return false;
        StepFrequencyUp(Ew);
        return true;
    case Qt::Key_Minus:
        if (!onlyCtrl)
            return false;
        StepFrequencyDown(Ew);
        return true;
    default:
        return false;
    }
}

void Tww::StepFrequencyDown(QLineEdit* field) { StepFrequency(field, -1.0, true); }

void Tww::StepFrequencyUp(QLineEdit* field) { StepFrequency(field, +1.0, false); }

// One step of 1 rad/s whatever the frequency; down never below 0 (0,3 steps down to 0).
void Tww::StepFrequency(QLineEdit* field, double step, bool clampAtZero)
{
    if (field == Ew) {
        const char sep = DecimalSeparator();
        double f = FieldNumber(field, FrequencyName()) + step;
        if (clampAtZero && !(f >= 0.0))
            f = 0.0;
        field->setText(QString::fromStdString(FormatGeneral(f, sep)));
    }
    bSClick();
}
