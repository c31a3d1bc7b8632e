// Sample writes, history, daily roll-ups (under TZ=Europe/Paris, set for this program), the catch-up list, the
// daily-aggregates reply and forensic summaries.

#include "StoreTestSupport.h"

#include "Database/SqlError.h"

#include "Json/Json.h"
#include "OrvanelLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Paris, June 2024 (UTC+2): local midnights.
constexpr double kJune4 = 1'717'452'000;
// Five days after kJune4 (432,000 s), which is why the tests below ask for 5 days back to reach
// June 4 from June 9.
constexpr double kJune9 = 1'717'884'000;
// Valid as the length of a day only where no clock change falls in between; the daylight-saving
// cases below spell out their times instead.
constexpr double kDay = 86'400;

Date unix(double seconds) { return Date::fromUnix(seconds); }

}  // namespace

// The summary columns are what roll-ups and forensic summaries read, while history decodes the
// payload. Each figure set here differs from its neighbours where it can, so that two swapped
// columns would show.
TEST_F(OpenStoreTest, InsertFillsEverySummaryColumnFromTheSample)
{
    SystemMetrics sample = sampleAt(1'717'927'000, 75);
    sample.memory.pressureLevel = MemoryMetrics::MemoryPressure::warning;
    sample.memory.swapUsedBytes = kGiB;
    sample.network.downloadBytesPerSec = 1500;
    sample.network.uploadBytesPerSec = 250;
    sample.battery.chargePercent = 64;
    sample.thermal = {.gpuPercent = 12,
                      .tempAvgC = 45,
                      .tempMaxC = 91,
                      .pressure = ThermalPressure::serious,
                      .fanRPM = 1200,
                      .fanMaxRPM = 6000};
    // The stored score is the lowest of the marks listed below, min(93, 60, 100, 57) = 57, and not
    // their mean. The memory share is 4 of 16 GiB, so 25.
    store().insert(sample);

    // Marks: processor 92.5 -> 93, memory warning 60, disk 50 % free 100, thermal serious above 90 degrees 57.
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics WHERE timestamp = 1717927000 AND cpu_pct = 75 "
                           "AND ram_pct = 25 AND score = 57 AND disk_free = 536870912000 "
                           "AND disk_total = 1073741824000 AND net_down = 1500 AND net_up = 250 AND bat_pct = 64 "
                           "AND gpu_pct = 12 AND temp_avg = 45 AND temp_max = 91 AND fan_rpm = 1200 "
                           "AND swap_used = 1073741824 AND mem_pressure = 1 AND thermal_pressure = 2"),
              1);
}

TEST_F(OpenStoreTest, InsertWritesNullFanAndZeroMemoryShareWhenUnmeasured)
{
    // A total of 0 bytes must give a share of 0 and not a division by zero. The fan is left unset
    // and must be stored as NULL, so that "no fan reading" stays apart from a fan standing still
    // at 0.
    SystemMetrics sample = sampleAt(1'717'927'000);
    sample.memory.totalBytes = 0;
    sample.memory.pressureLevel = MemoryMetrics::MemoryPressure::critical;
    sample.thermal.pressure = ThermalPressure::critical;
    store().insert(sample);
    // mem_pressure is a flag: critical gives 1, just as warning does in the test above.
    // thermal_pressure is a level, so critical gives 3 where serious gives 2.
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics WHERE ram_pct = 0 AND fan_rpm IS NULL "
                           "AND mem_pressure = 1 AND thermal_pressure = 3"),
              1);
}

