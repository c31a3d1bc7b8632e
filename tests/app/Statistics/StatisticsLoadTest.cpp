// The load road of the statistics model against a scripted agent: its waits and attempts run on a manual clock.

#include "AgentServerRunner.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "ManualClock.h"
#include "OrvanelLog.h"
#include "SampleRecords.h"
#include "ScriptedAgentService.h"
#include "StatisticsTestSupport.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace std::chrono_literals;
using S = AgentSelector;

namespace {

// The socket path comes from the same call connectAgent makes for the server, so both ends meet at
// one address. The process rules get an emptied leftOut list before they are handed to the
// options.
AgentConnection::Options scriptedOptions()
{
    AgentConnection::Options options;
    options.socketPath = AgentEndpoint::socketPath();
    ProcessSampleRules rules;
    rules.leftOut.clear();
    options.processRules = rules;
    return options;
}

// The encoding result is dereferenced without a check, so the value must be one that StrictJson
// can encode.
template <class T> std::string json(const T& value) { return *StrictJson::encode(value); }

// Keeps the entries with an empty subsystem that start with the statistics prefix, in log order.
// The capture lives as long as the fixture, so lines add up over a test and expectations compare
// everything logged so far.
std::vector<std::string> consoleLines(const LogCapture& log)
{
    std::vector<std::string> lines;
    for (const LogEntry& entry : log.entries())
        if (entry.subsystem.empty() && entry.text.starts_with("[Orvanel][Statistics]")) lines.push_back(entry.text);
    return lines;
}

const std::string kSixtySeconds = "[Orvanel][Statistics] le daemon n'a pas répondu en 60 s — on lit quand même";
// `n` counts from 1. An empty list, an undecodable answer and a missing connection all lead to
// this same line.
std::string emptyAttempt(int n)
{
    return "[Orvanel][Statistics] fetchAggregate vide (essai " + std::to_string(n) + "/8) — retry…";
}

// Joins a client and a model to a scripted agent over a socket, with two kinds of time: answers
// arrive in real time and are awaited with qWaitFor, while the model's waits and retry pauses
// follow the manual clock. Members are destroyed in reverse order, so the model goes before the
// client and clock it was given, and the server before its service.
class StatisticsLoad : public testing::Test {
protected:
    // Starts the scripted agent and waits until the client shows it connected.
    void connectAgent()
    {
        // Scripted before the server exists, so a request sent as soon as the client connects
        // already finds its reply.
        service.setBytesReply(S::currentMetrics, json(fullSample()));
        server.emplace(service, AgentEndpoint::socketPath());
        ASSERT_TRUE(server->isListening());
        client.connect();
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.isConnected(); }, 10000));
    }

    // The first argument of each recorded call to `selector`, in call order: days back for
    // metricsAggregate, the period for topProcesses. It suits selectors whose first argument is a
    // 64-bit integer; std::get throws on another type.
    std::vector<std::int64_t> requestsOf(S selector) const
    {
        std::vector<std::int64_t> days;
        for (const auto& call : service.calls())
            if (call.selector == selector) days.push_back(std::get<std::int64_t>(call.arguments.at(0)));
        return days;
    }

    // Answers once everything the agent was asked before has been answered.
    void drainAgent()
    {
        bool answered = false;
        // The apps request serves as a fence. Once it is answered, a request the model sent
        // earlier would already be in the service's record, so a test can then assert that none
        // was sent.
        client.fetchApps(&client, [&](std::vector<AppRecord>) { answered = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    }

    // Runs what is queued on this thread, twice over: a timer's callback may post the next step.
    static void runQueued()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // Each step is half a second, so 120 steps make the 60 s wait. Queued work runs after each
    // step, which lets one timer's callback arm the next before the clock moves again.
    void wait(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            clock.advance(500ms);
            runQueued();
        }
    }

    // Declared first, because the clock's start time below is a local date and must be worked out
    // in this zone.
    ScopedTimeZone zone{"Europe/Paris"};
    TempHome home;
    LogCapture log;
    ManualClock clock{localDate(2024, 6, 15, 14)};
    // Taken once at the start: it stays put when the clock advances, so aggregates are dated from
    // one fixed day.
    Date today = clock.wallNow();
    ScriptedAgentService service;
    // Empty until connectAgent runs; a test that skips it has a client with no agent to reach.
    std::optional<AgentServerRunner> server;
    Defaults defaults;
    AgentConnection client{defaults, clock, scriptedOptions()};
    StatisticsViewModel model{client, clock, noDomains()};
};

}  // namespace

