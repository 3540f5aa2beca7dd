#pragma once

#include "model/FaultText.h"
#include "model/UserStructure.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// Reads a structure file: UTF-8 JSON with // and /* */ comments, SI units, the keys the README's
// "Structure files" section lists. Every rule a file must keep is checked here, so the runs meet
// a structure whose names resolve, whose points lie on segment boundaries of their rods and
// whose section and material values are finite and above 0.

// The limits of a file: a larger one is refused with a message, before anything is allocated
// for it.
constexpr std::size_t MaxStructureFileBytes = 8u << 20;
constexpr int MaxRods = 1000;
constexpr int MaxListItems = 10000;  // supports, joints, masses, absorbers, loads; nodes of a rod
constexpr long MaxSegments = 200000; // over all rods, at every refinement
constexpr size_t MaxNameBytes = 200; // of a rod's name

// Points closer than this (m) are one: a point on a segment boundary, two joined points.
constexpr double PlaceTolerance = 1e-9;

// What is wrong with a file: "FILE:LINE:COLUMN: KEY: reason", the key as a path of the file's
// keys ("rods[2].to"), left out for a fault of the text itself. The reason in either language;
// what() in English.
class StructureFileError : public FaultError {
public:
    using FaultError::FaultError;
};

// The structure of the file at path; source names it in messages (the path as typed). Throws
// StructureFileError for a file that cannot be read, is larger than MaxStructureFileBytes, or
// breaks a rule.
UserStructure ReadStructureFile(const std::string& path);

// The text of the file at path, refused as ReadStructureFile refuses a file it cannot read or
// one that is too large.
std::string ReadStructureFileText(const std::string& path);

// The structure that text describes; source names it in messages.
UserStructure ParseStructureText(std::string_view text, const std::string& source);

// The segments a rod of `length` m is cut into, segments no longer than `segment` m:
// ceil(length / segment), a quotient within 1e-9 of a whole number taken as that number (1.9 m
// in segments of 0.0125 m is 152 segments, though the quotient of the doubles is below 152).
// For a length and segment above 0 whose quotient is at most MaxSegments.
long SegmentCount(double length, double segment);

// Length of a rod, m.
double RodLength(const UserRod& rod);

// The point x m along the rod from its `from` end, in the structure's frame.
Point3 PointOnRod(const UserRod& rod, double x);
