#include "XPC/AgentXPCServer.h"

#include "AgentServerRunner.h"
#include "Ipc/AgentEndpoint.h"
#include "OrvanelLog.h"
#include "RawAgentClient.h"
#include "ScriptedAgentService.h"
#include "TempHome.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using S = AgentSelector;

std::string hex(std::string_view spaced) { return toHex(fromHex(spaced)); }

std::size_t byteCount(std::string_view spaced) { return fromHex(spaced).size(); }

// Reads `spaced` worth of bytes and compares them.
void expectBytes(RawAgentClient& client, std::string_view spaced)
{
    const auto got = client.readHex(byteCount(spaced));
    ASSERT_TRUE(got) << "nothing arrived";
    EXPECT_EQ(*got, hex(spaced));
}

TEST(AgentXPCServer, FramesOnTheWireKeepAbsentNullAndEmptyArrayApart)
{
    TempHome home;
    ScriptedAgentService service;
    service.setBytesReply(S::currentMetrics, "null");
    service.setBytesReply(S::fetchApps, "[]");  // fetchDevCockpitState keeps its absent reply
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    ASSERT_TRUE(server.isListening());

    RawAgentClient client(AgentEndpoint::socketPath());
    expectBytes(client, kHelloHex);
    client.sendHex("00000006 02 00000007 01");  // CALL currentMetricsWithReply:, serial 7
    expectBytes(client, "0000000F 04 00000007 03 01 00000004 6E756C6C");
    client.sendHex("00000006 02 00000008 08");  // CALL fetchDevCockpitStateWithReply:
    expectBytes(client, "00000007 04 00000008 03 00");
    client.sendHex("00000006 02 00000009 07");  // CALL fetchAppsWithReply:
    expectBytes(client, "0000000D 04 00000009 03 01 00000002 5B5D");
    client.sendHex("00000006 02 0000000A 05");  // CALL versionWithReply:
    expectBytes(client, "0000000F 04 0000000A 04 00000005 312E302E30");
    client.sendHex("00000006 02 0000000B 0E");  // CALL eraseHistoryWithReply:
    expectBytes(client, "00000007 04 0000000B 05 00");
    // SEND setRetentionDays: 90, then CALL metricsHistoryWithHoursBack: -1 and fetchAIAlertsSince: 86400.5
    client.sendHex("0000000F 03 00000000 0B 01 000000000000005A");
    client.sendHex("0000000F 02 0000000C 02 01 FFFFFFFFFFFFFFFF");
    expectBytes(client, "00000007 04 0000000C 03 00");
    client.sendHex("0000000F 02 0000000D 06 02 40F5180800000000");
    expectBytes(client, "00000007 04 0000000D 03 00");

    const auto calls = service.calls();
    ASSERT_EQ(calls.size(), 7u);  // the version is answered by the server itself
    EXPECT_EQ(calls[4].selector, S::setRetentionDays);
    EXPECT_EQ(calls[4].arguments, std::vector<WireValue>{std::int64_t{90}});
    EXPECT_EQ(calls[5].arguments, std::vector<WireValue>{std::int64_t{-1}});
    EXPECT_EQ(calls[6].arguments, std::vector<WireValue>{86400.5});
}

