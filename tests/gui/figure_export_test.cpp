// Ctrl+S of the main window saves the picture as PNG, SVG or PDF, the vector files drawn by the
// same drawing as the bitmap; any widget is saved the same way.

#include "FullDisk.h"
#include "RunningProgram.h"

#include "display/RecordingCanvas.h"
#include "gui/WidgetFigure.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number of points of each polyline of a drawing: lines that go on from where the last one
// ended, with no pen change or other drawing between them, make one.
std::vector<int> PolylinesOf(const RecordingCanvas& canvas)
{
    std::vector<int> polylines;
    int points = 0;
    for (const CanvasCall& call : canvas.Calls()) {
        switch (call.kind) {
        case CallKind::LineTo:
            points = points == 0 ? 2 : points + 1;
            break;
        case CallKind::BrushColor:
        case CallKind::FontName:
        case CallKind::FontSize:
        case CallKind::FontColor:
            break; // the lines' pen stays
        default:
            if (points > 0)
                polylines.push_back(points);
            points = 0;
        }
    }
    if (points > 0)
        polylines.push_back(points);
    std::sort(polylines.begin(), polylines.end());
    return polylines;
}

std::vector<int> PolylinesOf(const QByteArray& svg)
{
    std::vector<int> polylines;
    static const QRegularExpression polyline(QStringLiteral("<polyline[^>]* points=\"([^\"]*)\""));
    for (const QRegularExpressionMatch& m : polyline.globalMatch(QString::fromUtf8(svg)))
        polylines.push_back(int(m.captured(1).split(' ', Qt::SkipEmptyParts).size()));
    std::sort(polylines.begin(), polylines.end());
    return polylines;
}

} // namespace

class FigureExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;
    QTemporaryDir dir;

    // The main window's Ctrl+S answered with path and the file type chosen.
    void SavePicture(const QString& path, const QString& filter = {})
    {
        program->prompts.savePath = path;
        program->prompts.savedFilter = filter;
        QTest::keyClick(&program->main, Qt::Key_S, Qt::ControlModifier);
    }