// JSON has no form for NaN or infinity, and SQLite turns a bound NaN into NULL. Such a sample is
// refused whole, with an error and no row.
TEST_F(OpenStoreTest, SampleWithANonFiniteFigureIsNotStored)
{
    SystemMetrics sample = sampleAt(1'717'927'000);
    sample.cpu.overallPercent = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(store().insert(sample), DbError);
    // Starts again from a clean sample, so that the infinite GPU figure is the only reason left
    // for the second refusal.
    sample = sampleAt(1'717'927'000);
    sample.thermal.gpuPercent = std::numeric_limits<double>::infinity();
    EXPECT_THROW(store().insert(sample), DbError);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics"), 0);
}

TEST_F(OpenStoreTest, HistoryGivesTheLastHoursOldestFirstWhateverTheInsertOrder)
{
    const double now = clock.wallNow().toUnix();
    // Inserted out of time order on purpose: the sorting has to come from the timestamps, not from
    // the row order.
    for (const double at : {now - 10, now - 7200, now - 3600, now - 3599}) store().insert(sampleAt(at));

    std::vector<double> times;
    for (const SystemMetrics& sample : store().history(1)) times.push_back(sample.timestamp.toUnix());
    // The limit itself is included: the sample exactly 3,600 s old is in, the one 7,200 s old is
    // out.
    EXPECT_EQ(times, (std::vector<double>{now - 3600, now - 3599, now - 10}));
    EXPECT_EQ(store().history(1).front(), sampleAt(now - 3600));  // the payload comes back whole
    EXPECT_EQ(store().history(3).size(), 4u);
    // A span of zero hours starts at now, and the newest sample is 10 s older than that.
    EXPECT_TRUE(store().history(0).empty());
}

TEST_F(OpenStoreTest, HistoryWithExtremeHoursNeitherOverflowsNorFails)
{
    store().insert(sampleAt(clock.wallNow().toUnix() - 10));
    // Turning this many hours into seconds would overflow a 64-bit integer, so the span has to be
    // limited or computed in floating point. The result must behave like "everything".
    EXPECT_EQ(store().history(std::numeric_limits<std::int64_t>::max()).size(), 1u);
    // Negative hours put the start of the span after now, which gives an empty history and no
    // error.
    EXPECT_TRUE(store().history(std::numeric_limits<std::int64_t>::min()).empty());
    EXPECT_TRUE(store().history(-1).empty());
}

// However long the span asked for, a reply holds the newest samples up to the cap, still oldest first.
TEST_F(OpenStoreTest, HistoryHoldsAtMostTheNewestSamplesOfAnySpan)
{
    const double now = clock.wallNow().toUnix();
    {
        Connection c = folder.raw();
        // One transaction around all inserts: a commit for each row would make filling up to the
        // cap very slow.
        c.exec("BEGIN");
        // Ages run from 0 to the cap + 4, newest first, so there are five rows too many. The five
        // oldest, from the cap upwards, must be dropped, leaving age cap - 1 at the front.
        for (std::int64_t age = 0; age < MetricsStore::kMaxHistorySamples + 5; ++age) {
            const double at = now - static_cast<double>(age);
            // Only the timestamp and payload are filled. That is enough for history, which does
            // not need the summary columns.
            c.prepare("INSERT INTO metrics (timestamp, payload) VALUES (?, ?)")
                .bind(1, at)
                .bindBlob(2, StrictJson::encode(sampleAt(at)).value())
                .run();
        }
        c.exec("COMMIT");
    }
    // A million hours reaches far past every row, so the cap alone decides how many come back.
    const std::vector<SystemMetrics> history = store().history(1'000'000);
    ASSERT_EQ(static_cast<std::int64_t>(history.size()), MetricsStore::kMaxHistorySamples);
    EXPECT_EQ(history.front().timestamp.toUnix(), now - static_cast<double>(MetricsStore::kMaxHistorySamples - 1));
    EXPECT_EQ(history.back().timestamp.toUnix(), now);
    EXPECT_TRUE(std::is_sorted(history.begin(), history.end(), [](const SystemMetrics& a, const SystemMetrics& b) {
        return a.timestamp < b.timestamp;
    }));
}

TEST_F(OpenStoreTest, UndecodablePayloadIsLeftOutOfTheHistoryNotBlankingIt)
{
    const double now = clock.wallNow().toUnix();
    // More rows than one decoding thread takes, so the split over threads is exercised and its order checked.
    for (int i = 0; i < 700; ++i) store().insert(sampleAt(now - 1400 + 2 * i, i % 100));
    // Cuts the JSON short in the row of i = 350, which lies 700 s before now. Only the payload
    // changes; the summary columns stay filled.
    folder.exec("UPDATE metrics SET payload = CAST('{\"cpu\":' AS BLOB) WHERE timestamp = " +
                std::to_string(now - 1400 + 2 * 350));
    // Created after the inserts, so that the single entry expected below comes from reading the
    // history.
    const LogCapture log;

    const std::vector<SystemMetrics> history = store().history(1);
    ASSERT_EQ(history.size(), 699u);
    // Index 349 is still sample 349, but index 350 is now sample 351: the broken row leaves no gap
    // and no default sample in its place.
    EXPECT_EQ(history[349].timestamp, unix(now - 1400 + 2 * 349));
    EXPECT_EQ(history[350].timestamp, unix(now - 1400 + 2 * 351));
    for (std::size_t i = 1; i < history.size(); ++i) ASSERT_LT(history[i - 1].timestamp, history[i].timestamp);
    // The skipped row is counted and logged once for the single history call made so far. Another
    // call to history before this line could change both figures.
    EXPECT_EQ(store().skippedPayloads(), 1);
    EXPECT_EQ(log.entries().size(), 1u);

    // The summary columns still count the row.
    const std::vector<DailyMetricAggregate> days = store().dailyAggregates(0, clock.wallNow());
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].sampleCount, 700);
    EXPECT_EQ(store().forensicSummary({unix(now - 3600), unix(now)}, {}).sampleCount, 700);
}

