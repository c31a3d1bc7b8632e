// What the first-generation settings page's switches cause elsewhere: the kept history reaching a scripted agent
// through the real client at its next poll, and the alert channels deciding which of the agent's alerts the
// notifier posts.

#include "AgentServerRunner.h"
#include "Alerts/AlertNotifier.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "RunningProcesses/ProcessScanner.h"
#include "ScriptedAgentService.h"
#include "Sensors/ThermalReader.h"
#include "Settings/Views/SettingsContentState.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using S = AgentSelector;

namespace {

// Members are built top to bottom and destroyed bottom to top, so each one stands before those
// that use it: the scanner takes its roots from home, the server answers through service, and the
// client reads defaults and clock. The page writes to the same defaults that the client reads, and
// has no other link to it.
struct History {
    TempHome home;
    ScriptedAgentService service;
    AgentServerRunner server{service, AgentEndpoint::socketPath()};
    Defaults defaults;
    ManualClock clock;
    AgentConnection client{defaults, clock, options(), std::make_unique<ThermalReader>(TemperatureServiceFunctions{}),
                           std::make_shared<ProcessScanner>(SystemRoots{.proc = home.root() / "proc",
                                                                        .sys = home.root() / "sys",
                                                                        .etc = home.root() / "etc",
                                                                        .dev = home.root() / "dev"},
                                                            systemClock())};
    SettingsContentState page{{.defaults = &defaults}};

    static AgentConnection::Options options()
    {
        AgentConnection::Options options;
        options.processRules = ProcessSampleRules{};
        // Short against the 5000 ms limit in waitForSent, which leaves room for many polls before
        // a wait gives up.
        options.pollInterval = 50ms;
        return options;
    }
    // Keeps the first argument of each setRetentionDays call, in the order the service lists its
    // calls. A call without arguments, or whose first argument is not a 64-bit integer, is left
    // out and so shows up as a missing value.
    std::vector<std::int64_t> sent() const
    {
        std::vector<std::int64_t> days;
        for (const auto& call : service.calls())
            if (call.selector == S::setRetentionDays && !call.arguments.empty())
                if (const auto* value = std::get_if<std::int64_t>(&call.arguments[0])) days.push_back(*value);
        return days;
    }
    // Compares the whole list, so an expectation must repeat the days sent earlier, and a value
    // sent once too often spoils the match. The event loop keeps running during the wait, which
    // ends at the first match.
    bool waitForSent(std::vector<std::int64_t> expected)
    {
        return QTest::qWaitFor([&] { return sent() == expected; }, 5000);
    }
};

TEST(SettingsContentChannels, TheKeptHistoryReachesTheAgentAtItsNextPoll)
{
    History history;
    ASSERT_TRUE(history.server.isListening());
    history.client.connect();
    ASSERT_TRUE(history.waitForSent({30})) << "nothing stored: 30 days";
    // Option 0 stands for 7 days.
    history.page.setHistoryRange(0);
    EXPECT_EQ(history.defaults.wholeNumberValue("orvanel.historyRange"), 0);
    EXPECT_TRUE(history.waitForSent({30, 7}));
    // Out of the options: no segment lights and the agent keeps 90 days.
    history.defaults.setWholeNumber("orvanel.historyRange", 5);
    EXPECT_EQ(history.page.historyRange(), 5);
    EXPECT_TRUE(history.waitForSent({30, 7, 90}));
}

// Both authorization calls run their callback before returning, and the status is fixed at
// authorized, so the notifier can be driven without an event loop.
class RecordingCenter final : public NotificationCenter {
public:
    std::vector<NotificationRequest> added;
    void authorizationStatus(QObject*, std::function<void(NotificationSystemStatus)> done) override
    {
        done(NotificationSystemStatus::authorized);
    }
    void requestAuthorization(QObject*, std::function<void()> done) override { done(); }
    void add(const NotificationRequest& request) override { added.push_back(request); }
};

// Hands over its lists before returning and ignores the date and the number asked for, so the test
// can look at the center right after tick.
class AnsweringAgent final : public AgentAlertRequests {
public:
    std::vector<AIAlertRecord> alerts;
    bool holdsConnection() const override { return true; }
    void fetchAIAlerts(Date, std::function<void(std::vector<AIAlertRecord>)> done) override { done(alerts); }
    void fetchAggregates(std::int64_t, std::function<void(std::vector<DailyMetricAggregate>)> done) override
    {
        done({});
    }
};

TEST(SettingsContentChannels, CriticalOffAndSuggestionsOnLeaveOnlyTheMediumAlert)
{
    ScopedTimeZone paris{"Europe/Paris"};
    TempHome home;
    Defaults defaults;
    RecordingCenter center;
    AlertNotifier notifier{center, defaults};
    notifier.refreshAuthorization();
    SettingsContentState page({.defaults = &defaults});
    page.setCriticalAlerts(false);
    page.setAiSuggestions(true);

    const Date now = localDate(2024, 5, 2, 14, 0);
    AnsweringAgent agent;
    // The three alerts share text, kind and time, so the severity alone decides. The id repeats it
    // to tell which one came through: critical and high are held back by the first switch, medium
    // passes by the second.
    for (const char* severity : {"critical", "high", "medium"})
        agent.alerts.push_back(AIAlertRecord{.id = severity,
                                             .text = "Mémoire à 92 % depuis 5 minutes.",
                                             .severity = severity,
                                             .thresholdKind = "swap_high",
                                             .timestamp = UnixSeconds{now.toUnix() - 5}});
    notifier.tick(agent, now, [] {});
    ASSERT_EQ(center.added.size(), 1u);
    EXPECT_EQ(center.added[0].identifier, "medium");
}

}  // namespace
