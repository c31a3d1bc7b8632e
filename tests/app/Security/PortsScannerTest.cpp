/*
 * Checks how open internet sockets become the sorted, merged and capped list of connections, from
 * two sources: lsof's text through parse, and the kernel's socket tables through records. Fake
 * runners and fake socket lists drive scan, so the cap of 200, the total and the difference
 * between an empty and an unreadable result can be tested without the machine's real state. Live
 * tests then open real sockets in this process and look for them in the output of the installed
 * lsof. The last of them requires both sources to give identical records.
 */
#include "Commands/ProcessCommandRunner.h"
#include "Commands/SystemCommandRunner.h"
#include "FakeCommandRunner.h"
#include "FakeInternetSockets.h"
#include "OwnSockets.h"
#include "Proc/KernelFiles.h"
#include "Security/PortsScanner.h"

#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = PortConnection::Kind;

namespace {

// The fake runner's replies are registered under this exact argument list. -n and -P keep
// addresses and ports numeric, and -F makes lsof print one field per line behind a letter: p for
// pid, c for command, P for protocol, n for the address.
const std::vector<std::string> kLsofArgv = {"/usr/bin/lsof", "-i", "-nP", "-FpcPn"};

// An id joins the pid, L or E, the port or remote end, and the protocol, so comparing id lists
// checks which rows survive, how they merge and their order in one step.
QStringList ids(const std::vector<PortConnection>& records)
{
    QStringList out;
    for (const auto& r : records) out.append(r.id);
    return out;
}

// ---- parse(lsof:) ----------------------------------------------------------------------------------------------

struct ParseCase {
    const char* name;
    QString lsof;
    QStringList ids;  // in the order parse returns them
};

const ParseCase kParseCases[] = {
    {"established_tcp",
     u"p812\ncSafari\nPtcp\nn192.168.1.20:50512->17.253.144.10:443\n"_s,
     {u"812-E-17.253.144.10:443-TCP"_s}},
    {"loopback_link_local_and_wildcards_dropped",
     u"p7\nccupsd\nPTCP\nn[::1]:631\nn127.0.0.1:5000\nn[fe80::1%lo0]:7000\nn*:*\n"_s,
     {}},
    {"established_to_local_remotes_dropped",
     u"p7\ncx\nPTCP\nn10.0.0.2:4000->127.0.0.1:80\nn[::1]:4001->[::1]:80\nn[fe80::2]:4002->[fe80::1%eth0]:80\n"
     u"n10.0.0.2:4003->*:80\nn10.0.0.2:4004->:80\n"_s,
     {}},
    {"udp_wildcard_is_listening", u"p9\ncavahi-daemon\nPUDP\nn*:5353\n"_s, {u"9-L-5353-UDP"_s}},
    {"ipv6_established",
     u"p5\nccurl\nPTCP\nn[2001:db8::1]:443->[2001:db8::2]:51000\n"_s,
     {u"5-E-2001:db8::2:51000-TCP"_s}},
    {"two_local_ports_one_row",
     u"p3\ncfirefox-esr\nPTCP\nn10.0.0.2:50001->8.8.8.8:443\nn10.0.0.2:50002->8.8.8.8:443\n"_s,
     {u"3-E-8.8.8.8:443-TCP"_s}},
    {"same_port_over_ipv4_and_ipv6_one_row",
     u"p412\ncserveur\nPTCP\nn*:5000\nn[::]:5000\nPUDP\nn*:5000\n"_s,
     {u"412-L-5000-TCP"_s, u"412-L-5000-UDP"_s}},
    {"address_before_any_pid", u"n*:8080\n"_s, {u"0-L-8080-TCP"_s}},
    {"sorted_listening_then_established_each_by_port",
     u"p1\ncA\nPTCP\nn10.0.0.2:6000->8.8.8.8:443\nn*:9000\np2\ncB\nn10.0.0.3:5000->8.8.4.4:443\nn*:22\n"
     u"n10.0.0.3:5000->1.1.1.1:443\n"_s,
     {u"2-L-22-TCP"_s, u"1-L-9000-TCP"_s, u"2-E-8.8.4.4:443-TCP"_s, u"2-E-1.1.1.1:443-TCP"_s,
      u"1-E-8.8.8.8:443-TCP"_s}},
    {"lsof_warnings_and_descriptor_lines_ignored",
     u"lsof: WARNING: can't stat() fuse.gvfsd-fuse file system /run/user/1000/gvfs\n"
     u"      Output information may be incomplete.\np44\ncsshd\nf3\nPTCP\nn*:22\n"_s,
     {u"44-L-22-TCP"_s}},
    {"listening_port_not_a_number_dropped", u"p2\ncx\nPTCP\nn*:80x\nn*:\nn[::]:0\nn[::]\nn*:-80\n"_s, {}},
    {"lines_without_a_value", u"p\nc\nP\nn\n\n\nn*:443\n"_s, {u"0-L-443-"_s}},
    {"pid_not_a_number_is_zero",
     u"p12ab\ncx\nPTCP\nn*:81\np99999999999\nn*:82\n"_s,
     {u"0-L-81-TCP"_s, u"0-L-82-TCP"_s}},
    {"bracket_without_close_is_kept_whole",
     u"p6\ncx\nPTCP\nn[::1:80\nn10.0.0.2:5->[2001:db8::9\n"_s,
     {u"6-E-[2001:db8::9:0-TCP"_s}},
    {"three_pieces_read_as_one_listening_address", u"p8\ncx\nPTCP\nn*:70->a->b\n"_s, {}},
};

class Parse : public testing::TestWithParam<ParseCase> {};

TEST_P(Parse, RecordsInOrder) { EXPECT_EQ(ids(PortsScanner::parse(GetParam().lsof)), GetParam().ids); }

INSTANTIATE_TEST_SUITE_P(LsofOutputs, Parse, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares the whole record, so a field that parse fills wrongly shows up even if the id is right.
// The input's lower-case "tcp" must come out as "TCP".
TEST(PortsScannerParse, EstablishedRecordCarriesBothEnds)
{
    const auto records = PortsScanner::parse(u"p812\ncSafari\nPtcp\nn192.168.1.20:50512->17.253.144.10:443\n"_s);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (PortConnection{.id = u"812-E-17.253.144.10:443-TCP"_s,
                                          .pid = 812,
                                          .processName = u"Safari"_s,
                                          .proto = u"TCP"_s,
                                          .kind = Kind::established,
                                          .localPort = 50512,
                                          .remoteIP = u"17.253.144.10"_s,
                                          .remotePort = 443}));
}

TEST(PortsScannerParse, Ipv6RemoteLosesItsBrackets)
{
    const auto records = PortsScanner::parse(u"p5\ncx\nPTCP\nn[2001:db8::1]:443->[2001:db8::2]:51000\n"_s);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].remoteIP, u"2001:db8::2"_s);
    EXPECT_EQ(records[0].remotePort, 51000);
    // 443 is the local port here: the side before the arrow is this machine's, whatever the port
    // number suggests.
    EXPECT_EQ(records[0].localPort, 443);
}

