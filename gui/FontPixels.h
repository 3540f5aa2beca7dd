#pragma once

#include <QFont>
#include <QString>

// A font of the given size in points as a 96 dpi screen shows it, fixed in pixels, with glyphs
// hinted to whole pixels: the picture, the listing's columns and the windows' layout keep their
// pixel geometry whatever dpi the display reports (Courier New at 9 points is 7 pixels a
// character, so that a listing line fits its window).
inline QFont FontOfPoints(const QString& family, int points, bool bold = false)
{
    QFont font(family);
    font.setPixelSize((points * 96 + 36) / 72); // rounded as the system rounds: 9 pt -> 12 px
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
