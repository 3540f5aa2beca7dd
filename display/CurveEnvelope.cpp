/*
 * Thins a curve in one pass over runs of neighbouring points that share a pixel column, returning
 * indices into the caller's x and y.
 */
#include "display/CurveEnvelope.h"

#include <algorithm>
#include <cmath>

std::vector<std::size_t> EnvelopePoints(const std::vector<double>& x, const std::vector<double>& y,
                                        double x0, double x1, int columns)
{
    const std::size_t n = x.size();
    std::vector<std::size_t> kept;
    if (columns < 1 || n <= 4 * static_cast<std::size_t>(columns)) {
        kept.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            kept[i] = i;
        return kept;
    }
    // A plot without width gets scale 0, so finite points all land in column 0 and form one run.
    const double perColumn = x1 > x0 ? columns / (x1 - x0) : 0;
    const auto columnOf = [&](double at) {
        const double c = std::floor((at - x0) * perColumn);
        // Clamped before the cast, since a far-off x may not fit a long.
        return static_cast<long>(std::clamp(c, -1.0, static_cast<double>(columns)));
    };
    for (std::size_t first = 0; first < n;) {
        const long column = columnOf(x[first]);
        std::size_t last = first, lowest = first, highest = first;
        while (last + 1 < n && columnOf(x[last + 1]) == column) {
            ++last;
            if (y[last] < y[lowest])
                lowest = last;
            if (y[last] > y[highest])
                highest = last;
        }
        std::size_t four[] = {first, lowest, highest, last};
        // The roles can coincide or come in another order: 5, 9, 7, 9 sorts to 5, 7, 9, 9 and
        // keeps 5, 7, 9.
        std::sort(std::begin(four), std::end(four));
        for (std::size_t i : four)
            if (kept.empty() || kept.back() != i)
                kept.push_back(i);
        first = last + 1;
    }
    return kept;
}
