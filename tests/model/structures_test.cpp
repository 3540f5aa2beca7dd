#include "model/Structures.h"

#include "CloseCompare.h"
#include "model/FrequencyResponse.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const ModelParams Model;

// The structures with the standard division, as record indices: rod "a" 84 records (80
// segments of L/80), the 1.5 L rod 124, the 1.9 L rod 156.
struct ExpectedRod {
    int side;
    int lastIndex;
    double length;
    std::array<int, 3> nodes;
    int clamped;
    std::vector<int> joints;
    int firstRow;
};

struct ExpectedStructure {
    const char* name;
    Variant variant;
    std::vector<ExpectedRod> rods;
    int links;
    int loadedRecord;
    int loadedRow;
};

void PrintTo(const ExpectedStructure& s, std::ostream* os) { *os << s.name; }

class StandardDivision : public ::testing::TestWithParam<ExpectedStructure> {};

TEST_P(StandardDivision, GivesTheRecordsOfEachRod)
{
    const ExpectedStructure& e = GetParam();
    const StructureLayout layout = LayoutOf(e.variant, Model);
    EXPECT_STREQ(DescriptionOf(e.variant).name, e.name);
    EXPECT_EQ(layout.links, e.links);
    EXPECT_EQ(layout.loadedRecord, e.loadedRecord);
    EXPECT_EQ(layout.loadedRow, e.loadedRow);
    ASSERT_EQ(layout.rods.size(), e.rods.size());
    int rows = 0;
    for (size_t r = 0; r < e.rods.size(); ++r) {
        SCOPED_TRACE("rod " + std::to_string(r));
        const RodLayout& rod = layout.rods[r];
        const ExpectedRod& x = e.rods[r];
        EXPECT_EQ(rod.side, x.side);
        EXPECT_EQ(rod.lastIndex, x.lastIndex);
        EXPECT_DOUBLE_EQ(rod.length, x.length);
        EXPECT_EQ(rod.nodes, x.nodes);
        EXPECT_EQ(rod.clamped, x.clamped);
        EXPECT_EQ(rod.joints, x.joints);
        EXPECT_EQ(rod.firstRow, x.firstRow);
        rows += x.lastIndex + 1;
    }
    EXPECT_EQ(layout.rows, rows);
}

const ExpectedRod RodA{0, 83, 1.0, {41, 62, 83}, 0, {}, 0};
const ExpectedRod RodB{1, 83, 1.0, {1, 22, 43}, 83, {}, 0};

ExpectedRod Joined(ExpectedRod rod, std::vector<int> joints, int firstRow)
{
    rod.joints = joints;
    rod.firstRow = firstRow;
    return rod;
}

INSTANTIATE_TEST_SUITE_P(
    Structures, StandardDivision,
    ::testing::Values(
        // "A" is loaded eQ = 30 segments from its clamp, "B" as its mirror image at record 53.
        ExpectedStructure{"A", Variant::A, {RodA}, 0, 30, 30},
        ExpectedStructure{"B", Variant::B, {RodB}, 0, 53, 53},
        ExpectedStructure{"AB", Variant::AB, {Joined(RodA, {83}, 0), Joined(RodB, {1}, 84)}, 0, 30, 30},
        ExpectedStructure{"A+B", Variant::AplusB, {Joined(RodA, {83}, 0), Joined(RodB, {1}, 84)}, 0,
                          30, 30},
        ExpectedStructure{"a1b", Variant::A1B, {Joined(RodA, {83}, 0), Joined(RodB, {1}, 84)}, 1, 30,
                          30},
        ExpectedStructure{"a2b",
                          Variant::A2B,
                          {Joined(RodA, {41, 83}, 0), {1, 123, 1.5, {1, 22, 43}, 123, {1, 43}, 84}},
                          2,
                          30,
                          30},
        ExpectedStructure{"a3b",
                          Variant::A3B,
                          {{0, 83, 1.0, {9, 42, 83}, -1, {9, 42, 83}, 0},
                           {1, 155, 1.9, {1, 34, 75}, 155, {1, 34, 75}, 84}},
                          3,
                          0,
                          0}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '+', 'p');
        return name;
    });

