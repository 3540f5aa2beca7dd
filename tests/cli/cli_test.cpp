/*
 * Calls the command line with argument lists and checks the status, the standard output and the
 * standard error that come back. Most expected values are not stored text: DirectRun or an
 * evaluator computes the same case straight from the model, and the printed text is split by Lines
 * and Fields and compared with that. The name tables tie the option spellings to the index order
 * of variants and load kinds, so a loop index can serve both sides of a comparison. Rejected calls
 * are rows of one table that share one test. The output tests at the end replace the destination,
 * by a file, a full disk or a stream that refuses every character, and reuse one list of modes for
 * it.
 */
#include "CliCall.h"
#include "FullDisk.h"

#include "cli/CliMain.h"
#include "cli/CliOptions.h"

#include "model/FrequencyResponse.h"
#include "model/EditableParams.h"
#include "model/ResultTable.h"

#include "model/Structures.h"
#include "model/VariantRuns.h"
#include "display/ListingText.h"
#include "display/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits at newlines and drops them. A newline at the very end adds no empty line, so "w\n" gives
// one line and an empty text gives none; the line counts in the tests rest on this.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Splits at each comma and keeps empty fields: "a,,b" gives three fields and an empty line gives
// one. Quotes have no special meaning here, so it suits rows whose values hold no comma.
std::vector<std::string> Fields(const std::string& line)
{
    // The list starts with one empty field because characters are appended to the last field,
    // which must exist before the first character is read.
    std::vector<std::string> fields(1);
    // Both branches yield a reference to a string, which lets the conditional stand as a
    // statement: a comma opens a new field, any other character extends the current one.
    for (char ch : line)
        ch == ',' ? fields.emplace_back() : fields.back() += ch;
    return fields;
}

// The same run made directly, as the reference of the printed table.
ResultTable DirectRun(Variant variant, int qm, double w, const FixedJointInputs& joints = {},
                      const ModelParams& params = {})
{
    // The load and the frequency are members set after construction, so both must be in place
    // before Run is called.
    VariantRuns runs(params, joints);
    // qm is a position in LoadNames, so 2 stands for "Mk". Callers pass the same number here and
    // LoadNames[qm] to the command line, which keeps the two runs on one load.
    runs.load = LoadKindAt(qm);
    runs.w = w;
    return runs.Run(variant).table;
}

// Indexed by IndexOf(variant), so the order has to follow that index. The spelling is the exact
// one --variant accepts, where case counts: "AB" is a variant and "ab" is refused.
const char* const VariantNames[7] = {"A", "B", "AB", "A+B", "a1b", "a2b", "a3b"};
// Indexed by the number that LoadKindAt takes; a changed order would compare the listing of one
// load with the run of another.
const char* const LoadNames[4] = {"Qn", "Mb", "Mk", "Qk"};

// The parameter is the index of a variant, 0 to 6, which each test turns into the variant with
// VariantAt.
class EveryStructure : public ::testing::TestWithParam<int> {};

// The listing is the listing window's text with a full stop, for every load kind.
TEST_P(EveryStructure, PrintsTheListingOfEachLoadKind)
{
    const Variant variant = VariantAt(GetParam());
    for (int qm = 0; qm < 4; ++qm) {
        // Adds the load's name to any failure inside the loop, since the assertions themselves do
        // not say which of the four loads was running.
        SCOPED_TRACE(LoadNames[qm]);
        const CliResult r =
            Cli({"--variant", VariantNames[IndexOf(variant)], "--load", LoadNames[qm], "--w", "12.5"});
        // Stops at a failed call and shows its error text; comparing an empty output with the
        // listing would only hide the reason.
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Lines(r.out), ListingLines(DirectRun(variant, qm, 12.5), '.'));
    }
}

// The CSV rows carry every value so that it reads back to the very double of the table.
TEST_P(EveryStructure, PrintsCsvThatReadsBackExactly)
{
    const Variant variant = VariantAt(GetParam());
    // No --load is given, while the reference below uses load 0. The test therefore also holds the
    // default load to the first one, "Qn".
    const CliResult r = Cli({"--format", "csv", "--variant", VariantNames[IndexOf(variant)], "--w", "150"});
    ASSERT_EQ(r.status, 0) << r.err;
    const ResultTable Res = DirectRun(variant, 0, 150);

    const std::vector<std::string> lines = Lines(r.out);
    // One header line plus one line per table row. This has to be an ASSERT, because the loop
    // below reads lines[i + 1] for each row of the table.
    ASSERT_EQ(lines.size(), static_cast<size_t>(Res.Rows()) + 1);
    EXPECT_EQ(lines[0], "rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk");
    // The rod number is not taken from a table column but followed along the rows: it starts at 1
    // and becomes 2 when the numbering in ResNum begins again at 0.
    int rod = 1;
    for (int i = 0; i < Res.Rows(); ++i) {
        const std::vector<std::string> f = Fields(lines[i + 1]);
        ASSERT_EQ(f.size(), 11u) << lines[i + 1];
        // Row 0 is left out because the first rod's own numbering starts there with 0; without i >
        // 0 the count would jump to rod 2 at once.
        if (i > 0 && Res.col[ResNum][i] == 0)
            rod = 2;
        EXPECT_EQ(f[0], std::to_string(rod));
        EXPECT_EQ(f[1], std::to_string(static_cast<int>(Res.col[ResNum][i])));
        // Column c is printed in field 2 + c, behind the rod and the number, so x is field 2 and
        // Nk is field 10. The comparison is exact, without a tolerance, so a value printed with
        // too few digits fails.
        for (int c = ResX; c <= ResNk; ++c)
            EXPECT_EQ(std::strtod(f[2 + c].c_str(), nullptr), Res.col[c][i])
                << "row " << i << ", field " << f[2 + c];
    }
    // The comparison relies on the order of the enumeration, with A and B first: these two have
    // one rod, and the other five must have reached the second.
    EXPECT_EQ(rod, variant <= Variant::B ? 1 : 2);
}

