#include "cli/CliMain.h"

#include "model/ResultTable.h"

#include "model/VariantRuns.h"
#include "display/ListingText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CliResult {
    int status;
    std::string out, err;
};

CliResult Cli(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (char ch : line)
        ch == ',' ? fields.emplace_back() : fields.back() += ch;
    return fields;
}

// The same run made directly, as the reference of the printed table.
ResultTable DirectRun(int variant, int qm, double w, const FixedJointInputs& joints = {})
{
    const ModelParams params;
    VariantRuns runs(params, joints);
    runs.QM = qm;
    runs.w = w;
    runs.Run(variant);
    return runs.Res;
}

const char* const VariantNames[7] = {"A", "B", "AB", "A+B", "a1b", "a2b", "a3b"};
const char* const LoadNames[4] = {"Qn", "Mb", "Mk", "Qk"};

class EveryStructure : public ::testing::TestWithParam<int> {};

// The listing is the listing window's text with a full stop, for every load kind.
TEST_P(EveryStructure, PrintsTheListingOfEachLoadKind)
{
    const int variant = GetParam();
    for (int qm = 0; qm < 4; ++qm) {
        SCOPED_TRACE(LoadNames[qm]);
        const CliResult r =
            Cli({"--variant", VariantNames[variant], "--load", LoadNames[qm], "--w", "12.5"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Lines(r.out), ListingLines(DirectRun(variant, qm, 12.5), '.'));
    }
}

// The CSV rows carry every value so that it reads back to the very double of the table.
TEST_P(EveryStructure, PrintsCsvThatReadsBackExactly)
{
    const int variant = GetParam();
    const CliResult r = Cli({"--format", "csv", "--variant", VariantNames[variant], "--w", "150"});
    ASSERT_EQ(r.status, 0) << r.err;
    const ResultTable Res = DirectRun(variant, 0, 150);

    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), static_cast<size_t>(Res.H()));
    EXPECT_EQ(lines[0], "rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk");
    int rod = 1;
    for (int i = 1; i < Res.H(); ++i) {
        const std::vector<std::string> f = Fields(lines[i]);
        ASSERT_EQ(f.size(), 11u) << lines[i];
        if (i > 1 && Res.col[ResNum][i] == 0)
            rod = 2;
        EXPECT_EQ(f[0], std::to_string(rod));
        EXPECT_EQ(f[1], std::to_string(static_cast<int>(Res.col[ResNum][i])));
        for (int c = ResX; c <= ResNk; ++c)
            EXPECT_EQ(std::strtod(f[2 + c].c_str(), nullptr), Res.col[c][i])
                << "row " << i << ", field " << f[2 + c];
    }
    EXPECT_EQ(rod, variant <= VariantB ? 1 : 2);
}

const char* const TestNames[7] = {"A", "B", "AB", "A_plus_B", "a1b", "a2b", "a3b"};

INSTANTIATE_TEST_SUITE_P(Variants, EveryStructure, ::testing::Range(0, 7),
                         [](const auto& info) { return std::string(TestNames[info.param]); });

