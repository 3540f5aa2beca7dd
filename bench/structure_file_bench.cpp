// Reading a structure file: the text of a large structure (rods, with a node place each, joined
// in a chain by rigid joints and each held by springs, with a load) read into its structure.
#include "model/StructureFileReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// `rods` rods of 1 m along x, one after the other, in segments of 1 / segmentsPerRod m.
std::string ChainFile(int rods, int segmentsPerRod)
{
    std::string text = "{\"model\": {\"segment\": " + std::to_string(1.0 / segmentsPerRod) +
                       ", \"conventions\": \"beam\"},\n\"rods\": [\n";
    std::string supports, joints, loads;
    for (int r = 0; r < rods; ++r) {
        const std::string name = "\"rod " + std::to_string(r) + "\"";
        text += std::string(r ? ",\n" : "") + "{\"name\": " + name + ", \"from\": [" +
                std::to_string(r) + ", 0, 0], \"to\": [" + std::to_string(r + 1) +
                ", 0, 0], \"nodes\": [0.5]}";
        supports += std::string(r ? ",\n" : "") + "{\"rod\": " + name +
                    ", \"x\": 0, \"springs\": [1e9, 1e9, 1e9, 1e6, 0, 0]}";
        if (r > 0)
            joints += std::string(r > 1 ? ",\n" : "") + "{\"a\": {\"rod\": \"rod " +
                      std::to_string(r - 1) + "\", \"x\": 1}, \"b\": {\"rod\": " + name +
                      ", \"x\": 0}, \"kind\": \"rigid\"}";
        loads += std::string(r ? ",\n" : "") + "{\"rod\": " + name +
                 ", \"x\": 0.5, \"kind\": \"Qn\", \"amplitude\": 999}";
    }
    return text + "],\n\"supports\": [" + supports + "],\n\"joints\": [" + joints +
           "],\n\"loads\": [" + loads + "]}\n";
}

// 100 rods of 100 segments: the 10 000 segments the runs are measured with.
void BM_ReadHundredRods(benchmark::State& state)
{
    const std::string text = ChainFile(100, 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseStructureText(text, "chain.json"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadHundredRods)->Unit(benchmark::kMicrosecond);

// The most rods a file may have.
void BM_ReadThousandRods(benchmark::State& state)
{
    const std::string text = ChainFile(MaxRods, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseStructureText(text, "chain.json"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadThousandRods)->Unit(benchmark::kMillisecond);

} // namespace
