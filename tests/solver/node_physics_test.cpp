/*
 * Exercises single steps of the chain solver at one node, where a full run would hide which step
 * went wrong. Each test puts records into a stepped solver, starts a relation with EndRelation or
 * SetRelation, applies one or two steps and reads the result through Rel(). The relation has six
 * rows: columns 0 to 5 hold the compliance, column 6 the free term, and later columns the unit
 * loads of joints. The steps modify that relation in place, so a solver used twice gets a new
 * SetRelation first. Expected values come from closed formulas, an independent matrix inverse or a
 * second solver given an equivalent node.
 */
#include "SolverFixtures.h"

#include <gtest/gtest.h>

namespace {

// Independent oracle: the inverse of a 6x6 matrix by Gauss-Jordan with partial pivoting.
void Invert(long double M[6][6])
{
    // Holds M on the left and the identity on the right. Reducing the left half to the identity
    // turns the right half into the inverse, which then overwrites M. M must be invertible, as the
    // pivot is not tested for zero.
    long double aug[6][12] = {};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            aug[r][c] = M[r][c];
        aug[r][6 + r] = 1;
    }
    for (int p = 0; p < 6; ++p) {
        int best = p;
        for (int r = p + 1; r < 6; ++r)
            if (std::fabs(aug[r][p]) > std::fabs(aug[best][p]))
                best = r;
        std::swap(aug[p], aug[best]);
        // Copied because the loop sets aug[p][p] to 1 on the way; dividing by the element itself
        // would leave the columns after p unscaled.
        const long double piv = aug[p][p];
        for (int c = 0; c < 12; ++c)
            aug[p][c] /= piv;
        for (int r = 0; r < 6; ++r) {
            if (r == p)
                continue;
            // Copied for the same reason: column p of this row becomes zero inside the loop, while
            // the later columns still need the old factor.
            const long double f = aug[r][p];
            for (int c = 0; c < 12; ++c)
                aug[r][c] -= f * aug[p][c];
        }
    }
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            M[r][c] = aug[r][6 + c];
}

// A symmetric, positive definite compliance with no zero entry, so a step that mixes up rows or
// drops a coupling shows in the result. The diagonal runs from 2.005 to 2.18, and A[0][1] is 0.01.
struct SampleCompliance {
    long double A[6][6];
    SampleCompliance()
    {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                A[r][c] = (r == c ? 2.0L : 0.0L) + 0.05L * (r + 1) * (c + 1) / 10;
    }
};

void ExpectRelativeNear(long double actual, long double expected, long double rel, const char* what)
{
    // The floor keeps the division defined when the expected value is 0; such an entry must then
    // be matched practically exactly. A NaN fails too, since its comparison is false.
    const long double scale = std::fmax(std::fabs(expected), 1e-300L);
    EXPECT_LE(std::fabs(actual - expected) / scale, rel)
        << what << ": expected " << static_cast<double>(expected) << ", actual "
        << static_cast<double>(actual);
}

// Each diagonal entry is -1/(w^2 * m), with the rotary inertia in place of m in rows 3 to 5, or
// -33 where that product is zero. With w = 2, mass 2 gives -1/8 and inertia 0.5 gives -1/2. These
// are powers of two, so exact comparison works.
TEST(EndRelation, InertiaOrTheMinusThirtyThreeRule)
{
    struct Case {
        const char* name;
        double mass, rot, w;
        long double diag[6];
    } cases[] = {
        {"no frequency", 2.0, 0.5, 0.0, {-33, -33, -33, -33, -33, -33}},
        {"no mass", 0.0, 0.5, 2.0, {-33, -33, -33, -1 / 2.0L, -1 / 2.0L, -1 / 2.0L}},
        {"mass and inertia", 2.0, 0.5, 2.0, {-1 / 8.0L, -1 / 8.0L, -1 / 8.0L, -0.5L, -0.5L, -0.5L}},
    };
    for (const Case& c : cases) {
        SteppedSolver s;
        TElem e;
        e.Mass = c.mass;
        e.RotInert[0] = e.RotInert[1] = e.RotInert[2] = c.rot;
        s.Elems = {e};
        s.StartPass(LayoutOf(12), 0);
        s.Rel()[2][9] = 7; // discarded
        s.EndRelation(0, c.w);
        const Relation R = s.Rel();
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col <= 12; ++col)
                EXPECT_EQ(R[r][col], r == col ? c.diag[r] : 0) << c.name << " " << r << "," << col;
    }
}

