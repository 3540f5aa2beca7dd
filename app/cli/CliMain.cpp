/*
 * Turns the arguments into one run and prints its table as CSV or as a listing. Parsing comes
 * first, then help, then the run. Results go to out and messages to err, and the return value
 * tells a bad command line (2) from a failed run or write (1).
 */
#include "app/cli/CliMain.h"

#include "app/cli/CliOptions.h"
#include "app/cli/CsvTable.h"
#include "app/model/VariantRuns.h"
#include "display/ListingText.h"

#include <exception>

namespace {

constexpr int RunFailed = 1;
constexpr int WrongCommandLine = 2;

std::string ResultText(const CliOptions& options)
{
    const ModelParams params;
    VariantRuns runs(params, options.joints);
    runs.QM = options.QM;
    runs.w = options.w;
    runs.Run(options.variant);
    if (options.format == CliFormat::Csv)
        return CsvText(runs.Res);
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

    // The whole text is built before out is touched, so a run that throws leaves no partial table
    // there.
    std::string text;
    try {
        text = ResultText(options);
    } catch (const std::exception& error) {
        err << "ksw-cli: " << CliVariantNames[options.variant] << " at w = " << options.w << ": "
            << error.what() << '\n';
        return RunFailed;
    }
    // Flushed before the test, since a write error may show only once the buffer is emptied.
    out << text << std::flush;
    if (!out) {
        err << "ksw-cli: the result could not be written\n";
        return RunFailed;
    }
    return 0;
}
