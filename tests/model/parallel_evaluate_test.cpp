// The threads of a sweep under faults: an exception of a job, of an evaluator or of the factory
// reaches the caller once every thread has been joined, and a thread the system cannot start
// leaves its share to the others.
#include "SweepFixtures.h"

#include "model/FrequencyResponse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::vector<double> Frequencies(int n)
{
    std::vector<double> ws(n);
    for (int i = 0; i < n; ++i)
        ws[i] = i + 1;
    return ws;
}

class FailingJob : public ::testing::TestWithParam<int> {};

// Jobs that take a while, one of them failing: the failure arrives as the exception, and no job
// is still running when it does.
TEST_P(FailingJob, RethrowsAfterEveryThreadStopped)
{
    const int threads = GetParam();
    std::atomic<int> running{0}, started{0};
    SweepControl control;
    auto factory = [] { return std::make_unique<OutOfMemoryAt>(0); };
    auto job = [&](PointEvaluator&, int i) {
        ++running;
        ++started;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --running;
        if (i == 7)
            throw std::length_error("job 7");
    };
    EXPECT_THROW(ParallelEvaluate(2000, factory, threads, control, job), std::length_error);
    EXPECT_EQ(running, 0);
    EXPECT_LT(started, 2000) << "the threads go on after a failure";
}

INSTANTIATE_TEST_SUITE_P(Threads, FailingJob, ::testing::Values(1, 2, 4, 16));

TEST(RunSweep, AnEvaluatorOutOfMemoryFailsTheSweep)
{
    SweepControl control;
    auto factory = [] { return std::make_unique<OutOfMemoryAt>(1500); };
    EXPECT_THROW(RunSweep(Frequencies(2000), factory, 4, control), std::bad_alloc);
}

TEST(ParallelEvaluate, AFactoryFailingAfterOneEvaluatorFailsBeforeAnyJob)
{
    int made = 0;
    auto factory = [&made]() -> std::unique_ptr<PointEvaluator> {
        if (made++ == 1)
            throw std::bad_alloc();
        return std::make_unique<OutOfMemoryAt>(0);
    };
    std::atomic<int> jobs{0};
    SweepControl control;
    EXPECT_THROW(ParallelEvaluate(100, factory, 3, control, [&](PointEvaluator&, int) { ++jobs; }),
                 std::bad_alloc);
    EXPECT_EQ(jobs, 0);
}

TEST(RunSweep, ComputesEveryPointWhenNoThreadCanStart)
{
    const std::vector<double> ws = Frequencies(2000);
    SweepControl control;
    auto factory = [] { return std::make_unique<OutOfMemoryAt>(0); };
    std::vector<ResponsePoint> points;
    {
        NoNewThreads noThreads;
        ASSERT_THROW(std::thread([] {}).join(), std::system_error) << "the fault is not injected";
        points = RunSweep(ws, factory, 4, control);
    }
    ASSERT_EQ(points.size(), ws.size());
    EXPECT_EQ(control.done, 2000);
    for (size_t i = 0; i < ws.size(); ++i) {
        ASSERT_TRUE(points[i].ok) << i;
        EXPECT_EQ(points[i].drivingPoint, 1 / ws[i]);
    }
}

} // namespace
