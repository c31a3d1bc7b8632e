// The first-generation overview page's state over the real client of a scripted agent, on a manual clock, and the
// page drawn in both appearances, three widths and both layouts.

#include "AI/AISurfaceRegistry.h"
#include "Overview/OverviewAISurface.h"
#include "AgentServerRunner.h"
#include "Dashboard/Dashboard.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Overview/Views/OverviewLumenoPage.h"
#include "RunningProcesses/ProcessScanner.h"
#include "QmlHarness.h"
#include "ScriptedAgentService.h"
#include "Sensors/ThermalReader.h"
#include "TempHome.h"
#include "V5QmlWarnings.h"
#include "XPC/AgentConnection.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using S = AgentSelector;

namespace {
// Steps back by calendar days and then takes 00:00 local, instead of subtracting 86,400 seconds
// per day, so a clock change in between cannot shift the result off midnight. The answer depends
// on the process time zone, which the fixture sets to Paris before calling this. Fractions of a
// second are dropped by the cast.
Date localMidnightOf(Date date, int daysBefore = 0)
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(qint64(date.toUnix()), Qt::LocalTime);
    return Date::fromUnix(
        double(QDateTime(at.date().addDays(-daysBefore), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch()));
}

// Fills only the timestamp and the download rate. The battery and temperature fields keep their
// defaults, which the strip and card test relies on to draw a machine that has neither.
SystemMetrics pageSample(Date at, double download = 1000)
{
    SystemMetrics m;
    m.timestamp = at;
    m.network.downloadBytesPerSec = download;
    return m;
}

// Only memory (70) and heat (90) are below 100, so they are the two culprits the page should name,
// memory first because it lost more. The overall value is set independently and is not computed
// from the parts.
HealthScore score(std::int64_t overall)
{
    HealthScore s;
    s.overall = overall;
    s.memoryScore = 70;
    s.diskScore = 100;
    s.cpuScore = 100;
    s.thermalScore = 90;
    s.batteryScore = 100;
    return s;
}

// The free space is given in decimal gigabytes: 100 becomes 100e9 bytes. A sample count of 0
// stands for a day that has a row but no measurements behind it.
DailyMetricAggregate day(Date at, std::int64_t scoreAvg, std::int64_t samples, double freeGo)
{
    DailyMetricAggregate a;
    a.day = at;
    a.scoreAvg = scoreAvg;
    a.sampleCount = samples;
    a.diskFreeBytes = freeGo * 1e9;
    return a;
}

// Through the visual tree: a loaded layout's items are children of the loader's item, not of its QObject.
QQuickItem* itemNamed(QQuickItem* root, const QString& name)
{
    // The search is depth first and includes the root itself, so the first match in child order
    // wins. Names repeated across cards, such as the fault outline, must therefore be looked up
    // from the card that contains them. A null result means the item is not in the tree at all,
    // which is different from being hidden.
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemNamed(child, name)) return found;
    return nullptr;
}

// Polling every 40 ms of real time lets a 200 ms wait span about five polls, enough to show that a
// request is not repeated.
AgentConnection::Options fastOptions()
{
    AgentConnection::Options options;
    options.processRules = ProcessSampleRules{};
    options.pollInterval = 40ms;
    return options;
}

