/*
 * Places labels greedily: a sorted index array sets the order, each label takes the first row with
 * room, and its row is stored under its original index.
 */
#include "display/LabelPlacement.h"

#include <algorithm>
#include <numeric>
#include <utility>

std::vector<int> PlaceLabels(const std::vector<AxisLabel>& labels, int rows, double gap)
{
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::make_pair(labels[a].rank, labels[a].at) <
               std::make_pair(labels[b].rank, labels[b].at);
    });
    // The spans taken in each row: left and right edges.
    std::vector<std::vector<std::pair<double, double>>> taken(std::max(rows, 0));
    // -1 also means not placed yet, which keeps the row loop running.
    std::vector<int> row(labels.size(), -1);
    for (std::size_t i : order) {
        const double left = labels[i].at - labels[i].width / 2,
                     right = labels[i].at + labels[i].width / 2;
        for (int r = 0; r < rows && row[i] < 0; ++r) {
            const bool free = std::none_of(taken[r].begin(), taken[r].end(), [&](const auto& span) {
                // Strict comparisons allow a distance of exactly gap: with gap 4, a span ending at
                // 20 lets the next start at 24.
                return left < span.second + gap && span.first < right + gap;
            });
            if (free) {
                taken[r].emplace_back(left, right);
                row[i] = r;
            }
        }
    }
    return row;
}
