// The listening-ports section through the model and the local scans: replayed lsof listings and scripted socket
// listings, then this machine's kernel and lsof on sockets the test opens.

#include "DevCockpit/DevCockpitLocalScans.h"
#include "DevCockpit/DevCockpitViewModel.h"

#include "Commands/ProcessCommandRunner.h"
#include "FakeCommandRunner.h"
#include "FakeInternetSockets.h"
#include "OwnSockets.h"

#include <QSet>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// Runs the model's port refresh over replayed lsof output or a scripted socket list, then over
// real sockets held by this process. Two case tables drive parameterised suites by index, and each
// run builds its own fake and model, so no state passes between cases. A refresh is asynchronous:
// refreshPorts starts it, the Qt event loop must turn until the state settles, and only then are
// the final state and rows compared. The last test bypasses the model and compares the two sources
// directly. The vector below is the exact command the fake answers.
const std::vector<std::string> kLsof = {"/usr/sbin/lsof", "-iTCP", "-sTCP:LISTEN", "-n", "-P"};

using Row = std::tuple<std::int64_t, std::string, std::int64_t>;  // port, process name, pid

// Reduces entries to the three compared fields and keeps their order, so callers check the
// section's sorting as well as its content. The random ids are left out because they could not
// match a fixed table.
std::vector<Row> rows(const QList<PortEntry>& entries)
{
    std::vector<Row> out;
    for (const PortEntry& e : entries) out.emplace_back(e.port, e.processName.toStdString(), e.pid);
    return out;
}

// Runs one port refresh of a model over `runner` to its end.
std::unique_ptr<DevCockpitViewModel> refreshed(CommandRunner& runner)
{
    // The scans hold only a pointer to `runner`, so callers declare the runner before the model
    // that uses it and it is destroyed after it.
    auto model = std::make_unique<DevCockpitViewModel>(DevCockpitViewModel::Setup{
        .scans = std::make_shared<DevCockpitLocalScans>(DevCockpitLocalScans::Setup{.runner = &runner})});
    model->refreshPorts();
    // Checked before the event loop turns: the loading state has to be set by the call itself, not
    // by a later event.
    EXPECT_EQ(model->portsState(), SectionState::loading());
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. The wait
    // turns the event loop, without which the result would not arrive; 30 s leaves ample room
    // beyond the 5 s limit of the scan.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->portsState().isSettled(); }, 30'000));
    return model;
}

std::string fixture(const char* name) { return FakeCommandRunner::fixture(std::string("devcockpit/lsof/") + name); }

// One replayed lsof run and the section it must give. Cases are filled by position, so a new
// member belongs at the end with a default, as the last two have.
struct ListingCase {
    const char* name;
    std::string out;
    std::string err;
    int status;
    std::optional<QString> error;  // the section's error text; nothing: ready
    std::vector<Row> expected;
    // When true no reply is registered with the fake, so `out`, `err`, `status` and `duration` are
    // ignored and the section reports exit -1.
    bool lsofMissing = false;
    // Run time the fake claims for the command; above the scan's 5000 ms limit it counts as a
    // time-out.
    std::chrono::milliseconds duration{0};
};

// Built on the first call and kept, so the fixtures are read once and the references the tests
// take stay valid.
const std::vector<ListingCase>& listingCases()
{
    // Rows are expected in display order: ordinary processes by port, then system components by
    // port. In the mixed listing node on 5000 therefore precedes postgres on 5432, while sharingd,
    // also on 5000, comes after both. Status 1 is an error only when the output is neither truly
    // empty nor usable: no bytes gives ready, blanks alone give the error. The 6000 ms case passes
    // the 5000 ms limit and is expected to be ready with no rows.
    static const std::vector<ListingCase> cases = {
        {"header_only", fixture("header-only.txt"), "", 0, std::nullopt, {}},
        {"one_process_on_both_families", fixture("both-families.txt"), "", 0, std::nullopt, {{3000, "node", 29069}}},
        {"one_port_two_names",
         fixture("two-names-one-port.txt"),
         "",
         0,
         std::nullopt,
         {{8000, "python3", 41002}, {8000, "node", 41007}}},
        // Nothing of the user's listens: lsof says so with status 1 and not a byte on either stream.
        {"status_1_and_nothing_at_all", "", "", 1, std::nullopt, {}},
        {"status_2_and_nothing", "", "", 2, u"lsof a échoué (exit 2)"_s, {}},
        {"status_1_and_blanks_only", " \t ", "", 1, u"lsof a échoué (exit 1)"_s, {}},
        {"lsof_missing", "", "", 0, u"lsof a échoué (exit -1)"_s, {}, true},
        {"status_1_with_data_lines", fixture("both-families.txt"), "", 1, std::nullopt, {{3000, "node", 29069}}},
        {"odd_lines_skipped_or_read_leniently",
         fixture("odd-lines.txt"),
         "",
         0,
         std::nullopt,
         {{8081, "signed", 1004}, {9090, "badpid", 0}}},
        {"system_components_last_stable_on_one_port",
         fixture("mixed.txt"),
         "",
         0,
         std::nullopt,
         {{631, "python3", 29069},
          {5000, "node", 29070},
          {5432, "postgres", 812},
          {5000, "sharingd", 390},
          {5000, "ControlCe", 401},
          {7000, "ControlCe", 401},
          {49152, "rapportd", 388}}},
        {"warnings_after_the_list",
         fixture("both-families.txt"),
         "lsof: WARNING: can't stat() fuse.gvfsd-fuse file system /run/user/1000/gvfs\n"
         "      Output information may be incomplete.\n"
         "lsof: WARNING: something odd happened in this field test:x\n",
         0,
         std::nullopt,
         {{3000, "node", 29069}}},
        {"warnings_alone_with_status_1",
         "",
         "lsof: WARNING: can't stat() fuse file system /run/user/1000/doc\n",
         1,
         std::nullopt,
         {}},
        {"invalid_utf8_listing", "\xff" + fixture("both-families.txt"), "", 0, std::nullopt, {}},
        {"slower_than_its_time_out",
         fixture("both-families.txt"),
         "",
         0,
         std::nullopt,
         {},
         false,
         std::chrono::milliseconds(6000)},
    };
    return cases;
}

