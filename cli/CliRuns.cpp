/*
 * Turns parsed command-line options into calculations and returns their results to the caller. A
 * single run goes to a given structure or to a solver kept per thread, while the sweep, resonance
 * search and mode shape hand an evaluator factory to threaded routines. Failures of individual
 * frequencies stay in the results as long as one frequency succeeded; otherwise they are joined
 * into one exception.
 */
#include "cli/CliRuns.h"

#include "display/NumberText.h"
#include "model/StructureRuns.h"
#include "model/Structures.h"
#include "model/VariantRuns.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

std::string Reasons(const std::vector<FailedRuns>& failures)
{
    std::string reasons;
    for (const FailedRuns& group : failures)
        reasons += (reasons.empty() ? "" : ", ") + group.error;
    return reasons;
}

// A computation of which no frequency could be computed fails as a whole, with their reasons.
void RequireAComputedFrequency(const std::vector<ResponsePoint>& points,
                               const std::vector<FailedRuns>& failures)
{
    // An empty list of points throws too, since any_of is false for an empty range.
    if (std::any_of(points.begin(), points.end(), [](const ResponsePoint& p) { return p.ok; }))
        return;
    throw std::runtime_error("no frequency could be computed: " + Reasons(failures));
}

// The runs of this thread with the inputs of options. One solver per thread serves every single
// run made on it: its arrays stay allocated from one run to the next, so a batch's worker does not
// give memory back and take it again for every line.
VariantRuns& ThreadRuns(const CliOptions& options)
{
    // The order of the members matters: runs is constructed from joints, so joints has to be
    // initialised first.
    struct Kept {
        FixedJointInputs joints;
        VariantRuns runs{ModelParams{}, joints};
    };
    // The returned reference belongs to the calling thread, and the next call on that thread
    // overwrites its inputs.
    thread_local Kept kept;
    kept.joints = options.run.joints;
    kept.runs.SetModel(options.run.params);
    return kept.runs;
}

} // namespace

std::string RunPlace(const CliOptions& options)
{
    std::string where =
        options.run.structure ? options.structureFile : DescriptionOf(options.run.variant).name;
    // A sweep or resonance search covers a range, so its place is the name alone.
    if (options.mode == CliMode::Single)
        where += " at w = " + RoundTripText(options.run.w);
    else if (options.mode == CliMode::ModeShape)
        where += ", mode at w = " + RoundTripText(options.run.w);
    return where;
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

RunResult SingleRun(const CliOptions& options)
{
    if (options.run.structure)
        return StructureRuns(options.run.structure, options.run.params.refine).Run(options.run.w);
    VariantRuns& runs = ThreadRuns(options);
    // The kept solver still holds the load and frequency of the previous run, so both are set
    // before each run.
    runs.load = options.run.load;
    runs.w = options.run.w;
    return runs.Run(options.run.variant);
}

std::vector<ResponsePoint> SweepRun(const CliOptions& options, int threads)
{
    SweepControl control;
    // The span is half-open and its indices count from the start of the whole sweep, so a part
    // computes the same frequencies as the undivided sweep.
    const SweepSpan span = SweepPart(options.sweep.points, options.part, options.parts);
    std::vector<double> frequencies;
    for (int i = span.first; i < span.end; ++i)
        frequencies.push_back(SweepFrequency(options.sweep, i));
    auto points =
        RunSweep(frequencies, VariantEvaluatorFactory(options.run), threads, control);
    RequireAComputedFrequency(points, GroupFailures(points));
    return points;
}

NaturalFrequencySearch ResonanceRun(const CliOptions& options, int threads)
{
    SweepControl control;
    NaturalFrequencySearch found =
        FindNaturalFrequencies(options.sweep.from, options.sweep.to,
                               VariantEvaluatorFactory(options.run), threads, control,
                               options.scanPoints);
    // An empty list of resonances is a valid answer; only a search in which nothing could be
    // computed is an error.
    if (!found.anyComputed)
        throw std::runtime_error("no frequency could be computed: " + Reasons(found.failures));
    return found;
}

NaturalMode ModeShapeRun(const CliOptions& options, int threads)
{
    const RunSettings settings = options.run;
    SweepControl control;
    // For w = 100 the search covers 99.9999 to 100.0001.
    const NaturalFrequencySearch search = FindNaturalFrequencies(
        options.run.w * (1 - ModeSearchWidth), options.run.w * (1 + ModeSearchWidth),
        VariantEvaluatorFactory(settings), threads, control, options.scanPoints);
    // Points into search.found, so search has to outlive its use; on a tie the earlier entry
    // stays.
    const NaturalFrequency* nearest = nullptr;
    for (const NaturalFrequency& f : search.found)
        if (!nearest || std::fabs(f.w - options.run.w) < std::fabs(nearest->w - options.run.w))
            nearest = &f;
    if (!nearest)
        throw std::runtime_error("no natural frequency lies within a relative 1e-6 of it "
                                 "(--resonances FROM:TO --all lists them)");
    std::vector<NaturalMode> modes = NaturalModesAt(settings, *nearest);
    // modeIndex counts from 1: with two modes, 2 selects modes[1] and 3 throws.
    if (options.modeIndex > static_cast<int>(modes.size()))
        throw std::runtime_error("the natural frequency " + FormatGeneral(nearest->w, '.') +
                                 " has " + std::to_string(modes.size()) +
                                 (modes.size() == 1 ? " mode" : " modes") + ", not " +
                                 std::to_string(options.modeIndex));
    // A vector element is not moved implicitly on return, hence the explicit move out of the local
    // list.
    return std::move(modes[options.modeIndex - 1]);
}
