#include "cli/CliMain.h"

#include "cli/CliOptions.h"
#include "display/ResultTableText.h"
#include "model/Resonances.h"
#include "display/SweepCsv.h"
#include "model/VariantRuns.h"
#include "display/NumberText.h"
#include "display/ListingText.h"
#include "display/FileSave.h"

#include <cerrno>
#include <exception>
#include <system_error>

namespace {

constexpr int RunFailed = 1;
constexpr int WrongCommandLine = 2;

RunSettings SettingsOf(const CliOptions& options)
{
    RunSettings s;
    s.params = options.params;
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
            err << "ksw-cli: w = " + RoundTripText(p.w) + ": " + p.error + '\n';
    return SweepCsvText(points);
}

std::string ResonancesText(const CliOptions& options)
{
    const auto factory = VariantEvaluatorFactory(SettingsOf(options));
    SweepControl control;
    const auto scan = RunSweep(
        SweepFrequencies({options.sweep.from, options.sweep.to, options.scanPoints, false}),
        factory, 0, control);
    const ResonanceSearch found = FindResonances(scan, factory, 0, control);
    std::string text = "w\n";
    for (const SpectralPoint& r : found.resonances)
        text += FormatGeneral(r.w, '.') + '\n';
    return text;
}

std::string ResultText(const CliOptions& options, std::ostream& err)
{
    if (options.mode == CliMode::Sweep)
        return SweepText(options, err);
    if (options.mode == CliMode::Resonances)
        return ResonancesText(options);
    VariantRuns runs(options.params, options.joints);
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

// Writes text to out, flushed; false, with a message on err, when out failed (a full disk).
bool WriteOut(std::ostream& out, const std::string& text, std::ostream& err)
{
    errno = 0;
    out << text << std::flush;
    if (out)
        return true;
    const int error = errno; // set by the C library when out is standard output
    err << "ksw-cli: standard output could not be written" +
               (error != 0 ? ": " + std::generic_category().message(error) : std::string()) + '\n';
    return false;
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
    if (options.help)
        return WriteOut(out, CliUsage, err) ? 0 : RunFailed;

    std::string text;
    try {
        text = ResultText(options, err);
    } catch (const std::exception& error) {
        std::string where = CliVariantNames[options.variant];
        if (options.mode == CliMode::Single)
            where += " at w = " + RoundTripText(options.w);
        err << "ksw-cli: " + where + ": " + error.what() + '\n';
        return RunFailed;
    }
    if (options.output.empty())
        return WriteOut(out, text, err) ? 0 : RunFailed;
    try {
        SaveFile(options.output, text);
    } catch (const FileSaveError& error) {
        err << "ksw-cli: " << error.what() << '\n';
        return RunFailed;
    }
    return 0;
}
