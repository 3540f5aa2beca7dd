#include "model/Structures.h"
#include "model/VariantRuns.h"

#include <benchmark/benchmark.h>

#include <string>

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
    const Variant variant = VariantAt(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(runs.Run(variant));
    }
    state.SetLabel(DescriptionOf(variant).name);
}

void BM_VariantRun(benchmark::State& state)
{
    VariantRun(state, true);
}
BENCHMARK(BM_VariantRun)->DenseRange(0, VariantCount - 1)->Unit(benchmark::kMicrosecond);

// The same run of "a3b", the largest structure, with every segment cut into k (the argument):
// the cost grows linearly with k.
void BM_A3BRefined(benchmark::State& state)
{
    ModelParams params;
    params.refine = static_cast<int>(state.range(0));
    const FixedJointInputs inputs;
    VariantRuns runs(params, inputs);
    runs.w = 150;
    for (auto _ : state)
        benchmark::DoNotOptimize(runs.Run(Variant::A3B));
    state.SetLabel("records " + std::to_string(runs.Run(Variant::A3B).table.Rows()));
}
BENCHMARK(BM_A3BRefined)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_VariantRunStepByStep(benchmark::State& state)
{
    VariantRun(state, false);
}
BENCHMARK(BM_VariantRunStepByStep)->DenseRange(0, VariantCount - 1)->Unit(benchmark::kMicrosecond);

} // namespace
