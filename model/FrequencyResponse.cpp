/*
 * Computes the response of a structure at many frequencies on several threads. A range is checked
 * first, then turned into frequencies block by block; each block passes through RunSweep to
 * ParallelEvaluate, whose threads draw indices from a shared counter and run one evaluator each.
 * Results go into slots fixed by index, so their order does not depend on which thread finishes
 * first. A failed run comes back as a point with a reason, which AddFailure groups, while an
 * exception that leaves a job ends the whole computation.
 */
#include "model/FrequencyResponse.h"

#include "model/PointEvaluation.h"
#include "model/StructureRuns.h"
#include "model/Structures.h"
#include "model/VariantRuns.h"
#include "solver/FloatingPointError.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

const std::array<const char*, 8> QuantityNames = {"Wn", "Vb", "Mb", "Nn", "Mk", "Vk", "Wk", "Nk"};

namespace {

// The row of the result table that holds the loaded record.
int LoadedRow(const RunSettings& s)
{
    return LayoutOf(s.variant, s.params).loadedRow;
}

// Joins its threads however the scope is left: a joinable thread destroyed calls std::terminate.
struct ThreadJoiner {
    std::vector<std::thread> threads;
    ~ThreadJoiner()
    {
        for (std::thread& t : threads)
            t.join();
    }
};

class VariantEvaluator : public SettingsEvaluator {
public:
    // The base is constructed before runs_, so settings_ can already be read when runs_ is
    // initialised.
    explicit VariantEvaluator(const RunSettings& settings)
        : SettingsEvaluator(settings), runs_(settings_.params, settings_.joints)
    {
        runs_.load = settings_.load;
    }

    ResponsePoint Evaluate(double w) override
    {
        return EvaluatedPoint(w, [&](double& drivingPoint) {
            runs_.w = w;
            const RunResult result = runs_.Run(settings_.variant);
            drivingPoint = result.table.col[DescriptionOf(settings_.load).drivingColumn].at(
                LoadedRow(settings_));
            return result.maxima;
        });
    }

    std::optional<int> CountModes(double w) override
    {
        // The frequency is state of runs_, so it is set before each count; CountLog2Determinant
        // then refers to the latest count.
        runs_.w = w;
        return runs_.CountModes(settings_.variant);
    }

    double CountLog2Determinant() const override { return runs_.CountLog2Determinant(); }

private:
    VariantRuns runs_;
};

} // namespace

bool SameRuns(const RunSettings& a, const RunSettings& b)
{
    if (a.structure != b.structure)
        return false;
    // With equal structures set, refine alone decides; variant, load and joints are not compared.
    if (a.structure)
        return a.params.refine == b.params.refine;
    if (a.variant != b.variant || a.load != b.load || !(a.params == b.params))
        return false;
    if (DescriptionOf(a.variant).coupling == Coupling::Hinge && a.joints.hinge != b.joints.hinge)
        return false;
    // The variants are equal by now, so the link count of a holds for b too. Compliances beyond
    // that count may differ without making the runs different.
    for (int g = 0; g < LinkCount(a.variant); ++g)
        if (a.joints.compliances[g] != b.joints.compliances[g])
            return false;
    return true;
}

SweptPoint Swept(const ResponsePoint& point)
{
    SweptPoint kept;
    kept.w = point.w;
    // NaN is the failure mark that SweptPoint::ok looks for in maxima[0]; a completed run has
    // finite maxima, so the two cannot be confused.
    if (point.ok)
        kept.maxima = point.maxima;
    else
        kept.maxima.fill(std::numeric_limits<double>::quiet_NaN());
    return kept;
}

EvaluatorFactory VariantEvaluatorFactory(const RunSettings& settings)
{
    if (settings.structure)
        return StructureEvaluatorFactory(settings);
    // Each throws for a value outside its enumeration, before any thread starts.
    DescriptionOf(settings.load);
    DescriptionOf(settings.variant);
    // The lambda holds its own copy of the settings, so the factory may outlive the caller's
    // object, and each call builds a separate evaluator.
    return [settings] { return std::make_unique<VariantEvaluator>(settings); };
}