// The parameter is an index into listingCases(), which lets the suite name its tests from the
// table.
class PortsListing : public testing::TestWithParam<std::size_t> {};

TEST_P(PortsListing, GivesTheSection)
{
    const ListingCase& c = listingCases()[GetParam()];
    FakeCommandRunner lsof;
    if (!c.lsofMissing)
        lsof.reply(kLsof, FakeCommandRunner::Reply{
                              .out = c.out, .err = c.err, .exitStatus = c.status, .duration = c.duration});
    const auto model = refreshed(lsof);
    if (c.error)
        EXPECT_EQ(model->portsState(), SectionState::error(*c.error));
    else
        EXPECT_EQ(model->portsState(), SectionState::ready());
    EXPECT_THAT(rows(model->openPorts()), ElementsAreArray(c.expected));
    // One refresh means one lsof run, with no retry after a failure. The assertion is fatal
    // because the next line reads the first call.
    ASSERT_EQ(lsof.calls().size(), 1u);
    EXPECT_EQ(lsof.calls()[0].timeout, std::chrono::milliseconds(5000));
}

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DevCockpitPorts, PortsListing, testing::Range<std::size_t>(0, listingCases().size()),
                         [](const auto& info) { return std::string(listingCases()[info.param].name); });

TEST(DevCockpitPorts, EntriesCarryTheirKnowledge)
{
    FakeCommandRunner lsof;
    lsof.reply(kLsof, fixture("mixed.txt"));
    const auto model = refreshed(lsof);
    // Fatal, since the fixed positions below rely on it: index 2 is postgres on 5432, after 631
    // and 5000, and index 6 is rapportd on 49152, last of the system rows.
    ASSERT_EQ(model->openPorts().size(), 7);
    const PortEntry& postgres = model->openPorts()[2];
    EXPECT_EQ(postgres.proto, u"TCP"_s);
    EXPECT_EQ(postgres.serviceName, u"PostgreSQL"_s);
    EXPECT_EQ(postgres.processHumanName, u"PostgreSQL"_s);
    const PortEntry& rapportd = model->openPorts()[6];
    EXPECT_EQ(rapportd.serviceKind, PortEntry::ServiceKind::system);
    EXPECT_TRUE(rapportd.isAppleSystem);
}

// Every row of a listing has an id of its own, a well-formed random UUID.
TEST(DevCockpitPorts, RowsHaveTheirOwnIds)
{
    FakeCommandRunner lsof;
    lsof.reply(kLsof, fixture("mixed.txt"));
    const auto model = refreshed(lsof);
    ASSERT_EQ(model->openPorts().size(), 7);
    QSet<QUuid> ids;
    for (const PortEntry& entry : model->openPorts()) {
        EXPECT_EQ(entry.id.version(), QUuid::Random);
        EXPECT_EQ(entry.id.variant(), QUuid::DCE);
        ids.insert(entry.id);
    }
    // A set drops duplicates, so seven ids left from seven rows means that no two are equal.
    EXPECT_EQ(ids.size(), 7);
}

