#include "ReadBandwidth.h"

#include "Kernels.h"
#include "QuantMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// One figure per thread count, from a buffer of any size (a part of a line past the last whole one is left out).
TEST(ReadBandwidth, GivesOneFigurePerThreadCount)
{
    for (const std::size_t bytes : {std::size_t{4} << 20, (std::size_t{4} << 20) + 100, std::size_t{1}}) {
        SCOPED_TRACE(bytes);
        const ReadBandwidth::Curve curve = ReadBandwidth::byThreads(3, bytes, 1, std::chrono::milliseconds(0));
        ASSERT_EQ(curve.bytesPerSecond.size(), 3u);
        for (const double f : curve.bytesPerSecond) EXPECT_TRUE(std::isfinite(f) && f > 0) << f;
        EXPECT_TRUE(curve.drift >= 0 && curve.drift < 1) << curve.drift;
    }
}

// Held to processors, the probe still gives one figure per thread count, and the calling thread gets its own
// affinity back.
TEST(ReadBandwidth, HeldToProcessorsGivesTheCallerItsAffinityBack)
{
    cpu_set_t own;
    ASSERT_EQ(::sched_getaffinity(0, sizeof own, &own), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &own)) allowed.push_back(cpu);
    ASSERT_FALSE(allowed.empty());
    const std::vector<int> processors = {allowed.back(), allowed.front()};
    const ReadBandwidth::Curve curve =
        ReadBandwidth::byThreads(2, std::size_t{4} << 20, 1, std::chrono::milliseconds(0), processors);
    ASSERT_EQ(curve.bytesPerSecond.size(), 2u);
    for (const double f : curve.bytesPerSecond) EXPECT_TRUE(std::isfinite(f) && f > 0) << f;
    cpu_set_t after;
    ASSERT_EQ(::sched_getaffinity(0, sizeof after, &after), 0);
    EXPECT_TRUE(CPU_EQUAL(&after, &own));
}

// The decode's own product gives one figure per thread count with every kernel this processor has (the scalar one
// has no two-stream product), down to a matrix of one tile, where a thread has no second stream.
TEST(ReadBandwidth, TheDecodingProbeGivesOneFigurePerThreadCountWithEveryKernel)
{
    const std::size_t tileBytes = QuantMatrix::patterned(QuantMatrix::kTileRows, 4096, 4, 64).bytesPerTile();
    for (const KernelVariant variant : availableKernelVariants()) {
        for (const std::size_t bytes : {std::size_t{1}, tileBytes * 3, std::size_t{4} << 20}) {
            SCOPED_TRACE(std::string(kernelVariantName(variant)) + " " + std::to_string(bytes));
            const ReadBandwidth::Curve curve =
                ReadBandwidth::decodingByThreads(3, bytes, 1, std::chrono::milliseconds(0), {}, kernelSetFor(variant));
            ASSERT_EQ(curve.bytesPerSecond.size(), 3u);
            for (const double f : curve.bytesPerSecond) EXPECT_TRUE(std::isfinite(f) && f > 0) << f;
            EXPECT_TRUE(curve.drift >= 0 && curve.drift < 1) << curve.drift;
        }
    }
}
