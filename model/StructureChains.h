#pragma once

#include "model/StructureLayout.h"
#include "model/UserStructure.h"
#include "solver/Chain.h"

// The chains of a structure of the user's own, as the layout places them (see StructureLayout.h),
// in the structure's conventions:
//
// Program, as the seven built-in structures: a rod's mass shared equally by its segment records
// (record 0 and every segment's end), rotary inertias mass * J, torsion E * Jk with Jk = 2 * J, a
// clamp of 1e16 N/m along k and 1e8 in the other five directions, a link's compliances counted
// twice (the chain crosses them once per half).
//
// Beam, textbook beams: each segment's mass and rotary inertia (density * J per length, Jk =
// 2 * J about k) split in halves to its two end records, torsion G * Jk, a link's compliances
// counted once, and a clamp BeamClampFactor times stiffer in each direction than one segment of
// its rod (E*A, G*A, G*A, G*Jk, E*J, E*J over the segment length).
constexpr double BeamClampFactor = 1e10;

// Rod r: its records, section, inertia, node records, supports, added masses and absorbers.
// Throws std::invalid_argument, naming the key, for two absorbers on one record or a point off
// its rod.
Chain BuildStructureRod(const UserStructure& s, const UserStructureLayout& layout, int r);

// Marks the joint records of the chain of rod r (JointNo their order along it); with partners
// set, also the chain and joint each one meets, for the influence pass.
void MarkStructureJoints(Chain& chain, const UserStructure& s, const UserStructureLayout& layout,
                         int r, bool partners);

// The file's loads on rod r, all together and in phase, added to its records.
void PutStructureLoads(Chain& chain, const UserStructure& s, const UserStructureLayout& layout,
                       int r);

// The chain of link joint j: its end at point a, its compliances (in the axes of a's rod), its
// end at point b.
Chain BuildStructureLink(const UserStructure& s, const UserStructureLayout& layout, int j);
