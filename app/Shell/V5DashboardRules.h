#pragma once
// The second-generation window content's decisions, each read afresh from the standard settings: the page it
// opens on, which view each destination shows, which page model answers the assistant first, the running
// programs the assistant's prompts list, and whether the content draws dark. Pure over their arguments.

#include "AI/AIEngine.h"
#include "Design/V5/State/V5Destination.h"
#include "RunningProcesses/ProcessGroup.h"

#include <QString>

#include <optional>
#include <vector>

class Defaults;

// The page model the assistant reads first on a destination; none leaves the overview surface alone.
enum class V5ActiveSurface { none, overview, processes, applications, startup, security };

namespace V5DashboardRules {
inline constexpr const char* kInitialModuleKey = "orvanel.debug.initialModule";
inline constexpr const char* kCompteKey = "orvanel.ui.v5.compte";
inline constexpr const char* kThemeKey = "orvanel.theme";
inline constexpr int kMinimumWidth = 1064;
inline constexpr int kMinimumHeight = 620;

// The page's raw value stored under the debugging key ("nav.security"); anything that is not one, and the two
// pages without a destination, open the overview. A bare case name is not a raw value.
V5Destination initialDestination(const Defaults& defaults);

// The name of the view a destination shows: the second-generation page while its switch is on, else the
// first-generation one; the account page follows its own key (the Boolean false alone selects the older page).
QString contenu(V5Destination destination, const Defaults& defaults);

V5ActiveSurface activeSurface(V5Destination destination);

// One entry per displayed group, in order: its name, and the sums of its processes' memory and processor.
std::vector<RunningApp> runningApps(const std::vector<ProcessGroup>& displayedGroups);

// "orvanel.theme" 1 is light, 2 dark; anything else (absent, another number, another kind) follows the desktop.
bool isDark(const Defaults& defaults, bool desktopIsDark);
}  // namespace V5DashboardRules
