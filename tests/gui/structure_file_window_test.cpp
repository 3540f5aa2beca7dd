#include "FullDisk.h"
#include "RunningProgram.h"

#include "display/RecordingCanvas.h"
#include "display/StructurePicture.h"
#include "gui/DeflectionControls.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/LaterWindows.h"
#include "gui/ListingWindow.h"
#include "gui/NaturalFrequencyList.h"
#include "gui/ProgramSession.h"
#include "gui/StructureChooser.h"
#include "gui/StructureJointsDialog.h"
#include "gui/WindowLanguage.h"
#include "model/StructureFileReader.h"
#include "model/UserStructure.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// A clamped rod of 1.9 m with the three node places the seven's single rods have: a structure
// every form of the structure runs computes.
QByteArray RodFile(const char* name, double length)
{
    return QStringLiteral(R"({
  "name": "%1",
  "rods": [{"name": "shaft", "from": [0, 0, 0], "to": [%2, 0, 0], "nodes": [0.5, 1, 1.5]}],
  "supports": [{"rod": "shaft", "x": 0, "clamp": true}],
  "loads": [{"rod": "shaft", "x": %2, "kind": "Qn", "amplitude": 999}]
}
)")
        .arg(QString::fromLatin1(name))
        .arg(length)
        .toUtf8();
}

// A frame in space: two rods of it along z make it three-dimensional.
const QByteArray SpaceFile = R"({
  "name": "space",
  "rods": [
    {"name": "post", "from": [0, 0, 0], "to": [0, 0, 1]},
    {"name": "arm", "from": [0, 0, 1], "to": [1, 0, 1]},
    {"name": "cross", "from": [1, 0, 1], "to": [1, 1, 1]}
  ],
  "supports": [{"rod": "post", "x": 0, "clamp": true}],
  "joints": [
    {"name": "knee", "a": {"rod": "post", "x": 1}, "b": {"rod": "arm", "x": 0}, "kind": "rigid"},
    {"name": "elbow", "a": {"rod": "arm", "x": 1}, "b": {"rod": "cross", "x": 0}, "kind": "hinge"}
  ]
}
)";

// Two rods joined by a hinge at their ends, a third hung beside the second by a link.
const QByteArray JointsFile = R"({
  "name": "joints",
  "rods": [
    {"name": "a", "from": [0, 0, 0], "to": [1, 0, 0]},
    {"name": "b", "from": [1, 0, 0], "to": [2, 0, 0]},
    {"name": "c", "from": [1, 0.1, 0], "to": [2, 0.1, 0]}
  ],
  "supports": [{"rod": "a", "x": 0, "clamp": true}, {"rod": "b", "x": 1, "clamp": true},
               {"rod": "c", "x": 1, "clamp": true}],
  "joints": [
    {"name": "pin", "a": {"rod": "a", "x": 1}, "b": {"rod": "b", "x": 0}, "kind": "hinge"},
    {"name": "spring", "a": {"rod": "b", "x": 0.5}, "b": {"rod": "c", "x": 0.5}, "kind": "link"}
  ],
  "loads": [{"rod": "a", "x": 0.5, "kind": "Qn", "amplitude": 999}]
}
)";

void Write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

void Key(RunningProgram& program, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(&program.main, key, modifiers);
}

// The rods' lines in the picture the window draws, where its size puts them.
std::vector<RecordedLine> RodLines(RunningProgram& program)
{
    RecordingCanvas canvas;
    program.main.DrawResponse(canvas);
    std::vector<RecordedLine> rods;
    for (const RecordedLine& line : canvas.Lines())
        if (line.width == 3 && line.color == clWhite)
            rods.push_back(line);
    return rods;
}

} // namespace

class StructureFileWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<RunningProgram> program;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    void Open(const QString& path)
    {
        program->prompts.openPath = path;
        Key(*program, Qt::Key_O, Qt::ControlModifier);
    }

