#include "Sockets/LocalSockets.h"
#include "Sockets/SockDiag.h"

#include <cstring>
#include <unordered_set>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>

namespace LocalSockets {

namespace {
void readAttributes(const nlmsghdr* header, LocalSocket& socket)
{
    const auto* diag = static_cast<const unix_diag_msg*>(NLMSG_DATA(header));
    auto* attribute = reinterpret_cast<const rtattr*>(diag + 1);
    int length = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof *diag));
    for (; RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length)) {
        const auto* data = static_cast<const char*>(RTA_DATA(attribute));
        const std::size_t size = RTA_PAYLOAD(attribute);
        if (attribute->rta_type == UNIX_DIAG_NAME && size > 0) {
            // An abstract name starts with a zero byte and may hold more; a path ends at its first one.
            if (data[0] == '\0')
                socket.name = "@" + std::string(data + 1, size - 1);
            else
                socket.name.assign(data, ::strnlen(data, size));
        } else if (attribute->rta_type == UNIX_DIAG_PEER && size >= sizeof(std::uint32_t)) {
            std::uint32_t peer = 0;
            std::memcpy(&peer, data, sizeof peer);
            socket.peer = peer;
        }
    }
}
}  // namespace

std::optional<std::vector<LocalSocket>> list()
{
    struct {
        nlmsghdr header;
        unix_diag_req request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    message.header.nlmsg_seq = 1;
    message.request.sdiag_family = AF_UNIX;
    message.request.udiag_states = ~0u;
    message.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_PEER;

    std::vector<LocalSocket> sockets;
    const bool ended = SockDiag::dump(&message, sizeof message, sizeof(unix_diag_msg), [&](const nlmsghdr* h) {
        LocalSocket socket{.inode = static_cast<const unix_diag_msg*>(NLMSG_DATA(h))->udiag_ino};
        readAttributes(h, socket);
        sockets.push_back(std::move(socket));
    });
    if (!ended) return std::nullopt;
    return sockets;
}

std::vector<std::uint64_t> clientEndsOf(const std::vector<LocalSocket>& sockets, const std::vector<std::string>& names)
{
    std::unordered_set<std::uint64_t> serverEnds;
    for (const LocalSocket& socket : sockets)
        for (const std::string& name : names)
            if (!name.empty() && socket.name == name) serverEnds.insert(socket.inode);
    std::vector<std::uint64_t> clients;
    for (const LocalSocket& socket : sockets)
        if (socket.peer != 0 && serverEnds.contains(socket.peer) && !serverEnds.contains(socket.inode))
            clients.push_back(socket.inode);
    return clients;
}

std::optional<int> x11DisplayOf(std::string_view name)
{
    if (name.starts_with('@')) name.remove_prefix(1);
    constexpr std::string_view kPrefix = "/tmp/.X11-unix/X";
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size() || name.size() > kPrefix.size() + 6)
        return std::nullopt;
    int number = 0;
    for (const char c : name.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::optional<int> localDisplayNumber(std::string_view display)
{
    if (display.starts_with("unix:")) display.remove_prefix(4);
    if (!display.starts_with(':')) return std::nullopt;
    display.remove_prefix(1);
    const std::string_view number = display.substr(0, display.find('.'));
    if (number.empty() || number.size() > 6) return std::nullopt;
    int value = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<std::string> x11SocketNames(int number)
{
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    return {path, "@" + path};
}

std::vector<std::string> busSocketNames(std::string_view address)
{
    std::vector<std::string> names;
    while (!address.empty()) {
        const std::size_t end = address.find(';');
        std::string_view one = address.substr(0, end);
        address = end == std::string_view::npos ? std::string_view() : address.substr(end + 1);
        if (!one.starts_with("unix:")) continue;
        one.remove_prefix(5);
        while (!one.empty()) {
            const std::size_t comma = one.find(',');
            const std::string_view pair = one.substr(0, comma);
            one = comma == std::string_view::npos ? std::string_view() : one.substr(comma + 1);
            if (pair.starts_with("path=") && pair.size() > 5) names.emplace_back(pair.substr(5));
            if (pair.starts_with("abstract=") && pair.size() > 9) names.push_back("@" + std::string(pair.substr(9)));
        }
    }
    return names;
}

std::vector<std::string> soundServerSocketNames(const std::optional<std::string>& pulseServer,
                                                const std::optional<std::string>& runtimeDir)
{
    std::vector<std::string> names;
    if (pulseServer)
        // Space-separated servers, each "unix:/path", "/path" or a network address.
        for (std::string_view rest = *pulseServer; !rest.empty();) {
            const std::size_t space = rest.find(' ');
            std::string_view one = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            if (one.starts_with("{")) one = one.substr(std::min(one.size(), one.find('}') + 1));
            if (one.starts_with("unix:")) one.remove_prefix(5);
            if (one.starts_with('/')) names.emplace_back(one);
        }
    if (names.empty() && runtimeDir && !runtimeDir->empty()) names.push_back(*runtimeDir + "/pulse/native");
    if (runtimeDir && !runtimeDir->empty()) names.push_back(*runtimeDir + "/pipewire-0");
    return names;
}

}  // namespace LocalSockets
