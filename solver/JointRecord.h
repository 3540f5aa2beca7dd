#pragma once

#include <cstdint>

// One end of a joint: every physical joint is registered once from each of its two chains.
struct TJoint {
    std::int16_t Chain = 0;         // chain that registered this record
    std::int16_t No = 0;            // joint number on that chain, from 1
    std::int16_t Other = 0;         // partner chain
    std::int16_t OtherNo = 0;       // joint number on the partner chain, from 1
    bool Mirror = false;            // second record of a physical joint: owns no equations
    std::uint16_t LastEq = 0;       // last of the joint's six equations
    std::int16_t FlexIdx = 0;       // influence matrix of the registering chain
    std::int16_t OtherFlexIdx = -1; // influence matrix of the partner chain; -1 until paired
};
