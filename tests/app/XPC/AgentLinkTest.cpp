#include "XPC/AgentLink.h"

#include "AgentServerRunner.h"
#include "Ipc/AgentEndpoint.h"
#include "LinkTestSupport.h"
#include "ScriptedAgentService.h"
#include "TempHome.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using S = AgentSelector;
using Strings = std::vector<std::string>;

std::string shown(const std::optional<std::string>& bytes) { return bytes ? "bytes " + *bytes : "absent"; }

// A link to the agent's socket on its own I/O thread; its two handlers and the calls made through call() report
// into one record. Made after the test's TempHome.
struct WatchedLink {
    WatchedLink()
    {
        link->setInvalidationHandler([this] { record.add("invalidated"); });
        link->setInterruptionHandler([this] { record.add("interrupted"); });
    }
    void call(const std::string& name)
    {
        link->call(
            S::currentMetrics, {}, [this, name](WireValue) { record.add(name + " reply"); },
            [this, name] { record.add(name + " error"); });
    }
    bool waitForEvents(std::size_t count)
    {
        return QTest::qWaitFor([&] { return record.size() == count; }, 5000);
    }

    IoThread io;
    std::shared_ptr<AgentLink> link = AgentLink::create(AgentEndpoint::socketPath(), io.get());
    EventRecord record;
};

