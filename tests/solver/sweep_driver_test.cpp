#include "SolverFixtures.h"

#include "solver/FloatingPointError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kE = 2.1e11, kJ = 4.5e-8;

TEST(SolveChain, NoRecordsBeyondTheFirstTouchesNothing)
{
    for (int N : {0, -3}) {
        SteppedSolver s;
        s.Elems = ClampedRod(4, 1.0);
        s.Elems[0].Force[0] = 7;
        s.StartPass(LayoutOf(12, true), 0);
        s.SolveChain(N, 0, 10.0);
        EXPECT_TRUE(s.Pass().JointMode);
        EXPECT_EQ(s.Pass().LastCol, 12);
        EXPECT_EQ(s.Elems[0].Force[0], 7);
        EXPECT_EQ(s.LeftRelCount(), 0);
    }
}

TEST(SolveChain, OneSegmentSolvesBothNodes)
{
    SteppedSolver s;
    s.Elems = ClampedRod(1, 0.5);
    s.Elems[1].HasLoad = true;
    s.Elems[1].Load[0] = 1000; // axial pull at the free end
    s.SweepByGroups(false);    // whose left relations are stored as six rows
    s.SolveChain(1, 0, 0.0);
    EXPECT_EQ(s.LeftRelCount(), 2);
    EXPECT_EQ(s.Pass().ChainIdx, -1);
    EXPECT_FALSE(s.Pass().JointMode);
    // Statics: the whole pull passes the rod; the end stretches by F*l/(E*A) plus the clamp's.
    const double stretch = 1000 * 0.5 / (kE * 0.006) + 1000 / 1e16;
    // A free end without inertia is a compliance of -33 m/N, a spring of -1/33 N/m to the
    // ground: it takes a force of stretch/33, far below 1e-7 N here.
    EXPECT_NEAR(std::fabs(s.Elems[0].Force[0]), 1000, 1e-7);
    EXPECT_NEAR(std::fabs(s.Elems[1].Disp[0]), stretch, stretch * 1e-6);
}

// Cantilever of 80 segments, transverse force P at the free end, w = 0:
// tip deflection P*L^3/(3*E*I) (Euler-Bernoulli). The lumped model adds shear (P*L/(G*A)), the
// clamp springs' compliance and a discretisation error of order 1/80^2: 0.5 % covers all three.
TEST(SolveChain, CantileverTipDeflectionMatchesBeamTheory)
{
    const double P = 999, L = 1.0;
    SteppedSolver s;
    s.Elems = ClampedRod(80, L);
    s.Elems[80].HasLoad = true;
    s.Elems[80].Load[1] = P;
    s.SolveChain(80, 0, 0.0);
    const double expected = P * L * L * L / (3 * kE * kJ);
    EXPECT_NEAR(std::fabs(s.Elems[80].Disp[1]), expected, 0.005 * expected);
    // Shear P along the rod and moment P*L at the clamp. The free end's compliance of -33 acts
    // as springs of -1/33 to the ground: they take the tip deflection / 33 (1.07e-3 N) and the
    // tip rotation P*L^2/(2*E*I) / 33 (1.6e-3 N*m).
    const double leakForce = expected / 33;
    const double leakMoment = leakForce * L + P * L * L / (2 * kE * kJ) / 33;
    EXPECT_NEAR(std::fabs(s.Elems[40].Force[1]), P + leakForce, 1e-3 * leakForce);
    EXPECT_NEAR(std::fabs(s.Elems[0].Force[5]), P * L + leakMoment, 1e-2 * leakMoment);
}

// A rod with two joint records, loaded and vibrating between resonances.
std::vector<TElem> RodWithJoints()
{
    std::vector<TElem> elems = ClampedRod(30, 1.0);
    for (int j : {10, 25}) {
        TElem node;
        node.Num = j;
        node.IsJoint = true;
        node.JointNo = j == 10 ? 0 : 1;
        elems[j] = node;
    }
    elems[30].HasLoad = true;
    elems[30].Load[1] = 500;
    elems[30].Load[5] = -80;
    elems[18].HasLoad = true;
    elems[18].Load[3] = 40;
    return elems;
}

