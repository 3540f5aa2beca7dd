// A resonance selected in F6 shows the shape of its mode in the main window, titled as such and
// normalised; F4 lists the same table; the next run is a response to the load again.

#include "RunningProgram.h"

#include "gui/FrequencyResponseWindow.h"
#include "gui/NaturalFrequencyList.h"
#include "gui/ListingWindow.h"
#include "display/ListingText.h"
#include "display/NumberText.h"
#include "display/RecordingCanvas.h"

#include <QListWidget>

#include <algorithm>
#include <memory>

namespace {

// The texts of the picture as the main window draws it now.
std::vector<std::string> PictureTexts(MainWindow& ww)
{
    RecordingCanvas canvas;
    ww.DrawResponse(canvas);
    std::vector<std::string> texts;
    for (const RecordedText& text : canvas.Texts())
        texts.push_back(text.text);
    return texts;
}

// The list's row of mode `mode` of natural frequency k, or -1.
int RowOf(const QListWidget* list, int k, int mode)
{
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (item->data(FoundIndexRole).isValid() && item->data(FoundIndexRole).toInt() == k &&
            item->data(ModeIndexRole).toInt() == mode)
            return row;
    }
    return -1;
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
        MainWindow& ww = program->main;
        QTest::keyClick(&ww, Qt::Key_F6);
        FrequencyResponseWindow* response = program->later.FrequencyResponse();
        QVERIFY(response);
        response->Compute(); // "A", the default 2000 points
        QTRY_VERIFY_WITH_TIMEOUT(!response->Busy(), 60000);
        QVERIFY(program->errors.isEmpty());
        QVERIFY(response->Found().found.size() >= 2);
        const double second = response->Found().found[1].w;
        const int secondRow = RowOf(response->Ui().naturalFrequencies, 1, 1);
        QVERIFY(secondRow > 0);

        // Another model than the one swept: its natural frequencies are others.
        const ModelParams swept = ww.Inputs().params;
        ModelParams other = swept;
        other.Eo *= 2;
        program->SetModel(other);
        response->Ui().naturalFrequencies->setCurrentRow(secondRow);
        QCOMPARE(program->errors.size(), 1);
        QVERIFY(program->errors[0].contains(QStringLiteral("изменены после расчёта кривых")));
        QVERIFY(!ww.ShownModeShape().has_value());
        program->errors.clear();
        program->SetModel(swept);

        // Another structure chosen since: the main window is set back to the swept one.
        RunningProgram::Click(program->variantSelector, 2);
        response->Ui().naturalFrequencies->setCurrentRow(0);
        response->Ui().naturalFrequencies->setCurrentRow(secondRow);
        QCOMPARE(program->variantSelector->ItemIndex(), 0);
        QVERIFY(program->errors.isEmpty());
        QVERIFY(ww.ShownModeShape().has_value());
        const double w = ww.ShownModeShape()->w;
        QCOMPARE(w, second); // the natural frequency itself, not a run beside it
        QVERIFY(qAbs(TextToFloat(program->frequencyField->text().toStdString(), '.') / w - 1) < 1e-9);
        QCOMPARE(ww.RunFrequency(), w);
        QCOMPARE(ww.ShownModeShape()->index, 1);
        QCOMPARE(ww.ShownModeShape()->of, 2);

        // The largest deflection is 1, not the response to 999 N.
        const QuantityMaxima maxima = MaximaOf(ww.Results());
        QCOMPARE(std::max(maxima[ResWn - 1], maxima[ResWk - 1]), 1.0);
        const std::vector<std::string> texts = PictureTexts(ww);
        QVERIFY(AnyStartsWith(texts, "Форма колебаний при w = 309.7831 рад/с, тон 1 из 2"));
        QVERIFY(AnyStartsWith(texts, "нормированы:"));
        QVERIFY(AnyStartsWith(texts, "Wn(max) = 1.00e+00 m"));

        // The other bending plane's mode, which the picture's plane does not show: it says so.
        response->Ui().naturalFrequencies->setCurrentRow(RowOf(response->Ui().naturalFrequencies, 1, 2));
        QVERIFY(program->errors.isEmpty());
        QCOMPARE(ww.ShownModeShape()->index, 2);
        QVERIFY(!ww.ShownModeShape()->shown);
        QVERIFY(AnyStartsWith(PictureTexts(ww), "(движется только поперёк плоскости рисунка"));
        response->Ui().naturalFrequencies->setCurrentRow(secondRow);

        QTest::keyClick(&ww, Qt::Key_F4);
        QCOMPARE(program->listing.LB->count(), program->DataRows() + 2);
        const std::vector<std::string> lines = ListingLines(ww.Results(), '.');
        for (int row = 0; row < program->listing.LB->count(); ++row)
            QCOMPARE(program->listing.LB->item(row)->text().toStdString(), lines[row]);

        program->ClickStart();
        QVERIFY(!ww.ShownModeShape().has_value());
        QVERIFY(!AnyStartsWith(PictureTexts(ww), "Форма колебаний"));
        QVERIFY(program->errors.isEmpty());
    }
};

QTEST_MAIN(ModeShapePictureTest)
#include "mode_shape_picture_test.moc"
