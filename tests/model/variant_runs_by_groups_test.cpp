/*
 * Checks that two ways of sweeping a structure's chains, by groups and step by step, agree
 * exactly. Each test builds two objects from the same parameters and inputs, switches groups off
 * in one of them before any calculation, and gives both the same variant and frequency. The first
 * test compares full runs across loads; the second compares only mode counts, over a wide range of
 * frequencies. Both also read the solver's sweep counters, since equal numbers would prove nothing
 * if both objects had swept the same way.
 */
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// loadItem runs from 0 to 3 and selects both the load kind and its label in NameOf.
struct RunCase {
    Variant variant;
    int loadItem;
    double w;
};

// Test names must be unique within the suite and hold only letters, digits and underscores.
// Cutting the fraction turns 333.5 into "w333", so two frequencies with the same whole part would
// clash.
std::string NameOf(const RunCase& c)
{
    static const char* const variants[7] = {"A", "B", "AB", "A_plus_B", "a1b", "a2b", "a3b"};
    static const char* const loads[4] = {"Qn", "Mb", "Mk", "Qk"};
    std::string w = std::to_string(c.w);
    w = w.substr(0, w.find('.'));
    return std::string(variants[IndexOf(c.variant)]) + "_" + loads[c.loadItem] + "_w" + w;
}

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << NameOf(c);
}

class ByGroupsAgainstStepByStep : public ::testing::TestWithParam<RunCase> {};

// Every structure's chains are straight, so each is swept by groups; swept step by step instead,
// every result, influence matrix and joint force is the same number (a zero may differ in sign,
// which == does not see).
TEST_P(ByGroupsAgainstStepByStep, GiveTheSameNumbers)
{
    const RunCase& c = GetParam();
    const ModelParams params;
    const FixedJointInputs inputs;
    VariantRuns byGroups(params, inputs), stepByStep(params, inputs);
    stepByStep.Solver.SweepByGroups(false);
    RunResult results[2];
    VariantRuns* runs[2] = {&byGroups, &stepByStep};
    for (int k = 0; k < 2; ++k) {
        runs[k]->load = LoadKindAt(c.loadItem);
        runs[k]->w = c.w;
        results[k] = runs[k]->Run(c.variant);
    }

    const K_SW::SweepCounts& counts = byGroups.Solver.Sweeps();
    EXPECT_GT(counts.byGroups, 0);
    EXPECT_EQ(counts.stepByStep, 0);
    EXPECT_EQ(stepByStep.Solver.Sweeps().byGroups, 0);

    // The comparison is exact, without a tolerance. The size assertion before each loop stops the
    // test before an index could run past the shorter vector.
    for (int col = 0; col < 10; ++col) {
        const std::vector<double>& a = results[0].table.col[col];
        const std::vector<double>& b = results[1].table.col[col];
        ASSERT_EQ(a.size(), b.size());
        for (size_t row = 0; row < a.size(); ++row)
            EXPECT_EQ(a[row], b[row]) << "column " << col << ", row " << row;
    }
    ASSERT_EQ(results[0].rods.size(), results[1].rods.size());
    for (size_t rod = 0; rod < results[0].rods.size(); ++rod) {
        const std::vector<TElem>& a = results[0].rods[rod].records;
        const std::vector<TElem>& b = results[1].rods[rod].records;
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            for (int r = 0; r < 6; ++r) {
                EXPECT_EQ(a[i].Force[r], b[i].Force[r])
                    << "rod " << rod << ", record " << i << ", force " << r;
                EXPECT_EQ(a[i].Disp[r], b[i].Disp[r])
                    << "rod " << rod << ", record " << i << ", disp " << r;
            }
    }
    // The solver still holds these matrices after Run, so each object must have made just the one
    // run being compared.
    const std::vector<RealMatrix>& fa = byGroups.Solver.InfluenceMatrices();
    const std::vector<RealMatrix>& fb = stepByStep.Solver.InfluenceMatrices();
    ASSERT_EQ(fa.size(), fb.size());
    for (size_t m = 0; m < fa.size(); ++m)
        for (int r = 0; r < fa[m].Rows(); ++r)
            for (int col = 0; col < fa[m].Cols(); ++col)
                EXPECT_EQ(fa[m][r][col], fb[m][r][col])
                    << "matrix " << m << ", " << r << "," << col;
    EXPECT_EQ(byGroups.Solver.JointSol(), stepByStep.Solver.JointSol());
}

std::vector<RunCase> AllRuns()
{
    // Each variant gets 16 cases: four loads times four frequencies, rest included.
    std::vector<RunCase> cases;
    for (Variant variant : AllVariants)
        for (int loadItem = 0; loadItem < 4; ++loadItem)
            for (double w : {0.0, 120.0, 333.5, 1500.0})
                cases.push_back({variant, loadItem, w});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Runs, ByGroupsAgainstStepByStep, ::testing::ValuesIn(AllRuns()),
                         [](const auto& info) { return NameOf(info.param); });

// The count of natural frequencies sums its compliance part group by group; swept step by step
// instead, it is the same integer at every frequency, near-singular pivots between natural
// frequencies included.
TEST(CountByGroupsAgainstStepByStep, GivesTheSameCountsOverTheRange)
{
    static const char* const variants[7] = {"A", "B", "AB", "A+B", "a1b", "a2b", "a3b"};
    const ModelParams params;
    const FixedJointInputs inputs;
    for (Variant variant : AllVariants) {
        VariantRuns byGroups(params, inputs), stepByStep(params, inputs);
        stepByStep.Solver.SweepByGroups(false);
        // The grid is 0, 1, 1.0371, 1.0756 and so on, in equal ratios up to 4e5. The step from 0
        // to 1 is set apart because multiplying 0 would never leave it.
        for (double w = 0; w < 4e5; w = w < 1 ? 1 : w * 1.0371) {
            byGroups.w = stepByStep.w = w;
            EXPECT_EQ(byGroups.CountModes(variant), stepByStep.CountModes(variant))
                << variants[IndexOf(variant)] << " at w = " << w;
        }
        EXPECT_GT(byGroups.Solver.Sweeps().countedByGroups, 0) << variants[IndexOf(variant)];
        EXPECT_EQ(byGroups.Solver.Sweeps().stepByStep, 0) << variants[IndexOf(variant)];
        EXPECT_EQ(stepByStep.Solver.Sweeps().countedByGroups, 0) << variants[IndexOf(variant)];
    }
}

} // namespace
