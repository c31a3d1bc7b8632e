#pragma once
// Whether a window covers the notch panel's screen, and what the panel does then: stay, stay while something
// plays, or step aside.

#include "Desktop/ClientWindowList.h"
#include "Screens/DesktopScreens.h"

#include <optional>
#include <vector>

class Defaults;

namespace V5PleinEcran {

inline constexpr const char* kCle = "orvanel.hud.pleinEcran";

enum class Conduite { toujours, siMediaJoue, jamais };

// The stored policy; absent, another text or another kind is siMediaJoue.
Conduite choisie(const Defaults& defaults);

// A window on screen in the ordinary layer covers `ecran` when it spans its width (within 2 points), stays within
// its height (within 2 points) and is at least as tall as the room below the top bar less 2. `hauteurDuPrincipal`
// converts the screen into the windows' space (y down from the primary screen's top). An unreadable list covers
// nothing.
bool occupe(const DesktopScreen& ecran, double hauteurDuPrincipal,
            const std::optional<std::vector<ClientWindow>>& fenetres);

// The panel steps aside over a covering window unless the policy is toujours; under siMediaJoue it stays while
// a media item is current (whatever its rate).
bool seRetire(bool couvert, Conduite conduite, bool mediaCourant);

}  // namespace V5PleinEcran
