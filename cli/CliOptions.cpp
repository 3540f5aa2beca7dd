#include "cli/CliOptions.h"

#include "display/NumberText.h"
#include "display/QuotedInput.h"
#include "model/EditableParams.h"
#include "model/Structures.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <tuple>

const char* const CliUsage =
    R"(Usage: ksw-cli [options]

Computes the steady forced harmonic vibration, without damping, of one of the seven rod
structures and prints its result table, one line per element record of each rod.

Options:
  --variant A|B|AB|A+B|a1b|a2b|a3b  the structure (default A)
  --load Qn|Mb|Mk|Qk                the harmonic load of amplitude Q (--amplitude): a force along
                                    n, a moment about b, a moment about k, a force along k
                                    (default Qn)
  --w W                             circular frequency of the load, rad/s, 0 or above
                                    (default 0)
  --hinge DDDDDD                    the hinge of A+B: one digit each for Nk, Nn, Nb, Mk, Mn, Mb,
                                    1 transmitted, 0 released (default 111000)
  --link1 c1,c2,c3,c4,c5,c6         compliances of link 1 for Wk, Wn, Wb, Vk, Vn, Vb
                                    (default 1,0,0,1,1,1); a1b reads link 1, a2b links 1 and 2,
                                    a3b links 1 to 3
  --link2 c1,c2,c3,c4,c5,c6         link 2 (default 1,0,0,1,1,1)
  --link3 c1,c2,c3,c4,c5,c6         link 3 (default 0,0,0,0,1,1)
  --refine K                        cut every segment of every rod into K equal ones, K from 1
                                    to 16 (default 1: 80 segments per length L); the listing
                                    then has K times the lines
  --format listing|csv              listing: the lines of the program's result listing;
                                    csv: the header rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk and one row
                                    per record in full precision (default listing)
  --sweep FROM:TO:N [--log]         instead of one run: the frequency response, N frequencies
                                    from FROM to TO rad/s (0 <= FROM <= TO; --log: logarithmic
                                    spacing), printed as CSV w,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk with the
                                    largest amplitudes over the structure; a frequency whose run
                                    fails keeps its line with empty amplitudes and is named on
                                    standard error
  --resonances FROM:TO [--all]      instead of one run: the natural frequencies between FROM
                                    and TO rad/s (0 <= FROM <= TO) that the load excites, one
                                    per line, each located to a relative width of 1e-9 or
                                    finer; they are counted from the solver's elimination, so
                                    none is missed, close pairs and weakly excited ones
                                    included, but one below TO * 1e-9 (a rigid-body mode) is
                                    not listed; one whose excitation cannot be decided is
                                    listed too. --all: the header w,modes,load and every
                                    natural frequency with the number of modes that share it
                                    (2 for the two bending planes of a rod) and "excited",
                                    "not excited" or "unknown"
  --mode W[:K]                      instead of one run: the shape of the natural mode at W rad/s
                                    (a natural frequency as --resonances lists it, found within
                                    a relative 1e-6 of W), printed as the result table of --format;
                                    K picks one of the modes that share the frequency (default 1,
                                    the one the load drives most). The mode is a solution of the
                                    unloaded structure, scaled so that its largest translation
                                    (in any direction) is 1 m, or where it only turns its largest
                                    rotation 1 rad, that peak positive; standard error says which,
                                    how many modes share the frequency, whether the load drives
                                    it and whether it moves only in Wb and Vn, which the table
                                    does not hold
  --points N                        with --resonances: frequencies scanned for sign changes of
                                    the response where the natural frequencies cannot be
                                    counted (the solver fails near some frequency; a note on
                                    standard error says so), default 2000
  --area So                         cross-section area, m^2 (default 0.006)
  --inertia Jo                      second moment of area, m^4; the torsional one is twice it
                                    (default 4.5e-08)
  --young Eo                        Young's modulus, N/m^2 (default 2.1e+11)
  --shear Go                        shear modulus, N/m^2 (default 1.6e+11)
  --density Po                      density, kg/m^3 (default 7800)
  --amplitude Q                     load amplitude, N, or N*m for a moment load (default 999);
                                    each of the six a finite number above 0
  --batch FILE                      instead of one call: the cases of FILE (- for standard
                                    input), one JSON object a line with this list's options as
                                    keys, e.g. {"variant": "a2b", "load": "Qn", "w": 120} or
                                    {"variant": "A", "sweep": "1:1000:500", "log": true,
                                    "young": 4.2e11}; "log", "all" and "table" (the result table)
                                    take true or false, "id" a string or number echoed in the
                                    case's result; blank lines are skipped. Run in parallel, one
                                    JSON result a line, in the order of the cases, "line" the
                                    case's line in FILE: {"line": 1, "maxima": {"Wn": ...}},
                                    a "table", a "sweep" or "resonances", or
                                    {"line": 2, "id": "c2", "error": "..."}; only --output goes
                                    with it; exit status 1 when any case failed
  --output FILE                     write the result to FILE instead of standard output; a
                                    file is replaced whole, or on failure left as it was; a
                                    device, a FIFO or /dev/stdout is written to as a stream
  --help                            this text