// Attached springs pull with -K*u, so u = A*(f - K*u) + b. Solving for u gives both expected
// terms.
TEST(NodeStiffness, FoldsToTheInverseOfComplianceInversePlusStiffness)
{
    // Springs with lever arms: the relation's compliance must become (A^-1 + K)^-1 and the free
    // term (I + A*K)^-1 * b.
    SampleCompliance sc;
    SteppedSolver s;
    TElem e;
    e.HasSprings = true;
    // The 9.9 entries sit in slots that the expected K leaves out, so reading one of them would
    // spoil the match.
    e.Springs = {3.0, 9.9, 0.2, -0.3, 4.0, 9.9, 9.9, 0.25, 5.0, 9.9, -0.4, 9.9, 1.5, 2.5, 3.5};
    s.Elems = {e};
    const long double b[6] = {1, -2, 0.5, 0.25, -1, 2};
    SetRelation(s, 6, sc.A, b);
    s.AddAttachment(0, 0, 123.0);

    // A spring off the node's axis also resists rotation. The first one stretches by u0 - eb0*u4 +
    // en0*u5, and c0 times the products of these factors fills K: K[0][4] = 0.3 * 3 = 0.9 and
    // K[4][4] = 2.5 + 0.09 * 3 = 2.77.
    const double c0 = 3, c1 = 4, c2 = 5, en0 = 0.2, eb0 = -0.3, eb1 = 0.25, en2 = -0.4;
    long double K[6][6] = {};
    K[0][0] = c0;
    K[0][4] = K[4][0] = -eb0 * c0;
    K[0][5] = K[5][0] = en0 * c0;
    K[4][4] = 2.5 + eb0 * eb0 * c0;
    K[5][5] = 3.5 + en0 * en0 * c0;
    K[4][5] = K[5][4] = -en0 * eb0 * c0;
    K[1][1] = c1;
    K[1][3] = K[3][1] = eb1 * c1;
    K[2][2] = c2;
    K[2][3] = K[3][2] = -en2 * c2;
    K[3][3] = 1.5 + eb1 * eb1 * c1 + en2 * en2 * c2;

    long double inv[6][6];
    std::copy(&sc.A[0][0], &sc.A[0][0] + 36, &inv[0][0]);
    Invert(inv);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            inv[r][c] += K[r][c];
    Invert(inv); // expected compliance
    // R becomes (I + A*K)^-1, which carries the free term. It is generally not symmetric, so the
    // order of the product A*K matters.
    long double R[6][6];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            R[r][c] = (r == c);
            for (int l = 0; l < 6; ++l)
                R[r][c] += sc.A[r][l] * K[l][c];
        }
    Invert(R);
    const Relation rel = s.Rel();
    for (int r = 0; r < 6; ++r) {
        long double free = 0;
        for (int c = 0; c < 6; ++c) {
            ExpectRelativeNear(rel[r][c], inv[r][c], 1e-13L, "compliance");
            free += R[r][c] * b[c];
        }
        ExpectRelativeNear(rel[r][6], free, 1e-13L, "free term");
    }
}

// The free end starts with compliance -33, a spring of -1/33 in each row, and the clamp's
// stiffness adds to it. In the 1e8 rows that small spring shifts the result by about 3e-10, far
// above the tolerance; in the 1e16 row the shift is below it.
TEST(NodeStiffness, BuilderClampMakesAFreeEndBehaveClamped)
{
    SteppedSolver s;
    TElem e;
    Clamp(e);
    s.Elems = {e};
    s.StartPass(LayoutOf(6), 0);
    s.EndRelation(0, 0.0);
    s.AddAttachment(0, 0, 0.0);
    const Relation R = s.Rel();
    const long double c[6] = {1e16, 1e8, 1e8, 1e8, 1e8, 1e8};
    for (int r = 0; r < 6; ++r)
        ExpectRelativeNear(R[r][r], 1 / (c[r] - 1 / 33.0L), 1e-15L, "clamped compliance");
}

