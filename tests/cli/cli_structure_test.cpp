#include "CliCall.h"
#include "ScratchFolder.h"

#include "cli/Batch.h"
#include "cli/CliMain.h"
#include "cli/CliOptions.h"
#include "cli/CliRuns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Shipped = KSW_STRUCTURES_DIR;

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text)
        c == separator ? parts.emplace_back() : parts.back() += c;
    return parts;
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// A file of text in a scratch folder that lives as long as the test.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& text) : folder_("ksw-cli-structure")
    {
        std::ofstream(Path(), std::ios::binary) << text;
    }
    std::string Path() const { return (folder_.Path() / "s.json").string(); }

private:
    ScratchFolder folder_;
};

// A file structure's run prints what the built-in structure's run prints, byte for byte: the
// file describes the same records, so every mode of a run computes the same numbers.
struct SameRun {
    const char* variant;
    std::string options; // after --structure FILE or --variant V --load Qn, words apart
};
void PrintTo(const SameRun& r, std::ostream* os)
{
    *os << r.variant << " " << r.options;
}

class FileAsBuiltIn : public testing::TestWithParam<SameRun> {};

TEST_P(FileAsBuiltIn, PrintsTheSameBytes)
{
    const SameRun& r = GetParam();
    std::vector<std::string> file = {"--structure", Shipped + "/" + r.variant + ".json"};
    std::vector<std::string> builtIn = {"--variant", r.variant};
    if (r.options.find("--load") == std::string::npos)
        builtIn.insert(builtIn.end(), {"--load", "Qn"});
    for (const std::string& word : Words(r.options)) {
        file.push_back(word);
        builtIn.push_back(word);
    }
    const CliResult a = Cli(file), b = Cli(builtIn);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.out, b.out);
    EXPECT_FALSE(a.out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    SingleRods, FileAsBuiltIn,
    testing::Values(
        SameRun{"A", "--w 120 --format csv"}, SameRun{"A", "--w 0 --format csv"},
        SameRun{"A", "--w 333.5 --load Mk --format csv"}, SameRun{"A", "--sweep 0:1000:2000"},
        SameRun{"A", "--sweep 1:1000:150 --log"}, SameRun{"A", "--refine 8 --w 120 --format csv"},
        SameRun{"A", "--load Qk --young 7e10 --density 2700 --amplitude 5 --w 900 --format csv"},
        SameRun{"B", "--w 120 --format csv"}, SameRun{"B", "--load Mb --w 75 --format csv"},
        SameRun{"B", "--sweep 0:1000:200 --part 2/3"},
        SameRun{"B", "--refine 3 --area 0.01 --inertia 1e-7 --shear 8e10 --w 50 --format csv"},
        SameRun{"A", "--resonances 0:20000"}, SameRun{"A", "--mode 309.78311:2 --format csv"},
        SameRun{"B", "--resonances 0:5000 --refine 2"}));

// The joined five: rigidly, through the hinge, through one, two and three links; every mode.
INSTANTIATE_TEST_SUITE_P(
    JoinedRods, FileAsBuiltIn,
    testing::Values(
        SameRun{"AB", "--w 120 --format csv"}, SameRun{"AB", "--sweep 0:1000:2000"},
        SameRun{"AB", "--resonances 0:20000"}, SameRun{"AB", "--refine 2 --w 120 --format csv"},
        SameRun{"A+B", "--w 120 --format csv"}, SameRun{"A+B", "--load Mk --w 60 --format csv"},
        SameRun{"A+B", "--sweep 0:1000:2000"}, SameRun{"A+B", "--resonances 0:20000"},
        SameRun{"A+B", "--refine 3 --w 120 --format csv"}, SameRun{"a1b", "--w 120 --format csv"},
        SameRun{"a1b", "--sweep 1:5000:2000 --log"}, SameRun{"a1b", "--resonances 0:20000"},
        SameRun{"a1b", "--refine 2 --resonances 0:5000"}, SameRun{"a2b", "--w 120 --format csv"},
        SameRun{"a2b", "--sweep 0:1000:2000"}, SameRun{"a2b", "--resonances 0:20000"},
        SameRun{"a2b", "--refine 2 --w 120 --format csv"}, SameRun{"a3b", "--w 120 --format csv"},
        SameRun{"a3b", "--load Qk --w 995.5 --format csv"}, SameRun{"a3b", "--sweep 0:1000:2000"},
        SameRun{"a3b", "--resonances 0:20000"}, SameRun{"a3b", "--refine 2 --sweep 0:3000:2000"},
        SameRun{"a3b", "--mode 72.0746586234063 --format csv"}));

