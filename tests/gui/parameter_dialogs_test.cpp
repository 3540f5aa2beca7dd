// The hinge and compliance windows: F5 shows the one of the selected structure, every run takes
// what they hold when it starts, a change of structure closes them.

#include "CoreRun.h"
#include "RunningProgram.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>
#include <memory>

class ParameterDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;

    void Select(int variant)
    {
        RunningProgram::Click(program->variantSelector, variant == 0 ? 1 : 0);
        RunningProgram::Click(program->variantSelector, variant);
    }
    void PressF5() { QTest::keyClick(&program->main, Qt::Key_F5); }
    QLineEdit* Field(int g, int row) { return program->compliances.Edit(g, row); }

private slots:
    void init() { QVERIFY(StartProgram(program)); }
    void cleanup() { program.reset(); }

    void F5ShowsTheWindowOfTheSelectedStructure_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("hinge");
        QTest::addColumn<int>("groups"); // of the compliance window; 0: not shown
        QTest::newRow("A: nothing") << 0 << false << 0;
        QTest::newRow("B: nothing") << 1 << false << 0;
        QTest::newRow("AB: nothing") << 2 << false << 0;
        QTest::newRow("A+B: the hinge") << 3 << true << 0;
        QTest::newRow("a1b: one link") << 4 << false << 1;
        QTest::newRow("a2b: two links") << 5 << false << 2;
        QTest::newRow("a3b: three links") << 6 << false << 3;
    }
    void F5ShowsTheWindowOfTheSelectedStructure()
    {
        QFETCH(int, variant);
        QFETCH(bool, hinge);
        QFETCH(int, groups);
        Select(variant);
        PressF5();
        LinkCompliancesDialog& compliances = program->compliances;
        QCOMPARE(program->hinge.isVisible(), hinge);
        QCOMPARE(compliances.isVisible(), groups > 0);
        if (hinge) {
            QVERIFY(program->hinge.Group()->isVisible());
            QVERIFY(program->hinge.width() >= DialogWindow::TitleWidth("Шарнир"));
        }
        if (groups > 0) {
            QCOMPARE(compliances.Group(1)->isVisible(), true);
            QCOMPARE(compliances.Group(2)->isVisible(), groups >= 2);
            QCOMPARE(compliances.Group(3)->isVisible(), groups >= 3);
            // One group is 140 wide; 11 between the groups and at either edge; the title whole.
            QCOMPARE(compliances.width(),
                     std::max(groups * 140 + 11 * (groups + 1),
                              DialogWindow::TitleWidth("Податливости Б-Ш")));
        }
    }

    void AChangeOfStructureClosesTheWindowAndComputes()
    {
        Select(5);
        PressF5();
        QVERIFY(program->compliances.isVisible());
        RunningProgram::Click(program->variantSelector, 3);
        QVERIFY(!program->compliances.isVisible());
        QCOMPARE(program->DataRows(), 168);
        PressF5();
        QVERIFY(program->hinge.isVisible());
        RunningProgram::Click(program->variantSelector, 0);
        QVERIFY(!program->hinge.isVisible());
        QCOMPARE(program->DataRows(), 84);
    }

    // "a2b" reads groups 1 and 2 only; "a3b" reads group 3 and stops there, leaving the table
    // of the run before.
    void AMalformedComplianceFailsOnlyTheStructureThatReadsIt()
    {
        Field(3, 6)->setText("x");
        Select(5);
        QVERIFY(program->errors.isEmpty());
        QCOMPARE(program->DataRows(), 84 + 124);

        RunningProgram::Click(program->variantSelector, 6);
        QCOMPARE(program->errors.size(), 1);
        QCOMPARE(program->errors[0], QStringLiteral("Б-Ш 3, V - Ob: «x» — не число."));
        QCOMPARE(program->DataRows(), 84 + 124);
        QVERIFY(!program->PictureShowsCurves());
    }

    // A comma system reads the defaults, and a full stop typed as the decimal separator gives
    // the run of the comma.
    void ACommaSystemReadsTheDefaultsAndAFullStop()
    {
        LocaleScope locale(CommaLocale());
        Select(4);
        QVERIFY(program->errors.isEmpty());
        QVERIFY(SameTable(program->main.Results(), CoreRun(4, 0)));

        Field(1, 2)->setText("0,5");
        program->ClickStart();
        const ResultTable comma = program->main.Results();
        Field(1, 2)->setText("0.5");
        program->ClickStart();
        QVERIFY(program->errors.isEmpty());
        QVERIFY(SameTable(program->main.Results(), comma));
        QVERIFY(!SameTable(comma, CoreRun(4, 0)));
    }

    // The run uses what the window holds, also after its close box has hidden it: the result
    // equals the model core's with the same numbers.
    void ARunReadsTheCompliancesAsTyped()
    {
        Select(5);
        PressF5();
        Field(1, 2)->setText("1e-6"); // link 1 yields across the rods, m/N
        Field(2, 6)->setText("0.25");
        program->compliances.close();
        program->KeyInEw("40", Qt::Key_Return);

        FixedJointInputs typed;
        typed.compliances[0][1] = 1e-6;
        typed.compliances[1][5] = 0.25;
        QVERIFY(SameTable(program->main.Results(), CoreRun(5, 40, {typed, {}, 0})));
        QVERIFY(!SameTable(program->main.Results(), CoreRun(5, 40)));
        QCOMPARE(Field(1, 2)->text(), QString("1e-6"));
    }

    // With every box ticked the hinge transmits everything: "A+B" computes what "AB" does.
    void TheHingeBoxesReachTheRun()
    {
        Select(3);
        QVERIFY(SameTable(program->main.Results(), CoreRun(3, 0)));
        for (int k = 0; k < 6; ++k)
            program->hinge.Box(k)->setChecked(true);
        program->ClickStart();
        QVERIFY(SameTable(program->main.Results(), CoreRun(2, 0)));
    }
};

QTEST_MAIN(ParameterDialogsTest)
#include "parameter_dialogs_test.moc"