TEST(AgentXPCServer, TheSocketIsTheOwnersAloneAndGoesWithTheServer)
{
    TempHome home;
    ScriptedAgentService service;
    auto server = std::make_unique<AgentServerRunner>(service, AgentEndpoint::socketPath());
    ASSERT_TRUE(server->isListening());
    struct stat info {};
    ASSERT_EQ(::lstat(AgentEndpoint::socketPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    server.reset();
    EXPECT_FALSE(std::filesystem::exists(AgentEndpoint::socketPath()));
}

TEST(AgentXPCServer, VersionIsAnsweredWhileTheServiceQueueIsBusy)
{
    TempHome home;
    ScriptedAgentService service;
    service.block();
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    RawAgentClient client(AgentEndpoint::socketPath());
    expectBytes(client, kHelloHex);
    client.sendHex("00000006 02 00000001 01");  // queued behind the block
    client.sendHex("00000006 02 00000002 05");
    expectBytes(client, "0000000F 04 00000002 04 00000005 312E302E30");
    service.unblock();
    expectBytes(client, "00000007 04 00000001 03 00");
}

TEST(AgentXPCServer, PeerRunFromAnotherFolderIsClosedUnreadAndUnanswered)
{
    TempHome home;
    LogCapture log;
    QLoggingCategory::setFilterRules(QStringLiteral("com.orvanel.*.debug=true"));
    ScriptedAgentService service;
    AgentServerRunner server(service, AgentEndpoint::socketPath(), std::nullopt, AgentServerRunner::Where::testThread);
    // python3 runs from the system's folder, not from the product's. It sends two CALLs at once and counts what
    // comes back until the agent closes the connection.
    QProcess peer;
    peer.start(QStringLiteral("/usr/bin/python3"), {"-c", R"(
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
s.settimeout(5)
got = b""
try:
    # The agent may close before the CALLs are even written: a broken pipe is that same refusal.
    s.sendall(bytes.fromhex("00000006020000000101" "00000006020000000205"))
    while True:
        chunk = s.recv(4096)
        if not chunk: break
        got += chunk
except (BrokenPipeError, ConnectionResetError):
    pass
print(len(got))
)",
                                                    QString::fromStdString(AgentEndpoint::socketPath().string())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    EXPECT_EQ(peer.readAllStandardOutput().trimmed(), "0");  // not even the HELLO
    EXPECT_EQ(service.callCount(), 0u);
    EXPECT_TRUE(log.contains(LogLevel::debug, "xpc", "Connexion XPC acceptée (signature client conforme au Team ID)"));
    EXPECT_TRUE(log.contains(LogLevel::info, "xpc", "Connexion XPC refusée : exécutable hors du dossier"));
}

// A plain socket to the agent, left unread unless the test reads it: no event loop drains it behind the test.
int connectPlain(const std::filesystem::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    std::copy(name.begin(), name.end(), address.sun_path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads `count` bytes from the plain socket, or fewer when nothing more arrives for a minute.
std::size_t readPlain(int fd, std::size_t count)
{
    std::size_t got = 0;
    std::vector<char> buffer(1 << 16);
    while (got < count) {
        pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
        if (::poll(&ready, 1, 60'000) <= 0) break;
        const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), count - got));
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// A peer that sends its calls and does not read the replies: the agent stops reading its calls once it holds a
// bounded amount for it, serves the others meanwhile, and answers every call once the peer reads.
TEST(AgentXPCServer, APeerThatDoesNotReadCannotMakeTheAgentHoldUnboundedReplies)
{
    TempHome home;
    ScriptedAgentService service;
    constexpr std::size_t kReplyBytes = 64 << 10;
    service.setBytesReply(S::metricsHistory, std::string(kReplyBytes, 'x'));
    service.setBytesReply(S::fetchApps, "[]");
    AgentServerRunner server(service, AgentEndpoint::socketPath());

    const int peer = connectPlain(AgentEndpoint::socketPath());
    ASSERT_GE(peer, 0);
    constexpr std::uint32_t kCalls = 400;
    std::string calls;
    for (std::uint32_t serial = 1; serial <= kCalls; ++serial) {
        char header[9] = {0, 0, 0, 0x0F, 0x02};
        for (int i = 0; i < 4; ++i) header[5 + i] = static_cast<char>(serial >> (24 - 8 * i));
        calls.append(header, sizeof header);
        calls.append(fromHex("02 01 0000000000000001"));  // metricsHistoryWithHoursBack: 1
    }
    ASSERT_EQ(::write(peer, calls.data(), calls.size()), static_cast<ssize_t>(calls.size()));

    // Held up to the bound; a bystander is answered meanwhile, which gives the server its turns to read more.
    const bool filled = QTest::qWaitFor([&] { return server.unsentBytes() > AgentXPCServer::kMaxUnsentBytes; }, 60'000);
    RawAgentClient bystander(AgentEndpoint::socketPath());
    expectBytes(bystander, kHelloHex);
    bystander.sendHex("00000006 02 00000001 07");
    expectBytes(bystander, "0000000D 04 00000001 03 01 00000002 5B5D");
    const std::size_t frameBytes = 15 + kReplyBytes;
    // What the kernel takes off the agent's hands besides, generously.
    const std::size_t kernelBytes = std::size_t{4} << 20;
    const std::size_t mostCalls = (AgentXPCServer::kMaxUnsentBytes + kernelBytes) / frameBytes +
                                  AgentXPCServer::kMaxHistoryCallsInFlight + 2;  // + the bystander's
    EXPECT_TRUE(filled);
    EXPECT_LE(service.callCount(), mostCalls) << "its calls were read on although it took no reply";
    EXPECT_LE(static_cast<std::size_t>(server.unsentBytes()),
              AgentXPCServer::kMaxUnsentBytes + (AgentXPCServer::kMaxHistoryCallsInFlight + 1) * frameBytes);

    // Reading, it gets the HELLO and every reply.
    const std::size_t expected = byteCount(kHelloHex) + kCalls * frameBytes;
    EXPECT_EQ(readPlain(peer, expected), expected);
    EXPECT_EQ(service.callCount(), kCalls + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.unsentBytes() == 0; }, 60'000));
    ::close(peer);
}

// Three peer processes of a hundred connections each send two history calls on every one and read nothing. The
// agent holds no more than its budget of their replies and closes the connections that do not read: only those
// holding a reply they left unread (never one whose greeting the agent had not written out yet), whose calls not
// yet served go with them. Every connection kept has both its calls served, and a client that reads all along is
// answered.
TEST(AgentXPCServer, ThreeHundredSilentClientsAreClosedPastTheBudgetAndAReaderIsStillServed)
{
    // Room for the server's end of every connection, whatever the soft limit this test was started with.
    struct RaisedDescriptorLimit {
        rlimit saved{};
        RaisedDescriptorLimit()
        {
            ::getrlimit(RLIMIT_NOFILE, &saved);
            rlimit raised = saved;
            raised.rlim_cur = std::max<rlim_t>(saved.rlim_cur, std::min<rlim_t>(saved.rlim_max, 4096));
            ::setrlimit(RLIMIT_NOFILE, &raised);
        }
        ~RaisedDescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved); }
    } const descriptors;
    TempHome home;
    LogCapture log;
    ScriptedAgentService service;
    constexpr std::size_t kReplyBytes = 4 << 20;  // larger than what the kernel takes of a connection
    service.setBytesReply(S::metricsHistory, std::string(kReplyBytes, 'x'));
    service.setBytesReply(S::fetchApps, "[]");
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    ASSERT_TRUE(server.isListening());

    constexpr int kPeers = 3;
    constexpr int kConnectionsEach = 100;
    std::vector<std::unique_ptr<QProcess>> peers;
    for (int i = 0; i < kPeers; ++i) {
        auto& peer = peers.emplace_back(std::make_unique<QProcess>());
        peer->start(QStringLiteral(ORVANEL_BIN_DIR "/orvanel-silent-peer"),
                    {QString::fromStdString(AgentEndpoint::socketPath().string()), QString::number(kConnectionsEach),
                     QString::number(i * kConnectionsEach)});
    }
    for (auto& peer : peers) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer->canReadLine(); }, 60'000)) << "peer not started";
        ASSERT_EQ(peer->readLine().trimmed(), "ready");
    }
    const auto readerIsAnswered = [&](std::uint32_t serial) {
        RawAgentClient reader(AgentEndpoint::socketPath());
        EXPECT_EQ(reader.readHex(byteCount(kHelloHex), 60'000), hex(kHelloHex));
        char call[10] = {0, 0, 0, 0x06, 0x02, 0, 0, 0, static_cast<char>(serial), 0x07};  // fetchAppsWithReply:
        reader.sendBytes(std::string(call, sizeof call));
        const auto reply = reader.readHex(byteCount("0000000D 04 00000001 03 01 00000002 5B5D"), 60'000);
        ASSERT_TRUE(reply) << "the reader waits behind the silent clients";
        EXPECT_EQ(reply->substr(18), hex("03 01 00000002 5B5D"));
    };
    readerIsAnswered(1);  // while the silent clients pile up

    constexpr int kConnections = kPeers * kConnectionsEach;
    // The connections the agent has closed, by number, as the peers see them.
    const auto closedConnections = [&]() -> std::optional<std::set<int>> {
        std::set<int> closed;
        for (auto& peer : peers) {
            peer->write("\n");
            if (!QTest::qWaitFor([&] { return peer->canReadLine(); }, 60'000)) return std::nullopt;
            const QList<QByteArray> words = peer->readLine().trimmed().split(' ');
            for (qsizetype i = 1; i < words.size(); ++i) closed.insert(words[i].toInt());
        }
        return closed;
    };
    // How often each of their calls reached the service: those of connection n ask for 2n and 2n + 1 hours back.
    const auto servedCalls = [&] {
        std::vector<int> served(2 * kConnections, 0);
        for (const auto& call : service.calls()) {
            if (call.selector != S::metricsHistory) continue;
            const auto hours = std::get<std::int64_t>(call.arguments.at(0));
            if (hours >= 0 && hours < 2 * kConnections) ++served[static_cast<std::size_t>(hours)];
        }
        return served;
    };
    // Every connection kept has both its calls served; those closed keep what they had been served.
    std::optional<std::set<int>> closed;
    std::vector<int> served;
    const auto unservedKept = [&] {
        std::vector<int> waiting;
        for (int n = 0; n < kConnections; ++n)
            if (!closed->contains(n) && (served[2 * n] == 0 || served[2 * n + 1] == 0)) waiting.push_back(n);
        return waiting;
    };
    // Asked a few times a second: each asking costs the peers and the server turns of their own.
    QElapsedTimer sinceAsked;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (sinceAsked.isValid() && sinceAsked.elapsed() < 200) return false;
            sinceAsked.start();
            closed = closedConnections();
            served = servedCalls();
            return closed && unservedKept().empty();
        },
        300'000))
        << (closed ? unservedKept().size() : 0) << " connections kept without both calls served";
    // The service answers in order: once this reply is in, every history reply has been written or dropped.
    readerIsAnswered(2);

    closed = closedConnections();
    ASSERT_TRUE(closed);
    served = servedCalls();
    EXPECT_EQ(unservedKept(), std::vector<int>{}) << "connections kept with a call never served";
    std::vector<int> closedUnserved, servedTwice;
    for (int n = 0; n < kConnections; ++n) {
        // Closed for not reading: it held the reply of its first call at least.
        if (closed->contains(n) && served[2 * n] == 0) closedUnserved.push_back(n);
        if (served[2 * n] > 1 || served[2 * n + 1] > 1) servedTwice.push_back(n);
    }
    EXPECT_EQ(closedUnserved, std::vector<int>{}) << "connections closed before they held a reply";
    EXPECT_EQ(servedTwice, std::vector<int>{}) << "connections with a call served twice";

    const qint64 frameBytes = 15 + kReplyBytes;
    EXPECT_LE(server.unsentBytes(), AgentXPCServer::kMaxUnsentTotalBytes);
    EXPECT_LE(server.unsentPeakBytes(), AgentXPCServer::kMaxUnsentTotalBytes + frameBytes + (64 << 10));
    // A connection kept holds its two replies but what the kernel took of them.
    const int mostKeptInAll = static_cast<int>(AgentXPCServer::kMaxUnsentTotalBytes / kReplyBytes);
    const int mostKeptEach = static_cast<int>(AgentXPCServer::kMaxUnsentPerPeerBytes / kReplyBytes);
    EXPECT_GE(static_cast<int>(closed->size()), kConnections - mostKeptInAll);
    for (int peer = 0; peer < kPeers; ++peer) {
        const auto first = closed->lower_bound(peer * kConnectionsEach);
        const auto end = closed->lower_bound((peer + 1) * kConnectionsEach);
        EXPECT_GE(std::distance(first, end), kConnectionsEach - mostKeptEach) << "peer " << peer;
    }
    for (auto& peer : peers) peer->closeWriteChannel();
    EXPECT_TRUE(log.contains(LogLevel::error, "xpc", "Connexion XPC fermée : le client ne lit pas ses réponses"));
    for (auto& peer : peers)
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer->state() == QProcess::NotRunning; }, 60'000));
}

// Four history calls run in the service, from four connections; a fifth connection's waits. One of the four is
// closed for a protocol error while its call still runs: its slot stays taken until the service ends that call,
// so the fifth waits on, and is served once the service has answered.
TEST(AgentXPCServer, AClosedConnectionsHistoryCallKeepsItsSlotUntilTheServiceEndsIt)
{
    TempHome home;
    ScriptedAgentService service;
    service.hold(S::metricsHistory);
    service.setBytesReply(S::metricsHistory, "h");
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    ASSERT_TRUE(server.isListening());
    const std::string historyCall = "0000000F 02 00000001 02 01 0000000000000018";  // metricsHistory, 24 h back
    const std::string historyReply = "0000000C 04 00000001 03 01 00000001 68";

    RawAgentClient bystander(AgentEndpoint::socketPath());
    expectBytes(bystander, kHelloHex);
    std::vector<std::unique_ptr<RawAgentClient>> running;
    for (int i = 0; i < AgentXPCServer::kMaxHistoryCallsInFlightTotal; ++i) {
        auto& client = running.emplace_back(std::make_unique<RawAgentClient>(AgentEndpoint::socketPath()));
        expectBytes(*client, kHelloHex);
        client->sendHex(historyCall);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.callCount() == running.size(); }, 10'000));
    RawAgentClient waiting(AgentEndpoint::socketPath());
    expectBytes(waiting, kHelloHex);
    waiting.sendHex(historyCall);

    running.front()->sendHex("00000006 09 00000001 05");  // a frame of no known kind
    ASSERT_TRUE(running.front()->waitUntilClosedByServer());
    // Served after the close was handled: the fifth call would have been handed over by then.
    bystander.sendHex("00000006 02 00000002 05");
    expectBytes(bystander, "0000000F 04 00000002 04 00000005 312E302E30");
    EXPECT_EQ(service.callCount(), running.size()) << "more history calls than the limit ran at once";

    service.releaseHeld();
    for (std::size_t i = 1; i < running.size(); ++i) expectBytes(*running[i], historyReply);
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.callCount() == running.size() + 1; }, 10'000))
        << "the closed connection's slot never came back";
    service.releaseHeld();
    expectBytes(waiting, historyReply);
}

// At the process's descriptor limit a connection is refused with a line that says so, and the agent still
// listens: once descriptors are back, a new client is greeted and served.
TEST(AgentXPCServer, AtTheDescriptorLimitRefusalsSaySoAndTheListenerStays)
{
    TempHome home;
    LogCapture log;
    ScriptedAgentService service;
    service.setBytesReply(S::fetchApps, "[]");
    // On this thread: nothing is accepted until the test lets events run.
    AgentServerRunner server(service, AgentEndpoint::socketPath(), std::nullopt, AgentServerRunner::Where::testThread);
    ASSERT_TRUE(server.isListening());
    std::vector<int> waiting;
    for (int i = 0; i < 6; ++i) waiting.push_back(connectPlain(AgentEndpoint::socketPath()));
    ASSERT_TRUE(std::all_of(waiting.begin(), waiting.end(), [](int fd) { return fd >= 0; }));

    // No descriptor free from the lowest one up: the agent's accept finds none.
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(lowestFree);
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    const rlimit exhausted{static_cast<rlim_t>(lowestFree), saved.rlim_max};
    ::setrlimit(RLIMIT_NOFILE, &exhausted);
    const std::string line = std::string("Connexion XPC refusée : ") + PeerRequirement::kDescriptorsExhausted;
    const bool said = QTest::qWaitFor([&] { return log.contains(LogLevel::error, "xpc", line); }, 10'000);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_TRUE(said);
    // Refused, not left waiting: each waiting client sees its connection closed.
    for (const int fd : waiting) {
        char byte = 0;
        pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
        EXPECT_TRUE(QTest::qWaitFor([&] { return ::poll(&ready, 1, 0) > 0; }, 10'000));
        EXPECT_EQ(::read(fd, &byte, 1), 0);
        ::close(fd);
    }

    RawAgentClient client(AgentEndpoint::socketPath());
    expectBytes(client, kHelloHex);
    client.sendHex("00000006 02 00000001 07");
    expectBytes(client, "0000000D 04 00000001 03 01 00000002 5B5D");
    EXPECT_TRUE(log.contains(LogLevel::info, "xpc", "Connexions XPC de nouveau acceptées après 6 refus"));
}

struct MalformedCase {
    const char* name;
    const char* frames;  // sent after the HELLO was read
};

const MalformedCase kMalformedCases[] = {
    {"length_below_the_header", "00000004 02 000000"},
    {"over_the_read_limit", "00200000 02 00000001 0A 03 01 001FFFF5"},  // 2 MiB announced, a few bytes sent
    {"unknown_kind", "00000006 09 00000001 05"},
    {"hello_from_a_client", "00000006 01 00000000 05"},
    {"reply_from_a_client", "00000007 04 00000001 05 01"},
    {"selector_zero", "00000006 02 00000001 00"},
    {"selector_sixteen", "00000006 02 00000001 10"},
    {"empty_payload", "00000005 02 00000001"},
    {"call_of_a_push", "00000018 02 00000001 09 02 4052800000000000 02 4054000000000000"},
    {"send_of_a_request", "00000006 03 00000000 05"},
    {"float_for_an_integer", "0000000F 02 00000001 02 02 3FF0000000000000"},
    {"integer_for_bytes", "0000000F 03 00000000 0A 01 0000000000000001"},
    {"truncated_integer", "0000000B 02 00000001 02 01 00000001"},
    {"missing_second_argument", "0000000F 03 00000000 09 02 4052800000000000"},
    {"trailing_byte", "00000007 02 00000001 01 00"},
    {"absent_push_buffer", "00000008 03 00000000 0C 03 00"},
    {"bad_presence_byte", "0000000C 03 00000000 0A 03 02 00000000"},
    {"bytes_longer_than_the_frame", "0000000E 03 00000000 0A 03 01 00000010 5B5D"},
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedFrames : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFrames, CloseThatConnectionAndTheAgentKeepsServingOthers)
{
    TempHome home;
    ScriptedAgentService service;
    service.setBytesReply(S::fetchApps, "[]");
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    RawAgentClient bystander(AgentEndpoint::socketPath());
    expectBytes(bystander, kHelloHex);

    RawAgentClient offender(AgentEndpoint::socketPath());
    expectBytes(offender, kHelloHex);
    offender.sendHex(GetParam().frames);
    EXPECT_TRUE(offender.waitUntilClosedByServer());
    EXPECT_EQ(service.callCount(), 0u);

    bystander.sendHex("00000006 02 00000001 07");
    expectBytes(bystander, "0000000D 04 00000001 03 01 00000002 5B5D");
}

INSTANTIATE_TEST_SUITE_P(Frames, MalformedFrames, testing::ValuesIn(kMalformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
