/*
 * Turns stored settings and the agent's alert records into what may be shown: three switches, two
 * thresholds, the alerts to post and their French titles. Settings are read through `Defaults` on
 * each call and nothing is cached. `notifiable` only reads the set of delivered ids, so recording
 * an id after posting is up to the caller.
 */
#include "V5AlertDelivery.h"

#include "Defaults/Defaults.h"

#include <algorithm>
#include <array>
#include <utility>

V5AlertChannels V5AlertChannels::read(const Defaults& defaults)
{
    return V5AlertChannels{.criticalAlerts = defaults.boolValue("orvanel.criticalAlerts").value_or(true),
                           .aiSuggestions = defaults.boolValue("orvanel.aiSuggestions").value_or(false),
                           .dailySummary = defaults.boolValue("orvanel.dailySummary").value_or(false)};
}

namespace OrvanelAlertSettings {
namespace {
double chosenOrStandard(const Defaults& defaults, const std::string& key, std::array<double, 3> choices,
                        double standard)
{
    // -1 is in neither choice list, so a missing number falls to the standard like a stray one.
    // With {85, 90, 95}, a stored 90 is kept, while 87 gives the standard.
    const double stored = defaults.numberValue(key).value_or(-1);
    return std::find(choices.begin(), choices.end(), stored) != choices.end() ? stored : standard;
}
}  // namespace

AlertThresholds thresholds(const Defaults& defaults)
{
    const AlertThresholds standard = AlertThresholds::standard();
    return AlertThresholds{.temperatureCriticalC = chosenOrStandard(defaults, "orvanel.alertTemperatureC", {85, 90, 95},
                                                                    standard.temperatureCriticalC),
                           .diskFreeWarningPercent = chosenOrStandard(defaults, "orvanel.alertDiskFreePercent",
                                                                      {5, 10, 15}, standard.diskFreeWarningPercent)};
}
}  // namespace OrvanelAlertSettings

namespace V5AlertDelivery {

const std::set<std::string>& couvertesParLEncoche()
{
    static const std::set<std::string> kinds{"cpu_high",      "ram_high",     "swap_high",
                                             "disk_critical", "disk_warning", "temp_high"};
    return kinds;
}

namespace {
bool switchIsOn(const std::string& severity, const V5AlertChannels& channels)
{
    // Any text other than exactly "medium", an unknown or empty one included, follows the critical
    // switch.
    return severity == "medium" ? channels.aiSuggestions : channels.criticalAlerts;
}
}  // namespace

std::vector<AIAlertRecord> notifiable(const std::vector<AIAlertRecord>& from, const V5AlertChannels& channels,
                                      const std::unordered_set<std::string>& delivered, Date now, bool encocheActive)
{
    const double nowUnix = now.toUnix();
    std::vector<AIAlertRecord> kept;
    for (const AIAlertRecord& alert : from) {
        if (encocheActive && couvertesParLEncoche().contains(alert.thresholdKind)) continue;
        if (delivered.contains(alert.id)) continue;
        // The limit is inclusive: at now = 1000 an alert stamped 400 is 600 s old and stays, one
        // stamped 399 is dropped.
        if (nowUnix - alert.timestamp.value > kRecencySeconds) continue;
        if (!switchIsOn(alert.severity, channels)) continue;
        kept.push_back(alert);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const AIAlertRecord& a, const AIAlertRecord& b) {
        return a.timestamp.value < b.timestamp.value;
    });
    return kept;
}

std::string title(const AIAlertRecord& alert)
{
    static const std::pair<const char*, const char*> kTitles[] = {
        {"temp_high", "Votre ordinateur chauffe"}, {"disk_critical", "Disque saturé"},
        {"disk_warning", "Disque bientôt plein"},  {"cpu_high", "Processeur à bout"},
        {"ram_high", "Mémoire sous pression"},     {"swap_high", "Votre ordinateur manque de mémoire"},
    };
    // The six kinds are those of `couvertesParLEncoche`; a kind added there needs a title here, or
    // it shows the fallback.
    for (const auto& [kind, text] : kTitles)
        if (alert.thresholdKind == kind) return text;
    return "Orvanel";
}

}  // namespace V5AlertDelivery