void CheckSweepRange(const SweepRange& r)
{
    // Comes first because a NaN bound makes every later comparison false and would pass the order
    // test.
    if (!std::isfinite(r.from) || !std::isfinite(r.to))
        throw SweepRangeError(SweepRangeError::Fault::NotFinite,
                              "The frequency range must be finite numbers");
    if (r.points < 1)
        throw SweepRangeError(SweepRangeError::Fault::TooFewPoints,
                              "A sweep needs at least one point");
    if (r.from > r.to)
        throw SweepRangeError(SweepRangeError::Fault::Reversed,
                              "The range must run from the lower to the higher frequency");
    // One point has no step, so the checks below do not apply. Equal bounds with two or more
    // points get past this and end as TooNarrow in the walk.
    if (r.points == 1) {
        if (r.from != r.to)
            throw SweepRangeError(SweepRangeError::Fault::SinglePoint,
                                  "A range of two different frequencies needs two points");
        return;
    }
    if (r.logarithmic && r.from <= 0)
        throw SweepRangeError(SweepRangeError::Fault::LogFromNotAbove0,
                              "A logarithmic sweep must start above 0");
    // Both forms can overflow from finite bounds: -1e308 to 1e308 gives a difference of 2e308, and
    // 1e-200 to 1e200 a ratio of 1e400, both infinite as doubles.
    const double span = r.logarithmic ? r.to / r.from : r.to - r.from;
    if (!std::isfinite(span))
        throw r.logarithmic
            ? SweepRangeError(SweepRangeError::Fault::RatioTooLarge,
                              "The ratio of the higher to the lower frequency is too large for a "
                              "logarithmic sweep: raise the lower one")
            : SweepRangeError(SweepRangeError::Fault::StepTooLarge,
                              "The step between the frequencies is too large: narrow the range");
    // Walked, not stored: a long sweep is checked without holding its frequencies.
    for (int i = 1; i < r.points; ++i)
        if (!(SweepFrequency(r, i - 1) < SweepFrequency(r, i)))
            throw SweepRangeError(SweepRangeError::Fault::TooNarrow,
                                  "The range is too narrow for " + std::to_string(r.points) +
                                      " distinct frequencies: widen it or take fewer points");
}

double SweepFrequency(const SweepRange& r, int i)
{
    // For a single point last is 0, and the return below keeps the division from becoming 0 / 0.
    const int last = r.points - 1;
    if (i == last)
        return r.to; // no rounding drift at the end
    // With 5 points, i = 1 gives t = 0.25: 250 on a linear range from 0 to 1000, 10 on a
    // logarithmic one from 1 to 10000.
    const double t = static_cast<double>(i) / last;
    return r.logarithmic ? r.from * std::pow(r.to / r.from, t) : r.from + (r.to - r.from) * t;
}

std::vector<double> SweepFrequencies(const SweepRange& r)
{
    // Must precede the allocation: a negative number of points would convert to a huge vector
    // size.
    CheckSweepRange(r);
    std::vector<double> ws(r.points);
    for (int i = 0; i < r.points; ++i)
        ws[i] = SweepFrequency(r, i);
    return ws;
}

int SweepPointCount(double count)
{
    // Written as a negation so that NaN is rejected too. The upper bound also keeps the cast to
    // int within range.
    if (!(count >= 2 && count <= 1e6) || count != std::floor(count))
        throw std::invalid_argument("The number of points must be a whole number from 2 to 1000000");
    return static_cast<int>(count);
}

void ParallelEvaluate(int count, const EvaluatorFactory& factory, int threads,
                      const SweepControl& control,
                      const std::function<void(PointEvaluator&, int)>& job)
{
    if (count <= 0)
        return;
    // hardware_concurrency may return 0 where the number is unknown; at least one thread is used
    // then.
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, count);

    // All evaluators exist before the first thread starts, so a factory that throws leaves no
    // thread to stop.
    std::vector<std::unique_ptr<PointEvaluator>> evaluators;
    evaluators.reserve(threads);
    for (int t = 0; t < threads; ++t)
        evaluators.push_back(factory());

    // The atomic increment gives each index to one thread only, so jobs may write to element i of
    // a result without a lock.
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::exception_ptr> errors(threads);
    auto work = [&](int t) {
        try {
            // The index is drawn before the flags are tested: one drawn after a cancel or a
            // failure is dropped without its job being called.
            for (int i = next++; i < count && !control.cancel && !failed; i = next++)
                job(*evaluators[t], i);
        } catch (...) {
            // An exception leaving a thread's function would call std::terminate, so it is kept in
            // the thread's own slot, which is read only after the join.
            errors[t] = std::current_exception();
            failed = true;
        }
    };
    {
        ThreadJoiner pool;
        pool.threads.reserve(threads - 1);
        for (int t = 1; t < threads; ++t) {
            try {
                pool.threads.emplace_back(work, t);
            } catch (const std::system_error&) {
                break; // the threads started so far and this one share the work
            }
        }
        // The calling thread works as number 0, so a count of one thread starts none.
        work(0);
    }
    // The error of the lowest thread number is rethrown, not necessarily the earliest; the others
    // are dropped.
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

