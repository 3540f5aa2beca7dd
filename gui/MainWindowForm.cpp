#include "gui/MainWindowForm.h"

#include "display/ResponsePlot.h"
#include "gui/DeflectionControls.h"
#include "gui/EditField.h"
#include "gui/FormFont.h"
#include "gui/ImageView.h"
#include "gui/QtColor.h"
#include "gui/RadioGroup.h"
#include "gui/StructureChooser.h"
#include "model/RunSettings.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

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

} // namespace

MainWindowForm::MainWindowForm(QWidget* window)
{
    // The two groups of the strip below the picture: the hints at its left, the inputs at its
    // right. Every control is made in its group in the order of the first design, the focus's
    // order too.
    hints = new QWidget(window);
    hints->setObjectName("hints");
    entries = new QWidget(window);
    entries->setObjectName("entries");

    picturePanel = new QFrame(window);
    picturePanel->setObjectName("picturePanel");
    picturePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picturePanel->setLineWidth(1);
    picturePanel->setAutoFillBackground(true);
    SetColour(picturePanel, QPalette::Window, clGray);

    startButton = new QPushButton("Start", entries);
    startButton->setObjectName("startButton");
    startButton->setFixedSize(75, 25);
    startButton->setAutoDefault(true); // Enter on the focused button presses it, as Space does

    picture = new ImageView(picturePanel);
    picture->setObjectName("picture");

    listingHint = Label(
        hints, QCoreApplication::translate("MainWindowForm", "F4 - Числовой вывод результатов"),
        clMaroon, true);
    listingHint->setObjectName("listingHint");

    frequencyField = new EditField("0", entries);
    frequencyField->setObjectName("frequencyField");
    frequencyField->setFixedSize(65, 21);
    frequencyField->setFont(FormFont(true));
    SetColour(frequencyField, QPalette::Text, clNavy);

    frequencyLabel =
        Label(entries, QCoreApplication::translate("MainWindowForm", "Частота"), clNavy, true);
    frequencyLabel->setObjectName("frequencyLabel");

    // Over the left part of the picture.
    QStringList structureItems;
    for (const StructureDescription& structure : Structures)
        structureItems << QString("   ") + structure.name;
    variantSelector = new RadioGroup(" Variant ", structureItems, picturePanel);
    variantSelector->setObjectName("variantSelector");
    variantSelector->setFixedSize(69, 145);
    variantSelector->setFont(FormFont(true));
    variantSelector->setAutoFillBackground(true);
    SetColour(variantSelector, QPalette::Window, clBlack);
    SetColour(variantSelector, QPalette::WindowText, clWhite);
    variantSelector->SetItemIndex(IndexOf(RunSettings{}.variant));
    structureChooser = new StructureChooser(variantSelector, picturePanel);
    deflectionControls = new DeflectionControls(picturePanel);
    deflectionControls->hide();

    frequencyStepHint = Label(entries, "( Ctrl+\"-\" <  f  > Ctrl+\"+\" )", clNavy, false);
    frequencyStepHint->setObjectName("frequencyStepHint");

    QStringList loadItems;
    for (const LoadKindDescription& load : LoadKinds)
        loadItems << QString(load.name) + "(t)";
    loadSelector = new RadioGroup("", loadItems, entries);
    loadSelector->setObjectName("loadSelector");
    loadSelector->setFixedSize(74, 71);
    loadSelector->setFont(FontOfPoints("Courier", 8));
    loadSelector->SetItemIndex(IndexOf(RunSettings{}.load));

    jointsHint = Label(
        hints, QCoreApplication::translate("MainWindowForm", "F5 - Изменение параметров  узлов"),
        clMaroon, true);
    jointsHint->setObjectName("jointsHint");
    jointsHint->hide();

    rodSelector = new RadioGroup("", {"   a", "   b", "  a+b"}, hints);
    rodSelector->setObjectName("rodSelector");
    rodSelector->setFixedSize(57, 71);
    rodSelector->SetItemIndex(static_cast<int>(RodsShown::Both));
    rodSelector->hide();

    responseHint =
        Label(hints, QCoreApplication::translate("MainWindowForm", "F6 - Частотная характеристика"),
              clMaroon, false);
    responseHint->setObjectName("responseHint");

    refinementLabel =
        Label(entries, QCoreApplication::translate("MainWindowForm", "Дробление сегментов"),
              clMaroon, false);
    refinementLabel->setObjectName("refinementLabel");
    refinementField = new QSpinBox(entries);
    refinementField->setObjectName("refinementField");
    refinementField->setRange(1, MaxRefinement);
    refinementField->setValue(RunSettings{}.params.refine);
    refinementField->setPrefix("k = ");
    refinementField->setFont(FormFont());
    refinementField->setFixedSize(60, 20);
    // A typed value counts once Enter or the focus leaves it.
    refinementField->setKeyboardTracking(false);
    refinementField->setToolTip(QCoreApplication::translate(
        "MainWindowForm", "Каждый сегмент каждого стержня делится на k равных частей"));
    modelParamsHint =
        Label(hints, QCoreApplication::translate("MainWindowForm", "F7 - Параметры модели"),
              clMaroon, false);
    modelParamsHint->setObjectName("modelParamsHint");
    LayOut(window);
}

