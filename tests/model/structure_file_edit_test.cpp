/*
 * Checks that an edit to a parsed structure goes back into its source text with the other bytes
 * untouched. A case holds a text, a function that changes the parsed structure, and the exact text
 * expected. The parameterised test parses the text, applies the function and passes both to
 * EditedStructureFileText, then compares bytes and reads the result back. A separate test covers
 * the refusals: a text that differs from the structure outside the edited values, a text that does
 * not parse, and a value the reader rejects.
 */
#include "model/StructureFileEdit.h"
#include "model/StructureFileReader.h"
#include "model/StructureFileWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct EditCase {
    const char* name;
    std::string before;
    std::function<void(UserStructure&)> edit;
    std::string after; // every byte of the edited file
};

// Starts inside an object and ends with a comma, so a case puts the opening brace before it and a
// further key after it. Rod a ends where rod b starts: x 1 on a and x 0 on b are one point, as a
// hinge needs.
const std::string Rods = R"("rods": [{"name": "a", "from": [0, 0, 0], "to": [1, 0, 0]},
           {"name": "b", "from": [1, 0, 0], "to": [2, 0, 0]}],
  "supports": [{"rod": "a", "x": 0, "clamp": true}, {"rod": "b", "x": 1, "clamp": true}],
)";

std::string Crlf(std::string text)
{
    // The search resumes two characters on, past the inserted pair; from at + 1 it would find the
    // same line feed again and never end. The text must come with bare line feeds, or a carriage
    // return would be doubled.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.replace(at, 1, "\r\n");
    return text;
}

const EditCase Cases[] = {
    {"CommentsAndOddSpacingKept",
     "// the engineer's note\n{ \"name\":\"c\" , " + Rods + R"(  "joints" : [ /* the pin */
    {"a":{"rod":"a","x":1},"b":{"rod":"b","x":0},"kind":"hinge","transmit" :  "110000"  } ],
  "loads": [{"rod": "a", "x": 0.5, "kind": "Qn", "amplitude": 9.99e2},
            {"rod": "b", "x": 0.5, "kind": "Qb", "amplitude": 1.0E3 }] }
)",
     [](UserStructure& s) {
         s.joints[0].transmit[2] = true;
         s.loads[0].amplitude = -120;
     },
     "// the engineer's note\n{ \"name\":\"c\" , " + Rods + R"(  "joints" : [ /* the pin */
    {"a":{"rod":"a","x":1},"b":{"rod":"b","x":0},"kind":"hinge","transmit" :  "111000"  } ],
  "loads": [{"rod": "a", "x": 0.5, "kind": "Qn", "amplitude": -120},
            {"rod": "b", "x": 0.5, "kind": "Qb", "amplitude": 1.0E3 }] }
)"},
    {"NothingEditedNothingChanged",
     "{\"name\": \"c\", " + Rods +
         R"(  "loads": [{"rod": "a", "x": 0.5, "kind": "Qn", "amplitude": 1e3}]})",
     [](UserStructure&) {},
     "{\"name\": \"c\", " + Rods +
         R"(  "loads": [{"rod": "a", "x": 0.5, "kind": "Qn", "amplitude": 1e3}]})"},
    {"CompliancesItemByItem",
     "{\"name\": \"c\", " + Rods +
         R"(  "joints": [{"a": {"rod": "a", "x": 1}, "b": {"rod": "b", "x": 0},
    "kind": "link", "compliances": [1.0, 0, 0.0, 1E0, 1, 1] /* tuned */}]}
)",
     [](UserStructure& s) {
         // Two of the six items change. 2.5e-7 comes out as 2.5e-07, while 1.0, 0.0 and 1E0 keep
         // their spelling, so the array must not be rewritten as a whole.
         s.joints[0].compliances[1] = 2.5e-7;
         s.joints[0].compliances[4] = 0.5;
     },
     "{\"name\": \"c\", " + Rods +
         R"(  "joints": [{"a": {"rod": "a", "x": 1}, "b": {"rod": "b", "x": 0},
    "kind": "link", "compliances": [1.0, 2.5e-07, 0.0, 1E0, 0.5, 1] /* tuned */}]}
)"},
    // A hinge's members on one line: the new key follows on that line.
    {"Utf8NamesAndAKeyAddedOnItsLine",
     R"({"name": "рама", "rods": [{"name": "балка", "from": [0, 0, 0], "to": [1, 0, 0]},
  {"name": "стойка", "from": [1, 0, 0], "to": [1, 1, 0]}],
  "supports": [{"rod": "балка", "x": 0, "clamp": true}],
  "joints": [{"name": "шарнир «А»", "a": {"rod": "балка", "x": 1}, )"
     R"("b": {"rod": "стойка", "x": 0}, "kind": "hinge"}]})",
     [](UserStructure& s) { s.joints[0].transmit = {false, true, true, true, false, false}; },
     R"({"name": "рама", "rods": [{"name": "балка", "from": [0, 0, 0], "to": [1, 0, 0]},
  {"name": "стойка", "from": [1, 0, 0], "to": [1, 1, 0]}],
  "supports": [{"rod": "балка", "x": 0, "clamp": true}],
  "joints": [{"name": "шарнир «А»", "a": {"rod": "балка", "x": 1}, )"
     R"("b": {"rod": "стойка", "x": 0}, "kind": "hinge", "transmit": "011100"}]})"},
    // Members a line each, CRLF line ends and a byte order mark: the new key on a line of its
    // own, in the members' indentation, after the comment closing the last member's line.
    {"CrlfAndAKeyAddedOnALineOfItsOwn",
     Crlf("\xEF\xBB\xBF{\"name\": \"c\", " + Rods + "  \"joints\": [\n    {\n" +
          "\t\"a\": {\"rod\": \"a\", \"x\": 0.5},\n"
          "\t\"b\": {\"rod\": \"b\", \"x\": 0.5},\n"
          "\t\"kind\": \"link\" // soft\n" +
          R"(    },
    {
      "a": {"rod": "a", "x": 1}, "b": {"rod": "b", "x": 0},
      "kind": "hinge" }
  ]
}
)"),
     [](UserStructure& s) {
         // Neither joint has the key in its text, so a whole value is inserted. In the first joint
         // the comma must go before the // comment, or it would become part of it.
         s.joints[0].compliances = {1, 0, 0.25, 1, 1, 1};
         s.joints[1].transmit = {true, true, true, true, true, true};
     },
     Crlf("\xEF\xBB\xBF{\"name\": \"c\", " + Rods + "  \"joints\": [\n    {\n" +
          "\t\"a\": {\"rod\": \"a\", \"x\": 0.5},\n"
          "\t\"b\": {\"rod\": \"b\", \"x\": 0.5},\n"
          "\t\"kind\": \"link\", // soft\n"
          "\t\"compliances\": [1, 0, 0.25, 1, 1, 1]\n" +
          R"(    },
    {
      "a": {"rod": "a", "x": 1}, "b": {"rod": "b", "x": 0},
      "kind": "hinge",
      "transmit": "111111" }
  ]
}
)")},
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

