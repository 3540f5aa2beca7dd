#include "solver/FloatingPointError.h"

#include "CloseCompare.h"
#include "SolverFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Registers chain `chain` as the solver sees it: joint records in index order, each naming its
// partner (chain, joint number from 1), between records that are no joints.
void Register(SteppedSolver& sw, int chain, const std::vector<std::pair<int, int>>& partners)
{
    sw.Elems.assign(2 * partners.size() + 1, TElem{});
    for (size_t k = 0; k < partners.size(); ++k) {
        TElem& e = sw.Elems[2 * k + 1];
        e.IsJoint = true;
        e.JointNo = static_cast<int>(k);
        e.LinkChain = static_cast<std::int16_t>(partners[k].first);
        e.LinkJoint = static_cast<std::int16_t>(partners[k].second);
    }
    ASSERT_EQ(sw.RegisterJoints(sw.Elems, chain, chain), chain);
}

// A symmetric, strongly diagonal influence matrix of 6J rows with a different value in every
// place of its upper triangle, so that a block taken from the wrong place shows; the actual-load
// column differs from chain to chain.
RealMatrix Influence(int joints, int chain)
{
    const int rows = 6 * joints;
    RealMatrix F(rows, rows + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < rows; ++c) {
            const int lo = std::min(r, c), hi = std::max(r, c);
            F[r][c] = (r == c ? 100 : 0) + chain * 0.1L + 1e-3L * (lo * rows + hi);
        }
        F[r][rows] = chain + 0.5L * r;
    }
    return F;
}

// Two rods (chains 1, 2) joined through two links (chains 3, 4): joint k of each rod meets link
// k, whose joint 1 is on rod 1 and joint 2 on rod 2.
SteppedSolver TwoRodsTwoLinks()
{
    SteppedSolver sw;
    Register(sw, 1, {{3, 1}, {4, 1}});
    Register(sw, 2, {{3, 2}, {4, 2}});
    Register(sw, 3, {{1, 1}, {2, 1}});
    Register(sw, 4, {{1, 2}, {2, 2}});
    for (int chain = 1; chain <= 4; ++chain)
        sw.Flex.push_back(Influence(2, chain));
    sw.JointAct.assign(24, 1);
    return sw;
}

// Three chains in a row: 1 -- 2 -- 3; chain 2 registers the second joint and is the partner of
// the first.
SteppedSolver ThreeInARow()
{
    SteppedSolver sw;
    Register(sw, 1, {{2, 1}});
    Register(sw, 2, {{1, 1}, {3, 1}});
    Register(sw, 3, {{2, 2}});
    sw.Flex = {Influence(1, 1), Influence(2, 2), Influence(1, 3)};
    sw.JointAct.assign(12, 1);
    return sw;
}

// Chain 1 joined to chains 2, 3 and 4, chain 2 also to chain 5: joint 2-5 has the fewest
// neighbours and is eliminated first. Chain 4's influence is negative (as a chain above its
// natural frequency may have it), so that some pivots are.
SteppedSolver StarWithATail()
{
    SteppedSolver sw;
    Register(sw, 1, {{2, 1}, {3, 1}, {4, 1}});
    Register(sw, 2, {{1, 1}, {5, 1}});
    Register(sw, 3, {{1, 2}});
    Register(sw, 4, {{1, 3}});
    Register(sw, 5, {{2, 2}});
    sw.Flex = {Influence(3, 1), Influence(2, 2), Influence(1, 3), Influence(1, 4), Influence(1, 5)};
    RealMatrix& negative = sw.Flex[3];
    for (int r = 0; r < negative.Rows(); ++r)
        for (int c = 0; c < negative.Cols(); ++c)
            negative[r][c] = -3 * negative[r][c];
    sw.JointAct.assign(24, 1);
    return sw;
}

// The assembled, not yet reduced system of n joints.
RealMatrix Assembled(SteppedSolver sw, int n)
{
    sw.AssembleJointSystem(n);
    return sw.JointMat();
}

TEST(RegisterJoints, AppendsOneRecordPerJointInRecordOrder)
{
    SteppedSolver sw;
    Register(sw, 2, {{5, 1}, {4, 2}});
    sw.Elems.assign(5, TElem{}); // a chain without joints adds nothing
    EXPECT_EQ(sw.RegisterJoints(sw.Elems, 7, 7), 7);

    ASSERT_EQ(sw.Joints.size(), 2u);
    const TJoint& second = sw.Joints[1];
    EXPECT_EQ(second.Chain, 2);
    EXPECT_EQ(second.No, 2);
    EXPECT_EQ(second.Other, 4);
    EXPECT_EQ(second.OtherNo, 2);
    EXPECT_FALSE(second.Mirror);
    EXPECT_EQ(second.LastEq, 0);
    EXPECT_EQ(second.FlexIdx, 1);
    EXPECT_EQ(second.OtherFlexIdx, -1);
}

