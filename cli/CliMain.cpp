#include "cli/CliMain.h"

#include "cli/CliOptions.h"
#include "display/ResultTableText.h"
#include "model/NaturalFrequencies.h"
#include "display/SweepCsv.h"
#include "model/VariantRuns.h"
#include "display/NumberText.h"
#include "display/ListingText.h"

#include <exception>

namespace {

constexpr int RunFailed = 1;
constexpr int WrongCommandLine = 2;

RunSettings SettingsOf(const CliOptions& options)
{
    RunSettings s;
    s.variant = options.variant;
    s.QM = options.QM;
    s.joints = options.joints;
    return s;
}

// The frequency response; a frequency whose run failed is named on err.
std::string SweepText(const CliOptions& options, std::ostream& err)
{
    SweepControl control;
    const auto points = RunSweep(SweepFrequencies(options.sweep),
                                 VariantEvaluatorFactory(SettingsOf(options)), 0, control);
    for (const ResponsePoint& p : points)
        if (!p.ok)
            err << "ksw-cli: w = " << FormatGeneral(p.w, '.') << ": " << p.error << '\n';
    return SweepCsvText(points);
}

const char* ExcitationText(Excitation e)
{
    switch (e) {
    case Excitation::Excited:
        return "excited";
    case Excitation::NotExcited:
        return "not excited";
    case Excitation::Unknown:
        break;
    }
    return "unknown";
}

// The natural frequencies the load excites (or may excite), one per line; with --all every
// natural frequency with how many modes share it and whether the load excites it.
std::string ResonancesText(const CliOptions& options, std::ostream& err)
{
    const auto factory = VariantEvaluatorFactory(SettingsOf(options));
    SweepControl control;
    const NaturalFrequencySearch search = FindNaturalFrequencies(
        options.sweep.from, options.sweep.to, factory, 0, control, options.scanPoints);
    if (!search.note.empty())
        err << "ksw-cli: " << search.note << "; the response was scanned at " << options.scanPoints
            << " frequencies instead, which can miss close pairs and weakly excited modes\n";
    std::string text = options.allModes ? "w,modes,load\n" : "w\n";
    for (const NaturalFrequency& f : search.found) {
        if (options.allModes)
            text += FormatGeneral(f.w, '.') + ',' + (f.modes > 0 ? std::to_string(f.modes) : "") +
                    ',' + ExcitationText(f.excitation) + '\n';
        else if (f.excitation != Excitation::NotExcited)
            text += FormatGeneral(f.w, '.') + '\n';
    }
    return text;
}

std::string ResultText(const CliOptions& options, std::ostream& err)
{
    if (options.mode == CliMode::Sweep)
        return SweepText(options, err);
    if (options.mode == CliMode::Resonances)
        return ResonancesText(options, err);
    const ModelParams params;
    VariantRuns runs(params, options.joints);
    runs.QM = options.QM;
    runs.w = options.w;
    runs.Run(options.variant);
    if (options.format == CliFormat::Csv)
        return ResultTableText(runs.Res);
    std::string text;
    for (const std::string& line : ListingLines(runs.Res, '.'))
        text += line + '\n';
    return text;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CliOptions options;
    try {
        options = ParseCliArguments(args);
    } catch (const CliUsageError& error) {
        err << "ksw-cli: " << error.what() << " (see ksw-cli --help)\n";
        return WrongCommandLine;
    }
    if (options.help) {
        out << CliUsage;
        return 0;
    }

    std::string text;
    try {
        text = ResultText(options, err);
    } catch (const std::exception& error) {
        err << "ksw-cli: " << CliVariantNames[options.variant];
        if (options.mode == CliMode::Single)
            err << " at w = " << options.w;
        err << ": " << error.what() << '\n';
        return RunFailed;
    }
    out << text << std::flush;
    if (!out) {
        err << "ksw-cli: the result could not be written\n";
        return RunFailed;
    }
    return 0;
}
