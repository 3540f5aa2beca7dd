#include "cli/CliMain.h"

#include "cli/CliOptions.h"
#include "display/ResultTableText.h"
#include "model/Resonances.h"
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

// Points of a sweep computed, and written, at a time: the memory of a sweep does not grow with
// its length.
constexpr int SweepBlock = 4096;

// The frequency response, written block by block as it is computed; a frequency whose run failed
// is named on err. A failed write stops the sweep.
void WriteSweep(const CliOptions& options, std::ostream& out, std::ostream& err)
{
    CheckSweepRange(options.sweep);
    out << SweepCsvHeader();
    SweepControl control;
    RunSweepInBlocks(options.sweep, VariantEvaluatorFactory(SettingsOf(options)), 0, control,
                     SweepBlock, [&](const std::vector<ResponsePoint>& points) {
                         for (const ResponsePoint& p : points) {
                             if (!p.ok && p.error != CancelledError)
                                 err << "ksw-cli: w = " << FormatGeneral(p.w, '.') << ": "
                                     << p.error << '\n';
                             out << SweepCsvLine(p);
                         }
                         if (!out)
                             control.cancel = true;
                     });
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

std::string ResultText(const CliOptions& options)
{
    if (options.mode == CliMode::Resonances)
        return ResonancesText(options);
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
        if (options.mode == CliMode::Sweep)
            WriteSweep(options, out, err);
        else
            text = ResultText(options);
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
