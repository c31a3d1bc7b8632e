// The connection list read from the kernel's socket tables: the entries of hand-made listings, the model's probe
// over a scripted listing, and the same entries as lsof's on about a thousand sockets this test holds.

#include "Network/NetworkViewModel.h"

#include "Commands/ProcessCommandRunner.h"
#include "FakeCommandRunner.h"
#include "FakeInternetSockets.h"
#include "ManualClock.h"
#include "NetworkTestSupport.h"
#include "OwnSockets.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

using namespace network_test;

// The pid, name, local end, remote end order of openSocket's arguments is the same in every
// listing below; leaving out the last two makes a socket with no remote end.
constexpr auto tcp = SocketProtocol::tcp;
constexpr auto udp = SocketProtocol::udp;

// Reduces entries to their ids, in list order, so one comparison checks which sockets were kept,
// their order and their numbering. An id is pid-remoteIP:port-PROTOCOL, with #n added from the
// first repeat on.
QStringList ids(const QList<NetworkConnection>& connections)
{
    QStringList out;
    for (const NetworkConnection& c : connections) out << c.id;
    return out;
}

// One listing and the ids it must give. An empty ids list means that every socket of the listing
// is dropped.
struct ListingCase {
    const char* name;
    std::vector<OpenSocket> sockets;
    QStringList ids;
};

// The table is a function-local static, built on the first call, so the suite's instantiation
// below can ask for its size and names without depending on the order in which globals are
// initialised.
const std::vector<ListingCase>& listingCases()
{
    static const std::vector<ListingCase> cases = {
        {"kept_in_listing_order_not_sorted",
         {openSocket(tcp, 123, "Safari", "192.168.1.20", 50000, "17.253.144.10", 443),
          openSocket(tcp, 456, "curl", "192.168.1.20", 50001, "93.184.216.34", 80),
          openSocket(udp, 456, "curl", "192.168.1.20", 50002, "9.9.9.9", 53)},
         {u"123-17.253.144.10:443-TCP"_s, u"456-93.184.216.34:80-TCP"_s, u"456-9.9.9.9:53-UDP"_s}},
        {"sockets_without_a_remote_end_dropped",
         {openSocket(tcp, 7, "sshd", "0.0.0.0", 22), openSocket(udp, 7, "sshd", "::", 5353)},
         {}},
        {"loopback_mapped_loopback_and_link_local_remotes_dropped",
         {openSocket(tcp, 7, "x", "127.0.0.1", 4000, "127.0.0.1", 80), openSocket(tcp, 7, "x", "::1", 4001, "::1", 80),
          openSocket(tcp, 7, "x", "::ffff:127.0.0.1", 4002, "::ffff:127.0.0.1", 80),
          openSocket(tcp, 7, "x", "fe80::2", 4003, "fe80::1", 80)},
         {}},
        {"ipv6_and_mapped_remotes",
         {openSocket(tcp, 5, "curl", "2001:db8::1", 50000, "2001:db8::2", 443),
          openSocket(tcp, 5, "curl", "::ffff:10.0.0.2", 50001, "::ffff:8.8.8.8", 443)},
         {u"5-2001:db8::2:443-TCP"_s, u"5-8.8.8.8:443-TCP"_s}},
        {"repeats_numbered_within_the_probe",
         {openSocket(tcp, 3, "firefox-esr", "10.0.0.2", 50001, "8.8.8.8", 443),
          openSocket(tcp, 3, "firefox-esr", "10.0.0.2", 50002, "8.8.8.8", 443),
          openSocket(tcp, 3, "firefox-esr", "10.0.0.2", 50003, "8.8.8.8", 443)},
         {u"3-8.8.8.8:443-TCP"_s, u"3-8.8.8.8:443-TCP#1"_s, u"3-8.8.8.8:443-TCP#2"_s}},
        {"unseen_process_has_no_pid",
         {openSocket(tcp, 0, "", "10.0.0.2", 50000, "10.0.0.9", 22)},
         {u"-10.0.0.9:22-TCP"_s}},
    };
    return cases;
}

// The parameter is an index into listingCases(), not the case itself; the range and the name
// generator must both go through the same table.
class KernelListing : public testing::TestWithParam<std::size_t> {};

TEST_P(KernelListing, Entries)
{
    const ListingCase& c = listingCases()[GetParam()];
    EXPECT_EQ(ids(NetworkViewModel::connectionsOf(c.sockets)), c.ids);
}

INSTANTIATE_TEST_SUITE_P(NetworkKernelSockets, KernelListing, testing::Range<std::size_t>(0, listingCases().size()),
                         [](const auto& info) { return std::string(listingCases()[info.param].name); });

TEST(NetworkKernelSockets, EntryCarriesTheProcessAndTheRemoteEnd)
{
    // One socket with a known owner and one with pid 0 and no name, to pin both ways of filling
    // the process fields.
    const auto seen =
        NetworkViewModel::connectionsOf({openSocket(udp, 812, "thunderbird", "192.168.1.20", 50000, "10.0.0.7", 993),
                                         openSocket(tcp, 0, "", "192.168.1.20", 50001, "10.0.0.8", 443)});
    // Fatal on a wrong count, since the lines below index both entries.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], (NetworkConnection{.id = u"812-10.0.0.7:993-UDP"_s,
                                          .app = u"thunderbird"_s,
                                          .processName = u"thunderbird"_s,
                                          .pid = u"812"_s,
                                          .remoteIP = u"10.0.0.7"_s,
                                          .remotePort = 993,
                                          .proto = u"UDP"_s,
                                          .status = NetworkConnection::Status::established}));
    // With no owner, app and pid stay empty and only processName gets a text to display.
    EXPECT_EQ(seen[1].app, QString());
    EXPECT_EQ(seen[1].pid, QString());
    EXPECT_EQ(seen[1].processName, u"Programme non identifié"_s);
}

