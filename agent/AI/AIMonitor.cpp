/*
 * Turns one metrics sample into at most one alert by testing conditions in a fixed order:
 * temperature, disk, processor, memory, swap. The first condition that holds and is outside its
 * cooldown returns at once, through makeAlertLocked, which starts that kind's cooldown and files
 * the alert in the recent list that fetchAlerts reads. The methods named Locked expect m_lock to
 * be held by their caller; taking it again inside them would deadlock, since the mutex is not
 * recursive.
 */
#include "AIMonitor.h"

#include <QUuid>

#include <cstdio>

namespace {
constexpr double kGo = 1'073'741'824.0;  // "Go" in the texts: 2^30 bytes
// A decimal limit, while the text divides by kGo: swap just past it is shown as 3.7 Go.
constexpr double kSwapHighBytes = 4'000'000'000.0;

// Texts are written with a point whatever the process locale: snprintf follows LC_NUMERIC, which the agent
// keeps at "C".
template <class... Args> std::string format(const char* pattern, Args... args)
{
    char buffer[256];
    // snprintf never writes past the buffer: a longer text is cut at 255 bytes and still
    // terminated.
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// The cast drops the fraction instead of rounding, so 99.9 is written as 99.
std::string truncatedPercent(double value) { return std::to_string(static_cast<long long>(value)); }
}  // namespace

AIMonitor::AIMonitor(const Clock& clock) : m_clock(clock) {}

void AIMonitor::setThresholds(const AlertThresholds& thresholds)
{
    std::scoped_lock lock(m_lock);
    // The new limits apply from the next sample; running counters and cooldowns are left as they
    // are.
    m_thresholds = thresholds;
}

AlertThresholds AIMonitor::thresholds() const
{
    std::scoped_lock lock(m_lock);
    return m_thresholds;
}

std::optional<AIAlertRecord> AIMonitor::evaluateThresholds(const SystemMetrics& metrics)
{
    std::scoped_lock lock(m_lock);

    // The counters move before any return below, so an alert of one kind does not stall the timing
    // of another. A single sample at or below the limit starts the count again from 0: 180 seconds
    // means 90 samples in a row above 90%.
    m_cpuHighSeconds = metrics.cpu.overallPercent > 90 ? m_cpuHighSeconds + 2 : 0;
    // A total of 0 counts as not high, which also avoids dividing by it. With 15 of 16 GB used the
    // share is 93.75%, above the limit.
    const bool ramHigh =
        metrics.memory.totalBytes != 0 &&
        static_cast<double>(metrics.memory.usedBytes) / static_cast<double>(metrics.memory.totalBytes) * 100 > 92;
    m_ramHighSeconds = ramHigh ? m_ramHighSeconds + 2 : 0;
    m_swapHighSeconds = static_cast<double>(metrics.memory.swapUsedBytes) > kSwapHighBytes ? m_swapHighSeconds + 2 : 0;

    const double hottest = metrics.thermal.tempMaxC;
    const double limit = m_thresholds.temperatureCriticalC;
    // A reading or a limit of 0 or less switches the temperature alert off and clears its count.
    if (hottest > 0 && limit > 0 && hottest > limit) {
        m_tempHighSeconds += 2;
        // Reached at the 30th hot sample in a row. During the cooldown the count keeps growing and
        // the checks below still run, so a machine that stays hot is reported again once the
        // cooldown ends.
        if (m_tempHighSeconds >= 60 && canAlertLocked("temp_high"))
            return makeAlertLocked(
                "temp_high", "critical",
                format("Ton ordinateur tient %.0f °C depuis une minute — au-dessus du seuil de %.0f °C que tu as fixé.",
                       hottest, limit));
    } else {
        m_tempHighSeconds = 0;
    }

    // A volume whose size could not be read (total 0) is not a full disk: no disk alert on a failed reading.
    const double total = static_cast<double>(metrics.disk.totalBytes);
    if (total > 0) {
        // Shares as df gives them: the blocks kept for the administrator are neither used nor free to the user.
        const DiskMetrics& disk = metrics.disk;
        const double fillable = static_cast<double>(disk.usedBytes) + static_cast<double>(disk.freeBytes);
        // With 90 used, 10 free and 5 reserved, the free share is 10 of 100, not 10 of 105. If
        // nothing is used and nothing is free, the share is 0 and counts as critical.
        const double freePercent = fillable > 0 ? static_cast<double>(disk.freeBytes) / fillable * 100 : 0.0;
        const int usedPercent = disk.fillPercent();
        if (freePercent < kDiskCriticalFreeFloorPercent && canAlertLocked("disk_critical"))
            return makeAlertLocked("disk_critical", "critical",
                                   "Ton disque est à " + std::to_string(usedPercent) +
                                       "% — espace critique. Libère de l'espace immédiatement pour éviter une perte "
                                       "de données.");
        const double warning = m_thresholds.diskFreeWarningPercent;
        // A warning limit at or below the 5% floor leaves just the critical alert. The two kinds
        // have separate cooldowns: at 3% free with a limit of 15, disk_critical comes first and
        // disk_warning can follow on the next sample.
        if (warning > kDiskCriticalFreeFloorPercent && freePercent < warning && canAlertLocked("disk_warning"))
            return makeAlertLocked("disk_warning", "high",
                                   format("Ton disque est à %d%%. Il reste %.1f Go — je peux identifier des "
                                          "fichiers à nettoyer.",
                                          usedPercent, static_cast<double>(metrics.disk.freeBytes) / kGo));
    }

    // A condition passed over because an earlier one returned is not lost: its counter stays above
    // the limit while the condition lasts, so a later sample can raise it.
    if (m_cpuHighSeconds >= 180 && canAlertLocked("cpu_high"))
        return makeAlertLocked("cpu_high", "high",
                               "CPU à " + truncatedPercent(metrics.cpu.overallPercent) + "% depuis 3 minutes.");
    if (m_ramHighSeconds >= 60 && canAlertLocked("ram_high"))
        return makeAlertLocked("ram_high", "high",
                               format("RAM à %.1f/%.0f Go — pression mémoire élevée depuis 1 minute.",
                                      static_cast<double>(metrics.memory.usedBytes) / kGo,
                                      static_cast<double>(metrics.memory.totalBytes) / kGo));
    if (m_swapHighSeconds >= 120 && canAlertLocked("swap_high"))
        return makeAlertLocked("swap_high", "medium",
                               format("Swap actif à %.1f Go — ton ordinateur manque de RAM.",
                                      static_cast<double>(metrics.memory.swapUsedBytes) / kGo));
    return std::nullopt;
}

bool AIMonitor::canAlertLocked(const std::string& kind) const
{
    const auto it = m_lastAlertTimes.find(kind);
    if (it == m_lastAlertTimes.end()) return true;
    // A kind that was never raised has no entry and passes above; otherwise exactly 1,800 seconds
    // is already enough. The difference is in wall time, so setting the clock back lengthens the
    // wait.
    return m_clock.wallNow().secondsSinceReference() - it->second.secondsSinceReference() >= kCooldownSeconds;
}

AIAlertRecord AIMonitor::makeAlertLocked(const std::string& kind, const std::string& severity, std::string text)
{
    // One clock reading serves both the cooldown and the alert's timestamp, so the two agree.
    const Date now = m_clock.wallNow();
    m_lastAlertTimes[kind] = now;
    AIAlertRecord alert{.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString(),
                        .text = std::move(text),
                        .severity = severity,
                        .thresholdKind = kind,
                        .timestamp = UnixSeconds::fromDate(now)};
    storeAlertLocked(alert);
    return alert;
}

void AIMonitor::storeAlertLocked(const AIAlertRecord& alert)
{
    m_recentAlerts.insert(m_recentAlerts.begin(), alert);
    const double cutoff = m_clock.wallNow().toUnix() - kBufferSeconds;
    // Age is tested on the whole list rather than from the tail, because wall time can step and
    // leave timestamps out of order.
    std::erase_if(m_recentAlerts, [cutoff](const AIAlertRecord& a) { return a.timestamp.value < cutoff; });
    // The newest alert is at the front, so shrinking drops the ones stored earliest.
    if (m_recentAlerts.size() > kBufferLimit) m_recentAlerts.resize(kBufferLimit);
}

// Returns copies, so the caller can encode them after the lock is released. Old alerts are removed
// when a new one is stored, not here.
std::vector<AIAlertRecord> AIMonitor::fetchAlerts(double sinceUnixSeconds) const
{
    std::scoped_lock lock(m_lock);
    std::vector<AIAlertRecord> alerts;
    for (const AIAlertRecord& alert : m_recentAlerts)
        if (alert.timestamp.value >= sinceUnixSeconds) alerts.push_back(alert);
    return alerts;
}
