// A resonance selected in F6 shows the shape of its mode in the main window, titled as such and
// normalised; F4 lists the same table; the next run is a response to the load again.

#include "RunningProgram.h"

#include "gui/FrequencyResponseWindow.h"
#include "gui/TSSS.h"
#include "display/ListingText.h"
#include "display/NumberText.h"
#include "display/RecordingCanvas.h"

#include <QListWidget>

#include <algorithm>
#include <memory>

namespace {

// The texts of the picture as the main window draws it now.
std::vector<std::string> PictureTexts(Tww& ww)
{
    RecordingCanvas canvas;
    ww.DrawResponse(canvas);
    std::vector<std::string> texts;
    for (const RecordedText& text : canvas.Texts())
        texts.push_back(text.text);
    return texts;
}

bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& start)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.rfind(start, 0) == 0; });
}

} // namespace

class ModeShapePictureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;

private slots:
    void init() { QVERIFY(StartProgram(program)); }
    void cleanup() { program.reset(); }

    void SelectingAResonanceShowsItsModeShape()
    {
        Tww& ww = program->ww;
        QTest::keyClick(&ww, Qt::Key_F6);
        FrequencyResponseWindow* response = ww.FrequencyResponse();
        QVERIFY(response);
        response->Compute(); // "A", the default 2000 points
        QTRY_VERIFY_WITH_TIMEOUT(!response->Busy(), 60000);
        QVERIFY(program->errors.isEmpty());
        QVERIFY(response->Found().found.size() >= 2);
        const double second = response->Found().found[1].w;

        // Another model than the one swept: its run there would be no mode shape.
        const ModelParams swept = ww.Model;
        ww.Model.Eo *= 2;
        response->Resonances->setCurrentRow(2);
        QCOMPARE(program->errors.size(), 1);
        QVERIFY(program->errors[0].contains(QStringLiteral("изменены после расчёта кривых")));
        QVERIFY(!ww.ShownModeShape().has_value());
        program->errors.clear();
        ww.Model = swept;

        // Another structure chosen since: the main window is set back to the swept one.
        RunningProgram::Click(ww.VAB, 2);
        response->Resonances->setCurrentRow(1);
        response->Resonances->setCurrentRow(2);
        QCOMPARE(ww.VAB->ItemIndex(), 0);
        QVERIFY(program->errors.isEmpty());
        QVERIFY(ww.ShownModeShape().has_value());
        const double w = ww.ShownModeShape()->w;
        QCOMPARE(w, TextToFloat(ww.Ew->text().toStdString(), '.'));
        QVERIFY(qAbs(w / ModeShapeFrequency(second) - 1) < 1e-10);
        QCOMPARE(ww.w, w);

        // The largest deflection is 1, not the response to 999 N.
        ResultTable Res = ww.Res;
        ComputeMaxima(Res);
        QCOMPARE(std::max(Res.col[ResWn][0], Res.col[ResWk][0]), 1.0);
        const std::vector<std::string> texts = PictureTexts(ww);
        QVERIFY(AnyStartsWith(texts, "Форма колебаний при w = 309."));
        QVERIFY(AnyStartsWith(texts, "нормированы:"));
        QVERIFY(AnyStartsWith(texts, "Wn(max) = 1.00e+00 m"));

        QTest::keyClick(&ww, Qt::Key_F4);
        QCOMPARE(program->SSS.LB->count(), program->DataRows() + 2);
        const std::vector<std::string> lines = ListingLines(ww.Res, '.');
        for (int row = 0; row < program->SSS.LB->count(); ++row)
            QCOMPARE(program->SSS.LB->item(row)->text().toStdString(), lines[row]);

        program->ClickStart();
        QVERIFY(!ww.ShownModeShape().has_value());
        QVERIFY(!AnyStartsWith(PictureTexts(ww), "Форма колебаний"));
        QVERIFY(program->errors.isEmpty());
    }
};

QTEST_MAIN(ModeShapePictureTest)
#include "mode_shape_picture_test.moc"
