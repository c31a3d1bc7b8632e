#include "NetworkCollector.h"

#include "Proc/NetDev.h"
#include "RateClock.h"

#include <algorithm>

NetworkCollector::NetworkCollector(SystemRoots roots, const Clock& clock)
    : m_roots(std::move(roots)), m_clock(clock), m_previousTime(clock.steadyNow())
{}

bool NetworkCollector::isLoopback(const std::string& name)
{
    if (const auto known = m_loopbackByName.find(name); known != m_loopbackByName.end()) return known->second;
    // Without its flags (a /sys that does not match this network namespace), only the name tells.
    const std::optional<bool> flagged = readIsLoopback(m_roots, name);
    if (!flagged) return name == "lo";
    m_loopbackByName.emplace(name, *flagged);
    return *flagged;
}

std::map<std::string, NetworkCollector::Counts> NetworkCollector::interfaceStats()
{
    std::map<std::string, Counts> stats;
    const auto counters = readNetDev(m_roots);
    if (!counters) return stats;
    // Forget interfaces that are gone (containers come and go with fresh names), so the cache stays small.
    std::erase_if(m_loopbackByName, [&](const auto& known) {
        return std::none_of(counters->begin(), counters->end(),
                            [&](const InterfaceCounters& entry) { return entry.name == known.first; });
    });
    for (const InterfaceCounters& entry : *counters) {
        if (isLoopback(entry.name)) continue;
        Counts& counts = stats[entry.name];  // a name listed twice keeps the larger value per direction
        counts.receivedBytes = std::max(counts.receivedBytes, entry.receivedBytes);
        counts.sentBytes = std::max(counts.sentBytes, entry.sentBytes);
    }
    return stats;
}

NetworkMetrics NetworkCollector::collect()
{
    NetworkMetrics metrics;
    std::map<std::string, Counts> stats = interfaceStats();
    const auto now = m_clock.steadyNow();
    const double elapsed = rateElapsedSeconds(now, m_previousTime);
    for (const auto& [name, counts] : stats) {
        metrics.totalDownloadBytes += counts.receivedBytes;
        metrics.totalUploadBytes += counts.sentBytes;
        const auto previous = m_previousStats.find(name);
        if (previous == m_previousStats.end()) continue;  // new interface: counted in the rates from the next call
        metrics.downloadBytesPerSec += counterRate(counts.receivedBytes, previous->second.receivedBytes, elapsed);
        metrics.uploadBytesPerSec += counterRate(counts.sentBytes, previous->second.sentBytes, elapsed);
    }
    m_previousStats = std::move(stats);
    m_previousTime = now;
    return metrics;
}
