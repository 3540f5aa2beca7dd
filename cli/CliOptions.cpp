/*
 * Turns the words of a command line into a CliOptions, or throws CliUsageError with one message.
 * OptionList is the one table behind both parsing and help: AddOptions hands its entries to CLI11,
 * whose callbacks convert each text through the small readers above and note the option's name in
 * a set. The later steps use that set to tell a value that was given from one left at its default.
 * ParseCliArguments then refuses leftover words, checks how the options combine, and only at the
 * end reads a structure file, because what is overridden in it depends on the whole command line.
 */
#include "cli/CliOptions.h"

#include "display/NumberText.h"
#include "display/QuotedInput.h"
#include "model/EditableParams.h"
#include "model/StructureFileReader.h"
#include "model/StructureOverrides.h"
#include "model/Structures.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <tuple>

namespace {

// The order matters: the setter of --format takes index 0 as the listing and any other index as
// CSV.
constexpr const char* FormatNames[2] = {"listing", "csv"};

// The user's text as a message quotes it: short, on one line.
std::string Quoted(const std::string& text)
{
    return "'" + QuotedInput(text) + "'";
}

// The names of the structures and of the load kinds, as their descriptions give them.
template <typename Described>
std::array<const char*, std::tuple_size_v<Described>> NamesOf(const Described& descriptions)
{
    // Entry i names description i, so an index found in this array also picks from AllVariants or
    // AllLoadKinds, which must keep the same order. The array holds pointers, not copies, so the
    // texts must outlive it.
    std::array<const char*, std::tuple_size_v<Described>> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = descriptions[i].name;
    return names;
}

// Returns the position of the exact, case-sensitive match. With FormatNames, "csv" gives 1, while
// "CSV" throws a message that lists listing|csv. Since a value that matches nothing throws,
// callers can use the result as an index without checking it.
template <typename Names>
int ChoiceIndex(const Names& names, const std::string& option, const std::string& value)
{
    const auto found = std::find(std::begin(names), std::end(names), value);
    if (found == std::end(names)) {
        std::string choices;
        for (const char* name : names)
            choices += choices.empty() ? name : std::string("|") + name;
        throw CliUsageError(option + " must be one of " + choices + ", not " + Quoted(value));
    }
    return static_cast<int>(found - std::begin(names));
}

// The separator is fixed to the full stop, whatever the user's locale. A ConversionError becomes a
// usage error with the option's name in front, so the message says which value was wrong.
double Number(const std::string& option, const std::string& text)
{
    try {
        return TextToFloat(text, '.');
    } catch (const ConversionError& error) {
        throw CliUsageError(option + ": " + error.what());
    }
}

// The digit's position is the component and '1' sets its box: 111000 sets the first three and
// clears the last three. Length and characters are checked together before the loop, so value[c]
// stays in range, and "11100" or "11100x" throws.
std::array<bool, 6> Hinge(const std::string& value)
{
    std::array<bool, 6> boxes{};
    const bool digits = value.size() == 6 && value.find_first_not_of("01") == std::string::npos;
    if (!digits)
        throw CliUsageError("--hinge needs six digits 0 or 1 (Nk, Nn, Nb, Mk, Mn, Mb), not " +
                            Quoted(value));
    for (int c = 0; c < 6; ++c)
        boxes[c] = value[c] == '1';
    return boxes;
}

// Keeps empty fields, so n separators give n + 1 fields: "5:" gives "5" and "". The vector starts
// with one empty field, which makes back() valid from the first character and turns an empty value
// into one empty field. Callers rely on this when they check the number of fields.
std::vector<std::string> Split(const std::string& value, char separator)
{
    std::vector<std::string> fields(1);
    for (char ch : value) {
        if (ch == separator)
            fields.emplace_back();
        else
            fields.back() += ch;
    }
    return fields;
}

std::array<double, 6> Compliances(const std::string& option, const std::string& value)
{
    // The count is checked before any field is read, so fields[r] exists for all six. An empty
    // field counts: "1,,3,4,5,6" passes this check and its second field goes to Number as empty
    // text.
    const std::vector<std::string> fields = Split(value, ',');
    if (fields.size() != 6)
        throw CliUsageError(option + " needs six compliances separated by commas, not " +
                            Quoted(value));
    std::array<double, 6> compliances{};
    for (int r = 0; r < 6; ++r)
        compliances[r] = Number(option, fields[r]);
    return compliances;
}

// FROM:TO or FROM:TO:N, numbers with the full stop.
std::vector<std::string> Fields(const std::string& option, const std::string& value, size_t count)
{
    // Callers ask for 3 fields or 2, the only two forms the message can name. The fields come back
    // as text, since a frequency and a count are read by different rules.
    const std::vector<std::string> fields = Split(value, ':');
    if (fields.size() != count)
        throw CliUsageError(option + " needs " + (count == 3 ? "FROM:TO:N" : "FROM:TO") + ", not " +
                            Quoted(value));
    return fields;
}

// The response depends on w² only, so a negative frequency tells nothing a positive one does not:
// every frequency given is 0 or above.
double Frequency(const std::string& option, const std::string& text)
{
    const double w = Number(option, text);
    if (w < 0)
        throw CliUsageError(option + ": a frequency must be 0 or above (rad/s), not " +
                            Quoted(text));
    return w;
}

// The text is read as a double and SweepPointCount decides whether that is a usable count. Its
// invalid_argument is rethrown with the option's name and the text as typed. Both --sweep and
// --points go through here.
int Count(const std::string& option, const std::string& text)
{
    const double n = Number(option, text);
    try {
        return SweepPointCount(n);
    } catch (const std::invalid_argument& error) {
        throw CliUsageError(option + ": " + error.what() + ", not " + Quoted(text));
    }
}

int Refinement(const std::string& option, const std::string& text)
{
    // The test is written as a negated range so that NaN, which fails every comparison, is refused
    // as well. A value such as 2.5 is in range but converts to 2, differs from it and is refused
    // too.
    const double k = Number(option, text);
    // The range first: converting a number outside int's range would be undefined.
    if (!(k >= 1 && k <= MaxRefinement) || k != static_cast<int>(k))
        throw CliUsageError(option + " must be a whole number from 1 to " +
                            std::to_string(MaxRefinement) + ", not " + Quoted(text));
    return static_cast<int>(k);
}

// Leaves the rule for the value to CheckParamValue and only turns its ModelParamError into a usage
// error that names the option.
double ParamValue(const std::string& option, const EditableParam& param, const std::string& text)
{
    const double value = Number(option, text);
    try {
        CheckParamValue(param, value);
    } catch (const ModelParamError& error) {
        throw CliUsageError(option + ": " + error.what());
    }
    return value;
}

// I/J: part I of J, 1 <= I <= J (J no more than the sweep's points, checked with the sweep).
std::pair<int, int> Part(const std::string& option, const std::string& value)
{
    // In whole, 0 marks a value that is not a whole number from 1 up, and it is also what a wrong
    // number of fields gives. One test below therefore covers every bad form: 2/4 gives {2, 4},
    // while 3/2, 2.5/4 and 1/2/3 all throw. Text that is no number at all throws earlier, from
    // Number.
    const std::vector<std::string> f = Split(value, '/');
    auto whole = [&](const std::string& text) {
        const double n = f.size() == 2 ? Number(option, text) : 0;
        // The range first: converting a number outside int's range would be undefined.
        return n >= 1 && n <= INT_MAX && n == static_cast<int>(n) ? static_cast<int>(n) : 0;
    };
    const int part = whole(f[0]), parts = f.size() == 2 ? whole(f[1]) : 0;
    if (part == 0 || parts == 0 || part > parts)
        throw CliUsageError(option + " needs I/J, whole numbers with 1 <= I <= J, not " +
                            Quoted(value));
    return {part, parts};
}

// The options that describe one of the seven structures, which a structure file describes itself.
const char* const NotForAFile[] = {"--variant", "--hinge", "--link1", "--link2", "--link3"};

// Must run after the whole command line is read, since options come in any order. The names in
// seen are needed because o.mode alone cannot show a conflict: --sweep, --resonances and --mode
// each overwrite it and the last one wins. The exclusions between them are therefore tested by
// name first, and the checks after them can trust o.mode. The first rule broken gives the message.
void CheckCombination(const CliOptions& o, const std::set<std::string>& seen)
{
    // What counts is that the option was given, not its value: --variant A is refused here
    // although A is the default.
    if (seen.count("--structure"))
        for (const char* option : NotForAFile)
            if (seen.count(option))
                throw CliUsageError(std::string(option) +
                                    " does not apply to a structure file, whose rods and joints "
                                    "are its own: give it in the file");
    // A set's count is 0 or 1, so the size allowed is 1 for --batch alone and 2 with --output.
    // --batch with --w also has size 2, but the limit is then 1, so it throws. --help and
    // --version are never in seen and do not disturb the sum.
    if (seen.count("--batch") && seen.size() > 1 + seen.count("--output"))
        throw CliUsageError("--batch takes every other value from its cases; only --output goes "
                            "with it");
    if (seen.count("--sweep") && seen.count("--resonances"))
        throw CliUsageError("--sweep and --resonances exclude each other");
    // --mode stores its frequency in o.run.w, the field --w writes, so with both given the later
    // one would silently win.
    if (seen.count("--mode") &&
        (seen.count("--sweep") || seen.count("--resonances") || seen.count("--w")))
        throw CliUsageError("--mode excludes --w, --sweep and --resonances");
    // A mode shape is let through because its table is printed in the chosen --format; --w
    // together with --mode was already refused above.
    if (o.mode != CliMode::Single && o.mode != CliMode::ModeShape &&
        (seen.count("--w") || seen.count("--format")))
        throw CliUsageError(
            "--w and --format belong to a single run, not to --sweep or --resonances");
    if (o.sweep.logarithmic && o.mode != CliMode::Sweep)
        throw CliUsageError("--log belongs to --sweep");
    if (seen.count("--part") && o.mode != CliMode::Sweep)
        throw CliUsageError("--part belongs to --sweep");
    if (seen.count("--points") && o.mode != CliMode::Resonances)
        throw CliUsageError("--points belongs to --resonances");
    if (o.allModes && o.mode != CliMode::Resonances)
        throw CliUsageError("--all belongs to --resonances");
    // Frequency accepts 0, which is a valid load frequency but not a mode to look for, so --mode 0
    // is refused only here.
    if (o.mode == CliMode::ModeShape && !(o.run.w > 0))
        throw CliUsageError("--mode needs a natural frequency above 0");
    // The range can be checked only now, because --log or --points may come after the option they
    // change. --resonances does not set o.sweep.points, so its range is checked with the scan's
    // points and linear spacing: 1:1000 with --points 500 is checked as {1, 1000, 500, false}.
    if (o.mode == CliMode::Sweep || o.mode == CliMode::Resonances) {
        try {
            CheckSweepRange(o.mode == CliMode::Sweep
                                ? o.sweep
                                : SweepRange{o.sweep.from, o.sweep.to, o.scanPoints, false});
        } catch (const std::invalid_argument& error) {
            throw CliUsageError(std::string(o.mode == CliMode::Sweep ? "--sweep" : "--resonances") +
                                ": " + error.what());
        }
    }
    if (o.parts > o.sweep.points && o.mode == CliMode::Sweep)
        throw CliUsageError("--part: a sweep of " + std::to_string(o.sweep.points) +
                            " frequencies has at most " + std::to_string(o.sweep.points) +
                            " parts, not " + std::to_string(o.parts));
}

// One option of the command line, the one description that the parser and --help read.
struct CliOption {
    std::string name;  // "--w"; CLI11's list of names: "-h,--help"
    std::string value; // the value as --help names it: "W"; empty for a flag
    std::string help;  // what it does, one paragraph
    // Reads the option's value (empty for a flag) into the options; throws CliUsageError.
    std::function<void(CliOptions&, const std::string& option, const std::string& value)> set;
};

// "A|B|AB|..."
template <typename Names> std::string Choices(const Names& names)
{
    // The first name goes in bare and each later one with a bar before it, so FormatNames gives
    // "listing|csv".
    std::string text;
    for (const char* name : names)
        text += text.empty() ? name : std::string("|") + name;
    return text;
}

// The order of the entries is the order --help prints them in. An entry with an empty value text
// becomes a flag, any other an option that takes a value. The setters hold no reference to a
// CliOptions but are handed one, so a list can be built for help alone. The entries for the links
// and for the model's parameters are built in loops between the fixed blocks.
std::vector<CliOption> OptionList()
{
    using O = CliOptions;
    using S = const std::string&;
    std::vector<CliOption> list = {
        {"--variant", Choices(NamesOf(Structures)), "the structure (default A)",
         [](O& o, S option, S v) { o.run.variant = AllVariants[ChoiceIndex(NamesOf(Structures), option, v)]; }},
        {"--structure", "FILE",
         "instead of --variant: the structure of FILE, a structure file (JSON with comments: rods "
         "in space, supports, joints, masses, absorbers and loads; see the README). --area, "
         "--inertia, --young, --shear and --density replace the file's model defaults (a rod "
         "with a value of its own keeps it), --load sets the kind of every load of the file and "
         "--amplitude its amplitude, its sign kept; --variant, --hinge and --link1..3 do not "
         "apply. The listing names each rod above its lines, the CSV's rod is its number in the "
         "file. A file that cannot be read or breaks a rule is named on standard error with the "
         "line, column and key of the fault, exit status 2",
         [](O& o, S, S v) {
             // An empty name, as from --structure=, must be refused: ParseCliArguments takes an
             // empty structureFile to mean that no file was given. The file is not opened here,
             // because options that override its values may still follow.
             if (v.empty())
                 throw CliUsageError("--structure needs a file name");
             o.structureFile = v;
         }},
        {"--load", Choices(NamesOf(LoadKinds)),
         "the harmonic load of amplitude Q (--amplitude): a force along n, a moment about b, a "
         "moment about k, a force along k (default Qn)",
         [](O& o, S option, S v) { o.run.load = AllLoadKinds[ChoiceIndex(NamesOf(LoadKinds), option, v)]; }},
        {"--w", "W", "circular frequency of the load, rad/s, 0 or above (default 0)",
         [](O& o, S option, S v) { o.run.w = Frequency(option, v); }},
        {"--hinge", "DDDDDD",
         "the hinge of A+B: one digit each for Nk, Nn, Nb, Mk, Mn, Mb, 1 transmitted, 0 released "
         "(default 111000)",
         [](O& o, S, S v) { o.run.joints.hinge = Hinge(v); }},
    };
    // A default-constructed object supplies the values in the help text, so a changed default
    // shows there without an edit here.
    const FixedJointInputs joints;
    for (int link = 0; link < 3; ++link) {
        std::string defaults;
        for (double c : joints.compliances[link])
            defaults += (defaults.empty() ? "" : ",") + RoundTripText(c);
        // link counts from 0 and the option's name from 1, so link 0 is --link1. The setter
        // captures link by value because the loop variable is gone by the time the setter runs.
        list.push_back(
            {"--link" + std::to_string(link + 1), "c1,c2,c3,c4,c5,c6",
             (link == 0 ? "compliances of link 1 for Wk, Wn, Wb, Vk, Vn, Vb (default " + defaults +
                              "); a1b reads link 1, a2b links 1 and 2, a3b links 1 to 3"
                        : "link " + std::to_string(link + 1) + " (default " + defaults + ")"),
             [link](O& o, S option, S v) { o.run.joints.compliances[link] = Compliances(option, v); }});
    }
    const std::vector<CliOption> more = {
        {"--refine", "K",
         "cut every segment of every rod into K equal ones, K from 1 to " +
             std::to_string(MaxRefinement) +
             " (default 1: 80 segments per length L); the listing then has K times the lines",
         [](O& o, S option, S v) { o.run.params.refine = Refinement(option, v); }},
        {"--format", Choices(FormatNames),
         "listing: the lines of the program's result listing; csv: the header "
         "rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk and one row per record in full precision (default "
         "listing)",
         [](O& o, S option, S v) {
             o.format = ChoiceIndex(FormatNames, option, v) == 0 ? CliFormat::Listing : CliFormat::Csv;
         }},
        {"--sweep", "FROM:TO:N",
         "instead of one run: the frequency response, N frequencies from FROM to TO rad/s (0 <= "
         "FROM <= TO; --log: logarithmic spacing), printed as CSV w,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk with "
         "the largest amplitudes over the structure; a frequency whose run fails keeps its line "
         "with empty amplitudes and is named on standard error",
         [](O& o, S option, S v) {
             // 1:1000:500 gives from 1, to 1000 and 500 points. Whether FROM and TO fit together
             // is left to CheckCombination, which also knows about --log.
             const auto f = Fields(option, v, 3);
             o.mode = CliMode::Sweep;
             o.sweep.from = Frequency(option, f[0]);
             o.sweep.to = Frequency(option, f[1]);
             o.sweep.points = Count(option, f[2]);
         }},
        {"--log", "", "with --sweep: logarithmic spacing (FROM above 0)",
         [](O& o, S, S) { o.sweep.logarithmic = true; }},
        {"--part", "I/J",
         "with --sweep: only the I-th of J contiguous parts of its N frequencies (the same "
         "frequencies as the whole sweep), the header in part 1 only, so that the J outputs "
         "one after the other are the whole sweep's byte for byte",
         [](O& o, S option, S v) { std::tie(o.part, o.parts) = Part(option, v); }},
        {"--resonances", "FROM:TO",
         "instead of one run: the natural frequencies between FROM and TO rad/s (0 <= FROM <= "
         "TO) that the load excites, one per line, each located to a relative width of 1e-9 or "
         "finer; they are counted from the solver's elimination, so none is missed, close pairs "
         "and weakly excited ones included, but one below TO * 1e-9 (a rigid-body mode) is not "
         "listed. Whether the load excites one is read from its mode shapes; one whose shapes "
         "cannot be had is named on standard error, not listed. A stretch of the range where "
         "the solver cannot count is scanned instead and named on standard error, and the exit "
         "status is then 1",
         [](O& o, S option, S v) {
             // Uses the sweep's from and to for its own range but leaves the sweep's points alone;
             // the number of scanned frequencies is kept in scanPoints.
             const auto f = Fields(option, v, 2);
             o.mode = CliMode::Resonances;
             o.sweep.from = Frequency(option, f[0]);
             o.sweep.to = Frequency(option, f[1]);
         }},
        {"--all", "",
         "with --resonances: the header w,modes,load and every natural frequency with the "
         "number of modes that share it (2 for the two bending planes of a rod) and \"excited\", "
         "\"not excited\" or \"unknown\"",
         [](O& o, S, S) { o.allModes = true; }},
        {"--mode", "W[:K]",
         "instead of one run: the shape of the natural mode at W rad/s (a natural frequency as "
         "--resonances lists it, found within a relative 1e-6 of W), printed as the result table "
         "of --format; K picks one of the modes that share the frequency (default 1, the one the "
         "load drives most). The mode is a solution of the unloaded structure, scaled so that "
         "its largest translation (in any direction) is 1 m, or where it only turns its largest "
         "rotation 1 rad, that peak positive; standard error says which, how many modes share "
         "the frequency, whether the load drives it and whether it moves only in Wb and Vn, "
         "which the table does not hold",
         [](O& o, S option, S v) {
             // 120:2 gives w = 120 and mode index 2; a plain 120 leaves modeIndex at its default.
             // "120:" has two fields, so its empty K is handed to Number and not taken as left
             // out.
             const std::vector<std::string> f = Split(v, ':');
             if (f.size() > 2)
                 throw CliUsageError("--mode needs W or W:K, not " + Quoted(v));
             o.mode = CliMode::ModeShape;
             o.run.w = Frequency(option, f[0]);
             if (f.size() == 2) {
                 const double k = Number(option, f[1]);
                 // As in Refinement, the range comes before the conversion to int, and the negated
                 // form also refuses NaN.
                 if (!(k >= 1 && k <= 1000) || k != static_cast<int>(k))
                     throw CliUsageError("--mode: K must be a whole number from 1 to 1000, not " +
                                         Quoted(f[1]));
                 o.modeIndex = static_cast<int>(k);
             }
         }},
        {"--points", "N",
         "with --resonances: frequencies scanned for sign changes of the response where the "
         "natural frequencies cannot be counted anywhere in the range (a note on standard error "
         "says so; a narrow stretch around a point where the count fails is scanned at 64), "
         "default 2000",
         [](O& o, S option, S v) { o.scanPoints = Count(option, v); }},
    };
    list.insert(list.end(), more.begin(), more.end());

    // The model's parameters, in the order and with the names of the parameter window.
    const char* const what[] = {
        "cross-section area, m^2", "second moment of area, m^4; the torsional one is twice it",
        "Young's modulus, N/m^2",  "shear modulus, N/m^2",
        "density, kg/m^3",         "load amplitude, N, or N*m for a moment load"};
    // The descriptions are matched to EditableParams by position. This catches a parameter added
    // or removed, but not two that change places: a new order there must be repeated in the list
    // above.
    static_assert(std::size(what) == EditableParams.size());
    const ModelParams defaults;
    for (size_t p = 0; p < EditableParams.size(); ++p) {
        // The setter captures this reference and runs long after the loop. That works because it
        // refers to an element of EditableParams, which lives as long as the program, and not to a
        // local copy.
        const EditableParam& param = EditableParams[p];
        list.push_back(
            {std::string("--") + param.option, param.name,
             what[p] + std::string(" (default ") + RoundTripText(defaults.*param.member) + ")" +
                 (p + 1 == EditableParams.size() ? "; each of the six a finite number above 0"
                                                 : ""),
             [&param](O& o, S option, S v) {
                 o.run.params.*param.member = ParamValue(option, param, v);
             }});
    }

    const std::vector<CliOption> last = {
        {"--batch", "FILE",
         "instead of one call: the cases of FILE (- for standard input), one JSON object a line "
         "with this list's options as keys, e.g. {\"variant\": \"a2b\", \"load\": \"Qn\", "
         "\"w\": 120} or {\"variant\": \"A\", \"sweep\": \"1:1000:500\", \"log\": true, "
         "\"young\": 4.2e11}; \"log\", \"all\" and \"table\" (the result table) take true or "
         "false, \"id\" a string or number echoed in the case's result; blank lines are "
         "skipped. Run in parallel, one JSON result a line, in the order of the cases, \"line\" "
         "the case's line in FILE: {\"line\": 1, \"maxima\": {\"Wn\": ...}}, a \"table\", a "
         "\"sweep\" or \"resonances\", or {\"line\": 2, \"id\": \"c2\", \"error\": \"...\"}; only "
         "--output goes with it; exit status 1 when any case failed",
         [](O& o, S, S v) {
             // "-" is stored as it stands, while --output turns it into an empty name.
             if (v.empty())
                 throw CliUsageError("--batch needs a file name, or - for standard input");
             o.batch = v;
         }},
        {"--output", "FILE",
         "write the result to FILE instead of standard output (- for standard output); a file "
         "is replaced whole, or on failure left as it was; a device, a FIFO or /dev/stdout is "
         "written to as a stream",
         [](O& o, S, S v) {
             // In o.output an empty string stands for standard output, so an empty name from the
             // user is refused rather than taken as "-".
             if (v.empty())
                 throw CliUsageError("--output needs a file name");
             o.output = v == "-" ? "" : v;
         }},
        {"--version", "", "the version and the commit it was built from",
         [](O& o, S, S) { o.version = true; }},
        {"-h,--help", "", "this text", [](O& o, S, S) { o.help = true; }},
    };
    list.insert(list.end(), last.begin(), last.end());
    return list;
}

// Options that may go with any other and are not counted as given.
bool Standalone(const std::string& name)
{
    // Compares with the names exactly as OptionList writes them, including the pair "-h,--help"; a
    // change there must be made here too. Because these two stay out of seen, --batch with
    // --version passes the size check in CheckCombination.
    return name == "--version" || name == "-h,--help";
}

// The options of the list on app, each read as it comes (so "given twice" and the order of the
// messages follow the command line) into options; seen collects the names given.
void AddOptions(CLI::App& app, CliOptions& options, std::set<std::string>& seen)
{
    // The list is a temporary that ends with this loop, so take keeps its own copy of the entry.
    // options and seen are held by reference and must outlive app.
    for (CliOption& entry : OptionList()) {
        auto take = [&options, &seen, entry](const std::string& value) {
            // insert reports false when the name is already in the set, so the second --w of "--w
            // 1 --w 2" throws before its value is read. The name is recorded before the setter
            // runs.
            if (!Standalone(entry.name) && !seen.insert(entry.name).second)
                throw CliUsageError(entry.name + " is given twice");
            entry.set(options, entry.name, value);
        };
        // A flag has no text to pass on, so its callback gives take an empty value. TakeAll makes
        // CLI11 itself accept a repeated option, which leaves the refusal and its wording to take.
        CLI::Option* option =
            entry.value.empty() ? app.add_flag_callback(
                                      entry.name, [take] { take(""); }, entry.help)
                                : app.add_option_function<std::string>(entry.name, take, entry.help)
                                      ->option_text(entry.value)
                                      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        // Without this CLI11 would run the callbacks only after the whole line is parsed, in the
        // order the options were added.
        option->trigger_on_parse();
    }
}

// Writes the words of text from column `column` on, in lines of at most MaxLine characters,
// each further line indented to `indent`.
void Wrap(std::ostream& out, const std::string& text, size_t column, size_t indent)
{
    constexpr size_t MaxLine = 96;
    // Extraction splits at any white space, so line breaks and double spaces in the text do not
    // survive.
    std::istringstream words(text);
    bool first = true;
    for (std::string word; words >> word; first = false) {
        // The 1 is the space before the word: at column 90 a word of 5 characters ends at 96 and
        // fits, one of 6 starts a new line. The first word is never moved, since the caller has
        // already placed the cursor for it, and a word longer than a whole line is written uncut.
        if (!first && column + 1 + word.size() > MaxLine) {
            out << '\n' << std::string(indent, ' ');
            column = indent;
        } else if (!first) {
            out << ' ';
            ++column;
        }
        out << word;
        column += word.size();
    }
    out << '\n';
}

// The help's layout: usage, what the program does, the options each with its description
// beside it, and how values are written and what the exit statuses mean.
class UsageFormatter : public CLI::Formatter {
public:
    // Replaces CLI11's layout completely. The name and the mode it is passed are not used, and the
    // usage line is fixed text.
    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override
    {
        constexpr size_t NameWidth = 36;
        std::ostringstream out;
        out << "Usage: ksw-cli [options]\n\n";
        Wrap(out, app->get_description(), 0, 0);
        out << "\nOptions:\n";
        // CLI11 returns the options in the order they were added, which is the order of
        // OptionList.
        for (const CLI::Option* option : app->get_options()) {
            std::string name = "  " + option->get_name(false, true);
            if (const size_t comma = name.find(','); comma != std::string::npos)
                name.insert(comma + 1, " "); // "-h, --help"
            if (!option->get_option_text().empty())
                name += " " + option->get_option_text();
            // At least two spaces must separate name and description, so a name of up to 34
            // characters is padded to 36. A longer one gets a line to itself, followed by 36
            // spaces. Either way the description starts at column 36, the column Wrap is told.
            if (name.size() + 2 > NameWidth)
                name += "\n" + std::string(NameWidth, ' ');
            else
                name.resize(NameWidth, ' ');
            out << name;
            Wrap(out, option->get_description(), NameWidth, NameWidth);
        }
        out << '\n';
        Wrap(out, app->get_footer(), 0, 0);
        return out.str();
    }
};

const char* const Description =
    "Computes the steady forced harmonic vibration, without damping, of one of the seven rod "
    "structures or of a structure file's and prints its result table, one line per element "
    "record of each rod.";
const char* const Footer =
    "Options take their value as --option VALUE or --option=VALUE; -- ends the options. Numbers "
    "are written with the full stop as decimal separator. Exit status: 0 done, 1 the run failed "
    "or its result could not be written, 2 the command line is wrong; on failure one message "
    "goes to standard error and nothing to standard output or FILE.";

// The parser over the one list, reading into options.
std::unique_ptr<CLI::App> CommandLine(CliOptions& options, std::set<std::string>& seen)
{
    auto app = std::make_unique<CLI::App>(Description, "ksw-cli");
    // Removes the help flag CLI11 adds by itself. This must come before AddOptions, because adding
    // the list's own -h,--help next to it would throw.
    app->set_help_flag();
    app->allow_extras(); // named in our own words below
    app->footer(Footer);
    app->formatter(std::make_shared<UsageFormatter>());
    // From here on app holds references to options and seen, so the caller must keep both alive as
    // long as it uses the parser.
    AddOptions(*app, options, seen);
    return app;
}

// The structure of --structure's file, with the model parameters, the load kind and the
// amplitude the command line gives in place of the file's.
std::shared_ptr<const UserStructure> FileStructure(const CliOptions& o,
                                                   const std::set<std::string>& seen)
{
    // Called once the whole command line has been read and checked, so o and seen are final here.
    UserStructure file = ReadStructureFile(o.structureFile);
    StructureOverrides overrides;
    // Being given decides, not the value: --young with the default number still replaces the
    // file's, while an option left out leaves the file's value alone. The names are built as in
    // OptionList, so they match those in seen. The amplitude is one of these parameters and needs
    // no step of its own.
    for (const EditableParam& param : EditableParams)
        if (seen.count(std::string("--") + param.option))
            Override(overrides, param, o.run.params.*param.member);
    if (seen.count("--load"))
        overrides.loadEntry = DescriptionOf(o.run.load).loadEntry;
    try {
        // The size is checked with the refinement applied, before the structure is built from the
        // file. It must also come before the return, which moves file away.
        CheckRefinedSize(file, o.run.params.refine);
    } catch (const std::invalid_argument& error) {
        throw CliUsageError("--refine " + std::to_string(o.run.params.refine) + ": " + error.what());
    }
    return std::make_shared<const UserStructure>(WithOverrides(std::move(file), overrides));
}

} // namespace

