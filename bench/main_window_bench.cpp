// The main window at the user's sizes: one key press that steps the frequency, runs the
// structure again and repaints the picture. Runs offscreen.
//
// The goal: one key press on "a3b" to its finished repaint in at most 6 million instructions.
// callgrind counts them in the key's handler, which paints the picture and the controls that
// changed; what the event loop paints after it is some 4 thousand more:
//   bench/instructions-per-call.sh build/bench/main_window_bench BM_CtrlPlusRisingOnA3B "$key"
// with key='MainWindow::KeyDown(QKeyEvent const&)'.
#include "CountingPrompts.h"

#include "display/ResponsePlot.h"
#include "gui/ImageView.h"
#include "gui/ProgramWindows.h"
#include "gui/RadioGroup.h"
#include "model/Structures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {


// The program's windows, the main one shown with a run of "a3b" drawn.
ProgramWindows ShownA3B()
{
    ProgramWindows windows = CreateProgramWindows(std::make_unique<CountingPrompts>());
    windows.main->show();
    QApplication::processEvents();
    windows.main->findChild<RadioGroup*>("variantSelector")->Item(IndexOf(Variant::A3B))->click();
    QApplication::processEvents();
    return windows;
}

// Sends key with Ctrl to the focused control of the main window, as a user's key press arrives.
void PressCtrl(MainWindow& ww, Qt::Key key, const QString& text)
{
    QWidget* focused = ww.focusWidget() ? ww.focusWidget() : &ww;
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
    QApplication::sendEvent(focused, &press);
}

// One key press as a user's arrives, and what the event loop then paints.
void PressAndRepaint(MainWindow& ww, bool up)
{
    if (up)
        PressCtrl(ww, Qt::Key_Plus, QStringLiteral("+"));
    else
        PressCtrl(ww, Qt::Key_Minus, QStringLiteral("-"));
    QApplication::processEvents();
}

// Ctrl+Plus and Ctrl+Minus in turn on "a3b", the frequency staying put: each press runs the
// structure at the new frequency and repaints the window. The picture's numbers of every
// frequency have been written before.
void BM_CtrlPlusOnA3B(benchmark::State& state)
{
    ProgramWindows windows = ShownA3B();
    MainWindow& ww = *windows.main;
    bool up = true;
    for (auto _ : state) {
        PressAndRepaint(ww, up);
        up = !up;
    }
    if (static_cast<CountingPrompts&>(*windows.prompts).errors > 0)
        state.SkipWithError("an error was reported");
}

// Ctrl+Plus alone, the frequency rising by 1 rad/s a press from 0: every press brings maxima
// the picture has not written before, as when a user steps through a range.
void BM_CtrlPlusRisingOnA3B(benchmark::State& state)
{
    ProgramWindows windows = ShownA3B();
    MainWindow& ww = *windows.main;
    for (auto _ : state)
        PressAndRepaint(ww, true);
    if (static_cast<CountingPrompts&>(*windows.prompts).errors > 0)
        state.SkipWithError("an error was reported");
}

// The responses of "a3b" at two frequencies drawn in turn on the picture, without the runs: the
// drawing's share of a key press.
void BM_DrawA3BResponse(benchmark::State& state)
{
    ProgramWindows windows = ShownA3B();
    MainWindow& ww = *windows.main;
    std::array<ResultTable, 2> runs;
    for (ResultTable& run : runs) {
        PressAndRepaint(ww, true);
        run = ww.Results();
    }
    ImageView* picture = ww.findChild<ImageView*>("picture");
    ResponseInput in;
    in.schematic = ww.PictureInput();
    in.clientWidth = ww.width();
    SchematicGeometry geometry;
    std::size_t k = 0;
    for (auto _ : state)
        picture->Draw([&](Canvas& canvas) { DrawResponse(canvas, runs[k++ % 2], in, geometry); });
}

} // namespace

BENCHMARK(BM_CtrlPlusOnA3B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlPlusRisingOnA3B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawA3BResponse)->Unit(benchmark::kMillisecond);
