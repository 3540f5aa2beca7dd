#include "model/NaturalFrequencies.h"

#include "model/Resonances.h"
#include "solver/FloatingPointError.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <iomanip>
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

struct CountedPoint {
    double w;
    int count;
    double log2Det; // CountLog2Determinant there, NaN where unknown
};

// A count at w; where w meets an exactly singular pivot, at a point moved by a few steps
// instead: to both sides in turn (a step of a sixty-fourth of the bracket being split stays
// inside it), or only towards side, so that the ends of the range are not crossed. Nothing
// where the solver fails at every point tried; reason then says why.
std::optional<CountedPoint> TryCountAt(PointEvaluator& evaluator, double w, double step,
                                       std::atomic<int>& counts, std::string& reason, int side = 0)
{
    for (int attempt = 0; attempt <= 8; ++attempt) {
        const double x = side != 0 ? w + side * step * attempt
                                   : w + (attempt % 2 == 1 ? 1 : -1) * step * ((attempt + 1) / 2);
        try {
            ++counts;
            const std::optional<int> count = evaluator.CountModes(x);
            if (!count)
                throw std::logic_error(
                    "The structure's evaluator does not count natural frequencies");
            return CountedPoint{x, *count, evaluator.CountLog2Determinant()};
        } catch (const FloatingPointError& error) {
            reason = error.what();
        }
    }
    return std::nullopt;
}

struct Bracket {
    CountedPoint lo, hi;
    double Width() const { return (hi.w - lo.w) / hi.w; }
    double Middle() const { return lo.w + (hi.w - lo.w) / 2; }
    int Modes() const { return hi.count - lo.count; }
};

// A bracket of several natural frequencies is narrowed to this relative width, to part a close
// pair; what is still together then is one multiple natural frequency.
constexpr double PairBracket = 1e-12;
// Brackets are narrowed to this many times less than the gap to their neighbours, so that the
// mode shapes of close natural frequencies (inverse iteration from within the bracket) take
// their neighbours' share down by this factor at every step.
constexpr double ShapeRoom = 1024;
// The narrowest bracket worth splitting: a few units of a double's last place.
constexpr double FinestBracket = 1e-15;

// Relative distance from bracket k to the nearest other one (1 for a lone bracket).
double Gap(const std::vector<Bracket>& brackets, int k)
{
    double gap = 1;
    if (k > 0)
        gap = std::min(gap, brackets[k].lo.w / brackets[k - 1].hi.w - 1);
    if (k + 1 < static_cast<int>(brackets.size()))
        gap = std::min(gap, brackets[k + 1].lo.w / brackets[k].hi.w - 1);
    return gap;
}

// How a bracket was narrowed: until a count fell between its ends (inside, which parts its
// natural frequencies), or until the solver could not count at a point (failing, with the
// reason), or as far as the secant would go.
struct Narrowed {
    Bracket b;
    std::optional<CountedPoint> inside;
    std::optional<double> failing;
    std::string reason;
};

// The determinant of the structure is a polynomial in w^2 whose zeros are the natural
// frequencies. In a bracket of m of them its m-th root, signed by the count (minus at the low
// end's count, plus at the high end's), is smooth and has a simple zero there, which a secant
// finds in a few steps where bisection takes thirty. Values relative to ref keep it in range;
// NaN where the determinant is unknown or too far from ref to be represented.
long double SignedRoot(const CountedPoint& p, const Bracket& b, double ref)
{
    const long double power = (static_cast<long double>(p.log2Det) - ref) / b.Modes();
    if (!std::isfinite(power) || std::fabs(power) > 16000)
        return NAN;
    const long double size = std::exp2(power);
    return p.count <= b.lo.count ? -size : size;
}

