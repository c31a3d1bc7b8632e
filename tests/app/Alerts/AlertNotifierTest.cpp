/*
 * Drives the notifier through single ticks with made-up times, so thirty-second intervals and
 * whole days pass without waiting. The fake agent answers inside the call, and so does the fake
 * centre for the status, which lets a test check the outcome right after the tick without an event
 * loop. Most tests first refresh the authorization, because a tick without it asks the agent for
 * nothing. The settings object is shared state: tests set switches in it, and the notifier keeps
 * there the identifiers already posted and the day of the last briefing.
 */
#include "AlertNotifier.h"
#include "Defaults/Defaults.h"
#include "LocalTime.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {
class RecordingCenter final : public NotificationCenter {
public:
    // A test that needs another status sets it before the refresh, since that is when the notifier
    // reads it.
    NotificationSystemStatus status = NotificationSystemStatus::authorized;
    std::vector<NotificationRequest> added;
    std::vector<std::function<void()>> pendingRequests;  // permission requests not answered yet

    void authorizationStatus(QObject*, std::function<void(NotificationSystemStatus)> done) override { done(status); }
    void requestAuthorization(QObject*, std::function<void()> done) override
    {
        // The answer is held back so that a test can look at the notifier while the request is
        // still open.
        pendingRequests.push_back(std::move(done));
    }
    void add(const NotificationRequest& request) override { added.push_back(request); }
};

// The agent client as the notifier sees it; answers at once unless told to hold the answer.
class FakeAgent final : public AgentAlertRequests {
public:
    // When false, the notifier sees no connection and does not call fetchAIAlerts at all.
    bool connected = true;
    std::vector<AIAlertRecord> alerts;
    std::vector<DailyMetricAggregate> aggregates;
    std::vector<Date> alertRequests;
    int aggregateRequests = 0;

    bool holdsConnection() const override { return connected; }
    void fetchAIAlerts(Date since, std::function<void(std::vector<AIAlertRecord>)> done) override
    {
        // The start of the requested window is kept, so a test can check how far back the notifier
        // looks as well as how often it asks.
        alertRequests.push_back(since);
        done(alerts);
    }
    void fetchAggregates(std::int64_t daysBack, std::function<void(std::vector<DailyMetricAggregate>)> done) override
    {
        // Checked at each call: two days back is what the briefing asks for, which covers
        // yesterday along with today's partial figures.
        EXPECT_EQ(daysBack, 2);
        ++aggregateRequests;
        done(aggregates);
    }
};

// The defaults give an alert that is posted with untouched settings: severity "high" goes through
// the critical switch, which is on when absent, and five seconds of age is recent.
AIAlertRecord alertAt(Date now, std::string id, std::string kind = "cpu_high", std::string severity = "high")
{
    return AIAlertRecord{.id = std::move(id),
                         .text = "CPU à 97% depuis 3 minutes.",
                         .severity = std::move(severity),
                         .thresholdKind = std::move(kind),
                         .timestamp = UnixSeconds{now.toUnix() - 5}};
}

class AlertNotifierTest : public testing::Test {
protected:
    // An authorized notifier, as after the first refresh.
    void authorize()
    {
        notifier.refreshAuthorization();
        ASSERT_EQ(notifier.authorization(), AlertNotifier::V5NotificationAuthorization::authorized);
    }
    int ticked = 0;
    void tickAt(Date now)
    {
        // Counting completions shows that a tick reports its end even when it had nothing to ask.
        notifier.tick(agent, now, [this] { ++ticked; });
    }

    // Members are built in this order: time zone and home come before the settings that depend on
    // the home, and the notifier comes last because it takes the centre and the settings.
    ScopedTimeZone paris{"Europe/Paris"};
    TempHome home;
    Defaults defaults;
    RecordingCenter center;
    FakeAgent agent;
    AlertNotifier notifier{center, defaults};
};
}  // namespace

TEST_F(AlertNotifierTest, SystemStatusMapping)
{
    using A = AlertNotifier::V5NotificationAuthorization;
    using S = NotificationSystemStatus;
    // Provisional and ephemeral permission count as authorized. An unknown status is treated as
    // not yet asked, not as a refusal.
    const std::pair<S, A> table[] = {{S::notDetermined, A::notDetermined}, {S::denied, A::denied},
                                     {S::authorized, A::authorized},       {S::provisional, A::authorized},
                                     {S::ephemeral, A::authorized},        {S::unknown, A::notDetermined}};
    for (const auto& [status, expected] : table) EXPECT_EQ(AlertNotifier::fromSystemStatus(status), expected);
}

TEST_F(AlertNotifierTest, AtMostOneAlertRequestPerThirtySeconds)
{
    authorize();
    const Date start = localDate(2024, 5, 2, 14, 0);
    // Steps of two seconds from 0 to 62 make 32 ticks, of which those at 0, 30 and 60 reach the
    // agent.
    for (int second = 0; second <= 62; second += 2) tickAt(Date(start.secondsSinceReference() + second));
    ASSERT_EQ(agent.alertRequests.size(), 3u);  // at 0, 30 and 60 s
    // The request reaches 600 seconds back from the tick, the same ten minutes that the recency
    // filter allows.
    EXPECT_EQ(agent.alertRequests[0], Date(start.secondsSinceReference() - 600));
    EXPECT_EQ(ticked, 32);  // every tick ends, polled or not
}

