#include "FullDisk.h"
#include "RunningProgram.h"

#include "gui/FrequencyResponseWindow.h"
#include "gui/ProgramSession.h"
#include "gui/TEEE.h"
#include "gui/TKnoten.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

// The session is remembered in a settings file of the test's own, never in the user's.
class SessionTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString Path() const { return dir.filePath("session.ini"); }

    // A user's session that differs from the defaults in every input.
    static void SetUpSession(RunningProgram& program)
    {
        RunningProgram::Click(program.ww.VAB, 5); // "a2b"
        RunningProgram::Click(program.ww.QM, 1);  // "Mb(t)"
        program.ww.Ew->setText("120.5");
        program.ww.Ek->setValue(3);
        program.Knoten.c3[4]->setChecked(true);
        program.EEE.Edit(2, 3)->setText("0.25");
        program.EEE.move(321, 234);
        program.ww.Model.Eo = 4.2e11; // as F7 applies it
        program.ww.ShowFrequencyResponse();
        FrequencyResponseWindow* response = program.ww.FrequencyResponse();
        response->eTo->setText("5000");
        response->ePoints->setText("300");
        response->cLogAxis->setChecked(true);
        response->move(432, 123);
        response->close();
    }

    static void CheckDefaults(RunningProgram& program)
    {
        QCOMPARE(program.ww.VAB->ItemIndex(), 0);
        QCOMPARE(program.ww.QM->ItemIndex(), 0);
        QCOMPARE(program.ww.Ew->text(), QStringLiteral("0"));
        QCOMPARE(program.ww.Ek->value(), 1);
        QCOMPARE(program.ww.Model.refine, 1);
        QVERIFY(!program.Knoten.c3[4]->isChecked());
        QVERIFY(program.Knoten.c3[0]->isChecked());
        QCOMPARE(program.EEE.Edit(2, 3)->text(), QStringLiteral("0"));
        QCOMPARE(program.ww.Model.Eo, ModelParams{}.Eo);
        const ResponseView view = program.ww.FrequencyResponseView();
        QCOMPARE(view.to, ResponseView{}.to);
        QCOMPARE(view.points, ResponseView{}.points);
        QCOMPARE(view.logAxis, ResponseView{}.logAxis);
    }

private slots:
    void aRestartRestoresTheSession()
    {
        {
            RunningProgram first;
            ProgramSession session(first.windows);
            SetUpSession(first);
            QSettings settings(Path(), QSettings::IniFormat);
            QVERIFY(session.Save(settings));
        }
        RunningProgram second;
        ProgramSession session(second.windows);
        QSettings settings(Path(), QSettings::IniFormat);
        QCOMPARE(session.Restore(settings), QString());
        QCOMPARE(second.ww.VAB->ItemIndex(), 5);
        QCOMPARE(second.ww.QM->ItemIndex(), 1);
        QCOMPARE(second.ww.Ew->text(), QStringLiteral("120.5"));
        QCOMPARE(second.ww.Ek->value(), 3);
        QCOMPARE(second.ww.Model.refine, 3);
        QVERIFY(second.Knoten.c3[4]->isChecked());
        QCOMPARE(second.EEE.Edit(2, 3)->text(), QStringLiteral("0.25"));
        QCOMPARE(second.EEE.pos(), QPoint(321, 234));
        QCOMPARE(second.ww.Model.Eo, 4.2e11);
        // F6 opens with the range and view it had.
        second.ww.ShowFrequencyResponse();
        FrequencyResponseWindow* response = second.ww.FrequencyResponse();
        QCOMPARE(response->eTo->text(), QStringLiteral("5000"));
        QCOMPARE(response->ePoints->text(), QStringLiteral("300"));
        QVERIFY(response->cLogAxis->isChecked());
        QVERIFY(!response->cLog->isChecked());
        QCOMPARE(response->pos(), QPoint(432, 123)); // where it stood, not placed anew
        response->close();
        second.ww.activateWindow();
        QVERIFY(second.ww.Res.H() > 0); // the remembered structure is computed at once
        QVERIFY(second.errors.isEmpty());

        // The key of the main window puts every input back to its default.
        QVERIFY(QTest::qWaitForWindowActive(&second.ww));
        QTest::keySequence(&second.ww, ProgramSession::ResetKey);
        CheckDefaults(second);
        QVERIFY(second.errors.isEmpty());
    }

    void aDamagedOrForeignFileGivesTheDefaultsAndANotice_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("variant out of range") << QByteArray("[main]\nvariant=7\nload=1\n");
        QTest::newRow("variant not a number") << QByteArray("[main]\nvariant=a2b\n");
        QTest::newRow("load negative") << QByteArray("[main]\nload=-1\n");
        QTest::newRow("frequency not finite") << QByteArray("[main]\nw=nan\n");
        QTest::newRow("frequency overflows") << QByteArray("[main]\nw=1e999\n");
        QTest::newRow("refinement 0") << QByteArray("[main]\nrefine=0\n");
        QTest::newRow("refinement 17") << QByteArray("[main]\nrefine=17\n");
        QTest::newRow("hinge box not a flag") << QByteArray("[hinge]\nc2=maybe\n");
        QTest::newRow("compliance a list") << QByteArray("[links]\nc1=1, 2\n");
        QTest::newRow("compliance empty") << QByteArray("[links]\nc7=\n");
        QTest::newRow("a model parameter negative") << QByteArray("[model]\nyoung=-2.1e11\n");
        QTest::newRow("a model parameter zero") << QByteArray("[model]\ndensity=0\n");
        QTest::newRow("F6 with one point") << QByteArray("[response]\npoints=1\n");
        QTest::newRow("F6 range not finite") << QByteArray("[response]\nto=inf\n");
        QTest::newRow("position a text") << QByteArray("[positions]\nEEE=left\n");
        QTest::newRow("position far away")
            << QByteArray("[positions]\nww=@Point(2000000000 -2000000000)\n");
        QTest::newRow("binary garbage")
            << QByteArray("\x00\xff[main\x01=\x02\n\xfe\xfe=\n[[[\nvariant==9", 27);
    }
    void aDamagedOrForeignFileGivesTheDefaultsAndANotice()
    {
        QFETCH(QByteArray, file);
        QFile out(Path());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file);
        out.close();

        RunningProgram program;
        ProgramSession session(program.windows);
        QSettings settings(Path(), QSettings::IniFormat);
        const QString notice = session.Restore(settings);
        QVERIFY2(notice.contains("starts from the defaults"), qPrintable(notice));
        CheckDefaults(program);
        QVERIFY(program.errors.isEmpty());
    }

    void anEmptyFileIsAFirstStartWithoutANotice()
    {
        QFile::remove(Path());
        RunningProgram program;
        ProgramSession session(program.windows);
        QSettings settings(Path(), QSettings::IniFormat);
        QCOMPARE(session.Restore(settings), QString());
        CheckDefaults(program);
    }

    void aFullDiskIsToldNotHidden()
    {
        FullDisk disk;
        if (!disk.Mounted())
            QSKIP(disk.Why().c_str());
        disk.Fill();
        RunningProgram program;
        ProgramSession session(program.windows);
        SetUpSession(program);
        QSettings settings(QString::fromStdString(disk.Path("session.ini")), QSettings::IniFormat);
        QVERIFY(!session.Save(settings));
    }
};

QTEST_MAIN(SessionTest)
#include "session_test.moc"
