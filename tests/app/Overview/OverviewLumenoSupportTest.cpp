#include "LocalTime.h"
#include "Overview/OverviewLumenoSupport.h"
#include "Security/PrivacyTCCLedger.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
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

QStringList keysOf(const std::vector<OverviewDims::Dim>& dims)
{
    QStringList keys;
    for (const auto& dim : dims) keys << dim.key;
    return keys;
}

// Local midnight of a date in the process's time zone.
Date localMidnight(int year, int month, int day)
{
    return Date::fromUnix(double(QDateTime(QDate(year, month, day), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch()));
}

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

TEST(OverviewDims, CostsAndCulprits)
{
    struct Case {
        const char* name;
        HealthScore score;
        QStringList culprits;
    };
    const Case cases[] = {
        {"all_full", scoreOf(100, 100, 100, 100, 100), {}},
        {"equal_costs_keep_the_table_order", scoreOf(90, 100, 85, 100, 100), {u"mem"_s, u"cpu"_s}},
        {"rounded_costs", scoreOf(70, 95, 100, 90, 100), {u"mem"_s, u"therm"_s}},
        {"memory_96_is_no_fault", scoreOf(96, 100, 100, 100, 100), {}},
        {"memory_95_is_one", scoreOf(95, 100, 100, 100, 100), {u"mem"_s}},
        {"edges_of_each_dimension", scoreOf(95, 94, 92, 90, 85), {u"mem"_s, u"disk"_s, u"cpu"_s, u"therm"_s, u"bat"_s}},
        {"just_above_each_edge", scoreOf(96, 95, 93, 91, 86), {}},
        {"zero_costs_the_weight", scoreOf(0, 0, 0, 0, 0), {u"mem"_s, u"disk"_s, u"cpu"_s, u"therm"_s, u"bat"_s}},
        {"negative_and_above_100", scoreOf(-20, 130, 100, 100, 100), {u"mem"_s}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysOf(OverviewDims::culprits(c.score)), c.culprits) << c.name;

    const auto dims = OverviewDims::dims(scoreOf(0, 0, 0, 0, 0));
    ASSERT_EQ(dims.size(), 5u);
    const std::pair<const char16_t*, int> full[] = {
        {u"Mémoire", 30}, {u"Disque", 25}, {u"Processeur", 20}, {u"Thermique", 15}, {u"Batterie", 10}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(dims[i].label, QString::fromUtf16(full[i].first));
        EXPECT_EQ(dims[i].cost, full[i].second);
    }
    EXPECT_EQ(OverviewDims::cost(-20, 0.3), 30);
    EXPECT_EQ(OverviewDims::cost(130, 0.3), 0);
    EXPECT_EQ(OverviewDims::cost(95, 0.25), 1);  // 1.25
    EXPECT_EQ(OverviewDims::cost(95, 0.3), 2);   // 1.5, halves away from zero
}

TEST(OverviewDiskRate, FreeSpacePerWeekOverCalendarDays)
{
    ScopedTimeZone paris("Europe/Paris");
    const Date d1 = localMidnight(2026, 3, 10), d4 = localMidnight(2026, 3, 13);
    struct Case {
        const char* name;
        std::vector<DailyMetricAggregate> list;
        std::optional<double> rate;
    };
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
        ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.name;
        if (rate) { EXPECT_NEAR(*rate, *c.rate, 1e-9) << c.name; }
    }
}

TEST(OverviewLumenoLayout, TiersAndLayouts)
{
    const std::pair<double, int> tiers[] = {{1200, 0}, {1080, 0}, {1079, 1}, {820, 1}, {819, 2}, {400, 2}};
    for (const auto& [width, tier] : tiers) EXPECT_EQ(OverviewLumenoLayout::tier(width), tier) << width;
    using L = OverviewLumenoLayout::Layout;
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
    const Date now = Date(localMidnight(2026, 3, 12).secondsSinceReference() + 15 * 3600);
    const Date today = localMidnight(2026, 3, 12), yesterday = localMidnight(2026, 3, 11);
    const std::vector<DailyMetricAggregate> list = {aggregate(localMidnight(2026, 3, 10), 100, 100, 50),
                                                    aggregate(yesterday, 100, 100, 80), aggregate(today, 99, 12, 70),
                                                    aggregate(today, 98, 30, 60)};
    EXPECT_EQ(OverviewLumenoLoads::trendDelta(72, list, now), -8);
    EXPECT_EQ(OverviewLumenoLoads::trendDelta(std::nullopt, list, now), std::nullopt);
    EXPECT_EQ(OverviewLumenoLoads::trendDelta(72, {aggregate(yesterday, 100, 0, 80)}, now), std::nullopt);
    EXPECT_EQ(OverviewLumenoLoads::trendDelta(72, {}, now), std::nullopt);
    ASSERT_TRUE(OverviewLumenoLoads::todayAggregate(list, now));
    EXPECT_EQ(OverviewLumenoLoads::todayAggregate(list, now)->sampleCount, 12);  // the first of today's two
    EXPECT_EQ(OverviewLumenoLoads::todayAggregate({}, now), std::nullopt);

    EXPECT_EQ(OverviewLumenoLoads::stampSeconds(std::nullopt, now), std::nullopt);
    EXPECT_EQ(OverviewLumenoLoads::stampSeconds(Date(now.secondsSinceReference() - 12.9), now), 12);
    EXPECT_EQ(OverviewLumenoLoads::stampSeconds(Date(now.secondsSinceReference() + 3), now), 0);  // clock behind
}

TEST(TCCRecord, RecordsDifferingInTheirClientTypeDiffer)
{
    const TCCRecord a{
        .service = u"kTCCServiceCamera"_s, .client = u"/usr/bin/cheese"_s, .authValue = 2, .clientType = 1};
    TCCRecord b = a;
    EXPECT_EQ(a, b);
    b.clientType = 0;
    EXPECT_NE(a, b);
}
