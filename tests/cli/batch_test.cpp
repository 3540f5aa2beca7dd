// ksw-cli --batch: one result per line of the input, in its order; bad lines get their own error
// and the batch goes on; a case computes exactly what the command line computes.

#include "FullDisk.h"

#include "cli/Batch.h"
#include "cli/CliMain.h"
#include "cli/LineReader.h"
#include "model/ResultTable.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using nlohmann::json;

// A file for the test's lifetime.
class TempFile {
public:
    // mkstemp creates the file and leaves it open; that descriptor is closed at once because the
    // bytes go in through a stream of their own. The stream is a temporary, so it is flushed and
    // closed before the constructor returns and the program under test can read the whole input.
    // Without an argument the file exists but is empty, which suits an output target.
    explicit TempFile(const std::string& bytes = "")
    {
        // mkstemp writes the chosen name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/ksw-batch-XXXXXX";
        const int fd = mkstemp(name);
        close(fd);
        path_ = name;
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }
    // Opens the path anew on every call, so it sees what is there now, even if the program has put
    // another file under the same name.
    std::string Read() const
    {
        std::ifstream file(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

private:
    std::string path_;
};

// What one batch left behind: its exit status, its output parsed line by line, and its error text
// unparsed so that tests can compare it whole.
struct BatchRun {
    int status;
    std::vector<json> results;
    std::string err;
};

// json::parse throws on a line that is not JSON, so a garbled result fails the test instead of
// being skipped. Empty text gives an empty vector. Parsed objects compare without regard to key
// order; a test of the order has to read the raw text.
std::vector<json> ResultsOf(const std::string& text)
{
    std::vector<json> results;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        results.push_back(json::parse(line));
    return results;
}

// Runs the batch in this process on a temporary file that outlives the call. The empty second
// argument names no output file, so the results land in the stream and can be parsed from there.
BatchRun Batch(const std::string& input, int threads = 0)
{
    const TempFile file(input);
    std::ostringstream out, err;
    const int status = RunBatch(file.Path(), "", threads, out, err);
    return {status, ResultsOf(out.str()), err.str()};
}

// Ends every line with a newline, the last one too, so the number of lines in the input equals the
// size of the vector.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

// The largest amplitudes of a run made directly.
json DirectMaxima(Variant variant, int qm, double w, const ModelParams& params = {},
                  const FixedJointInputs& joints = {})
{
    // A new VariantRuns for every call, so nothing from an earlier run can colour the numbers the
    // batch is compared with.
    VariantRuns runs(params, joints);
    // The index counts load kinds as the cases here use them: 0 goes with lines that give no
    // "load", 1 with "Mb", 2 with "Mk".
    runs.load = LoadKindAt(qm);
    runs.w = w;
    const QuantityMaxima direct = runs.Run(variant).maxima;
    // The order must match the order of the maxima array: the name at q labels direct[q]. Two
    // names swapped here would make correct batch results look wrong.
    const char* names[8] = {"Wn", "Vb", "Mb", "Nn", "Mk", "Vk", "Wk", "Nk"};
    json maxima = json::object();
    for (int q = 0; q < 8; ++q)
        maxima[names[q]] = direct[q];
    return maxima;
}

// The name appears in the trace when a check fails. The error is matched as a substring, since the
// full message may also quote the line or give a position.
struct BadLine {
    const char* name;
    std::string line;
    const char* error; // a part of the message
};

// Every kind of bad line, each between good ones.
const std::vector<BadLine> BadLines = {
    {"not_json", "{\"variant\": \"A\", ", "the line is not JSON"},
    {"not_an_object", "[\"A\", 5]", "a case must be a JSON object, not array"},
    {"not_utf8", "{\"variant\": \"\xff\"}", "ill-formed UTF-8"},
    {"unknown_variant", "{\"variant\": \"C\"}", "--variant must be one of A|B|AB|A+B|a1b|a2b|a3b, not 'C'"},
    {"unknown_key", "{\"speed\": 3}", "unknown option '--speed'"},
    {"key_twice", "{\"w\": 1, \"w\": 2}", "\"w\" is given twice"},
    {"key_of_the_command_line", "{\"output\": \"x.csv\"}", "\"output\" belongs to the command line"},
    {"malformed_number", "{\"w\": \"1,5\"}", "--w: '1,5' is not a valid floating point value"},
    {"number_beyond_double", "{\"w\": 1e400}", "number overflow"},
    {"value_of_a_wrong_kind", "{\"w\": [1]}", "\"w\" needs a string or a number, not [1]"},
    {"flag_not_a_boolean", "{\"table\": 1}", "\"table\" needs true or false, not 1"},
    {"all_not_a_boolean", "{\"resonances\": \"0:10\", \"all\": \"--help\"}",
     "\"all\" needs true or false, not \"--help\""},
    {"id_an_object", "{\"id\": {\"n\": 1}, \"w\": 5}", "\"id\" needs a string or a number, not {\"n\":1}"},
    {"id_an_array", "{\"id\": [1], \"w\": 5}", "\"id\" needs a string or a number, not [1]"},
    {"id_a_boolean", "{\"id\": true, \"w\": 5}", "\"id\" needs a string or a number, not true"},
    {"id_null", "{\"id\": null, \"w\": 5}", "\"id\" needs a string or a number, not null"},
    {"negative_frequency", "{\"w\": -5}", "--w: a frequency must be 0 or above (rad/s), not '-5'"},
    {"negative_sweep", "{\"sweep\": \"-10:10:5\"}", "--sweep: a frequency must be 0 or above"},
    {"negative_resonances", "{\"resonances\": \"-1:5\"}",
     "--resonances: a frequency must be 0 or above (rad/s), not '-1'"},
    {"huge_value_with_a_newline", "{\"variant\": \"A\\n" + std::string(120000, 'B') + "\"}",
     "not 'A\\nBBBBBBBBBB"},
    {"huge_key", "{\"" + std::string(120000, 'k') + "\": 1}", "unknown option '--kkkkkkkk"},
    {"huge_unterminated_string", "{\"variant\": \"" + std::string(120000, 'A'),
     "last read: '\"AAAAAAAAAA"},
    {"negative_young", "{\"young\": -2.1e11}", "--young: Eo must be a finite number above 0"},
    {"zero_area", "{\"area\": 0}", "--area: So must be a finite number above 0"},
    {"bad_sweep", "{\"sweep\": \"10:0:5\"}", "--sweep: The range must run"},
    {"table_of_a_sweep", "{\"sweep\": \"0:10:5\", \"table\": true}", "\"table\" belongs to a single run"},
    {"link_of_five", "{\"variant\": \"a1b\", \"link1\": [1, 0, 0, 1, 1]}", "--link1 needs six"},
    {"failing_run", "{\"w\": 1e300}", "A at w = 1e+300: Floating point overflow"},
    {"deeply_nested", std::string(400000, '[') + std::string(400000, ']'),
     "a case must be a JSON object, not array"},
    {"too_long", "{\"w\": \"" + std::string(LineReader::MaxLine, '1') + "\"}",
     "the line is longer than 1048576 bytes"},
};

// The parameter is the number of threads handed to the batch.
class BatchThreads : public ::testing::TestWithParam<int> {};

// Good and bad lines: the results in the input's order, each bad line with its message, each
// good one with the maxima of its run.
TEST_P(BatchThreads, GivesEveryLineItsOwnResultInOrder)
{
    // A good line goes before every bad one and one more closes the input. N bad lines thus make
    // 2N + 1 lines, with the good ones at even indices and the bad ones at odd indices.
    const std::string good = "{\"variant\": \"a2b\", \"load\": \"Mb\", \"w\": 120}";
    std::vector<std::string> lines;
    for (const BadLine& bad : BadLines) {
        lines.push_back(good);
        lines.push_back(bad.line);
    }
    lines.push_back(good);
    const BatchRun r = Batch(Lines(lines), GetParam());

    // One failed line is enough for status 1, although the good lines still have their results.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ksw-cli: " + std::to_string(BadLines.size()) + " of " +
                         std::to_string(lines.size()) + " lines failed\n");
    // An assertion that stops the test, because the loop below indexes the results by the number
    // of input lines.
    ASSERT_EQ(r.results.size(), lines.size());
    const json maxima = DirectMaxima(Variant::A2B, 1, 120);
    for (size_t i = 0; i < lines.size(); ++i) {
        const json& result = r.results[i];
        EXPECT_EQ(result.at("line"), i + 1);
        if (i % 2 == 0) {
            // Compares the whole object, so a stray extra key in a good result fails as well as a
            // wrong number.
            EXPECT_EQ(result, (json{{"line", i + 1}, {"maxima", maxima}}));
            continue;
        }
        // Index 3, for example, is the second bad line: 3 / 2 = 1.
        const BadLine& bad = BadLines[i / 2];
        SCOPED_TRACE(bad.name);
        // Exactly "line" and "error". This also means that an "id" of a wrong kind is reported in
        // the message but not echoed as a key.
        ASSERT_EQ(result.size(), 2u) << result;
        const std::string error = result.at("error");
        EXPECT_NE(error.find(bad.error), std::string::npos) << error;
        // A quote of the line stays short and on one line, however long the line.
        EXPECT_LT(error.size(), 400u) << error.substr(0, 500);
        EXPECT_EQ(error.find('\n'), std::string::npos) << error.substr(0, 500);
    }
}

// One worker takes the lines in turn; three may finish them in another order, and the output must
// still follow the input.
INSTANTIATE_TEST_SUITE_P(OneAndSeveral, BatchThreads, ::testing::Values(1, 3));

// Blank lines, an editor's last newline among them, hold no case: no result, no failure, and
// "line" still counts the input's lines.
TEST(Batch, SkipsBlankLinesAndCountsThem)
{
    const std::string good = "{\"variant\": \"a2b\", \"load\": \"Mb\", \"w\": 120}";
    // By input line: 1 is empty, 2 holds a case, 3 and 4 are white space, 5 is the bad case with a
    // carriage return at its end, 6 is empty, 7 holds a case, 8 and 9 are blank. So the results
    // carry 2, 5 and 7.
    const BatchRun r = Batch("\n" + good + "\n  \t\r\n\f\v\n{\"w\": \"x\"}\r\n\n" + good + "\n\n \n");
    EXPECT_EQ(r.status, 1);
    // The total counts cases, not input lines: 3 here, though the input has nine lines.
    EXPECT_EQ(r.err, "ksw-cli: 1 of 3 lines failed\n");
    ASSERT_EQ(r.results.size(), 3u);
    const json maxima = DirectMaxima(Variant::A2B, 1, 120);
    EXPECT_EQ(r.results[0], (json{{"line", 2}, {"maxima", maxima}}));
    EXPECT_EQ(r.results[1].at("line"), 5);
    EXPECT_TRUE(r.results[1].contains("error"));
    EXPECT_EQ(r.results[2], (json{{"line", 7}, {"maxima", maxima}}));

    // An empty file, a lone newline, and white space whose last line has no newline: a batch
    // without a case succeeds silently.
    for (const std::string& blank : {std::string(), std::string("\n"), std::string("\n \n\t\r\n  ")}) {
        const BatchRun none = Batch(blank);
        EXPECT_EQ(none.status, 0) << none.err;
        EXPECT_EQ(none.err, "");
        EXPECT_TRUE(none.results.empty());
    }
}

// A case's "id" comes back right after "line", as the line wrote it, whether the case runs, is
// refused or fails in its run, so that results split over machines join their cases.
TEST(Batch, EchoesTheIdOfEachCase)
{
    struct IdCase {
        std::string id;   // as the line writes it
        std::string echo; // as the result writes it
    };
    // The value is kept, not its spelling: the escaped letter returns as UTF-8 bytes and 2.5e-3 as
    // 0.0025. 18446744073709551615 is the largest unsigned 64-bit integer; passing through a
    // double would round it.
    const std::vector<IdCase> ids = {
        {"\"case-7\"", "\"case-7\""},
        {"\"k\\u00e4se \\\"7\\\"\\n\"", "\"k\xC3\xA4se \\\"7\\\"\\n\""},
        {"\"\"", "\"\""},
        {"7", "7"},
        {"-3", "-3"},
        {"18446744073709551615", "18446744073709551615"},
        {"1.5", "1.5"},
        {"2.5e-3", "0.0025"},
    };
    // In this order: a case that runs, one refused before running, and one that fails while
    // running.
    const std::vector<std::string> rest = {"\"w\": 5", "\"variant\": \"C\"", "\"w\": 1e300"};
    std::vector<std::string> lines;
    // The ids form the outer loop, so line i belongs to ids[i / 3] and rest[i % 3]. Index 7, for
    // example, is the third id with the unknown variant.
    for (const IdCase& c : ids)
        for (const std::string& r : rest)
            lines.push_back("{\"id\": " + c.id + ", " + r + "}");
    const TempFile file(Lines(lines));
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(file.Path(), "", 2, out, err), 1);
    // The raw text is read here because a parsed object no longer tells whether "id" came right
    // after "line".
    std::istringstream results(out.str());
    std::string result;
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(std::getline(results, result));
        // The comma at the end closes the id, so an echo of 75 would not pass for 7.
        const std::string head =
            "{\"line\":" + std::to_string(i + 1) + ",\"id\":" + ids[i / rest.size()].echo + ",";
        EXPECT_EQ(result.substr(0, head.size()), head) << lines[i];
        EXPECT_EQ(json::parse(result).contains("error"), i % rest.size() != 0) << result;
    }
}

