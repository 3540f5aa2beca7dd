/*
 * Checks the records that BuildRod and BuildLink produce, field by field, and the layouts that
 * BuildRod must refuse. A layout comes from LayoutOf for a built-in structure or is put together
 * by hand, and BuildRod turns it into a chain numbered from 0 to the layout's last index. Expected
 * lengths and masses are computed anew from the rod's length and the default parameters, while
 * node records, clamps and sample positions are written out as literals. Links have no layout, so
 * their four records are checked directly.
 */
#include "model/ChainBuilders.h"

#include "CloseCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Lengths and masses are sums of b - 3 and b - 2 equal doubles: a few ulps each.
constexpr long double SumTolerance = 1e-13L;

// Rod `index` of a structure as the runs build it.
RodLayout Described(Variant variant, int index)
{
    return LayoutOf(variant, ModelParams{}).rods.at(index);
}

// Fills a layout without going through LayoutOf, so a case can hold a rod that no built-in
// structure has, including one that BuildRod must reject.
RodLayout Rod(int b, double len, std::array<int, 3> nodes, int clamped)
{
    RodLayout rod;
    rod.lastIndex = b;
    rod.length = len;
    rod.nodes = nodes;
    rod.clamped = clamped;
    return rod;
}

// The node and clamp records are listed again beside the layout on purpose: for a rod taken from
// LayoutOf they also pin the layout itself, so a wrong node index there fails here.
struct RodCase {
    const char* name;
    RodLayout rod;
    std::vector<int> nodes;   // expected node records
    std::vector<int> clamped; // expected clamped records
    std::vector<std::pair<int, double>> positions; // record, Pos[0]
};

class BuildRodTest : public ::testing::TestWithParam<RodCase> {};

TEST_P(BuildRodTest, LaysOutNodesSegmentsMassesAndClamp)
{
    const RodCase& rc = GetParam();
    const ModelParams params;
    const Chain chain = BuildRod(params, rc.rod);
    const std::vector<TElem>& elems = chain.records;

    const int b = rc.rod.lastIndex;
    const double len = rc.rod.length;
    ASSERT_EQ(elems.size(), static_cast<size_t>(b + 1));
    // Of the b + 1 records three are nodes without length or mass, which leaves b - 2 that carry
    // mass. Record 0 is one of these but has no length, so only b - 3 share the rod's length. With
    // b = 83 that makes 84 records, 81 masses and 80 segments of 1/80 of the length.
    const double dx = len / (b - 3);
    const double m = len * params.So * params.Po / (b - 2);
    long double totalMass = 0;
    int lastSegment = 0;
    int nodeCount = 0;
    for (int i = 0; i <= b; ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const TElem& e = elems[i];
        EXPECT_EQ(e.Num, i);
        EXPECT_FALSE(e.IsJoint);
        EXPECT_FALSE(e.HasLoad);
        EXPECT_EQ(e.Pos[1], 0.0);
        EXPECT_EQ(e.Pos[2], 0.0);
        const bool isNode = std::count(rc.nodes.begin(), rc.nodes.end(), i) > 0;
        // Nodes are numbered 0, 1, 2 along the rod, but other records hold JointNo 0 as well, so
        // that number alone does not tell the first node from a plain record. A node adds no
        // length and must sit exactly where the record before it ends.
        if (isNode) {
            EXPECT_EQ(e.JointNo, nodeCount++);
            EXPECT_EQ(e.Len, 0.0);
            EXPECT_EQ(e.Mass, 0.0);
            EXPECT_EQ(e.Area, 0.0);
            if (i > 0) {
                EXPECT_EQ(e.Pos[0], elems[i - 1].Pos[0]);
            }
        } else {
            EXPECT_EQ(e.JointNo, 0);
            EXPECT_EQ(e.Len, i == 0 ? 0.0 : dx);
            EXPECT_EQ(e.Mass, m);
            EXPECT_EQ(e.Area, params.So);
            EXPECT_EQ(e.E, params.Eo);
            EXPECT_EQ(e.G, params.Go);
            EXPECT_EQ(e.Jk, 2 * params.Jo);
            EXPECT_EQ(e.Jb, params.Jo);
            EXPECT_EQ(e.Jn, params.Jo);
            EXPECT_EQ(e.RotInert[0], m * 2 * params.Jo);
            EXPECT_EQ(e.RotInert[2], m * params.Jo);
            totalMass += e.Mass;
            lastSegment = i;
        }
        const bool isClamped = std::count(rc.clamped.begin(), rc.clamped.end(), i) > 0;
        EXPECT_EQ(e.HasSprings, isClamped);
        // A clamp is a set of very stiff springs on an end record, not a removed freedom. The
        // values are constants, so they are compared exactly.
        if (isClamped) {
            EXPECT_EQ(e.Springs.C0, 1e16);
            for (double c : {e.Springs.C1, e.Springs.C2, e.Springs.C3, e.Springs.C4, e.Springs.C5})
                EXPECT_EQ(c, 1e8);
            for (double arm : {e.Springs.En0, e.Springs.Eb0, e.Springs.Eb1, e.Springs.En2})
                EXPECT_EQ(arm, 0.0);
        }
    }
    EXPECT_EQ(nodeCount, 3);
    EXPECT_TRUE(IsClose(len * params.So * params.Po, totalMass, SumTolerance));
    // The rod's last record may be a node, so the full length is read at the last record that is
    // not one.
    EXPECT_TRUE(IsClose(len, elems[lastSegment].Pos[0], SumTolerance));
    for (const auto& [record, x] : rc.positions)
        EXPECT_TRUE(IsClose(x, elems[record].Pos[0], SumTolerance)) << "record " << record;
}

