// CPU time of one full collection (the six collectors of a tick) and of one snapshot of every process, each beside
// the CPU time of `ps -eo pid,pcpu,rss,comm` run on the same machine in the same run.
// Usage: CollectionBench [--processes=N] [benchmark flags]. With N (default 500), idle child processes are started
// until the process table holds N entries, so the snapshot is measured at that size; they are killed at the end.

#include "Collectors/BatteryCollector.h"
#include "Collectors/CPUCollector.h"
#include "Collectors/DiskCollector.h"
#include "Collectors/MemoryCollector.h"
#include "Collectors/NetworkCollector.h"
#include "Collectors/ThermalCollector.h"
#include "RunningProcesses/ProcessScanner.h"
#include "SystemMetrics.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
std::size_t processCount()
{
    std::size_t count = 0;
    if (DIR* dir = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] >= '1' && entry->d_name[0] <= '9') ++count;
        ::closedir(dir);
    }
    return count;
}

// Idle children that make the process table as large as asked; they die with this program at the latest.
class IdleProcesses {
public:
    explicit IdleProcesses(std::size_t wantedTotal)
    {
        for (std::size_t have = processCount(); have < wantedTotal; ++have) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                for (;;) ::pause();
            }
            if (pid < 0) break;
            m_children.push_back(pid);
        }
    }
    ~IdleProcesses()
    {
        for (const pid_t pid : m_children) ::kill(pid, SIGKILL);
        for (const pid_t pid : m_children) ::waitpid(pid, nullptr, 0);
    }

private:
    std::vector<pid_t> m_children;
};

void BM_FullCollection(benchmark::State& state)
{
    ThermalCollector thermal;
    CPUCollector cpu;
    MemoryCollector memory;
    NetworkCollector network;
    DiskCollector disk;
    BatteryCollector battery;
    for (auto _ : state) {
        SystemMetrics metrics;
        metrics.thermal = thermal.collect();
        metrics.cpu = cpu.collect();
        metrics.memory = memory.collect();
        metrics.network = network.collect();
        metrics.disk = disk.collect();
        metrics.battery = battery.collect();
        benchmark::DoNotOptimize(metrics);
    }
}
BENCHMARK(BM_FullCollection);

void BM_ProcessSnapshot(benchmark::State& state)
{
    ProcessScanner scanner;
    std::size_t processes = 0;
    for (auto _ : state) {
        const std::vector<SystemProcess> snapshot = scanner.snapshot();
        processes = snapshot.size();
        benchmark::DoNotOptimize(snapshot.data());
    }
    state.counters["processes"] = static_cast<double>(processes);
}
BENCHMARK(BM_ProcessSnapshot)->Unit(benchmark::kMillisecond);

// The reference: the child's own user + system time, taken from wait4, as the iteration's time.
void BM_PsReference(benchmark::State& state)
{
    char* argv[] = {const_cast<char*>("ps"), const_cast<char*>("-eo"), const_cast<char*>("pid,pcpu,rss,comm"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "ps", &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("ps cannot be started");
            break;
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        const double cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        state.SetIterationTime(cpuSeconds);
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_PsReference)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keeps each benchmark's CPU time per iteration (the manual time for the reference) for the closing table.
class RecordingReporter final : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.iterations == 0 || run.run_type != Run::RT_Iteration) continue;
            const double perIteration = (run.run_name.function_name == "BM_PsReference" ? run.real_accumulated_time
                                                                                        : run.cpu_accumulated_time) /
                                        static_cast<double>(run.iterations);
            m_cpuSeconds[run.run_name.function_name] = perIteration;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_cpuSeconds;
};
}  // namespace

int main(int argc, char** argv)
{
    std::size_t wanted = 500;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--processes=", 12) == 0)
            wanted = std::strtoul(argv[i] + 12, nullptr, 10);
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    const IdleProcesses idle(wanted);
    const std::size_t processes = processCount();

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto ps = reporter.m_cpuSeconds.find("BM_PsReference");
    if (ps == reporter.m_cpuSeconds.end() || ps->second <= 0) return 0;
    std::printf(
        "\nCPU time per run on this machine (%ld processors, %zu processes), against ps -eo pid,pcpu,rss,comm:\n",
        ::sysconf(_SC_NPROCESSORS_ONLN), processes);
    std::printf("  %-34s %9.3f ms\n", "ps -eo pid,pcpu,rss,comm", ps->second * 1e3);
    for (const auto& [name, label, targetMs] :
         {std::tuple{"BM_FullCollection", "full collection (6 collectors)", 2.0},
          std::tuple{"BM_ProcessSnapshot", "process snapshot (every process)", 25.0}}) {
        const auto found = reporter.m_cpuSeconds.find(name);
        if (found == reporter.m_cpuSeconds.end()) continue;
        std::printf("  %-34s %9.3f ms   ratio to ps %.3f   target <= %.0f ms\n", label, found->second * 1e3,
                    found->second / ps->second, targetMs);
    }
    return 0;
}
