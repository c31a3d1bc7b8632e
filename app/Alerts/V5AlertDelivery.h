#pragma once
// The application's rules of alert delivery: which switches let an agent alert through, which alerts become
// notifications and in which order, and their titles. Pure functions over values; the kind and severity texts
// are compared exactly with the ones the agent writes.

#include "Date.h"
#include "TransferRecords.h"

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class Defaults;

// The three notification switches, read afresh from the settings at every use.
struct V5AlertChannels {
    bool criticalAlerts = true;  // "orvanel.criticalAlerts"
    bool aiSuggestions = false;  // "orvanel.aiSuggestions"
    bool dailySummary = false;   // "orvanel.dailySummary"

    static V5AlertChannels read(const Defaults& defaults);  // a stored value that is not a Boolean counts as absent

    friend bool operator==(const V5AlertChannels&, const V5AlertChannels&) = default;
};

namespace OrvanelAlertSettings {
// The thresholds the agent is told about: only the settings' own choices (85, 90, 95 °C; 5, 10, 15 %) pass,
// anything else gives the standard value.
AlertThresholds thresholds(const Defaults& defaults);
}  // namespace OrvanelAlertSettings

namespace V5AlertDelivery {
inline constexpr double kRecencySeconds = 600;

// Every kind the agent raises; the notch panel raises its own alerts for them while it is active.
const std::set<std::string>& couvertesParLEncoche();

// The alerts to post now, oldest first (stable for equal timestamps).
std::vector<AIAlertRecord> notifiable(const std::vector<AIAlertRecord>& from, const V5AlertChannels& channels,
                                      const std::unordered_set<std::string>& delivered, Date now, bool encocheActive);

std::string title(const AIAlertRecord& alert);
}  // namespace V5AlertDelivery
