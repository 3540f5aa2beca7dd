#include "AssembledModel.h"
#include "SolverFixtures.h"

#include "solver/FloatingPointError.h"
#include "solver/SymmetricInertia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace {

// ---------------------------------------------------------------------------------------------
// Inertia of small symmetric matrices. Oracle: D^(1/2) * Q * diag(lambda) * Q^T * D^(1/2) with
// Q a random rotation and D a positive diagonal has the signs of lambda (Sylvester).

struct InertiaCase {
    const char* name;
    std::vector<long double> lambda;
    std::vector<long double> scale; // D
    // How far log2 of the determinant may lie from that of prod(lambda) * det(D): the rounding
    // of the congruence itself, relative to the largest lambda.
    double log2Tolerance = 1e-9;
};

std::vector<long double> Congruent(const InertiaCase& c, unsigned seed)
{
    const int n = static_cast<int>(c.lambda.size());
    std::vector<long double> q(n * n, 0);
    for (int i = 0; i < n; ++i)
        q[i * n + i] = 1;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> angle(-3.14, 3.14);
    for (int step = 0; step < 3 * n * n; ++step) {
        const int i = random() % n, j = random() % n;
        if (i == j)
            continue;
        const long double a = angle(random), co = std::cos(a), si = std::sin(a);
        for (int k = 0; k < n; ++k) {
            const long double x = q[k * n + i], y = q[k * n + j];
            q[k * n + i] = co * x - si * y;
            q[k * n + j] = si * x + co * y;
        }
    }
    std::vector<long double> a(n * n, 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            long double sum = 0;
            for (int k = 0; k < n; ++k)
                sum += q[i * n + k] * c.lambda[k] * q[j * n + k];
            a[i * n + j] = std::sqrt(c.scale[i] * c.scale[j]) * sum;
        }
    return a;
}

TEST(SymmetricInertia, CountsTheSignsOfCongruentMatrices)
{
    const InertiaCase cases[] = {
        {"positive definite", {3, 1, 2, 5, 4, 0.5}, {1, 1, 1, 1, 1, 1}},
        {"mixed signs", {-3, 1, -2, 5, -4, 0.5}, {1, 1, 1, 1, 1, 1}},
        {"compliances next to a clamp",
         {1, -1, 2, 1, -3, 1},
         {1e-16, 1e-8, 1e-8, 1e-8, 1e-8, 1e-8}},
        {"widely spread magnitudes", // 1e-19 of 1e6 is a few percent of 1e-12
         {1e-12, -1e6, 1e3, -1e-9, 7, -2},
         {1, 1, 1, 1, 1, 1},
         0.1},
        {"two by two", {-1, 1e-3}, {1, 1}},
    };
    for (const InertiaCase& c : cases)
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const int n = static_cast<int>(c.lambda.size());
            const std::vector<long double> a = Congruent(c, seed);
            const Inertia in = SymmetricInertia(a.data(), n, n);
            int negative = 0;
            for (long double l : c.lambda)
                negative += l < 0;
            EXPECT_EQ(in.negative, negative) << c.name << ", seed " << seed;
            EXPECT_EQ(in.positive, n - negative) << c.name << ", seed " << seed;
            EXPECT_EQ(in.zero, 0) << c.name << ", seed " << seed;
            // det = det(D) * prod(lambda), to the rounding of the congruence.
            long double expected = 0;
            for (int i = 0; i < n; ++i)
                expected += std::log2(std::fabs(c.lambda[i]) * c.scale[i]);
            PivotProduct det;
            det.Multiply(in);
            EXPECT_NEAR(det.Log2(), expected, c.log2Tolerance) << c.name << ", seed " << seed;
        }
}

TEST(PivotProduct, KeepsProductsBeyondTheRangeOfItsNumbers)
{
    PivotProduct p;
    Inertia tiny;
    tiny.det = 0x1p-9000L;
    tiny.exponent = -9000;
    for (int k = 0; k < 100; ++k)
        p.Multiply(tiny); // 2^-1.8e6
    p.Multiply(-3.0L);
    EXPECT_DOUBLE_EQ(p.Log2(), -1800000 + std::log2(3.0));
    for (int k = 0; k < 100; ++k)
        p.Divide(tiny);
    EXPECT_DOUBLE_EQ(p.Log2(), std::log2(3.0));
    p.Multiply(0.0L);
    EXPECT_EQ(p.Log2(), -INFINITY);
}