private slots:
    void init()
    {
        QVERIFY(StartProgram(program));
        program->ClickStart();
    }
    void cleanup() { program.reset(); }

    // The picture of a run redrawn on a recording canvas: its eight maxima lines are texts of
    // the SVG, and each run of lines one polyline with all its points, the curves' included;
    // the drawings hidden by a later one (the picture of a run before it) are not
    // in the file.
    void TheSvgHoldsTheDrawingsTextsAndPolylines_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("load");
        QTest::newRow("A, Qn") << 0 << 0;
        QTest::newRow("AB, Mk") << 2 << 2;
        QTest::newRow("a3b, Mb") << 6 << 1;
    }
    void TheSvgHoldsTheDrawingsTextsAndPolylines()
    {
        QFETCH(int, variant);
        QFETCH(int, load);
        MainWindow& ww = program->main;
        RunningProgram::Click(program->variantSelector, variant == 0 ? 1 : 0);
        RunningProgram::Click(program->variantSelector, variant);
        RunningProgram::Click(program->loadSelector, load);
        RecordingCanvas canvas;
        ww.DrawResponse(canvas);

        const QString path = dir.filePath("picture.svg");
        SavePicture(path);
        const QByteArray svg = Read(path);
        QVERIFY(program->errors.isEmpty());
        const QSize size = program->picture->PictureSize();
        QVERIFY(svg.contains(
            QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(size.width()).arg(size.height()).toUtf8()));

        const std::vector<RecordedText> texts = canvas.Texts();
        for (std::size_t k = texts.size() - 8; k < texts.size(); ++k) {
            QVERIFY2(texts[k].text.find("(max) = ") != std::string::npos, texts[k].text.c_str());
            QVERIFY2(svg.contains(">" + QByteArray::fromStdString(texts[k].text) + "</text>"),
                     texts[k].text.c_str());
        }
        const std::vector<int> polylines = PolylinesOf(canvas);
        QCOMPARE(PolylinesOf(svg), polylines);
        QVERIFY(polylines.back() > 80); // a curve along a rod of 83 segments
    }

    // A PDF page of the picture's size at 96 pixels an inch: 874 x 371 pixels, 655.5 x 278.25
    // points, whole points on the page.
    void ThePdfIsAPageOfThePicturesSize()
    {
        const QString path = dir.filePath("picture.pdf");
        SavePicture(path);
        const QByteArray pdf = Read(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        const QSize size = program->picture->PictureSize();
        QCOMPARE(size, QSize(874, 371));
        QVERIFY(pdf.contains("/MediaBox [0 0 656.000000 278.000000]"));
        QVERIFY(program->errors.isEmpty());
    }

    // The extension decides; without one of the three, the file type chosen; else PNG, which is
    // the picture's bitmap.
    void TheFormatFollowsTheExtensionThenTheChosenType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("png") << "a.png" << "SVG (*.svg)" << QByteArray("\x89PNG");
        QTest::newRow("SVG in capitals") << "a.SVG" << "PDF (*.pdf)" << QByteArray("<?xml");
        QTest::newRow("no extension, SVG chosen") << "a" << "SVG (*.svg)" << QByteArray("<?xml");
        QTest::newRow("other extension, PDF chosen")
            << "a.v2" << "PDF (*.pdf)" << QByteArray("%PDF");
        QTest::newRow("no extension, first type") << "a" << "" << QByteArray("\x89PNG");
    }
    void TheFormatFollowsTheExtensionThenTheChosenType()
    {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QByteArray, start);
        const QString path = dir.filePath(name);
        SavePicture(path, filter);
        const QByteArray bytes = Read(path);
        QVERIFY2(bytes.startsWith(start), bytes.left(8).constData());
        if (start.startsWith("\x89PNG"))
            QCOMPARE(QImage::fromData(bytes), program->picture->Picture());
        QVERIFY(program->errors.isEmpty());
    }

    // A folder that is not there or is a file: one message naming the file, and no file.
    void AVectorFileThatCannotBeWrittenIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("svg, no such folder") << "no-such-folder/picture.svg";
        QTest::newRow("pdf, folder is a file") << "file/picture.pdf";
    }
    void AVectorFileThatCannotBeWrittenIsReported()
    {
        QFETCH(QString, name);
        QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
        const QString path = dir.filePath(name);
        SavePicture(path);
        QCOMPARE(program->errors.size(), 1);
        QVERIFY2(program->errors[0].contains(path), qPrintable(program->errors[0]));
        QVERIFY(!QFile::exists(path));
    }

    void AnSvgOnAFullDiskKeepsTheOldFile()
    {
        FullDisk disk;
        if (!disk.Mounted())
            QSKIP(qPrintable(QString::fromStdString("no full disk to try: " + disk.Why())));
        const std::string oldSvg(20000, 's');
        disk.Keep("old.svg", oldSvg);
        disk.Fill();
        const QString path = QString::fromStdString(disk.Path("old.svg"));
        SavePicture(path);
        QCOMPARE(program->errors,
                 QStringList(QStringLiteral("Файл «%1» не удалось записать: на диске нет места.")
                                 .arg(path)));
        QCOMPARE(disk.Read("old.svg"), oldSvg);
    }

    // A widget as it shows: its label's text a text of the SVG; its PNG what it shows.
    void AWidgetIsSavedAsItShows()
    {
        QWidget source;
        auto* layout = new QVBoxLayout(&source);
        layout->addWidget(new QLabel(QStringLiteral("Wn at 120 rad/s")));
        source.resize(240, 60);
        RecordingPrompts& prompts = program->prompts;

        prompts.savePath = dir.filePath("widget.svg");
        QVERIFY(SaveWidgetFigure(prompts, &source, &source, "Save", "widget.png"));
        const QByteArray svg = Read(prompts.savePath);
        QVERIFY(svg.contains("viewBox=\"0 0 240 60\""));
        QVERIFY(svg.contains(">Wn at 120 rad/s</text>"));

        prompts.savePath = dir.filePath("widget.png");
        QVERIFY(SaveWidgetFigure(prompts, &source, &source, "Save", "widget.png"));
        QCOMPARE(QImage(prompts.savePath), source.grab().toImage());

        prompts.savePath = dir.filePath("widget.pdf");
        QVERIFY(SaveWidgetFigure(prompts, &source, &source, "Save", "widget.png"));
        QVERIFY(Read(prompts.savePath).startsWith("%PDF-"));
        QVERIFY(prompts.errors.isEmpty());
    }
};

QTEST_MAIN(FigureExportTest)
#include "figure_export_test.moc"
