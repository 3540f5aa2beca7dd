#pragma once

#include "gui/TextWidths.h"

#include <QString>

#include <string>

// The font a canvas writes and measures in: "MS Sans Serif" of 8 points until it is set, as the
// system's canvases began. Canvases that measure alike place a drawing's texts alike.
class CanvasFont {
public:
    void SetName(const std::string& name);
    void SetPoints(int points);

    TextWidths& Widths() const { return *widths_; }
    int Width(const std::string& text) const;
    // Every text of one font is as high as the font.
    int Height() const { return widths_->Metrics().height(); }

private:
    QString name_ = QStringLiteral("MS Sans Serif");
    int points_ = 8;
    TextWidths* widths_ = &TextWidths::Of(name_, points_);
};