// A scripted agent behind the real client, a manual clock at a Paris afternoon, and the page's host.
class OverviewLumenoFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Waits for the connection to be held, so that no test body starts against a client still
        // connecting. A failed assertion here makes gtest skip the body.
        client.connect();
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.holdsConnection(); }, 5000));
    }
    // Counts the calls the scripted agent has recorded since the fixture was built, so the tests
    // compare running totals and not differences.
    std::size_t requests(S selector) const
    {
        std::size_t n = 0;
        for (const auto& call : service.calls()) n += call.selector == selector;
        return n;
    }
    // The value is encoded as strict JSON and becomes the agent's answer for that selector. The
    // client picks it up at a later poll, so a test must wait for the effect before checking it.
    void reply(S selector, const auto& value) { service.setBytesReply(selector, *StrictJson::encode(value)); }
    // Moves the clock and runs the timers it made due.
    void move(std::chrono::duration<double> by)
    {
        clock.advance(by);
        // Without this pass through the event loop, work queued by the advance would still be
        // pending when the test reads the page.
        QCoreApplication::processEvents();
    }
    // Compares the exact timestamp instead of mere presence, because an earlier sample may already
    // be held and would end the wait too soon. The wait runs on real time while the manual clock
    // stands still.
    bool waitForSample(Date at)
    {
        return QTest::qWaitFor([&] { return client.metrics() && client.metrics()->timestamp == at; }, 5000);
    }

    // Members are built in declaration order, and several depend on it: the time zone must be set
    // before t0 is computed, the temporary home must exist before the scanner's roots are formed,
    // and the clock must exist before the client takes it. The host comes last because it holds
    // pointers to the others, and so it is destroyed first.
    ScopedTimeZone paris{"Europe/Paris"};
    TempHome home;
    ScriptedAgentService service;
    AgentServerRunner server{service, AgentEndpoint::socketPath()};
    Defaults defaults;
    // Local midnight plus 15 hours, so t0 is 15:00 in Paris. Being on a whole second matters to
    // the tests that count ticks from it.
    const Date t0 = Date(localMidnightOf(Date::fromUnix(1'773'000'000)).secondsSinceReference() + 15 * 3600);
    ManualClock clock{t0};
    // The thermal reader gets an empty function table and the scanner gets roots under the
    // temporary home, so readings of the machine running the tests do not enter the results. The
    // scanner runs on the system clock, not on the manual one.
    AgentConnection client{defaults, clock, fastOptions(),
                           std::make_unique<ThermalReader>(TemperatureServiceFunctions{}),
                           std::make_shared<ProcessScanner>(SystemRoots{.proc = home.root() / "proc",
                                                                        .sys = home.root() / "sys",
                                                                        .etc = home.root() / "etc",
                                                                        .dev = home.root() / "dev"},
                                                            systemClock())};
    AISurfaceRegistry registry;
    OverviewAISurface surface{OverviewAISurface::Sources{}};
    UiNotificationCenter center;
    // Counts how often the page asks for process polling; one appearance must ask exactly once.
    int polls = 0;
    OverviewLumenoHost host{{.connection = &client,
                             .defaults = &defaults,
                             .surfaces = &registry,
                             .surface = [this]() -> AISurface* { return &surface; },
                             .startProcessPolling = [this] { ++polls; },
                             .notifications = &center,
                             .clock = &clock}};
};
}  // namespace

TEST_F(OverviewLumenoFixture, ASampleWithoutScoreAsksNoAggregatesUntilTheScoreThenOnce)
{
    // The sample is in place before the page exists, so the page has content from the start while
    // the score is still missing. That is the state in which it must hold back the aggregates
    // request.
    reply(S::currentMetrics, pageSample(t0));
    ASSERT_TRUE(waitForSample(t0));
    OverviewLumenoPage page;
    page.setHost(&host);
    page.appear();
    EXPECT_TRUE(page.hasContent());
    EXPECT_FALSE(page.hasScore());
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(registry.overview, &surface);
    EXPECT_EQ(registry.active, &surface);
    QTest::qWait(200);  // several polls of the client
    EXPECT_EQ(requests(S::metricsAggregate), 0u);

    // The aggregates are scripted before the score, because the score's arrival triggers the
    // request and the answer must be ready by then.
    reply(S::metricsAggregate, std::vector<DailyMetricAggregate>{day(localMidnightOf(t0, 1), 80, 500, 100)});
    reply(S::healthScore, score(72));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.hasTrend(); }, 5000));
    // Today's score of 72 against yesterday's average of 80 gives -8.
    EXPECT_EQ(page.trendDelta(), -8);
    EXPECT_EQ(page.culpritKeys(), (QStringList{u"mem"_s, u"therm"_s}));
    QTest::qWait(200);
    // The score keeps arriving with later polls, yet the total stays at one: only the first score
    // sets off the request.
    EXPECT_EQ(requests(S::metricsAggregate), 1u);
    ASSERT_FALSE(service.calls().empty());
    for (const auto& call : service.calls())
        if (call.selector == S::metricsAggregate) { EXPECT_EQ(std::get<std::int64_t>(call.arguments.at(0)), 8); }
}

