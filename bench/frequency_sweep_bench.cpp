#include "model/FrequencyResponse.h"
#include "model/VariantRuns.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

RunSettings A3B()
{
    RunSettings s;
    s.variant = Variant::A3B;
    return s;
}

// One run of "a3b" as the main window makes it (one set of runs kept from run to run): five
// chains, the joint system, two collections.
void BM_SingleRunA3B(benchmark::State& state)
{
    const RunSettings s = A3B();
    double w = 100;
    VariantRuns runs(s.params, s.joints);
    for (auto _ : state) {
        runs.w = w;
        benchmark::DoNotOptimize(runs.Run(s.variant));
        w += 1e-3;
    }
}
BENCHMARK(BM_SingleRunA3B)->Unit(benchmark::kMillisecond);

// 2,000 points of "a3b" from 0 to 1000 rad/s; the per-point time is reported as a counter.
void BM_SweepA3B(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const auto ws = SweepFrequencies({0, 1000, 2000, false});
    const auto factory = VariantEvaluatorFactory(A3B());
    for (auto _ : state) {
        SweepControl control;
        auto points = RunSweep(ws, factory, threads, control);
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["per_point"] = benchmark::Counter(
        static_cast<double>(ws.size()), benchmark::Counter::kIsIterationInvariantRate |
                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_SweepA3B)
    ->Arg(1)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

} // namespace
