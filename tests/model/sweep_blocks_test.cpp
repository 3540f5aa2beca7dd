#include "model/FrequencyResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A point per frequency that names its frequency, counting the evaluations.
class CountingEvaluator : public PointEvaluator {
public:
    explicit CountingEvaluator(std::atomic<int>* count) : count_(count) {}
    ResponsePoint Evaluate(double w) override
    {
        ++*count_;
        ResponsePoint p;
        p.w = w;
        p.ok = true;
        p.maxima.fill(2 * w);
        return p;
    }

private:
    std::atomic<int>* count_;
};

EvaluatorFactory Counting(std::atomic<int>* count)
{
    return [count] { return std::make_unique<CountingEvaluator>(count); };
}

// Block by block, a sweep gives the points of the sweep in one piece: the same frequencies, bit
// for bit, in the same order, in blocks of at most the block size.
TEST(RunSweepInBlocks, GivesThePointsOfTheWholeSweepInOrder)
{
    const SweepRange ranges[] = {{0, 1000, 10, false}, {1, 1000, 7, true}, {5, 5, 1, false}};
    for (const SweepRange& range : ranges) {
        for (int blockSize : {1, 3, 10, 64}) {
            std::atomic<int> count{0};
            SweepControl control;
            const auto whole = RunSweep(SweepFrequencies(range), Counting(&count), 2, control);
            std::vector<ResponsePoint> blocks;
            int calls = 0;
            RunSweepInBlocks(range, Counting(&count), 2, control, blockSize,
                             [&](const std::vector<ResponsePoint>& points) {
                                 ++calls;
                                 EXPECT_LE(points.size(), static_cast<size_t>(blockSize));
                                 blocks.insert(blocks.end(), points.begin(), points.end());
                             });
            EXPECT_EQ(calls, (range.points + blockSize - 1) / blockSize);
            ASSERT_EQ(blocks.size(), whole.size());
            for (size_t i = 0; i < whole.size(); ++i) {
                EXPECT_EQ(blocks[i].w, whole[i].w) << "point " << i << ", blocks of " << blockSize;
                EXPECT_EQ(blocks[i].maxima, whole[i].maxima);
            }
        }
    }
}

// The parts of a sweep, one after the other, are its points, each once, in parts whose sizes
// differ by one at most; run block by block, a part gives the very points of the whole sweep.
TEST(SweepPart, PartsOfASweepAreTheWholeSweep)
{
    const SweepRange range{0, 1000, 2001, false};
    std::atomic<int> count{0};
    SweepControl control;
    const auto whole = RunSweep(SweepFrequencies(range), Counting(&count), 2, control);
    for (int parts : {1, 2, 7, 2001}) {
        std::vector<double> joined;
        int smallest = range.points, largest = 0;
        for (int part = 1; part <= parts; ++part) {
            const SweepSpan span = SweepPart(range.points, part, parts);
            EXPECT_EQ(span.first, static_cast<int>(joined.size())) << part << "/" << parts;
            smallest = std::min(smallest, span.end - span.first);
            largest = std::max(largest, span.end - span.first);
            RunSweepInBlocks(range, span, Counting(&count), 2, control, 64,
                             [&](const std::vector<ResponsePoint>& points) {
                                 for (const ResponsePoint& p : points)
                                     joined.push_back(p.w);
                             });
        }
        ASSERT_EQ(joined.size(), whole.size()) << parts << " parts";
        for (size_t i = 0; i < whole.size(); ++i)
            ASSERT_EQ(joined[i], whole[i].w) << "point " << i << " of " << parts << " parts";
        EXPECT_LE(largest - smallest, 1) << parts << " parts";
    }
    // A million points in a million parts: part * points is beyond int.
    const SweepSpan last = SweepPart(1000000, 1000000, 1000000);
    EXPECT_EQ(last.first, 999999);
    EXPECT_EQ(last.end, 1000000);
}

// What take does with a block (write it) may fail: a cancel there leaves the later blocks
// uncomputed and untaken, so a cancelled sweep holds no more than it computed.
TEST(RunSweepInBlocks, ACancelStopsTheBlocksAfterIt)
{
    std::atomic<int> count{0};
    SweepControl control;
    int taken = 0;
    RunSweepInBlocks({0, 1000, 100, false}, Counting(&count), 1, control, 8,
                     [&](const std::vector<ResponsePoint>& points) {
                         taken += static_cast<int>(points.size());
                         control.cancel = true;
                     });
    EXPECT_EQ(count, 8);
    EXPECT_EQ(taken, 8);
}

TEST(RunSweepInBlocks, ARejectedRangeRunsNothing)
{
    std::atomic<int> count{0};
    SweepControl control;
    int calls = 0;
    EXPECT_THROW(RunSweepInBlocks({10, 1, 100, false}, Counting(&count), 1, control, 8,
                                  [&](const std::vector<ResponsePoint>&) { ++calls; }),
                 std::invalid_argument);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(count, 0);
}

} // namespace