TEST(Structures, DescriptionsAreLookedUpOnlyInRange)
{
    EXPECT_THROW(VariantAt(-1), std::invalid_argument);
    EXPECT_THROW(VariantAt(VariantCount), std::invalid_argument);
    EXPECT_THROW(LoadKindAt(-1), std::invalid_argument);
    EXPECT_THROW(LoadKindAt(LoadKindCount), std::invalid_argument);
    EXPECT_THROW(DescriptionOf(static_cast<Variant>(-1)), std::invalid_argument);
    EXPECT_THROW(DescriptionOf(static_cast<Variant>(VariantCount)), std::invalid_argument);
    EXPECT_THROW(DescriptionOf(static_cast<LoadKind>(LoadKindCount)), std::invalid_argument);
    EXPECT_THROW(LayoutOf(static_cast<Variant>(VariantCount), Model), std::invalid_argument);
    EXPECT_THROW(LinkCount(static_cast<Variant>(-1)), std::invalid_argument);
    for (int i = 0; i < VariantCount; ++i)
        EXPECT_EQ(IndexOf(VariantAt(i)), i);
    for (int i = 0; i < LoadKindCount; ++i)
        EXPECT_EQ(IndexOf(LoadKindAt(i)), i);
    for (int k : {0, -1, MaxRefinement + 1}) {
        ModelParams params;
        params.refine = k;
        EXPECT_THROW(LayoutOf(Variant::A, params), std::invalid_argument) << k;
        EXPECT_THROW(RefinedKE(params), std::invalid_argument) << k;
        EXPECT_THROW(RefinedEQ(params), std::invalid_argument) << k;
    }
}

// Refined, every record keeps its place: a segment of L/80 becomes k segments, so the record at
// s segments from record 0 with j node records before it moves to s * k + j.
struct Refined {
    const char* name;
    Variant variant;
    int k;
    std::vector<int> lastIndices;
    std::vector<std::array<int, 3>> nodes;
    int loadedRecord;
    int kE, eQ; // as the caption and the load label show them
};

class Refinement : public ::testing::TestWithParam<Refined> {};

TEST_P(Refinement, KeepsEveryRecordInPlace)
{
    const Refined& e = GetParam();
    ModelParams params;
    params.refine = e.k;
    const StructureLayout layout = LayoutOf(e.variant, params);
    ASSERT_EQ(layout.rods.size(), e.lastIndices.size());
    for (size_t r = 0; r < layout.rods.size(); ++r) {
        EXPECT_EQ(layout.rods[r].lastIndex, e.lastIndices[r]) << "rod " << r;
        EXPECT_EQ(layout.rods[r].nodes, e.nodes[r]) << "rod " << r;
    }
    EXPECT_EQ(layout.loadedRecord, e.loadedRecord);
    EXPECT_EQ(RefinedKE(params), e.kE);
    EXPECT_EQ(RefinedEQ(params), e.eQ);
}

INSTANTIATE_TEST_SUITE_P(
    Structures, Refinement,
    ::testing::Values(
        // 80 -> 160 segments; nodes at 40, 60, 80 -> 80, 120, 160 segments; load at 30 -> 60.
        Refined{"A_k2", Variant::A, 2, {163}, {{81, 122, 163}}, 60, 163, 60},
        // Nodes at 0, 20, 40 -> 0, 40, 80 segments; the load 30 segments from the clamp at 163.
        Refined{"B_k2", Variant::B, 2, {163}, {{1, 42, 83}}, 103, 163, 60},
        // 120 -> 360 segments on the 1.5 L rod.
        Refined{"a2b_k3", Variant::A2B, 3, {243, 363}, {{121, 182, 243}, {1, 62, 123}}, 90, 243, 90},
        // Nodes at 8, 40, 80 and 0, 32, 72 segments; 152 -> 2432 segments on the 1.9 L rod.
        Refined{"a3b_k16", Variant::A3B, 16, {1283, 2435}, {{129, 642, 1283}, {1, 514, 1155}}, 0,
                1283, 480}),
    [](const auto& info) { return std::string(info.param.name); });

// A run of every structure against its description, at rest under a force along n and along k,
// with the standard division and refined:
// the table holds each rod's records at the rows described, the node records at their
// positions, the paired joint records move alike along n (rigid, hinged or linked without
// compliance along n), the section force jumps by -Q at the loaded record and nowhere else but
// at joints, and the frequency response reads its driving point there.
struct Walk {
    Variant variant;
    int loadItem;
    int k;
};

class RunAgreesWithDescription : public ::testing::TestWithParam<Walk> {};

