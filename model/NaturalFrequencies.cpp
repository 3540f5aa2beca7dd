#include "model/NaturalFrequencies.h"

#include "model/CountBrackets.h"
#include "model/Resonances.h"
#include "solver/FloatingPointError.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <iomanip>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The range is first cut into this many pieces, the same on every machine, so that the
// brackets (and the printed frequencies) do not depend on the number of cores.
constexpr int InitialPieces = 16;

std::string FrequencyText(double w)
{
    std::ostringstream text;
    text << std::setprecision(15) << w;
    return text.str();
}

// Brackets are narrowed to this many times less than the gap to their neighbours, so that the
// mode shapes of close natural frequencies (inverse iteration from within the bracket) take
// their neighbours' share down by this factor at every step.
constexpr double ShapeRoom = 1024;

// Relative distance from bracket k to the nearest other one (1 for a lone bracket).
double Gap(const std::vector<CountBracket>& brackets, int k)
{
    double gap = 1;
    if (k > 0)
        gap = std::min(gap, brackets[k].lo.w / brackets[k - 1].hi.w - 1);
    if (k + 1 < static_cast<int>(brackets.size()))
        gap = std::min(gap, brackets[k + 1].lo.w / brackets[k].hi.w - 1);
    return gap;
}

// A bracket closed by the search, with the located natural frequencies inside it.
struct Closed {
    CountBracket b;
    KnownCounts known;
};

// ParallelEvaluate for jobs that may throw: the first exception is thrown again on the calling
// thread once every thread has stopped.
void ParallelEvaluateOrThrow(int count, const EvaluatorFactory& factory, int threads,
                             const SweepControl& control,
                             const std::function<void(PointEvaluator&, int)>& job)
{
    std::mutex lock;
    std::exception_ptr first;
    ParallelEvaluate(count, factory, threads, control, [&](PointEvaluator& evaluator, int k) {
        try {
            job(evaluator, k);
        } catch (...) {
            const std::lock_guard<std::mutex> guard(lock);
            if (!first)
                first = std::current_exception();
        }
    });
    if (first)
        std::rethrow_exception(first);
}

NaturalFrequencySearch ScanForResonances(double from, double to, const EvaluatorFactory& factory,
                                         int threads, SweepControl& control, int scanPoints)
{
    NaturalFrequencySearch result;
    const auto scan =
        RunSweep(SweepFrequencies({from, to, scanPoints, false}), factory, threads, control);
    const ResonanceSearch found = FindResonances(scan, factory, threads, control);
    for (const SpectralPoint& p : found.resonances)
        result.found.push_back({p.w, p.lo, p.hi, 0, Excitation::Excited});
    result.cancelled = found.cancelled || control.cancel;
    result.failures = found.failures;
    result.anyComputed =
        std::any_of(scan.begin(), scan.end(), [](const ResponsePoint& p) { return p.ok; });
    return result;
}

// A stretch where the solver cannot count is narrowed to this relative width around the points
// that fail, and only that stretch is scanned.
constexpr double FailingStretch = 1e-6;
// Points of the scan of such a stretch: as wide as it is, it holds few natural frequencies.
constexpr int StretchScanPoints = 64;

// The counted points of the search and the stretches between them that could not be counted.
struct CountedGrid {
    std::vector<CountBracket> open;        // brackets with natural frequencies to split
    std::vector<UncountedRange> uncounted; // in the order found
};

// From a counted point towards a point where the count fails: bisects until the two lie
// FailingStretch apart, and returns the counted point nearest the failure. Every change of the
// count on the way is a bracket to split.
CountedPoint Approach(PointEvaluator& evaluator, CountedPoint counted, double failing,
                      std::vector<CountBracket>& open, std::atomic<int>& counts,
                      std::string& reason)
{
    while (std::fabs(failing - counted.w) > FailingStretch * std::fabs(failing)) {
        const double mid = counted.w + (failing - counted.w) / 2;
        if (mid == counted.w || mid == failing)
            break;
        const std::optional<CountedPoint> m =
            TryCountAt(evaluator, mid, std::fabs(failing - counted.w) / 64, counts, reason);
        if (!m || (m->w - counted.w) * (failing - m->w) <= 0) {
            failing = mid;
            continue;
        }
        if (m->count != counted.count)
            open.push_back(counted.w < m->w ? CountBracket{counted, *m}
                                            : CountBracket{*m, counted});
        counted = *m;
    }
    return counted;
}

// The stretch around a failing point, between the counted points lo and hi beside it (either
// may be missing at an end of the range, then start or to bounds it).
void IsolateFailure(PointEvaluator& evaluator, const std::optional<CountedPoint>& lo,
                    double failing, const std::optional<CountedPoint>& hi, double start, double to,
                    CountedGrid& grid, std::atomic<int>& counts, std::string reason)
{
    UncountedRange stretch{start, to, ""};
    if (lo)
        stretch.from = Approach(evaluator, *lo, failing, grid.open, counts, reason).w;
    if (hi)
        stretch.to = Approach(evaluator, *hi, failing, grid.open, counts, reason).w;
    stretch.reason = reason;
    grid.uncounted.push_back(stretch);
}

