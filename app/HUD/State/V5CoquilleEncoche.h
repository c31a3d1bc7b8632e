#pragma once
// The module shell's pure decisions, shared by the controller, the keyboard mode and the notch's views: which
// modules the shell offers and in which order, the current, next and previous module, the stored current module,
// and the sizes of the shell panel and of the expanded notch panel on a screen.

#include "V5HudEcran.h"
#include "HUD/State/V5ModuleDeLEncoche.h"

#include <QSizeF>

#include <optional>
#include <set>
#include <vector>

class Defaults;

namespace V5CoquilleEncoche {

inline constexpr const char* kCleCourant = "orvanel.hud.coquille.courant";

// The active modules, media, shelf and timer only while they have content, then the wish when not yet there;
// [tableauDeBord] when nothing is left.
std::vector<V5ModuleDeLEncoche> visibles(const std::vector<V5ModuleDeLEncoche>& actifs,
                                         const std::set<V5ModuleDeLEncoche>& avecContenu,
                                         const std::optional<V5ModuleDeLEncoche>& souhaite);

// The wish when it is active (offered, without an active list) or offered; else the first offered module.
V5ModuleDeLEncoche courant(const std::optional<V5ModuleDeLEncoche>& souhaite,
                           const std::vector<V5ModuleDeLEncoche>& parmi,
                           const std::optional<std::vector<V5ModuleDeLEncoche>>& actifs = std::nullopt);

// Around the list, wrapping; a module not in it gives the first; an empty list gives tableauDeBord.
V5ModuleDeLEncoche suivant(V5ModuleDeLEncoche module, const std::vector<V5ModuleDeLEncoche>& parmi);
V5ModuleDeLEncoche precedent(V5ModuleDeLEncoche module, const std::vector<V5ModuleDeLEncoche>& parmi);

// The stored current module: "pomodoro" is concentration; an unknown text, or a value that is not text, is none.
std::optional<V5ModuleDeLEncoche> lire(const Defaults& defaults);

}  // namespace V5CoquilleEncoche

namespace V5CoquilleGeometrie {

// Band, header, content and their gaps; the width is the screen's less its margins, kept within 212-842. Whole
// points, halves away from zero, rounded at the end only. The module does not change the size.
QSizeF taillePanneau(const V5HudEcran& ecran, V5ModuleDeLEncoche module);
// The shell panel 22 narrower, with the dock under it; the content 236 high, or 132 folded.
QSizeF tailleDeployeeDansLeHud(const V5HudEcran& ecran, V5ModuleDeLEncoche module, V5AmpleurDuModule ampleur);

}  // namespace V5CoquilleGeometrie