// Names for the test framework, in the order of VariantNames. A parameter name there may hold only
// letters, digits and underscores, so "A+B" has to be written differently.
const char* const TestNames[7] = {"A", "B", "AB", "A_plus_B", "a1b", "a2b", "a3b"};

// Range leaves out its end, so the indices run from 0 to 6, one for each entry of the
// seven-element name tables.
INSTANTIATE_TEST_SUITE_P(Variants, EveryStructure, ::testing::Range(0, 7),
                         [](const auto& info) { return std::string(TestNames[info.param]); });

// The joint options reach the run: a hinge and links read as the dialogs would be.
TEST(KswCli, PassesHingeAndLinksToTheRun)
{
    FixedJointInputs joints;
    // The digits of --hinge map to these flags from left to right, 1 being true: "101100" gives
    // true, false, true, true, false, false. The pattern is not symmetric, so reading it backwards
    // would show.
    joints.hinge = {true, false, true, true, false, false};
    // --link1 fills element 0, --link2 element 1 and --link3 element 2. The three links get
    // different values, so exchanged links do not go unnoticed, and 1e-3 also tries the exponent
    // form.
    joints.compliances[0] = {0.5, 0, 0, 2, 1e-3, 1};
    joints.compliances[1] = {0, 0, 0, 0, 0, 0};
    joints.compliances[2] = {1, 1, 1, 1, 1, 1};
    for (Variant variant : {Variant::AplusB, Variant::A3B}) {
        const CliResult r =
            Cli({"--hinge", "101100", "--link1", "0.5,0,0,2,1e-3,1", "--link2", "0,0,0,0,0,0",
                 "--link3", "1,1,1,1,1,1", "--variant", VariantNames[IndexOf(variant)]});
        ASSERT_EQ(r.status, 0) << r.err;
        // The reference runs with load 0 at w = 0, because the call gives neither --load nor --w
        // and these are the defaults.
        EXPECT_EQ(Lines(r.out), ListingLines(DirectRun(variant, 0, 0, joints), '.'));
    }
}

// The model's parameters reach the run, each into its own member.
TEST(KswCli, PassesModelParametersToTheRun)
{
    // Six different values, so that an option writing into another option's member changes the
    // model and with it the listing. The same values are repeated as text in the call below and
    // must be kept in step.
    ModelParams params;
    params.So = 0.004;
    params.Jo = 3e-8;
    params.Eo = 7e10;
    params.Go = 2.6e10;
    params.Po = 2700;
    params.Q = 12.5;
    for (Variant variant : {Variant::A, Variant::A2B}) {
        // Loads 0 and 2 are "Qn" and "Mk".
        for (int qm : {0, 2}) {
            const CliResult r =
                Cli({"--area", "0.004", "--inertia", "3e-8", "--young", "7e10", "--shear", "2.6e10",
                     "--density", "2700", "--amplitude", "12.5", "--w", "90", "--variant",
                     VariantNames[IndexOf(variant)], "--load", LoadNames[qm]});
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(Lines(r.out), ListingLines(DirectRun(variant, qm, 90, {}, params), '.'))
                << VariantNames[IndexOf(variant)] << " " << LoadNames[qm];
        }
    }
}

// Every model parameter is listed with its option and the program's default.
// Each option of the inputs sets its own part of the one inputs value, which the window's
// session and runs use too; without options the value is the window's default.
TEST(KswCli, EachInputOptionSetsItsPartOfTheInputsValue)
{
    // One option, or none, with the change it should make. The function edits a default
    // RunSettings, so a row states just the difference and not the whole expected value.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::function<void(RunSettings&)> expect;
    };
    // Most values differ from the defaults so that an ignored option shows. The second variant row
    // uses the --option=value form with a value that itself contains a plus sign.
    const std::vector<Case> cases = {
        {"none", {}, [](RunSettings&) {}},
        {"variant", {"--variant", "a2b"}, [](RunSettings& s) { s.variant = Variant::A2B; }},
        {"variant A+B", {"--variant=A+B"}, [](RunSettings& s) { s.variant = Variant::AplusB; }},
        {"load", {"--load", "Qk"}, [](RunSettings& s) { s.load = LoadKind::Qk; }},
        {"frequency", {"--w", "120.5"}, [](RunSettings& s) { s.w = 120.5; }},
        {"hinge", {"--hinge", "010101"},
         [](RunSettings& s) { s.joints.hinge = {false, true, false, true, false, true}; }},
        {"link 3", {"--link3", "1,2,3,4,5,6"},
         [](RunSettings& s) { s.joints.compliances[2] = {1, 2, 3, 4, 5, 6}; }},
        {"refinement", {"--refine", "7"}, [](RunSettings& s) { s.params.refine = 7; }},
        {"density", {"--density", "2700"}, [](RunSettings& s) { s.params.Po = 2700; }},
        {"amplitude", {"--amplitude", "12.5"}, [](RunSettings& s) { s.params.Q = 12.5; }},
    };
    for (const Case& c : cases) {
        // A fresh default value for each row. As whole values are compared, an option that sets
        // its own part correctly but disturbs another one fails as well.
        RunSettings expected;
        c.expect(expected);
        // Checks the parser alone, with no run computed. Writing the comparison as a condition
        // means the settings need no printable form; the row's name identifies the failure.
        EXPECT_TRUE(ParseCliArguments(c.args).run == expected) << c.name;
    }
}