Numbers are written with the full stop as decimal separator. Exit status: 0 done, 1 the run
failed or its result could not be written, 2 the command line is wrong; on failure one message
goes to standard error and nothing to standard output or FILE.
)";

namespace {

constexpr const char* FormatNames[2] = {"listing", "csv"};

// The user's text as a message quotes it: short, on one line.
std::string Quoted(const std::string& text) { return "'" + QuotedInput(text) + "'"; }

// The names of the structures and of the load kinds, as their descriptions give them.
template <typename Described>
std::array<const char*, std::tuple_size_v<Described>> NamesOf(const Described& descriptions)
{
    std::array<const char*, std::tuple_size_v<Described>> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = descriptions[i].name;
    return names;
}

template <typename Names>
int IndexOf(const Names& names, const std::string& option, const std::string& value)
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

double Number(const std::string& option, const std::string& text)
{
    try {
        return TextToFloat(text, '.');
    } catch (const ConversionError& error) {
        throw CliUsageError(option + ": " + error.what());
    }
}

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
        throw CliUsageError(option + ": a frequency must be 0 or above (rad/s), not " + Quoted(text));
    return w;
}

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
    const double k = Number(option, text);
    // The range first: converting a number outside int's range would be undefined.
    if (!(k >= 1 && k <= MaxRefinement) || k != static_cast<int>(k))
        throw CliUsageError(option + " must be a whole number from 1 to " +
                            std::to_string(MaxRefinement) + ", not " + Quoted(text));
    return static_cast<int>(k);
}

// The editable model parameter set by option ("--area" ...), or nullptr.
const EditableParam* ParamOf(const std::string& option)
{
    for (const EditableParam& param : EditableParams)
        if (option == std::string("--") + param.option)
            return &param;
    return nullptr;
}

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

void CheckCombination(const CliOptions& o, const std::set<std::string>& seen, bool log)
{
    if (seen.count("--batch") && (seen.size() > 1 + seen.count("--output") || log))
        throw CliUsageError("--batch takes every other value from its cases; only --output goes "
                            "with it");
    if (seen.count("--sweep") && seen.count("--resonances"))
        throw CliUsageError("--sweep and --resonances exclude each other");
    if (seen.count("--mode") && (seen.count("--sweep") || seen.count("--resonances") ||
                                 seen.count("--w")))
        throw CliUsageError("--mode excludes --w, --sweep and --resonances");
    if (o.mode != CliMode::Single && o.mode != CliMode::ModeShape &&
        (seen.count("--w") || seen.count("--format")))
        throw CliUsageError("--w and --format belong to a single run, not to --sweep or --resonances");
    if (log && o.mode != CliMode::Sweep)
        throw CliUsageError("--log belongs to --sweep");
    if (seen.count("--points") && o.mode != CliMode::Resonances)
        throw CliUsageError("--points belongs to --resonances");
    if (o.allModes && o.mode != CliMode::Resonances)
        throw CliUsageError("--all belongs to --resonances");
    if (o.mode == CliMode::ModeShape && !(o.w > 0))
        throw CliUsageError("--mode needs a natural frequency above 0");
    if (o.mode == CliMode::Sweep || o.mode == CliMode::Resonances) {
        try {
            CheckSweepRange(o.mode == CliMode::Sweep ? o.sweep : SweepRange{o.sweep.from, o.sweep.to, o.scanPoints, false});
        } catch (const std::invalid_argument& error) {
            throw CliUsageError(std::string(o.mode == CliMode::Sweep ? "--sweep" : "--resonances") +
                                ": " + error.what());
        }
    }
}

} // namespace

