// Stability and disk capacity of the statistics model: read from this machine, not from the agent. Listing report
// folders can take long on a large folder, so the reading runs on a pool thread and only its result comes back to
// the main thread.

#include "Statistics/StatisticsViewModel.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <limits>

StatisticsViewModel::DomainSources StatisticsViewModel::DomainSources::forThisSystem()
{
    return DomainSources{.reportFolders = CrashReportReader::systemFolders(),
                         .readVolume = [] { return HostFacts::readRootVolumeSpace(); }};
}

void StatisticsViewModel::loadDomains(std::function<void()> done)
{
    const std::uint64_t call = ++m_domainsCallCount;
    const Date now = m_clock.wallNow();
    const QPointer<StatisticsViewModel> self(this);
    QThreadPool::globalInstance()->start([self, call, now, sources = m_sources, done = std::move(done)]() mutable {
        DomainsReading reading;
        if (sources.readVolume) reading.volume = sources.readVolume();
        const CrashReportReader reader{.directories = sources.reportFolders, .windowDays = kReportWindowDays};
        reading.stability = reader.read(now);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, call, reading = std::move(reading), done = std::move(done)] {
                if (!self) return;
                // Two readings can cross on the pool: the one of the later call stands.
                if (call > self->m_domainsPublished) {
                    self->m_domainsPublished = call;
                    self->publishDomains(reading);
                }
                if (done) done();
            },
            Qt::QueuedConnection);
    });
}

void StatisticsViewModel::publishDomains(const DomainsReading& reading)
{
    // A failed capacity query keeps the previous values.
    if (reading.volume) {
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
        const auto total = static_cast<qint64>(std::min(reading.volume->totalBytes, kMax));
        const auto free = static_cast<qint64>(std::min(reading.volume->availableBytes, kMax));
        if (total != m_diskTotalBytes) {
            m_diskTotalBytes = total;
            emit diskTotalBytesChanged();
        }
        if (free != m_diskFreeBytes) {
            m_diskFreeBytes = free;
            emit diskFreeBytesChanged();
        }
    }
    const bool firstReading = !m_reportsReadOnce;
    m_reportsReadOnce = true;
    if (firstReading || reading.stability != m_stability) {
        m_stability = reading.stability;
        emit stabilityChanged();  // also on the first reading: an absent summary now reads as unreadable
    }
}
