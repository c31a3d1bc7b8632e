/*
 * Checks how score dimensions become costs and culprits, how daily aggregates give a weekly disk
 * rate and a trend, and how a width picks a layout. Expected values are worked out by hand and
 * mostly kept in tables, while small builders make the scores and aggregates. Tests that depend on
 * days set the time zone to Europe/Paris before they build a local midnight, because the same date
 * gives another instant in another zone. A last test covers the equality of access records.
 */
#include "LocalTime.h"
#include "Overview/OverviewLumenoSupport.h"
#include "Security/PrivacyTCCLedger.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The arguments run memory, disk, processor, thermal, battery. The overall score is left
// untouched, so a test that compares against it must set it itself.
HealthScore scoreOf(std::int64_t mem, std::int64_t disk, std::int64_t cpu, std::int64_t therm, std::int64_t bat)
{
    HealthScore score;
    score.memoryScore = mem;
    score.diskScore = disk;
    score.cpuScore = cpu;
    score.thermalScore = therm;
    score.batteryScore = bat;
    return score;
}

// Keeps the order of the dimensions, so one comparison checks both which ones were chosen and how
// they are ranked.
QStringList keysOf(const std::vector<OverviewDims::Dim>& dims)
{
    QStringList keys;
    for (const auto& dim : dims) keys << dim.key;
    return keys;
}

// Local midnight of a date in the process's time zone.
Date localMidnight(int year, int month, int day)
{
    // The offset is looked up for that very date, so two midnights on either side of a clock
    // change are not a whole number of 24-hour days apart.
    return Date::fromUnix(double(QDateTime(QDate(year, month, day), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch()));
}

// Free space is given in decimal gigabytes. The default sample count makes an entry usable; the
// rate tests pass 0 samples or 0 free space to make one that must be ignored.
DailyMetricAggregate aggregate(Date day, double freeGo, std::int64_t samples = 100, std::int64_t scoreAvg = 80)
{
    DailyMetricAggregate a;
    a.day = day;
    a.diskFreeBytes = freeGo * 1e9;
    a.sampleCount = samples;
    a.scoreAvg = scoreAvg;
    return a;
}
}  // namespace

