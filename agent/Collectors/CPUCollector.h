#pragma once
// Processor share of each 2-second tick, from deltas of /proc/stat's cumulative tick counters, plus the load
// averages and the highest maximum frequency. The frequency, a property of the processors, is read again only when
// the number of processors changes and every kFrequencyTicks calls, not at each tick (one file per processor).
// Runs only on the collection queue; no lock.
// Invariant: m_previousCoreTicks is empty (no successful read yet) or has one entry per online processor of the
// last successful read, in cpuN order.

#include "Collectable.h"
#include "OrvanelLog.h"
#include "Proc/ProcStat.h"
#include "Proc/SystemRoots.h"
#include "SystemMetrics.h"

#include <optional>
#include <vector>

class CPUCollector {
public:
    using Output = CPUMetrics;

    explicit CPUCollector(SystemRoots roots = {});

    // One measurement over the time since the previous call; the first call gives idle 100 and one 0 per processor.
    CPUMetrics collect();

    struct Usage {
        double overallPercent = 0, userPercent = 0, systemPercent = 0, idlePercent = 100;
    };
    // Whole-machine shares between two readings. Nice ticks count in the total but in neither user nor system.
    static Usage usage(const CpuTicks& current, const std::optional<CpuTicks>& previous);

    static constexpr int kFrequencyTicks = 150;  // five minutes of 2-second ticks

private:
    std::vector<double> perCorePercents(const std::vector<CpuTicks>& current);
    double frequencyMHz(std::size_t processors);

    SystemRoots m_roots;
    Logger m_log;
    std::optional<CpuTicks> m_previousTicks;
    std::vector<CpuTicks> m_previousCoreTicks;
    std::optional<double> m_frequencyMHz;
    std::size_t m_frequencyProcessors = 0;  // processors counted when the frequency was read
    int m_ticksUntilFrequency = 0;
};

static_assert(Collectable<CPUCollector>);
