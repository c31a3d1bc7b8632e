#include "XPC/AgentLinkKeeper.h"

#include "AgentServerRunner.h"
#include "Ipc/AgentEndpoint.h"
#include "LinkTestSupport.h"
#include "OrvanelLog.h"
#include "ScriptedAgentService.h"
#include "TempHome.h"
#include "XPC/XPCCall.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Asks the agent for its version over the keeper's current link; the text, or "fallback".
std::string versionOver(AgentLinkKeeper& keeper)
{
    QObject caller;
    std::optional<std::string> version;
    xpcCall<std::string>(
        XPCBox{keeper.link()}, "fallback", 5s,
        [](OrvanelAgentProtocol& proxy, std::function<void(std::string)> reply) { proxy.versionWithReply(reply); },
        &caller, [&](std::string text) { version = std::move(text); });
    if (!QTest::qWaitFor([&] { return version.has_value(); }, 6000)) return "no end";
    return *version;
}

TEST(AgentLinkKeeper, InvalidationReconnectsAfterTheDelayAndNotBefore)
{
    TempHome home;
    LogCapture log;
    IoThread io;
    AgentLinkKeeper keeper(AgentEndpoint::socketPath(), io.get(), 300ms);
    // When each opening and each invalidation happened, in milliseconds since the start.
    QElapsedTimer clock;
    clock.start();
    std::vector<std::pair<char, qint64>> events;
    QObject::connect(&keeper, &AgentLinkKeeper::opened, [&] { events.emplace_back('o', clock.elapsed()); });
    QObject::connect(&keeper, &AgentLinkKeeper::invalidated, [&] {
        events.emplace_back('i', clock.elapsed());
        EXPECT_EQ(keeper.link(), nullptr);
    });

    keeper.connect();
    keeper.connect();  // a link exists: nothing more
    ASSERT_EQ(events.size(), 1u);
    // Nobody listens: invalidated, then opened again after the delay, twice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() >= 4; }, 5000));

    ScriptedAgentService service;
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    // The attempt under way may come too early; a later one reaches the agent.
    std::string version;
    for (int attempt = 0; attempt < 3 && version != "1.0.0"; ++attempt) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return keeper.link() != nullptr; }, 5000));
        version = versionOver(keeper);
    }
    EXPECT_EQ(version, "1.0.0");
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        if (events[i].first != 'i') continue;
        EXPECT_EQ(events[i + 1].first, 'o');
        EXPECT_GE(events[i + 1].second - events[i].second, 300) << "reopened too early after invalidation " << i;
    }
    EXPECT_TRUE(log.contains(LogLevel::info, "xpc", "connexion invalidée — le service ne peut plus servir"));
    EXPECT_TRUE(log.contains(LogLevel::info, "xpc", "connexion ouverte vers com.orvanel.agent.xpc"));
}

TEST(AgentLinkKeeper, InterruptionReopensAtOnceWithoutReportingTheOldLinksInvalidation)
{
    TempHome home;
    LogCapture log;
    IoThread io;
    ScriptedAgentService service;
    auto server = std::make_unique<AgentServerRunner>(service, AgentEndpoint::socketPath());
    AgentLinkKeeper keeper(AgentEndpoint::socketPath(), io.get(), 60s);  // only an immediate reopening can pass
    QSignalSpy opened(&keeper, &AgentLinkKeeper::opened);
    QSignalSpy invalidated(&keeper, &AgentLinkKeeper::invalidated);
    QSignalSpy interrupted(&keeper, &AgentLinkKeeper::interrupted);
    keeper.connect();
    ASSERT_EQ(versionOver(keeper), "1.0.0");

    // The agent restarts: the old one goes, a new one listens before the client notices.
    server.reset();
    server = std::make_unique<AgentServerRunner>(service, AgentEndpoint::socketPath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return interrupted.count() == 1; }, 5000));
    EXPECT_EQ(opened.count(), 2);
    EXPECT_EQ(versionOver(keeper), "1.0.0");
    EXPECT_EQ(invalidated.count(), 0);
    EXPECT_TRUE(log.contains(LogLevel::info, "xpc", "connexion interrompue — le pair est mort, on repart"));
}

TEST(AgentLinkKeeper, KillingTheAgentMidRequestEndsItWithItsFallbackOnce)
{
    TempHome home;
    QProcess agent;
    agent.start(QStringLiteral(ORVANEL_BIN_DIR "/orvanel-holding-agent"), {});
    QByteArray out;
    const auto printed = [&](const char* line) {
        return QTest::qWaitFor([&] { return (out += agent.readAllStandardOutput()).contains(line); }, 10000);
    };
    ASSERT_TRUE(printed("ready\n"));

    IoThread io;
    AgentLinkKeeper keeper(AgentEndpoint::socketPath(), io.get(), 60s);
    QSignalSpy interrupted(&keeper, &AgentLinkKeeper::interrupted);
    keeper.connect();
    constexpr auto kTimeout = 3000ms;
    QObject caller;
    int ends = 0;
    std::string value;
    QElapsedTimer sinceCall;
    sinceCall.start();
    xpcCall<std::string>(
        XPCBox{keeper.link()}, "fallback", kTimeout,
        [](OrvanelAgentProtocol& proxy, std::function<void(std::string)> reply) {
            proxy.fetchAppsWithReply([reply](std::optional<std::string> bytes) { reply(bytes.value_or("absent")); });
        },
        &caller,
        [&](std::string v) {
            ++ends;
            value = std::move(v);
        });
    ASSERT_TRUE(printed("call 7\n"));  // the agent holds the request

    agent.kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, 5000));
    EXPECT_LT(sinceCall.elapsed(), 3000);  // ended by the broken link, not by its time-out
    EXPECT_EQ(value, "fallback");
    EXPECT_TRUE(QTest::qWaitFor([&] { return interrupted.count() == 1; }, 5000));
    // The time-out still runs out later and must not end the request a second time.
    EXPECT_FALSE(QTest::qWaitFor([&] { return ends > 1; }, static_cast<int>(3500 - sinceCall.elapsed())));
    EXPECT_EQ(ends, 1);
}

}  // namespace