// Two rods through two links: the rods' joints 1-3, 1-4, 2-3, 2-4 own equations 0..23 in the
// order of registration, the links' records are mirrors. Joint pairs sharing a chain are coupled
// by that chain's influence block (both on the registering side here: sign +1), and 1-3 with 2-4
// or 1-4 with 2-3 share none.
TEST(AssembleJoints, TwoLinksBetweenTwoRods)
{
    SteppedSolver sw = TwoRodsTwoLinks();
    sw.AssembleJointSystem(4);

    const bool mirrors[8] = {false, false, false, false, true, true, true, true};
    const int lastEq[4] = {5, 11, 17, 23};
    const int otherFlex[8] = {2, 3, 2, 3, 0, 1, 0, 1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sw.Joints[i].Mirror, mirrors[i]) << "joint record " << i;
        EXPECT_EQ(sw.Joints[i].OtherFlexIdx, otherFlex[i]) << "joint record " << i;
        if (i < 4) {
            EXPECT_EQ(sw.Joints[i].LastEq, lastEq[i]) << "joint record " << i;
        }
    }

    const auto& F = sw.Flex;
    RealMatrix expected(24, 25);
    // Block (I, J) of equations 6I.. and unknowns 6J.. := block (a, b) of influence matrix f.
    auto put = [&](int I, int J, const RealMatrix& f, int a, int b, int s) {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                expected[6 * I + r][6 * J + c] += s * f[6 * a + r][6 * b + c];
    };
    auto loadTerms = [&](int I, const RealMatrix& A, int a, const RealMatrix& B, int b) {
        for (int r = 0; r < 6; ++r)
            expected[6 * I + r][24] = B[6 * b + r][12] - A[6 * a + r][12];
    };
    put(0, 0, F[0], 0, 0, 1), put(0, 0, F[2], 0, 0, 1), loadTerms(0, F[0], 0, F[2], 0);
    put(1, 1, F[0], 1, 1, 1), put(1, 1, F[3], 0, 0, 1), loadTerms(1, F[0], 1, F[3], 0);
    put(2, 2, F[1], 0, 0, 1), put(2, 2, F[2], 1, 1, 1), loadTerms(2, F[1], 0, F[2], 1);
    put(3, 3, F[1], 1, 1, 1), put(3, 3, F[3], 1, 1, 1), loadTerms(3, F[1], 1, F[3], 1);
    put(0, 1, F[0], 0, 1, 1), put(1, 0, F[0], 1, 0, 1); // through rod 1
    put(0, 2, F[2], 0, 1, 1), put(2, 0, F[2], 1, 0, 1); // through link 3
    put(1, 3, F[3], 0, 1, 1), put(3, 1, F[3], 1, 0, 1); // through link 4
    put(2, 3, F[1], 0, 1, 1), put(3, 2, F[1], 1, 0, 1); // through rod 2

    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 25; ++c)
            EXPECT_EQ(sw.JointMat()[r][c], expected[r][c]) << "row " << r << ", column " << c;
}

// The unknowns of joint 1-2 act as -X on chain 2, those of joint 2-3 as +X: their coupling
// through chain 2 carries the sign -1.
TEST(AssembleJoints, ChainSharedAsPartnerAndAsRegisteringChainCouplesWithMinus)
{
    const SteppedSolver sw = ThreeInARow();
    const RealMatrix M = Assembled(sw, 2);
    const RealMatrix& F2 = sw.Flex[1];
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(M[r][6 + c], -F2[r][6 + c]);
            EXPECT_EQ(M[6 + c][r], -F2[r][6 + c]);
        }
    }
}

