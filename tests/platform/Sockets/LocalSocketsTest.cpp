// The Unix-domain sockets over this machine's kernel, on servers and clients this test makes (a path and an abstract
// name, as an X server listens on both), with the descriptors that hold each end; and the byte counters of TCP
// sockets this test makes talk over loopback.

#include "HeldDescriptors.h"
#include "Proc/ProcDescriptors.h"
#include "Sockets/InternetSockets.h"
#include "Sockets/LocalSockets.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::uint64_t inodeOf(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_ino : 0;
}

// A listening socket at `name` ("@" first: abstract), a client connected to it and the accepted end.
struct Connection {
    int listener = -1, client = -1, accepted = -1;
};
Connection connectTo(HeldDescriptors& fds, const std::string& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socklen_t length = sizeof address;
    if (name.starts_with('@')) {
        std::memcpy(address.sun_path + 1, name.data() + 1, name.size() - 1);
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
    } else {
        std::memcpy(address.sun_path, name.data(), name.size());
    }
    Connection c;
    c.listener = fds.add(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::bind(c.listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(c.listener, 4) != 0)
        return c;
    c.client = fds.add(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::connect(c.client, reinterpret_cast<sockaddr*>(&address), length) != 0) return c;
    c.accepted = fds.add(::accept4(c.listener, nullptr, nullptr, SOCK_CLOEXEC));
    return c;
}

const LocalSocket* find(const std::vector<LocalSocket>& sockets, std::uint64_t inode)
{
    const auto found =
        std::find_if(sockets.begin(), sockets.end(), [&](const LocalSocket& s) { return s.inode == inode; });
    return found == sockets.end() ? nullptr : &*found;
}

}  // namespace

TEST(LocalSockets, EachEndWithItsNameAndItsPeerAndTheHoldersOfTheClientEnd)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HeldDescriptors fds;
    const std::string path = folder.filePath(QStringLiteral("server")).toStdString();
    const std::string abstract = "@orvanel-test-" + std::to_string(::getpid());
    const Connection byPath = connectTo(fds, path);
    const Connection byName = connectTo(fds, abstract);
    ASSERT_GE(byPath.accepted, 0);
    ASSERT_GE(byName.accepted, 0);

    const std::optional<std::vector<LocalSocket>> sockets = LocalSockets::list();
    ASSERT_TRUE(sockets.has_value());
    for (const auto& [connection, name] : {std::pair{byPath, path}, std::pair{byName, abstract}}) {
        const LocalSocket* listener = find(*sockets, inodeOf(connection.listener));
        const LocalSocket* accepted = find(*sockets, inodeOf(connection.accepted));
        const LocalSocket* client = find(*sockets, inodeOf(connection.client));
        ASSERT_TRUE(listener && accepted && client) << name;
        EXPECT_EQ(listener->name, name);
        EXPECT_EQ(listener->peer, 0u);
        EXPECT_EQ(accepted->name, name) << "an accepted connection carries its server's name";
        EXPECT_EQ(accepted->peer, client->inode);
        EXPECT_EQ(client->name, "");
        EXPECT_EQ(client->peer, accepted->inode);
        EXPECT_EQ(LocalSockets::clientEndsOf(*sockets, {name}), std::vector<std::uint64_t>{client->inode}) << name;
    }
    EXPECT_EQ(LocalSockets::clientEndsOf(*sockets, {path, abstract}).size(), 2u);
    EXPECT_TRUE(LocalSockets::clientEndsOf(*sockets, {folder.filePath(QStringLiteral("none")).toStdString()}).empty());

    const ProcDescriptors::Table descriptors = ProcDescriptors::read("/proc", std::vector<std::int32_t>{::getpid()});
    EXPECT_EQ(descriptors.holdersOf(inodeOf(byPath.client)), std::vector<std::int32_t>{::getpid()});
    EXPECT_TRUE(descriptors.holdersOf(1).empty());
}

TEST(LocalSockets, XServerSocketNames)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"/tmp/.X11-unix/X0", 0},
        {"@/tmp/.X11-unix/X41", 41},
        {"/tmp/.X11-unix/X", {}},
        {"/tmp/.X11-unix/X4a", {}},
        {"/tmp/.ICE-unix/41", {}},
        {"@/run/user/1000/bus", {}},
        {"", {}},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(LocalSockets::x11DisplayOf(name), number) << name;
    EXPECT_EQ(LocalSockets::x11SocketNames(3), (std::vector<std::string>{"/tmp/.X11-unix/X3", "@/tmp/.X11-unix/X3"}));
    const std::pair<const char*, std::optional<int>> displays[] = {
        {":0", 0}, {":41", 41}, {":41.0", 41}, {"unix:7", 7},     {"host:0", {}}, {"localhost:10.0", {}},
        {":", {}}, {":x", {}},  {"", {}},      {":12345678", {}},
    };
    for (const auto& [name, number] : displays) EXPECT_EQ(LocalSockets::localDisplayNumber(name), number) << name;
}

