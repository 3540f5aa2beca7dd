#pragma once

#include "model/UserStructure.h"
#include "solver/JointRecord.h"

#include <string>
#include <vector>

// Where the records of a structure of the user's own lie: the chain of each rod, the records of
// its joints and of everything that acts on it, and its rows of the result table.
//
// The records of a rod, from its `from` end: record 0 at x = 0, then one segment record at the end
// of each segment. A node record (no length, no mass: a place where results are listed and joints
// are made) follows the record at x, one for each place in the rod's `nodes`, in their order, and
// one for each joint point on the rod at x that no node record of `nodes` there serves yet, in the
// order of the joints. Supports, masses, absorbers and loads act on the segment record at x
// (record 0 at x = 0). The seven built-in structures are laid out so.
//
// A rod's axes: k from `from` to `to`; with `n` given, n is that direction made square to k;
// otherwise n is z x k made of unit length, or +x for a rod along z; b = k x n. A rod along +x
// so has n = +y and b = +z, as the seven's rods have them, and every rod in the x-y plane has
// b = +z and bends in that plane as Wn, Vb, Mb, Nn.

// A rod is cut into at most this many segments in all, and a structure's joints (a link counts
// as two) own at most this many sets of six equations: beyond, the memory of one run grows past
// what a desktop has (a record holds 736 bytes, the joint system 16 * (6n)^2 bytes).
constexpr int MaxStructureRecords = 500000;
constexpr int MaxStructureJoints = 400;
// The influence pass of one rod stores its relation at every record: records times columns
// (6 per joint, and 7) at most this many, 16 * 6 bytes each.
constexpr double MaxInfluenceCells = 4e6;

// The number of equal segments of a rod of `length` m with segments of at most `segment` m:
// ceil(length / segment), a quotient within 1e-9 of a whole number taken as that number. Throws
// std::invalid_argument for a length or segment that is not a positive finite number, or more
// than MaxStructureRecords segments.
int SegmentsOf(double length, double segment);

// The rod's axes k, n, b as rows of unit vectors in the structure's frame. Throws
// std::invalid_argument for a rod of no length, or an `n` of no length or along the rod.
JointAxes RodAxes(const UserRod& rod);

// A rod's section and material: its own values where it has them, else the structure's.
struct RodSection {
    double area = 0, inertia = 0, young = 0, shear = 0, density = 0;
};
RodSection SectionOf(const UserStructure& s, const UserRod& rod);

struct UserRodLayout {
    double length = 0; // m
    int segments = 0;
    double dx = 0;                 // segment length, m
    int lastIndex = 0;             // records 0..lastIndex
    std::vector<int> nodeRecords;  // in record order
    std::vector<int> jointRecords; // in record order; JointNo is the position here
    JointAxes axes = StructureAxes;
    RodSection section;
    int firstRow = 0; // row of the result table that holds record 0
};

// A joint's records: on the rod of point a and of point b, each with its joint number on that
// rod's chain (from 0); a link joint also has its own chain.
struct JointPlace {
    int aRecord = 0, bRecord = 0;
    int aJointNo = 0, bJointNo = 0;
    int linkChain = 0; // 0: the rods meet directly
};

struct UserStructureLayout {
    std::vector<UserRodLayout> rods; // in the file's order; rod r is chain r + 1
    std::vector<JointPlace> joints;  // in the file's order; links are chains rods + 1, ...
    int links = 0;
    int rows = 0; // rows of the result table, all rods
};

// The layout at refinement `refine` (each segment cut into that many: a rod of n segments has
// refine * n). Throws
// std::invalid_argument, naming the key (`rods[2]`, `joints[0].a`), for anything the runs cannot
// lay out: a rod index outside the rods, a point off its rod or between segment boundaries, a
// section value that is not a positive finite number, a structure too large for memory.
UserStructureLayout LayoutOfStructure(const UserStructure& s, int refine);

// The segment record at x on the rod (record 0 at x = 0); `what` names the point in a message.
int RecordAt(const UserRodLayout& rod, double x, const std::string& what);
