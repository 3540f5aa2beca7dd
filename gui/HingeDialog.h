#pragma once

#include "gui/DialogWindow.h"

#include <array>

class QCheckBox;
class QGroupBox;

// The hinge of the structure "A+B": which force and moment entries of the joint it transmits.
// Defaults: a ball joint, the forces Nk, Nn, Nb transmitted, the moments released.
class HingeDialog : public DialogWindow {
    Q_OBJECT

public:
    explicit HingeDialog(QWidget* mainWindow);

    // The boxes in the order Nk, Nn, Nb, Mk, Mn, Mb: true = transmitted.
    std::array<bool, 6> Boxes() const;
    // Ticks the boxes; emits nothing.
    void SetBoxes(const std::array<bool, 6>& boxes);
    QCheckBox* Box(int k) const { return boxes_.at(k); }
    QGroupBox* Group() const { return group_; }

signals:
    // The user ticked or cleared a box.
    void Changed();

private:
    QGroupBox* group_;
    std::array<QCheckBox*, 6> boxes_;
};
