/*
 * Runs CPUCollector on a fake /proc and /sys tree that each test builds for itself and rewrites
 * between calls. collect() turns tick counters into percentages by comparing them with the reading
 * of the call before, so a test writes proc/stat, calls collect() to set the baseline, writes new
 * counters and checks the next result. Other tests cover calls without a usable baseline: the
 * first one, a changed processor count and an unreadable file. Load averages and the frequency
 * come from separate files, need no baseline and may be missing without an error.
 */
#include "Collectors/CPUCollector.h"
#include "FakeProcTree.h"
#include "OrvanelLog.h"

#include <gtest/gtest.h>

namespace {
// One "cpu" line and one "cpu0" line with the same ticks: user nice system idle, the other columns 0.
std::string statWith(int user, int nice, int system, int idle)
{
    const std::string columns = std::to_string(user) + " " + std::to_string(nice) + " " + std::to_string(system) + " " +
                                std::to_string(idle) + " 0 0 0 0 0 0\n";
    return "cpu  " + columns + "cpu0 " + columns + "intr 1\n";
}

struct UsageCase {
    const char* name;
    int before[4];  // user nice system idle
    int after[4];
    // Percentages expected from the second call. core is the single entry of corePercents and
    // equals overall, because statWith gives both lines the same ticks.
    double overall, user, system, idle, core;
};
// In the first case the deltas are 50 user, 50 system and 100 idle of 200 ticks, hence 25, 25 and
// 50. A counter that goes back counts as 0: user 100 to 90 adds nothing, leaving 50 system and 50
// idle ticks. Nice ticks are busy time but show in neither user nor system. With no tick elapsed
// there is nothing to divide by, and the result is fully idle.
constexpr UsageCase kUsageCases[] = {
    {"busy_half_the_time", {100, 0, 100, 800}, {150, 0, 150, 900}, 50, 25, 25, 50, 50},
    {"no_tick_elapsed", {100, 0, 100, 800}, {100, 0, 100, 800}, 0, 0, 0, 100, 0},
    {"user_counter_went_back", {100, 0, 100, 800}, {90, 0, 150, 850}, 50, 0, 50, 50, 50},
    {"only_nice_ticks", {100, 0, 100, 800}, {100, 50, 100, 800}, 100, 0, 0, 0, 100},
};

class CPUUsage : public testing::TestWithParam<UsageCase> {};
}  // namespace

TEST_P(CPUUsage, SecondCallMeasuresTheInterval)
{
    const UsageCase& c = GetParam();
    const FakeProcTree tree;
    CPUCollector cpu(tree.roots());
    tree.write("proc/stat", statWith(c.before[0], c.before[1], c.before[2], c.before[3]));
    // Only sets the baseline; without it the next call would report idle whatever the counters
    // say.
    cpu.collect();
    tree.write("proc/stat", statWith(c.after[0], c.after[1], c.after[2], c.after[3]));
    const CPUMetrics m = cpu.collect();
    EXPECT_DOUBLE_EQ(m.overallPercent, c.overall);
    EXPECT_DOUBLE_EQ(m.userPercent, c.user);
    EXPECT_DOUBLE_EQ(m.systemPercent, c.system);
    EXPECT_DOUBLE_EQ(m.idlePercent, c.idle);
    EXPECT_EQ(m.corePercents, std::vector<double>{c.core});
}
INSTANTIATE_TEST_SUITE_P(TickDeltas, CPUUsage, testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CPUCollector, FirstCallIsIdleWithOneZeroPerProcessor)
{
    const FakeProcTree tree("laptop");
    CPUCollector cpu(tree.roots());
    const CPUMetrics m = cpu.collect();
    EXPECT_EQ(m.overallPercent, 0);
    EXPECT_EQ(m.userPercent, 0);
    EXPECT_EQ(m.systemPercent, 0);
    EXPECT_EQ(m.idlePercent, 100);
    EXPECT_EQ(m.corePercents, std::vector<double>(4, 0.0));
    EXPECT_DOUBLE_EQ(m.loadAverage1, 1.25);
    EXPECT_DOUBLE_EQ(m.loadAverage5, 0.80);
    EXPECT_DOUBLE_EQ(m.loadAverage15, 0.40);
    EXPECT_DOUBLE_EQ(m.frequencyMHz, 4700);  // the highest cpuinfo_max_freq, 4,700,000 kHz
}

