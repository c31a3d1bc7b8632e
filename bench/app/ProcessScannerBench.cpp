// One full snapshot of the process sampler beside `ps -eo pid,ppid,uid,user,stat,rss,time,lstart,comm` on the same
// machine, with 500 and then 2,000 sleeping children added (target: the snapshot in at most 0.4x the time of ps, both
// in this process and as a whole process of its own: ProcessSnapshotOnce, beside this program, which links only
// what the reading needs), each in wall and in processor time.
// The three run in turn nine times; the figure is the median of the nine runs' ratios, so that a change of the
// machine's load weighs on both sides of a pair alike. With --processors P, everything is held to P processors. The
// sleepers must appear in both readings with the same resident size; other processes of the machine come and go between
// the two readings and are only counted. The sleepers belong to an ordinary account, as a desktop user's programs do:
// run as root, the benchmark starts them as nobody (65534), then once more as root's own, whose owner the sampler
// confirms from each status file.
//
// Then the same snapshots with signature verdicts on: each process's program asked of the verdict cache without
// reading any file (what a list of every process needs), against the snapshot alone, the fastest of nine
// interleaved runs of each. Targets: a first scan (a cache
// that knows no program yet, the package index already read) within 1.5x the snapshot alone, and later scans (every
// program cached) no slower than it. The package index's one reading, and a first scan whose verdicts read each
// program whole for its checksum, are printed beside them.

#include "BenchProcesses.h"
#include "Processes/CodeSignatureService.h"
#include "RunningProcesses/ProcessScanner.h"

#include "Packages/PackageIndex.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
using SteadyClock = std::chrono::steady_clock;

std::string loadAverage()
{
    double load[3] = {};
    if (::getloadavg(load, 3) != 3) return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

double medianMs(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr uid_t kNobody = 65'534;

// Where the tools' output goes (BenchProcesses::run writes it beside this path).
std::filesystem::path g_scratch;

// Sleepers of this program's account, or of `owner` when this program may give them away (it runs as root).
std::vector<pid_t> spawnSleepers(int count, std::optional<uid_t> owner = std::nullopt)
{
    std::vector<pid_t> pids;
    char sleepPath[] = "/bin/sleep";
    char duration[] = "600";
    char* argv[] = {sleepPath, duration, nullptr};
    for (int i = 0; i < count; ++i) {
        pid_t pid = 0;
        if (owner) {
            pid = ::fork();
            if (pid == 0) {
                if (::setgid(*owner) != 0 || ::setuid(*owner) != 0) ::_exit(127);
                ::execve(sleepPath, argv, environ);
                ::_exit(127);
            }
            if (pid < 0) break;
        } else if (posix_spawn(&pid, sleepPath, nullptr, nullptr, argv, environ) != 0) {
            break;
        }
        pids.push_back(pid);
    }
    return pids;
}

void stopSleepers(const std::vector<pid_t>& pids)
{
    for (const pid_t pid : pids) ::kill(pid, SIGTERM);  // our own children, waited for below
    for (const pid_t pid : pids) ::waitpid(pid, nullptr, 0);
}

// One whole process's wall and processor milliseconds, and what it wrote.
struct ToolRun {
    double wallMs = 0;
    double processorMs = 0;
    std::string out;
    bool ok = false;
};
ToolRun runTool(const std::vector<std::string>& args)
{
    const BenchProcesses::Child child = BenchProcesses::run(args, g_scratch);
    return {1e3 * child.wallSeconds, 1e3 * child.processorSeconds, child.out, child.exitStatus == 0};
}

// pid -> resident KiB from one ps run's output.
std::map<std::int32_t, std::uint64_t> psRows(const std::string& out)
{
    std::map<std::int32_t, std::uint64_t> rows;
    const QList<QByteArray> lines = QByteArray::fromStdString(out).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 6) continue;
        rows[fields[0].toInt()] = fields[5].toULongLong();
    }
    return rows;
}

