/*
 * Turns one read of the process table into SystemProcess values and derives each processor share
 * by comparing a process's accumulated processor time with what the previous snapshot() stored.
 * The mutex is held for the whole call, so the read, the comparison and the replacement of
 * m_previous act as one step. A process without counters is still listed, with its default
 * figures, but is not remembered.
 */
#include "ProcessScanner.h"

#include "Proc/ProcStat.h"

#include <algorithm>

#include <unistd.h>

ProcessScanner::ProcessScanner() : ProcessScanner(SystemRoots{}, systemClock()) {}

ProcessScanner::ProcessScanner(SystemRoots roots, const Clock& clock)
    : m_roots(std::move(roots)), m_clock(clock), m_table(m_roots)
{}

int ProcessScanner::activeProcessorCount() const
{
    if (const auto online = readOnlineCpuCount(m_roots); online && *online > 0) return *online;
    // sysconf returns -1 on failure; the floor of 1 keeps the ceiling in snapshot() above zero.
    return static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
}

std::vector<SystemProcess> ProcessScanner::snapshot()
{
    std::scoped_lock lock(m_mutex);
    const std::vector<ProcessRecord> records = m_table.read();
    const auto now = m_clock.steadyNow();
    const double ceilingPercent = 100.0 * activeProcessorCount();

    std::vector<SystemProcess> processes;
    processes.reserve(records.size());
    std::unordered_map<std::int32_t, Observation> seen;
    seen.reserve(records.size());
    for (const ProcessRecord& record : records) {
        SystemProcess process{.pid = record.pid, .name = record.name, .path = record.path, .ownerUID = record.ownerUID};
        if (record.counters) {
            const ProcessCounters& counters = *record.counters;
            process.ramBytes = counters.residentBytes;
            const auto previous = m_previous.find(record.pid);
            if (previous != m_previous.end() && previous->second.startTicks == counters.startTicks) {
                const double elapsed = std::chrono::duration<double>(now - previous->second.at).count();
                if (elapsed > 0) {
                    // Two more processor seconds over 4 s give 50 %. The clamp also turns a
                    // counter that went backwards into 0.
                    const double share = (counters.cpuSeconds - previous->second.cpuSeconds) / elapsed * 100.0;
                    process.cpuPercent = std::clamp(share, 0.0, ceilingPercent);
                }
            }
            seen.emplace(record.pid, Observation{counters.cpuSeconds, counters.startTicks, now});
        }
        processes.push_back(std::move(process));
    }
    // Only processes still alive are remembered, so the table does not grow with every pid ever used.
    m_previous = std::move(seen);
    return processes;
}
