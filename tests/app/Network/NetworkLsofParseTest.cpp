// Reading lsof's field output ("-F pcPn") into the connection list: which sockets are kept, how their fields and
// ids are made, the running values across lines, and the 80-entry cap.

#include "Network/NetworkViewModel.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

// The fields that vary between cases. The status is left out because the test expects established
// for every entry.
struct ExpectedEntry {
    QString id, app, processName, pid, remoteIP;
    int remotePort;
    QString proto;
};

// A whole lsof output and its entries in order; an empty list means that no line gives a
// connection.
struct ParseCase {
    const char* name;
    QString output;
    std::vector<ExpectedEntry> entries;
};

// One socket of process 9 named "curl" with the given name field.
QString curlSocket(const QString& name) { return u"p9\nccurl\nPTCP\nn"_s + name + u'\n'; }

// A p line sets the pid, c the command and P the protocol; each n line is then judged with the
// values current at that point. In new_process_keeps_the_previous_command, p2 has no c line of its
// own, so its entry is still named sshd. The protocol is TCP until a P line says otherwise, and is
// put in capitals: Pudp gives UDP. A port that is missing or not a number becomes 0, and an
// unclosed bracket leaves the whole text as the host. An empty command leaves app empty and makes
// processName "PID 77".
const ParseCase kParseCases[] = {
    {"the_browser_example",
     u"p123\ncSafari\nPTCP\nn192.168.1.20:50000->17.253.144.10:443\n"_s,
     {{u"123-17.253.144.10:443-TCP"_s, u"Safari"_s, u"Safari"_s, u"123"_s, u"17.253.144.10"_s, 443, u"TCP"_s}}},
    {"listening_socket_without_separator", curlSocket(u"*:5353"_s), {}},
    {"local_socket_without_separator", curlSocket(u"127.0.0.1:631"_s), {}},
    {"two_separators", curlSocket(u"10.0.0.2:1->10.0.0.3:2->10.0.0.4:3"_s), {}},
    {"loopback_remote", curlSocket(u"127.0.0.1:50000->127.0.0.1:8080"_s), {}},
    {"ipv6_loopback_in_brackets", curlSocket(u"[::1]:50000->[::1]:631"_s), {}},
    {"link_local_in_brackets", curlSocket(u"[fe80::1%wlan0]:50000->[fe80::2%wlan0]:7000"_s), {}},
    {"wildcard_remote", curlSocket(u"*:68->*:*"_s), {}},
    {"empty_remote_host", curlSocket(u"10.0.0.2:50000->:443"_s), {}},
    {"private_network_kept",
     curlSocket(u"10.0.0.2:50000->192.168.1.1:80"_s),
     {{u"9-192.168.1.1:80-TCP"_s, u"curl"_s, u"curl"_s, u"9"_s, u"192.168.1.1"_s, 80, u"TCP"_s}}},
    {"bracketed_ipv6_with_port",
     curlSocket(u"[2001:db8::2]:50000->[2606:4700::6810:84e5]:443"_s),
     {{u"9-2606:4700::6810:84e5:443-TCP"_s, u"curl"_s, u"curl"_s, u"9"_s, u"2606:4700::6810:84e5"_s, 443, u"TCP"_s}}},
    {"bracketed_ipv6_without_port",
     curlSocket(u"[2001:db8::2]:50000->[2606:4700::6810:84e5]"_s),
     {{u"9-2606:4700::6810:84e5:0-TCP"_s, u"curl"_s, u"curl"_s, u"9"_s, u"2606:4700::6810:84e5"_s, 0, u"TCP"_s}}},
    {"open_bracket_without_close",
     curlSocket(u"[2001:db8::2]:50000->[2606:4700::1:443"_s),
     {{u"9-[2606:4700::1:443:0-TCP"_s, u"curl"_s, u"curl"_s, u"9"_s, u"[2606:4700::1:443"_s, 0, u"TCP"_s}}},
    {"port_with_letters",
     curlSocket(u"10.0.0.2:50000->93.184.216.34:https"_s),
     {{u"9-93.184.216.34:0-TCP"_s, u"curl"_s, u"curl"_s, u"9"_s, u"93.184.216.34"_s, 0, u"TCP"_s}}},
    {"three_sockets_to_one_end",
     u"p7\ncfirefox-esr\nPTCP\nn10.0.0.2:1->8.8.4.4:443\nn10.0.0.2:2->8.8.4.4:443\nn10.0.0.2:3->8.8.4.4:443\n"_s,
     {{u"7-8.8.4.4:443-TCP"_s, u"firefox-esr"_s, u"firefox-esr"_s, u"7"_s, u"8.8.4.4"_s, 443, u"TCP"_s},
      {u"7-8.8.4.4:443-TCP#1"_s, u"firefox-esr"_s, u"firefox-esr"_s, u"7"_s, u"8.8.4.4"_s, 443, u"TCP"_s},
      {u"7-8.8.4.4:443-TCP#2"_s, u"firefox-esr"_s, u"firefox-esr"_s, u"7"_s, u"8.8.4.4"_s, 443, u"TCP"_s}}},
    {"empty_command",
     u"p77\nc\nPTCP\nn10.0.0.2:1->1.1.1.1:443\n"_s,
     {{u"77-1.1.1.1:443-TCP"_s, u""_s, u"PID 77"_s, u"77"_s, u"1.1.1.1"_s, 443, u"TCP"_s}}},
    {"name_before_any_command",
     u"p5\nn10.0.0.2:1->1.1.1.1:443\n"_s,
     {{u"5-1.1.1.1:443-TCP"_s, u""_s, u"PID 5"_s, u"5"_s, u"1.1.1.1"_s, 443, u"TCP"_s}}},
    {"new_process_keeps_the_previous_command",
     u"p1\ncsshd\nn10.0.0.2:22->203.0.113.9:51000\np2\nn10.0.0.2:22->203.0.113.9:51001\n"_s,
     {{u"1-203.0.113.9:51000-TCP"_s, u"sshd"_s, u"sshd"_s, u"1"_s, u"203.0.113.9"_s, 51000, u"TCP"_s},
      {u"2-203.0.113.9:51001-TCP"_s, u"sshd"_s, u"sshd"_s, u"2"_s, u"203.0.113.9"_s, 51001, u"TCP"_s}}},
    {"protocol_in_capitals_and_kept",
     u"p3\ncsystemd-resolve\nn10.0.0.2:1->9.9.9.9:853\nPudp\nn10.0.0.2:2->9.9.9.9:53\nn10.0.0.2:3->9.9.9.9:53\n"_s,
     {{u"3-9.9.9.9:853-TCP"_s, u"systemd-resolve"_s, u"systemd-resolve"_s, u"3"_s, u"9.9.9.9"_s, 853, u"TCP"_s},
      {u"3-9.9.9.9:53-UDP"_s, u"systemd-resolve"_s, u"systemd-resolve"_s, u"3"_s, u"9.9.9.9"_s, 53, u"UDP"_s},
      {u"3-9.9.9.9:53-UDP#1"_s, u"systemd-resolve"_s, u"systemd-resolve"_s, u"3"_s, u"9.9.9.9"_s, 53, u"UDP"_s}}},
    {"other_field_letters_ignored",
     u"p4\ncchrome\nf31\nt IPv4\nPTCP\nf32\nn10.0.0.2:1->142.250.1.1:443\nlsof: WARNING: can't stat()\n"_s,
     {{u"4-142.250.1.1:443-TCP"_s, u"chrome"_s, u"chrome"_s, u"4"_s, u"142.250.1.1"_s, 443, u"TCP"_s}}},
    {"empty_output", u""_s, {}},
};