// Two chains joined at two points (a closed frame): the records pair by their joint numbers, and
// the two joints couple through both chains, +X on chain 1 and -X on chain 2 for either joint.
TEST(AssembleJoints, TwoJointsBetweenTheSameChainsCoupleThroughBoth)
{
    SteppedSolver sw;
    Register(sw, 1, {{2, 2}, {2, 1}});
    Register(sw, 2, {{1, 2}, {1, 1}});
    sw.Flex = {Influence(2, 1), Influence(2, 2)};
    sw.JointAct.assign(12, 1);
    const RealMatrix M = Assembled(sw, 2);
    const RealMatrix& A = sw.Flex[0];
    const RealMatrix& B = sw.Flex[1];
    // Joint 1 of chain 1 meets joint 2 of chain 2, joint 2 of chain 1 joint 1 of chain 2.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(M[r][c], B[6 + r][6 + c] + A[r][c]);
            EXPECT_EQ(M[6 + r][6 + c], B[r][c] + A[6 + r][6 + c]);
            EXPECT_EQ(M[r][6 + c], A[r][6 + c] + B[6 + r][c]);
            EXPECT_EQ(M[6 + c][r], M[r][6 + c]);
        }
}

// Joint quantities turn into the joint's axes: two chains whose axes are both turned by the same
// rotation (so that they meet along the same directions) give the joint forces of the unturned
// chains, turned: in each chain's own axes the same loads, to rounding.
TEST(SolveJointSystem, ChainsTurnedAlikeTakeTheSameLoadsInTheirAxes)
{
    const double c = std::cos(0.4), s = std::sin(0.4);
    const JointAxes turned = {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
    double plain[8][6], turnedLoads[8][6];
    for (bool turn : {false, true}) {
        SteppedSolver sw = TwoRodsTwoLinks();
        for (TJoint& J : sw.Joints)
            J.Axes = turn ? turned : StructureAxes;
        sw.SolveJointSystem(4);
        for (int j = 0; j < 8; ++j)
            sw.JointLoad(j, turn ? turnedLoads[j] : plain[j]);
    }
    for (int j = 0; j < 8; ++j)
        for (int q = 0; q < 6; ++q)
            EXPECT_TRUE(IsClose(plain[j][q], turnedLoads[j][q], 1e-15L, 1e-15L))
                << "record " << j << ", entry " << q;
    // The mirror takes the reaction.
    SteppedSolver sw = ThreeInARow();
    sw.SolveJointSystem(2);
    double owner[6], mirror[6];
    sw.JointLoad(0, owner);
    sw.JointLoad(1, mirror);
    for (int q = 0; q < 6; ++q)
        EXPECT_EQ(mirror[q], -owner[q]);
}

// A chain at 90 degrees: its block and motion turn exactly by the quarter turn, so the system of
// rods meeting square equals that of the same influence matrices with the entries moved.
TEST(AssembleJoints, APartnerAtRightAnglesHasItsBlockTurned)
{
    SteppedSolver sw;
    Register(sw, 1, {{2, 1}});
    Register(sw, 2, {{1, 1}});
    sw.Joints[1].Axes = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}; // k along y, n along -x
    sw.Flex = {Influence(1, 1), Influence(1, 2)};
    sw.JointAct.assign(6, 1);
    const RealMatrix M = Assembled(sw, 1);
    const RealMatrix& A = sw.Flex[0];
    const RealMatrix& B = sw.Flex[1];
    // T = axes(1) * axes(2)^T takes chain 2's components (k2, n2, b2) to chain 1's: its k2 is
    // chain 1's n, its n2 chain 1's -k. So entry (r, c) of T*B*T^T is s_r * s_c * B[p(r)][p(c)].
    const int p[6] = {1, 0, 2, 4, 3, 5};
    const int sign[6] = {-1, 1, 1, -1, 1, 1};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(M[r][c], sign[r] * sign[c] * B[p[r]][p[c]] + A[r][c]) << r << ", " << c;
        EXPECT_EQ(M[r][6], sign[r] * B[p[r]][6] - A[r][6]) << r;
    }
}

struct Structure {
    const char* name;
    std::function<SteppedSolver()> make;
    int n;
};

class SolveJointSystemTest : public ::testing::TestWithParam<Structure> {};