TEST(KswCli, HelpListsTheModelParametersWithTheirDefaults)
{
    const std::string help = Cli({"--help"}).out;
    const ModelParams defaults;
    for (const EditableParam& param : EditableParams) {
        // The line start, the indent and the space after the name pin the search to the option's
        // own entry. A mention inside another text, or a longer option that begins with the same
        // letters, does not match.
        const size_t at = help.find(std::string("\n  --") + param.option + " ");
        ASSERT_NE(at, std::string::npos) << param.option;
        // The entry reaches to the next option. The search starts at at + 1, or it would find this
        // entry again. For the last option find returns npos, the length stays larger than the
        // rest of the text, and substr cuts it at the end of the help.
        const std::string entry = help.substr(at, help.find("\n  --", at + 1) - at);
        // param.member is a pointer to a member of ModelParams, so the expected default comes from
        // the structure itself and a changed default needs no edit here.
        EXPECT_NE(entry.find("(default " + RoundTripText(defaults.*param.member) + ")"),
                  std::string::npos)
            << entry;
    }
}

TEST(KswCli, HelpDocumentsTheOptions)
{
    const CliResult r = Cli({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* option :
         {"Usage: ksw-cli", "--variant A|B|AB|A+B|a1b|a2b|a3b", "--load Qn|Mb|Mk|Qk", "--w W",
          "--hinge", "--link1", "--link2", "--link3", "--format listing|csv",
          "--output FILE", "rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    // The choices offered are the names the descriptions give.
    auto choices = [](const auto& described) {
        // Joins the names with "|" and puts the separator in front of every name but the first, as
        // in "Qn|Mb|Mk|Qk". It is generic because the structures and the load kinds are different
        // types that share a name member.
        std::string text;
        for (const auto& d : described)
            text += (text.empty() ? "" : "|") + std::string(d.name);
        return text;
    };
    // The space after the joined names makes the match cover the complete list: a further choice
    // printed behind the last one would break it.
    EXPECT_NE(r.out.find("--variant " + choices(Structures) + " "), std::string::npos);
    EXPECT_NE(r.out.find("--load " + choices(LoadKinds) + " "), std::string::npos);
}

// The conventions of a command line: --option=value as --option value, -h as --help, "--output -"
// as standard output, a negative number taken as the value it is.
TEST(KswCli, ReadsTheUsualForms)
{
    // The form with separate values is the reference; its status is checked first, so that the
    // variants below are not compared with the output of a failed call.
    const CliResult separate = Cli({"--variant", "a2b", "--w", "120", "--format", "csv"});
    ASSERT_EQ(separate.status, 0) << separate.err;
    // The first element spells out its type so that the braces can be deduced as a list of
    // argument lists. The last call ends with a bare "--" and nothing behind it, which must be
    // accepted.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--variant=a2b", "--w=120", "--format=csv"},
          {"--variant", "a2b", "--w=120", "--format", "csv", "--output", "-"},
          {"--output=-", "--variant=a2b", "--w", "120", "--format=csv", "--"}}) {
        const CliResult r = Cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, separate.out) << args[0];
    }
    EXPECT_EQ(Cli({"-h"}).out, Cli({"--help"}).out);
    // The message complains about the value -2 and not about an unknown option or a missing value,
    // which shows that the minus sign was read as part of the number.
    EXPECT_EQ(Cli({"--young=-2"}).err,
              "ksw-cli: --young: Eo must be a finite number above 0 (N/m^2), not -2 (see ksw-cli "
              "--help)\n");
}

TEST(KswCli, VersionNamesTheVersionAndTheCommit)
{
    const CliResult r = Cli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // regex_match has to cover the whole output, so the version must be exactly one line with its
    // newline and nothing around it. The commit is twelve hexadecimal digits, with "-modified" or
    // without, or the word "unknown".
    EXPECT_TRUE(std::regex_match(r.out, std::regex(R"(ksw-cli \d+\.\d+\.\d+ \(commit ([0-9a-f]{12}(-modified)?|unknown)\)\n)")))
        << r.out;
}

// The parts of a sweep, one after the other, are the whole sweep byte for byte: the same
// frequencies (not a sweep of each part's own range, whose steps round otherwise), the header
// once. At the default 2000 points and at 2001, linear and logarithmic, in parts of unequal size.
TEST(KswCli, PartsOfASweepMakeTheWholeSweep)
{
    for (const std::vector<std::string>& sweep :
         {std::vector<std::string>{"--sweep", "0:1000:2000"},
          {"--sweep", "0:1000:2001"},
          {"--sweep", "0.1:1000:2001", "--log"}}) {
        std::vector<std::string> args = {"--variant", "AB"};
        args.insert(args.end(), sweep.begin(), sweep.end());
        const CliResult whole = Cli(args);
        ASSERT_EQ(whole.status, 0) << whole.err;
        // 2000 points do not divide evenly by either number: 3 * 666 leaves 2 over and 7 * 285
        // leaves 5. Parts that drop or repeat a point at a boundary would make the joined text
        // differ.
        for (int parts : {3, 7}) {
            std::string joined;
            for (int part = 1; part <= parts; ++part) {
                std::vector<std::string> partArgs = args;
                partArgs.push_back("--part=" + std::to_string(part) + "/" + std::to_string(parts));
                const CliResult r = Cli(partArgs);
                ASSERT_EQ(r.status, 0) << r.err;
                // rfind with position 0 tests just the start of the text. The header must be there
                // for part 1 and absent from all later parts, or joining them would put headers
                // between the rows.
                EXPECT_EQ(r.out.rfind("w,", 0) == 0, part == 1) << part << "/" << parts;
                joined += r.out;
            }
            // Compared as a condition so that a failure prints the sweep and the number of parts
            // instead of two texts of some two thousand lines.
            EXPECT_TRUE(joined == whole.out) << sweep[1] << " in " << parts << " parts";
        }
    }
}

