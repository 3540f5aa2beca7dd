#include "gui/MainWindow.h"

#include "gui/DecimalSeparator.h"
#include "gui/EditField.h"
#include "gui/FieldNumber.h"
#include "gui/FigureExport.h"
#include "gui/FormFont.h"
#include "gui/HingeDialog.h"
#include "gui/ImageView.h"
#include "gui/KeyPreview.h"
#include "gui/LinkCompliancesDialog.h"
#include "gui/ListingWindow.h"
#include "gui/QtColor.h"
#include "gui/RadioGroup.h"
#include "gui/SolverFailureText.h"
#include "gui/UserPrompts.h"
#include "gui/WindowIcon.h"
#include "display/NumberText.h"
#include "display/ResponsePlot.h"
#include "model/FrequencyResponse.h"
#include "solver/FloatingPointError.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The window's size at its start, and its smallest: the controls below the picture need it.
constexpr int DefaultWidth = 876;
constexpr int DefaultHeight = 444;

QLabel* Label(QWidget* parent, const QString& text, TColor colour, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setFont(FormFont(bold));
    SetColour(label, QPalette::WindowText, colour);
    label->adjustSize();
    return label;
}

void ShowWindow(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QString FrequencyName() { return QStringLiteral("Частота"); }

} // namespace

