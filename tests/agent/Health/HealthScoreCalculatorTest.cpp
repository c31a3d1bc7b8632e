// The health marks of one sample, case by case from the formula's table.

#include "Health/HealthScoreCalculator.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

namespace {

// A million makes the limits of the disk mark whole numbers: 5 % is 50,000 bytes and 10 % is
// 100,000, so the cases can sit exactly on a limit or one byte under it.
constexpr std::uint64_t kTotal = 1'000'000;

// A sample that scores 100 everywhere: idle processor, normal memory, half the disk free, no battery, cool.
SystemMetrics healthy()
{
    // Memory pressure and battery keep their default values, which score 100 as well.
    SystemMetrics sample;
    sample.cpu.overallPercent = 10;
    sample.disk.totalBytes = kTotal;
    sample.disk.usedBytes = kTotal / 2;
    sample.disk.freeBytes = kTotal / 2;
    sample.thermal.tempMaxC = 60;
    return sample;
}

// The volume of kTotal bytes with `used` in use and `free` available; what is left is the administrator's reserve.
DiskMetrics disk(std::uint64_t used, std::uint64_t free)
{
    // The total stays at kTotal even when used and free add up to less. The mark is taken from
    // free / (used + free), so disk(475'000, 25'000) counts as 5 % free and disk(0, 0) has no
    // share at all.
    return {.totalBytes = kTotal, .usedBytes = used, .freeBytes = free};
}

// One row of the table: a change to the healthy sample and the marks expected after it.
struct ScoreCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing. Each starts from
    // a fresh healthy() sample, and the fields it leaves alone keep their full marks.
    void (*change)(SystemMetrics&);
    // In each row overall is the lowest of cpu, memory, disk and thermal. The battery has its own
    // mark but does not pull overall down: a battery at 40 still goes with an overall of 100.
    std::int64_t cpu, memory, disk, battery, thermal, overall;
    // Follows from overall: in the table 82 and above is good, 55 to 75 fair, 40 and below poor.
    HealthScore::Level level;
};

