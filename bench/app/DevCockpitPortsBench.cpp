// The cockpit's listening-ports refresh against the tools a user would reach for: refreshPorts() (the kernel's
// listening sockets and the processes holding them on a scan thread, knowledge, order, publication on the main
// thread) beside `lsof -iTCP -sTCP:LISTEN -n -P` alone and `ss -ltnpH`, over the same listening sockets of this
// process, and the refresh as it reads lsof's listing. Targets: refreshPorts() at most 0.6 times lsof's time and
// 1.3 times ss's.
//
// DevCockpitPortsBench [--listeners N] [--runs R]

#include "Commands/ProcessCommandRunner.h"
#include "BenchTiming.h"
#include "DevCockpit/DevCockpitLocalScans.h"
#include "DevCockpit/DevCockpitViewModel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Opens a known number of listening sockets in this process, then times several ways of listing
// them, round by round, on the same machine state. Two view models are driven through a local
// event loop: one with the default scans, one whose scans are given a command runner. The bare
// tools, the shell call, the parsing and the thread hand-over are timed separately, so a slow
// refresh can be traced to its part. The sockets must stay open until the last reading, since the
// final check looks for them in the first model's entries. The exit code carries the verdict: 0
// when the count and both ratios hold, 1 otherwise, 2 for bad arguments.
struct Sockets {
    std::vector<int> fds;
    ~Sockets()
    {
        for (const int fd : fds) ::close(fd);
    }
};

