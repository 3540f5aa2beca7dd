#include "model/VariantRuns.h"

#include <benchmark/benchmark.h>

namespace {

// One complete run of a structure as the "Start" button makes it: every chain's passes, the joint
// system where there is one, and the collection of the result table. Argument: the variant index.
// byGroups false: every chain swept step by step, as before the sweep by groups, for comparison.
void VariantRun(benchmark::State& state, bool byGroups)
{
    const ModelParams params;
    const FixedJointInputs inputs;
    VariantRuns runs(params, inputs);
    runs.Solver.SweepByGroups(byGroups);
    runs.w = 150; // between resonances, rad/s
    const int variant = static_cast<int>(state.range(0));
    for (auto _ : state) {
        runs.Run(variant);
        benchmark::DoNotOptimize(runs.Res.col[ResWn].data());
    }
    static const char* const names[7] = {"A", "B", "AB", "A+B", "a1b", "a2b", "a3b"};
    state.SetLabel(names[variant]);
}

void BM_VariantRun(benchmark::State& state)
{
    VariantRun(state, true);
}
BENCHMARK(BM_VariantRun)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_VariantRunStepByStep(benchmark::State& state)
{
    VariantRun(state, false);
}
BENCHMARK(BM_VariantRunStepByStep)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

} // namespace
