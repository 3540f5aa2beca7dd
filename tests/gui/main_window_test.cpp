// The main window driven as a user drives it: keys and clicks into the real controls, errors
// recorded instead of shown.

#include "RunningProgram.h"

#include "display/RecordingCanvas.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/TSSS.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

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

// Qt Test runs the private slots in order, with init() before and cleanup() after each data row as
// well as each plain test. So no test inherits the frequency, structure or error list of another,
// and one that needs an earlier result must first make a run itself. A slot ending in _data only
// fills the table for the slot of the same name.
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
        Tww& ww = program->ww;
        QCOMPARE(ww.VAB->ItemIndex(), 0);
        QCOMPARE(ww.QM->ItemIndex(), 0);
        QCOMPARE(ww.gb1_2->ItemIndex(), 2);
        QCOMPARE(ww.Ew->text(), QString("0"));
        // isHidden() asks about the widget's own state; !isVisible() would also hold if merely a
        // parent were not shown.
        QVERIFY(ww.gb1_2->isHidden());
        QVERIFY(ww.L9->isHidden());
        QVERIFY(ww.Res.Empty());
        QCOMPARE(ww.Geometry.xA0, 150); // placed by the schematic drawn on showing
        QVERIFY(!program->PictureShowsCurves());
        QVERIFY(!program->SSS.isVisible() && !program->Knoten.isVisible() &&
                !program->EEE.isVisible());
        QCOMPARE(ww.L5->text(), QStringLiteral("( Ctrl+\"-\" <  f  > Ctrl+\"+\" )"));
    }

    // Expected positions are worked out from the current client size, so the test does not depend
    // on the size the window opens with.
    void LaysTheBottomStripOutFromTheClientEdges()
    {
        Tww& ww = program->ww;
        const int CW = ww.width(), CH = ww.height();
        // The button is 75 by 25 with 40 pixels free to its right and 12 below: x = CW - 115 puts
        // its right edge at CW - 40, and y = CH - 37 its lower edge at CH - 12.
        QCOMPARE(ww.bS->geometry(), QRect(CW - 75 - 40, CH - 25 - 12, 75, 25));
        QCOMPARE(ww.Ew->geometry(), QRect(ww.bS->x() - 65 - 50, CH - 45, 65, 21));
        // QRect::bottom() is y + height - 1, so CH - 1 means flush with the lower edge, without a
        // gap.
        QCOMPARE(ww.QM->geometry().bottom(), CH - 1);
        QCOMPARE(ww.QM->x(), ww.L2->x() - 95);
        QCOMPARE(ww.Pa->height(), CH - ww.QM->height());
        QCOMPARE(ww.VAB->y(), (ww.Pa->height() - ww.VAB->height()) / 2);
        // contentsRect() leaves out the frame of Pa, so the picture fills the panel without
        // covering its border.
        QCOMPARE(ww.Im->geometry(), ww.Pa->contentsRect());
        QCOMPARE(ww.Geometry.yA, ww.VAB->y() + ww.VAB->height() / 2);
    }

    void EnterComputesAndTabOnlyRedrawsTheSchematic_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Qt has separate codes for the main Return key and the keypad's Enter, hence a row for
        // both. The enum is cast because the column is declared int and QFETCH must name exactly
        // the declared type.
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void EnterComputesAndTabOnlyRedrawsTheSchematic()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Tww& ww = program->ww;
        program->KeyInEw("12", key, modifiers);
        QCOMPARE(ww.w, 12.0);
        QCOMPARE(program->DataRows(), 84);
        QVERIFY(ww.bS->hasFocus());
        QVERIFY(program->PictureShowsCurves());

        // The field now says 30 while w stays 12 and the table keeps its 84 rows: leaving the
        // field changes the picture but not the results.
        program->KeyInEw("30", Qt::Key_Tab);
        QVERIFY(!ww.Ew->hasFocus());
        QVERIFY(!program->PictureShowsCurves());
        QCOMPARE(ww.w, 12.0); // read by a run only
        QCOMPARE(program->DataRows(), 84);
        QVERIFY(program->errors.isEmpty());
    }

    void EnterOnTheFocusedStartButtonRunsAgain()
    {
        program->KeyInEw("12", Qt::Key_Return);
        // setText() sends no key, so a w of 13 can come only from the Return pressed on the
        // button, which reads the field afresh.
        program->ww.Ew->setText("13");
        QTest::keyClick(program->ww.bS, Qt::Key_Return);
        QCOMPARE(program->ww.w, 13.0);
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
        // The step would give 0 - 1 = -1, which is clamped to 0; the run still takes place, so 84
        // rows are expected.
        QTest::newRow("Ctrl+minus at 0 stays 0") << false << "0" << int(Qt::Key_Minus) << ctrl << "0";
        QTest::newRow("Ctrl+equals from 0 writes 1") << false << "0" << int(Qt::Key_Equal) << ctrl << "1";
        QTest::newRow("Ctrl+plus unshifted adds 1") << false << "7.5" << int(Qt::Key_Plus) << ctrl << "8.5";
        QTest::newRow("Ctrl+minus from 0,3 clamps to 0") << true << "0,3" << int(Qt::Key_Minus) << ctrl << "0";
        // Reading accepts the full stop, but the stepped value is written back with the locale's
        // separator: 7.5 + 1 becomes "8,5".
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
        // Set before the keys are sent, because both reading the field and writing the stepped
        // value depend on it; the object must live to the end of the test, where QLocale() parses
        // the expected text.
        LocaleScope locale(comma ? CommaLocale() : QLocale::c());
        program->KeyInEw(before, key, modifiers);
        QVERIFY(program->errors.isEmpty());
        if (after.isEmpty()) {
            QVERIFY(program->ww.Ew->text().startsWith(before)); // the field may take the key
            // The program is fresh and no run precedes the key, so an empty table proves that the
            // key started none.
            QVERIFY(program->ww.Res.Empty());
        } else {
            QCOMPARE(program->ww.Ew->text(), after);
            QCOMPARE(program->ww.w, QLocale().toDouble(after));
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
        // On a comma system "1.5" alone would be read, so it is the trailing letter that makes
        // this row fail.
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
        // A good run at 3 first gives w, the table and the curves known values, against which
        // "unchanged" can be checked.
        program->KeyInEw("3", Qt::Key_Return);
        // Copied, not referenced: a reference into ww.Res would follow any change and the later
        // comparison would prove nothing.
        const std::vector<double> before = program->ww.Res.col[ResWn];

        program->KeyInEw(text, key, modifiers);
        QCOMPARE(program->errors.size(), 1);
        QCOMPARE(program->errors[0], "Частота: «" + text + "» — не число.");
        QCOMPARE(program->ww.w, 3.0);
        QCOMPARE(program->ww.Ew->text(), text);
        QVERIFY(program->ww.Res.col[ResWn] == before);
        QCOMPARE(program->PictureShowsCurves(), curvesLeft);
    }

    // A negative frequency is refused as the command line refuses it; -0 is 0.
    void ANegativeFrequencyIsRefused()
    {
        program->KeyInEw("3", Qt::Key_Return);
        program->KeyInEw("-5", Qt::Key_Return);
        QCOMPARE(program->errors,
                 QStringList{QStringLiteral("Частота: «-5» — нужна частота 0 или больше (рад/с).")});
        QCOMPARE(program->ww.w, 3.0);
        // The recorded errors accumulate, so the refusal of -5 must be cleared before the next
        // check can expect none.
        program->errors.clear();
        program->KeyInEw("-0", Qt::Key_Return);
        QVERIFY(program->errors.isEmpty());
        QCOMPARE(program->ww.w, 0.0);
    }

    // A comma system's user may type a full stop as the decimal separator: the same run.
    void AFullStopIsReadOnACommaSystem()
    {
        LocaleScope locale(CommaLocale());
        program->KeyInEw("120,5", Qt::Key_Return);
        // A copy, since the second run refills ww.Res. Both texts must parse to the same double,
        // so the columns are compared exactly, without a tolerance.
        const ResultTable comma = program->ww.Res;
        program->KeyInEw("120.5", Qt::Key_Return);
        QVERIFY(program->errors.isEmpty());
        QCOMPARE(program->ww.w, 120.5);
        QVERIFY(program->ww.Res.col[ResWn] == comma.col[ResWn]);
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

    // 1e300 is itself a valid double and passes the reading of the field; its square, 1e600,
    // exceeds the range of about 1.8e308. The failure therefore comes from the calculation, and
    // its message names the structure and the frequency.
    void ASolverFailureIsReportedAndTheWindowGoesOn()
    {
        program->KeyInEw("1e300", Qt::Key_Return); // w^2 overflows
        QCOMPARE(program->errors, QStringList{QStringLiteral(
                                      "Расчёт \"A\" при w = 1e+300 рад/с не удался: переполнение в "
                                      "арифметике с плавающей точкой.")});
        QVERIFY(program->ww.Res.Empty());
        program->KeyInEw("5", Qt::Key_Return);
        // Still the one error from the failed run: the good run added none.
        QCOMPARE(program->errors.size(), 1);
        QCOMPARE(program->DataRows(), 84);
    }

    // A failed run of "a3b" leaves its bare schematic, not the curves of the run before.
    void AFailedRunOfA3BLeavesItsBareSchematic()
    {
        RunningProgram::Click(program->ww.VAB, VariantA3B);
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
        // The second rod's count grows with its length, 80 records per L plus 4: 1.5 L gives 120 +
        // 4 = 124, and 1.9 L gives 152 + 4 = 156.
        QTest::newRow("a2b: rod b of 1.5 L") << 5 << 84 + 124;
        QTest::newRow("a3b: rod b of 1.9 L") << 6 << 84 + 156;
    }
    void EachVariantComputesFromItsClick()
    {
        QFETCH(int, variant);
        QFETCH(int, dataRows);
        Tww& ww = program->ww;
        if (variant == 0)
            RunningProgram::Click(ww.VAB, 1); // away from A and back
        RunningProgram::Click(ww.VAB, variant);
        // The recorded messages are joined into the failure text, so a failing row shows what the
        // program reported.
        QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
        QCOMPARE(ww.VAB->ItemIndex(), variant);
        QCOMPARE(program->DataRows(), dataRows);
        QCOMPARE(ww.L9->isVisible(), variant >= 3);
        QCOMPARE(ww.gb1_2->isVisible(), variant >= 5);
        QVERIFY(program->PictureShowsCurves());
    }

    void TheLoadKindRunsAgainWithTheLoadAlongTheRod()
    {
        Tww& ww = program->ww;
        RunningProgram::Click(ww.QM, 3); // Qk(t): a force along the rod axis
        QCOMPARE(program->DataRows(), 84);
        double largestNk = 0, largestWn = 0;
        // Records start at index 1; index 0 of a column is where ComputeMaxima puts the maximum.
        // Values are signed, hence std::abs.
        for (int i = 1; i <= 84; ++i) {
            largestNk = std::max(largestNk, std::abs(ww.Res.col[ResNk][i]));
            largestWn = std::max(largestWn, std::abs(ww.Res.col[ResWn][i]));
        }
        QVERIFY(largestNk > 0);
        // Against 0.0 the fuzzy comparison of doubles leaves no tolerance, so the deflection must
        // be exactly zero in every record.
        QCOMPARE(largestWn, 0.0);
    }

    // The refinement beside the hints: each arrow step runs the structure again with every
    // segment cut into k, the focus staying in the field; the caption and the load label follow,
    // F4 lists every record and F6 computes the refined model.
    void TheRefinementRunsAgainAtEveryStep()
    {
        Tww& ww = program->ww;
        QCOMPARE(ww.Ek->value(), 1);
        QVERIFY(ww.Ek->isVisible());
        ww.Ek->setFocus();
        for (int k = 2; k <= 4; ++k) {
            QTest::keyClick(ww.Ek, Qt::Key_Up);
            QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
            QCOMPARE(ww.Model.refine, k);
            // Each of the 80 segments is cut into k and 4 records are added: k = 2 gives 164, k =
            // 4 gives 324.
            QCOMPARE(program->DataRows(), 80 * k + 4);
            QVERIFY(ww.Ek->hasFocus());
        }
        QVERIFY(program->PictureShowsCurves());
        RecordingCanvas canvas;
        ww.DrawResponse(canvas);
        // Records are numbered from 0, so 323 is the last of the 324.
        QCOMPARE(CountTexts(canvas, "kE= 323;"), 1);
        QCOMPARE(CountTexts(canvas, "эл.120"), 1);

        QTest::keyClick(&ww, Qt::Key_F4);
        QCOMPARE(program->SSS.LB->count(), 2 + 324);

        ww.ShowFrequencyResponse();
        FrequencyResponseWindow* response = ww.FrequencyResponse();
        QVERIFY(response);
        response->ePoints->setText("3");
        response->Compute();
        // Compute() may return while the sweep is still going; this macro keeps processing events
        // until Busy() turns false, or fails after 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!response->Busy(), 30000);
        RunSettings settings;
        // The evaluator is built apart from the window with the same refinement of 4, so equal
        // maxima at every swept frequency show that F6 took the refinement over.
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
        Tww& ww = program->ww;
        RunningProgram::Click(ww.VAB, 6);
        ww.Ek->setFocus();
        // Selecting the old value makes the typed digits replace it instead of joining it.
        ww.Ek->selectAll();
        QTest::keyClicks(ww.Ek, "16");
        // Both digits are in the field but the model is untouched; otherwise the "1" and the "16"
        // would each count as a value.
        QCOMPARE(ww.Model.refine, 1);
        QTest::keyClick(ww.Ek, Qt::Key_Return);
        QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
        QCOMPARE(ww.Model.refine, 16);
        // The first rod has 80 * 16 + 4 = 1284 records, the second, of 1.9 L, 152 * 16 + 4 = 2436.
        QCOMPARE(program->DataRows(), 1284 + 2436);
    }
};

// Supplies main() with the QApplication that widgets need; the moc output is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
