/*
 * Reads the stored defaults and reduces them to values that can be compared. A list of seven texts
 * stands for the presentation state, and the watcher holds the last list it applied, so a defaults
 * change that leaves all seven alone costs one comparison. The purge is the only function here
 * that writes to the defaults.
 */
#include "LaunchPreferences.h"

#include "Defaults/Defaults.h"
#include "Overview/V5MesuresResidentes.h"
#include "MenuBar/V5RangementDeLaBarre.h"
#include "Design/V5/State/V5FeatureFlag.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace LaunchPreferences {
namespace {
const std::string kDebugPrefix = "orvanel.debug.";
const std::array<std::string, 2> kKeptDebugKeys = {"orvanel.debug.hudTrace", "orvanel.debug.mlxInactivite"};

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
}  // namespace

std::optional<QString> purgeDebugKeys(Defaults& defaults)
{
    // Names are gathered first and removed afterwards, so the store does not change during the
    // walk over its keys. The kept keys are compared in full: "orvanel.debug.hudTrace2" would go.
    std::vector<std::string> removed;
    for (const std::string& key : defaults.keys()) {
        if (!key.starts_with(kDebugPrefix)) continue;
        if (std::find(kKeptDebugKeys.begin(), kKeptDebugKeys.end(), key) != kKeptDebugKeys.end()) continue;
        removed.push_back(key);
    }
    if (removed.empty()) return std::nullopt;
    std::sort(removed.begin(), removed.end());
    QStringList names;
    for (const std::string& key : removed) {
        defaults.remove(key);
        names.append(QString::fromStdString(key));
    }
    return QStringLiteral("crochets de débogage purgés au lancement : ") + names.join(QStringLiteral(", "));
}

Theme theme(const Defaults& defaults)
{
    switch (defaults.wholeNumberValue("orvanel.theme").value_or(0)) {
    case 1: return Theme::light;
    case 2: return Theme::dark;
    default: return Theme::system;
    }
}

List read(const Defaults& defaults, const Presence& presence)
{
    // Three states, unlike the other switches: storing false where nothing was stored turns
    // "absent" into "false" and counts as a change. For the floating widget, unset and false read
    // the same.
    const std::optional<bool> menuBarIcon = defaults.boolValue("orvanel.menuBarIcon");
    return {
        QString::number(defaults.wholeNumberValue("orvanel.theme").value_or(0)),
        menuBarIcon ? boolText(*menuBarIcon) : QStringLiteral("absent"),
        boolText(defaults.boolValue("orvanel.floatingWidget.enabled").value_or(false)),
        boolText(defaults.boolValue("orvanel.launchAtLogin").value_or(false)),
        boolText(presence.tidying),
        presence.residentMeasures,
        boolText(V5FeatureFlag::hudIsEnabled(defaults)),
    };
}

Presence presenceOf(const Defaults& defaults)
{
    QStringList measures;
    for (V5MesuresResidentes::Mesure mesure : V5MesuresResidentes::activees(defaults))
        measures.append(V5MesuresResidentes::rawValue(mesure));
    return Presence{.tidying = V5RangementDeLaBarre::estActif(defaults), .residentMeasures = measures.join(u',')};
}

bool Watcher::defaultsChanged(const List& now)
{
    // An empty optional equals no list, which is why the first call gets past this test.
    if (m_applied == now) return false;
    // Recorded before applying, so if applying leads back here with the same values, the call
    // stops at the test above instead of recursing.
    m_applied = now;
    if (m_apply) m_apply();
    return true;
}

}  // namespace LaunchPreferences
