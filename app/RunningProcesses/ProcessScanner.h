#pragma once
// Samples the kernel's process table. Each holder owns its scanner, so processor shares are measured between that
// holder's own calls. snapshot() and purgeStaleState() block (on /proc, the system bus and the sound server): call
// them from a worker thread, never the main thread; calls are serialised by the scanner itself.

#include "Clock.h"
#include "Proc/ProcessTable.h"
#include "Proc/SystemRoots.h"
#include "RunningProcesses/SystemProcess.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using PidSet = std::unordered_set<std::int32_t>;

// Where the three flags of a process come from, each asked once per snapshot. An empty function gives no pid.
struct ProcessFlagSources {
    std::function<PidSet()> sleepBlockers;    // holders of logind inhibitor locks
    std::function<PidSet()> microphoneUsers;  // clients of running recording streams of the sound server
    std::function<PidSet()> cameraUsers;      // holders of an open video capture device

    // This machine's system bus, sound server and /proc/<pid>/fd links.
    static ProcessFlagSources ofThisMachine(const SystemRoots& roots);
};

class ProcessScanner {
public:
    ProcessScanner();  // this machine, with its flag sources
    ProcessScanner(SystemRoots roots, const Clock& clock, ProcessFlagSources flags = {});

    // One SystemProcess per process with a pid of at least 1 and a name, in pid order. The share is the growth of
    // processor time since this scanner last read the same process (same pid and start time), over the elapsed
    // steady time, in percent of one processor, capped at 100 x the online processors; 0 at first sight, when no
    // time passed, and for a process whose counters cannot be read (its memory then reads 0 too). Who started each
    // one is noted with this system's rule (SystemProcessRule::noteLaunchers). Never fails: an unreadable table
    // gives an empty list.
    std::vector<SystemProcess> snapshot();
    // Notes every process's processor time now, so that the next snapshot's shares are measured from here rather
    // than 0 at first sight. Reads the table alone, none of the flag sources.
    void primeShares();

    // Forgets the samples of every pid outside `activePIDs`.
    void purgeStaleState(const PidSet& activePIDs);

    // The display name: the kernel keeps 15 bytes of a name, so a short name that long may be cut; then the
    // executable's file name is shown when it starts with the short name or is longer. A shorter name is kept.
    static std::string fullName(const std::string& shortName, const std::string& path);

    // The processors online now (at least 1): a share of 100 is one of them kept busy.
    int activeProcessorCount() const;

private:
    // A pid names the same process only while its start time stays the same: the kernel reuses pids.
    struct CPUSample {
        double cpuSeconds = 0;
        std::uint64_t startTicks = 0;
        std::chrono::steady_clock::time_point at;
    };
    std::mutex m_mutex;
    SystemRoots m_roots;
    const Clock& m_clock;
    ProcessFlagSources m_flags;
    ProcessTable m_table;
    std::unordered_map<std::int32_t, CPUSample> m_cpuSamples;  // guarded by m_mutex
};
