// The frequency response opened with F6, and the export shortcuts: the listing to the clipboard
// and to CSV, the picture to PNG.

#include "RunningProgram.h"

#include "gui/FileExport.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/ResponseChartView.h"
#include "display/NumberText.h"
#include "gui/TSSS.h"

#include <QChart>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

class ExportsAndF6Test : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;
    QTemporaryDir dir;
    QString savePath; // what the save dialog answers; empty: the user cancelled
    SavePathChooser previousChooser;

    void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window, key, modifiers);
    }

private slots:
    void init()
    {
        QVERIFY(StartProgram(program));
        previousChooser = SetSavePathChooser(
            [this](QWidget*, const QString&, const QString&, const QString&) { return savePath; });
    }
    void cleanup()
    {
        SetSavePathChooser(previousChooser);
        program.reset();
    }

    void F6OpensTheResponseAndAClickRunsTheMainWindowThere()
    {
        Tww& ww = program->ww;
        QVERIFY(ww.L6->isVisible());
        QCOMPARE(ww.L6->text(), QStringLiteral("F6 - Частотная характеристика"));
        Press(&ww, Qt::Key_F6);
        FrequencyResponseWindow* response = ww.FrequencyResponse();
        QVERIFY(response && response->isVisible());
        QCOMPARE(response->eTo->text(), QStringLiteral("1000"));
        QCOMPARE(response->ePoints->text(), QStringLiteral("2000"));

        response->ePoints->setText("30");
        response->Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!response->Busy(), 30000);
        QCOMPARE(response->Points().size(), size_t(30));

        response->resize(900, 500);
        QVERIFY(QTest::qWaitForWindowExposed(response));
        const QPoint at = response->ChartView->chart()->plotArea().center().toPoint();
        const double chosen = response->ChartView->chart()->mapToValue(at).x();
        QTest::mouseClick(response->ChartView->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(ww.Ew->text(), QString::fromStdString(FormatGeneral(chosen, '.')));
        QCOMPARE(ww.w, TextToFloat(ww.Ew->text().toStdString(), '.'));
        QCOMPARE(program->DataRows(), 84);
        QVERIFY(program->errors.isEmpty());
    }

    void ListingCopiesForASpreadsheetWithTheLocaleSeparator()
    {
        LocaleScope comma(CommaLocale());
        RunningProgram::Click(program->ww.VAB, 2); // "AB"
        Press(&program->ww, Qt::Key_F4);
        Press(&program->SSS, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 84 + 84);
        QCOMPARE(lines[0], QStringLiteral("rod\tn\tx\tWn\tVb\tMb\tNn\tMk\tVk\tWk\tNk"));
        QVERIFY(lines[85].startsWith("2\t0\t0\t"));
        QVERIFY(lines[40].contains(','));
        QVERIFY(!lines[40].contains('.'));
    }

    void ListingSavesCsvAndReportsWhatCannotBeSaved()
    {
        savePath = dir.filePath("result.csv");
        Press(&program->ww, Qt::Key_F4);
        Press(&program->SSS, Qt::Key_S, Qt::ControlModifier); // before any run
        QCOMPARE(program->errors.size(), 1);
        QVERIFY(!QFile::exists(savePath));

        program->ClickStart();
        Press(&program->ww, Qt::Key_F4);
        Press(&program->SSS, Qt::Key_S, Qt::ControlModifier);
        QFile file(savePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines[0], QByteArray("rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk"));
        QCOMPARE(lines.size(), 1 + 84 + 1);

        savePath = dir.filePath("no-such-folder/result.csv");
        Press(&program->SSS, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(program->errors.size(), 2);
        QVERIFY(program->errors[1].contains("no-such-folder/result.csv"));
        QVERIFY(!QFile::exists(savePath));
    }

    void MainWindowSavesThePictureAsPng()
    {
        program->ClickStart();
        savePath = QString(); // cancelled: nothing happens
        Press(&program->ww, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(program->errors.isEmpty());

        savePath = dir.filePath("picture.png");
        Press(&program->ww, Qt::Key_S, Qt::ControlModifier);
        QImage saved(savePath);
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.size(), program->ww.Im->Picture().size());
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 program->ww.Im->Picture().convertToFormat(QImage::Format_RGB32));
        QVERIFY(program->errors.isEmpty());
    }
};

QTEST_MAIN(ExportsAndF6Test)
#include "exports_and_f6_test.moc"
