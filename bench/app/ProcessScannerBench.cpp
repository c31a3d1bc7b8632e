// One full snapshot of the process sampler beside `ps -eo pid,ppid,uid,user,stat,rss,time,lstart,comm` on the same
// machine, with 500 and then 2,000 sleeping children added (target: the snapshot in at most 0.5x the time of ps).
// Each side runs five times and its median is kept. The sleepers must appear in both readings with the same
// resident size; other processes of the machine come and go between the two readings and are only counted.

#include "Processes/ProcessScanner.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

double medianMs(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

// pid -> resident KiB from one ps run.
std::map<std::int32_t, std::uint64_t> runPs()
{
    QProcess ps;
    ps.start(QStringLiteral("ps"),
             {QStringLiteral("-eo"), QStringLiteral("pid,ppid,uid,user,stat,rss,time,lstart,comm")});
    ps.waitForFinished(60'000);
    std::map<std::int32_t, std::uint64_t> rows;
    const QList<QByteArray> lines = ps.readAllStandardOutput().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 6) continue;
        rows[fields[0].toInt()] = fields[5].toULongLong();
    }
    return rows;
}

void compare(int sleeperCount)
{
    const std::vector<pid_t> sleepers = spawnSleepers(sleeperCount);
    ProcessScanner scanner;
    scanner.snapshot();  // baseline, and warm caches for both sides

    std::vector<double> scannerMs, psMs;
    std::vector<SystemProcess> snapshot;
    std::map<std::int32_t, std::uint64_t> psRows;
    for (int run = 0; run < 5; ++run) {
        auto start = Clock::now();
        snapshot = scanner.snapshot();
        scannerMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        start = Clock::now();
        psRows = runPs();
        psMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }

    std::map<std::int32_t, std::uint64_t> ours;
    for (const SystemProcess& p : snapshot) ours[p.pid] = p.ramBytes / 1024;
    int sleepersInBoth = 0, sleepersSameRss = 0, othersOnlyOneSide = 0;
    for (const pid_t pid : sleepers) {
        const auto a = ours.find(pid);
        const auto b = psRows.find(pid);
        if (a == ours.end() || b == psRows.end()) continue;
        ++sleepersInBoth;
        sleepersSameRss += a->second == b->second;
    }
    for (const auto& [pid, rss] : ours) othersOnlyOneSide += !psRows.contains(pid);
    for (const auto& [pid, rss] : psRows) othersOnlyOneSide += !ours.contains(pid);

    const double ratio = medianMs(scannerMs) / medianMs(psMs);
    std::printf("%5d sleepers, %5zu processes: snapshot %7.2f ms, ps %7.2f ms, ratio %.2f (target <= 0.50) %s\n",
                static_cast<int>(sleepers.size()), snapshot.size(), medianMs(scannerMs), medianMs(psMs), ratio,
                ratio <= 0.5 ? "ok" : "OVER");
    std::printf("       sleepers in both readings %d/%zu, same resident size %d; pids on one side only %d "
                "(processes that came or went between the readings)\n",
                sleepersInBoth, sleepers.size(), sleepersSameRss, othersOnlyOneSide);
    stopSleepers(sleepers);
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    for (const int count : {500, 2000}) compare(count);
    return 0;
}
