#pragma once

#include "model/NaturalFrequency.h"
#include "model/RunSettings.h"

#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The response at one frequency: the largest amplitudes over the structure of Wn, Vb, Mb, Nn,
// Mk, Vk, Wk, Nk and the signed response at the loaded record in the direction of the load (its
// sign changes through infinity at a resonance and through zero at an anti-resonance).
struct ResponsePoint {
    double w = 0;
    bool ok = false;   // the run completed; its maxima and drivingPoint are finite
    std::string error; // why the run failed
    // The run broke down on a zero pivot: exactly at a resonance when the response changes sign
    // across w, otherwise a failed frequency like an overflow or an invalid operation.
    bool zeroPivot = false;
    std::array<double, 8> maxima{};
    double drivingPoint = 0;
};

// Whether runs with settings a and b give the same results: the same model, structure and load,
// and the same hinge (for the hinged structure) or compliances of the links the structure has.
bool SameRuns(const RunSettings& a, const RunSettings& b);

// What a plot of a sweep keeps of a point: its frequency and the eight maxima, all NaN where the
// run failed (the reason goes into the sweep's failure groups, AddFailure, instead).
struct SweptPoint {
    double w = 0;
    std::array<double, 8> maxima{};
    bool ok() const { return !std::isnan(maxima[0]); }
};
SweptPoint Swept(const ResponsePoint& point);

// Computes single points; a sweep makes one per thread.
class PointEvaluator {
  public:
    virtual ~PointEvaluator() = default;
    // Never throws for a failing run: the failure is reported in the point. Throws only what
    // stops the whole computation (std::bad_alloc).
    virtual ResponsePoint Evaluate(double w) = 0;
    // The number of natural frequencies below w plus a constant of the structure, or nothing
    // where the evaluator cannot count. Throws the solver's FloatingPointError where w meets an
    // exactly singular pivot, and std::invalid_argument for inputs a run would reject.
    virtual std::optional<int> CountModes(double w)
    {
        (void)w;
        return std::nullopt;
    }
    // log2 of the magnitude of the structure's determinant at the last CountModes, up to a
    // constant of the structure (it is zero exactly at the natural frequencies), or NaN where the
    // evaluator has none. The search converges on a natural frequency with it.
    virtual double CountLog2Determinant() const { return std::nan(""); }
    // The lowest frequency the count holds at: below it the structure's compliances span more
    // digits than the solver carries, and the count is rounding. 0: it holds down to 0.
    virtual double CountableFrom() const { return 0; }
    // Whether the load drives the natural frequency f, decided from its mode shapes; Unknown
    // where the evaluator has none or none can be had there. Counts that known gives need not be
    // taken.
    virtual Excitation ExcitationOf(const NaturalFrequency& f, const KnownCount& known)
    {
        (void)f;
        (void)known;
        return Excitation::Unknown;
    }
};
using EvaluatorFactory = std::function<std::unique_ptr<PointEvaluator>()>;

// Runs of one structure, exactly as the single runs of the main window.
EvaluatorFactory VariantEvaluatorFactory(const RunSettings &settings);

// What is wrong with a sweep's range, as a fault a window can name its field by.
class SweepRangeError : public std::invalid_argument {
  public:
    enum class Fault {
        NotFinite,         // a bound that is not a finite number
        TooFewPoints,      // fewer than one point
        Reversed,          // from above to
        SinglePoint,       // one point for two different frequencies
        LogFromNotAbove0,  // a logarithmic sweep from 0 or below
        RatioTooLarge,     // to / from beyond the largest double
        StepTooLarge,      // to - from beyond the largest double
        TooNarrow,         // neighbouring points that are the same double
    };
    SweepRangeError(Fault fault, const std::string& message)
        : std::invalid_argument(message), fault(fault) {}
    Fault fault;
};
struct SweepRange {
    double from = 0;
    double to = 1000;
    int points = 2000;
    bool logarithmic = false;
};
// Frequencies from..to: points >= 2 of them, evenly or logarithmically spaced (the latter needs
// 0 < from); points = 1 needs from = to. Throws SweepRangeError for anything else: a bound
// that is not finite, a step (or ratio of neighbours) beyond the largest double, or a range too
// narrow for its points to be distinct doubles.
std::vector<double> SweepFrequencies(const SweepRange &range);
// Throws what SweepFrequencies throws for the range, and nothing for a range it accepts.
void CheckSweepRange(const SweepRange &range);
// Frequency i (0 <= i < points) of SweepFrequencies, for a range that CheckSweepRange accepts.
double SweepFrequency(const SweepRange &range, int i);

