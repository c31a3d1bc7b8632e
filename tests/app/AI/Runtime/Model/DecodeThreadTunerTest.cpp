#include "DecodeThreadTuner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// A step's time at each count as a curve over 1..most, with a few percent of deterministic noise.
using Curve = std::function<double(unsigned threads, int step)>;

struct Trace {
    std::vector<unsigned> counts;  // the count of each step
    double seconds = 0;
};

Trace drive(DecodeThreadTuner& tuner, const Curve& curve, int steps, int firstStep = 0)
{
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    Trace trace;
    for (int step = firstStep; step < firstStep + steps; ++step) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const double noise = 1 + 0.04 * (static_cast<double>(state % 1000) / 1000.0 - 0.5);
        const unsigned threads = tuner.next();
        const double seconds = curve(threads, step) * noise;
        trace.counts.push_back(threads);
        trace.seconds += seconds;
        tuner.record(seconds);
    }
    return trace;
}

// Memory full from `best` threads on; past it each thread more waits on the others (shared processors).
Curve vShaped(unsigned best, double fewer = 0.15, double more = 0.08)
{
    return [=](unsigned threads, int) {
        const double d = static_cast<double>(threads) - static_cast<double>(best);
        return 0.1 * (1 + (d < 0 ? -d * fewer : d * more));
    };
}

}  // namespace

// From wherever it starts, the tuner reaches the fastest count, and once there spends few steps elsewhere: what it
// costs is at most a few percent over always running the best count.
TEST(DecodeThreadTuner, ReachesTheFastestCountAndStaysNearIt)
{
    struct Case {
        const char* name;
        unsigned start, most, best;
        int reachWithin;  // steps
    } const cases[] = {
        {"started at the best", 3, 3, 3, 0},  {"best below, few cores", 3, 3, 2, 40},
        {"best far below", 8, 15, 3, 250},    {"best far above", 2, 15, 7, 250},
        {"best is one thread", 4, 8, 1, 150}, {"best is every core", 5, 8, 8, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeThreadTuner tuner(c.start, c.most);
        const Curve curve = vShaped(c.best);
        drive(tuner, curve, c.reachWithin);
        EXPECT_EQ(tuner.current(), c.best);
        const int steady = 600;
        const Trace after = drive(tuner, curve, steady, c.reachWithin);
        EXPECT_EQ(tuner.current(), c.best);
        int elsewhere = 0;
        for (const unsigned n : after.counts) elsewhere += n != c.best;
        EXPECT_LE(elsewhere, steady / 10) << "steps off the best count";
        EXPECT_LE(after.seconds, 1.02 * steady * curve(c.best, 0));
    }
}

// Counts within a few percent of each other are noise to two steps each: the tuner keeps its count rather than
// wander between them.
TEST(DecodeThreadTuner, KeepsItsCountWhenTheOthersAreNoFaster)
{
    DecodeThreadTuner tuner(4, 8);
    const Trace trace = drive(
        tuner, [](unsigned, int) { return 0.1; }, 400);
    EXPECT_EQ(tuner.current(), 4u);
    std::map<unsigned, int> steps;
    for (const unsigned n : trace.counts) ++steps[n];
    EXPECT_EQ(steps.size(), 3u);  // 3, 4 and 5 only
    EXPECT_GE(steps[4], 350);
}

// When the machine's load changes, the step times move and the tuner checks again at once instead of at its next
// due check: with other work taking processors the best count falls, and it follows within a few dozen steps.
TEST(DecodeThreadTuner, FollowsALoadChange)
{
    DecodeThreadTuner tuner(6, 8);
    drive(tuner, vShaped(6), 300);  // long steady stretches by now
    ASSERT_EQ(tuner.current(), 6u);
    const Curve busier = [](unsigned threads, int) { return 1.5 * vShaped(3, 0.15, 0.3)(threads, 0); };
    drive(tuner, busier, 130, 300);
    EXPECT_EQ(tuner.current(), 3u);
}

// A single count has nothing to try; a time that cannot be a step's counts for nothing.
TEST(DecodeThreadTuner, OneCountAndUnreadableTimes)
{
    DecodeThreadTuner single(4, 1);
    EXPECT_EQ(single.current(), 1u);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(single.next(), 1u);
        single.record(0.1 * (1 + i % 7));
    }

    DecodeThreadTuner tuner(3, 4);
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0, -1.0}) {
        const unsigned before = tuner.next();
        for (int i = 0; i < 50; ++i) tuner.record(bad);
        EXPECT_EQ(tuner.next(), before);
    }
    // Then real times: 2 threads is clearly the fastest.
    drive(tuner, vShaped(2, 0.4, 0.4), 40);
    EXPECT_EQ(tuner.current(), 2u);
}
