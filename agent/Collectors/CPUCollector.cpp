/*
 * Derives processor shares from the difference between two successive readings of cumulative tick
 * counters, so each result covers the time since the previous call. The object keeps the last
 * total, the last per-processor counters and a cached frequency, and collect() replaces the
 * baselines as it goes. Calls therefore must not overlap, and an extra call shortens the interval
 * the next one measures.
 */
#include "CPUCollector.h"

#include <cerrno>
#include <string>

namespace {
// Counters can step back (per-CPU idle and iowait do on some kernels). Compare before subtracting: on u64,
// `now - before` would wrap to about 1.8e19 instead of 0 for that state.
constexpr std::uint64_t tickDelta(std::uint64_t now, std::uint64_t before) { return now > before ? now - before : 0; }

struct TickDeltas {
    double user, nice, system, idle, total;
};
TickDeltas deltas(const CpuTicks& now, const CpuTicks& before)
{
    const auto user = static_cast<double>(tickDelta(now.user, before.user));
    const auto nice = static_cast<double>(tickDelta(now.nice, before.nice));
    const auto system = static_cast<double>(tickDelta(now.system, before.system));
    const auto idle = static_cast<double>(tickDelta(now.idle, before.idle));
    // The total is the sum of the clamped differences, so a counter that stepped back cannot push
    // a share outside 0 to 1.
    return TickDeltas{user, nice, system, idle, user + nice + system + idle};
}
}  // namespace

CPUCollector::CPUCollector(SystemRoots roots) : m_roots(std::move(roots)), m_log(OrvanelLog::agent("cpu")) {}

// With differences of user 30, nice 10, system 10 and idle 50, the result is overall 50, user 30,
// system 10 and idle 50: nice time counts in the overall share but not in the user one.
CPUCollector::Usage CPUCollector::usage(const CpuTicks& current, const std::optional<CpuTicks>& previous)
{
    if (!previous) return Usage{};
    const TickDeltas d = deltas(current, *previous);
    // Two readings with no tick between them would divide by zero; they give the default shares
    // instead.
    if (d.total <= 0) return Usage{};
    const double idle = d.idle / d.total * 100.0;
    return Usage{.overallPercent = 100.0 - idle,
                 .userPercent = d.user / d.total * 100.0,
                 .systemPercent = d.system / d.total * 100.0,
                 .idlePercent = idle};
}

std::vector<double> CPUCollector::perCorePercents(const std::vector<CpuTicks>& current)
{
    std::vector<double> percents(current.size(), 0.0);
    // When the number of processors changes, indexes no longer pair up. That call gives 0 for each
    // processor and the new counters become the baseline.
    if (current.size() == m_previousCoreTicks.size()) {
        for (std::size_t i = 0; i < current.size(); ++i) {
            const TickDeltas d = deltas(current[i], m_previousCoreTicks[i]);
            percents[i] = d.total > 0 ? (1.0 - d.idle / d.total) * 100.0 : 0.0;
        }
    }
    m_previousCoreTicks = current;
    return percents;
}

CPUMetrics CPUCollector::collect()
{
    CPUMetrics metrics;
    const Result<ProcStat> stat = readProcStat(m_roots);
    CpuTicks ticks;  // zeros when unreadable: this call reads as idle and the next one averages since boot
    if (stat) {
        ticks = stat->total;
    } else {
        // An error that carries no system code is logged as EINVAL, so the line never shows 0.
        const int code = stat.error().sysErrno != 0 ? stat.error().sysErrno : EINVAL;
        m_log.error("host_statistics failed: " + std::to_string(code));
    }
    const Usage shares = usage(ticks, m_previousTicks);
    // Replaced only after usage() has read the old value; swapping the two lines would make each
    // difference 0.
    m_previousTicks = ticks;
    metrics.overallPercent = shares.overallPercent;
    metrics.userPercent = shares.userPercent;
    metrics.systemPercent = shares.systemPercent;
    metrics.idlePercent = shares.idlePercent;

    if (const auto load = readLoadAverages(m_roots)) {
        metrics.loadAverage1 = load->oneMinute;
        metrics.loadAverage5 = load->fiveMinutes;
        metrics.loadAverage15 = load->fifteenMinutes;
    }
    // Without readable per-processor counters the list is empty and the per-processor baseline stays.
    if (stat) metrics.corePercents = perCorePercents(stat->perCpu);
    // After a failed reading the last known count is passed, so the failure by itself does not
    // force a new frequency reading.
    metrics.frequencyMHz = frequencyMHz(stat ? stat->perCpu.size() : m_frequencyProcessors);
    return metrics;
}

double CPUCollector::frequencyMHz(std::size_t processors)
{
    // The countdown is decremented on each call, even when the processor count has changed. After
    // a reading, the cached value serves until the kFrequencyTicks-th call, which reads again.
    if (--m_ticksUntilFrequency <= 0 || processors != m_frequencyProcessors) {
        m_frequencyMHz = readMaxFrequencyMHz(m_roots);
        m_frequencyProcessors = processors;
        m_ticksUntilFrequency = kFrequencyTicks;
    }
    // An unreadable frequency is reported as 0 and is also cached until the next reading.
    return m_frequencyMHz.value_or(0.0);
}