// The days asked for are twice the period plus five: 2 × 7 + 5 = 19 and 2 × 30 + 5 = 65.
TEST_F(StatisticsLoad, ConnectedAsksOnceForTwicePeriodAndFiveDays)
{
    struct Case {
        int period;
        std::int64_t daysBack;
        std::size_t currentDays, previousDays;
    };
    connectAgent();
    // With 7 days, ages 0 and 6 fall in the current period, 7 and 13 in the previous one, and 14
    // in neither. With 30 days all five are current. The logged count is 5 both times, since it
    // covers the whole answer.
    service.setBytesReply(S::metricsAggregate,
                          json(std::vector{dayBefore(today, 0, {.scoreAvg = 70}), dayBefore(today, 6),
                                           dayBefore(today, 7), dayBefore(today, 13), dayBefore(today, 14)}));
    service.setBytesReply(S::topProcesses, "[]");
    for (const Case c : {Case{7, 19, 2, 2}, Case{30, 65, 5, 0}}) {
        SCOPED_TRACE(c.period);
        // 7 is the model's initial period, and setting it again does nothing, so the first case
        // has to call load(). The second case shows that a changed period starts a load by itself.
        if (c.period == 7)
            model.load();
        else
            model.setPeriod(c.period);
        EXPECT_TRUE(model.isLoading());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoading(); }, 5000));
        EXPECT_EQ(requestsOf(S::metricsAggregate).back(), c.daysBack);
        EXPECT_TRUE(model.hasHistory());
        EXPECT_EQ(consoleLines(log).back(),
                  "[Orvanel][Statistics] fetchAggregate(" + std::to_string(c.daysBack) + "d) → 5 agrégats");
        EXPECT_EQ(model.currentMonth().size(), c.currentDays);
        EXPECT_EQ(model.previousMonth().size(), c.previousDays);
    }
    EXPECT_EQ(requestsOf(S::metricsAggregate), (std::vector<std::int64_t>{19, 65}));
    EXPECT_EQ(consoleLines(log).size(), 2u);  // connected at once: no wait line, no retry
}

// Traces the whole failure in half-second steps: 120 for the connection wait, 7 more for attempts
// two to eight, and one last pause, 64 s in all.
TEST_F(StatisticsLoad, NeverConnectedWaitsSixtySecondsThenTriesEightTimesAndGivesUp)
{
    QSignalSpy loading(&model, &StatisticsViewModel::isLoadingChanged);
    model.load();
    runQueued();
    wait(119);
    EXPECT_TRUE(consoleLines(log).empty()) << "still waiting after 59.5 s";
    // The 120th step ends the wait. With no connection the first attempt comes back empty at once,
    // so both lines appear in the same step.
    wait(1);
    std::vector<std::string> expected{kSixtySeconds, emptyAttempt(1)};
    EXPECT_EQ(consoleLines(log), expected);

    for (int n = 2; n <= 8; ++n) {
        wait(1);
        expected.push_back(emptyAttempt(n));
    }
    EXPECT_EQ(consoleLines(log), expected);
    EXPECT_TRUE(model.isLoading()) << "the pause after the eighth attempt comes before giving up";

    wait(1);
    expected.push_back("[Orvanel][Statistics] fetchAggregate(19d) → 0 agrégats");
    EXPECT_EQ(consoleLines(log), expected);
    EXPECT_FALSE(model.isLoading());
    EXPECT_FALSE(model.hasHistory());
    // The model is already loading when created, so load() announces no change and the single
    // signal is the end of the load.
    EXPECT_EQ(loading.count(), 1);  // loading from creation, then off once
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

// An undecodable answer counts as an empty one: it uses up an attempt and logs the same line
// instead of ending the load.
TEST_F(StatisticsLoad, EmptyAndUndecodableAnswersAreRetriedUntilOneHoldsDays)
{
    connectAgent();
    service.setBytesReply(S::metricsAggregate, "[]");
    model.load();
    // Waiting for the logged attempt makes the change of reply safe to order: the retry pause is
    // on the manual clock, so the next request cannot leave before wait(1).
    ASSERT_TRUE(QTest::qWaitFor([&] { return consoleLines(log).size() == 1; }, 5000));
    service.setBytesReply(S::metricsAggregate, "{not json");
    wait(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return consoleLines(log).size() == 2; }, 5000));
    service.setBytesReply(S::metricsAggregate, json(std::vector{dayBefore(today, 1)}));
    wait(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoading(); }, 5000));
    EXPECT_EQ(consoleLines(log), (std::vector<std::string>{emptyAttempt(1), emptyAttempt(2),
                                                           "[Orvanel][Statistics] fetchAggregate(19d) → 1 agrégats"}));
    EXPECT_EQ(requestsOf(S::metricsAggregate), (std::vector<std::int64_t>{19, 19, 19}));
    EXPECT_TRUE(model.hasHistory());
    EXPECT_EQ(model.currentMonth().size(), 1u);
}