// A case's "part" is --part: the parts' points, one after the other, are the whole sweep's.
TEST(Batch, PartsOfASweepMakeTheWholeSweep)
{
    // The first case is the whole sweep, the other two its halves. 2001 points do not divide
    // evenly, so the seam between the parts is tested too: the first gets 1000 points and the
    // second the remaining 1001.
    const BatchRun r = Batch(Lines({"{\"sweep\": \"0:1000:2001\", \"variant\": \"AB\"}",
                                    "{\"sweep\": \"0:1000:2001\", \"variant\": \"AB\", \"part\": \"1/2\"}",
                                    "{\"sweep\": \"0:1000:2001\", \"variant\": \"AB\", \"part\": \"2/2\"}"}));
    ASSERT_EQ(r.results.size(), 3u);
    json joined = r.results[1]["sweep"];
    for (const json& point : r.results[2]["sweep"])
        joined.push_back(point);
    EXPECT_EQ(r.results[1]["sweep"].size(), 1000u);
    // A plain truth check, so a failure does not print thousands of points.
    EXPECT_TRUE(joined == r.results[0]["sweep"]);
}

// "all" lists every natural frequency, excited or not, with its modes, as --all does.
TEST(Batch, AllListsEveryNaturalFrequency)
{
    // The same search with "all" on and off, then "all" on a case without a search, which must be
    // refused.
    const BatchRun r = Batch(Lines({"{\"resonances\": \"1:1000\", \"load\": \"Mk\", \"all\": true}",
                                    "{\"resonances\": \"1:1000\", \"load\": \"Mk\", \"all\": false}",
                                    "{\"w\": 5, \"all\": true}"}));
    ASSERT_EQ(r.results.size(), 3u);
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"--resonances", "1:1000", "--load", "Mk", "--all"}, out, err), 0);
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line); // w,modes,load
    json expected = json::array();
    while (std::getline(lines, line)) {
        // Splits a row at its two commas. In "12.5,1,not excited" they stand at 4 and 6; strtod
        // stops at the first, stoi at the second, and the rest is the load text.
        const size_t comma = line.find(','), second = line.find(',', comma + 1);
        expected.push_back({{"w", std::strtod(line.c_str(), nullptr)},
                            {"modes", std::stoi(line.substr(comma + 1))},
                            {"load", line.substr(second + 1)}});
    }
    // Fixes the number of frequencies, so that two empty lists cannot agree and pass.
    ASSERT_EQ(expected.size(), 3u);
    const json& found = r.results[0].at("natural_frequencies");
    ASSERT_EQ(found.size(), expected.size()) << found;
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].at("w").get<double>(), expected[i].at("w").get<double>(),
                    1e-13 * expected[i].at("w").get<double>()); // the command line prints 15 digits
        EXPECT_EQ(found[i].at("modes"), expected[i].at("modes"));
        EXPECT_EQ(found[i].at("load"), "not excited");
    }
    // With "all" false the key is "resonances" and the list is empty: this load excites none of
    // the three frequencies found above.
    EXPECT_EQ(r.results[1], (json{{"line", 2}, {"resonances", json::array()}}));
    EXPECT_NE(r.results[2].at("error").get<std::string>().find("--all belongs to --resonances"),
              std::string::npos);
}

