/*
 * Turns the canvas calls into QPainter calls, keeping pen, brush, fonts and position here and
 * passing them on when they change or a shape needs them. With joined strokes LineTo only gathers
 * points; a move, a pen change, a shape, a text or the destructor draws them, which keeps the
 * painting order. Each drawing call also widens painted_, from which a caller learns the area
 * touched.
 */
#include "gui/QPainterCanvas.h"

#include "gui/QtColor.h"
#include "gui/TextImages.h"

#include <QRect>

#include <algorithm>

QPainterCanvas::QPainterCanvas(QPainter& painter, Strokes strokes, TextImages* texts)
    : painter_(painter), strokes_(strokes), texts_(texts)
{
    pen_.setColor(Qt::black);
    pen_.setWidth(1);
    UsePen();
    UseFont();
}

// The last polyline may be drawn only here, so the painter must still be active when the canvas is
// destroyed.
QPainterCanvas::~QPainterCanvas() { DrawJoinedLines(); }

void QPainterCanvas::DrawJoinedLines()
{
    // The list is empty or holds at least two points, since LineTo adds the start along with the
    // first end.
    if (joinedLines_.size() > 1)
        painter_.drawPolyline(joinedLines_);
    joinedLines_.clear();
}

// A thin line stops short of its end point; a wider pen has round ends, as the system's
// geometric pens do.
void QPainterCanvas::UsePen()
{
    // The painter still holds the previous pen here, so the gathered lines come out in the pen
    // they were made with.
    DrawJoinedLines();
    const bool thin = pen_.width() <= 1;
    pen_.setCapStyle(thin ? Qt::FlatCap : Qt::RoundCap);
    pen_.setJoinStyle(thin ? Qt::MiterJoin : Qt::RoundJoin);
    painter_.setPen(pen_);
}

// The font and its metrics are made once per family and size, not at every text.
void QPainterCanvas::UseFont()
{
    painter_.setFont(font_.Widths().Font());
}

void QPainterCanvas::SetPenColor(TColor c)
{
    pen_.setColor(ToQColor(c));
    UsePen();
}

void QPainterCanvas::SetPenWidth(int w)
{
    pen_.setWidth(w);
    UsePen();
}

void QPainterCanvas::SetPenSolid()
{
    pen_.setStyle(Qt::SolidLine);
    UsePen();
}

void QPainterCanvas::SetBrushColor(TColor c) { brush_ = ToQColor(c); }

void QPainterCanvas::SetFontName(const std::string& name)
{
    font_.SetName(name);
    UseFont();
}

void QPainterCanvas::SetFontSize(int points)
{
    font_.SetPoints(points);
    UseFont();
}

void QPainterCanvas::SetFontColor(TColor c) { fontColor_ = ToQColor(c); }

void QPainterCanvas::MoveTo(int x, int y)
{
    DrawJoinedLines();
    penPos_ = QPoint(x, y);
}

void QPainterCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    // A wide pen's round ends reach half its width beyond the points.
    const int reach = pen_.width();
    // The corners are sorted because a line may run left or up. With pen width 3, a line from (10,
    // 5) to (4, 5) adds columns 1 to 13 and rows 2 to 8.
    painted_ |= QRect(QPoint(std::min(x, penPos_.x()), std::min(y, penPos_.y())),
                      QPoint(std::max(x, penPos_.x()), std::max(y, penPos_.y())))
                    .adjusted(-reach, -reach, reach, reach);
    if (strokes_ == Strokes::Separate) {
        painter_.drawLine(penPos_, to);
    } else {
        if (joinedLines_.isEmpty())
            joinedLines_ << penPos_;
        joinedLines_ << to;
    }
    penPos_ = to;
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    DrawJoinedLines();
    painter_.setBrush(brush_);
    // A one pixel outline reaches one pixel past the size given to drawRect, hence the smaller
    // box: x1 = 10 and x2 = 20 give a width of 9, which paints columns 10 to 19.
    const QRect box = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).adjusted(0, 0, -1, -1);
    painter_.drawRect(box);
    painted_ |= box.adjusted(-pen_.width(), -pen_.width(), pen_.width(), pen_.width());
    painter_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    DrawJoinedLines();
    painter_.setBrush(brush_);
    const QRect box = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).adjusted(0, 0, -1, -1);
    painter_.drawEllipse(box);
    painted_ |= box.adjusted(-pen_.width(), -pen_.width(), pen_.width(), pen_.width());
    painter_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::FillRect(int x1, int y1, int x2, int y2)
{
    DrawJoinedLines();
    // There is no outline to allow for, so the box keeps its full size.
    const QRect box(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    painter_.fillRect(box, brush_);
    painted_ |= box;
}

void QPainterCanvas::TextOut(int x, int y, const std::string& text)
{
    DrawJoinedLines();
    const QString s = QString::fromStdString(text);
    TextWidths& widths = font_.Widths();
    const QFontMetrics& metrics = widths.Metrics();
    const int width = widths.Width(s);
    if (texts_)
        if (const QImage* block = texts_->Block(painter_, widths, s, width, metrics.height(),
                                                fontColor_.rgb(), brush_.rgb())) {
            painter_.drawImage(x, y, *block);
            painted_ |= QRect(x, y, width, metrics.height());
            return;
        }
    painted_ |= InkReach(QRect(x, y, width, metrics.height()));
    painter_.fillRect(x, y, width, metrics.height(), brush_);
    painter_.setPen(fontColor_);
    // drawText takes the baseline, while y is the top of the text.
    painter_.drawText(x, y + metrics.ascent(), s);
    painter_.setPen(pen_);
}

int QPainterCanvas::TextWidth(const std::string& text) { return font_.Width(text); }

int QPainterCanvas::TextHeight(const std::string&) { return font_.Height(); }