CliOptions ParseCliArguments(const std::vector<std::string>& args)
{
    CliOptions options;
    std::set<std::string> seen;
    const std::unique_ptr<CLI::App> app = CommandLine(options, seen);
    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 reads from the back
    try {
        // The callbacks fill options and seen during this call. ArgumentMismatch is itself a
        // CLI::Error, so its handler has to come first or the general one would take it.
        app->parse(reversed);
    } catch (const CLI::ArgumentMismatch& error) {
        // "--w: 1 required TEXT missing": the option's name is ours, up to the colon.
        const std::string what = error.what();
        // For "--w: 1 required TEXT missing" this gives "--w needs a value". Without a colon find
        // returns npos, and substr then keeps the whole text.
        throw CliUsageError(what.substr(0, what.find(':')) + " needs a value");
    } catch (const CLI::Error& error) {
        throw CliUsageError(error.what());
    }
    // What no option took: after "--" an argument, before it an option unless it is a plain
    // word. ksw-cli takes no arguments.
    std::vector<std::string> extra = app->remaining();
    // Only a leading "--" is dropped. Words after it count as arguments even when they start with
    // a dash, which the message below takes into account.
    const bool afterEnd = !extra.empty() && extra.front() == "--";
    if (afterEnd)
        extra.erase(extra.begin());
    // Only the first leftover word is reported. --foo is called an unknown option and foo an
    // unexpected argument; a lone "-" is one character long and so counts as an argument.
    if (!extra.empty())
        throw CliUsageError(!afterEnd && extra.front().size() > 1 && extra.front()[0] == '-'
                                ? "unknown option " + Quoted(extra.front())
                                : "unexpected argument " + Quoted(extra.front()));
    // Also runs when help or the version is asked for, so --help with --log and no sweep still
    // ends in a usage error.
    CheckCombination(options, seen);
    // With --help or --version the file is not opened, so both work even if it is missing or
    // broken. Otherwise this comes last, so that a wrong command line is reported before any fault
    // in the file.
    if (!options.structureFile.empty() && !options.help && !options.version)
        options.run.structure = FileStructure(options, seen);
    return options;
}

std::string CliUsage()
{
    // The parser needs something to read into, but help() parses nothing, so no setter runs and
    // both objects stay as they were made.
    CliOptions options;
    std::set<std::string> seen;
    return CommandLine(options, seen)->help();
}
