// The picture control paints a drawing's start that an earlier drawing shared by copying its
// pixels: after every drawing of a sequence its bitmap, and what it shows, is the one the drawings
// give painted one by one on a bitmap of their own.

#include "gui/ImageView.h"
#include "gui/PictureStart.h"
#include "gui/QPainterCanvas.h"
#include "gui/QtColor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Width = 240, Height = 120;

// A picture like the program's: a black fill, a schematic of lines, a wide line, a box, a circle
// and labels, then `curve` as a line through points and a caption; a fill of the whole picture in
// `background`.
struct Picture {
    TColor background = clBlack;
    std::vector<QPoint> curve;
    std::string caption;
    bool throwsAfterCurve = false;

    void operator()(Canvas& canvas) const
    {
        canvas.SetBrushColor(background);
        canvas.FillRect(0, 0, Width, Height);
        canvas.SetFontName("Courier new");
        canvas.SetFontSize(10);
        canvas.SetFontColor(clWhite);
        canvas.SetPenColor(clWhite);
        canvas.MoveTo(10, 60);
        canvas.LineTo(200, 60);
        canvas.SetPenWidth(3);
        canvas.LineTo(200, 20);
        canvas.SetPenWidth(1);
        canvas.SetPenColor(clSilver);
        canvas.Rectangle(150, 3, 236, 40);
        canvas.Ellipse(96, 56, 104, 65);
        canvas.TextOut(155, 8, "L= 1.00 m;");
        canvas.TextOut(20 - canvas.TextWidth("u2") / 2, 70, "u2");
        canvas.SetPenColor(clYellow);
        if (!curve.empty()) {
            canvas.MoveTo(curve[0].x(), curve[0].y());
            for (const QPoint& p : curve)
                canvas.LineTo(p.x(), p.y());
        }
        if (throwsAfterCurve)
            throw std::runtime_error("stopped half-way");
        canvas.SetFontColor(clYellow);
        canvas.TextOut(150, 90, caption);
    }
};

// A line along the picture, `bend` pixels up and down.
std::vector<QPoint> Curve(int bend)
{
    std::vector<QPoint> points;
    for (int x = 10; x <= 230; x += 7)
        points.emplace_back(x, 60 + ((x / 7) % 2 == 0 ? bend : -bend));
    return points;
}

// A short drawing over what is there: no fill of its own.
void Mark(Canvas& canvas)
{
    canvas.SetPenColor(clRed);
    canvas.MoveTo(5, 5);
    canvas.LineTo(60, 110);
    canvas.SetBrushColor(clNavy);
    canvas.TextOut(30, 100, "mark");
}

} // namespace

class PictureStartTest : public QObject {
    Q_OBJECT

private slots:
    // Runs that share their start, a longer or a shorter one, a picture drawn again unchanged,
    // one of another background, drawings over the picture and one that stops half-way.
    void EveryDrawingLeavesThePixelsOfAllPaintedInTurn()
    {
        using Drawing = std::function<void(Canvas&)>;
        std::vector<Drawing> drawings = {
            Picture{clBlack, Curve(20), "Wn(max) = 1.64e-03 m"},
            Picture{clBlack, Curve(30), "Wn(max) = 2.00e-03 m"},
            Picture{clBlack, Curve(30), "Wn(max) = 2.00e-03 m"},
            Picture{clBlack, Curve(5), "Wn(max) = 2.00e-03 m"},
            Mark,
            Picture{clBlack, Curve(45), "Wn(max) = 9.99e+00 m"},
            Picture{clNavy, Curve(45), "Wn(max) = 9.99e+00 m"},
            Picture{clBlack, Curve(12), "Nk(max) = 0.00e+00 N"},
            Picture{clBlack, Curve(25), "", true},
            Picture{clBlack, Curve(25), "Wn(max) = 1.64e-03 m"},
            Mark,
            Mark,
            Picture{clBlack, Curve(20), "Wn(max) = 1.64e-03 m"},
            Picture{clBlack, {}, "Wn(max) = 1.64e-03 m"},
        };
        ImageView view;
        view.resize(Width, Height);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QImage painted(Width, Height, QImage::Format_RGB32);
        painted.fill(Qt::white);
        for (std::size_t k = 0; k < drawings.size(); ++k) {
            bool stopped = false;
            try {
                view.Draw(drawings[k]);
            } catch (const std::runtime_error&) {
                stopped = true;
            }
            {
                QPainter painter(&painted);
                QPainterCanvas canvas(painter);
                try {
                    drawings[k](canvas);
                } catch (const std::runtime_error&) {
                    QVERIFY(stopped);
                    stopped = false;
                }
            }
            QVERIFY(!stopped);
            QVERIFY2(view.Picture() == painted, qPrintable(QString("drawing %1").arg(k)));
            // On the screen too: the control paints at least what the drawing changed.
            QCoreApplication::processEvents();
            const QImage shown =
                QGuiApplication::primaryScreen()->grabWindow(view.winId()).toImage();
            QVERIFY2(shown.convertToFormat(QImage::Format_RGB32) == painted,
                     qPrintable(QString("drawing %1 shown").arg(k)));
        }
    }

    // At a doubled pixel ratio the pixels restored cover what was painted over, in the drawing's
    // pixels twice over.
    void ARestoredStartCoversWhatWasPaintedAtPixelRatio2()
    {
        const auto bitmap = [] {
            QImage image(QSize(Width, Height) * 2, QImage::Format_RGB32);
            image.setDevicePixelRatio(2);
            return image;
        };
        RecordingCanvas start;
        start.SetBrushColor(clTeal);
        start.FillRect(0, 0, Width, Height);
        QImage picture = bitmap();
        picture.fill(ToQColor(clTeal));
        PictureStart kept;
        QVERIFY(kept.Keep(start.Calls(), start.Calls().size(), picture, QSize(Width, Height)));
        QImage over = picture;
        QRect painted;
        {
            QPainter painter(&over);
            QPainterCanvas canvas(painter);
            canvas.SetPenColor(clYellow);
            canvas.SetPenWidth(3);
            canvas.MoveTo(30, 20);
            canvas.LineTo(180, 90);
            canvas.SetBrushColor(clRed);
            canvas.FillRect(200, 100, 240, 120);
            painted = canvas.Painted();
        }
        QVERIFY(over != picture);
        QCOMPARE(kept.Restore(start.Calls(), over, painted), start.Calls().size());
        QCOMPARE(over, picture);
    }
};

QTEST_MAIN(PictureStartTest)
#include "picture_start_test.moc"
