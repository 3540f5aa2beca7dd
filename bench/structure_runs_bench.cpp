#include "model/StructureRuns.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Structures of 100 rods and 10 000 segments, the size a user's own part may reach:
// 0, a continuous beam: 100 rods of 1 m in line, joined rigidly end to end, on 101 supports;
// 1, a frame in space: 10 rods of 10 m along x crossing 10 along y, joined rigidly at each of the
//    100 crossings (10 joints on every rod), clamped at the ends of the rods along x, and 80 rods
//    of 1 m hung below crossings; segments of 0.025 m, 11 200 in all, 180 joints.
std::shared_ptr<const UserStructure> Structure(int shape)
{
    auto s = std::make_shared<UserStructure>();
    s->model.conventions = Conventions::Beam;
    auto rod = [&](Point3 from, Point3 to) {
        UserRod r;
        r.name = "rod " + std::to_string(s->rods.size());
        r.from = from;
        r.to = to;
        s->rods.push_back(r);
    };
    const std::array<double, 6> held = {1e12, 1e12, 1e12, 1e12, 0, 0};
    if (shape == 0) {
        s->model.segment = 0.01;
        for (int r = 0; r < 100; ++r) {
            rod({double(r), 0, 0}, {r + 1.0, 0, 0});
            s->supports.push_back({{r, 0}, false, held});
            if (r > 0) {
                UserJoint joint;
                joint.a = {r - 1, 1};
                joint.b = {r, 0};
                s->joints.push_back(joint);
            }
        }
        s->supports.push_back({{99, 1}, false, held});
    } else {
        s->model.segment = 0.025;
        for (int i = 0; i < 10; ++i)
            rod({0, i + 0.5, 0}, {10, i + 0.5, 0});
        for (int i = 0; i < 10; ++i)
            rod({i + 0.5, 0, 0}, {i + 0.5, 10, 0});
        for (int i = 0; i < 10; ++i) {
            s->supports.push_back({{i, 0}, true, {}});
            s->supports.push_back({{i, 10}, true, {}});
            for (int j = 0; j < 10; ++j) {
                UserJoint joint;
                joint.a = {i, j + 0.5};
                joint.b = {10 + j, i + 0.5};
                s->joints.push_back(joint);
            }
        }
        // The other 80 rods make up the 100: rods of 1 m hung below the crossings of the grid.
        for (int k = 0; k < 80; ++k) {
            const int i = k / 10, j = k % 10;
            rod({j + 0.5, i + 0.5, 0}, {j + 0.5, i + 0.5, -1});
            UserJoint joint;
            joint.a = {i, j + 0.5};
            joint.b = {20 + k, 0};
            s->joints.push_back(joint);
        }
        s->rods.resize(100);
    }
    s->loads.push_back({{37, 0.5}, 1, 999});
    return s;
}

const char* const ShapeNames[2] = {"continuous beam, 99 joints", "frame in space, 180 joints"};

void BM_StructureRun(benchmark::State& state)
{
    const auto structure = Structure(static_cast<int>(state.range(0)));
    StructureRuns runs(structure);
    for (auto _ : state) {
        const RunResult result = runs.Run(150);
        benchmark::DoNotOptimize(result.table.col[ResWn].data());
    }
    state.SetLabel(std::string(ShapeNames[state.range(0)]) + ", records " +
                   std::to_string(runs.Layout().rows));
}
BENCHMARK(BM_StructureRun)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The count of natural frequencies below w: the first pass and the joint elimination.
void BM_StructureCount(benchmark::State& state)
{
    StructureRuns runs(Structure(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(runs.CountModes(150));
    state.SetLabel(ShapeNames[state.range(0)]);
}
BENCHMARK(BM_StructureCount)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
