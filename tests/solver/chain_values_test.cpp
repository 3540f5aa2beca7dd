#include "CloseCompare.h"
#include "SolverFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double P = 999; // N

// A massless node record that is joint 0 of its chain, meeting joint `joint` of chain `partner`.
TElem JointRecord(int num, int partner, int joint)
{
    TElem e;
    e.Num = num;
    e.IsJoint = true;
    e.LinkChain = static_cast<std::int16_t>(partner);
    e.LinkJoint = static_cast<std::int16_t>(joint);
    return e;
}

// A beam of 2n segments of h = 0.0125 m clamped at both ends, cut in the middle into two chains
// joined rigidly there, each the mirror image of the other: chain 1 from its clamp to the joint,
// which carries the load P along n; chain 2 from the joint to its clamp.
JoinedChains MirroredHalves(int n)
{
    const double h = 0.0125;
    std::vector<TElem> first = ClampedRod(n, n * h);
    first.push_back(JointRecord(n + 1, 2, 1));
    first.back().HasLoad = true;
    first.back().Load[1] = P;

    std::vector<TElem> second{JointRecord(0, 1, 1)};
    for (int i = 1; i <= n; ++i)
        second.push_back(RodSegment(i, h, first[i].Mass));
    Clamp(second.back());

    JoinedChains system;
    system.chains = {ChainOf(std::move(first)), ChainOf(std::move(second))};
    system.transmitted.assign(6, 1);
    return system;
}

// At rest the halves are mirror images, so the joint carries half the load in shear, and each
// half's end moment is that of the clamped-clamped beam under a central load, P * l / 8 for
// l = 2 n h (Roark); the clamps' rotational springs of 1e8 N*m/rad against EI / l = 4725 N*m
// take 1e-4 of it. Nothing drives the axial, torsional or other bending quantities.
TEST(SolveJoints, MirroredHalvesShareTheLoadEqually)
{
    const int n = 40;
    K_SW solver;
    const JointForces forces = solver.SolveJoints(MirroredHalves(n), 0);
    ASSERT_EQ(forces.values.size(), 6u);
    EXPECT_TRUE(IsClose(P / 2, std::fabs(forces.values[1]), 1e-9L));
    EXPECT_TRUE(IsClose(P * 2 * n * 0.0125 / 8, std::fabs(forces.values[5]), 1e-3L));
    for (int c : {0, 2, 3, 4})
        EXPECT_EQ(forces.values[c], 0.0L) << "entry " << c;
    EXPECT_EQ(forces.values, solver.JointSol());
}

// The joint system's own terms of the count, for the oracle below.
class JointTerms : public K_SW {
public:
    using K_SW::JointPivotsLog2Determinant;
    using K_SW::NegativeJointPivots;
};

// Counted while its chains are swept (by groups, inside the influence pass), a joined structure
// gives what counting each chain alone by a sweep of its own and then the joint system gives:
// the count and the determinant bit for bit, rigid or hinged, on both sides of its natural
// frequencies.
TEST(SolveJoints, CountsOnTheWayAsEachChainCountedAlone)
{
    for (const bool hinge : {false, true}) {
        JoinedChains system = MirroredHalves(40);
        if (hinge)
            system.transmitted[5] = 0;
        K_SW counted;
        for (double w = 50; w < 2e5; w *= 3.7) {
            const JointForces forces = counted.SolveJoints(system, w, true);
            JointTerms alone;
            int count = 0;
            double log2Det = 0;
            for (const Chain& chain : system.chains) {
                count += alone.CountModes(chain, w);
                log2Det += alone.CountLog2Determinant();
            }
            alone.SolveJoints(system, w);
            count -= alone.NegativeJointPivots();
            log2Det += alone.JointPivotsLog2Determinant();
            EXPECT_EQ(forces.modeCount, count) << "w = " << w << (hinge ? ", hinged" : "");
            EXPECT_EQ(forces.log2Determinant, log2Det) << "w = " << w << (hinge ? ", hinged" : "");
        }
        EXPECT_EQ(counted.Sweeps().stepByStep, 0);
        EXPECT_EQ(counted.Sweeps().countedByGroups, counted.Sweeps().byGroups);
    }
}