// A listing that fails after a good one empties the list with the error.
TEST(DevCockpitPorts, FailureAfterAListEmptiesIt)
{
    FakeCommandRunner lsof;
    lsof.reply(kLsof, fixture("both-families.txt"));
    const auto model = refreshed(lsof);
    ASSERT_EQ(model->openPorts().size(), 1);
    // Replaces the earlier answer to the same command, so the second refresh of the same model
    // sees empty output and status 2.
    lsof.reply(kLsof, "", 2);
    model->refreshPorts();
    EXPECT_EQ(model->openPorts().size(), 1);  // kept while the scan runs
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->portsState().isSettled(); }, 30'000));
    EXPECT_EQ(model->portsState(), SectionState::error(u"lsof a échoué (exit 2)"_s));
    EXPECT_THAT(model->openPorts(), IsEmpty());
}

// This machine's lsof sees a socket this test holds on one port over IPv4 and IPv6, once, with its name and pid.
TEST(DevCockpitPorts, LiveListenerAppearsOnce)
{
    const int v4 = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(v4, 0);
    sockaddr_in any4{};
    any4.sin_family = AF_INET;
    any4.sin_addr.s_addr = htonl(INADDR_ANY);
    // The port is still zero here, which asks the kernel for a free one; getsockname reads it back
    // below for the IPv6 socket to share.
    ASSERT_EQ(::bind(v4, reinterpret_cast<sockaddr*>(&any4), sizeof any4), 0);
    ASSERT_EQ(::listen(v4, 4), 0);
    socklen_t length = sizeof any4;
    ASSERT_EQ(::getsockname(v4, reinterpret_cast<sockaddr*>(&any4), &length), 0);
    const int port = ntohs(any4.sin_port);

    const int v6 = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(v6, 0);
    const int only = 1;
    // Must come before the bind. Without it the IPv6 wildcard socket would also claim IPv4, and
    // binding it to the port already listened on would fail.
    ASSERT_EQ(::setsockopt(v6, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only), 0);
    sockaddr_in6 any6{};
    any6.sin6_family = AF_INET6;
    any6.sin6_addr = in6addr_any;
    any6.sin6_port = htons(static_cast<std::uint16_t>(port));
    ASSERT_EQ(::bind(v6, reinterpret_cast<sockaddr*>(&any6), sizeof any6), 0) << "port " << port;
    ASSERT_EQ(::listen(v6, 4), 0);

    // lsof's command column keeps 9 characters of the kernel's name.
    std::ifstream commFile("/proc/self/comm");
    std::string comm;
    std::getline(commFile, comm);

    const auto live = std::make_unique<DevCockpitViewModel>(
        DevCockpitViewModel::Setup{.scans = std::make_shared<DevCockpitLocalScans>()});
    live->refreshPorts();
    // Both sockets have to stay open until the scan settles, which is why they are closed only
    // afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->portsState().isSettled(); }, 30'000));
    ::close(v4);
    ::close(v6);
    EXPECT_EQ(live->portsState(), SectionState::ready());
    // Other programs on the machine may be listening too, so only rows on the test's port are
    // compared. Two sockets with the same name and port must give a single row.
    std::vector<Row> mine;
    for (const Row& row : rows(live->openPorts()))
        if (std::get<0>(row) == port) mine.push_back(row);
    EXPECT_THAT(mine, ElementsAreArray({Row{port, comm.substr(0, 9), ::getpid()}}));
}

// ---- the kernel's listening sockets ---------------------------------------------------------------------------

constexpr auto tcp = SocketProtocol::tcp;

// One scripted socket list and the section it must give. An empty vector and nullopt differ: the
// first is a successful reading with no rows, the second an error.
struct SocketsCase {
    const char* name;
    std::optional<std::vector<OpenSocket>> sockets;  // nullopt: tables that cannot be read
    std::optional<QString> error;
    std::vector<Row> expected;
};

