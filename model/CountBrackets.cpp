#include "model/CountBrackets.h"

#include "solver/FloatingPointError.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

std::optional<CountedPoint> TryCountAt(PointEvaluator& evaluator, double w, double step,
                                       std::atomic<int>& counts, std::string& reason, int side)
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

namespace {

// How a bracket was narrowed: to its target or to neighbouring doubles, or until a count fell
// between its ends (inside, which parts its natural frequencies), or until the solver could not
// count at a point (failing, with the reason).
struct Narrowed {
    CountBracket b;
    std::optional<CountedPoint> inside;
    std::optional<double> failing;
    std::string reason;
};

// The determinant of the structure is a polynomial in w^2 whose zeros are the natural
// frequencies. In a bracket of m of them its m-th root, signed by the count (minus at the low
// end's count, plus at the high end's), is smooth and has a simple zero there, which a secant
// finds in a few steps where bisection takes thirty to forty. Values relative to ref keep it in
// range; NaN where the determinant is unknown or too far from ref to be represented.
long double SignedRoot(const CountedPoint& p, const CountBracket& b, double ref)
{
    const long double power = (static_cast<long double>(p.log2Det) - ref) / b.Modes();
    if (!std::isfinite(power) || std::fabs(power) > 16000)
        return NAN;
    const long double size = std::exp2(power);
    return p.count <= b.lo.count ? -size : size;
}

// Narrows a bracket to a relative width of target by Brent's method on the signed roots
// (SignedRoot): inverse quadratic interpolation or a secant where they close in fast enough,
// bisection otherwise, with a step of at least a quarter of the target so that the last one
// crosses the frequency. The count at each point keeps the bracket; where the determinant is
// unknown at a point, the next step is a bisection.
Narrowed Converge(CountBracket b, double target, PointEvaluator& evaluator,
                  std::atomic<int>& counts)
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
            if (2 * p < 3 * half * q - std::fabs(tolerance * q) && p < std::fabs(before * q / 2)) {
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

} // namespace

std::optional<CountedPoint> CountMiddle(const CountBracket& b, KnownCounts& known,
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

std::vector<CountBracket> Locate(const CountBracket& b, PointEvaluator& evaluator,
                                 std::atomic<int>& counts, const SweepControl& control)
{
    if (std::isnan(b.lo.log2Det) || std::isnan(b.hi.log2Det))
        return {b};
    std::vector<CountBracket> work{b}, roots;
    while (!work.empty()) {
        if (control.cancel)
            return {b};
        const CountBracket next = work.back();
        work.pop_back();
        const double width = next.Modes() > 1 ? PairBracket : RelativeWidth / 8;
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

CountBracket Narrow(CountBracket b, double target, KnownCounts& known, PointEvaluator& evaluator,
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
