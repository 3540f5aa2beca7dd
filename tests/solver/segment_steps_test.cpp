/*
 * Carries a hand-set relation through single sweep steps (Transport, HalfSegment, KinkStep) and
 * compares the running relation with values worked out independently or with those it started
 * from. Each test first sets the relation with SetRelation or StartPass, since the steps change
 * whatever the running relation holds, and reads it back through Rel. Transport takes the
 * pre-force and the step length directly. HalfSegment and KinkStep take a record index and a
 * direction of +1 or -1, so their records sit behind an empty record 0.
 */
#include "SolverFixtures.h"

#include "solver/FloatingPointError.h"

#include <gtest/gtest.h>

namespace {

const long double kIdentity[6][6] = {{1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                                     {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1}};

// A symmetric, well-conditioned compliance with a free term, to carry through steps.
struct SampleRelation {
    long double A[6][6];
    long double b[6];
    SampleRelation()
    {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c)
                A[r][c] = (r == c ? 3.0L : 0.0L) + 0.1L / (1 + r + c);
            b[r] = 0.5L - 0.2L * r;
        }
    }
};

// Compares the 6x6 matrix and the free term in column 6, not the columns beyond. Both sides are
// rounded to double first, so a tolerance of 0 means equal as doubles, not equal in every bit of
// the long double.
void ExpectRelationNear(SteppedSolver& s, const long double A[6][6], const long double b[6], long double tol)
{
    const Relation R = s.Rel();
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            EXPECT_NEAR(static_cast<double>(R[r][c]), static_cast<double>(A[r][c]),
                        static_cast<double>(tol))
                << "A[" << r << "][" << c << "]";
        EXPECT_NEAR(static_cast<double>(R[r][6]), static_cast<double>(b[r]),
                    static_cast<double>(tol))
            << "b[" << r << "]";
    }
}

TEST(Transport, UnitStepOnIdentityMovesMomentArms)
{
    SteppedSolver s;
    SetRelation(s, 6, kIdentity);
    s.Transport(0, 1);
    // With step h = 1, entry [1][1] becomes 1 + h^2 * 1 = 2 and [1][5] becomes -h * 1 = -1, while
    // the [2][4] pair takes the opposite sign. All values are small integers, so the comparison
    // can be exact.
    const long double expected[6][6] = {{1, 0, 0, 0, 0, 0},  {0, 2, 0, 0, 0, -1}, {0, 0, 2, 0, 1, 0},
                                        {0, 0, 0, 1, 0, 0},  {0, 0, 1, 0, 1, 0},  {0, -1, 0, 0, 0, 1}};
    const long double zero[6] = {0, 0, 0, 0, 0, 0};
    ExpectRelationNear(s, expected, zero, 0);
}

// A step and its inverse restore the relation; the general path (pre-force) and the plain one.
class TransportInverse : public ::testing::TestWithParam<double> {};

TEST_P(TransportInverse, StepThenReverseStepRestores)
{
    const double p = GetParam();
    SampleRelation rel;
    SteppedSolver s;
    SetRelation(s, 6, rel.A, rel.b);
    s.Transport(p, 0.3);
    s.Transport(p, -0.3);
    // The general path keeps its scalars in double: restoring is good to double precision.
    ExpectRelationNear(s, rel.A, rel.b, p == 0 ? 1e-15L : 1e-14L);
}

INSTANTIATE_TEST_SUITE_P(PreForces, TransportInverse, ::testing::Values(0.0, 1.0, -2.5));

TEST(Transport, KeepsSymmetricCompliancesSymmetric)
{
    // Zero takes the plain path and the other two the general one, with pre-forces of both signs;
    // the second step starts from a matrix that is already filled by the first.
    for (double p : {0.0, 5e3, -7e3}) {
        SampleRelation rel;
        SteppedSolver s;
        SetRelation(s, 6, rel.A, rel.b);
        s.Transport(p, 0.25);
        s.Transport(p, 0.125);
        const Relation R = s.Rel();
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < r; ++c)
                EXPECT_NEAR(static_cast<double>(R[r][c]), static_cast<double>(R[c][r]), 1e-15)
                    << "p = " << p << ", entry " << r << "," << c;
    }
}

TEST(HalfSegment, SkipsJointsSwitchedOffAndEmptyRecords)
{
    SampleRelation rel;
    // The first two records keep a real length of 0.1, so only the joint flag or the negative
    // joint number can cause the skip; the third is skipped for its zero length alone.
    TElem joint = RodSegment(1, 0.1);
    joint.IsJoint = true;
    TElem off = RodSegment(1, 0.1);
    off.JointNo = -1;
    TElem empty = RodSegment(1, 0.0);
    for (const TElem& e : {joint, off, empty}) {
        SteppedSolver s;
        s.Elems = {TElem{}, e};
        SetRelation(s, 6, rel.A, rel.b);
        s.HalfSegment(1, +1);
        ExpectRelationNear(s, rel.A, rel.b, 0);
    }
}

