#include "model/VariantRuns.h"

#include "CloseCompare.h"
#include "display/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

const ModelParams Model;
const double P = Model.Q;                   // load amplitude, N or N*m
const double a = Model.eQ * Model.L / 80;   // loaded point of "A": 0.375 m
const double EI = Model.Eo * Model.Jo;      // bending stiffness, N*m^2
const double EA = Model.Eo * Model.So;      // axial stiffness, N
const double GA = Model.Go * Model.So;      // shear stiffness (no shear coefficient), N
const double EJk = Model.Eo * 2 * Model.Jo; // torsion stiffness as modelled (E, not G), N*m^2
const double ClampSpring = 1e8;             // clamp: N/m across, N*m/rad about every axis
const double AxialClampSpring = 1e16;       // clamp along the rod axis, N/m
const double BetweenResonances = 150;       // rad/s: "A" 49.6 / 312, "AB" 79 / 219

// Rows of Res: rod a's records 0..kE are rows 0..kE, rod b's follow.
int RowA(int record)
{
    return record;
}
int RowB(int record)
{
    return Model.kE + 1 + record;
}

double PeakOf(const ResultTable& Res, int column)
{
    double peak = 0;
    for (int i = 0; i < Res.Rows(); ++i)
        peak = std::max(peak, std::fabs(Res.col[column][i]));
    return peak;
}

ResultTable ResultsOf(Variant variant, double w, int qm = 0, const JointInputs& inputs = FixedJointInputs{})
{
    VariantRuns run(Model, inputs);
    run.w = w;
    run.load = LoadKindAt(qm);
    return run.Run(variant).table;
}

// Every quantity of rows first..last of two tables within tol of the column's peak.
void ExpectSameRows(const ResultTable& expected, int firstExpected, const ResultTable& actual,
                    int firstActual, int count, double tol)
{
    for (int c = ResWn; c <= ResNk; ++c) {
        const double peak = PeakOf(expected, c);
        for (int k = 0; k < count; ++k)
            EXPECT_TRUE(IsClose(expected.col[c][firstExpected + k], actual.col[c][firstActual + k],
                                0, tol * peak))
                << "column " << c << ", row " << firstActual + k;
    }
}

// "A" at rest, each kind of load at x = a on the rod clamped at x = 0, against the closed form of
// the cantilever (Euler-Bernoulli, Gere & Timoshenko) plus what the model adds to it: the clamp's
// springs and, for Qn, the shear flexibility of A*G. Deflection under Qn for x >= a is
// P*a^2*(3x - a)/(6EI). What remains is the lumping of each half segment's flexibility at its
// middle: 2e-5 of the largest value, hence a tolerance of 1e-4.
constexpr double StaticLumpingTolerance = 1e-4;
// The clamp resultant against statics: the free end is a compliance of -33 instead of an
// unbounded one, which leaves an end force of u/33, 2e-6 of the load.
constexpr double FreeEndTolerance = 1e-5;

struct StaticLoad {
    const char* name;
    int qm;
    int loadEntry; // entry of Load that carries Q
    int kinematic; // Res column compared with the closed form
    std::function<double(double)> closedForm;
    int clampForce; // Res column of the clamp resultant
    double resultant;
};

class SingleRodAtRest : public ::testing::TestWithParam<StaticLoad> {};

TEST_P(SingleRodAtRest, MatchesTheCantilever)
{
    const StaticLoad& kind = GetParam();
    FixedJointInputs inputs;
    VariantRuns run(Model, inputs);
    run.load = LoadKindAt(kind.qm);
    const RunResult result = run.Run(Variant::A);

    const TElem& loaded = result.rods[0].records[Model.eQ];
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(loaded.Load[c], c == kind.loadEntry ? P : 0.0) << "Load entry " << c;

    const ResultTable& Res = result.table;
    const double peak = PeakOf(Res, kind.kinematic);
    for (int i = 0; i < Res.Rows(); ++i) {
        const double x = Res.col[ResX][i];
        EXPECT_TRUE(IsClose(kind.closedForm(x), Res.col[kind.kinematic][i], 0,
                            StaticLumpingTolerance * peak))
            << "x = " << x;
    }
    EXPECT_TRUE(IsClose(kind.resultant, Res.col[kind.clampForce][RowA(0)], FreeEndTolerance));
}

