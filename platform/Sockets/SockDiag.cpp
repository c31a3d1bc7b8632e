#include "Sockets/SockDiag.h"

#include <cerrno>
#include <cstdint>
#include <vector>

#include <linux/sock_diag.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace SockDiag {

namespace {
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};
}  // namespace

bool dump(const void* request, std::size_t size, std::size_t least, const std::function<void(const nlmsghdr*)>& answer)
{
    const Fd sock(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (sock.get() < 0) return false;
    // The kernel always ends a dump; the bound only keeps a worker from waiting forever on a broken one.
    const timeval bound{.tv_sec = 5, .tv_usec = 0};
    ::setsockopt(sock.get(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(sock.get(), request, size, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) !=
        static_cast<ssize_t>(size))
        return false;

    // The kernel fills each datagram up to about 32 KiB whatever the buffer; a larger one only costs memory.
    std::vector<std::uint64_t> buffer(64 * 1024 / sizeof(std::uint64_t));  // aligned for nlmsghdr
    for (;;) {
        sockaddr_nl from{};
        socklen_t fromLength = sizeof from;
        const ssize_t received = ::recvfrom(sock.get(), buffer.data(), buffer.size() * sizeof buffer[0], 0,
                                            reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0) return false;
        if (from.nl_pid != 0) continue;  // only the kernel answers a dump
        int length = static_cast<int>(received);
        for (auto* h = reinterpret_cast<const nlmsghdr*>(buffer.data()); NLMSG_OK(h, length);
             h = NLMSG_NEXT(h, length)) {
            if (h->nlmsg_seq != 1) continue;
            if (h->nlmsg_type == NLMSG_DONE) return true;
            if (h->nlmsg_type == NLMSG_ERROR) return false;
            if (h->nlmsg_type != SOCK_DIAG_BY_FAMILY || h->nlmsg_len < NLMSG_LENGTH(least)) continue;
            answer(h);
        }
    }
}

}  // namespace SockDiag
