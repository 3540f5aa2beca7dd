// The frequency-response window at the user's sizes: drawing a sweep, hiding a curve, and
// cancelling a sweep of any size. Runs offscreen.
#include "CountingPrompts.h"

#include "gui/FrequencyResponseWindow.h"
#include "model/Structures.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

CountingPrompts prompts;

// Eight curves, each with resonance-like peaks and none zero, so that all eight are drawn.
class EightCurves : public PointEvaluator {
public:
    ResponsePoint Evaluate(double w) override
    {
        ResponsePoint p;
        p.w = w;
        p.ok = true;
        for (int q = 0; q < 8; ++q)
            p.maxima[q] = (q + 1) * 1e-3 / (std::fabs(std::sin(w / (50.0 + 10 * q))) + 1e-3);
        p.drivingPoint = 1 / std::sin(w / 50.0);
        return p;
    }
};

std::function<SweepSource()> EightCurveRuns()
{
    return [] { return SweepSource{RunSettings{}, [] { return std::make_unique<EightCurves>(); }}; };
}

std::function<SweepSource()> RunsOf(Variant variant)
{
    return [variant] {
        RunSettings s;
        s.variant = variant;
        return SweepSource{s, VariantEvaluatorFactory(s)};
    };
}

void WaitIdle(FrequencyResponseWindow& w)
{
    while (w.Busy())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A window shown with a sweep of eight curves, the default 2000 points unless told.
std::unique_ptr<FrequencyResponseWindow> SweptWindow(int points = 2000)
{
    auto w = std::make_unique<FrequencyResponseWindow>(prompts, EightCurveRuns(), nullptr);
    w->resize(1000, 760);
    w->Ui().points->setText(QString::number(points));
    w->show();
    w->Compute();
    WaitIdle(*w);
    QApplication::processEvents();
    return w;
}

// Drawing all eight curves of 2000 points anew (switching the unit re-plots every panel); with
// state.range(0) = 1 also painted into an image.
void BM_Plot2000PointsOf8Curves(benchmark::State& state)
{
    auto w = SweptWindow();
    for (auto _ : state) {
        w->Ui().hz->toggle();
        QApplication::processEvents();
        if (state.range(0))
            benchmark::DoNotOptimize(w->grab());
    }
}

// Drawing all eight curves anew for the longest sweeps the window takes, painted.
void BM_PlotALongSweep(benchmark::State& state)
{
    auto w = SweptWindow(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w->Ui().hz->toggle();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->grab());
    }
}

// Hiding or showing one curve; with state.range(0) = 1 also painted into an image.
void BM_HideOrShowOneCurve(benchmark::State& state)
{
    auto w = SweptWindow();
    for (auto _ : state) {
        w->Ui().shown[0]->toggle();
        QApplication::processEvents();
        if (state.range(0))
            benchmark::DoNotOptimize(w->grab());
    }
}

// From "Отмена" to an idle window (ready for the next computation), for sweeps of "a3b" of
// state.range(0) points, cancelled while computing.
void BM_CancelToIdle(benchmark::State& state)
{
    FrequencyResponseWindow w(prompts, RunsOf(Variant::A3B), nullptr);
    w.Ui().points->setText(QString::number(state.range(0)));
    for (auto _ : state) {
        w.Compute();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QElapsedTimer clock;
        clock.start();
        w.Ui().cancel->click();
        QApplication::processEvents();
        const bool idle = !w.Busy() && w.Ui().compute->isEnabled();
        state.SetIterationTime(clock.nsecsElapsed() * 1e-9);
        if (!idle)
            state.SkipWithError("not idle after Cancel");
        // What the cancelled sweep computed arrives and is drawn; not part of the time.
        while (w.Cancelling())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (prompts.errors > 0)
            state.SkipWithError("an error was reported");
    }
}

} // namespace

BENCHMARK(BM_Plot2000PointsOf8Curves)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotALongSweep)->Arg(20000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HideOrShowOneCurve)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancelToIdle)->Arg(2000)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
