#pragma once

#include "display/Canvas.h"

// A canvas that passes every call on to two others, in order: the picture and its record.
// Texts are measured by the first.
class TeeCanvas : public Canvas {
public:
    TeeCanvas(Canvas& first, Canvas& second) : first_(first), second_(second) {}

    void SetPenColor(TColor c) override;
    void SetPenWidth(int w) override;
    void SetPenSolid() override;
    void SetBrushColor(TColor c) override;
    void SetFontName(const std::string& name) override;
    void SetFontSize(int points) override;
    void SetFontColor(TColor c) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void FillRect(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

private:
    Canvas& first_;
    Canvas& second_;
};