const std::vector<SocketsCase>& socketsCases()
{
    // Rows merge on port and shortened name, whatever the address, and the first pid wins.
    // ControlCenter (401) and ControlCenterX (402) on 7000 both shorten to "ControlCe", leaving
    // one row with pid 401. On 8000, python3 and node stay apart, but the second python3, pid
    // 41009, disappears.
    static const std::vector<SocketsCase> cases = {
        {"nothing_listens", std::vector<OpenSocket>{}, std::nullopt, {}},
        {"tables_unreadable", std::nullopt, u"les connexions du système ne se lisent pas"_s, {}},
        {"one_process_on_both_families",
         std::vector<OpenSocket>{openSocket(tcp, 29069, "node", "0.0.0.0", 3000),
                                 openSocket(tcp, 29069, "node", "::", 3000)},
         std::nullopt,
         {{3000, "node", 29069}}},
        {"one_port_two_names_first_pid_kept",
         std::vector<OpenSocket>{openSocket(tcp, 41002, "python3", "0.0.0.0", 8000),
                                 openSocket(tcp, 41007, "node", "::", 8000),
                                 openSocket(tcp, 41009, "python3", "127.0.0.1", 8000)},
         std::nullopt,
         {{8000, "python3", 41002}, {8000, "node", 41007}}},
        {"names_keep_nine_characters_loopback_kept",
         std::vector<OpenSocket>{openSocket(tcp, 401, "ControlCenter", "127.0.0.1", 7000),
                                 openSocket(tcp, 402, "ControlCenterX", "::1", 7000)},
         std::nullopt,
         {{7000, "ControlCe", 401}}},
        {"unseen_process_has_no_name_and_pid_zero",
         std::vector<OpenSocket>{openSocket(tcp, 0, "", "0.0.0.0", 22), openSocket(tcp, 0, "", "::", 22)},
         std::nullopt,
         {{22, "", 0}}},
        {"system_components_last",
         std::vector<OpenSocket>{openSocket(tcp, 388, "rapportd", "0.0.0.0", 49152),
                                 openSocket(tcp, 812, "postgres", "127.0.0.1", 5432),
                                 openSocket(tcp, 29070, "node", "::", 5000)},
         std::nullopt,
         {{5000, "node", 29070}, {5432, "postgres", 812}, {49152, "rapportd", 388}}},
    };
    return cases;
}

class KernelPorts : public testing::TestWithParam<std::size_t> {};

TEST_P(KernelPorts, GiveTheSection)
{
    const SocketsCase& c = socketsCases()[GetParam()];
    FakeInternetSockets sockets;
    sockets.set(c.sockets);
    // Supplying `sockets` instead of `runner` makes the scan read the socket list, so no lsof
    // reply is needed.
    const auto model = std::make_unique<DevCockpitViewModel>(DevCockpitViewModel::Setup{
        .scans = std::make_shared<DevCockpitLocalScans>(DevCockpitLocalScans::Setup{.sockets = &sockets})});
    model->refreshPorts();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->portsState().isSettled(); }, 30'000));
    if (c.error)
        EXPECT_EQ(model->portsState(), SectionState::error(*c.error));
    else
        EXPECT_EQ(model->portsState(), SectionState::ready());
    EXPECT_THAT(rows(model->openPorts()), ElementsAreArray(c.expected));
    // Compares the whole list of requests: one reading per refresh, asking for listening TCP
    // sockets only.
    EXPECT_EQ(sockets.selections(), std::vector<SocketSelection>{SocketSelection::tcpListening});
}

INSTANTIATE_TEST_SUITE_P(DevCockpitPorts, KernelPorts, testing::Range<std::size_t>(0, socketsCases().size()),
                         [](const auto& info) { return std::string(socketsCases()[info.param].name); });

// The kernel's reading and lsof's listing give the same section of the listeners among a thousand sockets this
// test holds.
TEST(DevCockpitPorts, KernelSectionIsLsofsOnOwnSockets)
{
    ASSERT_TRUE(ProcessCommandRunner::locateTool(DevCockpitLocalScans::lsofPath().toStdString()))
        << "lsof is not installed";
    // Has to outlive both readings below, so that lsof and the kernel tables describe the same
    // open sockets.
    const OwnSockets own;
    ASSERT_FALSE(own.failed());
    ASSERT_GE(own.count(), 900u);

    QStringList arguments = DevCockpitLocalScans::lsofArguments();
    // lsof joins its selections with OR by default; -a makes it AND, so the listing holds this
    // process's listening TCP sockets and not everything else it has open.
    arguments << u"-a"_s << u"-p"_s << QString::number(::getpid());
    const DevCockpitSectionScans::Ports fromLsof =
        DevCockpitLocalScans::readPorts(DevCockpitViewModel::shellStaticWithStatus(
            DevCockpitLocalScans::lsofPath(), arguments, 20, systemCommandRunner()));
    const auto listed = KernelInternetSockets().list(SocketSelection::tcpListening);
    ASSERT_TRUE(listed);
    std::vector<OpenSocket> ours;
    // The kernel list covers the whole machine, so it is cut down to this process to match what -p
    // does for lsof.
    std::copy_if(listed->begin(), listed->end(), std::back_inserter(ours),
                 [](const OpenSocket& s) { return s.pid == ::getpid(); });
    const DevCockpitSectionScans::Ports fromKernel = DevCockpitLocalScans::portsOf(ours);
    EXPECT_FALSE(fromLsof.error);
    EXPECT_FALSE(fromKernel.error);
    // Order counts here as well as content, so both sources must agree on merging, shortened names
    // and sorting.
    EXPECT_THAT(rows(fromKernel.entries), ElementsAreArray(rows(fromLsof.entries)));
    // Two empty or truncated sections would also compare equal; requiring at least 360 rows rules
    // that out.
    EXPECT_GE(fromLsof.entries.size(), 60 * 6);
}

}  // namespace