// Counts at a fixed grid; neighbours whose counts differ make the first brackets, and each run of
// grid points where the count fails becomes a narrow uncounted stretch.
CountedGrid CountGrid(double start, double to, const EvaluatorFactory& factory, int threads,
                      SweepControl& control, std::atomic<int>& counts)
{
    std::vector<double> w(InitialPieces + 1);
    for (int k = 0; k <= InitialPieces; ++k)
        w[k] = start + (to - start) * k / InitialPieces;
    w.back() = to;
    std::vector<std::optional<CountedPoint>> points(w.size());
    std::vector<std::string> reasons(w.size());
    ParallelEvaluateOrThrow(static_cast<int>(w.size()), factory, threads, control,
                            [&](PointEvaluator& evaluator, int k) {
                                const int side = k == 0 ? +1 : k == InitialPieces ? -1 : 0;
                                points[k] = TryCountAt(evaluator, w[k], w[k] * 1e-12, counts,
                                                       reasons[k], side);
                            });
    CountedGrid grid;
    const int last = InitialPieces;
    if (std::none_of(points.begin(), points.end(), [](const auto& p) { return p.has_value(); })) {
        grid.uncounted.push_back({start, to, reasons[0]});
        return grid;
    }
    const std::unique_ptr<PointEvaluator> evaluator = factory();
    for (int k = 0; k <= last;) {
        if (points[k]) {
            if (k < last && points[k + 1] && points[k + 1]->count > points[k]->count)
                grid.open.push_back({*points[k], *points[k + 1]});
            ++k;
            continue;
        }
        // Grid points k..e fail: the stretch reaches from the counted point before them to the
        // one after them, each narrowed towards the failing ends.
        int e = k;
        while (e < last && !points[e + 1])
            ++e;
        const std::optional<CountedPoint> lo =
            k > 0 ? points[k - 1] : std::optional<CountedPoint>();
        const std::optional<CountedPoint> hi =
            e < last ? points[e + 1] : std::optional<CountedPoint>();
        if (k == e || !lo || !hi) {
            IsolateFailure(*evaluator, lo, lo ? w[k] : w[e], hi, start, to, grid, counts,
                           reasons[k]);
        } else {
            // Apart, the two ends of a long failing run are narrowed separately: the stretch
            // is the whole run.
            UncountedRange stretch{lo->w, hi->w, reasons[k]};
            std::string reason;
            stretch.from = Approach(*evaluator, *lo, w[k], grid.open, counts, reason).w;
            stretch.to = Approach(*evaluator, *hi, w[e], grid.open, counts, reason).w;
            grid.uncounted.push_back(stretch);
        }
        k = e + 1;
    }
    return grid;
}

