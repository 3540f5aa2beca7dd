#include "model/ChainBuilders.h"
#include "tests/solver/SolverFixtures.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

const StructureLayout Cantilever = LayoutOf(Variant::A, ModelParams{});
const int Last = Cantilever.rods[0].lastIndex;

// The first rod of the program's model (84 records), loaded at record 30; with joints, its three
// node records 41, 62 and 83 are the joints of an influence pass.
SteppedSolver LoadedRod(bool joints)
{
    const ModelParams params;
    Chain rod = BuildRod(params, Cantilever.rods[0]);
    rod.records[Cantilever.loadedRecord].HasLoad = true;
    rod.records[Cantilever.loadedRecord].Load[1] = params.Q;
    if (joints)
        for (int r : Cantilever.rods[0].nodes)
            rod.records[r].IsJoint = true;
    return HoldingChain(std::move(rod));
}

// byGroups false: the sweep step by step, as before the sweep by groups, for comparison.
void SolveChainBench(benchmark::State& state, bool joints, bool byGroups)
{
    SteppedSolver sw = LoadedRod(joints);
    sw.SweepByGroups(byGroups);
    for (auto _ : state) {
        sw.SolveChain(Last, joints ? 1 : 0, 123.0);
        benchmark::ClobberMemory();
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
