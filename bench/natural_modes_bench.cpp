#include "model/NaturalFrequencies.h"
#include "model/NaturalModes.h"
#include "model/VariantRuns.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

constexpr double To = 20000; // rad/s: ksw-cli --resonances 0:20000

// The natural frequencies of 0..To of the structure of the benchmark's argument, found once,
// and the counts a search knows from them (up to the structure's constant, which no caller
// sees): those at points outside every bracket.
struct Found {
    RunSettings settings;
    std::vector<NaturalFrequency> found;
    KnownCount known;
};

Found FoundFor(const benchmark::State& state)
{
    Found f;
    f.settings.variant = VariantAt(static_cast<int>(state.range(0)));
    SweepControl control;
    f.found = FindNaturalFrequencies(0, To, VariantEvaluatorFactory(f.settings), 1, control).found;
    f.known = [found = f.found](double x) -> std::optional<int> {
        if (!(x >= 0 && x < To))
            return std::nullopt;
        int count = 0;
        for (const NaturalFrequency& n : found) {
            if (x > n.lo && x < n.hi)
                return std::nullopt;
            if (x >= n.hi)
                count += n.modes;
        }
        return count;
    };
    return f;
}

// Whether the load drives each natural frequency, as a search asks it on one thread.
void BM_LoadSharesTo20000(benchmark::State& state)
{
    const Found f = FoundFor(state);
    for (auto _ : state) {
        LoadShares shares(f.settings);
        for (const NaturalFrequency& n : f.found)
            benchmark::DoNotOptimize(shares.LargestAt(n, f.known));
    }
    state.counters["frequencies"] = static_cast<double>(f.found.size());
}

// The shown mode shapes of each natural frequency, with the same counts known.
void BM_ModeShapesTo20000(benchmark::State& state)
{
    const Found f = FoundFor(state);
    for (auto _ : state)
        for (const NaturalFrequency& n : f.found)
            benchmark::DoNotOptimize(NaturalModesAt(f.settings, n, f.known).data());
    state.counters["frequencies"] = static_cast<double>(f.found.size());
}

// One mode shape as ksw-cli --mode and the main window ask it: no counts known.
void BM_ModeShapeAlone(benchmark::State& state)
{
    const Found f = FoundFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(NaturalModesAt(f.settings, f.found.back()).data());
}

BENCHMARK(BM_LoadSharesTo20000)
    ->Arg(IndexOf(Variant::A))
    ->Arg(IndexOf(Variant::AB))
    ->Arg(IndexOf(Variant::A3B))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModeShapesTo20000)
    ->Arg(IndexOf(Variant::A))
    ->Arg(IndexOf(Variant::AB))
    ->Arg(IndexOf(Variant::A3B))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModeShapeAlone)->Arg(IndexOf(Variant::A3B))->Unit(benchmark::kMillisecond);

} // namespace
