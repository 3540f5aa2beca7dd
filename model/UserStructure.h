#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// A structure of the user's own, as a structure file describes it: straight rods in space with
// their supports, joints, added masses, absorbers and loads. Plain values in SI units; the reader
// has checked every rule a file must keep (names, points on their rods, finite positive
// sections), so a run meets only what the numbers themselves do.

using Point3 = std::array<double, 3>; // x, y, z in m, in the structure's frame

// How the rods are modelled. Program: the seven structures' own choices (torsional rigidity E*Jk,
// rotary inertia m*J, a rod's mass shared equally by its records with a full lump at each end, a
// link's compliances counted twice, a clamp of 1e16 along the rod and 1e8 in the other five
// directions). Beam: textbook beams (G*Jk, each segment's mass and rotary inertia split in
// halves to its end records, a link counted once, a clamp stiff in all six directions).
enum class Conventions { Program, Beam };

// Section and material of a rod; unset values take the structure's defaults.
struct SectionValues {
    std::optional<double> area;    // m^2
    std::optional<double> inertia; // second moment of area about n and b, m^4
    std::optional<double> young;   // N/m^2
    std::optional<double> shear;   // N/m^2
    std::optional<double> density; // kg/m^3
};

// The structure's defaults for every rod: the window's model unless the file says otherwise.
struct StructureDefaults {
    double area = 0.006;
    double inertia = 4.5e-8;
    double young = 2.1e11;
    double shear = 1.6e11;
    double density = 7800;
    double segment = 0.0125; // longest segment, m: a rod of length l has ceil(l / segment)
    Conventions conventions = Conventions::Program;
};

struct UserRod {
    std::string name;
    Point3 from{}, to{};
    std::optional<Point3> n; // the rod's n axis; unset: the documented default rule
    SectionValues section;
    // Further places (m from `from`) that get a node record, a point without length or mass
    // where the results are listed; joints and supports get theirs anyway.
    std::vector<double> nodes;
};

// A place on a rod: the rod's index in `rods` and the distance from its `from` end, m. The
// reader has put x on a segment boundary.
struct RodPoint {
    int rod = 0;
    double x = 0;
};

struct UserSupport {
    RodPoint at;
    bool clamp = false;
    // Springs to the ground along k, n, b (N/m), then about k, n, b (N*m/rad), in the rod's axes.
    std::array<double, 6> springs{};
};

enum class JointKind { Rigid, Hinge, Link };

struct UserJoint {
    std::string name; // as the file names it, or "joints[i]"
    RodPoint a, b;
    JointKind kind = JointKind::Rigid;
    // Hinge: which of Nk, Nn, Nb, Mk, Mn, Mb it transmits.
    std::array<bool, 6> transmit{true, true, true, false, false, false};
    // Link: compliances of Wk, Wn, Wb, Vk, Vn, Vb, as the link dialog's.
    std::array<double, 6> compliances{1, 0, 0, 1, 1, 1};
};

struct UserMass {
    RodPoint at;
    double mass = 0;                 // kg
    std::array<double, 3> rotary{};  // about k, n, b, kg*m^2
};

struct UserAbsorber {
    RodPoint at;
    double mass = 0;                    // kg
    std::array<double, 3> stiffness{};  // springs along k, n, b, N/m
};

struct UserLoad {
    RodPoint at;
    int entry = 1; // the load's direction: 0..5 for Qk, Qn, Qb, Mk, Mn, Mb (N or N*m)
    double amplitude = 999;
};

struct UserStructure {
    std::string name;
    StructureDefaults model;
    std::vector<UserRod> rods;
    std::vector<UserSupport> supports;
    std::vector<UserJoint> joints;
    std::vector<UserMass> masses;
    std::vector<UserAbsorber> absorbers;
    std::vector<UserLoad> loads;
};