// Each case is passed by value as the parameter, so a test reads its input and its expectation
// from the same GetParam().
class LsofOutput : public testing::TestWithParam<ParseCase> {};

TEST_P(LsofOutput, GivesTheEntriesInOutputOrder)
{
    const QList<NetworkConnection> entries = NetworkViewModel::parseLsofOutput(GetParam().output).connections;
    // Fatal on a mismatch: the loop indexes the expected entries by the parsed ones, and would
    // read past their end if the parser gave too many.
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(GetParam().entries.size()));
    // Fields are compared one by one, so a failure names the field that differs.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ExpectedEntry& expected = GetParam().entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(entries[i].id, expected.id);
        EXPECT_EQ(entries[i].app, expected.app);
        EXPECT_EQ(entries[i].processName, expected.processName);
        EXPECT_EQ(entries[i].pid, expected.pid);
        EXPECT_EQ(entries[i].remoteIP, expected.remoteIP);
        EXPECT_EQ(entries[i].remotePort, expected.remotePort);
        EXPECT_EQ(entries[i].proto, expected.proto);
        // lsof is not asked for the connection state in these outputs, so every kept entry has
        // this status.
        EXPECT_EQ(entries[i].status, NetworkConnection::Status::established);
    }
}

// Case names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(FieldOutput, LsofOutput, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LsofCap, KeepsTheFirst80SocketsAndReadsNoFurther)
{
    // One process with 85 sockets to distinct ports, then another process that would have qualified too.
    QString output = u"p10\ncnode\nPTCP\n"_s;
    // The remote port equals the socket's rank, which makes the last kept entry readable from its
    // port.
    for (int port = 1; port <= 85; ++port) output += u"n10.0.0.2:40000->104.16.0.1:"_s + QString::number(port) + u'\n';
    // No P line here, as the protocol carries over. This socket would pass every filter, so only
    // the cap can keep it out.
    output += u"p11\ncpython3\nn10.0.0.2:40001->104.16.0.2:443\n"_s;

    // The reading reports how many lines it consumed besides the connections, which is what shows
    // an early stop; the list alone would look the same if the rest were read and discarded.
    const LsofReading reading = NetworkViewModel::parseLsofOutput(output);
    ASSERT_EQ(reading.connections.size(), 80);
    EXPECT_EQ(reading.connections.front().remotePort, 1);
    // Ports 81 to 85 and process 11 are past the cap.
    EXPECT_EQ(reading.connections.back().remotePort, 80);
    // The three running-value lines and the 80 name lines; nothing after the 80th entry.
    EXPECT_EQ(reading.linesRead, 83);
}

// Here the line after the 80th entry starts a new process instead of naming another socket. The
// reading must end right after the entry that fills the list, not at the next n line.
TEST(LsofCap, AProcessLineAtTheCapIsNotRead)
{
    QString output;
    // Three lines for each process, every one giving an entry; the differing pids keep the ids
    // distinct although the remote end is the same.
    for (int pid = 1; pid <= 80; ++pid)
        output += u"p"_s + QString::number(pid) + u"\ncnode\nn10.0.0.2:40000->104.16.0.1:443\n"_s;
    // Taken before the extra process is added: 80 processes of 3 lines make 240, the exact count
    // expected at the end.
    const qsizetype linesUpToTheCap = output.count(u'\n');
    output += u"p81\ncnode\nn10.0.0.2:40000->104.16.0.1:443\n"_s;

    const LsofReading reading = NetworkViewModel::parseLsofOutput(output);
    EXPECT_EQ(reading.connections.size(), 80);
    // A count of 241 would mean that the p81 line was consumed before the cap was checked.
    EXPECT_EQ(reading.linesRead, linesUpToTheCap);
}

}  // namespace
