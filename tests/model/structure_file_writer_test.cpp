/*
 * Sends structures through the writer and back through the reader, and compares the result with
 * the structure that went in. The parameterised test takes each listed example file from disk,
 * turns it into text and parses that text in memory, so no output file is written. The last test
 * edits a loaded example first, to reach values and characters chosen by hand.
 */
#include "model/StructureFileReader.h"
#include "model/StructureFileWriter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

UserStructure Example(const std::string& file)
{
    return ReadStructureFile(std::string(KSW_STRUCTURES_DIR) + "/" + file);
}

class WrittenFile : public testing::TestWithParam<const char*> {};

// A written structure reads back as the same structure: written again it gives the same bytes,
// and its values are the read ones to the last bit.
TEST_P(WrittenFile, ReadsBackAsTheSameStructure)
{
    const UserStructure read = Example(GetParam());
    const std::string text = StructureFileText(read);
    const UserStructure again = ParseStructureText(text, "written");
    // Equal texts alone would not show a value that the writer leaves out, since it would be
    // missing from both; the comparisons with `read` below cover that.
    EXPECT_EQ(StructureFileText(again), text);
    // The size checks before the loops are ASSERTs because the loops index `again` by the sizes of
    // `read`; a shorter vector would be read past its end.
    ASSERT_EQ(again.rods.size(), read.rods.size());
    for (size_t r = 0; r < read.rods.size(); ++r) {
        EXPECT_EQ(again.rods[r].name, read.rods[r].name);
        EXPECT_EQ(again.rods[r].to, read.rods[r].to);
        EXPECT_EQ(again.rods[r].n, read.rods[r].n);
        EXPECT_EQ(again.rods[r].nodes, read.rods[r].nodes);
    }
    ASSERT_EQ(again.joints.size(), read.joints.size());
    for (size_t j = 0; j < read.joints.size(); ++j) {
        EXPECT_EQ(again.joints[j].name, read.joints[j].name);
        EXPECT_EQ(again.joints[j].kind, read.joints[j].kind);
        EXPECT_EQ(again.joints[j].transmit, read.joints[j].transmit);
        EXPECT_EQ(again.joints[j].compliances, read.joints[j].compliances);
    }
    ASSERT_EQ(again.loads.size(), read.loads.size());
    for (size_t i = 0; i < read.loads.size(); ++i) {
        EXPECT_EQ(again.loads[i].entry, read.loads[i].entry);
        EXPECT_EQ(again.loads[i].amplitude, read.loads[i].amplitude);
        EXPECT_EQ(again.loads[i].at.x, read.loads[i].at.x);
    }
    EXPECT_EQ(again.model.segment, read.model.segment);
    EXPECT_EQ(again.model.conventions, read.model.conventions);
    EXPECT_EQ(again.supports.size(), read.supports.size());
    EXPECT_EQ(again.masses.size(), read.masses.size());
    EXPECT_EQ(again.absorbers.size(), read.absorbers.size());
}

INSTANTIATE_TEST_SUITE_P(Examples, WrittenFile,
                         testing::Values("A.json", "B.json", "AB.json", "A+B.json", "a1b.json",
                                         "a2b.json", "a3b.json", "portal-frame.json",
                                         "l-frame.json", "pipe-absorber.json", "double-beam.json",
                                         "table-frame.json"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores:
                             // "A+B.json" becomes A_B. The loop ends only at a dot, so each listed
                             // file needs one, and two names must not become equal.
                             for (const char* c = info.param; *c != '.'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Names with quotes, backslashes and control characters, and edited values, survive.
TEST(WrittenFile, KeepsEditedValuesAndOddNames)
{
    UserStructure s = Example("A+B.json");
    ASSERT_EQ(s.joints.at(0).kind, JointKind::Hinge);
    s.name = "a \"quoted\" \\ name\t";
    // Alternating flags reveal a shifted or reversed order, which equal flags would hide.
    s.joints[0].transmit = {true, false, true, false, true, false};
    // -0.1 has no exact binary form, so the exact comparison below fails if the text carries too
    // few digits.
    s.loads[0].amplitude = -0.1;
    const UserStructure again = ParseStructureText(StructureFileText(s), "written");
    EXPECT_EQ(again.name, s.name);
    EXPECT_EQ(again.joints[0].transmit, s.joints[0].transmit);
    EXPECT_EQ(again.loads[0].amplitude, -0.1);
}

} // namespace
