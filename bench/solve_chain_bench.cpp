#include "model/ChainBuilders.h"

#include <benchmark/benchmark.h>

namespace {

const StructureLayout Cantilever = LayoutOf(Variant::A, ModelParams{});
const int Last = Cantilever.rods[0].lastIndex;

// The first rod of the program's model (84 records), loaded at record 30; with joints, its three
// node records 41, 62 and 83 are the joints of an influence pass.
K_SW LoadedRod(bool joints)
{
    K_SW sw;
    const ModelParams params;
    BuildRod(sw, params, Cantilever.rods[0]);
    sw.Elems[Cantilever.loadedRecord].HasLoad = true;
    sw.Elems[Cantilever.loadedRecord].Load[1] = params.Q;
    if (joints) {
        for (int r : Cantilever.rods[0].nodes)
            sw.Elems[r].IsJoint = true;
        sw.Flex = {RealMatrix(18, 19)};
    }
    return sw;
}

// byGroups false: the sweep step by step, as before the sweep by groups, for comparison.
void SolveChainBench(benchmark::State& state, bool joints, bool byGroups)
{
    K_SW sw = LoadedRod(joints);
    sw.SweepByGroups(byGroups);
    for (auto _ : state) {
        sw.SolveChain(Last, joints ? 1 : 0, 123.0);
        benchmark::DoNotOptimize(sw.Elems[0].Force[5]);
        if (joints)
            benchmark::DoNotOptimize(sw.Flex[0][0][0]);
    }
}
void BM_SolveChainPlain(benchmark::State& state)
{
    SolveChainBench(state, false, true);
}
BENCHMARK(BM_SolveChainPlain);

void BM_SolveChainPlainStepByStep(benchmark::State& state)
{
    SolveChainBench(state, false, false);
}
BENCHMARK(BM_SolveChainPlainStepByStep);

void BM_SolveChainInfluenceThreeJoints(benchmark::State& state)
{
    SolveChainBench(state, true, true);
}
BENCHMARK(BM_SolveChainInfluenceThreeJoints);

void BM_SolveChainInfluenceThreeJointsStepByStep(benchmark::State& state)
{
    SolveChainBench(state, true, false);
}
BENCHMARK(BM_SolveChainInfluenceThreeJointsStepByStep);

} // namespace
