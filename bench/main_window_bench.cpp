// The main window at the user's sizes: one key press that steps the frequency, runs the
// structure again and repaints the picture. Runs offscreen.
//
// Instructions of one key press to its finished repaint, counted by callgrind in the key's
// handler (the picture and the controls that changed are painted inside it; what the event loop
// paints after it is some 4 thousand more):
//   bench/instructions-per-call.sh build/bench/main_window_bench BM_CtrlPlusOnA3B \
//       'MainWindow::KeyDown(QKeyEvent const&)'
#include "CountingPrompts.h"

#include "gui/ImageView.h"
#include "gui/ProgramWindows.h"
#include "gui/RadioGroup.h"
#include "model/Structures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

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

// Ctrl+Plus and Ctrl+Minus in turn on "a3b", the frequency staying put: each press runs the
// structure at the new frequency and repaints the window, and the event loop then handles what
// the press left for it, as after a user's key.
void BM_CtrlPlusOnA3B(benchmark::State& state)
{
    ProgramWindows windows = ShownA3B();
    MainWindow& ww = *windows.main;
    bool up = true;
    for (auto _ : state) {
        if (up)
            PressCtrl(ww, Qt::Key_Plus, QStringLiteral("+"));
        else
            PressCtrl(ww, Qt::Key_Minus, QStringLiteral("-"));
        QApplication::processEvents();
        up = !up;
    }
    if (static_cast<CountingPrompts&>(*windows.prompts).errors > 0)
        state.SkipWithError("an error was reported");
}

// The response of "a3b" drawn again on the picture, without the run: the drawing's share of a
// key press.
void BM_DrawA3BResponse(benchmark::State& state)
{
    ProgramWindows windows = ShownA3B();
    MainWindow& ww = *windows.main;
    ImageView* picture = ww.findChild<ImageView*>("picture");
    for (auto _ : state)
        picture->Draw([&ww](Canvas& canvas) { ww.DrawResponse(canvas); });
}

} // namespace

BENCHMARK(BM_CtrlPlusOnA3B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawA3BResponse)->Unit(benchmark::kMillisecond);