// The joint options reach the run: a hinge and links read as the dialogs would be.
TEST(KswCli, PassesHingeAndLinksToTheRun)
{
    FixedJointInputs joints;
    joints.hinge = {true, false, true, true, false, false};
    joints.compliances[0] = {0.5, 0, 0, 2, 1e-3, 1};
    joints.compliances[1] = {0, 0, 0, 0, 0, 0};
    joints.compliances[2] = {1, 1, 1, 1, 1, 1};
    for (int variant : {VariantAplusB, VariantA3B}) {
        const CliResult r =
            Cli({"--hinge", "101100", "--link1", "0.5,0,0,2,1e-3,1", "--link2", "0,0,0,0,0,0",
                 "--link3", "1,1,1,1,1,1", "--variant", VariantNames[variant]});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Lines(r.out), ListingLines(DirectRun(variant, 0, 0, joints), '.'));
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
          "rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// The sweep prints the maxima of single runs at its frequencies.
TEST(KswCli, SweepPrintsTheMaximaOfSingleRuns)
{
    const CliResult r = Cli({"--variant", "a1b", "--load", "Mk", "--sweep", "0:300:4"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "w,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk");
    for (int i = 1; i <= 4; ++i) {
        const double w = 100.0 * (i - 1);
        ResultTable Res = DirectRun(4, 2, w);
        ComputeMaxima(Res);
        const auto fields = Fields(lines[i]);
        ASSERT_EQ(fields.size(), 9u);
        EXPECT_EQ(std::strtod(fields[0].c_str(), nullptr), w);
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(std::strtod(fields[c].c_str(), nullptr), Res.col[c][0]) << lines[i];
    }
}

// The first three bending resonances of the cantilever "A" lie below 1000 rad/s.
TEST(KswCli, ResonancesListsTheNaturalFrequencies)
{
    const CliResult r = Cli({"--resonances", "1:1000", "--points", "400"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0], "w");
    const double expected[3] = {49.6253, 309.783, 860.831};
    for (int m = 0; m < 3; ++m)
        EXPECT_NEAR(std::strtod(lines[m + 1].c_str(), nullptr), expected[m], 1e-3) << lines[m + 1];
}

// A twisting moment drives none of them: by default nothing is listed, with --all every natural
// frequency with its two modes (the bending planes) and "not excited".
TEST(KswCli, ResonancesAllListsTheModesTheLoadDoesNotExcite)
{
    const CliResult quiet = Cli({"--resonances", "1:1000", "--load", "Mk"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "w\n");
    const CliResult all = Cli({"--resonances", "1:1000", "--load", "Mk", "--all"});
    ASSERT_EQ(all.status, 0) << all.err;
    const auto lines = Lines(all.out);
    ASSERT_EQ(lines.size(), 4u) << all.out;
    EXPECT_EQ(lines[0], "w,modes,load");
    const double expected[3] = {49.6253, 309.783, 860.831};
    for (int m = 0; m < 3; ++m) {
        const auto fields = Fields(lines[m + 1]);
        ASSERT_EQ(fields.size(), 3u) << lines[m + 1];
        EXPECT_NEAR(std::strtod(fields[0].c_str(), nullptr), expected[m], 1e-3) << lines[m + 1];
        EXPECT_EQ(fields[1], "2");
        EXPECT_EQ(fields[2], "not excited");
    }
}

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
    EXPECT_EQ(r.err.rfind("ksw-cli: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(f.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FailingCall,
    ::testing::Values(
        Failing{"frequency_with_a_comma",
                {"--w", "1,5"},
                2,
                "--w: '1,5' is not a valid floating point value"},
        Failing{"frequency_empty", {"--w", ""}, 2, "'' is not a valid floating point value"},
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
        Failing{"link_of_five_values",
                {"--link2", "1,0,0,1,1"},
                2,
                "--link2 needs six compliances separated by commas"},
        Failing{"link_value_malformed",
                {"--link1", "1,0,0,1,1,x"},
                2,
                "--link1: 'x' is not a valid floating point value"},
        Failing{"solver_overflow", {"--w", "1e300"}, 1, "A at w = 1e+300: Floating point"},
        Failing{"sweep_without_count", {"--sweep", "0:10"}, 2, "--sweep needs FROM:TO:N"},
        Failing{"sweep_of_one_point", {"--sweep", "0:10:1"}, 2, "whole number from 2"},
        Failing{"sweep_downwards", {"--sweep", "10:0:5"}, 2, "--sweep: The range must run"},
        Failing{"log_sweep_from_zero", {"--sweep", "0:10:5", "--log"}, 2, "must start above 0"},
        Failing{"log_without_sweep", {"--log"}, 2, "--log belongs to --sweep"},
        Failing{"sweep_and_frequency", {"--sweep", "0:10:5", "--w", "3"}, 2, "belong to a single run"},
        Failing{"sweep_and_resonances",
                {"--sweep", "0:10:5", "--resonances", "0:10"},
                2,
                "exclude each other"},
        Failing{"points_without_resonances", {"--points", "50"}, 2, "--points belongs to"},
        Failing{"all_without_resonances", {"--all"}, 2, "--all belongs to --resonances"},
        Failing{"all_twice", {"--resonances", "0:10", "--all", "--all"}, 2, "--all is given twice"},
        Failing{"resonances_below_zero", {"--resonances", "-5:10"}, 2, "counted from FROM >= 0"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