using L = HealthScore::Level;
using P = MemoryMetrics::MemoryPressure;
// Above 70 % the processor loses 1.5 points per percent, with halves rounded up: 71 gives 98.5, so
// 99; 200 would give -95 and stops at 0. For heat, the pressure sets a base of 100, 90, 65 or 40
// from nominal to critical; over 90 degrees takes off 8, over 95 takes off 15 instead. So serious
// at 92 is 65 - 8 = 57, and critical at 100 is 40 - 15 = 25. Exactly 90 and exactly 95 still
// belong to the lower step.
const ScoreCase kCases[] = {
    {"healthy", [](SystemMetrics&) {}, 100, 100, 100, 100, 100, 100, L::good},
    {"cpu_70", [](SystemMetrics& s) { s.cpu.overallPercent = 70; }, 100, 100, 100, 100, 100, 100, L::good},
    {"cpu_71_rounds_98_5_up", [](SystemMetrics& s) { s.cpu.overallPercent = 71; }, 99, 100, 100, 100, 100, 99, L::good},
    {"cpu_75_rounds_92_5_up", [](SystemMetrics& s) { s.cpu.overallPercent = 75; }, 93, 100, 100, 100, 100, 93, L::good},
    {"cpu_80", [](SystemMetrics& s) { s.cpu.overallPercent = 80; }, 85, 100, 100, 100, 100, 85, L::good},
    {"cpu_100", [](SystemMetrics& s) { s.cpu.overallPercent = 100; }, 55, 100, 100, 100, 100, 55, L::fair},
    {"memory_warning", [](SystemMetrics& s) { s.memory.pressureLevel = P::warning; }, 100, 60, 100, 100, 100, 60,
     L::fair},
    {"memory_critical", [](SystemMetrics& s) { s.memory.pressureLevel = P::critical; }, 100, 30, 100, 100, 100, 30,
     L::poor},
    {"disk_total_zero", [](SystemMetrics& s) { s.disk = {}; }, 100, 100, 40, 100, 100, 40, L::poor},
    {"disk_under_5_percent", [](SystemMetrics& s) { s.disk = disk(950'001, 49'999); }, 100, 100, 40, 100, 100, 40,
     L::poor},
    {"disk_exactly_5_percent", [](SystemMetrics& s) { s.disk = disk(950'000, 50'000); }, 100, 100, 70, 100, 100, 70,
     L::fair},
    {"disk_exactly_10_percent", [](SystemMetrics& s) { s.disk = disk(900'000, 100'000); }, 100, 100, 100, 100, 100, 100,
     L::good},
    // Half the volume kept for the administrator: 25,000 of the 500,000 bytes a user can fill are free, 5 % as df
    // counts it (2.5 % of the whole volume), so the disk is not at its last 5 %.
    {"disk_reserve_left_out", [](SystemMetrics& s) { s.disk = disk(475'000, 25'000); }, 100, 100, 70, 100, 100, 70,
     L::fair},
    {"disk_all_reserved", [](SystemMetrics& s) { s.disk = disk(0, 0); }, 100, 100, 40, 100, 100, 40, L::poor},
    {"battery_85_health_1200_cycles",
     [](SystemMetrics& s) { s.battery = {.isPresent = true, .healthPercent = 85, .cycleCount = 1200}; }, 100, 100, 100,
     60, 100, 100, L::good},
    {"battery_79_health_1000_cycles",
     [](SystemMetrics& s) { s.battery = {.isPresent = true, .healthPercent = 79, .cycleCount = 1000}; }, 100, 100, 100,
     60, 100, 100, L::good},
    {"battery_79_health_1001_cycles",
     [](SystemMetrics& s) { s.battery = {.isPresent = true, .healthPercent = 79, .cycleCount = 1001}; }, 100, 100, 100,
     40, 100, 100, L::good},
    {"battery_80_health_few_cycles",
     [](SystemMetrics& s) { s.battery = {.isPresent = true, .healthPercent = 80, .cycleCount = 10}; }, 100, 100, 100,
     80, 100, 100, L::good},
    {"battery_90_health_many_cycles",
     [](SystemMetrics& s) { s.battery = {.isPresent = true, .healthPercent = 90, .cycleCount = 5000}; }, 100, 100, 100,
     80, 100, 100, L::good},
    {"fair_at_90_degrees", [](SystemMetrics& s) { s.thermal = {.tempMaxC = 90, .pressure = ThermalPressure::fair}; },
     100, 100, 100, 100, 90, 90, L::good},
    {"fair_at_90_5_degrees",
     [](SystemMetrics& s) { s.thermal = {.tempMaxC = 90.5, .pressure = ThermalPressure::fair}; }, 100, 100, 100, 100,
     82, 82, L::good},
    {"fair_at_95_degrees", [](SystemMetrics& s) { s.thermal = {.tempMaxC = 95, .pressure = ThermalPressure::fair}; },
     100, 100, 100, 100, 82, 82, L::good},
    {"fair_at_95_1_degrees",
     [](SystemMetrics& s) { s.thermal = {.tempMaxC = 95.1, .pressure = ThermalPressure::fair}; }, 100, 100, 100, 100,
     75, 75, L::fair},
    {"nominal_above_95", [](SystemMetrics& s) { s.thermal = {.tempMaxC = 99}; }, 100, 100, 100, 100, 85, 85, L::good},
    {"serious_at_92", [](SystemMetrics& s) { s.thermal = {.tempMaxC = 92, .pressure = ThermalPressure::serious}; }, 100,
     100, 100, 100, 57, 57, L::fair},
    {"critical_without_sensor",
     [](SystemMetrics& s) { s.thermal = {.tempMaxC = 0, .pressure = ThermalPressure::critical}; }, 100, 100, 100, 100,
     40, 40, L::poor},
    {"critical_above_95",
     [](SystemMetrics& s) { s.thermal = {.tempMaxC = 100, .pressure = ThermalPressure::critical}; }, 100, 100, 100, 100,
     25, 25, L::poor},
    {"cpu_100_disk_half_nominal_60",
     [](SystemMetrics& s) {
         s.cpu.overallPercent = 100;
         // Replaces the whole thermal part, so the pressure returns to its default; 60 degrees
         // costs nothing and the 55 comes from the processor alone.
         s.thermal = {.tempMaxC = 60};
     },
     55, 100, 100, 100, 100, 55, L::fair},
    {"impossible_cpu_clamped", [](SystemMetrics& s) { s.cpu.overallPercent = 200; }, 0, 100, 100, 100, 100, 0, L::poor},
};

// Shows the case name in a failure instead of the bytes of the struct.
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class HealthScoreFormula : public testing::TestWithParam<ScoreCase> {};

}  // namespace

TEST_P(HealthScoreFormula, MarksAndLevel)
{
    const ScoreCase& c = GetParam();
    SystemMetrics sample = healthy();
    c.change(sample);
    // These cases do not look at the timestamp, so any fixed time will do.
    const ManualClock clock(Date(800'000'000));
    const HealthScore score = HealthScoreCalculator::calculate(sample, clock);
    EXPECT_EQ(score.cpuScore, c.cpu);
    EXPECT_EQ(score.memoryScore, c.memory);
    EXPECT_EQ(score.diskScore, c.disk);
    EXPECT_EQ(score.batteryScore, c.battery);
    EXPECT_EQ(score.thermalScore, c.thermal);
    EXPECT_EQ(score.overall, c.overall);
    EXPECT_EQ(score.level(), c.level);
}

// The case names become test names, which allow no dot: 98.5 is written 98_5.
INSTANTIATE_TEST_SUITE_P(Table, HealthScoreFormula, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HealthScoreCalculator, TimestampIsTheMomentOfTheCalculationNotTheSample)
{
    SystemMetrics sample = healthy();
    sample.timestamp = Date(700'000'000);
    // Set 1.5 after the sample's time, so a timestamp copied from the sample would show. The half
    // is exact in binary, so the values can be compared without a tolerance.
    const ManualClock clock(Date(700'000'001.5));
    EXPECT_EQ(HealthScoreCalculator::calculate(sample, clock).timestamp, Date(700'000'001.5));
}