TEST_F(StatisticsLoad, ALoadDuringALoadChangesNothing)
{
    connectAgent();
    service.setBytesReply(S::metricsAggregate, json(std::vector{dayBefore(today, 0)}));
    // A held request is recorded but gets no answer until releaseHeld, which keeps the first load
    // open for as long as the test needs.
    service.hold(S::metricsAggregate);
    model.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOf(S::metricsAggregate).size() == 1; }, 5000));
    QSignalSpy loading(&model, &StatisticsViewModel::isLoadingChanged);
    model.load();
    runQueued();
    drainAgent();
    EXPECT_EQ(requestsOf(S::metricsAggregate).size(), 1u);
    EXPECT_TRUE(model.isLoading());
    EXPECT_EQ(loading.count(), 0);

    // The count is checked again after the first load ends, because a second load that had merely
    // been queued would send its request now.
    service.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoading(); }, 5000));
    drainAgent();
    EXPECT_EQ(requestsOf(S::metricsAggregate).size(), 1u);
    EXPECT_EQ(consoleLines(log).size(), 1u);
}

// The request in flight is neither cancelled nor repeated. Its answer is split by the period
// selected when it arrives, not by the one it was asked for.
TEST_F(StatisticsLoad, SetPeriodDuringALoadKeepsItsDaysBackSplitsByTheNewPeriodAndFetchesTopProcesses)
{
    connectAgent();
    std::vector<DailyMetricAggregate> days;
    // Ages 0 to 18: a 7-day split would put 7 in the current period and 7 in the previous one, so
    // 19 current days prove that the 30-day split was used.
    for (int back = 0; back < 19; ++back) days.push_back(dayBefore(today, back));
    service.setBytesReply(S::metricsAggregate, json(days));
    service.setBytesReply(S::topProcesses, json(std::vector{TopProcessRecord{.name = "kwin", .avgCpu = 3}}));
    service.hold(S::metricsAggregate);
    model.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOf(S::metricsAggregate).size() == 1; }, 5000));

    model.setPeriod(30);
    EXPECT_EQ(model.selectedDays(), 30);
    EXPECT_FALSE(model.hasHistory());
    EXPECT_TRUE(model.isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.topProcesses().size() == 1; }, 5000));
    // The change of period asks for the top processes at once, without waiting for the held
    // aggregates, and load() had asked for none before it.
    EXPECT_EQ(requestsOf(S::topProcesses), std::vector<std::int64_t>{30});

    service.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoading(); }, 5000));
    drainAgent();
    EXPECT_EQ(requestsOf(S::metricsAggregate), std::vector<std::int64_t>{19});
    EXPECT_EQ(consoleLines(log).back(), "[Orvanel][Statistics] fetchAggregate(19d) → 19 agrégats");
    EXPECT_EQ(model.currentMonth().size(), 19u);  // all inside the new 30 days
    EXPECT_TRUE(model.previousMonth().empty());
    EXPECT_TRUE(model.hasHistory());
}

TEST_F(StatisticsLoad, TheSamePeriodDoesNothing)
{
    connectAgent();
    QSignalSpy selected(&model, &StatisticsViewModel::selectedDaysChanged);
    model.setPeriod(7);
    runQueued();
    drainAgent();
    EXPECT_TRUE(requestsOf(S::metricsAggregate).empty());
    EXPECT_TRUE(requestsOf(S::topProcesses).empty());
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

// Ages 14 and 18 lie within the 19 days asked for but beyond the previous period, which ends at
// age 13. History depends on the answer holding days, not on either period being filled.
TEST_F(StatisticsLoad, OnlyDaysOlderThanThePreviousPeriodGiveHistoryButEmptyPeriods)
{
    connectAgent();
    service.setBytesReply(S::metricsAggregate,
                          json(std::vector{dayBefore(today, 14, {.cpuMax = 99}), dayBefore(today, 18)}));
    model.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoading(); }, 5000));
    EXPECT_TRUE(model.hasHistory());
    EXPECT_TRUE(model.currentMonth().empty());
    EXPECT_TRUE(model.previousMonth().empty());
    EXPECT_TRUE(model.notableEvents().empty());
}