// A study of 10 000 lines with a bad one now and then, as a user runs it: every result in its
// place, with the numbers of its own case.
TEST(Batch, TenThousandLinesWithSomeBadOnes)
{
    const int count = 10000;
    std::vector<std::string> lines;
    std::vector<int> bad;
    for (int i = 1; i <= count; ++i) {
        // Tested before the multiples of 250. The two cannot meet here, as 101 and 250 first share
        // the multiple 25250.
        if (i % 101 == 0) {
            // Cutting to 100 bytes keeps the input small and leaves the long entries unterminated,
            // hence still bad. The index moves through the table as i grows, so the bad lines
            // differ in kind.
            lines.push_back(BadLines[i % BadLines.size()].line.substr(0, 100));
            bad.push_back(i);
        } else if (i % 250 == 0)
            lines.push_back("{\"variant\": \"a3b\", \"w\": 90, \"young\": " +
                            std::to_string(1e11 + i) + "}");
        else
            lines.push_back("{\"variant\": \"A\", \"w\": 0, \"amplitude\": " + std::to_string(i) +
                            "}");
    }
    const BatchRun r = Batch(Lines(lines));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ksw-cli: " + std::to_string(bad.size()) + " of 10000 lines failed\n");
    ASSERT_EQ(r.results.size(), static_cast<size_t>(count));

    // The deflection under a static load of 1, computed once; the static cases below are compared
    // with multiples of it.
    const json unitLoad = DirectMaxima(Variant::A, 0, 0, [] {
        ModelParams p;
        p.Q = 1;
        return p;
    }());
    size_t nextBad = 0;
    for (int i = 1; i <= count; ++i) {
        const json& result = r.results[i - 1];
        ASSERT_EQ(result.at("line"), i);
        // The bad numbers were stored in rising order, so one cursor that moves on at each hit is
        // enough.
        const bool isBad = nextBad < bad.size() && bad[nextBad] == i;
        ASSERT_EQ(result.contains("error"), isBad) << result;
        if (isBad) {
            ++nextBad;
            continue;
        }
        // The branches must follow the order in which the lines were built, or a result would be
        // checked against the wrong case.
        if (i % 250 == 0) {
            ModelParams p;
            p.Eo = 1e11 + i;
            EXPECT_EQ(result.at("maxima"), DirectMaxima(Variant::A3B, 0, 90, p)) << "line " << i;
            continue;
        }
        // A static load of i N: i times the deflection of 1 N, to rounding.
        const double Wn = result.at("maxima").at("Wn");
        // The allowance grows with the load: 5e-9 at i = 5000.
        EXPECT_NEAR(Wn, i * unitLoad.at("Wn").get<double>(), 1e-12 * i) << "line " << i;
    }
}

