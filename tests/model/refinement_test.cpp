#include "CloseCompare.h"

#include "model/FrequencyResponse.h"
#include "model/Resonances.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

ModelParams Refined(int k)
{
    ModelParams params;
    params.refine = k;
    return params;
}

// The resonances below `to` that a force along n at the loaded record excites: a scan of 5 rad/s
// steps (the bending frequencies below 400 rad/s lie more than 150 apart), each sign change of
// the driving point refined by bisection.
std::vector<double> Resonances(Variant variant, int k, double to)
{
    RunSettings settings;
    settings.params = Refined(k);
    settings.variant = variant;
    const EvaluatorFactory factory = VariantEvaluatorFactory(settings);
    SweepControl control;
    const auto scan = RunSweep(SweepFrequencies({1, to, static_cast<int>(to / 5), false}),
                               factory, 0, control);
    std::vector<double> ws;
    for (const SpectralPoint& r : FindResonances(scan, factory, 0, control).resonances)
        ws.push_back(r.w);
    return ws;
}

// The first two bending frequencies of "A" (rad/s) as the rod is cut finer. An emulation of the
// same discretisation gives the first at k = 1, 2, 4, 8; a converged beam model with the same
// clamp springs gives 49.934 and 311.65. Lumping the mass at the records puts the frequencies
// below the beam's by an amount proportional to the segment length, L / (80 k).
struct Emulated {
    int k;
    double first;
};
constexpr Emulated EmulatedA[] = {{1, 49.625}, {2, 49.779}, {4, 49.856}, {8, 49.895}};
constexpr double ConvergedA[2] = {49.934, 311.65};
constexpr double ConvergedAB[2] = {79.380, 218.38};
constexpr double RefinedTolerance = 0.0015; // at k = 8

TEST(Refinement, BendingFrequenciesOfAConvergeAsOneOverK)
{
    std::vector<std::vector<double>> found;
    for (const Emulated& e : EmulatedA) {
        SCOPED_TRACE("k = " + std::to_string(e.k));
        found.push_back(Resonances(Variant::A, e.k, 400));
        ASSERT_EQ(found.back().size(), 2u);
        // The emulation's five digits.
        EXPECT_NEAR(found.back()[0], e.first, 0.0005);
    }
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode + 1));
        EXPECT_TRUE(IsClose(ConvergedA[mode], found.back()[mode], RefinedTolerance));
        // Halving the segment halves the distance to the converged value: within 10 %.
        for (size_t i = 0; i + 1 < found.size(); ++i) {
            const double ratio =
                (ConvergedA[mode] - found[i][mode]) / (ConvergedA[mode] - found[i + 1][mode]);
            EXPECT_NEAR(ratio, 2.0, 0.2) << "k = " << EmulatedA[i].k;
        }
    }
}

TEST(Refinement, BendingFrequenciesOfABAtKOf8)
{
    const std::vector<double> found = Resonances(Variant::AB, 8, 300);
    ASSERT_EQ(found.size(), 2u);
    for (int mode = 0; mode < 2; ++mode)
        EXPECT_TRUE(IsClose(ConvergedAB[mode], found[mode], RefinedTolerance)) << mode + 1;
}

ResultTable StaticRun(int k, int loadItem)
{
    const ModelParams params = Refined(k);
    FixedJointInputs inputs;
    VariantRuns run(params, inputs);
    run.load = LoadKindAt(loadItem);
    return run.Run(Variant::A).table;
}

// A node record repeats the position of the record before it.
bool IsNodeRow(const ResultTable& Res, int row)
{
    return row > 0 && Res.col[ResX][row] == Res.col[ResX][row - 1];
}

// At rest the lumped masses do nothing and the segment steps are close to exact: cutting each
// segment into 8 moves no quantity of "A" at the records of the standard division by 2e-4 of
// its largest value, under any kind of load.
class StaticResults : public ::testing::TestWithParam<int> {};

TEST_P(StaticResults, BarelyMoveWithTheRefinement)
{
    const ResultTable coarse = StaticRun(1, GetParam());
    const ResultTable fine = StaticRun(8, GetParam());
    ASSERT_EQ(fine.Rows() - 1, 8 * (coarse.Rows() - 1 - 3) + 3); // records 0..kE at each k

    // The fine row at each coarse row's position: x rises, so one pass pairs them.
    std::vector<int> pair;
    int f = 0;
    for (int c = 0; c < coarse.Rows(); ++c) {
        while (f < fine.Rows() && !(std::fabs(fine.col[ResX][f] - coarse.col[ResX][c]) < 1e-12 &&
                                 IsNodeRow(fine, f) == IsNodeRow(coarse, c)))
            ++f;
        ASSERT_LT(f, fine.Rows()) << "no fine record at x = " << coarse.col[ResX][c];
        pair.push_back(f);
    }
    for (int q = ResWn; q <= ResNk; ++q) {
        double peak = 0;
        for (int c = 0; c < coarse.Rows(); ++c)
            peak = std::max(peak, std::fabs(coarse.col[q][c]));
        for (int c = 0; c < coarse.Rows(); ++c)
            EXPECT_LE(std::fabs(fine.col[q][pair[c]] - coarse.col[q][c]), 2e-4 * peak)
                << "column " << q << ", record " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(LoadKinds, StaticResults, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return std::string(LoadKinds[info.param].name); });

} // namespace