TEST(CPUCollector, ProcessorCountChangeGivesZerosThenMeasures)
{
    const FakeProcTree tree;
    CPUCollector cpu(tree.roots());
    tree.write("proc/stat", "cpu 0 0 0 100 0 0 0 0 0 0\ncpu0 0 0 0 100 0 0 0 0 0 0\n");
    cpu.collect();
    const std::string two = "cpu 40 0 0 160 0 0 0 0 0 0\ncpu0 30 0 0 70 0 0 0 0 0 0\ncpu1 10 0 0 90 0 0 0 0 0 0\n";
    tree.write("proc/stat", two);
    // The baseline holds one processor and this reading two, so they cannot be paired. The call
    // gives a zero for each and becomes the new baseline.
    EXPECT_EQ(cpu.collect().corePercents, std::vector<double>(2, 0.0));
    tree.write("proc/stat", "cpu 100 0 0 200 0 0 0 0 0 0\ncpu0 60 0 0 80 0 0 0 0 0 0\ncpu1 40 0 0 120 0 0 0 0 0 0\n");
    // cpu0 gains 30 busy and 10 idle ticks, 75%; cpu1 gains 30 and 30, 50%.
    EXPECT_EQ(cpu.collect().corePercents, (std::vector<double>{75.0, 50.0}));
}

TEST(CPUCollector, UnreadableStatLogsAndTheNextReadingAveragesSinceBoot)
{
    const LogCapture log;
    const FakeProcTree tree;
    CPUCollector cpu(tree.roots());
    const CPUMetrics failed = cpu.collect();
    EXPECT_EQ(failed.idlePercent, 100);
    EXPECT_TRUE(failed.corePercents.empty());
    EXPECT_TRUE(log.contains(LogLevel::error, "cpu", "host_statistics failed: 2"));  // ENOENT

    tree.write("proc/stat", statWith(100, 0, 100, 800));
    const CPUMetrics next = cpu.collect();  // against the zeros of the failed call
    // 200 busy ticks of 1,000, 100 of them user.
    EXPECT_DOUBLE_EQ(next.overallPercent, 20);
    EXPECT_DOUBLE_EQ(next.userPercent, 10);
    EXPECT_EQ(next.corePercents, std::vector<double>{0.0});  // the per-processor baseline was still empty

    tree.write("proc/stat", "garbage\n");
    EXPECT_EQ(cpu.collect().idlePercent, 100);
    EXPECT_TRUE(log.contains(LogLevel::error, "cpu", "host_statistics failed: 22"));  // EINVAL: malformed
}

TEST(CPUCollector, MissingLoadAndFrequencyGiveZerosWithoutALogLine)
{
    const LogCapture log;
    const FakeProcTree tree("vm");
    tree.remove("proc/loadavg");
    CPUCollector cpu(tree.roots());
    const CPUMetrics m = cpu.collect();
    EXPECT_EQ(m.loadAverage1, 0);
    EXPECT_EQ(m.loadAverage15, 0);
    EXPECT_EQ(m.frequencyMHz, 0);
    EXPECT_EQ(m.corePercents.size(), 2u);
    // A virtual machine may have no cpufreq files, so their absence is a normal state and must not
    // fill the log.
    EXPECT_TRUE(log.entries().empty());
}

// The frequency is read again when processors come or go, and after kFrequencyTicks calls, not at every call.
TEST(CPUCollector, FrequencyFollowsTheProcessorsAndIsReadAgainNowAndThen)
{
    const FakeProcTree tree;
    tree.write("proc/stat", statWith(1, 0, 1, 8));
    tree.write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3000000\n");
    CPUCollector cpu(tree.roots());
    EXPECT_DOUBLE_EQ(cpu.collect().frequencyMHz, 3000);

    tree.write("sys/devices/system/cpu/cpu1/cpufreq/cpuinfo_max_freq", "3600000\n");
    tree.write("proc/stat", "cpu  2 0 2 16 0 0 0 0 0 0\ncpu0 1 0 1 8 0 0 0 0 0 0\ncpu1 1 0 1 8 0 0 0 0 0 0\n");
    EXPECT_DOUBLE_EQ(cpu.collect().frequencyMHz, 3600);  // a processor came online

    tree.write("sys/devices/system/cpu/cpu1/cpufreq/cpuinfo_max_freq", "4200000\n");
    double frequency = 0;
    // The processor count stays the same here, so only the call counter can bring the new value
    // in.
    for (int tick = 0; tick < CPUCollector::kFrequencyTicks; ++tick) frequency = cpu.collect().frequencyMHz;
    EXPECT_DOUBLE_EQ(frequency, 4200);
}
