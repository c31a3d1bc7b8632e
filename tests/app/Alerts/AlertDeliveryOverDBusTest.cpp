// The alert notifier as a user meets it: alerts from the agent client reach a desktop notification service
// (our recording one, on a private bus), each once, also after the application restarts.

#include "AlertNotifier.h"
#include "Defaults/Defaults.h"
#include "LocalTime.h"
#include "Notifications/FreedesktopNotificationCenter.h"
#include "PrivateNotificationBus.h"
#include "TempHome.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {
// The fake answers inside the fetch call, ignores the date and day arguments, and hands back the
// same lists at each poll. Dropping a repeated alert is therefore left to the notifier.
class ScriptedAgent final : public AgentAlertRequests {
public:
    std::vector<AIAlertRecord> alerts;
    std::vector<DailyMetricAggregate> aggregates;
    bool holdsConnection() const override { return true; }
    void fetchAIAlerts(Date, std::function<void(std::vector<AIAlertRecord>)> done) override { done(alerts); }
    void fetchAggregates(std::int64_t, std::function<void(std::vector<DailyMetricAggregate>)> done) override
    {
        done(aggregates);
    }
};

// One launch of the application's notification side: its own settings object, centre and notifier.
struct Launch {
    explicit Launch(QDBusConnection bus) : center(std::move(bus)), notifier(center, defaults)
    {
        // The status may arrive only once the event loop runs, so the tests wait on authorized()
        // before their first tick.
        notifier.refreshAuthorization();
    }
    bool authorized()
    {
        return QTest::qWaitFor(
            [&] { return notifier.authorization() == AlertNotifier::V5NotificationAuthorization::authorized; }, 5000);
    }
    void tick(ScriptedAgent& agent, Date now)
    {
        // The flag is set by the completion callback, and qWaitFor keeps the event loop running
        // meanwhile so that D-Bus replies can be handled.
        bool done = false;
        notifier.tick(agent, now, [&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    }
    // Declaration order matters here: the notifier is built from the centre and the settings, so
    // it has to come after both, and it is destroyed before them.
    Defaults defaults;
    FreedesktopNotificationCenter center;
    AlertNotifier notifier;
};

AIAlertRecord alert(Date now, std::string id, std::string kind, std::string severity)
{
    // Ten seconds of age keeps the alert well inside the ten-minute window in which alerts are
    // still posted.
    return {.id = std::move(id),
            .text = "Ton disque est à 96% — espace critique.",
            .severity = std::move(severity),
            .thresholdKind = std::move(kind),
            .timestamp = UnixSeconds{now.toUnix() - 10}};
}

class AlertDeliveryOverDBus : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        // The service gets its own connection, apart from those of the launches, and must be
        // registered before a launch asks for the authorization status.
        serverBus = bus.connect(QStringLiteral("notification-server"));
        ASSERT_TRUE(registerNotificationService(serverBus, service));
    }
    // Lets the bus deliver what was sent, then reads what the service was asked to show.
    std::size_t shownAfterSettling(std::size_t expected)
    {
        (void)QTest::qWaitFor([&] { return service.shown.size() >= expected; }, 2000);
        QTest::qWait(100);  // anything beyond `expected` would have arrived by now
        return service.shown.size();
    }

    ScopedTimeZone paris{"Europe/Paris"};
    // The home belongs to the fixture and not to Launch, so it outlives the first launch and the
    // second finds the settings written there.
    TempHome home;
    PrivateBus bus;
    // QDBusConnection has no default constructor. This named placeholder stands until SetUp
    // assigns the real connection.
    QDBusConnection serverBus{QStringLiteral("unset")};
    RecordingNotificationService service;
};
}  // namespace

TEST_F(AlertDeliveryOverDBus, EachAlertIsShownOnceAlsoAfterARelaunch)
{
    ScriptedAgent agent;
    const Date now = localDate(2024, 5, 2, 14, 0);
    agent.alerts = {alert(now, "A1", "disk_critical", "critical")};
    {
        Launch first(bus.connect(QStringLiteral("app-1")));
        ASSERT_TRUE(first.authorized());
        first.tick(agent, now);
        // Thirty seconds is the poll interval, so this tick really asks the agent again and gets
        // A1 a second time.
        first.tick(agent, Date(now.secondsSinceReference() + 30));
        ASSERT_EQ(shownAfterSettling(1), 1u);
        EXPECT_EQ(service.shown[0].summary, QStringLiteral("Disque saturé"));
        EXPECT_EQ(service.shown[0].body, QStringLiteral("Ton disque est à 96% — espace critique."));
    }
    Launch second(bus.connect(QStringLiteral("app-2")));  // the memory of shown alerts is on disk
    ASSERT_TRUE(second.authorized());
    // A1 is now 70 seconds old, still recent enough to post, so it is the stored identifier and
    // not its age that holds it back.
    second.tick(agent, Date(now.secondsSinceReference() + 60));
    // Waiting for two uses up the full two seconds when a single notification exists, which gives
    // a duplicate time to show up.
    EXPECT_EQ(shownAfterSettling(2), 1u);
}

TEST_F(AlertDeliveryOverDBus, SwitchesFilterBySeverity)
{
    ScriptedAgent agent;
    const Date now = localDate(2024, 5, 2, 14, 0);
    agent.alerts = {alert(now, "H", "cpu_high", "high"), alert(now, "M", "swap_high", "medium")};
    Launch launch(bus.connect(QStringLiteral("app")));
    ASSERT_TRUE(launch.authorized());
    // The switches are changed after the notifier was built and still count at the next tick. "H"
    // falls with the critical switch, while "M" passes through the suggestions switch.
    launch.defaults.setBool("orvanel.criticalAlerts", false);
    launch.defaults.setBool("orvanel.aiSuggestions", true);
    launch.tick(agent, now);
    ASSERT_EQ(shownAfterSettling(1), 1u);
    EXPECT_EQ(service.shown[0].summary, QStringLiteral("Votre ordinateur manque de mémoire"));
}

TEST_F(AlertDeliveryOverDBus, TheBriefingIsPostedOnceDuringTheNineOClockHour)
{
    ScriptedAgent agent;
    agent.aggregates = {{.day = localDate(2024, 5, 1, 0, 0),
                         .cpuAvg = 12.4,
                         .cpuMax = 87.6,
                         .ramAvg = 63.5,
                         .scoreAvg = 82,
                         .sampleCount = 100}};
    Launch launch(bus.connect(QStringLiteral("app")));
    ASSERT_TRUE(launch.authorized());
    launch.defaults.setBool("orvanel.dailySummary", true);
    // At 8:59:30 the hour is still 8 and nothing is posted. The tick at 9:00:00 posts, and the two
    // after it find the day already recorded.
    launch.tick(agent, localDate(2024, 5, 2, 8, 59, 30));
    launch.tick(agent, localDate(2024, 5, 2, 9, 0, 0));
    launch.tick(agent, localDate(2024, 5, 2, 9, 0, 30));
    launch.tick(agent, localDate(2024, 5, 2, 9, 59, 59));
    ASSERT_EQ(shownAfterSettling(1), 1u);
    EXPECT_EQ(service.shown[0].summary, QStringLiteral("Hier, ton ordinateur s'est tenu à 82/100"));
}
