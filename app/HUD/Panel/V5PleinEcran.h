#pragma once
// Whether a window covers the notch panel's screen, and what the panel does then: stay, stay while something
// plays, or step aside.

#include "Desktop/ClientWindowList.h"
#include "Screens/DesktopScreens.h"

#include <cstdint>
#include <optional>
#include <vector>

class Defaults;

namespace V5PleinEcran {

inline constexpr const char* kCle = "orvanel.hud.pleinEcran";

enum class Conduite { toujours, siMediaJoue, jamais };

// The stored policy; absent, another text or another kind is siMediaJoue.
Conduite choisie(const Defaults& defaults);

// What covers a screen: nothing, a window the window manager keeps over the whole work area (maximised both ways,
// its title bar where the band rests), or a full-screen one.
enum class Couverture { aucune, maximisee, pleinEcran };

// A window on screen in the ordinary layer covers `ecran` when it spans its width (within 2 points), stays within
// its height (within 2 points) and is at least as tall as the work area (the screen less the bars the window
// manager keeps, top or bottom) less 2; full screen when its state says so (_NET_WM_STATE_FULLSCREEN).
// `hauteurDuPrincipal` converts the screen into the windows' space (y down from the primary screen's top). An
// unreadable list covers nothing.
Couverture occupe(const DesktopScreen& ecran, double hauteurDuPrincipal,
                  const std::optional<std::vector<ClientWindow>>& fenetres);

// The full-screen window `occupe` finds over `ecran`, by its identifier; 0 when none covers it.
std::uint32_t fenetrePleinEcran(const DesktopScreen& ecran, double hauteurDuPrincipal,
                                const std::optional<std::vector<ClientWindow>>& fenetres);

// Whether another program's window lies over `cadre` (root coordinates, y down): shown on the workspace, meeting
// `cadre`, and above, in the window manager's stack, the highest window of the program `pid` that meets it. False
// when no window of the program meets `cadre`.
bool recouvert(const QRectF& cadre, std::int32_t pid, const std::vector<ClientWindow>& fenetres);

// The panel steps aside over a covering window unless the policy is toujours. Over a full-screen window under
// siMediaJoue it stays while a media item is current (whatever its rate); over a maximised one it steps aside all
// the same, as it would cover that window's title bar.
bool seRetire(Couverture couverture, Conduite conduite, bool mediaCourant);

}  // namespace V5PleinEcran
