#pragma once

#include "display/Canvas.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

inline QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Gives a control (and the controls inside it) a colour in one role of its palette.
inline void SetColour(QWidget* control, QPalette::ColorRole role, TColor c)
{
    QPalette colours = control->palette();
    colours.setColor(role, ToQColor(c));
    control->setPalette(colours);
}