// The picture takes what the window gives; below it a strip of two groups of fixed size, the
// hints at its left edge and the inputs at its right, so that the frequency and "Start" stay in
// the corner however large the window is.
void MainWindowForm::LayOut(QWidget* window)
{
    const int stripHeight = loadSelector->height();

    auto* pictureGrid = new QGridLayout(picturePanel);
    pictureGrid->setContentsMargins(0, 0, 0, 0);
    pictureGrid->addWidget(picture, 0, 0);
    auto* selectorRow = new QHBoxLayout;
    selectorRow->addSpacing(16 - picturePanel->lineWidth());
    selectorRow->addWidget(variantSelector, 0, Qt::AlignVCenter);
    selectorRow->addStretch();
    pictureGrid->addLayout(selectorRow, 0, 0);

    // Places of the hints, from the strip's top left corner.
    rodSelector->move(15, 0);
    listingHint->move(114, 31);
    responseHint->move(114, listingHint->y() - 17);
    jointsHint->move(114, listingHint->y() + 17);
    modelParamsHint->move(listingHint->x() + listingHint->width() + 24, listingHint->y());
    int hintsWidth = 0; // hidden ones too: each is shown in its turn
    const QWidget* hintControls[] = {rodSelector, responseHint, listingHint, jointsHint,
                                     modelParamsHint};
    for (const QWidget* hint : hintControls)
        hintsWidth = std::max(hintsWidth, hint->geometry().right() + 1);
    hints->setFixedSize(hintsWidth, stripHeight);

    // Places of the inputs, from the strip's right edge: x is the distance to it.
    const int entriesWidth = 456 + refinementLabel->width();
    auto place = [&](QWidget* child, int fromRight, int top) {
        child->move(entriesWidth - fromRight, top);
    };
    place(startButton, 40 + startButton->width(), 34);
    place(frequencyField, 115 + 50 + frequencyField->width(), 26);
    // A caption longer than the first design's stays clear of the field on its right.
    place(frequencyLabel,
          std::max(285, 115 + 50 + frequencyField->width() + 3 + frequencyLabel->width()), 29);
    place(frequencyStepHint, 278, 52);
    place(loadSelector, 380, 0);
    place(refinementField, 390 + refinementField->width(), 11);
    place(refinementLabel, 456 + refinementLabel->width(), 14);
    entries->setFixedSize(entriesWidth, stripHeight);

    // The two overlap where the window is narrow, each row of one clear of the other's.
    auto* strip = new QGridLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(hints, 0, 0, Qt::AlignLeft);
    strip->addWidget(entries, 0, 0, Qt::AlignRight);

    auto* rows = new QVBoxLayout(window);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(picturePanel, 1);
    rows->addLayout(strip);

    window->setMinimumSize(DefaultWidth, DefaultHeight);
    window->resize(DefaultWidth, DefaultHeight);
    rows->activate(); // the controls stand where they belong before the first drawing
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}