TEST(AgentLink, EveryMessageCrossesWithItsArgumentsAndRepliesStayDistinct)
{
    TempHome home;
    ScriptedAgentService service;
    service.setBytesReply(S::currentMetrics, "null");
    service.setBytesReply(S::metricsHistory, R"([{"cpu":1}])");
    service.setBytesReply(S::fetchApps, "[]");
    service.setBytesReply(S::forensicSummary, "{}");
    service.setEraseReply(true);
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    IoThread io;
    const auto link = AgentLink::create(AgentEndpoint::socketPath(), io.get());
    link->resume();
    const auto proxy = link->remoteObjectProxy([] { ADD_FAILURE() << "no call may fail"; });

    EventRecord replies;
    const auto bytesTo = [&replies](std::string name) {
        return [&replies, name](std::optional<std::string> b) { replies.add(name + ": " + shown(b)); };
    };
    proxy->currentMetricsWithReply(bytesTo("currentMetrics"));
    proxy->metricsHistoryWithHoursBack(24, bytesTo("metricsHistory"));
    proxy->metricsAggregateWithDaysBack(-3, bytesTo("metricsAggregate"));
    proxy->healthScoreWithReply(bytesTo("healthScore"));
    proxy->versionWithReply([&replies](std::string text) { replies.add("version: " + text); });
    proxy->fetchAIAlertsSince(1'700'000'000.5, bytesTo("fetchAIAlerts"));
    proxy->fetchAppsWithReply(bytesTo("fetchApps"));
    proxy->fetchDevCockpitStateWithReply(bytesTo("fetchDevCockpitState"));
    proxy->reportTemperatureWithAvgC(71.5, 78.0);
    proxy->reportTopProcesses("[]");
    proxy->setRetentionDays(90);
    proxy->setAlertThresholds(R"({"temperatureCriticalC":95,"diskFreeWarningPercent":10})");
    proxy->topProcessesWithDaysBack(7, bytesTo("topProcesses"));
    proxy->eraseHistoryWithReply(
        [&replies](bool ok) { replies.add(ok ? "eraseHistory: true" : "eraseHistory: false"); });
    proxy->forensicSummaryWithStartTimestamp(1'700'000'000, 1'700'003'600, bytesTo("forensicSummary"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return replies.size() == 11; }, 5000));
    Strings got = replies.events();
    std::sort(got.begin(), got.end());  // the version is answered at once, the others from the service's queue
    EXPECT_EQ(got, (Strings{"currentMetrics: bytes null", "eraseHistory: true", "fetchAIAlerts: absent",
                            "fetchApps: bytes []", "fetchDevCockpitState: absent", "forensicSummary: bytes {}",
                            "healthScore: absent", "metricsAggregate: absent", R"(metricsHistory: bytes [{"cpu":1}])",
                            "topProcesses: absent", "version: 1.0.0"}));

    const auto calls = service.calls();
    ASSERT_EQ(calls.size(), 14u);
    std::vector<ScriptedAgentService::Call> expected = {
        {S::currentMetrics, {}},
        {S::metricsHistory, {std::int64_t{24}}},
        {S::metricsAggregate, {std::int64_t{-3}}},
        {S::healthScore, {}},
        {S::fetchAIAlerts, {1'700'000'000.5}},
        {S::fetchApps, {}},
        {S::fetchDevCockpitState, {}},
        {S::reportTemperature, {71.5, 78.0}},
        {S::reportTopProcesses, {wireBytes("[]")}},
        {S::setRetentionDays, {std::int64_t{90}}},
        {S::setAlertThresholds, {wireBytes(R"({"temperatureCriticalC":95,"diskFreeWarningPercent":10})")}},
        {S::topProcesses, {std::int64_t{7}}},
        {S::eraseHistory, {}},
        {S::forensicSummary, {1'700'000'000.0, 1'700'003'600.0}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].selector, expected[i].selector) << "call " << i;
        EXPECT_EQ(calls[i].arguments, expected[i].arguments) << "call " << i;
    }
}

TEST(AgentLink, RefusedPeerEndsEachPendingCallWithItsErrorInOrderThenInvalidates)
{
    TempHome home;
    ScriptedAgentService service;
    AgentServerRunner server(service, AgentEndpoint::socketPath(), PeerRequirement(::geteuid(), "/opt/elsewhere"));
    WatchedLink watched;
    for (const char* name : {"first", "second", "third"}) watched.call(name);
    watched.link->send(S::setRetentionDays, {std::int64_t{30}});
    watched.link->resume();

    ASSERT_TRUE(watched.waitForEvents(4));
    EXPECT_EQ(watched.record.events(), (Strings{"first error", "second error", "third error", "invalidated"}));
    EXPECT_EQ(service.callCount(), 0u);

    // A dead link ends later calls at once, on the caller's thread, and drops one-way messages.
    watched.call("late");
    EXPECT_EQ(watched.record.events().back(), "late error");
    watched.link->send(S::setRetentionDays, {std::int64_t{30}});
    EXPECT_EQ(watched.record.size(), 5u);
}

TEST(AgentLink, NoAgentListeningIsAnInvalidation)
{
    TempHome home;
    WatchedLink watched;
    watched.call("call");
    watched.link->resume();
    ASSERT_TRUE(watched.waitForEvents(2));
    EXPECT_EQ(watched.record.events(), (Strings{"call error", "invalidated"}));
}

TEST(AgentLink, AgentGoneAfterServingIsAnInterruptionAfterThePendingCallsEnd)
{
    TempHome home;
    ScriptedAgentService service;
    service.hold(S::currentMetrics);
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    WatchedLink watched;
    watched.link->resume();
    watched.call("first");
    watched.call("second");
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.callCount() == 2; }, 5000));

    server.stop();
    ASSERT_TRUE(watched.waitForEvents(3));
    EXPECT_EQ(watched.record.events(), (Strings{"first error", "second error", "interrupted"}));
}

TEST(AgentLink, OwnersInvalidateEndsPendingCallsAtOnceWithoutRemovedHandlers)
{
    TempHome home;
    ScriptedAgentService service;
    service.hold(S::currentMetrics);
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    WatchedLink watched;
    watched.link->resume();
    watched.call("call");
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.callCount() == 1; }, 5000));

    watched.link->setInvalidationHandler({});
    watched.link->invalidate();
    // On this thread, before invalidate() returns; neither the removed invalidation handler nor the still
    // installed interruption handler reports the end the owner asked for.
    EXPECT_EQ(watched.record.events(), Strings{"call error"});
}

// A python3 listener that plays a server of another user, in two ways.
constexpr const char* kForeignServer = R"(
import os, socket, sys
path, mode = sys.argv[1], sys.argv[2]
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(path)
if mode == "socket-file-of-another-user":
    os.chown(path, 65534, 65534)
else:
    os.setgid(65534)
    os.setuid(65534)
s.listen(1)
print("ready", flush=True)
c, _ = s.accept()
c.settimeout(5)
got = b""
try:
    while True:
        chunk = c.recv(4096)
        if not chunk: break
        got += chunk
