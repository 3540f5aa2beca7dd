#pragma once

#include "gui/DialogWindow.h"
#include "model/UserStructure.h"

#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QScrollArea;

// F5 for a structure file's structure: the hinges' transmitted entries and the links'
// compliances, each joint by its name, and the loads' amplitudes. Ctrl+S asks for the file to be
// saved with them.
class StructureJointsDialog : public DialogWindow {
    Q_OBJECT

public:
    explicit StructureJointsDialog(QWidget* mainWindow);

    // The fields of s's hinges, links and loads, filled with its values; emits nothing.
    void SetStructure(const UserStructure& s);
    // Whether s has anything this window edits.
    static bool Edits(const UserStructure& s);
    // The structure set, with the values the fields hold. Throws std::invalid_argument naming
    // the field for a text that is not a number, or a compliance below 0.
    UserStructure Edited() const;

    QCheckBox* Box(int joint, int entry) const; // a hinge's; nullptr for another joint
    QLineEdit* Field(int joint, int row) const; // a link's; nullptr for another joint
    QLineEdit* Amplitude(int load) const { return amplitudes_.at(load); }

signals:
    void Changed();   // a field or a box changed
    void SaveAsked(); // Ctrl+S

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString LoadText(int load) const;

    UserStructure structure_;
    QScrollArea* scroll_;
    std::vector<std::array<QCheckBox*, 6>> boxes_;  // by joint; nullptr entries elsewhere
    std::vector<std::array<QLineEdit*, 6>> fields_; // by joint
    std::vector<QLineEdit*> amplitudes_;
};