TEST(PortsScannerParse, ListeningRecordHasNoRemoteEnd)
{
    const auto records = PortsScanner::parse(u"p9\ncavahi-daemon\nPudp\nn*:5353\n"_s);
    ASSERT_EQ(records.size(), 1u);
    // The remote fields are left at their defaults here, so the comparison also fails if parse
    // puts something in them for a listening row.
    EXPECT_EQ(records[0], (PortConnection{.id = u"9-L-5353-UDP"_s,
                                          .pid = 9,
                                          .processName = u"avahi-daemon"_s,
                                          .proto = u"UDP"_s,
                                          .kind = Kind::listening,
                                          .localPort = 5353}));
}

TEST(PortsScannerParse, ProcessNameFallsBackToPidAndSurvivesANewPid)
{
    // Before any command line the row is named after its pid; a new "p" line keeps the previous command.
    const auto records = PortsScanner::parse(u"n*:8080\np10\ncserveur\nn*:80\np11\nn*:81\n"_s);
    // Rows are sorted by port, 80, 81, 8080, so the first input line, read before any pid, ends up
    // last. Port 81 belongs to pid 11, which has no command line of its own and keeps the name
    // given under pid 10.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].processName, u"serveur"_s);
    EXPECT_EQ(records[0].pid, 10);
    EXPECT_EQ(records[1].processName, u"serveur"_s);
    EXPECT_EQ(records[1].pid, 11);
    EXPECT_EQ(records[2].processName, u"Programme non identifié"_s);  // no owner seen: no process numbered 0
    EXPECT_EQ(records[2].pid, 0);
}

