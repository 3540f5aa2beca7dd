#include "model/Resonances.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

enum class Crossing { None, Pole, Zero, Failed };

struct Bracket {
    ResponsePoint lo, hi;
};

struct Refined {
    Crossing kind = Crossing::None;
    SpectralPoint found;
    ResponsePoint failure; // the run that ended a Failed refinement
};

// Both runs completed with responses of opposite signs, neither zero.
bool SignChanges(const ResponsePoint& a, const ResponsePoint& b)
{
    return a.ok && b.ok && a.drivingPoint != 0 && b.drivingPoint != 0 &&
           std::signbit(a.drivingPoint) != std::signbit(b.drivingPoint);
}

// Bisection on the sign of the driving-point response, to a bracket of relative width
// RelativeWidth. A pole makes the response grow without bound as the bracket closes, a zero
// makes it vanish: the final ends' size against the starting ends' tells them apart.
Refined Refine(Bracket b, PointEvaluator& evaluator, const SweepControl& control)
{
    const double startSize = std::fabs(b.lo.drivingPoint) + std::fabs(b.hi.drivingPoint);
    Refined r;
    while (b.hi.w - b.lo.w > RelativeWidth * std::fabs(b.hi.w)) {
        if (control.cancel)
            return r;
        const double mid = b.lo.w + (b.hi.w - b.lo.w) / 2;
        if (mid <= b.lo.w || mid >= b.hi.w)
            break; // adjacent doubles
        ResponsePoint m = evaluator.Evaluate(mid);
        if (m.zeroPivot) { // inside a sign change
            r.kind = Crossing::Pole;
            r.found = {mid, mid, mid, true};
            return r;
        }
        if (!m.ok) {
            r.kind = Crossing::Failed;
            r.failure = std::move(m);
            return r;
        }
        if (std::signbit(m.drivingPoint) == std::signbit(b.lo.drivingPoint))
            b.lo = m;
        else
            b.hi = m;
    }
    r.found = {b.lo.w + (b.hi.w - b.lo.w) / 2, b.lo.w, b.hi.w, false};
    const double endSize = std::fabs(b.lo.drivingPoint) + std::fabs(b.hi.drivingPoint);
    r.kind = endSize > startSize ? Crossing::Pole : Crossing::Zero;
    return r;
}

} // namespace

ResonanceSearch FindResonances(const std::vector<ResponsePoint>& sweep,
                               const EvaluatorFactory& factory, int threads,
                               SweepControl& control)
{
    ResonanceSearch result;
    std::vector<Bracket> brackets;
    const size_t n = sweep.size();
    for (size_t i = 0; i < n; ++i) {
        const ResponsePoint& a = sweep[i];
        if (!a.ok) {
            if (a.zeroPivot && i > 0 && i + 1 < n && SignChanges(sweep[i - 1], sweep[i + 1]))
                result.resonances.push_back({a.w, a.w, a.w, true});
            else
                AddFailure(result.failures, a);
        }
        if (i + 1 < n && SignChanges(a, sweep[i + 1]))
            brackets.push_back({a, sweep[i + 1]});
    }

    std::vector<Refined> refined(brackets.size());
    ParallelEvaluate(static_cast<int>(brackets.size()), factory, threads, control,
                     [&](PointEvaluator& evaluator, int i) {
                         refined[i] = Refine(brackets[i], evaluator, control);
                     });

    result.cancelled = control.cancel;
    for (Refined& r : refined) {
        if (r.kind == Crossing::Pole)
            result.resonances.push_back(r.found);
        else if (r.kind == Crossing::Zero)
            result.antiResonances.push_back(r.found);
        else if (r.kind == Crossing::Failed)
            AddFailure(result.failures, r.failure);
    }
    auto byFrequency = [](const SpectralPoint& a, const SpectralPoint& b) { return a.w < b.w; };
    std::sort(result.resonances.begin(), result.resonances.end(), byFrequency);
    return result;
}