TEST(SolveChain, InfluencePassGivesThePlainPassResultsAndFillsTheJointRows)
{
    const double w = 130.0;
    SteppedSolver plain, influence;
    plain.Elems = influence.Elems = RodWithJoints();
    influence.Flex = {RealMatrix(12, 13)};
    plain.SolveChain(30, 0, w);
    influence.SolveChain(30, 1, w);
    EXPECT_EQ(influence.Pass().LastCol, 18);
    EXPECT_EQ(influence.Pass().ChainIdx, 0);
    for (int i = 0; i <= 30; ++i)
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(plain.Elems[i].Force[r], influence.Elems[i].Force[r]) << i << " " << r;
            EXPECT_EQ(plain.Elems[i].Disp[r], influence.Elems[i].Disp[r]) << i << " " << r;
        }
    const RealMatrix& F = influence.Flex[0];
    for (int K = 0; K < 2; ++K)
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(F[6 * K + r][12], influence.Elems[K == 0 ? 10 : 25].Disp[r]);
    // Maxwell-Betti: the joints' flexibility block is symmetric.
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < r; ++c)
            EXPECT_NEAR(static_cast<double>(F[r][c]), static_cast<double>(F[c][r]),
                        1e-12 * std::fabs(static_cast<double>(F[r][r])) + 1e-20)
                << r << "," << c;
}

TEST(SolveChain, InfluenceColumnsPredictThePlainPassUnderJointLoads)
{
    // Superposition: joint loads X applied as node loads move the joints by the load column
    // plus the influence block times X.
    const double w = 130.0;
    const double X[12] = {10, -20, 30, 1, -2, 3, -5, 15, 25, 0.5, 4, -1};
    SteppedSolver influence, plain;
    influence.Elems = RodWithJoints();
    influence.Flex = {RealMatrix(12, 13)};
    influence.SolveChain(30, 1, w);
    plain.Elems = RodWithJoints();
    for (int K = 0; K < 2; ++K) {
        TElem& e = plain.Elems[K == 0 ? 10 : 25];
        e.HasLoad = true;
        std::copy(X + 6 * K, X + 6 * K + 6, e.Load);
    }
    plain.SolveChain(30, 0, w);
    const RealMatrix& F = influence.Flex[0];
    for (int K = 0; K < 2; ++K)
        for (int r = 0; r < 6; ++r) {
            long double u = F[6 * K + r][12];
            for (int c = 0; c < 12; ++c)
                u += F[6 * K + r][c] * X[c];
            const double actual = plain.Elems[K == 0 ? 10 : 25].Disp[r];
            EXPECT_NEAR(actual, static_cast<double>(u), 1e-9 * std::fabs(actual) + 1e-18)
                << "joint " << K << " row " << r;
        }
}

TEST(SolveChain, RejectsChainsThatDoNotFitItsArrays)
{
    struct Case {
        const char* name;
        int N, chain, flexRows, jointNo;
    } cases[] = {
        {"too few records", 31, 0, 12, 1},
        {"no influence matrix for the chain", 30, 2, 12, 1},
        {"joint number beyond the matrix", 30, 1, 6, 1},
        {"negative joint number at a joint", 30, 1, 12, -1},
    };
    for (const Case& c : cases) {
        SteppedSolver s;
        s.Elems = RodWithJoints();
        s.Elems[25].JointNo = c.jointNo;
        s.Flex = {RealMatrix(c.flexRows, c.flexRows + 1)};
        s.Elems[3].Force[1] = 9;
        EXPECT_THROW(s.SolveChain(c.N, c.chain, 1.0), std::invalid_argument) << c.name;
        EXPECT_EQ(s.Elems[3].Force[1], 9) << c.name;
        EXPECT_EQ(s.LeftRelCount(), 0) << c.name;
        EXPECT_FALSE(s.Pass().JointMode) << c.name;
    }
}

TEST(SolveChain, OverflowStopsAtTheFirstFailingNodeAndKeepsEarlierResults)
{
    // A 3 m cantilever with a force near the largest double at its tip: the moments near the
    // clamp exceed the double range, those near the tip do not.
    SteppedSolver s;
    s.Elems = ClampedRod(30, 3.0);
    for (TElem& e : s.Elems)
        e.Force[5] = -1;
    s.Elems[30].HasLoad = true;
    s.Elems[30].Load[1] = 1.7e308;
    try {
        s.SolveChain(30, 0, 0.0);
        FAIL() << "no error";
    } catch (const FloatingPointError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    EXPECT_NE(s.Elems[30].Force[5], -1); // solved before the failure
    EXPECT_EQ(s.Elems[0].Force[5], -1);  // never reached
    for (const TElem& e : s.Elems)
        for (int r = 0; r < 6; ++r) {
            EXPECT_TRUE(std::isfinite(e.Force[r]));
            EXPECT_TRUE(std::isfinite(e.Disp[r]));
        }
}

TEST(SolveChain, NotANumberFrequencyIsAnInvalidOperation)
{
    SteppedSolver s;
    s.Elems = ClampedRod(10, 1.0);
    EXPECT_THROW(s.SolveChain(10, 0, std::nan("")), FloatingPointError);
    for (const TElem& e : s.Elems)
        EXPECT_EQ(e.Disp[0], 0);
}

} // namespace
