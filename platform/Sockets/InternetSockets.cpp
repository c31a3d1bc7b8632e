#include "Sockets/InternetSockets.h"

#include "Proc/KernelFiles.h"
#include "Proc/ProcDescriptors.h"
#include "Sockets/SockDiag.h"
#include "Proc/ProcessTable.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/tcp.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kTimeWait = 6;
constexpr std::uint32_t kAllStates = 0xfff;  // TCP_ESTABLISHED (1) to TCP_NEW_SYN_RECV (12), and 0 unused
// TIME_WAIT sockets have no inode and can never be held: the kernel need not send them.
constexpr std::uint32_t kHeldStates = kAllStates & ~(1u << kTimeWait);
constexpr std::uint32_t kListeningOnly = 1u << InternetSocket::kListening;

// tcp_info's bytes received plus bytes acked in one answer of a dump; nothing without them (a kernel before 4.1
// sends a shorter tcp_info).
std::optional<std::uint64_t> bytesOf(const nlmsghdr* header)
{
    const auto* diag = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
    auto* attribute = reinterpret_cast<const rtattr*>(diag + 1);
    int length = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof *diag));
    for (; RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length)) {
        if (attribute->rta_type != INET_DIAG_INFO) continue;
        constexpr std::size_t kNeeded = offsetof(tcp_info, tcpi_bytes_received) + sizeof(std::uint64_t);
        if (RTA_PAYLOAD(attribute) < kNeeded) return std::nullopt;
        tcp_info info{};
        std::memcpy(&info, RTA_DATA(attribute), std::min<std::size_t>(RTA_PAYLOAD(attribute), sizeof info));
        return info.tcpi_bytes_received + info.tcpi_bytes_acked;
    }
    return std::nullopt;
}

// One inet_diag dump of one family and protocol, appended to `out`; false when the kernel refuses it (the
// caller then reads the table's file), in which case `out` is left as it was.
// With `traffic`, asks for tcp_info too and appends, beside each socket, its bytes received plus bytes acked (nothing
// when the kernel's tcp_info is too old to hold them).
bool dumpNetlink(std::uint8_t family, std::uint8_t ipProtocol, std::uint32_t states, std::vector<InternetSocket>& out,
                 std::vector<std::optional<std::uint64_t>>* traffic = nullptr)
{
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    message.header.nlmsg_seq = 1;
    message.request.sdiag_family = family;
    message.request.sdiag_protocol = ipProtocol;
    message.request.idiag_states = states;
    if (traffic) message.request.idiag_ext = 1u << (INET_DIAG_INFO - 1);

    const std::size_t before = out.size();
    const std::size_t trafficBefore = traffic ? traffic->size() : 0;
    const SocketProtocol protocol = ipProtocol == IPPROTO_TCP ? SocketProtocol::tcp : SocketProtocol::udp;
    const bool ended = SockDiag::dump(&message, sizeof message, sizeof(inet_diag_msg), [&](const nlmsghdr* h) {
        const auto* diag = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
        InternetSocket socket{.protocol = protocol,
                              .isIPv6 = diag->idiag_family == AF_INET6,
                              .state = diag->idiag_state,
                              .inode = diag->idiag_inode};
        std::memcpy(socket.local.address.data(), diag->id.idiag_src, socket.isIPv6 ? 16 : 4);
        std::memcpy(socket.remote.address.data(), diag->id.idiag_dst, socket.isIPv6 ? 16 : 4);
        socket.local.port = ntohs(diag->id.idiag_sport);
        socket.remote.port = ntohs(diag->id.idiag_dport);
        out.push_back(socket);
        if (traffic) traffic->push_back(bytesOf(h));
    });
    if (ended) return true;
    out.resize(before);
    if (traffic) traffic->resize(trafficBefore);
    return false;
}

// "0100007F:0050" into an endpoint: the address as the kernel's 32-bit words printed in hex, the port in hex.
bool parseEndpoint(std::string_view text, bool isIPv6, SocketEndpoint& endpoint)
{
    const std::size_t words = isIPv6 ? 4 : 1;
    if (text.size() != words * 8 + 5 || text[words * 8] != ':') return false;
    const auto hex = [](std::string_view digits, std::uint32_t& value) {
        value = 0;
        for (const char c : digits) {
            std::uint32_t digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else
                return false;
            value = value << 4 | digit;
        }
        return true;
    };
    for (std::size_t w = 0; w < words; ++w) {
        std::uint32_t word;
        if (!hex(text.substr(w * 8, 8), word)) return false;
        std::memcpy(endpoint.address.data() + w * 4, &word, 4);  // the kernel printed the word in host order
    }
    std::uint32_t port;
    if (!hex(text.substr(words * 8 + 1), port)) return false;
    endpoint.port = static_cast<std::uint16_t>(port);
    return true;
}

