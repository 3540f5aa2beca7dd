#pragma once

#include "model/FrequencyResponse.h"
#include "model/RunSettings.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A command line that cannot be understood.
class CliUsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

enum class CliFormat { Listing, Csv };

// One run at --w, a frequency response over --sweep, the resonances in --resonances, or the
// shape of a natural mode at --mode.
enum class CliMode { Single, Sweep, Resonances, ModeShape };

// What one ksw-cli call asks for; the defaults are those of the program's window.
struct CliOptions {
    bool help = false;    // -h, --help: print the usage
    bool version = false; // --version: print the version and the commit
    std::string structureFile; // --structure: the structure file in place of the variant
    // --variant, --load, --w (with --mode the natural frequency), --hinge, --link1..3,
    // --refine, --area, --inertia, --young, --shear, --density, --amplitude; with --structure,
    // run.structure is the file's structure with the command line's model, load kind and
    // amplitude put in
    RunSettings run;
    int modeIndex = 1;    // --mode W:K: which of the modes that share the natural frequency
    CliFormat format = CliFormat::Listing;
    CliMode mode = CliMode::Single;
    SweepRange sweep;        // --sweep FROM:TO:N [--log]; --resonances FROM:TO uses from and to
    int part = 1, parts = 1; // --part I/J: the I-th of J contiguous parts of the sweep's points
    int scanPoints = 2000;   // --resonances: points scanned where the count is not available
    bool allModes = false;   // --resonances --all: every natural frequency, excited or not
    std::string output; // --output: the file the result replaces; empty or "-": standard output
    std::string batch;  // --batch: the file of cases, "-" for standard input; empty: none
};

// Reads the arguments after the program name: "--option value" or "--option=value", "--" ending
// the options. Numbers use the full stop. Throws CliUsageError for an unknown or repeated
// option, a missing or malformed value, a stray argument, an option that does not apply to a
// structure file given with one. Reads the file of --structure: throws StructureFileError for
// one that cannot be read or breaks a rule.
CliOptions ParseCliArguments(const std::vector<std::string>& args);

// The text of --help, made from the same list of options the parser reads.
std::string CliUsage();
