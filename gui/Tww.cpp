#include "gui/Tww.h"

#include "gui/EditField.h"
#include "gui/UserPrompts.h"
#include "gui/FormFont.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/RadioGroup.h"
#include "gui/WindowIcon.h"
#include "gui/ImageView.h"
#include "gui/KeyPreview.h"
#include "gui/ModelParamsWindow.h"
#include "gui/QtColor.h"
#include "model/Structures.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

namespace {

constexpr int ClientWidth = 876;
constexpr int OuterHeight = 470;
// Caption bar and borders of the fixed-border window the layout was made for: the client area
// left by the outer height.
constexpr int CaptionAndBorders = 26;

QLabel* Label(QWidget* parent, const QString& text, TColor colour, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setFont(FormFont(bold));
    SetColour(label, QPalette::WindowText, colour);
    label->adjustSize();
    return label;
}

void Name(QWidget* control, const char* name) { control->setObjectName(name); }

} // namespace

Tww::Tww(UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      prompts_(prompts)
{
    setObjectName("ww");
    setWindowTitle("KSW_T без сопротивлений");
    setWindowIcon(KswIcon());
    setFont(FormFont());
    CreateControls();
    FormCreate();
    ConnectEvents();
}

Tww::~Tww()
{
    response_.reset(); // its computation stops before the window goes
    modelParams_.reset();
    // The base class deletes the controls after this object's members are gone: the focus
    // leaving the frequency field then must not redraw into them.
    disconnect(Ew, nullptr, this, nullptr);
}

void Tww::CreateControls()
{
    Pa = new QFrame(this);
    Name(Pa, "Pa");
    Pa->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Pa->setLineWidth(1);
    Pa->setAutoFillBackground(true);
    SetColour(Pa, QPalette::Window, clGray);

    bS = new QPushButton("Start", this);
    Name(bS, "bS");
    bS->resize(75, 25);
    bS->setAutoDefault(true); // Enter on the focused button presses it, as Space does

    Im = new ImageView(Pa);
    Name(Im, "Im");

    L1 = Label(this, "F4 - Числовой вывод результатов", clMaroon, true);
    Name(L1, "L1");

    Ew = new EditField("0", this);
    Name(Ew, "Ew");
    Ew->resize(65, 21);
    Ew->setFont(FormFont(true));
    SetColour(Ew, QPalette::Text, clNavy);

    L2 = Label(this, "Частота", clNavy, true);
    Name(L2, "L2");

    // A child of the window, not of the panel: it stands over the left part of the picture.
    QStringList structureItems;
    for (const StructureDescription& structure : Structures)
        structureItems << QString("   ") + structure.name;
    VAB = new RadioGroup(" Variant ", structureItems, this);
    Name(VAB, "VAB");
    VAB->setFixedSize(69, 145);
    VAB->setFont(FormFont(true));
    VAB->setAutoFillBackground(true);
    SetColour(VAB, QPalette::Window, clBlack);
    SetColour(VAB, QPalette::WindowText, clWhite);
    VAB->SetItemIndex(0);

    L5 = Label(this, "( Ctrl+\"-\" <  f  > Ctrl+\"+\" )", clNavy, false);
    Name(L5, "L5");

    QStringList loadItems;
    for (const LoadKindDescription& load : LoadKinds)
        loadItems << QString(load.name) + "(t)";
    QM = new RadioGroup("", loadItems, this);
    Name(QM, "QM");
    QM->setFixedSize(74, 71);
    QM->setFont(FontOfPoints("Courier", 8));
    QM->SetItemIndex(0);

    L9 = Label(this, "F5 - Изменение параметров  узлов", clMaroon, true);
    Name(L9, "L9");

    gb1_2 = new RadioGroup("", {"   a", "   b", "  a+b"}, this);
    Name(gb1_2, "gb1_2");
    gb1_2->setFixedSize(57, 71);
    gb1_2->SetItemIndex(2);

    L6 = Label(this, "F6 - Частотная характеристика", clMaroon, false);
    Name(L6, "L6");

    L10 = Label(this, "Дробление сегментов", clMaroon, false);
    Name(L10, "L10");
    Ek = new QSpinBox(this);
    Name(Ek, "Ek");
    Ek->setRange(1, MaxRefinement);
    Ek->setValue(Model.refine);
    Ek->setPrefix("k = ");
    Ek->setFont(FormFont());
    Ek->resize(60, 20);
    Ek->setKeyboardTracking(false); // a typed value counts once Enter or the focus leaves it
    Ek->setToolTip("Каждый сегмент каждого стержня делится на k равных частей");
    L7 = Label(this, "F7 - Параметры модели", clMaroon, false);
    Name(L7, "L7");
}

// The bottom strip is laid out from the client area's bottom and right edges.
void Tww::FormCreate()
{
    const int CW = ClientWidth;
    const int CH = OuterHeight - CaptionAndBorders;
    setFixedSize(CW, CH);

    Pa->setGeometry(0, 0, CW, CH - QM->height());
    bS->move(CW - bS->width() - 40, CH - bS->height() - 12);
    L1->move(114, bS->y() - 3);
    L9->move(114, L1->y() + 17);
    L6->move(114, L1->y() - 17);
    L7->move(L1->x() + L1->width() + 24, L1->y()); // the F6 row holds the refinement
    Ew->move(bS->x() - Ew->width() - 50, CH - 45);
    Ew->setText("0");
    L2->move(Ew->x() - 55, Ew->y() + 3);
    L5->move(L2->x() + 7, Ew->y() + 26);
    VAB->move(16, (Pa->height() - VAB->height()) / 2);
    QM->move(L2->x() - 95, CH - QM->height());
    gb1_2->move(15, QM->y());
    // Beside the hints, on the row of the F6 hint, left of the load selector.
    Ek->move(QM->x() - Ek->width() - 10, L6->y() - 3);
    L10->move(Ek->x() - L10->width() - 6, L6->y());
    gb1_2->hide();
    L9->hide();
    Im->setGeometry(Pa->contentsRect());

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tww::ConnectEvents()
{
    connect(bS, &QPushButton::clicked, this, [this] { RunHandler(prompts_, [this] { bSClick(); }); });
    connect(Ew, &EditField::Exited, this, [this] {
        if (!movingFocus_)
            RunHandler(prompts_, [this] { FormShow(); });
    });
    connect(Ew, &EditField::KeyDown, this,
            [this](const QKeyEvent& key) { RunHandler(prompts_, [&] { eTKeyDown(key); }); });
    connect(VAB, &RadioGroup::Clicked, this, [this] { RunHandler(prompts_, [this] { VABClick(); }); });
    connect(QM, &RadioGroup::Clicked, this, [this] { RunHandler(prompts_, [this] { QMClick(); }); });
    connect(gb1_2, &RadioGroup::Clicked, this, [this] { RunHandler(prompts_, [this] { gb1_2Click(); }); });
    connect(Ek, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this] { RunHandler(prompts_, [this] { EkChange(); }); });
    new KeyPreview(this, [this](QKeyEvent& key) {
        bool used = true; // a key whose command failed has been used all the same
        RunHandler(prompts_, [&] { used = FormKeyDown(key); });
        return used;
    });
}

void Tww::ConnectWindows(TSSS* listing, TKnoten* hinge, TEEE* compliances)
{
    SSS = listing;
    Knoten = hinge;
    EEE = compliances;
    jointInputs_.Knoten = hinge;
    jointInputs_.EEE = compliances;
}