const std::vector<std::string> kPs = {"ps", "-eo", "pid,ppid,uid,user,stat,rss,time,lstart,comm"};

void compare(int sleeperCount, std::optional<uid_t> owner)
{
    const std::vector<pid_t> sleepers = spawnSleepers(sleeperCount, owner);
    ProcessScanner scanner;
    scanner.snapshot();  // baseline, and warm caches for both sides
    const std::string snapshotProgram =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/ProcessSnapshotOnce")).toStdString();

    std::vector<double> scannerMs, scannerProcessorMs, psMs, psProcessorMs, ratios, processorRatios, processMs,
        processProcessorMs, processRatios, processProcessorRatios;
    std::size_t listedByProcess = 0;
    std::vector<SystemProcess> snapshot;
    std::map<std::int32_t, std::uint64_t> rows;
    for (int run = 0; run < 9; ++run) {
        const auto start = SteadyClock::now();
        const double processorBefore = BenchProcesses::ownProcessorSeconds();
        snapshot = scanner.snapshot();
        scannerMs.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
        scannerProcessorMs.push_back(1e3 * (BenchProcesses::ownProcessorSeconds() - processorBefore));
        const ToolRun ps = runTool(kPs);
        rows = psRows(ps.out);
        psMs.push_back(ps.wallMs);
        psProcessorMs.push_back(ps.processorMs);
        ratios.push_back(scannerMs.back() / ps.wallMs);
        processorRatios.push_back(scannerProcessorMs.back() / ps.processorMs);
        const ToolRun once = runTool({snapshotProgram});
        listedByProcess = once.ok ? std::strtoull(once.out.c_str(), nullptr, 10) : 0;
        processMs.push_back(once.wallMs);
        processProcessorMs.push_back(once.processorMs);
        processRatios.push_back(once.wallMs / ps.wallMs);
        processProcessorRatios.push_back(once.processorMs / ps.processorMs);
    }

    std::map<std::int32_t, std::uint64_t> ours;
    for (const SystemProcess& p : snapshot) ours[p.pid] = p.ramBytes / 1024;
    int sleepersInBoth = 0, sleepersSameRss = 0, othersOnlyOneSide = 0;
    for (const pid_t pid : sleepers) {
        const auto a = ours.find(pid);
        const auto b = rows.find(pid);
        if (a == ours.end() || b == rows.end()) continue;
        ++sleepersInBoth;
        sleepersSameRss += a->second == b->second;
    }
    for (const auto& [pid, rss] : ours) othersOnlyOneSide += !rows.contains(pid);
    for (const auto& [pid, rss] : rows) othersOnlyOneSide += !ours.contains(pid);

    const double ratio = medianMs(ratios);
    const std::string whose = owner ? "uid " + std::to_string(*owner) : "uid " + std::to_string(::getuid());
    std::printf("%5d sleepers of %s, %5zu processes: snapshot %7.2f ms (processor %7.2f), ps %7.2f ms (processor "
                "%7.2f), ratio %.2f (target <= 0.40) %s, processor %.2f; load average %s\n",
                static_cast<int>(sleepers.size()), whose.c_str(), snapshot.size(), medianMs(scannerMs),
                medianMs(scannerProcessorMs), medianMs(psMs), medianMs(psProcessorMs), ratio,
                ratio <= 0.4 ? "ok" : "OVER", medianMs(processorRatios), loadAverage().c_str());
    const double processRatio = medianMs(processRatios);
    std::printf("       as a whole process: %7.2f ms (processor %7.2f), %zu processes listed, ratio %.2f to ps (target "
                "<= 0.40) %s, processor %.2f\n",
                medianMs(processMs), medianMs(processProcessorMs), listedByProcess, processRatio,
                processRatio <= 0.4 ? "ok" : "OVER", medianMs(processProcessorRatios));
    std::printf("       sleepers in both readings %d/%zu, same resident size %d; pids on one side only %d "
                "(processes that came or went between the readings)\n",
                sleepersInBoth, sleepers.size(), sleepersSameRss, othersOnlyOneSide);
    stopSleepers(sleepers);
}
double msSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// One snapshot, then a verdict for each process's program; `read` chooses whether verdicts may read files.
std::size_t scanWithVerdicts(ProcessScanner& scanner, CodeSignatureService& verdicts, bool read)
{
    std::size_t settled = 0;
    for (const SystemProcess& process : scanner.snapshot()) {
        if (read)
            settled += verdicts.verdict(process.path).kind != CodeSignatureService::Verdict::Kind::unknown;
        else
            settled += verdicts.verdictWithoutReading(process.path).has_value();
    }
    return settled;
}

