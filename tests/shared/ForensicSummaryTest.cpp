/*
 * Checks how a list of metric samples is reduced to one summary for a time window, and how that
 * summary is stored as JSON. Tests describe samples with SampleSpec, which names only the fields
 * that matter; samples() turns them into SystemMetrics in the same order, and
 * ForensicAggregator::summarize() filters them by window and computes averages, peaks and flags.
 * Order matters, because ties are settled by position in the list. The JSON tests then take an
 * empty and a filled summary through StrictJson and damage single keys.
 */
#include "ForensicSummary.h"
#include "Json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {
// The fields are set by designated initializers, so a test must name them in declaration order.
// total defaults to 16, so used = 8 means half of the memory without naming a total.
struct SampleSpec {
    double at;
    double cpu = 0;
    std::uint64_t used = 0, total = 16;
    double tempMax = 0;
    double gpu = 0;
    ThermalPressure pressure = ThermalPressure::nominal;
    std::uint64_t swap = 0;
    // Kept apart from the thermal pressure above: the two are different enums and feed different
    // parts of the summary.
    MemoryMetrics::MemoryPressure memoryPressure = MemoryMetrics::MemoryPressure::normal;
};

// Copies the listed fields into an otherwise default SystemMetrics, so what a test does not name
// stays at the defaults of the spec or of the record.
SystemMetrics sample(const SampleSpec& s)
{
    SystemMetrics m;
    m.timestamp = Date(s.at);
    m.cpu.overallPercent = s.cpu;
    m.memory.usedBytes = s.used;
    m.memory.totalBytes = s.total;
    m.memory.swapUsedBytes = s.swap;
    m.memory.pressureLevel = s.memoryPressure;
    m.thermal.tempMaxC = s.tempMax;
    m.thermal.gpuPercent = s.gpu;
    m.thermal.pressure = s.pressure;
    return m;
}

// Keeps the order of the specs and does not sort by time; the tie test depends on this.
std::vector<SystemMetrics> samples(std::initializer_list<SampleSpec> specs)
{
    std::vector<SystemMetrics> list;
    for (const SampleSpec& s : specs) list.push_back(sample(s));
    return list;
}

// A window of 100 seconds. Tests place samples at 110, 120 and so on to be inside it.
const ForensicWindow kWindow{Date(100), Date(200)};
const std::vector<std::string> kNames{"navigateur", "compilateur"};
}  // namespace

TEST(ForensicWindow, DurationIsNeverNegativeNorNaN)
{
    EXPECT_EQ(kWindow.durationSeconds(), 100);
    // A window whose end comes before its start lasts 0 seconds, not -100.
    EXPECT_EQ((ForensicWindow{Date(200), Date(100)}).durationSeconds(), 0);
    // A NaN start would make the plain difference NaN as well; the result must be 0 here too.
    EXPECT_EQ((ForensicWindow{Date(std::nan("")), Date(100)}).durationSeconds(), 0);
}

TEST(ForensicAggregator, BothBoundsAreIncludedAndOutsidersIgnored)
{
    // The two samples at 90 lie one millisecond outside the window. Counting them would give an
    // average of 55 and a peak of 90 instead of 20 and 30.
    const auto summary = ForensicAggregator::summarize(
        samples(
            {{.at = 99.999, .cpu = 90}, {.at = 100, .cpu = 10}, {.at = 200, .cpu = 30}, {.at = 200.001, .cpu = 90}}),
        kWindow, kNames);
    EXPECT_EQ(summary.sampleCount, 2);
    EXPECT_EQ(summary.cpuAvgPercent, 20);
    EXPECT_EQ(summary.cpuPeakPercent, 30);
    EXPECT_EQ(summary.cpuPeakAt, Date(200));
}

