// The listing text of a run, as F4 and ksw-cli's default output write it: nine numbers a line.
#include "display/ListingText.h"
#include "display/NumberText.h"
#include "model/VariantRuns.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The table of one run of "a3b" at 150 rad/s.
ResultTable A3BTable()
{
    const ModelParams params;
    const FixedJointInputs inputs;
    VariantRuns runs(params, inputs);
    runs.w = 150;
    return runs.Run(Variant::A3B).table;
}

void BM_ListingLinesA3B(benchmark::State& state)
{
    const ResultTable Res = A3BTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListingLines(Res, '.'));
    state.SetItemsProcessed(state.iterations() * Res.Rows() * 10);
    state.SetLabel("items: numbers");
}
BENCHMARK(BM_ListingLinesA3B)->Unit(benchmark::kMicrosecond);

// One number at a time through FormatMask, the text a caller gets as a string: the run's
// quantities as "0.00e+00" (argument 0) and its x as "0.000" (argument 1).
void BM_FormatMask(benchmark::State& state)
{
    const ResultTable Res = A3BTable();
    const bool x = state.range(0) == 1;
    std::vector<double> values;
    for (int row = 0; row < Res.Rows(); ++row)
        for (int c = x ? ResX : ResWn; c <= (x ? ResX : ResNk); ++c)
            values.push_back(Res.col[c][row]);
    const std::string mask = x ? "0.000" : "0.00e+00";
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatMask(values[i], mask, ','));
        i = i + 1 < values.size() ? i + 1 : 0;
    }
    state.SetLabel(mask);
}
BENCHMARK(BM_FormatMask)->Arg(0)->Arg(1);

} // namespace
