#include "gui/QPainterCanvas.h"

#include "gui/QtColor.h"
#include "gui/TextImages.h"
#include "gui/TextWidths.h"

#include <QRect>

QPainterCanvas::QPainterCanvas(QPainter& painter, Strokes strokes, TextImages* texts)
    : painter_(painter), strokes_(strokes), texts_(texts)
{
    pen_.setColor(Qt::black);
    pen_.setWidth(1);
    UsePen();
    UseFont();
}

QPainterCanvas::~QPainterCanvas() { DrawJoinedLines(); }

void QPainterCanvas::DrawJoinedLines()
{
    if (joinedLines_.size() > 1)
        painter_.drawPolyline(joinedLines_);
    joinedLines_.clear();
}

// A thin line stops short of its end point; a wider pen has round ends, as the system's
// geometric pens do.
void QPainterCanvas::UsePen()
{
    DrawJoinedLines();
    const bool thin = pen_.width() <= 1;
    pen_.setCapStyle(thin ? Qt::FlatCap : Qt::RoundCap);
    pen_.setJoinStyle(thin ? Qt::MiterJoin : Qt::RoundJoin);
    painter_.setPen(pen_);
}

// The font and its metrics are made once per family and size, not at every text.
void QPainterCanvas::UseFont()
{
    font_ = &TextWidths::Of(fontName_, fontPoints_);
    painter_.setFont(font_->Font());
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
    fontName_ = QString::fromStdString(name);
    UseFont();
}

void QPainterCanvas::SetFontSize(int points)
{
    fontPoints_ = points;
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
    painter_.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).adjusted(0, 0, -1, -1));
    painter_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    DrawJoinedLines();
    painter_.setBrush(brush_);
    painter_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).adjusted(0, 0, -1, -1));
    painter_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::FillRect(int x1, int y1, int x2, int y2)
{
    DrawJoinedLines();
    painter_.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), brush_);
}

void QPainterCanvas::TextOut(int x, int y, const std::string& text)
{
    DrawJoinedLines();
    const QString s = QString::fromStdString(text);
    const QFontMetrics& metrics = font_->Metrics();
    const int width = font_->Width(s);
    if (texts_)
        if (const QImage* block = texts_->Block(painter_, *font_, s, width, metrics.height(),
                                                fontColor_.rgb(), brush_.rgb())) {
            painter_.drawImage(x, y, *block);
            return;
        }
    painter_.fillRect(x, y, width, metrics.height(), brush_);
    painter_.setPen(fontColor_);
    painter_.drawText(x, y + metrics.ascent(), s);
    painter_.setPen(pen_);
}

int QPainterCanvas::TextWidth(const std::string& text)
{
    return font_->Width(QString::fromStdString(text));
}

// Every text of one font is as high as the font.
int QPainterCanvas::TextHeight(const std::string&)
{
    return font_->Metrics().height();
}
