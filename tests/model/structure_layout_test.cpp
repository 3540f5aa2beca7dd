#include "StructureFixtures.h"

#include "model/StructureLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A rod's axes by the documented rule, for rods of every direction.
struct AxesCase {
    const char* name;
    Point3 to;
    std::optional<Point3> n;
    Point3 expectedN, expectedB;
};

class RodAxesRule : public ::testing::TestWithParam<AxesCase> {};

TEST_P(RodAxesRule, KAlongTheRodNAndBByTheRule)
{
    const AxesCase& c = GetParam();
    UserRod rod = Rod("r", {1, 2, 3}, {1 + c.to[0], 2 + c.to[1], 3 + c.to[2]});
    rod.n = c.n;
    const JointAxes axes = RodAxes(rod);
    const double length = std::sqrt(c.to[0] * c.to[0] + c.to[1] * c.to[1] + c.to[2] * c.to[2]);
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(axes[0][j], c.to[j] / length, 1e-15) << "k " << j;
        EXPECT_NEAR(axes[1][j], c.expectedN[j], 1e-15) << "n " << j;
        EXPECT_NEAR(axes[2][j], c.expectedB[j], 1e-15) << "b " << j;
    }
}

const double h = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Directions, RodAxesRule,
    ::testing::Values(
        // As the seven: n = +y, b = +z; in the x-y plane b stays +z.
        AxesCase{"along_x", {2, 0, 0}, std::nullopt, {0, 1, 0}, {0, 0, 1}},
        AxesCase{"column_along_y", {0, 3, 0}, std::nullopt, {-1, 0, 0}, {0, 0, 1}},
        AxesCase{"along_minus_x", {-1, 0, 0}, std::nullopt, {0, -1, 0}, {0, 0, 1}},
        AxesCase{"in_the_plane_at_45_degrees", {1, 1, 0}, std::nullopt, {-h, h, 0}, {0, 0, 1}},
        AxesCase{"out_of_the_plane", {1, 0, 1}, std::nullopt, {0, 1, 0}, {-h, 0, h}},
        AxesCase{"along_z", {0, 0, 2}, std::nullopt, {1, 0, 0}, {0, 1, 0}},
        AxesCase{"own_n_made_square", {2, 0, 0}, Point3{5, 0, 2}, {0, 0, 1}, {0, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The records of a rod by the layout rule: record 0 at x = 0, a segment record at the end of
// each segment, a node record after the record at x for each place of `nodes` and for each joint
// point that none serves; what acts at x acts on the segment record there.
TEST(StructureLayout, NodeRecordsFollowTheRecordAtTheirPlace)
{
    UserStructure s;
    s.model.segment = 0.25;
    s.rods = {Rod("a", {0, 0, 0}, {1, 0, 0}), Rod("b", {0, 1, 0}, {1, 1, 0}),
              Rod("c", {0, 2, 0}, {1, 2, 0})};
    s.rods[0].nodes = {0.5, 1.0};
    auto joint = [](RodPoint a, RodPoint b) {
        UserJoint j;
        j.a = a;
        j.b = b;
        return j;
    };
    // Two joints at 0.5 of rod a (the node there serves the first), one at its start, one at its
    // end (served by the node there).
    s.joints = {joint({0, 0.5}, {1, 0.5}), joint({0, 0.5}, {2, 0}), joint({1, 0}, {0, 0}),
                joint({0, 1}, {2, 1})};
    const UserStructureLayout layout = LayoutOfStructure(s, 1);
    const UserRodLayout& a = layout.rods[0];
    // Records: 0 (x = 0), 1 node (joint 2), 2 (0.25), 3 (0.5), 4 node of `nodes` (joint 0),
    // 5 node (joint 1), 6 (0.75), 7 (1.0), 8 node of `nodes` (joint 3). JointNo is the order of
    // the joint records along the rod.
    EXPECT_EQ(a.lastIndex, 8);
    EXPECT_EQ(a.nodeRecords, (std::vector<int>{1, 4, 5, 8}));
    EXPECT_EQ(a.jointRecords, (std::vector<int>{1, 4, 5, 8}));
    EXPECT_EQ(layout.joints[0].aRecord, 4);
    EXPECT_EQ(layout.joints[0].aJointNo, 1);
    EXPECT_EQ(layout.joints[1].aRecord, 5);
    EXPECT_EQ(layout.joints[2].bRecord, 1);
    EXPECT_EQ(layout.joints[2].bJointNo, 0);
    EXPECT_EQ(layout.joints[3].aRecord, 8);
    for (auto [x, record] : {std::pair{0.0, 0}, std::pair{0.25, 2}, std::pair{0.5, 3},
                             std::pair{0.75, 6}, std::pair{1.0, 7}})
        EXPECT_EQ(RecordAt(a, x, "x"), record) << "x = " << x;
    // Rows: one block per rod, in order.
    EXPECT_EQ(layout.rods[1].firstRow, 9);
    EXPECT_EQ(layout.rows, 9 + layout.rods[1].lastIndex + 1 + layout.rods[2].lastIndex + 1);
}

// A rod of length l has ceil(l / segment) equal segments, a quotient within 1e-9 of a whole
// number being that number (1.9 m in segments of 0.0125 m are 152, not 153); refined, k times
// as many, so that its places stay boundaries (1 m of segments of 0.3 m at k = 2: 8, not 7).
TEST(StructureLayout, SegmentsOfARod)
{
    UserStructure s;
    s.model.segment = 0.3;
    s.rods = {Rod("r", {0, 0, 0}, {1, 0, 0})};
    EXPECT_EQ(LayoutOfStructure(s, 2).rods[0].segments, 8);
    EXPECT_EQ(SegmentsOf(1.9, 0.0125), 152);
    EXPECT_EQ(SegmentsOf(1.0, 0.0125 / 3), 240);
    EXPECT_EQ(SegmentsOf(1.0, 0.3), 4);
    EXPECT_EQ(SegmentsOf(0.1, 0.3), 1);
    EXPECT_THROW(SegmentsOf(1e9, 1e-6), std::invalid_argument);
    EXPECT_THROW(SegmentsOf(1, 0), std::invalid_argument);
}

} // namespace
