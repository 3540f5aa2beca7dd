#pragma once

#include "solver/Real10.h"

#include <array>
#include <cstdint>

// The axes k, n, b of a chain at its joints, as rows of unit vectors in the structure's frame.
using JointAxes = std::array<std::array<double, 3>, 3>;
constexpr JointAxes StructureAxes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// One end of a joint: every physical joint is registered once from each of its two chains. A
// record names its partner record by the partner's chain and joint number, so two chains may be
// joined at several points.
struct TJoint {
    std::int16_t Chain = 0;         // chain that registered this record
    std::int16_t No = 0;            // joint number on that chain, from 1
    std::int16_t Other = 0;         // partner chain
    std::int16_t OtherNo = 0;       // joint number on the partner chain, from 1
    bool Mirror = false;            // second record of a physical joint: owns no equations
    std::uint16_t LastEq = 0;       // last of the joint's six equations
    std::int16_t FlexIdx = 0;       // influence matrix of the registering chain
    std::int16_t OtherFlexIdx = -1; // influence matrix of the partner chain; -1 until paired
    int Partner = -1;               // index of the partner record in Joints; -1 until paired

    // The registering chain's axes at the joint. The joint's six unknowns are forces and moments
    // in the axes of one of its two records: the owner's (the record that is no mirror), unless
    // the other one is marked Frame (a hinge releases entries in the axes of a chosen side).
    JointAxes Axes = StructureAxes;
    bool Frame = false;
    // Set by the pairing: Turn takes this record's six quantities (translations and rotations
    // alike) from its chain's axes into the joint's; Turned is false where Turn is the identity.
    bool Turned = false;
    std::array<std::array<Real10, 3>, 3> Turn{};
};
