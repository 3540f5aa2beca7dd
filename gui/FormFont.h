#pragma once

#include "gui/FontPixels.h"

#include <QStringList>

// The windows' own font, 8 points: "MS Sans Serif" where the system has it, else a sans serif of
// about its width, so that the captions fit the controls they were sized for.
inline QFont FormFont(bool bold = false)
{
    QFont font = FontOfPoints("MS Sans Serif", 8, bold);
    font.setFamilies({"MS Sans Serif", "Liberation Sans"});
    return font;
}
