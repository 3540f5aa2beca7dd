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
#include "model/StructureFileReader.h"
#include "KswVersion.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>
#include <stdexcept>

namespace {

constexpr int RunFailed = 1;
constexpr int WrongCommandLine = 2;

// Points of a sweep computed, and written, at a time: the memory of a sweep does not grow with
// its length.
constexpr int SweepBlock = 4096;

// Where a result goes: standard output, or the file of --output, saved by the rules of
// FileReplacement: a regular file is replaced only once the whole result is written. A file that
// cannot be written throws FileSaveError.
class ResultSink {
public:
    ResultSink(const std::string& output, std::ostream& out) : out_(out)
    {
        if (!output.empty())
            file_ = std::make_unique<FileReplacement>(output);
    }
    void Write(const std::string& text)
    {
        if (file_) {
            file_->Write(text);
            return;
        }
        errno = 0;
        out_ << text;
        if (!out_ && outError_ == 0)
            outError_ = errno; // the reason of the first failed write; later ones do nothing
    }
    bool Failed() const { return !file_ && !out_; }
    // False, with the message on err, when standard output failed.
    bool Finish(std::ostream& err)
    {
        if (file_) {
            file_->Commit();
            return true;
        }
        if (Failed()) {
            ReportOutputFailure(err, outError_);
            return false;
        }
        return WriteOut(out_, "", err);
    }

private:
    std::ostream& out_;
    int outError_ = 0;
    std::unique_ptr<FileReplacement> file_;
};

// The frequency response, written block by block as it is computed; a frequency whose run failed
// is named on err. A failed write stops the sweep. Until a frequency computes, the lines are held
// back: a sweep of which none could be computed fails as a whole, with the reasons, and prints
// nothing else.
void WriteSweep(const CliOptions& options, ResultSink& sink, std::ostream& err)
{
    CheckSweepRange(options.sweep);
    bool anyComputed = false;
    // The header opens the whole sweep: part 1 of a split one writes it.
    std::string heldLines = options.part == 1 ? SweepCsvHeader() : "", heldErrors;
    std::vector<std::string> reasons;
    SweepControl control;
    RunSweepInBlocks(options.sweep, SweepPart(options.sweep.points, options.part, options.parts),
                     VariantEvaluatorFactory(options.run), 0, control, SweepBlock,
                     [&](const std::vector<ResponsePoint>& points) {
                         for (const ResponsePoint& p : points) {
                             if (p.ok && !anyComputed) {
                                 anyComputed = true;
                                 err << heldErrors;
                                 sink.Write(heldLines);
                             }
                             if (!p.ok && p.error != CancelledError) {
                                 const std::string line =
                                     "ksw-cli: w = " + RoundTripText(p.w) + ": " + p.error + '\n';
                                 if (anyComputed)
                                     err << line;
                                 else
                                     heldErrors += line;
                                 if (std::find(reasons.begin(), reasons.end(), p.error) ==
                                     reasons.end())
                                     reasons.push_back(p.error);
                             }
                             if (anyComputed)
                                 sink.Write(SweepCsvLine(Swept(p)));
                             else
                                 heldLines += SweepCsvLine(Swept(p));
                         }
                         if (sink.Failed())
                             control.cancel = true;
                     });
    if (!anyComputed) {
        std::string text;
        for (const std::string& reason : reasons)
            text += (text.empty() ? "" : ", ") + reason;
        throw std::runtime_error("no frequency could be computed: " + text);
    }
}

// The natural frequencies the load excites, one per line; with --all every natural frequency
// with how many modes share it and whether the load excites it. Standard error names each one
// whose excitation is unknown, each stretch of the range that could not be counted (then
// complete is false) and, where a scan stood in, its failed frequencies, one line per reason.
std::string ResonancesText(const CliOptions& options, std::ostream& err, bool& complete)
{
    const NaturalFrequencySearch search = ResonanceRun(options, 0);
    if (!search.note.empty())
        err << "ksw-cli: " << search.note << "; the response was scanned at " << options.scanPoints
            << " frequencies instead, which can miss close pairs and weakly excited modes\n";
    else
        for (const UncountedRange& stretch : search.uncounted)
            err << "ksw-cli: w = " << RoundTripText(stretch.from) << " to "
                << RoundTripText(stretch.to) << ": the natural frequencies cannot be counted ("
                << stretch.reason << "); this stretch was scanned instead, which can miss some\n";
    if (search.countedFrom > 0)
        err << "ksw-cli: the natural frequencies are counted from w = "
            << RoundTripText(search.countedFrom)
            << " rad/s on: below it this structure's compliances span more digits than the solver "
               "carries (a support holds some directions of a point stiffly and leaves others "
               "free); none below it is listed\n";
    complete = search.uncounted.empty();
    for (const FailedRuns& group : search.failures)
        err << "ksw-cli: w = " << RoundTripText(group.lowest) << " to "
            << RoundTripText(group.highest) << ": " << group.error << " at " << group.count
            << (group.count == 1 ? " frequency\n" : " frequencies\n");
    std::string text = options.allModes ? "w,modes,load\n" : "w\n";
    for (const NaturalFrequency& f : search.found) {
        if (options.allModes)
            text += FormatGeneral(f.w, '.') + ',' + (f.modes > 0 ? std::to_string(f.modes) : "") +
                    ',' + ExcitationText(f.excitation) + '\n';
        else if (f.excitation == Excitation::Excited)
            text += FormatGeneral(f.w, '.') + '\n';
        if (f.excitation == Excitation::Unknown)
            err << "ksw-cli: w = " << FormatGeneral(f.w, '.')
                << ": no mode shape can be had there, so whether the load excites it is unknown\n";
    }
    return text;
}

// The mode's table; standard error says which mode it is and how it is scaled.
ResultTable ModeShapeTable(const CliOptions& options, std::ostream& err)
{
    NaturalMode mode = ModeShapeRun(options, 0);
    err << "ksw-cli: mode " << mode.index << " of " << mode.of << " at w = "
        << FormatGeneral(mode.w, '.') << " rad/s, scaled to a largest "
        << (mode.normal == ModeNormal::Deflection ? "translation of 1 m" : "rotation of 1 rad")
        << "; the load " << (mode.loadShare > DrivenShare ? "drives" : "does not drive") << " it"
        << (mode.shown ? "" : "; it moves only in Wb and Vn, which the table does not hold")
        << "\n";
    return std::move(mode.Res);
}

std::string ResultText(const CliOptions& options, std::ostream& err, bool& complete)
{
    if (options.mode == CliMode::Resonances)
        return ResonancesText(options, err, complete);
    const ResultTable Res = options.mode == CliMode::ModeShape ? ModeShapeTable(options, err)
                                                               : SingleRun(options).table;
    if (options.format == CliFormat::Csv)
        return ResultTableText(Res);
    std::vector<std::string> rodNames;
    if (options.run.structure)
        for (const UserRod& rod : options.run.structure->rods)
            rodNames.push_back(rod.name);
    std::string text;
    for (const std::string& line :
         options.run.structure ? ListingLinesByRod(Res, rodNames, '.') : ListingLines(Res, '.'))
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
    } catch (const StructureFileError& error) {
        err << "ksw-cli: " << error.what() << '\n';
        return WrongCommandLine;
    }
    if (options.help)
        return WriteOut(out, CliUsage(), err) ? 0 : RunFailed;
    if (options.version)
        return WriteOut(out, std::string("ksw-cli ") + KswVersionText + "\n", err) ? 0 : RunFailed;
    if (!options.batch.empty())
        return RunBatch(options.batch, options.output, 0, out, err);

    try {
        ResultSink sink(options.output, out);
        bool complete = true; // false: a part of the range could not be searched as asked
        try {
            if (options.mode == CliMode::Sweep)
                WriteSweep(options, sink, err);
            else
                sink.Write(ResultText(options, err, complete));
        } catch (const FileSaveError&) {
            throw;
        } catch (const std::exception& error) {
            err << "ksw-cli: " + RunPlace(options) + ": " + error.what() + '\n';
            return RunFailed;
        }
        return sink.Finish(err) && complete ? 0 : RunFailed;
    } catch (const FileSaveError& error) {
        err << "ksw-cli: " << error.what() << '\n';
        return RunFailed;
    }
}