INSTANTIATE_TEST_SUITE_P(
    LoadKinds, SingleRodAtRest,
    ::testing::Values(
        // Res holds Wn with its sign reversed, and Vb = dWn/dx in the table's sign.
        StaticLoad{"Qn", 0, 1, ResWn,
                 [](double x) {
                     const double bending = x <= a ? P * x * x * (3 * a - x) / (6 * EI)
                                                   : P * a * a * (3 * x - a) / (6 * EI);
                     return -(bending + P / ClampSpring + P * a * x / ClampSpring +
                              P * std::min(x, a) / GA);
                 },
                 ResMb, -P* a},
        StaticLoad{"Mb", 1, 5, ResWn,
                 [](double x) {
                     const double bending =
                         x <= a ? P * x * x / (2 * EI) : P * a * (2 * x - a) / (2 * EI);
                     return bending + P * x / ClampSpring;
                 },
                 ResMb, P},
        StaticLoad{"Mk", 2, 3, ResVk,
                 [](double x) { return P * std::min(x, a) / EJk + P / ClampSpring; }, ResMk, P},
        StaticLoad{"Qk", 3, 0, ResWk,
                 [](double x) { return P * std::min(x, a) / EA + P / AxialClampSpring; }, ResNk,
                 P}),
    [](const auto& info) { return std::string(info.param.name); });

// The first bending resonance of "A" lies where the response at the loaded point changes sign.
// Continuous cantilever: 3.516*sqrt(EI/(rho*A*L^4)) = 49.96 rad/s (Blevins). The model lumps 81
// equal masses at x = 0, L/80, ..., L, so the tip carries a whole lump instead of half of one:
// by Rayleigh's quotient with the cantilever's mode (tip value 2 at unit mean square) the modal
// mass grows by 82/81, the frequency falls by sqrt(81/82), -0.61 %. Clamp springs and lumping
// leave 0.06 %: tolerance 0.1 %.
TEST(VariantRuns, FirstResonanceOfACantilever)
{
    FixedJointInputs inputs;
    VariantRuns run(Model, inputs);
    auto responseAtLoad = [&](double w) {
        run.w = w;
        return run.Run(Variant::A).table.col[ResWn][RowA(Model.eQ)];
    };
    double below = 40, above = 60;
    ASSERT_NE(responseAtLoad(below) < 0, responseAtLoad(above) < 0);
    for (int step = 0; step < 40; ++step) {
        const double mid = (below + above) / 2;
        (responseAtLoad(mid) < 0) == (responseAtLoad(below) < 0) ? below = mid : above = mid;
    }
    const double rhoA = Model.Po * Model.So;
    const double continuous = 3.516015 * std::sqrt(EI / (rhoA * std::pow(Model.L, 4)));
    EXPECT_TRUE(IsClose(continuous * std::sqrt(81.0 / 82.0), below, 1e-3));
}

// "AB" at rest: one beam of length l = 2L clamped at both ends, force P at a = 0.375 L. Closed
// form (Roark, fixed-fixed beam, point load), for x <= a:
//   y = P*b^2*x^2*(3*a*l - 3*a*x - b*x) / (6*E*I*l^3), b = l - a, and mirrored for x > a,
// plus the give of the clamps' 1e8 N/m springs under the reactions R1 = P*b^2*(3a + b)/l^3 and
// R2 = P*a^2*(a + 3b)/l^3, linear between the ends (0.5 % of the peak). The clamps' rotational
// springs and the shear flexibility, which the closed form leaves out, account for 0.11 % of the
// peak deflection: tolerance 0.15 %.
TEST(VariantRuns, ABIsTheClampedClampedBeam)
{
    const ResultTable Res = ResultsOf(Variant::AB, 0);
    const double l = 2 * Model.L, b = l - a;
    const double R1 = P * b * b * (3 * a + b) / std::pow(l, 3);
    const double R2 = P * a * a * (a + 3 * b) / std::pow(l, 3);
    auto deflection = [&](double x) {
        const double y =
            x <= a ? P * b * b * x * x * (3 * a * l - 3 * a * x - b * x)
                   : P * a * a * (l - x) * (l - x) * (3 * b * l - 3 * b * (l - x) - a * (l - x));
        return y / (6 * EI * std::pow(l, 3)) + R1 / ClampSpring * (1 - x / l) +
               R2 / ClampSpring * (x / l);
    };
    const double peak = PeakOf(Res, ResWn);
    for (int i = 0; i < Res.Rows(); ++i) {
        const double x = Res.col[ResX][i] + (i >= RowB(0) ? Model.L : 0);
        EXPECT_TRUE(IsClose(-deflection(x), Res.col[ResWn][i], 0, 1.5e-3 * peak)) << "x = " << x;
    }
}

