#include "display/LabelPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Whether two placed labels of one row keep the gap between them.
bool Apart(const AxisLabel& a, const AxisLabel& b, double gap)
{
    return a.at + a.width / 2 + gap <= b.at - b.width / 2 || b.at + b.width / 2 + gap <= a.at - a.width / 2;
}

// 34 labels 40 pixels wide within 600 pixels, as the natural frequencies of a wide range crowd
// a panel: the labels kept never overlap, fill the rows, and the higher ranks win.
TEST(PlaceLabels, CrowdedLabelsAreThinnedWithoutOverlap)
{
    std::vector<AxisLabel> labels;
    for (int i = 0; i < 34; ++i)
        labels.push_back({i * 600.0 / 33, 40, i % 3 == 0 ? 0 : 1});
    const double gap = 4;
    const std::vector<int> row = PlaceLabels(labels, 2, gap);
    ASSERT_EQ(row.size(), labels.size());
    int shown = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        shown += row[i] >= 0;
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            if (row[i] >= 0 && row[i] == row[j]) {
                EXPECT_TRUE(Apart(labels[i], labels[j], gap)) << i << ' ' << j;
            }
        }
    }
    // Two rows of 600 pixels hold at least 2 * 600 / (2 * 44) labels placed this densely.
    EXPECT_GE(shown, 13);
    EXPECT_LT(shown, 34);
    // Every rank-0 label is 54.5 pixels from the next: all fit in the top row.
    for (std::size_t i = 0; i < labels.size(); i += 3)
        EXPECT_EQ(row[i], 0) << i;
    EXPECT_EQ(PlaceLabels(labels, 2, gap), row); // the same each time
}

TEST(PlaceLabels, RowsAndEdgeCases)
{
    // Apart: each in the top row. Overlapping: the second a row lower, a third nowhere.
    EXPECT_EQ(PlaceLabels({{0, 10, 0}, {100, 10, 0}}, 2, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(PlaceLabels({{0, 10, 0}, {5, 10, 0}, {8, 10, 0}}, 2, 2), (std::vector<int>{0, 1, -1}));
    // Exactly the gap apart fits; closer does not.
    EXPECT_EQ(PlaceLabels({{0, 10, 0}, {12, 10, 0}}, 1, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(PlaceLabels({{0, 10, 0}, {11.9, 10, 0}}, 1, 2), (std::vector<int>{0, -1}));
    // The rank decides who keeps the room, not the order given.
    EXPECT_EQ(PlaceLabels({{0, 10, 1}, {5, 10, 0}}, 1, 2), (std::vector<int>{-1, 0}));
    EXPECT_TRUE(PlaceLabels({}, 2, 2).empty());
    EXPECT_EQ(PlaceLabels({{0, 10, 0}}, 0, 2), (std::vector<int>{-1}));
}

} // namespace