TEST(SymmetricInertia, NeedsNoDiagonalAndCountsAnExactlyZeroRemainder)
{
    // Zero diagonal: only a 2 x 2 pivot gets on; the last row and column are zero.
    const long double a[3][3] = {{0, 2, 0}, {2, 0, 0}, {0, 0, 0}};
    const Inertia in = SymmetricInertia(&a[0][0], 3, 3);
    EXPECT_EQ(in.negative, 1);
    EXPECT_EQ(in.positive, 1);
    EXPECT_EQ(in.zero, 1);
    // The symmetric part of a matrix with rounding in its upper triangle.
    const long double b[2][2] = {{-1, 0.5L + 1e-18L}, {0.5L, 2}};
    EXPECT_EQ(SymmetricInertia(&b[0][0], 2, 2).negative, 1);
}

// A compliance that is no number (an infinite spring or mass on the way) has no inertia: the
// count stops with the solver's error instead of scaling by its exponent.
TEST(SymmetricInertia, AValueThatIsNoNumberRaises)
{
    for (long double bad : {std::numeric_limits<long double>::quiet_NaN(),
                            std::numeric_limits<long double>::infinity()}) {
        const long double a[2][2] = {{1, 0}, {0, bad}};
        EXPECT_THROW(SymmetricInertia(&a[0][0], 2, 2), FloatingPointError) << double(bad);
    }
}

// ---------------------------------------------------------------------------------------------
// The count of a chain against the assembled model. Both sides count the same discrete model,
// including its constants (the -1/33 springs of massless free ends, the rigid-body modes of a
// free rod, the negative springs of a negative compliance or of a compressive pre-force): the
// counts must be equal at every frequency, not only in their differences.

struct ChainCase {
    const char* name;
    std::function<std::vector<TElem>()> build;
};

std::vector<TElem> FreeRodWithMasslessEnd()
{
    std::vector<TElem> elems = ClampedRod(3, 0.6);
    elems[0].HasSprings = false;
    TElem node;
    node.Num = 4;
    elems.push_back(node); // a node record: no length, no mass
    return elems;
}

std::vector<TElem> KinkedRod()
{
    std::vector<TElem> elems = ClampedRod(4, 1.0);
    elems[2].HasKink = true;
    elems[2].Kink[0] = 0.4;
    elems[3].HasKink = true;
    elems[3].Kink[0] = 0.3;
    elems[3].Kink[1] = -0.2;
    elems[3].Kink[2] = 0.5;
    TElem node; // a turn without length
    node.HasKink = true;
    node.Kink[1] = 0.7;
    elems.insert(elems.begin() + 2, node);
    return elems;
}

std::vector<TElem> RodWithAttachments()
{
    std::vector<TElem> elems = ClampedRod(4, 1.0);
    TElem& springs = elems[2];
    springs.HasSprings = true;
    springs.Springs = {1e5, 0, 0.1, -0.05, 2e4, 0, 0, 0.07, 3e4, 0, -0.02, 0, 50, 60, 70};
    TElem& masses = elems[3];
    masses.HasMasses = true;
    masses.Masses = {2, 0, 0.1, 0.2, 1, 0, 0, -0.1, 3, 0, 0.05, 0, 0.01, 0.02, 0.03};
    TElem& absorber = elems[4];
    absorber.HasAbsorber = true;
    absorber.Absorber = {0.5, 1e6, 0.03, 0.02, 0, 2e4, 0, -0.04, 0, 5e3, 0.01, 0};
    return elems;
}

// An absorber without lever arms keeps the groups apart; its springs differ in the two planes.
std::vector<TElem> RodWithAbsorber()
{
    std::vector<TElem> elems = ClampedRod(4, 1.0);
    TElem& absorber = elems[3];
    absorber.HasAbsorber = true;
    absorber.Absorber = {0.5, 1e6, 0, 0, 0, 2e4, 0, 0, 0, 5e3, 0, 0};
    return elems;
}

