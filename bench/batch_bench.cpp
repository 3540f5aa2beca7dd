// The cost of a batch beyond its runs: N cases of "a3b" through ksw-cli --batch on one worker
// thread against the same N runs made plainly, one after the other, as N calls would make them.
#include "cli/Batch.h"
#include "model/ResultTable.h"
#include "model/VariantRuns.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

#include <unistd.h>

namespace {

constexpr int Cases = 200;

double Frequency(int i) { return 90 + 0.5 * i; } // rad/s, a different run each

// Output that goes nowhere, as cheap as a stream can be.
class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The cases as a file, the way a study gives them.
class CaseFile {
public:
    CaseFile()
    {
        char name[] = "/tmp/ksw-batch-bench-XXXXXX";
        close(mkstemp(name));
        path_ = name;
        std::ofstream file(path_);
        for (int i = 0; i < Cases; ++i)
            file << "{\"variant\": \"a3b\", \"load\": \"Qn\", \"w\": " << Frequency(i) << "}\n";
    }
    ~CaseFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Processor time of the whole process (every thread), seconds: on a shared machine steadier than
// the clock on the wall.
double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + 1e-9 * t.tv_nsec;
}

void PlainRuns()
{
    const ModelParams params;
    const FixedJointInputs joints;
    for (int i = 0; i < Cases; ++i) {
        VariantRuns runs(params, joints);
        runs.w = Frequency(i);
        benchmark::DoNotOptimize(runs.Run(Variant::A3B).maxima);
    }
}

void Batch(const CaseFile& cases, int threads)
{
    NullBuffer nothing;
    std::ostream out(&nothing), err(&nothing);
    if (RunBatch(cases.Path(), "", threads, out, err) != 0)
        std::abort();
}

void BM_PlainRunsA3B(benchmark::State& state)
{
    for (auto _ : state)
        PlainRuns();
    state.SetItemsProcessed(state.iterations() * Cases);
}
BENCHMARK(BM_PlainRunsA3B)->Unit(benchmark::kMillisecond);

// Argument: the worker threads.
void BM_BatchA3B(benchmark::State& state)
{
    const CaseFile cases;
    for (auto _ : state)
        Batch(cases, static_cast<int>(state.range(0)));
    state.SetItemsProcessed(state.iterations() * Cases);
}
BENCHMARK(BM_BatchA3B)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in turn, on one worker thread, timed by the processor time of the process; the counter
// overhead_pct is the batch's cost beyond the plain runs, in % of them (goal: at most 5).
void BM_BatchOverheadA3B(benchmark::State& state)
{
    const CaseFile cases;
    double plain = 0, batch = 0;
    for (auto _ : state) {
        double t = ProcessSeconds();
        PlainRuns();
        plain += ProcessSeconds() - t;
        t = ProcessSeconds();
        Batch(cases, 1);
        batch += ProcessSeconds() - t;
    }
    state.counters["plain_us_per_case"] = 1e6 * plain / (state.iterations() * Cases);
    state.counters["batch_us_per_case"] = 1e6 * batch / (state.iterations() * Cases);
    state.counters["overhead_pct"] = 100 * (batch - plain) / plain;
}
BENCHMARK(BM_BatchOverheadA3B)->Unit(benchmark::kMillisecond)->MinTime(5);

} // namespace