// The parameters of a case, every one of them, change its run exactly as the command line's
// options do: the same table, sweep and resonances to the last bit.
TEST(Batch, CasesComputeExactlyWhatTheCommandLineComputes)
{
    // The same six values twice, as JSON members here and as arguments below. A change to one must
    // be made in the other.
    const std::string params = "\"area\": 0.004, \"inertia\": 3e-8, \"young\": 7e10, "
                               "\"shear\": 2.6e10, \"density\": 2700, \"amplitude\": 12.5";
    const std::vector<std::string> options = {"--area",    "0.004", "--inertia", "3e-8",
                                              "--young",   "7e10",  "--shear",   "2.6e10",
                                              "--density", "2700",  "--amplitude", "12.5"};
    // One case for each mode: a single run with its table, a sweep, and a resonance search.
    // "link1" is given once as an array and once as a string, so both forms are compared with the
    // same option.
    const BatchRun r = Batch(Lines({
        "{\"variant\": \"a2b\", \"load\": \"Mk\", \"w\": 90, \"table\": true, " + params + "}",
        "{\"variant\": \"A+B\", \"hinge\": \"101100\", \"link1\": [0.5, 0, 0, 2, 1e-3, 1], "
        "\"sweep\": \"1:2000:7\", \"log\": true, " + params + "}",
        "{\"variant\": \"a1b\", \"link1\": \"0.5,0,0,2,1e-3,1\", \"resonances\": \"1:1000\", "
        "\"points\": 300, " + params + "}",
    }));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.results.size(), 3u);

    // Runs the command line with the shared options added, drops the header and turns every field
    // into a double. This works for the three outputs read here because their columns are numeric.
    auto cli = [&](std::vector<std::string> args) {
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(args, out, err), 0) << err.str();
        std::vector<std::vector<double>> rows;
        std::istringstream lines(out.str());
        std::string line;
        std::getline(lines, line); // the header
        while (std::getline(lines, line)) {
            std::vector<double> row;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');)
                row.push_back(std::strtod(field.c_str(), nullptr));
            rows.push_back(row);
        }
        return rows;
    };

    const json& single = r.results[0];
    const auto table = cli({"--variant", "a2b", "--load", "Mk", "--w", "90", "--format", "csv"});
    EXPECT_EQ(single.at("table").at("columns"),
              json({"rod", "n", "x", "Wn", "Vb", "Mb", "Nn", "Mk", "Vk", "Wk", "Nk"}));
    // Exact equality is possible because the CSV numbers read back as the same doubles. The
    // resonances are printed shorter and need the tolerance further down.
    EXPECT_EQ(single.at("table").at("rows").get<std::vector<std::vector<double>>>(), table);

    const auto sweep = cli({"--variant", "A+B", "--hinge", "101100", "--link1", "0.5,0,0,2,1e-3,1",
                            "--sweep", "1:2000:7", "--log"});
    const json& points = r.results[1].at("sweep");
    ASSERT_EQ(points.size(), sweep.size());
    for (size_t i = 0; i < sweep.size(); ++i) {
        // Builds the row in the CSV's column order, the frequency first and then the eight
        // amplitudes.
        std::vector<double> row = {points[i].at("w").get<double>()};
        for (const char* q : {"Wn", "Vb", "Mb", "Nn", "Mk", "Vk", "Wk", "Nk"})
            row.push_back(points[i].at("maxima").at(q));
        EXPECT_EQ(row, sweep[i]);
    }

    const auto resonances = cli({"--variant", "a1b", "--link1", "0.5,0,0,2,1e-3,1", "--resonances",
                                 "1:1000", "--points", "300"});
    const auto found = r.results[2].at("resonances").get<std::vector<double>>();
    ASSERT_EQ(found.size(), resonances.size());
    // Without this an empty list on both sides would pass, as the loop below would check nothing.
    ASSERT_FALSE(found.empty());
    for (size_t i = 0; i < found.size(); ++i) // the command line prints 15 digits
        EXPECT_NEAR(found[i], resonances[i][0], 1e-13 * found[i]);
}

