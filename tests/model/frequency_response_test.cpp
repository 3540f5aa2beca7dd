/*
 * Exercises the frequency sweep from its input to its result. SweepFrequencies turns a range into
 * a list of frequencies, RunSweep evaluates them on a number of threads with evaluators made by a
 * factory, and FindResonances narrows down the poles and zeros it sees in the finished sweep,
 * using the same factory. A SweepControl passed to both carries the progress count and the
 * cancellation. Synthetic evaluators with known poles check the mechanics; runs of the real
 * structures are checked against single runs and beam theory.
 */
#include "CloseCompare.h"
#include "SweepFixtures.h"

#include "model/FrequencyResponse.h"
#include "model/Resonances.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// Cantilever frequency unit sqrt(E*I/(rho*A*L^4)) of the program's rod, rad/s.
const double kBeamUnit = std::sqrt(2.1e11 * 4.5e-8 / (7800 * 0.006));

RunSettings Settings(Variant variant, int qm = 0)
{
    RunSettings s;
    s.variant = variant;
    s.load = LoadKindAt(qm);
    return s;
}

// Maxima of a single run, the way the main window computes them.
std::array<double, 8> SingleRunMaxima(const RunSettings& s, double w)
{
    // Built anew for each frequency, so the reference value cannot depend on an earlier run.
    VariantRuns runs(s.params, s.joints);
    runs.load = s.load;
    runs.w = w;
    return runs.Run(s.variant).maxima;
}

// The parameter is the thread count handed to RunSweep.
class SweepThreads : public ::testing::TestWithParam<int> {};

