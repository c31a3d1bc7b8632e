/*
 * Turns stored settings and the current destination into the window's choices: first page, view
 * name, assistant surface and colour scheme, and condenses process groups into program entries.
 * Nothing is cached, so a changed setting shows at the next call. The names returned for views
 * must match what the QML layout expects.
 */
#include "V5DashboardRules.h"

#include "Defaults/Defaults.h"
#include "Design/V5/State/V5FeatureFlag.h"

using namespace Qt::StringLiterals;

namespace V5DashboardRules {

V5Destination initialDestination(const Defaults& defaults)
{
    // A missing key becomes an empty string and takes the same path as any other text that may not
    // name a module.
    const QString raw = QString::fromStdString(defaults.stringValue(kInitialModuleKey).value_or(std::string()));
    const std::optional<OrvanelModule> module = OrvanelModules::fromRawValue(raw);
    if (!module) return V5Destination::overview;
    return V5Destinations::fromModule(*module).value_or(V5Destination::overview);
}

QString contenu(V5Destination destination, const Defaults& defaults)
{
    // Account is settled before the shared switch lookup. An absent value does not equal false, so
    // it selects V5CompteView just as true does.
    if (destination == V5Destination::account)
        return defaults.boolValue(kCompteKey) == false ? u"AccountContentView"_s : u"V5CompteView"_s;
    const std::string domain = V5Destinations::toString(destination).toStdString();
    const bool isV5 = V5FeatureFlag::isEnabled(defaults, domain);
    switch (destination) {
    case V5Destination::overview: return isV5 ? u"V5OverviewView"_s : u"OverviewLumenoView"_s;
    case V5Destination::processes: return isV5 ? u"V5ProcessView"_s : u"ProcessLumenoView"_s;
    case V5Destination::statistics: return isV5 ? u"V5StatisticsView"_s : u"StatsLumenoView"_s;
    case V5Destination::applications: return isV5 ? u"V5ApplicationsView"_s : u"ApplicationsLumenoView"_s;
    case V5Destination::startup: return isV5 ? u"V5StartupView"_s : u"StartupLumenoView"_s;
    case V5Destination::security: return isV5 ? u"V5SecurityView"_s : u"SecurityLumenoView"_s;
    case V5Destination::storage: return isV5 ? u"V5StorageView"_s : u"StorageContentView"_s;
    case V5Destination::settings: return isV5 ? u"V5SettingsView"_s : u"SettingsContentView"_s;
    // Already returned above; the case stays so that the switch names every destination.
    case V5Destination::account: break;
    }
    return {};
}

V5ActiveSurface activeSurface(V5Destination destination)
{
    switch (destination) {
    case V5Destination::overview: return V5ActiveSurface::overview;
    case V5Destination::processes: return V5ActiveSurface::processes;
    case V5Destination::applications: return V5ActiveSurface::applications;
    case V5Destination::startup: return V5ActiveSurface::startup;
    case V5Destination::security: return V5ActiveSurface::security;
    // These four have no page model of their own for the assistant to read first.
    case V5Destination::statistics:
    case V5Destination::storage:
    case V5Destination::settings:
    case V5Destination::account: return V5ActiveSurface::none;
    }
    return V5ActiveSurface::none;
}

std::vector<RunningApp> runningApps(const std::vector<ProcessGroup>& displayedGroups)
{
    std::vector<RunningApp> apps;
    apps.reserve(displayedGroups.size());
    for (const ProcessGroup& group : displayedGroups) {
        RunningApp app{.name = group.displayName};
        // Processes at 60 and 70 percent give 130: the sum is not capped at 100. A group without
        // children keeps its entry, with both sums at zero.
        for (const SystemProcess& process : group.children) {
            app.ramBytes += process.ramBytes;
            app.cpuPercent += process.cpuPercent;
        }
        apps.push_back(std::move(app));
    }
    return apps;
}

bool isDark(const Defaults& defaults, bool desktopIsDark)
{
    // An absent value matches neither comparison and so falls through to the desktop's choice.
    const std::optional<std::int64_t> theme = defaults.wholeNumberValue(kThemeKey);
    if (theme == 1) return false;
    if (theme == 2) return true;
    return desktopIsDark;
}
}  // namespace V5DashboardRules