// A worker keeps its solver from line to line: every line of one worker, after other structures,
// other model parameters, other joints and a failed run, gives what a fresh solver gives.
TEST(Batch, AWorkersKeptSolverGivesEachLineWhatAFreshOneGives)
{
    ModelParams refined;
    refined.refine = 3;
    ModelParams aluminium;
    aluminium.Po = 2700;
    aluminium.Eo = 7e10;
    FixedJointInputs link;
    // The six numbers stand in the order of the "link1" array in the case that uses them.
    link.compliances[0] = {0.5, 1e-3, 2, 0, 1, 3};
    FixedJointInputs hinge;
    hinge.hinge = {true, true, true, true, true, true};
    struct Line {
        std::string text;
        json expected; // null: the run fails
    };
    // The order is the test. Each line changes something the solver might have kept: structure,
    // refinement, joints or material. The a1b line without a link follows one with a link, and the
    // last line repeats the first after everything else, the failed run included.
    const std::vector<Line> lines = {
        {"{\"variant\": \"a3b\", \"w\": 150}", DirectMaxima(Variant::A3B, 0, 150)},
        {"{\"variant\": \"A\", \"load\": \"Mb\", \"refine\": 3, \"w\": 40}",
         DirectMaxima(Variant::A, 1, 40, refined)},
        {"{\"variant\": \"a3b\", \"w\": 8803104.636}", nullptr},
        {"{\"variant\": \"a1b\", \"link1\": [0.5, 1e-3, 2, 0, 1, 3], \"w\": 40}",
         DirectMaxima(Variant::A1B, 0, 40, {}, link)},
        {"{\"variant\": \"AB\", \"density\": 2700, \"young\": 7e10, \"w\": 75}",
         DirectMaxima(Variant::AB, 0, 75, aluminium)},
        {"{\"variant\": \"A+B\", \"hinge\": \"111111\", \"load\": \"Mk\", \"w\": 50}",
         DirectMaxima(Variant::AplusB, 2, 50, {}, hinge)},
        {"{\"variant\": \"a1b\", \"w\": 40}", DirectMaxima(Variant::A1B, 0, 40)},
        {"{\"variant\": \"a3b\", \"w\": 150}", DirectMaxima(Variant::A3B, 0, 150)},
    };
    std::vector<std::string> texts;
    for (const Line& line : lines)
        texts.push_back(line.text);
    // A single thread, so every line passes through the same worker.
    const BatchRun r = Batch(Lines(texts), 1);
    ASSERT_EQ(r.results.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].expected.is_null())
            EXPECT_TRUE(r.results[i].contains("error")) << r.results[i];
        else
            EXPECT_EQ(r.results[i].at("maxima"), lines[i].expected) << lines[i].text;
    }
}

