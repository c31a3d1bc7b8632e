// The statistics page frame: its layout for the space offered, the presentation of the last days, the screen it
// shows, the current day, the calendar's visible days, and the page's interface state against the real model and
// client: the start task, the debug period and the load on connection.

#include "Statistics/Views/V5StatisticsFrame.h"
#include "Statistics/Views/V5StatisticsInterfaceState.h"
#include "V5StatisticsTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// One row of the layout table: the space offered, then the figures expected from
// V5StatisticsLayout::forSize. The width and height sit on both sides of a threshold, so a changed
// limit fails in the row named after it.
struct LayoutCase {
    const char* name;
    double width, height;
    bool isWide;
    double half, wideColumn, narrowColumn, calendar, inspector;
};
// The column base is the content width less 16, so 1200 gives 1136, then 1120, and half is 560.
// The heights fit the offered height less 266, held between 360 and 560: 700 gives 434. A wide
// page gives that whole height to calendar and inspector alike. A narrow one stacks them, with 60
// % for the calendar (260.4) and the rest less a gap of 16 for the inspector (157.6).
const LayoutCase kLayoutCases[] = {
    // 924 = 860 + 2 x 32: content 860, column base 844.
    {"width_924_two_columns_height_626", 924, 626, true, 422, 844.0 * 7 / 12, 844.0 * 5 / 12, 360, 360},
    {"width_923_one_column_height_826", 923, 826, false, 421.5, 843.0 * 7 / 12, 843.0 * 5 / 12, 336, 208},
    {"height_625_kept_at_360", 1200, 625, true, 560, 1120.0 * 7 / 12, 1120.0 * 5 / 12, 360, 360},
    {"height_827_kept_at_560", 600, 827, false, 260, 520.0 * 7 / 12, 520.0 * 5 / 12, 336, 208},
    {"height_700_between", 600, 700, false, 260, 520.0 * 7 / 12, 520.0 * 5 / 12, 260.4, 157.6},
    {"narrower_than_the_insets", 40, 500, false, 0, 0, 0, 216, 128},
};
class StatisticsLayout : public testing::TestWithParam<LayoutCase> {};
TEST_P(StatisticsLayout, ForTheSpaceOffered)
{
    const LayoutCase& c = GetParam();
    const V5StatisticsLayout layout = V5StatisticsLayout::forSize(c.width, c.height);
    EXPECT_EQ(layout.isWide, c.isWide);
    // The content width is not held at zero: a width of 40 gives -24 here, while half and both
    // columns stop at 0.
    EXPECT_DOUBLE_EQ(layout.contentWidth, c.width - 64);
    EXPECT_DOUBLE_EQ(layout.half, c.half);
    EXPECT_DOUBLE_EQ(layout.wideColumn, c.wideColumn);
    EXPECT_DOUBLE_EQ(layout.narrowColumn, c.narrowColumn);
    EXPECT_DOUBLE_EQ(layout.calendarHeight, c.calendar);
    EXPECT_DOUBLE_EQ(layout.inspectorHeight, c.inspector);
}
// GoogleTest builds the test name from this text, so a new row needs a unique name made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, StatisticsLayout, testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

class StatisticsFrame : public testing::Test {
protected:
    // Reads the fixture's current `today`, so a test that moves the day must do so before it
    // builds aggregates.
    DailyMetricAggregate on(int daysAgo, DailyMetricAggregate fields = {}) const
    {
        return aggregateBefore(today, daysAgo, fields);
    }
    Date dayAgo(int daysAgo) const { return LocalDay::startOfDay(*LocalDay::addingDays(today, -daysAgo)); }

    // Declared before `today` because members are initialised in order: the Paris zone has to be
    // in place when localDate works out the instant.
    ScopedTimeZone zone{"Europe/Paris"};
    Date today = localDate(2024, 6, 15, 14);
};

}  // namespace