TEST_F(OverviewLumenoFixture, AScoreAtAppearanceLoadsTheAggregatesOnceAndTheirFigures)
{
    // Here the score reaches the client before the page is created, so the request comes from the
    // appearance itself and not from a score change.
    reply(S::currentMetrics, pageSample(t0));
    reply(S::healthScore, score(72));
    // Yesterday's row has an average of 80 but zero samples, and today appears twice with
    // different counts and free space. Each oddity is checked below.
    reply(S::metricsAggregate, std::vector<DailyMetricAggregate>{
                                   day(localMidnightOf(t0, 7), 70, 400, 100), day(localMidnightOf(t0, 1), 80, 0, 95),
                                   day(localMidnightOf(t0), 60, 30, 93), day(localMidnightOf(t0), 50, 90, 90)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.score().has_value(); }, 5000));
    OverviewLumenoPage page;
    page.setHost(&host);
    page.appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.aggregatesAsked() && page.hasTodayAggregate(); }, 5000));
    EXPECT_FALSE(page.hasTrend());                      // yesterday has no samples
    EXPECT_EQ(page.todayAggregate()->sampleCount, 30);  // the first of today's two
    ASSERT_TRUE(page.diskRate());
    // The rate is a weekly one: 10 GB lost over 7 days, times 7, is -10. It uses the last of
    // today's rows (90); the first (93) would give -7. So the rate and the today aggregate read
    // different rows of the same day.
    EXPECT_NEAR(*page.diskRate(), -7.0 * 10 / 7, 1e-9);  // 100 to 90 over 7 calendar days
    QTest::qWait(200);
    EXPECT_EQ(requests(S::metricsAggregate), 1u);  // the score handler does not ask again
}

TEST_F(OverviewLumenoFixture, TheLastHourAtAppearanceAndEachMinuteEmptiedByAFailure)
{
    // Three samples with the same timestamp must count as three, which shows that the history is
    // not merged by time.
    reply(S::metricsHistory, std::vector<SystemMetrics>{pageSample(t0), pageSample(t0), pageSample(t0)});
    OverviewLumenoPage page;
    page.setHost(&host);
    page.appear();
    EXPECT_FALSE(page.hasContent());  // the waiting screen
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.historyCount() == 3; }, 5000));
    EXPECT_EQ(requests(S::metricsHistory), 1u);
    // With no bytes to answer, the next history request fails. The page must then drop the three
    // samples it had and not go on showing them.
    service.setBytesReply(S::metricsHistory, std::nullopt);
    // At 59 seconds the total is still one, and the next second brings the second request, which
    // pins the period at exactly one minute. The short wait gives a request sent too early time to
    // reach the agent before the count is read.
    clock.advance(59s);
    QTest::qWait(50);
    EXPECT_EQ(requests(S::metricsHistory), 1u);
    clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.historyCount() == 0; }, 5000));
    EXPECT_EQ(requests(S::metricsHistory), 2u);
    EXPECT_EQ(requests(S::metricsAggregate), 0u);  // no score yet
}

TEST_F(OverviewLumenoFixture, TheStampWaitsForANewSampleAndMovesEvenAtAConstantRate)
{
    // The rate is fixed at 500 for both samples, so that only the timestamp tells them apart. A
    // stamp driven by a change of value would never start in this test.
    reply(S::currentMetrics, pageSample(t0, 500));
    ASSERT_TRUE(waitForSample(t0));
    OverviewLumenoPage page;
    page.setHost(&host);
    page.appear();
    EXPECT_EQ(page.stampSeconds(), std::nullopt);  // the sample already there does not count
    move(5s);
    EXPECT_EQ(page.stampSeconds(), std::nullopt);

    // The same download rate, a new sample: the stamp starts, at 0 while the page clock is behind.
    const Date t1 = Date(t0.secondsSinceReference() + 7);
    // The wall clock is now at 7 seconds but the page clock last ticked at 5. A sample taken at 7
    // would be -2 seconds old, and the stamp shows 0 instead.
    move(2s);
    reply(S::currentMetrics, pageSample(t1, 500));
    ASSERT_TRUE(waitForSample(t1));
    ASSERT_TRUE(page.stampSeconds().has_value());
    EXPECT_EQ(*page.stampSeconds(), 0);
    // The tick at 10 minus the sample at 7 gives 3; ten seconds later, 20 minus 7 gives 13.
    move(3s);  // the page clock's tick at 10 s
    EXPECT_EQ(page.stampSeconds(), 3);
    move(10s);
    EXPECT_EQ(page.stampSeconds(), 13);
}

