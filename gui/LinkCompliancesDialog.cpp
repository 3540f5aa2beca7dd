/*
 * Builds three framed groups of six text fields from a constant table and keeps the fields in one
 * flat array, which callers reach by group and row, both counted from 1. Typing in a field emits
 * Changed, on which the main window reads the fields again, while SetCompliances writes them
 * silently. ShowGroups only hides groups, so a hidden group's fields keep their texts and stay
 * readable.
 */
#include "gui/LinkCompliancesDialog.h"

#include "gui/FieldNumber.h"
#include "gui/FormFont.h"
#include "gui/QtColor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cassert>

namespace {

constexpr int GroupWidth = 140;
constexpr int GroupHeight = 174;
constexpr int GroupGap = 11; // between the groups and at the window's edges

// FieldName puts these same texts into error messages, so a message names a row just as the window
// labels it.
const char* const RowLabels[6] = {"W - Ok", "W - On", "W - Ob", "V - Ok", "V - On", "V - Ob"};

struct GroupDesign {
    const char* caption;
    TColor colour;
    int left;
    int editWidth;
    // Texts in the order of RowLabels, top to bottom.
    const char* defaults[6];
};

// Links 1 and 2 default to compliant along k, stiff across it, compliant in every rotation;
// link 3 is stiff in translation and in torsion.
const GroupDesign Groups[3] = {
    {QT_TRANSLATE_NOOP("LinkCompliancesDialog", "  Б-Ш 1 "),
     clPurple,
     8,
     71,
     {"1", "0", "0", "1", "1", "1"}},
    {QT_TRANSLATE_NOOP("LinkCompliancesDialog", "  Б-Ш 2 "),
     clNavy,
     158,
     70,
     {"1", "0", "0", "1", "1", "1"}},
    {QT_TRANSLATE_NOOP("LinkCompliancesDialog", "  Б-Ш 3 "),
     clTeal,
     308,
     70,
     {"0", "0", "0", "0", "1", "1"}},
};

QString TwoDigits(int n)
{
    return QString("%1").arg(n, 2, 10, QChar('0'));
}

} // namespace

LinkCompliancesDialog::LinkCompliancesDialog(QWidget* mainWindow)
    : DialogWindow(mainWindow, "EEE", tr("Податливости Б-Ш"), 455, 198) // "EEE": the session's key
{
    for (int g = 0; g < 3; ++g) {
        const GroupDesign& design = Groups[g];
        auto* group = new QGroupBox(tr(design.caption), this);
        group->setObjectName(QString("gb%1").arg(g + 1));
        group->setFont(FormFont(true));
        SetColour(group, QPalette::WindowText, design.colour);
        group->setGeometry(design.left, 16, GroupWidth, GroupHeight);
        groups_[g] = group;
        for (int row = 0; row < 6; ++row) {
            // Runs from 1 to 18 through all groups: g = 1, row = 2 gives 9, hence the names "g09"
            // and "e09" and the slot edits_[8].
            const int number = 6 * g + row + 1;
            const int top = 24 + 24 * row;
            auto* label = new QLabel(RowLabels[row], group);
            label->setObjectName("g" + TwoDigits(number));
            label->move(8, top + 4);
            label->adjustSize();
            auto* edit = new QLineEdit(design.defaults[row], group);
            edit->setObjectName("e" + TwoDigits(number));
            edit->setFont(FormFont());
            edit->setGeometry(57, top, design.editWidth, 21);
            edits_[number - 1] = edit;
            // Connected after the default text is set, so the defaults emit nothing;
            // MainWindow::ConnectDialogs reads them once itself.
            connect(edit, &QLineEdit::textChanged, this, &LinkCompliancesDialog::Changed);
        }
    }
}

QLineEdit* LinkCompliancesDialog::Edit(int g, int row) const
{
    assert(g >= 1 && g <= 3 && row >= 1 && row <= 6);
    // Edit(2, 3) gives 6 * 1 + 3 - 1 = 8, the field "e09".
    return edits_[6 * (g - 1) + row - 1];
}

void LinkCompliancesDialog::ShowGroups(int count)
{
    assert(count >= 1 && count <= 3);
    for (int g = 0; g < 3; ++g)
        groups_[g]->setVisible(g < count);
    // One group asks for 140 + 22 = 162 pixels, two for 313, three for 464.
    SetWidthFittingTitle(count * GroupWidth + GroupGap * (count + 1));
}

QString LinkCompliancesDialog::FieldName(int g, int row) const
{
    assert(g >= 1 && g <= 3 && row >= 1 && row <= 6);
    // The captions are padded with spaces for the frame, which a message must not carry.
    return groups_[g - 1]->title().trimmed() + ", " + RowLabels[row - 1];
}

double LinkCompliancesDialog::Compliance(int g, int row) const
{
    return FieldNumber(Edit(g, row), FieldName(g, row));
}

// A field that already holds the value keeps the text the user typed.
void LinkCompliancesDialog::SetCompliances(const std::array<std::array<double, 6>, 3>& compliances)
{
    for (int g = 1; g <= 3; ++g)
        for (int row = 1; row <= 6; ++row) {
            // Unblocked, each changed field would make the main window stop its animation and read
            // a half-filled set of values.
            const QSignalBlocker quiet(Edit(g, row));
            SetFieldNumber(Edit(g, row), compliances[g - 1][row - 1]);
        }
}
