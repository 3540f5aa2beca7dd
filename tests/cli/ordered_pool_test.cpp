#include "cli/OrderedPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Items "0", "1", ... up to count, then the end; counts how many were read.
struct CountingSource {
    int count;
    std::atomic<int> read{0};
    bool operator()(std::string& item)
    {
        if (read == count)
            return false;
        item = std::to_string(read++);
        return true;
    }
};

// Work of uneven length, so that later items often finish first.
std::string Slowly(std::string& item, long index)
{
    std::this_thread::sleep_for(std::chrono::microseconds((index * 7919) % 300));
    return "r" + item;
}

class OrderedPoolThreads : public ::testing::TestWithParam<int> {};

// Results come in the items' order, each exactly once, with no more than `window` held.
TEST_P(OrderedPoolThreads, DeliversInOrderWithinTheWindow)
{
    const int threads = GetParam();
    const std::size_t window = 5;
    CountingSource source{400};
    std::vector<std::string> delivered;
    std::size_t mostHeld = 0;
    std::atomic<bool> stop{false};
    const bool all = RunOrdered(
        threads, window, std::ref(source), Slowly,
        [&](std::string& result, bool) {
            delivered.push_back(result);
            mostHeld = std::max(mostHeld, source.read - delivered.size());
            return true;
        },
        stop);
    EXPECT_TRUE(all);
    ASSERT_EQ(delivered.size(), 400u);
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(delivered[i], "r" + std::to_string(i));
    EXPECT_LE(mostHeld, window);
}

INSTANTIATE_TEST_SUITE_P(OneAndSeveral, OrderedPoolThreads, ::testing::Values(1, 2, 8));

// deliver's false stops the reading and the work; every thread has ended on return.
TEST(OrderedPool, AStopFromDeliverEndsEverything)
{
    CountingSource source{1000000};
    std::atomic<bool> stop{false};
    int delivered = 0;
    const bool all = RunOrdered(4, 8, std::ref(source), Slowly,
                                [&](std::string&, bool) { return ++delivered < 3; }, stop);
    EXPECT_FALSE(all);
    EXPECT_TRUE(stop);
    EXPECT_EQ(delivered, 3);
    EXPECT_LE(source.read, 3 + 8);
}

// An exception of the work stops it and comes out of RunOrdered; one of the reading comes out
// after every item read before it has been delivered.
TEST(OrderedPool, ExceptionsAreThrownAfterEveryThreadHasEnded)
{
    std::atomic<bool> stop{false};
    CountingSource source{100};
    EXPECT_THROW(RunOrdered(
                     3, 4, std::ref(source),
                     [](std::string& item, long index) {
                         if (index == 17)
                             throw std::runtime_error("case 17");
                         return item;
                     },
                     [](std::string&, bool) { return true; }, stop),
                 std::runtime_error);

    stop = false;
    int read = 0;
    std::vector<std::string> delivered;
    try {
        RunOrdered(
            3, 4,
            [&](std::string& item) {
                if (read == 10)
                    throw std::runtime_error("read failed");
                item = std::to_string(read++);
                return true;
            },
            Slowly,
            [&](std::string& result, bool) {
                delivered.push_back(result);
                return true;
            },
            stop);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "read failed");
    }
    EXPECT_EQ(delivered.size(), 10u);
}

} // namespace