TEST(ForensicAggregator, NoSampleInTheWindowGivesTheEmptySummaryWithTheNames)
{
    const ForensicWindow backwards{Date(200), Date(100)};
    // Three ways to have nothing to count: an empty list, samples only before and after the
    // window, and a backwards window, which no time can be inside although 150 lies between its
    // bounds.
    for (const auto& [list, window] :
         {std::pair{samples({}), kWindow}, std::pair{samples({{.at = 50, .cpu = 80}, {.at = 250, .cpu = 80}}), kWindow},
          std::pair{samples({{.at = 150, .cpu = 80}}), backwards}}) {
        const auto summary = ForensicAggregator::summarize(list, window, kNames);
        // The whole summary must equal the empty one, so a stray peak or flag from an ignored
        // sample would show up here.
        EXPECT_EQ(summary, ForensicSummary::empty(window, kNames));
        EXPECT_FALSE(summary.hasData());
        EXPECT_EQ(summary.topProcesses, kNames);
    }
}

TEST(ForensicAggregator, PeaksStartAtZeroAndTheFirstToReachOneKeepsItsTime)
{
    // Peaks begin at 0 and only a greater value replaces them. A reading of 0 is therefore never
    // recorded as a peak, and the matching time stays unset even though two samples were counted.
    const auto allZero = ForensicAggregator::summarize(samples({{.at = 110}, {.at = 120}}), kWindow, {});
    EXPECT_EQ(allZero.cpuPeakPercent, 0);
    EXPECT_EQ(allZero.cpuAvgPercent, 0);
    EXPECT_FALSE(allZero.cpuPeakAt);
    EXPECT_FALSE(allZero.ramPeakAt);
    EXPECT_FALSE(allZero.tempMaxAt);

    // Ties go to the first in list order, even when the list is not in time order.
    const auto tie = ForensicAggregator::summarize(
        samples({{.at = 150, .cpu = 40, .tempMax = 70}, {.at = 120, .cpu = 40, .tempMax = 70}}), kWindow, {});
    // 150 comes first in the list and 120 has the same values, so the earlier time does not win.
    EXPECT_EQ(tie.cpuPeakAt, Date(150));
    EXPECT_EQ(tie.tempMaxAt, Date(150));

    // The peak lies in the middle, so keeping the last or the first value would fail. The average
    // is (10 + 30 + 20) / 3 = 20.
    const auto sequence = ForensicAggregator::summarize(
        samples({{.at = 110, .cpu = 10}, {.at = 120, .cpu = 30}, {.at = 130, .cpu = 20}}), kWindow, {});
    EXPECT_EQ(sequence.cpuAvgPercent, 20);
    EXPECT_EQ(sequence.cpuPeakPercent, 30);
    EXPECT_EQ(sequence.cpuPeakAt, Date(120));
}

TEST(ForensicAggregator, MemoryShareSwapAndPressureFlags)
{
    // The first sample uses 4 of 16 GiB, which makes the 25 percent peak. The second has no total,
    // so its share cannot be computed and must not divide by zero or become the peak, yet its
    // single swapped byte still sets swapSeen. The third only raises the memory pressure flag.
    const std::uint64_t gib = 1ull << 30;
    const auto summary =
        ForensicAggregator::summarize(samples({{.at = 110, .used = 4 * gib, .total = 16 * gib},
                                               {.at = 120, .used = 9, .total = 0, .swap = 1},
                                               {.at = 130, .memoryPressure = MemoryMetrics::MemoryPressure::warning}}),
                                      kWindow, {});
    EXPECT_EQ(summary.ramPeakPercent, 25);
    EXPECT_EQ(summary.ramPeakAt, Date(110));
    EXPECT_TRUE(summary.swapSeen);
    EXPECT_TRUE(summary.memoryPressureSeen);

    // With no usable total in the list, the memory peak stays at 0 without a time.
    const auto noTotals = ForensicAggregator::summarize(
        samples({{.at = 110, .used = 5, .total = 0}, {.at = 120, .used = 5, .total = 0}}), kWindow, {});
    EXPECT_EQ(noTotals.ramPeakPercent, 0);
    EXPECT_FALSE(noTotals.ramPeakAt);
    EXPECT_FALSE(noTotals.swapSeen);
    EXPECT_FALSE(noTotals.memoryPressureSeen);
}

