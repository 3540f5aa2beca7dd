#include "SevenAsFiles.h"
#include "StructureFixtures.h"

#include "model/FrequencyResponse.h"
#include "model/NaturalFrequencies.h"
#include "model/NaturalModes.h"
#include "model/StructureFileReader.h"
#include "model/StructureRuns.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace {

// The seven built-in structures, described as files: every run gives the very bits of the
// built-in run, so a file reproduces them byte for byte.

bool SameBits(const ResultTable& a, const ResultTable& b)
{
    if (a.rodStart != b.rodStart)
        return false;
    for (int c = 0; c < 10; ++c)
        if (a.col[c].size() != b.col[c].size() ||
            std::memcmp(a.col[c].data(), b.col[c].data(), a.col[c].size() * sizeof(double)) != 0)
            return false;
    return true;
}

struct SevenCase {
    Variant variant;
    int refine;
};

class SevenAsFiles : public ::testing::TestWithParam<SevenCase> {};

TEST_P(SevenAsFiles, RunAndCountAsTheBuiltInStructure)
{
    ModelParams params;
    params.refine = GetParam().refine;
    const Variant variant = GetParam().variant;
    // Not the dialogs' defaults: a hinge and links of the user's own.
    FixedJointInputs inputs;
    inputs.hinge = {true, false, true, false, true, false};
    inputs.compliances[0] = {1e-9, 2e-9, 0, 1e-7, 3e-7, 0};
    for (const FixedJointInputs& joints : {FixedJointInputs{}, inputs})
        for (LoadKind kind : AllLoadKinds) {
            VariantRuns builtIn(params, joints);
            builtIn.load = kind;
            StructureRuns file(SevenAsFile(variant, params, kind, joints), params.refine);
            for (double w : {0.0, 60.0, 120.0, 995.5, 4000.0}) {
                builtIn.w = w;
                EXPECT_TRUE(SameBits(file.Run(w).table, builtIn.Run(variant).table))
                    << DescriptionOf(kind).name << ", w = " << w;
                EXPECT_EQ(file.CountModes(w), builtIn.CountModes(variant)) << "w = " << w;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Seven, SevenAsFiles,
                         ::testing::Values(SevenCase{Variant::A, 1}, SevenCase{Variant::B, 1},
                                           SevenCase{Variant::AB, 1}, SevenCase{Variant::AplusB, 1},
                                           SevenCase{Variant::A1B, 1}, SevenCase{Variant::A2B, 1},
                                           SevenCase{Variant::A3B, 1}, SevenCase{Variant::A2B, 3},
                                           SevenCase{Variant::A3B, 2}),
                         [](const auto& info) {
                             std::string name = DescriptionOf(info.param.variant).name;
                             for (char& c : name)
                                 if (c == '+')
                                     c = 'p';
                             return name + "_refine_" + std::to_string(info.param.refine);
                         });

// The same natural frequencies, with the same number of modes and the same excitation, and the
// same mode shapes, through the evaluators of the command line and the windows.
TEST(SevenAsFiles, FindTheSameNaturalFrequenciesAndModes)
{
    for (Variant variant : {Variant::A3B, Variant::A2B}) {
        RunSettings builtIn;
        builtIn.variant = variant;
        RunSettings file = builtIn;
        file.structure = SevenAsFile(variant, builtIn.params, builtIn.load, builtIn.joints);
        SweepControl control;
        const NaturalFrequencySearch a =
            FindNaturalFrequencies(0, 3000, VariantEvaluatorFactory(builtIn), 0, control);
        const NaturalFrequencySearch b =
            FindNaturalFrequencies(0, 3000, VariantEvaluatorFactory(file), 0, control);
        ASSERT_TRUE(a.counted && b.counted);
        ASSERT_EQ(a.found.size(), b.found.size());
        ASSERT_FALSE(a.found.empty());
        for (size_t k = 0; k < a.found.size(); ++k) {
            EXPECT_EQ(a.found[k].w, b.found[k].w);
            EXPECT_EQ(a.found[k].modes, b.found[k].modes);
            EXPECT_EQ(a.found[k].excitation, b.found[k].excitation);
        }
        const std::vector<NaturalMode> modesA = NaturalModesAt(builtIn, a.found[0]);
        const std::vector<NaturalMode> modesB = NaturalModesAt(file, b.found[0]);
        ASSERT_EQ(modesA.size(), modesB.size());
        for (size_t m = 0; m < modesA.size(); ++m)
            EXPECT_TRUE(SameBits(modesA[m].Res, modesB[m].Res));
    }
}

// ---------------------------------------------------------------------------------------------
// Structures of the user's own.

// Rod a clamped at the origin along +x, rod b from its end along +y, joined rigidly.
UserStructure LFrame()
{
    UserStructure s;
    s.model.conventions = Conventions::Beam;
    s.rods = {Rod("a", {0, 0, 0}, {1, 0, 0}), Rod("b", {1, 0, 0}, {1, 0.75, 0})};
    s.supports = {{{0, 0}, true, {}}};
    UserJoint joint;
    joint.a = {0, 1};
    joint.b = {1, 0};
    s.joints = {joint};
    return s;
}

double ColumnMax(const ResultTable& t, int c)
{
    double largest = 0;
    for (int i = 0; i < t.Rows(); ++i)
        largest = std::max(largest, std::fabs(t.col[c][i]));
    return largest;
}

// Every value of b within `share` of its column's largest in a.
void ExpectSameTable(const ResultTable& a, const ResultTable& b, double share)
{
    ASSERT_EQ(a.Rows(), b.Rows());
    for (int c = ResWn; c <= ResNk; ++c) {
        const double tolerance = share * ColumnMax(a, c);
        for (int i = 0; i < a.Rows(); ++i)
            EXPECT_NEAR(a.col[c][i], b.col[c][i], tolerance) << "column " << c << ", row " << i;
    }
}

// A rod's results are in its own axes: the whole structure turned in space (each rod's n axis
// turned with it) gives the same table. The joint system then works in axes that no rod shares.
TEST(StructureRuns, TurningTheWholeStructureChangesNoResult)
{
    UserStructure s = LFrame();
    s.rods.push_back(Rod("c", {1, 0.75, 0}, {1, 0.75, 0.5}));
    UserJoint hinge;
    hinge.a = {2, 0};
    hinge.b = {1, 0.75};
    hinge.kind = JointKind::Hinge;
    hinge.transmit = {true, true, true, true, false, true};
    s.joints.push_back(hinge);
    UserJoint link;
    link.a = {0, 0.5};
    link.b = {2, 0.5};
    link.kind = JointKind::Link;
    link.compliances = {1e-8, 1e-7, 1e-7, 1e-5, 1e-5, 1e-5};
    s.joints.push_back(link);
    s.loads = {{{1, 0.75}, 2, 999}, {{2, 0.25}, 1, -500}, {{0, 0.5}, 3, 200}};

    // A turn by 0.7 rad about the axis (1, 2, 2) / 3 (Rodrigues).
    const double u[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3}, c = std::cos(0.7), sn = std::sin(0.7);
    auto turned = [&](const Point3& p) {
        const double along = u[0] * p[0] + u[1] * p[1] + u[2] * p[2];
        const double cross[3] = {u[1] * p[2] - u[2] * p[1], u[2] * p[0] - u[0] * p[2],
                                 u[0] * p[1] - u[1] * p[0]};
        Point3 q;
        for (int j = 0; j < 3; ++j)
            q[j] = p[j] * c + cross[j] * sn + u[j] * along * (1 - c);
        return q;
    };
    UserStructure t = s;
    for (UserRod& rod : t.rods) {
        rod.n = turned(RodAxes(rod)[1]);
        rod.from = turned(rod.from);
        rod.to = turned(rod.to);
    }
    StructureRuns a(std::make_shared<UserStructure>(s));
    StructureRuns b(std::make_shared<UserStructure>(t));
    for (double w : {0.0, 35.0, 420.0}) {
        SCOPED_TRACE("w = " + std::to_string(w));
        ExpectSameTable(a.Run(w).table, b.Run(w).table, 1e-9);
        EXPECT_EQ(a.CountModes(w + 1), b.CountModes(w + 1));
    }
}

// Loaded out of its plane at the free end of rod b, the L-frame bends rod b and twists rod a by
// the force times rod b's length (statics: M = r x F), whatever the rods' stiffness.
TEST(StructureRuns, BendingOfOneRodIsTorsionOfTheOther)
{
    UserStructure s = LFrame();
    s.loads = {{{1, 0.75}, 2, 999}}; // Qb, along rod b's b axis (0, 0, -1)
    StructureRuns runs(std::make_shared<UserStructure>(s));
    const ResultTable table = runs.Run(0).table;
    const UserStructureLayout& layout = runs.Layout();
    // The sweep's stand-in for an end without inertia, a spring of -1/33 N/m at the free end and
    // at both sides of the joint, takes 1e-5 of the moment.
    for (int i = 0; i < layout.rows; ++i) {
        const double expected = runs.RodOfRow(i) == 0 ? 999 * 0.75 : 0;
        EXPECT_NEAR(std::fabs(table.col[ResMk][i]), expected, 3e-5 * 999 * 0.75) << "row " << i;
    }
}

// A hinge releases its entries in the axes of point a's rod, whichever rod owns the joint's
// equations: with rod a along x and rod b along y, releasing Mk (about x) frees rod b's moment
// about its own n = -x at the joint, and leaves its moment about its k = y transmitted.
TEST(StructureRuns, AHingeReleasesInTheAxesOfItsPointA)
{
    for (bool aOnTheLaterRod : {false, true}) {
        UserStructure s = LFrame();
        s.joints[0].kind = JointKind::Hinge;
        s.joints[0].transmit = {true, true, true, false, true, true};
        if (aOnTheLaterRod) {
            // Rod "b" listed first: point a's rod is then the later chain, the joint's mirror.
            std::swap(s.rods[0], s.rods[1]);
            s.supports[0].at.rod = 1;
            s.joints[0].a = {1, 1};
            s.joints[0].b = {0, 0};
        }
        const int a = aOnTheLaterRod ? 1 : 0, b = 1 - a;
        s.loads = {{{b, 0.75}, 2, 999}, {{b, 0.75}, 3, 400}}; // Qb and Mk at rod b's free end
        StructureRuns runs(std::make_shared<UserStructure>(s));
        const RunResult result = runs.Run(30);
        const UserStructureLayout& layout = runs.Layout();
        const TElem& atA = result.rods[a].records[layout.joints[0].aRecord];
        const TElem& atB = result.rods[b].records[layout.joints[0].bRecord];
        SCOPED_TRACE(aOnTheLaterRod ? "a on the later rod" : "a on the first rod");
        // The -1/33 N*m/rad of the sweep at the joint's ends is all that is left there.
        const double small = 1e-6 * 999 * 0.75;
        EXPECT_LT(std::fabs(atA.Force[3]), small) << "Mk of rod a";
        EXPECT_LT(std::fabs(atB.Force[4]), small) << "Mn of rod b, about -x";
        EXPECT_GT(std::fabs(atB.Force[3]), 100.0) << "Mk of rod b, about y, is transmitted";
    }
}

// Several loads act together, in phase: the run of all is the sum of the runs of each, and a
// negative amplitude is the opposite phase.
TEST(StructureRuns, LoadsActTogetherInPhase)
{
    UserStructure both = LFrame();
    both.loads = {{{1, 0.75}, 1, 999}, {{0, 0.5}, 5, 300}};
    UserStructure first = both, second = both;
    first.loads = {both.loads[0]};
    second.loads = {both.loads[1]};
    second.loads[0].amplitude = -300;
    StructureRuns all(std::make_shared<UserStructure>(both));
    StructureRuns one(std::make_shared<UserStructure>(first));
    StructureRuns other(std::make_shared<UserStructure>(second));
    for (double w : {0.0, 80.0}) {
        const ResultTable a = all.Run(w).table, x = one.Run(w).table, y = other.Run(w).table;
        for (int c = ResWn; c <= ResNk; ++c)
            for (int i = 0; i < a.Rows(); ++i)
                EXPECT_NEAR(a.col[c][i], x.col[c][i] - y.col[c][i], 1e-9 * ColumnMax(a, c));
    }
}

// The table holds one block of rows per rod, in the file's order, each from its rod's record 0.
TEST(StructureRuns, TheTableHoldsOneBlockPerRod)
{
    UserStructure s = LFrame();
    s.loads = {{{1, 0.75}, 1, 999}};
    StructureRuns runs(std::make_shared<UserStructure>(s));
    const ResultTable table = runs.Run(50).table;
    const UserStructureLayout& layout = runs.Layout();
    ASSERT_EQ(table.Rows(), layout.rows);
    ASSERT_EQ(table.Rods(), 2);
    for (int r = 0; r < 2; ++r) {
        const UserRodLayout& rod = layout.rods[r];
        EXPECT_EQ(table.RodBegin(r), rod.firstRow);
        EXPECT_EQ(table.RodEnd(r), rod.firstRow + rod.lastIndex + 1);
        EXPECT_EQ(runs.RodOfRow(rod.firstRow), r);
        EXPECT_EQ(runs.RodOfRow(rod.firstRow + rod.lastIndex), r);
        EXPECT_EQ(table.col[ResX][rod.firstRow], 0);
        EXPECT_NEAR(table.col[ResX][rod.firstRow + rod.lastIndex], r == 0 ? 1 : 0.75, 1e-12);
    }
    EXPECT_EQ(runs.RodOfRow(-1), -1);
    EXPECT_EQ(runs.RodOfRow(layout.rows), -1);
    EXPECT_EQ(runs.LoadedRow(), layout.rods[1].firstRow + layout.rods[1].lastIndex);
}

// What a user builds at size: a continuous beam over 101 supports, 100 rods of 1 m joined
// rigidly end to end, 10 000 segments, is the one rod of 100 m with the same supports: the same
// count of natural frequencies and the same largest amplitudes.
TEST(StructureRuns, HundredRodsJoinedInLineAreOneRod)
{
    const double held[6] = {1e12, 1e12, 1e12, 1e12, 0, 0};
    UserStructure joined, single;
    for (UserStructure* s : {&joined, &single}) {
        s->model.conventions = Conventions::Beam;
        s->model.segment = 0.01;
    }
    single.rods = {Rod("all", {0, 0, 0}, {100, 0, 0})};
    for (int r = 0; r <= 100; ++r) {
        single.supports.push_back({{0, double(r)}, false, {}});
        std::copy(held, held + 6, single.supports.back().springs.begin());
    }
    for (int r = 0; r < 100; ++r) {
        joined.rods.push_back(Rod("span", {double(r), 0, 0}, {r + 1.0, 0, 0}));
        joined.supports.push_back({{r, 0}, false, {}});
        std::copy(held, held + 6, joined.supports.back().springs.begin());
        if (r > 0) {
            UserJoint joint;
            joint.a = {r - 1, 1};
            joint.b = {r, 0};
            joined.joints.push_back(joint);
        }
    }
    joined.supports.push_back({{99, 1}, false, {}});
    std::copy(held, held + 6, joined.supports.back().springs.begin());
    single.loads = {{{0, 37.5}, 1, 999}, {{0, 80}, 5, 999}};
    joined.loads = {{{37, 0.5}, 1, 999}, {{80, 0}, 5, 999}};

    StructureRuns a(std::make_shared<UserStructure>(single));
    StructureRuns b(std::make_shared<UserStructure>(joined));
    // Through the first band of the spans' modes, from 140 rad/s on.
    for (double w : {10.0, 150.0, 300.0})
        EXPECT_EQ(a.CountModes(w), b.CountModes(w)) << "w = " << w;
    // The motions; a force at a load or a support is listed at the record it acts on, which is
    // inside the one rod and at an end of the joined ones.
    const QuantityMaxima x = a.Run(10).maxima, y = b.Run(10).maxima;
    for (int c : {ResWn, ResVb, ResVk, ResWk})
        EXPECT_NEAR(x[c - 1], y[c - 1], 1e-6 * x[c - 1]) << "column " << c;
}

// At w = 0 a structure that nothing holds (or holds too little) has no static solution: the
// run says why instead of failing on a zero pivot. Above 0 its inertia holds it.
TEST(StructureRuns, AStructureFreeToMoveFailsAtZeroSayingSo)
{
    UserStructure free = LFrame();
    free.supports.clear();
    free.loads = {{{1, 0.5}, 1, 999}};
    UserStructure pinned = free; // one ball support: it still turns about the pin
    pinned.supports = {{{0, 0}, false, {1e12, 1e12, 1e12, 0, 0, 0}}};
    for (const UserStructure& s : {free, pinned}) {
        StructureRuns runs(std::make_shared<UserStructure>(s));
        try {
            runs.Run(0);
            ADD_FAILURE() << "ran";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("free to move as a rigid body"), std::string::npos)
                << e.what();
        }
        EXPECT_NO_THROW(runs.Run(10));
    }
    UserStructure held = LFrame();
    EXPECT_NO_THROW(StructureRuns(std::make_shared<UserStructure>(held)).Run(0));
}

// Runs of a structure file differ from the built-in ones and from another file's, and from the
// same file's at another refinement; its variant and load kind play no part.
TEST(StructureRuns, SameRunsTellsStructuresApart)
{
    RunSettings builtIn, file, other;
    file.structure = std::make_shared<UserStructure>(LFrame());
    other.structure = std::make_shared<UserStructure>(LFrame());
    EXPECT_FALSE(SameRuns(builtIn, file));
    EXPECT_FALSE(SameRuns(file, other));
    RunSettings same = file;
    same.variant = Variant::A3B;
    same.load = LoadKind::Mk;
    EXPECT_TRUE(SameRuns(file, same));
    same.params.refine = 2;
    EXPECT_FALSE(SameRuns(file, same));
}

// One object serving a search: counts, runs and a changed load field, in any order, give what a
// fresh object gives, bit for bit. No run leaves anything in what the counts read, and no load
// field outlives its change. Joined structures of the shipped files, one with an absorber, and a
// single rod.
TEST(StructureRuns, AReusedObjectGivesAFreshObjectsResults)
{
    for (const char* name : {"portal-frame", "pipe-absorber", "table-frame", "A"}) {
        SCOPED_TRACE(name);
        const auto s = std::make_shared<UserStructure>(
            ReadStructureFile(std::string(KSW_STRUCTURES_DIR) + "/" + name + ".json"));
        StructureRuns kept(s);
        const auto field = [&](std::array<double, 6> row) {
            return std::vector<std::array<double, 6>>(kept.Layout().rows, row);
        };
        const std::vector<std::vector<std::array<double, 6>>> fields = {
            {}, field({1, 0, 1, 0, 0, 1}), field({0, 2, 0, 1, 0, 0}), {}};
        for (size_t k = 0; k < fields.size(); ++k) {
            SCOPED_TRACE("load field " + std::to_string(k));
            StructureRuns fresh(s);
            kept.LoadField = fresh.LoadField = fields[k];
            for (int pass = 0; pass < 2; ++pass) {
                for (double w : {37.5, 410.0}) {
                    EXPECT_EQ(kept.CountModes(w), fresh.CountModes(w)) << "w = " << w;
                    EXPECT_EQ(kept.CountLog2Determinant(), fresh.CountLog2Determinant());
                }
                EXPECT_TRUE(SameBits(kept.Run(150).table, fresh.Run(150).table));
            }
        }
    }
}

struct BadStructure {
    const char* name;
    std::function<void(UserStructure&)> spoil;
    const char* message; // part of the message
};

class StructureRejected : public ::testing::TestWithParam<BadStructure> {};

TEST_P(StructureRejected, WithAMessageNamingTheKey)
{
    UserStructure s = LFrame();
    s.loads = {{{1, 0.5}, 1, 999}};
    GetParam().spoil(s);
    try {
        StructureRuns runs(std::make_shared<UserStructure>(s));
        runs.Run(10);
        FAIL() << "ran";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Structures, StructureRejected,
    ::testing::Values(
        BadStructure{"no_rods", [](UserStructure& s) { s = UserStructure{}; }, "no rods"},
        BadStructure{"load_on_a_rod_that_is_not_there",
                     [](UserStructure& s) { s.loads[0].at.rod = 7; }, "loads[0] names rod 7"},
        BadStructure{"joint_on_a_rod_that_is_not_there",
                     [](UserStructure& s) { s.joints[0].b.rod = -1; }, "joints[0].b names rod -1"},
        BadStructure{"point_between_boundaries",
                     [](UserStructure& s) { s.supports[0].at.x = 0.503; },
                     "supports[0]: x = 0.503 m is not a segment boundary of its rod (length 1 m, "
                     "80 segments of 0.0125 m); the nearest are 0.5 and 0.5125 m"},
        BadStructure{"point_off_its_rod", [](UserStructure& s) { s.joints[0].a.x = 1.5; },
                     "joints[0].a: x = 1.5 m is not a segment boundary"},
        BadStructure{"rod_of_no_length", [](UserStructure& s) { s.rods[1].to = s.rods[1].from; },
                     "The rod \"b\" has no length"},
        BadStructure{"n_along_the_rod",
                     [](UserStructure& s) {
                         s.rods[0].n = Point3{2, 0, 0};
                     },
                     "The n axis of the rod \"a\""},
        BadStructure{"negative_section", [](UserStructure& s) { s.rods[1].section.area = -1; },
                     "rods[1].area must be a positive finite number"},
        BadStructure{"rigid_joint_of_a_rod_with_itself",
                     [](UserStructure& s) {
                         s.joints[0].b = {0, 0.5};
                     },
                     "joins the rod \"a\" to itself"},
        BadStructure{"two_absorbers_on_one_point",
                     [](UserStructure& s) {
                         s.absorbers = {{{0, 0.5}, 1, {1, 1, 1}}, {{0, 0.5}, 1, {1, 1, 1}}};
                     },
                     "absorbers[1] acts where another absorber already does"},
        BadStructure{"more_records_than_memory_holds",
                     [](UserStructure& s) { s.model.segment = 1e-7; }, "more than 500000"},
        BadStructure{"more_joints_than_the_joint_system_holds",
                     [](UserStructure& s) { s.joints.assign(401, s.joints[0]); },
                     "need 401 sets of six equations"},
        BadStructure{"frequency_of_a_free_structure_at_zero_is_not_the_only_check",
                     [](UserStructure& s) { s.model.segment = 0; },
                     "model.segment must be a positive finite number"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
