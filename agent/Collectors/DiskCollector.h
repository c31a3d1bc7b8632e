#pragma once
// Space of the root volume and read/write throughput of the whole disks. Runs only on the collection queue.
// The throughput baseline advances only on a call whose counters could be read, so after a failure the next
// successful call measures over the whole gap.

#include "Clock.h"
#include "Collectable.h"
#include "Proc/BlockDevices.h"
#include "Proc/SystemRoots.h"
#include "SystemMetrics.h"

#include <chrono>
#include <optional>

class DiskCollector {
public:
    using Output = DiskMetrics;

    explicit DiskCollector(SystemRoots roots = {}, const Clock& clock = systemClock());

    DiskMetrics collect();

private:
    SystemRoots m_roots;
    const Clock& m_clock;
    WholeDiskReader m_disks;
    std::optional<DiskBytes> m_previousIO;
    std::chrono::steady_clock::time_point m_previousTime;
};

static_assert(Collectable<DiskCollector>);
