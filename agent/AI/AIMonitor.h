#pragma once
// Judges every sample against fixed limits and the user's two thresholds, raises at most one French alert per
// sample (each kind at most once every 30 minutes) and keeps the alerts of the last 24 hours, at most 100.
// Counters advance by the nominal 2 seconds per sample. One lock guards everything; it is never held while
// calling out.

#include "Clock.h"
#include "SystemMetrics.h"
#include "TransferRecords.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class AIMonitor {
public:
    static constexpr double kCooldownSeconds = 1'800;
    static constexpr double kDiskCriticalFreeFloorPercent = 5;
    static constexpr std::size_t kBufferLimit = 100;
    static constexpr double kBufferSeconds = 86'400;

    explicit AIMonitor(const Clock& clock = systemClock());

    // On the collection queue, once per sample.
    std::optional<AIAlertRecord> evaluateThresholds(const SystemMetrics& metrics);
    // Alerts stamped at or after `since` (seconds since 1970), newest first.
    std::vector<AIAlertRecord> fetchAlerts(double sinceUnixSeconds) const;

    // Replaced whole by the application's push; values are used as received.
    void setThresholds(const AlertThresholds& thresholds);
    AlertThresholds thresholds() const;

private:
    bool canAlertLocked(const std::string& kind) const;
    AIAlertRecord makeAlertLocked(const std::string& kind, const std::string& severity, std::string text);
    void storeAlertLocked(const AIAlertRecord& alert);

    const Clock& m_clock;
    mutable std::mutex m_lock;
    std::int64_t m_cpuHighSeconds = 0;
    std::int64_t m_ramHighSeconds = 0;
    std::int64_t m_swapHighSeconds = 0;
    std::int64_t m_tempHighSeconds = 0;
    std::map<std::string, Date> m_lastAlertTimes;
    std::vector<AIAlertRecord> m_recentAlerts;  // newest first
    AlertThresholds m_thresholds = AlertThresholds::standard();
};
