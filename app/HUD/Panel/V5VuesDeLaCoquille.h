#pragma once
// The rules behind the module shell's views: each dock button's look and words, the pin menu of the modules
// that own a band activity, the dock's hover, the shell panel's outline with its hollow over the camera housing,
// the placeholder's lines and the shell view's size. Pure; the views only place what they return.

#include "Design/V5/V5Color.h"
#include "HUD/Panel/V5BandeReduite.h"
#include "HUD/State/V5HudEcran.h"
#include "HUD/State/V5ModuleDeLEncoche.h"

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <set>

namespace V5VuesDeLaCoquille {

inline constexpr double kHauteurDuDock = 42;
inline constexpr double kEcartSousLePanneau = 10;

enum class EtatDuBouton { courant, vide, autre };

struct BoutonDuDock {
    EtatDuBouton etat = EtatDuBouton::autre;
    V5DynColor encre;
    std::optional<V5DynColor> fond;  // none: clear
    QString aide;                    // also the accessible label
    QString valeurAccessible;        // "sans contenu" for an empty module
    bool choisi = false;             // the selected trait
};

// A module that is current is drawn current even when it has no content.
BoutonDuDock bouton(V5ModuleDeLEncoche module, std::optional<V5ModuleDeLEncoche> courant,
                    const std::set<V5ModuleDeLEncoche>& sansContenu, bool survole);

// The pointer leaving `quitte`: the hover clears only when it was that button's.
std::optional<V5ModuleDeLEncoche> survolApresSortie(std::optional<V5ModuleDeLEncoche> survole,
                                                    V5ModuleDeLEncoche quitte);

// The band activity a module owns: media, calendar, focus and shelf.
std::optional<V5BandeReduite::Activite> activiteDuModule(V5ModuleDeLEncoche module);

struct EntreeDEpingle {
    QString texte;
    std::optional<V5BandeReduite::Activite> passe;  // what choosing it pins; none lets the band turn
    friend bool operator==(const EntreeDEpingle&, const EntreeDEpingle&) = default;
};
// The one entry of a module's context menu; none for a module without a band activity.
std::optional<EntreeDEpingle> entreeDEpingle(V5ModuleDeLEncoche module,
                                             std::optional<V5BandeReduite::Activite> epinglee);

QString etiquetteDuDock();
// "Module à porter · 820×236".
QString ligneDAttente();

// The hollow left for the camera housing: the screen's notch width, 0 without one.
double creux(const V5HudEcran& ecran);

// The shell view: the panel, the 10-point gap and the dock, as wide as the wider of the panel and a dock of
// `nombreDeModules` buttons.
double largeurDuDock(int nombreDeModules);
QSizeF tailleDeLaVue(const V5HudEcran& ecran, V5ModuleDeLEncoche courant, int nombreDeModules);

}  // namespace V5VuesDeLaCoquille

// The shell panel's outline: the notch outline with a flare of 11, less the hollow over the housing, cut no lower
// than the panel. Non-zero winding.
struct V5CoquilleSilhouette {
    double creux = 0;
    double hauteurBande = 0;
    double rayonBas = 18;

    QPainterPath chemin(const QRectF& r) const;
};
