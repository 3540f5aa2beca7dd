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

// A count at w; where w meets an exactly singular pivot, at a point moved by a few steps
// instead: to both sides in turn (a step of a sixty-fourth of the bracket being split stays
// inside it), or only towards side, so that the ends of the range are not crossed.
// The solver fails at every frequency tried near one point.
class CountFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string FrequencyText(double w)
{
    std::ostringstream text;
    text << std::setprecision(15) << w;
    return text.str();
}

struct CountedPoint {
    double w;
    int count;
};

CountedPoint CountAt(PointEvaluator& evaluator, double w, double step, std::atomic<int>& counts,
                     int side = 0)
{
    for (int attempt = 0;; ++attempt) {
        const double x = side != 0 ? w + side * step * attempt
                                   : w + (attempt % 2 == 1 ? 1 : -1) * step * ((attempt + 1) / 2);
        try {
            ++counts;
            const std::optional<int> count = evaluator.CountModes(x);
            if (!count)
                throw std::logic_error(
                    "The structure's evaluator does not count natural frequencies");
            return {x, *count};
        } catch (const FloatingPointError& error) {
            if (attempt == 8)
                throw CountFailure("the natural frequencies cannot be counted near w = " +
                                   FrequencyText(w) + " (" + error.what() + ")");
        }
    }
}

struct Bracket {
    CountedPoint lo, hi;
    double Width() const { return (hi.w - lo.w) / hi.w; }
    double Middle() const { return lo.w + (hi.w - lo.w) / 2; }
    int Modes() const { return hi.count - lo.count; }
    CountedPoint CountMiddle(PointEvaluator& evaluator, std::atomic<int>& counts) const
    {
        return CountAt(evaluator, Middle(), (hi.w - lo.w) / 64, counts);
    }
};

// Runs beside a natural frequency go no closer than this many bracket widths, so that the
// frequency's place inside the bracket moves the pole's distance by 1/32 at most, and no farther
// than WidestProbe (relative); from there inwards each pair of runs is ProbeStep times closer.
constexpr double ProbeWidths = 16;
constexpr double ProbeStep = 8;
constexpr double WidestProbe = 1e-4;
// Bracket widths of room a natural frequency needs to the next one for two pairs of runs that
// stay a sixteenth of the gap away from it.
constexpr double ProbeRoom = 16 * ProbeStep * ProbeWidths;
// Brackets are narrowed to this relative width before the runs beside them, so that even a
// weakly driven pole stands out of the smooth part of the response close to it.
constexpr double ProbeBracket = 1e-12;
// Relative size below which a difference of two response values beside a natural frequency is
// taken as rounding: the structures joined by links carry errors up to about 1e-9 there, since
// the links' free ends (compliance -33) outweigh the rods' joint compliances by some 1e10 and
// cancel in the joint system.
constexpr double NoiseLevel = 1e-7;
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

// Narrows a bracket towards a relative width of target; stops where a midpoint would part the
// bracket's natural frequencies, which then stay together.
Bracket Narrow(Bracket b, double target, PointEvaluator& evaluator, std::atomic<int>& counts)
{
    while (b.Width() > target) {
        const double mid = b.Middle();
        if (mid <= b.lo.w || mid >= b.hi.w)
            break;
        const CountedPoint m = b.CountMiddle(evaluator, counts);
        if (m.count <= b.lo.count)
            b.lo = m;
        else if (m.count >= b.hi.count)
            b.hi = m;
        else
            break;
    }
    return b;
}

