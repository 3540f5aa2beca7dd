#include "SolverFixtures.h"

#include "solver/FloatingPointError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A clamped rod of 30 segments, 1 m, loaded across and about its axis at its free end.
std::vector<TElem> LoadedRod()
{
    std::vector<TElem> elems = ClampedRod(30, 1.0);
    elems[30].HasLoad = true;
    elems[30].Load[1] = 999;
    elems[30].Load[3] = 40;
    return elems;
}

void ExpectSameResults(const std::vector<TElem>& a, const std::vector<TElem>& b, const char* name)
{
    ASSERT_EQ(a.size(), b.size()) << name;
    for (size_t i = 0; i < a.size(); ++i)
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(a[i].Force[r], b[i].Force[r]) << name << ": record " << i << ", force " << r;
            EXPECT_EQ(a[i].Disp[r], b[i].Disp[r]) << name << ": record " << i << ", disp " << r;
        }
}

struct Coupling {
    const char* name;
    std::function<void(std::vector<TElem>&)> make;
};

void PrintTo(const Coupling& c, std::ostream* os)
{
    *os << c.name;
}

class CouplingRecord : public ::testing::TestWithParam<Coupling> {};

// One record that couples the groups, or that the sweep by groups cannot vouch for, sends the
// whole chain step by step.
TEST_P(CouplingRecord, SendsTheChainStepByStep)
{
    SteppedSolver s;
    s.Elems = LoadedRod();
    GetParam().make(s.Elems);
    try {
        s.SolveChain(30, 0, 120.0);
    } catch (const FloatingPointError&) {
        // the infinite load: the step-by-step sweep tells what fails
    }
    EXPECT_EQ(s.Sweeps().byGroups, 0);
    EXPECT_EQ(s.Sweeps().stepByStep, 1);
    EXPECT_EQ(s.Sweeps().repeated, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, CouplingRecord,
                         ::testing::Values(Coupling{"kink",
                                                    [](std::vector<TElem>& e) {
                                                        e[12].HasKink = true;
                                                        e[12].Kink[1] = 0.2;
                                                    }},
                                           Coupling{"lever_arm_of_a_spring",
                                                    [](std::vector<TElem>& e) {
                                                        e[20].HasSprings = true;
                                                        e[20].Springs.C0 = 1e5;
                                                        e[20].Springs.Eb0 = 0.05;
                                                    }},
                                           Coupling{"lever_arm_of_an_absorber",
                                                    [](std::vector<TElem>& e) {
                                                        e[20].HasAbsorber = true;
                                                        e[20].Absorber.AM = 2;
                                                        e[20].Absorber.AK1 = 1e4;
                                                        e[20].Absorber.Eb1 = 0.1;
                                                    }},
                                           Coupling{"axial_pre_force",
                                                    [](std::vector<TElem>& e) { e[7].N0 = -500; }},
                                           Coupling{"infinite_load",
                                                    [](std::vector<TElem>& e) {
                                                        e[30].Load[0] =
                                                            std::numeric_limits<double>::infinity();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Attachments without lever arms, an elastic link, a prescribed motion and a kink of zero angles
// keep the groups apart.
std::vector<TElem> StraightChain()
{
    std::vector<TElem> elems = LoadedRod();
    elems[10].HasKink = true;
    elems[15].HasMasses = true;
    elems[15].Masses.C1 = 3;
    elems[15].Masses.C3 = 0.01;
    elems[18].HasAbsorber = true;
    elems[18].Absorber = {2, 1e5, 0, 0, 0, 3e4, 0, 0, 0, 2e4, 0, 0};
    elems[22].HasMotion = true;
    elems[22].Motion[2] = 1e-4;
    elems[24].Len = -1;
    for (int r = 0; r < 6; ++r)
        elems[24].Load[r] = 1e-9 * (r + 1);
    return elems;
}

// The records become joints 0, 1, ... of an influence pass.
void MakeJoints(SteppedSolver& s, const std::vector<int>& records = {5, 27})
{
    const int J = static_cast<int>(records.size());
    s.Flex = {RealMatrix(6 * J, 6 * J + 1)};
    for (int K = 0; K < J; ++K) {
        TElem& joint = s.Elems[records[K]];
        joint = TElem{};
        joint.IsJoint = true;
        joint.JointNo = K;
    }
}

void ExpectSameMatrix(const RealMatrix& a, const RealMatrix& b)
{
    ASSERT_EQ(a.Rows(), b.Rows());
    ASSERT_EQ(a.Cols(), b.Cols());
    for (int r = 0; r < a.Rows(); ++r)
        for (int c = 0; c < a.Cols(); ++c)
            EXPECT_EQ(a[r][c], b[r][c]) << r << "," << c;
}

TEST(SweepByGroups, TakesTheStraightChainAndAgreesWithTheStepByStepSweep)
{
    for (int chain : {0, 1}) {
        SteppedSolver byGroups, stepByStep;
        byGroups.Elems = stepByStep.Elems = StraightChain();
        if (chain == 1) {
            MakeJoints(byGroups);
            MakeJoints(stepByStep);
        }
        stepByStep.SweepByGroups(false);
        byGroups.SolveChain(30, chain, 120.0);
        stepByStep.SolveChain(30, chain, 120.0);
        EXPECT_EQ(byGroups.Sweeps().byGroups, 1);
        EXPECT_EQ(byGroups.Sweeps().stepByStep, 0);
        ExpectSameResults(byGroups.Elems, stepByStep.Elems, chain == 0 ? "plain" : "influence");
        if (chain == 1)
            ExpectSameMatrix(byGroups.Flex[0], stepByStep.Flex[0]);
    }
}

// An influence pass that keeps no records solves only its joints (the backward half ends at
// the lower one) and gives the same influence matrix bit for bit; every record keeps the forces
// and motion it had.
TEST(SweepByGroups, AnInfluencePassWithoutRecordsGivesTheSameMatrix)
{
    SteppedSolver kept, joints;
    for (SteppedSolver* s : {&kept, &joints}) {
        s->Elems = StraightChain();
        MakeJoints(*s);
    }
    for (TElem& e : joints.Elems) {
        std::fill(e.Force, e.Force + 6, 7.0);
        std::fill(e.Disp, e.Disp + 6, -7.0);
    }
    kept.SolveChain(30, 1, 120.0);
    joints.SolveChain(30, 1, 120.0, nullptr, false);
    EXPECT_EQ(joints.Sweeps().byGroups, 1);
    ExpectSameMatrix(joints.Flex[0], kept.Flex[0]);
    for (const TElem& e : joints.Elems)
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(e.Force[r], 7.0) << "record " << e.Num;
            EXPECT_EQ(e.Disp[r], -7.0) << "record " << e.Num;
        }
}

// A clamped rod alike in both planes (round section, masses, springs, an absorber and a link
// the same across either), loaded in the plane of Wn and Vb, with joints at records 5 and 27;
// acrossToo loads it across the other plane as well.
std::vector<TElem> PlanesAlikeChain(bool acrossToo)
{
    std::vector<TElem> elems = ClampedRod(30, 1.0);
    elems[8].HasMasses = true;
    elems[8].Masses.C0 = 0.3;
    elems[8].Masses.C1 = elems[8].Masses.C2 = 0.2;
    elems[8].Masses.C4 = elems[8].Masses.C5 = 0.01;
    elems[12].HasSprings = true;
    elems[12].Springs.C1 = elems[12].Springs.C2 = 1e4;
    elems[12].Springs.C3 = 50;
    elems[18].HasAbsorber = true;
    elems[18].Absorber = {2, 1e5, 0, 0, 0, 3e4, 0, 0, 0, 3e4, 0, 0};
    elems[24].Len = -1;
    const double link[6] = {1e-9, 2e-9, 2e-9, 3e-9, 4e-9, 4e-9};
    std::copy(link, link + 6, elems[24].Load);
    elems[30].HasLoad = true;
    elems[30].Load[1] = 999;
    elems[30].Load[5] = 40;
    if (acrossToo)
        elems[30].Load[2] = 1;
    return elems;
}

// A count's influence pass takes the second plane as the mirror image of the first where the
// planes are alike: the count, its determinant and the influence matrix are bit for bit those of
// the pass that sweeps both planes (a load across the second plane, which the count does not
// see, makes it sweep both); a plain count as well. Below, between and above the chain's
// natural frequencies.
TEST(SweepByGroups, ACountTakesAPlaneAlikeAsTheOthersMirrorImage)
{
    for (double w : {0.5, 120.0, 900.0, 3300.0, 2.1e4, 2e5}) {
        ChainByGroups::ComplianceCount counts[2];
        RealMatrix flex[2];
        int plainCounts[2];
        double plainDets[2];
        for (int across = 0; across < 2; ++across) {
            SteppedSolver s;
            s.Elems = PlanesAlikeChain(across == 1);
            MakeJoints(s);
            s.SolveChain(30, 1, w, &counts[across], false);
            flex[across] = s.Flex[0];
            K_SW plain;
            plainCounts[across] = plain.CountModes(ChainOf(PlanesAlikeChain(across == 1)), w);
            plainDets[across] = plain.CountLog2Determinant();
            EXPECT_EQ(plain.Sweeps().countedByGroups, 1) << "w = " << w;
        }
        ASSERT_TRUE(counts[0].complete && counts[1].complete) << "w = " << w;
        EXPECT_EQ(counts[0].sum, counts[1].sum) << "w = " << w;
        EXPECT_EQ(counts[0].det.Log2(), counts[1].det.Log2()) << "w = " << w;
        EXPECT_EQ(plainCounts[0], plainCounts[1]) << "w = " << w;
        EXPECT_EQ(plainDets[0], plainDets[1]) << "w = " << w;
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c) // the free term, the load's, differs
                EXPECT_EQ(flex[0][r][c], flex[1][r][c]) << "w = " << w << ": " << r << "," << c;
    }
}

// A solver keeps its buffers from chain to chain, and a stored relation keeps only what its node
// reads: after passes with other joints, other widths and other lengths, a pass gives bit for
// bit what a fresh solver gives.
TEST(SweepByGroups, AReusedSolverAgreesWithAFreshOne)
{
    struct Pass {
        const char* name;
        int N;
        std::vector<int> joints; // none: a plain pass
        bool keepRecords;
    };
    const Pass passes[] = {{"two joints", 30, {5, 27}, true},
                           {"one joint, higher up", 30, {12}, true},
                           {"plain", 30, {}, true},
                           {"three joints, joints' rows alone", 30, {3, 14, 22}, false},
                           {"two joints, shorter", 20, {2, 9}, true},
                           {"plain again", 30, {}, true}};
    SteppedSolver reused;
    for (const Pass& pass : passes) {
        SteppedSolver fresh;
        for (SteppedSolver* s : {&reused, &fresh}) {
            s->Elems = StraightChain();
            if (!pass.joints.empty())
                MakeJoints(*s, pass.joints);
            const int chain = pass.joints.empty() ? 0 : 1;
            s->SolveChain(pass.N, chain, 120.0, nullptr, pass.keepRecords);
        }
        ExpectSameResults(reused.Elems, fresh.Elems, pass.name);
        if (!pass.joints.empty())
            ExpectSameMatrix(reused.Flex[0], fresh.Flex[0]);
    }
    EXPECT_EQ(reused.Sweeps().byGroups, 6);
}

struct Failure {
    const char* name;
    int N;
    double w;
    std::function<std::vector<TElem>()> make;
    int solved; // records the sweep solves before it fails
};

void PrintTo(const Failure& f, std::ostream* os)
{
    *os << f.name;
}

class FailingChain : public ::testing::TestWithParam<Failure> {};

// The sweep by groups meets the failure as a raised flag and hands the chain back: the error, and
// what was stored before it, are those of the sweep step by step.
TEST_P(FailingChain, FailsAsTheStepByStepSweep)
{
    const Failure& f = GetParam();
    std::string errors[2];
    SteppedSolver solvers[2];
    for (int byGroups = 0; byGroups < 2; ++byGroups) {
        SteppedSolver& s = solvers[byGroups];
        s.Elems = f.make();
        for (TElem& e : s.Elems)
            for (int r = 0; r < 6; ++r)
                e.Force[r] = e.Disp[r] = -7;
        s.SweepByGroups(byGroups == 1);
        try {
            s.SolveChain(f.N, 0, f.w);
            ADD_FAILURE() << f.name << ": no error";
        } catch (const FloatingPointError& error) {
            errors[byGroups] = error.what();
        }
    }
    EXPECT_EQ(errors[1], errors[0]);
    EXPECT_EQ(solvers[1].Sweeps().repeated, 1);
    ExpectSameResults(solvers[1].Elems, solvers[0].Elems, f.name);
    int solved = 0;
    for (const TElem& e : solvers[1].Elems)
        solved += e.Force[0] != -7;
    EXPECT_EQ(solved, f.solved);
}

// Records 0..2 with masses m*w^2 of 1/16, 0 and 1/32 (w = 1) and a spring of 1/32 N/m along k at
// record 1, no segment between them: forward, the spring meets a compliance of -16 m/N and
// folds to -32; the backward sweep solves records 2 and 1, then meets -32 at the spring:
// 1 + (-32)*(1/32) = 0, a zero pivot.
std::vector<TElem> ZeroPivotOnTheWayBack()
{
    std::vector<TElem> elems(3);
    for (int i = 0; i < 3; ++i) {
        elems[i].Num = i;
        const double m = i == 0 ? 1.0 / 16 : i == 2 ? 1.0 / 32 : 0;
        elems[i].Mass = m;
        elems[i].RotInert[0] = elems[i].RotInert[1] = elems[i].RotInert[2] = m;
    }
    elems[1].HasSprings = true;
    elems[1].Springs.C0 = 1.0 / 32;
    return elems;
}

// A 3 m cantilever with a force near the largest double at its tip: the moments near the clamp
// exceed the double range, those near the tip do not.
std::vector<TElem> MomentsBeyondDoubles()
{
    std::vector<TElem> elems = ClampedRod(30, 3.0);
    elems[30].HasLoad = true;
    elems[30].Load[1] = 1.7e308;
    return elems;
}

// An inner node whose inertia force per unit motion, w^2*m, exceeds the double range: the
// overflow is only met when the first node is solved, after the forward sweep.
std::vector<TElem> InertiaBeyondDoubles()
{
    std::vector<TElem> elems = LoadedRod();
    elems[15].Mass = 1e300;
    return elems;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingChain,
    ::testing::Values(Failure{"zero_pivot_on_the_way_back", 2, 1.0, ZeroPivotOnTheWayBack, 2},
                      Failure{"moments_beyond_doubles", 30, 0.0, MomentsBeyondDoubles, 11},
                      Failure{"inertia_beyond_doubles", 30, 1e10, InertiaBeyondDoubles, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