// Narrows a bracket to a relative width of target by Brent's method on the signed roots
// (SignedRoot): inverse quadratic interpolation or a secant where they close in fast enough,
// bisection otherwise, with a step of at least half the target so that the last one crosses the
// frequency. The count at each point keeps the bracket; where the determinant is unknown every
// step is a bisection.
Narrowed Converge(Bracket b, double target, PointEvaluator& evaluator, std::atomic<int>& counts)
{
    Narrowed result{b, std::nullopt, std::nullopt, ""};
    const double ref = std::max(b.lo.log2Det, b.hi.log2Det);
    // Brent's names: best the latest estimate, other the end across the frequency from it,
    // previous the estimate before best; step and before the last two steps.
    struct Point {
        long double w, g;
    };
    Point previous{b.lo.w, SignedRoot(b.lo, b, ref)}, best{b.hi.w, SignedRoot(b.hi, b, ref)};
    Point other = previous;
    long double step = best.w - previous.w, before = step;
    while (b.Width() > target) {
        if ((best.g > 0) == (other.g > 0)) {
            other = previous;
            step = before = best.w - previous.w;
        }
        if (std::fabs(other.g) < std::fabs(best.g)) {
            previous = best;
            best = other;
            other = previous;
        }
        const long double tolerance = target * b.hi.w / 4;
        const long double half = (other.w - best.w) / 2;
        long double move = half;
        const bool interpolate = std::isfinite(previous.g) && std::isfinite(best.g) &&
                                 std::isfinite(other.g) && previous.g != best.g;
        if (interpolate && std::fabs(before) >= tolerance &&
            std::fabs(previous.g) > std::fabs(best.g)) {
            const long double s = best.g / previous.g;
            long double p, q;
            if (previous.w == other.w) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const long double qa = previous.g / other.g, r = best.g / other.g;
                p = s * (2 * half * qa * (qa - r) - (best.w - previous.w) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            if (2 * p < 3 * half * q - std::fabs(tolerance * q) &&
                p < std::fabs(before * q / 2)) {
                before = step;
                step = move = p / q;
            } else {
                step = before = half;
            }
        } else {
            step = before = half;
        }
        previous = best;
        const long double next =
            best.w + (std::fabs(move) > tolerance ? move : (half > 0 ? tolerance : -tolerance));
        const double x = static_cast<double>(next);
        if (!(x > b.lo.w && x < b.hi.w))
            break; // as narrow as doubles allow
        // A point moved off a singular pivot stays inside the bracket.
        const double shift = std::min(x - b.lo.w, b.hi.w - x) / 8;
        const std::optional<CountedPoint> m =
            TryCountAt(evaluator, x, shift, counts, result.reason);
        if (!m) {
            result.failing = x;
            break;
        }
        if (m->count <= b.lo.count)
            b.lo = *m;
        else if (m->count >= b.hi.count)
            b.hi = *m;
        else {
            result.inside = *m;
            break;
        }
        long double g = SignedRoot(*m, b, ref);
        if (!std::isfinite(g))
            g = m->count <= b.lo.count ? -1 : 1; // its side only: the next step bisects
        best = {m->w, g};
    }
    result.b = b;
    return result;
}

// The counts a search knows without a sweep: the natural frequencies of a bracket located
// (Converge) to narrow brackets, so that the count at any point outside them follows from
// theirs (it never falls as w grows). A count inside one is taken by the evaluator and parts
// it.
class KnownCounts {
public:
    explicit KnownCounts(std::vector<Bracket> roots) : roots_(std::move(roots))
    {
        std::sort(roots_.begin(), roots_.end(),
                  [](const Bracket& a, const Bracket& b) { return a.lo.w < b.lo.w; });
    }

    // The count at x, or nothing where x lies inside a located bracket.
    std::optional<CountedPoint> At(double x) const
    {
        std::optional<CountedPoint> below;
        for (const Bracket& r : roots_) {
            if (x <= r.lo.w)
                return x == r.lo.w ? r.lo : CountedPoint{x, r.lo.count, NAN};
            if (x < r.hi.w)
                return std::nullopt;
            below = r.hi;
        }
        if (below)
            below->w = x;
        return below;
    }

    // A count taken inside a located bracket: the bracket's natural frequencies lie on either
    // side of it.
    void Add(const CountedPoint& p)
    {
        for (size_t k = 0; k < roots_.size(); ++k) {
            const Bracket r = roots_[k];
            if (!(p.w > r.lo.w && p.w < r.hi.w))
                continue;
            std::vector<Bracket> parts;
            if (p.count > r.lo.count)
                parts.push_back({r.lo, p});
            if (r.hi.count > p.count)
                parts.push_back({p, r.hi});
            roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(k));
            roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(k), parts.begin(),
                          parts.end());
            return;
        }
    }

    // The located brackets inside b.
    std::vector<Bracket> Within(const Bracket& b) const
    {
        std::vector<Bracket> inside;
        for (const Bracket& r : roots_)
            if (r.lo.w >= b.lo.w && r.hi.w <= b.hi.w)
                inside.push_back(r);
        return inside;
    }

private:
    std::vector<Bracket> roots_;
};

