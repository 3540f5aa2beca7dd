/*
 * Checks what the structure reader makes of good files and how it words its refusal of bad ones.
 * Short texts go through Parse under one fixed file name; Fault and FaultIn turn the exception
 * into its message, with an empty string for a text that reads. Tables drive the shipped files and
 * the faulty texts, and single tests cover the built-in descriptions, the defaults, the limits on
 * size and count, and files that cannot be read. Expected faults include line and column, so the
 * spacing of the test texts is part of what is tested.
 */
#include "model/StructureFileReader.h"

#include "RussianWords.h"
#include "ScratchFolder.h"
#include "model/JointInputs.h"
#include "model/ModelParams.h"
#include "model/PlacedJson.h"
#include "model/Structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Fixed at compile time by a macro; the tests join the bare file names of their tables to it.
const std::filesystem::path Shipped = KSW_STRUCTURES_DIR;

UserStructure Parse(const std::string& text)
{
    // The name given here opens the fault messages, which is why the expected texts below begin
    // with "t.json:".
    return ParseStructureText(text, "t.json");
}

// The message of the text's fault, or "" where it reads.
std::string Fault(const std::string& text)
{
    // Only StructureFileError is turned into a message. Another exception type passes through and
    // fails the test, so a fault raised with the wrong type is noticed.
    try {
        Parse(text);
    } catch (const StructureFileError& error) {
        return error.what();
    }
    return "";
}

// The message of the text's fault in the language, or "" where it reads.
std::string FaultIn(const std::string& text, Language language)
{
    try {
        Parse(text);
    } catch (const StructureFileError& error) {
        // Takes the wording from In(language) instead of what(); BadFiles compares the two for
        // English.
        return error.In(language);
    }
    return "";
}

