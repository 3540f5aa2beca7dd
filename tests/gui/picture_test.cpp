// The picture the main window draws after a run, recorded through a recording canvas: it is
// placed by the window's own controls and shows the result table of the run.

#include "RunningProgram.h"

#include "display/RecordingCanvas.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// One response curve as drawn: a piece per pen move, each the move's point followed by the
// ends of the line segments drawn from it.
struct RecordedCurve {
    TColor colour = clBlack;
    std::vector<std::vector<QPoint>> pieces;

    int Segments() const
    {
        int n = 0;
        for (const auto& piece : pieces)
            n += static_cast<int>(piece.size()) - 1;
        return n;
    }
};

// The curves follow the last text of the picture (the maximum lines), each begun by its colour.
std::vector<RecordedCurve> CurvesOf(const RecordingCanvas& canvas)
{
    const std::vector<CanvasCall>& calls = canvas.Calls();
    std::size_t k = calls.size();
    while (k > 0 && calls[k - 1].kind != CallKind::TextOut)
        --k;
    std::vector<RecordedCurve> curves;
    for (; k < calls.size(); ++k) {
        const CanvasCall& call = calls[k];
        if (call.kind == CallKind::PenColor)
            curves.push_back({call.penColor, {}});
        else if (call.kind == CallKind::MoveTo && !curves.empty())
            curves.back().pieces.push_back({QPoint(call.ints[0], call.ints[1])});
        else if (call.kind == CallKind::LineTo && !curves.empty() && !curves.back().pieces.empty())
            curves.back().pieces.back().emplace_back(call.ints[0], call.ints[1]);
    }
    return curves;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;

    RecordingCanvas Redraw()
    {
        RecordingCanvas canvas;
        program->main.DrawResponse(canvas);
        return canvas;
    }
    void Select(int variant)
    {
        RunningProgram::Click(program->variantSelector, variant == 0 ? 1 : 0);
        RunningProgram::Click(program->variantSelector, variant);
    }

private slots:
    void init() { QVERIFY(StartProgram(program)); }
    void cleanup() { program.reset(); }

    // Runs drawn over the pictures of runs before, their schematic copied rather than painted
    // anew, leave the pixels of one drawing of the last run.
    void RunAfterRunLeavesThePixelsOfOneDrawing()
    {
        program->StepThroughA3B();
        QVERIFY(program->errors.isEmpty());
        QCOMPARE(program->frequencyField->text(), QString("123"));
        QCOMPARE(program->picture->Picture(), program->FreshResponsePicture());
        // The window shows it, right of the controls that stand on it: each press painted at
        // least what its drawing changed.
        const QRect right(120, 0, program->picture->width() - 120, program->picture->height());
        QCOMPARE(program->ShownPicture().copy(right), program->picture->Picture().copy(right));

        // A run that fails there leaves the bare schematic, on the screen too: what the runs
        // before painted over it is shown as the schematic again.
        program->frequencyField->setText("1e300");
        QTest::keyClick(&program->main, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(program->errors.size(), 1);
        QVERIFY(!program->PictureShowsCurves());
        QCoreApplication::processEvents();
        QCOMPARE(program->ShownPicture().copy(right), program->picture->Picture().copy(right));
    }

    // The rods scale with the picture's width: s = width / 320 pixels per unit, rod a 80 units
    // from x1 = 150 to x2 = 150 + Round(80 s), rod b to x3 = x2 + Trunc(80 s). 860: s = 2.6875,
    // 80 s = 215; 874 (the window's own picture): 80 s = 218.5, rounded to the even 218.
    void IsPlacedByThePictureWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("x3");
        QTest::newRow("860") << 860 << 365 << 580;
        QTest::newRow("874") << 874 << 368 << 586;
    }
    void IsPlacedByThePictureWidth()
    {
        QFETCH(int, width);
        QFETCH(int, x2);
        QFETCH(int, x3);
        MainWindow& ww = program->main;
        program->picture->resize(width, program->picture->height());
        Select(2);
        const RecordingCanvas canvas = Redraw();
        QCOMPARE(ww.Geometry().xA0, 150);
        QCOMPARE(ww.Geometry().xA1, x2);
        QCOMPARE(ww.Geometry().xB0, x2);
        const int yA = ww.Geometry().yA;
        const std::vector<RecordedLine> lines = canvas.Lines();
        const RecordedLine rodB{x2 + 3, yA, x3, yA, clWhite, 3};
        QVERIFY(std::find(lines.begin(), lines.end(), rodB) != lines.end());
    }

    // The rod axis is level with the middle of the variant selector; the parameter box keeps to
    // the picture's right edge, the maximum lines to the window's; numbers carry the locale's
    // separator.
    void IsPlacedByTheWindowsControls()
    {
        MainWindow& ww = program->main;
        LocaleScope locale(CommaLocale());
        program->KeyInEw("20", Qt::Key_Return);
        const RecordingCanvas canvas = Redraw();
        QCOMPARE(ww.Geometry().yA, program->variantSelector->y() + program->variantSelector->height() / 2);

        const std::vector<CanvasCall> boxes = canvas.CallsOf(CallKind::Rectangle);
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].ints, (CallArguments{program->picture->width() - 300, 3, program->picture->width() - 4, 103}));

        const std::vector<RecordedText> texts = canvas.Texts();
        const RecordedText& firstMaximum = texts[texts.size() - 8];
        QVERIFY2(QString::fromStdString(firstMaximum.text).startsWith("Wn(max) = "),
                 firstMaximum.text.c_str());
        QCOMPARE(firstMaximum.x, ww.width() - 200);
        QCOMPARE(firstMaximum.y, program->picture->height() - 160);
        QVERIFY(QString::fromStdString(firstMaximum.text).contains(','));
        bool captionWithComma = false;
        for (const RecordedText& text : texts)
            captionWithComma |= text.text == "L= 1,00 m;";
        QVERIFY(captionWithComma);
    }

    // Every quantity that is not zero everywhere reaches exactly 60 pixels from the axis; one
    // that is zero everywhere has a grey maximum line and no curve.
    void EachCurveSpansSixtyPixels_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("load");
        QTest::addColumn<int>("zeroQuantities");
        QTest::newRow("A, Qn: no torsion, no axial motion") << 0 << 0 << 4;
        QTest::newRow("B, Mk: torsion only") << 1 << 2 << 6;
        QTest::newRow("a1b, Qn") << 4 << 0 << 4;
        QTest::newRow("a3b, Mb") << 6 << 1 << 4;
    }
    void EachCurveSpansSixtyPixels()
    {
        QFETCH(int, variant);
        QFETCH(int, load);
        QFETCH(int, zeroQuantities);
        Select(variant);
        RunningProgram::Click(program->loadSelector, load);
        const RecordingCanvas canvas = Redraw();
        const int yA = program->main.Geometry().yA;
        const std::vector<RecordedText> texts = canvas.Texts();
        const std::vector<RecordedCurve> curves = CurvesOf(canvas);
        QCOMPARE(curves.size(), std::size_t(8));

        int zero = 0;
        for (int c = 0; c < 8; ++c) {
            const RecordedText& maximum = texts[texts.size() - 8 + c];
            if (curves[c].Segments() == 0) {
                ++zero;
                QCOMPARE(maximum.color, clGray);
                QVERIFY2(maximum.text.find("0.00e+00") != std::string::npos, maximum.text.c_str());
                continue;
            }
            QCOMPARE(maximum.color, CurveColor[c]);
            int farthest = 0;
            for (const auto& piece : curves[c].pieces)
                for (const QPoint& p : piece)
                    farthest = std::max(farthest, std::abs(p.y() - yA));
            QCOMPARE(farthest, 60);
        }
        QCOMPARE(zero, zeroQuantities);
    }

    // The second rod's part of a curve begins with a pen move at xB0; the rod selector of "a2b"
    // and "a3b" chooses the rods drawn, the other structures draw both.
    void TheRodSelectorChoosesTheRodsDrawn_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("choice"); // 0 a, 1 b, 2 a+b
        QTest::addColumn<int>("segmentsA");
        QTest::addColumn<int>("segmentsB");
        QTest::newRow("AB, both always") << 2 << 0 << 83 << 83;
        QTest::newRow("a2b, a") << 5 << 0 << 83 << 0;
        QTest::newRow("a2b, b") << 5 << 1 << 0 << 123;
        QTest::newRow("a2b, a+b") << 5 << 2 << 83 << 123;
        QTest::newRow("a3b, a") << 6 << 0 << 83 << 0;
        QTest::newRow("a3b, b") << 6 << 1 << 0 << 155;
        QTest::newRow("a3b, a+b") << 6 << 2 << 83 << 155;
    }
    void TheRodSelectorChoosesTheRodsDrawn()
    {
        QFETCH(int, variant);
        QFETCH(int, choice);
        QFETCH(int, segmentsA);
        QFETCH(int, segmentsB);
        Select(variant);
        if (variant >= 5)
            RunningProgram::Click(program->rodSelector, choice);
        else
            program->rodSelector->SetItemIndex(choice);
        const RecordingCanvas canvas = Redraw();
        const SchematicGeometry& g = program->main.Geometry();
        const std::vector<RecordedCurve> curves = CurvesOf(canvas);
        const RecordedCurve& wn = curves[0];

        // The first rod's part and the second rod's.
        QCOMPARE(int(wn.pieces.size()), 2);
        QCOMPARE(wn.pieces[0].front().x(), g.xA0);
        QCOMPARE(wn.pieces[1].front().x(), g.xB0);
        QCOMPARE(int(wn.pieces[0].size()) - 1, segmentsA);
        QCOMPARE(int(wn.pieces[1].size()) - 1, segmentsB);
        if (segmentsB > 0)
            QVERIFY(wn.pieces[1].back().x() > g.xA1); // rod b reaches beyond rod a
    }
};

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
