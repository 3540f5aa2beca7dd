#include "model/Resonances.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Crossing { None, Pole, Zero };

struct Bracket {
    ResponsePoint lo, hi;
};

// Bisection on the sign of the driving-point response, to a bracket of relative width
// RelativeWidth. A pole makes the response grow without bound as the bracket closes, a zero
// makes it vanish: the final ends' size against the starting ends' tells them apart.
std::pair<Crossing, SpectralPoint> Refine(Bracket b, PointEvaluator& evaluator,
                                          const SweepControl& control)
{
    const double startSize = std::fabs(b.lo.drivingPoint) + std::fabs(b.hi.drivingPoint);
    SpectralPoint found;
    while (b.hi.w - b.lo.w > RelativeWidth * std::fabs(b.hi.w)) {
        if (control.cancel)
            return {Crossing::None, found};
        const double mid = b.lo.w + (b.hi.w - b.lo.w) / 2;
        if (mid <= b.lo.w || mid >= b.hi.w)
            break; // adjacent doubles
        ResponsePoint m = evaluator.Evaluate(mid);
        if (m.singular) {
            found = {mid, mid, mid, true};
            return {Crossing::Pole, found};
        }
        if (!m.ok)
            return {Crossing::None, found};
        if (std::signbit(m.drivingPoint) == std::signbit(b.lo.drivingPoint))
            b.lo = m;
        else
            b.hi = m;
    }
    found = {b.lo.w + (b.hi.w - b.lo.w) / 2, b.lo.w, b.hi.w, false};
    const double endSize = std::fabs(b.lo.drivingPoint) + std::fabs(b.hi.drivingPoint);
    return {endSize > startSize ? Crossing::Pole : Crossing::Zero, found};
}

} // namespace

ResonanceSearch FindResonances(const std::vector<ResponsePoint>& sweep,
                               const EvaluatorFactory& factory, int threads,
                               SweepControl& control)
{
    ResonanceSearch result;
    std::vector<Bracket> brackets;
    for (size_t i = 0; i < sweep.size(); ++i) {
        const ResponsePoint& a = sweep[i];
        if (a.singular && (i == 0 || !sweep[i - 1].singular))
            result.resonances.push_back({a.w, a.w, a.w, true});
        if (i + 1 == sweep.size())
            break;
        const ResponsePoint& b = sweep[i + 1];
        if (a.ok && b.ok && a.drivingPoint != 0 && b.drivingPoint != 0 &&
            std::signbit(a.drivingPoint) != std::signbit(b.drivingPoint))
            brackets.push_back({a, b});
    }

    std::vector<std::pair<Crossing, SpectralPoint>> refined(brackets.size());
    ParallelEvaluate(static_cast<int>(brackets.size()), factory, threads, control,
                     [&](PointEvaluator& evaluator, int i) {
                         refined[i] = Refine(brackets[i], evaluator, control);
                     });

    result.cancelled = control.cancel;
    for (const auto& [kind, point] : refined) {
        if (kind == Crossing::Pole)
            result.resonances.push_back(point);
        else if (kind == Crossing::Zero)
            result.antiResonances.push_back(point);
    }
    auto byFrequency = [](const SpectralPoint& a, const SpectralPoint& b) { return a.w < b.w; };
    std::sort(result.resonances.begin(), result.resonances.end(), byFrequency);
    return result;
}
