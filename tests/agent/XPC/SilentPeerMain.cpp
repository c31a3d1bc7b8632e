// A peer process that opens many connections to the agent, sends two history calls on each and never reads a
// reply. Arguments: the socket path, the number of connections and the number of the first. The calls of
// connection n ask for 2n and 2n + 1 hours back, which tells the service whose calls it serves. Prints "ready"
// once every call is written; then, at each line it reads on its input, the number of its connections the agent
// has closed followed by their numbers. Ends at the end of its input.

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
// CALL metricsHistoryWithHoursBack: hoursBack, with its serial.
std::string historyCall(std::uint32_t serial, std::uint64_t hoursBack)
{
    std::string frame = {0, 0, 0, 0x0F, 0x02};
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>(serial >> (24 - 8 * i)));
    frame += std::string{0x02, 0x01};
    for (int i = 0; i < 8; ++i) frame.push_back(static_cast<char>(hoursBack >> (56 - 8 * i)));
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
    if (argc != 4) return 2;
    const int count = std::atoi(argv[2]);
    const int first = std::atoi(argv[3]);
    std::vector<pollfd> connections;
    for (int i = 0; i < count; ++i) {
        const auto number = static_cast<std::uint64_t>(first + i);
        const std::string calls = historyCall(1, 2 * number) + historyCall(2, 2 * number + 1);
        const int fd = connectTo(argv[1]);
        if (::write(fd, calls.data(), calls.size()) != static_cast<ssize_t>(calls.size())) return 1;
        connections.push_back({.fd = fd, .events = POLLRDHUP, .revents = 0});
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        if (::poll(connections.data(), connections.size(), 0) < 0) return 1;
        std::string closed;
        int closedCount = 0;
        for (std::size_t i = 0; i < connections.size(); ++i) {
            if (!(connections[i].revents & (POLLRDHUP | POLLHUP | POLLERR))) continue;
            ++closedCount;
            closed += " " + std::to_string(first + static_cast<int>(i));
        }
        std::printf("%d%s\n", closedCount, closed.c_str());
        std::fflush(stdout);
    }
    return 0;
}
