// The windows beside the main one: each stays in front of it (a transient window of it) and
// modeless, and F6 opens where it hides as little of the main window as the screen allows.

#include "RunningProgram.h"

#include "gui/FrequencyResponseWindow.h"
#include "gui/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryFile>
#include <QWindow>

#include <memory>

namespace {

long long Overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : 1LL * both.width() * both.height();
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;

private slots:
    void cleanup() { program.reset(); }

    void PlacedBesideTheMainWindow_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1920, 1040);
        QTest::newRow("room on the right")
            << screen << QRect(0, 0, 880, 640) << QSize(990, 600) << QRect(880, 0, 990, 600);
        QTest::newRow("room on the left only")
            << screen << QRect(1000, 100, 880, 640) << QSize(990, 600) << QRect(10, 100, 990, 600);
        QTest::newRow("room below only")
            << QRect(0, 0, 1280, 1400) << QRect(100, 0, 880, 640) << QSize(990, 600)
            << QRect(100, 640, 990, 600);
        QTest::newRow("room above only")
            << QRect(0, 0, 1280, 1400) << QRect(100, 760, 880, 640) << QSize(990, 600)
            << QRect(100, 160, 990, 600);
        // 1280 by 800: on the right 390 columns are free, below 160 rows; the bottom right
        // corner hides 600 x 440 pixels, beside it 600 x 600, below 880 x 440.
        QTest::newRow("no room: the bottom right corner hides least")
            << QRect(0, 0, 1280, 800) << QRect(10, 0, 880, 640) << QSize(990, 600)
            << QRect(290, 200, 990, 600);
        QTest::newRow("no room on a second screen: its bottom right corner")
            << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 880, 640) << QSize(990, 600)
            << QRect(2210, 424, 990, 600);
        // Centred on the screen: a top corner hides 470 x 280 pixels, any side more.
        QTest::newRow("no room around a centred main window: a top corner")
            << QRect(0, 0, 1920, 1080) << QRect(520, 320, 880, 460) << QSize(990, 600)
            << QRect(930, 0, 990, 600);
        QTest::newRow("larger than the screen: shrunk to it")
            << QRect(0, 0, 800, 600) << QRect(0, 0, 880, 640) << QSize(990, 700)
            << QRect(0, 0, 800, 600);
    }

    void PlacedBesideTheMainWindow()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, mainFrame);
        QFETCH(QSize, frame);
        QFETCH(QRect, expected);
        const QRect placed = PlaceBesideMainWindow(screen, mainFrame, frame);
        QCOMPARE(placed, expected);
        QVERIFY(screen.contains(placed));
    }

    // Under a window manager a window without a parent falls behind the main window on the
    // first click there.
    // A remembered position is kept where the window lies on a screen; otherwise the window is
    // brought onto the screen that holds most of it (else the nearest), wholly where it fits.
    void RememberedPositionsStayOnTheScreens_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("remembered");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("expected");
        const QList<QRect> one = {QRect(0, 0, 1280, 800)};
        const QList<QRect> two = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
        const QSize main(876, 470);
        QTest::newRow("on the screen: kept") << one << QPoint(100, 50) << main << QPoint(100, 50);
        QTest::newRow("far right and down: the bottom right corner")
            << one << QPoint(5000, 3000) << main << QPoint(404, 330);
        QTest::newRow("far left and up: the top left corner")
            << one << QPoint(-5000, -3000) << main << QPoint(0, 0);
        QTest::newRow("half off the right edge: moved in")
            << one << QPoint(1000, 100) << main << QPoint(404, 100);
        QTest::newRow("at int's ends")
            << one << QPoint(2147483647, -2147483647 - 1) << main << QPoint(404, 0);
        QTest::newRow("larger than the screen: its title bar at the top left")
            << QList<QRect>{QRect(0, 0, 800, 600)} << QPoint(300, 300) << main << QPoint(0, 130);
        QTest::newRow("on the second screen: kept")
            << two << QPoint(2000, 500) << main << QPoint(2000, 500);
        QTest::newRow("mostly on the second screen: moved into it")
            << two << QPoint(1800, 700) << main << QPoint(1920, 554);
        QTest::newRow("beyond the second screen: into the nearest")
            << two << QPoint(9000, 200) << main << QPoint(2324, 200);
        QTest::newRow("below both, nearer the first")
            << two << QPoint(100, 5000) << main << QPoint(100, 570);
    }
    void RememberedPositionsStayOnTheScreens()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, remembered);
        QFETCH(QSize, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(OnAvailableScreen(screens, remembered, frame), expected);
    }

    void EveryOtherWindowStaysInFrontOfTheMainWindow()
    {
        QVERIFY(StartProgram(program));
        MainWindow& ww = program->main;
        QTest::keyClick(&ww, Qt::Key_F6);
        QVERIFY(program->later.FrequencyResponse());
        const std::pair<const char*, QWidget*> windows[] = {
            {"listing", &program->listing},
            {"hinge", &program->hinge},
            {"compliances", &program->compliances},
            {"frequency response", program->later.FrequencyResponse()},
        };
        for (const auto& [name, window] : windows) {
            window->show();
            QVERIFY2(QTest::qWaitForWindowExposed(window), name);
            QVERIFY2(window->isWindow(), name);
            QVERIFY2(window->parentWidget() == &ww, name);
            QVERIFY2(window->windowHandle()->transientParent() == ww.windowHandle(), name);
            QVERIFY2(window->windowModality() == Qt::NonModal, name);
            window->hide();
        }
    }

    void F6HidesAsLittleOfTheMainWindowAsTheScreenAllows()
    {
        QVERIFY(StartProgram(program));
        MainWindow& ww = program->main;
        ww.move(0, 0); // as a user moves it aside
        QTest::keyClick(&ww, Qt::Key_F6);
        FrequencyResponseWindow* response = program->later.FrequencyResponse();
        QVERIFY(response && QTest::qWaitForWindowExposed(response));
        const QRect available = ww.screen()->availableGeometry();
        const QRect mainFrame = ww.frameGeometry();
        const QRect frame = response->frameGeometry();
        QVERIFY(available.contains(frame));
        // A full-HD screen leaves room beside the main window at its top-left corner.
        QCOMPARE(Overlap(frame, mainFrame), 0LL);
        QCOMPARE(response->size(), QSize(1000, 760));
    }
};

// One screen of 1920 by 1080 pixels, with window frames.
int main(int argc, char* argv[])
{
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    screens.write(R"({"windowFrameMargins": true, "screens": [{"name": "FullHD", "x": 0, "y": 0,
                    "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1}]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication application(argc, argv);
    WindowPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "window_placement_test.moc"