// A row's name as a test's name: letters and digits, the rest '_'.
std::string TestName(std::string name)
{
    // GoogleTest accepts only letters, digits and underscores in a parameterised name, and names
    // must not repeat within a suite. "A+B.json" becomes "A_B_json", still distinct from
    // "AB_json", but two names that differ only in punctuation would collide. The cast is needed
    // because isalnum is undefined for negative char values, which bytes above 127 can be.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Every shipped file reads, with the rods and pieces it describes.
struct ShippedFile {
    const char* file;
    // Expected list lengths. The table fills them by position, so a new count placed among them
    // would shift the meaning of the existing rows.
    int rods, supports, joints, masses, absorbers, loads;
    Conventions conventions;
};
// GoogleTest finds this overload by the argument's type and prints the file name for a failing
// case; without it the struct would be shown as raw bytes.
void PrintTo(const ShippedFile& f, std::ostream* os)
{
    *os << f.file;
}

class ShippedFiles : public testing::TestWithParam<ShippedFile> {};

TEST_P(ShippedFiles, Read)
{
    const ShippedFile& f = GetParam();
    // Reads from disk, so the file access is tested along with the parsing.
    const UserStructure s = ReadStructureFile((Shipped / f.file).string());
    EXPECT_EQ(s.rods.size(), f.rods);
    EXPECT_EQ(s.supports.size(), f.supports);
    EXPECT_EQ(s.joints.size(), f.joints);
    EXPECT_EQ(s.masses.size(), f.masses);
    EXPECT_EQ(s.absorbers.size(), f.absorbers);
    EXPECT_EQ(s.loads.size(), f.loads);
    EXPECT_EQ(s.model.conventions, f.conventions);
    EXPECT_FALSE(s.name.empty());
    // Every point on its rod, the far end itself included (not a rounding beyond it).
    std::vector<RodPoint> points;
    // Supports, both ends of each joint, and loads are gathered into one list so that a single
    // loop can check the range.
    for (const UserSupport& u : s.supports)
        points.push_back(u.at);
    for (const UserJoint& j : s.joints)
        points.insert(points.end(), {j.a, j.b});
    for (const UserLoad& l : s.loads)
        points.push_back(l.at);
    for (const RodPoint& p : points) {
        EXPECT_GE(p.x, 0);
        // The rod is held as an index into s.rods, resolved from the name in the file. The
        // comparison has no tolerance: a point meant for the far end must hold exactly the value
        // RodLength returns.
        EXPECT_LE(p.x, RodLength(s.rods[p.rod]));
    }
}

// The numbers follow the order of the struct: pipe-absorber.json has one rod, three supports, no
// joints, no masses, one absorber and one load. A shipped file that gains or loses an item needs
// its row changed too.
INSTANTIATE_TEST_SUITE_P(
    Structures, ShippedFiles,
    testing::Values(ShippedFile{"A.json", 1, 1, 0, 0, 0, 1, Conventions::Program},
                    ShippedFile{"B.json", 1, 1, 0, 0, 0, 1, Conventions::Program},
                    ShippedFile{"AB.json", 2, 2, 1, 0, 0, 1, Conventions::Program},
                    ShippedFile{"A+B.json", 2, 2, 1, 0, 0, 1, Conventions::Program},
                    ShippedFile{"a1b.json", 2, 2, 1, 0, 0, 1, Conventions::Program},
                    ShippedFile{"a2b.json", 2, 2, 2, 0, 0, 1, Conventions::Program},
                    ShippedFile{"a3b.json", 2, 1, 3, 0, 0, 1, Conventions::Program},
                    ShippedFile{"portal-frame.json", 3, 2, 2, 0, 0, 1, Conventions::Beam},
                    ShippedFile{"l-frame.json", 2, 1, 1, 0, 0, 1, Conventions::Beam},
                    ShippedFile{"pipe-absorber.json", 1, 3, 0, 0, 1, 1, Conventions::Beam},
                    ShippedFile{"double-beam.json", 2, 2, 11, 0, 0, 1, Conventions::Beam},
                    ShippedFile{"table-frame.json", 8, 4, 8, 0, 0, 1, Conventions::Beam}),
    [](const testing::TestParamInfo<ShippedFile>& info) { return TestName(info.param.file); });

// The seven files hold what the built-in descriptions hold, by the record rule: a rod of the
// description's length along +x in segments of L / 80, its three node places, the clamp at its
// clamped end, the joints at the nodes the description pairs (kind and link compliances as the
// dialogs' defaults), the load Qn of 999 where the built-in one acts.
TEST(SevenStructureFiles, HoldTheBuiltInDescriptions)
{
    // Default-constructed, so the expected values come from the program's own defaults and not
    // from numbers copied into the test.
    const ModelParams params;
    const StructureDefaults defaults;
    // The structures are visited by index, and each one's name gives its file: the description
    // named d.name is read from that name plus ".json".
    for (int v = 0; v < VariantCount; ++v) {
        const StructureDescription& d = Structures[v];
        SCOPED_TRACE(d.name);
        const UserStructure s =
            ReadStructureFile((Shipped / (std::string(d.name) + ".json")).string());
        EXPECT_EQ(s.name, d.name);
        // The quotient is the L / 80 of the note above, compared exactly: the segment must be the
        // same double, not merely a close one.
        EXPECT_EQ(s.model.segment, params.L / (params.kE - NodesPerRod));
        EXPECT_EQ(s.model.conventions, Conventions::Program);
        // Pointers to members let one comparison serve both objects. A field added to
        // StructureDefaults is not checked until it is added to this list.
        for (double StructureDefaults::*value :
             {&StructureDefaults::area, &StructureDefaults::inertia, &StructureDefaults::young,
              &StructureDefaults::shear, &StructureDefaults::density})
            EXPECT_EQ(s.model.*value, defaults.*value);
        // ASSERT, not EXPECT: the loop below indexes s.rods up to rodCount and must not run past a
        // shorter list.
        ASSERT_EQ(s.rods.size(), static_cast<size_t>(d.rodCount));
        // Collected in rod order from the description, then compared by index, so the file must
        // list its supports in the same order.
        std::vector<UserSupport> clamps;
        for (int r = 0; r < d.rodCount; ++r) {
            const UserRod& rod = s.rods[r];
            const double length = d.rods[r].lengthFactor * params.L;
            EXPECT_NEAR(RodLength(rod), length, 1e-15);
            // The x difference equals the whole length only if y and z do not change and the rod
            // points towards +x.
            EXPECT_EQ(rod.to[0] - rod.from[0], RodLength(rod)) << "along +x";
            // A length factor of 1.5, for example, has to give 120 segments. lround keeps a
            // product that is a hair below the whole number from being cut down.
            EXPECT_EQ(SegmentCount(RodLength(rod), s.model.segment),
                      std::lround(d.rods[r].lengthFactor * 80));
            ASSERT_EQ(rod.nodes.size(), 3u);
            for (int j = 0; j < NodesPerRod; ++j)
                EXPECT_NEAR(rod.nodes[j], d.rods[r].nodes[j] * params.L, 1e-12);
            // The clamp sits at x 0 when the first end is held, otherwise at the rod's full
            // length; a rod marked None adds nothing.
            if (d.rods[r].clamped != ClampedEnd::None)
                clamps.push_back({{r, d.rods[r].clamped == ClampedEnd::First ? 0 : length}, true});
            // An empty optional means that the file gives the rod no value of its own.
            EXPECT_TRUE(rod.section.area == std::nullopt && rod.section.young == std::nullopt);
        }
        ASSERT_EQ(s.supports.size(), clamps.size());
        for (size_t c = 0; c < clamps.size(); ++c) {
            EXPECT_EQ(s.supports[c].at.rod, clamps[c].at.rod);
            EXPECT_NEAR(s.supports[c].at.x, clamps[c].at.x, 1e-12);
            EXPECT_TRUE(s.supports[c].clamp);
        }
        // A single-rod description expects no joints, whatever its jointCount says.
        const int joints = d.coupling == Coupling::SingleRod ? 0 : d.jointCount;
        ASSERT_EQ(s.joints.size(), static_cast<size_t>(joints));
        for (int k = 0; k < joints; ++k) {
            const UserJoint& j = s.joints[k];
            // The two-rod descriptions run each joint from the first rod to the second, so a and b
            // are not interchangeable here.
            EXPECT_EQ(j.a.rod, 0);
            EXPECT_EQ(j.b.rod, 1);
            // aNode and bNode are indices into each rod's node places, which are fractions of L
            // and become metres by the multiplication.
            EXPECT_NEAR(j.a.x, d.rods[0].nodes[d.joints[k].aNode] * params.L, 1e-12);
            EXPECT_NEAR(j.b.x, d.rods[1].nodes[d.joints[k].bNode] * params.L, 1e-12);
            // Coupling values other than Rigid and Hinge fall through to Link, so a new coupling
            // would be expected to give links until it gets a branch here.
            const JointKind kind = d.coupling == Coupling::Rigid   ? JointKind::Rigid
                                   : d.coupling == Coupling::Hinge ? JointKind::Hinge
                                                                   : JointKind::Link;
            EXPECT_EQ(j.kind, kind);
            // The six flags matter for a hinge and the compliances for a link, so each is compared
            // for its own kind alone.
            if (kind == JointKind::Hinge) {
                EXPECT_EQ(j.transmit, DefaultHingeBoxes);
            }
            if (kind == JointKind::Link) {
                // Indexed by joint: the defaults may differ between the first, second and third
                // joint of a structure.
                EXPECT_EQ(j.compliances, DefaultCompliances[k]);
            }
        }
        ASSERT_EQ(s.loads.size(), 1u);
        const UserLoad& load = s.loads[0];
        EXPECT_EQ(load.at.rod, 0);
        EXPECT_EQ(load.entry, LoadKinds[0].loadEntry);
        EXPECT_EQ(load.amplitude, params.Q);
        // eQ counts segments from the clamp, and the product turns it into metres.
        const double fromClamp = params.eQ * s.model.segment;
        // The free end is taken as x 0, the start of rod 0. Otherwise the distance is measured
        // from the clamped end: with, say, 10 segments of 0.0125 m on a 1 m rod, x is 0.125 if the
        // start is clamped and 0.875 if the far end is.
        const double x = d.load == LoadPoint::FreeEnd ? 0
                         : d.rods[0].clamped == ClampedEnd::First
                             ? fromClamp
                             : RodLength(s.rods[0]) - fromClamp;
        EXPECT_NEAR(load.at.x, x, 1e-12);
    }
}

// A file with every key, read into the values it names.
TEST(StructureFile, EveryKeyIsRead)
{
    // Nearly all numbers differ within a group, so two swapped fields would show up. With segments
    // of 0.5 m the points at 0.5, 1.5 and 2.5 fall on boundaries, as the reader requires. The link
    // joins points that lie apart, which a hinge or rigid joint may not do.
    const UserStructure s = Parse(R"({
      "name": "all", /* a block comment */
      "model": {"area": 1, "inertia": 2, "young": 3, "shear": 4, "density": 5, "segment": 0.5,
                "conventions": "beam"},
      "rods": [
        {"name": "p", "from": [0, 0, 0], "to": [0, 0, 2], "n": [2, 0, 7], "nodes": [1.5, 0.5],
         "area": 6, "inertia": 7, "young": 8, "shear": 9, "density": 10},
        {"name": "q", "from": [0, 0, 2], "to": [3, 0, 2]}
      ],
      "supports": [{"rod": "p", "x": 0, "clamp": true},
                   {"rod": "q", "x": 3, "springs": [1, 2, 3, 4, 5, 6]}],
      "joints": [{"name": "top", "a": {"rod": "p", "x": 2}, "b": {"rod": "q", "x": 0},
                  "kind": "hinge", "transmit": "101010"},
                 {"a": {"rod": "p", "x": 1}, "b": {"rod": "q", "x": 1.5}, "kind": "link",
                  "compliances": [1, 2, 3, 4, 5, 6]},
                 {"a": {"rod": "p", "x": 2.0000000001}, "b": {"rod": "q", "x": 0},
                  "kind": "rigid"}],
      "masses": [{"rod": "q", "x": 1.5, "mass": 50, "rotary": [1, 2, 3]}],
      "absorbers": [{"rod": "q", "x": 1.5, "mass": 5, "stiffness": [1e9, 2e5, 3e5]}],
      "loads": [{"rod": "q", "x": 2.5, "kind": "Mn", "amplitude": -7}]  // a line comment
    })");
    EXPECT_EQ(s.name, "all");
    EXPECT_EQ(s.model.area, 1);
    EXPECT_EQ(s.model.inertia, 2);
    EXPECT_EQ(s.model.young, 3);
    EXPECT_EQ(s.model.shear, 4);
    EXPECT_EQ(s.model.density, 5);
    EXPECT_EQ(s.model.segment, 0.5);
    EXPECT_EQ(s.model.conventions, Conventions::Beam);
    const UserRod& p = s.rods[0];
    EXPECT_EQ(p.name, "p");
    EXPECT_EQ(p.to, (Point3{0, 0, 2}));
    // The rod runs along z, so [2, 0, 7] loses its 7 and leaves [2, 0, 0], which scales to [1, 0,
    // 0].
    EXPECT_EQ(p.n, (Point3{1, 0, 0})) << "the part across the rod, to unit length";
    EXPECT_EQ(p.nodes, (std::vector<double>{0.5, 1.5})) << "in order along the rod";
    EXPECT_EQ(p.section.area, 6);
    EXPECT_EQ(p.section.inertia, 7);
    EXPECT_EQ(p.section.young, 8);
    EXPECT_EQ(p.section.shear, 9);
    EXPECT_EQ(p.section.density, 10);
    // Rod q gives no section keys, and the reader leaves them empty instead of copying the model's
    // values in.
    EXPECT_EQ(s.rods[1].section.area, std::nullopt);
    EXPECT_TRUE(s.supports[0].clamp);
    EXPECT_EQ(s.supports[1].springs, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
    // "q" is the second rod, so its name resolves to index 1.
    EXPECT_EQ(s.supports[1].at.rod, 1);
    EXPECT_EQ(s.supports[1].at.x, 3);
    EXPECT_EQ(s.joints[0].name, "top");
    EXPECT_EQ(s.joints[0].kind, JointKind::Hinge);
    // Each digit maps to the flag at the same position, '1' being true.
    EXPECT_EQ(s.joints[0].transmit, (std::array<bool, 6>{true, false, true, false, true, false}));
    // A joint without a name takes its place in the list, counted from 0, as its name.
    EXPECT_EQ(s.joints[1].name, "joints[1]");
    EXPECT_EQ(s.joints[1].kind, JointKind::Link);
    EXPECT_EQ(s.joints[1].compliances, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(s.joints[2].kind, JointKind::Rigid);
    // The text says 2.0000000001, which is 1e-10 m past the far end of a 2 m rod and so within the
    // tolerance.
    EXPECT_EQ(s.joints[2].a.x, 2) << "within 1e-9 m of a boundary: put on it";
    EXPECT_EQ(s.masses[0].mass, 50);
    EXPECT_EQ(s.masses[0].rotary, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(s.absorbers[0].mass, 5);
    EXPECT_EQ(s.absorbers[0].stiffness, (std::array<double, 3>{1e9, 2e5, 3e5}));
    // The index of "Mn" in the order Qk, Qn, Qb, Mk, Mn, Mb, counted from 0.
    EXPECT_EQ(s.loads[0].entry, 4);
    EXPECT_EQ(s.loads[0].amplitude, -7);
}

// The defaults: the window's model in segments of L / 80, program conventions.
TEST(StructureFile, DefaultsAreTheWindowsModel)
{
    // A single rod with a name and two ends is enough for a file; the remaining keys are optional.
    const UserStructure s = Parse(R"({"rods": [{"name": "r", "from": [0,0,0], "to": [1,0,0]}]})");
    // The expected values are taken from ModelParams, so a change to the window's defaults that
    // the reader does not follow fails here.
    const ModelParams window;
    EXPECT_EQ(s.model.area, window.So);
    EXPECT_EQ(s.model.inertia, window.Jo);
    EXPECT_EQ(s.model.young, window.Eo);
    EXPECT_EQ(s.model.shear, window.Go);
    EXPECT_EQ(s.model.density, window.Po);
    EXPECT_EQ(s.model.segment, 1.0 / 80);
    EXPECT_EQ(s.model.conventions, Conventions::Program);
    EXPECT_TRUE(s.name.empty() && s.supports.empty() && s.joints.empty() && s.loads.empty());
}

// The default n: +y along +x, as the seven structures; else across the rod, normal to z; +x
// for a rod along z. Invariants for every direction: unit length, across the rod.
TEST(StructureFile, DefaultNIsAUnitAcrossTheRod)
{
    // NAN in the first component marks a direction whose normal is not listed; such rows are held
    // to the two invariants alone. The listed normals that are not +x equal +z crossed with the
    // rod's direction: +y gives -x, and -x gives -y.
    const struct {
        Point3 to, n;
    } rods[] = {{{1, 0, 0}, {0, 1, 0}},     {{0, 3, 0}, {-1, 0, 0}},  {{0, 0, 2}, {1, 0, 0}},
                {{0, 0, -2}, {1, 0, 0}},    {{-1, 0, 0}, {0, -1, 0}}, {{1, 1, 1}, {NAN, 0, 0}},
                {{1e-3, 0, 5}, {NAN, 0, 0}}};
    for (const auto& r : rods) {
        // std::to_string writes six decimals, enough for 1e-3 as 0.001000. A finer coordinate
        // would be rounded in the text and no longer match r.to in the checks below.
        const std::string text = R"({"rods": [{"name": "r", "from": [0,0,0], "to": [)" +
                                 std::to_string(r.to[0]) + "," + std::to_string(r.to[1]) + "," +
                                 std::to_string(r.to[2]) + "]}]}";
        // Copied out of the temporary structure, which is gone at the end of this statement. The
        // text gives no "n", so the optional must have been filled by the reader.
        const Point3 n = *Parse(text).rods[0].n;
        SCOPED_TRACE(text);
        // The NAN test sits in the loop condition, so the comparison is skipped altogether for
        // rows without a listed normal.
        for (int c = 0; c < 3 && !std::isnan(r.n[0]); ++c)
            EXPECT_NEAR(n[c], r.n[c], 1e-15);
        const double length = std::sqrt(r.to[0] * r.to[0] + r.to[1] * r.to[1] + r.to[2] * r.to[2]);
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1, 1e-15);
        // The dot product is divided by the rod's length, so the tolerance bounds the cosine of
        // the angle and is equally strict for rods of 1 m and 5 m.
        EXPECT_NEAR((n[0] * r.to[0] + n[1] * r.to[1] + n[2] * r.to[2]) / length, 0, 1e-15);
    }
}

// Rounding up makes a segment at most as long as asked: 1.01 / 0.0125 is 80.8 and gives 81, and
// 0.001 / 0.0125 is 0.08 and still gives one. Quotients that are whole on paper must not gain a
// segment through rounding, as with 1.5 / 0.0125, which stays 120.
TEST(StructureFile, SegmentCountIsTheCeilingOfTheQuotient)
{
    EXPECT_EQ(SegmentCount(1.0, 0.0125), 80);
    EXPECT_EQ(SegmentCount(1.5, 0.0125), 120);
    EXPECT_EQ(SegmentCount(2.0 - 0.1, 0.0125), 152) << "151.99999999999997 as doubles";
    EXPECT_EQ(SegmentCount(1.01, 0.0125), 81);
    EXPECT_EQ(SegmentCount(0.001, 0.0125), 1);
    EXPECT_EQ(SegmentCount(3, 0.05), 60);
}

// Bad files: the message names the file, the line and column of the value, its key and what is
// wrong. The text of each case is its whole file; one rod "r" of 1 m (80 segments) where a rod
// is needed.
struct BadFile {
    const char* name;
    // Passed to the parser as it stands, so a space or line break added to a case moves the
    // expected position.
    std::string text;
    // Also compared with the Russian message, so it may hold only what does not change with the
    // language: file, line, column and key path. It can stop early, as "t.json:1:" does where the
    // column is not pinned down.
    std::string message; // the start of the message
    // Searched for in the whole English message, so it may start with the key path where the field
    // above leaves that out. It holds English wording and is not applied to the Russian text.
    std::string reason;  // a part of the message after it
};
void PrintTo(const BadFile& f, std::ostream* os)
{
    *os << f.name;
}

// 49 characters long. Expected columns after it depend on that length, so rewording it means
// recounting them.
const std::string R = R"({"name": "r", "from": [0, 0, 0], "to": [1, 0, 0]})";
// Starts at the far end of R: x 1 on "r" and x 0 on "q" are the same point, and x 0.0125 on "q" is
// already one segment away. The joint cases rely on this to tell meeting points from separate
// ones.
const std::string Q = R"({"name": "q", "from": [1, 0, 0], "to": [1, 1, 0]})";
std::string OneRod(const std::string& more)
{
    // The argument brings its own leading comma and begins at column 61, after 10 characters of
    // opening, the 49 of R and the closing bracket. In ', "supports": [{' the brace is then at
    // column 76, which the cases for a support without x or without a hold expect.
    return "{\"rods\": [" + R + "]" + more + "}";
}
std::string TwoRods(const std::string& more)
{
    return "{\"rods\": [" + R + ",\n" + Q + "]" + more + "}";
}

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, NameTheirFault)
{
    const BadFile& f = GetParam();
    // A text that reads without a fault gives an empty message, which fails the next comparison
    // because the expected starts are not empty.
    const std::string message = Fault(f.text);
    EXPECT_EQ(message.substr(0, f.message.size()), f.message) << message;
    EXPECT_NE(message.find(f.reason), std::string::npos) << message;
    // Names from the file can contain line breaks. The message has to show them escaped, as the
    // case with the key "co\nventions" does.
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    // The same place and key in the window's languages; the English text is what() itself.
    EXPECT_EQ(FaultIn(f.text, Language::English), message);
    const std::string russian = FaultIn(f.text, Language::Russian);
    EXPECT_EQ(russian.substr(0, f.message.size()), f.message) << russian;
    // Equal texts would mean that the message was left untranslated.
    EXPECT_NE(russian, message);
    // The reason: after the last ": " of the part both languages share, the file, place and key.
    const size_t same = std::mismatch(russian.begin(), russian.end(), message.begin(),
                                      message.end()).first - russian.begin();
    // The search runs backwards from the first differing character and steps over the separator,
    // landing on the first word of the reason. The length of f.message would not do, since many
    // cases stop before the key path.
    const size_t reason = russian.rfind(": ", same) + 2;
    // Only the reason is examined, because the file name and keys before it are Latin in both
    // languages.
    EXPECT_EQ(StrayLatinWords(russian.substr(reason)), "") << russian;
    EXPECT_EQ(russian.find('\n'), std::string::npos) << "one line";
}

// Grouped from plain JSON faults to limits. Columns count characters, not bytes: five two-byte
// letters in the name put the value of "x" at column 24, where bytes would give 29. An unknown key
// is reported at its value. Point tolerance shows in two cases: 1.000000002 is 2e-9 m past the end
// and refused, while 1e-10 counts as 0 and so repeats a support. At 0.0125 m a segment, a 3000 m
// rod has 240000, above the limit of 200000; two rods of 1500 m reach the same sum, so the second
// is blamed.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    testing::Values(
        // The text
        BadFile{"empty", "", "t.json:1:1: ", "ends where a value should follow"},
        BadFile{"not closed", "{\"rods\": [\n  {\"name\": \"r\"", "t.json:2:15: ", "',' or '}'"},
        BadFile{"trailing comma", "{\"rods\": [1,]}", "t.json:1:13: ", "a value should follow"},
        BadFile{"text after", OneRod("") + " x", "t.json:1:", "goes on after the JSON value"},
        BadFile{"comment open", "{} /* no end", "t.json:1:4: ", "not closed by */"},
        BadFile{"not UTF-8", "{\"rods\":\n [\"\xC3\x28\"]}", "t.json:2:4: ", "not UTF-8"},
        BadFile{"overlong UTF-8", "{\"a\xC0\xAF\": 1}", "t.json:1:4: ", "not UTF-8"},
        BadFile{"control in a string", "{\"a\tb\": 1}", "t.json:1:4: ", "control character"},
        BadFile{"lone surrogate", R"({"\udc00": 1})", "t.json:1:", "lone low surrogate"},
        BadFile{"bad escape", R"({"\q": 1})", "t.json:1:", "unknown escape"},
        BadFile{"leading zero", "{\"rods\": 01}", "t.json:1:11: ", "',' or '}'"},
        BadFile{"number too large", "{\"rods\": 1e999}", "t.json:1:10: ", "range of a double"},
        BadFile{"NaN is no JSON", "{\"rods\": NaN}", "t.json:1:10: ", "a value should follow"},
        BadFile{"nested too deep", std::string(40, '[') + std::string(40, ']'),
                "t.json:1:33: ", "nested deeper than 32"},
        BadFile{"key twice", "{\"rods\": [],\n \"rods\": []}",
                "t.json:2:2: ", "the key \"rods\" is given twice"},
        BadFile{"key twice in a rod",
                R"({"rods": [{"name": "r", "name": "s", "from": [0,0,0], "to": [1,0,0]}]})",
                "t.json:1:25: ", "\"name\" is given twice"},
        BadFile{"column counts characters",
                "{\"name\": \"\xD1\x84\xD0\xB5\xD1\x80\xD0\xBC\xD0\xB0\", \"x\": 1}",
                "t.json:1:24: x: ", "unknown key"},
        // The structure's keys and types
        BadFile{"not an object", "[]", "t.json:1:1: ", "needs an object, not an array"},
        BadFile{"unknown key", OneRod(",\n\"rod\": []"),
                "t.json:2:8: rod: ", "unknown key; the keys here are name, model, rods"},
        BadFile{"no rods", "{}", "t.json:1:1: ", "needs the key \"rods\""},
        BadFile{"empty rods", "{\"rods\": []}", "t.json:1:10: rods: ", "at least one rod"},
        BadFile{"name not a string", "{\"name\": 5, \"rods\": [" + R + "]}",
                "t.json:1:10: name: ", "needs a string, not a number"},
        BadFile{"unknown key of two lines",
                "{\"model\": {\"co\\nventions\": 1}, \"rods\": [" + R + "]}",
                "t.json:1:28: model.co\\nventions: ", "unknown key"},
        BadFile{"a long unknown name quoted short",
                OneRod(", \"loads\": [{\"rod\": \"" + std::string(70, 'z') + "\"}]"),
                "t.json:1:", "there is no rod \"" + std::string(60, 'z') + "\xE2\x80\xA6\""},
        BadFile{"rod unknown key", R"({"rods": [{"name": "r", "form": [0,0,0], "to": [1,0,0]}]})",
                "t.json:1:33: rods[0].form: ", "unknown key"},
        BadFile{"rod without name", R"({"rods": [{"from": [0,0,0], "to": [1,0,0]}]})",
                "t.json:1:11: rods[0]: ", "needs the key \"name\""},
        BadFile{"empty rod name", R"({"rods": [{"name": "", "from": [0,0,0], "to": [1,0,0]}]})",
                "t.json:1:20: rods[0].name: ", "must be 1 to 200 bytes without control characters"},
        BadFile{"rod name of two lines",
                R"({"rods": [{"name": "r\ns", "from": [0,0,0], "to": [1,0,0]}]})",
                "t.json:1:20: rods[0].name: ", "without control characters"},
        BadFile{"rod name too long",
                R"({"rods": [{"name": ")" + std::string(201, 'r') +
                    R"(", "from": [0,0,0], "to": [1,0,0]}]})",
                "t.json:1:20: rods[0].name: ", "must be 1 to 200 bytes"},
        BadFile{"rod name twice", "{\"rods\": [" + R + ",\n" + R + "]}",
                "t.json:2:10: rods[1].name: ", "\"r\" is the name of rods[0] already"},
        BadFile{"point of two numbers",
                "{\"rods\": [" + R + ",\n{\"name\": \"s\", \"from\": [0, 0, 0], \"to\": [1, 0]}]}",
                "t.json:2:40: rods[1].to: ", "needs an array of 3 numbers"},
        BadFile{"coordinate a string",
                R"({"rods": [{"name": "r", "from": [0,"0",0], "to": [1,0,0]}]})",
                "t.json:1:36: rods[0].from[1]: ", "needs a number, not a string"},
        BadFile{"zero length", R"({"rods": [{"name": "r", "from": [1,2,3], "to": [1,2,3]}]})",
                "t.json:1:48: rods[0].to: ", "no length"},
        BadFile{"too long for a double",
                R"({"rods": [{"name": "r", "from": [-1e308,0,0], "to": [1e308,0,0]}]})",
                "t.json:1:", "longer than a double can hold"},
        BadFile{"n along the rod",
                R"({"rods": [{"name": "r", "from": [0,0,0], "to": [1,0,0], "n": [-2,0,0]}]})",
                "t.json:1:62: rods[0].n: ", "must point across the rod"},
        BadFile{"n of zero",
                R"({"rods": [{"name": "r", "from": [0,0,0], "to": [1,0,0], "n": [0,0,0]}]})",
                "t.json:1:62: rods[0].n: ", "must point across the rod"},
        BadFile{"section of 0",
                R"({"rods": [{"name": "r", "from": [0,0,0], "to": [1,0,0], "area": 0}]})",
                "t.json:1:65: rods[0].area: ", "must be a number above 0 (m^2), not 0"},
        BadFile{"negative density in the model",
                "{\"model\": {\"density\": -7800}, \"rods\": [" + R + "]}",
                "t.json:1:23: model.density: ", "above 0 (kg/m^3), not -7800"},
        BadFile{"young a string", "{\"model\": {\"young\": \"2e11\"}, \"rods\": [" + R + "]}",
                "t.json:1:21: model.young: ", "needs a number, not a string"},
        BadFile{"segment of 0", "{\"model\": {\"segment\": 0}, \"rods\": [" + R + "]}",
                "t.json:1:23: model.segment: ", "above 0 (m)"},
        BadFile{"unknown conventions",
                "{\"model\": {\"conventions\": \"exact\"}, \"rods\": [" + R + "]}",
                "t.json:1:27: model.conventions: ", "\"program\" or \"beam\", not \"exact\""},
        BadFile{"unknown model key", "{\"model\": {\"L\": 1}, \"rods\": [" + R + "]}",
                "t.json:1:17: model.L: ", "unknown key"},
        // Points on rods
        BadFile{"node off its rod",
                R"({"rods": [{"name": "r", "from": [0,0,0], "to": [1,0,0], "nodes": [1.5]}]})",
                "t.json:1:67: rods[0].nodes[0]: ", "1.5 m is off rod \"r\" (0 to 1 m)"},
        BadFile{"node between boundaries",
                R"({"rods": [{"name": "r", "from": [0,0,0], "to": [1,0,0], "nodes": [0.33]}]})",
                "t.json:1:67: rods[0].nodes[0]: ",
                "0.33 m lies between the segment boundaries 0.325 and 0.3375 m of rod \"r\" (80 "
                "segments of 0.0125 m)"},
        BadFile{"node given twice",
                R"({"rods": [{"name": "r", "from": [0,0,0], "to": [1,0,0], "nodes": [0.5, 0.5]}]})",
                "t.json:1:72: rods[0].nodes[1]: ", "0.5 m is given twice"},
        BadFile{"support on no rod",
                OneRod(", \"supports\": [{\"rod\": \"s\", \"x\": 0, \"clamp\": true}]"),
                "t.json:1:84: supports[0].rod: ", "there is no rod \"s\""},
        BadFile{"support without x", OneRod(", \"supports\": [{\"rod\": \"r\", \"clamp\": true}]"),
                "t.json:1:76: supports[0]: ", "needs the key \"x\""},
        BadFile{"support off the rod",
                OneRod(", \"supports\": [{\"rod\": \"r\", \"x\": -0.1, \"clamp\": true}]"),
                "t.json:1:", "-0.1 m is off rod \"r\""},
        BadFile{"support just off a boundary",
                OneRod(", \"supports\": [{\"rod\": \"r\", \"x\": 1.000000002, \"clamp\": true}]"),
                "t.json:1:", "1.000000002 m is off rod \"r\""},
        BadFile{"support of nothing", OneRod(", \"supports\": [{\"rod\": \"r\", \"x\": 0}]"),
                "t.json:1:76: supports[0]: ", "needs \"clamp\": true or \"springs\""},
        BadFile{"clamp false",
                OneRod(", \"supports\": [{\"rod\": \"r\", \"x\": 0, \"clamp\": false}]"),
                "t.json:1:", "supports[0].clamp: false holds nothing"},
        BadFile{"clamp and springs",
                OneRod(", \"supports\": [{\"rod\": \"r\", \"x\": 0, \"clamp\": true, \"springs\": "
                       "[1,1,1,1,1,1]}]"),
                "t.json:1:", "supports[0].springs: a support is a clamp or springs, not both"},
        BadFile{"five springs",
                OneRod(", \"supports\": [{\"rod\": \"r\", \"x\": 0, \"springs\": [1,1,1,1,1]}]"),
                "t.json:1:", "supports[0].springs: needs an array of 6 numbers"},
        BadFile{"negative spring",
                OneRod(", \"supports\": [{\"rod\": \"r\", \"x\": 0, \"springs\": [1,1,-1,1,1,1]}]"),
                "t.json:1:", "supports[0].springs[2]: must be 0 or above, not -1"},
        BadFile{"springs all 0",
                OneRod(", \"supports\": [{\"rod\": \"r\", \"x\": 0, \"springs\": [0,0,0,0,0,0]}]"),
                "t.json:1:", "supports[0].springs: all 6 are 0"},
        BadFile{"two supports at a point",
                OneRod(", \"supports\": [{\"rod\": \"r\", \"x\": 0, \"clamp\": true},\n"
                       "{\"rod\": \"r\", \"x\": 1e-10, \"clamp\": true}]"),
                "t.json:2:1: supports[1]: ", "supports[0] holds this point already"},
        // Joints
        BadFile{"joint to a rod that is not",
                TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"x\": 1}, \"b\": {\"rod\": "
                        "\"p\", \"x\": 0}, \"kind\": \"rigid\"}]"),
                "t.json:2:", "joints[0].b.rod: there is no rod \"p\""},
        BadFile{
            "rigid joint apart",
            TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"x\": 0.5}, \"b\": {\"rod\": \"q\", "
                    "\"x\": 0}, \"kind\": \"rigid\"}]"),
            "t.json:2:", "joints[0]: the points of a rigid joint must meet, but lie 0.5 m apart"},
        BadFile{"hinge apart",
                TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"x\": 1}, \"b\": {\"rod\": "
                        "\"q\", \"x\": 0.0125}, \"kind\": \"hinge\"}]"),
                "t.json:2:", "the points of a hinge joint must meet"},
        BadFile{"joint of a rod to itself",
                TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"x\": 1}, \"b\": {\"rod\": "
                        "\"r\", \"x\": 0}, \"kind\": \"link\"}]"),
                "t.json:2:", "joints[0].b.rod: a joint joins two rods, not a rod to itself"},
        BadFile{"joint end unknown key",
                TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"at\": 1}, \"b\": {\"rod\": "
                        "\"q\", \"x\": 0}, \"kind\": \"rigid\"}]"),
                "t.json:2:", "joints[0].a.at: unknown key; the keys here are rod, x"},
        BadFile{
            "joint kind unknown",
            TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"x\": 1}, \"b\": {\"rod\": \"q\", "
                    "\"x\": 0}, \"kind\": \"weld\"}]"),
            "t.json:2:", "joints[0].kind: must be \"rigid\", \"hinge\" or \"link\", not \"weld\""},
        BadFile{
            "hinge of five digits",
            TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"x\": 1}, \"b\": {\"rod\": \"q\", "
                    "\"x\": 0}, \"kind\": \"hinge\", \"transmit\": \"11100\"}]"),
            "t.json:2:",
            "joints[0].transmit: needs six digits 0 or 1 (Nk, Nn, Nb, Mk, Mn, Mb), not \"11100\""},
        BadFile{"hinge of other digits",
                TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"x\": 1}, \"b\": {\"rod\": "
                        "\"q\", \"x\": 0}, \"kind\": \"hinge\", \"transmit\": \"111002\"}]"),
                "t.json:2:", "needs six digits 0 or 1"},
        BadFile{"transmit of a link",
                TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"x\": 1}, \"b\": {\"rod\": "
                        "\"q\", \"x\": 0}, \"kind\": \"link\", \"transmit\": \"111000\"}]"),
                "t.json:2:", "joints[0].transmit: belongs to a hinge"},
        BadFile{"compliances of a rigid joint",
                TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"x\": 1}, \"b\": {\"rod\": "
                        "\"q\", \"x\": 0}, \"kind\": \"rigid\", \"compliances\": [1,0,0,1,1,1]}]"),
                "t.json:2:", "joints[0].compliances: belongs to a link"},
        BadFile{"negative compliance",
                TwoRods(", \"joints\": [{\"a\": {\"rod\": \"r\", \"x\": 1}, \"b\": {\"rod\": "
                        "\"q\", \"x\": 0}, \"kind\": \"link\", \"compliances\": [1,0,0,-1,1,1]}]"),
                "t.json:2:", "joints[0].compliances[3]: must be 0 or above, not -1"},
        BadFile{"joint name twice",
                TwoRods(", \"joints\": [{\"name\": \"j\", \"a\": {\"rod\": \"r\", \"x\": 1}, "
                        "\"b\": {\"rod\": \"q\", \"x\": 0}, \"kind\": \"rigid\"},\n"
                        "{\"name\": \"j\", \"a\": {\"rod\": \"r\", \"x\": 0}, \"b\": {\"rod\": "
                        "\"q\", \"x\": 1}, \"kind\": \"link\"}]"),
                "t.json:3:10: joints[1].name: ", "\"j\" names another joint already"},
        // Masses, absorbers, loads
        BadFile{"mass on no rod", OneRod(", \"masses\": [{\"rod\": \"x\", \"x\": 0, \"mass\": 1}]"),
                "t.json:1:", "masses[0].rod: there is no rod \"x\""},
        BadFile{"negative mass", OneRod(", \"masses\": [{\"rod\": \"r\", \"x\": 0, \"mass\": -1}]"),
                "t.json:1:", "masses[0].mass: must be 0 or above (kg), not -1"},
        BadFile{"mass of nothing",
                OneRod(", \"masses\": [{\"rod\": \"r\", \"x\": 0, \"mass\": 0}]"),
                "t.json:1:", "masses[0]: a mass of 0 without rotary inertia would do nothing"},
        BadFile{"absorber of no mass",
                OneRod(", \"absorbers\": [{\"rod\": \"r\", \"x\": 0, \"mass\": 0, \"stiffness\": "
                       "[1,1,1]}]"),
                "t.json:1:", "absorbers[0].mass: must be a number above 0 (kg), not 0"},
        BadFile{"absorber without springs",
                OneRod(", \"absorbers\": [{\"rod\": \"r\", \"x\": 0, \"mass\": 1, \"stiffness\": "
                       "[0,0,0]}]"),
                "t.json:1:", "absorbers[0].stiffness: all 3 are 0"},
        BadFile{
            "load on no rod",
            OneRod(", \"loads\": [{\"rod\": \"t\", \"x\": 0, \"kind\": \"Qn\", \"amplitude\": 1}]"),
            "t.json:1:", "loads[0].rod: there is no rod \"t\""},
        BadFile{
            "load kind unknown",
            OneRod(", \"loads\": [{\"rod\": \"r\", \"x\": 0, \"kind\": \"Qx\", \"amplitude\": 1}]"),
            "t.json:1:", "loads[0].kind: must be one of Qk, Qn, Qb, Mk, Mn, Mb, not \"Qx\""},
        BadFile{"load without amplitude",
                OneRod(", \"loads\": [{\"rod\": \"r\", \"x\": 0, \"kind\": \"Qn\"}]"),
                "t.json:1:", "loads[0]: needs the key \"amplitude\""},
        BadFile{
            "load between boundaries",
            OneRod(
                ", \"loads\": [{\"rod\": \"r\", \"x\": 0.99, \"kind\": \"Qn\", \"amplitude\": 1}]"),
            "t.json:1:", "loads[0].x: 0.99 m lies between the segment boundaries 0.9875 and 1 m"},
        BadFile{"loads not an array", OneRod(", \"loads\": {}"),
                "t.json:1:", "loads: needs an array, not an object"},
        BadFile{"load not an object", OneRod(", \"loads\": [7]"),
                "t.json:1:", "loads[0]: needs an object, not a number"},
        // Limits
        BadFile{"too many segments",
                R"({"rods": [{"name": "r", "from": [0,0,0], "to": [3000,0,0]}]})",
                "t.json:1:11: rods[0]: ", "more than 200000 segments in all"},
        BadFile{
            "too many segments over the rods",
            R"({"rods": [{"name": "r", "from": [0,0,0], "to": [1500,0,0]}, {"name": "s", "from": [0,0,0], "to": [1500,0,0]}]})",
            "t.json:1:", "rods[1]: the rods have more than 200000 segments in all"}),
    [](const testing::TestParamInfo<BadFile>& info) { return TestName(info.param.name); });