except (socket.timeout, ConnectionResetError):
    pass
print(len(got), flush=True)
)";

class ForeignServer : public testing::TestWithParam<const char*> {};

TEST_P(ForeignServer, IsRefusedBeforeAnythingIsSent)
{
    if (::geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
    TempHome home;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {"-c", kForeignServer, QString::fromStdString(AgentEndpoint::socketPath().string()), GetParam()});
    QByteArray out;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (out += python.readAllStandardOutput()).contains("ready\n"); }, 10000));

    WatchedLink watched;
    watched.call("call");
    watched.link->resume();
    ASSERT_TRUE(watched.waitForEvents(2));
    EXPECT_EQ(watched.record.events(), (Strings{"call error", "invalidated"}));

    if (std::string_view(GetParam()) == "listener-of-another-user") {
        // The link connected, saw who listens, and left without writing a byte.
        ASSERT_TRUE(QTest::qWaitFor([&] { return python.state() == QProcess::NotRunning; }, 10000));
        out += python.readAllStandardOutput();
        EXPECT_EQ(out, "ready\n0\n");
    } else {
        python.kill();
        python.waitForFinished(5000);
        EXPECT_EQ(out + python.readAllStandardOutput(), "ready\n");  // never even connected
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ForeignServer,
                         testing::Values("socket-file-of-another-user", "listener-of-another-user"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A python3 agent that says HELLO (or not) and answers the client's first call with the given bytes.
constexpr const char* kScriptedServer = R"(
import socket, sys
path, answer = sys.argv[1], bytes.fromhex(sys.argv[2])
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(path)
s.listen(1)
print("ready", flush=True)
c, _ = s.accept()
c.settimeout(5)
got = b""
while len(got) < 10:
    got += c.recv(4096)
c.sendall(answer)
try:
    while c.recv(4096):
        pass
except (socket.timeout, ConnectionResetError):
    pass
)";

struct AgentFault {
    const char* name;
    const char* answer;  // hexadecimal
    const char* reason;
};

void PrintTo(const AgentFault& c, std::ostream* out) { *out << c.name; }

#define HELLO "00000024 01 00000000 4F52564E 0001 00000015 636F6D2E6F7276616E656C2E6167656E742E787063"
const AgentFault kAgentFaults[] = {
    {"reply_over_the_clients_limit", HELLO "10000001 04 00000001 03 01", "interrupted"},
    {"reply_for_an_unknown_serial", HELLO "00000007 04 00000009 03 00", "interrupted"},
    {"reply_of_another_type", HELLO "0000000F 04 00000001 04 00000005 312E302E30", "interrupted"},
    {"second_hello", HELLO HELLO, "interrupted"},
    {"call_from_the_agent", HELLO "00000006 02 00000001 05", "interrupted"},
    {"reply_before_hello", "00000007 04 00000001 03 00", "invalidated"},
    {"hello_of_another_service",
     "00000024 01 00000000 4F52564E 0001 00000015 636F6D2E6F7276616E656C2E6167656E742E787058", "invalidated"},
    {"hello_of_another_version",
     "00000024 01 00000000 4F52564E 0002 00000015 636F6D2E6F7276616E656C2E6167656E742E787063", "invalidated"},
};
#undef HELLO

class MisbehavingAgent : public testing::TestWithParam<AgentFault> {};

TEST_P(MisbehavingAgent, EndsThePendingCallThenTheLinkForTheRightReason)
{
    TempHome home;
    QString answer = QString::fromLatin1(GetParam().answer);
    answer.remove(' ');
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {"-c", kScriptedServer, QString::fromStdString(AgentEndpoint::socketPath().string()), answer});
    QByteArray out;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (out += python.readAllStandardOutput()).contains("ready\n"); }, 10000));

    WatchedLink watched;
    watched.call("call");
    watched.link->resume();
    ASSERT_TRUE(watched.waitForEvents(2));
    EXPECT_EQ(watched.record.events(), (Strings{"call error", GetParam().reason}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return python.state() == QProcess::NotRunning; }, 10000));  // link closed
}

INSTANTIATE_TEST_SUITE_P(Faults, MisbehavingAgent, testing::ValuesIn(kAgentFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
