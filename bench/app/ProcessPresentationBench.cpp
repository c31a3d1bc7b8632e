// One redraw's work of the process page (the presentation built from the displayed groups, then every member the
// page reads: state, sentence, the five and the three first, signals, scope, status-bar context, freshness and
// the plates' cells) on this machine with 2,000 sleeping children added, grouped from one snapshot, beside
// `ps -eo pid,pcpu,rss --sort=-pcpu` over the same processes (target: at most 0.1x the time of ps). Fastest of
// 20 runs on each side.

#include "BenchTiming.h"
#include "Processes/ProcessGrouper.h"
#include "RunningProcesses/ProcessScanner.h"
#include "Processes/Views/V5ProcessPresentation.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {
std::vector<pid_t> spawnSleepers(int count)
{
    std::vector<pid_t> pids;
    char sleepPath[] = "/bin/sleep";
    char duration[] = "600";
    char* argv[] = {sleepPath, duration, nullptr};
    for (int i = 0; i < count; ++i) {
        pid_t pid = 0;
        if (posix_spawn(&pid, sleepPath, nullptr, nullptr, argv, environ) != 0) break;
        pids.push_back(pid);
    }
    return pids;
}

void stopSleepers(const std::vector<pid_t>& pids)
{
    for (const pid_t pid : pids) ::kill(pid, SIGTERM);  // our own children, waited for below
    for (const pid_t pid : pids) ::waitpid(pid, nullptr, 0);
}

// What the page reads of one value; the sum keeps the compiler from dropping any of it.
std::size_t readEverything(const V5ProcessPresentation& value)
{
    std::size_t touched = 0;
    touched += static_cast<std::size_t>(value.state());
    touched += value.headline().size() + value.detail().size() + value.freshness().size();
    touched += value.scope().value_or(QString()).size() + value.pageContext().value_or(QString()).size();
    for (const V5ProcessRank& rank : value.essential())
        touched += V5ProcessPresentation::massCells(rank.cpuShare, 10) +
                   V5ProcessPresentation::massCells(rank.memoryShare, 10);
    touched += value.signature().size();
    for (const V5ProcessSignal& signal : value.pageSignals()) touched += signal.title.size() + signal.detail.size();
    return touched;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::vector<pid_t> sleepers = spawnSleepers(2000);
    ProcessScanner scanner;
    scanner.snapshot();  // the shares need a previous look
    const std::vector<SystemProcess> snapshot = scanner.snapshot();
    const std::vector<ProcessGroup> groups = ProcessGrouper::group(snapshot, {});
    PidSet dormant;
    for (const SystemProcess& process : snapshot)
        if (process.cpuPercent == 0 && process.ramBytes < 10'000'000) dormant.insert(process.pid);
    const Date now = Date::now();

    std::size_t touched = 0;
    const double redraw = bestSeconds(20, [&] {
        const V5ProcessPresentation value = V5ProcessPresentation::build(
            groups, dormant, now, MemoryMetrics::MemoryPressure::normal, now, scanner.activeProcessorCount());
        touched += readEverything(value);
    });
    int rows = 0;
    const double ps = bestSeconds(20, [&] {
        QProcess process;
        process.start(QStringLiteral("ps"),
                      {QStringLiteral("-eo"), QStringLiteral("pid,pcpu,rss"), QStringLiteral("--sort=-pcpu")});
        process.waitForFinished(60'000);
        rows = static_cast<int>(process.readAllStandardOutput().count('\n')) - 1;
    });
    stopSleepers(sleepers);

    const double ratio = redraw / ps;
    std::printf("%zu processes in %zu groups (%zu sleepers added; ps listed %d rows)\n", snapshot.size(), groups.size(),
                sleepers.size(), rows);
    std::printf("one redraw %.3f ms, ps %.3f ms, ratio %.3f (target <= 0.10) %s [%zu]\n", redraw * 1e3, ps * 1e3, ratio,
                ratio <= 0.1 ? "ok" : "OVER", touched % 10);
    return 0;
}