// More items than a structure may have are refused by their count, before they are read; more
// values than any structure needs, as they are read.
TEST(StructureFile, ListsAreBounded)
{
    std::string rods;
    // Runs to MaxRods inclusive, giving 1001 items. Each is an empty array and no valid rod, so a
    // message about the count proves that it is checked before the items.
    for (int r = 0; r <= MaxRods; ++r)
        rods += (r ? ",[]" : "[]");
    EXPECT_NE(Fault("{\"rods\": [" + rods + "]}")
                  .find("rods: holds 1001 items; a structure may have at most 1000"),
              std::string::npos);
    std::string values = "[0";
    // Starts from the one value already in the text, so the array ends with exactly MaxJsonValues
    // numbers; the object and the array around them take the total over the limit.
    for (long i = 1; i < MaxJsonValues; ++i)
        values += ",0";
    // The object and the array are the first two values, so the 999999th zero is number 1000001.
    // Zeros stand at every second column from 11, which puts that one at 11 + 2 * 999998 =
    // 2000007.
    EXPECT_EQ(Fault("{\"rods\": " + values + "]}"),
              "t.json:1:2000007: the text holds more than 1000000 values");
    std::string loads;
    // One more than MaxListItems. The items are numbers, not objects, so here too the count has to
    // be refused before an item is looked at.
    for (int i = 0; i <= MaxListItems; ++i)
        loads += (i ? ",0" : "0");
    EXPECT_NE(Fault(OneRod(", \"loads\": [" + loads + "]")).find("loads: holds 10001 items"),
              std::string::npos);
}