// The remote ports run from 1000 to 1099, so the last entry tells where the reading stopped: the
// 80th socket has i = 79 and port 1000 + 79 = 1079.
TEST(NetworkKernelSockets, ReadingStopsAtEightyEntries)
{
    std::vector<OpenSocket> listing;
    for (int i = 0; i < 100; ++i)
        listing.push_back(openSocket(tcp, 9, "x", "10.0.0.2", 40000 + i, "10.0.1.1", 1000 + i));
    const auto seen = NetworkViewModel::connectionsOf(listing);
    ASSERT_EQ(seen.size(), NetworkViewModel::kMaxConnections);
    EXPECT_EQ(seen.back().remotePort, 1079);
}

// The probe reads the whole tables once, without any tool; tables that cannot be read are no connections.
TEST(NetworkKernelSockets, ProbeReadsTheTablesAndNoTool)
{
    // The fake stays shared with the test, so its listing can be changed between two probes and
    // its calls inspected afterwards.
    const auto sockets = std::make_shared<FakeInternetSockets>();
    sockets->set(std::vector<OpenSocket>{openSocket(tcp, 123, "Safari", "192.168.1.20", 50000, "17.253.144.10", 443)});
    const auto tool = std::make_shared<FakeCommandRunner>();
    ManualClock clock{Date::fromUnix(1'700'000'000)};
    HeldBackground background;
    // Probes are handed to the held executor: nothing is read until runAll() runs the queued job
    // and then processes events to deliver its result to the model.
    NetworkViewModel model(NetworkViewModel::Setup{
        .sockets = sockets, .runner = tool, .clock = &clock, .background = background.executor()});
    model.startMonitoring();
    background.runAll();
    EXPECT_EQ(ids(model.connections()), QStringList{u"123-17.253.144.10:443-TCP"_s});
    EXPECT_FALSE(model.isLoading());
    // A single selection covering both protocols proves one call; a separate reading for TCP and
    // UDP would give two elements here.
    EXPECT_EQ(sockets->selections(), std::vector<SocketSelection>{SocketSelection::tcpAndUdp});
    EXPECT_TRUE(tool->calls().empty());

    // No value stands for tables that cannot be read, which differs from an empty listing but must
    // give the same empty connection list.
    sockets->set(std::nullopt);
    // The spy is made after the first probe, so it counts only the change from one entry to none.
    QSignalSpy changed(&model, &NetworkViewModel::connectionsChanged);
    // Advancing by a whole interval makes the next refresh due. Events are processed before
    // runAll() so that the refresh can queue its job first.
    clock.advance(NetworkViewModel::kRefreshInterval);
    QCoreApplication::processEvents();
    background.runAll();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(model.connections().isEmpty());
    model.stopMonitoring();
}

TEST(NetworkKernelSockets, ApplicationReadsThisMachinesKernel)
{
    // The cast gives null for any other kind of socket source, so this checks the concrete type
    // chosen for the application.
    EXPECT_TRUE(
        std::dynamic_pointer_cast<const KernelInternetSockets>(NetworkViewModel::Setup::forApplication().sockets));
}

// The kernel's reading and lsof's give the same entries, in the same order, of the sockets this test holds.
TEST(NetworkKernelSocketsLive, EntriesAreLsofsOnOwnSockets)
{
    ASSERT_TRUE(ProcessCommandRunner::locateTool(NetworkViewModel::kLsofPath)) << "lsof is not installed";
    // Must stay alive through both readings below, or the two lists would be taken from different
    // sets of sockets.
    const OwnSockets own;
    ASSERT_FALSE(own.failed());
    // Far more than the cap of 80, so the comparison also covers which sockets each reader keeps
    // when it has to stop.
    ASSERT_GE(own.count(), 900u);
    if (!own.skipped.empty()) GTEST_SKIP() << "no outward address: no socket of this test would be kept";

    // lsof joins its selections with "or" by default; -a makes it require both -i and -p, so only
    // this process's internet sockets are printed.
    const QString output =
        NetworkViewModel::shellOutput(systemCommandRunner(), NetworkViewModel::kLsofPath,
                                      {"-i", "-nP", "-F", "pcPn", "-a", "-p", std::to_string(::getpid())}, 20s);
    const QList<NetworkConnection> fromLsof = NetworkViewModel::parseLsofOutput(output).connections;
    const auto listed = KernelInternetSockets().list(SocketSelection::tcpAndUdp);
    ASSERT_TRUE(listed);
    // The kernel's listing covers other processes too. They are filtered out before connectionsOf,
    // because its cap would otherwise be used up by foreign sockets.
    std::vector<OpenSocket> ours;
    std::copy_if(listed->begin(), listed->end(), std::back_inserter(ours),
                 [](const OpenSocket& s) { return s.pid == ::getpid(); });
    EXPECT_EQ(NetworkViewModel::connectionsOf(ours), fromLsof);
    // Guards against two equal but short lists: the comparison above would also hold if both were
    // empty.
    EXPECT_EQ(fromLsof.size(), NetworkViewModel::kMaxConnections);
}

}  // namespace
