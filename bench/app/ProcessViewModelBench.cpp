// The main-thread cost of one poll of the live process list (restarts, histories, memory growth, dormancy,
// grouping and both orders) at 2,000 processes in 400 groups, beside the time of the sampler's own snapshot of
// this machine with sleeping children added up to 2,000 processes (target: the update in at most 5 ms on an
// 8-core machine). Medians of 30 updates and 5 snapshots; the load average is printed with them, since the
// machine may be shared.

#include "Processes/ProcessViewModel.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {
using Steady = std::chrono::steady_clock;

class BenchClock final : public Clock {
public:
    Date wallNow() const override { return Date::now(); }
    std::chrono::steady_clock::time_point steadyNow() const override { return m_now; }
    void advance(std::chrono::seconds by) { m_now += by; }

private:
    std::chrono::steady_clock::time_point m_now = Steady::now();
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// 400 names of 5 processes; at each poll a few pids are replaced and every figure moves.
std::vector<SystemProcess> reading(int poll)
{
    std::vector<SystemProcess> processes;
    processes.reserve(2000);
    for (int group = 0; group < 400; ++group)
        for (int member = 0; member < 5; ++member) {
            const int index = group * 5 + member;
            const bool replaced = index % 97 == poll % 97;
            processes.push_back(SystemProcess{
                .pid = 1000 + index + (replaced ? 100'000 * poll : 0),
                .name = "program-" + std::to_string(group),
                .path = "/opt/bench/program-" + std::to_string(group),
                .cpuPercent = static_cast<double>((index * 7 + poll) % 13) * 0.5,
                .ramBytes = static_cast<std::uint64_t>(1'000'000 + ((index * 131 + poll * 17) % 5000) * 10'000),
                .ownerUID = 1000,
            });
        }
    return processes;
}

double updateMedianMs()
{
    auto next = std::make_shared<std::vector<SystemProcess>>();
    auto mutex = std::make_shared<std::mutex>();
    ProcessViewSources sources{
        .read =
            [next, mutex] {
                std::scoped_lock lock(*mutex);
                return ProcessReading{*next, {}};
            },
        .purge = {},
        .readGrants = {},
    };
    BenchClock clock;
    ProcessViewModel model(std::move(sources), clock, SystemProcessRule{});
    model.setSortMode(ProcessSortMode::cpu);
    std::vector<double> times;
    for (int poll = 0; poll < 40; ++poll) {
        {
            std::scoped_lock lock(*mutex);
            *next = reading(poll);
        }
        if (poll == 0) {
            model.startPolling();
        } else {
            clock.advance(std::chrono::seconds(3));
            model.tick();
        }
        model.drainWorkQueues();  // the reading is done off the main thread; its update is now posted
        const auto start = Steady::now();
        QCoreApplication::sendPostedEvents();
        const double ms = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
        if (poll >= 10) times.push_back(ms);  // after the histories have filled
    }
    std::printf("groups: %zu sorted, %zu displayed\n", model.sortedGroups().size(), model.displayedGroups().size());
    model.shutdown();
    return median(times);
}

double snapshotMedianMs(std::size_t& processCount)
{
    ProcessScanner scanner;
    const std::size_t existing = scanner.snapshot().size();
    std::vector<pid_t> sleepers;
    char sleepPath[] = "/bin/sleep";
    char duration[] = "600";
    char* argv[] = {sleepPath, duration, nullptr};
    for (std::size_t i = existing; i < 2000; ++i) {
        pid_t pid = 0;
        if (posix_spawn(&pid, sleepPath, nullptr, nullptr, argv, environ) != 0) break;
        sleepers.push_back(pid);
    }
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const auto start = Steady::now();
        processCount = scanner.snapshot().size();
        times.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
    }
    for (const pid_t pid : sleepers) ::kill(pid, SIGTERM);  // our own children, waited for below
    for (const pid_t pid : sleepers) ::waitpid(pid, nullptr, 0);
    return median(times);
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::printf("load average before: %s\n", loadAverage().c_str());
    const double update = updateMedianMs();
    std::size_t processCount = 0;
    const double snapshot = snapshotMedianMs(processCount);
    std::printf("one update, 2000 processes in 400 groups: %.2f ms on the main thread (median of 30)\n", update);
    std::printf("one snapshot of this machine, %zu processes: %.2f ms on the sampler (median of 5)\n", processCount,
                snapshot);
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}
