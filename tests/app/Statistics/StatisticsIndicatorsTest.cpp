// Periods, events and indicators of the statistics model, as tables of days in fixed time zones.

#include "Defaults/Defaults.h"
#include "ManualClock.h"
#include "StatisticsTestSupport.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace Qt::StringLiterals;
using Kind = StatisticsViewModel::NotableEvent::Kind;
using Trend = StatisticsViewModel::DeltaTrend;
using KPIDelta = StatisticsViewModel::KPIDelta;

// Readable failures.
void PrintTo(const StatisticsViewModel::KPIDelta& delta, std::ostream* out)
{
    *out << '{' << delta.text.toStdString() << ", trend " << static_cast<int>(delta.trend) << ", "
         << delta.was.toStdString() << '}';
}

namespace {

// Negative changes are expected with the true minus sign U+2212, not the ASCII hyphen, so a text
// built with '-' fails the comparison.
const QString kMinus = u"\u2212"_s;
const QString kDash = u"\u2014"_s;

// ---- Notable events --------------------------------------------------------------------------------------------

struct EventRow {
    int juneDay;
    double cpuMax = 0;
    double ramMax = 0;
    // 75 lies between the worst-day limit of 60 and the best-day limit of 90, and peaks of 0 pass
    // no threshold, so a row fires only the rules whose values it sets.
    std::int64_t scoreAvg = 75;
};
struct ExpectedEvent {
    Kind kind;
    const char16_t* text;
    int juneDay;
};
struct EventCase {
    const char* name;
    std::vector<EventRow> days;
    std::vector<ExpectedEvent> events;
};

// The limits belong to their rules: CPU from 80, RAM from 85, best score from 90, worst score up
// to 60. A rule names one day at most: peaks of 88 on 12 and 3 June give a single event for 3
// June. In the last case four rules fire over three days, and the events are sorted by day, with
// RAM before the low score on 10 June.
const EventCase kEventCases[] = {
    {"no_day", {}, {}},
    {"cpu_80_is_a_peak", {{10, 80}}, {{Kind::critical, u"Pic CPU 80% — 10 juin", 10}}},
    {"cpu_79_9_is_not", {{10, 79.9}}, {}},
    {"cpu_93_7_is_written_93", {{10, 93.7}}, {{Kind::critical, u"Pic CPU 93% — 10 juin", 10}}},
    {"ram_85_is_a_peak", {{10, 0, 85}}, {{Kind::warning, u"RAM 85% — 10 juin", 10}}},
    {"ram_84_9_is_not", {{10, 0, 84.9}}, {}},
    {"score_90_is_the_best_day", {{10, 0, 0, 90}}, {{Kind::ok, u"Score 90 — meilleure journée", 10}}},
    {"score_89_is_not", {{10, 0, 0, 89}}, {}},
    {"score_60_is_the_worst_day", {{10, 0, 0, 60}}, {{Kind::warning, u"Score 60 — 10 juin", 10}}},
    {"score_61_is_not", {{10, 0, 0, 61}}, {}},
    {"one_day_of_50_is_only_the_worst", {{10, 0, 0, 50}}, {{Kind::warning, u"Score 50 — 10 juin", 10}}},
    {"one_day_of_95_is_only_the_best", {{10, 0, 0, 95}}, {{Kind::ok, u"Score 95 — meilleure journée", 10}}},
    {"equal_peaks_name_the_older_day", {{12, 88}, {3, 88}, {7, 40}}, {{Kind::critical, u"Pic CPU 88% — 3 juin", 3}}},
    {"events_by_day_then_rule_order",
     {{12, 90, 0, 70}, {10, 20, 92, 40}, {11, 20, 0, 95}},
     {{Kind::warning, u"RAM 92% — 10 juin", 10},
      {Kind::warning, u"Score 40 — 10 juin", 10},
      {Kind::ok, u"Score 95 — meilleure journée", 11},
      {Kind::critical, u"Pic CPU 90% — 12 juin", 12}}},
};

class NotableEvents : public testing::TestWithParam<EventCase> {};

TEST_P(NotableEvents, ThresholdsTextsAndOrder)
{
    // Set before any localDate call, so that the days are midnights in Paris and the texts name
    // the same dates.
    const ScopedTimeZone zone("Europe/Paris");
    std::vector<DailyMetricAggregate> days;
    for (const EventRow& row : GetParam().days)
        days.push_back({.day = localDate(2024, 6, row.juneDay, 0),
                        .cpuMax = row.cpuMax,
                        .ramMax = row.ramMax,
                        .scoreAvg = row.scoreAvg,
                        .sampleCount = 288});
    const auto events = StatisticsViewModel::deriveEvents(days);
    ASSERT_EQ(events.size(), GetParam().events.size());
    std::set<QUuid> ids;
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, GetParam().events[i].kind);
        EXPECT_EQ(events[i].text, QString::fromUtf16(GetParam().events[i].text));
        EXPECT_EQ(events[i].day, localDate(2024, 6, GetParam().events[i].juneDay, 0));
        ids.insert(events[i].id);
    }
    EXPECT_EQ(ids.size(), events.size()) << "each event has its own id";
}