TEST(PortsScannerParse, RawValuesOfKinds)
{
    EXPECT_EQ(PortConnection::rawValue(Kind::listening), u"listening"_s);
    EXPECT_EQ(PortConnection::rawValue(Kind::established), u"established"_s);
}

// ---- splitHostPort ---------------------------------------------------------------------------------------------

struct SplitCase {
    const char* name;
    QString endpoint;
    QString host;
    int port;
};

// Port 0 stands for a missing, starred, malformed or overflowing port, while the host is still
// returned: "*:99999999999" gives "*" and 0. Brackets are removed only as a pair; "[::1:631" has
// no closing one, so the text stays whole instead of being cut at one of the address's own colons.
const SplitCase kSplitCases[] = {
    {"ipv4", u"192.168.1.20:50512"_s, u"192.168.1.20"_s, 50512},
    {"ipv6_in_brackets", u"[2001:db8::2]:51000"_s, u"2001:db8::2"_s, 51000},
    {"scoped_ipv6", u"[fe80::1%lo0]:7000"_s, u"fe80::1%lo0"_s, 7000},
    {"wildcards", u"*:*"_s, u"*"_s, 0},
    {"open_bracket_without_close", u"[::1:631"_s, u"[::1:631"_s, 0},
    {"brackets_without_port", u"[::1]"_s, u"::1"_s, 0},
    {"brackets_then_empty_port", u"[::1]:"_s, u"::1"_s, 0},
    {"brackets_then_no_colon", u"[::1]x631"_s, u"::1"_s, 0},
    {"no_colon", u"mon-serveur"_s, u"mon-serveur"_s, 0},
    {"port_with_letters", u"*:80x"_s, u"*"_s, 0},
    {"port_too_large_for_an_int", u"*:99999999999"_s, u"*"_s, 0},
    {"empty_host", u":443"_s, u""_s, 443},
    {"empty_text", u""_s, u""_s, 0},
};