struct TableRequest {
    std::uint8_t family;
    std::uint8_t ipProtocol;
    const char* file;
};

constexpr TableRequest kTcpTables[] = {{AF_INET, IPPROTO_TCP, "net/tcp"}, {AF_INET6, IPPROTO_TCP, "net/tcp6"}};
constexpr TableRequest kAllTables[] = {{AF_INET, IPPROTO_TCP, "net/tcp"},
                                       {AF_INET6, IPPROTO_TCP, "net/tcp6"},
                                       {AF_INET, IPPROTO_UDP, "net/udp"},
                                       {AF_INET6, IPPROTO_UDP, "net/udp6"}};

// One descriptor that holds a socket of the table.
struct Holder {
    std::int32_t pid;
    std::int32_t fd;
    std::uint32_t socketIndex;
};

// Every descriptor under proc/<pid>/fd that links to a socket of `byInode`, in pid then descriptor order. A process
// whose descriptors cannot be listed (another user's, or one that ended) is passed over.
std::vector<Holder> holders(const std::filesystem::path& proc,
                            const std::unordered_map<std::uint64_t, std::uint32_t>& byInode)
{
    std::vector<Holder> found;
    ProcDescriptors::walk(proc, std::nullopt, [&](std::int32_t pid, std::int32_t fd, std::string_view link) {
        if (const std::optional<std::uint64_t> inode = ProcDescriptors::socketInode(link))
            if (const auto socket = byInode.find(*inode); socket != byInode.end())
                found.push_back(Holder{pid, fd, socket->second});
    });
    return found;
}

}  // namespace

bool InternetSocket::hasRemote() const
{
    return remote.port != 0 ||
           std::any_of(remote.address.begin(), remote.address.end(), [](std::uint8_t b) { return b != 0; });
}

std::string numericHost(const InternetSocket& socket, const SocketEndpoint& endpoint)
{
    const std::uint8_t* a = endpoint.address.data();
    const std::size_t size = socket.isIPv6 ? 16 : 4;
    if (std::all_of(a, a + size, [](std::uint8_t b) { return b == 0; })) return "*";
    char text[INET6_ADDRSTRLEN];
    const bool mapped = socket.isIPv6 && std::all_of(a, a + 10, [](std::uint8_t b) { return b == 0; }) &&
                        a[10] == 0xff && a[11] == 0xff;
    if (!socket.isIPv6 || mapped) {
        const std::uint8_t* v4 = mapped ? a + 12 : a;
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", v4[0], v4[1], v4[2], v4[3]);
        return text;
    }
    if (!::inet_ntop(AF_INET6, a, text, sizeof text)) return "*";
    return text;
}

void parseProcNetSockets(std::string_view text, SocketProtocol protocol, bool isIPv6, std::uint32_t stateMask,
                         std::vector<InternetSocket>& out)
{
    bool header = true;
    KernelFiles::forEachLine(text, [&](std::string_view line) {
        if (std::exchange(header, false)) return;
        // sl local rem st tx:rx tr:when retrnsmt uid timeout inode ...
        const std::vector<std::string_view> f = KernelFiles::fields(line);
        if (f.size() < 10) return;
        InternetSocket socket{.protocol = protocol, .isIPv6 = isIPv6};
        if (!parseEndpoint(f[1], isIPv6, socket.local) || !parseEndpoint(f[2], isIPv6, socket.remote)) return;
        const auto state = f[3].size() == 2
                               ? std::optional<std::uint64_t>(std::strtoul(std::string(f[3]).c_str(), nullptr, 16))
                               : std::nullopt;
        const auto inode = KernelFiles::parseUnsigned(f[9]);
        if (!state || *state > 31 || !inode || !(stateMask & (1u << *state))) return;
        socket.state = static_cast<std::uint8_t>(*state);
        socket.inode = *inode;
        out.push_back(socket);
    });
}

KernelInternetSockets::KernelInternetSockets(SystemRoots roots, Tables tables)
    : m_roots(std::move(roots)), m_tables(tables)
{}

