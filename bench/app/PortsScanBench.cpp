// The ports scan against the tools a user would reach for: scan() (the kernel's socket tables and the processes
// holding them, then records, sort and cap) beside `lsof -i -nP -FpcPn` alone and `ss -tanp`, all over the same
// sockets, and the scan as it reads lsof's output. Targets: scan() at most 0.6 times lsof's time and 1.3 times ss's.
//
// The sockets are this process's own: N listeners on 0.0.0.0 (ports the kernel picks) and, when this machine has
// a non-loopback IPv4 address, M connections to one of them through that address (loopback rows would be
// dropped by the scan). Nothing leaves the machine; everything closes when the program ends.
//
// PortsScanBench [--listeners N] [--connections M] [--runs R]

#include "Commands/ProcessCommandRunner.h"
#include "BenchTiming.h"
#include "Commands/SystemCommandRunner.h"
#include "Security/PortsScanner.h"
#include "Sockets/InternetSockets.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct Sockets {
    std::vector<int> fds;
    ~Sockets()
    {
        for (const int fd : fds) ::close(fd);
    }
};

// A listener on 0.0.0.0; its port, or 0 when the kernel refused.
int listenAnywhere(Sockets& sockets, int backlog)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockets.fds.push_back(fd);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t length = sizeof where;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length) != 0)
        return 0;
    return ntohs(where.sin_port);
}

// The first IPv4 address of an interface that is up and is not loopback.
std::optional<in_addr> outwardAddress()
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

// Connects `count` clients to `listenerFd` (on `port`) through `address` and accepts each; the number made.
int connectThrough(Sockets& sockets, int listenerFd, in_addr address, int port, int count)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = address;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    for (int made = 0; made < count; ++made) {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (client < 0) return made;
        sockets.fds.push_back(client);
        if (::connect(client, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) return made;
        const int server = ::accept4(listenerFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (server < 0) return made;
        sockets.fds.push_back(server);
    }
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    int listeners = 10'000;
    int connections = 1'000;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--listeners" && i + 1 < argc)
            listeners = std::atoi(argv[++i]);
        else if (argument == "--connections" && i + 1 < argc)
            connections = std::atoi(argv[++i]);
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--listeners N] [--connections M] [--runs R]\n", argv[0]);
            return 2;
        }
    }

    const auto lsof = ProcessCommandRunner::locateTool(PortsScanner::kLsofPath);
    const auto ss = ProcessCommandRunner::locateTool("ss");
    if (!lsof || !ss) {
        std::fprintf(stderr, "lsof and ss are needed (scripts/setup.sh installs them)\n");
        return 1;
    }

    // Every socket is a descriptor: raise the soft limit as far as the hard one allows.
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    const long needed = listeners + 2L * connections + 64;
    if (static_cast<long>(limit.rlim_cur) < needed) {
        std::fprintf(stderr, "descriptor limit %ld is below the %ld needed\n", static_cast<long>(limit.rlim_cur),
                     needed);
        return 1;
    }

    Sockets sockets;
    const int hubPort = listenAnywhere(sockets, 4096);
    const int hubFd = sockets.fds.back();
    int opened = hubPort > 0 ? 1 : 0;
    while (opened < listeners && listenAnywhere(sockets, 1) > 0) ++opened;
    const std::optional<in_addr> outward = outwardAddress();
    int connected = 0;
    char outwardText[INET_ADDRSTRLEN] = "none";
    if (outward && hubPort > 0) {
        ::inet_ntop(AF_INET, &*outward, outwardText, sizeof outwardText);
        connected = connectThrough(sockets, hubFd, *outward, hubPort, connections);
    }
    std::printf("sockets: %d listeners on 0.0.0.0, %d connections through %s\n", opened, connected, outwardText);
    std::printf("load average before: %s (%ld processors)\n", loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::fflush(stdout);

    const SystemCommandRunner auditRunner;
    ProcessCommandRunner runner;
    const std::vector<std::string> lsofArgv = {lsof->string(), "-i", "-nP", "-FpcPn"};
    const std::vector<std::string> ssArgv = {ss->string(), "-tanp"};

    PortsReport report = PortsScanner::scan();  // warms the caches for every reading
    PortsReport lsofReport = PortsScanner::scan(auditRunner);
    Series scanTimes, lsofScanTimes, lsofTimes, ssTimes;
    std::size_t lsofBytes = 0, ssLines = 0;
    for (int run = 0; run < runs; ++run) {
        scanTimes.runs.push_back(timed([&] { report = PortsScanner::scan(); }));
        lsofScanTimes.runs.push_back(timed([&] { lsofReport = PortsScanner::scan(auditRunner); }));
        lsofTimes.runs.push_back(
            timed([&] { lsofBytes = runner.run(lsofArgv, 60s, OutputStreams::merged).out.size(); }));
        ssTimes.runs.push_back(timed([&] {
            const std::string out = runner.run(ssArgv, 60s).out;
            ssLines = static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n'));
        }));
    }

    // Every listener is one row; each accepted end is one row (its remote port differs), while the client ends
    // all reach the same remote endpoint and share one.
    const int expectedOwn = opened + connected + (connected > 0 ? 1 : 0);
    const auto listed = KernelInternetSockets().list(SocketSelection::tcpAndUdp);
    const std::vector<PortConnection> own = listed ? PortsScanner::records(*listed) : std::vector<PortConnection>{};
    const auto ownRows =
        std::count_if(own.begin(), own.end(), [](const PortConnection& c) { return c.pid == ::getpid(); });

    const double toLsof = scanTimes.best() / lsofTimes.best();
    const double toSs = scanTimes.best() / ssTimes.best();
    std::printf("runs: %d each, interleaved; best / median\n", runs);
    std::printf("scan():                  %8.3f s / %8.3f s  readable %s, total %d, %zu kept\n", scanTimes.best(),
                scanTimes.median(), report.readable ? "yes" : "no", report.total, report.connections.size());
    std::printf("scan(lsof):              %8.3f s / %8.3f s  total %d\n", lsofScanTimes.best(), lsofScanTimes.median(),
                lsofReport.total);
    std::printf("lsof -i -nP -FpcPn:      %8.3f s / %8.3f s  %zu bytes\n", lsofTimes.best(), lsofTimes.median(),
                lsofBytes);
    std::printf("ss -tanp:                %8.3f s / %8.3f s  %zu lines\n", ssTimes.best(), ssTimes.median(), ssLines);
    std::printf("ratio scan / lsof:       %8.2fx best, %.2fx median (target <= 0.6x)\n", toLsof,
                scanTimes.median() / lsofTimes.median());
    std::printf("ratio scan / ss:         %8.2fx best, %.2fx median (target <= 1.3x)\n", toSs,
                scanTimes.median() / ssTimes.median());
    std::printf("this process's rows:     %ld found, %d expected\n", static_cast<long>(ownRows), expectedOwn);
    std::printf("load average after: %s\n", loadAverage().c_str());
    return report.readable && ownRows == expectedOwn && toLsof <= 0.6 && toSs <= 1.3 ? 0 : 1;
}