TEST(SocketTraffic, BytesReceivedAndAckedGrowWithWhatALoopbackConnectionCarries)
{
    HeldDescriptors fds;
    const LoopbackConnection connection = connectOverLoopback(fds);
    ASSERT_GE(connection.accepted, 0);
    const int sender = connection.client;
    const int receiver = connection.accepted;
    const int udp = fds.add(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_in anyPort{};
    anyPort.sin_family = AF_INET;
    anyPort.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(udp, reinterpret_cast<sockaddr*>(&anyPort), sizeof anyPort), 0);

    const KernelInternetSockets kernel;
    const auto bytesOf = [&](const std::vector<SocketTraffic>& traffic, int fd) -> std::optional<std::uint64_t> {
        for (const SocketTraffic& socket : traffic)
            if (socket.inode == inodeOf(fd)) return socket.bytes;
        ADD_FAILURE() << "no socket for descriptor " << fd;
        return std::nullopt;
    };
    const std::optional<std::vector<SocketTraffic>> before = kernel.traffic();
    ASSERT_TRUE(before.has_value());
    const std::uint64_t sentBefore = bytesOf(*before, sender).value_or(0);
    const std::uint64_t receivedBefore = bytesOf(*before, receiver).value_or(0);

    const std::string payload(20'000, 'x');
    std::size_t moved = 0;
    std::vector<char> sink(payload.size());
    while (moved < payload.size()) {
        const ssize_t sent = ::send(sender, payload.data() + moved, payload.size() - moved, 0);
        ASSERT_GT(sent, 0);
        std::size_t read = 0;
        while (read < static_cast<std::size_t>(sent)) {
            const ssize_t got = ::recv(receiver, sink.data(), static_cast<std::size_t>(sent) - read, 0);
            ASSERT_GT(got, 0);
            read += static_cast<std::size_t>(got);
        }
        moved += static_cast<std::size_t>(sent);
    }
    // The receiver's count grows as it reads; the sender's as acknowledgements come back, which may be delayed.
    std::optional<std::vector<SocketTraffic>> after;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((after = kernel.traffic()) && bytesOf(*after, sender).value_or(0) < sentBefore + payload.size() &&
           std::chrono::steady_clock::now() < deadline)
        ::usleep(10'000);
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(bytesOf(*after, sender).value_or(0), sentBefore + payload.size());
    EXPECT_GE(bytesOf(*after, receiver).value_or(0), receivedBefore + payload.size());
    EXPECT_LT(bytesOf(*after, receiver).value_or(0), receivedBefore + payload.size() + 1000) << "counted once";
    const auto udpEntry =
        std::find_if(after->begin(), after->end(), [&](const SocketTraffic& s) { return s.inode == inodeOf(udp); });
    ASSERT_NE(udpEntry, after->end());
    EXPECT_EQ(udpEntry->protocol, SocketProtocol::udp);
    EXPECT_FALSE(udpEntry->bytes.has_value()) << "UDP keeps no count to judge by";
}

TEST(LocalSockets, WhereABusAndASoundServerListen)
{
    const std::pair<const char*, std::vector<std::string>> buses[] = {
        {"unix:path=/run/user/1000/bus", {"/run/user/1000/bus"}},
        {"unix:abstract=/tmp/dbus-Ab12,guid=0f0f", {"@/tmp/dbus-Ab12"}},
        {"unix:guid=1,path=/tmp/b;tcp:host=localhost,port=1;unix:path=/tmp/c", {"/tmp/b", "/tmp/c"}},
        {"tcp:host=localhost,port=4000", {}},
        {"unix:path=", {}},
        {"", {}},
    };
    for (const auto& [address, names] : buses) EXPECT_EQ(LocalSockets::busSocketNames(address), names) << address;

    using Names = std::vector<std::string>;
    EXPECT_EQ(LocalSockets::soundServerSocketNames(std::nullopt, "/run/user/5"),
              (Names{"/run/user/5/pulse/native", "/run/user/5/pipewire-0"}));
    EXPECT_EQ(LocalSockets::soundServerSocketNames("unix:/tmp/p/native", "/run/user/5"),
              (Names{"/tmp/p/native", "/run/user/5/pipewire-0"}));
    EXPECT_EQ(LocalSockets::soundServerSocketNames("{abc}unix:/tmp/a tcp:host /tmp/b", std::nullopt),
              (Names{"/tmp/a", "/tmp/b"}));
    EXPECT_EQ(LocalSockets::soundServerSocketNames("tcp:remote", std::nullopt), Names{});
    EXPECT_EQ(LocalSockets::soundServerSocketNames(std::nullopt, std::nullopt), Names{});
}
