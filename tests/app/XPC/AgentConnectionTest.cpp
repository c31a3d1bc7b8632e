// The agent client against the real agent program, started on a throw-away home with short intervals.

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {
class RunningAgent {
public:
    RunningAgent() { start(); }
    ~RunningAgent()
    {
        resume();
        stop();
    }
    void start()
    {
        m_process.setProgram(QString::fromUtf8(ORVANEL_BIN_DIR "/OrvanelAgent"));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        ASSERT_TRUE(m_process.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([] { return std::filesystem::exists(AgentEndpoint::socketPath()); }, 10000));
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        m_process.waitForFinished(10000);
    }
    void pause() { ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP); }
    void resume()
    {
        if (m_process.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT);
    }
    int exitCode() const { return m_process.exitCode(); }

private:
    QProcess m_process;
};

AgentConnection::Options fastOptions()
{
    AgentConnection::Options options;
    options.socketPath = AgentEndpoint::socketPath();
    options.pollInterval = 200ms;
    options.reconnectDelay = 300ms;
    options.livePollTimeout = 600ms;
    options.shortRequestTimeout = 500ms;
    options.longRequestTimeout = 3000ms;
    ProcessSampleRules rules;
    rules.uidFloor = 0;  // tests may run as root: let this test's own processes through
    rules.leftOut.clear();
    options.processRules = rules;
    return options;
}

bool live(const AgentConnection& client) { return client.isConnected() && client.metrics() && client.score(); }

// The process sample the agent holds, asked again until it holds one (10 s at most).
std::vector<TopProcessRecord> storedProcessSample(AgentConnection& client)
{
    std::vector<TopProcessRecord> top;
    // An empty sample is what a wait that ran out leaves.
    (void)QTest::qWaitFor(
        [&] {
            bool answered = false;
            client.fetchTopProcesses(1, &client, [&](std::vector<TopProcessRecord> records) {
                top = std::move(records);
                answered = true;
            });
            return QTest::qWaitFor([&] { return answered; }, 4000) && !top.empty();
        },
        10000);
    return top;
}

// A real agent on a throw-away home and a client that has gone live against it.
class LiveAgentConnection : public testing::Test {
protected:
    void SetUp() override
    {
        client.connect();
        ASSERT_TRUE(QTest::qWaitFor([&] { return live(client); }, 10000));
    }

    TempHome home;
    Defaults defaults;
    RunningAgent agent;
    AgentConnection client{defaults, systemClock(), fastOptions()};
};
}  // namespace

TEST_F(LiveAgentConnection, GoesLiveGoesStaleWhenTheAgentStopsAndComesBackByItself)
{
    EXPECT_LT(Date::now().secondsSinceReference() - client.metrics()->timestamp.secondsSinceReference(), 3.0);

    agent.stop();
    EXPECT_EQ(agent.exitCode(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.isConnected() && !client.metrics() && !client.score(); }, 5000));

    agent.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return live(client); }, 10000));
}

TEST_F(LiveAgentConnection, AHungAgentTimesRequestsOutToTheirFallbacksAndGoesStale)
{

    agent.pause();
    std::optional<std::vector<AppRecord>> apps;
    std::optional<std::optional<DevCockpitState>> cockpit;
    client.fetchApps(&client, [&](std::vector<AppRecord> list) { apps = std::move(list); });
    client.fetchDevCockpitState(&client, [&](std::optional<DevCockpitState> state) { cockpit = std::move(state); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return apps && cockpit; }, 5000));
    EXPECT_TRUE(apps->empty());
    EXPECT_FALSE(*cockpit);
    // The live poll has its own time-out: a stopped agent is not shown as live for ever.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.isConnected() && !client.metrics(); }, 10000));
    EXPECT_GE(client.echecsDeSuite(), 3);

    agent.resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return live(client) && client.echecsDeSuite() == 0; }, 10000));
}

TEST_F(LiveAgentConnection, PushesReachTheAgentAndRequestsReadThemBack)
{

    const std::vector<TopProcessRecord> top = storedProcessSample(client);
    ASSERT_FALSE(top.empty()) << "the first poll's process sample should be stored by the agent";
    EXPECT_LE(top.size(), 12u);

    std::optional<std::vector<SystemMetrics>> history;
    client.fetchHistory(1, &client, [&](std::vector<SystemMetrics> samples) { history = std::move(samples); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.has_value(); }, 5000));
    EXPECT_FALSE(history->empty());

    std::optional<bool> erased;
    client.eraseHistory(&client, [&](bool ok) { erased = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return erased.has_value(); }, 10000));
    EXPECT_TRUE(*erased);

    std::optional<std::optional<ForensicSummary>> summary;
    const Date now = Date::now();
    client.fetchForensicSummary({Date(now.secondsSinceReference() - 3600), now}, &client,
                                [&](std::optional<ForensicSummary> s) { summary = std::move(s); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary.has_value(); }, 5000));
    ASSERT_TRUE(*summary);
    EXPECT_EQ((*summary)->window.end, now);
}

TEST(AgentConnection, WithoutAConnectionEveryRequestAnswersItsFallbackAtOnce)
{
    TempHome home;
    Defaults defaults;
    AgentConnection client(defaults, systemClock(), fastOptions());  // never connected
    int answered = 0;
    client.fetchHistory(1, &client, [&](auto list) { answered += list.empty(); });
    client.fetchApps(&client, [&](auto list) { answered += list.empty(); });
    client.fetchForensicSummary({}, &client, [&](auto summary) { answered += !summary.has_value(); });
    client.eraseHistory(&client, [&](bool ok) { answered += !ok; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered == 4; }, 200));
    EXPECT_FALSE(client.holdsConnection());
}

// Polls made before the agent listens send no process sample: the first one made once it does still sends its own,
// rather than waiting out the half-minute between samples.
TEST(AgentConnection, PollsBeforeTheAgentListensDoNotHoldBackTheFirstProcessSample)
{
    TempHome home;
    Defaults defaults;
    AgentConnection client(defaults, systemClock(), fastOptions());
    client.connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.echecsDeSuite() >= 2; }, 10000));

    RunningAgent agent;
    ASSERT_TRUE(QTest::qWaitFor([&] { return live(client); }, 10000));
    EXPECT_FALSE(storedProcessSample(client).empty());
}