SweepSpan SweepPart(int points, int part, int parts)
{
    assert(1 <= part && part <= parts && parts <= points);
    // In 64 bits: part * points reaches 1e12.
    const auto bound = [&](int p) {
        return static_cast<int>(static_cast<long long>(p) * points / parts);
    };
    // Neighbouring parts share a bound, so no point is lost or doubled: 10 points in 3 parts have
    // the bounds 0, 3, 6 and 10.
    return {bound(part - 1), bound(part)};
}

void RunSweepInBlocks(const SweepRange& range, const EvaluatorFactory& factory, int threads,
                      SweepControl& control, int blockSize,
                      const std::function<void(const std::vector<ResponsePoint>&)>& take)
{
    RunSweepInBlocks(range, {0, range.points}, factory, threads, control, blockSize, take);
}

void RunSweepInBlocks(const SweepRange& range, SweepSpan span, const EvaluatorFactory& factory,
                      int threads, SweepControl& control, int blockSize,
                      const std::function<void(const std::vector<ResponsePoint>&)>& take)
{
    CheckSweepRange(range);
    assert(0 <= span.first && span.first <= span.end && span.end <= range.points);
    std::vector<double> block;
    for (int done = span.first; done < span.end;) {
        // The last block may be shorter: 2500 points in blocks of 1000 give 1000, 1000 and 500. A
        // blockSize below 1 would keep done from advancing.
        const int count = std::min(blockSize, span.end - done);
        block.resize(count);
        for (int k = 0; k < count; ++k)
            block[k] = SweepFrequency(range, done + k);
        // Called on the calling thread once the block's threads are joined. Cancel is tested
        // afterwards, so a partly computed block is still handed over.
        take(RunSweep(block, factory, threads, control));
        if (control.cancel)
            return;
        done += count;
    }
}

std::vector<ResponsePoint> RunSweep(const std::vector<double>& frequencies,
                                    const EvaluatorFactory& factory, int threads,
                                    SweepControl& control)
{
    if (!std::all_of(frequencies.begin(), frequencies.end(),
                     [](double w) { return std::isfinite(w); }))
        throw std::invalid_argument("The frequencies of a sweep must be finite numbers");
    const int n = static_cast<int>(frequencies.size());
    std::vector<ResponsePoint> points(n);
    // Each point starts out as cancelled, and a computed one is overwritten whole, so an index
    // that ParallelEvaluate drops needs no further handling.
    for (int i = 0; i < n; ++i) {
        points[i].w = frequencies[i];
        points[i].error = CancelledError;
    }
    ParallelEvaluate(n, factory, threads, control, [&](PointEvaluator& evaluator, int i) {
        points[i] = evaluator.Evaluate(frequencies[i]);
        ++control.done;
    });
    return points;
}

void AddFailure(std::vector<FailedRuns>& groups, const ResponsePoint& p)
{
    if (p.ok || p.error == CancelledError)
        return;
    // Reasons are matched by their whole text, so messages that differ in one character form
    // separate groups.
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const FailedRuns& g) { return g.error == p.error; });
    if (group == groups.end()) {
        groups.push_back({p.error, 1, p.w, p.w});
        return;
    }
    ++group->count;
    // Points may come in any order of frequency: the same failure at 40 and then at 10 gives count
    // 2, lowest 10 and highest 40.
    group->lowest = std::min(group->lowest, p.w);
    group->highest = std::max(group->highest, p.w);
}

std::vector<FailedRuns> GroupFailures(const std::vector<ResponsePoint>& points)
{
    std::vector<FailedRuns> groups;
    for (const ResponsePoint& p : points)
        AddFailure(groups, p);
    return groups;
}