// The score is its worst scored dimension: a culprit costs what it lacks of 100, so the first culprit's cost is what
// the score lacks (a processor at 55 costs 45 points of a score of 55). The battery takes no part in the score.
TEST(OverviewDims, CostsAndCulprits)
{
    struct Case {
        const char* name;
        HealthScore score;
        QStringList culprits;
    };
    // Costs are 100 minus the score: 60, 55 and 85 cost 40, 45 and 15, hence cpu, mem, therm. A
    // cost of 1 is ignored and a cost of 2 counts. Scores outside 0 to 100 must not upset the
    // choice: -20 is still a culprit, 130 is none.
    const Case cases[] = {
        {"all_full", scoreOf(100, 100, 100, 100, 100), {}},
        {"equal_costs_keep_the_fixed_order", scoreOf(90, 100, 90, 100, 100), {u"mem"_s, u"cpu"_s}},
        {"most_costly_first", scoreOf(60, 100, 55, 85, 100), {u"cpu"_s, u"mem"_s, u"therm"_s}},
        {"one_point_is_no_fault", scoreOf(99, 99, 99, 99, 100), {}},
        {"two_points_are", scoreOf(100, 100, 98, 100, 100), {u"cpu"_s}},
        {"a_worn_battery_costs_the_score_nothing", scoreOf(100, 100, 100, 100, 40), {}},
        {"negative_and_above_100", scoreOf(-20, 130, 100, 100, 100), {u"mem"_s}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysOf(OverviewDims::culprits(c.score)), c.culprits) << c.name;

    // The overall score is set by hand to the worst dimension, 55, so both sides of the comparison
    // come to 45.
    HealthScore processorBound = scoreOf(100, 100, 55, 100, 100);
    processorBound.overall = 55;
    const auto first = OverviewDims::culprits(processorBound).front();
    EXPECT_EQ(first.cost, 100 - processorBound.overall);

    const HealthScore score = scoreOf(30, 70, 55, 92, 60);
    // The second argument decides whether the battery is listed: false gives four dimensions, true
    // adds it as the fifth.
    const auto desktop = OverviewDims::dims(score, false);
    EXPECT_EQ(keysOf(desktop), (QStringList{u"mem"_s, u"disk"_s, u"cpu"_s, u"therm"_s}));
    const auto laptop = OverviewDims::dims(score, true);
    // The loop below indexes five entries, so a shorter list has to stop the test here.
    ASSERT_EQ(laptop.size(), 5u);
    // For the scores 30, 70, 55, 92 and 60. The battery lacks 40 points but its cost stays 0.
    const std::pair<const char16_t*, int> expected[] = {
        {u"Mémoire", 70}, {u"Disque", 30}, {u"Processeur", 45}, {u"Thermique", 8}, {u"Batterie", 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(laptop[i].label, QString::fromUtf16(expected[i].first));
        EXPECT_EQ(laptop[i].cost, expected[i].second);
    }
    EXPECT_EQ(laptop[4].score, 60);  // shown with its own mark, costing nothing
}

TEST(OverviewDiskRate, FreeSpacePerWeekOverCalendarDays)
{
    // Must come before the first localMidnight, which reads the zone in force when it is called.
    ScopedTimeZone paris("Europe/Paris");
    const Date d1 = localMidnight(2026, 3, 10), d4 = localMidnight(2026, 3, 13);
    struct Case {
        const char* name;
        std::vector<DailyMetricAggregate> list;
        std::optional<double> rate;
    };
    // The rate is the change in free space between the first and last usable entries, divided by
    // the calendar days between them, times 7: (97 - 100) / 3 * 7 = -7. No days or a negative
    // number of days between them gives no rate. In the October case an elapsed time of 169 hours
    // would give about -6.96, far outside the tolerance.
    const Case cases[] = {
        {"empty", {}, std::nullopt},
        {"one_usable", {aggregate(d1, 100)}, std::nullopt},
        {"others_unusable", {aggregate(d1, 100), aggregate(d4, 97, 0), aggregate(d4, 0)}, std::nullopt},
        {"same_day", {aggregate(d1, 100), aggregate(d1, 90)}, std::nullopt},
        {"last_before_first", {aggregate(d4, 100), aggregate(d1, 97)}, std::nullopt},
        {"three_days_falling_by_three", {aggregate(d1, 100), aggregate(d4, 97)}, -7.0},
        {"unusable_ends_are_skipped",
         {aggregate(d1, 0), aggregate(d1, 100), aggregate(d4, 97), aggregate(d4, 50, 0)},
         -7.0},
        // Seven calendar days across the change to winter time (25 October 2026): 7 days, not 7 days and an hour.
        {"across_late_october",
         {aggregate(localMidnight(2026, 10, 22), 100), aggregate(localMidnight(2026, 10, 29), 93)},
         -7.0},
        {"space_freed", {aggregate(d1, 90), aggregate(d4, 93)}, 7.0},
    };
    for (const Case& c : cases) {
        const std::optional<double> rate = OverviewDiskRate::goPerWeek(c.list);
        // Stops on a mismatch, so the expected rate is never dereferenced when it is empty.
        ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.name;
        if (rate) { EXPECT_NEAR(*rate, *c.rate, 1e-9) << c.name; }
    }
}

TEST(OverviewLumenoLayout, TiersAndLayouts)
{
    // The limits 1080 and 820 belong to the wider tier; one unit less falls into the next.
    const std::pair<double, int> tiers[] = {{1200, 0}, {1080, 0}, {1079, 1}, {820, 1}, {819, 2}, {400, 2}};
    for (const auto& [width, tier] : tiers) EXPECT_EQ(OverviewLumenoLayout::tier(width), tier) << width;
    using L = OverviewLumenoLayout::Layout;
    // The widths 900, 1100 and 800 fall into tiers 1, 0 and 2. The poster narrows from 320 to 268
    // in tier 1, and tier 2 stacks everything in a column with a minimum height instead.
    EXPECT_EQ(OverviewLumenoLayout::layout(false, OverviewLumenoLayout::tier(900)),
              (L{.kind = L::Kind::essentialRow, .posterWidth = 268}));
    EXPECT_EQ(OverviewLumenoLayout::layout(false, OverviewLumenoLayout::tier(1100)),
              (L{.kind = L::Kind::essentialRow, .posterWidth = 320}));
    EXPECT_EQ(OverviewLumenoLayout::layout(false, OverviewLumenoLayout::tier(800)),
              (L{.kind = L::Kind::essentialColumn, .heavyMinimumHeight = 300}));
    EXPECT_EQ(OverviewLumenoLayout::layout(true, 0), (L{.kind = L::Kind::complete, .identityBesideRegard = true}));
    EXPECT_EQ(OverviewLumenoLayout::layout(true, 2), (L{.kind = L::Kind::complete, .heavyMinimumHeight = 280}));
}

TEST(OverviewLumenoLoads, TrendTodayAndStamp)
{
    ScopedTimeZone paris("Europe/Paris");
    // 15:00 on 12 March. Adding hours as seconds is right here because Paris has no clock change
    // that day.
    const Date now = Date(localMidnight(2026, 3, 12).secondsSinceReference() + 15 * 3600);
    const Date today = localMidnight(2026, 3, 12), yesterday = localMidnight(2026, 3, 11);
    // Each score average is different, so a trend taken from the wrong day shows: 72 against
    // yesterday's 80 is -8, whereas the day before would give 22 and today's entries 2 or 12.
    const std::vector<DailyMetricAggregate> list = {aggregate(localMidnight(2026, 3, 10), 100, 100, 50),
                                                    aggregate(yesterday, 100, 100, 80), aggregate(today, 99, 12, 70),
                                                    aggregate(today, 98, 30, 60)};
    EXPECT_EQ(OverviewLumenoLoads::trendDelta(72, list, now), -8);
    EXPECT_EQ(OverviewLumenoLoads::trendDelta(std::nullopt, list, now), std::nullopt);
    // Yesterday is present but has no samples, which counts as no yesterday at all.
    EXPECT_EQ(OverviewLumenoLoads::trendDelta(72, {aggregate(yesterday, 100, 0, 80)}, now), std::nullopt);
    EXPECT_EQ(OverviewLumenoLoads::trendDelta(72, {}, now), std::nullopt);
    ASSERT_TRUE(OverviewLumenoLoads::todayAggregate(list, now));
    EXPECT_EQ(OverviewLumenoLoads::todayAggregate(list, now)->sampleCount, 12);  // the first of today's two
    EXPECT_EQ(OverviewLumenoLoads::todayAggregate({}, now), std::nullopt);

    EXPECT_EQ(OverviewLumenoLoads::stampSeconds(std::nullopt, now), std::nullopt);
    // The age is cut to whole seconds, not rounded: 12.9 gives 12.
    EXPECT_EQ(OverviewLumenoLoads::stampSeconds(Date(now.secondsSinceReference() - 12.9), now), 12);
    EXPECT_EQ(OverviewLumenoLoads::stampSeconds(Date(now.secondsSinceReference() + 3), now), 0);  // clock behind
}

TEST(TCCRecord, RecordsDifferingInTheirClientTypeDiffer)
{
    const TCCRecord a{
        .service = u"kTCCServiceCamera"_s, .client = u"/usr/bin/cheese"_s, .authValue = 2, .clientType = 1};
    TCCRecord b = a;
    EXPECT_EQ(a, b);
    // Only this field changes, so the inequality can come from nothing else.
    b.clientType = 0;
    EXPECT_NE(a, b);
}
