// The main window driven as a user drives it: keys and clicks into the real controls, errors
// recorded instead of shown.

#include "CoreRun.h"
#include "RunningProgram.h"

#include "display/RecordingCanvas.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/HingeDialog.h"
#include "gui/LinkCompliancesDialog.h"
#include "gui/ListingWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <memory>

namespace {

// Compares whole strings, so a label that merely contains the text is not counted, and "эл.120"
// has to be drawn as a text of its own.
int CountTexts(const RecordingCanvas& canvas, const std::string& text)
{
    // One named vector supplies both iterators; calling Texts() separately for begin() and end()
    // could pair iterators of two different vectors if it returns by value.
    const std::vector<RecordedText> texts = canvas.Texts();
    // std::count_if yields a signed difference type that is usually wider than int; the cast lets
    // QCOMPARE, which wants both sides of one type, take a plain literal.
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const RecordedText& t) { return t.text == text; }));
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;

private slots:
    // When this check fails Qt Test skips the test slot, so the tests may dereference program
    // without checking it.
    void init() { QVERIFY(StartProgram(program)); }
    void cleanup() { program.reset(); }

    void StartsWithTheSchematicOfAAndNothingComputed()
    {
        MainWindow& ww = program->main;
        QCOMPARE(program->variantSelector->ItemIndex(), 0);
        QCOMPARE(program->loadSelector->ItemIndex(), 0);
        QCOMPARE(program->rodSelector->ItemIndex(), 2);
        QCOMPARE(program->frequencyField->text(), QString("0"));
        QVERIFY(program->rodSelector->isHidden());
        QVERIFY(program->jointsHint->isHidden());
        QVERIFY(ww.Results().Empty());
        QCOMPARE(ww.Geometry().xA0, 150); // placed by the schematic drawn on showing
        QVERIFY(!program->PictureShowsCurves());
        QVERIFY(!program->listing.isVisible() && !program->hinge.isVisible() &&
                !program->compliances.isVisible());
        QCOMPARE(program->frequencyStepHint->text(), QStringLiteral("( Ctrl+\"-\" <  f  > Ctrl+\"+\" )"));
    }

    // The strip below the picture keeps its places from the client area's edges at every size:
    // the hints from the left, the inputs and "Start" from the right and the bottom; the picture
    // takes the rest and is drawn again at its new size, the run's curves with it. The default
    // size is the first design's, and the smallest.
    void LaysTheControlsOutFromTheClientEdges_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("default") << QSize(876, 444) << QSize(876, 444);
        QTest::newRow("enlarged") << QSize(1400, 900) << QSize(1400, 900);
        QTest::newRow("wider only") << QSize(1200, 444) << QSize(1200, 444);
        QTest::newRow("below the smallest") << QSize(600, 300) << QSize(876, 444);
    }
    void LaysTheControlsOutFromTheClientEdges()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, expected);
        MainWindow& ww = program->main;
        program->KeyInEw("60", Qt::Key_Return);
        ww.resize(size);
        QTRY_COMPARE(ww.size(), expected);
        QApplication::processEvents();
        const int CW = ww.width(), CH = ww.height();
        const QRect start = program->InWindow(program->startButton);
        QCOMPARE(start, QRect(CW - 75 - 40, CH - 25 - 12, 75, 25));
        QCOMPARE(program->InWindow(program->frequencyField),
                 QRect(start.x() - 65 - 50, CH - 45, 65, 21));
        const QRect load = program->InWindow(program->loadSelector);
        QCOMPARE(load.bottom(), CH - 1);
        QCOMPARE(load.x(), program->InWindow(program->frequencyLabel).x() - 95);
        QCOMPARE(program->InWindow(program->listingHint).topLeft(), QPoint(114, start.y() - 3));
        QCOMPARE(program->InWindow(program->picturePanel), QRect(0, 0, CW, CH - load.height()));
        QCOMPARE(program->variantSelector->y(),
                 (program->picturePanel->height() - program->variantSelector->height()) / 2);
        QCOMPARE(program->picture->geometry(), program->picturePanel->contentsRect());
        QCOMPARE(program->picture->PictureSize(), program->picture->size());
        QCOMPARE(ww.Geometry().yA,
                 program->variantSelector->y() + program->variantSelector->height() / 2);
        QVERIFY(program->PictureShowsCurves());
        QVERIFY(program->errors.isEmpty());
    }

    // Each control edits its part of the inputs value at once; the results stay those of the
    // last run until the next one, which takes the value as it stands then: the same table as
    // the model core's run of that value.
    void EveryControlEditsTheInputsAndARunTakesThem_data()
    {
        using Edit = std::function<void(RunningProgram&)>;
        using Expect = std::function<void(RunSettings&)>;
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<bool>("runs"); // the edit itself runs, as a click on a selector does
        QTest::addColumn<QString>("error"); // of the run after it; none: its results are right
        QTest::newRow("structure") << Edit([](RunningProgram& p) {
            RunningProgram::Click(p.variantSelector, Variant::A3B);
        }) << Expect([](RunSettings& s) { s.variant = Variant::A3B; }) << true << QString();
        QTest::newRow("load") << Edit([](RunningProgram& p) {
            RunningProgram::Click(p.loadSelector, 2);
        }) << Expect([](RunSettings& s) { s.load = LoadKind::Mk; }) << true << QString();
        QTest::newRow("frequency typed") << Edit([](RunningProgram& p) {
            p.frequencyField->setText("77.5");
        }) << Expect([](RunSettings& s) { s.w = 77.5; }) << false << QString();
        QTest::newRow("frequency malformed keeps the last number") << Edit([](RunningProgram& p) {
            p.frequencyField->setText("77.5");
            p.frequencyField->setText("77,5x");
        }) << Expect([](RunSettings& s) { s.w = 77.5; }) << false
                                     << QStringLiteral("Частота: «77,5x» — не число.");
        QTest::newRow("refinement") << Edit([](RunningProgram& p) {
            p.refinementField->setValue(3);
        }) << Expect([](RunSettings& s) { s.params.refine = 3; }) << true << QString();
        QTest::newRow("hinge box") << Edit([](RunningProgram& p) {
            p.hinge.Box(4)->setChecked(true);
        }) << Expect([](RunSettings& s) { s.joints.hinge[4] = true; }) << false << QString();
        QTest::newRow("compliance") << Edit([](RunningProgram& p) {
            p.compliances.Edit(3, 6)->setText("0.125");
        }) << Expect([](RunSettings& s) { s.joints.compliances[2][5] = 0.125; }) << false << QString();
        QTest::newRow("model parameters of F7") << Edit([](RunningProgram& p) {
            ModelParams params = p.main.Inputs().params;
            params.Eo = 7e10;
            p.main.ApplyModelParams(params);
        }) << Expect([](RunSettings& s) { s.params.Eo = 7e10; }) << true << QString();
    }
    void EveryControlEditsTheInputsAndARunTakesThem()
    {
        using Edit = std::function<void(RunningProgram&)>;
        using Expect = std::function<void(RunSettings&)>;
        QFETCH(Edit, edit);
        QFETCH(Expect, expect);
        QFETCH(bool, runs);
        QFETCH(QString, error);
        RunningProgram::Click(program->variantSelector, Variant::A2B); // a2b under Qn at 40
        program->KeyInEw("40", Qt::Key_Return);
        RunSettings expected = program->main.Inputs();
        const ResultTable before = program->main.Results();

        edit(*program);
        expect(expected);
        QVERIFY(program->main.Inputs() == expected);
        QCOMPARE(SameTable(program->main.Results(), before), !runs);
        const ResultTable edited = program->main.Results();
        program->ClickStart();
        if (!error.isEmpty()) {
            QCOMPARE(program->errors, QStringList{error});
            QVERIFY(SameTable(program->main.Results(), edited));
            return;
        }
        QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
        QVERIFY(SameTable(program->main.Results(), CoreRun(expected)));
    }

    void EnterComputesAndTabOnlyRedrawsTheSchematic_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void EnterComputesAndTabOnlyRedrawsTheSchematic()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        MainWindow& ww = program->main;
        program->KeyInEw("12", key, modifiers);
        QCOMPARE(ww.RunFrequency(), 12.0);
        QCOMPARE(program->DataRows(), 84);
        QVERIFY(program->startButton->hasFocus());
        QVERIFY(program->PictureShowsCurves());

        program->KeyInEw("30", Qt::Key_Tab);
        QVERIFY(!program->frequencyField->hasFocus());
        QVERIFY(!program->PictureShowsCurves());
        QCOMPARE(ww.RunFrequency(), 12.0); // read by a run only
        QCOMPARE(program->DataRows(), 84);
        QVERIFY(program->errors.isEmpty());
    }

    void EnterOnTheFocusedStartButtonRunsAgain()
    {
        program->KeyInEw("12", Qt::Key_Return);
        program->frequencyField->setText("13");
        QTest::keyClick(program->startButton, Qt::Key_Return);
        QCOMPARE(program->main.RunFrequency(), 13.0);
    }

    // The step is 1 whatever the value, never below 0; only Ctrl with the main keyboard's
    // minus or plus/equals key steps, and every step runs.
    void CtrlMinusAndPlusStepTheFrequency_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("after"); // empty: no step and no run
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+minus at 0 stays 0") << false << "0" << int(Qt::Key_Minus) << ctrl << "0";
        QTest::newRow("Ctrl+equals from 0 writes 1") << false << "0" << int(Qt::Key_Equal) << ctrl << "1";
        QTest::newRow("Ctrl+plus unshifted adds 1") << false << "7.5" << int(Qt::Key_Plus) << ctrl << "8.5";
        QTest::newRow("Ctrl+minus from 0,3 clamps to 0") << true << "0,3" << int(Qt::Key_Minus) << ctrl << "0";
        QTest::newRow("Ctrl+plus from 7.5 on a comma system") << true << "7.5" << int(Qt::Key_Plus) << ctrl << "8,5";
        QTest::newRow("Ctrl+minus from 2,25 comma") << true << "2,25" << int(Qt::Key_Minus) << ctrl << "1,25";
        QTest::newRow("Ctrl+Shift+plus does not step") << false << "0" << int(Qt::Key_Plus)
                                                        << (ctrl | Qt::ShiftModifier) << "";
        QTest::newRow("Ctrl+keypad minus does not step") << false << "5" << int(Qt::Key_Minus)
                                                          << (ctrl | Qt::KeypadModifier) << "";
        QTest::newRow("minus alone does not step") << false << "5" << int(Qt::Key_Minus)
                                                   << Qt::KeyboardModifiers() << "";
    }
    void CtrlMinusAndPlusStepTheFrequency()
    {
        QFETCH(bool, comma);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, after);
        LocaleScope locale(comma ? CommaLocale() : QLocale::c());
        program->KeyInEw(before, key, modifiers);
        QVERIFY(program->errors.isEmpty());
        if (after.isEmpty()) {
            QVERIFY(program->frequencyField->text().startsWith(before)); // the field may take the key
            QVERIFY(program->main.Results().Empty());
        } else {
            QCOMPARE(program->frequencyField->text(), after);
            QCOMPARE(program->main.RunFrequency(), QLocale().toDouble(after));
            QCOMPARE(program->DataRows(), 84);
        }
    }

    // A frequency that is no number abandons the command: w keeps the last run's value and
    // nothing is computed. Enter has moved the focus first, which redrew the bare schematic; a
    // frequency step fails before that and leaves the picture as it was.
    void AMalformedFrequencyIsReportedAndComputesNothing_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("curvesLeft");
        QTest::newRow("other separator on a point system, Enter")
            << false << "1,5" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false;
        QTest::newRow("letters on a comma system, Enter")
            << true << "1.5x" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false;
        QTest::newRow("empty, Enter") << false << "" << int(Qt::Key_Return)
                                      << Qt::KeyboardModifiers() << false;
        QTest::newRow("letters, Ctrl+plus") << false << "abc" << int(Qt::Key_Equal)
                                            << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    }
    void AMalformedFrequencyIsReportedAndComputesNothing()
    {
        QFETCH(bool, comma);
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, curvesLeft);
        LocaleScope locale(comma ? CommaLocale() : QLocale::c());
        program->KeyInEw("3", Qt::Key_Return);
        const std::vector<double> before = program->main.Results().col[ResWn];

        program->KeyInEw(text, key, modifiers);
        QCOMPARE(program->errors.size(), 1);
        QCOMPARE(program->errors[0], "Частота: «" + text + "» — не число.");
        QCOMPARE(program->main.RunFrequency(), 3.0);
        QCOMPARE(program->frequencyField->text(), text);
        QVERIFY(program->main.Results().col[ResWn] == before);
        QCOMPARE(program->PictureShowsCurves(), curvesLeft);
    }

    // A negative frequency is refused as the command line refuses it; -0 is 0.
    void ANegativeFrequencyIsRefused()
    {
        program->KeyInEw("3", Qt::Key_Return);
        program->KeyInEw("-5", Qt::Key_Return);
        QCOMPARE(program->errors,
                 QStringList{QStringLiteral("Частота: «-5» — нужна частота 0 или больше (рад/с).")});
        QCOMPARE(program->main.RunFrequency(), 3.0);
        program->errors.clear();
        program->KeyInEw("-0", Qt::Key_Return);
        QVERIFY(program->errors.isEmpty());
        QCOMPARE(program->main.RunFrequency(), 0.0);
    }

    // A comma system's user may type a full stop as the decimal separator: the same run.
    void AFullStopIsReadOnACommaSystem()
    {
        LocaleScope locale(CommaLocale());
        program->KeyInEw("120,5", Qt::Key_Return);
        const ResultTable comma = program->main.Results();
        program->KeyInEw("120.5", Qt::Key_Return);
        QVERIFY(program->errors.isEmpty());
        QCOMPARE(program->main.RunFrequency(), 120.5);
        QVERIFY(program->main.Results().col[ResWn] == comma.col[ResWn]);
    }

    // A message quotes a short line of what was typed, whatever was typed.
    void AHugeOrMultiLineFrequencyIsQuotedShort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The input is 122881 characters; the message keeps the first 60, the x and 59 sevens, and
        // marks the cut with an ellipsis.
        QTest::newRow("120 kB") << "x" + QString(120 * 1024, QChar('7'))
                                << "Частота: «x" + QString(59, QChar('7')) + "…» — не число.";
        // The typed line break appears in the message as a backslash and an n, which keeps the
        // message on one line.
        QTest::newRow("two lines") << QStringLiteral("1\n2")
                                   << QStringLiteral("Частота: «1\\n2» — не число.");
        QTest::newRow("beyond the largest double")
            << QStringLiteral("1e400")
            << QStringLiteral("Частота: «1e400» — число слишком велико или слишком мало по модулю.");
    }
    void AHugeOrMultiLineFrequencyIsQuotedShort()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        program->KeyInEw(text, Qt::Key_Return);
        QCOMPARE(program->errors, QStringList{message});
    }

    void ASolverFailureIsReportedAndTheWindowGoesOn()
    {
        program->KeyInEw("1e300", Qt::Key_Return); // w^2 overflows
        QCOMPARE(program->errors, QStringList{QStringLiteral(
                                      "Расчёт \"A\" при w = 1e+300 рад/с не удался: переполнение в "
                                      "арифметике с плавающей точкой.")});
        QVERIFY(program->main.Results().Empty());
        program->KeyInEw("5", Qt::Key_Return);
        QCOMPARE(program->errors.size(), 1);
        QCOMPARE(program->DataRows(), 84);
    }

    // A failed run of "a3b" leaves its bare schematic, not the curves of the run before.
    void AFailedRunOfA3BLeavesItsBareSchematic()
    {
        RunningProgram::Click(program->variantSelector, Variant::A3B);
        program->KeyInEw("5", Qt::Key_Return);
        QVERIFY(program->PictureShowsCurves());
        program->KeyInEw("1e300", Qt::Key_Return);
        QCOMPARE(program->errors.size(), 1);
        QVERIFY(!program->PictureShowsCurves());
    }

    // A click on a structure computes it at once; the F5 hint appears from "A+B" on and the rod
    // selector for "a2b" and "a3b".
    void EachVariantComputesFromItsClick_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("dataRows");
        QTest::newRow("A") << 0 << 84;
        QTest::newRow("B") << 1 << 84;
        QTest::newRow("AB") << 2 << 168;
        QTest::newRow("A+B") << 3 << 168;
        QTest::newRow("a1b") << 4 << 168;
        QTest::newRow("a2b: rod b of 1.5 L") << 5 << 84 + 124;
        QTest::newRow("a3b: rod b of 1.9 L") << 6 << 84 + 156;
    }
    void EachVariantComputesFromItsClick()
    {
        QFETCH(int, variant);
        QFETCH(int, dataRows);
        if (variant == 0)
            RunningProgram::Click(program->variantSelector, 1); // away from A and back
        RunningProgram::Click(program->variantSelector, variant);
        QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
        QCOMPARE(program->variantSelector->ItemIndex(), variant);
        QCOMPARE(program->DataRows(), dataRows);
        QCOMPARE(program->jointsHint->isVisible(), variant >= 3);
        QCOMPARE(program->rodSelector->isVisible(), variant >= 5);
        QVERIFY(program->PictureShowsCurves());
    }

    void TheLoadKindRunsAgainWithTheLoadAlongTheRod()
    {
        MainWindow& ww = program->main;
        RunningProgram::Click(program->loadSelector, 3); // Qk(t): a force along the rod axis
        QCOMPARE(program->DataRows(), 84);
        double largestNk = 0, largestWn = 0;
        for (int i = 0; i < 84; ++i) {
            largestNk = std::max(largestNk, std::abs(ww.Results().col[ResNk][i]));
            largestWn = std::max(largestWn, std::abs(ww.Results().col[ResWn][i]));
        }
        QVERIFY(largestNk > 0);
        QCOMPARE(largestWn, 0.0);
    }

    // The refinement beside the hints: each arrow step runs the structure again with every
    // segment cut into k, the focus staying in the field; the caption and the load label follow,
    // F4 lists every record and F6 computes the refined model.
    void TheRefinementRunsAgainAtEveryStep()
    {
        MainWindow& ww = program->main;
        QCOMPARE(program->refinementField->value(), 1);
        QVERIFY(program->refinementField->isVisible());
        program->refinementField->setFocus();
        for (int k = 2; k <= 4; ++k) {
            QTest::keyClick(program->refinementField, Qt::Key_Up);
            QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
            QCOMPARE(ww.Inputs().params.refine, k);
            QCOMPARE(program->DataRows(), 80 * k + 4);
            QVERIFY(program->refinementField->hasFocus());
        }
        QVERIFY(program->PictureShowsCurves());
        RecordingCanvas canvas;
        ww.DrawResponse(canvas);
        QCOMPARE(CountTexts(canvas, "kE= 323;"), 1);
        QCOMPARE(CountTexts(canvas, "эл.120"), 1);

        QTest::keyClick(&ww, Qt::Key_F4);
        QCOMPARE(program->listing.LB->count(), 2 + 324);

        program->later.ShowFrequencyResponse();
        FrequencyResponseWindow* response = program->later.FrequencyResponse();
        QVERIFY(response);
        response->Ui().points->setText("3");
        response->Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!response->Busy(), 30000);
        RunSettings settings;
        settings.params.refine = 4;
        auto evaluator = VariantEvaluatorFactory(settings)();
        QCOMPARE(response->Points().size(), size_t(3));
        for (const SweptPoint& p : response->Points())
            QCOMPARE(p.maxima, evaluator->Evaluate(p.w).maxima);
        response->close();
    }

    // A typed value counts once, on Enter: "a3b" with 16 times the segments.
    void ATypedRefinementRunsOnce()
    {
        MainWindow& ww = program->main;
        RunningProgram::Click(program->variantSelector, 6);
        program->refinementField->setFocus();
        program->refinementField->selectAll();
        QTest::keyClicks(program->refinementField, "16");
        QCOMPARE(ww.Inputs().params.refine, 1);
        QTest::keyClick(program->refinementField, Qt::Key_Return);
        QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
        QCOMPARE(ww.Inputs().params.refine, 16);
        QCOMPARE(program->DataRows(), 1284 + 2436);
    }
};

// Supplies main() with the QApplication that widgets need; the moc output is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