// --output takes the very bytes standard output would show; --batch - reads standard input.
TEST(Batch, WritesTheSameToAFileAndReadsStandardInput)
{
    const TempFile input(Lines({"{\"variant\": \"AB\", \"w\": 33.25}", "{\"w\": \"x\"}",
                                "{\"variant\": \"A\", \"sweep\": \"0:1000:2000\"}"}));
    std::ostringstream printed, err;
    EXPECT_EQ(RunCli({"--batch", input.Path()}, printed, err), 1);
    EXPECT_EQ(ResultsOf(printed.str()).size(), 3u);

    // The old text would show up in the comparison below if the results were appended to it.
    const TempFile output("an older, longer file that is replaced whole\n");
    std::ostringstream none, err2;
    EXPECT_EQ(RunCli({"--batch", input.Path(), "--output", output.Path()}, none, err2), 1);
    EXPECT_EQ(none.str(), "");
    EXPECT_EQ(err2.str(), "ksw-cli: 1 of 3 lines failed\n");
    EXPECT_EQ(output.Read(), printed.str());

    const TempFile fromStdin;
    // The child process puts the input file in place of its standard input; status 99 would mean
    // that this step failed. std::exit does not destroy local objects, so the child leaves the
    // temporary files for the parent to read and remove.
    EXPECT_EXIT(
        {
            if (!std::freopen(input.Path().c_str(), "r", stdin))
                std::exit(99);
            std::exit(RunCli({"--batch", "-", "--output", fromStdin.Path()}, std::cout, std::cerr));
        },
        ::testing::ExitedWithCode(1), "^ksw-cli: 1 of 3 lines failed\n$");
    EXPECT_EQ(fromStdin.Read(), printed.str());
}