// What changes at rest reaches the view on the page's whole seconds: a sample or score that arrives between them
// waits for the next one, where the page clock, the live figures and the sidebar's score are announced together,
// so they make one frame.
TEST_F(OverviewLumenoFixture, ASampleAndAScoreBetweenTicksAreAnnouncedOnTheNextWholeSecondWithThePageClock)
{
    reply(S::currentMetrics, pageSample(t0));
    ASSERT_TRUE(waitForSample(t0));
    OverviewLumenoPage page;
    page.setHost(&host);
    page.appear();
    SidebarStatus sidebar;
    sidebar.follow(&client, clock);
    std::vector<std::pair<std::string, double>> announced;  // what, and when on the clock
    // The inner lambda copies the label, because the parameter is gone once the outer one returns,
    // and refers to the list, which outlives both. The time noted is the manual clock's offset
    // from t0, so it can be compared exactly.
    const auto record = [&](const char* what) {
        return [&, what] {
            announced.emplace_back(what, clock.wallNow().secondsSinceReference() - t0.secondsSinceReference());
        };
    };
    QObject::connect(&page, &OverviewLumenoPage::liveChanged, record("live"));
    QObject::connect(&page, &OverviewLumenoPage::clockChanged, record("clock"));
    QObject::connect(&sidebar, &SidebarStatus::scoreChanged, record("score"));

    // Stops halfway between two whole seconds, just before the page clock's tick at 5. Nothing has
    // changed yet, so nothing may have been announced.
    move(4.5s);
    ASSERT_TRUE(announced.empty());
    const Date t1 = Date(t0.secondsSinceReference() + 4.5);
    reply(S::healthScore, score(72));
    reply(S::currentMetrics, pageSample(t1));
    ASSERT_TRUE(waitForSample(t1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.score().has_value(); }, 5000));
    // The client already holds both new values at this point. The wait shows that further polls do
    // not release them either, since only the manual clock can bring the next whole second.
    QTest::qWait(100);  // more polls of the client
    EXPECT_TRUE(announced.empty()) << "held until the next whole second";
    EXPECT_FALSE(sidebar.hasScore());

    move(0.5s);  // the page clock's tick at 5 s
    EXPECT_TRUE(sidebar.hasScore());
    EXPECT_EQ(sidebar.score(), 72);
    // The sample was taken at 4.5 and the page clock reads 5, so its age of half a second shows as
    // 0.
    EXPECT_EQ(page.stampSeconds(), 0);
    // A set is used because a signal may fire more than once within the tick. What matters is that
    // all three kinds occur and that each announcement falls at exactly 5.
    std::set<std::string> kinds;
    for (const auto& [what, at] : announced) {
        kinds.insert(what);
        EXPECT_EQ(at, 5) << what << " announced off the whole second";
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"clock", "live", "score"}));

    // Nothing new: the next whole seconds announce nothing until the page clock's next tick.
    announced.clear();
    // These steps reach 6 and 7 seconds, both short of the page clock's next tick at 10. Idle
    // seconds must not cause a redraw.
    move(1s);
    move(1s);
    EXPECT_TRUE(announced.empty());
}

TEST_F(OverviewLumenoFixture, TheLayoutChoiceWritesTheSharedSettingAndTheHeaderShowsDateAndTime)
{
    OverviewLumenoPage page;
    page.setHost(&host);
    EXPECT_FALSE(page.expertMode());
    EXPECT_EQ(page.historyRangeIdx(), 1);
    // The key holds a string here, so the page must fall back to the compact layout and not treat
    // any non-empty value as true.
    defaults.setString("orvanel.expertMode", "oui");
    EXPECT_FALSE(page.expertMode());  // not a Boolean
    // The choice goes through the shared defaults and is read back from them, so both the stored
    // value and the page's own answer are checked.
    page.chooseLayout(1);
    EXPECT_EQ(defaults.boolValue("orvanel.expertMode"), true);
    EXPECT_TRUE(page.expertMode());
    EXPECT_EQ(page.layoutKind(), 2);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(t0.toUnix()), Qt::LocalTime);
    EXPECT_EQ(page.headerTime(), local.toString(u"HH:mm"_s));
    EXPECT_TRUE(page.headerDate().endsWith(QLocale(QLocale::French).monthName(local.date().month())))
        << page.headerDate().toStdString();
    page.chooseLayout(0);
    EXPECT_EQ(defaults.boolValue("orvanel.expertMode"), false);
    // The widths are deliberately out of order: each tier follows from the current width alone,
    // not from the one before. Tier 0 is the widest and 2 the narrowest.
    const std::pair<double, int> widths[] = {{900, 1}, {1100, 0}, {800, 2}};
    for (const auto& [width, tier] : widths) {
        page.setPageWidth(width);
        EXPECT_EQ(page.tier(), tier) << width;
    }
}

