/*
 * Feeds lsof-style text to the probe in three ways: straight into parse, through shell scripts
 * that stand in for lsof, and through the system's own lsof. The script tests share one temporary
 * folder, in which helpers write a tool and its fixture, hand the tool's path to a probe and read
 * back the files the tool left. Results come either directly from sampleNow or through sample,
 * whose callback needs this thread's event loop to turn and a context object that is still alive.
 * The last test forks a helper process and uses two pipes to keep its socket open exactly while
 * lsof looks.
 */
#include "Account/OrvanelConnectionsProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cerrno>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kHeader = u"COMMAND   PID USER   FD   TYPE DEVICE SIZE/OFF NODE NAME\n"_s;
// The peer is the part after "->" and the state is the word in parentheses; the local address
// before the arrow is not kept, as kHttps below shows.
const QString kIpv4 = u"Orvanel 123 user 25u IPv4 0x0 0t0 TCP 192.168.1.20:51234->203.0.113.10:443 (ESTABLISHED)\n"_s;

struct ParseCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    QString output;
    std::vector<OrvanelConnection> expected;
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsLsofLines) { EXPECT_EQ(OrvanelConnectionsProbe::parse(GetParam().output), GetParam().expected); }

// What parse makes of kIpv4. The state has lost its parentheses and the port stays joined to the
// host.
const OrvanelConnection kHttps{u"Orvanel"_s, u"TCP"_s, u"203.0.113.10:443"_s, u"ESTABLISHED"_s};

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTest,
    testing::Values(
        ParseCase{"HeaderOnly", kHeader, {}}, ParseCase{"Empty", u""_s, {}},
        ParseCase{"Ipv4", kHeader + kIpv4, {kHttps}},
        ParseCase{"Ipv6KeepsBrackets",
                  u"OrvanelAgent 9 u 7u IPv6 0x1 0t0 TCP [2001:db8::5]:50000->[2001:db8::1]:443 (ESTABLISHED)\n"_s,
                  {{u"OrvanelAgent"_s, u"TCP"_s, u"[2001:db8::1]:443"_s, u"ESTABLISHED"_s}}},
        ParseCase{"Ipv6LoopbackSkipped",
                  u"Orvanel 9 u 7u IPv6 0x1 0t0 TCP [::1]:50000->[::1]:8080 (ESTABLISHED)\n"_s + kIpv4,
                  {kHttps}},
        ParseCase{"Ipv4LoopbackSkipped",
                  u"Orvanel 9 u 7u IPv4 0x1 0t0 TCP 127.0.0.1:5000->127.0.0.1:8080 (ESTABLISHED)\n"
                  u"Orvanel 9 u 8u IPv4 0x1 0t0 TCP 10.0.0.2:5000->127.8.9.10:53\n"_s,
                  {}},
        ParseCase{"MappedLoopbackKept",
                  u"Orvanel 9 u 7u IPv6 0x1 0t0 TCP [::ffff:127.0.0.1]:5000->[::ffff:127.0.0.1]:8080 (SYN_SENT)\n"_s,
                  {{u"Orvanel"_s, u"TCP"_s, u"[::ffff:127.0.0.1]:8080"_s, u"SYN_SENT"_s}}},
        ParseCase{"UdpWithoutState",
                  u"Orvanel 9 u 7u IPv4 0x1 0t0 UDP 10.0.0.2:40000->192.0.2.1:53\n"_s,
                  {{u"Orvanel"_s, u"UDP"_s, u"192.0.2.1:53"_s, u""_s}}},
        ParseCase{"ListeningAndShortSkipped",
                  u"Orvanel 9 u 7u IPv4 0x1 0t0 TCP *:8080 (LISTEN)\n"
                  u"Orvanel 9 u 7u IPv4 0x1 0t0 192.168.1.20:51234->203.0.113.10:443\n"_s,
                  {}},
        ParseCase{"EmptyHostSkipped",
                  u"Orvanel 9 u 7u IPv4 0x1 0t0 TCP 10.0.0.2:1-> (CLOSED)\n"
                  u"Orvanel 9 u 7u IPv6 0x1 0t0 TCP [2001:db8::5]:1->[]:443\n"_s,
                  {}},
        ParseCase{"RunsOfSpaces",
                  u"Orvanel   123  user    25u  IPv4 0x0    0t0     TCP   192.168.1.20:51234->203.0.113.10:443 "
                  u"(ESTABLISHED)\n"_s,
                  {kHttps}},
        ParseCase{"DuplicatesKeptInOrder",
                  kIpv4 + u"Orvanel 9 u 7u IPv4 0x1 0t0 UDP 10.0.0.2:40000->192.0.2.1:53\n"_s + kIpv4,
                  {kHttps, {u"Orvanel"_s, u"UDP"_s, u"192.0.2.1:53"_s, u""_s}, kHttps}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrvanelConnection, IdentityJoinsTheFourFields)
{
    EXPECT_EQ(kHttps.id(), u"Orvanel|TCP|203.0.113.10:443|ESTABLISHED"_s);
    // An empty state still leaves its separator, so the identity has three bars whatever the
    // protocol.
    EXPECT_EQ((OrvanelConnection{u"a"_s, u"b"_s, u"c"_s, u""_s}.id()), u"a|b|c|"_s);
    // The state takes part in equality: one connection moving from ESTABLISHED to CLOSE_WAIT
    // counts as a different value.
    OrvanelConnection other = kHttps;
    other.state = u"CLOSE_WAIT"_s;
    EXPECT_NE(other, kHttps);
    // An unavailable result also has an empty list, so only the flag tells "could not look" from
    // "looked and found none".
    EXPECT_FALSE(OrvanelConnectionsResult::unavailable().available);
    EXPECT_TRUE(OrvanelConnectionsResult::unavailable().connections.empty());
}

// Stand-in tools: small shell scripts in a temporary folder, each printing a fixture.
class ProbeRunTest : public testing::Test {
protected:
    // Opening with WriteOnly truncates, so a second call with the same name replaces the script.
    // The file is closed before it is made executable because closing flushes the buffered bytes
    // and Linux refuses to run a file that is still open for writing.
    QString tool(const QString& name, const QByteArray& body)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // The bytes reach the disk when the local QFile is destroyed on return, before a tool can read
    // them.
    QString fixture(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A missing file reads as empty, so a tool that never ran shows up as a failed comparison in
    // the test.
    QByteArray readAll(const QString& name)
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // One sample through the queue, waited for on this thread's event loop.
    static std::optional<OrvanelConnectionsResult> sampled(OrvanelConnectionsProbe& probe, int waitMs = 20000)
    {
        // Lives only as long as this call. Should the wait lapse, a late answer finds its context
        // gone and cannot write into the local result.
        QObject context;
        std::optional<OrvanelConnectionsResult> result;
        probe.sample(&context, [&](OrvanelConnectionsResult r) { result = std::move(r); });
        (void)QTest::qWaitFor([&] { return result.has_value(); }, waitMs);
        // Empty when nothing came within waitMs, which callers keep apart from an answer saying
        // unavailable.
        return result;
    }

    // Made anew for each test, so logs and pid files from one test cannot be read by another.
    QTemporaryDir folder;
};

// Status 1 with nothing printed is a valid "no connections", as lsof also ends with 1 when nothing
// matches. Status 2 or death by a signal makes the result unavailable even though a complete
// listing was printed first.
TEST_F(ProbeRunTest, AcceptedAndRefusedStatuses)
{
    struct Case {
        const char* name;
        QByteArray body;
        OrvanelConnectionsResult expected;
    };
    const QString out = fixture(u"out.txt"_s, (kHeader + kIpv4).toUtf8());
    const std::vector<Case> cases = {
        {"status 1, nothing printed", "exit 1\n", {{}, true}},
        {"status 0 with a listing", "cat '" + out.toUtf8() + "'\n", {{kHttps}, true}},
        {"status 2", "cat '" + out.toUtf8() + "'\nexit 2\n", OrvanelConnectionsResult::unavailable()},
        {"ended by a signal", "cat '" + out.toUtf8() + "'\nkill -KILL $$\n", OrvanelConnectionsResult::unavailable()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path is rewritten on each turn, which works because sampleNow has its result
        // before the next script is written.
        OrvanelConnectionsProbe probe(tool(u"lsof"_s, c.body).toStdString());
        EXPECT_EQ(probe.sampleNow(), c.expected);
    }
}

TEST_F(ProbeRunTest, PassesExactlyItsArguments)
{
    // Writes one argument per line into lsof.args beside the script. Ending with 1 after printing
    // nothing makes the run count as available.
    const QString path = tool(u"lsof"_s, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\nexit 1\n");
    OrvanelConnectionsProbe probe(path.toStdString());
    EXPECT_TRUE(probe.sampleNow().available);
    // The -a matters: lsof otherwise joins its selections with "or" and would list the network
    // files of unrelated programs. With -nP hosts and ports stay numeric.
    EXPECT_EQ(readAll(u"lsof.args"_s), "-i\n-nP\n-a\n-c\nOrvanel\n");
}

TEST_F(ProbeRunTest, MissingToolStartsNothing)
{
    // A name that no system folder holds either, so the lookup of this system's own copy finds nothing.
    OrvanelConnectionsProbe probe(folder.filePath(u"orvanel-no-such-lsof"_s).toStdString());
    const auto result = sampled(probe);
    // Even with no tool to start, the callback must run; a missing answer would fail here and not
    // on the comparison below.
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, OrvanelConnectionsResult::unavailable());
}

TEST_F(ProbeRunTest, StrayByteKeepsTheConnection)
{
    // The byte 0xff is not valid UTF-8 and sits in the USER column, which the result does not use.
    // The literal is split after it because "e" is a hex digit and would otherwise be read as part
    // of the escape.
    const QString out =
        fixture(u"out.txt"_s, "COMMAND PID USER FD TYPE DEVICE SIZE/OFF NODE NAME\n"
                              "Orvanel 123 us\xff"
                              "er 25u IPv4 0x0 0t0 TCP 192.168.1.20:51234->203.0.113.10:443 (ESTABLISHED)\n");
    OrvanelConnectionsProbe probe(tool(u"lsof"_s, "cat '" + out.toUtf8() + "'\n").toStdString());
    EXPECT_EQ(probe.sampleNow(), (OrvanelConnectionsResult{{kHttps}, true}));
}

TEST_F(ProbeRunTest, ChattyErrorStreamDoesNotStall)
{
    const QString out = fixture(u"out.txt"_s, kIpv4.toUtf8());
    // One mebibyte is far more than a Linux pipe holds by default (64 KiB). If the error stream
    // went to a pipe that nobody read, the script would block in head and never reach its listing.
    OrvanelConnectionsProbe probe(
        tool(u"lsof"_s, "head -c 1048576 /dev/zero >&2\ncat '" + out.toUtf8() + "'\n").toStdString(), {20s, 300ms});
    EXPECT_EQ(probe.sampleNow(), (OrvanelConnectionsResult{{kHttps}, true}));
}

TEST_F(ProbeRunTest, EndlessToolIsStoppedAndReaped)
{
    // Ignores SIGTERM, and its sleeping child keeps the output open.
    const QString path = tool(u"lsof"_s, "echo $$ > \"$0.pid\"\ntrap '' TERM\nprintf '" + kIpv4.toUtf8() +
                                             "'\nwhile :; do sleep 1; done\n");
    // With SIGTERM ignored by the script, only a signal that cannot be ignored ends it, so this
    // run covers the step after the polite request.
    OrvanelConnectionsProbe probe(path.toStdString(), {300ms, 100ms});
    const auto result = sampled(probe);
    ASSERT_TRUE(result);
    // The connection printed before the loop is discarded: a run cut short is unavailable, not a
    // partial listing.
    EXPECT_EQ(*result, OrvanelConnectionsResult::unavailable());
    const pid_t pid = readAll(u"lsof.pid"_s).trimmed().toInt();
    // toInt gives 0 for an empty or unreadable file, and kill with pid 0 would address this test's
    // own process group.
    ASSERT_GT(pid, 0);
    errno = 0;
    // Signal 0 only checks that the process exists. It would still succeed on a zombie, so the
    // ESRCH below shows that the tool was waited for as well as ended.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);  // neither running nor left a zombie
}

TEST_F(ProbeRunTest, SamplesRunOneAfterTheOther)
{
    const QString out = fixture(u"out.txt"_s, (kHeader + kIpv4 + kIpv4).toUtf8());
    // Each run logs its start, dawdles so that a second run would overlap it, then logs its end.
    const QString path =
        tool(u"lsof"_s, "echo start >> \"$0.log\"\nsleep 0.2\ncat '" + out.toUtf8() + "'\necho end >> \"$0.log\"\n");
    OrvanelConnectionsProbe probe(path.toStdString(), {20s, 300ms});
    QObject context;
    std::vector<OrvanelConnectionsResult> results;
    // Both samples are asked for before the event loop turns, so the second is queued while the
    // first is still to be answered.
    probe.sample(&context, [&](OrvanelConnectionsResult r) { results.push_back(std::move(r)); });
    probe.sample(&context, [&](OrvanelConnectionsResult r) { results.push_back(std::move(r)); });
    // Twice the 20 s limit, as the two runs follow each other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 2; }, 40000));
    // Overlapping runs would log two starts in a row.
    EXPECT_EQ(readAll(u"lsof.log"_s), "start\nend\nstart\nend\n");
    for (const auto& r : results) EXPECT_EQ(r, (OrvanelConnectionsResult{{kHttps, kHttps}, true}));
}

TEST_F(ProbeRunTest, CallerKeepsTurningDuringASample)
{
    // The tool finishes only once this thread's event loop has answered it: a blocked caller would let it time out.
    const QString out = fixture(u"out.txt"_s, kIpv4.toUtf8());
    const QString go = folder.filePath(u"go"_s);
    const QString started = folder.filePath(u"started"_s);
    const QString path = tool(u"lsof"_s, "touch '" + started.toUtf8() + "'\nwhile [ ! -e '" + go.toUtf8() +
                                             "' ]; do sleep 0.01; done\ncat '" + out.toUtf8() + "'\n");
    OrvanelConnectionsProbe probe(path.toStdString(), {20s, 300ms});
    QTimer answer;
    // Waiting for the started file ties the answer to a running tool: go is created only by a
    // timer tick that falls during the sample.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QFile::exists(started)) QFile(go).open(QIODevice::WriteOnly);
    });
    answer.start(5);
    // Waits longer than the probe's own 20 s, so a blocked event loop ends in an unavailable
    // result to compare and not in a missing one.
    const auto result = sampled(probe, 30000);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (OrvanelConnectionsResult{{kHttps}, true}));
}

