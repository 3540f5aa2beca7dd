#pragma once

#include "gui/DialogWindow.h"

#include <QString>

#include <array>

class QGroupBox;
class QLineEdit;

// The compliances of the elastic links of the structures "a1b", "a2b" and "a3b": group g holds
// the six of link g (displacements along and rotations about k, n, b).
class LinkCompliancesDialog : public DialogWindow {
    Q_OBJECT

public:
    explicit LinkCompliancesDialog(QWidget* mainWindow);

    QGroupBox* Group(int g) const { return groups_.at(g - 1); }
    // The edit of row 1..6 of group 1..3: e01..e06, e07..e12, e13..e18.
    QLineEdit* Edit(int g, int row) const;

    // Shows the first count groups (1 to 3) and fits the window's width to them.
    void ShowGroups(int count);

    // The name of row 1..6 of group 1..3 in messages: "Б-Ш 2, W - Ob".
    QString FieldName(int g, int row) const;
    // The text of row 1..6 of group 1..3 as a number (as FieldNumber reads it). Throws
    // std::invalid_argument naming the group and the row for a text that is not a number.
    double Compliance(int g, int row) const;
    // Every field's text replaced by its number; emits nothing.
    void SetCompliances(const std::array<std::array<double, 6>, 3>& compliances);

signals:
    // The text of a field changed.
    void Changed();

private:
    std::array<QGroupBox*, 3> groups_;
    std::array<QLineEdit*, 18> edits_;
};
