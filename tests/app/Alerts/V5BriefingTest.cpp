/*
 * Checks the two halves of the daily briefing: the text made from one day's figures, and the
 * calendar rules that decide when it is due and which day counts as yesterday. The text tests
 * start from one complete day and change single figures, so a difference in the sentence points to
 * that figure. The calendar tests run in a fixed time zone with clock changes, because the rules
 * go by local calendar days and not by elapsed hours.
 */
#include "LocalTime.h"
#include "V5Briefing.h"

#include <gtest/gtest.h>

namespace {
DailyMetricAggregate workedDay()
{
    return DailyMetricAggregate{.day = Date(0),
                                .cpuAvg = 12.4,
                                .cpuMax = 87.6,
                                .ramAvg = 63.5,
                                .scoreAvg = 82,
                                .sampleCount = 43'000,
                                .diskFreeBytes = 245.3 * 1'073'741'824.0,
                                .diskTotalBytes = 5e11,
                                .tempMaxC = 71.2};
}

// Local times in Europe/Paris for the calendar tests.
class ParisTime : public testing::Test {
protected:
    static Date local(int year, int month, int day, int hour, int minute = 0, int second = 0)
    {
        return localDate(year, month, day, hour, minute, second);
    }

private:
    // Held as a member so that the zone is in force before the test body computes its first local
    // time and until the test ends.
    ScopedTimeZone m_paris{"Europe/Paris"};
};
}  // namespace

TEST(V5BriefingText, TheWorkedExample)
{
    const auto message = V5BriefingText::compose(workedDay());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Hier, ton ordinateur s'est tenu à 82/100");
    // The free space is divided by 1,073,741,824, which gives 245.3 and so 245. Dividing by a
    // thousand million would give 263.
    EXPECT_EQ(message->body, "Processeur 12 % en moyenne, pointe à 88 %. Mémoire 64 %. Température maximale 71 °C. "
                             "Disque : 245 Go libres.");
}

TEST(V5BriefingText, RoundingHalvesAwayFromZero)
{
    DailyMetricAggregate day = workedDay();
    // A half is the telling case: rounding to the nearest even number would give 12 here, not 13.
    day.cpuAvg = 12.5;
    day.cpuMax = 12.49;
    const std::string expected = "Processeur 13 % en moyenne, pointe à 12 %. ";
    EXPECT_EQ(V5BriefingText::compose(day)->body.substr(0, expected.size()), expected);
}

TEST(V5BriefingText, MissingFiguresDropTheirSentenceAndAZeroScoreChangesTheTitle)
{
    DailyMetricAggregate day = workedDay();
    // Zero stands for "no figure" in the score, the temperature and the disk total. The title then
    // drops the score instead of announcing 0/100.
    day.scoreAvg = 0;
    day.tempMaxC = 0;
    day.diskTotalBytes = 0;
    const auto message = V5BriefingText::compose(day);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Le relevé d'hier");
    EXPECT_EQ(message->body, "Processeur 12 % en moyenne, pointe à 88 %. Mémoire 64 %.");
    // Now the total is known and the free space is zero. The disk sentence needs both.
    day.diskTotalBytes = 5e11;
    day.diskFreeBytes = 0;
    EXPECT_EQ(V5BriefingText::compose(day)->body, "Processeur 12 % en moyenne, pointe à 88 %. Mémoire 64 %.");
}

TEST(V5BriefingText, NothingWithoutARollUpOrWithoutSamples)
{
    EXPECT_FALSE(V5BriefingText::compose(std::nullopt));
    DailyMetricAggregate empty = workedDay();
    // The other figures are still filled in, so the missing samples alone prevent the message.
    empty.sampleCount = 0;
    EXPECT_FALSE(V5BriefingText::compose(empty));
}

TEST_F(ParisTime, DayKeysAndHoursAreLocal)
{
    // Half past midnight in Paris is 23:30 UTC on 30 March, so a key computed in UTC would name
    // the wrong day.
    EXPECT_EQ(V5BriefingSchedule::dayKey(local(2024, 3, 31, 0, 30)), "2024-03-31");
    EXPECT_EQ(V5BriefingSchedule::dayKey(local(2024, 12, 31, 23, 59, 59)), "2024-12-31");
    EXPECT_EQ(V5BriefingSchedule::localHour(local(2024, 7, 1, 9, 59, 59)), 9);
    EXPECT_EQ(V5BriefingSchedule::localHour(Date::fromUnix(1'719'824'400)), 11);  // 09:00 UTC is 11:00 in summer
}

TEST_F(ParisTime, TheDayBeforeAcrossShortAndLongDays)
{
    // 31 March 2024 has 23 hours in Paris, 27 October 2024 has 25.
    EXPECT_TRUE(V5BriefingSchedule::isDayBefore(local(2024, 3, 31, 0, 0), local(2024, 4, 1, 9, 0)));
    EXPECT_TRUE(V5BriefingSchedule::isDayBefore(local(2024, 3, 31, 23, 59), local(2024, 4, 1, 9, 0)));
    // These are 32 hours and one minute apart and yet two calendar days. The next line accepts a
    // gap of 34 hours, so no limit in hours could replace the comparison of dates.
    EXPECT_FALSE(V5BriefingSchedule::isDayBefore(local(2024, 3, 30, 23, 59), local(2024, 4, 1, 9, 0)));
    EXPECT_TRUE(V5BriefingSchedule::isDayBefore(local(2024, 10, 27, 0, 0), local(2024, 10, 28, 9, 0)));
    EXPECT_TRUE(V5BriefingSchedule::isDayBefore(local(2024, 10, 27, 23, 30), local(2024, 10, 28, 9, 30)));
    // The same day is not the day before, which keeps today's partial figures out of the briefing.
    EXPECT_FALSE(V5BriefingSchedule::isDayBefore(local(2024, 10, 28, 0, 0), local(2024, 10, 28, 9, 0)));
    EXPECT_TRUE(V5BriefingSchedule::isDayBefore(local(2024, 12, 31, 0, 0), local(2025, 1, 1, 9, 0)));
}
