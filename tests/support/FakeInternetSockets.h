#pragma once
// A socket listing given by the test, and a shorthand for its records.

#include "Sockets/InternetSockets.h"

#include <arpa/inet.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

class FakeInternetSockets final : public InternetSockets {
public:
    // nullopt: tables that cannot be read.
    void set(std::optional<std::vector<OpenSocket>> listing)
    {
        const std::scoped_lock lock(m_mutex);
        m_listing = std::move(listing);
    }
    std::optional<std::vector<OpenSocket>> list(SocketSelection selection) const override
    {
        const std::scoped_lock lock(m_mutex);
        m_selections.push_back(selection);
        return m_listing;
    }
    std::vector<SocketSelection> selections() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_selections;
    }

private:
    mutable std::mutex m_mutex;
    std::optional<std::vector<OpenSocket>> m_listing = std::vector<OpenSocket>{};
    mutable std::vector<SocketSelection> m_selections;
};

// One descriptor of `pid` (0: a socket whose process cannot be seen) on numeric addresses; IPv6 when either holds
// a colon. No remote address: a socket without a peer. The state is listening for TCP without a peer, established
// with one.
inline OpenSocket openSocket(SocketProtocol protocol, std::int32_t pid, std::string name, const char* local,
                             int localPort, const char* remote = nullptr, int remotePort = 0)
{
    const bool v6 = std::string(local).find(':') != std::string::npos ||
                    (remote && std::string(remote).find(':') != std::string::npos);
    InternetSocket s{.protocol = protocol, .isIPv6 = v6};
    ::inet_pton(v6 ? AF_INET6 : AF_INET, local, s.local.address.data());
    s.local.port = static_cast<std::uint16_t>(localPort);
    if (remote) ::inet_pton(v6 ? AF_INET6 : AF_INET, remote, s.remote.address.data());
    s.remote.port = static_cast<std::uint16_t>(remotePort);
    s.state = s.hasRemote() ? InternetSocket::kEstablished
                            : (protocol == SocketProtocol::tcp ? InternetSocket::kListening : InternetSocket::kClosed);
    s.inode = 1;  // the readers never look at it; every held socket has one
    return OpenSocket{.socket = s, .pid = pid, .fd = pid > 0 ? 3 : -1, .processName = pid > 0 ? std::move(name) : ""};
}