TEST_F(AlertNotifierTest, WithoutPermissionNothingIsAskedButTheTimerNoticeStillGoesOut)
{
    center.status = NotificationSystemStatus::denied;
    notifier.refreshAuthorization();
    agent.alerts = {alertAt(localDate(2024, 5, 2, 9, 0), "a")};
    // Nine o'clock with the summary switched on would allow a briefing, so the missing permission
    // is the one thing that stops it.
    defaults.setBool("orvanel.dailySummary", true);
    tickAt(localDate(2024, 5, 2, 9, 0));
    EXPECT_TRUE(agent.alertRequests.empty());
    EXPECT_EQ(agent.aggregateRequests, 0);
    EXPECT_TRUE(center.added.empty());

    // The timer notice is static and is given just the centre, so neither the notifier's
    // authorization nor the alert switches play a part.
    AlertNotifier::annoncerLeMinuteur(center);
    ASSERT_EQ(center.added.size(), 1u);
    EXPECT_EQ(center.added[0].identifier, "orvanel.minuteur.termine");
    EXPECT_EQ(center.added[0].title, "Minuteur terminé");
    EXPECT_EQ(center.added[0].body, "Le temps que vous aviez demandé est écoulé.");
    EXPECT_FALSE(center.added[0].playsSound);
}

TEST_F(AlertNotifierTest, PostsEachAlertOnceWithItsTitleAndRemembersIt)
{
    authorize();
    const Date now = localDate(2024, 5, 2, 14, 0);
    agent.alerts = {alertAt(now, "A1", "temp_high", "critical"), alertAt(now, "A2", "swap_high", "medium")};
    tickAt(now);
    ASSERT_EQ(center.added.size(), 1u);  // the medium one waits for the suggestions switch
    EXPECT_EQ(center.added[0].identifier, "A1");
    EXPECT_EQ(center.added[0].title, "Votre ordinateur chauffe");
    EXPECT_EQ(center.added[0].body, "CPU à 97% depuis 3 minutes.");
    EXPECT_TRUE(center.added[0].playsSound);
    // A2 was not posted and so is not recorded. It stays eligible should suggestions be switched
    // on while it is still recent.
    EXPECT_EQ(defaults.stringArrayValue("orvanel.deliveredAlertIDs"), (std::vector<std::string>{"A1"}));

    // An earlier tick would prove nothing, because the poll interval would stop it before the
    // memory was consulted.
    tickAt(Date(now.secondsSinceReference() + 30));  // the agent still returns it: not posted again
    EXPECT_EQ(center.added.size(), 1u);
}

TEST_F(AlertNotifierTest, BothAlertSwitchesOffSkipsTheAgentButNotTheBriefing)
{
    authorize();
    // The suggestions switch is off when absent, so turning this one off leaves no channel for
    // alerts and the poll is skipped.
    defaults.setBool("orvanel.criticalAlerts", false);
    defaults.setBool("orvanel.dailySummary", true);
    tickAt(localDate(2024, 5, 2, 9, 15));
    EXPECT_TRUE(agent.alertRequests.empty());
    EXPECT_EQ(agent.aggregateRequests, 1);
}

TEST_F(AlertNotifierTest, MemoryIsCutToTheTwoHundredMostRecent)
{
    authorize();
    std::vector<std::string> stored;
    // 199 stored identifiers plus three new ones make 202. The two at the front, old-0 and old-1,
    // are dropped, which leaves old-2 first.
    for (int i = 0; i < 199; ++i) stored.push_back("old-" + std::to_string(i));
    defaults.setStringArray("orvanel.deliveredAlertIDs", stored);
    const Date now = localDate(2024, 5, 2, 14, 0);
    agent.alerts = {alertAt(now, "n1"), alertAt(now, "n2"), alertAt(now, "n3")};
    tickAt(now);
    const auto memory = defaults.stringArrayValue("orvanel.deliveredAlertIDs");
    ASSERT_TRUE(memory);
    ASSERT_EQ(memory->size(), 200u);
    EXPECT_EQ(memory->front(), "old-2");
    // The three new alerts share one timestamp and so keep the agent's order, which puts n3 at the
    // end.
    EXPECT_EQ(memory->back(), "n3");
}

TEST_F(AlertNotifierTest, AFilteredOutPollLeavesTheMemoryUntouchedAndTheNotchTakesItsKinds)
{
    authorize();
    // A value of the wrong type serves as a marker: had the poll written the memory back, even as
    // an empty list, this text would be gone.
    defaults.setValue("orvanel.deliveredAlertIDs", nlohmann::json("not a list"));
    defaults.setBool("orvanel.floatingWidget.enabled", true);
    defaults.setBool("orvanel.ui.v5.hud", true);
    const Date now = localDate(2024, 5, 2, 14, 0);
    agent.alerts = {alertAt(now, "covered", "ram_high")};
    tickAt(now);
    EXPECT_TRUE(center.added.empty());
    EXPECT_EQ(defaults.stringValue("orvanel.deliveredAlertIDs"), "not a list");
}