// Two aggregates share one calendar day and a third lies in the previous period, so one call shows
// the day slots, the handling of duplicates and the previous score together.
TEST_F(StatisticsFrame, PresentationOfTheLastDaysOldestFirst)
{
    const DailyMetricAggregate morning = on(2, {.scoreAvg = 70});
    DailyMetricAggregate afternoon = morning;
    // Thirteen hours later is still the same local day, so both aggregates compete for one slot
    // although their instants differ.
    afternoon.day = Date(morning.day.secondsSinceReference() + 13 * 3600);
    afternoon.scoreAvg = 20;
    const V5StatisticsPresentation page =
        V5StatisticsFrame::presentation({morning, afternoon}, {on(9, {.scoreAvg = 64})}, 7, today, true);
    ASSERT_EQ(page.days.size(), 7u);
    // The last slot is today: with seven days, index 6 - k holds the day k days ago, which puts
    // the aggregates of two days ago at index 4.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(page.days[6 - k].day, dayAgo(k));
    EXPECT_EQ(page.days[4].score, 70) << "of two aggregates on one day the first met wins";
    EXPECT_EQ(page.measuredDays().size(), 1u);
    // Nine days ago falls in the seven days before the period, which run from 7 to 13 days ago, so
    // its 64 is the whole average.
    EXPECT_EQ(page.previousScore, 64);
    EXPECT_EQ(page.selectedDays, 7);
    EXPECT_EQ(page.now, today);
    EXPECT_TRUE(page.isLoading);

    // A span of zero or less is raised to one day, so the page holds today rather than an empty
    // list.
    for (const int span : {0, -3}) {
        const V5StatisticsPresentation one = V5StatisticsFrame::presentation({}, {}, span, today, false);
        ASSERT_EQ(one.days.size(), 1u);
        EXPECT_EQ(one.days[0].day, dayAgo(0));
        EXPECT_EQ(one.selectedDays, 1);
    }
}

// The fallbacks are tried in order: the wanted day if the period holds it, then the most recent
// slowdown, then today.
TEST_F(StatisticsFrame, CurrentDayFallsBackToTheLastSlowdownThenToday)
{
    const V5StatisticsPresentation page = V5StatisticsFrame::presentation(
        {on(5, {.scoreAvg = 40}), on(3, {.scoreAvg = 40}), on(1, {.scoreAvg = 80})}, {}, 7, today, false);
    // A wanted day inside the period is kept even when it is calm; the slowdown three days ago
    // does not take its place.
    EXPECT_EQ(V5StatisticsFrame::currentDay(page, dayAgo(1))->day, dayAgo(1));
    EXPECT_EQ(V5StatisticsFrame::currentDay(page, dayAgo(8))->day, dayAgo(3)) << "a day outside the period";
    EXPECT_EQ(V5StatisticsFrame::currentDay(page, std::nullopt)->day, dayAgo(3));
    const V5StatisticsPresentation calm =
        V5StatisticsFrame::presentation({on(1, {.scoreAvg = 80})}, {}, 7, today, false);
    // Without a slowdown the last day of the period is chosen, although nothing was measured on
    // it.
    EXPECT_EQ(V5StatisticsFrame::currentDay(calm, dayAgo(8))->day, dayAgo(0));
    // A presentation without days has nothing to fall back on, so the result is empty and callers
    // must check it before dereferencing.
    EXPECT_FALSE(V5StatisticsFrame::currentDay(V5StatisticsPresentation{}, dayAgo(0)));
}