std::vector<TElem> PreForcedRod(double n0)
{
    std::vector<TElem> elems = ClampedRod(4, 1.0);
    for (TElem& e : elems)
        e.N0 = n0;
    return elems;
}

std::vector<TElem> RodsJoinedByALink()
{
    std::vector<TElem> elems = ClampedRod(2, 0.5);
    TElem link;
    link.Len = -1;
    const double compliance[6] = {1e-8, 2e-7, -3e-7, 1e-6, 2e-6, 5e-6};
    std::copy(compliance, compliance + 6, link.Load);
    elems.push_back(link);
    const double m = elems[1].Mass;
    elems.push_back(RodSegment(4, 0.25, m));
    elems.push_back(RodSegment(5, 0.25, m));
    return elems;
}

class ChainCount : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainCount, EqualsTheNegativeEigenvaluesOfTheAssembledModel)
{
    const std::vector<TElem> elems = GetParam().build();
    const int N = static_cast<int>(elems.size()) - 1;
    SteppedSolver s, stepByStep;
    s.Elems = stepByStep.Elems = elems;
    stepByStep.SweepByGroups(false);
    for (double w = 3; w < 1e7; w *= 2.1) {
        AssembledModel model;
        model.AddChain(elems, w);
        const auto [expected, margin] = model.NegativeCount(w);
        ASSERT_GT(margin, 1e-14L) << "w = " << w << " lies on a natural frequency; move it";
        EXPECT_EQ(s.CountChainModes(N, w), expected) << "w = " << w;
        EXPECT_EQ(stepByStep.CountChainModes(N, w), expected) << "w = " << w;
    }
    EXPECT_EQ(stepByStep.Sweeps().countedByGroups, 0);
}

// The determinant the count forms is that of the assembled model times a constant of the
// chain (the flexibilities' own, and the sweep's order of elimination): their difference in log2
// is the same at every frequency, by groups and step by step.
TEST_P(ChainCount, DeterminantIsTheAssembledModelsUpToAConstant)
{
    const std::vector<TElem> elems = GetParam().build();
    const int N = static_cast<int>(elems.size()) - 1;
    SteppedSolver s, stepByStep;
    s.Elems = stepByStep.Elems = elems;
    stepByStep.SweepByGroups(false);
    std::optional<long double> constant;
    for (double w = 3; w < 1e7; w *= 2.1) {
        AssembledModel model;
        model.AddChain(elems, w);
        const long double assembled = model.Log2Determinant(w);
        s.CountChainModes(N, w);
        stepByStep.CountChainModes(N, w);
        if (!constant)
            constant = s.CountLog2Determinant() - assembled;
        // The smallest eigenvalues of the assembled model carry its rounding relative to the
        // largest: a few parts in a million near a natural frequency.
        EXPECT_NEAR(s.CountLog2Determinant() - assembled, *constant, 1e-4) << "w = " << w;
        EXPECT_NEAR(stepByStep.CountLog2Determinant() - assembled, *constant, 1e-4) << "w = " << w;
    }
}

// A chain's facts, worked out once and handed to every count, change no bit of any count, by
// groups or, where they do not apply, step by step; nor where a count fails.
TEST_P(ChainCount, FactsWorkedOutOnceChangeNoBit)
{
    const Chain chain = ChainOf(GetParam().build());
    const ChainFacts facts = ChainByGroups::FactsOf(chain.records);
    K_SW withFacts, without;
    // The count and the determinant, or the failure.
    using Count = std::optional<std::pair<int, double>>;
    auto count = [&](K_SW& solver, double w, const ChainFacts* f) -> Count {
        try {
            const int n = solver.CountModes(chain, w, f);
            return std::make_pair(n, solver.CountLog2Determinant());
        } catch (const FloatingPointError&) {
            return std::nullopt;
        }
    };
    for (double w : {0.0, 3.0, 170.0, 2.2e4, 1e7})
        EXPECT_EQ(count(withFacts, w, &facts), count(without, w, nullptr)) << "w = " << w;
    EXPECT_EQ(withFacts.Sweeps().countedByGroups, without.Sweeps().countedByGroups);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ChainCount,
    ::testing::Values(ChainCase{"clamped_rod", [] { return ClampedRod(4, 1.0); }},
                      ChainCase{"free_rod_with_massless_end", FreeRodWithMasslessEnd},
                      ChainCase{"kinks_with_and_without_length", KinkedRod},
                      ChainCase{"springs_masses_and_absorber_on_lever_arms", RodWithAttachments},
                      ChainCase{"absorber_unlike_in_the_planes", RodWithAbsorber},
                      ChainCase{"tensile_pre_force", [] { return PreForcedRod(2e6); }},
                      ChainCase{"compressive_pre_force", [] { return PreForcedRod(-5e5); }},
                      ChainCase{"elastic_link_with_a_negative_compliance", RodsJoinedByALink}),
    [](const auto& info) { return std::string(info.param.name); });