std::optional<std::vector<InternetSocket>> KernelInternetSockets::table(SocketSelection selection) const
{
    const bool listeningOnly = selection == SocketSelection::tcpListening;
    const std::uint32_t states = listeningOnly ? kListeningOnly : kHeldStates;
    std::vector<InternetSocket> sockets;
    bool anyRead = false;
    const auto read = [&](const TableRequest& t) {
        if (m_tables == Tables::netlinkFirst && dumpNetlink(t.family, t.ipProtocol, states, sockets)) {
            anyRead = true;
            return;
        }
        // A whole table: KernelFiles::read's 4 MiB bound is some 28,000 sockets, which a busy machine passes.
        const std::optional<std::string> text = KernelFiles::readUpTo(m_roots.proc / t.file, SIZE_MAX);
        if (!text) return;
        anyRead = true;
        // The files hold every state; UDP's are only ever established or closed.
        parseProcNetSockets(*text, t.ipProtocol == IPPROTO_TCP ? SocketProtocol::tcp : SocketProtocol::udp,
                            t.family == AF_INET6, states, sockets);
    };
    if (listeningOnly)
        for (const TableRequest& t : kTcpTables) read(t);
    else
        for (const TableRequest& t : kAllTables) read(t);
    if (!anyRead) return std::nullopt;
    return sockets;
}

std::optional<std::vector<OpenSocket>> KernelInternetSockets::list(SocketSelection selection) const
{
    std::optional<std::vector<InternetSocket>> sockets = table(selection);
    if (!sockets) return std::nullopt;

    std::unordered_map<std::uint64_t, std::uint32_t> byInode;
    byInode.reserve(sockets->size());
    for (std::uint32_t i = 0; i < sockets->size(); ++i)
        if ((*sockets)[i].inode != 0) byInode.emplace((*sockets)[i].inode, i);

    std::vector<OpenSocket> open;
    if (byInode.empty()) return open;
    const std::vector<Holder> held = holders(m_roots.proc, byInode);

    std::vector<std::int32_t> pids;
    for (const Holder& h : held)
        if (pids.empty() || pids.back() != h.pid) pids.push_back(h.pid);
    const std::vector<ProcessRecord> processes = ProcessTable(m_roots).read(pids);

    std::vector<bool> seen(sockets->size(), false);
    open.reserve(held.size() + 16);
    auto process = processes.begin();
    for (const Holder& h : held) {
        seen[h.socketIndex] = true;
        while (process != processes.end() && process->pid < h.pid) ++process;
        // A process that ended since its descriptors were read has closed them.
        if (process == processes.end() || process->pid != h.pid) continue;
        open.push_back(
            OpenSocket{.socket = (*sockets)[h.socketIndex], .pid = h.pid, .fd = h.fd, .processName = process->name});
    }
    // A dump the kernel interrupted may give one socket twice: only the row its inode maps to counts.
    for (std::uint32_t i = 0; i < sockets->size(); ++i)
        if (const std::uint64_t inode = (*sockets)[i].inode; inode != 0 && !seen[i] && byInode.at(inode) == i)
            open.push_back(OpenSocket{.socket = (*sockets)[i]});
    return open;
}

std::optional<std::vector<SocketTraffic>> KernelInternetSockets::traffic() const
{
    std::vector<SocketTraffic> found;
    bool anyRead = false;
    for (const TableRequest& t : kTcpTables) {
        std::vector<InternetSocket> sockets;
        std::vector<std::optional<std::uint64_t>> bytes;
        if (!dumpNetlink(t.family, t.ipProtocol, kHeldStates, sockets, &bytes)) continue;
        anyRead = true;
        for (std::size_t i = 0; i < sockets.size(); ++i)
            if (sockets[i].inode != 0)
                found.push_back({.inode = sockets[i].inode, .protocol = SocketProtocol::tcp, .bytes = bytes[i]});
    }
    if (!anyRead) return std::nullopt;
    // UDP keeps no byte counters a process could be judged by.
    if (const std::optional<std::vector<InternetSocket>> all = table(SocketSelection::tcpAndUdp))
        for (const InternetSocket& socket : *all)
            if (socket.protocol == SocketProtocol::udp && socket.inode != 0)
                found.push_back({.inode = socket.inode, .protocol = SocketProtocol::udp, .bytes = std::nullopt});
    return found;
}
