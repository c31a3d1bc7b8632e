// The connection list model over this machine's real lsof and command runner: sockets of this test program to this
// machine's own addresses, and a stand-in tool that hangs past the time-out.

#include "Network/NetworkViewModel.h"

#include "Commands/ProcessCommandRunner.h"
#include "Proc/KernelFiles.h"
#include "ManualClock.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The first IPv4 address of an interface that is up and not loopback.
std::optional<in_addr> nonLoopbackAddress()
{
    // Stays null if the call fails, in which case there is nothing to free.
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::optional<in_addr> found;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An interface may have no address at all, so the pointer is checked before its family is
        // read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        // The address is copied out of the list, so it remains valid after freeifaddrs.
        found = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
    }
    ::freeifaddrs(list);
    return found;
}

// A listener on one address and one client connected to it, both of this process, open while the value lives.
class ConnectedPair {
public:
    // Any failing step returns early with the port still 0, which callers check; the descriptors
    // opened so far are closed by the destructor.
    explicit ConnectedPair(in_addr address)
    {
        // The zeroed port asks the kernel to choose a free one; getsockname then writes the chosen
        // port back into this structure, which connect uses below.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr = address;
        socklen_t length = sizeof at;
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&at), &length) != 0)
            return;
        m_client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Can complete before accept4 is called because the listener's backlog takes the
        // connection, so one thread can play both ends.
        if (::connect(m_client, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) return;
        m_accepted = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        // Set last, so a port above 0 means that the listener, the client and the accepted socket
        // are all open.
        if (m_accepted >= 0) m_port = ntohs(at.sin_port);
    }
    ~ConnectedPair()
    {
        for (const int fd : {m_accepted, m_client, m_listener})
            if (fd >= 0) ::close(fd);
    }
    // Not copyable: two copies would close the same descriptors twice.
    ConnectedPair(const ConnectedPair&) = delete;
    ConnectedPair& operator=(const ConnectedPair&) = delete;
    int port() const { return m_port; }

private:
    // -1 marks a descriptor that was not opened, which the destructor skips.
    int m_listener = -1, m_client = -1, m_accepted = -1;
    int m_port = 0;
};

QString text(in_addr address)
{
    char buffer[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, buffer, sizeof buffer);
    return QString::fromLatin1(buffer);
}

std::shared_ptr<CommandRunner> thisSystemsRunner()
{
    // The runner is only borrowed, so the deleter does nothing; the shared pointer exists because
    // the model's setup takes one.
    return std::shared_ptr<CommandRunner>(&systemCommandRunner(), [](CommandRunner*) {});
}

// Starts the monitoring and waits for the first probe to end.
bool firstProbe(NetworkViewModel& model, std::chrono::milliseconds bound)
{
    // Attached before the monitoring starts, so that no change of the loading state is missed. The
    // bound applies to each wait, and the loop checks the state again after each signal.
    QSignalSpy loaded(&model, &NetworkViewModel::isLoadingChanged);
    model.startMonitoring();
    while (model.isLoading())
        if (!loaded.wait(static_cast<int>(bound.count()))) return false;
    return true;
}

TEST(NetworkViewModelLive, SeesThisProgramsConnectionToThisMachinesAddressButNotLoopback)
{
    ASSERT_TRUE(ProcessCommandRunner::locateTool(NetworkViewModel::kLsofPath)) << "lsof is not installed";
    const std::optional<in_addr> address = nonLoopbackAddress();
    if (!address) GTEST_SKIP() << "this machine has no non-loopback IPv4 address";
    // Both pairs must outlive the probe, since a closed socket would no longer be listed as a
    // connection.
    const ConnectedPair outward(*address);
    in_addr loopbackAddress{};
    loopbackAddress.s_addr = htonl(INADDR_LOOPBACK);
    const ConnectedPair loopback(loopbackAddress);
    ASSERT_GT(outward.port(), 0);
    ASSERT_GT(loopback.port(), 0);

    const ManualClock clock;
    // No socket source is set, so the list comes from lsof through the runner. The clock is never
    // advanced by this test.
    NetworkViewModel model(NetworkViewModel::Setup{.runner = thisSystemsRunner(), .clock = &clock});
    ASSERT_TRUE(firstProbe(model, 20s));
    model.stopMonitoring();

    const QString self = QString::number(::getpid());
    const auto comm = KernelFiles::readLine("/proc/self/comm");  // the kernel's 15-byte name, as lsof gives it
    ASSERT_TRUE(comm);
    const QList<NetworkConnection>& list = model.connections();
    // Matches the client's end of the pair, whose remote port is the listener's; the accepted end
    // has the client's own port as its remote one.
    const auto ours = std::find_if(list.begin(), list.end(), [&](const NetworkConnection& c) {
        return c.pid == self && c.remoteIP == text(*address) && c.remotePort == outward.port();
    });
    // Only a full list excuses a missing entry, as the cap may have been reached before this
    // process; in a shorter list its absence is a failure.
    if (ours == list.end() && list.size() == NetworkViewModel::kMaxConnections)
        GTEST_SKIP() << "this machine's first 80 sockets leave this program's out";
    ASSERT_NE(ours, list.end());
    EXPECT_EQ(ours->processName, QString::fromStdString(*comm));
    EXPECT_EQ(ours->app, QString::fromStdString(*comm));
    EXPECT_EQ(ours->proto, u"TCP"_s);
    for (const NetworkConnection& c : list) {
        EXPECT_FALSE(c.remoteIP.startsWith(u"127."_s)) << c.id.toStdString();
        // Looks for the loopback pair by its port as well, so it would be noticed even if its
        // address were written in another form.
        EXPECT_FALSE(c.pid == self && c.remotePort == loopback.port()) << c.id.toStdString();
    }
}

TEST(NetworkViewModelLive, AToolThatHangsGivesAnEmptyListAfterFiveSecondsAndItsOutputIsDropped)
{
    const ManualClock clock;
    NetworkViewModel model(NetworkViewModel::Setup{
        .runner = thisSystemsRunner(),
        .clock = &clock,
        .lsofPath = std::string(ORVANEL_FIXTURES_DIR) + "/network/hanging-lsof",
    });
    // Started before the probe, so the measured time includes the whole time-out.
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(firstProbe(model, 20s));
    model.stopMonitoring();

    // Only a lower limit: it shows that the model waited for the tool instead of giving up at
    // once, while the 20 s bound above catches a probe that never ends.
    EXPECT_GE(elapsed.elapsed(), 5000);
    // The socket it printed before the time-out is dropped with the rest.
    EXPECT_TRUE(model.connections().isEmpty());
}

}  // namespace
