#pragma once
// The TCP and UDP sockets of this machine's network namespace, IPv4 and IPv6, each with the processes that hold
// it. The kernel's tables come from sock_diag netlink (inet_diag dumps, linux/inet_diag.h); a table the kernel
// refuses over netlink (no sock_diag, a missing udp_diag, a filter that forbids it) is read from its
// /proc/net/{tcp,tcp6,udp,udp6} file instead. Owners come from one pass over /proc/<pid>/fd, names from the
// process table.
//
// A socket is one record per descriptor that holds it, ordered by pid, then descriptor, as a walk of the process
// table meets them. A socket whose holders cannot be seen (another user's processes without privileges, the
// kernel's own sockets) is one record without a process, after those. Sockets that no descriptor can hold
// (TIME_WAIT, connections waiting in a listen queue: the kernel gives them inode 0) are left out, as are sockets
// bound but neither listening nor connected, which the kernel's tables do not hold.

#include "Proc/SystemRoots.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SocketProtocol : std::uint8_t { tcp, udp };

struct SocketEndpoint {
    std::array<std::uint8_t, 16> address{};  // network order; an IPv4 address in the first four bytes
    std::uint16_t port = 0;
    friend bool operator==(const SocketEndpoint&, const SocketEndpoint&) = default;
};

struct InternetSocket {
    // The kernel's TCP state numbers (include/net/tcp_states.h); a UDP socket is established when connected,
    // closed otherwise.
    static constexpr std::uint8_t kEstablished = 1;
    static constexpr std::uint8_t kClosed = 7;
    static constexpr std::uint8_t kListening = 10;

    SocketProtocol protocol = SocketProtocol::tcp;
    bool isIPv6 = false;
    std::uint8_t state = kClosed;
    SocketEndpoint local;
    SocketEndpoint remote;
    std::uint64_t inode = 0;

    // Whether a peer is set: a remote address or port other than zero.
    bool hasRemote() const;
    friend bool operator==(const InternetSocket&, const InternetSocket&) = default;
};

struct OpenSocket {
    InternetSocket socket;
    std::int32_t pid = 0;     // 0 when no process that holds it can be seen
    std::int32_t fd = -1;     // -1 with pid 0
    std::string processName;  // the process table's name (the kernel's 15 bytes, UTF-8); empty with pid 0
    friend bool operator==(const OpenSocket&, const OpenSocket&) = default;
};

// What one socket has carried since it opened: for TCP, tcp_info's bytes received plus bytes acked (sent and
// taken by the peer); nothing for UDP, which keeps no such count, and for a kernel whose tcp_info lacks them.
struct SocketTraffic {
    std::uint64_t inode = 0;
    SocketProtocol protocol = SocketProtocol::tcp;
    std::optional<std::uint64_t> bytes;
    friend bool operator==(const SocketTraffic&, const SocketTraffic&) = default;
};

enum class SocketSelection {
    tcpAndUdp,     // every state
    tcpListening,  // TCP in the listening state only
};

// An address as numeric text: "*" for the unspecified address, dotted IPv4 (also for an IPv4 address mapped into
// IPv6), IPv6 in its shortest form without brackets.
std::string numericHost(const InternetSocket& socket, const SocketEndpoint& endpoint);

class InternetSockets {
public:
    virtual ~InternetSockets() = default;
    // The sockets of `selection` with their holders; nullopt when no table of the selection could be read at all,
    // which readers must not show as "no sockets". Blocks on the kernel: worker threads only.
    virtual std::optional<std::vector<OpenSocket>> list(SocketSelection selection) const = 0;
};

class KernelInternetSockets final : public InternetSockets {
public:
    enum class Tables {
        netlinkFirst,  // this machine: netlink, each refused table from its file
        filesOnly,     // the files under roots.proc/net (a fixture tree)
    };

    explicit KernelInternetSockets(SystemRoots roots = {}, Tables tables = Tables::netlinkFirst);

    std::optional<std::vector<OpenSocket>> list(SocketSelection selection) const override;
    // The kernel's sockets of `selection` alone, without their holders, in table order (TCP over IPv4, then IPv6,
    // then UDP the same way), TIME_WAIT left out, other sockets of inode 0 kept. nullopt as for list().
    std::optional<std::vector<InternetSocket>> table(SocketSelection selection) const;
    // The counters of every TCP socket over netlink (IPv4, then IPv6), then every UDP socket without counters;
    // nullopt when netlink gives no TCP table: the files hold no counters. Sockets of inode 0 are left out.
    std::optional<std::vector<SocketTraffic>> traffic() const;

private:
    SystemRoots m_roots;
    Tables m_tables;
};

// The rows of one /proc/net/{tcp,tcp6,udp,udp6} file (its header and rows that do not read are skipped) whose
// state bit is set in `stateMask` (bit n: state n), appended to `out`. The addresses are the kernel's words in this
// machine's byte order, as the kernel prints them.
void parseProcNetSockets(std::string_view text, SocketProtocol protocol, bool isIPv6, std::uint32_t stateMask,
                         std::vector<InternetSocket>& out);