// A released entry is no unknown: its force is exactly 0, and the other entries carry the load.
TEST(SolveJoints, AReleasedEntryCarriesNothing)
{
    JoinedChains system = MirroredHalves(40);
    system.transmitted[5] = 0; // a hinge about b
    const JointForces forces = K_SW().SolveJoints(std::move(system), 0);
    EXPECT_EQ(forces.values[5], 0.0L);
    EXPECT_TRUE(IsClose(P / 2, std::fabs(forces.values[1]), 1e-9L));
}

// Solve hands back the chain as a pass in place leaves it, at rest and between resonances.
TEST(Solve, HandsBackTheRecordsOfAPassInPlace)
{
    for (double w : {0.0, 150.0}) {
        std::vector<TElem> records = ClampedRod(80, 1.0);
        records[30].HasLoad = true;
        records[30].Load[1] = P;
        SteppedSolver inPlace = HoldingChain(ChainOf(records));
        inPlace.SolveChain(80, 0, w);
        const Chain solved = K_SW().Solve(ChainOf(records), w);
        ASSERT_EQ(solved.records.size(), inPlace.Elems.size());
        for (size_t i = 0; i < records.size(); ++i)
            for (int c = 0; c < 6; ++c) {
                EXPECT_EQ(solved.records[i].Force[c], inPlace.Elems[i].Force[c]) << "w " << w;
                EXPECT_EQ(solved.records[i].Disp[c], inPlace.Elems[i].Disp[c]) << "w " << w;
            }
    }
}

// The smallest chains: nothing to sweep, handed back as they came.
TEST(Solve, AChainOfNoSegmentIsHandedBack)
{
    K_SW solver;
    EXPECT_TRUE(solver.Solve(Chain{}, 100).records.empty());
    Chain one;
    one.Add().Mass = 1;
    EXPECT_EQ(solver.Solve(one, 100).records.size(), 1u);
    EXPECT_TRUE(solver.SolveJoints(JoinedChains{}, 100).values.empty());
}

// A chain without joints takes no part in the joint system: the same joint forces, each chain's
// loads the joint's forces in its axes (the partner's turned in sign), and, counted, its count
// added to the others'.
TEST(SolveJoints, AChainWithoutJointsOnlyAddsItsCount)
{
    for (double w : {0.0, 150.0}) {
        K_SW solver;
        const JointForces joined = solver.SolveJoints(MirroredHalves(40), w, true);
        JoinedChains system = MirroredHalves(40);
        system.chains.push_back(ChainOf(ClampedRod(40, 0.5)));
        const JointForces more = solver.SolveJoints(system, w, true);
        EXPECT_EQ(more.values, joined.values);
        EXPECT_EQ(more.modeCount,
                  joined.modeCount + solver.CountModes(ChainOf(ClampedRod(40, 0.5)), w));
        EXPECT_EQ(solver.SolveJoints(system, w).values, joined.values);
        ASSERT_EQ(more.loads.size(), 3u);
        ASSERT_EQ(more.loads[0].size(), 1u);
        ASSERT_EQ(more.loads[1].size(), 1u);
        EXPECT_TRUE(more.loads[2].empty());
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(more.loads[0][0][c], static_cast<double>(joined.values[c]));
            EXPECT_EQ(more.loads[1][0][c], -static_cast<double>(joined.values[c]));
        }
    }
}

struct BadSystem {
    const char* name;
    JoinedChains system;
    const char* message; // part of the message
};

JoinedChains WithFlags(JoinedChains system, size_t flags)
{
    system.transmitted.assign(flags, 1);
    return system;
}

JoinedChains Alone(JoinedChains system)
{
    system.chains.pop_back();
    return system;
}

class SolveJointsRejects : public ::testing::TestWithParam<BadSystem> {};

TEST_P(SolveJointsRejects, WithAClearMessage)
{
    try {
        K_SW().SolveJoints(GetParam().system, 0);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, SolveJointsRejects,
                         ::testing::Values(BadSystem{"five_flags", WithFlags(MirroredHalves(4), 5),
                                                     "needs 6 release flags, not 5"},
                                           BadSystem{"no_flags", WithFlags(MirroredHalves(4), 0),
                                                     "needs 6 release flags, not 0"},
                                           BadSystem{"partner_missing", Alone(MirroredHalves(4)),
                                                     "which registered no such joint"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
