// Texts written again from their remembered blocks: the bitmap gets the very pixels that writing
// them gives, whatever lies around them, and a text whose glyphs leave its block is written.

#include "gui/FontPixels.h"
#include "gui/QPainterCanvas.h"
#include "gui/TextImages.h"
#include "gui/TextWidths.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <cstdint>
#include <string>

namespace {

// A bitmap of pixels of every colour, so that a block copied where writing would have blended
// a glyph into the pixels around it shows.
QImage NoisyImage(qreal ratio)
{
    QImage image(QSize(320, 90) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    std::uint32_t state = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return image;
}

// The text written at eight places, in two colours on two brushes, as a picture writes its
// captions at every run: through the canvas with remembered blocks, or without.
QImage WrittenEightTimes(const std::string& family, int points, const std::string& text,
                         qreal ratio, TextImages* texts)
{
    QImage image = NoisyImage(ratio);
    QPainter painter(&image);
    QPainterCanvas canvas(painter, QPainterCanvas::Strokes::Separate, texts);
    canvas.SetFontName(family);
    canvas.SetFontSize(points);
    struct Place {
        int x, y;
        TColor colour, brush;
    };
    // Each pair of colours twice: the second time from a block, the first time of another pair
    // not from the block of one before.
    for (const Place& p : {Place{4, 3, clWhite, clBlack}, Place{97, 31, clYellow, clNavy},
                           Place{9, 60, clYellow, clBlack}, Place{150, 58, clWhite, clNavy},
                           Place{203, 2, clWhite, clBlack}, Place{120, 4, clYellow, clNavy},
                           Place{13, 33, clYellow, clBlack}, Place{170, 30, clWhite, clNavy}}) {
        canvas.SetFontColor(p.colour);
        canvas.SetBrushColor(p.brush);
        canvas.TextOut(p.x, p.y, text);
    }
    painter.end();
    return image;
}

} // namespace

class TextImagesTest : public QObject {
    Q_OBJECT

private slots:
    // The picture's fonts and texts at the plain and a doubled pixel ratio, and glyphs that reach
    // beyond their advance.
    void RememberedBlocksGiveTheWrittenPixels_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("glyphsInBlock");
        QTest::newRow("maximum line, Courier new 10")
            << "Courier new" << 10 << "Wn(max) = 1.64e-03 m" << 1.0 << true;
        QTest::newRow("caption, Courier new 9")
            << "Courier new" << 9 << "L2= 1,90 m;" << 1.0 << true;
        QTest::newRow("Cyrillic label, Courier new 8")
            << "Courier new" << 8 << "Форма тона 2" << 1.0 << true;
        QTest::newRow("maximum line at pixel ratio 2")
            << "Courier new" << 10 << "Mb(max) = 2.15e+02 N*m" << 2.0 << true;
        QTest::newRow("serif j and f beyond their advance, Liberation Serif 10")
            << "Liberation Serif" << 10 << "jf" << 1.0 << false;
    }
    void RememberedBlocksGiveTheWrittenPixels()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(QString, text);
        QFETCH(qreal, ratio);
        QFETCH(bool, glyphsInBlock);
        const QFont font = TextWidths::Of(family, points).Font();
        const QFontMetrics metrics(font);
        const QSize block(metrics.horizontalAdvance(text), metrics.height());
        QCOMPARE(GlyphsStayInBlock(font, text, block, ratio), glyphsInBlock);

        TextImages texts;
        const QImage remembered =
            WrittenEightTimes(family.toStdString(), points, text.toStdString(), ratio, &texts);
        const QImage written =
            WrittenEightTimes(family.toStdString(), points, text.toStdString(), ratio, nullptr);
        QCOMPARE(remembered, written);

        // A block is kept from the second writing on where its glyphs stay inside it (colours
        // not written above: a text of its own).
        QImage image = NoisyImage(ratio);
        QPainter painter(&image);
        TextWidths& widths = TextWidths::Of(family, points);
        const auto block2 = [&] {
            return texts.Block(painter, widths, text, block.width(), block.height(), qRgb(1, 2, 3),
                               qRgb(4, 5, 6));
        };
        QVERIFY(!block2());
        QCOMPARE(block2() != nullptr, glyphsInBlock);
    }

    // Where a copied block would not give the written pixels the text is written: clipped,
    // translucent, transformed, at a fractional pixel ratio.
    void PaintersThatBlendOrMoveGetNoBlocks_data()
    {
        QTest::addColumn<int>("painterState");
        QTest::newRow("clipped") << 0;
        QTest::newRow("half opaque") << 1;
        QTest::newRow("translated by half a pixel") << 2;
        QTest::newRow("pixel ratio 1.5") << 3;
    }
    void PaintersThatBlendOrMoveGetNoBlocks()
    {
        QFETCH(int, painterState);
        QImage image = NoisyImage(1);
        if (painterState == 3)
            image.setDevicePixelRatio(1.5);
        QPainter painter(&image);
        if (painterState == 0)
            painter.setClipRect(0, 0, 100, 50);
        if (painterState == 1)
            painter.setOpacity(0.5);
        if (painterState == 2)
            painter.translate(0.5, 0);
        TextImages texts;
        TextWidths& widths = TextWidths::Of("Courier new", 10);
        for (int k = 0; k < 3; ++k)
            QVERIFY(!texts.Block(painter, widths, "L= 1.00 m;", 80, 14, qRgb(255, 255, 255),
                                 qRgb(0, 0, 0)));
    }
};

QTEST_MAIN(TextImagesTest)
#include "text_images_test.moc"
