#pragma once

#include "gui/DialogWindow.h"

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class UserPrompts;

// The hinge of variant "A+B": which force and moment entries of the joint it transmits.
// Defaults: a ball joint, the forces Nk, Nn, Nb transmitted, the moments released.
class TKnoten : public DialogWindow {
public:
    // mainVariant reads the variant selected in the main window.
    TKnoten(UserPrompts& prompts, QWidget* mainWindow, std::function<int()> mainVariant);

    QGroupBox* K3;
    std::array<QCheckBox*, 6> c3; // c31..c36: Nk, Nn, Nb, Mk, Mn, Mb

    // The ticked state of c31..c36: true = transmitted.
    std::array<bool, 6> HingeBoxes() const;

    // Shows the group only for the variants with a hinge of this kind.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    UserPrompts& prompts_;
    std::function<int()> mainVariant_;
};