// The comparison is exact, so a step with nothing to add must not even cause rounding. The last
// case has nonzero masses and frequency, so treating an unknown kind as masses would show.
TEST(NodeStiffness, AttachmentsThatAddNothingLeaveTheRelation)
{
    SampleCompliance sc;
    const long double b[6] = {1, 2, 3, 4, 5, 6};
    struct Case {
        const char* name;
        int kind;
        double w;
    } cases[] = {{"added masses at w = 0", 1, 0.0},
                 {"absorber at w = 0", 2, 0.0},
                 {"unknown kind", 3, 10.0}};
    for (const Case& c : cases) {
        SteppedSolver s;
        TElem e;
        e.Masses = {1, 0, 0.1, 0.2, 2, 0, 0, 0.3, 3, 0, 0.1, 0, 4, 5, 6};
        e.Absorber.AM = 2; // springs AKg all 0: t = 0 becomes +1e-64, the coefficient stays 0
        s.Elems = {e};
        SetRelation(s, 6, sc.A, b);
        s.AddAttachment(c.kind, 0, c.w);
        const Relation R = s.Rel();
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col <= 6; ++col)
                EXPECT_EQ(R[r][col], col < 6 ? sc.A[r][col] : b[r]) << c.name;
    }
}

TEST(NodeStiffness, AddedMassesActAsNegativeSpringsAndAbsorberAsSpringInSeries)
{
    const double w = 3.0;
    SampleCompliance sc;
    // Runs one attachment on a fresh solver from the same starting compliance, so two results
    // differ only through the attachment.
    auto relationWith = [&](const TElem& e, int kind) {
        SteppedSolver s;
        s.Elems = {e};
        SetRelation(s, 6, sc.A);
        s.AddAttachment(kind, 0, w);
        std::vector<long double> out;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                out.push_back(s.Rel()[r][c]);
        return out;
    };
    TElem masses;
    masses.Masses = {2, 0, 0.1, 0.2, 3, 0, 0, 0.3, 4, 0, 0.1, 0, 0.5, 0.6, 0.7};
    TElem springs;
    springs.Springs = masses.Masses;
    // Only the stiffnesses are scaled, here by -9, so mass 2 becomes a spring of -18; the lever
    // arms carry over unchanged.
    for (double* c : {&springs.Springs.C0, &springs.Springs.C1, &springs.Springs.C2,
                      &springs.Springs.C3, &springs.Springs.C4, &springs.Springs.C5})
        *c *= -w * w;
    EXPECT_EQ(relationWith(masses, 1), relationWith(springs, 0));

    TElem absorber;
    absorber.Absorber = {1.5, 20, 0.1, 0.2, 0, 30, 0, 0.3, 0, 40, -0.1, 0};
    TElem series;
    const long double Z = -w * w * 1.5L;
    // The absorber's mass acts as a spring Z = -13.5 in series with each of its springs. For k =
    // 20 this gives -13.5 * 20 / 6.5, about -41.5: negative, because w lies below that spring's
    // own resonance.
    auto inSeries = [&](double k) { return static_cast<double>(Z * k / (Z + k)); };
    series.Springs = {inSeries(20), 0, 0.1, 0.2, inSeries(30), 0, 0, 0.3, inSeries(40), 0, -0.1, 0,
                      0, 0, 0};
    EXPECT_EQ(relationWith(absorber, 2), relationWith(series, 0));
}

TEST(NodeStiffness, AbsorberTunedExactlyGivesAHugeFiniteStiffness)
{
    const double w = 2.0;
    SteppedSolver s;
    TElem e;
    e.Absorber.AM = 0.5;
    e.Absorber.AK1 = w * w * 0.5; // Z + AK1 = 0 exactly
    s.Elems = {e};
    // With an identity compliance and no lever arms the rows stay independent, so row 1 alone
    // shows the tuned spring, and row 0, whose absorber spring is 0, must stay exactly 1.
    const long double one[6][6] = {{1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                                   {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1}};
    SetRelation(s, 6, one);
    s.AddAttachment(2, 0, w);
    const long double c1 = -2.0L * 2.0L / 1e-64L; // Z * AK1 / 1e-64
    ExpectRelativeNear(s.Rel()[1][1], 1 / (1 + c1), 1e-15L, "tuned absorber row");
    EXPECT_EQ(s.Rel()[0][0], 1);
}

// For row 0 the load adds 2 * 10 + 0.005 * 56 = 20.28 to b = 1, giving 21.28. The second record
// has the same load as well, and its prescribed motion must displace both that load and b.
TEST(NodeTerms, LoadAddsToTheForcesAndMotionReplacesTheFreeTerm)
{
    SampleCompliance sc;
    const long double b[6] = {1, 2, 3, 4, 5, 6};
    const double load[6] = {10, -20, 30, 0.5, 0, -1};
    const double motion[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};

    SteppedSolver s;
    TElem loaded;
    loaded.HasLoad = true;
    std::copy(load, load + 6, loaded.Load);
    TElem both = loaded;
    both.HasMotion = true;
    std::copy(motion, motion + 6, both.Motion);
    s.Elems = {loaded, both};

    SetRelation(s, 6, sc.A, b);
    s.NodeTerms(0);
    for (int r = 0; r < 6; ++r) {
        long double expected = b[r];
        for (int c = 0; c < 6; ++c)
            expected += sc.A[r][c] * load[c];
        ExpectRelativeNear(s.Rel()[r][6], expected, 1e-18L, "u = A*(f + Load) + b");
    }
    SetRelation(s, 6, sc.A, b);
    s.NodeTerms(1);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(s.Rel()[r][6], static_cast<long double>(motion[r]));
}

// Either way the free term ends as (I + A*K)^-1 * A * Load, because the stiffness step transforms
// whatever free term it finds and the load step uses the compliance as it then stands. Only
// rounding may differ, hence the tolerance.
TEST(NodeTerms, LoadBeforeOrAfterAStiffnessGivesTheSameRelation)
{
    SampleCompliance sc;
    TElem e;
    e.HasLoad = true;
    e.Load[1] = 100;
    e.Load[5] = -40;
    e.Springs = {3.0, 0, 0.2, -0.3, 4.0, 0, 0, 0.25, 5.0, 0, -0.4, 0, 1.5, 2.5, 3.5};
    SteppedSolver before, after;
    before.Elems = after.Elems = {e};
    SetRelation(before, 6, sc.A);
    SetRelation(after, 6, sc.A);
    before.NodeTerms(0);
    before.AddAttachment(0, 0, 0);
    after.AddAttachment(0, 0, 0);
    after.NodeTerms(0);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c <= 6; ++c)
            ExpectRelativeNear(before.Rel()[r][c], after.Rel()[r][c], 1e-15L, "order");
}