// The listing of a file's structure is the built-in one's with each rod's block under its name.
TEST(FileStructureListing, NamesEachRodAboveItsBlock)
{
    const CliResult file = Cli({"--structure", Shipped + "/A.json", "--w", "120"});
    const CliResult builtIn = Cli({"--variant", "A", "--w", "120"});
    ASSERT_EQ(file.status, 0) << file.err;
    std::vector<std::string> expected = Split(builtIn.out, '\n');
    expected.insert(expected.begin() + 2, "rod 1: a");
    EXPECT_EQ(Split(file.out, '\n'), expected);
}

// A rod of the file's, a load of each kind on it, and what the command line sets of it.
std::string OneRod(const std::string& rodKeys, const std::string& loads)
{
    return R"({"rods": [{"name": "r", "from": [0,0,0], "to": [1,0,0], "nodes": [0.5, 0.75, 1])" +
           rodKeys + R"(}], "supports": [{"rod": "r", "x": 0, "clamp": true}], "loads": [)" +
           loads + "]}";
}
const std::string TwoLoads =
    R"({"rod": "r", "x": 0.375, "kind": "Qn", "amplitude": 999}, {"rod": "r", "x": 1, "kind": "Mb", "amplitude": 10})";

// --load sets every load's kind; a model value on the command line replaces the file's default
// but not a rod's own; --amplitude every load's amplitude, its sign kept. Each override equals
// the file written with it.
TEST(FileStructureOverrides, AreTheFileWrittenWithThem)
{
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> options;
        std::string sameFile;
    } cases[] = {
        {"load kind of every load",
         OneRod("", TwoLoads),
         {"--load", "Qk"},
         OneRod(
             "",
             R"({"rod": "r", "x": 0.375, "kind": "Qk", "amplitude": 999}, {"rod": "r", "x": 1, "kind": "Qk", "amplitude": 10})")},
        {"amplitude of every load, sign kept",
         OneRod(
             "",
             R"({"rod": "r", "x": 0.375, "kind": "Qn", "amplitude": -999}, {"rod": "r", "x": 1, "kind": "Mb", "amplitude": 10})"),
         {"--amplitude", "3"},
         OneRod(
             "",
             R"({"rod": "r", "x": 0.375, "kind": "Qn", "amplitude": -3}, {"rod": "r", "x": 1, "kind": "Mb", "amplitude": 3})")},
        {"a rod's own area kept",
         OneRod(R"(, "area": 0.002)", TwoLoads),
         {"--area", "0.5"},
         OneRod(R"(, "area": 0.002)", TwoLoads)},
        {"the model's default replaced",
         OneRod("", TwoLoads),
         {"--young", "7e10"},
         R"({"model": {"young": 7e10}, )" + OneRod("", TwoLoads).substr(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFile given(c.file), written(c.sameFile);
        std::vector<std::string> args = {"--structure", given.Path(), "--w",
                                         "120",         "--format",   "csv"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult a = Cli(args);
        const CliResult b = Cli({"--structure", written.Path(), "--w", "120", "--format", "csv"});
        EXPECT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.out, b.out);
    }
    // And the overrides change what they set.
    const ScratchFile plain(OneRod("", TwoLoads));
    EXPECT_NE(Cli({"--structure", plain.Path(), "--w", "120", "--young", "7e10"}).out,
              Cli({"--structure", plain.Path(), "--w", "120"}).out);
}

// Refusals and bad files: one line on standard error naming what is wrong, nothing on standard
// output, exit status 2.
TEST(FileStructureRefusals, SayWhyInOneLine)
{
    const ScratchFile bad(
        "{\"rods\": [\n  {\"name\": \"r\", \"from\": [0, 0, 0], \"to\": \"far\"}]}");
    const ScratchFile large(
        R"({"rods": [{"name": "r", "from": [0,0,0], "to": [200,0,0], "nodes": [1, 2, 3]}],
                                "supports": [{"rod": "r", "x": 0, "clamp": true}]})");
    const std::string a = Shipped + "/A.json";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--structure", bad.Path()},
         "ksw-cli: " + bad.Path() + ":2:42: rods[0].to: needs an array of 3 numbers (x, y, z)\n"},
        {{"--structure", bad.Path() + ".none"},
         "ksw-cli: " + bad.Path() + ".none: cannot be read: No such file or directory\n"},
        {{"--structure", a, "--variant", "A"},
         "ksw-cli: --variant does not apply to a structure file, whose rods and joints are its "
         "own: give it in the file (see ksw-cli --help)\n"},
        {{"--hinge", "111111", "--structure", a},
         "ksw-cli: --hinge does not apply to a structure file, whose rods and joints are its own: "
         "give it in the file (see ksw-cli --help)\n"},
        {{"--structure", a, "--link2", "1,1,1,1,1,1"},
         "ksw-cli: --link2 does not apply to a structure file, whose rods and joints are its own: "
         "give it in the file (see ksw-cli --help)\n"},
        {{"--structure", ""}, "ksw-cli: --structure needs a file name (see ksw-cli --help)\n"},
        {{"--structure"}, "ksw-cli: --structure needs a value (see ksw-cli --help)\n"},
        {{"--structure", a, "--structure", a},
         "ksw-cli: --structure is given twice (see ksw-cli --help)\n"},
        {{"--structure", large.Path(), "--refine", "16"},
         "ksw-cli: --refine 16: the structure's 16000 segments, each cut into 16, are more than "
         "the 200000 a structure may have (see ksw-cli --help)\n"},
        {{"--structure", a, "--area", "-1"},
         "ksw-cli: --area: So must be a finite number above 0 (m^2), not -1 (see ksw-cli "
         "--help)\n"},
    };
    for (const auto& c : cases) {
        const CliResult r = Cli(c.args);
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // The largest structure a file may have, refined as far as the limit allows, runs.
    EXPECT_EQ(
        Cli({"--structure", large.Path(), "--refine", "12", "--w", "1", "--format", "csv"}).status,
        0);
}

