#pragma once

#include "model/ModelParams.h"
#include "model/ResultTable.h"

#include <array>
#include <vector>

// The seven ready-made structures, each described once: its rods, where their node records lie,
// how the rods are joined, where the load acts and the name shown. The runs, the frequency
// response, the drawings, the listing and the command line take every record index, table row
// and link count from here.

// The structure, in the order of the variant selector's items.
enum class Variant { A, B, AB, AplusB, A1B, A2B, A3B };
constexpr int VariantCount = 7;
constexpr std::array<Variant, VariantCount> AllVariants = {
    Variant::A, Variant::B, Variant::AB, Variant::AplusB, Variant::A1B, Variant::A2B, Variant::A3B};

// Its place among the selector's items, 0..6.
constexpr int IndexOf(Variant variant) { return static_cast<int>(variant); }
// The structure of selector item `index`; throws std::invalid_argument outside 0..6.
Variant VariantAt(int index);

// The kind of load, in the order of the load selector's items.
enum class LoadKind { Qn, Mb, Mk, Qk };
constexpr int LoadKindCount = 4;
constexpr std::array<LoadKind, LoadKindCount> AllLoadKinds = {LoadKind::Qn, LoadKind::Mb,
                                                              LoadKind::Mk, LoadKind::Qk};

constexpr int IndexOf(LoadKind load) { return static_cast<int>(load); }
// The load kind of selector item `index`; throws std::invalid_argument outside 0..3.
LoadKind LoadKindAt(int index);

// Every rod has three node records: points without length or mass where a joint may be made.
constexpr int NodesPerRod = 3;

enum class ClampedEnd { None, First, Last }; // none, record 0, the last record

// How the two rods meet: not at all (one rod), directly at one joint (rigidly, or through the
// hinge of the hinge dialog), or through one elastic link per joint.
enum class Coupling { SingleRod, Rigid, Hinge, Links };

// Where the load acts on the structure's first rod.
enum class LoadPoint {
    FromClampedEnd, // on the segment record eQ segments from the clamped end
    FreeEnd,        // on record 0, the free end
};

struct RodDescription {
    int side;            // 0 rod "a", 1 rod "b"
    double lengthFactor; // length in units of L, cut into segments of the first rod's length
    // Positions of the node records along the rod, in units of L, in order; a node record
    // follows the segment record that ends there.
    std::array<double, NodesPerRod> nodes;
    ClampedEnd clamped;
};

// A joint of a two-rod structure: node aNode of rod "a" meets node bNode of rod "b".
struct JointDescription {
    int aNode;
    int bNode;
};

struct StructureDescription {
    const char* name; // as the variant selector shows it and the command line spells it
    int rodCount;     // rods[0] is rod "a", or the only rod
    std::array<RodDescription, 2> rods;
    Coupling coupling;
    int jointCount; // in order along both rods; with links, joint k is the place of link k + 1
    std::array<JointDescription, NodesPerRod> joints;
    LoadPoint load;      // on rods[0]
    bool rodsSideBySide; // the rods overlap along x: the rod selector picks whose curves are drawn
};

namespace StructureRods {
constexpr RodDescription A{0, 1.0, {0.5, 0.75, 1.0}, ClampedEnd::First};
constexpr RodDescription B{1, 1.0, {0.0, 0.25, 0.5}, ClampedEnd::Last};
constexpr RodDescription BOfA2B{1, 1.5, {0.0, 0.25, 0.5}, ClampedEnd::Last};
constexpr RodDescription AOfA3B{0, 1.0, {0.1, 0.5, 1.0}, ClampedEnd::None};
constexpr RodDescription BOfA3B{1, 1.9, {0.0, 0.4, 0.9}, ClampedEnd::Last};
} // namespace StructureRods

