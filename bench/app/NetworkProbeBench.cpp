// One probe of the network page's connection list (the kernel's socket tables and the processes holding them, read
// and capped, delivered to the model on the main thread) beside `lsof -i -nP -F pcPn` alone and `ss -tunapH`, all
// over the same sockets, and the probe as it reads lsof's output. Targets: the probe at most 0.6 times lsof's time
// and 1.3 times ss's.
//
// The sockets are this process's own: N TCP connections to one listener through this machine's first non-loopback
// IPv4 address, or through loopback when it has none (the model then keeps no row, but lsof still prints every
// socket). Nothing leaves the machine; everything closes when the program ends.
//
// NetworkProbeBench [--connections N] [--runs R]

#include "Commands/ProcessCommandRunner.h"
#include "BenchTiming.h"
#include "Network/NetworkViewModel.h"
#include "Sockets/InternetSockets.h"

#include <QCoreApplication>
#include <QEventLoop>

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

// A listener on `address` and `count` clients connected to it, each accepted; the number of pairs made.
int connectPairs(Sockets& sockets, in_addr address, int count)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return 0;
    sockets.fds.push_back(listener);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr = address;
    socklen_t length = sizeof at;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(listener, 4096) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length) != 0)
        return 0;
    for (int made = 0; made < count; ++made) {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (client < 0) return made;
        sockets.fds.push_back(client);
        if (::connect(client, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) return made;
        const int server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (server < 0) return made;
        sockets.fds.push_back(server);
    }
    return count;
}

// One probe as the page gets it: from startMonitoring() to the list on the main thread.
void probeOnce(NetworkViewModel& model)
{
    model.startMonitoring();
    while (model.isLoading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    model.stopMonitoring();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int connections = 5'000;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--connections" && i + 1 < argc)
            connections = std::atoi(argv[++i]);
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--connections N] [--runs R]\n", argv[0]);
            return 2;
        }
    }

    const auto lsof = ProcessCommandRunner::locateTool(NetworkViewModel::kLsofPath);
    const auto ss = ProcessCommandRunner::locateTool("ss");
    if (!lsof || !ss) {
        std::fprintf(stderr, "lsof and ss are needed (scripts/setup.sh installs them)\n");
        return 1;
    }

    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    const long needed = 2L * connections + 64;
    if (static_cast<long>(limit.rlim_cur) < needed) {
        std::fprintf(stderr, "descriptor limit %ld is below the %ld needed\n", static_cast<long>(limit.rlim_cur),
                     needed);
        return 1;
    }

    Sockets sockets;
    std::optional<in_addr> address = outwardAddress();
    const bool outward = address.has_value();
    if (!address) {
        address = in_addr{};
        address->s_addr = htonl(INADDR_LOOPBACK);
    }
    char addressText[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &*address, addressText, sizeof addressText);
    const int made = connectPairs(sockets, *address, connections);
    std::printf("sockets: %d TCP connections through %s%s\n", made, addressText,
                outward ? "" : " (loopback: this machine has no other address)");
    std::printf("load average before: %s (%ld processors)\n", loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::fflush(stdout);

    // Each probe is started by hand and the monitoring stopped at once: no refresh tick probes in between.
    const std::shared_ptr<CommandRunner> runner(&systemCommandRunner(), [](CommandRunner*) {});
    NetworkViewModel model(NetworkViewModel::Setup{.sockets = std::make_shared<KernelInternetSockets>()});
    NetworkViewModel lsofModel(NetworkViewModel::Setup{.runner = runner});
    ProcessCommandRunner plain;
    const std::vector<std::string> lsofArgv = {lsof->string(), "-i", "-nP", "-F", "pcPn"};
    const std::vector<std::string> ssArgv = {ss->string(), "-tunapH"};

    probeOnce(model);  // warms the caches for every reading
    probeOnce(lsofModel);
    Series probeTimes, lsofProbeTimes, lsofTimes, ssTimes;
    std::size_t lsofBytes = 0, ssLines = 0;
    qsizetype kept = 0;
    for (int run = 0; run < runs; ++run) {
        probeTimes.runs.push_back(timed([&] { probeOnce(model); }));
        kept = model.connections().size();
        lsofProbeTimes.runs.push_back(timed([&] { probeOnce(lsofModel); }));
        lsofTimes.runs.push_back(timed([&] { lsofBytes = plain.run(lsofArgv, 60s).out.size(); }));
        ssTimes.runs.push_back(timed([&] {
            const std::string out = plain.run(ssArgv, 60s).out;
            ssLines = static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n'));
        }));
    }
    const bool fullList = !outward || kept == NetworkViewModel::kMaxConnections;
    const bool sameList = model.connections() == lsofModel.connections() || !outward;

    const double toLsof = probeTimes.best() / lsofTimes.best();
    const double toSs = probeTimes.best() / ssTimes.best();
    std::printf("runs: %d each, interleaved; best / median\n", runs);
    std::printf("probe (start to list):   %8.3f s / %8.3f s  %lld kept\n", probeTimes.best(), probeTimes.median(),
                static_cast<long long>(kept));
    std::printf("probe reading lsof:      %8.3f s / %8.3f s  %s list\n", lsofProbeTimes.best(), lsofProbeTimes.median(),
                sameList ? "same" : "ANOTHER");
    std::printf("lsof -i -nP -F pcPn:     %8.3f s / %8.3f s  %zu bytes\n", lsofTimes.best(), lsofTimes.median(),
                lsofBytes);
    std::printf("ss -tunapH:              %8.3f s / %8.3f s  %zu lines\n", ssTimes.best(), ssTimes.median(), ssLines);
    std::printf("ratio probe / lsof:      %8.2fx best, %.2fx median (target <= 0.6x)\n", toLsof,
                probeTimes.median() / lsofTimes.median());
    std::printf("ratio probe / ss:        %8.2fx best, %.2fx median (target <= 1.3x)\n", toSs,
                probeTimes.median() / ssTimes.median());
    std::printf("load average after: %s\n", loadAverage().c_str());
    return fullList && toLsof <= 0.6 && toSs <= 1.3 ? 0 : 1;
}
