#include "model/NaturalFrequencies.h"
#include "model/Resonances.h"
#include "model/VariantRuns.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

namespace {

// Counts the evaluations it serves: runs of a structure and counts of its natural frequencies.
// Everything else passes through as it is, so that a search through it does all a real search
// does, the mode shapes that tell whether the load drives each natural frequency included.
class CountingEvaluator : public PointEvaluator {
public:
    CountingEvaluator(std::unique_ptr<PointEvaluator> inner, std::atomic<int>& runs,
                      std::atomic<int>& counts)
        : inner_(std::move(inner)), runs_(runs), counts_(counts)
    {
    }
    ResponsePoint Evaluate(double w) override
    {
        ++runs_;
        return inner_->Evaluate(w);
    }
    std::optional<int> CountModes(double w) override
    {
        ++counts_;
        return inner_->CountModes(w);
    }
    double CountLog2Determinant() const override { return inner_->CountLog2Determinant(); }
    double CountableFrom() const override { return inner_->CountableFrom(); }
    Excitation ExcitationOf(const NaturalFrequency& f, const KnownCount& known) override
    {
        return inner_->ExcitationOf(f, known);
    }

private:
    std::unique_ptr<PointEvaluator> inner_;
    std::atomic<int>& runs_;
    std::atomic<int>& counts_;
};

RunSettings Structure(Variant variant)
{
    RunSettings s;
    s.variant = variant;
    return s;
}

// Runs search(factory) on the structure of the benchmark's argument, with the runs and counts
// it made per search as counters.
void Measure(benchmark::State& state, const std::function<void(const EvaluatorFactory&)>& search)
{
    std::atomic<int> runs{0}, counts{0};
    const auto inner =
        VariantEvaluatorFactory(Structure(VariantAt(static_cast<int>(state.range(0)))));
    const EvaluatorFactory factory = [&] {
        return std::make_unique<CountingEvaluator>(inner(), runs, counts);
    };
    for (auto _ : state)
        search(factory);
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["runs"] = benchmark::Counter(runs, perIteration);
    state.counters["counts"] = benchmark::Counter(counts, perIteration);
}

// The resonances of ksw-cli --resonances 0:1000 as they were found before counting: 2000 runs
// scanned for sign changes of the response, each bracket refined by bisection on runs.
void BM_ScannedResonances(benchmark::State& state)
{
    Measure(state, [](const EvaluatorFactory& factory) {
        SweepControl control;
        const auto scan = RunSweep(SweepFrequencies({0, 1000, 2000, false}), factory, 1, control);
        benchmark::DoNotOptimize(FindResonances(scan, factory, 1, control).resonances.data());
    });
}

// The same range by bisection on the count, with the runs that tell the excited modes.
void BM_CountedNaturalFrequencies(benchmark::State& state)
{
    Measure(state, [](const EvaluatorFactory& factory) {
        SweepControl control;
        benchmark::DoNotOptimize(FindNaturalFrequencies(0, 1000, factory, 1, control).found.data());
    });
}

// ksw-cli --resonances 0:20000 on one thread: the search and the mode shapes that tell the
// excited modes. A natural frequency left without an answer means the shapes were not made, and
// the figure would be the counting's alone.
void BM_NaturalFrequenciesTo20000(benchmark::State& state)
{
    Measure(state, [&state](const EvaluatorFactory& factory) {
        SweepControl control;
        const std::vector<NaturalFrequency> found =
            FindNaturalFrequencies(0, 20000, factory, 1, control).found;
        if (std::any_of(found.begin(), found.end(), [](const NaturalFrequency& f) {
                return f.excitation == Excitation::Unknown;
            }))
            state.SkipWithError("a natural frequency without its mode shapes");
        benchmark::DoNotOptimize(found.data());
    });
}

BENCHMARK(BM_NaturalFrequenciesTo20000)
    ->Arg(IndexOf(Variant::A))
    ->Arg(IndexOf(Variant::AB))
    ->Arg(IndexOf(Variant::A3B))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ScannedResonances)
    ->Arg(IndexOf(Variant::A))
    ->Arg(IndexOf(Variant::A3B))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_CountedNaturalFrequencies)
    ->Arg(IndexOf(Variant::A))
    ->Arg(IndexOf(Variant::A3B))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