// The load drives a mode if the response at the loaded record has a pole there:
// R(w) ~ r / (w0^2 - w^2) + g(w). At w0*(1 -+ e) the half difference times e is about
// r / (2*w0^2) whatever e is, while the smooth part alone gives a value growing as e^2, and
// rounding close to the pole (where the solver's systems are nearly singular) one that is not
// steady either. So the runs move in from the widest pair, and two neighbouring pairs that give
// the same value to a quarter show a pole. A mode the load does not drive leaves no pole in
// the response at the load, not even through rounding, since its shape is zero there.
Excitation Classify(PointEvaluator& evaluator, const Bracket& b, double gap, std::atomic<int>& runs)
{
    const double narrowest = ProbeWidths * b.Width();
    double spacing = std::min(WidestProbe, gap / 16);
    if (spacing < ProbeStep * narrowest)
        return Excitation::Unknown;
    const double w0 = b.Middle();
    double previous = 0;
    for (bool first = true; spacing >= narrowest; spacing /= ProbeStep, first = false) {
        runs += 2;
        const ResponsePoint below = evaluator.Evaluate(w0 * (1 - spacing));
        const ResponsePoint above = evaluator.Evaluate(w0 * (1 + spacing));
        if (!below.ok || !above.ok)
            return Excitation::Unknown;
        const double difference = below.drivingPoint - above.drivingPoint;
        const double size = std::fabs(below.drivingPoint) + std::fabs(above.drivingPoint);
        const double residue =
            std::fabs(difference) > NoiseLevel * size ? difference / 2 * spacing : 0;
        if (!first && residue != 0 && std::fabs(previous - residue) <= std::fabs(residue) / 4)
            return Excitation::Excited;
        previous = residue;
    }
    return Excitation::NotExcited;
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

// Bisection on the count from a fixed grid, then the runs beside each natural frequency.
NaturalFrequencySearch CountedSearch(double start, double to, const EvaluatorFactory& factory,
                                     int threads, SweepControl& control)
{
    std::atomic<int> counts{1}, runs{0};
    std::vector<double> grid(InitialPieces + 1);
    for (int k = 0; k <= InitialPieces; ++k)
        grid[k] = start + (to - start) * k / InitialPieces;
    grid.back() = to;
    std::vector<CountedPoint> points(grid.size());
    ParallelEvaluateOrThrow(static_cast<int>(grid.size()), factory, threads, control,
                            [&](PointEvaluator& evaluator, int k) {
                                const int side = k == 0 ? +1 : k == InitialPieces ? -1 : 0;
                                points[k] =
                                    CountAt(evaluator, grid[k], grid[k] * 1e-12, counts, side);
                            });

    NaturalFrequencySearch result;
    result.counted = true;
    std::vector<Bracket> open, closed;
    for (size_t k = 0; k + 1 < points.size(); ++k)
        if (points[k + 1].count > points[k].count)
            open.push_back({points[k], points[k + 1]});

    // Bisection, one round of midpoints at a time; a bracket keeps only the halves that hold a
    // natural frequency. One that holds several goes on to the width the runs beside it need,
    // to part a close pair; what is still together then is one multiple natural frequency.
    while (!open.empty() && !control.cancel) {
        std::vector<Bracket> split;
        for (const Bracket& b : open) {
            const double mid = b.Middle();
            const double width = b.Modes() > 1 ? ProbeBracket : RelativeWidth;
            if (b.Width() <= width || mid <= b.lo.w || mid >= b.hi.w)
                closed.push_back(b);
            else
                split.push_back(b);
        }
        std::vector<CountedPoint> mids(split.size());
        ParallelEvaluateOrThrow(static_cast<int>(split.size()), factory, threads, control,
                                [&](PointEvaluator& evaluator, int k) {
                                    mids[k] = split[k].CountMiddle(evaluator, counts);
                                });
        open.clear();
        for (size_t k = 0; k < split.size(); ++k) {
            if (mids[k].count > split[k].lo.count)
                open.push_back({split[k].lo, mids[k]});
            if (split[k].hi.count > mids[k].count)
                open.push_back({mids[k], split[k].hi});
        }
    }
    std::sort(closed.begin(), closed.end(),
              [](const Bracket& a, const Bracket& b) { return a.lo.w < b.lo.w; });

    // Each bracket narrowed further, as far as its neighbours ask, then the runs beside it.
    const int n = static_cast<int>(closed.size());
    std::vector<double> target(n, ProbeBracket);
    for (int round = 0; round < 8 && !control.cancel; ++round) {
        ParallelEvaluateOrThrow(n, factory, threads, control,
                                [&](PointEvaluator& evaluator, int k) {
                                    if (closed[k].Width() > target[k])
                                        closed[k] = Narrow(closed[k], target[k], evaluator, counts);
                                });
        bool narrower = false;
        for (int k = 0; k < n; ++k) {
            const double want = std::max(FinestBracket, Gap(closed, k) / ProbeRoom);
            if (want < target[k] && closed[k].Width() > want) {
                target[k] = want;
                narrower = true;
            }
        }
        if (!narrower)
            break;
    }
    result.found.resize(n);
    ParallelEvaluate(n, factory, threads, control, [&](PointEvaluator& evaluator, int k) {
        const Bracket& b = closed[k];
        result.found[k] = {b.Middle(), b.lo.w, b.hi.w, b.Modes(),
                           Classify(evaluator, b, Gap(closed, k), runs)};
    });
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
    if (!canCount)
        return ScanForResonances(from, to, factory, threads, control, scanPoints);
    try {
        return CountedSearch(start, to, factory, threads, control);
    } catch (const CountFailure& failure) {
        NaturalFrequencySearch scanned =
            ScanForResonances(from, to, factory, threads, control, scanPoints);
        scanned.note = failure.what();
        return scanned;
    }
}