class AtFrequency : public ::testing::TestWithParam<double> {};

// Every entry transmitted makes the hinge a rigid joint: the same equations, the same result.
TEST_P(AtFrequency, APlusBWithEveryBoxTickedIsAB)
{
    FixedJointInputs hinge;
    hinge.hinge.fill(true);
    const ResultTable rigid = ResultsOf(Variant::AB, GetParam());
    const ResultTable ticked = ResultsOf(Variant::AplusB, GetParam(), 0, hinge);
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(rigid.col[c], ticked.col[c]) << "column " << c;
}

// Nothing transmitted: rod a is "A" exactly and the unloaded rod b stays at rest.
TEST_P(AtFrequency, APlusBWithEveryBoxClearedIsAAlone)
{
    FixedJointInputs hinge;
    hinge.hinge.fill(false);
    const ResultTable alone = ResultsOf(Variant::A, GetParam());
    const ResultTable cleared = ResultsOf(Variant::AplusB, GetParam(), 0, hinge);
    for (int c = 0; c < 10; ++c) {
        for (int record = 0; record <= Model.kE; ++record) {
            EXPECT_EQ(alone.col[c][RowA(record)], cleared.col[c][RowA(record)]);
            if (c != ResX && c != ResNum) {
                EXPECT_EQ(cleared.col[c][RowB(record)], 0.0) << "rod b, record " << record;
            }
        }
    }
}

// The default hinge (a ball joint) transmits no moment: the moment is 0 on both sides of it.
TEST_P(AtFrequency, APlusBDefaultHingeTransmitsNoMoment)
{
    FixedJointInputs inputs;
    VariantRuns run(Model, inputs);
    run.w = GetParam();
    const ResultTable Res = run.Run(Variant::AplusB).table;
    for (int q = 3; q < 6; ++q)
        EXPECT_EQ(run.Solver.JointSol()[q], 0.0L);
    EXPECT_NE(run.Solver.JointSol()[1], 0.0L);
    const double peak = PeakOf(Res, ResMb);
    EXPECT_TRUE(IsClose(0, Res.col[ResMb][RowA(83)], 0, FreeEndTolerance * peak));
    EXPECT_TRUE(IsClose(0, Res.col[ResMb][RowB(1)], 0, FreeEndTolerance * peak));
}

// Rod b takes exactly the reaction of the joint force on rod a. Across the joint both rods move
// alike, and the section forces agree up to the inertia of the lump at rod b's record 0 (mass
// L*So*Po/81 at x = L): Nn(b, 1) = Nn(a, 83) + m*w^2*Wn.
TEST_P(AtFrequency, ABJointActsAndReacts)
{
    const double w = GetParam();
    FixedJointInputs inputs;
    VariantRuns run(Model, inputs);
    run.w = w;
    const RunResult result = run.Run(Variant::AB);

    const TElem& joint = result.rods[1].records[1];
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(joint.Load[c], -static_cast<double>(run.Solver.JointSol()[c])) << "entry " << c;

    const ResultTable& Res = result.table;
    const int endA = RowA(83), startB = RowB(0), afterB = RowB(1);
    for (int c : {ResWn, ResVb})
        EXPECT_TRUE(IsClose(Res.col[c][endA], Res.col[c][startB], 1e-9)) << "column " << c;
    const double m = Model.L * Model.So * Model.Po / 81;
    EXPECT_TRUE(IsClose(Res.col[ResMb][endA], Res.col[ResMb][afterB], FreeEndTolerance));
    EXPECT_TRUE(IsClose(Res.col[ResNn][endA] + m * w * w * Res.col[ResWn][startB],
                        Res.col[ResNn][afterB], FreeEndTolerance));
}

