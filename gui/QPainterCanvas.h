#pragma once

#include "display/Canvas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>

// The picture's canvas painting on a QImage, with the pixel rules of the system's drawing layer:
// a line leaves out its last pixel, a box (x1, y1)-(x2, y2) covers columns x1..x2-1 and rows
// y1..y2-1, and text is written on a block of the brush colour. Lines are not antialiased.
class QPainterCanvas : public Canvas {
public:
    explicit QPainterCanvas(QImage& image);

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
    void UsePen();
    void UseFont();

    QPainter painter_;
    QPen pen_;
    QColor brush_ = Qt::white;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    int fontPoints_ = 8;
    QColor fontColor_ = Qt::black;
    QPoint penPos_;
};