TEST_F(ProbeRunTest, GoneCallerGetsNothing)
{
    const QString path = tool(u"lsof"_s, "echo done > \"$0.ran\"\nexit 1\n");
    OrvanelConnectionsProbe probe(path.toStdString());
    bool delivered = false;
    {
        // Destroyed right after the request, before this thread's event loop has turned, so the
        // delivery finds no receiver.
        QObject context;
        probe.sample(&context, [&](OrvanelConnectionsResult) { delivered = true; });
    }
    // A second sample on the same queue comes back after the first one's delivery was posted.
    const auto after = sampled(probe);
    ASSERT_TRUE(after);
    // Runs whatever is still posted to this thread before concluding that nothing was delivered.
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

// With this system's lsof: a helper named like our programs holds a UDP socket connected to a documentation
// address (connecting a UDP socket sends nothing).
TEST(OrvanelConnectionsProbeLive, ListsOwnHelpersConnectedSocket)
{
    // The child reports on ready once its socket is connected, then blocks on hold, so the socket
    // stays open while lsof runs.
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child sticks to system calls and leaves through _exit, so the test program's exit
    // handlers and buffered output are not run twice. It closes its copy of hold's write end,
    // without which its last read would never see the end of the pipe.
    if (child == 0) {
        ::close(ready[0]);
        ::close(hold[1]);
        ::prctl(PR_SET_NAME, "OrvanelSonde");
        // The name set just above has 12 characters, within the 15 that Linux keeps, and begins
        // with the "Orvanel" that the probe passes to -c.
        const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(9);
        ::inet_pton(AF_INET, "192.0.2.1", &to.sin_addr);
        // Connecting a UDP socket only fixes its peer, but it still needs a route, so a machine
        // without a network reports 'n' and the test is skipped.
        const char status = s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &status, 1);
        char c;
        (void)!::read(hold[0], &c, 1);  // until the test closes its end
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    char status = 'n';
    // Since this process closed its own write end, a child that dies before reporting makes read
    // return 0 instead of blocking.
    const bool told = ::read(ready[0], &status, 1) == 1;
    ::close(ready[0]);
    std::optional<OrvanelConnectionsResult> result;
    if (told && status == 'y') result = OrvanelConnectionsProbe().sampleNow();
    ::close(hold[1]);
    ::waitpid(child, nullptr, 0);
    // The child has already been released and reaped at this point, so a failed assertion from
    // here on leaves no process behind.
    ASSERT_TRUE(told);
    if (status != 'y') GTEST_SKIP() << "this machine has no route to 192.0.2.1";
    ASSERT_TRUE(result->available);
    const auto listed = std::find_if(result->connections.begin(), result->connections.end(), [](const auto& c) {
        return c.proto == u"UDP"_s && c.remote == u"192.0.2.1:9"_s && c.state.isEmpty();
    });
    ASSERT_NE(listed, result->connections.end());
    // lsof may shorten the command name to its column, never below our programs' common start.
    EXPECT_TRUE(listed->process.startsWith(u"Orvanel"_s));
    // Together the two checks accept shortened names such as "OrvanelSo" and refuse both "Orvane"
    // and a different program named "OrvanelAgent".
    EXPECT_TRUE(u"OrvanelSonde"_s.startsWith(listed->process));
}

}  // namespace
