#pragma once

#include "display/Canvas.h"
#include "gui/CanvasFont.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>

class TextImages;

// The picture's canvas painting through an open painter, on the picture's bitmap or on a vector
// file, with the pixel rules of the system's drawing layer: a line leaves out its last pixel, a
// box (x1, y1)-(x2, y2) covers columns x1..x2-1 and rows y1..y2-1, and text is written on a
// block of the brush colour. Lines are not antialiased. Each canvas starts with the same state,
// whatever the painter drew before.
class QPainterCanvas : public Canvas {
public:
    // Separate: each line drawn at once, as the bitmap always had them. Joined: lines that go on
    // from where the last one ended make one polyline, drawn before anything else is, so that a
    // vector file holds one path per curve rather than one per segment.
    enum class Strokes { Separate, Joined };

    // texts: where the blocks of texts written again come from, if anywhere.
    explicit QPainterCanvas(QPainter& painter, Strokes strokes = Strokes::Separate,
                            TextImages* texts = nullptr);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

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

    // Holds every pixel painted since the canvas was made or this was last forgotten (in the
    // drawing's pixels), and some more.
    const QRect& Painted() const { return painted_; }
    void ForgetPainted() { painted_ = QRect(); }

private:
    void UsePen();
    void UseFont();
    void DrawJoinedLines();

    QPainter& painter_;
    const Strokes strokes_;
    TextImages* const texts_;
    QPolygon joinedLines_; // Joined: the polyline not yet drawn, from its first point
    QPen pen_;
    QColor brush_ = Qt::white;
    CanvasFont font_;
    QColor fontColor_ = Qt::black;
    QPoint penPos_;
    QRect painted_;
};
