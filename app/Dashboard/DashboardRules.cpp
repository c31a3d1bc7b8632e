/*
 * Reads two debugging keys and the theme through Defaults and maps modules and appearances to
 * fixed names, each call standing alone with no state kept here.
 */
#include "DashboardRules.h"

#include "Defaults/Defaults.h"
#include "Shell/V5DashboardRules.h"

using namespace Qt::StringLiterals;

namespace DashboardRules {
OrvanelModule initialModule(const Defaults& defaults)
{
    // An absent key becomes empty text, so absent and unrecognised values meet in the one fallback
    // on the next line.
    const QString raw = QString::fromStdString(defaults.stringValue(kInitialModuleKey).value_or(std::string()));
    return OrvanelModules::fromRawValue(raw).value_or(OrvanelModule::overview);
}

bool chatOpenAtStart(const Defaults& defaults) { return defaults.boolReading(kChatOpenKey); }

QString pageName(OrvanelModule module)
{
    // With no default case, a compiler can warn when a new module lacks a page; a value outside
    // the list falls through to the empty name below.
    switch (module) {
    case OrvanelModule::overview: return u"OverviewLumenoView"_s;
    case OrvanelModule::processes: return u"ProcessLumenoView"_s;
    case OrvanelModule::storage: return u"StorageContentView"_s;
    case OrvanelModule::network: return u"NetworkContentView"_s;
    case OrvanelModule::statistics: return u"StatsLumenoView"_s;
    case OrvanelModule::applications: return u"ApplicationsLumenoView"_s;
    case OrvanelModule::startup: return u"StartupLumenoView"_s;
    case OrvanelModule::security: return u"SecurityLumenoView"_s;
    case OrvanelModule::devCockpit: return u"DevCockpitContentView"_s;
    case OrvanelModule::account: return u"AccountContentView"_s;
    case OrvanelModule::settings: return u"SettingsContentView"_s;
    }
    return {};
}

QString mascotResource(bool isDarkAppearance)
{
    return isDarkAppearance ? u"orvanel-animated-dark-128"_s : u"orvanel-animated-light-128"_s;
}
}  // namespace DashboardRules

QString DashboardRules::mascotResource(const Defaults& defaults, bool desktopIsDark)
{
    // The single argument selects the Boolean overload above, so this does not call itself.
    return mascotResource(V5DashboardRules::isDark(defaults, desktopIsDark));
}
