// On a screen scaled by 2 the main picture holds two pixels per control pixel each way, so that
// its lines and texts are sharp, while the drawing keeps the control's own coordinates.

#include "RunningProgram.h"

#include <QApplication>

#include <memory>

class ScaledScreenTest : public QObject {
    Q_OBJECT

private slots:
    void PictureIsDrawnAtTheDevicePixelRatio()
    {
        std::unique_ptr<RunningProgram> program;
        QVERIFY(StartProgram(program));
        MainWindow& ww = program->main;
        QCOMPARE(ww.devicePixelRatioF(), 2.0);
        program->ClickStart();
        QVERIFY(program->errors.isEmpty());
        const QImage& picture = program->picture->Picture();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), program->picture->size() * 2);

        // What the screen shows: a picture drawn at 1x and enlarged is made of uniform 2x2
        // blocks; drawn at 2x, the slanted curves and the texts are not.
        const QImage shown = program->picture->grab().toImage();
        QCOMPARE(shown.size(), program->picture->size() * 2);
        int finerBlocks = 0;
        for (int y = 0; y + 1 < shown.height(); y += 2)
            for (int x = 0; x + 1 < shown.width(); x += 2) {
                const QRgb p = shown.pixel(x, y);
                if (shown.pixel(x + 1, y) != p || shown.pixel(x, y + 1) != p ||
                    shown.pixel(x + 1, y + 1) != p)
                    ++finerBlocks;
            }
        QVERIFY(finerBlocks > 1000);
    }

    // Runs drawn over the pictures of runs before leave the pixels of one drawing of the last
    // run at the doubled ratio too.
    void RunAfterRunLeavesThePixelsOfOneDrawing()
    {
        std::unique_ptr<RunningProgram> program;
        QVERIFY(StartProgram(program));
        program->StepThroughA3B();
        QVERIFY(program->errors.isEmpty());
        QCOMPARE(program->picture->Picture().devicePixelRatio(), 2.0);
        QCOMPARE(program->picture->Picture(), program->FreshResponsePicture());
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    ScaledScreenTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "scaled_screen_test.moc"