TEST_F(OverviewLumenoFixture, ThePageInBothAppearancesWidthsAndLayouts)
{
    reply(S::currentMetrics, pageSample(t0));
    reply(S::healthScore, score(72));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.score().has_value(); }, 5000));
    // Each case names an item that must be in the tree and one that must not. A poster width of 0
    // means the full poster is not expected, so its width is not checked.
    struct Case {
        int width;
        bool expert;
        const char *first, *absent;
        double posterWidth;
    };
    const Case cases[] = {
        {1200, false, "scorePoster", "identityCard", 320},    {900, false, "scorePoster", "scorePosterCompact", 268},
        {800, false, "scorePosterCompact", "scorePoster", 0}, {1200, true, "identityCard", "scorePoster", 0},
        {800, true, "identityCard", "fautiveCard", 0},
    };
    for (const bool isDark : {false, true}) {
        for (const Case& c : cases) {
            // Set before the view is created, so that the window opens directly in the layout
            // under test. A new harness for each case also keeps the QML warnings of one case out
            // of the next.
            defaults.setBool("orvanel.expertMode", c.expert);
            QmlHarness qml;
            auto created =
                qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Overview/Views/OverviewLumenoHost.qml"_s,
                           {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
            ASSERT_TRUE(created) << qml.errors().toStdString();
            auto* window = qobject_cast<QQuickWindow*>(created.get());
            window->setWidth(c.width);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            QTest::qWait(20);
            const QImage image = qml.render(window);
            ASSERT_FALSE(image.isNull());
            QQuickItem* root = window->contentItem();
            const auto named = [&](const char* name) { return itemNamed(root, QLatin1String(name)); };
            ASSERT_TRUE(named(c.first)) << c.width << c.expert << c.first;
            // The layout not in use must not be loaded at all, so this looks for a missing item.
            // The waiting screen below is different: it stays in the tree and is only made
            // invisible.
            EXPECT_FALSE(named(c.absent)) << c.width << c.expert << c.absent;
            if (c.posterWidth > 0) { EXPECT_EQ(named("scorePoster")->width(), c.posterWidth); }
            EXPECT_FALSE(named("waiting")->isVisible());
            EXPECT_TRUE(QmlHarness::showsText(window, u"Aperçu"_s));
            EXPECT_EQ(named("dateTime")->isVisible(), c.expert);
            EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
        }
    }
}

