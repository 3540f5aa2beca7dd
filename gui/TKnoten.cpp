/*
 * Offers six check boxes for the entries a joint transmits, returns their states as an array, and
 * shows or hides their group by the variant that mainVariant_ reports when the window is shown.
 */
#include "gui/TKnoten.h"

#include "gui/UserPrompts.h"
#include "gui/FormFont.h"
#include "gui/QtColor.h"
#include "model/JointInputs.h"
#include "model/Structures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QShowEvent>

TKnoten::TKnoten(UserPrompts& prompts, QWidget* mainWindow, std::function<int()> mainVariant)
    : DialogWindow(mainWindow, "Knoten", "Шарнир", 153, 137), prompts_(prompts),
      mainVariant_(std::move(mainVariant))
{
    K3 = new QGroupBox("Узел 1-2", this);
    K3->setObjectName("K3");
    K3->setFont(FormFont(true));
    SetColour(K3, QPalette::WindowText, clMaroon);
    K3->setGeometry(8, 8, 137, 121);

    for (int k = 0; k < 6; ++k) {
        c3[k] = new QCheckBox(HingeBoxNames[k], K3);
        c3[k]->setObjectName(QString("c3%1").arg(k + 1));
        c3[k]->setGeometry(13, 18 + 16 * k, 97, 17);
        c3[k]->setChecked(k < 3); // forces transmitted, moments released
    }
}

std::array<bool, 6> TKnoten::HingeBoxes() const
{
    std::array<bool, 6> boxes;
    for (int k = 0; k < 6; ++k)
        boxes[k] = c3[k]->isChecked();
    return boxes;
}

void TKnoten::FormShow()
{
    const int variant = mainVariant_();
    // Hiding the group leaves the ticks alone, so HingeBoxes returns the same states whatever the
    // variant.
    K3->setVisible(variant == VariantAplusB || variant == VariantA2B);
}

void TKnoten::showEvent(QShowEvent* event)
{
    DialogWindow::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // they do not read the variant again.
    if (!event->spontaneous())
        RunHandler(prompts_, [this] { FormShow(); });
}