// The number of frequencies of a sweep as typed: a whole number from 2 to 1000000, checked before
// it is converted. Throws std::invalid_argument for anything else.
int SweepPointCount(double count);

// Points first..end-1 of a sweep: the part of it one call computes.
struct SweepSpan {
    int first = 0, end = 0;
};
// Part `part` (1 to parts) of a sweep of `points` frequencies cut into `parts` contiguous parts
// (1 <= parts <= points) whose sizes differ by at most one: the parts one after the other are
// the whole sweep, each point in one part.
SweepSpan SweepPart(int points, int part, int parts);

// Shared with the threads of a sweep: cancel asks them to stop after their current point; done
// counts the finished points.
struct SweepControl {
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
};

// Error text of a point that a cancelled sweep did not compute.
constexpr const char *CancelledError = "cancelled";

// Evaluates every frequency on `threads` threads (0: one per core), each with its own evaluator.
// Returns the points in frequency order; after a cancel, the points not computed keep their w,
// with ok false and the error CancelledError. Throws std::invalid_argument for a frequency that
// is not finite, before any run, and what ParallelEvaluate throws.
std::vector<ResponsePoint> RunSweep(const std::vector<double> &frequencies,
                                    const EvaluatorFactory &factory, int threads,
                                    SweepControl &control);

// RunSweep over SweepFrequencies(range), blockSize (>= 1) frequencies at a time: take gets the
// points of each block in frequency order, so a sweep holds one block, however many points it
// has; after a cancel, the block it fell in is the last one taken. Checks the range first, as
// CheckSweepRange.
void RunSweepInBlocks(const SweepRange &range, const EvaluatorFactory &factory, int threads,
                      SweepControl &control, int blockSize,
                      const std::function<void(const std::vector<ResponsePoint> &)> &take);
// The same over the points of span only (within 0..range.points), each frequency the very one
// of the whole sweep.
void RunSweepInBlocks(const SweepRange &range, SweepSpan span, const EvaluatorFactory &factory,
                      int threads, SweepControl &control, int blockSize,
                      const std::function<void(const std::vector<ResponsePoint> &)> &take);

// Calls job(evaluator, i) for i = 0..count-1 on up to `threads` threads (0: one per core), each
// thread with its own evaluator, made on the calling thread so a factory need not be
// thread-safe. A thread takes no further index once control.cancel is set. A thread the system
// cannot start leaves its share to the others. An exception of the factory or of a job stops
// every thread after its current index and is rethrown here once all have been joined.
void ParallelEvaluate(int count, const EvaluatorFactory &factory, int threads,
                      const SweepControl &control,
                      const std::function<void(PointEvaluator &, int)> &job);

// Failed runs that share one reason: how many, and the lowest and highest of their frequencies.
struct FailedRuns {
    std::string error;
    int count = 0;
    double lowest = 0, highest = 0;
};

// Counts a point whose run failed into the group of its reason, a new group at the end for a
// new reason; a point that a cancel left out is no failure.
void AddFailure(std::vector<FailedRuns> &groups, const ResponsePoint &point);

// The failed points, grouped by reason in the order each reason first occurs.
std::vector<FailedRuns> GroupFailures(const std::vector<ResponsePoint> &points);

// Names and units of the eight quantities, in the order of ResponsePoint::maxima.
extern const std::array<const char *, 8> QuantityNames;