TEST_F(AlertNotifierTest, NoConnectionMeansAnEmptyListAndTheNextPollIsThirtySecondsLater)
{
    authorize();
    agent.connected = false;
    const Date now = localDate(2024, 5, 2, 14, 0);
    tickAt(now);
    EXPECT_TRUE(agent.alertRequests.empty());
    agent.connected = true;
    // The first tick used up the poll interval although it never reached the agent. Coming back at
    // 2 seconds therefore does not bring the next poll forward.
    tickAt(Date(now.secondsSinceReference() + 2));
    EXPECT_TRUE(agent.alertRequests.empty());
    tickAt(Date(now.secondsSinceReference() + 30));
    EXPECT_EQ(agent.alertRequests.size(), 1u);
}

TEST_F(AlertNotifierTest, BriefingOnlyDuringTheNineOClockHourOncePerDay)
{
    authorize();
    defaults.setBool("orvanel.dailySummary", true);
    agent.aggregates = {
        {.day = localDate(2024, 5, 1, 0, 0),
         .cpuAvg = 12.4,
         .cpuMax = 87.6,
         .ramAvg = 63.5,
         .scoreAvg = 82,
         .sampleCount = 100,
         .tempMaxC = 71.2},
        {.day = localDate(2024, 5, 2, 0, 0), .cpuAvg = 99, .scoreAvg = 10, .sampleCount = 5},  // today's partial
    };
    tickAt(localDate(2024, 5, 2, 8, 59, 59));
    EXPECT_EQ(agent.aggregateRequests, 0);
    tickAt(localDate(2024, 5, 2, 9, 0, 30));
    ASSERT_EQ(center.added.size(), 1u);
    // The identifier carries the day of posting, 2 May, not the day being summed up, 1 May.
    EXPECT_EQ(center.added[0].identifier, "briefing-2024-05-02");
    EXPECT_EQ(center.added[0].title, "Hier, ton ordinateur s'est tenu à 82/100");
    // 12.4 becomes 12, 87.6 becomes 88, 63.5 becomes 64 and 71.2 becomes 71. No disk figures were
    // given, so that sentence is left out.
    EXPECT_EQ(center.added[0].body,
              "Processeur 12 % en moyenne, pointe à 88 %. Mémoire 64 %. Température maximale 71 °C.");
    EXPECT_EQ(defaults.stringValue("orvanel.lastBriefingDay"), "2024-05-02");

    tickAt(localDate(2024, 5, 2, 9, 1, 0));  // same day: stops before asking the agent
    EXPECT_EQ(agent.aggregateRequests, 1);
    // The stored day is 2 May and does not block 3 May, so here it is the hour that stops the
    // briefing.
    tickAt(localDate(2024, 5, 3, 10, 0, 0));  // past the hour
    EXPECT_EQ(agent.aggregateRequests, 1);
}

TEST_F(AlertNotifierTest, BriefingRetriesWhileYesterdayIsMissingAndALaterStoredDayDoesNotBlock)
{
    authorize();
    defaults.setBool("orvanel.dailySummary", true);
    // The stored day is tested for being today, not for being later. A date in the future thus
    // cannot silence the briefing until that date comes.
    defaults.setString("orvanel.lastBriefingDay", "2030-01-01");  // the clock was set back
    agent.aggregates = {{.day = localDate(2024, 4, 30, 0, 0), .cpuAvg = 5, .scoreAvg = 90, .sampleCount = 9}};
    tickAt(localDate(2024, 5, 2, 9, 10));
    EXPECT_EQ(agent.aggregateRequests, 1);
    EXPECT_TRUE(center.added.empty());  // only the day before yesterday: nothing, day not recorded
    EXPECT_EQ(defaults.stringValue("orvanel.lastBriefingDay"), "2030-01-01");
    // The day is recorded when a briefing is posted, so a figure for yesterday that arrives late
    // can still be used by a later tick within the hour.
    tickAt(localDate(2024, 5, 2, 9, 10, 30));
    EXPECT_EQ(agent.aggregateRequests, 2);
}

TEST_F(AlertNotifierTest, ASecondPermissionRequestWhileOneIsOpenReturnsAtOnce)
{
    notifier.requestAuthorization();
    EXPECT_TRUE(notifier.isRequesting());
    notifier.requestAuthorization();
    ASSERT_EQ(center.pendingRequests.size(), 1u);
    EXPECT_TRUE(notifier.isRequesting());
    // The answer carries no result. The notifier reads the status from the centre again, and
    // "authorized" comes from there.
    center.pendingRequests.front()();
    EXPECT_FALSE(notifier.isRequesting());
    EXPECT_EQ(notifier.authorization(), AlertNotifier::V5NotificationAuthorization::authorized);
}