// "B" is "A" seen from the other end: Wn and Mb are even under x -> L - x, the rotation Vb odd.
// The shear Nn is not compared: a record's force is taken on one side of its lumped mass, and
// the mirror swaps the sides. The two free ends differ in their -33 end compliance (a massless
// node record in "A", a lump in "B"): 2e-6 of a column's peak.
TEST_P(AtFrequency, BMirrorsA)
{
    const ResultTable A = ResultsOf(Variant::A, GetParam());
    const ResultTable B = ResultsOf(Variant::B, GetParam());
    std::vector<int> rowAtStep(81, 0); // row of "A" at x = step*L/80
    for (int i = 0; i < A.Rows(); ++i)
        rowAtStep[static_cast<int>(std::lround(A.col[ResX][i] * 80 / Model.L))] = i;
    for (int c : {ResWn, ResVb, ResMb}) {
        const double peak = PeakOf(A, c);
        const double parity = c == ResVb ? -1 : 1;
        for (int i = 0; i < B.Rows(); ++i) {
            const int mirrored = 80 - static_cast<int>(std::lround(B.col[ResX][i] * 80 / Model.L));
            EXPECT_TRUE(
                IsClose(parity * A.col[c][rowAtStep[mirrored]], B.col[c][i], 0, 1e-5 * peak))
                << "column " << c << ", x = " << B.col[ResX][i];
        }
    }
}

// A link of zero compliance is a rigid joint. Its two massless end records are free ends of -33
// compliance, weak springs to the ground: 1e-6 of a column's peak.
TEST_P(AtFrequency, RigidLinkIsAB)
{
    FixedJointInputs rigid;
    for (auto& group : rigid.compliances)
        group.fill(0);
    const ResultTable ab = ResultsOf(Variant::AB, GetParam());
    const ResultTable linked = ResultsOf(Variant::A1B, GetParam(), 0, rigid);
    ExpectSameRows(ab, 0, linked, 0, ab.Rows(), 1e-5);
}

