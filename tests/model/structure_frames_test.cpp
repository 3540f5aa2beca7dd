#include "AssembledStructure.h"
#include "StructureFixtures.h"

#include "model/StructureChains.h"
#include "model/StructureRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rods that meet at angles, in space, by rigid joints, hinges and links, against an independent
// model: the rods' records assembled the textbook way (AssembledModel), each rod's bodies in its
// own axes, the joints tying the motions of two rods through the turn between their axes.


UserJoint Joint(RodPoint a, RodPoint b, JointKind kind, const char* transmit = "111111")
{
    UserJoint joint;
    joint.a = a;
    joint.b = b;
    joint.kind = kind;
    for (int c = 0; c < 6; ++c)
        joint.transmit[c] = transmit[c] == '1';
    joint.compliances = {2e-9, 1e-8, 3e-8, 1e-5, 4e-6, 2e-6};
    return joint;
}

UserSupport Clamp(int rod, double x)
{
    return {{rod, x}, true, {}};
}

// Stiff springs in all six directions: a clamp whose stiffness leaves the assembled matrices in
// the range where their eigenvalues' signs are sure (the beam clamp is stiffer by far).
UserSupport Held(int rod, double x)
{
    return {{rod, x}, false, {1e12, 1e12, 1e12, 1e12, 1e12, 1e12}};
}

// Rod "a" clamped at the origin along +x, rod "b" from its end along `bTo`.
UserStructure LFrame(Point3 bTo, UserJoint joint)
{
    UserStructure s;
    s.model.segment = 0.25;
    s.rods = {Rod("a", {0, 0, 0}, {1, 0, 0}), Rod("b", {1, 0, 0}, bTo)};
    s.supports = {Clamp(0, 0)};
    s.joints = {joint};
    return s;
}

struct FrameCase {
    const char* name;
    std::function<UserStructure()> structure;
};

std::vector<FrameCase> FrameCases()
{
    const double b = 0.75;
    return {
        {"l_frame_rigid",
         [=] {
             return LFrame({1, b, 0}, Joint({0, 1}, {1, 0}, JointKind::Rigid));
         }},
        {"l_frame_ball_joint_beam",
         [=] {
             // Rod b turns freely about the ball: the beam's rotary inertia keeps that mode's
             // eigenvalue in the assembled model's sure range.
             UserStructure s = LFrame({1, b, 0}, Joint({0, 1}, {1, 0}, JointKind::Hinge, "111000"));
             s.model.conventions = Conventions::Beam;
             s.supports = {Held(0, 0)};
             return s;
         }},
        {"l_frame_hinge_named_from_the_later_rod",
         [=] {
             return LFrame({1, b, 0}, Joint({1, 0}, {0, 1}, JointKind::Hinge, "110101"));
         }},
        {"l_frame_out_of_plane_beam",
         [=] {
             UserStructure s = LFrame({1, 0, b}, Joint({0, 1}, {1, 0}, JointKind::Rigid));
             s.model.conventions = Conventions::Beam;
             s.supports = {Held(0, 0)};
             return s;
         }},
        {"l_frame_own_n_axis",
         [=] {
             UserStructure s = LFrame({1, b, b}, Joint({0, 1}, {1, 0}, JointKind::Hinge, "111011"));
             s.rods[1].n = Point3{1, 0.3, -0.2};
             return s;
         }},
        {"l_frame_through_a_link",
         [=] {
             return LFrame({1, b, 0}, Joint({0, 1}, {1, 0}, JointKind::Link));
         }},
        {"portal_frame",
         [] {
             UserStructure s;
             s.model.segment = 1;
             s.rods = {Rod("left", {0, 0, 0}, {0, 3, 0}), Rod("top", {0, 3, 0}, {4, 3, 0}),
                       Rod("right", {4, 3, 0}, {4, 0, 0})};
             s.supports = {Clamp(0, 0), Clamp(2, 3)};
             s.joints = {Joint({0, 3}, {1, 0}, JointKind::Rigid),
                         Joint({1, 4}, {2, 0}, JointKind::Rigid)};
             return s;
         }},
        {"tripod_in_space_beam",
         [] {
             UserStructure s;
             s.model.conventions = Conventions::Beam;
             s.model.segment = 0.5;
             s.rods = {Rod("x", {1, 0.3, 0.2}, {0, 0, 0}), Rod("y", {-0.4, 1, 0.5}, {0, 0, 0}),
                       Rod("z", {0.2, -0.5, 1}, {0, 0, 0})};
             const double len[3] = {std::sqrt(1 + 0.09 + 0.04), std::sqrt(0.16 + 1 + 0.25),
                                    std::sqrt(0.04 + 0.25 + 1)};
             s.supports = {Held(0, 0), Held(1, 0), Held(2, 0)};
             s.joints = {Joint({0, len[0]}, {1, len[1]}, JointKind::Rigid),
                         Joint({2, len[2]}, {0, len[0]}, JointKind::Rigid)};
             return s;
         }},
        {"two_rods_joined_at_both_ends",
         [] {
             UserStructure s;
             s.model.segment = 0.25;
             s.rods = {Rod("a", {0, 0, 0}, {1, 0, 0}), Rod("b", {0, 0, 0}, {1, 0, 0})};
             s.rods[1].section.inertia = 2e-8;
             s.supports = {Clamp(0, 0)};
             s.joints = {Joint({0, 0}, {1, 0}, JointKind::Rigid),
                         Joint({0, 1}, {1, 1}, JointKind::Rigid)};
             return s;
         }},
        {"rod_closed_on_itself_by_a_link",
         [] {
             UserStructure s;
             s.model.segment = 0.25;
             s.rods = {Rod("a", {0, 0, 0}, {1, 0, 0})};
             s.supports = {Clamp(0, 0)};
             s.joints = {Joint({0, 0.5}, {0, 1}, JointKind::Link)};
             return s;
         }},
        {"frame_with_absorber_and_masses",
         [=] {
             UserStructure s = LFrame({1, b, 0}, Joint({0, 1}, {1, 0}, JointKind::Rigid));
             s.masses = {{{1, 0.5}, 3, {0.01, 0.02, 0.03}}, {{0, 0.25}, 2, {0, 0, 0}}};
             // Tuned to 40 and 400 rad/s: the counts pass through both poles.
             s.absorbers = {{{1, b}, 2, {2 * 400 * 400, 2 * 40 * 40, 1e5}}};
             return s;
         }},
    };
}

class FrameCount : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameCount, EqualsTheAssembledModel)
{
    const UserStructure s = GetParam().structure();
    StructureRuns runs(std::make_shared<UserStructure>(s));
    int checked = 0;
    for (double w = 1.7; w < 3e4; w *= 2.3) {
        const AssembledModel model = AssembledStructure(s, 1, w);
        const auto [expected, margin] = model.NegativeCount(w);
        // Jacobi's eigenvalues are sure to n * 1e-19 of the largest.
        if (margin < 1e-16L)
            continue; // on a natural frequency: rounding decides
        EXPECT_EQ(runs.CountModes(w), expected) << "w = " << w;
        // The pivots' count (the verification table's) is Jacobi's.
        EXPECT_EQ(model.NegativePivots(w), expected) << "w = " << w;
        ++checked;
    }
    EXPECT_GE(checked, 8);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameCount, ::testing::ValuesIn(FrameCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
