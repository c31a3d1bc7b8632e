/*
 * Fills one memory record from two independent reads, the meminfo figures and the pressure stall
 * shares. When either read fails, its own fields keep the record's defaults, an error is logged
 * and the other read still counts. Compressor figures are looked up only after meminfo succeeded,
 * because that lookup takes the parsed meminfo as input.
 */
#include "MemoryCollector.h"

#include <cerrno>
#include <string>

namespace {
// The values are unsigned, so a smaller minuend would wrap to a huge number: 100 - 130 gives 0
// here, as does an absent operand.
std::uint64_t difference(std::optional<std::uint64_t> a, std::optional<std::uint64_t> b)
{
    if (!a || !b) return 0;
    return *a > *b ? *a - *b : 0;
}

// An error that carries no errno is logged as EINVAL, since a 0 would read as success.
int errnoOf(const Error& error) { return error.sysErrno != 0 ? error.sysErrno : EINVAL; }
}  // namespace

MemoryCollector::MemoryCollector(SystemRoots roots) : m_roots(std::move(roots)), m_log(OrvanelLog::agent("memory")) {}

MemoryMetrics::MemoryPressure MemoryCollector::pressureLevel(const MemoryPressureStall& stall)
{
    // Tested before "some" because both limits can be passed at once: full 12 with some 40 is
    // critical, and the reverse order would answer warning.
    if (stall.fullAvg10 >= kCriticalFullAvg10Percent) return MemoryMetrics::MemoryPressure::critical;
    if (stall.someAvg10 >= kWarningSomeAvg10Percent) return MemoryMetrics::MemoryPressure::warning;
    return MemoryMetrics::MemoryPressure::normal;
}

MemoryMetrics MemoryCollector::collect() const
{
    MemoryMetrics metrics;
    const Result<MemInfo> info = readMemInfo(m_roots);
    if (info) {
        metrics.totalBytes = info->memTotal.value_or(0);
        metrics.usedBytes = difference(info->memTotal, info->memAvailable);
        metrics.freeBytes = info->memFree.value_or(0);
        metrics.wiredBytes = info->unevictable.value_or(0) + info->kernelStack.value_or(0) +
                             info->pageTables.value_or(0) + info->sUnreclaim.value_or(0);
        if (const MemoryCompressors compressors = readMemoryCompressors(m_roots, *info); compressors.anyOn())
            metrics.compressedBytes = compressors.bytes;
        metrics.swapTotalBytes = info->swapTotal.value_or(0);
        metrics.swapUsedBytes = difference(info->swapTotal, info->swapFree);
    } else {
        m_log.error("host_statistics64 failed: " + std::to_string(errnoOf(info.error())));
    }

    const Result<MemoryPressureStall> stall = readMemoryPressure(m_roots);
    if (stall) {
        metrics.pressureLevel = pressureLevel(*stall);
    } else {
        m_log.error("memorystatus_vm_pressure_level unreadable: " + std::to_string(errnoOf(stall.error())));
    }
    return metrics;
}
