// The picture's canvas on a QImage: the pixels that lines, boxes and texts cover.

#include "gui/ImageView.h"
#include "gui/QPainterCanvas.h"
#include "gui/QtColor.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPdfWriter>
#include <QTest>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr QRgb Black = 0xFF000000;

QRgb Rgb(TColor c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

// The columns of row y, from x0 to x1, that hold colour c, as a string of '#' and '.'.
QString Row(const QImage& image, int y, int x0, int x1, TColor c)
{
    QString row;
    for (int x = x0; x <= x1; ++x)
        row += image.pixel(x, y) == Rgb(c) ? '#' : '.';
    return row;
}

QImage BlackImage()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Black);
    return image;
}

} // namespace

class QPainterCanvasTest : public QObject {
    Q_OBJECT

private slots:
    // A thin line leaves out its end point; a wide one is centred on its path.
    void LinesCoverTheirPathButNotTheirEnd()
    {
        QImage image = BlackImage();
        {
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            canvas.SetPenColor(clYellow);
            canvas.MoveTo(2, 5);
            canvas.LineTo(8, 5);
            canvas.LineTo(8, 9); // from where the last line ended
            canvas.SetPenColor(clLime);
            canvas.SetPenWidth(3);
            canvas.MoveTo(20, 20);
            canvas.LineTo(30, 20);
        }
        // Columns 2..7 of the first line; column 8 is where the second one starts.
        QCOMPARE(Row(image, 5, 0, 10, clYellow), QString("..#######.."));
        QCOMPARE(image.pixel(8, 8), Rgb(clYellow));
        QCOMPARE(image.pixel(8, 9), Black);
        for (int y : {19, 20, 21})
            QCOMPARE(image.pixel(25, y), Rgb(clLime));
        QCOMPARE(image.pixel(25, 23), Black);
    }

