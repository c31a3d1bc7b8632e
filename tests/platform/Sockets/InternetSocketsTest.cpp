// The socket tables over a fixture /proc (rows in the kernel's format, descriptors as links), and over this
// machine's kernel: netlink and the files must agree on sockets this test holds.

#include "FakeProcTree.h"
#include "HeldDescriptors.h"
#include "Sockets/InternetSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

using testing::ElementsAre;

namespace {

constexpr const char* kHeader =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

// One table row with the columns the reader needs; the rest as the kernel writes them.
std::string row(const char* local, const char* remote, const char* state, const char* inode)
{
    return std::string("   0: ") + local + " " + remote + " " + state +
           " 00000000:00000000 00:00000000 00000000  1000        0 " + inode + " 1 0000000000000000 100 0 0 10 0\n";
}

void process(const FakeProcTree& tree, int pid, const char* name)
{
    const std::string dir = "proc/" + std::to_string(pid);
    tree.write(dir + "/stat",
               std::to_string(pid) + " (" + name + ") S 1 1 1 0 -1 0 0 0 0 0 1 2 0 0 20 0 1 0 100 1 1\n");
    tree.write(dir + "/status", "Name:\tx\nUid:\t1000\t1000\t1000\t1000\n");
}

void holds(const FakeProcTree& tree, int pid, int fd, const std::string& target)
{
    tree.symlink(target, "proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd));
}

// A machine with listeners, a connection, a TIME_WAIT leftover, a socket shared by two processes, one whose only
// holder ended, and two whose holders cannot be seen.
class FixtureSockets : public testing::Test {
protected:
    void SetUp() override
    {
        tree.write("proc/net/tcp",
                   std::string(kHeader) + row("00000000:1F90", "00000000:0000", "0A", "5001") +  // *:8080
                       row("0100007F:0277", "00000000:0000", "0A", "5002") +                     // 127.0.0.1:631
                       row("1401A8C0:9C40", "22D8B85D:01BB", "01", "5003") +  // 192.168.1.20 -> 93.184.216.34:443
                       row("1401A8C0:9C41", "22D8B85D:01BB", "06", "0") +     // TIME_WAIT
                       row("0100000A:1F91", "00000000:0000", "0A", "5008") +  // 10.0.0.1:8081, unseen holder
                       "   9: garbled row\n");
        tree.write(
            "proc/net/tcp6",
            std::string(kHeader) +
                row("00000000000000000000000000000000:1F92", "00000000000000000000000000000000:0000", "0A", "5004") +
                row("0000000000000000FFFF00000500000A:0016", "B80D0120000000000000000001000000:C350", "01", "5005"));
        tree.write("proc/net/udp", std::string(kHeader) + row("00000000:14E9", "00000000:0000", "07", "5006") +
                                       row("00000000:0044", "00000000:0000", "07", "5007"));
        // No udp6: a table that cannot be read leaves the others.
        process(tree, 42, "a b)c");
        holds(tree, 42, 3, "socket:[5001]");
        holds(tree, 42, 4, "pipe:[9]");
        holds(tree, 42, 8, "socket:[5006]");
        holds(tree, 42, 7, "socket:[5003]");
        holds(tree, 42, 10, "/home/someone/socket:[5007]");
        process(tree, 300, "sshd");
        holds(tree, 300, 2, "socket:[5002]");
        holds(tree, 300, 9, "socket:[5005]");
        holds(tree, 77, 3, "socket:[5004]");  // its stat is gone: it ended while the table was read
        process(tree, 900, "worker");
        holds(tree, 900, 5, "socket:[5001]");
        process(tree, 901, "idle");
    }

    using Row = std::tuple<int, int, std::uint64_t, std::string>;  // pid, fd, inode, name
    static std::vector<Row> rows(const std::vector<OpenSocket>& sockets)
    {
        std::vector<Row> out;
        for (const OpenSocket& s : sockets) out.emplace_back(s.pid, s.fd, s.socket.inode, s.processName);
        return out;
    }

    FakeProcTree tree;
    KernelInternetSockets sockets{tree.roots(), KernelInternetSockets::Tables::filesOnly};
};

TEST_F(FixtureSockets, EveryHolderInPidAndDescriptorOrderThenTheUnseen)
{
    const auto listed = sockets.list(SocketSelection::tcpAndUdp);
    ASSERT_TRUE(listed);
    EXPECT_THAT(rows(*listed),
                ElementsAre(Row{42, 3, 5001, "a b)c"}, Row{42, 7, 5003, "a b)c"}, Row{42, 8, 5006, "a b)c"},
                            Row{300, 2, 5002, "sshd"}, Row{300, 9, 5005, "sshd"}, Row{900, 5, 5001, "worker"},
                            Row{0, -1, 5008, ""}, Row{0, -1, 5007, ""}));
}

TEST_F(FixtureSockets, ListeningSelectionKeepsTcpListenersOnly)
{
    const auto listed = sockets.list(SocketSelection::tcpListening);
    ASSERT_TRUE(listed);
    EXPECT_THAT(rows(*listed), ElementsAre(Row{42, 3, 5001, "a b)c"}, Row{300, 2, 5002, "sshd"},
                                           Row{900, 5, 5001, "worker"}, Row{0, -1, 5008, ""}));
}

TEST_F(FixtureSockets, RowsReadAsTheKernelWroteThem)
{
    const auto table = sockets.table(SocketSelection::tcpAndUdp);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 8u);  // the garbled row and TIME_WAIT skipped
    const InternetSocket& connected = (*table)[2];
    EXPECT_EQ(connected.protocol, SocketProtocol::tcp);
    EXPECT_EQ(connected.state, InternetSocket::kEstablished);
    EXPECT_EQ(numericHost(connected, connected.local), "192.168.1.20");
    EXPECT_EQ(connected.local.port, 40000);
    EXPECT_EQ(numericHost(connected, connected.remote), "93.184.216.34");
    EXPECT_EQ(connected.remote.port, 443);
    EXPECT_TRUE(connected.hasRemote());

    const InternetSocket& mapped = (*table)[5];
    EXPECT_TRUE(mapped.isIPv6);
    EXPECT_EQ(numericHost(mapped, mapped.local), "10.0.0.5");
    EXPECT_EQ(mapped.local.port, 22);
    EXPECT_EQ(numericHost(mapped, mapped.remote), "2001:db8::1");
    EXPECT_EQ(mapped.remote.port, 50000);

    const InternetSocket& udp = (*table)[6];
    EXPECT_EQ(udp.protocol, SocketProtocol::udp);
    EXPECT_EQ(udp.state, InternetSocket::kClosed);
    EXPECT_EQ(numericHost(udp, udp.local), "*");
    EXPECT_EQ(udp.local.port, 5353);
    EXPECT_FALSE(udp.hasRemote());
}

TEST(KernelInternetSockets, NoReadableTableIsUnreadableNotEmpty)
{
    FakeProcTree tree;
    const KernelInternetSockets sockets(tree.roots(), KernelInternetSockets::Tables::filesOnly);
    EXPECT_FALSE(sockets.list(SocketSelection::tcpAndUdp));
    EXPECT_FALSE(sockets.list(SocketSelection::tcpListening));

    // Only the UDP files: nothing for the listening selection, an empty list for the other.
    tree.write("proc/net/udp", kHeader);
    EXPECT_FALSE(sockets.list(SocketSelection::tcpListening));
    const auto listed = sockets.list(SocketSelection::tcpAndUdp);
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->empty());
}

