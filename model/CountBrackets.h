#pragma once

#include "model/FrequencyResponse.h"
#include "model/Resonances.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

// Brackets of natural frequencies on the count (PointEvaluator::CountModes): a bracket's ends
// are two counted points, and their counts differ by the natural frequencies between them.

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
                                       std::atomic<int>& counts, std::string& reason, int side = 0);

struct CountBracket {
    CountedPoint lo, hi;
    double Width() const { return (hi.w - lo.w) / hi.w; }
    double Middle() const { return lo.w + (hi.w - lo.w) / 2; }
    int Modes() const { return hi.count - lo.count; }
};

// A bracket of several natural frequencies is narrowed to this relative width, to part a close
// pair; what is still together then is one multiple natural frequency.
constexpr double PairBracket = 1e-12;
// The narrowest bracket worth splitting: a few units of a double's last place.
constexpr double FinestBracket = 1e-15;

// The counts a search knows without a sweep: the natural frequencies of a bracket located
// (Locate) to narrow brackets, so that the count at any point outside them follows from
// theirs (it never falls as w grows). A count inside one is taken by the evaluator and parts
// it.
class KnownCounts {
public:
    explicit KnownCounts(std::vector<CountBracket> roots) : roots_(std::move(roots))
    {
        std::sort(roots_.begin(), roots_.end(),
                  [](const CountBracket& a, const CountBracket& b) { return a.lo.w < b.lo.w; });
    }

    // The count at x, or nothing where x lies inside a located bracket.
    std::optional<CountedPoint> At(double x) const
    {
        std::optional<CountedPoint> below;
        for (const CountBracket& r : roots_) {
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
            const CountBracket r = roots_[k];
            if (!(p.w > r.lo.w && p.w < r.hi.w))
                continue;
            std::vector<CountBracket> parts;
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
    std::vector<CountBracket> Within(const CountBracket& b) const
    {
        std::vector<CountBracket> inside;
        for (const CountBracket& r : roots_)
            if (r.lo.w >= b.lo.w && r.hi.w <= b.hi.w)
                inside.push_back(r);
        return inside;
    }

private:
    std::vector<CountBracket> roots_;
};

// The count at the middle of b, known or taken (moved off a singular pivot as TryCountAt does).
std::optional<CountedPoint> CountMiddle(const CountBracket& b, KnownCounts& known,
                                        PointEvaluator& evaluator, std::atomic<int>& counts,
                                        std::string& reason);

// The natural frequencies of bracket b located to brackets well inside those that bisection
// closes (a bracket of several to PairBracket): each step of Converge that parts a bracket makes
// two. Where the evaluator has no determinant, or the solver fails at a point, nothing is
// located: b is then bisected on counts taken, and a failure handled, as everywhere. A cancel
// stops it, with nothing located.
std::vector<CountBracket> Locate(const CountBracket& b, PointEvaluator& evaluator,
                                 std::atomic<int>& counts, const SweepControl& control);

// Narrows a bracket towards a relative width of target by bisection; stops where a midpoint
// would part the bracket's natural frequencies, which then stay together.
CountBracket Narrow(CountBracket b, double target, KnownCounts& known, PointEvaluator& evaluator,
                    std::atomic<int>& counts);