CliOptions ParseCliArguments(const std::vector<std::string>& args)
{
    CliOptions options;
    std::set<std::string> seen;
    bool log = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            options.help = true;
            continue;
        }
        if (option == "--log") {
            if (log)
                throw CliUsageError("--log is given twice");
            log = true;
            continue;
        }
        if (option == "--all") {
            if (options.allModes)
                throw CliUsageError("--all is given twice");
            options.allModes = true;
            continue;
        }
        static const std::set<std::string> known = {"--variant", "--load",   "--w",     "--hinge",
                                                    "--link1",   "--link2",  "--link3", "--format",
                                                    "--sweep",   "--resonances", "--points",
                                                    "--output", "--refine", "--mode"};
        const EditableParam* param = ParamOf(option);
        if (known.count(option) == 0 && !param && option != "--batch")
            throw CliUsageError(option.rfind("--", 0) == 0
                                    ? "unknown option " + Quoted(option)
                                    : "unexpected argument " + Quoted(option));
        if (!seen.insert(option).second)
            throw CliUsageError(option + " is given twice");
        if (i + 1 == args.size())
            throw CliUsageError(option + " needs a value");
        const std::string& value = args[++i];

        if (param)
            options.params.*param->member = ParamValue(option, *param, value);
        else if (option == "--variant")
            options.variant = IndexOf(NamesOf(Structures), option, value);
        else if (option == "--load")
            options.QM = IndexOf(NamesOf(LoadKinds), option, value);
        else if (option == "--w")
            options.w = Frequency(option, value);
        else if (option == "--hinge")
            options.joints.hinge = Hinge(value);
        else if (option == "--format")
            options.format =
                IndexOf(FormatNames, option, value) == 0 ? CliFormat::Listing : CliFormat::Csv;
        else if (option == "--sweep") {
            const auto f = Fields(option, value, 3);
            options.mode = CliMode::Sweep;
            options.sweep.from = Frequency(option, f[0]);
            options.sweep.to = Frequency(option, f[1]);
            options.sweep.points = Count(option, f[2]);
        } else if (option == "--resonances") {
            const auto f = Fields(option, value, 2);
            options.mode = CliMode::Resonances;
            options.sweep.from = Frequency(option, f[0]);
            options.sweep.to = Frequency(option, f[1]);
        } else if (option == "--mode") {
            const std::vector<std::string> f = Split(value, ':');
            if (f.size() > 2)
                throw CliUsageError("--mode needs W or W:K, not " + Quoted(value));
            options.mode = CliMode::ModeShape;
            options.w = Frequency(option, f[0]);
            if (f.size() == 2) {
                const double k = Number(option, f[1]);
                if (!(k >= 1 && k <= 1000) || k != static_cast<int>(k))
                    throw CliUsageError("--mode: K must be a whole number from 1 to 1000, not " +
                                        Quoted(f[1]));
                options.modeIndex = static_cast<int>(k);
            }
        } else if (option == "--points") {
            options.scanPoints = Count(option, value);
        } else if (option == "--batch") {
            if (value.empty())
                throw CliUsageError("--batch needs a file name, or - for standard input");
            options.batch = value;
        } else if (option == "--output") {
            if (value.empty())
                throw CliUsageError("--output needs a file name");
            options.output = value;
        } else if (option == "--refine") {
            options.params.refine = Refinement(option, value);
        } else
            options.joints.compliances[option.back() - '1'] = Compliances(option, value);
    }
    options.sweep.logarithmic = log;
    CheckCombination(options, seen, log);
    return options;
}
