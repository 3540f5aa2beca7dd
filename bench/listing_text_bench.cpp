// The listing text of a run, as F4 and ksw-cli's default output write it: nine numbers a line.
#include "display/ListingText.h"
#include "display/NumberText.h"
#include "model/VariantRuns.h"

#include <benchmark/benchmark.h>

namespace {

// The table of one run of "a3b" at 150 rad/s, its maxima in row 0.
ResultTable A3BTable()
{
    const ModelParams params;
    const FixedJointInputs inputs;
    VariantRuns runs(params, inputs);
    runs.w = 150;
    runs.Run(VariantA3B);
    ComputeMaxima(runs.Res);
    return runs.Res;
}

void BM_ListingLinesA3B(benchmark::State& state)
{
    const ResultTable Res = A3BTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListingLines(Res, '.'));
    state.SetItemsProcessed(state.iterations() * (Res.H() - 1) * 10);
    state.SetLabel("items: numbers");
}
BENCHMARK(BM_ListingLinesA3B)->Unit(benchmark::kMicrosecond);

// One number of each kind the listing writes; the argument picks the mask.
void BM_FormatMask(benchmark::State& state)
{
    const char* masks[] = {"0.00e+00", "0.000"};
    const std::string mask = masks[state.range(0)];
    double value = -1.2345678e-3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatMask(value, mask, ','));
        value *= 1.0001;
    }
    state.SetLabel(mask);
}
BENCHMARK(BM_FormatMask)->Arg(0)->Arg(1);

} // namespace
