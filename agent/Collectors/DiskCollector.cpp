#include "DiskCollector.h"

#include "RateClock.h"

DiskCollector::DiskCollector(SystemRoots roots, const Clock& clock)
    : m_roots(std::move(roots)), m_clock(clock), m_disks(m_roots), m_previousTime(clock.steadyNow())
{}

DiskMetrics DiskCollector::collect()
{
    DiskMetrics metrics;
    if (const auto space = readRootVolumeSpace(m_roots)) {
        metrics.totalBytes = space->totalBytes;
        metrics.freeBytes = space->availableBytes;
        // Used as df counts it: the blocks the file system keeps for root are neither used nor free to the user,
        // and total - used - free is that reserve.
        metrics.usedBytes = space->totalBytes > space->freeBytes ? space->totalBytes - space->freeBytes : 0;
    }

    const std::optional<DiskBytes> io = m_disks.read();
    if (!io) return metrics;
    const auto now = m_clock.steadyNow();
    if (m_previousIO) {
        const double elapsed = rateElapsedSeconds(now, m_previousTime);
        metrics.readBytesPerSec = counterRate(io->readBytes, m_previousIO->readBytes, elapsed);
        metrics.writeBytesPerSec = counterRate(io->writtenBytes, m_previousIO->writtenBytes, elapsed);
    }
    m_previousIO = io;
    m_previousTime = now;
    return metrics;
}