// The sweep prints the maxima of single runs at its frequencies.
TEST(KswCli, SweepPrintsTheMaximaOfSingleRuns)
{
    // Four points from 0 to 300 include both ends, so the step is 300 / 3 = 100 and the
    // frequencies are 0, 100, 200 and 300. These are exact in a double, which lets w be compared
    // without a tolerance below.
    const CliResult r = Cli({"--variant", "a1b", "--load", "Mk", "--sweep", "0:300:4"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "w,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk");
    for (int i = 1; i <= 4; ++i) {
        const double w = 100.0 * (i - 1);
        // Load 2 is "Mk", the one given to the sweep. The maxima carry no frequency, so field c of
        // the row, where field 0 is w, belongs to maxima[c - 1].
        const QuantityMaxima maxima = MaximaOf(DirectRun(Variant::A1B, 2, w));
        const auto fields = Fields(lines[i]);
        ASSERT_EQ(fields.size(), 9u);
        EXPECT_EQ(std::strtod(fields[0].c_str(), nullptr), w);
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(std::strtod(fields[c].c_str(), nullptr), maxima[c - 1]) << lines[i];
    }
}

// The first three bending resonances of the cantilever "A" lie below 1000 rad/s.
TEST(KswCli, ResonancesListsTheNaturalFrequencies)
{
    const CliResult r = Cli({"--resonances", "1:1000", "--points", "400"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    // The header and three frequencies. A missed or doubled resonance changes the count and stops
    // the test before the values are compared one by one.
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0], "w");
    const double expected[3] = {49.6253, 309.783, 860.831};
    for (int m = 0; m < 3; ++m)
        EXPECT_NEAR(std::strtod(lines[m + 1].c_str(), nullptr), expected[m], 1e-3) << lines[m + 1];
}

// --refine cuts every segment into K: the listing, the CSV and the sweep are those of the refined
// model, the listing with K times the lines.
TEST(KswCli, RefinePassesTheRefinementToEveryMode)
{
    ModelParams refined;
    refined.refine = 3;
    const FixedJointInputs defaults;
    // The same settings as in the call below: the refined parameters, default joints and the load
    // left at its default.
    VariantRuns runs(refined, defaults);
    runs.w = 40;
    const ResultTable Res = runs.Run(Variant::A2B).table;
    const CliResult listing = Cli({"--variant", "a2b", "--refine", "3", "--w", "40"});
    ASSERT_EQ(listing.status, 0) << listing.err;
    EXPECT_EQ(Lines(listing.out), ListingLines(Res, '.'));
    // Two heading lines, then the rows of two rods. The factor 3 applies to 80 and 120 but not to
    // the 4 rows added for each rod: 2 + 240 + 4 + 360 + 4 = 610. The CSV below has a single
    // header line and so 609.
    EXPECT_EQ(Lines(listing.out).size(), 2u + 3 * 80 + 4 + 3 * 120 + 4);

    const CliResult csv = Cli({"--variant", "a2b", "--refine", "3", "--w", "40", "--format", "csv"});
    EXPECT_EQ(Lines(csv.out).size(), 1u + 3 * 80 + 4 + 3 * 120 + 4);

    RunSettings settings;
    settings.params = refined;
    settings.variant = Variant::A2B;
    // The factory returns a function that makes an evaluator, hence the second pair of
    // parentheses. The evaluator gives the reference for a single frequency of the sweep.
    const ResponsePoint point = VariantEvaluatorFactory(settings)()->Evaluate(40);
    const CliResult sweep = Cli({"--variant", "a2b", "--refine", "3", "--sweep", "40:41:2"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    ASSERT_EQ(Lines(sweep.out).size(), 3u);
    EXPECT_EQ(std::strtod(Fields(Lines(sweep.out)[1])[1].c_str(), nullptr), point.maxima[0]);
}

// Every frequency listed as a resonance is a pole of the response at the loaded record: the
// runs just beside it compute and their responses have opposite signs.
TEST(KswCli, ListedResonancesArePolesOfTheResponse)
{
    const CliResult r = Cli({"--variant", "a2b", "--resonances", "0:20000"});
    ASSERT_EQ(r.status, 0) << r.err;

    RunSettings s;
    s.variant = Variant::A2B;
    const auto evaluator = VariantEvaluatorFactory(s)();
    const auto lines = Lines(r.out);
    // The header alone satisfies this. The loop then checks however many frequencies were listed
    // and does not demand a certain number.
    ASSERT_GE(lines.size(), 1u);
    for (size_t i = 1; i < lines.size(); ++i) {
        const double w = std::strtod(lines[i].c_str(), nullptr);
        // The distance is relative, so it grows with the frequency: at w = 20000 the two runs lie
        // 0.0002 rad/s to either side. It has to stay small enough that no other sign change falls
        // between them.
        const ResponsePoint below = evaluator->Evaluate(w * (1 - 1e-8));
        const ResponsePoint above = evaluator->Evaluate(w * (1 + 1e-8));
        // A failed run has no response whose sign could be compared, so this is checked before the
        // signs are.
        ASSERT_TRUE(below.ok && above.ok) << "a failed run listed as a resonance: " << lines[i];
        EXPECT_NE(std::signbit(below.drivingPoint), std::signbit(above.drivingPoint)) << lines[i];
    }
}

// A twisting moment drives none of them: by default nothing is listed, with --all every natural
// frequency with its two modes (the bending planes) and "not excited".
TEST(KswCli, ResonancesAllListsTheModesTheLoadDoesNotExcite)
{
    const CliResult quiet = Cli({"--resonances", "1:1000", "--load", "Mk"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    // The header is still printed when nothing is listed, and the call succeeds: an empty list is
    // a result, not an error.
    EXPECT_EQ(quiet.out, "w\n");
    const CliResult all = Cli({"--resonances", "1:1000", "--load", "Mk", "--all"});
    ASSERT_EQ(all.status, 0) << all.err;
    const auto lines = Lines(all.out);
    ASSERT_EQ(lines.size(), 4u) << all.out;
    EXPECT_EQ(lines[0], "w,modes,load");
    // The same three frequencies as under the default load. A natural frequency belongs to the
    // structure, and the load decides just whether it is excited.
    const double expected[3] = {49.6253, 309.783, 860.831};
    for (int m = 0; m < 3; ++m) {
        const auto fields = Fields(lines[m + 1]);
        ASSERT_EQ(fields.size(), 3u) << lines[m + 1];
        EXPECT_NEAR(std::strtod(fields[0].c_str(), nullptr), expected[m], 1e-3) << lines[m + 1];
        EXPECT_EQ(fields[1], "2");
        EXPECT_EQ(fields[2], "not excited");
    }
}

// Near 8803104.636 rad/s every run of "a3b" fails, so its natural frequencies cannot be counted
// there: the list holds every one around that stretch, which standard error names, and the
// call ends with status 1 rather than 0 with a list that may be short.
TEST(KswCli, ResonancesNameAStretchThatCannotBeCountedAndFail)
{
    const CliResult near = Cli({"--variant", "a3b", "--resonances", "8.7e6:8.9e6", "--all"});
    EXPECT_EQ(near.status, 1);
    EXPECT_NE(near.err.find("the natural frequencies cannot be counted"), std::string::npos)
        << near.err;
    EXPECT_NE(near.err.find("w = 8803104.6"), std::string::npos) << near.err;
    // The range ends below the failing stretch, so this call can count everything and gives the
    // list that the wider call must contain.
    const CliResult below = Cli({"--variant", "a3b", "--resonances", "8.7e6:8.8e6", "--all"});
    ASSERT_EQ(below.status, 0) << below.err;
    const auto lines = Lines(below.out);
    ASSERT_GT(lines.size(), 2u);
    // Starts at 1 to skip the header. The lines are compared as text, so both calls must print the
    // same digits although their ranges differ, and the newline keeps a number from matching the
    // beginning of a longer one.
    for (size_t k = 1; k < lines.size(); ++k)
        EXPECT_NE(near.out.find(lines[k] + '\n'), std::string::npos) << lines[k];
}

// A mode shape at a natural frequency as the table of --format, its scale on standard error.
TEST(KswCli, ModePrintsTheModeShapeAndSaysHowItIsScaled)
{
    const CliResult mode = Cli({"--mode", "309.78311", "--format", "csv"});
    ASSERT_EQ(mode.status, 0) << mode.err;
    EXPECT_NE(mode.err.find("mode 1 of 2 at w = 309.78311"), std::string::npos) << mode.err;
    EXPECT_NE(mode.err.find("largest translation of 1 m; the load drives it"), std::string::npos);
    const auto lines = Lines(mode.out);
    double largest = 0;
    // Field 3 is Wn, after rod, n and x. The absolute value is needed because the largest
    // deflection may be negative. The scaled maximum must be exactly 1, not merely close to it.
    for (size_t k = 1; k < lines.size(); ++k)
        largest = std::max(largest, std::fabs(std::strtod(Fields(lines[k])[3].c_str(), nullptr)));
    EXPECT_EQ(largest, 1.0);
    const CliResult other = Cli({"--mode", "309.78311:2"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(other.err.find("moves only in Wb and Vn"), std::string::npos) << other.err;
    // The argument is well formed, as K may go up to 1000, but this frequency has two modes; the
    // call therefore fails with status 1 and not with the 2 of a malformed argument. The same
    // holds for 400, which is no natural frequency.
    EXPECT_EQ(Cli({"--mode", "309.78311:3"}).status, 1);
    EXPECT_EQ(Cli({"--mode", "400"}).status, 1);
}

// One call that must fail. The name becomes part of the test's name, so it is limited to letters,
// digits and underscores; message is a piece of the expected error text, not all of it.
struct Failing {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
};

class FailingCall : public ::testing::TestWithParam<Failing> {};

// One line on stderr, nothing on stdout, a non-zero status.
TEST_P(FailingCall, ReportsOneMessage)
{
    const Failing& f = GetParam();
    const CliResult r = Cli(f.args);
    EXPECT_EQ(r.status, f.status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    // Position 0 limits the search to the start, so the program's name must open the message.
    EXPECT_EQ(r.err.rfind("ksw-cli: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(f.message), std::string::npos) << r.err;
}

// Status 2 marks arguments that are refused, status 1 valid calls whose runs all fail: 1e200
// squared is 1e400, beyond the largest double of about 1.8e308. Some limits come from the number
// format. Doubles near 1 lie 2.2e-16 apart, so 1 to 1.000000000000001 holds about six and not
// 1000; from 0 to 1e-321 there are some 200, fewer than the 2000 default points; 1 / 1e-320
// overflows; 3e9 exceeds a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Calls, FailingCall,
    ::testing::Values(
        Failing{"frequency_with_a_comma",
                {"--w", "1,5"},
                2,
                "--w: '1,5' is not a valid floating point value"},
        Failing{"frequency_empty", {"--w", ""}, 2, "'' is not a valid floating point value"},
        Failing{"mode_at_zero", {"--mode", "0"}, 2, "--mode needs a natural frequency above 0"},
        Failing{"mode_of_number_zero", {"--mode", "309:0"}, 2,
                "--mode: K must be a whole number from 1 to 1000, not '0'"},
        Failing{"mode_with_three_fields", {"--mode", "1:2:3"}, 2,
                "--mode needs W or W:K, not '1:2:3'"},
        Failing{"mode_with_w", {"--mode", "309", "--w", "5"}, 2,
                "--mode excludes --w, --sweep and --resonances"},
        Failing{"frequency_nan", {"--w", "nan"}, 2, "'nan' is not a valid floating point value"},
        Failing{"frequency_missing", {"--variant", "AB", "--w"}, 2, "--w needs a value"},
        Failing{"unknown_option", {"--speed", "3"}, 2, "unknown option '--speed'"},
        Failing{"stray_argument", {"AB"}, 2, "unexpected argument 'AB'"},
        Failing{"option_twice", {"--w", "1", "--w", "2"}, 2, "--w is given twice"},
        Failing{"unknown_variant",
                {"--variant", "ab"},
                2,
                "--variant must be one of A|B|AB|A+B|a1b|a2b|a3b, not 'ab'"},
        Failing{"unknown_load", {"--load", "Qb"}, 2, "--load must be one of Qn|Mb|Mk|Qk"},
        Failing{"unknown_format", {"--format", "xml"}, 2, "--format must be one of listing|csv"},
        Failing{"hinge_of_five_digits", {"--hinge", "11100"}, 2, "--hinge needs six digits"},
        Failing{"hinge_of_other_digits", {"--hinge", "111002"}, 2, "not '111002'"},
        Failing{"refine_0", {"--refine", "0"}, 2, "--refine must be a whole number from 1 to 16"},
        Failing{"refine_17", {"--refine", "17"}, 2, "not '17'"},
        Failing{"refine_fraction", {"--refine", "2.5"}, 2, "not '2.5'"},
        Failing{"refine_malformed", {"--refine", "k"}, 2, "--refine: 'k' is not a valid"},
        Failing{"link_of_five_values",
                {"--link2", "1,0,0,1,1"},
                2,
                "--link2 needs six compliances separated by commas"},
        Failing{"link_value_malformed",
                {"--link1", "1,0,0,1,1,x"},
                2,
                "--link1: 'x' is not a valid floating point value"},
        Failing{"solver_overflow", {"--w", "1e300"}, 1, "A at w = 1e+300: Floating point"},
        Failing{"failed_run_names_w_to_the_last_digit",
                {"--w", "1.0000000000000002e300"},
                1,
                "A at w = 1.0000000000000002e+300: Floating point"},
        Failing{"resonances_where_every_run_overflows",
                {"--resonances", "1e200:1e201"},
                1,
                "A: no frequency could be computed: Floating point overflow"},
        Failing{"sweep_where_every_run_overflows",
                {"--sweep", "1e200:1e201:3"},
                1,
                "A: no frequency could be computed: Floating point overflow"},
        Failing{"sweep_without_count", {"--sweep", "0:10"}, 2, "--sweep needs FROM:TO:N"},
        Failing{"sweep_of_one_point", {"--sweep", "0:10:1"}, 2, "whole number from 2"},
        Failing{"sweep_downwards", {"--sweep", "10:0:5"}, 2, "--sweep: The range must run"},
        Failing{"log_sweep_ratio_beyond_the_largest_double",
                {"--sweep", "1e-320:1:5", "--log"},
                2,
                "--sweep: The ratio of the higher to the lower frequency is too large"},
        Failing{"sweep_points_not_distinct",
                {"--sweep", "1:1.000000000000001:1000"},
                2,
                "--sweep: The range is too narrow for 1000 distinct frequencies"},
        Failing{"resonances_points_not_distinct",
                {"--resonances", "0:1e-321"},
                2,
                "--resonances: The range is too narrow for 2000 distinct frequencies"},
        Failing{"sweep_count_beyond_int",
                {"--sweep", "0:1000:1e10"},
                2,
                "--sweep: The number of points must be a whole number from 2 to 1000000, not '1e10'"},
        Failing{"points_beyond_int",
                {"--resonances", "0:1000", "--points", "3e9"},
                2,
                "--points: The number of points must be a whole number from 2 to 1000000"},
        Failing{"points_below_int",
                {"--resonances", "0:1000", "--points", "-3e9"},
                2,
                "not '-3e9'"},
        Failing{"output_without_name", {"--output", ""}, 2, "--output needs a file name"},
        Failing{"value_after_the_equals_sign_missing", {"--output="}, 2, "--output needs a value"},
        Failing{"value_after_the_equals_sign_malformed",
                {"--w=1,5"},
                2,
                "--w: '1,5' is not a valid floating point value"},
        Failing{"option_after_the_end_of_options", {"--", "--w", "5"}, 2,
                "unexpected argument '--w'"},
        Failing{"part_without_sweep", {"--part", "1/2"}, 2, "--part belongs to --sweep"},
        Failing{"part_beyond_its_count", {"--sweep", "0:10:5", "--part", "3/2"}, 2,
                "--part needs I/J, whole numbers with 1 <= I <= J, not '3/2'"},
        Failing{"part_zero", {"--sweep", "0:10:5", "--part", "0/2"}, 2, "not '0/2'"},
        Failing{"part_beyond_int", {"--sweep", "0:10:5", "--part", "1/3e9"}, 2, "not '1/3e9'"},
        Failing{"part_malformed", {"--sweep", "0:10:5", "--part", "1/x"}, 2,
                "--part: 'x' is not a valid floating point value"},
        Failing{"parts_beyond_the_points", {"--sweep", "0:10:5", "--part", "1/6"}, 2,
                "--part: a sweep of 5 frequencies has at most 5 parts, not 6"},
        Failing{"log_sweep_from_zero", {"--sweep", "0:10:5", "--log"}, 2, "must start above 0"},
        Failing{"log_without_sweep", {"--log"}, 2, "--log belongs to --sweep"},
        Failing{"sweep_and_frequency", {"--sweep", "0:10:5", "--w", "3"}, 2, "belong to a single run"},
        Failing{"sweep_and_resonances",
                {"--sweep", "0:10:5", "--resonances", "0:10"},
                2,
                "exclude each other"},
        Failing{"points_without_resonances", {"--points", "50"}, 2, "--points belongs to"},
        Failing{"young_negative",
                {"--young", "-2"},
                2,
                "--young: Eo must be a finite number above 0 (N/m^2), not -2"},
        Failing{"area_zero", {"--area", "0"}, 2, "--area: So must be a finite number above 0"},
        Failing{"amplitude_negative", {"--amplitude", "-999"}, 2, "--amplitude: Q must be"},
        Failing{"density_beyond_the_largest_double",
                {"--density", "1e400"},
                2,
                "--density: '1e400' is not a valid floating point value"},
        Failing{"inertia_twice", {"--inertia", "1", "--inertia", "2"}, 2, "--inertia is given twice"},
        Failing{"shear_missing", {"--shear"}, 2, "--shear needs a value"},
        Failing{"all_without_resonances", {"--all"}, 2, "--all belongs to --resonances"},
        Failing{"all_twice", {"--resonances", "0:10", "--all", "--all"}, 2, "--all is given twice"},
        // The response depends on w² only: one rule for every frequency given.
        Failing{"frequency_negative",
                {"--w", "-5"},
                2,
                "--w: a frequency must be 0 or above (rad/s), not '-5'"},
        Failing{"frequency_barely_negative", {"--w", "-4.9e-324"}, 2, "not '-4.9e-324'"},
        Failing{"sweep_from_negative",
                {"--sweep", "-1e308:1e308:5"},
                2,
                "--sweep: a frequency must be 0 or above (rad/s), not '-1e308'"},
        Failing{"sweep_to_negative",
                {"--sweep", "0:-10:5"},
                2,
                "--sweep: a frequency must be 0 or above (rad/s), not '-10'"},
        Failing{"resonances_from_negative",
                {"--resonances", "-1:5"},
                2,
                "--resonances: a frequency must be 0 or above (rad/s), not '-1'"},
        Failing{"resonances_to_negative",
                {"--resonances", "0:-5"},
                2,
                "--resonances: a frequency must be 0 or above (rad/s), not '-5'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A frequency of 0 written with a minus sign is 0.
TEST(KswCli, NegativeZeroIsAFrequencyOfZero)
{
    // Each pair is the same call with and without the sign. Equal output also means that the sign
    // does not reappear, for instance as "-0" in the w column of the sweep.
    for (const auto& [zero, minusZero] :
         {std::pair<std::vector<std::string>, std::vector<std::string>>{{"--w", "0"}, {"--w", "-0"}},
          {{"--sweep", "0:10:3"}, {"--sweep", "-0:10:3"}},
          {{"--resonances", "0:400"}, {"--resonances", "-0.0:400"}}}) {
        const CliResult expected = Cli(zero), r = Cli(minusZero);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected.out) << minusZero[1];
    }
}

// Every option that quotes its value in a message, given the worst a shell passes: 120 kB, a
// newline in it. The message stays one short line and still shows where the value begins.
TEST(KswCli, MessagesQuoteAHugeValueShortAndOnOneLine)
{
    std::string huge(120000, 'x');
    huge[10] = '\n';
    // The message shows 60 characters of the value: ten x, the newline and 49 more x. The newline
    // is written as a backslash and an n, which keeps the message on one line, and an ellipsis
    // marks the cut.
    const std::string shown = "xxxxxxxxxx\\n" + std::string(49, 'x') + "…";
    // The huge value is tried as a whole argument, as one field of a range and, in the last call,
    // as a stray argument without an option.
    const std::vector<std::vector<std::string>> calls = {
        {"--variant", huge}, {"--load", huge},    {"--format", huge},  {"--w", huge},
        {"--hinge", huge},   {"--link1", huge},   {"--sweep", huge},   {"--resonances", huge},
        {"--refine", huge},  {"--young", huge},   {"--resonances", "0:1", "--points", huge},
        {"--sweep", huge + ":1:2"}, {huge},
    };
    for (const auto& args : calls) {
        // In the last call args[0] is the huge value itself, so the trace is cut to 20 characters.
        SCOPED_TRACE(args[0].substr(0, 20));
        const CliResult r = Cli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 200u) << r.err.substr(0, 300);
        EXPECT_NE(r.err.find("'" + shown + "'"), std::string::npos) << r.err.substr(0, 300);
    }
    // The two dashes count towards the 60 characters, so two x fewer fit. The 5 bytes removed from
    // shown are these two and the ellipsis, which takes three bytes in UTF-8; it is then put back
    // in front of the closing quote.
    const CliResult unknown = Cli({"--" + huge});
    EXPECT_EQ(unknown.err, "ksw-cli: unknown option '--" + shown.substr(0, shown.size() - 5) +
                               "…' (see ksw-cli --help)\n");
}

// A file name is quoted as any other value, only longer: a path of 120 kB with a newline in it,
// whether it is written or read.
TEST(KswCli, MessagesQuoteAHugeFileNameShortAndOnOneLine)
{
    const std::string huge = "/nonexistent/a\nb/" + std::string(120000, 'x');
    // File names are cut at 240 characters. The beginning of the path, with its newline counted as
    // one, has 17, which leaves 223 x before the ellipsis.
    const std::string shown = "/nonexistent/a\\nb/" + std::string(240 - 17, 'x') + "…";
    for (const auto& args : {std::vector<std::string>{"--output", huge}, {"--batch", huge}}) {
        const CliResult r = Cli(args);
        EXPECT_EQ(r.status, 1);
        const std::string head = "ksw-cli: The file \"" + shown + "\" could not be " +
                                 (args[0] == "--batch" ? "read" : "written") + ": ";
        EXPECT_EQ(r.err.substr(0, head.size()), head);
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err; // the reason after it is the system's
    }
    // With a short path nothing is cut and the system's reason is known, so here the whole message
    // can be compared.
    const CliResult missing = Cli({"--batch", "/nonexistent/a\nb"});
    EXPECT_EQ(missing.err, "ksw-cli: The file \"/nonexistent/a\\nb\" could not be read: No such "
                           "file or directory\n");
}

// What each mode prints; the sweep at the default 2000 points (some 200 kB).
const std::vector<std::vector<std::string>> EveryMode = {
    {"--variant", "a2b", "--w", "120"},
    {"--variant", "AB", "--format", "csv", "--w", "333.5"},
    {"--variant", "A", "--sweep", "0:1000:2000"},
    {"--resonances", "0:1000", "--points", "200"},
};

// Reads in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// --output replaces the file by exactly what standard output would show.
TEST(KswCliOutput, WritesTheSameBytesAsStandardOutput)
{
    // A writable array and not a string literal, because mkdtemp replaces the six X in place with
    // the name it created.
    char folder[] = "/tmp/ksw-cli-output-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/result.csv";
    for (const auto& mode : EveryMode) {
        SCOPED_TRACE(mode[1] + " " + mode[3]);
        // The temporary stream is closed at the end of this statement, so the old content is in
        // the file before the command line replaces it.
        std::ofstream(path) << "an older, longer file that is replaced whole\n";
        std::vector<std::string> args = mode;
        args.insert(args.end(), {"--output", path});
        const CliResult written = Cli(args);
        ASSERT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(written.out, "");
        EXPECT_EQ(written.err, "");
        // The same call without --output supplies the expected bytes, so a change in a mode's
        // format needs no change here.
        const CliResult printed = Cli(mode);
        ASSERT_EQ(printed.status, 0);
        EXPECT_EQ(ReadFile(path), printed.out);
    }
    std::filesystem::remove_all(folder);
}

// On a full disk every mode fails with one line naming the file and the reason, and the old file
// stays byte for byte.
TEST(KswCliOutput, AFullDiskLeavesTheOldFileAndSaysWhy)
{
    FullDisk disk;
    // Where no such disk can be set up the test is skipped with the reason, so a missing
    // precondition does not count as a failure.
    if (!disk.Mounted())
        GTEST_SKIP() << "no full disk to try: " << disk.Why();
    const std::string old = "w,Wn\n1,2\n";
    // The old file has to be stored before Fill takes the remaining space; afterwards there would
    // be no room for it.
    disk.Keep("old.csv", old);
    disk.Fill();
    for (const auto& mode : EveryMode) {
        SCOPED_TRACE(mode[1] + " " + mode[3]);
        std::vector<std::string> args = mode;
        args.insert(args.end(), {"--output", disk.Path("old.csv")});
        const CliResult r = Cli(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "ksw-cli: The file \"" + disk.Path("old.csv") +
                             "\" could not be written: No space left on device\n");
        EXPECT_EQ(disk.Read("old.csv"), old);
        // The folder holds the old file and the filler and nothing else, so no partly written file
        // is left behind. This also gives the next mode the same starting state, as the disk is
        // filled just once.
        EXPECT_EQ(disk.Names(), (std::set<std::string>{"old.csv", FullDisk::Filler}));
    }
}

// A stream that takes nothing, as standard output on a full device.
class RefusingBuffer : public std::streambuf {
protected:
    // Both functions are overridden because a stream passes single characters to overflow and
    // blocks to xsputn. The buffer has no storage of its own, so the first write fails at once and
    // not at a later flush.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(KswCliOutput, AFailedStandardOutputFailsTheCall)
{
    for (const auto& args : {EveryMode[0], EveryMode[1], std::vector<std::string>{"--help"}}) {
        SCOPED_TRACE(args[0] + " " + args.back());
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        // RunCli is called directly because the test has to supply the output stream itself. The
        // mode's own work succeeds here, so the status 1 comes from the writing alone.
        EXPECT_EQ(RunCli(args, out, err), 1);
        EXPECT_EQ(err.str(), "ksw-cli: standard output could not be written\n");
    }
}

// The real standard output on a full device: its buffer fails only when flushed.
TEST(KswCliOutputDeathTest, StandardOutputOnAFullDeviceFails)
{
    for (const auto& args : {std::vector<std::string>{"--help"}, EveryMode[0]}) {
        // The block runs in a child process, so redirecting stdout there leaves the test's own
        // output intact. Status 99 tells a failed redirection from the expected 1, and the pattern
        // is matched against what the child wrote to standard error.
        EXPECT_EXIT(
            {
                if (!std::freopen("/dev/full", "w", stdout))
                    std::exit(99);
                std::exit(RunCli(args, std::cout, std::cerr));
            },
            ::testing::ExitedWithCode(1),
            "^ksw-cli: standard output could not be written: No space left on device\n$")
            << args[0];
    }
}

// A frequency of a sweep whose run failed is named so that it reads back exactly (the sweep's
// other point computes, so the sweep as a whole succeeds).
TEST(KswCli, SweepNamesAFailedFrequencyToTheLastDigit)
{
    // Two points are the ends of the range themselves, so the second frequency is exactly the
    // number given. It differs from 1e300 in the last digit alone; a message with fewer digits
    // would name another frequency.
    const CliResult r = Cli({"--sweep", "100:1.0000000000000002e300:2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("ksw-cli: w = 1.0000000000000002e+300: "), std::string::npos) << r.err;
}

} // namespace