INSTANTIATE_TEST_SUITE_P(Statistics, NotableEvents, testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Some times are late in the evening of a zone behind UTC: 23:30 on 3 January in Los Angeles is
// 07:30 on 4 January in UTC, so a day taken from UTC would read "4 janv.".
TEST(StatisticsDays, ShortFrenchDay)
{
    const ScopedTimeZone zone("America/Los_Angeles");
    EXPECT_EQ(StatisticsViewModel::formatDay(localDate(2024, 1, 3, 23, 30)), u"3 janv."_s);
    EXPECT_EQ(StatisticsViewModel::formatDay(localDate(2024, 3, 1, 0)), u"1 mars"_s);
    EXPECT_EQ(StatisticsViewModel::formatDay(localDate(2024, 8, 15, 12)), u"15 août"_s);
    EXPECT_EQ(StatisticsViewModel::formatDay(localDate(2024, 12, 31, 23, 59)), u"31 déc."_s);
}

// ---- Periods across changes of hour ------------------------------------------------------------------------------

struct ZoneCase {
    const char* name;
    const char* zone;
    int month, day;  // the day the clocks change (or any day where they never do)
};

const ZoneCase kZoneCases[] = {
    {"paris_spring", "Europe/Paris", 3, 31},
    {"paris_autumn", "Europe/Paris", 10, 27},
    {"london_spring", "Europe/London", 3, 31},
    {"london_autumn", "Europe/London", 10, 27},
    {"los_angeles_spring", "America/Los_Angeles", 3, 10},
    {"los_angeles_autumn", "America/Los_Angeles", 11, 3},
    {"tokyo_march", "Asia/Tokyo", 3, 31},
    {"tokyo_october", "Asia/Tokyo", 10, 27},
};

class PeriodsAcrossHourChanges : public testing::TestWithParam<ZoneCase> {};

// Two weeks around the change, each local day dated either at its midnight or late in its evening: every day keeps
// its own entry, on consecutive keys, in the right period.
TEST_P(PeriodsAcrossHourChanges, EveryLocalDayKeepsItsEntry)
{
    const ZoneCase& c = GetParam();
    const ScopedTimeZone zone(c.zone);
    TempHome home;
    Defaults defaults;
    // Three days after the change, so the change falls in the current week, at back == 3. The day
    // can pass the end of the month: 31 March + 3 is written as 34 March and has to count as 3
    // April.
    ManualClock clock(localDate(2024, c.month, c.day + 3, 12));
    AgentConnection client(defaults, clock, {});
    StatisticsViewModel model(client, clock, noDomains());

    const Date today = clock.wallNow();
    std::vector<DailyMetricAggregate> days;
    for (int back = 0; back < 14; ++back) {
        // The score marks each entry with its distance from today, which lets the checks below
        // tell whose entry sits under a key.
        DailyMetricAggregate day = dayBefore(today, back, {.scoreAvg = 100 - back});
        // Odd days are dated 23.5 hours after midnight, or 22.5 on the day of the change. A spring
        // day lasts 23 hours, so 22.5 hours in is 23:30 by the clock, whereas 23.5 would be 00:30
        // on the next day. On a 25-hour autumn day, 22.5 hours in is 21:30.
        if (back % 2 == 1) day.day = Date::fromUnix(day.day.toUnix() + 23.5 * 3600 - (back == 3 ? 3600 : 0));
        days.push_back(day);
    }
    model.partition(days);

    ASSERT_EQ(model.currentMonth().size(), 7u);
    ASSERT_EQ(model.previousMonth().size(), 7u);
    const std::int64_t todayKey = StatisticsViewModel::dayNumber(today);
    // The oldest of the 14 days. Walking the previous period and then the current one must meet
    // each key up to today's once, with no gap at the week boundary or the change of hour.
    std::int64_t expectedKey = todayKey - 13;
    for (const auto* period : {&model.previousMonth(), &model.currentMonth()})
        for (const auto& [key, aggregate] : *period) {
            EXPECT_EQ(key, expectedKey);
            EXPECT_EQ(aggregate.scoreAvg, 100 - (todayKey - key)) << "the entry of its own day";
            ++expectedKey;
        }
}

INSTANTIATE_TEST_SUITE_P(Statistics, PeriodsAcrossHourChanges, testing::ValuesIn(kZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatisticsDays, KeysAreCalendarDates)
{
    const ScopedTimeZone zone("Asia/Tokyo");
    // 1970-01-01 00:00 in Tokyo is 1969-12-31 15:00 UTC: still day 0 here.
    EXPECT_EQ(StatisticsViewModel::dayNumber(localDate(1970, 1, 1, 0)), 0);
    // 54 years of 365 days, 13 leap days and the 60 days of January and February 2024 make 19,783.
    EXPECT_EQ(StatisticsViewModel::dayNumber(localDate(2024, 3, 1, 23, 59)), 19'783);
}

// ---- Indicators -------------------------------------------------------------------------------------------------

// A model over a disconnected client, with periods set from tables and a volume the test chooses.
class Indicators : public testing::Test {
protected:
    // The volume starts empty and nothing is loaded here, so a test begins with a model that has
    // no disk reading. The reader holds its own share of the volume, which lets setVolume change
    // the answer later.
    Indicators()
    {
        model.emplace(client, clock,
                      StatisticsViewModel::DomainSources{.reportFolders = {},
                                                         .readVolume = [volume = volume] { return *volume; }});
    }

    // Current days are 0 to 6 days back, previous days 7 to 13.
    void setDays(std::vector<DailyMetricAggregate> current, std::vector<DailyMetricAggregate> previous)
    {
        std::vector<DailyMetricAggregate> all;
        // The position in the list is the number of days back, so the first value is today's; the
        // second list starts at 7, the first day of the previous period.
        for (std::size_t i = 0; i < current.size(); ++i)
            all.push_back(dayBefore(today, static_cast<std::int64_t>(i), current[i]));
        for (std::size_t i = 0; i < previous.size(); ++i)
            all.push_back(dayBefore(today, 7 + static_cast<std::int64_t>(i), previous[i]));
        model->partition(all);
        // Confirms that the periods hold just these days, with none left from an earlier case. A
        // list longer than seven days would spill out of its period and fail here.
        ASSERT_EQ(model->currentMonth().size(), current.size());
        ASSERT_EQ(model->previousMonth().size(), previous.size());
    }

    void setVolume(double totalBytes, double freeBytes)
    {
        *volume = HostFacts::VolumeSpace{.totalBytes = static_cast<std::uint64_t>(totalBytes),
                                         .availableBytes = static_cast<std::uint64_t>(freeBytes)};
        bool done = false;
        model->loadDomains([&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    }

    // The zone is set before the clock's local start time is worked out, and the clock exists
    // before `today` reads it; moving these members would change the dates.
    ScopedTimeZone zone{"Europe/Paris"};
    TempHome home;
    Defaults defaults;
    ManualClock clock{localDate(2024, 6, 15, 9)};
    Date today = clock.wallNow();
    AgentConnection client{defaults, clock, {}};
    std::shared_ptr<std::optional<HostFacts::VolumeSpace>> volume =
        std::make_shared<std::optional<HostFacts::VolumeSpace>>();
    std::optional<StatisticsViewModel> model;
};

std::vector<DailyMetricAggregate> scores(std::initializer_list<std::int64_t> values)
{
    std::vector<DailyMetricAggregate> days;
    for (const std::int64_t v : values) days.push_back({.scoreAvg = v});
    return days;
}

TEST_F(Indicators, ScoreChange)
{
    struct Case {
        const char* name;
        std::vector<DailyMetricAggregate> current, previous;
        std::optional<KPIDelta> delta;
    };
    const Case cases[] = {
        {"no_previous_day", scores({80}), {}, std::nullopt},
        {"equal_is_equals_zero", scores({80}), scores({80}), KPIDelta{u"=0"_s, Trend::flat, u"période avant : 80"_s}},
        {"plus_two_is_flat", scores({82}), scores({80}), KPIDelta{u"+2"_s, Trend::flat, u"période avant : 80"_s}},
        {"half_rounds_away_plus_three_is_up", scores({80, 81}), scores({78}),
         KPIDelta{u"+3"_s, Trend::up, u"période avant : 78"_s}},
        {"minus_three_is_down", scores({77}), scores({80}),
         KPIDelta{kMinus + u"3"_s, Trend::down, u"période avant : 80"_s}},
        {"minus_two_is_flat", scores({78}), scores({80}),
         KPIDelta{kMinus + u"2"_s, Trend::flat, u"période avant : 80"_s}},
        {"empty_current_counts_zero",
         {},
         scores({80}),
         KPIDelta{kMinus + u"80"_s, Trend::down, u"période avant : 80"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDays(c.current, c.previous);
        EXPECT_EQ(model->kpiScoreDelta(), c.delta);
    }
}

// A trend tells better from worse, not higher from lower, so a rise of 2° is Trend::down. The
// averages are subtracted before rounding: 45.4 - 44.6 = 0.8 is written +1°, though both would
// show as 45.
TEST_F(Indicators, Temperature)
{
    struct Case {
        const char* name;
        std::vector<DailyMetricAggregate> current, previous;
        QString value, sub;
        std::optional<KPIDelta> delta;
    };
    // An average or maximum of 0 stands for an unmeasured day. Averaging it in would turn 40 and 0
    // into 20; the expected value is 40.
    const auto t = [](double avg, double max) { return DailyMetricAggregate{.tempAvgC = avg, .tempMaxC = max}; };
    const Case cases[] = {
        {"difference_rounded_after_subtraction",
         {t(45.4, 50)},
         {t(44.6, 49)},
         u"45"_s,
         u"max atteint : 50 °C"_s,
         KPIDelta{u"+1°"_s, Trend::flat, u"avant : 45 °C"_s}},
        {"plus_two_is_worse",
         {t(47, 60), t(47, 61.5)},
         {t(45, 50)},
         u"47"_s,
         u"max atteint : 62 °C"_s,
         KPIDelta{u"+2°"_s, Trend::down, u"avant : 45 °C"_s}},
        {"minus_two_is_better",
         {t(43, 50)},
         {t(45, 50)},
         u"43"_s,
         u"max atteint : 50 °C"_s,
         KPIDelta{kMinus + u"2°"_s, Trend::up, u"avant : 45 °C"_s}},
        {"no_change",
         {t(45, 50)},
         {t(45.2, 50)},
         u"45"_s,
         u"max atteint : 50 °C"_s,
         KPIDelta{u"=0°"_s, Trend::flat, u"avant : 45 °C"_s}},
        {"unmeasured_days_are_not_zeros",
         {t(40, 50), t(0, 0)},
         {t(0, 0), t(38, 45)},
         u"40"_s,
         u"max atteint : 50 °C"_s,
         KPIDelta{u"+2°"_s, Trend::down, u"avant : 38 °C"_s}},
        {"no_average_but_a_maximum", {t(0, 70)}, {t(45, 50)}, kDash, u"max atteint : 70 °C"_s, std::nullopt},
        {"never_measured", {t(0, 0)}, {t(45, 50)}, kDash, u"non encore mesurée"_s, std::nullopt},
        {"previous_never_measured", {t(45, 50)}, {t(0, 0)}, u"45"_s, u"max atteint : 50 °C"_s, std::nullopt},
        {"no_previous_day", {t(45, 50)}, {}, u"45"_s, u"max atteint : 50 °C"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDays(c.current, c.previous);
        EXPECT_EQ(model->kpiTempValue(), c.value);
        EXPECT_EQ(model->kpiTempSub(), c.sub);
        EXPECT_EQ(model->kpiTempDelta(), c.delta);
    }
}

// More memory in use is worse, and a rounded change of 1 already counts. The averages 48.25 and
// 50.5 differ by 2.25, written as 2, although the rounded figures 48 and 51 are 3 apart.
TEST_F(Indicators, Memory)
{
    struct Case {
        const char* name;
        std::vector<double> current, previous;
        QString value;
        std::optional<KPIDelta> delta;
    };
    const Case cases[] = {
        {"no_previous_day", {51}, {}, u"51"_s, std::nullopt},
        {"plus_one_is_worse", {51}, {50}, u"51"_s, KPIDelta{u"+1"_s, Trend::down, u"avant : 50 %"_s}},
        {"under_a_half_is_no_change", {50}, {50.4}, u"50"_s, KPIDelta{u"= 0"_s, Trend::flat, u"avant : 50 %"_s}},
        {"minus_two_is_better", {48, 48.5}, {50.5}, u"48"_s, KPIDelta{kMinus + u"2"_s, Trend::up, u"avant : 51 %"_s}},
        {"empty_current_period", {}, {50}, kDash, KPIDelta{kMinus + u"50"_s, Trend::up, u"avant : 50 %"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DailyMetricAggregate> current, previous;
        for (const double v : c.current) current.push_back({.ramAvg = v});
        for (const double v : c.previous) previous.push_back({.ramAvg = v});
        setDays(current, previous);
        EXPECT_EQ(model->kpiMemValue(), c.value);
        EXPECT_EQ(model->kpiMemDelta(), c.delta);
    }
}

TEST_F(Indicators, FreeDisk)
{
    // Checked before the loop, because the first setVolume call publishes a reading and this state
    // does not come back.
    EXPECT_EQ(model->kpiDiskValue(), kDash) << "before any reading";

    struct Case {
        const char* name;
        std::vector<double> dayFreeBytes;  // today first, then further back
        double totalBytes, liveFreeBytes;
        QString value;
        std::optional<KPIDelta> delta;
    };
    // In these cases the live free space is compared with the furthest day back that has a disk
    // figure. With 80, 95, 100 and 0 GB from today backwards, the 0 is passed over and 90 live
    // against 100 gives a drop of 10; today's 80 is not used. A single day with a figure gives no
    // change, nor does a difference that rounds to 0. Without a total the value is a dash, but the
    // change remains.
    const Case cases[] = {
        {"no_total", {80e9, 100e9}, 0, 90e9, kDash, KPIDelta{kMinus + u"10 Go"_s, Trend::down, u"avant : 100 Go"_s}},
        {"one_disk_day", {0, 100e9, 0}, 500e9, 90e9, u"90"_s, std::nullopt},
        {"same_once_rounded", {80e9, 100e9}, 500e9, 100.4e9, u"100"_s, std::nullopt},
        {"half_rounds_away_from_zero",
         {80e9, 100e9},
         500e9,
         99.5e9,
         u"100"_s,
         KPIDelta{kMinus + u"1 Go"_s, Trend::down, u"avant : 100 Go"_s}},
        {"less_free_space",
         {80e9, 95e9, 100e9, 0},
         500e9,
         90e9,
         u"90"_s,
         KPIDelta{kMinus + u"10 Go"_s, Trend::down, u"avant : 100 Go"_s}},
        {"more_free_space",
         {80e9, 100.2e9},
         500e9,
         103e9,
         u"103"_s,
         KPIDelta{u"+3 Go"_s, Trend::up, u"avant : 100 Go"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DailyMetricAggregate> current;
        for (const double v : c.dayFreeBytes) current.push_back({.diskFreeBytes = v});
        setDays(current, {});
        setVolume(c.totalBytes, c.liveFreeBytes);
        EXPECT_EQ(model->kpiDiskValue(), c.value);
        EXPECT_EQ(model->kpiDiskDelta(), c.delta);
    }
}

TEST_F(Indicators, PeriodsBelowOneDayAreOneDayLong)
{
    for (const int days : {0, -3}) {
        SCOPED_TRACE(days);
        model->setPeriod(days);
        // Three days are handed in, but a length of 0 or -3 counts as 1: today fills the current
        // period, yesterday the previous one, and the third day falls in neither.
        model->partition({dayBefore(today, 0), dayBefore(today, 1), dayBefore(today, 2)});
        EXPECT_EQ(model->currentMonth().size(), 1u);
        EXPECT_EQ(model->previousMonth().size(), 1u);
    }
}

TEST_F(Indicators, DaysAfterTodayAndTheLaterOfTwoOnOneDay)
{
    // A negative distance gives a day after today, which must not enter the current period.
    DailyMetricAggregate tomorrow = dayBefore(today, -1, {.scoreAvg = 1});
    DailyMetricAggregate morning = dayBefore(today, 2, {.scoreAvg = 10});
    DailyMetricAggregate evening = morning;
    // This is 20:00 on the same day, since June has no change of hour, so both entries share one
    // key and the later one, scoring 20, must stay.
    evening.day = Date::fromUnix(morning.day.toUnix() + 20 * 3600);
    evening.scoreAvg = 20;
    model->partition({tomorrow, morning, evening});
    ASSERT_EQ(model->currentMonth().size(), 1u);
    EXPECT_EQ(model->currentMonth().begin()->second.scoreAvg, 20);
}

}  // namespace
