#include "display/CurveEnvelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Within each pixel column, the curve through the kept points reaches the same lowest and
// highest values as the curve through all, starts and ends at the same points, and keeps no more
// than four points.
TEST(EnvelopePoints, KeepsEachColumnsExtremesAndEnds)
{
    const int columns = 500;
    std::vector<double> x, y;
    for (int i = 0; i < 1000000; ++i) {
        x.push_back(1000.0 * i / 999999);
        y.push_back(1 / (std::fabs(std::sin(x.back() / 50)) + 1e-3) + std::sin(i * 0.7));
    }
    const std::vector<std::size_t> kept = EnvelopePoints(x, y, 0, 1000, columns);
    ASSERT_LE(kept.size(), 4u * (columns + 1));
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), x.size() - 1);
    for (std::size_t k = 1; k < kept.size(); ++k)
        ASSERT_LT(kept[k - 1], kept[k]);

    std::vector<double> lowAll(columns + 1, INFINITY), highAll(columns + 1, -INFINITY);
    std::vector<double> lowKept = lowAll, highKept = highAll;
    const auto column = [&](double at) { return std::min(columns, static_cast<int>(at / 1000 * columns)); };
    for (std::size_t i = 0; i < x.size(); ++i) {
        lowAll[column(x[i])] = std::min(lowAll[column(x[i])], y[i]);
        highAll[column(x[i])] = std::max(highAll[column(x[i])], y[i]);
    }
    for (std::size_t i : kept) {
        lowKept[column(x[i])] = std::min(lowKept[column(x[i])], y[i]);
        highKept[column(x[i])] = std::max(highKept[column(x[i])], y[i]);
    }
    EXPECT_EQ(lowKept, lowAll);
    EXPECT_EQ(highKept, highAll);
}

// The default sweeps and zoomed-in stretches are drawn whole; points beyond the plotted range
// are kept as the line's way out of it.
TEST(EnvelopePoints, FewPointsStayWholeAndTheWayOutIsKept)
{
    std::vector<double> x, y;
    for (int i = 0; i < 2000; ++i) {
        x.push_back(i);
        y.push_back(i % 7);
    }
    EXPECT_EQ(EnvelopePoints(x, y, 0, 1999, 500).size(), 2000u);

    const std::vector<std::size_t> zoomed = EnvelopePoints(x, y, 1000, 1010, 2);
    EXPECT_EQ(zoomed.front(), 0u);
    EXPECT_EQ(zoomed.back(), 1999u);
    // Before the range: its first, lowest, highest and last point (999, just before x0).
    EXPECT_NE(std::find(zoomed.begin(), zoomed.end(), 999u), zoomed.end());
    EXPECT_NE(std::find(zoomed.begin(), zoomed.end(), 1000u), zoomed.end());
}

} // namespace
