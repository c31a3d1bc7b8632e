#include "V5CarteMac.h"

#include "HUD/Monitor/Views/V5ApercuVue.h"

namespace V5CarteMac {

Carte carte(const V5HudSurfaceView& surface)
{
    Carte c;
    c.score = V5ApercuVue::chiffreDuScore(surface.verdict.note());
    c.metre = V5ApercuVue::remplissagesDuMetre(surface.verdict.note());
    c.pointDeFraicheur = !surface.verdict.score;
    if (c.pointDeFraicheur) c.motDuPoint = QStringLiteral("Aucune mesure récente");
    if (surface.media) c.largeur = kLargeurBesideMedia;
    // The score's colour is the window's, never the glow's.
    c.niveau = surface.verdict.statut;
    return c;
}

Instrument instrument(const V5HudVital& vital)
{
    // The monitor's dials read the same vitals: one gauge, one tint.
    const V5ApercuVue::Cadran cadran = V5ApercuVue::cadran(vital, false);
    Instrument i;
    i.titre = vital.titre;
    i.valeur = vital.valeur;
    i.unite = vital.unite;
    i.arc = cadran.arc;
    i.couleurArc = cadran.couleurArc;
    i.teinteDeLIcone = cadran.couleurTitre;
    i.icone = vital.icone;
    // Unlike the monitor's dial, no legend after the unit.
    i.valeurAccessible = vital.fraction ? vital.valeur + u' ' + vital.unite : QStringLiteral("Non mesuré");
    return i;
}

Etagere etagere(const V5HudSurfaceView& surface)
{
    Etagere e;
    e.vide = surface.presentation.fichiersPoses == 0;
    e.vif = surface.presentation.depotEnCours;
    if (e.vide) return e;
    e.tuiles = surface.fichiers.mid(0, kTuilesAuPlus);
    e.boutonRetirer = !surface.fichiers.isEmpty();
    return e;
}

}  // namespace V5CarteMac