TEST_F(StatisticsFrame, SearchKeepsMonthAndWeekdayMatchesThenSlowdownsOnly)
{
    // Moved before any aggregate is built, since on() counts back from it. 2024 is a leap year, so
    // 29 days before 10 March is 10 February.
    today = localDate(2024, 3, 10, 12);  // a Sunday; 30 days from 10 February
    // The aggregates are given out of date order on purpose: the expected lists below are in order
    // of day, not of input.
    const V5StatisticsPresentation page = V5StatisticsFrame::presentation(
        {on(5, {.scoreAvg = 40}), on(19, {.scoreAvg = 40}), on(2, {.scoreAvg = 40}), on(24, {.scoreAvg = 40})}, {}, 30,
        today, false);
    // Compares days as the page writes them, so a failure prints readable dates and the order is
    // checked too.
    const auto dates = [](const std::vector<V5StatsDay>& days) {
        std::vector<QString> texts;
        for (const V5StatsDay& day : days) texts.push_back(V5StatisticsPresentation::dayMonth(day.day));
        return texts;
    };
    // The spaces are trimmed and "mar" matches both "mars" and "mardi": ten days of March, then
    // the Tuesdays 27, 20 and 13 February. Tuesday 5 March matches on both counts but is listed
    // once, and the most recent day comes first.
    EXPECT_EQ(dates(V5StatisticsFrame::visibleDays(page, u" mar "_s, false)),
              (std::vector<QString>{u"10 mars"_s, u"9 mars"_s, u"8 mars"_s, u"7 mars"_s, u"6 mars"_s, u"5 mars"_s,
                                    u"4 mars"_s, u"3 mars"_s, u"2 mars"_s, u"1er mars"_s, u"27 février"_s,
                                    u"20 février"_s, u"13 février"_s}));
    // Slowdowns on 8 and 5 March, 20 and 15 February: the Thursday 15th matches neither.
    EXPECT_EQ(dates(V5StatisticsFrame::visibleDays(page, u" MAR"_s, true)),
              (std::vector<QString>{u"8 mars"_s, u"5 mars"_s, u"20 février"_s}));
    // A search of spaces alone counts as no search and keeps the whole period; the slowdown filter
    // then works without any text.
    EXPECT_EQ(V5StatisticsFrame::visibleDays(page, u"  "_s, false).size(), 30u);
    EXPECT_EQ(V5StatisticsFrame::visibleDays(page, {}, true).size(), 4u);
}

// The entries are read by position, so reordering the legend fails here even if each status keeps
// its text.
TEST(StatisticsLegend, FourEntriesInOrder)
{
    const auto legend = V5StatisticsFrame::legend();
    EXPECT_EQ(legend[0].status, V5Status::ok);
    EXPECT_EQ(legend[0].text, u"Habituel"_s);
    EXPECT_EQ(legend[1].status, V5Status::info);
    EXPECT_EQ(legend[1].text, u"Ralentissement"_s);
    EXPECT_EQ(legend[2].status, V5Status::partial);
    EXPECT_EQ(legend[2].text, u"Incomplet"_s);
    EXPECT_EQ(legend[3].status, V5Status::unknown);
    EXPECT_EQ(legend[3].text, u"Sans relevé"_s);
}

namespace {
// The page's interface state over the real model and client; no agent runs unless a test starts it.
class StatisticsPage : public testing::Test {
protected:
    // The state is handed pointers to objects this fixture owns, which must therefore outlive it;
    // see the member order below.
    StatisticsPage()
    {
        state.setModel(&fixture.model);
        state.setConnection(&fixture.client);
        state.setShell(&shell);
        state.setDefaults(&fixture.defaults);
    }

    // Lets a load that finds no agent run out: a minute of waiting, then eight empty attempts.
    void runOutLoad()
    {
        // At most 140 steps of 500 ms, or 70 s of the fixture's clock, enough to pass the minute
        // of waiting. The bound keeps a load that never ends from hanging the test, so callers
        // check isLoading() afterwards.
        for (int step = 0; step < 140 && fixture.model.isLoading(); ++step) {
            fixture.clock.advance(500ms);
            StatisticsFixture::runQueued();
        }
    }

    // Destruction runs in reverse order, so `state` goes first, while the model, client, shell and
    // defaults it points to still exist. The folder comes before `shellDefaults`, which reads its
    // path, and that before `shell`, which uses it.
    StatisticsFixture fixture;
    QTemporaryDir shellFolder;
    Defaults shellDefaults{Defaults::kStandardSuite, shellFolder.path().toStdString()};
    V5ShellState shell{V5Destination::statistics, shellDefaults};
    V5StatisticsInterfaceState state;
};
}  // namespace