// Brackets on the count from a fixed grid; the mode shapes of each natural frequency then tell
// whether the load excites it. Stretches where the count fails are scanned.
NaturalFrequencySearch CountedSearch(double start, double to, const EvaluatorFactory& factory,
                                     int threads, SweepControl& control, int scanPoints)
{
    std::atomic<int> counts{1}, runs{0};
    CountedGrid grid = CountGrid(start, to, factory, threads, control, counts);

    NaturalFrequencySearch result;
    result.counted = true;
    const std::vector<CountBracket> open = std::move(grid.open);
    std::mutex lock;

    // Each bracket of the grid on one thread: its natural frequencies located first (Locate),
    // then bisected on the count, one bracket that holds several on to PairBracket, to part a
    // close pair; a midpoint's count is known from the located ones wherever it lies outside
    // them, so few are taken. A point the solver cannot count makes a stretch of its own. What a
    // bracket becomes depends on that bracket only, not on the threads.
    std::vector<Closed> closed;
    ParallelEvaluateOrThrow(
        static_cast<int>(open.size()), factory, threads, control,
        [&](PointEvaluator& evaluator, int k) {
            std::vector<Closed> done;
            CountedGrid local;
            KnownCounts known(Locate(open[k], evaluator, counts, control));
            std::vector<CountBracket> work{open[k]};
            while (!work.empty() && !control.cancel) {
                const CountBracket b = work.back();
                work.pop_back();
                const double mid = b.Middle();
                const double width = b.Modes() > 1 ? PairBracket : RelativeWidth;
                if (b.Width() <= width || mid <= b.lo.w || mid >= b.hi.w) {
                    done.push_back({b, KnownCounts(known.Within(b))});
                    continue;
                }
                std::string reason;
                const std::optional<CountedPoint> m =
                    CountMiddle(b, known, evaluator, counts, reason);
                if (!m) {
                    IsolateFailure(evaluator, b.lo, mid, b.hi, start, to, local, counts, reason);
                    work.insert(work.end(), local.open.begin(), local.open.end());
                    local.open.clear();
                    continue;
                }
                if (m->count > b.lo.count)
                    work.push_back({b.lo, *m});
                if (b.hi.count > m->count)
                    work.push_back({*m, b.hi});
            }
            const std::lock_guard<std::mutex> guard(lock);
            closed.insert(closed.end(), done.begin(), done.end());
            grid.uncounted.insert(grid.uncounted.end(), local.uncounted.begin(),
                                  local.uncounted.end());
        });
    std::sort(closed.begin(), closed.end(),
              [](const Closed& a, const Closed& b) { return a.b.lo.w < b.b.lo.w; });

    // Each bracket narrowed further where its neighbours are close, so that its mode shapes
    // separate from theirs.
    const int n = static_cast<int>(closed.size());
    std::vector<double> target(n, RelativeWidth);
    for (int round = 0; round < 8 && !control.cancel; ++round) {
        std::vector<CountBracket> brackets;
        for (const Closed& c : closed)
            brackets.push_back(c.b);
        bool narrower = false;
        for (int k = 0; k < n; ++k) {
            const double want = std::max(FinestBracket, Gap(brackets, k) / ShapeRoom);
            if (want < target[k] && brackets[k].Width() > want) {
                target[k] = want;
                narrower = true;
            }
        }
        if (!narrower)
            break;
        ParallelEvaluateOrThrow(n, factory, threads, control,
                                [&](PointEvaluator& evaluator, int k) {
                                    Closed& c = closed[k];
                                    if (c.b.Width() > target[k])
                                        c.b = Narrow(c.b, target[k], c.known, evaluator, counts);
                                });
    }
    // Every natural frequency of the range is now bracketed: the count at a point of the range
    // outside the brackets is that of the bracket above it (or below the last).
    const KnownCount known = [&](double x) -> std::optional<int> {
        if (!grid.uncounted.empty() || n == 0 || !(x >= start && x < to))
            return std::nullopt;
        const auto above = std::lower_bound(closed.begin(), closed.end(), x,
                                            [](const Closed& c, double w) { return c.b.hi.w < w; });
        if (above == closed.end())
            return closed.back().b.hi.count;
        if (x <= above->b.lo.w)
            return above->b.lo.count;
        return x == above->b.hi.w ? std::optional<int>(above->b.hi.count) : std::nullopt;
    };
    result.found.resize(n);
    ParallelEvaluate(n, factory, threads, control, [&](PointEvaluator& evaluator, int k) {
        const CountBracket& b = closed[k].b;
        NaturalFrequency f{b.Middle(), b.lo.w, b.hi.w, b.Modes(), Excitation::Unknown};
        runs += f.modes;
        f.excitation = evaluator.ExcitationOf(f, known);
        result.found[k] = f;
    });

    // The stretches that could not be counted, scanned; what the scan finds there joins the list.
    std::sort(grid.uncounted.begin(), grid.uncounted.end(),
              [](const UncountedRange& a, const UncountedRange& b) { return a.from < b.from; });
    for (const UncountedRange& stretch : grid.uncounted) {
        if (control.cancel)
            break;
        const bool whole = stretch.from <= start && stretch.to >= to;
        const int points = whole ? scanPoints : StretchScanPoints;
        if (stretch.to > stretch.from) {
            NaturalFrequencySearch scanned =
                ScanForResonances(stretch.from, stretch.to, factory, threads, control, points);
            result.found.insert(result.found.end(), scanned.found.begin(), scanned.found.end());
            result.failures.insert(result.failures.end(), scanned.failures.begin(),
                                   scanned.failures.end());
            result.anyComputed = scanned.anyComputed || n > 0;
        }
        if (whole) {
            result.counted = false;
            result.note = "the natural frequencies cannot be counted near w = " +
                          FrequencyText(stretch.from) + " (" + stretch.reason + ")";
        }
    }
    std::sort(result.found.begin(), result.found.end(),
              [](const NaturalFrequency& a, const NaturalFrequency& b) { return a.w < b.w; });
    result.uncounted = std::move(grid.uncounted);
    result.cancelled = control.cancel;
    result.counts = counts;
    result.runs = runs;
    return result;
}

} // namespace

NaturalFrequencySearch FindNaturalFrequencies(double from, double to,
                                              const EvaluatorFactory& factory, int threads,
                                              SweepControl& control, int scanPoints)
{
    if (!std::isfinite(from) || !std::isfinite(to) || from < 0 || from > to)
        throw std::invalid_argument(
            "The natural frequencies need a range 0 <= FROM <= TO of finite numbers");
    const std::unique_ptr<PointEvaluator> probe = factory();
    const double countable = probe->CountableFrom();
    const double start = std::max({from, to * RelativeWidth, countable});
    if (!(start < to)) {
        NaturalFrequencySearch none;
        none.countedFrom = countable > from ? countable : 0;
        return none;
    }

    // Whether the evaluators count at all (a singular pivot just at TO still says they do).
    bool canCount = true;
    try {
        canCount = probe->CountModes(to).has_value();
    } catch (const FloatingPointError&) {
    }
    if (!canCount) {
        NaturalFrequencySearch scanned =
            ScanForResonances(from, to, factory, threads, control, scanPoints);
        scanned.uncounted.push_back({from, to, "the structure's runs do not count"});
        return scanned;
    }
    NaturalFrequencySearch search = CountedSearch(start, to, factory, threads, control, scanPoints);
    search.countedFrom = countable > from ? countable : 0;
    return search;
}