// A busy machine's table is larger than the small kernel files the other readers open.
TEST(KernelInternetSockets, ReadsATableOfFortyThousandSockets)
{
    FakeProcTree tree;
    std::string table = kHeader;
    for (int i = 0; i < 40'000; ++i) table += row("00000000:1F90", "00000000:0000", "0A", "7");
    ASSERT_GT(table.size(), 4u << 20);
    tree.write("proc/net/tcp", table);
    const auto read = KernelInternetSockets(tree.roots(), KernelInternetSockets::Tables::filesOnly)
                          .table(SocketSelection::tcpListening);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 40'000u);
}

struct HostCase {
    const char* name;
    bool isIPv6;
    std::vector<std::uint8_t> address;
    const char* text;
};

const HostCase kHostCases[] = {
    {"ipv4_unspecified", false, {0, 0, 0, 0}, "*"},
    {"ipv4", false, {10, 1, 2, 3}, "10.1.2.3"},
    {"ipv6_unspecified", true, {}, "*"},
    {"ipv6_loopback", true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "::1"},
    {"ipv4_mapped_in_ipv6", true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 127, 0, 0, 1}, "127.0.0.1"},
    {"ipv6_link_local",
     true,
     {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x11, 0x22, 0xff, 0xfe, 0x33, 0x44, 0x55},
     "fe80::211:22ff:fe33:4455"},
    // Only the first four bytes belong to an IPv4 address.
    {"ipv4_ignores_the_rest", false, {0, 0, 0, 0, 9, 9, 9, 9}, "*"},
};

