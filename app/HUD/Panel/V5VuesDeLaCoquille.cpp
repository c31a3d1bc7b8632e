/*
 * Turns the shell's state into what its views draw: colours and words for a dock button, its pin
 * entry, the hover, the sizes and the panel's outline. The pin entry is built on the
 * module-to-activity table, and the view's size on the dock's width, so a change to either carries
 * over. Nothing is remembered between calls.
 */
#include "V5VuesDeLaCoquille.h"

#include "HUD/State/V5CoquilleEncoche.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Panel/V5HudGeometrie.h"

#include <algorithm>

namespace V5VuesDeLaCoquille {

BoutonDuDock bouton(V5ModuleDeLEncoche module, std::optional<V5ModuleDeLEncoche> courant,
                    const std::set<V5ModuleDeLEncoche>& sansContenu, bool survole)
{
    BoutonDuDock b;
    b.aide = V5ModulesDeLEncoche::titre(module);
    // With no current module this is false for every button, since an empty optional equals no
    // module. The early return also keeps the hover from changing the current button's fill.
    if (module == courant) {
        b.etat = EtatDuBouton::courant;
        b.encre = V5EncreCoquille::forte;
        b.fond = V5EncreCoquille::caseChoisie;
        b.choisi = true;
        return b;
    }
    const bool vide = sansContenu.count(module) > 0;
    b.etat = vide ? EtatDuBouton::vide : EtatDuBouton::autre;
    b.encre = vide ? V5EncreCoquille::muette : V5EncreCoquille::faible;
    if (survole) b.fond = V5EncreCoquille::releve;
    if (vide) b.valeurAccessible = QStringLiteral("sans contenu");
    return b;
}

std::optional<V5ModuleDeLEncoche> survolApresSortie(std::optional<V5ModuleDeLEncoche> survole,
                                                    V5ModuleDeLEncoche quitte)
{
    // If the pointer enters B before A reports its exit, the hover is already B, and leaving A
    // must not clear it.
    if (survole == quitte) return std::nullopt;
    return survole;
}

std::optional<V5BandeReduite::Activite> activiteDuModule(V5ModuleDeLEncoche module)
{
    using V5BandeReduite::Activite;
    switch (module) {
    case V5ModuleDeLEncoche::medias: return Activite::media;
    case V5ModuleDeLEncoche::calendrier: return Activite::evenement;
    case V5ModuleDeLEncoche::concentration: return Activite::minuteur;
    case V5ModuleDeLEncoche::etagere: return Activite::etagere;
    default: return std::nullopt;
    }
}

std::optional<EntreeDEpingle> entreeDEpingle(V5ModuleDeLEncoche module,
                                             std::optional<V5BandeReduite::Activite> epinglee)
{
    const std::optional<V5BandeReduite::Activite> activite = activiteDuModule(module);
    if (!activite) return std::nullopt;
    // `activite` is known to be set here, so an empty pin never matches and the module is offered
    // for pinning.
    if (epinglee == activite) return EntreeDEpingle{QStringLiteral("Laisser tourner la bande"), std::nullopt};
    return EntreeDEpingle{QStringLiteral("Épingler dans la bande"), activite};
}

QString etiquetteDuDock() { return QStringLiteral("Modules de l’encoche"); }

QString ligneDAttente()
{
    return QStringLiteral("Module à porter · ") + QString::number(820) + QStringLiteral("×") + QString::number(236);
}

double creux(const V5HudEcran& ecran) { return V5HudGeometrie::largeurEncoche(ecran); }

double largeurDuDock(int nombreDeModules)
{
    // A negative count is taken as 0. The mark and the n buttons are spaced as n + 1 gaps of 4:
    // for 3 buttons, 8 + 36 + 8 + 102 + 16 + 8 = 178.
    const int n = std::max(nombreDeModules, 0);
    // Padding, the brand mark's frame, the gap, the buttons and the spacing between every two items.
    return 8 + 36 + 8 + 34.0 * n + 4.0 * (n + 1) + 8;
}

QSizeF tailleDeLaVue(const V5HudEcran& ecran, V5ModuleDeLEncoche courant, int nombreDeModules)
{
    const QSizeF panneau = V5CoquilleGeometrie::taillePanneau(ecran, courant);
    return {std::max(panneau.width(), largeurDuDock(nombreDeModules)),
            panneau.height() + kEcartSousLePanneau + kHauteurDuDock};
}

}  // namespace V5VuesDeLaCoquille

QPainterPath V5CoquilleSilhouette::chemin(const QRectF& r) const
{
    QPainterPath contour = V5NotchShape{rayonBas, 11}.chemin(r);
    if (creux > 0) {
        QPainterPath trou;
        // Centred on the panel and starting at its top: a hollow of 200 in a panel from 0 to 820
        // runs from 310 to 510.
        trou.addRect(QRectF(r.center().x() - creux / 2, r.top(), creux, std::min(r.height(), hauteurBande)));
        contour = contour.subtracted(trou);
    }
    // Set last, because assigning the subtraction's result replaces the whole path, fill rule
    // included.
    contour.setFillRule(Qt::WindingFill);
    return contour;
}
