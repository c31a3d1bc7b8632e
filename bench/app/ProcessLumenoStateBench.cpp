// The first-generation process page's main-thread work over this machine's process list with 2,000 sleeping
// children added in 400 names: one capture (grouping, families, orders, tally, live map, watch) and one tick's
// work (the live refresh and every listed row's figures), each beside one `ps -eo pid,ppid,uid,pcpu,rss,comm`
// (target: each at most 0.3x the time of ps). Best of 10 runs; the load average is printed with them.

#include "BenchTiming.h"

#include "Processes/ProcessViewModel.h"
#include "Processes/Views/ProcessLumenoState.h"

#include "Defaults/Defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {
// 400 names of 5 sleepers each: links to sleep, so the kernel names each process after its link.
std::vector<pid_t> spawnSleepers(const QString& folder)
{
    std::vector<pid_t> pids;
    char duration[] = "600";
    for (int name = 0; name < 400; ++name) {
        const std::string link = QDir(folder).filePath(QStringLiteral("dormeur-%1").arg(name)).toStdString();
        if (!QFile::link(QStringLiteral("/bin/sleep"), QString::fromStdString(link))) break;
        std::vector<char> path(link.begin(), link.end());
        path.push_back('\0');
        char* argv[] = {path.data(), duration, nullptr};
        for (int member = 0; member < 5; ++member) {
            pid_t pid = 0;
            if (posix_spawn(&pid, path.data(), nullptr, nullptr, argv, environ) != 0) return pids;
            pids.push_back(pid);
        }
    }
    return pids;
}

void stopSleepers(const std::vector<pid_t>& pids)
{
    for (const pid_t pid : pids) ::kill(pid, SIGTERM);  // our own children, waited for below
    for (const pid_t pid : pids) ::waitpid(pid, nullptr, 0);
}

void runPs()
{
    QProcess ps;
    ps.start(QStringLiteral("ps"), {QStringLiteral("-eo"), QStringLiteral("pid,ppid,uid,pcpu,rss,comm")});
    ps.waitForFinished(60'000);
    (void)ps.readAllStandardOutput();
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    std::printf("load average before: %s\n", loadAverage().c_str());
    const std::vector<pid_t> sleepers = spawnSleepers(folder.path());

    ProcessViewModel model;
    model.startPolling();
    model.drainWorkQueues();
    QCoreApplication::sendPostedEvents();
    model.stopPolling();

    Defaults defaults(Defaults::kStandardSuite, (folder.path() + QStringLiteral("/config")).toStdString());
    LightenSources sources = LightenSources::ofThisMachine();
    sources.windows.reset();  // no display question: the capture is the main thread's work alone
    ProcessLumenoState state(ProcessLumenoState::Setup{.model = &model, .defaults = &defaults, .sources = sources});

    const double capture = bestSeconds(10, [&] {
        state.captureSnapshot();
        QCoreApplication::sendPostedEvents();
    });
    double sink = 0;
    const double tick = bestSeconds(10, [&] {
        state.refreshLive();
        for (const ProcessFamily family : kAllProcessFamilies)
            for (const ProcessGroup& group : state.familyGroups(family)) {
                const ProcessGroup& live = state.live(group);
                sink += state.weightFraction(live) + static_cast<double>(state.trend(live));
                sink += static_cast<double>(state.anomalies(live).size() + state.ownerLabel(live).size());
                sink += state.earliestStart(live).secondsSinceReference() > 0 ? 1 : 0;
            }
    });
    const double ps = bestSeconds(10, runPs);
    stopSleepers(sleepers);

    std::printf("%zu sleepers, %zu processes in %lld captured groups\n", sleepers.size(), model.processes().size(),
                static_cast<long long>(state.snapshot().families.size()));
    std::printf("capture %.2f ms, tick %.2f ms, ps %.2f ms: ratios %.2f and %.2f (target <= 0.30) %s\n", capture * 1000,
                tick * 1000, ps * 1000, capture / ps, tick / ps,
                capture <= 0.3 * ps && tick <= 0.3 * ps ? "ok" : "ABOVE TARGET");
    std::printf("load average after: %s (%.0f)\n", loadAverage().c_str(), sink > 0 ? 1.0 : 0.0);
    return 0;
}
