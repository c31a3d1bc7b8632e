#pragma once
// The first-generation window content's decisions: the page it opens on, whether the assistant panel starts open,
// which page each module shows, and which mascot the assistant button shows. Pure over their arguments.

#include "Design/V5/State/OrvanelModule.h"

#include <QString>

class Defaults;

namespace DashboardRules {
inline constexpr const char* kInitialModuleKey = "orvanel.debug.initialModule";
inline constexpr const char* kChatOpenKey = "orvanel.debug.chatOpen";
inline constexpr double kPanelWidth = 380;
inline constexpr double kColumnOverlap = 10;

// The page whose raw value is stored under the debugging key ("nav.network" opens the network page, which the
// sidebar does not list); anything else, a bare or differently cased name included, opens the overview.
OrvanelModule initialModule(const Defaults& defaults);
// The lenient Boolean reading of "orvanel.debug.chatOpen"; false when absent.
bool chatOpenAtStart(const Defaults& defaults);
// The first-generation page a module shows.
QString pageName(OrvanelModule module);
// The assistant button's animated mascot for an appearance.
QString mascotResource(bool isDarkAppearance);
// The mascot for the theme setting ("orvanel.theme" 1 light, 2 dark), else for the desktop's appearance.
QString mascotResource(const Defaults& defaults, bool desktopIsDark);
}  // namespace DashboardRules