TEST_P(SweepThreads, EqualsSingleRunsExactly)
{
    RunSettings s = Settings(Variant::A2B, 1);
    s.joints.compliances[0][1] = 1e-3;
    // Nine points over 0..400 lie 50 rad/s apart, both ends included.
    const std::vector<double> ws = SweepFrequencies({0, 400, 9, false});
    SweepControl control;
    const auto points = RunSweep(ws, VariantEvaluatorFactory(s), GetParam(), control);
    ASSERT_EQ(points.size(), ws.size());
    EXPECT_EQ(control.done, 9);
    for (size_t i = 0; i < ws.size(); ++i) {
        ASSERT_TRUE(points[i].ok) << points[i].error;
        EXPECT_EQ(points[i].w, ws[i]);
        // Compared bit for bit, without a tolerance: state shared between threads or left over
        // from a previous point would show even in the last digit.
        EXPECT_EQ(points[i].maxima, SingleRunMaxima(s, ws[i])) << "w = " << ws[i];
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndSeveral, SweepThreads, ::testing::Values(1, 2, 3));

TEST(SweepFrequencies, SpacingAndRejectedRanges)
{
    EXPECT_EQ(SweepFrequencies({0, 1000, 5, false}), (std::vector<double>{0, 250, 500, 750, 1000}));
    // Three equal ratios span 1 to 1000, so each is 10 and the points are 1, 10, 100 and 1000.
    const auto log = SweepFrequencies({1, 1000, 4, true});
    ASSERT_EQ(log.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(IsClose(std::pow(10.0, i), log[i], 1e-14L));
    // A single point is accepted only because both ends are equal; 0..10 with one point is among
    // the rejected ranges below.
    EXPECT_EQ(SweepFrequencies({5, 5, 1, false}), std::vector<double>{5});

    // The first seven break a plain rule: no points, reversed ends, a logarithmic range from 0 or
    // below, one point for two ends, an end that is not finite. In the last group the doubles run
    // out: 0..1e-322 holds about 20 steps of the smallest denormal, too few for 100 points.
    const SweepRange bad[] = {{0, 10, 0, false},  {10, 0, 5, false},          {0, 10, 5, true},
                              {0, 10, 1, false},  {0, std::nan(""), 5, false}, {-1, 10, 3, true},
                              {0, INFINITY, 5, false},
                              // the step, or the ratio, beyond the largest double
                              {-1e308, 1e308, 5, false}, {1e-320, 1, 5, true},
                              {5e-324, 1e300, 2, true},
                              // points that would coincide
                              {1, 1 + 1e-15, 1000, false}, {1e10, std::nextafter(1e10, 2e10), 3, true},
                              {0, 1e-322, 100, false}};
    for (const SweepRange& r : bad)
        EXPECT_THROW(SweepFrequencies(r), std::invalid_argument)
            << r.from << ".." << r.to << " x" << r.points << (r.logarithmic ? " log" : "");

    // The widest ranges that still have distinct finite points.
    const SweepRange edges[] = {{-DBL_MAX / 2, DBL_MAX / 2, 1000000, false},
                                {1e-300, 1e5, 2000, true},
                                {0, 1e-320, 1000, false},
                                {1, std::nextafter(1.0, 2.0), 2, false}};
    // Each range stays just inside a limit: the first is exactly DBL_MAX wide, and 1e-320 is about
    // 2024 denormal steps, enough for 1000 points.
    for (const SweepRange& r : edges) {
        const std::vector<double> ws = SweepFrequencies(r);
        ASSERT_EQ(ws.size(), static_cast<size_t>(r.points));
        EXPECT_EQ(ws.front(), r.from);
        EXPECT_EQ(ws.back(), r.to);
        // Finds the first neighbours that do not increase; reaching the end proves the points
        // strictly ascending.
        EXPECT_EQ(std::adjacent_find(ws.begin(), ws.end(), std::greater_equal<double>()), ws.end())
            << r.from << ".." << r.to;
    }
}

// Counts are checked as typed, before any conversion to int.
TEST(SweepPointCount, TakesWholeNumbersFromTwoToAMillion)
{
    EXPECT_EQ(SweepPointCount(2), 2);
    EXPECT_EQ(SweepPointCount(1e6), 1000000);
    // 3e9 and 1e10 do not fit an int, and converting them first would be undefined behaviour.
    for (double bad : {1.0, 2.5, 1e6 + 1, 3e9, 1e10, -3e9, -1e300, double(NAN), double(INFINITY)})
        EXPECT_THROW(SweepPointCount(bad), std::invalid_argument) << bad;
}

TEST(Resonances, PolesAndZerosLocatedToTheRelativeWidth)
{
    SweepControl control;
    auto factory = [] { return std::make_unique<PoleEvaluator>(); };
    // The step is 9.8 / 49 = 0.2, so the samples are 0.1, 0.3 and so on: 3, 5 and 7 each fall
    // midway between two samples and must be located by the search.
    const auto sweep = RunSweep(SweepFrequencies({0.1, 9.9, 50, false}), factory, 2, control);
    const ResonanceSearch found = FindResonances(sweep, factory, 2, control);
    ASSERT_EQ(found.resonances.size(), 2u);
    ASSERT_EQ(found.antiResonances.size(), 1u);
    EXPECT_TRUE(IsClose(3, found.resonances[0].w, RelativeWidth));
    EXPECT_TRUE(IsClose(7, found.resonances[1].w, RelativeWidth));
    EXPECT_TRUE(IsClose(5, found.antiResonances[0].w, RelativeWidth));
    for (const SpectralPoint& p : found.resonances)
        EXPECT_LE(p.hi - p.lo, RelativeWidth * p.hi);
}

TEST(Resonances, AFrequencyExactlyAtAResonanceIsAFailedPointAndStillAResonance)
{
    SweepControl control;
    auto factory = [] { return std::make_unique<PoleEvaluator>(); };
    // The third frequency is the pole itself; its failure is recorded in the point and does not
    // end the sweep.
    const auto sweep = RunSweep({1, 2, 3, 4}, factory, 1, control);
    EXPECT_TRUE(sweep[1].ok);
    EXPECT_FALSE(sweep[2].ok);
    EXPECT_TRUE(sweep[2].zeroPivot);
    EXPECT_EQ(sweep[2].error, "Floating point division by zero");
    const ResonanceSearch found = FindResonances(sweep, factory, 1, control);
    ASSERT_EQ(found.resonances.size(), 1u);
    // Exact, because the failed frequency itself is reported as the resonance.
    EXPECT_EQ(found.resonances[0].w, 3);
    EXPECT_TRUE(found.resonances[0].failedRun);
}

TEST(RunSweep, CancelStopsTakingPoints)
{
    SweepControl control;
    auto factory = [&control] { return std::make_unique<PoleEvaluator>(&control, 5); };
    // One thread takes the points in order, so the finished ones are exactly indices 0 to 4.
    const auto sweep = RunSweep(SweepFrequencies({0.1, 9.9, 100, false}), factory, 1, control);
    EXPECT_EQ(control.done, 5);
    for (size_t i = 0; i < sweep.size(); ++i) {
        EXPECT_EQ(sweep[i].ok, i < 5) << i;
        if (i >= 5) {
            EXPECT_EQ(sweep[i].error, CancelledError);
        }
    }
}

TEST(RunSweep, RefusesFrequenciesThatAreNotFinite)
{
    SweepControl control;
    auto factory = [] { return std::make_unique<PoleEvaluator>(); };
    for (double bad : {double(INFINITY), -double(INFINITY), std::nan("")})
        EXPECT_THROW(RunSweep({1, bad, 2}, factory, 2, control), std::invalid_argument) << bad;
    // Nothing was evaluated, not even the valid 1 ahead of the bad value: the whole list is
    // checked first.
    EXPECT_EQ(control.done, 0);
}

// Natural frequencies of the lumped rods against Euler-Bernoulli beams, in units of
// sqrt(E*I/(rho*A*L^4)): cantilever 3.516, 22.03, 61.70; clamped-clamped of length 2L
// 22.373/4, 61.673/4, 120.90/4. Two modelling choices lower the cantilever's modes: the clamp's
// rotational springs of 1e8 N*m/rad (0.06, 0.45, 1.2 %) and 81 equal masses, a whole one at the
// free tip (about 0.6 %); with rigid springs the lumped rod matches an 81-mass Euler-Bernoulli
// model to 0.03 %. 2 % covers both.
struct ResonanceCase {
    const char* name;
    Variant variant;
    // Multiples of kBeamUnit. Beam frequencies fall with the square of the length, hence the
    // division by 4 for length 2L.
    double lambda[3];
};

class BeamResonances : public ::testing::TestWithParam<ResonanceCase> {};

TEST_P(BeamResonances, MatchBeamTheoryAndAreSharp)
{
    const ResonanceCase& c = GetParam();
    const auto factory = VariantEvaluatorFactory(Settings(c.variant));
    SweepControl control;
    // kBeamUnit is about 14.2 rad/s, so the highest mode checked, 61.70, lies near 877 and inside
    // the range; the step is about 2.5 rad/s.
    const auto sweep = RunSweep(SweepFrequencies({1, 1000, 400, false}), factory, 0, control);
    const ResonanceSearch found = FindResonances(sweep, factory, 0, control);
    ASSERT_GE(found.resonances.size(), 3u);
    auto evaluator = factory();
    for (int m = 0; m < 3; ++m) {
        const double w0 = found.resonances[m].w;
        EXPECT_TRUE(IsClose(c.lambda[m] * kBeamUnit, w0, 0.02L)) << c.name << " mode " << m + 1;
        // Near an undamped resonance the response grows as 1 / distance, so moving from 1e-2 to
        // 1e-8 away should raise it about 1e6 times; 1e3 leaves a wide margin. The small offset
        // avoids the resonance itself, where a run can fail.
        const double beside = evaluator->Evaluate(w0 * (1 + 1e-8)).maxima[0];
        const double away = evaluator->Evaluate(w0 * 1.01).maxima[0];
        EXPECT_GT(beside, 1e3 * away) << c.name << " mode " << m + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, BeamResonances,
    ::testing::Values(ResonanceCase{"A", Variant::A, {3.516, 22.03, 61.70}},
                      ResonanceCase{"AB", Variant::AB, {22.373 / 4, 61.673 / 4, 120.90 / 4}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
