/*
 * Turns readings of the process table into SystemProcess values, deriving each processor share
 * from the growth of a process's processor time between two readings. m_cpuSamples carries that
 * state from call to call: primeShares() fills it ahead of time, snapshot() reads and then
 * replaces it, and purgeStaleState() drops the pids a caller no longer follows. These three hold
 * m_mutex for their whole run, so their calls never interleave on the samples.
 */
#include "ProcessScanner.h"

#include "Proc/ProcStat.h"
#include "System/PlatformFacts.h"
#include "System/UserAccounts.h"

#include <algorithm>

#include <unistd.h>

// m_table is built from the member m_roots, not from the moved-from parameter, which works because
// the class declares m_roots first. The clock is held by reference and must outlive the scanner.
ProcessScanner::ProcessScanner(SystemRoots roots, const Clock& clock, ProcessFlagSources flags)
    : m_roots(std::move(roots)), m_clock(clock), m_flags(std::move(flags)), m_table(m_roots)
{}

int ProcessScanner::activeProcessorCount() const
{
    // A count of zero or less is treated like a missing one. The -1 that sysconf returns on
    // failure is raised to 1, so the ceiling in snapshot() is never below 100.
    if (const auto online = readOnlineCpuCount(m_roots); online && *online > 0) return *online;
    return static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
}

std::string ProcessScanner::fullName(const std::string& shortName, const std::string& path)
{
    // "gnome-terminal-" fills the 15 bytes, so with the path "/usr/libexec/gnome-terminal-server"
    // the whole file name is returned.
    if (shortName.size() < PlatformFacts::kProcessNameBytes) return shortName;
    const std::size_t slash = path.rfind('/');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    if (fileName.empty()) return shortName;
    // A full-length name run by "/usr/bin/python3" stays as it is: "python3" neither starts with
    // it nor is longer.
    return fileName.starts_with(shortName) || fileName.size() > shortName.size() ? fileName : shortName;
}

void ProcessScanner::primeShares()
{
    std::scoped_lock lock(m_mutex);
    const auto now = m_clock.steadyNow();
    for (const ProcessRecord& record : m_table.read())
        if (record.counters)
            m_cpuSamples.insert_or_assign(record.pid,
                                          CPUSample{record.counters->cpuSeconds, record.counters->startTicks, now});
}

std::vector<SystemProcess> ProcessScanner::snapshot()
{
    std::scoped_lock lock(m_mutex);
    const std::vector<ProcessRecord> records = m_table.read();
    // Returning here leaves the samples untouched, so one failed reading does not send the next
    // shares back to 0.
    if (records.empty()) return {};
    // Calling an empty std::function would throw, hence the test before each source is asked.
    const auto ask = [](const std::function<PidSet()>& source) { return source ? source() : PidSet{}; };
    const PidSet sleepBlockers = ask(m_flags.sleepBlockers);
    const PidSet microphoneUsers = ask(m_flags.microphoneUsers);
    const PidSet cameraUsers = ask(m_flags.cameraUsers);
    const auto now = m_clock.steadyNow();
    const double ceilingPercent = 100.0 * activeProcessorCount();

    std::unordered_map<std::uint32_t, std::string> ownerNames;  // one lookup per uid per snapshot
    std::vector<SystemProcess> processes;
    processes.reserve(records.size());
    for (const ProcessRecord& record : records) {
        auto owner = ownerNames.find(record.realUID);
        if (owner == ownerNames.end())
            owner = ownerNames
                        .emplace(record.realUID,
                                 UserAccounts::accountName(record.realUID).value_or(std::to_string(record.realUID)))
                        .first;
        SystemProcess process{.pid = record.pid,
                              .name = fullName(record.name, record.path),
                              .path = record.path,
                              .ownerUID = record.realUID,
                              .ownerName = owner->second,
                              .startTime = Date::fromUnix(static_cast<double>(record.startUnixSeconds)),
                              .isZombie = record.isZombie,
                              .energyImpact = 0,
                              .isMicActive = microphoneUsers.contains(record.pid),
                              .isCameraActive = cameraUsers.contains(record.pid),
                              .isSleepBlocker = sleepBlockers.contains(record.pid),
                              .parentPID = record.parentPID,
                              .sessionID = record.sessionID,
                              .ttyNr = record.ttyNr,
                              .isStopped = record.isStopped,
                              .script = record.script,
                              .scriptPath = record.scriptPath,
                              .isKernelThread = record.isKernelThread};
        // Without counters, memory, start ticks and share keep their defaults, and no new sample
        // is stored.
        if (record.counters) {
            const ProcessCounters& counters = *record.counters;
            process.ramBytes = counters.residentBytes;
            process.startTicks = counters.startTicks;
            const auto previous = m_cpuSamples.find(record.pid);
            if (previous != m_cpuSamples.end() && previous->second.startTicks == counters.startTicks) {
                // With 1.5 s of processor time gained over 2 s elapsed, the share is 1.5 / 2 * 100
                // = 75; 6 s gained over the same time gives 300, which four processors (ceiling
                // 400) allow.
                const double elapsed = std::chrono::duration<double>(now - previous->second.at).count();
                const double grown = counters.cpuSeconds - previous->second.cpuSeconds;
                if (elapsed > 0 && grown >= 0) process.cpuPercent = std::min(grown / elapsed * 100.0, ceilingPercent);
            }
            // Replaced even when no share could be computed; a reused pid starts from its own first reading.
            m_cpuSamples.insert_or_assign(record.pid, CPUSample{counters.cpuSeconds, counters.startTicks, now});
        }
        processes.push_back(std::move(process));
    }

    // A pid missing from the table has ended; when it comes back it is another process with another start time,
    // so its sample could never serve again. Dropping it keeps holders that never purge from growing.
    PidSet listed;
    listed.reserve(processes.size());
    for (const SystemProcess& p : processes) listed.insert(p.pid);
    std::erase_if(m_cpuSamples, [&](const auto& sample) { return !listed.contains(sample.first); });
    // Runs last because it follows parents through the whole list.
    SystemProcessRule::thisSystem().noteLaunchers(processes);
    return processes;
}

void ProcessScanner::purgeStaleState(const PidSet& activePIDs)
{
    std::scoped_lock lock(m_mutex);
    std::erase_if(m_cpuSamples, [&](const auto& sample) { return !activePIDs.contains(sample.first); });
}
