// A peer process that opens many connections to the agent, sends two history calls on each and never reads a
// reply. Arguments: the socket path and the number of connections. Prints "ready" once every call is written;
// then, at each line it reads on its input, the number of its connections the agent has closed. Ends at the end
// of its input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// CALL metricsHistoryWithHoursBack: 24, with its serial.
std::string historyCall(std::uint32_t serial)
{
    std::string frame = {0, 0, 0, 0x0F, 0x02};
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>(serial >> (24 - 8 * i)));
    frame += std::string{0x02, 0x01, 0, 0, 0, 0, 0, 0, 0, 24};
    return frame;
}

int connectTo(const char* path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::exit(1);
    return fd;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const int count = std::atoi(argv[2]);
    std::vector<pollfd> connections;
    const std::string calls = historyCall(1) + historyCall(2);
    for (int i = 0; i < count; ++i) {
        const int fd = connectTo(argv[1]);
        if (::write(fd, calls.data(), calls.size()) != static_cast<ssize_t>(calls.size())) return 1;
        connections.push_back({.fd = fd, .events = POLLRDHUP, .revents = 0});
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        if (::poll(connections.data(), connections.size(), 0) < 0) return 1;
        int closed = 0;
        for (const pollfd& connection : connections)
            if (connection.revents & (POLLRDHUP | POLLHUP | POLLERR)) ++closed;
        std::printf("%d\n", closed);
        std::fflush(stdout);
    }
    return 0;
}
