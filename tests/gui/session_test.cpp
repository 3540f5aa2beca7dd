/*
 * Checks that a program's inputs survive a save to an INI file and a restore from it, and that a
 * damaged file costs no more than it must. Most tests write a file, either by saving a changed
 * program or as raw bytes, then let a ProgramSession over the windows of a new RunningProgram
 * restore it and compare widgets, input values, notices and errors. Path() is one file shared by
 * the tests, so each test that reads it first rewrites or removes it. The file is finished before
 * the QSettings that reads it is made.
 */
#include "FullDisk.h"
#include "RunningProgram.h"

#include "gui/FrequencyResponseWindow.h"
#include "gui/ProgramSession.h"
#include "model/EditableParams.h"
#include "gui/LinkCompliancesDialog.h"
#include "gui/HingeDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <map>

// The session is remembered in a settings file of the test's own, never in the user's.
class SessionTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The directory lives as long as the test object, so what one test function leaves in the file
    // is still there for the next.
    QString Path() const { return dir.filePath("session.ini"); }

    // A user's session that differs from the defaults in every input.
    static void SetUpSession(RunningProgram& program)
    {
        RunningProgram::Click(program.variantSelector, 5); // "a2b"
        RunningProgram::Click(program.loadSelector, 1);  // "Mb(t)"
        program.frequencyField->setText("120.5");
        program.refinementField->setValue(3);
        program.hinge.Box(4)->setChecked(true);
        program.compliances.Edit(2, 3)->setText("0.25");
        program.compliances.move(321, 234);
        // Taken after the refinement field was set, so the copy already holds the 3 and handing
        // the whole model back changes Eo alone.
        ModelParams model = program.main.Inputs().params;
        model.Eo = 4.2e11;
        program.SetModel(model); // as F7 applies it
        // The window is shown first so that there are fields to set. It is closed again before any
        // save, so its range, point count, axis and position have to outlive the open window to
        // reach the file.
        program.later.ShowFrequencyResponse();
        FrequencyResponseWindow* response = program.later.FrequencyResponse();
        response->Ui().to->setText("5000");
        response->Ui().points->setText("300");
        response->Ui().logAxis->setChecked(true);
        response->move(0, 10);
        response->close();
    }

    // Widgets are held against literals, the model and the response view against freshly made
    // values. Box 4 is off and box 0 on by default, so a reset that set all boxes alike would
    // fail. The refinement is read both from its field and from the inputs, which must agree.
    static void CheckDefaults(RunningProgram& program)
    {
        QCOMPARE(program.variantSelector->ItemIndex(), 0);
        QCOMPARE(program.loadSelector->ItemIndex(), 0);
        QCOMPARE(program.frequencyField->text(), QStringLiteral("0"));
        QCOMPARE(program.refinementField->value(), 1);
        QCOMPARE(program.main.Inputs().params.refine, 1);
        QVERIFY(!program.hinge.Box(4)->isChecked());
        QVERIFY(program.hinge.Box(0)->isChecked());
        QCOMPARE(program.compliances.Edit(2, 3)->text(), QStringLiteral("0"));
        QCOMPARE(program.main.Inputs().params.Eo, ModelParams{}.Eo);
        const ResponseView view = program.later.FrequencyResponseView();
        QCOMPARE(view.to, ResponseView{}.to);
        QCOMPARE(view.points, ResponseView{}.points);
        QCOMPARE(view.logAxis, ResponseView{}.logAxis);
    }

    // The settings a session writes, key by key.
    static std::map<QString, QVariant> Saved(const ProgramSession& session, const QString& path)
    {
        // QSettings merges what it writes with the keys already in the file, so without this a key
        // of an earlier save would turn up in allKeys() as if this session had written it.
        QFile::remove(path);
        QSettings settings(path, QSettings::IniFormat);
        if (!session.Save(settings))
            return {};
        std::map<QString, QVariant> values;
        for (const QString& key : settings.allKeys())
            values[key] = settings.value(key);
        return values;
    }

    // The user's session of SetUpSession written to Path().
    void WriteUsersSession()
    {
        // This program and its session are gone when the function returns, so whatever a later
        // program restores can come only from the file.
        RunningProgram first;
        ProgramSession session(first.windows);
        SetUpSession(first);
        QFile::remove(Path());
        QSettings settings(Path(), QSettings::IniFormat);
        QVERIFY(session.Save(settings));
    }

    // Path() with the line of `name` in `section` replaced by `line` as it stands.
    void ReplaceLine(const QString& section, const QString& name, const QByteArray& line)
    {
        // Edited as bytes and not through QSettings, which would quote or escape a value such as
        // "1, 2" on writing and so turn it into a well-formed text.
        QFile file(Path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        // A line counts only within its section, and the "=" is part of the match, so "w" does not
        // also hit "ww=".
        QString current;
        bool replaced = false;
        for (QByteArray& text : lines) {
            if (text.startsWith('['))
                current = QString::fromUtf8(text.mid(1, text.indexOf(']') - 1));
            else if (current == section && text.startsWith(name.toUtf8() + "=")) {
                text = line;
                replaced = true;
            }
        }
        // Without a replaced line the file would still hold the good session, and the test would
        // go on with nothing damaged.
        QVERIFY2(replaced, qPrintable(section + "/" + name));
        // Truncated because the new line can be shorter than the old one; the tail of the former
        // contents would otherwise stay behind the new text.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n'));
    }

    // The QFile closes when the function returns, so a QSettings made afterwards sees all the
    // bytes.
    void WriteFile(const QByteArray& bytes)
    {
        QFile out(Path());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

private slots:
    // The start as the program makes it: the session restored, the main window shown, and the
    // remembered "a2b" computed over it, its curves in the picture.
    void aRestartRestoresTheSession()
    {
        WriteUsersSession();
        RunningProgram second(false);
        ProgramSession session(second.windows);
        QSettings settings(Path(), QSettings::IniFormat);
        session.Start(settings, false);
        QVERIFY(second.main.isVisible());
        QVERIFY(second.errors.isEmpty());
        QCOMPARE(second.variantSelector->ItemIndex(), 5);
        QCOMPARE(second.loadSelector->ItemIndex(), 1);
        QCOMPARE(second.frequencyField->text(), QStringLiteral("120.5"));
        QCOMPARE(second.refinementField->value(), 3);
        QCOMPARE(second.main.Inputs().params.refine, 3);
        QVERIFY(second.hinge.Box(4)->isChecked());
        QCOMPARE(second.compliances.Edit(2, 3)->text(), QStringLiteral("0.25"));
        QCOMPARE(second.compliances.pos(), QPoint(321, 234));
        QCOMPARE(second.main.Inputs().params.Eo, 4.2e11);
        QCOMPARE(second.main.RunFrequency(), 120.5);
        QVERIFY(!second.main.Results().Empty()); // the remembered structure is computed at once
        QVERIFY(second.PictureShowsCurves()); // and drawn, not covered by the first show
        // Read from the stored positions before the window is opened: here the point must be
        // exact, while the open window may be shifted by the screen.
        QCOMPARE(second.later.Positions().at("FrequencyResponse"), QPoint(0, 10));
        // F6 opens with the range and view it had.
        second.later.ShowFrequencyResponse();
        FrequencyResponseWindow* response = second.later.FrequencyResponse();
        QCOMPARE(response->Ui().to->text(), QStringLiteral("5000"));
        QCOMPARE(response->Ui().points->text(), QStringLiteral("300"));
        QVERIFY(response->Ui().logAxis->isChecked());
        // SetUpSession leaves this box alone, so it must not come on together with the log axis.
        QVERIFY(!response->Ui().logSpacing->isChecked());
        // Where it stood, not placed anew, as far as the test's screen (smaller than it) allows.
        QCOMPARE(response->pos().x(), 0);
        // The remembered y is 10; a screen too small for the window may push it up, but not beyond
        // the top edge at 0.
        QVERIFY(response->pos().y() >= 0 && response->pos().y() <= 10);
        response->close();
        QVERIFY(second.errors.isEmpty());
    }

    // The inputs value, every part other than its default and the numbers of every digit, is
    // what the window shows once set, and what the next start restores from the saved session.
    void theInputsValueRoundTripsThroughTheSession()
    {
        RunSettings value;
        value.variant = Variant::A3B;
        value.load = LoadKind::Qk;
        // A third has no finite decimal form, so only a text of enough digits (17 always suffice
        // for a double) gives the same value back. Cut to 33.3333 it would fail the exact
        // comparisons below.
        value.w = 100.0 / 3;
        // Neighbouring boxes differ, so a shift by one place shows. The eighteen compliances set
        // next differ from one another too, from 0.1 * 1 / 7 to 0.1 * 18 / 7, so two that changed
        // places would be noticed.
        value.joints.hinge = {false, true, false, true, false, true};
        for (int link = 0; link < 3; ++link)
            for (int row = 0; row < 6; ++row)
                value.joints.compliances[link][row] = 0.1 * (6 * link + row + 1) / 7;
        // Goes through the table of member pointers, so a parameter added to it is covered here as
        // well. The factor 4/3 keeps the sign and moves any default that is not zero.
        for (const EditableParam& param : EditableParams)
            value.params.*param.member *= 1.0 + 1.0 / 3;
        value.params.refine = 5;
        {
            // The block ends the first program and its QSettings, which writes out anything
            // pending when destroyed, before the second program reads the file.
            RunningProgram first(false);
            ProgramSession session(first.windows);
            first.main.SetInputs(value);
            // Compared before saving, so that a value lost on the way into the widgets is told
            // apart from one lost in the file.
            QVERIFY(first.main.Inputs() == value);
            QCOMPARE(first.variantSelector->ItemIndex(), IndexOf(Variant::A3B));
            QCOMPARE(first.loadSelector->ItemIndex(), IndexOf(LoadKind::Qk));
            QCOMPARE(first.refinementField->value(), 5);
            QVERIFY(first.hinge.Boxes() == value.joints.hinge);
            // Compliance() counts links and rows from 1, the array from 0: (3, 6) is [2][5], the
            // last of the eighteen.
            QCOMPARE(first.compliances.Compliance(3, 6), value.joints.compliances[2][5]);
            QFile::remove(Path());
            QSettings settings(Path(), QSettings::IniFormat);
            QVERIFY(session.Save(settings));
        }
        RunningProgram second(false);
        ProgramSession session(second.windows);
        QSettings settings(Path(), QSettings::IniFormat);
        QCOMPARE(session.Restore(settings), QString());
        QVERIFY(second.main.Inputs() == value);
        QCOMPARE(second.frequencyField->text().toDouble(), value.w);
        QVERIFY(second.errors.isEmpty());
    }

    // Ctrl+Shift+D asks first: "no" (the answer offered) keeps every input, "yes" puts back the
    // defaults.
    void theResetKeyAsksFirst()
    {
        RunningProgram program;
        ProgramSession session(program.windows);
        SetUpSession(program);
        // A key shortcut reaches its window only while that window is active, so the test waits
        // for activation before it sends the keys.
        program.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.main));
        // A snapshot of every saved key, so that "no" is shown to keep the inputs this test does
        // not name as well.
        const std::map<QString, QVariant> before = Saved(session, dir.filePath("before.ini"));

        QTest::keySequence(&program.main, ProgramSession::ResetKey);
        QCOMPARE(program.prompts.questions.size(), 1);
        QVERIFY(program.prompts.questions[0].contains("по умолчанию"));
        QVERIFY(Saved(session, dir.filePath("after-no.ini")) == before);
        QCOMPARE(program.main.Inputs().params.Eo, 4.2e11);

        program.prompts.answer = true;
        QTest::keySequence(&program.main, ProgramSession::ResetKey);
        // The list keeps the question of the first key press too, hence 2 after the second.
        QCOMPARE(program.prompts.questions.size(), 2);
        CheckDefaults(program);
        QVERIFY(program.errors.isEmpty());
    }

    // One bad value costs that value alone: its default is taken, the notice names it, and
    // every other value of the session is restored (a save right after writes the user's
    // session but for that key, which holds the default).
    void aBadValueIsDroppedAlone_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("area negative") << "model" << "area" << QByteArray("area=-0.006");
        QTest::newRow("density zero") << "model" << "density" << QByteArray("density=0");
        // The structures used here go up to index 6, "a3b"; 7 is the first number past it.
        QTest::newRow("variant out of range") << "main" << "variant" << QByteArray("variant=7");
        QTest::newRow("variant not a number") << "main" << "variant" << QByteArray("variant=a2b");
        QTest::newRow("load negative") << "main" << "load" << QByteArray("load=-1");
        QTest::newRow("frequency not finite") << "main" << "w" << QByteArray("w=nan");
        // Well-formed as text but beyond the largest double, about 1.8e308. The 1e308 of the
        // failing run below is still finite and is restored without complaint.
        QTest::newRow("frequency overflows") << "main" << "w" << QByteArray("w=1e999");
        QTest::newRow("refinement 0") << "main" << "refine" << QByteArray("refine=0");
        QTest::newRow("refinement 17") << "main" << "refine" << QByteArray("refine=17");
        QTest::newRow("hinge box not a flag") << "hinge" << "c5" << QByteArray("c5=maybe");
        // QSettings splits an unquoted value at its commas, so this one arrives as a list of two
        // strings and not as one text.
        QTest::newRow("compliance a list") << "links" << "c9" << QByteArray("c9=1, 2");
        QTest::newRow("compliance empty") << "links" << "c9" << QByteArray("c9=");
        QTest::newRow("F6 with one point") << "response" << "points" << QByteArray("points=1");
        QTest::newRow("F6 range not finite") << "response" << "to" << QByteArray("to=inf");
        QTest::newRow("position a text") << "positions" << "EEE" << QByteArray("EEE=left");
    }
    void aBadValueIsDroppedAlone()
    {
        QFETCH(QString, section);
        QFETCH(QString, name);
        QFETCH(QByteArray, line);
        std::map<QString, QVariant> defaults;
        {
            // A program with untouched inputs supplies the default of each key, so the table of
            // bad lines need not state any.
            RunningProgram fresh(false);
            const ProgramSession session(fresh.windows);
            defaults = Saved(session, dir.filePath("defaults.ini"));
        }
        WriteUsersSession();
        std::map<QString, QVariant> expected;
        {
            // The expected values pass through the same restore and save as the damaged session
            // will, so whatever a restore itself adjusts, such as a window's place on the screen,
            // is alike on both sides.
            RunningProgram first(false);
            QSettings settings(Path(), QSettings::IniFormat);
            ProgramSession session(first.windows);
            QCOMPARE(session.Restore(settings), QString());
            expected = Saved(session, dir.filePath("users.ini"));
        }
        // QSettings joins section and name with a slash: area under [model] in the file is the key
        // "model/area", which is also how the notice names it.
        const QString key = section + "/" + name;
        expected[key] = defaults[key];
        ReplaceLine(section, name, line);

        RunningProgram program(false);
        ProgramSession session(program.windows);
        QSettings settings(Path(), QSettings::IniFormat);
        const QString notice = session.Restore(settings);
        QVERIFY2(notice.contains("не прочитана") && notice.contains(key), qPrintable(notice));
        // One bullet stands for one dropped value, so a second value lost along with the damaged
        // one would be counted here.
        QCOMPARE(notice.count(QStringLiteral("• ")), 1);
        const std::map<QString, QVariant> restored = Saved(session, dir.filePath("restored.ini"));
        // Equal sizes, together with finding each expected key below, mean that the two sets of
        // keys are the same; at() throws if one is absent.
        QCOMPARE(restored.size(), expected.size());
        for (const auto& [k, value] : expected)
            QVERIFY2(restored.at(k) == value, qPrintable(k + ": " + restored.at(k).toString()));
        QVERIFY(program.errors.isEmpty());
    }

    // A file that yields nothing of a session: the notice names the file, every input keeps
    // its default.
    void anUnreadableFileGivesTheDefaultsAndANotice_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The length is passed because the data begins with a zero byte, where a QByteArray made
        // from a plain string would end.
        QTest::newRow("binary garbage")
            << QByteArray("\x00\xff[main\x01=\x02\n\xfe\xfe=\n[[[\nvariant==9", 27);
        QByteArray random(4096, '\0');
        quint32 state = 12345;
        for (char& byte : random) {
            state = state * 1664525u + 1013904223u; // a fixed sequence of pseudo-random bytes
            // The top byte is used because the low bits of such a generator repeat soon: its
            // lowest byte comes round again after 256 steps.
            byte = static_cast<char>(state >> 24);
        }
        QTest::newRow("random bytes") << random;
        const QString session = QStringLiteral("[main]\nvariant=5\nw=120\n");
        // FF FE marks little-endian UTF-16: each character has its low byte first, so "[" becomes
        // 5B 00. The zero high byte is right because the text is plain ASCII. Its variant 5 and
        // frequency 120 must not get through, as CheckDefaults expects 0 for both.
        QByteArray utf16("\xff\xfe", 2);
        for (QChar c : session)
            utf16.append(static_cast<char>(c.unicode() & 0xff)).append('\0');
        QTest::newRow("UTF-16") << utf16;
    }
    void anUnreadableFileGivesTheDefaultsAndANotice()
    {
        QFETCH(QByteArray, file);
        WriteFile(file);
        RunningProgram program;
        ProgramSession session(program.windows);
        QSettings settings(Path(), QSettings::IniFormat);
        const QString notice = session.Restore(settings);
        // The first phrase is also the beginning of the one used for a single bad value, so the
        // file's name and the mention of default values are what tell this notice apart.
        QVERIFY2(notice.contains("не прочитан") && notice.contains("session.ini") &&
                     notice.contains("значений по умолчанию"),
                 qPrintable(notice));
        CheckDefaults(program);
        QVERIFY(program.errors.isEmpty());
    }

    // The file is absent here, not merely of zero length; QSettings on a path that does not exist
    // simply has no keys.
    void anEmptyFileIsAFirstStartWithoutANotice()
    {
        QFile::remove(Path());
        RunningProgram program;
        ProgramSession session(program.windows);
        QSettings settings(Path(), QSettings::IniFormat);
        QCOMPARE(session.Restore(settings), QString());
        CheckDefaults(program);
    }

    // A remembered position off every screen brings the window back onto one, wholly where it
    // fits, and the session remembers it there; the rest of the session is restored.
    void aPositionOffTheScreensIsBroughtBack_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("far right and down") << QByteArray("ww=@Point(5000 3000)");
        QTest::newRow("far left and up") << QByteArray("ww=@Point(-5000 -3000)");
        // Adding a window's width to the largest int would overflow, so this row also tries the
        // arithmetic that places the window.
        QTest::newRow("at int's ends") << QByteArray("ww=@Point(2147483647 -2147483648)");
    }
    void aPositionOffTheScreensIsBroughtBack()
    {
        QFETCH(QByteArray, line);
        WriteUsersSession();
        ReplaceLine("positions", "ww", line);
        RunningProgram program(false);
        ProgramSession session(program.windows);
        QSettings settings(Path(), QSettings::IniFormat);
        // A position off the screens is a readable value, so it is corrected without a notice,
        // unlike a position that is no point at all.
        QCOMPARE(session.Restore(settings), QString());
        QCOMPARE(program.variantSelector->ItemIndex(), 5);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = program.main.frameGeometry();
        QVERIFY2(available.contains(frame.topLeft()), qPrintable(QStringLiteral("%1 %2")
                                                                     .arg(frame.x())
                                                                     .arg(frame.y())));
        // The top left corner has to be on the screen in any case, the far edges only where the
        // frame is small enough. Both right() values name the last column inside: a frame 800 wide
        // at x = 0 ends at 799.
        if (frame.width() <= available.width())
            QVERIFY(frame.right() <= available.right());
        if (frame.height() <= available.height())
            QVERIFY(frame.bottom() <= available.bottom());
        QCOMPARE(Saved(session, dir.filePath("again.ini"))["positions/ww"].toPoint(), frame.topLeft());
    }

    // A remembered run that fails is reported over the shown main window, naming the structure
    // and the frequency in the window's language.
    void aFailingRememberedRunIsNamedOverTheMainWindow()
    {
        WriteUsersSession();
        ReplaceLine("main", "variant", "variant=6"); // "a3b"
        ReplaceLine("main", "w", "w=1e308");
        RunningProgram program(false);
        QList<bool> shownAtError;
        // Visibility is noted at the moment of the report, since after Start() the window would be
        // visible whichever came first. The hook has to be in place before Start(), which makes
        // the run.
        program.prompts.onError = [&] { shownAtError << program.main.isVisible(); };
        ProgramSession session(program.windows);
        QSettings settings(Path(), QSettings::IniFormat);
        session.Start(settings, false);
        QCOMPARE(program.errors.size(), 1);
        QCOMPARE(program.errors[0], QStringLiteral("Расчёт \"a3b\" при w = 1e+308 рад/с не удался: "
                                                   "переполнение в арифметике с плавающей точкой."));
        QCOMPARE(shownAtError, QList<bool>{true});
    }

    // QSettings takes values into memory without touching the disk, so Save() can return false
    // here only by writing them out and looking at the outcome. The disk is filled before the
    // save, and the test is skipped with the reason where no such disk can be mounted.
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