// A count between the passes of a run changes neither an influence matrix nor a later pass.
TEST(ChainCount, LeavesTheInfluenceMatrixAndLaterPassesAlone)
{
    SteppedSolver counted, plain;
    counted.Elems = plain.Elems = ClampedRod(4, 1.0);
    counted.Elems[2].IsJoint = plain.Elems[2].IsJoint = true;
    counted.Elems[4].HasLoad = plain.Elems[4].HasLoad = true;
    counted.Elems[4].Load[1] = plain.Elems[4].Load[1] = 100;
    counted.Flex = plain.Flex = {RealMatrix(6, 7)};
    counted.SolveChain(4, 1, 100);
    plain.SolveChain(4, 1, 100);
    counted.CountChainModes(4, 100);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(counted.Flex[0][r][c], plain.Flex[0][r][c]);
    counted.SolveChain(4, 0, 120);
    plain.SolveChain(4, 0, 120);
    for (int i = 0; i <= 4; ++i)
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(counted.Elems[i].Force[r], plain.Elems[i].Force[r]);
            EXPECT_EQ(counted.Elems[i].Disp[r], plain.Elems[i].Disp[r]);
        }
}

TEST(ChainCount, AnExactlySingularCountedPivotIsTheZeroDivisorError)
{
    // Two massless ends (compliance -33 each) joined by a link of compliance 33 in every row,
    // crossed twice: the node solve meets -33 + 2 * 33 - 33 = 0, as the sweep's own pivot.
    SteppedSolver s;
    s.Elems.resize(2);
    s.Elems[1].Len = -1;
    for (double& c : s.Elems[1].Load)
        c = 33;
    EXPECT_THROW(s.CountChainModes(1, 10), FloatingPointError);
    EXPECT_THROW(s.SolveChain(1, 0, 10), FloatingPointError);
}

// A massless link whose compliance cancels its free end's -33 leaves a zero compliance in the
// middle of the chain, at a node without terms of its own: no pivot of the count, which goes on.
TEST(ChainCount, AZeroCompliancePassedOnTheWayIsNoPivot)
{
    std::vector<TElem> elems = {TElem{}, TElem{}, TElem{}, ClampedRod(1, 0.25)[1]};
    elems[1].Len = -1;
    for (double& c : elems[1].Load)
        c = 16.5;
    Clamp(elems[3]);
    SteppedSolver s;
    s.Elems = elems;
    for (double w : {10.0, 1e3, 1e5}) {
        AssembledModel model;
        model.AddChain(elems, w);
        EXPECT_EQ(s.CountChainModes(3, w), model.NegativeCount(w).first) << "w = " << w;
    }
}

// ---------------------------------------------------------------------------------------------
// Chains joined through the joint system: the sum of the chains' counts (joints free) less the
// negative pivots of the joint system, against the assembled model with the joined entries tied.

TElem JointRecord(int num, int jointNo, int partner, int partnerJoint)
{
    TElem e;
    e.Num = num;
    e.IsJoint = true;
    e.JointNo = jointNo;
    e.LinkChain = static_cast<std::int16_t>(partner);
    e.LinkJoint = static_cast<std::int16_t>(partnerJoint);
    return e;
}

// Rod a: clamped at record 0, its joint at the last record. Rod b: its joint at record 0, clamped
// at the last record.
std::vector<TElem> RodA(int partner, int partnerJoint)
{
    std::vector<TElem> elems = ClampedRod(3, 0.75);
    elems.push_back(JointRecord(4, 0, partner, partnerJoint));
    return elems;
}