// Age 2 is 13 June and gives the one event. Age 8 has the higher peak, 99, but belongs to the
// previous period and gives none.
TEST_F(StatisticsLoad, EventsComeFromTheCurrentPeriodOnly)
{
    connectAgent();
    service.setBytesReply(S::metricsAggregate, json(std::vector{dayBefore(today, 2, {.cpuMax = 85, .scoreAvg = 75}),
                                                                dayBefore(today, 8, {.cpuMax = 99, .scoreAvg = 75})}));
    model.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoading(); }, 5000));
    ASSERT_EQ(model.notableEvents().size(), 1u);
    EXPECT_EQ(model.notableEvents()[0].text, QStringLiteral("Pic CPU 85% — 13 juin"));
}

// Top processes: sorted by processor share, the agent's order kept among equals; an empty answer is a list, a
// failure is unreadable.
TEST_F(StatisticsLoad, TopProcessesKeepTheAgentsOrderAmongEqualsAndTellAFailureFromAnEmptyList)
{
    // Two pairs of equal shares, interleaved: a sort that is not stable could return d before b or
    // c before a.
    const std::string fourRecords = json(std::vector<TopProcessRecord>{{.name = "a", .avgCpu = 5},
                                                                       {.name = "b", .avgCpu = 10},
                                                                       {.name = "c", .avgCpu = 5},
                                                                       {.name = "d", .avgCpu = 10}});
    // A new spy for each call, so the count of 1 belongs to this fetch alone.
    const auto fetch = [&] {
        QSignalSpy changed(&model, &StatisticsViewModel::topProcessesChanged);
        model.loadTopProcesses(7);
        ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, 5000));
    };
    connectAgent();
    service.setBytesReply(S::topProcesses, fourRecords);
    fetch();
    std::vector<std::string> names;
    for (const auto& record : model.topProcesses()) names.push_back(record.name);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "a", "c"}));
    EXPECT_FALSE(model.topProcessesUnreadable());

    struct Case {
        const char* name;
        std::optional<std::string> reply;
        bool unreadable;
    };
    // The undecodable reply is valid JSON with a number where the name should be text. The list is
    // filled again after each case, so an empty list comes from the reply under test, and the flag
    // is seen to clear on the next good answer.
    for (const Case& c : {Case{"absent reply", std::nullopt, true}, Case{"undecodable", "[{\"name\":1}]", true},
                          Case{"empty list", "[]", false}}) {
        SCOPED_TRACE(c.name);
        service.setBytesReply(S::topProcesses, c.reply);
        fetch();  // from the filled list each time
        EXPECT_TRUE(model.topProcesses().empty());
        EXPECT_EQ(model.topProcessesUnreadable(), c.unreadable);
        service.setBytesReply(S::topProcesses, fourRecords);
        fetch();
        ASSERT_EQ(model.topProcesses().size(), 4u);
        EXPECT_FALSE(model.topProcessesUnreadable());
    }
}

// The change is signalled even though the list was empty before, because the unreadable state has
// to reach the page too.
TEST_F(StatisticsLoad, TopProcessesWithoutAConnectionAreUnreadable)
{
    QSignalSpy changed(&model, &StatisticsViewModel::topProcessesChanged);
    model.loadTopProcesses(7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, 5000));
    EXPECT_TRUE(model.topProcessesUnreadable());
    EXPECT_TRUE(model.topProcesses().empty());
}

// Answers apply in the order they finish, with no check against the latest request: the 7-day
// answer, asked first but released last, replaces the 30-day one.
TEST_F(StatisticsLoad, OfTwoTopProcessFetchesTheLastToFinishDecides)
{
    connectAgent();
    service.hold(S::topProcesses);
    service.setBytesReply(S::topProcesses, json(std::vector{TopProcessRecord{.name = "second", .avgCpu = 1}}));
    model.loadTopProcesses(7);  // held: it will finish last
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOf(S::topProcesses).size() == 1; }, 5000));
    // Later requests are answered again, while the one already held stays held.
    service.stopHolding(S::topProcesses);
    model.loadTopProcesses(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.topProcesses().size() == 1; }, 5000));
    EXPECT_EQ(model.topProcesses()[0].name, "second");

    // Set before the release, because the held request is answered with the reply in place at that
    // moment.
    service.setBytesReply(S::topProcesses, json(std::vector{TopProcessRecord{.name = "first", .avgCpu = 1}}));
    service.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.topProcesses()[0].name == "first"; }, 5000));
}
