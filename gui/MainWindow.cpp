#include "gui/MainWindow.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "gui/DeflectionControls.h"
#include "gui/EditField.h"
#include "gui/FieldNumber.h"
#include "gui/FormFont.h"
#include "gui/HingeDialog.h"
#include "gui/ImageView.h"
#include "gui/KeyPreview.h"
#include "gui/LinkCompliancesDialog.h"
#include "gui/ListingWindow.h"
#include "gui/PictureTurning.h"
#include "gui/RadioGroup.h"
#include "gui/SolverFailureText.h"
#include "gui/StructureChooser.h"
#include "gui/StructureJointsDialog.h"
#include "gui/UserPrompts.h"
#include "gui/WindowIcon.h"
#include "model/FrequencyResponse.h"
#include "solver/FloatingPointError.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cassert>
#include <stdexcept>

namespace {

void ShowWindow(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString FrequencyName()
{
    return QCoreApplication::translate("MainWindow", "Частота");
}

} // namespace

MainWindow::MainWindow(UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      prompts_(prompts), ui_(this)
{
    setObjectName("ww"); // the session's key of the window's place
    setWindowTitle(QCoreApplication::translate("MainWindow", "KSW_T без сопротивлений"));
    setWindowIcon(KswIcon());
    setFont(FormFont());
    ConnectEvents();
}

MainWindow::~MainWindow()
{
    // The base class deletes the controls after this object's members are gone: the focus
    // leaving the frequency field then must not redraw into them.
    disconnect(ui_.frequencyField, nullptr, this, nullptr);
}

void MainWindow::ConnectEvents()
{
    auto handle = [this](void (MainWindow::*handler)()) {
        return [this, handler] { RunHandler(prompts_, [this, handler] { (this->*handler)(); }); };
    };
    connect(ui_.startButton, &QPushButton::clicked, this, handle(&MainWindow::Compute));
    connect(ui_.frequencyField, &EditField::Exited, this, [this] {
        if (!movingFocus_)
            RunHandler(prompts_, [this] { DrawBareSchematic(); });
    });
    connect(ui_.frequencyField, &EditField::KeyDown, this, [this](const QKeyEvent& key) {
        if (IsEnter(key.key()))
            RunHandler(prompts_, [this] { Compute(); }); // which first moves the focus to "Start"
    });
    connect(ui_.frequencyField, &QLineEdit::textChanged, this, [this] {
        StopAnimation();
        if (const std::optional<double> w = NumberIn(ui_.frequencyField))
            inputs_.w = *w;
    });
    connect(ui_.variantSelector, &RadioGroup::Clicked, this, [this] {
        inputs_.variant = VariantAt(ui_.variantSelector->ItemIndex());
        ShowOneOfTheSeven();
        RunHandler(prompts_, [this] { ComputeNewStructure(); });
    });
    connect(ui_.loadSelector, &RadioGroup::Clicked, this, [this] {
        inputs_.load = LoadKindAt(ui_.loadSelector->ItemIndex());
        emit LoadKindChanged();
        RunHandler(prompts_, [this] { Compute(); });
    });
    connect(ui_.rodSelector, &RadioGroup::Clicked, this, handle(&MainWindow::Compute));
    // The focus stays in the field, so that its arrows step on.
    connect(ui_.refinementField, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int k) {
        inputs_.params.refine = k;
        RunHandler(prompts_, [this] { Run(); });
    });
    connect(ui_.structureChooser, &StructureChooser::OpenClicked, this,
            handle(&MainWindow::OpenStructure));
    connect(ui_.structureChooser, &StructureChooser::FileClicked, this, [this](int index) {
        RunHandler(prompts_, [this, index] { OpenStructureFile(files_.files.at(index)); });
    });
    connect(ui_.deflectionControls, &DeflectionControls::Changed, this,
            handle(&MainWindow::Redraw));
    connect(ui_.deflectionControls, &DeflectionControls::AnimationClicked, this,
            handle(&MainWindow::ToggleAnimation));
    connect(&animation_, &HarmonicAnimation::Stepped, this, handle(&MainWindow::DrawResults));
    new PictureTurning(ui_.picture, [this](double dAzimuth, double dElevation) {
        RunHandler(prompts_, [&] { TurnView(dAzimuth, dElevation); });
    });
    new KeyPreview(this, [this](QKeyEvent& key) {
        bool used = true; // a key whose command failed has been used all the same
        RunHandler(prompts_, [&] { used = KeyDown(key); });
        return used;
    });
}

void MainWindow::ConnectDialogs(ListingWindow& listing, HingeDialog& hinge,
                                LinkCompliancesDialog& compliances)
{
    listing_ = &listing;
    hinge_ = &hinge;
    compliances_ = &compliances;
    connect(hinge_, &HingeDialog::Changed, this, [this] {
        StopAnimation();
        inputs_.joints.hinge = hinge_->Boxes();
    });
    connect(compliances_, &LinkCompliancesDialog::Changed, this, [this] {
        StopAnimation();
        ReadCompliances();
    });
    inputs_.joints.hinge = hinge_->Boxes();
    ReadCompliances();
}

void MainWindow::ReadCompliances()
{
    for (int g = 1; g <= 3; ++g)
        for (int row = 1; row <= 6; ++row)
            if (const std::optional<double> c = NumberIn(compliances_->Edit(g, row)))
                inputs_.joints.compliances[g - 1][row - 1] = *c;
}

void MainWindow::SetInputs(const RunSettings& inputs)
{
    ui_.variantSelector->SetItemIndex(IndexOf(inputs.variant));
    ui_.loadSelector->SetItemIndex(IndexOf(inputs.load));
    SetFieldNumber(ui_.frequencyField, inputs.w);
    {
        const QSignalBlocker quiet(ui_.refinementField); // no run here
        ui_.refinementField->setValue(inputs.params.refine);
    }
    hinge_->SetBoxes(inputs.joints.hinge);
    compliances_->SetCompliances(inputs.joints.compliances);
    inputs_ = inputs;
    FollowStructure(inputs.variant);
}

RunSettings MainWindow::CheckedInputs() const
{
    RunSettings inputs = inputs_;
    if (inputs.structure) // the links' fields are the seven structures'
        return inputs;
    for (int g = 1; g <= LinkCount(inputs.variant); ++g)
        for (int row = 1; row <= 6; ++row)
            inputs.joints.compliances[g - 1][row - 1] = compliances_->Compliance(g, row);
    return inputs;
}

void MainWindow::FollowStructure(Variant variant)
{
    assert(hinge_ && compliances_); // ConnectDialogs has been called
    const StructureDescription& structure = DescriptionOf(variant);
    // The compliance window shows one group per link, whether it is open or not.
    if (const int links = LinkCount(variant); links > 0)
        compliances_->ShowGroups(links);
    const bool seven = !inputs_.structure;
    ui_.rodSelector->setVisible(seven && structure.rodsSideBySide);
    ui_.jointsHint->setVisible(seven ? structure.coupling == Coupling::Hinge ||
                                           structure.coupling == Coupling::Links
                                     : StructureJointsDialog::Edits(*file_));
    FollowStructureFile();
}

void MainWindow::ComputeNewStructure()
{
    hinge_->hide();
    compliances_->hide();
    FollowStructure(inputs_.variant); // also where the frequency stops the run
    Compute();
}

// A run begins with the focus on "Start": leaving the frequency field redraws the schematic, so
// the run starts on a fresh picture.
void MainWindow::FocusStartButton()
{
    QWidget* focused = focusWidget();
    if (focused == ui_.startButton)
        return;
    movingFocus_ = true;
    ui_.startButton->setFocus(Qt::OtherFocusReason);
    movingFocus_ = false;
    if (focused == ui_.frequencyField)
        DrawBareSchematic();
}

void MainWindow::Compute()
{
    FocusStartButton();
    Run();
}

void MainWindow::Run()
{
    StopAnimation();
    runFrequency_ = FrequencyIn(ui_.frequencyField, FrequencyName());
    FollowStructure(inputs_.variant);
    try {
        running_ = CheckedInputs();
        running_.w = runFrequency_;
        if (running_.structure) {
            results_ = RunFileStructure();
        } else {
            runs_.SetModel(running_.params);
            runs_.load = running_.load;
            runs_.w = running_.w;
            results_ = RunRunning().table;
        }
    } catch (...) {
        // A file's structure stays drawn, bare, when its run fails.
        if (inputs_.structure)
            DrawBareSchematic();
        // A failed run of "a3b" leaves its bare schematic, with which its run begins; the
        // response redraws the schematic itself, so a run that succeeds draws it once.
        if (inputs_.variant == Variant::A3B)
            ui_.picture->Draw(
                [this](Canvas& canvas) { DrawSchematicA3B(canvas, PictureInput(), geometry_); });
        throw;
    }
    modeShape_.reset();
    DrawResults();
}

// A floating-point failure becomes a message naming the structure and the frequency.
RunResult MainWindow::RunRunning()
{
    try {
        return runs_.Run(running_.variant);
    } catch (const FloatingPointError& error) {
        throw std::runtime_error(RunFailureText(running_.variant, running_.w, error).toStdString());
    }
}

void MainWindow::ComputeAt(double w, double step)
{
    // The frequency to the digits a pixel tells, fewer if the field is too narrow.
    const int room = ui_.frequencyField->contentsRect().width() - 6;
    QString text;
    for (double coarser = step; coarser < 1e300; coarser *= 10) {
        text = QString::fromStdString(FormatToStep(w, coarser, DecimalSeparator()));
        if (QFontMetrics(ui_.frequencyField->font()).horizontalAdvance(text) <= room)
            break;
    }
    ui_.frequencyField->setText(text);
    Compute();
}

void MainWindow::ApplyModelParams(const ModelParams& params)
{
    const int refine = inputs_.params.refine; // the refinement is this window's own
    inputs_.params = params;
    inputs_.params.refine = refine;
    ApplyFileOverrides();
    Compute();
}

// Joint values and model parameters changed since are not set back: they were typed on purpose,
// and the caller tells.
bool MainWindow::SelectSwept(const RunSettings& swept)
{
    // A file's curves are those of the structure shown, read and given F7's values as it is.
    if (swept.structure)
        return swept.structure == inputs_.structure && SameRuns(swept, CheckedInputs());
    if (inputs_.structure)
        ShowOneOfTheSeven();
    if (inputs_.variant != swept.variant) {
        inputs_.variant = swept.variant;
        ui_.variantSelector->SetItemIndex(IndexOf(swept.variant));
        hinge_->hide();
        compliances_->hide();
        FollowStructure(swept.variant);
    }
    inputs_.load = swept.load;
    ui_.loadSelector->SetItemIndex(IndexOf(swept.load));
    if (inputs_.params.refine != swept.params.refine) {
        const QSignalBlocker quiet(ui_.refinementField);
        ui_.refinementField->setValue(swept.params.refine);
        inputs_.params.refine = swept.params.refine;
    }
    return SameRuns(swept, CheckedInputs());
}

bool MainWindow::KeyDown(const QKeyEvent& key)
{
    // Only Ctrl: Ctrl+Shift+"=" (a plus sign on many layouts) and the keypad's keys do not step.
    const bool onlyCtrl = key.modifiers() == Qt::ControlModifier;
    if (TurnKey(key))
        return true;
    switch (key.key()) {
    case Qt::Key_O:
        if (!onlyCtrl)
            return false;
        OpenStructure();
        return true;
    case Qt::Key_R:
        if (!onlyCtrl)
            return false;
        ReloadStructure();
        return true;
    case Qt::Key_F8:
        ToggleAnimation();
        return true;
    case Qt::Key_F4:
        ShowListing();
        return true;
    case Qt::Key_F5:
        return ShowJointDialog();
    case Qt::Key_F6:
        emit FrequencyResponseAsked();
        return true;
    case Qt::Key_F7:
        emit ModelParamsAsked();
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
        StepFrequency(+1.0, false);
        return true;
    case Qt::Key_Minus:
        if (!onlyCtrl)
            return false;
        StepFrequency(-1.0, true);
        return true;
    default:
        return false;
    }
}

// Hidden and shown again: a second F4 refreshes the listing instead of closing it.
void MainWindow::ShowListing()
{
    listing_->hide();
    std::vector<std::string> rodNames;
    if (inputs_.structure && results_.Rods() == static_cast<int>(inputs_.structure->rods.size()))
        for (const UserRod& rod : inputs_.structure->rods)
            rodNames.push_back(rod.name);
    listing_->FillListing(results_, DecimalSeparator(), rodNames);
    ShowWindow(listing_);
}

bool MainWindow::ShowJointDialog()
{
    if (inputs_.structure)
        return ShowFileJointsDialog();
    switch (DescriptionOf(inputs_.variant).coupling) {
    case Coupling::Hinge:
        ShowWindow(hinge_);
        return true;
    case Coupling::Links:
        ShowWindow(compliances_);
        return true;
    default:
        return false;
    }
}

// One step of 1 rad/s whatever the frequency; down never below 0 (0,3 steps down to 0).
void MainWindow::StepFrequency(double step, bool clampAtZero)
{
    double f = FieldNumber(ui_.frequencyField, FrequencyName()) + step;
    if (clampAtZero && !(f >= 0.0))
        f = 0.0;
    ui_.frequencyField->setText(QString::fromStdString(FormatGeneral(f, DecimalSeparator())));
    Compute();
}
