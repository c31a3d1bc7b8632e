// The first-generation statistics page's verdicts: regimes and their shares, last night's window in Paris (also
// across both clock changes), the night's story and the shared day text.

#include "Statistics/Views/StatsLumenoVerdict.h"

#include "LocalTime.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {
// Drives the unreadable-input cases below: a day's load, a story's figures and a date, for which
// no window and no local time can be computed.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Only the load is set; the other fields keep their defaults, so a day's regime here can come from
// nothing but its average.
std::vector<DailyMetricAggregate> daysAt(std::initializer_list<double> loads)
{
    std::vector<DailyMetricAggregate> days;
    for (const double load : loads) days.push_back({.cpuAvg = load});
    return days;
}
}  // namespace

TEST(StatsLumenoVerdict, RegimesCountEachDayOnceByItsLoad)
{
    // Both limits belong to the middle regime: 30 and 70 count there, while 29.99 falls in the
    // first and 70.01 in the third. The expected triples run from the lowest load to the highest.
    const struct {
        std::vector<DailyMetricAggregate> days;
        StatsLumenoVerdict::Regimes expected;
    } cases[] = {
        {daysAt({30, 70}), {0, 2, 0}},
        {daysAt({29.99, 70.01}), {1, 0, 1}},
        {daysAt({10, 50, 90}), {1, 1, 1}},
        {daysAt({kNaN, 10}), {1, 0, 0}},  // not a number: in no bucket
        {{}, {0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(StatsLumenoVerdict::regimes(c.days), c.expected);
}

TEST(StatsLumenoVerdict, SharesAreRoundedEachOnItsOwn)
{
    // The argument is a number of days, not a regime's index: one day of three is 33.3, shown as
    // 33, and two are 66.7, shown as 67. Three shares of 33 add up to 99, so shares must not be
    // expected to total 100.
    const StatsLumenoVerdict::Regimes thirds{1, 1, 1};
    EXPECT_EQ(thirds.pct(1), 33);
    EXPECT_EQ(thirds.pct(2), 67);
    const StatsLumenoVerdict::Regimes eighth{1, 7, 0};
    EXPECT_EQ(eighth.pct(1), 13);  // 12.5, away from zero
    // With no day at all the total is zero, and the share is 0 instead of a division by it.
    EXPECT_EQ(StatsLumenoVerdict::Regimes{}.pct(0), 0);
    EXPECT_EQ(StatsLumenoVerdict::Regimes{}.pct(3), 0);
}

TEST(StatsLumenoVerdict, AbsenceWindowInParis)
{
    ScopedTimeZone paris("Europe/Paris");
    // The window opens at 23:00 the evening before and closes at 9:00, or at the present moment if
    // that comes first: at 0:30 it ends at 0:30. At 23:30 it is still the night already over, not
    // the one just begun.
    const struct {
        Date now;
        Date start;
        Date end;
    } cases[] = {
        {localDate(2024, 6, 15, 8, 59, 59), localDate(2024, 6, 14, 23), localDate(2024, 6, 15, 8, 59, 59)},
        {localDate(2024, 6, 15, 9), localDate(2024, 6, 14, 23), localDate(2024, 6, 15, 9)},
        {localDate(2024, 6, 15, 23, 30), localDate(2024, 6, 14, 23), localDate(2024, 6, 15, 9)},
        {localDate(2024, 6, 15, 0, 30), localDate(2024, 6, 14, 23), localDate(2024, 6, 15, 0, 30)},
        {localDate(2024, 3, 31, 12), localDate(2024, 3, 30, 23), localDate(2024, 3, 31, 9)},
        {localDate(2024, 10, 27, 12), localDate(2024, 10, 26, 23), localDate(2024, 10, 27, 9)},
    };
    for (const auto& c : cases) {
        const std::optional<ForensicWindow> window = StatsLumenoVerdict::absenceWindow(c.now);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->start, c.start);
        EXPECT_EQ(window->end, c.end);
    }
    // The spring night loses an hour, the autumn one gains one.
    EXPECT_EQ(StatsLumenoVerdict::absenceWindow(localDate(2024, 3, 31, 12))->durationSeconds(), 9 * 3600);
    // 23:00 summer time is 21:00 UTC and 9:00 winter time is 8:00 UTC, hence eleven hours. Both
    // ends are wall-clock times, so the length cannot be a constant ten hours.
    EXPECT_EQ(StatsLumenoVerdict::absenceWindow(localDate(2024, 10, 27, 12))->durationSeconds(), 11 * 3600);
    EXPECT_FALSE(StatsLumenoVerdict::absenceWindow(Date(kNaN)));
}

TEST(StatsLumenoVerdict, AbsenceStories)
{
    ScopedTimeZone paris("Europe/Paris");
    const Date peak = localDate(2024, 6, 15, 7, 5);
    // The wording changes between 9.49 and 9.5, just where the printed figure goes from 9 to 10. A
    // night without samples takes its own sentence before any figure is looked at, even with a
    // load of 80 and a dated peak.
    const struct {
        ForensicSummary summary;
        QString expected;
    } cases[] = {
        {{.sampleCount = 40, .cpuAvgPercent = 9.49},
         u"Ton ordinateur a dormi tranquille — processeur à **9 %** en moyenne."_s},
        {{.sampleCount = 40, .cpuAvgPercent = 9.5},
         u"Ton ordinateur a travaillé pendant ton absence — processeur à **10 %** en moyenne."_s},
        {{.sampleCount = 40, .cpuAvgPercent = 4, .ramPeakPercent = 71.5, .ramPeakAt = peak},
         u"Ton ordinateur a dormi tranquille — processeur à **4 %** en moyenne. La mémoire a culminé à 72 % à "
         u"**7 h 05**."_s},
        // No peak time: one sentence, whatever the peak holds.
        {{.sampleCount = 40, .cpuAvgPercent = 4, .ramPeakPercent = 71.5},
         u"Ton ordinateur a dormi tranquille — processeur à **4 %** en moyenne."_s},
        {{.sampleCount = 0, .cpuAvgPercent = 80, .ramPeakPercent = 90, .ramPeakAt = peak},
         u"Aucune mesure sur cette fenêtre — le capteur dormait aussi."_s},
        // A load that cannot be read claims neither sleep nor work.
        {{.sampleCount = 40, .cpuAvgPercent = kNaN, .ramPeakPercent = kNaN, .ramPeakAt = peak},
         u"Pendant ton absence — processeur à **— %** en moyenne. La mémoire a culminé à — % à **7 h 05**."_s},
    };
    for (const auto& c : cases) EXPECT_EQ(StatsLumenoVerdict::absenceStory(c.summary), c.expected);
}

TEST(StatsLumenoVerdict, DayAndHourTexts)
{
    ScopedTimeZone paris("Europe/Paris");
    EXPECT_EQ(StatsLumenoVerdict::dayFormatter(localDate(2024, 3, 1, 0)), u"1 mars"_s);
    EXPECT_EQ(StatsLumenoVerdict::dayFormatter(localDate(2024, 8, 23, 22)), u"23 août"_s);
    EXPECT_EQ(StatsLumenoVerdict::hourFormatter(localDate(2024, 6, 15, 23, 40)), u"23 h 40"_s);
    // Minutes keep two digits, hours are not padded.
    EXPECT_EQ(StatsLumenoVerdict::hourFormatter(localDate(2024, 6, 15, 0, 0)), u"0 h 00"_s);
    EXPECT_EQ(StatsLumenoVerdict::figure(12.5), u"13"_s);
    EXPECT_EQ(StatsLumenoVerdict::figure(-12.5), u"-13"_s);
    EXPECT_EQ(StatsLumenoVerdict::figure(kNaN), u"—"_s);
    // A finite value far beyond any integer type gets the same dash as one that is not a number.
    EXPECT_EQ(StatsLumenoVerdict::figure(1e300), u"—"_s);
}

TEST(StatsLumenoVerdict, LocalTimeOnTheDayHoldingADate)
{
    ScopedTimeZone paris("Europe/Paris");
    // The instant only picks the Paris day; the hour and minute are then placed on it. From
    // midnight at 1'711'839'600, 23:00 is 79'200 seconds later, 22 hours, since that day has 23.
    // In October, 23:00 comes a full 24 hours after midnight.
    const struct {
        double on;  // Unix seconds of an instant of the day
        int hour, minute;
        double expected;
    } cases[] = {
        {1'711'868'400, 9, 0, 1'711'868'400},   // 31 March, summer time from 03:00
        {1'711'839'600, 23, 0, 1'711'918'800},  // the same day's evening
        {1'711'839'600, 2, 30, 1'711'846'800},  // skipped: the first instant after the gap, 03:00
        {1'729'980'000, 23, 0, 1'730'066'400},  // 27 October, a 25-hour day
        {1'729'980'000, 9, 0, 1'730'016'000},   // after the repeated hour, winter time
    };
    for (const auto& c : cases) {
        const std::optional<Date> at = StatsLumenoVerdict::atLocalTime(Date::fromUnix(c.on), c.hour, c.minute, 0);
        ASSERT_TRUE(at) << c.hour;
        EXPECT_EQ(at->toUnix(), c.expected) << c.hour << ":" << c.minute;
    }
    EXPECT_FALSE(StatsLumenoVerdict::atLocalTime(Date(kNaN), 9, 0, 0));
}