// No reply is scripted, so the client has neither sample nor score. The content area still exists
// in the tree, which is why its visibility is checked and not its absence.
TEST_F(OverviewLumenoFixture, WithoutASampleOrScoreThePageWaits)
{
    QmlHarness qml;
    auto created = qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Overview/Views/OverviewLumenoHost.qml"_s,
                              {{"host", QVariant::fromValue<QObject*>(&host)}});
    ASSERT_TRUE(created) << qml.errors().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(created.get());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(QmlHarness::showsText(window, u"Orvanel prend le pouls de ton ordinateur"_s));
    EXPECT_FALSE(itemNamed(window->contentItem(), u"scroller"_s)->isVisible());
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_F(OverviewLumenoFixture, TheStripAndTheCardsAtEachWidthOnAMachineWithoutBatteryOrTemperature)
{
    reply(S::currentMetrics, pageSample(t0));
    reply(S::healthScore, score(72));  // memory is the first culprit
    // Both values are awaited because they come from separate requests. With the score alone, the
    // cards could be drawn before the sample that says there is no battery or temperature.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.score().has_value() && client.metrics().has_value(); }, 5000));
    struct Case {
        int width;
        bool expert;
        int columns;  // strip cells per row, or cards per row
    };
    // The pair 1080 and 1079 sits on either side of the one-row limit. In the expert layout the
    // expected columns fall from three at 1200 to two at 900 and one at 500.
    const Case cases[] = {{1080, false, 4}, {1079, false, 0}, {1200, true, 3}, {900, true, 2}, {500, true, 1}};
    for (const bool isDark : {false, true}) {
        for (const Case& c : cases) {
            defaults.setBool("orvanel.expertMode", c.expert);
            QmlHarness qml;
            auto created =
                qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Overview/Views/OverviewLumenoHost.qml"_s,
                           {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
            ASSERT_TRUE(created) << qml.errors().toStdString();
            auto* window = qobject_cast<QQuickWindow*>(created.get());
            window->setWidth(c.width);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            QTest::qWait(20);
            ASSERT_FALSE(qml.render(window).isNull());
            QQuickItem* root = window->contentItem();
            // Positions are taken in scene coordinates because two cells may have different
            // parents, which would make their own y values impossible to compare.
            const auto yOf = [&](const char* name) {
                QQuickItem* item = itemNamed(root, QLatin1String(name));
                return item ? item->mapToScene({0, 0}).y() : -1.0;
            };
            if (!c.expert) {
                // No memory cell (the fault card's), no battery cell; heat unmeasured.
                EXPECT_FALSE(itemNamed(root, u"cell:mem"_s));
                // The battery cell is left out although the battery's score is 100: the sample
                // decides, not the score. Heat differs, as it keeps its cell and says that it is
                // not measured.
                EXPECT_FALSE(itemNamed(root, u"cell:bat"_s));
                ASSERT_TRUE(itemNamed(root, u"cell:therm"_s));
                EXPECT_TRUE(QmlHarness::showsText(itemNamed(root, u"cell:therm"_s), u"non mesurée"_s));
                // The widest tier lays one row with inset hairlines; below it, a grid whose gaps draw the lines.
                EXPECT_EQ(itemNamed(root, u"instrumentStrip"_s)->property("inOneRow").toBool(), c.width >= 1080);
                EXPECT_EQ(yOf("cell:cpu"), yOf("cell:disk"));  // four cells fit one line either way
            } else {
                EXPECT_EQ(itemNamed(root, u"instrumentsGrid"_s)->property("columns").toInt(), c.columns) << c.width;
                // Every card has its own outline item with the same name, so the search starts
                // from the card. Only the first culprit is outlined; the processor serves as the
                // counterexample.
                EXPECT_TRUE(itemNamed(itemNamed(root, u"instrument:mem"_s), u"faultOutline"_s)->isVisible());
                EXPECT_FALSE(itemNamed(itemNamed(root, u"instrument:cpu"_s), u"faultOutline"_s)->isVisible());
                ASSERT_TRUE(itemNamed(root, u"instrument:bat"_s)) << "six cards whatever the machine";
                EXPECT_TRUE(QmlHarness::showsText(itemNamed(root, u"instrument:bat"_s), u"absente (bureau)"_s));
                EXPECT_TRUE(
                    QmlHarness::showsText(itemNamed(root, u"instrument:therm"_s), u"non mesurée sur cet ordinateur"_s));
            }
            EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
        }
    }
}

TEST_F(OverviewLumenoFixture, TheAssistantCardsChipsHandTheirQuestionOverAndPlusTardNothing)
{
    reply(S::currentMetrics, pageSample(t0));
    reply(S::healthScore, score(72));  // memory first, then heat
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.score().has_value() && client.metrics().has_value(); }, 5000));
    QStringList asked;
    // One observer serves both appearances, so the list is cleared at the start of each pass. It
    // collects the questions that the page's host posts to this same center.
    center.addObserver(V5DashboardNotifications::aiQuery, nullptr, [&](const QVariant& o) { asked << o.toString(); });
    for (const bool isDark : {false, true}) {
        asked.clear();
        QmlHarness qml;
        auto created = qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Overview/Views/OverviewLumenoHost.qml"_s,
                                  {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
        ASSERT_TRUE(created) << qml.errors().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(created.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QQuickItem* root = window->contentItem();
        ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(root, u"chip:Plus tard"_s) != nullptr; }, 2000));
        // Memory's 70 out of 100 gives the 30 points lost in the title.
        EXPECT_TRUE(QmlHarness::showsText(window, u"⚠ MÉMOIRE — \u221230 POINTS"_s));
        EXPECT_TRUE(itemNamed(root, u"faultFace"_s)->isVisible());
        // Clicks the middle of the chip in window coordinates, so the event goes through normal
        // hit testing and a covered chip would not receive it.
        const auto click = [&](const char* name) {
            QQuickItem* chip = itemNamed(root, QString::fromUtf8(name));
            QTest::mouseClick(window, Qt::LeftButton, {},
                              chip->mapToScene({chip->width() / 2, chip->height() / 2}).toPoint());
        };
        // The chip that does nothing is clicked first, while the list is still empty. The wait
        // gives an unwanted question time to arrive before the check.
        click("chip:Plus tard");
        QTest::qWait(50);
        EXPECT_TRUE(asked.isEmpty());
        click("chip:Que fermer ?");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 2000));
        // Waits a little longer after the first question so that a second one from the same click
        // would be caught: the list must hold exactly one entry.
        QTest::qWait(50);
        EXPECT_EQ(asked, QStringList{u"La mémoire est saturée : quelles apps fermer en priorité ?"_s});
        EXPECT_FALSE(qml.render(window).isNull());
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
    }
}