private slots:
    void init()
    {
        UseLanguage(Language::Russian); // a test in English sets it
        QVERIFY(StartProgram(program));
        Write(Path("rod.json"), RodFile("rod", 1.9));
        Write(Path("space.json"), SpaceFile);
    }
    void cleanup() { program.reset(); }

    // Ctrl+O: the file's structure is shown and run, listed under the selector, none of the seven
    // selected; its rod lies where the picture's view puts it.
    void openShowsAndRunsTheFile()
    {
        Open(Path("rod.json"));
        QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
        QCOMPARE(program->prompts.opened, 1);
        QVERIFY(program->main.FileStructure());
        QCOMPARE(program->main.FileStructure()->name, std::string("rod"));
        QCOMPARE(program->variantSelector->ItemIndex(), -1);
        auto* chooser = program->Find<StructureChooser>("structureChooser");
        QVERIFY(chooser->Files());
        QCOMPARE(chooser->Current(), 0);
        QVERIFY(program->DataRows() > 0);
        const QSize size = program->picture->size();
        const StructureProjection view(*program->main.FileStructure(), ViewAngle{},
                                       StructurePictureBox(size.width(), size.height()));
        const PicturePoint a = view.At({0, 0, 0}), b = view.At({1.9, 0, 0});
        const std::vector<RecordedLine> rods = RodLines(*program);
        QCOMPARE(rods.size(), size_t(1));
        QCOMPARE(rods[0].x0, int(std::lround(a.x)));
        QCOMPARE(rods[0].x1, int(std::lround(b.x)));
        QCOMPARE(rods[0].y0, int(std::lround(a.y)));
        // F4 names the rod.
        Key(*program, Qt::Key_F4);
        const QListWidget* lines = program->listing.findChild<QListWidget*>();
        QVERIFY(!lines->findItems(QStringLiteral("shaft"), Qt::MatchContains).isEmpty());
        // Back to one of the seven: the file stays listed, unselected.
        RunningProgram::Click(program->variantSelector, Variant::B);
        QVERIFY(!program->main.FileStructure());
        QCOMPARE(chooser->Current(), -1);
        QCOMPARE(chooser->Files()->Count(), 1);
    }

    // A file that breaks a rule: the message names its line and key, the structure stays.
    void failedOpenKeepsTheStructure()
    {
        Open(Path("rod.json"));
        const auto shown = program->main.FileStructure();
        Write(Path("bad.json"), "{\n  \"name\": \"bad\",\n  \"rods\": [{\"name\": \"r\", \"from\": "
                                "[0, 0, 0], \"to\": [0, 0, 0]}]\n}\n");
        Open(Path("bad.json"));
        QCOMPARE(program->errors.size(), 1);
        QVERIFY2(program->errors[0].contains("bad.json:3:") &&
                     program->errors[0].contains("rods[0].to"),
                 qPrintable(program->errors[0]));
        QVERIFY(program->errors[0].startsWith(QStringLiteral("Конструкция не открыта")));
        QCOMPARE(program->main.FileStructure(), shown);
        Open(Path("missing.json"));
        QCOMPARE(program->errors.size(), 2);
        QCOMPARE(program->main.FileStructure(), shown);
        // Cancelled: nothing happens.
        Open(QString());
        QCOMPARE(program->errors.size(), 2);
    }

    // A bad file's reason and a run's fault in the window's language, the place and key as the
    // file has them.
    void faultsAreInTheWindowsLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("notOpened");
        QTest::addColumn<QString>("noLength");
        QTest::addColumn<QString>("free");
        QTest::newRow("Russian")
            << Language::Russian << QStringLiteral("Конструкция не открыта, показана прежняя:\n")
            << QStringLiteral("у стержня нет длины: \"to\" совпадает с \"from\"")
            << QStringLiteral("Конструкция свободна двигаться как твёрдое тело");
        QTest::newRow("English")
            << Language::English
            << QStringLiteral("The structure was not opened, the one before is shown:\n")
            << QStringLiteral("the rod has no length: \"to\" is \"from\"")
            << QStringLiteral("The structure is free to move as a rigid body");
    }
    void faultsAreInTheWindowsLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QString, notOpened);
        QFETCH(QString, noLength);
        QFETCH(QString, free);
        UseLanguage(language);
        QVERIFY(StartProgram(program)); // the windows made in it
        Write(Path("bad.json"), "{\n  \"name\": \"bad\",\n  \"rods\": [{\"name\": \"r\", \"from\": "
                                "[0, 0, 0], \"to\": [0, 0, 0]}]\n}\n");
        Open(Path("bad.json"));
        const QStringList expected = {notOpened + Path("bad.json") + ":3:51: rods[0].to: " + noLength};
        QCOMPARE(program->errors, expected);
        // Nothing holds the rod: at w = 0 the run refuses.
        Write(Path("free.json"), R"({"rods": [{"name": "r", "from": [0, 0, 0], "to": [1, 0, 0]}],
                                      "loads": [{"rod": "r", "x": 1, "kind": "Qn", "amplitude": 1}]})");
        Open(Path("free.json"));
        program->frequencyField->setText("0"); // runs at once
        QVERIFY2(program->errors.size() == 2, qPrintable(program->errors.join('\n')));
        QVERIFY2(program->errors[1].startsWith(free), qPrintable(program->errors[1]));
    }

    // Ctrl+R reads the file again; with one of the seven shown it says what it does.
    void reloadReadsTheFileAgain()
    {
        Key(*program, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(program->errors.size(), 1);
        Open(Path("rod.json"));
        Write(Path("rod.json"), RodFile("longer", 2.5));
        Key(*program, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(program->errors.size(), 1);
        QCOMPARE(program->main.FileStructure()->name, std::string("longer"));
        QCOMPARE(program->main.FileStructure()->rods[0].to[0], 2.5);
    }

    // The files opened, the latest first, at most MaxFiles of them.
    void theLastFilesAreListed()
    {
        for (int i = 0; i < StructureFileSession::MaxFiles + 2; ++i) {
            const QString path = dir.filePath(QStringLiteral("rod%1.json").arg(i));
            Write(path, RodFile("rod", 1.9));
            Open(path);
        }
        const QStringList files = program->main.FileSession().files;
        QCOMPARE(files.size(), StructureFileSession::MaxFiles);
        QCOMPARE(
            files[0],
            dir.filePath(QStringLiteral("rod%1.json").arg(StructureFileSession::MaxFiles + 1)));
        Open(files[2]);
        QCOMPARE(program->main.FileSession().files[0], files[2]);
    }

    // F7's values that differ from the defaults replace the file's model, as on the command line.
    void modelParametersOverrideTheFile()
    {
        Open(Path("rod.json"));
        ModelParams params = program->main.Inputs().params;
        params.Eo = 7e10;
        program->main.ApplyModelParams(params);
        QCOMPARE(program->main.FileStructure()->model.young, 7e10);
        QCOMPARE(program->main.FileStructure()->model.density, StructureDefaults{}.density);
    }

    // A view in space turns by Shift and the arrows and by a drag with the right button; a plane
    // structure keeps its picture.
    void theViewTurns()
    {
        Open(Path("space.json"));
        QVERIFY(program->main.FileStructure());
        const ViewAngle start = program->main.FileSession().view;
        const std::vector<RecordedLine> before = RodLines(*program);
        Key(*program, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(program->main.FileSession().view.azimuth, start.azimuth + 5);
        QVERIFY(RodLines(*program) != before);
        Key(*program, Qt::Key_Left, Qt::ShiftModifier);
        QVERIFY(program->main.FileSession().view == start);
        QVERIFY(RodLines(*program) == before);
        QWidget* picture = program->picture;
        auto send = [picture](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, picture->mapToGlobal(at), Qt::RightButton, buttons, {});
            QApplication::sendEvent(picture, &event);
        };
        send(QEvent::MouseButtonPress, {300, 200}, Qt::RightButton);
        send(QEvent::MouseMove, {320, 190}, Qt::RightButton);
        send(QEvent::MouseButtonRelease, {320, 190}, Qt::NoButton);
        QCOMPARE(program->main.FileSession().view.azimuth, start.azimuth - 10);
        QCOMPARE(program->main.FileSession().view.elevation, start.elevation + 5);
    }

    // F8 moves the deflected shape of the results shown and stops at once at any input's change.
    void animationStartsAndStops()
    {
        Key(*program, Qt::Key_F8); // one of the seven
        QCOMPARE(program->errors.size(), 1);
        Open(Path("rod.json"));
        QVERIFY2(program->errors.size() == 1, qPrintable(program->errors.join('\n')));
        auto* controls = program->Find<DeflectionControls>("deflectionControls");
        QVERIFY(controls->isVisible());
        Key(*program, Qt::Key_F8);
        QVERIFY(program->main.Animating());
        QVERIFY(program->main.findChild<QPushButton*>("animationButton")->isChecked());
        program->frequencyField->setText("12");
        QVERIFY(!program->main.Animating());
        QVERIFY(!program->main.findChild<QPushButton*>("animationButton")->isChecked());
        // The button, then a run.
        QTest::mouseClick(program->main.findChild<QPushButton*>("animationButton"), Qt::LeftButton);
        QVERIFY(program->main.Animating());
        program->ClickStart();
        QVERIFY(!program->main.Animating());
        Key(*program, Qt::Key_F8);
        QVERIFY(program->main.Animating());
        Key(*program, Qt::Key_F8);
        QVERIFY(!program->main.Animating());
    }

    // "Прогиб" draws the deflected shape in place of the curves, and Ctrl+S exports it as any
    // picture: the vector file holds its lines in their colour.
    void theDeflectedShapeIsExported()
    {
        Open(Path("rod.json"));
        for (const bool shape : {false, true}) {
            program->main.findChild<QCheckBox*>("deflectionBox")->setChecked(shape);
            const QString svg = Path(shape ? "shape.svg" : "curves.svg");
            program->prompts.savePath = svg;
            Key(*program, Qt::Key_S, Qt::ControlModifier);
            QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
            QFile file(svg);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll().contains("#00ffff"), shape);
        }
    }

    // F6 sweeps the file's structure; a mode chosen there is drawn, and moves with F8 until
    // another mode is chosen.
    void modesOfTheFileInF6()
    {
        Open(Path("rod.json"));
        Key(*program, Qt::Key_F6);
        FrequencyResponseWindow* response = program->later.FrequencyResponse();
        QVERIFY(response);
        response->Compute(); // the default 2000 points
        QTRY_VERIFY_WITH_TIMEOUT(!response->Busy(), 60000);
        QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
        QVERIFY(response->Found().found.size() >= 2);
        QListWidget* list = response->Ui().naturalFrequencies;
        int first = -1;
        for (int row = 0; row < list->count() && first < 0; ++row)
            if (list->item(row)->data(FoundIndexRole).isValid())
                first = row;
        QVERIFY(first >= 0);
        list->setCurrentRow(first);
        QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
        QVERIFY(program->main.ShownModeShape().has_value());
        QCOMPARE(program->main.ShownModeShape()->w, response->Found().found[0].w);
        Key(*program, Qt::Key_F8);
        QVERIFY(program->main.Animating());
        list->setCurrentRow(list->count() - 1);
        list->setCurrentRow(first);
        QVERIFY(!program->main.Animating());
        QVERIFY(program->main.ShownModeShape().has_value());
    }

    // F5 edits the file's hinge and link by name and its load's amplitude; Ctrl+S there writes
    // just those values into the file's text, its comment kept; a file changed on disk since it
    // was opened, or a full disk, leaves the file as it was.
    void f5EditsAndSavesTheJoints()
    {
        const QByteArray commented = "// the engineer's note\n" + JointsFile;
        Write(Path("joints.json"), commented);
        Open(Path("joints.json"));
        QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));
        QVERIFY(program->jointsHint->isVisible());
        Key(*program, Qt::Key_F5);
        StructureJointsDialog* dialog = program->main.FileJointsDialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!dialog->Box(0, 3)->isChecked()); // the hinge "pin" passes no Mk
        dialog->Box(0, 3)->setChecked(true);
        dialog->Field(1, 1)->setText("2.5e-7");
        dialog->Amplitude(0)->setText("-120");
        const auto& shown = program->main.FileStructure();
        QCOMPARE(shown->joints[0].transmit[3], true);
        QCOMPARE(shown->joints[1].compliances[1], 2.5e-7);
        QCOMPARE(shown->loads[0].amplitude, -120.0);
        dialog->Field(1, 2)->setText("x"); // the last number is kept
        QCOMPARE(program->main.FileStructure()->joints[1].compliances[2], 0.0);
        QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(program->errors.size(), 1);
        QVERIFY2(program->errors[0].contains("Связь «spring», Wb"), qPrintable(program->errors[0]));
        dialog->Field(1, 2)->setText("0");
        QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(program->errors.size(), 1);
        const UserStructure saved = ReadStructureFile(Path("joints.json").toStdString());
        QCOMPARE(saved.joints[0].name, std::string("pin"));
        QCOMPARE(saved.joints[0].transmit[3], true);
        QCOMPARE(saved.joints[1].compliances[1], 2.5e-7);
        QCOMPARE(saved.loads[0].amplitude, -120.0);
        QFile file(Path("joints.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 QByteArray(commented)
                     .replace(R"("kind": "hinge"})", R"("kind": "hinge", "transmit": "111100"})")
                     .replace(R"("kind": "link"})",
                              R"("kind": "link", "compliances": [1, 2.5e-07, 0, 1, 1, 1]})")
                     .replace(R"("amplitude": 999)", R"("amplitude": -120)"));
        file.close();

        const QByteArray changed = QByteArray(commented).replace("[2, 0.1, 0]", "[3, 0.1, 0]");
        Write(Path("joints.json"), changed);
        dialog->Amplitude(0)->setText("7");
        QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(program->errors.size(), 2);
        QVERIFY2(program->errors[1].contains(QStringLiteral("изменён на диске после открытия")),
                 qPrintable(program->errors[1]));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), changed);

        FullDisk disk;
        if (!disk.Mounted())
            QSKIP(disk.Why().c_str());
        disk.Keep("joints.json", commented.toStdString());
        disk.Fill();
        Open(QString::fromStdString(disk.Path("joints.json")));
        Key(*program, Qt::Key_F5);
        program->main.FileJointsDialog()->Amplitude(0)->setText("5");
        QTest::keyClick(program->main.FileJointsDialog(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(program->errors.size(), 3);
        QVERIFY2(program->errors[2].startsWith(QStringLiteral("Файл конструкции не сохранён")),
                 qPrintable(program->errors[2]));
        QCOMPARE(QByteArray::fromStdString(disk.Read("joints.json")), commented);
    }

    // The session keeps the file shown, the files listed, the view and the deflection's scale;
    // a file gone at the start is a notice, and "A" is shown.
    void theSessionKeepsTheFile()
    {
        Open(Path("space.json"));
        Open(Path("rod.json"));
        Key(*program, Qt::Key_Up, Qt::ShiftModifier);
        program->main.findChild<QSpinBox*>("deflectionField")->setValue(75);
        const QString ini = Path("session.ini");
        {
            ProgramSession session(program->windows);
            QSettings settings(ini, QSettings::IniFormat);
            QVERIFY(session.Save(settings));
        }
        const StructureFileSession saved = program->main.FileSession();
        program.reset();
        for (const bool gone : {false, true}) {
            if (gone)
                QVERIFY(QFile::remove(Path("rod.json")));
            RunningProgram second(false);
            ProgramSession session(second.windows);
            QSettings settings(ini, QSettings::IniFormat);
            session.Start(settings, false);
            const StructureFileSession restored = second.main.FileSession();
            QVERIFY(restored.view == saved.view);
            QCOMPARE(restored.deflectionPixels, 75);
            if (!gone) {
                QVERIFY2(second.errors.isEmpty(), qPrintable(second.errors.join('\n')));
                QCOMPARE(restored.path, Path("rod.json"));
                QCOMPARE(restored.files, saved.files);
                QCOMPARE(second.main.FileStructure()->name, std::string("rod"));
            } else {
                QCOMPARE(second.errors.size(), 1);
                QVERIFY(second.errors[0].contains(Path("rod.json")));
                QVERIFY(!second.main.FileStructure());
                QCOMPARE(second.variantSelector->ItemIndex(), 0);
                QCOMPARE(restored.files, QStringList{Path("space.json")});
            }
        }
    }
};

QTEST_MAIN(StructureFileWindowTest)
#include "structure_file_window_test.moc"
