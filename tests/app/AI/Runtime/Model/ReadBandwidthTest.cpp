#include "ReadBandwidth.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

TEST(ReadBandwidth, SaturatesAtTheFewestThreadsNearTheBest)
{
    const struct {
        std::vector<double> figures;
        double share;
        unsigned threads;
    } cases[] = {
        {{}, 0.9, 1},
        {{12}, 0.9, 1},
        {{10, 19, 27, 29, 30}, 0.9, 3},    // 27 is 90 % of 30
        {{10, 19, 26.9, 29, 30}, 0.9, 4},  // just short of it
        {{10, 20, 40, 35, 38}, 0.9, 3},    // more threads read less: the best is at 3
        {{10, 30, 29, 31}, 0.9, 2},        // a dip after the knee changes nothing
        {{10, 20, 30, 40}, 1.0, 4},
        {{30, 30, 30}, 0.9, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadBandwidth::saturatingThreads(c.figures, c.share), c.threads) << testing::PrintToString(c.figures);
}

TEST(ReadBandwidth, GivesOneFigurePerThreadCount)
{
    const std::vector<double> figures = ReadBandwidth::byThreads(3, std::size_t{4} << 20, 1, 0.002).bytesPerSecond;
    ASSERT_EQ(figures.size(), 3u);
    for (const double f : figures) EXPECT_TRUE(std::isfinite(f) && f > 0) << f;
}

// Readers that share their one processor with a thread that never sleeps have it half the time: the reading says it
// was disturbed, so its figures are not taken for what the memory gives.
TEST(ReadBandwidth, ReadersThatWaitForTheirProcessorAreReported)
{
    cpu_set_t before;
    ASSERT_EQ(::pthread_getaffinity_np(::pthread_self(), sizeof before, &before), 0);
    const int here = ::sched_getcpu();
    ASSERT_GE(here, 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(here, &one);
    ASSERT_EQ(::pthread_setaffinity_np(::pthread_self(), sizeof one, &one), 0);
    // Threads started from here, the spinner and the readers, inherit the one processor.
    std::atomic<bool> stop{false};
    std::thread spinner([&] {
        while (!stop.load(std::memory_order_relaxed)) {}
    });
    const ReadBandwidth::Reading reading = ReadBandwidth::byThreads(2, std::size_t{4} << 20, 2, 0.05);
    stop = true;
    spinner.join();
    ::pthread_setaffinity_np(::pthread_self(), sizeof before, &before);
    EXPECT_EQ(reading.bytesPerSecond.size(), 2u);
    EXPECT_TRUE(reading.disturbed);
}