class NumericHost : public testing::TestWithParam<HostCase> {};

TEST_P(NumericHost, Text)
{
    InternetSocket socket{.isIPv6 = GetParam().isIPv6};
    std::copy(GetParam().address.begin(), GetParam().address.end(), socket.local.address.begin());
    EXPECT_EQ(numericHost(socket, socket.local), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Addresses, NumericHost, testing::ValuesIn(kHostCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- this machine ---------------------------------------------------------------------------------------------

TEST(KernelInternetSocketsLive, NetlinkAndTheFilesAgreeOnOwnSockets)
{
    HeldDescriptors own;
    const LoopbackConnection connection = connectOverLoopback(own);
    ASSERT_GE(connection.accepted, 0);
    const int listener = connection.listener;
    sockaddr_in loopback = connection.address;

    const int v6 = own.add(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in6 any6{};
    any6.sin6_family = AF_INET6;
    any6.sin6_addr = in6addr_any;
    ASSERT_EQ(::bind(v6, reinterpret_cast<sockaddr*>(&any6), sizeof any6), 0);
    ASSERT_EQ(::listen(v6, 4), 0);

    const int udp = own.add(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    ASSERT_EQ(::connect(udp, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback), 0);
    const int udp6 = own.add(::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    ASSERT_EQ(::bind(udp6, reinterpret_cast<sockaddr*>(&any6), sizeof any6), 0);

    const auto ours = [](std::optional<std::vector<OpenSocket>> listed) {
        std::vector<OpenSocket> out;
        if (listed)
            std::copy_if(listed->begin(), listed->end(), std::back_inserter(out),
                         [](const OpenSocket& s) { return s.pid == ::getpid(); });
        return out;
    };
    const KernelInternetSockets netlink;
    const KernelInternetSockets files({}, KernelInternetSockets::Tables::filesOnly);
    for (const SocketSelection selection : {SocketSelection::tcpAndUdp, SocketSelection::tcpListening}) {
        const std::vector<OpenSocket> fromNetlink = ours(netlink.list(selection));
        EXPECT_EQ(fromNetlink, ours(files.list(selection)));
        EXPECT_EQ(fromNetlink.size(), selection == SocketSelection::tcpAndUdp ? 6u : 2u);
    }

    std::ifstream commFile("/proc/self/comm");
    std::string comm;
    std::getline(commFile, comm);
    const std::vector<OpenSocket> listed = ours(netlink.list(SocketSelection::tcpAndUdp));
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front().processName, comm);
    EXPECT_EQ(listed.front().fd, listener);
    EXPECT_EQ(listed.front().socket.state, InternetSocket::kListening);
    EXPECT_EQ(numericHost(listed.front().socket, listed.front().socket.local), "127.0.0.1");
    EXPECT_EQ(listed.front().socket.local.port, ntohs(loopback.sin_port));
}

}  // namespace