const double dx80 = 1.0 / 80;

// A position is the number of segments up to and including the record, times the segment length.
// In the first case record 41 has 40 segments before it, giving 40/80 = 0.5, and record 82 has
// passed two nodes, giving 80/80 = 1. The 1.5 L rod has b = 123, so 120 segments keep the same
// 1/80. The last case is the smallest rod, b = 4: its single segment, record 3, spans the whole
// length.
INSTANTIATE_TEST_SUITE_P(
    Rods, BuildRodTest,
    ::testing::Values(
        RodCase{"A_rod_a_clamped_at_record_0",
                Described(Variant::A, 0),
                {41, 62, 83},
                {0},
                {{30, 0.375}, {41, 0.5}, {82, 1.0}, {83, 1.0}}},
        RodCase{"B_rod_b_clamped_at_record_83",
                Described(Variant::B, 0),
                {1, 22, 43},
                {83},
                {{1, 0.0}, {2, dx80}, {53, 0.625}}},
        RodCase{"AB_rod_b_as_B", Described(Variant::AB, 1), {1, 22, 43}, {83}, {{43, 0.5}}},
        RodCase{"a2b_rod_b_of_1_5_L",
                Described(Variant::A2B, 1),
                {1, 22, 43},
                {123},
                {{43, 0.5}, {122, 1.4875}, {123, 1.5}}},
        RodCase{"a3b_rod_a_free",
                Described(Variant::A3B, 0),
                {9, 42, 83},
                {},
                {{9, 0.1}, {42, 0.5}, {83, 1.0}}},
        RodCase{"a3b_rod_b_of_1_9_L",
                Described(Variant::A3B, 1),
                {1, 34, 75},
                {155},
                {{34, 0.4}, {75, 0.9}, {155, 1.9}}},
        RodCase{"shortest_rod_a",
                Rod(63, 1.0, {41, 62, 63}, 0),
                {41, 62, 63},
                {0},
                {{62, 1.0}}},
        RodCase{"one_segment_between_nodes",
                Rod(4, 1.0, {1, 2, 4}, 0),
                {1, 2, 4},
                {0},
                {{3, 1.0}, {4, 1.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadRod {
    const char* name;
    RodLayout rod;
    const char* message; // part of the message
};

class BuildRodRejects : public ::testing::TestWithParam<BadRod> {};

// Only std::invalid_argument is caught, so another exception type fails the test too. The message
// must contain the given part, in several cases the offending numbers themselves.
TEST_P(BuildRodRejects, WithAClearMessage)
{
    const BadRod& bad = GetParam();
    try {
        BuildRod(ModelParams{}, bad.rod);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
}

// Together the cases fix the rules for a layout: node records rise strictly, start above 0 and
// leave at least one segment, the clamp sits on an end record that is not a node, and the length
// is a positive number. NaN has its own case because a check written as length <= 0 is false for
// it and would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Rods, BuildRodRejects,
    ::testing::Values(
        BadRod{"b_3_would_divide_by_zero", Rod(3, 1.0, {1, 2, 3}, 0), "do not fit a rod of records 0..3"},
        BadRod{"b_negative", Rod(-1, 1.0, {41, 62, 83}, 0), "records 0..-1"},
        BadRod{"rod_a_without_room_for_node_62", Rod(62, 1.0, {41, 62, 62}, 0), "41, 62, 62"},
        BadRod{"node_on_record_0", Rod(83, 1.0, {0, 22, 43}, 83), "node records 0, 22, 43"},
        BadRod{"nodes_out_of_order", Rod(83, 1.0, {9, 83, 42}, -1), "node records 9, 83, 42"},
        BadRod{"rod_b_clamped_on_its_node", Rod(43, 1.0, {1, 22, 43}, 43), "clamped record 43"},
        BadRod{"clamp_inside_the_rod", Rod(83, 1.0, {1, 22, 43}, 50), "clamped record 50"},
        BadRod{"zero_length", Rod(83, 0.0, {41, 62, 83}, 0), "positive number of metres"},
        BadRod{"negative_length_would_mark_links", Rod(83, -1.0, {41, 62, 83}, 0),
               "positive number"},
        BadRod{"length_not_a_number", Rod(83, std::nan(""), {41, 62, 83}, 0), "positive number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The arguments are two pairs of chain and joint: (1, 3) goes to record 0 and (2, 3) to record 2,
// with the compliances on record 1 between them.
TEST(BuildLink, MakesTwoJointsAroundTheComplianceRecord)
{
    const Chain chain = BuildLink(1, 3, 2, 3);
    const std::vector<TElem>& elems = chain.records;

    ASSERT_EQ(elems.size(), 4u);
    const TElem& a = elems[0];
    EXPECT_TRUE(a.IsJoint);
    EXPECT_EQ(a.JointNo, 0);
    EXPECT_EQ(a.LinkChain, 1);
    EXPECT_EQ(a.LinkJoint, 3);
    const TElem& b = elems[2];
    EXPECT_TRUE(b.IsJoint);
    EXPECT_EQ(b.JointNo, 1);
    EXPECT_EQ(b.LinkChain, 2);
    EXPECT_EQ(b.LinkJoint, 3);
    EXPECT_EQ(b.Num, 0); // only record 1 is cleared with its index

    const TElem& link = elems[1];
    EXPECT_EQ(link.Num, 1);
    // The negative length sets this record apart from a rod's, whose lengths are zero or more.
    EXPECT_EQ(link.Len, -1.0);
    EXPECT_FALSE(link.IsJoint);
    EXPECT_FALSE(link.HasLoad); // the compliances are not a load
    // The six compliances are kept in the Load array, which is why HasLoad has to stay false on
    // this record.
    const double defaults[6] = {1, 0, 0, 1, 1, 1};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(link.Load[r], defaults[r]);

    const TElem& last = elems[3];
    EXPECT_EQ(last.Num, 0);
    EXPECT_FALSE(last.IsJoint);
    EXPECT_EQ(last.Len, 0.0);
    EXPECT_EQ(last.Mass, 0.0);
}

} // namespace
