// The agent's memory over days of sampling, run at many times its pace: the agent's service (collectors, score,
// alert monitor, database with its roll-ups and daily prune) ticks as fast as it can on a clock that moves 2 s a
// tick, and is asked what the application asks at the same simulated pace (the latest sample and score at every
// tick, the last hour every minute, the days and the last day's summary every hour). Resident memory is read at
// every simulated hour. A creep of a few hundred bytes a second, which 40 minutes of real running cannot tell from
// a cap, shows here as a slope over days.
// Targets: the resident size levels off: its peak grows by at most 0.25 MB from the day before to the last simulated
// day and by at most 2 MB over all of them, so that the agent program's own (AgentRunBench: 25 MB at most) holds.
//
// AgentMemoryBench [--days D] [--retention R]: D simulated days (default 3), R days kept (default 1, so that the
// daily prune runs within the simulated days).

#include "AgentService.h"
#include "Database/MetricsStore.h"
#include "System/HeapRelease.h"

#include <QCoreApplication>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Wall and steady time that move only when told, 2 s a tick.
class FastClock final : public Clock {
public:
    explicit FastClock(double startUnix) : m_wall(Date::fromUnix(startUnix).secondsSinceReference()) {}
    Date wallNow() const override { return Date(m_wall.load()); }
    std::chrono::steady_clock::time_point steadyNow() const override
    {
        return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(m_steadyNanos.load()));
    }
    void advance(double seconds)
    {
        m_wall = m_wall.load() + seconds;
        m_steadyNanos += static_cast<std::int64_t>(seconds * 1e9);
    }

private:
    std::atomic<double> m_wall;
    std::atomic<std::int64_t> m_steadyNanos{1'000'000'000};
};

double residentMegabytes(const char* key)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::char_traits<char>::length(key)) / 1024.0;
    return -1;
}

// Requests in flight on the agent's request queue, as the application's client sends them: without waiting for
// each reply, all of them answered before each reading of the memory.
class Requests {
public:
    template <class Ask> void send(Ask&& ask)
    {
        {
            const std::scoped_lock lock(m_mutex);
            ++m_pending;
        }
        ask([this](std::optional<std::string> bytes) {
            const std::scoped_lock lock(m_mutex);
            if (!bytes) ++m_unanswered;
            --m_pending;
            m_done.notify_all();
        });
    }
    // False when a request got no reply bytes.
    bool settle()
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_pending == 0; });
        return m_unanswered == 0;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    int m_pending = 0;
    int m_unanswered = 0;
};

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}
}  // namespace

int main(int argc, char** argv)
{
    HeapRelease::keepLargeBlocksApart();  // as the agent's program does first
    QCoreApplication application(argc, argv);
    int days = 3, retention = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--days") days = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--retention") retention = std::max(1, std::atoi(argv[i + 1]));
    }
    char pattern[] = "/tmp/orvanel-agent-memory-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    constexpr int kTicksPerHour = 1'800;
    const int hours = days * 24;
    // Midnight UTC of a Monday, so that the days roll up and the prune's 03:00 comes round on the simulated clock.
    FastClock clock(1'767'571'200);
    std::vector<double> resident(static_cast<std::size_t>(hours) + 1);
    double peak = 0;
    bool failed = false;
    const auto start = std::chrono::steady_clock::now();
    {
        MetricsStore store(folder / "metrics.sqlite", clock);
        AgentService service(store, SystemRoots{}, clock);
        service.setRetentionDays(retention);
        service.primeIntervals();
        resident[0] = residentMegabytes("VmRSS:");
        std::printf("store open: resident %.2f MB (heap and stacks %.2f, files %.2f, shared %.2f)\n", resident[0],
                    residentMegabytes("RssAnon:"), residentMegabytes("RssFile:"), residentMegabytes("RssShmem:"));
        Requests requests;
        for (int hour = 1; hour <= hours && !failed; ++hour) {
            for (int tick = 0; tick < kTicksPerHour; ++tick) {
                clock.advance(2);
                service.tick();
                requests.send([&](BytesReply reply) { service.currentMetricsWithReply(std::move(reply)); });
                requests.send([&](BytesReply reply) { service.healthScoreWithReply(std::move(reply)); });
                if (tick % 30 == 0)
                    requests.send([&](BytesReply reply) { service.metricsHistoryWithHoursBack(1, std::move(reply)); });
                // The queue is drained now and then, so that replies never pile up beyond what a client leaves.
                if (tick % 300 == 299) failed = failed || !requests.settle();
            }
            const double now = clock.wallNow().toUnix();
            requests.send([&](BytesReply reply) { service.metricsAggregateWithDaysBack(7, std::move(reply)); });
            requests.send([&](BytesReply reply) {
                service.forensicSummaryWithStartTimestamp(now - 86'400, now, std::move(reply));
            });
            failed = failed || !requests.settle();
            resident[static_cast<std::size_t>(hour)] = residentMegabytes("VmRSS:");
            peak = std::max(peak, resident[static_cast<std::size_t>(hour)]);
            if (hour % 6 == 0) {
                std::printf("simulated hour %3d (day %d): resident %.2f MB (heap and stacks %.2f, files %.2f, shared "
                            "%.2f), peak so far %.2f MB; %.0f s of real time, load average %s\n",
                            hour, (hour - 1) / 24 + 1, resident[static_cast<std::size_t>(hour)],
                            residentMegabytes("RssAnon:"), residentMegabytes("RssFile:"),
                            residentMegabytes("RssShmem:"), residentMegabytes("VmHWM:"),
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                            loadAverage().c_str());
                std::fflush(stdout);
            }
        }
    }
    std::filesystem::remove_all(folder);
    if (failed) {
        std::fprintf(stderr, "a request got no reply\n");
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto dayPeak = [&](int day) {
        double most = 0;
        for (int hour = (day - 1) * 24 + 1; hour <= day * 24; ++hour)
            most = std::max(most, resident[static_cast<std::size_t>(hour)]);
        return most;
    };
    std::printf("%d simulated days (%d ticks of 2 s) in %.0f s: %.0f times the agent's pace\n", days,
                hours * kTicksPerHour, seconds, hours * 3600.0 / seconds);
    for (int day = 1; day <= days; ++day) std::printf("  day %d: peak resident %.2f MB\n", day, dayPeak(day));
    const double growth = days >= 2 ? dayPeak(days) - dayPeak(days - 1) : 0;
    const double total = dayPeak(days) - resident[0];
    const bool levels = growth <= 0.25 && total <= 2;
    std::printf("resident %.2f MB once the store was open; growth over the %d days %.2f MB, over the last day %.2f MB "
                "(%.1f bytes a simulated second); targets: it levels off, at most 0.25 MB over the last day and 2 MB "
                "in all, so that the agent's own resident size (AgentRunBench, target <= 25 MB) stays within it: %s\n",
                resident[0], days, total, growth, growth * 1024 * 1024 / 86'400, levels ? "met" : "NOT met");
    return levels ? 0 : 1;
}