// While a load runs, an empty history still shows the normal perspective, and expert mode picks
// which one. Once the load has ended with nothing found, the first run replaces both.
TEST_F(StatisticsPage, FirstRunOnlyWhenNothingIsMeasuredAndNothingLoads)
{
    EXPECT_TRUE(fixture.model.isLoading()) << "the model loads from its creation";
    EXPECT_EQ(state.perspective(), V5StatisticsPerspective::essential);
    shell.setExpertMode(true);
    EXPECT_EQ(state.perspective(), V5StatisticsPerspective::complete);
    fixture.model.load();
    runOutLoad();
    ASSERT_FALSE(fixture.model.isLoading());
    for (const bool expert : {true, false}) {
        shell.setExpertMode(expert);
        EXPECT_EQ(state.perspective(), V5StatisticsPerspective::firstRun);
        // With nothing measured the context is an invalid QVariant rather than an empty text.
        EXPECT_FALSE(state.pageContextOrUndefined().isValid());
    }
}

// Thirty days are selected and every second one is measured, so the seven-day view and the full
// period give different counts.
TEST_F(StatisticsPage, EssentialCoversSevenDaysWhileTheContextCountsTheWholePeriod)
{
    QSignalSpy page(&state, &V5StatisticsInterfaceState::pageChanged);
    fixture.model.setPeriod(30);
    std::vector<DailyMetricAggregate> history;
    // Days 0, 2 and so on to 28 make fifteen measured days. Only day 4 scores 50 and is a
    // slowdown, and days 0, 2, 4 and 6 fall in the last seven.
    for (int d = 0; d < 30; d += 2)
        history.push_back(aggregateBefore(fixture.today, d, {.scoreAvg = d == 4 ? 50 : 85}));
    fixture.model.partition(history);
    // Changing the period and partitioning the history both have to reach the page; more signals
    // than two are allowed.
    EXPECT_GE(page.count(), 2);
    EXPECT_EQ(state.essentialPresentation().days.size(), 7u);
    EXPECT_EQ(state.essentialPresentation().measuredDays().size(), 4u);
    EXPECT_EQ(state.pagePresentation().days.size(), 30u);
    EXPECT_EQ(state.perspective(), V5StatisticsPerspective::essential);
    EXPECT_EQ(state.pageContextOrUndefined().toString(), u"15 jours d’historique local \u00B7 1 ralentissement"_s);
    EXPECT_EQ(state.perspectiveName(), u"essential"_s);
}

TEST_F(StatisticsPage, SelectionSearchAndSwitchAreSharedState)
{
    std::vector<DailyMetricAggregate> history{aggregateBefore(fixture.today, 3, {.scoreAvg = 40}),
                                              aggregateBefore(fixture.today, 1, {.scoreAvg = 90})};
    fixture.model.partition(history);
    const V5StatisticsPresentation week = state.pagePresentation();
    // Nothing is selected yet, so the current day is the slowdown of three days ago, not the more
    // recent calm day.
    EXPECT_EQ(state.currentDay(week)->day, history[0].day);
    QSignalSpy selected(&state, &V5StatisticsInterfaceState::selectedDayChanged);
    // QDateTime counts in milliseconds. The seconds are widened to 64 bits before the
    // multiplication, so the product cannot overflow a narrower type.
    state.selectDayTime(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(history[1].day.toUnix()) * 1000));
    EXPECT_EQ(state.currentDay(week)->day, history[1].day);
    state.selectDayTime(state.selectedDayTime());
    EXPECT_EQ(selected.count(), 1) << "the same day again is no change";
    // Both filters apply together: the switch leaves the one slowdown, then a search that matches
    // nothing empties the list.
    state.setEpisodesOnly(true);
    EXPECT_EQ(state.visibleDays().size(), 1u);
    state.setSearch(u"zzz"_s);
    EXPECT_TRUE(state.visibleDays().empty());
    state.clearSelectedDay();
    EXPECT_FALSE(state.selectedDayTime().isValid());
}

// The clock moves before appear(), so the page's day is out of date until the start task reads it
// again, with a single signal.
TEST_F(StatisticsPage, StartTaskMovesTheClockAndLoadsWithoutHistory)
{
    fixture.clock.advance(3h);
    QSignalSpy now(&state, &V5StatisticsInterfaceState::nowChanged);
    state.appear();
    EXPECT_EQ(now.count(), 1);
    EXPECT_EQ(state.now(), fixture.clock.wallNow());
    EXPECT_EQ(state.nowTime().toMSecsSinceEpoch(), static_cast<qint64>(fixture.clock.wallNow().toUnix() * 1000));
    EXPECT_TRUE(fixture.model.isLoading());
    EXPECT_EQ(fixture.model.selectedDays(), 7) << "no debug period stored";
}

