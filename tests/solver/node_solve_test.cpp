/*
 * Sets the two relations that meet at node 0 by hand, lets NodeSolve combine them, and checks the
 * force and displacement stored in the element record. A relation has six rows: the matrix in
 * columns 0 to 5, the free term in column 6 and, in an influence pass, unit-load columns from 7
 * on. Elems and Flex are sized beforehand because the results are written into them.
 */
#include "SolverFixtures.h"

#include "solver/FloatingPointError.h"

#include <gtest/gtest.h>

namespace {

const long double kIdentity[6][6] = {{1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                                     {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1}};

// Solver with node 0's left relation and the running relation set by hand.
void SetBoth(SteppedSolver& s, int lastCol, const long double AL[6][6], const long double bL[6],
             const long double AR[6][6], const long double bR[6], bool jointMode = false)
{
    SetRelation(s, lastCol, AR, bR, jointMode);
    const Relation L = s.LeftRel(0);
    for (int r = 0; r < 6; ++r) {
        // Clearing through column lastCol leaves the left relation without unit loads, so in a
        // joint pass only the running relation carries them.
        std::fill(L[r], L[r] + lastCol + 1, 0.0L);
        std::copy(AL[r], AL[r] + 6, L[r]);
        L[r][6] = bL[r];
    }
}

TEST(NodeSolve, IdentityRelationsMeetHalfway)
{
    SteppedSolver s;
    s.Elems.resize(1);
    const long double bL[6] = {0, 0, 0, 0, 0, 0};
    const long double bR[6] = {2, 0, 0, 0, 0, 0};
    SetBoth(s, 6, kIdentity, bL, kIdentity, bR);
    // (I + I) * F = 2 - 0 gives F = 1; both sides then agree on the displacement, 0 + 1 from the
    // left and 2 - 1 from the right.
    s.NodeSolve(0);
    const double expected[6] = {1, 0, 0, 0, 0, 0};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(s.Elems[0].Force[r], expected[r]);
        EXPECT_EQ(s.Elems[0].Disp[r], expected[r]);
    }
}

TEST(NodeSolve, EqualRelationsGiveNoForceAndTheirFreeTerm)
{
    long double A[6][6];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            A[r][c] = (r == c ? 4.0L : 0.0L) + 0.3L / (1 + r + c);
    const long double b[6] = {0.1, -0.2, 0.3, -0.4, 0.5, -0.6};
    SteppedSolver s;
    s.Elems.resize(1);
    SetBoth(s, 6, A, b, A, b);
    s.NodeSolve(0);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(s.Elems[0].Force[r], 0);
        // Doubles near 0.1 lie about 1.4e-17 apart, so this tolerance amounts to equality.
        EXPECT_NEAR(s.Elems[0].Disp[r], static_cast<double>(b[r]), 1e-17);
    }
}

TEST(NodeSolve, ZeroPivotRaisesWithoutStoringAnything)
{
    long double AL[6][6];
    std::copy(&kIdentity[0][0], &kIdentity[0][0] + 36, &AL[0][0]);
    AL[3][3] = -1; // A_L + A_R is singular in row 3: a row exchange would be needed
    const long double b[6] = {1, 1, 1, 1, 1, 1};
    SteppedSolver s;
    s.Elems.resize(1);
    // A marker in the last component: it survives only if nothing is stored before the elimination
    // has succeeded.
    s.Elems[0].Force[5] = 42;
    SetBoth(s, 6, AL, b, kIdentity, b);
    try {
        s.NodeSolve(0);
        FAIL() << "no error";
    } catch (const FloatingPointError& e) {
        EXPECT_EQ(e.kind(), FloatingPointError::Kind::InvalidOperation); // 0 / 0 at row 3
    }
    EXPECT_EQ(s.Elems[0].Force[5], 42);
}

TEST(NodeSolve, JointRowsOfAnInfluencePassHoldUnitResponsesAndTheDisplacement)
{
    // With A_L = A_R = I and unit load m in the right relation only, the node moves by half of
    // it: row 6K + r of column 6L + m is 0.5 where r = m.
    SteppedSolver s;
    s.Elems.resize(1);
    s.Elems[0].IsJoint = true;
    s.Elems[0].JointNo = 1;
    s.Flex = {RealMatrix(12, 13)};
    const long double bL[6] = {0, 0, 0, 0, 0, 0};
    const long double bR[6] = {2, 4, 6, 8, 10, 12};
    SetBoth(s, 18, kIdentity, bL, kIdentity, bR, true);
    // The row wraps after six columns, so c = 8 and c = 14 both load row 1; they end up in matrix
    // columns 1 and 7.
    for (int c = 7; c <= 18; ++c)
        s.Rel()[(c - 7) % 6][c] = 1;
    s.NodeSolve(0);
    const RealMatrix& F = s.Flex[0];
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 13; ++c) {
            long double expected = 0;
            if (r >= 6 && c < 12 && c % 6 == r - 6)
                expected = 0.5L;
            if (r >= 6 && c == 12)
                expected = s.Elems[0].Disp[r - 6];
            EXPECT_EQ(F[r][c], expected) << r << "," << c;
        }
    }
    EXPECT_EQ(s.Elems[0].Disp[1], 2);
}

} // namespace
