// The notable days of a period, one rule for both generations: every measured day takes part, incomplete ones
// included, a day without a sample never does, and both pages name the same days from the same aggregates.

#include "Statistics/StatisticsLandmarks.h"
#include "Statistics/Views/StatsLumenoHero.h"
#include "Statistics/Views/StatsLumenoRules.h"
#include "Statistics/Views/V5StatisticsFrame.h"

#include "LocalDay.h"
#include "LocalTime.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using StatisticsLandmarks::Picks;

namespace {

constexpr std::int64_t kWholeDay = 86400 / kAgentSamplePeriodSeconds;

StatisticsLandmarks::Day day(std::optional<std::int64_t> score, double cpuAvg = 0, double tempMaxC = 0)
{
    return {.score = score, .cpuAvg = cpuAvg, .tempMaxC = tempMaxC};
}

}  // namespace

TEST(StatisticsLandmarks, PicksOverTheMeasuredDaysOnly)
{
    const std::optional<std::int64_t> none;
    const struct {
        const char* name;
        std::vector<StatisticsLandmarks::Day> days;
        Picks picks;
    } cases[] = {
        {"nothing measured", {day(none, 80, 90), day(none)}, {}},
        {"one day: no calmest", {day(70, 30, 60)}, {.busiest = 0, .hottest = 0, .best = 0, .worst = 0, .measured = 1}},
        // The unmeasured day's high figures are not a landmark.
        {"an unmeasured day between",
         {day(90, 10, 50), day(none, 99, 99), day(40, 50, 70)},
         {.busiest = 2, .calmest = 0, .hottest = 2, .best = 0, .worst = 2, .measured = 2}},
        {"ties go to the earliest",
         {day(60, 20, 70), day(60, 20, 70), day(60, 20, 70)},
         {.busiest = 0, .calmest = 0, .hottest = 0, .best = 0, .worst = 0, .measured = 3}},
        {"no processor, no temperature", {day(80), day(50)}, {.best = 0, .worst = 1, .measured = 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(StatisticsLandmarks::pick(c.days), c.picks) << c.name;
}

TEST(StatisticsLandmarks, AnAggregateIsMeasuredFromItsFirstSample)
{
    EXPECT_FALSE(StatisticsLandmarks::of(DailyMetricAggregate{.scoreAvg = 40, .sampleCount = 0}).score);
    EXPECT_EQ(StatisticsLandmarks::of(DailyMetricAggregate{.scoreAvg = 40, .sampleCount = 1}).score, 40);
}

// A week in which the hottest and the roughest moments fall on days the agent sampled for two hours only.
TEST(StatisticsLandmarks, BothGenerationsNameTheSameDaysIncompleteOnesIncluded)
{
    ScopedTimeZone zone{"Europe/Paris"};
    const Date now = localDate(2024, 6, 15, 14);
    const auto on = [&](int daysAgo, DailyMetricAggregate fields) {
        fields.day = LocalDay::startOfDay(*LocalDay::addingDays(now, -daysAgo));
        return fields;
    };
    const std::vector<DailyMetricAggregate> week{
        on(6, {.cpuAvg = 20, .scoreAvg = 82, .sampleCount = kWholeDay, .tempMaxC = 66}),
        on(5, {.cpuAvg = 25, .scoreAvg = 88, .sampleCount = kWholeDay, .tempMaxC = 64}),
        on(4, {.cpuAvg = 48, .scoreAvg = 55, .sampleCount = 3'600, .tempMaxC = 77}),  // two hours, the roughest
        on(2, {.cpuAvg = 12, .scoreAvg = 91, .sampleCount = 1'800, .tempMaxC = 61}),  // one hour, the best
        on(1, {.cpuAvg = 30, .scoreAvg = 80, .sampleCount = kWholeDay, .tempMaxC = 73}),
    };

    // Second generation: its landmarks.
    const V5StatisticsPresentation page = V5StatisticsFrame::presentation(week, {}, 7, now, false);
    ASSERT_EQ(page.incompleteDays().size(), 2u);
    std::vector<V5StatsLandmark> landmarks = page.landmarks();
    const auto landmark = [&](const QString& id) {
        const auto found = std::find_if(landmarks.begin(), landmarks.end(), [&](const auto& l) { return l.id == id; });
        return found == landmarks.end() ? V5StatsLandmark{} : *found;
    };
    EXPECT_EQ(landmark(u"hottest"_s).value, u"77 °C le 11 juin"_s) << "the peak of a short day is still the peak";
    EXPECT_EQ(landmark(u"busiest"_s).day, week[2].day);
    EXPECT_EQ(landmark(u"calmest"_s).day, week[3].day);
    EXPECT_EQ(landmark(u"best"_s).value, u"91 sur 100 le 13 juin"_s);

    // First generation: the same period's best and roughest days, over the same aggregates.
    const std::vector<StatsLumenoHero::Fact> facts = StatsLumenoHero::landmarks(week);
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_EQ(StatsLumenoRules::best(week)->day, *landmark(u"best"_s).day);
    EXPECT_EQ(StatsLumenoRules::worst(week)->day, week[2].day);
    EXPECT_TRUE(facts[1].value.endsWith(u" · 55"_s)) << facts[1].value.toStdString();

    // A day the agent holds without a sample names nothing in either generation.
    std::vector<DailyMetricAggregate> withEmpty = week;
    withEmpty.push_back(on(0, {.cpuAvg = 95, .scoreAvg = 0, .sampleCount = 0, .tempMaxC = 99}));
    EXPECT_EQ(StatsLumenoRules::worst(withEmpty)->day, week[2].day);
    landmarks = V5StatisticsFrame::presentation(withEmpty, {}, 7, now, false).landmarks();
    EXPECT_EQ(landmark(u"hottest"_s).day, week[2].day);
    EXPECT_EQ(landmark(u"busiest"_s).day, week[2].day);
}
