/*
 * Builds a form for the joints and loads of a structure and reads it back into a copy.
 * SetStructure keeps the structure and makes the widgets, remembering them by joint and entry, or
 * by load; Edited walks the same indices and puts the widgets' values over the kept structure.
 * Edits to the widgets are reported by Changed, and the structure kept here stays as it was set
 * until the next SetStructure.
 */
#include "gui/StructureJointsDialog.h"

#include "gui/FieldNumber.h"
#include "gui/FormFont.h"
#include "gui/InQuotes.h"
#include "gui/QtColor.h"
#include "model/JointInputs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

constexpr std::array<const char*, 6> LinkRows = {"Wk", "Wn", "Wb", "Vk", "Vn", "Vb"};
// Indexed by a load's entry, which must therefore be 0..5.
constexpr std::array<const char*, 6> LoadKinds = {"Qk", "Qn", "Qb", "Mk", "Mn", "Mb"};

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(FormFont(true));
    SetColour(label, QPalette::WindowText, clMaroon);
    return label;
}

} // namespace

// "StructureJoints": the session's key of the window's place.
StructureJointsDialog::StructureJointsDialog(QWidget* mainWindow)
    : DialogWindow(mainWindow, "StructureJoints", tr("Узлы и нагрузки конструкции"), 560, 360)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    column->addWidget(scroll_);
    auto* hint = new QLabel(tr("Ctrl+S - сохранить файл конструкции с этими значениями"), this);
    hint->setFont(FormFont());
    column->addWidget(hint);
}

void StructureJointsDialog::keyPressEvent(QKeyEvent* event)
{
    // The modifiers are compared whole, so Ctrl+Shift+S goes on to the base class.
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        emit SaveAsked();
        return;
    }
    DialogWindow::keyPressEvent(event);
}

// True exactly when SetStructure would make at least one row: it skips rigid joints and gives
// every load a field.
bool StructureJointsDialog::Edits(const UserStructure& s)
{
    for (const UserJoint& j : s.joints)
        if (j.kind != JointKind::Rigid)
            return true;
    return !s.loads.empty();
}

void StructureJointsDialog::SetStructure(const UserStructure& s)
{
    // Stored first, since LoadText reads the loads and rods from structure_ when the rows below
    // are made.
    structure_ = s;
    // One entry for each joint, rigid ones included, so that a joint's index is the same here as
    // in the structure. Slots without a widget stay null, and Edited goes by that.
    boxes_.assign(s.joints.size(), {});
    fields_.assign(s.joints.size(), {});
    amplitudes_.clear();
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    int row = 0;
    for (size_t j = 0; j < s.joints.size(); ++j) {
        const UserJoint& joint = s.joints[j];
        if (joint.kind == JointKind::Rigid)
            continue;
        const bool hinge = joint.kind == JointKind::Hinge;
        // The caption takes a row of its own across the six columns; the joint's six cells go in
        // the next one.
        grid->addWidget(Caption((hinge ? tr("Шарнир %1") : tr("Связь %1"))
                                    .arg(InQuotes(QString::fromStdString(joint.name))),
                                content),
                        row++, 0, 1, 6);
        for (int k = 0; k < 6; ++k) {
            if (hinge) {
                auto* box = new QCheckBox(QString::fromLatin1(HingeBoxNames[k]), content);
                box->setChecked(joint.transmit[k]);
                // Connected after the box has its state, so filling the form does not emit
                // Changed; the text fields below keep the same order.
                connect(box, &QCheckBox::toggled, this, &StructureJointsDialog::Changed);
                boxes_[j][k] = box;
                grid->addWidget(box, row, k);
            } else {
                auto* field = new QLineEdit(content);
                SetFieldNumber(field, joint.compliances[k]);
                field->setToolTip(tr("Податливость %1").arg(QString::fromLatin1(LinkRows[k])));
                connect(field, &QLineEdit::textChanged, this, &StructureJointsDialog::Changed);
                fields_[j][k] = field;
                auto* cell = new QVBoxLayout;
                cell->addWidget(new QLabel(QString::fromLatin1(LinkRows[k]), content));
                cell->addWidget(field);
                grid->addLayout(cell, row, k);
            }
        }
        ++row;
    }
    if (!s.loads.empty())
        grid->addWidget(Caption(tr("Амплитуды нагрузок"), content), row++, 0, 1, 6);
    for (size_t i = 0; i < s.loads.size(); ++i) {
        auto* field = new QLineEdit(content);
        SetFieldNumber(field, s.loads[i].amplitude);
        connect(field, &QLineEdit::textChanged, this, &StructureJointsDialog::Changed);
        // Pushed in the order of the loads, so that Edited finds the field of load i at i.
        amplitudes_.push_back(field);
        grid->addWidget(new QLabel(LoadText(static_cast<int>(i)), content), row, 0, 1, 4);
        grid->addWidget(field, row++, 4, 1, 2);
    }
    // The empty last row takes the spare height, which keeps the rows together at the top when the
    // window is taller than they are.
    grid->setRowStretch(row, 1);
    scroll_->setWidget(content); // the scroll area deletes the fields of the structure before
}

QString StructureJointsDialog::LoadText(int load) const
{
    const UserLoad& l = structure_.loads[load];
    return tr("%1 на %2, x = %3 m")
        .arg(QString::fromLatin1(LoadKinds[l.entry]),
             InQuotes(QString::fromStdString(structure_.rods[l.at.rod].name)))
        .arg(l.at.x);
}

// Starts from the structure as set, so whatever the form does not show passes through unchanged.
// An exception on a bad value leaves both the form and structure_ as they were.
UserStructure StructureJointsDialog::Edited() const
{
    UserStructure s = structure_;
    for (size_t j = 0; j < s.joints.size(); ++j) {
        UserJoint& joint = s.joints[j];
        const QString name = InQuotes(QString::fromStdString(joint.name));
        for (int k = 0; k < 6; ++k) {
            // A hinge has boxes and a link has fields, so at most one of the two is there for an
            // entry; a rigid joint has neither and keeps its values.
            if (boxes_[j][k])
                joint.transmit[k] = boxes_[j][k]->isChecked();
            if (!fields_[j][k])
                continue;
            const double c = FieldNumber(
                fields_[j][k], tr("Связь %1, %2").arg(name, QString::fromLatin1(LinkRows[k])));
            // Written as a negation so that NaN is refused too; 0 is accepted.
            if (!(c >= 0))
                throw std::invalid_argument(tr("Связь %1, %2: податливость не может быть "
                                               "отрицательной")
                                                .arg(name, QString::fromLatin1(LinkRows[k]))
                                                .toStdString());
            joint.compliances[k] = c;
        }
    }
    for (size_t i = 0; i < s.loads.size(); ++i)
        s.loads[i].amplitude = FieldNumber(amplitudes_[i], LoadText(static_cast<int>(i)));
    return s;
}

// Null for a joint that is not a hinge; an index out of range throws std::out_of_range.
QCheckBox* StructureJointsDialog::Box(int joint, int entry) const
{
    return boxes_.at(joint).at(entry);
}

// Null for hinges and rigid joints, which have no compliance fields.
QLineEdit* StructureJointsDialog::Field(int joint, int row) const
{
    return fields_.at(joint).at(row);
}