// A listener on 0.0.0.0 on a port the kernel picks; false when refused.
bool listenAnywhere(Sockets& sockets)
{
    // Close-on-exec keeps the listeners out of the lsof and ss child processes; inherited copies
    // would appear as extra holders of the same ports.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Stored before bind and listen are tried, so the destructor closes the descriptor even when
    // one of them is refused.
    sockets.fds.push_back(fd);
    // The zeroed structure leaves sin_port at 0, which is what asks the kernel for a free port.
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_ANY);
    return ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 && ::listen(fd, 1) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int listeners = 1'000;
    int runs = 7;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option in last place has no value to take and ends in the usage message. A listener
        // count of 0, or text that atoi reads as 0, opens no socket, while runs is raised to at
        // least 1 because the ratios need a reading.
        if (argument == "--listeners" && i + 1 < argc)
            listeners = std::atoi(argv[++i]);
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--listeners N] [--runs R]\n", argv[0]);
            return 2;
        }
    }
    QCoreApplication application(argc, argv);

    const auto lsof = ProcessCommandRunner::locateTool(DevCockpitLocalScans::lsofPath().toStdString());
    const auto ss = ProcessCommandRunner::locateTool("ss");
    if (!lsof || !ss) {
        std::fprintf(stderr, "lsof and ss are needed (scripts/setup.sh installs them)\n");
        return 1;
    }
    // A listener costs one descriptor, so the soft limit is raised to the hard one, which needs no
    // privilege. With a soft limit of 1,024, the default 1,000 listeners would leave little room
    // for pipes and libraries.
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);

    Sockets sockets;
    // Counts successes and stops at the first refusal. If 1,000 are asked for and the 801st fails,
    // opened is 800, and 800 is what the final check expects.
    int opened = 0;
    while (opened < listeners && listenAnywhere(sockets)) ++opened;
    std::printf("sockets: %d listeners on 0.0.0.0 (%s)\n", opened, lsof->c_str());
    std::printf("load average before: %s (%ld processors)\n", loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::fflush(stdout);

    DevCockpitViewModel model(DevCockpitViewModel::Setup{.scans = std::make_shared<DevCockpitLocalScans>()});
    // Declared ahead of lsofModel, whose scans hold a pointer to it: locals are destroyed in
    // reverse order, so the runner outlives them.
    ProcessCommandRunner runner;
    DevCockpitViewModel lsofModel(DevCockpitViewModel::Setup{
        .scans = std::make_shared<DevCockpitLocalScans>(DevCockpitLocalScans::Setup{.runner = &runner})});
    // Waits in an event loop, as the application's main thread does, until the section has its result.
    const auto refreshOf = [](DevCockpitViewModel& model) {
        QEventLoop loop;
        // The loop is the connection's context object, so the connection ends with it and later
        // refreshes don't pile up handlers. Unsettled states pass through without ending the wait.
        QObject::connect(&model, &DevCockpitViewModel::portsStateChanged, &loop, [&] {
            if (model.portsState().isSettled()) loop.quit();
        });
        model.refreshPorts();
        loop.exec();
    };
    const auto refresh = [&] { refreshOf(model); };
    // -n and -P spare lsof the host and service name lookups. Its output starts with a header
    // line, which -H removes for ss, so the two line counts differ even over the same sockets.
    const std::vector<std::string> lsofArgv = {lsof->string(), "-iTCP", "-sTCP:LISTEN", "-n", "-P"};
    const std::vector<std::string> ssArgv = {ss->string(), "-ltnpH"};

    refresh();  // warms the caches for every reading
    refreshOf(lsofModel);
    Series refreshTimes, lsofRefreshTimes, lsofTimes, ssTimes, shellTimes;
    std::size_t lsofLines = 0, ssLines = 0;
    const auto lines = [](const std::string& text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    };
    // A round takes one reading of all five, so a change in machine load touches every series
    // instead of distorting one.
    for (int run = 0; run < runs; ++run) {
        refreshTimes.runs.push_back(timed(refresh));
        lsofRefreshTimes.runs.push_back(timed([&] { refreshOf(lsofModel); }));
        // The line count is made inside the timed call; the value printed later is that of the
        // last round.
        lsofTimes.runs.push_back(timed([&] { lsofLines = lines(runner.run(lsofArgv, 60s).out); }));
        ssTimes.runs.push_back(timed([&] { ssLines = lines(runner.run(ssArgv, 60s).out); }));
        // Runs on this thread without a view model: set against the bare lsof it shows the cost of
        // the shell call, and against the lsof refresh what the model adds.
        shellTimes.runs.push_back(timed([&] {
            (void)DevCockpitViewModel::shellStaticWithStatus(DevCockpitLocalScans::lsofPath(),
                                                             DevCockpitLocalScans::lsofArguments(),
                                                             DevCockpitLocalScans::kLsofTimeoutSeconds);
        }));
    }

    // Captured once, outside the timing, so the readings below hold the parsing of one fixed
    // listing and no process start.
    const DevCockpitViewModel::ShellResult listing = DevCockpitViewModel::shellStaticWithStatus(
        DevCockpitLocalScans::lsofPath(), DevCockpitLocalScans::lsofArguments(),
        DevCockpitLocalScans::kLsofTimeoutSeconds);
    Series readTimes;
    for (int run = 0; run < runs; ++run)
        readTimes.runs.push_back(timed([&] { (void)DevCockpitLocalScans::readPorts(listing); }));

    // What handing a result from a scan thread back to the waiting main thread costs on this machine now.
    QThreadPool pool;
    Series handOverTimes;
    for (int run = 0; run < runs; ++run)
        handOverTimes.runs.push_back(timed([&] {
            QEventLoop loop;
            pool.start([&loop] {
                // Queued, so quit() runs in the loop's own thread once exec() handles events. A
                // worker that finishes before exec() starts leaves its event waiting, and the
                // wake-up isn't lost.
                QMetaObject::invokeMethod(
                    &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
            });
            loop.exec();
        }));

    const auto own = std::count_if(model.openPorts().begin(), model.openPorts().end(),
                                   [](const PortEntry& entry) { return entry.pid == ::getpid(); });
    std::printf("runs: %d each, interleaved; best / median\n", runs);
    std::printf("refreshPorts():                 %7.3f s / %7.3f s  %lld entries, %s\n", refreshTimes.best(),
                refreshTimes.median(), static_cast<long long>(model.openPorts().size()),
                model.portsState() == SectionState::ready() ? "ready" : "not ready");
    std::printf("refreshPorts() reading lsof:    %7.3f s / %7.3f s  %lld entries\n", lsofRefreshTimes.best(),
                lsofRefreshTimes.median(), static_cast<long long>(lsofModel.openPorts().size()));
    std::printf("lsof -iTCP -sTCP:LISTEN -n -P:  %7.3f s / %7.3f s  %zu lines\n", lsofTimes.best(), lsofTimes.median(),
                lsofLines);
    std::printf("lsof through the cockpit's shell: %6.3f s / %7.3f s  (this thread)\n", shellTimes.best(),
                shellTimes.median());
    std::printf("reading the listing alone:      %7.3f s / %7.3f s\n", readTimes.best(), readTimes.median());
    std::printf("hand-over, scan thread and back: %6.4f s / %6.4f s\n", handOverTimes.best(), handOverTimes.median());
    std::printf("ss -ltnpH:                      %7.3f s / %7.3f s  %zu lines\n", ssTimes.best(), ssTimes.median(),
                ssLines);
    // The verdict uses best times; medians are printed for information. With a refresh of 0.030 s,
    // lsof at 0.060 s and ss at 0.020 s, the ratios are 0.50 and 1.50: the first target is met,
    // the second isn't, and the exit code is 1.
    const double toLsof = refreshTimes.best() / lsofTimes.best();
    const double toSs = refreshTimes.best() / ssTimes.best();
    std::printf("ratio refreshPorts() / lsof:    %7.2fx best, %.2fx median (target <= 0.6x)\n", toLsof,
                refreshTimes.median() / lsofTimes.median());
    std::printf("ratio refreshPorts() / ss:      %7.2fx best, %.2fx median (target <= 1.3x)\n", toSs,
                refreshTimes.median() / ssTimes.median());
    std::printf("this process's entries:         %ld found, %d expected\n", static_cast<long>(own), opened);
    std::printf("load average after: %s\n", loadAverage().c_str());
    return own == opened && toLsof <= 0.6 && toSs <= 1.3 ? 0 : 1;
}
