/*
 * Holds the table of settings and reads stored values against it. The table is built once and then
 * only read: resetList() and find() walk it, and the four readers take the stored value from the
 * Defaults they are given, or else the table's default of the matching type. Nothing here writes a
 * setting, so a default is looked up at each read and is not stored.
 */
#include "Settings/SettingsKeys.h"

#include "Defaults/Defaults.h"
#include "HUD/Timers/V5Minuteur.h"

#include <algorithm>
#include <cassert>

namespace SettingsKeys {

const std::vector<Key>& all()
{
    // Built at first use, so the presets' default is the timer's own.
    static const std::vector<Key> keys{
        {"orvanel.expertMode", false, true},
        {kMenuBarIcon, true, true},
        {kFloatingWidget, false, true},
        {kLaunchAtLogin, false, true},
        {kRangement, true, true},
        {"orvanel.barre.resident.processeur", false, true},
        {"orvanel.barre.resident.memoire", false, true},
        {"orvanel.barre.resident.temperature", false, true},
        {"orvanel.barre.resident.reseau", false, true},
        {kTheme, std::int64_t{0}, true, {0, 1, 2}},  // automatic, light, dark
        {"orvanel.language", QStringLiteral("fr"), true},
        {"orvanel.aiContext", false, true},
        {kAiSuggestions, false, true},
        {kCriticalAlerts, true, true},
        {kDailySummary, false, true},
        {"orvanel.confirmLevel", std::int64_t{1}, true, {0, 1}},  // always, the sensitive actions only
        {kHistoryRange, std::int64_t{1}, true, {0, 1, 2}},        // 7, 30, 90 days
        {"orvanel.anonReports", false, true},
        {"orvanel.scanInterval", std::int64_t{0}, true},
        {"orvanel.autoClean", false, true},
        {kTemperatureC, 90.0, true, {85, 90, 95}},
        {kDiskFreePercent, 15.0, true, {5, 10, 15}},
        {kPleinEcran, QStringLiteral("siMediaJoue")},
        {kMasquerDesCaptures, false},
        {kEcranDuHud, QString()},
        {kModulesRetires, QString()},
        {kDureesMinuteur, V5MinuteurDurees::parDefaut.texte()},
        {kSonDeFin, QStringLiteral("Glass")},
    };
    return keys;
}

std::vector<std::string> resetList()
{
    std::vector<std::string> names;
    // Keeps the table's order. The six HUD keys at its end leave the flag false, so a reset does
    // not touch them.
    for (const Key& key : all())
        if (key.reset) names.push_back(key.name);
    return names;
}

const Key* find(const std::string& name)
{
    const auto& keys = all();
    const auto it = std::find_if(keys.begin(), keys.end(), [&](const Key& key) { return key.name == name; });
    // Points into the static table, which does not change once built, so callers may keep the
    // pointer.
    return it == keys.end() ? nullptr : &*it;
}

namespace {

template <class T> T byDefault(const std::string& name)
{
    const Key* key = find(name);
    assert(key && std::holds_alternative<T>(key->byDefault));
    // With NDEBUG the assert is gone: an unlisted name or a default of another type then gives T{}
    // (false, 0 or an empty string).
    if (!key || !std::holds_alternative<T>(key->byDefault)) return T{};
    return std::get<T>(key->byDefault);
}

// The resident measures share one default, off.
bool boolDefault(const std::string& name)
{
    // A resident measure with no row in the table would otherwise hit the assert in byDefault.
    if (name.starts_with(kResidentPrefix) && !find(name)) return false;
    return byDefault<bool>(name);
}

}  // namespace

bool boolValue(const Defaults& defaults, const std::string& name)
{
    // The argument of value_or is evaluated even when a value is stored, so the name must have a
    // Boolean default in either case.
    return defaults.boolValue(name).value_or(boolDefault(name));
}

std::int64_t wholeValue(const Defaults& defaults, const std::string& name)
{
    return defaults.wholeNumberValue(name).value_or(byDefault<std::int64_t>(name));
}

double numberValue(const Defaults& defaults, const std::string& name)
{
    // The choices are not applied here: a stored 87 for kTemperatureC comes back as 87, and an
    // absent one as 90.
    return defaults.numberValue(name).value_or(byDefault<double>(name));
}

QString textValue(const Defaults& defaults, const std::string& name)
{
    if (const auto stored = defaults.stringValue(name)) return QString::fromStdString(*stored);
    return byDefault<QString>(name);
}

}  // namespace SettingsKeys