// An empty `stored` means the setting is never written, which is different from writing a JSON
// null.
struct DebugCase {
    const char* name;
    std::optional<nlohmann::json> stored;
    int periodAfter;
};
// StatisticsPage already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StatisticsDebugPeriod : public StatisticsPage, public testing::WithParamInterface<DebugCase> {};
TEST_P(StatisticsDebugPeriod, SetOnlyForSevenThirtyOrNinetyOtherThanTheCurrent)
{
    if (GetParam().stored) fixture.defaults.setValue(V5StatisticsFrame::kDebugDaysKey, *GetParam().stored);
    QSignalSpy period(&fixture.model, &StatisticsViewModel::selectedDaysChanged);
    // Called twice to show that the second start finds the period already set and sends no further
    // signal.
    state.appear();
    state.appear();
    EXPECT_EQ(fixture.model.selectedDays(), GetParam().periodAfter);
    EXPECT_EQ(period.count(), GetParam().periodAfter == 7 ? 0 : 1);
}
// The value has to be a number and one of the allowed periods: 30.0 passes as a whole number,
// while the text "30" and `true` are ignored instead of converted. Seven is allowed but already
// current, so it sends no signal.
const DebugCase kDebugCases[] = {
    {"thirty", nlohmann::json(30), 30},
    {"ninety", nlohmann::json(90), 90},
    {"thirty_as_a_whole_real", nlohmann::json(30.0), 30},
    {"seven_is_the_period", nlohmann::json(7), 7},
    {"fourteen", nlohmann::json(14), 7},
    {"text_thirty", nlohmann::json("30"), 7},
    {"boolean", nlohmann::json(true), 7},
    {"absent", std::nullopt, 7},
};
INSTANTIATE_TEST_SUITE_P(Settings, StatisticsDebugPeriod, testing::ValuesIn(kDebugCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The page subscribes first and the agent connects later, so the change of connection itself has
// to start the load.
TEST(StatisticsPageConnection, BecomingConnectedWithoutHistoryStartsOneLoad)
{
    StatisticsFixture fixture;
    V5StatisticsInterfaceState state;
    state.setModel(&fixture.model);
    state.setConnection(&fixture.client);
    StatisticsFixture::runQueued();
    EXPECT_TRUE(fixture.aggregateRequests().empty()) << "not connected yet";
    ASSERT_TRUE(fixture.connectAgent());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.aggregateRequests().empty(); }, 5000));
    // Draining before the count lets a second, unwanted request show up; the comparison with a
    // one-element list then rejects it.
    ASSERT_TRUE(fixture.drainAgent());
    EXPECT_EQ(fixture.aggregateRequests(), std::vector<std::int64_t>{19});
}

// The connection is made before the page exists, so no later change will announce it: the page has
// to look at the present state. The model is set last here, which shows that either order of
// wiring works.
TEST(StatisticsPageConnection, AlreadyConnectedWhenThePageSubscribesCounts)
{
    StatisticsFixture fixture;
    ASSERT_TRUE(fixture.connectAgent());
    V5StatisticsInterfaceState state;
    state.setConnection(&fixture.client);
    state.setModel(&fixture.model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.aggregateRequests().empty(); }, 5000));
    ASSERT_TRUE(fixture.drainAgent());
    EXPECT_EQ(fixture.aggregateRequests().size(), 1u);
}

TEST(StatisticsPageConnection, WithHistoryNothingIsLoadedAgain)
{
    StatisticsFixture fixture;
    ASSERT_TRUE(fixture.loadThroughAgent({aggregateBefore(fixture.today, 1)}));
    // Filling the history makes requests of its own, so the count is taken now and compared
    // afterwards instead of being expected to be zero.
    const std::size_t before = fixture.aggregateRequests().size();
    V5StatisticsInterfaceState state;
    state.setModel(&fixture.model);
    state.setConnection(&fixture.client);
    StatisticsFixture::runQueued();
    ASSERT_TRUE(fixture.drainAgent());
    EXPECT_EQ(fixture.aggregateRequests().size(), before);
}