// The solution satisfies the assembled equations. Residuals are rounding of 80-bit sums of 24
// products of about 200 * 0.02: below 1e-17 where an equation's right-hand side is 0.
constexpr long double ResidualTolerance = 1e-17L;
TEST_P(SolveJointSystemTest, SolvesTheAssembledSystem)
{
    SteppedSolver sw = GetParam().make();
    const int n = GetParam().n;
    const RealMatrix M = Assembled(sw, n);
    sw.SolveJointSystem(n);

    ASSERT_EQ(sw.JointSol().size(), static_cast<size_t>(6 * n));
    for (int r = 0; r < 6 * n; ++r) {
        long double lhs = 0;
        for (int c = 0; c < 6 * n; ++c)
            lhs += M[r][c] * sw.JointSol()[c];
        EXPECT_TRUE(IsClose(M[r][6 * n], lhs, 1e-16L, ResidualTolerance)) << "equation " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Structures, SolveJointSystemTest,
                         ::testing::Values(Structure{"two_links", TwoRodsTwoLinks, 4},
                                           Structure{"three_in_a_row", ThreeInARow, 2},
                                           Structure{"star_with_a_tail", StarWithATail, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order of elimination changes no sign count of the symmetric system (Sylvester): the star's
// pivots, eliminated with its tail first, are as many negative as in the order of the joints.
TEST(SolveJointSystem, TheOrderOfEliminationKeepsTheNegativePivots)
{
    SteppedSolver sw = StarWithATail();
    RealMatrix M = Assembled(sw, 4);
    sw.SolveJointSystem(4);
    int negative = 0;
    for (int p = 0; p < 24; ++p) {
        negative += M[p][p] < 0;
        for (int r = p + 1; r < 24; ++r) {
            const long double f = M[r][p] / M[p][p];
            for (int c = p; c < 24; ++c)
                M[r][c] -= f * M[p][c];
        }
    }
    EXPECT_GT(negative, 0);
    EXPECT_EQ(sw.NegativeJointPivots(), negative);
}

// A hinge between two rods that transmits Nk, Nb and Mn only: the released unknowns are exactly
// 0 and the transmitted ones solve the equations of the transmitted entries.
TEST(SolveJointSystem, ReleasedEntriesAreExactlyZero)
{
    SteppedSolver sw;
    Register(sw, 1, {{2, 1}});
    Register(sw, 2, {{1, 1}});
    sw.Flex = {Influence(1, 1), Influence(1, 2)};
    sw.JointAct = {1, 0, 1, 0, 1, 0};
    const RealMatrix M = Assembled(sw, 1);
    sw.SolveJointSystem(1);

    const int active[3] = {0, 2, 4};
    for (int q : {1, 3, 5})
        EXPECT_EQ(sw.JointSol()[q], 0.0L) << "entry " << q;
    for (int r : active) {
        long double lhs = 0;
        for (int c : active)
            lhs += M[r][c] * sw.JointSol()[c];
        EXPECT_TRUE(IsClose(M[r][6], lhs, 1e-16L, ResidualTolerance)) << "equation " << r;
    }
}

// Releasing all six entries of joint 2-3 leaves joint 1-2 exactly as if chain 3 were absent and
// chain 2 had only its first joint.
TEST(SolveJointSystem, FullyReleasedJointEqualsItsAbsence)
{
    SteppedSolver released = ThreeInARow();
    for (int q = 6; q < 12; ++q)
        released.JointAct[q] = 0;
    released.SolveJointSystem(2);

    SteppedSolver absent;
    Register(absent, 1, {{2, 1}});
    Register(absent, 2, {{1, 1}});
    const RealMatrix& F2 = released.Flex[1];
    RealMatrix firstJointOnly(6, 7);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            firstJointOnly[r][c] = F2[r][c];
        firstJointOnly[r][6] = F2[r][12];
    }
    absent.Flex = {released.Flex[0], firstJointOnly};
    absent.JointAct.assign(6, 1);
    absent.SolveJointSystem(1);

    for (int q = 0; q < 6; ++q) {
        EXPECT_EQ(released.JointSol()[q], absent.JointSol()[q]) << "entry " << q;
        EXPECT_EQ(released.JointSol()[6 + q], 0.0L) << "entry " << 6 + q;
    }
}

struct Failure {
    const char* name;
    int zero;         // the pivot of this equation is 0
    bool coupled;     // equation zero + 1 depends on unknown zero
    long double load; // right-hand side of equation zero
    FloatingPointError::Kind kind;
};

class ZeroPivot : public ::testing::TestWithParam<Failure> {};

// A hinge whose rods have no compliance for one entry makes that pivot 0.
TEST_P(ZeroPivot, RaisesTheFloatingPointErrorUnlessReleased)
{
    const Failure& f = GetParam();
    SteppedSolver sw;
    Register(sw, 1, {{2, 1}});
    Register(sw, 2, {{1, 1}});
    sw.Flex = {RealMatrix(6, 7), RealMatrix(6, 7)};
    for (int r = 0; r < 6; ++r)
        sw.Flex[0][r][r] = r == f.zero ? 0 : 1;
    if (f.coupled)
        sw.Flex[0][f.zero + 1][f.zero] = sw.Flex[0][f.zero][f.zero + 1] = 1;
    sw.Flex[1][f.zero][6] = f.load;
    sw.JointAct.assign(6, 1);
    try {
        sw.SolveJointSystem(1);
        FAIL() << "solved";
    } catch (const FloatingPointError& error) {
        EXPECT_EQ(error.kind(), f.kind) << error.what();
        EXPECT_EQ(error.origin(), FloatingPointError::Origin::ZeroPivot);
    }

    sw.JointAct[f.zero] = 0;
    ASSERT_NO_THROW(sw.SolveJointSystem(1));
    EXPECT_EQ(sw.JointSol()[f.zero], 0.0L);
}

INSTANTIATE_TEST_SUITE_P(Pivots, ZeroPivot,
                         ::testing::Values(Failure{"zero_over_zero_in_elimination", 0, false, 0,
                                                   FloatingPointError::Kind::InvalidOperation},
                                           Failure{"elimination_by_zero", 0, true, 0,
                                                   FloatingPointError::Kind::DivisionByZero},
                                           Failure{"back_substitution_by_zero", 5, false, 1,
                                                   FloatingPointError::Kind::DivisionByZero},
                                           Failure{"zero_over_zero_in_back_substitution", 5, false,
                                                   0, FloatingPointError::Kind::InvalidOperation}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolveJointSystem, NonFiniteInfluenceRaisesInsteadOfStoring)
{
    SteppedSolver sw = ThreeInARow();
    sw.Flex[2][0][6] = std::numeric_limits<long double>::quiet_NaN();
    try {
        sw.SolveJointSystem(2);
        FAIL() << "solved";
    } catch (const FloatingPointError& error) {
        EXPECT_EQ(error.origin(), FloatingPointError::Origin::Arithmetic) << "no zero pivot";
    }
}

struct BadList {
    const char* name;
    std::function<void(SteppedSolver&, int&)> spoil;
    const char* message; // part of the message
};

class JointListRejected : public ::testing::TestWithParam<BadList> {};

TEST_P(JointListRejected, BeforeAnythingIsAssembled)
{
    SteppedSolver sw = TwoRodsTwoLinks();
    int n = 4;
    GetParam().spoil(sw, n);
    try {
        sw.SolveJointSystem(n);
        FAIL() << "solved";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(sw.JointMat().Rows(), 0);
    EXPECT_TRUE(sw.JointSol().empty());
    for (const TJoint& J : sw.Joints)
        EXPECT_EQ(J.OtherFlexIdx, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, JointListRejected,
    ::testing::Values(
        BadList{"partner_never_registered",
                [](SteppedSolver& sw, int&) { sw.Joints.resize(6); }, // link 4 never registered
                "Joint 2 of chain 1 names joint 1 of chain 4 as its partner, which registered no "
                "such joint"},
        BadList{"n_too_small", [](SteppedSolver&, int& n) { n = 3; }, "asked for 3 joints, but 4"},
        BadList{"n_too_large", [](SteppedSolver&, int& n) { n = 5; }, "asked for 5 joints, but 4"},
        BadList{"release_flags_too_few", [](SteppedSolver& sw, int&) { sw.JointAct.resize(18); },
                "needs 24 release flags, not 18"},
        BadList{"release_flag_neither_0_nor_1", [](SteppedSolver& sw, int&) { sw.JointAct[7] = 2; },
                "Release flag 7 is 2"},
        BadList{"influence_matrix_missing", [](SteppedSolver& sw, int&) { sw.Flex.pop_back(); },
                "refers to influence matrix 4 of 3"},
        BadList{"joint_outside_its_matrix",
                [](SteppedSolver& sw, int&) { sw.Flex[0].Resize(6, 7); },
                "Joint 2 of chain 1 lies outside the influence matrix of chain 1"},
        BadList{"matrix_without_load_column",
                [](SteppedSolver& sw, int&) { sw.Flex[2].Resize(12, 12); },
                "needs 6J rows and 6J + 1 columns"},
        BadList{"partner_numbers_disagree",
                [](SteppedSolver& sw, int&) { sw.Joints[0].OtherNo = 2; },
                "names joint 2 of chain 3, but that joint names joint 1 of chain 2"},
        BadList{"two_joints_naming_one_partner",
                [](SteppedSolver& sw, int&) {
                    sw.Joints[1].Other = 3;
                    sw.Joints[1].OtherNo = 1;
                },
                "Joints 1 and 2 of chain 1 both name joint 1 of chain 3"},
        BadList{"joint_with_its_own_chain", [](SteppedSolver& sw, int&) { sw.Joints[0].Other = 1; },
                "names its own chain"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
