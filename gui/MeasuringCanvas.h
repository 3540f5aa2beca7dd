#pragma once

#include "display/Canvas.h"
#include "gui/CanvasFont.h"

// A canvas that draws nothing and measures texts as the picture's canvas does: through it a
// drawing is recorded, placed as on the bitmap, before any of it is painted.
class MeasuringCanvas : public Canvas {
public:
    void SetPenColor(TColor) override {}
    void SetPenWidth(int) override {}
    void SetPenSolid() override {}
    void SetBrushColor(TColor) override {}
    void SetFontName(const std::string& name) override { font_.SetName(name); }
    void SetFontSize(int points) override { font_.SetPoints(points); }
    void SetFontColor(TColor) override {}

    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    void TextOut(int, int, const std::string&) override {}
    int TextWidth(const std::string& text) override { return font_.Width(text); }
    int TextHeight(const std::string&) override { return font_.Height(); }

private:
    CanvasFont font_;
};