constexpr std::array<StructureDescription, VariantCount> Structures = {{
    {"A", 1, {StructureRods::A}, Coupling::SingleRod, 0, {}, LoadPoint::FromClampedEnd, false},
    {"B", 1, {StructureRods::B}, Coupling::SingleRod, 0, {}, LoadPoint::FromClampedEnd, false},
    {"AB", 2, {StructureRods::A, StructureRods::B}, Coupling::Rigid, 1, {{{2, 0}}},
     LoadPoint::FromClampedEnd, false},
    {"A+B", 2, {StructureRods::A, StructureRods::B}, Coupling::Hinge, 1, {{{2, 0}}},
     LoadPoint::FromClampedEnd, false},
    {"a1b", 2, {StructureRods::A, StructureRods::B}, Coupling::Links, 1, {{{2, 0}}},
     LoadPoint::FromClampedEnd, false},
    {"a2b", 2, {StructureRods::A, StructureRods::BOfA2B}, Coupling::Links, 2, {{{0, 0}, {2, 2}}},
     LoadPoint::FromClampedEnd, true},
    {"a3b", 2, {StructureRods::AOfA3B, StructureRods::BOfA3B}, Coupling::Links, 3,
     {{{0, 0}, {1, 1}, {2, 2}}}, LoadPoint::FreeEnd, true},
}};

// Structures[variant]; throws std::invalid_argument for a value outside the enumeration.
const StructureDescription& DescriptionOf(Variant variant);

// Elastic links of the structure (chains 3, 4, 5): 0 unless its rods are linked.
int LinkCount(Variant variant);

// The kinds of load, as the items of the load selector: the name ("Qn" shown as "Qn(t)"), the
// entry of Load that carries the amplitude (Nk, Nn, Nb, Mk, Mn, Mb) and the result column that
// moves in the load's own direction.
struct LoadKindDescription {
    const char* name;
    int loadEntry;
    ResColumn drivingColumn;
};
constexpr std::array<LoadKindDescription, LoadKindCount> LoadKinds = {{
    {"Qn", 1, ResWn}, // a force along n
    {"Mb", 5, ResVb}, // a moment about b
    {"Mk", 3, ResVk}, // a moment about k
    {"Qk", 0, ResWk}, // a force along k, the rod axis
}};

// LoadKinds[load]; throws std::invalid_argument for a value outside the enumeration.
const LoadKindDescription& DescriptionOf(LoadKind load);

// A rod as it is built for the model parameters: its record indices and its rows of the result
// table.
struct RodLayout {
    int side = 0;
    int lastIndex = 0;    // records 0..lastIndex
    double length = 0;    // m
    std::array<int, NodesPerRod> nodes{};
    int clamped = -1;     // the clamped record; -1: a free rod, held by its links
    std::vector<int> joints; // joint records, in order along the rod
    int firstRow = 0;     // row of the result table that holds record 0
};

struct StructureLayout {
    Variant variant = Variant::A;
    std::vector<RodLayout> rods; // rods[0] is rod "a", or the only rod
    Coupling coupling = Coupling::SingleRod;
    int links = 0; // elastic links; 0 when the rods meet directly
    int loadedRecord = 0;        // of rods[0]; may lie outside the rod for a bad eQ
    int loadedRow = 0;           // of the result table
    int rows = 0;                // rows of the result table, all rods
};

// The structure for the model parameters: rod "a" has RefinedKE + 1 records, so RefinedKE - 3
// segments of length L / (RefinedKE - 3); every rod has segments of that length. Node records,
// joints and the loaded record keep their places along the rods at every refinement. Throws
// std::invalid_argument for a variant outside the enumeration or a refinement outside 1..MaxRefinement.
StructureLayout LayoutOf(Variant variant, const ModelParams& params);

// kE at the model's refinement: the last record index of the first rod, (kE - 3) * refine + 3.
// Throws std::invalid_argument for a refinement outside 1..MaxRefinement.
int RefinedKE(const ModelParams& params);

// eQ at the model's refinement: the segments between the clamp and the loaded record, eQ *
// refine, which is the loaded record's number in "A". Throws as RefinedKE.
int RefinedEQ(const ModelParams& params);
