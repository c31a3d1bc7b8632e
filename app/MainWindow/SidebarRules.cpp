/*
 * Sorts the pages into the sidebar's three groups, finds their labels in the string table and maps
 * a health score to its text and colour. group() is the one place that assigns a page;
 * sectionPages() filters the full module list through it and isListed(). Titles go from enum to
 * key to localized text. The functions keep no state.
 */
#include "SidebarRules.h"

#include "Design/Lumeno.h"
#include "MainWindow/AppStrings.h"

using namespace Qt::StringLiterals;

namespace SidebarRules {
OrvanelModuleGroup group(OrvanelModule module)
{
    switch (module) {
    case OrvanelModule::security:
    case OrvanelModule::devCockpit: return OrvanelModuleGroup::tools;
    case OrvanelModule::account:
    case OrvanelModule::settings: return OrvanelModuleGroup::bottom;
    // A module not named above lands in surveillance, including one added to the enum later.
    default: return OrvanelModuleGroup::surveillance;
    }
}

// Every page is listed: the network page and the developer cockpit have no other way in for a user.
bool isListed(OrvanelModule) { return true; }

std::vector<OrvanelModule> sectionPages(OrvanelModuleGroup which)
{
    std::vector<OrvanelModule> pages;
    // The order of kAllOrvanelModules is kept, so it also sets the order on screen.
    for (const OrvanelModule module : kAllOrvanelModules)
        if (group(module) == which && isListed(module)) pages.push_back(module);
    return pages;
}

QString groupKey(OrvanelModuleGroup group)
{
    switch (group) {
    case OrvanelModuleGroup::surveillance: return u"group.surveillance"_s;
    case OrvanelModuleGroup::tools: return u"group.tools"_s;
    case OrvanelModuleGroup::bottom: return u"group.bottom"_s;
    }
    // Reached only by a value outside the enum. The switch has no default, which lets the compiler
    // warn when a new group has no key.
    return {};
}

QString groupTitle(OrvanelModuleGroup group) { return AppStrings::localized(groupKey(group)).toUpper(); }

QString title(OrvanelModule module) { return AppStrings::localized(OrvanelModules::rawValue(module)); }

QString scoreText(std::optional<int> score) { return score ? QString::number(*score) : u"—"_s; }

V5DynColor scoreColor(std::optional<int> score)
{
    // Has to come before the comparisons, which read the optional's value. After it each limit is
    // inclusive: 49 is alert, 50 and 74 are amber, 75 is good.
    if (!score) return Lumeno::inkFaint;
    if (*score <= 49) return Lumeno::alert;
    if (*score <= 74) return Lumeno::amberDeep;
    return Lumeno::good;
}
}  // namespace SidebarRules