// The old results must survive a failed write untouched, and nothing half-written may stay beside
// them.
TEST(Batch, AFullDiskLeavesTheOldFileAndSaysWhy)
{
    FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no full disk to try: " << disk.Why();
    const std::string old = "{\"line\":1,\"error\":\"old\"}\n";
    // The old file has to be stored before the disk is filled, while there is still room for it.
    disk.Keep("old.jsonl", old);
    disk.Fill();
    // Results of some 200 kB: beyond the disk whether it refuses the first block or the last.
    const TempFile input(Lines({"{\"w\": 5}", "{\"sweep\": \"0:1000:2000\"}", "{\"w\": 6}"}));
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"--batch", input.Path(), "--output", disk.Path("old.jsonl")}, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "ksw-cli: The file \"" + disk.Path("old.jsonl") +
                             "\" could not be written: No space left on device\n");
    EXPECT_EQ(disk.Read("old.jsonl"), old);
    // Just the old file and the filler: any temporary file made for the new results is gone again.
    EXPECT_EQ(disk.Names(), (std::set<std::string>{"old.jsonl", FullDisk::Filler}));
}

// Standard output on a full device stops the batch, even while standard input stays open with
// no further line: the batch does not wait for input it no longer needs.
TEST(BatchDeathTest, AFullStandardOutputStopsTheBatchWithoutWaitingForInput)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const std::string line = "{\"variant\": \"A\", \"w\": 10}\n";
    // One short line fits into the pipe's buffer, so this write does not block although nobody
    // reads yet.
    ASSERT_EQ(write(pipeEnds[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    // The write end of the pipe stays open, so the child sees one line and then no end of input; a
    // batch that asked for more would hang here. /dev/full refuses every write for lack of space,
    // which makes the output fail.
    EXPECT_EXIT(
        {
            dup2(pipeEnds[0], STDIN_FILENO);
            if (!std::freopen("/dev/full", "w", stdout))
                std::exit(99);
            std::exit(RunCli({"--batch", "-"}, std::cout, std::cerr));
        },
        ::testing::ExitedWithCode(1),
        "^ksw-cli: standard output could not be written: No space left on device\n$");
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// Input errors give status 1, unlike the status 2 of a wrong command line. The second half uses a
// directory, which can be opened but not read, and checks that the output file is not touched even
// then.
TEST(Batch, InputThatCannotBeReadIsNamed)
{
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"--batch", "/nonexistent/cases.jsonl"}, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "ksw-cli: The file \"/nonexistent/cases.jsonl\" could not be read: No "
                         "such file or directory\n");

    const TempFile output("kept\n");
    std::ostringstream out2, err2;
    EXPECT_EQ(RunCli({"--batch", "/tmp", "--output", output.Path()}, out2, err2), 1);
    EXPECT_EQ(err2.str(), "ksw-cli: The file \"/tmp\" could not be read: Is a directory\n");
    EXPECT_EQ(output.Read(), "kept\n");
}

// Another option after --batch, one before it, a bare flag, and an empty file name: each is a
// usage error with status 2, and the message has to mention --batch.
TEST(Batch, TakesOnlyTheOutputBesideIt)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--batch", "x", "--w", "5"}, {"--variant", "A", "--batch", "x"},
          {"--batch", "x", "--log"}, {"--batch", ""}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(args, out, err), 2) << args[2];
        EXPECT_NE(err.str().find("--batch"), std::string::npos) << err.str();
    }
}

} // namespace
