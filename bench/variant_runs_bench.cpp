#include "model/VariantRuns.h"

#include <benchmark/benchmark.h>

namespace {

// One complete run of a structure as the "Start" button makes it: every chain's passes, the joint
// system where there is one, and the collection of the result table. Argument: the variant index.
void BM_VariantRun(benchmark::State& state)
{
    const ModelParams params;
    const FixedJointInputs inputs;
    VariantRuns runs(params, inputs);
    runs.w = 150; // between resonances, rad/s
    const int variant = static_cast<int>(state.range(0));
    for (auto _ : state) {
        runs.Run(variant);
        benchmark::DoNotOptimize(runs.Res.col[ResWn].data());
    }
    state.SetLabel(Structures[variant].name);
}
BENCHMARK(BM_VariantRun)->DenseRange(0, VariantCount - 1)->Unit(benchmark::kMicrosecond);

} // namespace