// A run that fails is named by the file, as a built-in one by its structure's name.
TEST(FileStructureRefusals, AFailedRunNamesTheFile)
{
    const std::string a = Shipped + "/A.json";
    EXPECT_EQ(RunPlace(ParseCliArguments({"--structure", a, "--w", "5"})), a + " at w = 5");
    EXPECT_EQ(RunPlace(ParseCliArguments({"--structure", a, "--mode", "50"})),
              a + ", mode at w = 50");
    EXPECT_EQ(RunPlace(ParseCliArguments({"--structure", a, "--sweep", "0:1:2"})), a);
}

// A batch case's "structure" is --structure: its line is the command line's result; a bad file
// is the line's error and the batch goes on. A pinned structure's search says where it counts
// from, and is complete.
TEST(FileStructureBatch, CasesReadTheirFiles)
{
    const ScratchFile bad(R"({"rods": []})");
    ScratchFolder folder("ksw-cli-structure-batch");
    const std::string cases = (folder.Path() / "cases.jsonl").string();
    std::ofstream(cases) << "{\"structure\": \"" << Shipped
                         << "/A.json\", \"w\": 120, \"table\": true}\n"
                         << "{\"variant\": \"A\", \"w\": 120, \"table\": true}\n"
                         << "{\"structure\": \"" << bad.Path() << "\", \"w\": 120, \"id\": 7}\n"
                         << "{\"structure\": \"" << Shipped
                         << "/B.json\", \"hinge\": \"111111\"}\n"
                         << "{\"structure\": \"" << Shipped
                         << "/double-beam.json\", \"resonances\": \"0:500\"}\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(cases, "", 2, out, err), 1);
    const std::vector<std::string> lines = Split(out.str(), '\n');
    ASSERT_EQ(lines.size(), 6u) << out.str();
    EXPECT_EQ(lines[0].substr(lines[0].find(',')), lines[1].substr(lines[1].find(',')));
    EXPECT_EQ(lines[2], "{\"line\":3,\"id\":7,\"error\":\"" + bad.Path() +
                            ":1:10: rods: needs at least one rod\"}");
    EXPECT_EQ(lines[3], "{\"line\":4,\"error\":\"--hinge does not apply to a structure file, whose "
                        "rods and joints are its own: give it in the file\"}");
    EXPECT_EQ(lines[4].rfind("{\"line\":5,\"resonances\":[182.44", 0), 0u) << lines[4];
    EXPECT_EQ(lines[4].substr(lines[4].size() - 23), "],\"counted_from\":0.001}");
    EXPECT_EQ(err.str(), "ksw-cli: 2 of 5 lines failed\n");
}

TEST(FileStructureHelp, NamesTheOption)
{
    const CliResult help = Cli({"--help"});
    std::string words;
    for (const std::string& word : Words(help.out))
        words += word + " ";
    EXPECT_NE(words.find("--structure FILE instead of --variant"), std::string::npos);
    EXPECT_NE(words.find("--variant, --hinge and --link1..3 do not apply"), std::string::npos);
    // Help is help, whatever the file.
    EXPECT_EQ(Cli({"--structure", "/no/such/file.json", "--help"}).out, help.out);
}

} // namespace