// A day of 23 or 25 hours in Paris: samples just inside and just outside the local day.
struct DaylightSavingDay {
    // Becomes the last part of the test's name, so it has to be unique and keep to letters, digits
    // and underscores.
    const char* name;
    // The local date as the store writes it; it serves both as the argument of rollupDay and as
    // the key of the stored row.
    const char* day;
    double localMidnight;                            // start of the day
    double noon;                                     // a moment of the day, as "now"
    double nextNoon;                                 // noon of the next day
    std::vector<std::pair<double, double>> samples;  // (time, processor percent)
};

// Samples outside the day all carry 90, so counting one by mistake lifts the peak from 60 to 90.
// The days last 82,800 s (23 hours) and 90,000 s (25 hours). With a fixed 86,400 s, the spring day
// would take in two samples of April 1 and the autumn day would lose its 23:30 sample, which lies
// 88,200 s after midnight.
const DaylightSavingDay kDaylightSavingDays[] = {
    {"spring_forward_23_hours",
     "2024-03-31",
     1'711'839'600,
     1'711'879'200,
     1'711'965'600,
     {{1'711'837'800, 90},    // 03-30 23:30, the day before
      {1'711'839'600, 10},    // 00:00
      {1'711'846'799, 20},    // 01:59:59, the last second before the clocks jump
      {1'711'846'800, 30},    // 03:00
      {1'711'922'398, 60},    // 23:59:58
      {1'711'922'400, 90},    // 04-01 00:00
      {1'711'924'200, 90}}},  // 04-01 00:30, which a 24-hour day would still count
    {"fall_back_25_hours",
     "2024-10-27",
     1'729'980'000,
     1'730'026'800,
     1'730'113'200,
     {{1'729'979'999, 90},  // 10-26 23:59:59
      {1'729'980'000, 10},  // 00:00
      {1'729'989'000, 20},  // the first 02:30
      {1'729'992'600, 30},  // the second 02:30
      {1'730'068'200, 60},  // 23:30, past 24 hours after midnight
      {1'730'070'000, 90},  // 10-28 00:00
      {1'730'071'800, 90}}},
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages;
// otherwise it would dump the bytes of the struct.
void PrintTo(const DaylightSavingDay& c, std::ostream* os) { *os << c.name; }

// OpenStoreTest supplies the store, clock and folder, and the interface adds GetParam, so each
// case runs on a fixture of its own.
class DaylightSaving : public OpenStoreTest, public testing::WithParamInterface<DaylightSavingDay> {};

TEST_P(DaylightSaving, DayHoldsExactlyItsLocalSamplesInRollupAndPartial)
{
    const DaylightSavingDay& c = GetParam();
    for (const auto& [at, cpu] : c.samples) store().insert(sampleAt(at, cpu));

    // Exactly the day's own samples: 10, 20, 30 and 60.
    const auto expectTheDay = [&](const std::vector<DailyMetricAggregate>& aggregates) {
        // A fatal assertion in a lambda leaves only the lambda. It guards the access to element 0
        // below but does not stop the test. It asks for at least one entry because the second call
        // returns two: the stored day and the next day's partial.
        ASSERT_GE(aggregates.size(), 1u);
        EXPECT_EQ(aggregates[0].day, unix(c.localMidnight));
        EXPECT_EQ(aggregates[0].sampleCount, 4);
        // (10 + 20 + 30 + 60) / 4 = 30.
        EXPECT_DOUBLE_EQ(aggregates[0].cpuAvg, 30);
        EXPECT_EQ(aggregates[0].cpuMax, 60);
    };
    // Today's partial, while the day runs.
    const std::vector<DailyMetricAggregate> partial = store().dailyAggregates(0, unix(c.noon));
    EXPECT_EQ(partial.size(), 1u);
    expectTheDay(partial);

    // The roll-up, read back the next day as a stored day.
    store().rollupDay(c.day);
    EXPECT_EQ(folder.count(std::string("SELECT sample_count FROM daily_aggregates WHERE day = '") + c.day + "'"), 4);
    // Seen from the next noon, the day is one day back and comes from its stored row, ahead of
    // that day's own partial made of the two samples of 90.
    expectTheDay(store().dailyAggregates(1, unix(c.nextNoon)));
}

// The last argument names each case after its name field instead of its index, which makes a
// failing day readable in the results.
INSTANTIATE_TEST_SUITE_P(EuropeParis, DaylightSaving, testing::ValuesIn(kDaylightSavingDays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenStoreTest, RollupAveragesMeansAndPeaksSkippingMissingValues)
{
    // Two full samples and one partly filled row give means with different divisors: CPU (10 + 40
    // + 70) / 3 = 40, but free disk (300 + 500) / 2 = 400, because a NULL counts neither in the
    // sum nor in the divisor.
    SystemMetrics first = sampleAt(kJune4 + 3600, 10);
    first.memory.usedBytes = 8 * kGiB;                                     // 50 %
    first.memory.pressureLevel = MemoryMetrics::MemoryPressure::critical;  // mark 30
    first.disk = {.totalBytes = 1000, .freeBytes = 300};
    first.network = {.uploadBytesPerSec = 10, .downloadBytesPerSec = 100};
    first.battery.chargePercent = 80;
    first.thermal = {.gpuPercent = 20, .tempAvgC = 40, .tempMaxC = 70};
    SystemMetrics second = sampleAt(kJune4 + 7200, 40);  // 25 % memory, mark 100
    second.disk = {.totalBytes = 2000, .freeBytes = 500};
    second.network = {.uploadBytesPerSec = 30, .downloadBytesPerSec = 300};
    second.battery.chargePercent = 60;
    // Zeros are stored as zeros, unlike the NULLs of the third row, so they pull the means down:
    // GPU (20 + 0) / 2 = 10 and temperature (40 + 0) / 2 = 20.
    second.thermal = {.gpuPercent = 0, .tempAvgC = 0, .tempMaxC = 0};  // no reading: averaged as 0
    store().insert(first);
    store().insert(second);
    // A row whose later columns were never filled: it counts, its NULLs are skipped.
    folder.exec("INSERT INTO metrics (timestamp, payload, cpu_pct, ram_pct, score) "
                "VALUES (" +
                std::to_string(kJune4 + 9000) + ", x'00', 70, 75, 95)");

    store().rollupDay("2024-06-04");
    // From June 9, five days back reaches June 4 exactly. June 9 has no samples, so no partial
    // follows the stored day.
    const std::vector<DailyMetricAggregate> days = store().dailyAggregates(5, unix(kJune9 + 43200));
    ASSERT_EQ(days.size(), 1u);
    // Not every figure is a mean: total disk is 2000, not 1500, and the memory and temperature
    // peaks are the highest values, 75 and 70.
    const DailyMetricAggregate expected{.day = unix(kJune4),
                                        .cpuAvg = 40,
                                        .cpuMax = 70,
                                        .ramAvg = 50,
                                        .ramMax = 75,
                                        .scoreAvg = 75,  // (30 + 100 + 95) / 3 = 75
                                        .sampleCount = 3,
                                        .diskFreeBytes = 400,
                                        .diskTotalBytes = 2000,
                                        .netDownBytesPerSec = 200,
                                        .netUpBytesPerSec = 20,
                                        .batteryAvg = 70,
                                        .gpuAvg = 10,
                                        .tempAvgC = 20,
                                        .tempMaxC = 70};
    EXPECT_EQ(days[0], expected);
}

TEST_F(OpenStoreTest, AverageScoreIsTruncatedTowardZero)
{
    // Scores of 85 and 100 average 92.5. The whole-number field must hold 92, so rounding to the
    // nearest would fail here.
    store().insert(sampleAt(kJune4 + 60, 80));   // 85
    store().insert(sampleAt(kJune4 + 120, 10));  // 100
    store().rollupDay("2024-06-04");
    EXPECT_EQ(store().dailyAggregates(5, unix(kJune9)).at(0).scoreAvg, 92);  // 92.5
}

TEST_F(OpenStoreTest, RollupReplacesItsRowAndLeavesItWhenNoSampleRemains)
{
    store().insert(sampleAt(kJune4 + 60, 10));
    store().insert(sampleAt(kJune4 + 120, 30));
    store().rollupDay("2024-06-04");
    // Rolling the same day up again must replace its row, neither adding a second one nor doubling
    // the count; the mean stays (10 + 30) / 2 = 20.
    store().rollupDay("2024-06-04");
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM daily_aggregates WHERE day = '2024-06-04' AND cpu_avg = 20 "
                           "AND sample_count = 2"),
              1);

    // Sixty days on, both samples are past the retention of 30 days and pruning removes them. The
    // roll-up is then the only record left of that day, so rolling up again without samples must
    // not overwrite or delete it.
    clock.setWall(unix(kJune4 + 60 * kDay));
    store().pruneOlderThan(30);
    ASSERT_EQ(folder.count("SELECT COUNT(*) FROM metrics"), 0);
    store().rollupDay("2024-06-04");
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM daily_aggregates WHERE day = '2024-06-04' AND cpu_avg = 20 "
                           "AND sample_count = 2"),
              1);
    // Text that is no calendar date is ignored: no exception and no new row.
    store().rollupDay("2024-13-45");
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM daily_aggregates"), 1);
}

TEST_F(OpenStoreTest, DayOfUnfilledRowsOnlyIsNeitherRolledUpListedNorGivenAsToday)
{
    // One such row on a past day and one on today, with all summary columns NULL. The roll-up, the
    // catch-up list and today's partial must agree in ignoring them: a day that was listed but
    // could not be rolled up would come back on every catch-up.
    for (const double at : {kJune4 + 60, kJune9 + 60})
        folder.exec("INSERT INTO metrics (timestamp, payload) VALUES (" + std::to_string(at) + ", x'00')");
    store().rollupDay("2024-06-04");
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM daily_aggregates"), 0);
    EXPECT_TRUE(store().joursARattraper(unix(kJune9 + 43200)).empty());
    EXPECT_TRUE(store().dailyAggregates(7, unix(kJune9 + 43200)).empty());
}

TEST_F(OpenStoreTest, CatchUpStartsTheDayBeforeTheNewestRollupAndStopsBeforeToday)
{
    // One sample at 01:00 on each day from June 4 to June 9, so every day from June 4 on could be
    // listed.
    for (int day = 4; day <= 9; ++day) store().insert(sampleAt(kJune4 + (day - 4) * kDay + 3600));
    for (const char* day : {"2024-06-01", "2024-06-02", "2024-06-03", "2024-06-04", "2024-06-05"})
        folder.exec(std::string("INSERT INTO daily_aggregates (day, sample_count) VALUES ('") + day + "', 1)");

    // The newest roll-up is June 5, so the list starts at June 4 and names both days again
    // although they have rows, which rollupDay then replaces. June 9 is today, still running, and
    // stays out.
    EXPECT_EQ(store().joursARattraper(unix(kJune9 + 43200)),
              (std::vector<std::string>{"2024-06-04", "2024-06-05", "2024-06-06", "2024-06-07", "2024-06-08"}));
}

TEST_F(OpenStoreTest, CatchUpWithoutAnyRollupListsEveryEarlierDayWithSamples)
{
    // Two samples on June 4 must list that day once, the days without samples in between are not
    // listed, and the sample of June 9 belongs to today.
    for (const double at : {kJune4 - 20 * kDay, kJune4 + 600, kJune4 + 700, kJune9 + 60}) store().insert(sampleAt(at));
    EXPECT_EQ(store().joursARattraper(unix(kJune9 + 43200)), (std::vector<std::string>{"2024-05-15", "2024-06-04"}));
}

TEST_F(OpenStoreTest, DailyAggregatesGiveStoredDaysUpToYesterdayThenToday)
{
    // Days are compared as text, which follows the calendar for this format. "2024-13-45" sorts
    // after today and falls out by the upper limit. All stored rows claim 7 samples, so a stored
    // row used for today would show.
    for (const char* day : {"2024-06-00", "2024-06-05", "2024-06-06", "2024-06-08", "2024-06-09", "2024-13-45"})
        folder.exec(std::string("INSERT INTO daily_aggregates (day, sample_count) VALUES ('") + day + "', 7)");
    store().insert(sampleAt(kJune9 + 600, 42));
    const Date now = unix(kJune9 + 43200);
    const auto daysOf = [](const std::vector<DailyMetricAggregate>& aggregates) {
        std::vector<Date> days;
        for (const DailyMetricAggregate& a : aggregates) days.push_back(a.day);
        return days;
    };

    // From 06-06 (three days back) to yesterday, then today from its samples; the stored row of today is not used.
    EXPECT_EQ(daysOf(store().dailyAggregates(3, now)),
              (std::vector<Date>{unix(kJune9 - 3 * kDay), unix(kJune9 - kDay), unix(kJune9)}));
    // Every stored day; "2024-06-00" sorts inside the range but is no date, so it is skipped.
    EXPECT_EQ(daysOf(store().dailyAggregates(std::numeric_limits<std::int64_t>::max(), now)),
              (std::vector<Date>{unix(kJune9 - 4 * kDay), unix(kJune9 - 3 * kDay), unix(kJune9 - kDay), unix(kJune9)}));
    // A negative number of days back leaves no stored day in the range, but today is still given.
    EXPECT_EQ(daysOf(store().dailyAggregates(std::numeric_limits<std::int64_t>::min(), now)),
              std::vector<Date>{unix(kJune9)});

    const std::vector<DailyMetricAggregate> todayOnly = store().dailyAggregates(0, now);
    ASSERT_EQ(todayOnly.size(), 1u);
    // 1 is the count taken from today's sample; the stored row for June 9 says 7.
    EXPECT_EQ(todayOnly[0].sampleCount, 1);
    EXPECT_EQ(todayOnly[0].cpuAvg, 42);
    // Seen from June 11, zero days back covers only that day, which has no samples; no empty entry
    // is made up for it.
    EXPECT_TRUE(store().dailyAggregates(0, unix(kJune9 + 2 * kDay)).empty());
}

TEST_F(OpenStoreTest, ForensicSummaryCountsTheWindowWithBothEndsIncluded)
{
    const double t = kJune9 + 3600;
    // Memory is given in GiB out of 16, so 4 gives 25 %, 8 gives 50 % and 15 gives 93.75 %.
    const auto add = [&](double at, double cpu, std::uint64_t usedGiB, double tempMax, double gpu,
                         std::uint64_t swapBytes, MemoryMetrics::MemoryPressure memory, ThermalPressure thermal) {
        SystemMetrics sample = sampleAt(at, cpu);
        sample.memory.usedBytes = usedGiB * kGiB;
        sample.memory.swapUsedBytes = swapBytes;
        sample.memory.pressureLevel = memory;
        sample.thermal = {.gpuPercent = gpu, .tempAvgC = 30, .tempMaxC = tempMax, .pressure = thermal};
        store().insert(sample);
    };
    using M = MemoryMetrics::MemoryPressure;
    // The samples at t - 1 and t + 7 hold the highest value in every field, so letting either in
    // would change nearly every figure of the summary. Those at t and t + 6 sit exactly on the
    // ends and must count.
    add(t - 1, 99, 15, 99, 99, 1, M::critical, ThermalPressure::critical);  // just before the window
    add(t, 10, 4, 50, 5, 0, M::normal, ThermalPressure::nominal);
    add(t + 2, 30, 8, 70, 40, 0, M::warning, ThermalPressure::serious);
    add(t + 4, 30, 8, 70, 10, 1, M::normal, ThermalPressure::fair);
    add(t + 6, 20, 4, 60, 0, 0, M::normal, ThermalPressure::nominal);
    add(t + 7, 99, 15, 99, 99, 1, M::critical, ThermalPressure::critical);  // just after

    const ForensicWindow window{unix(t), unix(t + 6)};
    // Starts from the empty summary, which already holds the window and the process names, so the
    // comparison also checks that both are passed through unchanged.
    ForensicSummary expected = ForensicSummary::empty(window, {"kworker", "firefox"});
    expected.sampleCount = 4;
    // (10 + 30 + 30 + 20) / 4 = 22.5. Without the two samples on the ends it would be 30.
    expected.cpuAvgPercent = 22.5;
    expected.cpuPeakPercent = 30;
    expected.cpuPeakAt = unix(t + 2);  // the first of two equal peaks
    expected.ramPeakPercent = 50;
    expected.ramPeakAt = unix(t + 2);
    // One sample is enough for each flag: swap is used only at t + 4, and memory pressure is above
    // normal only at t + 2.
    expected.swapSeen = true;
    expected.memoryPressureSeen = true;
    expected.tempMaxC = 70;
    expected.tempMaxAt = unix(t + 2);
    expected.gpuPeakPercent = 40;
    expected.thermalPressurePeak = ThermalPressure::serious;  // 0, 2, 1, 0
    EXPECT_EQ(store().forensicSummary(window, {"kworker", "firefox"}), expected);
}

// A peak has to rise above 0 to get a time. All figures here are 0 or missing, so the result
// differs from the empty summary only in its count of 2.
TEST_F(OpenStoreTest, ForensicSummaryOfZerosHasNoPeakTimes)
{
    const double t = kJune9 + 3600;
    SystemMetrics idle = sampleAt(t, 0);
    idle.memory.totalBytes = 0;
    idle.thermal = ThermalMetrics::unavailable();
    store().insert(idle);
    // A row stored before the summary columns: counted, its NULLs raise nothing.
    folder.exec("INSERT INTO metrics (timestamp, payload) VALUES (" + std::to_string(t + 2) + ", x'00')");

    const ForensicWindow window{unix(t), unix(t + 10)};
    ForensicSummary expected = ForensicSummary::empty(window, {"a"});
    expected.sampleCount = 2;
    EXPECT_EQ(store().forensicSummary(window, {"a"}), expected);
}

TEST_F(OpenStoreTest, ForensicPeaksStartFromZeroEvenOverNegativeReadings)
{
    const double t = kJune9 + 3600;
    // Written by hand to place negative readings straight into the summary columns.
    folder.exec("INSERT INTO metrics (timestamp, payload, cpu_pct, ram_pct, temp_max, gpu_pct) VALUES (" +
                std::to_string(t) + ", x'00', 0, 0, -5, -1)");
    // Start and end are the same moment; since both ends are included, the window still holds the
    // sample at t.
    const ForensicWindow window{unix(t), unix(t)};
    ForensicSummary expected = ForensicSummary::empty(window, {});
    expected.sampleCount = 1;
    EXPECT_EQ(store().forensicSummary(window, {}), expected);  // tempMaxC and gpuPeakPercent 0, not -5 and -1
}

TEST_F(OpenStoreTest, ForensicSummaryOfAnEmptyOrReversedWindowIsTheEmptySummary)
{
    const double t = kJune9 + 3600;
    store().insert(sampleAt(t, 50));
    // The first window starts one second after the only sample. The second runs backwards around
    // it, and it must match nothing instead of being swapped or raising an error. Both keep the
    // window and names they were given.
    for (const ForensicWindow& window :
         {ForensicWindow{unix(t + 1), unix(t + 100)}, ForensicWindow{unix(t + 10), unix(t - 10)}})
        EXPECT_EQ(store().forensicSummary(window, {"x", "y"}), ForensicSummary::empty(window, {"x", "y"}));
}
