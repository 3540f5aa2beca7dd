/*
 * Fills a small window with three rows, each a caption, an edit field and a unit at fixed pixel
 * positions. DistanceRow builds a row and returns only its edit field, the one part the window
 * keeps a pointer to; the parent window owns all the widgets.
 */
#include "gui/TDaten.h"

#include "gui/FormFont.h"
#include "gui/QtColor.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QLabel* Label(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(FormFont(true));
    SetColour(label, QPalette::WindowText, clNavy);
    label->move(left, top);
    // Comes after setFont because the size is fitted to the text in the current font.
    label->adjustSize();
    return label;
}

// One row: the distance's label, its edit field (maroon) and the unit.
QLineEdit* DistanceRow(QWidget* parent, const QString& labelName, const QString& label,
                       const QString& editName, const QString& value, const QString& unitName,
                       int top)
{
    Label(parent, labelName, label, 12, top + 3);
    auto* edit = new QLineEdit(value, parent);
    edit->setObjectName(editName);
    edit->setFont(FormFont(true));
    SetColour(edit, QPalette::Text, clMaroon);
    edit->setGeometry(40, top, 41, 21);
    Label(parent, unitName, "m", 90, top + 3);
    return edit;
}

} // namespace

TDaten::TDaten(QWidget* mainWindow) : DialogWindow(mainWindow, "Daten", "Daten", 151, 74)
{
    // Rows are 24 pixels apart, which leaves 3 between fields 21 high; u3 stands between u1 and
    // u2.
    eU1 = DistanceRow(this, "Lu1", "u1", "eU1", "0,5", "Label4", 2);
    eU3 = DistanceRow(this, "Lu3", "u3", "eU3", "1,0", "Label1", 26);
    eU2 = DistanceRow(this, "Lu2", "u2", "eU2", "1,5", "Label2", 50);
}