std::vector<TElem> RodB(int partner, int partnerJoint)
{
    const double m = 0.5 * 0.006 * 7800 / 3;
    std::vector<TElem> elems = {JointRecord(0, 0, partner, partnerJoint)};
    for (int i = 1; i <= 2; ++i)
        elems.push_back(RodSegment(i, 0.25, m));
    Clamp(elems[2]);
    return elems;
}

std::vector<TElem> Link(const double compliance[6])
{
    std::vector<TElem> elems(4);
    elems[0] = JointRecord(0, 0, 1, 1);
    elems[1].Len = -1;
    std::copy(compliance, compliance + 6, elems[1].Load);
    elems[2] = JointRecord(2, 1, 2, 1);
    return elems;
}

struct JoinedCase {
    const char* name;
    std::array<std::uint8_t, 6> released; // 1: the entry is transmitted
    bool link;
};

class JoinedCount : public ::testing::TestWithParam<JoinedCase> {};

TEST_P(JoinedCount, EqualsTheAssembledModelWithTheJointsTied)
{
    const JoinedCase& c = GetParam();
    const double compliance[6] = {2e-9, 1e-8, 3e-8, 1e-5, 4e-6, 2e-6};
    std::vector<std::vector<TElem>> chains = {RodA(c.link ? 3 : 2, 1),
                                              RodB(c.link ? 3 : 1, c.link ? 2 : 1)};
    if (c.link)
        chains.push_back(Link(compliance));

    std::optional<long double> constant;
    for (double w = 5; w < 1e6; w *= 2.3) {
        SteppedSolver s;
        int chainCounts = 0;
        long double chainLog2Det = 0;
        for (const auto& chain : chains)
            s.Flex.emplace_back(chain.size() == 4 ? 12 : 6, chain.size() == 4 ? 13 : 7);
        for (size_t k = 0; k < chains.size(); ++k) {
            const int N = static_cast<int>(chains[k].size()) - 1;
            s.Elems = chains[k];
            const std::int16_t number = static_cast<std::int16_t>(k + 1);
            s.SolveChain(N, s.RegisterJoints(s.Elems, number, number), w);
            chainCounts += s.CountChainModes(N, w);
            chainLog2Det += s.CountLog2Determinant();
        }
        const int joints = c.link ? 2 : 1;
        s.JointAct.assign(6 * joints, 1);
        if (!c.link)
            std::copy(c.released.begin(), c.released.end(), s.JointAct.begin());
        s.SolveJointSystem(joints);

        AssembledModel model;
        std::vector<std::vector<AssembledModel::Point>> nodes;
        for (const auto& chain : chains)
            nodes.push_back(model.AddChain(chain, w));
        for (int e = 0; e < 6; ++e) {
            if (c.link) {
                model.Tie(nodes[0].back(), nodes[2][0], e);
                model.Tie(nodes[1][0], nodes[2][2], e);
            } else if (c.released[e]) {
                model.Tie(nodes[0].back(), nodes[1][0], e);
            }
        }
        const auto [expected, margin] = model.NegativeCount(w);
        ASSERT_GT(margin, 1e-14L) << "w = " << w << " lies on a natural frequency; move it";
        EXPECT_EQ(chainCounts - s.NegativeJointPivots(), expected) << "w = " << w;
        // The joined structure's determinant: the chains' times the joint system's, that of the
        // assembled model with the joints tied up to a constant.
        const long double determinant =
            chainLog2Det + s.JointPivotsLog2Determinant() - model.Log2Determinant(w);
        if (!constant)
            constant = determinant;
        EXPECT_NEAR(determinant, *constant, 1e-4) << "w = " << w;
    }
}

INSTANTIATE_TEST_SUITE_P(Joints, JoinedCount,
                         ::testing::Values(JoinedCase{"rigid", {1, 1, 1, 1, 1, 1}, false},
                                           JoinedCase{"ball_joint", {1, 1, 1, 0, 0, 0}, false},
                                           JoinedCase{
                                               "some_entries_released", {0, 1, 0, 1, 1, 0}, false},
                                           JoinedCase{"through_an_elastic_link", {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