    // Lines in every direction, some beyond the bitmap, thin and wide, in turn with boxes over
    // them: the canvas's bitmap is the painter's, each line drawn by a call of its own (given
    // many lines in one call, the painter draws some of their ends otherwise).
    void LinesGiveThePixelsOfOneLineACall()
    {
        QImage byCanvas(120, 80, QImage::Format_RGB32);
        std::uint32_t state = 7;
        const auto next = [&state](int range) {
            state = state * 1664525u + 1013904223u;
            return static_cast<int>((state >> 8) % range);
        };
        for (int y = 0; y < byCanvas.height(); ++y)
            for (int x = 0; x < byCanvas.width(); ++x)
                byCanvas.setPixel(x, y, 0xFF000000u | static_cast<QRgb>(next(1 << 24)));
        QImage byPainter = byCanvas;
        QPainter canvasPainter(&byCanvas), painter(&byPainter);
        QPainterCanvas canvas(canvasPainter);
        painter.setFont(canvasPainter.font());
        for (int piece = 0; piece < 12; ++piece) {
            const TColor colour = RGBColor(next(256), next(256), next(256));
            const int width = piece % 4 == 3 ? 3 : 1;
            canvas.SetPenColor(colour);
            canvas.SetPenWidth(width);
            QPen pen(ToQColor(colour), width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::FlatCap,
                     width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
            painter.setPen(pen);
            QPoint from(next(140) - 10, next(100) - 10);
            canvas.MoveTo(from.x(), from.y());
            for (int k = 0; k < 20; ++k) {
                const QPoint to(next(140) - 10, next(100) - 10);
                canvas.LineTo(to.x(), to.y());
                painter.drawLine(from, to);
                from = to;
            }
            // Over the lines before it: they are drawn first.
            const int x = next(100), y = next(60);
            canvas.SetBrushColor(colour ^ 0xFFFFFF);
            canvas.FillRect(x, y, x + 12, y + 7);
            painter.fillRect(QRect(x, y, 12, 7), ToQColor(colour ^ 0xFFFFFF));
        }
        canvasPainter.end();
        painter.end();
        QCOMPARE(byCanvas, byPainter);
    }

    // A box (x1, y1)-(x2, y2) covers columns x1..x2-1: filled, or outlined and filled inside.
    void BoxesStopShortOfTheirSecondCorner()
    {
        QImage image = BlackImage();
        {
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            canvas.SetBrushColor(clRed);
            canvas.FillRect(2, 2, 6, 4);
            canvas.SetPenColor(clSilver);
            canvas.SetBrushColor(clNavy);
            canvas.Rectangle(10, 10, 16, 16);
        }
        QCOMPARE(Row(image, 2, 0, 7, clRed), QString("..####.."));
        QCOMPARE(image.pixel(3, 4), Black);
        QCOMPARE(Row(image, 10, 9, 16, clSilver), QString(".######."));
        QCOMPARE(Row(image, 12, 9, 16, clSilver), QString(".#....#."));
        QCOMPARE(Row(image, 12, 9, 16, clNavy), QString("..####.."));
        QCOMPARE(image.pixel(12, 16), Black);
    }

    // "Courier new" resolves to a metric twin: 7 pixels a character at 9 points. Text is written
    // on a block of the brush colour as wide and high as the canvas measures it.
    void TextStandsOnABlockOfTheBrush()
    {
        QImage image(200, 40, QImage::Format_RGB32);
        image.fill(Black);
        int width = 0, height = 0;
        {
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            canvas.SetFontName("Courier new");
            canvas.SetFontSize(9);
            canvas.SetFontColor(clWhite);
            canvas.SetBrushColor(clTeal);
            width = canvas.TextWidth("Wn(max) = ");
            height = canvas.TextHeight("Wn");
            canvas.TextOut(10, 5, "Wn(max) = ");
        }
        QCOMPARE(width, 10 * 7);
        QVERIFY(height >= 12 && height <= 16);
        QCOMPARE(image.pixel(10, 5), Rgb(clTeal));
        QCOMPARE(image.pixel(10 + width - 1, 5 + height - 1), Rgb(clTeal));
        QCOMPARE(image.pixel(10 + width, 5), Black);
        QCOMPARE(image.pixel(10, 5 + height), Black);
        bool inked = false;
        for (int x = 10; x < 10 + width; ++x)
            inked |= qRed(image.pixel(x, 5 + height / 2)) > 128; // white ink over teal (red 0)
        QVERIFY(inked);
    }

    // The canvas remembers its fonts and the widths of their texts: every measurement, the
    // first and the repeated, equals one by the painter's font made afresh, for the picture's
    // fonts, on the bitmap at a plain and a doubled pixel ratio and on a vector file.
    void RememberedMeasuresEqualFreshOnes_data()
    {
        QTest::addColumn<int>("device");
        QTest::newRow("bitmap") << 0;
        QTest::newRow("bitmap at pixel ratio 2") << 1;
        QTest::newRow("PDF") << 2;
    }
    void RememberedMeasuresEqualFreshOnes()
    {
        QFETCH(int, device);
        QImage image(200, 40, QImage::Format_RGB32);
        QBuffer pdfBytes;
        pdfBytes.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&pdfBytes);
        if (device == 1)
            image.setDevicePixelRatio(2);
        QPainter painter;
        QVERIFY(device == 2 ? painter.begin(&pdf) : painter.begin(&image));
        const std::vector<std::pair<std::string, int>> fonts = {
            {"MS Sans Serif", 8}, {"Courier new", 8}, {"Courier new", 9}, {"Courier new", 10}};
        const std::vector<std::string> texts = {
            "",      "u2",        "2*L",         "эл.30",  "Wn(max) = 1.234567e-05 м",
            "Nk(max) = 999.0", "Форма колебаний при w = 120,5 рад/с", "L2= 0.90 m"};
        for (int pass = 0; pass < 2; ++pass) {
            QPainterCanvas canvas(painter);
            for (const auto& [name, points] : fonts) {
                canvas.SetFontName(name);
                canvas.SetFontSize(points);
                const QFontMetrics fresh(painter.font());
                for (const std::string& text : texts) {
                    const QString shown = QString::fromStdString(text);
                    QCOMPARE(canvas.TextWidth(text), fresh.horizontalAdvance(shown));
                    QCOMPARE(canvas.TextHeight(text), fresh.height());
                }
            }
        }
        painter.end();
    }

    void APictureDroppedIsRemadeAtTheControlsSize()
    {
        ImageView view;
        view.resize(50, 20);
        view.Draw([](Canvas& canvas) {
            canvas.SetBrushColor(clRed);
            canvas.FillRect(0, 0, 50, 20);
        });
        QCOMPARE(view.Picture().pixel(49, 19), Rgb(clRed));
        view.resize(60, 30);
        QCOMPARE(view.Picture().size(), QSize(50, 20)); // kept until dropped
        view.DropPicture();
        QCOMPARE(view.Picture().size(), QSize(60, 30));
        QCOMPARE(view.Picture().pixel(0, 0), Rgb(clWhite));
    }
};

QTEST_MAIN(QPainterCanvasTest)
#include "qpainter_canvas_test.moc"