TEST_P(RunAgreesWithDescription, RecordByRecord)
{
    const auto [variant, loadItem, k] = GetParam();
    ModelParams params;
    params.refine = k;
    const StructureDescription& d = DescriptionOf(variant);
    const StructureLayout layout = LayoutOf(variant, params);
    FixedJointInputs inputs;
    VariantRuns run(params, inputs);
    run.load = LoadKindAt(loadItem);
    const ResultTable Res = run.Run(variant).table;

    ASSERT_EQ(Res.Rows(), layout.rows);
    ASSERT_EQ(Res.Rods(), static_cast<int>(layout.rods.size()));
    for (size_t r = 0; r < layout.rods.size(); ++r) {
        const RodLayout& rod = layout.rods[r];
        SCOPED_TRACE("rod " + std::to_string(r));
        ASSERT_EQ(Res.RodBegin(static_cast<int>(r)), rod.firstRow);
        ASSERT_EQ(Res.RodEnd(static_cast<int>(r)), rod.firstRow + rod.lastIndex + 1);
        for (int i = 0; i <= rod.lastIndex; ++i)
            ASSERT_EQ(Res.col[ResNum][rod.firstRow + i], i);
        EXPECT_EQ(Res.col[ResX][rod.firstRow], 0.0);
        EXPECT_TRUE(IsClose(rod.length, Res.col[ResX][rod.firstRow + rod.lastIndex], 1e-13L));
        for (int j = 0; j < NodesPerRod; ++j) {
            const int row = rod.firstRow + rod.nodes[j];
            EXPECT_EQ(Res.col[ResX][row], Res.col[ResX][row - 1]) << "node " << j;
            EXPECT_TRUE(IsClose(d.rods[r].nodes[j] * Model.L, Res.col[ResX][row], 0, 1e-13))
                << "node " << j;
        }
    }

    // Joint forces are at most a few Q: 1e-9 of the largest deflection.
    if (layout.rods.size() == 2) {
        double peak = 0;
        for (int i = 0; i < Res.Rows(); ++i)
            peak = std::max(peak, std::fabs(Res.col[ResWn][i]));
        const RodLayout& a = layout.rods[0];
        const RodLayout& b = layout.rods[1];
        ASSERT_EQ(a.joints.size(), static_cast<size_t>(d.jointCount));
        ASSERT_EQ(b.joints.size(), a.joints.size());
        for (size_t k = 0; k < a.joints.size(); ++k)
            EXPECT_TRUE(IsClose(Res.col[ResWn][a.firstRow + a.joints[k]],
                                Res.col[ResWn][b.firstRow + b.joints[k]], 0, 1e-9 * peak))
                << "joint " << k;
        // One joint of six entries where the rods meet directly, else both ends of every link.
        const int joints = layout.links == 0 ? 1 : 2 * layout.links;
        EXPECT_EQ(run.Solver.JointSol().size(), 6u * joints);
        EXPECT_EQ(layout.links, d.coupling == Coupling::Links ? d.jointCount : 0);
    }

    // The record's force is the section force behind it: at rest it changes only at loads. A free
    // end is a weak spring to the ground, which takes 1e-5 of Q there.
    const RodLayout& loaded = layout.rods[0];
    const int forceColumn = loadItem == 0 ? ResNn : ResNk;
    std::vector<int> jumps;
    for (int i = 0; i < loaded.lastIndex; ++i) {
        const bool isJoint = std::count(loaded.joints.begin(), loaded.joints.end(), i) > 0;
        if (isJoint || i == loaded.clamped)
            continue;
        const double before = i == 0 ? 0.0 : Res.col[forceColumn][loaded.firstRow + i - 1];
        const double jump = Res.col[forceColumn][loaded.firstRow + i] - before;
        if (std::fabs(jump) > 1e-6 * Model.Q) {
            jumps.push_back(i);
            EXPECT_TRUE(IsClose(-Model.Q, jump, 1e-4L)) << "record " << i;
        }
    }
    ASSERT_EQ(jumps, std::vector<int>{layout.loadedRecord});

    RunSettings settings;
    settings.params = params;
    settings.variant = variant;
    settings.load = LoadKindAt(loadItem);
    const ResponsePoint point = VariantEvaluatorFactory(settings)()->Evaluate(0);
    ASSERT_TRUE(point.ok) << point.error;
    const int drivingColumn = LoadKinds[loadItem].drivingColumn;
    EXPECT_EQ(point.drivingPoint, Res.col[drivingColumn][loaded.firstRow + jumps[0]]);
}

std::vector<Walk> EveryStructureUnderBothForces()
{
    std::vector<Walk> walks;
    for (int k : {1, 3})
        for (Variant v : AllVariants)
            for (int loadItem : {0, 3})
                walks.push_back({v, loadItem, k});
    return walks;
}

INSTANTIATE_TEST_SUITE_P(Structures, RunAgreesWithDescription,
                         ::testing::ValuesIn(EveryStructureUnderBothForces()),
                         [](const auto& info) {
                             std::string name = DescriptionOf(info.param.variant).name;
                             std::replace(name.begin(), name.end(), '+', 'p');
                             return name + "_" + LoadKinds[info.param.loadItem].name + "_k" +
                                    std::to_string(info.param.k);
                         });

} // namespace