// The default links have no compliance along n: the two rods' joint records move alike there in
// the second pass, which checks that every joint force went to its own record. Observed 4e-12 of
// the peak (rounding of compliances between 1e-16 and 33 in 80 bits).
TEST_P(AtFrequency, LinkedJointsMoveAlikeAlongN)
{
    struct Linked {
        Variant variant;
        std::vector<int> recordsA, recordsB;
    };
    for (const Linked& s : {Linked{Variant::A1B, {83}, {1}}, Linked{Variant::A2B, {41, 83}, {1, 43}},
                            Linked{Variant::A3B, {9, 42, 83}, {1, 34, 75}}}) {
        const ResultTable Res = ResultsOf(s.variant, GetParam());
        const double peak = PeakOf(Res, ResWn);
        for (size_t k = 0; k < s.recordsA.size(); ++k)
            EXPECT_TRUE(IsClose(Res.col[ResWn][RowA(s.recordsA[k])],
                                Res.col[ResWn][RowB(s.recordsB[k])], 0, 1e-9 * peak))
                << DescriptionOf(s.variant).name << ", link " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Frequencies, AtFrequency, ::testing::Values(0.0, BetweenResonances),
                         [](const auto& info) { return info.param == 0 ? "at_rest" : "w_150"; });

// "a3b" at rest: rod a hangs free on its three links, so the load at x = 0 and the link forces
// at x = 0.1, 0.5 and 1.0 m are in equilibrium: sum of Nn = -Q, and the moment about b at x = 0,
// sum of (Mb - x*Nn) = 0 (the sign of the lever arm as Vb = dWn/dx in the table). The free ends'
// -33 compliance leaves 1e-5 of Q, and of Q*L.
TEST(VariantRuns, A3BFreeRodIsInEquilibrium)
{
    FixedJointInputs inputs;
    VariantRuns run(Model, inputs);
    run.Run(Variant::A3B);
    const double x[3] = {0.1, 0.5, 1.0};
    long double force = P, moment = 0;
    for (int k = 0; k < 3; ++k) {
        force += run.Solver.JointSol()[6 * k + 1];
        moment += run.Solver.JointSol()[6 * k + 5] - x[k] * run.Solver.JointSol()[6 * k + 1];
    }
    EXPECT_TRUE(IsClose(0, force, 0, 1e-4 * P));
    EXPECT_TRUE(IsClose(0, moment, 0, 1e-4 * P * Model.L));
}

// Joint inputs that log each read and can fail on one link group, as a malformed dialog field.
class RecordingInputs : public JointInputs {
public:
    int failingGroup = 0;
    mutable std::vector<std::string> reads;

    std::array<bool, 6> HingeBoxes() const override
    {
        reads.push_back("hinge");
        return DefaultHingeBoxes;
    }
    double Compliance(int g, int row) const override
    {
        if (row == 1)
            reads.push_back("link " + std::to_string(g));
        if (g == failingGroup)
            throw ConversionError("'0.5' is not a valid floating point value");
        return DefaultCompliances[g - 1][row - 1];
    }
};

struct Reads {
    const char* name;
    Variant variant;
    std::vector<std::string> expected;
};

class JointInputReads : public ::testing::TestWithParam<Reads> {};

TEST_P(JointInputReads, HappenOnlyWhereTheStructureNeedsThem)
{
    RecordingInputs inputs;
    VariantRuns run(Model, inputs);
    run.Run(GetParam().variant);
    EXPECT_EQ(inputs.reads, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, JointInputReads,
    ::testing::Values(Reads{"A", Variant::A, {}}, Reads{"B", Variant::B, {}},
                      Reads{"AB", Variant::AB, {}}, Reads{"A_plus_B", Variant::AplusB, {"hinge"}},
                      Reads{"a1b", Variant::A1B, {"link 1"}},
                      Reads{"a2b_never_reads_group_3", Variant::A2B, {"link 1", "link 2"}},
                      Reads{"a3b", Variant::A3B, {"link 1", "link 2", "link 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailingRead {
    const char* name;
    Variant variant;
    int group;
};

class MalformedCompliance : public ::testing::TestWithParam<FailingRead> {};

// The run stops inside the read, while it builds the chains: no joint system is solved, and the
// structure's earlier groups have been read.
TEST_P(MalformedCompliance, StopsTheRunWhereItIsRead)
{
    const FailingRead& f = GetParam();
    RecordingInputs inputs;
    VariantRuns run(Model, inputs);
    inputs.failingGroup = f.group;
    EXPECT_THROW(run.Run(f.variant), ConversionError);
    EXPECT_TRUE(run.Solver.JointSol().empty());
    std::vector<std::string> expected;
    for (int g = 1; g <= f.group; ++g)
        expected.push_back("link " + std::to_string(g));
    EXPECT_EQ(inputs.reads, expected);
}

INSTANTIATE_TEST_SUITE_P(Groups, MalformedCompliance,
                         ::testing::Values(FailingRead{"a1b_group_1", Variant::A1B, 1},
                                           FailingRead{"a2b_group_1", Variant::A2B, 1},
                                           FailingRead{"a3b_group_3", Variant::A3B, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VariantRuns, A2BIgnoresAMalformedGroup3)
{
    RecordingInputs inputs;
    inputs.failingGroup = 3;
    VariantRuns run(Model, inputs);
    RunResult result;
    EXPECT_NO_THROW(result = run.Run(Variant::A2B));
    EXPECT_EQ(result.table.Rows(), RowB(Model.kE + 40) + 1);
}

ModelParams With(std::function<void(ModelParams&)> change)
{
    ModelParams params;
    change(params);
    return params;
}

// One object carried through a user's session: other variants, another model, another load, a
// load field, changed hinge boxes and link compliances, counts before and after runs. Each step
// must give, bit for bit, what a fresh object gives: nothing the object keeps from one model,
// variant or input may leak into the next, and no run may change what a count reads.
struct SessionStep {
    Variant variant;
    ModelParams params;
    double w;
    bool loadField; // a unit load field on every row instead of the structure's load
    LoadKind load = LoadKind::Qn;
    std::function<void(FixedJointInputs&)> change = [](FixedJointInputs&) {};
};

TEST(VariantRuns, AReusedObjectGivesAFreshObjectsResults)
{
    const ModelParams stiffer = With([](ModelParams& p) { p.Eo *= 3; });
    const ModelParams refined = With([](ModelParams& p) { p.refine = 2; });
    const auto hinged = [](FixedJointInputs& in) { in.hinge = {true, true, true, true, false, true}; };
    const auto softLink1 = [](FixedJointInputs& in) { in.compliances[0] = {1, 1e-9, 1e-9, 1, 1, 1}; };
    const auto softLink3 = [](FixedJointInputs& in) { in.compliances[2][4] = 1e-6; };
    const std::vector<SessionStep> steps = {
        {Variant::A, Model, 120, false},
        {Variant::A3B, Model, 333.5, false},
        {Variant::A3B, stiffer, 333.5, false},
        {Variant::A, stiffer, 120, false},
        {Variant::AB, refined, 75, false},
        {Variant::AB, refined, 75, true},
        {Variant::A2B, Model, 40, true},
        {Variant::A2B, Model, 40, false},
        {Variant::A2B, Model, 40, false, LoadKind::Mk},
        {Variant::B, refined, 900, false},
        {Variant::A1B, Model, 0, false},
        {Variant::A1B, Model, 410, false, LoadKind::Qn, softLink1},
        {Variant::A1B, Model, 410, false},
        {Variant::AplusB, Model, 150, false},
        {Variant::AplusB, Model, 150, false, LoadKind::Qn, hinged},
        {Variant::AplusB, Model, 150, false, LoadKind::Mb, hinged},
        {Variant::A3B, Model, 333.5, false, LoadKind::Qk, softLink3},
        {Variant::A3B, Model, 333.5, false, LoadKind::Qk},
    };
    FixedJointInputs keptInputs;
    VariantRuns kept(Model, keptInputs);
    for (size_t k = 0; k < steps.size(); ++k) {
        const SessionStep& step = steps[k];
        SCOPED_TRACE("step " + std::to_string(k));
        FixedJointInputs freshInputs;
        step.change(freshInputs);
        keptInputs = freshInputs;
        VariantRuns fresh(step.params, freshInputs);
        kept.SetModel(step.params);
        for (VariantRuns* runs : {&kept, &fresh}) {
            runs->load = step.load;
            runs->LoadField.clear();
            if (step.loadField)
                runs->LoadField.assign(LayoutOf(step.variant, step.params).rows,
                                       {1, 0, 1, 0, 0, 1});
        }
        // Counts on both sides of the run, at the step's frequency and above it.
        for (int pass = 0; pass < 2; ++pass) {
            for (double w : {step.w, 2 * step.w + 1}) {
                kept.w = fresh.w = w;
                EXPECT_EQ(kept.CountModes(step.variant), fresh.CountModes(step.variant));
                EXPECT_EQ(kept.CountLog2Determinant(), fresh.CountLog2Determinant());
            }
            kept.w = fresh.w = step.w;
            const ResultTable a = kept.Run(step.variant).table, b = fresh.Run(step.variant).table;
            EXPECT_EQ(a.col, b.col);
            EXPECT_EQ(a.rodStart, b.rodStart);
        }
    }
}

struct BadRun {
    const char* name;
    ModelParams params;
    std::function<void(VariantRuns&, FixedJointInputs&)> spoil;
    Variant variant;
};

class BadRunInput : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadRunInput, IsRejected)
{
    FixedJointInputs inputs;
    VariantRuns run(GetParam().params, inputs);
    GetParam().spoil(run, inputs);
    EXPECT_THROW(run.Run(GetParam().variant), std::invalid_argument);
}

const auto Unchanged = [](VariantRuns&, FixedJointInputs&) {};

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadRunInput,
    ::testing::Values(
        BadRun{"variant_7", Model, Unchanged, static_cast<Variant>(7)},
        BadRun{"variant_negative", Model, Unchanged, static_cast<Variant>(-1)},
        BadRun{"load_kind_4", Model,
               [](VariantRuns& r, FixedJointInputs&) { r.load = static_cast<::LoadKind>(4); },
               Variant::A},
        BadRun{"frequency_nan", Model,
               [](VariantRuns& r, FixedJointInputs&) { r.w = std::nan(""); }, Variant::AB},
        BadRun{"compliance_infinite", Model,
               [](VariantRuns&, FixedJointInputs& in) { in.compliances[1][4] = INFINITY; },
               Variant::A2B},
        BadRun{"load_outside_the_rod", With([](ModelParams& p) { p.eQ = 90; }), Unchanged,
               Variant::A},
        BadRun{"refinement_17", With([](ModelParams& p) { p.refine = 17; }), Unchanged,
               Variant::A3B},
        BadRun{"refinement_0", With([](ModelParams& p) { p.refine = 0; }), Unchanged, Variant::A},
        // kE = 3 leaves the rods their three node records and no segment.
        BadRun{"rods_without_segments", With([](ModelParams& p) { p.kE = 3; }), Unchanged,
               Variant::AB}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
