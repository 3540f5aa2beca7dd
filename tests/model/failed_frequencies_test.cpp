// A run that fails is a failed frequency, reported with its reason; only a zero pivot where the
// response changes sign is a resonance.
#include "SweepFixtures.h"

#include "model/FrequencyResponse.h"
#include "model/Resonances.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// This and the printer below stay outside the unnamed namespace: comparing vectors looks the
// operator up from inside std, by the namespace of FailedRuns, and would not find it there. The
// frequencies compare exactly, since a group's ends are frequencies that were really run.
bool operator==(const FailedRuns& a, const FailedRuns& b)
{
    return a.error == b.error && a.count == b.count && a.lowest == b.lowest &&
           a.highest == b.highest;
}

// GoogleTest prints a mismatch through this, for example "Floating point overflow x4 [2, 5]".
std::ostream& operator<<(std::ostream& out, const FailedRuns& g)
{
    return out << g.error << " x" << g.count << " [" << g.lowest << ", " << g.highest << "]";
}

namespace {

// Serves both as the reason the fake evaluator gives and as the text expected from real runs in
// the last test, so it has to match the model's wording exactly.
constexpr const char* Overflow = "Floating point overflow";

// A band gives the lowest and highest failing frequency, both included: {3, 3} fails at 3 alone.
struct FailureCase {
    const char* name;
    std::vector<double> sweep;
    std::vector<FailingBand> bands;
    std::vector<double> resonances; // taken exactly at a failed run
    std::vector<FailedRuns> failures;
};

class FailedFrequencies : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedFrequencies, AreReportedAndNeverResonances)
{
    const FailureCase& c = GetParam();
    auto factory = [&c] { return std::make_unique<PoleEvaluator>(c.bands); };
    SweepControl control;
    const auto sweep = RunSweep(c.sweep, factory, 2, control);
    const ResonanceSearch found = FindResonances(sweep, factory, 2, control);
    // Resonances are compared without tolerance: one taken at a failed run has to be that run's
    // own frequency, not a value that refinement came close to.
    std::vector<double> resonances;
    for (const SpectralPoint& r : found.resonances)
        resonances.push_back(r.w);
    EXPECT_EQ(resonances, c.resonances);
    EXPECT_EQ(found.failures, c.failures);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedFrequencies,
    ::testing::Values(
        FailureCase{"zero_pivot_where_the_sign_changes",
                    {2, 3, 4},
                    {{3, 3, true, ZeroDivision}},
                    {3},
                    {}},
        FailureCase{"every_run_overflows",
                    {2, 3, 4, 5},
                    {{0, 10, false, Overflow}},
                    {},
                    {{Overflow, 4, 2, 5}}},
        FailureCase{"overflow_where_the_sign_changes",
                    {2, 3, 4},
                    {{3, 3, false, Overflow}},
                    {},
                    {{Overflow, 1, 3, 3}}},
        FailureCase{"zero_pivot_without_a_sign_change",
                    {1, 1.5, 2},
                    {{1.5, 1.5, true, ZeroDivision}},
                    {},
                    {{ZeroDivision, 1, 1.5, 1.5}}},
        FailureCase{"zero_pivot_at_the_first_frequency",
                    {3, 4, 5.5},
                    {{3, 3, true, ZeroDivision}},
                    {},
                    {{ZeroDivision, 1, 3, 3}}},
        FailureCase{"zero_pivots_side_by_side",
                    {2, 2.9, 3.1, 4},
                    {{2.9, 3.1, true, ZeroDivision}},
                    {},
                    {{ZeroDivision, 2, 2.9, 3.1}}},
        // The bisection of 2..4 tries 3 first.
        FailureCase{"overflow_while_refining",
                    {2, 4},
                    {{2.5, 3.5, false, Overflow}},
                    {},
                    {{Overflow, 1, 3, 3}}},
        FailureCase{"two_reasons_in_order_of_appearance",
                    {1, 2, 6, 8, 9},
                    {{1, 2, false, Overflow}, {8, 9, true, ZeroDivision}},
                    {},
                    {{Overflow, 2, 1, 2}, {ZeroDivision, 2, 8, 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailedFrequencies, CancelledPointsAreNoFailures)
{
    ResponsePoint cancelled;
    cancelled.w = 4;
    cancelled.error = CancelledError;
    ResponsePoint overflow;
    overflow.w = 5;
    overflow.error = Overflow;
    // The cancelled points at 4 must neither add to the count nor stretch the range, which stays 5
    // to 5.
    EXPECT_EQ(GroupFailures({cancelled, overflow, cancelled}),
              (std::vector<FailedRuns>{{Overflow, 1, 5, 5}}));
}

// Far above its modes, most runs of "a2b" overflow or break down on a zero pivot: not one of
// them is a resonance, and each is reported.
TEST(StructureFailures, FailedRunsOfA2BAreCountedNotFound)
{
    RunSettings s;
    s.variant = Variant::A2B;
    const auto factory = VariantEvaluatorFactory(s);
    SweepControl control;
    const auto sweep = RunSweep(SweepFrequencies({0, 1e11, 400, false}), factory, 0, control);
    const ResonanceSearch found = FindResonances(sweep, factory, 0, control);

    int failedPoints = 0;
    for (const ResponsePoint& p : sweep) {
        if (p.ok)
            continue;
        ++failedPoints;
        for (const SpectralPoint& r : found.resonances)
            EXPECT_NE(r.w, p.w) << "a failed run taken as a resonance: " << p.error;
    }
    // Without a failed point the loop above would have compared nothing, and the test would pass
    // without proving anything.
    ASSERT_GT(failedPoints, 0);
    int reported = 0;
    for (const FailedRuns& group : found.failures)
        reported += group.count;
    // More may be reported than the sweep holds, because the search makes runs of its own while
    // refining and those can fail too, as in the case overflow_while_refining.
    EXPECT_GE(reported, failedPoints);
}

// Every run at 1e200 rad/s overflows: the whole sweep is one group of failures.
TEST(StructureFailures, BeyondTheNumbersEveryRunOverflows)
{
    // The square of 1e200 is 1e400, far past the largest double of about 1.8e308.
    const auto factory = VariantEvaluatorFactory(RunSettings{});
    SweepControl control;
    const auto sweep = RunSweep(SweepFrequencies({1e200, 1e201, 2000, false}), factory, 0, control);
    const ResonanceSearch found = FindResonances(sweep, factory, 0, control);
    EXPECT_TRUE(found.resonances.empty());
    // A count of exactly 2000 also shows that the search added no runs: with no good point there
    // is no sign change to refine.
    EXPECT_EQ(found.failures, (std::vector<FailedRuns>{{Overflow, 2000, 1e200, 1e201}}));
}

} // namespace
