// The frequency response opened with F6, and the export shortcuts: the listing to the clipboard
// and to CSV, the picture to PNG.

#include "FullDisk.h"
#include "RunningProgram.h"

#include "gui/FileExport.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/ResponseChartView.h"
#include "display/NumberText.h"
#include "gui/ListingWindow.h"
#include "model/Structures.h"
#include "gui/RadioGroup.h"

#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Drives the program as a user would, by keys, clicks and prompts answered in advance, and checks
// what reaches the clipboard, the saved files and the list of errors. Each test works on a fresh
// RunningProgram, so results, open windows and recorded errors start empty and errors can be
// counted exactly. A save test sets prompts.savePath first and then presses Ctrl+S in the window
// that exports. The listing and the picture need a run before they are saved, and the response
// needs a finished sweep.
class ExportsAndF6Test : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;
    // Shared by all tests, as Qt Test calls every slot on one object; hence each test uses file
    // names of its own.
    QTemporaryDir dir;

    void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window, key, modifiers);
    }

private slots:
    void init()
    {
        // Waits for the main window to become active, as the key presses go to its shortcuts; if
        // this fails, Qt Test does not run the test function.
        QVERIFY(StartProgram(program));
    }
    void cleanup()
    {
        // Needed before the next init: the assignment there builds the new program before it
        // destroys the old one, whose LocaleScope would then put the earlier locale back over the
        // new program's.
        program.reset();
    }

    void F6OpensTheResponseAndAClickRunsTheMainWindowThere()
    {
        MainWindow& ww = program->main;
        QVERIFY(program->responseHint->isVisible());
        QCOMPARE(program->responseHint->text(), QStringLiteral("F6 - Частотная характеристика"));
        Press(&ww, Qt::Key_F6);
        FrequencyResponseWindow* response = program->later.FrequencyResponse();
        QVERIFY(response && response->isVisible());
        QCOMPARE(response->Ui().to->text(), QStringLiteral("1000"));
        QCOMPARE(response->Ui().points->text(), QStringLiteral("2000"));

        response->Ui().points->setText("30");
        // The sweep goes on after this call returns, so the points are read only once Busy() is
        // false; the wait keeps the event loop turning.
        response->Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!response->Busy(), 30000);
        QCOMPARE(response->Points().size(), size_t(30));

        // The chart needs its final size and a shown window before pixels are mapped to
        // frequencies.
        response->resize(900, 500);
        QVERIFY(QTest::qWaitForWindowExposed(response));
        // The structure changed after the sweep: the click sets it back to the curves' one.
        RunningProgram::Click(program->variantSelector, Variant::A2B);
        ResponseChartView* panel = response->Ui().panels[0];
        // Rounded to a whole pixel first, so that the frequency worked out below is that of the
        // pixel clicked, not of the exact centre.
        const QPoint at = panel->chart()->plotArea().center().toPoint();
        const double chosen = panel->chart()->mapToValue(at).x();
        // What one pixel is worth on the frequency axis, the tolerance for the frequency the click
        // sets.
        const double pixel = panel->chart()->mapToValue(at + QPoint(1, 0)).x() - chosen;
        QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(program->variantSelector->ItemIndex(), int(Variant::A));
        // The frequency to the digits a pixel tells, whole in the field.
        QVERIFY2(std::fabs(ww.RunFrequency() - chosen) <= pixel, qPrintable(program->frequencyField->text()));
        QVERIFY2(program->frequencyField->text().size() <= 4, qPrintable(program->frequencyField->text()));
        // Few characters may still be too wide, so the text is also measured in the field's own
        // font.
        QVERIFY(program->frequencyField->fontMetrics().horizontalAdvance(program->frequencyField->text()) < program->frequencyField->contentsRect().width());
        // The run uses the number the field shows, with no further digits kept out of sight.
        QCOMPARE(ww.RunFrequency(), TextToFloat(program->frequencyField->text().toStdString(), '.'));
        // Start is not pressed in this test, so these records come from the clicks alone.
        QCOMPARE(program->DataRows(), 84);
        QVERIFY(program->errors.isEmpty());
    }

    // Ranges whose step or ratio overflows, or whose points coincide, are refused before any
    // computing starts, with the message of the command line's check.
    void F6RefusesRangesWithoutDistinctFiniteFrequencies_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("points");
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<QString>("message");
        // The ratio 1 / 1e-320 is 1e320, above the largest double, about 1.8e308.
        QTest::newRow("log from a denormal") << "1e-320" << "1" << "5" << true
                                             << QStringLiteral("Поле «w от»: при лог. шаге отношение");
        // The step would overflow too, as 1e308 - (-1e308) is 2e308, but the message expected is
        // the one about the sign.
        QTest::newRow("a negative frequency, as the command line refuses it")
            << "-1e308" << "1e308" << "5" << false
            << QStringLiteral("Поле «w от»: «-1e308» — нужна частота 0 или больше (рад/с).");
        // Doubles just above 1 lie about 2.2e-16 apart, so this range holds only some six of them
        // for 2000 points.
        QTest::newRow("points that coincide")
            << "1" << "1.000000000000001" << "2000" << false
            << QStringLiteral("Поле «точек»: диапазон слишком узок для 2000");
    }
    void F6RefusesRangesWithoutDistinctFiniteFrequencies()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, points);
        QFETCH(bool, logarithmic);
        QFETCH(QString, message);
        Press(&program->main, Qt::Key_F6);
        FrequencyResponseWindow* response = program->later.FrequencyResponse();
        QVERIFY(response);
        response->Ui().from->setText(from);
        response->Ui().to->setText(to);
        response->Ui().points->setText(points);
        response->Ui().logSpacing->setChecked(logarithmic);
        response->Compute();
        // Checked without waiting: a refusal is complete when Compute returns.
        QVERIFY(!response->Busy());
        QCOMPARE(program->errors.size(), 1);
        // The rows give only the start of each message, so the rest of its wording is left open.
        QVERIFY2(program->errors[0].startsWith(message), qPrintable(program->errors[0]));
        QVERIFY(response->Points().empty());
    }

    void ListingCopiesForASpreadsheetWithTheLocaleSeparator()
    {
        // Laid over the program's own full-stop locale, and undone when the function returns,
        // before cleanup.
        LocaleScope comma(CommaLocale());
        RunningProgram::Click(program->variantSelector, 2); // "AB"
        Press(&program->main, Qt::Key_F4);
        Press(&program->listing, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 84 + 84);
        QCOMPARE(lines[0], QStringLiteral("rod\tn\tx\tWn\tVb\tMb\tNn\tMk\tVk\tWk\tNk"));
        QVERIFY(lines[85].startsWith("2\t0\t0\t"));
        // A record from inside the first rod. Its fields are parted by tabs, so a comma in it can
        // only be a decimal one.
        QVERIFY(lines[40].contains(','));
        QVERIFY(!lines[40].contains('.'));
    }

    void ListingSavesCsvAndReportsWhatCannotBeSaved()
    {
        program->prompts.savePath = dir.filePath("result.csv");
        Press(&program->main, Qt::Key_F4);
        Press(&program->listing, Qt::Key_S, Qt::ControlModifier); // before any run
        // F4 alone gives nothing to save: the save ends in an error and creates no file.
        QCOMPARE(program->errors.size(), 1);
        QVERIFY(!QFile::exists(program->prompts.savePath));

        program->ClickStart();
        Press(&program->main, Qt::Key_F4);
        Press(&program->listing, Qt::Key_S, Qt::ControlModifier);
        QFile file(program->prompts.savePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines[0], QByteArray("rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk"));
        // The header, 84 records and the empty piece after the last newline, which this split
        // keeps, unlike the clipboard test's.
        QCOMPARE(lines.size(), 1 + 84 + 1);

        program->prompts.savePath = dir.filePath("no-such-folder/result.csv");
        Press(&program->listing, Qt::Key_S, Qt::ControlModifier);
        // The second error in all; the first came from the save before the run.
        QCOMPARE(program->errors.size(), 2);
        QVERIFY(program->errors[1].contains("no-such-folder/result.csv"));
        QVERIFY(!QFile::exists(program->prompts.savePath));
    }

    void MainWindowSavesThePictureAsPng()
    {
        program->ClickStart();
        program->prompts.savePath = QString(); // cancelled: nothing happens
        Press(&program->main, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(program->errors.isEmpty());

        program->prompts.savePath = dir.filePath("picture.png");
        Press(&program->main, Qt::Key_S, Qt::ControlModifier);
        QImage saved(program->prompts.savePath);
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.size(), program->picture->Picture().size());
        // Images of different formats compare as unequal, and the PNG may load in another format
        // than the one drawn, so both are converted.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 program->picture->Picture().convertToFormat(QImage::Format_RGB32));
        QVERIFY(program->errors.isEmpty());
    }

    // A FIFO's reader gets the listing; a device node stays, and its refusal is reported.
    void SavesIntoAFifoOrADeviceWriteToItAndReportItsRefusal()
    {
        program->ClickStart();
        Press(&program->main, Qt::Key_F4);
        const std::string fifo = dir.filePath("fifo.csv").toStdString();
        QCOMPARE(mkfifo(fifo.c_str(), 0600), 0);
        std::string got;
        // Opening a FIFO blocks until its other end is opened, so the reader needs a thread of its
        // own, started before the save. It reads until the writer closes.
        std::thread reader([&] {
            std::ifstream file(fifo, std::ios::binary);
            got.assign(std::istreambuf_iterator<char>(file), {});
        });
        program->prompts.savePath = QString::fromStdString(fifo);
        Press(&program->listing, Qt::Key_S, Qt::ControlModifier);
        // Until the join, got belongs to the reader's thread; reading it earlier would be a data
        // race.
        reader.join();
        QVERIFY(program->errors.isEmpty());
        QCOMPARE(QByteArray::fromStdString(got).split('\n').size(), 1 + 84 + 1);
        QVERIFY(got.rfind("rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk\n", 0) == 0);
        struct stat node {};
        // Saving by renaming a finished temporary file over the path would have left a regular
        // file here.
        QVERIFY(stat(fifo.c_str(), &node) == 0 && S_ISFIFO(node.st_mode));

        const std::string full = dir.filePath("full.png").toStdString();
        // Without the right to make the node the test stops here as skipped, with the FIFO part
        // already checked.
        if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("making device nodes needs root");
        program->prompts.savePath = QString::fromStdString(full);
        Press(&program->main, Qt::Key_S, Qt::ControlModifier);
        // Compares the whole list, so it also proves that this save reported exactly one error.
        QCOMPARE(program->errors,
                 QStringList(QStringLiteral("Файл «%1» не удалось записать: на диске нет места.")
                                 .arg(program->prompts.savePath)));
        QVERIFY(stat(full.c_str(), &node) == 0 && S_ISCHR(node.st_mode));
    }

    // Each save on a full disk says why, naming the file, and leaves the old file byte for byte.
    void SavesOnAFullDiskKeepTheOldFileAndSayWhy()
    {
        FullDisk disk;
        if (!disk.Mounted())
            QSKIP(qPrintable(QStringLiteral("no full disk to try: ") +
                             QString::fromStdString(disk.Why())));
        const std::string oldCsv = "rod,n,x\n1,0,0\n";
        const std::string oldPng(11000, 'p');
        // The old files have to be written before Fill takes up the room.
        disk.Keep("old.csv", oldCsv);
        disk.Keep("old.png", oldPng);
        disk.Fill();
        const QString csvPath = QString::fromStdString(disk.Path("old.csv"));
        const QString pngPath = QString::fromStdString(disk.Path("old.png"));

        program->ClickStart();
        // Stays in force for two saves, the listing's and the response's, so both aim at the same
        // old file.
        program->prompts.savePath = csvPath;
        Press(&program->main, Qt::Key_F4);
        Press(&program->listing, Qt::Key_S, Qt::ControlModifier);

        Press(&program->main, Qt::Key_F6);
        FrequencyResponseWindow* response = program->later.FrequencyResponse();
        QVERIFY(response);
        response->Ui().points->setText("20");
        response->Compute();
        // The response can be saved only after its sweep has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!response->Busy(), 30000);
        QCOMPARE(response->Points().size(), size_t(20));
        Press(response, Qt::Key_S, Qt::ControlModifier);

        program->prompts.savePath = pngPath;
        Press(&program->main, Qt::Key_S, Qt::ControlModifier);

        const QString why = QStringLiteral("Файл «%1» не удалось записать: на диске нет места.");
        // One error for each save, in the order they were made: listing, response, picture.
        QCOMPARE(program->errors, QStringList({why.arg(csvPath), why.arg(csvPath), why.arg(pngPath)}));
        QCOMPARE(disk.Read("old.csv"), oldCsv);
        QCOMPARE(disk.Read("old.png"), oldPng);
        // The exact set of names shows that no partly written or temporary file stays behind.
        QCOMPARE(disk.Names(), (std::set<std::string>{"old.csv", "old.png", FullDisk::Filler}));
    }
};

// The class is defined in a .cpp file, so its moc output is included below; without that the
// Q_OBJECT members would have no definitions.
QTEST_MAIN(ExportsAndF6Test)
#include "exports_and_f6_test.moc"