// The count at the middle of b, known or taken (moved off a singular pivot as TryCountAt does).
std::optional<CountedPoint> CountMiddle(const Bracket& b, KnownCounts& known,
                                        PointEvaluator& evaluator, std::atomic<int>& counts,
                                        std::string& reason)
{
    const double mid = b.Middle();
    if (const std::optional<CountedPoint> k = known.At(mid))
        return k;
    const std::optional<CountedPoint> m =
        TryCountAt(evaluator, mid, (b.hi.w - b.lo.w) / 64, counts, reason);
    if (m)
        known.Add(*m);
    return m;
}

// The natural frequencies of bracket b located to brackets well inside those that bisection
// closes (a bracket of several to PairBracket): each step of Converge that parts a bracket makes
// two. Where the solver fails at a point, nothing is located: b is then bisected on counts
// taken, and the failure handled, as everywhere.
std::vector<Bracket> Locate(const Bracket& b, PointEvaluator& evaluator, std::atomic<int>& counts)
{
    std::vector<Bracket> work{b}, roots;
    while (!work.empty()) {
        const Bracket next = work.back();
        work.pop_back();
        const double width = next.Modes() > 1 ? PairBracket : RelativeWidth / 64;
        const Narrowed n = Converge(next, width, evaluator, counts);
        if (n.failing)
            return {b};
        if (n.inside) {
            work.push_back({*n.inside, n.b.hi});
            work.push_back({n.b.lo, *n.inside});
        } else {
            roots.push_back(n.b);
        }
    }
    return roots;
}

// A bracket closed by the search, with the located natural frequencies inside it.
struct Closed {
    Bracket b;
    KnownCounts known;
};

// Narrows a bracket towards a relative width of target by bisection; stops where a midpoint
// would part the bracket's natural frequencies, which then stay together.
Bracket Narrow(Bracket b, double target, KnownCounts& known, PointEvaluator& evaluator,
               std::atomic<int>& counts)
{
    while (b.Width() > target) {
        const double mid = b.Middle();
        if (mid <= b.lo.w || mid >= b.hi.w)
            break;
        std::string reason;
        const std::optional<CountedPoint> m = CountMiddle(b, known, evaluator, counts, reason);
        if (!m)
            break; // as narrow as the solver can count here
        if (m->count <= b.lo.count)
            b.lo = *m;
        else if (m->count >= b.hi.count)
            b.hi = *m;
        else
            break;
    }
    return b;
}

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
    std::vector<Bracket> open;             // brackets with natural frequencies to split
    std::vector<UncountedRange> uncounted; // in the order found
};

// From a counted point towards a point where the count fails: bisects until the two lie
// FailingStretch apart, and returns the counted point nearest the failure. Every change of the
// count on the way is a bracket to split.
CountedPoint Approach(PointEvaluator& evaluator, CountedPoint counted, double failing,
                      std::vector<Bracket>& open, std::atomic<int>& counts, std::string& reason)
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
            open.push_back(counted.w < m->w ? Bracket{counted, *m} : Bracket{*m, counted});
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
    const std::vector<Bracket> open = std::move(grid.open);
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
            KnownCounts known(Locate(open[k], evaluator, counts));
            std::vector<Bracket> work{open[k]};
            while (!work.empty() && !control.cancel) {
                const Bracket b = work.back();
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
        std::vector<Bracket> brackets;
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
        const auto above = std::lower_bound(
            closed.begin(), closed.end(), x,
            [](const Closed& c, double w) { return c.b.hi.w < w; });
        if (above == closed.end())
            return closed.back().b.hi.count;
        if (x <= above->b.lo.w)
            return above->b.lo.count;
        return x == above->b.hi.w ? std::optional<int>(above->b.hi.count) : std::nullopt;
    };
    result.found.resize(n);
    ParallelEvaluate(n, factory, threads, control, [&](PointEvaluator& evaluator, int k) {
        const Bracket& b = closed[k].b;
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
    const double start = std::max(from, to * RelativeWidth);
    if (!(start < to))
        return {};

    // Whether the evaluators count at all (a singular pivot just at TO still says they do).
    bool canCount = true;
    try {
        canCount = factory()->CountModes(to).has_value();
    } catch (const FloatingPointError&) {
    }
    if (!canCount) {
        NaturalFrequencySearch scanned =
            ScanForResonances(from, to, factory, threads, control, scanPoints);
        scanned.uncounted.push_back({from, to, "the structure's runs do not count"});
        return scanned;
    }
    return CountedSearch(start, to, factory, threads, control, scanPoints);
}