TEST(ForensicAggregator, WorstThermalPressureAndGpuPeak)
{
    // Critical is followed by serious, so the worst level must be kept rather than the latest one.
    const auto summary =
        ForensicAggregator::summarize(samples({{.at = 110, .gpu = 20, .pressure = ThermalPressure::fair},
                                               {.at = 120, .gpu = 60, .pressure = ThermalPressure::critical},
                                               {.at = 130, .gpu = 40, .pressure = ThermalPressure::serious}}),
                                      kWindow, {});
    EXPECT_EQ(summary.thermalPressurePeak, ThermalPressure::critical);
    EXPECT_EQ(summary.gpuPeakPercent, 60);
    const auto calm = ForensicAggregator::summarize(samples({{.at = 110}, {.at = 120}}), kWindow, {});
    EXPECT_EQ(calm.thermalPressurePeak, ThermalPressure::nominal);
}

TEST(ForensicAggregator, RanksFollowDeclarationOrderAndOutOfRangeIsNominal)
{
    // rank() and pressure() must undo each other for the four levels. Comparing ranks is only
    // meaningful while the enum runs from nominal to critical.
    for (const ThermalPressure p :
         {ThermalPressure::nominal, ThermalPressure::fair, ThermalPressure::serious, ThermalPressure::critical})
        EXPECT_EQ(ForensicAggregator::pressure(ForensicAggregator::rank(p)), p);
    EXPECT_EQ(ForensicAggregator::rank(ThermalPressure::critical), 3);
    // Ranks go from 0 to 3; 4 and -1 are the nearest values outside and fall back to nominal.
    EXPECT_EQ(ForensicAggregator::pressure(4), ThermalPressure::nominal);
    EXPECT_EQ(ForensicAggregator::pressure(-1), ThermalPressure::nominal);
}

TEST(ForensicSummaryJson, AbsentDatesAreLeftOutAndEveryOtherKeyIsRequired)
{
    const ForensicSummary empty = ForensicSummary::empty(kWindow, kNames);
    const json object = json::parse(*StrictJson::encode(empty));
    EXPECT_FALSE(object.contains("cpuPeakAt"));
    EXPECT_FALSE(object.contains("ramPeakAt"));
    EXPECT_FALSE(object.contains("tempMaxAt"));
    // Dates are written as plain numbers, here the same values given to Date().
    EXPECT_EQ(object["window"], (json{{"start", 100}, {"end", 200}}));
    EXPECT_EQ(object["thermalPressurePeak"], "nominal");
    EXPECT_EQ(StrictJson::decode<ForensicSummary>(object.dump()), empty);

    // Each of the three peaks is above 0, so this round trip also covers the optional dates, which
    // the empty summary leaves out.
    const auto full = ForensicAggregator::summarize(
        samples({{.at = 110, .cpu = 50, .used = 8, .tempMax = 60, .pressure = ThermalPressure::serious}}), kWindow,
        kNames);
    EXPECT_EQ(StrictJson::decode<ForensicSummary>(*StrictJson::encode(full)), full);

    for (const char* key : {"sampleCount", "window", "swapSeen", "topProcesses", "thermalPressurePeak"}) {
        json broken = object;
        broken.erase(key);
        EXPECT_FALSE(StrictJson::decode<ForensicSummary>(broken.dump())) << key;
    }
    // An unknown level name fails the decoding; it does not fall back to nominal as an unknown
    // rank does.
    json badPressure = object;
    badPressure["thermalPressurePeak"] = "extreme";
    EXPECT_FALSE(StrictJson::decode<ForensicSummary>(badPressure.dump()));
}
