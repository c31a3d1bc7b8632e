#pragma once
// Samples the kernel's process table. Each holder owns its scanner, so processor shares are measured between that
// holder's own calls. snapshot() blocks on /proc: call it from a worker thread, never the main thread; calls are
// serialised by the scanner itself.

#include "Clock.h"
#include "Proc/ProcessTable.h"
#include "Proc/SystemRoots.h"
#include "SystemProcess.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

class ProcessScanner {
public:
    ProcessScanner();
    ProcessScanner(SystemRoots roots, const Clock& clock);

    // One SystemProcess per process with a pid of at least 1 and a name, in pid order. The share is the growth of
    // processor time since this scanner last saw the same process, over the elapsed time, in percent of one
    // processor, clamped to 0 ... 100 x the online processors; 0 at first sight. Never fails: an unreadable table
    // gives an empty list.
    std::vector<SystemProcess> snapshot();

private:
    // A pid names the same process only while its start time stays the same: the kernel reuses pids.
    struct Observation {
        double cpuSeconds = 0;
        std::uint64_t startTicks = 0;
        std::chrono::steady_clock::time_point at;
    };
    int activeProcessorCount() const;

    std::mutex m_mutex;
    SystemRoots m_roots;
    const Clock& m_clock;
    ProcessTable m_table;
    std::unordered_map<std::int32_t, Observation> m_previous;  // guarded by m_mutex
};