void compareVerdicts(int sleeperCount, PackageIndex& index)
{
    const std::vector<pid_t> sleepers = spawnSleepers(sleeperCount);
    ProcessScanner scanner;
    scanner.snapshot();

    std::vector<double> aloneMs, firstMs, laterMs;
    std::size_t processes = 0, settled = 0;
    std::set<std::string> programs;
    for (int run = 0; run < 9; ++run) {
        auto start = SteadyClock::now();
        const std::vector<SystemProcess> snapshot = scanner.snapshot();
        aloneMs.push_back(msSince(start));
        processes = snapshot.size();
        for (const SystemProcess& process : snapshot) programs.insert(process.path);

        CodeSignatureService verdicts(index);  // a cache that knows no program yet
        start = SteadyClock::now();
        settled = scanWithVerdicts(scanner, verdicts, false);
        firstMs.push_back(msSince(start));
        start = SteadyClock::now();
        scanWithVerdicts(scanner, verdicts, false);
        laterMs.push_back(msSince(start));
    }
    CodeSignatureService reading(index);
    auto start = SteadyClock::now();
    scanWithVerdicts(scanner, reading, true);
    const double readingMs = msSince(start);

    // The fastest of the runs of each kind, interleaved: the figures least disturbed by other work.
    const auto best = [](const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); };
    const double first = best(firstMs) / best(aloneMs);
    const double later = best(laterMs) / best(aloneMs);
    std::printf("%5d sleepers, %5zu processes, %3zu programs: snapshot %7.2f ms; with verdicts first %7.2f ms "
                "(ratio %.2f, target <= 1.50) %s, later %7.2f ms (ratio %.2f, target <= 1.10) %s\n",
                static_cast<int>(sleepers.size()), processes, programs.size(), best(aloneMs), best(firstMs), first,
                first <= 1.5 ? "ok" : "OVER", best(laterMs), later, later <= 1.1 ? "ok" : "OVER");
    std::printf("       %zu processes settled without reading; a first scan whose verdicts read every program "
                "whole: %.2f ms\n",
                settled, readingMs);
    stopSleepers(sleepers);
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int processors = 0;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--processors") processors = std::max(0, std::atoi(argv[i + 1]));
    const BenchProcesses::ProcessorHold hold(processors);
    char scratch[] = "/tmp/orvanel-process-bench-XXXXXX";
    const int scratchFile = ::mkstemp(scratch);
    if (scratchFile < 0) return 1;
    ::close(scratchFile);
    g_scratch = scratch;
    std::printf("held to %s; %ld processors online\n", hold.describe().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    const std::optional<uid_t> ordinary = ::getuid() == 0 ? std::optional<uid_t>(kNobody) : std::nullopt;
    for (const int count : {500, 2000}) compare(count, ordinary);
    if (ordinary) compare(2000, std::nullopt);

    PackageIndex index(PackagePlaces::system());
    const auto start = SteadyClock::now();
    const FileOwner root = index.owner("/");
    std::printf("package index read once: %.2f ms (%s)\n", msSince(start),
                root.kind == FileOwner::Kind::undetermined ? "no package records" : "dpkg's records");
    for (const int count : {500, 2000}) compareVerdicts(count, index);
    std::filesystem::remove(g_scratch);
    return 0;
}
