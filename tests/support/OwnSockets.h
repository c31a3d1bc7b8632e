#pragma once
// About a thousand internet sockets this process holds, of every kind the socket readers tell apart: TCP
// listeners on wildcard, loopback and IPv4-mapped addresses over both families, connected pairs over loopback and
// over this machine's first outward IPv4 address, UDP sockets bound and connected, and TCP sockets the kernel's
// tables do not hold (bound only, unbound). Connected UDP sockets aim at documentation addresses: connecting one
// sends nothing. Nothing leaves the machine; everything closes with the object.

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

class OwnSockets {
public:
    // `perKind` sockets (or pairs) of each kind; kinds this machine cannot make (no outward address, no IPv6
    // route) are left out and named in `skipped`.
    explicit OwnSockets(int perKind = 60)
    {
        // A thousand descriptors exceed the usual soft limit; the hard one is anyone's to take.
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
            limit.rlim_cur = limit.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        const std::optional<in_addr> outward = outwardAddress();
        for (int i = 0; i < perKind; ++i) {
            listen4(INADDR_ANY);
            listen4(INADDR_LOOPBACK);
            listen6(in6addr_any, false);
            listen6(in6addr_any, true);
            listen6(in6addr_loopback, true);
            listen6(mapped(INADDR_LOOPBACK), false);
            pair4(htonl(INADDR_LOOPBACK));
            pair6();
            if (outward) pair4(outward->s_addr);
            udp4(INADDR_ANY, std::nullopt);
            udp4(INADDR_LOOPBACK, htonl(INADDR_LOOPBACK));
            if (outward) udp4(INADDR_ANY, documentation4(i));
            udp6(i);
            tcpNotInTables();
        }
        if (!outward) skipped.push_back("outward IPv4 pairs and UDP");
        if (m_noIPv6Route) skipped.push_back("connected UDP over IPv6");
    }
    ~OwnSockets()
    {
        for (const int fd : m_fds) ::close(fd);
    }
    OwnSockets(const OwnSockets&) = delete;
    OwnSockets& operator=(const OwnSockets&) = delete;

    std::size_t count() const { return m_fds.size(); }
    bool failed() const { return m_failed; }
    std::vector<std::string> skipped;

private:
    int add(int fd)
    {
        if (fd < 0) {
            m_failed = true;
            return -1;
        }
        m_fds.push_back(fd);
        return fd;
    }
    void check(bool ok)
    {
        if (!ok) m_failed = true;
    }

    static in6_addr mapped(in_addr_t v4)
    {
        in6_addr a{};
        a.s6_addr[10] = 0xff;
        a.s6_addr[11] = 0xff;
        const std::uint32_t network = htonl(v4);
        std::memcpy(a.s6_addr + 12, &network, 4);
        return a;
    }
    // 192.0.2.1 to 192.0.2.254, port 53.
    static in_addr_t documentation4(int i) { return htonl(0xc0000200u + 1 + static_cast<unsigned>(i % 254)); }

    static std::optional<in_addr> outwardAddress()
    {
        ifaddrs* list = nullptr;
        if (::getifaddrs(&list) != 0) return std::nullopt;
        std::optional<in_addr> found;
        for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
            if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
            found = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr;
        }
        ::freeifaddrs(list);
        return found;
    }

    static sockaddr_in v4(in_addr_t networkAddress, int port = 0)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = networkAddress;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        return a;
    }

    void listen4(in_addr_t hostAddress)
    {
        const int fd = add(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_in a = v4(htonl(hostAddress));
        check(fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 4) == 0);
    }

    void listen6(const in6_addr& address, bool only)
    {
        const int fd = add(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const int flag = only ? 1 : 0;
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = address;
        check(fd >= 0 && ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &flag, sizeof flag) == 0 &&
              ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 4) == 0);
    }

    // A listener, a client connected to it and the accepted end; the listener stays open.
    void pair4(in_addr_t networkAddress)
    {
        const int listener = add(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in a = v4(networkAddress);
        socklen_t length = sizeof a;
        if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener, 4) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length) != 0)
            return check(false);
        const int client = add(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        check(client >= 0 && ::connect(client, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0);
        add(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
    }

    void pair6()
    {
        const int listener = add(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_loopback;
        socklen_t length = sizeof a;
        if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener, 4) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length) != 0)
            return check(false);
        const int client = add(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
        check(client >= 0 && ::connect(client, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0);
        add(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
    }

    void udp4(in_addr_t hostAddress, std::optional<in_addr_t> peer)
    {
        const int fd = add(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        const sockaddr_in a = v4(htonl(hostAddress));
        check(fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0);
        if (!peer) return;
        const sockaddr_in to = v4(*peer, 53);
        check(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0);
    }

    // Bound on every IPv6 address, then connected to 2001:db8::<i>: the bound socket stays when there is no route.
    void udp6(int i)
    {
        const int fd = add(::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_any;
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return check(false);
        sockaddr_in6 to{};
        to.sin6_family = AF_INET6;
        to.sin6_port = htons(53);
        ::inet_pton(AF_INET6, ("2001:db8::" + std::to_string(1 + i % 254)).c_str(), &to.sin6_addr);
        if (m_noIPv6Route || ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
            m_noIPv6Route = true;
            // A failed connect may leave the socket unbound; a fresh bound one takes its place.
            const int bound = add(::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0));
            check(bound >= 0 && ::bind(bound, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0);
        }
    }

    void tcpNotInTables()
    {
        const int bound = add(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_in a = v4(htonl(INADDR_ANY));
        check(bound >= 0 && ::bind(bound, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0);
        add(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
    }

    std::vector<int> m_fds;
    bool m_failed = false;
    bool m_noIPv6Route = false;
};
