#pragma once
// Memory figures of each tick, read from /proc/meminfo, zswap, the zram devices and the memory pressure stall
// information. Keeps nothing between calls.
//
// How the record's fields map to Linux:
//   totalBytes      = MemTotal
//   usedBytes       = MemTotal - MemAvailable. MemAvailable is the kernel's own estimate of what can be handed out
//                     without swapping, so reclaimable page cache never reads as used (a count of active pages
//                     would include cache and call a healthy machine full)
//   freeBytes       = MemFree
//   wiredBytes      = Unevictable + KernelStack + PageTables + SUnreclaim: memory that can be neither swapped nor
//                     reclaimed, the kernel's own and the locked pages
//   compressedBytes = Zswap (zswap's compressed pool, when zswap is on) + the mem_used_total of the zram devices
//                     that were given a size: what the compressors occupy, not the size of what they hold. Absent
//                     when neither compressor is on
//   swapTotalBytes  = SwapTotal; swapUsedBytes = SwapTotal - SwapFree
//   pressureLevel   = from /proc/pressure/memory: critical when "full" avg10 >= 10 % (every task stalled on memory
//                     a tenth of the time), warning when "some" avg10 >= 10 %, normal otherwise
// A line meminfo lacks gives 0 for the fields that need it.

#include "Collectable.h"
#include "OrvanelLog.h"
#include "Proc/MemInfo.h"
#include "Proc/SystemRoots.h"
#include "SystemMetrics.h"

class MemoryCollector {
public:
    using Output = MemoryMetrics;

    explicit MemoryCollector(SystemRoots roots = {});

    MemoryMetrics collect() const;

    static constexpr double kWarningSomeAvg10Percent = 10.0;
    static constexpr double kCriticalFullAvg10Percent = 10.0;
    static MemoryMetrics::MemoryPressure pressureLevel(const MemoryPressureStall& stall);

private:
    SystemRoots m_roots;
    Logger m_log;
};

static_assert(Collectable<MemoryCollector>);
