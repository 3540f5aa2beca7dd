/*
 * Builds six check boxes that emit Changed when toggled and converts their ticks to and from an
 * array of bools, where index k is the same entry in the names, boxes and array.
 */
#include "gui/HingeDialog.h"

#include "gui/FormFont.h"
#include "gui/QtColor.h"
#include "model/JointInputs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QSignalBlocker>

// "Knoten": the session's key of the window's place.
HingeDialog::HingeDialog(QWidget* mainWindow)
    : DialogWindow(mainWindow, "Knoten", QCoreApplication::translate("HingeDialog", "Шарнир"), 153,
                   137)
{
    group_ = new QGroupBox(QCoreApplication::translate("HingeDialog", "Узел 1-2"), this);
    group_->setObjectName("hingeGroup");
    group_->setFont(FormFont(true));
    SetColour(group_, QPalette::WindowText, clMaroon);
    group_->setGeometry(8, 8, 137, 121);

    for (int k = 0; k < 6; ++k) {
        boxes_[k] = new QCheckBox(HingeBoxNames[k], group_);
        boxes_[k]->setObjectName(QString("transmits") + HingeBoxNames[k]);
        // Rows overlap by one pixel; the last starts at 98 and ends at 115, within the group's
        // height of 121.
        boxes_[k]->setGeometry(13, 18 + 16 * k, 97, 17);
        connect(boxes_[k], &QCheckBox::toggled, this, &HingeDialog::Changed);
    }
    SetBoxes(DefaultHingeBoxes);
}

std::array<bool, 6> HingeDialog::Boxes() const
{
    std::array<bool, 6> boxes;
    for (int k = 0; k < 6; ++k)
        boxes[k] = boxes_[k]->isChecked();
    return boxes;
}

void HingeDialog::SetBoxes(const std::array<bool, 6>& boxes)
{
    for (int k = 0; k < 6; ++k) {
        // Holds back toggled, which would otherwise emit Changed for each box whose tick differs;
        // released after each pass.
        const QSignalBlocker quiet(boxes_[k]);
        boxes_[k]->setChecked(boxes[k]);
    }
}