TEST(NodeTerms, JointUnitLoadsFillTheJointsColumnsOnlyInAnInfluencePass)
{
    SampleCompliance sc;
    SteppedSolver s;
    TElem e;
    e.IsJoint = true;
    e.JointNo = 1;
    s.Elems = {e};
    for (bool mode : {false, true}) {
        SetRelation(s, 18, sc.A, nullptr, mode);
        s.NodeTerms(0);
        for (int r = 0; r < 6; ++r)
            for (int c = 7; c <= 18; ++c) {
                // Joint j owns the six columns from 7 + 6*j, so joint 1 has 13 to 18. A unit load
                // in entry k moves the node by column k of A; the columns of joint 0 stay zero.
                const bool own = mode && c >= 13;
                EXPECT_EQ(s.Rel()[r][c], own ? sc.A[r][c - 13] : 0) << mode << " " << r << "," << c;
            }
    }
}

// Joint records and records with JointNo = -1 are left alone even when they have mass and the
// frequency is not zero.
TEST(NodeMass, InertiaFoldsOnlyAtOrdinaryNodesWithFrequency)
{
    SampleCompliance sc;
    TElem plain = RodSegment(1, 0.1, 2.0);
    TElem joint = plain;
    joint.IsJoint = true;
    TElem off = plain;
    off.JointNo = -1;
    struct Case {
        const char* name;
        TElem e;
        double w;
        bool changes;
    } cases[] = {{"w = 0", plain, 0.0, false},
                 {"joint record", joint, 5.0, false},
                 {"switched off", off, 5.0, false},
                 {"ordinary node", plain, 5.0, true}};
    for (const Case& c : cases) {
        SteppedSolver s;
        s.Elems = {c.e};
        SetRelation(s, 6, sc.A);
        s.NodeMass(0, c.w);
        EXPECT_EQ(s.Rel()[0][0] != sc.A[0][0], c.changes) << c.name;
    }
    // The ordinary node's inertia is a stiffness of -w^2*m: same as springs of that size.
    SteppedSolver viaMass, viaSprings;
    // At w = 5 the factor is -25, so the mass of 2 becomes a spring of -50. The lever arms are
    // zero, as the inertia acts at the node itself.
    TElem springs;
    springs.Springs = {-25 * 2.0, 0, 0, 0, -25 * 2.0, 0, 0, 0, -25 * 2.0, 0, 0, 0,
                       -25 * plain.RotInert[0], -25 * plain.RotInert[1], -25 * plain.RotInert[2]};
    viaMass.Elems = {plain};
    viaSprings.Elems = {springs};
    SetRelation(viaMass, 6, sc.A);
    SetRelation(viaSprings, 6, sc.A);
    viaMass.NodeMass(0, 5.0);
    viaSprings.AddAttachment(0, 0, 5.0);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(viaMass.Rel()[r][c], viaSprings.Rel()[r][c]);
}

} // namespace