MainWindow::MainWindow(UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      prompts_(prompts)
{
    setObjectName("ww"); // the session's key of the window's place
    setWindowTitle("KSW_T без сопротивлений");
    setWindowIcon(KswIcon());
    setFont(FormFont());
    CreateControls();
    LayOut();
    ConnectEvents();
}

MainWindow::~MainWindow()
{
    // The base class deletes the controls after this object's members are gone: the focus
    // leaving the frequency field then must not redraw into them.
    disconnect(frequencyField_, nullptr, this, nullptr);
}

void MainWindow::CreateControls()
{
    // The two groups of the strip below the picture: the hints at its left, the inputs at its
    // right. Every control is made in its group in the order of the first design, the focus's
    // order too.
    hints_ = new QWidget(this);
    hints_->setObjectName("hints");
    entries_ = new QWidget(this);
    entries_->setObjectName("entries");

    picturePanel_ = new QFrame(this);
    picturePanel_->setObjectName("picturePanel");
    picturePanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picturePanel_->setLineWidth(1);
    picturePanel_->setAutoFillBackground(true);
    SetColour(picturePanel_, QPalette::Window, clGray);

    startButton_ = new QPushButton("Start", entries_);
    startButton_->setObjectName("startButton");
    startButton_->setFixedSize(75, 25);
    startButton_->setAutoDefault(true); // Enter on the focused button presses it, as Space does

    picture_ = new ImageView(picturePanel_);
    picture_->setObjectName("picture");

    listingHint_ = Label(hints_, "F4 - Числовой вывод результатов", clMaroon, true);
    listingHint_->setObjectName("listingHint");

    frequencyField_ = new EditField("0", entries_);
    frequencyField_->setObjectName("frequencyField");
    frequencyField_->setFixedSize(65, 21);
    frequencyField_->setFont(FormFont(true));
    SetColour(frequencyField_, QPalette::Text, clNavy);

    frequencyLabel_ = Label(entries_, FrequencyName(), clNavy, true);
    frequencyLabel_->setObjectName("frequencyLabel");

    // Over the left part of the picture.
    QStringList structureItems;
    for (const StructureDescription& structure : Structures)
        structureItems << QString("   ") + structure.name;
    variantSelector_ = new RadioGroup(" Variant ", structureItems, picturePanel_);
    variantSelector_->setObjectName("variantSelector");
    variantSelector_->setFixedSize(69, 145);
    variantSelector_->setFont(FormFont(true));
    variantSelector_->setAutoFillBackground(true);
    SetColour(variantSelector_, QPalette::Window, clBlack);
    SetColour(variantSelector_, QPalette::WindowText, clWhite);
    variantSelector_->SetItemIndex(IndexOf(inputs_.variant));

    frequencyStepHint_ = Label(entries_, "( Ctrl+\"-\" <  f  > Ctrl+\"+\" )", clNavy, false);
    frequencyStepHint_->setObjectName("frequencyStepHint");

    QStringList loadItems;
    for (const LoadKindDescription& load : LoadKinds)
        loadItems << QString(load.name) + "(t)";
    loadSelector_ = new RadioGroup("", loadItems, entries_);
    loadSelector_->setObjectName("loadSelector");
    loadSelector_->setFixedSize(74, 71);
    loadSelector_->setFont(FontOfPoints("Courier", 8));
    loadSelector_->SetItemIndex(IndexOf(inputs_.load));

    jointsHint_ = Label(hints_, "F5 - Изменение параметров  узлов", clMaroon, true);
    jointsHint_->setObjectName("jointsHint");
    jointsHint_->hide();

    rodSelector_ = new RadioGroup("", {"   a", "   b", "  a+b"}, hints_);
    rodSelector_->setObjectName("rodSelector");
    rodSelector_->setFixedSize(57, 71);
    rodSelector_->SetItemIndex(static_cast<int>(RodsShown::Both));
    rodSelector_->hide();

    responseHint_ = Label(hints_, "F6 - Частотная характеристика", clMaroon, false);
    responseHint_->setObjectName("responseHint");

    refinementLabel_ = Label(entries_, "Дробление сегментов", clMaroon, false);
    refinementLabel_->setObjectName("refinementLabel");
    refinementField_ = new QSpinBox(entries_);
    refinementField_->setObjectName("refinementField");
    refinementField_->setRange(1, MaxRefinement);
    refinementField_->setValue(inputs_.params.refine);
    refinementField_->setPrefix("k = ");
    refinementField_->setFont(FormFont());
    refinementField_->setFixedSize(60, 20);
    refinementField_->setKeyboardTracking(false); // a typed value counts once Enter or the focus leaves it
    refinementField_->setToolTip("Каждый сегмент каждого стержня делится на k равных частей");
    modelParamsHint_ = Label(hints_, "F7 - Параметры модели", clMaroon, false);
    modelParamsHint_->setObjectName("modelParamsHint");
}

// The picture takes what the window gives; below it a strip of two groups of fixed size, the
// hints at its left edge and the inputs at its right, so that the frequency and "Start" stay in
// the corner however large the window is.
void MainWindow::LayOut()
{
    const int stripHeight = loadSelector_->height();

    auto* pictureGrid = new QGridLayout(picturePanel_);
    pictureGrid->setContentsMargins(0, 0, 0, 0);
    pictureGrid->addWidget(picture_, 0, 0);
    auto* selectorRow = new QHBoxLayout;
    selectorRow->addSpacing(16 - picturePanel_->lineWidth());
    selectorRow->addWidget(variantSelector_, 0, Qt::AlignVCenter);
    selectorRow->addStretch();
    pictureGrid->addLayout(selectorRow, 0, 0);

    // Places of the hints, from the strip's top left corner.
    rodSelector_->move(15, 0);
    listingHint_->move(114, 31);
    responseHint_->move(114, listingHint_->y() - 17);
    jointsHint_->move(114, listingHint_->y() + 17);
    modelParamsHint_->move(listingHint_->x() + listingHint_->width() + 24, listingHint_->y());
    hints_->setFixedSize(hints_->childrenRect().right() + 1, stripHeight);

    // Places of the inputs, from the strip's right edge: x is the distance to it.
    const int entriesWidth = 456 + refinementLabel_->width();
    auto place = [&](QWidget* child, int fromRight, int top) {
        child->move(entriesWidth - fromRight, top);
    };
    place(startButton_, 40 + startButton_->width(), 34);
    place(frequencyField_, 115 + 50 + frequencyField_->width(), 26);
    place(frequencyLabel_, 285, 29);
    place(frequencyStepHint_, 278, 52);
    place(loadSelector_, 380, 0);
    place(refinementField_, 390 + refinementField_->width(), 11);
    place(refinementLabel_, 456 + refinementLabel_->width(), 14);
    entries_->setFixedSize(entriesWidth, stripHeight);

    // The two overlap where the window is narrow, each row of one clear of the other's.
    auto* strip = new QGridLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(hints_, 0, 0, Qt::AlignLeft);
    strip->addWidget(entries_, 0, 0, Qt::AlignRight);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(picturePanel_, 1);
    window->addLayout(strip);

    setMinimumSize(DefaultWidth, DefaultHeight);
    resize(DefaultWidth, DefaultHeight);
    window->activate(); // the controls stand where they belong before the first drawing
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::ConnectEvents()
{
    auto handle = [this](void (MainWindow::*handler)()) {
        return [this, handler] { RunHandler(prompts_, [this, handler] { (this->*handler)(); }); };
    };
    connect(startButton_, &QPushButton::clicked, this, handle(&MainWindow::Compute));
    connect(frequencyField_, &EditField::Exited, this, [this] {
        if (!movingFocus_)
            RunHandler(prompts_, [this] { DrawBareSchematic(); });
    });
    connect(frequencyField_, &EditField::KeyDown, this, [this](const QKeyEvent& key) {
        if (IsEnter(key.key()))
            RunHandler(prompts_, [this] { Compute(); }); // which first moves the focus to "Start"
    });
    connect(frequencyField_, &QLineEdit::textChanged, this, [this] {
        if (const std::optional<double> w = NumberIn(frequencyField_))
            inputs_.w = *w;
    });
    connect(variantSelector_, &RadioGroup::Clicked, this, [this] {
        inputs_.variant = VariantAt(variantSelector_->ItemIndex());
        RunHandler(prompts_, [this] { ComputeNewStructure(); });
    });
    connect(loadSelector_, &RadioGroup::Clicked, this, [this] {
        inputs_.load = LoadKindAt(loadSelector_->ItemIndex());
        emit LoadKindChanged();
        RunHandler(prompts_, [this] { Compute(); });
    });
    connect(rodSelector_, &RadioGroup::Clicked, this, handle(&MainWindow::Compute));
    // The focus stays in the field, so that its arrows step on.
    connect(refinementField_, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int k) {
        inputs_.params.refine = k;
        RunHandler(prompts_, [this] { Run(); });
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
    connect(hinge_, &HingeDialog::Changed, this, [this] { inputs_.joints.hinge = hinge_->Boxes(); });
    connect(compliances_, &LinkCompliancesDialog::Changed, this, [this] { ReadCompliances(); });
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
    variantSelector_->SetItemIndex(IndexOf(inputs.variant));
    loadSelector_->SetItemIndex(IndexOf(inputs.load));
    SetFieldNumber(frequencyField_, inputs.w);
    {
        const QSignalBlocker quiet(refinementField_); // no run here
        refinementField_->setValue(inputs.params.refine);
    }
    hinge_->SetBoxes(inputs.joints.hinge);
    compliances_->SetCompliances(inputs.joints.compliances);
    inputs_ = inputs;
    FollowStructure(inputs.variant);
}

RunSettings MainWindow::SweepInputs() const
{
    RunSettings inputs = inputs_;
    for (int g = 1; g <= LinkCount(inputs.variant); ++g)
        for (int row = 1; row <= 6; ++row)
            inputs.joints.compliances[g - 1][row - 1] = compliances_->Compliance(g, row);
    return inputs;
}

void MainWindow::FollowStructure(Variant variant)
{
    const StructureDescription& structure = DescriptionOf(variant);
    // The compliance window shows one group per link, whether it is open or not.
    if (const int links = LinkCount(variant); links > 0)
        compliances_->ShowGroups(links);
    rodSelector_->setVisible(structure.rodsSideBySide);
    jointsHint_->setVisible(structure.coupling == Coupling::Hinge ||
                            structure.coupling == Coupling::Links);
}

void MainWindow::ComputeNewStructure()
{
    hinge_->hide();
    compliances_->hide();
    Compute();
}

// A run begins with the focus on "Start": leaving the frequency field redraws the schematic, so
// the run starts on a fresh picture.
void MainWindow::FocusStartButton()
{
    QWidget* focused = focusWidget();
    if (focused == startButton_)
        return;
    movingFocus_ = true;
    startButton_->setFocus(Qt::OtherFocusReason);
    movingFocus_ = false;
    if (focused == frequencyField_)
        DrawBareSchematic();
}

void MainWindow::Compute()
{
    FocusStartButton();
    Run();
}

void MainWindow::Run()
{
    runFrequency_ = FrequencyIn(frequencyField_, FrequencyName());
    FollowStructure(inputs_.variant);
    try {
        running_ = SweepInputs();
        running_.w = runFrequency_;
        runs_.SetModel(running_.params);
        runs_.load = running_.load;
        runs_.w = running_.w;
        RunRunning();
    } catch (...) {
        // A failed run of "a3b" leaves its bare schematic, with which its run begins; the
        // response redraws the schematic itself, so a run that succeeds draws it once.
        if (inputs_.variant == Variant::A3B)
            picture_->Draw([this](Canvas& canvas) {
                DrawSchematicA3B(canvas, PictureInput(), geometry_);
            });
        throw;
    }
    results_ = runs_.Res;
    modeShape_.reset();
    DrawResults();
}

// A floating-point failure becomes a message naming the structure and the frequency.
void MainWindow::RunRunning()
{
    try {
        runs_.Run(running_.variant);
    } catch (const FloatingPointError& error) {
        throw std::runtime_error(RunFailureText(running_.variant, running_.w, error).toStdString());
    }
}

void MainWindow::ComputeAt(double w, double step)
{
    // The frequency to the digits a pixel tells, fewer if the field is too narrow.
    const int room = frequencyField_->contentsRect().width() - 6;
    QString text;
    for (double coarser = step; coarser < 1e300; coarser *= 10) {
        text = QString::fromStdString(FormatToStep(w, coarser, DecimalSeparator()));
        if (QFontMetrics(frequencyField_->font()).horizontalAdvance(text) <= room)
            break;
    }
    frequencyField_->setText(text);
    Compute();
}

void MainWindow::ApplyModelParams(const ModelParams& params)
{
    const int refine = inputs_.params.refine; // the refinement is this window's own
    inputs_.params = params;
    inputs_.params.refine = refine;
    Compute();
}

// Joint values and model parameters changed since are not set back: they were typed on purpose,
// and the caller tells.
bool MainWindow::SelectSwept(const RunSettings& swept)
{
    if (inputs_.variant != swept.variant) {
        inputs_.variant = swept.variant;
        variantSelector_->SetItemIndex(IndexOf(swept.variant));
        hinge_->hide();
        compliances_->hide();
        FollowStructure(swept.variant);
    }
    inputs_.load = swept.load;
    loadSelector_->SetItemIndex(IndexOf(swept.load));
    if (inputs_.params.refine != swept.params.refine) {
        const QSignalBlocker quiet(refinementField_);
        refinementField_->setValue(swept.params.refine);
        inputs_.params.refine = swept.params.refine;
    }
    return SameRuns(swept, SweepInputs());
}

bool MainWindow::KeyDown(const QKeyEvent& key)
{
    // Only Ctrl: Ctrl+Shift+"=" (a plus sign on many layouts) and the keypad's keys do not step.
    const bool onlyCtrl = key.modifiers() == Qt::ControlModifier;
    switch (key.key()) {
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
    listing_->FillListing(results_, DecimalSeparator());
    ShowWindow(listing_);
}

bool MainWindow::ShowJointDialog()
{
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
    double f = FieldNumber(frequencyField_, FrequencyName()) + step;
    if (clampAtZero && !(f >= 0.0))
        f = 0.0;
    frequencyField_->setText(QString::fromStdString(FormatGeneral(f, DecimalSeparator())));
    Compute();
}
