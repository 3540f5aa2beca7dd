/*
 * Repeats each drawing call on two canvases, the first before the second. Pen, brush, font and pen
 * position live in the targets, not here, so both must receive every setter and every MoveTo for
 * later strokes and texts to agree. Only the measuring calls go to one target.
 */
#include "display/TeeCanvas.h"

void TeeCanvas::SetPenColor(TColor c)
{
    first_.SetPenColor(c);
    second_.SetPenColor(c);
}

void TeeCanvas::SetPenWidth(int w)
{
    first_.SetPenWidth(w);
    second_.SetPenWidth(w);
}

void TeeCanvas::SetPenSolid()
{
    first_.SetPenSolid();
    second_.SetPenSolid();
}

void TeeCanvas::SetBrushColor(TColor c)
{
    first_.SetBrushColor(c);
    second_.SetBrushColor(c);
}

void TeeCanvas::SetFontName(const std::string& name)
{
    first_.SetFontName(name);
    second_.SetFontName(name);
}

void TeeCanvas::SetFontSize(int points)
{
    first_.SetFontSize(points);
    second_.SetFontSize(points);
}

void TeeCanvas::SetFontColor(TColor c)
{
    first_.SetFontColor(c);
    second_.SetFontColor(c);
}

void TeeCanvas::MoveTo(int x, int y)
{
    first_.MoveTo(x, y);
    second_.MoveTo(x, y);
}

void TeeCanvas::LineTo(int x, int y)
{
    first_.LineTo(x, y);
    second_.LineTo(x, y);
}

void TeeCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    first_.Rectangle(x1, y1, x2, y2);
    second_.Rectangle(x1, y1, x2, y2);
}

void TeeCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    first_.Ellipse(x1, y1, x2, y2);
    second_.Ellipse(x1, y1, x2, y2);
}

void TeeCanvas::FillRect(int x1, int y1, int x2, int y2)
{
    first_.FillRect(x1, y1, x2, y2);
    second_.FillRect(x1, y1, x2, y2);
}

void TeeCanvas::TextOut(int x, int y, const std::string& text)
{
    first_.TextOut(x, y, text);
    second_.TextOut(x, y, text);
}

// Asking one canvas gives the caller a single answer, so a text centred by its width is placed at
// the same coordinates on both, even if the second would measure it differently.
int TeeCanvas::TextWidth(const std::string& text) { return first_.TextWidth(text); }

int TeeCanvas::TextHeight(const std::string& text) { return first_.TextHeight(text); }
