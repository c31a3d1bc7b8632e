/*
 * Turns a poster's texts and ornaments into flank widths in points, and weighs them against the
 * room beside the housing. Template texts are measured in their font, ornaments have fixed widths,
 * and a margin is added to both. The tests for tightening and clearing compare the room from
 * `place` with the need from `besoin`. The demands are worked out one side at a time, with long
 * texts held to a given maximum, and `flancDuRepos` reduces the two sides to one common width.
 * Nothing is kept here between calls.
 */
#include "V5FlancsDeLaBande.h"

#include "HUD/Panel/V5HudGeometrie.h"

#include <algorithm>
#include <cmath>

namespace V5FlancsDeLaBande {

namespace {

using V5BandeReduite::Affiche;
using Cas = V5BandeReduite::Contenu::Cas;

// An empty text is 0 wide without being measured, which lets `cote` recognise a side that holds
// nothing.
double largeur(const QString& texte, double taille, QFont::Weight poids)
{
    return texte.isEmpty() ? 0 : V5HudGeometrie::largeurRendue(texte, taille, poids);
}

// The measure poster: its wider template, in the semibold figure face.
double besoinDeMesure(const Affiche& affiche, bool serre)
{
    // Both sides get the wider of the two texts, so the band stays symmetrical around the housing.
    // A wider text of 30.2 points gives 44 + 31 = 75 wide, and one of 24.5 gives 30 + 25 = 55
    // tight.
    const auto [gauche, droite] = V5BandeReduite::gabarits(affiche);
    const double taille = serre ? 12 : 17;
    const double texte = std::max(largeur(gauche, taille, QFont::DemiBold), largeur(droite, taille, QFont::DemiBold));
    return (serre ? 30 : 44) + std::ceil(texte);
}

double cote(const QString& gabarit, double ornement, double texte)
{
    // A side with neither text nor ornament asks for nothing, not even the 22 points of margin.
    // With an ornament of 18 and a text of 20.4 it asks for ceil(60.4) = 61.
    if (gabarit.isEmpty() && ornement == 0) return 0;
    return std::ceil(ornement + texte + 22);
}

}  // namespace

double largeurDOrnement(const V5BandeReduite::Ornement& ornement)
{
    switch (ornement.cas) {
    case V5BandeReduite::Ornement::Cas::aucun: return 0;
    case V5BandeReduite::Ornement::Cas::pochette: return 27;
    case V5BandeReduite::Ornement::Cas::visualiseur: return 18;
    case V5BandeReduite::Ornement::Cas::organe: return 22;
    }
    // Reached only by a value outside the enumeration; it then counts as no ornament.
    return 0;
}

// May be negative when the bar leaves less than half the housing. With 200 points on each side of
// the centre and a housing of 180, the room is 200 - 90 - 11 = 99.
double place(double demiLargeur, double creux) { return demiLargeur - creux / 2 - 11; }

double besoin(const Affiche& affiche, bool serre)
{
    // Works on a copy because templates and ornaments are read from the poster's own `serre`; the
    // caller's poster may be in the other state.
    Affiche mesuree = affiche;
    mesuree.serre = serre;
    if (mesuree.contenu.cas == Cas::mesure) return besoinDeMesure(mesuree, serre);
    const auto [gauche, droite] = V5BandeReduite::gabarits(mesuree);
    const auto [ornementGauche, ornementDroit] = V5BandeReduite::ornements(mesuree);
    const Cas cas = mesuree.contenu.cas;
    const bool grasAGauche = cas == Cas::alerte || cas == Cas::minuteur || cas == Cas::etagere;
    const double texteGauche = grasAGauche ? largeur(gauche, 17, QFont::DemiBold) : largeur(gauche, 11, QFont::Normal);
    const double texteDroit = largeur(droite, 11, QFont::Normal);
    return std::max(cote(gauche, largeurDOrnement(ornementGauche), texteGauche),
                    cote(droite, largeurDOrnement(ornementDroit), texteDroit));
}

bool serrer(const Affiche& affiche, std::optional<double> demiLargeur, double creux)
{
    if (!demiLargeur) return false;
    // The comparison is strict: a room exactly equal to the need keeps the wide poster.
    return place(*demiLargeur, creux) < besoin(affiche, false);
}

bool effacer(const Affiche& affiche, bool aUneEncoche, std::optional<double> demiLargeur, double creux)
{
    // Without a housing, or before the bar is measured, the flanks are kept however little room
    // there is.
    if (!aUneEncoche || !demiLargeur) return false;
    return place(*demiLargeur, creux) < besoin(affiche, true);
}

double motMaximal(const Affiche& affiche, std::optional<double> demiLargeur, double creux)
{
    if (!demiLargeur) return 180;
    const auto [gauche, droite] = V5BandeReduite::ornements(affiche);
    const double ornement = std::max(largeurDOrnement(gauche), largeurDOrnement(droite));
    // Takes off the larger ornament and the same 22 points that `cote` adds back, so a text cut to
    // this length fits the room. A room of 99 with a cover of 27 leaves 50. The lower bound of 40
    // wins over the room: a computed 31 still gives 40.
    const double mot = std::floor(place(*demiLargeur, creux) - ornement - 22);
    return std::clamp(mot, 40.0, 180.0);
}

double demande(const Affiche& affiche, bool gauche, double motMaximal)
{
    const Cas cas = affiche.contenu.cas;
    // A measure poster has the same demand on both sides, and its figures are never cut to
    // `motMaximal`.
    if (cas == Cas::mesure) return besoinDeMesure(affiche, affiche.serre);

    const auto [gabaritGauche, gabaritDroit] = V5BandeReduite::gabarits(affiche);
    const auto [ornementGauche, ornementDroit] = V5BandeReduite::ornements(affiche);
    const QString& gabarit = gauche ? gabaritGauche : gabaritDroit;
    const double ornement = largeurDOrnement(gauche ? ornementGauche : ornementDroit);

    bool gras = false;
    bool borne = false;
    // `gras` picks the large semibold face and `borne` limits the text to `motMaximal`. An alert
    // is bold on the left and limited on the right, an event is limited on the left only, and
    // media on both sides.
    switch (cas) {
    case Cas::alerte:
        gras = gauche;
        borne = !gauche;
        break;
    case Cas::evenement: borne = gauche; break;
    case Cas::minuteur:
    case Cas::etagere: gras = gauche; break;
    case Cas::media: borne = true; break;
    default: break;
    }
    const double texte = gras ? largeur(gabarit, affiche.serre ? 12 : 17, QFont::DemiBold)
                              : largeur(gabarit, affiche.serre ? 10 : 11, QFont::Normal);
    // For a title 200 wide, a maximum of 50 and a cover of 27, the demand is 27 + 50 + 22 = 99.
    return cote(gabarit, ornement, borne ? std::min(texte, motMaximal) : texte);
}

double demandeSansCoquille(const V5HudPresentation& presentation, const std::optional<V5Media>& media, bool gauche)
{
    // The waiting text is tested before the media, so it wins even while something plays.
    if (!presentation.processeur && presentation.texteAttente()) return 45;
    if (media && media->vitesse > 0) {
        if (!gauche) return 38;
        // The title counts for at most 108 points, so this side never asks for more than 108 + 27
        // + 22 = 157.
        return std::ceil(std::min(largeur(media->titre, 11, QFont::Medium), 108.0) + 27 + 22);
    }
    // Measured on "100", the widest percentage, so the flank does not move as the figure changes.
    const QString unite = gauche ? QStringLiteral("Go") : QStringLiteral("%");
    return std::ceil(largeur(QStringLiteral("100"), 17, QFont::DemiBold) + 21 + 2 + largeur(unite, 13, QFont::Medium) +
                     22);
}

double flancDuRepos(bool efface, double gauche, double droite)
{
    if (efface) return 0;
    // Both sides take this one width: demands of 61 and 0 give 61, while 40 and 0 give the minimum
    // of 58.
    return std::max({gauche, droite, kFlancMinimal});
}

}  // namespace V5FlancsDeLaBande
