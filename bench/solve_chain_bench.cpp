#include "model/ChainBuilders.h"

#include <benchmark/benchmark.h>

namespace {

// The first rod of the program's model (84 records), loaded at record 30; with joints, its three
// node records 41, 62 and 83 are the joints of an influence pass.
K_SW LoadedRod(bool joints)
{
    K_SW sw;
    BuildRod(sw, ModelParams{}, 0, 0, 83, 1.0);
    sw.Elems[30].HasLoad = true;
    sw.Elems[30].Load[1] = 999.0;
    if (joints) {
        for (int r : {41, 62, 83})
            sw.Elems[r].IsJoint = true;
        sw.Flex = {RealMatrix(18, 19)};
    }
    return sw;
}

void BM_SolveChainPlain(benchmark::State& state)
{
    K_SW sw = LoadedRod(false);
    for (auto _ : state) {
        sw.SolveChain(83, 0, 123.0);
        benchmark::DoNotOptimize(sw.Elems[0].Force[5]);
    }
}
BENCHMARK(BM_SolveChainPlain);

void BM_SolveChainInfluenceThreeJoints(benchmark::State& state)
{
    K_SW sw = LoadedRod(true);
    for (auto _ : state) {
        sw.SolveChain(83, 1, 123.0);
        benchmark::DoNotOptimize(sw.Flex[0][0][0]);
    }
}
BENCHMARK(BM_SolveChainInfluenceThreeJoints);

} // namespace