class EditedFile : public testing::TestWithParam<EditCase> {};

// The edit leaves every byte but the edited values', and the edited text reads as the edited
// structure.
TEST_P(EditedFile, ChangesOnlyTheEditedValues)
{
    const EditCase& c = GetParam();
    // The structure starts as the text's own reading, so whatever differs from the text afterwards
    // is the edit.
    UserStructure edited = ParseStructureText(c.before, "before");
    c.edit(edited);
    const std::string after = EditedStructureFileText(c.before, edited, "before");
    EXPECT_EQ(after, c.after);
    // Both structures pass through the same writer, so equal text stands for equal content.
    EXPECT_EQ(StructureFileText(ParseStructureText(after, "after")), StructureFileText(edited));
}

// The prefix names this suite Files/EditedFile, which keeps it apart from the plain EditedFile
// test below.
INSTANTIATE_TEST_SUITE_P(Files, EditedFile, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             return std::string(info.param.name);
                         });

// A file changed since it was opened, apart from the edited values, is not edited; nor is a
// value the reader would refuse written.
TEST(EditedFile, RefusesAFileChangedSinceItWasOpened)
{
    const std::string opened =
        "{\"name\": \"c\", " + Rods +
        "  \"joints\": [{\"a\": {\"rod\": \"a\", \"x\": 1}, \"b\": {\"rod\": \"b\", \"x\": 0}, "
        "\"kind\": \"link\"}],\n"
        "  \"loads\": [{\"rod\": \"a\", \"x\": 0.5, \"kind\": \"Qn\", \"amplitude\": 999}]}";
    UserStructure edited = ParseStructureText(opened, "opened");
    edited.loads[0].amplitude = 5;
    // Each replacement still leaves a readable file: a longer rod b keeps its support, and the
    // joint's ends meet, so it may become rigid. The refusal therefore comes from the comparison
    // with the structure, not from a parse error.
    const std::pair<std::string, std::string> changes[] = {
        {"\"to\": [2, 0, 0]", "\"to\": [3, 0, 0]"},
        {"\"kind\": \"Qn\"", "\"kind\": \"Qb\""},
        {"\"kind\": \"link\"", "\"kind\": \"rigid\""},
        {"\"name\": \"c\"", "\"name\": \"d\""},
        {"\"x\": 0.5", "\"x\": 0.25"},
    };
    for (const auto& [from, to] : changes) {
        std::string onDisk = opened;
        onDisk.replace(onDisk.find(from), from.size(), to);
        EXPECT_THROW(EditedStructureFileText(onDisk, edited, "disk"), StructureFileChanged) << to;
    }
    // The edited values themselves changed on disk are overwritten by the edit.
    std::string amplitudeChanged = opened;
    // The disk now says 7, the file as opened said 999, and the edit asks for 5; the edit wins.
    amplitudeChanged.replace(amplitudeChanged.find("999"), 3, "7");
    EXPECT_EQ(ParseStructureText(EditedStructureFileText(amplitudeChanged, edited, "disk"), "")
                  .loads[0]
                  .amplitude,
              5);
    EXPECT_THROW(EditedStructureFileText("{\"name\": ", edited, "disk"), StructureFileError);
    // The text is the unchanged one here, so the refusal can only come from the negative
    // compliance.
    edited.joints[0].compliances[2] = -1;
    EXPECT_THROW(EditedStructureFileText(opened, edited, "disk"), StructureFileError);
}

} // namespace
