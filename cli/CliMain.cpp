#include "cli/CliMain.h"

#include "cli/Batch.h"
#include "cli/CheckedOutput.h"
#include "cli/CliOptions.h"
#include "cli/CliRuns.h"
#include "display/FileSave.h"
#include "display/ListingText.h"
#include "display/NumberText.h"
#include "display/ResultTableText.h"
#include "display/SweepCsv.h"

#include <exception>

namespace {

constexpr int RunFailed = 1;
constexpr int WrongCommandLine = 2;

// The frequency response; a frequency whose run failed is named on err.
std::string SweepText(const CliOptions& options, std::ostream& err)
{
    const auto points = SweepRun(options, 0);
    for (const ResponsePoint& p : points)
        if (!p.ok)
            err << "ksw-cli: w = " + RoundTripText(p.w) + ": " + p.error + '\n';
    return SweepCsvText(points);
}

// The resonances; the frequencies whose run failed are counted on err, one line per reason.
std::string ResonancesText(const CliOptions& options, std::ostream& err)
{
    const ResonanceSearch found = ResonanceRun(options, 0);
    for (const FailedRuns& group : found.failures)
        err << "ksw-cli: w = " << RoundTripText(group.lowest) << " to "
            << RoundTripText(group.highest) << ": " << group.error << " at " << group.count
            << (group.count == 1 ? " frequency\n" : " frequencies\n");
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
        return ResonancesText(options, err);
    const ResultTable Res = SingleRun(options);
    if (options.format == CliFormat::Csv)
        return ResultTableText(Res);
    std::string text;
    for (const std::string& line : ListingLines(Res, '.'))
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
    if (options.help)
        return WriteOut(out, CliUsage, err) ? 0 : RunFailed;
    if (!options.batch.empty())
        return RunBatch(options.batch, options.output, 0, out, err);

    std::string text;
    try {
        text = ResultText(options, err);
    } catch (const std::exception& error) {
        err << "ksw-cli: " + RunPlace(options) + ": " + error.what() + '\n';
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
