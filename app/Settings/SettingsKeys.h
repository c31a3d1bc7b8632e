#pragma once
// The one table of the settings both settings pages keep in the defaults: each key with its kind and default, and
// whether the settings reset removes it. The readers give a key's default when it is absent or holds another kind.

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

class Defaults;

namespace SettingsKeys {

using Value = std::variant<bool, std::int64_t, double, QString>;

struct Key {
    std::string name;
    Value byDefault;
    bool reset = false;  // removed by the settings reset
    // The only values the application acts on, for a number key; empty: any value of its kind.
    std::vector<double> choices = {};
};

inline constexpr const char* kLaunchAtLogin = "orvanel.launchAtLogin";
inline constexpr const char* kTheme = "orvanel.theme";
inline constexpr const char* kHistoryRange = "orvanel.historyRange";
inline constexpr const char* kCriticalAlerts = "orvanel.criticalAlerts";
inline constexpr const char* kDailySummary = "orvanel.dailySummary";
inline constexpr const char* kAiSuggestions = "orvanel.aiSuggestions";
inline constexpr const char* kMenuBarIcon = "orvanel.menuBarIcon";
inline constexpr const char* kFloatingWidget = "orvanel.floatingWidget.enabled";
inline constexpr const char* kRangement = "orvanel.rangement.actif";
inline constexpr const char* kResidentPrefix = "orvanel.barre.resident.";
inline constexpr const char* kPleinEcran = "orvanel.hud.pleinEcran";
inline constexpr const char* kMasquerDesCaptures = "orvanel.hud.masquerDesCaptures";
inline constexpr const char* kEcranDuHud = "orvanel.hud.ecran.uuid";
inline constexpr const char* kModulesRetires = "orvanel.hud.modules.retires";
inline constexpr const char* kDureesMinuteur = "orvanel.hud.minuteur.durees";
inline constexpr const char* kSonDeFin = "orvanel.hud.minuteur.son";
inline constexpr const char* kTemperatureC = "orvanel.alertTemperatureC";
inline constexpr const char* kDiskFreePercent = "orvanel.alertDiskFreePercent";

// Every key, the reset's 22 first in their order of removal.
const std::vector<Key>& all();
// The 22 keys the reset removes, in order.
std::vector<std::string> resetList();
const Key* find(const std::string& name);

// The stored value when it has the key's kind, else the key's default. A whole-number key also reads a stored
// whole double; a double key reads any finite number.
bool boolValue(const Defaults& defaults, const std::string& name);
std::int64_t wholeValue(const Defaults& defaults, const std::string& name);
double numberValue(const Defaults& defaults, const std::string& name);
QString textValue(const Defaults& defaults, const std::string& name);

}  // namespace SettingsKeys
