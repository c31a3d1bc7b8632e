#include "ReadBandwidth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
    const std::vector<double> figures = ReadBandwidth::byThreads(3, std::size_t{4} << 20, 1);
    ASSERT_EQ(figures.size(), 3u);
    for (const double f : figures) EXPECT_TRUE(std::isfinite(f) && f > 0) << f;
}