TEST(HalfSegment, LinkCrossingAddsTwiceTheStoredCompliances)
{
    SteppedSolver s;
    TElem link;
    // A negative length marks the record as a link, and its Load array then holds six compliances
    // instead of loads. Over both calls, row 0 goes from 1 to 1 + 2 * 1 = 3 and row 1 stays at 1.
    link.Len = -1.0;
    const double compliances[6] = {1, 0, 0, 1, 1, 1};
    std::copy(compliances, compliances + 6, link.Load);
    s.Elems = {TElem{}, link};
    SetRelation(s, 6, kIdentity);
    s.HalfSegment(1, +1);
    s.HalfSegment(1, -1); // the direction plays no part
    const Relation R = s.Rel();
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(R[r][r], 1 + 2 * compliances[r]) << "row " << r;
}

TEST(HalfSegment, HalfOfARodPieceLumpsItsFlexibilityAtTheQuarterPoint)
{
    // From a rigid section (A = 0): the half's flexibility q/s sits a quarter length h away, so
    // the transverse rows gain the moment arm h: A[1][1] = q/s1 + h^2*q/s5, A[1][5] = -h*q/s5.
    SteppedSolver s;
    s.Elems = {TElem{}, RodSegment(1, 0.2)};
    s.StartPass(LayoutOf(6), 0);
    s.HalfSegment(1, +1);
    const Relation R = s.Rel();
    // The piece is 0.2 long, so half of it is q = 0.1, and the lumping point lies in the middle of
    // that half, h = 0.05 from either end.
    const long double q = 0.1L, h = 0.05L;
    const long double sAxial = 0.006L * 2.1e11L, sShear = 0.006L * 1.6e11L, sBend = 4.5e-8L * 2.1e11L;
    const long double tol = 1e-15L;
    // The entries are tiny, here 0.1 / 1.26e9 or about 8e-11, so an absolute tolerance of 1e-15
    // would be loose. Dividing by the expected value turns it into a relative one.
    EXPECT_NEAR(static_cast<double>(R[0][0] / (q / sAxial)), 1.0, tol);
    EXPECT_NEAR(static_cast<double>(R[1][1] / (q / sShear + h * h * q / sBend)), 1.0, tol);
    EXPECT_NEAR(static_cast<double>(R[1][5] / (-h * q / sBend)), 1.0, tol);
    EXPECT_NEAR(static_cast<double>(R[2][4] / (h * q / sBend)), 1.0, tol);
    EXPECT_NEAR(static_cast<double>(R[3][3] / (q / (2 * 4.5e-8L * 2.1e11L))), 1.0, tol);
}

TEST(KinkStep, NinetyDegreesAboutBSwapsKAndN)
{
    SampleRelation rel;
    SteppedSolver s;
    TElem e;
    e.HasKink = true;
    e.Kink[0] = std::acos(-1.0L) / 2;
    s.Elems = {TElem{}, e};
    SetRelation(s, 6, rel.A, rel.b);
    s.KinkStep(1, +1);
    // Index map of the turn: new 0 = -old 1, new 1 = old 0, likewise 3 and 4; 2 and 5 stay.
    const int from[6] = {1, 0, 2, 4, 3, 5};
    const int sign[6] = {-1, 1, 1, -1, 1, 1};
    const Relation R = s.Rel();
    for (int r = 0; r < 6; ++r) {
        EXPECT_NEAR(static_cast<double>(R[r][6]), static_cast<double>(sign[r] * rel.b[from[r]]),
                    1e-15);
        for (int c = 0; c < 6; ++c)
            EXPECT_NEAR(static_cast<double>(R[r][c]),
                        static_cast<double>(sign[r] * sign[c] * rel.A[from[r]][from[c]]), 1e-15)
                << r << "," << c;
    }
}

TEST(KinkStep, ForwardThenBackwardRestoresAndZeroAnglesChangeNothing)
{
    SampleRelation rel;
    SteppedSolver s;
    TElem e;
    e.HasKink = true;
    // All three angles are non-zero, so the backward step has to undo the whole combined turn, not
    // just one angle.
    e.Kink[0] = 0.3;
    e.Kink[1] = -1.1;
    e.Kink[2] = 2.0;
    TElem flat;
    flat.HasKink = true;
    s.Elems = {TElem{}, e, flat};
    SetRelation(s, 8, rel.A, rel.b);
    s.KinkStep(1, +1);
    s.KinkStep(1, -1);
    ExpectRelationNear(s, rel.A, rel.b, 1e-15L);
    s.KinkStep(2, +1);
    ExpectRelationNear(s, rel.A, rel.b, 1e-15L);
}

TEST(HalfSegment, ZeroRigidityRaisesTheSolverError)
{
    SteppedSolver s;
    TElem e = RodSegment(1, 0.1);
    // The length stays at 0.1 because an empty record would be skipped before any division by the
    // rigidity.
    e.G = 0;
    s.Elems = {TElem{}, e};
    SetRelation(s, 6, kIdentity);
    try {
        s.HalfSegment(1, +1);
        FAIL() << "no error";
    } catch (const FloatingPointError& err) {
        EXPECT_STREQ(err.what(), "Floating point division by zero");
    }
}

} // namespace