class SplitHostPort : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitHostPort, HostAndPort)
{
    const auto [host, port] = PortsScanner::splitHostPort(GetParam().endpoint);
    EXPECT_EQ(host, GetParam().host);
    EXPECT_EQ(port, GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(Endpoints, SplitHostPort, testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- scan() over a replayed lsof -------------------------------------------------------------------------------

TEST(PortsScannerScan, RunsLsofOnceWithItsArgumentsOnOnePipeUnderTheTimeOut)
{
    FakeCommandRunner tool;
    tool.reply(kLsofArgv, "p44\ncsshd\nPTCP\nn*:22\n");
    // SystemCommandRunner wraps the fake, so the call recorded below has been through the same
    // layer that scan uses with real tools.
    const PortsReport report = PortsScanner::scan(SystemCommandRunner(tool));
    EXPECT_TRUE(report.readable);
    EXPECT_EQ(ids(report.connections), QStringList{u"44-L-22-TCP"_s});
    const auto calls = tool.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argv, kLsofArgv);
    // With merged streams lsof's warnings arrive in the same text as its fields, which is why
    // parse has to skip lines such as "lsof: WARNING".
    EXPECT_EQ(calls[0].streams, OutputStreams::merged);
    EXPECT_EQ(calls[0].timeout, kDefaultToolTimeout);
}

TEST(PortsScannerScan, KeepsTheFirst200OfTheSortedListAndCountsAll)
{
    // 125 listening and 125 established records, each kind written in descending port order.
    std::string lsof = "p70\ncserveur\nPTCP\n";
    // Counting down makes the input order the reverse of the expected one, so the checks below
    // fail if the list is cut before it is sorted.
    for (int i = 125; i >= 1; --i) {
        lsof += "n*:" + std::to_string(1000 + i) + "\n";
        // The remote address has to change with i. With a fixed one all 125 connections would
        // share an id and merge into a single row, because the local port is not part of it.
        lsof += "n10.0.0.2:" + std::to_string(40000 + i) + "->8.8.8." + std::to_string(i) + ":443\n";
    }
    FakeCommandRunner tool;
    tool.reply(kLsofArgv, lsof);
    const PortsReport report = PortsScanner::scan(SystemCommandRunner(tool));
    EXPECT_TRUE(report.readable);
    // The total is counted after merging but before the cap, so it stays 250 while 200 rows are
    // returned.
    EXPECT_EQ(report.total, 250);
    ASSERT_EQ(report.connections.size(), 200u);
    EXPECT_EQ(report.connections[0].localPort, 1001);
    EXPECT_EQ(report.connections[124].localPort, 1125);
    EXPECT_EQ(report.connections[124].kind, Kind::listening);
    // Indexes 0 to 124 hold the listening ports 1001 to 1125. The 75 places left go to established
    // rows, from local port 40001 at index 125 to 40075 at index 199.
    EXPECT_EQ(report.connections[125].localPort, 40001);
    EXPECT_EQ(report.connections[125].kind, Kind::established);
    EXPECT_EQ(report.connections[199].localPort, 40075);
}

TEST(PortsScannerScan, ExitStatusIsNotConsulted)
{
    FakeCommandRunner tool;
    // The last argument is the exit status. lsof can end with 1 although it has printed usable
    // rows, so the output decides.
    tool.reply(kLsofArgv, "p44\ncsshd\nPTCP\nn*:22\n", 1);
    EXPECT_EQ(PortsScanner::scan(SystemCommandRunner(tool)).total, 1);
}

TEST(PortsScannerScan, OnlyDroppedLinesGiveAReadableEmptyReport)
{
    FakeCommandRunner tool;
    tool.reply(kLsofArgv, "p7\nccupsd\nPTCP\nn[::1]:631\nn127.0.0.1:5000\n");
    const PortsReport report = PortsScanner::scan(SystemCommandRunner(tool));
    // A run whose rows were all filtered out is still a successful reading, unlike
    // PortsReport::empty(), which is marked unreadable.
    EXPECT_EQ(report, (PortsReport{.connections = {}, .readable = true, .total = 0}));
}

struct UnreadableCase {
    const char* name;
    // When false, no reply is registered and the fake runner has nothing to give for lsof; the
    // reply field is then ignored.
    bool replies;
    FakeCommandRunner::Reply reply;
};

// The string in not_utf8 is split after \xfe because the "d" that follows is a hex digit and would
// otherwise be read as part of the escape. The timed_out row carries output that would parse well,
// so its duration alone must cause the refusal; 11 s has to stay above kDefaultToolTimeout for
// that.
const UnreadableCase kUnreadableCases[] = {
    {"no_output", true, {.out = ""}},
    {"tool_missing", false, {}},
    {"not_utf8",
     true,
     {.out = "p44\ncss\xff\xfe"
             "d\nPTCP\nn*:22\n"}},
    // A hung lsof is stopped by the runner; what it printed before must not pass for the whole list.
    {"timed_out", true, {.out = "p44\ncsshd\nPTCP\nn*:22\n", .duration = 11s}},
};

class Unreadable : public testing::TestWithParam<UnreadableCase> {};

TEST_P(Unreadable, GivesTheUnreadableReport)
{
    FakeCommandRunner tool;
    if (GetParam().replies) tool.reply(kLsofArgv, GetParam().reply);
    EXPECT_EQ(PortsScanner::scan(SystemCommandRunner(tool)), PortsReport::empty());
    // Gives the comparison above its meaning: if empty() were readable, a failed run could pass
    // for a machine with no open ports.
    EXPECT_FALSE(PortsReport::empty().readable);
}

INSTANTIATE_TEST_SUITE_P(LsofFailures, Unreadable, testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- this machine's lsof ---------------------------------------------------------------------------------------

// A TCP socket listening on an address of this machine, on a port the kernel picks; closed with the test.
class Listener {
public:
    // Takes the address in host byte order, as the INADDR_ constants are given. A constructor
    // can't use GoogleTest's ASSERT macros, so failure leaves m_port at 0 and the test must check
    // port() before relying on the socket.
    explicit Listener(in_addr_t address)
    {
        // SOCK_CLOEXEC keeps the descriptor from being passed on to programs this process starts,
        // lsof included.
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zeroing also sets sin_port to 0, which asks the kernel to choose a free port.
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(address);
        socklen_t length = sizeof where;
        // The order matters: bind fixes the port, listen makes the socket show up as listening,
        // and getsockname then writes the chosen port back into where. The chain stops at the
        // first failure.
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
            ::listen(m_fd, 4) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&where), &length) != 0)
            return;
        m_port = ntohs(where.sin_port);
    }
    ~Listener()
    {
        // m_fd is set before bind is tried, so the descriptor is closed even when the constructor
        // gave up half way.
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would close the same descriptor a second time, possibly after the number had been
    // given to another file.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

TEST(PortsScannerLive, SeesOwnListenerOnEveryAddressButNotOnLoopback)
{
    ASSERT_TRUE(ProcessCommandRunner::locateTool(PortsScanner::kLsofPath)) << "lsof is not installed";
    const Listener open(INADDR_ANY);
    const Listener loopback(INADDR_LOOPBACK);
    // Port 0 means the listener could not be set up; without this check the counts below would
    // search for a port that was never opened.
    ASSERT_GT(open.port(), 0);
    ASSERT_GT(loopback.port(), 0);

    // Parsed without the cap: on a busy machine more than 200 rows may sort before this one.
    const QString output = PortsScanner::runLsof(SystemCommandRunner());
    ASSERT_FALSE(output.isEmpty());
    const auto records = PortsScanner::parse(output);
    const std::int32_t self = ::getpid();
    // Counts matches rather than looking for one, so a duplicated row fails too. Filtering by pid
    // keeps other programs on the same port out of the count.
    const auto ours = [&](int port) {
        return std::count_if(records.begin(), records.end(),
                             [&](const PortConnection& r) { return r.pid == self && r.localPort == port; });
    };
    EXPECT_EQ(ours(open.port()), 1);
    EXPECT_EQ(ours(loopback.port()), 0);

    const auto row = std::find_if(records.begin(), records.end(),
                                  [&](const PortConnection& r) { return r.pid == self && r.localPort == open.port(); });
    // Must be fatal, because the lines below dereference row.
    ASSERT_NE(row, records.end());
    const auto comm = KernelFiles::readLine("/proc/self/comm");  // the kernel's 15-byte name, as lsof gives it
    ASSERT_TRUE(comm);
    EXPECT_EQ(row->processName, QString::fromStdString(*comm));
    EXPECT_EQ(row->proto, u"TCP"_s);
    EXPECT_EQ(row->kind, Kind::listening);
    // Checks readability alone, since the capped list may leave this process's row out.
    EXPECT_TRUE(PortsScanner::scan().readable);
}

// ---- records(sockets:) -----------------------------------------------------------------------------------------

constexpr auto tcp = SocketProtocol::tcp;
constexpr auto udp = SocketProtocol::udp;

struct SocketsCase {
    const char* name;
    std::vector<OpenSocket> sockets;
    QStringList ids;  // in the order records returns them
};

// The test parameters are indexes into this table. The static is built on the first call and stays
// in place, so the generator, the test body and the naming function all refer to the same rows.
const std::vector<SocketsCase>& socketsCases()
{
    static const std::vector<SocketsCase> cases = {
        {"established_tcp",
         {openSocket(tcp, 812, "Safari", "192.168.1.20", 50512, "17.253.144.10", 443)},
         {u"812-E-17.253.144.10:443-TCP"_s}},
        {"loopback_link_local_and_mapped_loopback_listeners_dropped",
         {openSocket(tcp, 7, "cupsd", "::1", 631), openSocket(tcp, 7, "cupsd", "127.0.0.1", 5000),
          openSocket(tcp, 7, "cupsd", "fe80::1", 7000), openSocket(tcp, 7, "cupsd", "::ffff:127.0.0.1", 8000)},
         {}},
        {"established_to_local_remotes_dropped",
         {openSocket(tcp, 7, "x", "10.0.0.2", 4000, "127.0.0.1", 80), openSocket(tcp, 7, "x", "::1", 4001, "::1", 80),
          openSocket(tcp, 7, "x", "fe80::2", 4002, "fe80::1", 80),
          openSocket(tcp, 7, "x", "::ffff:10.0.0.2", 4003, "::ffff:127.0.0.9", 80)},
         {}},
        {"unconnected_udp_is_listening", {openSocket(udp, 9, "avahi-daemon", "0.0.0.0", 5353)}, {u"9-L-5353-UDP"_s}},
        {"connected_udp_is_established",
         {openSocket(udp, 9, "resolver", "10.0.0.2", 40000, "192.0.2.1", 53)},
         {u"9-E-192.0.2.1:53-UDP"_s}},
        {"ipv6_established",
         {openSocket(tcp, 5, "curl", "2001:db8::1", 443, "2001:db8::2", 51000)},
         {u"5-E-2001:db8::2:51000-TCP"_s}},
        {"mapped_remote_reads_as_ipv4",
         {openSocket(tcp, 5, "curl", "::ffff:10.0.0.2", 40000, "::ffff:8.8.8.8", 443)},
         {u"5-E-8.8.8.8:443-TCP"_s}},
        {"two_local_ports_one_row",
         {openSocket(tcp, 3, "firefox-esr", "10.0.0.2", 50001, "8.8.8.8", 443),
          openSocket(tcp, 3, "firefox-esr", "10.0.0.2", 50002, "8.8.8.8", 443)},
         {u"3-E-8.8.8.8:443-TCP"_s}},
        {"same_port_over_ipv4_and_ipv6_one_row",
         {openSocket(tcp, 412, "serveur", "0.0.0.0", 5000), openSocket(tcp, 412, "serveur", "::", 5000),
          openSocket(udp, 412, "serveur", "0.0.0.0", 5000)},
         {u"412-L-5000-TCP"_s, u"412-L-5000-UDP"_s}},
        {"unseen_processes_are_pid_zero",
         {openSocket(tcp, 0, "", "0.0.0.0", 22), openSocket(tcp, 0, "", "::", 22),
          openSocket(tcp, 0, "", "10.0.0.2", 22, "10.0.0.9", 50000)},
         {u"0-L-22-TCP"_s, u"0-E-10.0.0.9:50000-TCP"_s}},
        {"sorted_listening_then_established_each_by_port",
         {openSocket(tcp, 1, "A", "10.0.0.2", 6000, "8.8.8.8", 443), openSocket(tcp, 1, "A", "0.0.0.0", 9000),
          openSocket(tcp, 2, "B", "10.0.0.3", 5000, "8.8.4.4", 443), openSocket(tcp, 2, "B", "0.0.0.0", 22),
          openSocket(tcp, 2, "B", "10.0.0.3", 5000, "1.1.1.1", 443)},
         {u"2-L-22-TCP"_s, u"1-L-9000-TCP"_s, u"2-E-8.8.4.4:443-TCP"_s, u"2-E-1.1.1.1:443-TCP"_s,
          u"1-E-8.8.8.8:443-TCP"_s}},
    };
    return cases;
}

class Records : public testing::TestWithParam<std::size_t> {};

TEST_P(Records, InOrder)
{
    EXPECT_EQ(ids(PortsScanner::records(socketsCases()[GetParam()].sockets)), socketsCases()[GetParam()].ids);
}

// The end of Range is exclusive, so the indexes run from 0 to size() - 1 and a new row in the
// table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(KernelSockets, Records, testing::Range<std::size_t>(0, socketsCases().size()),
                         [](const auto& info) { return std::string(socketsCases()[info.param].name); });

TEST(PortsScannerRecords, ASocketWithoutAnOwnerIsAnUnidentifiedProgram)
{
    const auto records = PortsScanner::records({openSocket(udp, 0, "", "0.0.0.0", 51820)});
    ASSERT_EQ(records.size(), 1u);
    // The name is the one parse gives to a row read before any pid, so both sources label an
    // unknown owner alike.
    EXPECT_EQ(records[0], (PortConnection{.id = u"0-L-51820-UDP"_s,
                                          .pid = 0,
                                          .processName = u"Programme non identifié"_s,
                                          .proto = u"UDP"_s,
                                          .kind = Kind::listening,
                                          .localPort = 51820}));
}

TEST(PortsScannerSocketsScan, ReadsEveryTableOnceAndTellsUnreadableFromEmpty)
{
    FakeInternetSockets sockets;
    sockets.set(std::vector<OpenSocket>{openSocket(tcp, 44, "sshd", "0.0.0.0", 22),
                                        openSocket(tcp, 7, "cupsd", "127.0.0.1", 631)});
    const PortsReport report = PortsScanner::scan(sockets);
    EXPECT_TRUE(report.readable);
    // Two sockets go in, but the loopback one is dropped before counting.
    EXPECT_EQ(report.total, 1);
    EXPECT_EQ(ids(report.connections), QStringList{u"44-L-22-TCP"_s});
    // One entry means a single request covering both protocols. It is checked before the scans
    // below make requests of their own.
    EXPECT_EQ(sockets.selections(), std::vector<SocketSelection>{SocketSelection::tcpAndUdp});

    sockets.set(std::vector<OpenSocket>{});
    EXPECT_EQ(PortsScanner::scan(sockets), (PortsReport{.connections = {}, .readable = true, .total = 0}));
    // No list stands for tables that could not be read and must give the unreadable report; the
    // empty list just above must give a readable one.
    sockets.set(std::nullopt);
    EXPECT_EQ(PortsScanner::scan(sockets), PortsReport::empty());
}

TEST(PortsScannerSocketsScan, KeepsTheFirst200OfTheSortedListAndCountsAll)
{
    std::vector<OpenSocket> listing;
    for (int i = 125; i >= 1; --i) {
        listing.push_back(openSocket(tcp, 70, "serveur", "0.0.0.0", 1000 + i));
        // Each remote address is different for the same reason as in the lsof test: equal remote
        // ends under one pid would merge and the total would fall below 250.
        listing.push_back(
            openSocket(tcp, 70, "serveur", "10.0.0.2", 40000 + i, ("8.8.8." + std::to_string(i)).c_str(), 443));
    }
    FakeInternetSockets sockets;
    sockets.set(listing);
    const PortsReport report = PortsScanner::scan(sockets);
    EXPECT_EQ(report.total, 250);
    ASSERT_EQ(report.connections.size(), 200u);
    EXPECT_EQ(report.connections[124].localPort, 1125);
    EXPECT_EQ(report.connections[125].localPort, 40001);
    EXPECT_EQ(report.connections[199].localPort, 40075);
}

// The kernel's reading and lsof's give the same records of about a thousand sockets this test holds.
TEST(PortsScannerLive, KernelRecordsAreLsofsOnOwnSockets)
{
    ASSERT_TRUE(ProcessCommandRunner::locateTool(PortsScanner::kLsofPath)) << "lsof is not installed";
    // Has to outlive both readings below, because a socket closed between them would appear in one
    // list and be missing from the other.
    const OwnSockets own;
    ASSERT_FALSE(own.failed());
    ASSERT_GE(own.count(), 900u);
    for (const std::string& kind : own.skipped) std::printf("not on this machine: %s\n", kind.c_str());

    // -a joins the conditions, giving internet sockets of this process. Without it lsof lists
    // whatever matches either one, so other programs' sockets would be in the output.
    const QString output =
        SystemCommandRunner()
            .run(PortsScanner::kLsofPath, {"-i", "-nP", "-FpcPn", "-a", "-p", std::to_string(::getpid())})
            .text;
    const std::vector<PortConnection> fromLsof = PortsScanner::parse(output);
    const auto listed = KernelInternetSockets().list(SocketSelection::tcpAndUdp);
    ASSERT_TRUE(listed);
    std::vector<OpenSocket> ours;
    // The kernel list covers the whole machine, so it is cut down to this process to match what
    // lsof was asked for.
    std::copy_if(listed->begin(), listed->end(), std::back_inserter(ours),
                 [](const OpenSocket& s) { return s.pid == ::getpid(); });
    // Compares full records in order, so both sources must also agree on names, ports and the
    // sequence of rows that sort alike.
    EXPECT_EQ(PortsScanner::records(ours), fromLsof);
    // Keeps two nearly empty lists from passing as equal. The floor is 60 * 5 = 300 rows, or 60 *
    // 3 = 180 when some kind of socket is not available on this machine.
    EXPECT_GE(fromLsof.size(), 60u * (own.skipped.empty() ? 5 : 3));
}

}  // namespace