// Text that is JSON with comments, a byte order mark, escapes and multi-byte characters reads.
TEST(StructureFile, JsonOfEveryForm)
{
    const UserStructure s = Parse("\xEF\xBB\xBF// the mark above, a comment here\n"
                                  R"({"name": "\u0444\ud83d\ude00\"\\\/\b\f\n\r\t A", "rods": [
                                     {"name": "r", "from": [-0.0, 0e0, 0E+0], "to": [1.0e0, 0, 0]}]})");
    EXPECT_EQ(s.name, "\xD1\x84\xF0\x9F\x98\x80\"\\/\b\f\n\r\t A");
    EXPECT_EQ(s.rods[0].to[0], 1);
    // The value 1 is the seventh character after the mark; counting the mark would give column 8.
    // The ten characters compared are just the file, line and column.
    EXPECT_EQ(Fault("\xEF\xBB\xBF{\"x\": 1}").substr(0, 10), "t.json:1:7")
        << "the mark has no column";
}

// Files that cannot be had: named with the reason, one line.
TEST(StructureFile, UnreadableFilesAreNamed)
{
    ScratchFolder folder("ksw-structure-file");
    const std::string missing = (folder.Path() / "missing.json").string();
    // The inner handler checks the wording and the outer macro checks the type, and that something
    // was thrown at all.
    EXPECT_THROW(
        {
            try {
                ReadStructureFile(missing);
            } catch (const StructureFileError& e) {
                // The end of the message is the system's own text for a file that does not exist,
                // so it depends on the platform's wording.
                EXPECT_EQ(std::string(e.what()),
                          missing + ": cannot be read: No such file or directory");
                // Without the rethrow the macro would see no exception and report a failure.
                throw;
            }
        },
        StructureFileError);
    try {
        // On Linux a folder can be opened for reading and fails only at the read, so an error
        // there must be reported as well as one at opening.
        ReadStructureFile(folder.Path().string());
        // Reached only when nothing was thrown; without it a silent success would pass the test.
        ADD_FAILURE() << "a folder read";
    } catch (const StructureFileError& e) {
        EXPECT_NE(std::string(e.what()).find(": cannot be read: Is a directory"), std::string::npos)
            << e.what();
    }
    // A file of the largest size but one byte, all of it white space but the structure.
    const std::filesystem::path large = folder.Path() / "large.json";
    {
        // The stream lives in its own block so that it is flushed and closed before the file is
        // read back.
        std::ofstream out(large, std::ios::binary);
        const std::string text = "{\"rods\": [" + R + "]}";
        // The padding brings the file to exactly MaxStructureFileBytes, so the limit itself is
        // still allowed.
        out << text << std::string(MaxStructureFileBytes - text.size(), ' ');
    }
    EXPECT_EQ(ReadStructureFile(large.string()).rods.size(), 1u);
    // Growing the file by one byte is enough to cross the limit. The added byte is a zero, which
    // JSON does not allow, so the message checked below also shows that size is judged before
    // content.
    std::filesystem::resize_file(large, MaxStructureFileBytes + 1);
    try {
        ReadStructureFile(large.string());
        ADD_FAILURE() << "a file above the limit read";
    } catch (const StructureFileError& e) {
        EXPECT_EQ(std::string(e.what()), large.string() + ": the file is larger than 8 MiB; a "
                                                          "structure file is not that large");
    }
    // A device without end: refused by its size too, never held whole.
    EXPECT_THROW(ReadStructureFile("/dev/zero"), StructureFileError);
}

} // namespace
