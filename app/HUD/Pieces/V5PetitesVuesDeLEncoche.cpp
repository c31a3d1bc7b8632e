/*
 * Computes opacities, heights, margins and colours from its arguments alone, so a view can call it
 * at every redraw and the same time gives the same picture.
 */
#include "V5PetitesVuesDeLEncoche.h"

#include "V5EncreCoquille.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace V5PetitesVues {

// Opacity runs from 0.18 to 0.68. The negative half of the sine is cut to 0, so each dot rests for
// half its cycle, and each lags the one before by 0.35 / 2.2, about 0.16 s.
double opaciteDuPoint(int indice, double t, bool anime)
{
    if (!anime) return kOpaciteAuRepos;
    return std::max(std::sin(2.2 * t - 0.35 * indice), 0.0) * 0.5 + 0.18;
}

// For h = 1 a moving bar goes from 7.55 to 16 points and a still one stands at 9.5; h = 0 leaves 3
// points.
double hauteurDeBarre(int indice, double h, double t, bool anime)
{
    const double f = anime ? std::abs(std::sin(0.9 * indice + 3.1 * t)) * 0.65 + 0.35 : 0.5;
    return 3 + 13 * h * f;
}

int colonnesDeFiche(int colonnes) { return std::min(std::max(colonnes, 1), 3); }

V5DynColor teinteDAction(bool destructeur) { return destructeur ? kRougeCritique : V5EncreCoquille::moyenne; }

V5DynColor encreDeGeste(bool secondaire, bool aTeinte)
{
    if (secondaire) return V5EncreCoquille::moyenne;
    return aTeinte ? V5EncreCoquille::forte : V5Color::dyn(0x000000, 0x000000);
}

// A 16-point drawing gets 4 points on each side to reach 24; one of 30 gets 0, never a negative
// margin.
double margeHorizontale(double dessin) { return std::max((kCible - dessin) / 2, 0.0); }

double margeVerticale(double dessin, std::optional<double> verticale)
{
    if (!verticale) return margeHorizontale(dessin);
    return std::max((*verticale - dessin) / 2, 0.0);
}

}  // namespace V5PetitesVues

QString V5ChampDeDetail::libelle() const
{
    QString texte = etiquette + QStringLiteral(" : ") + valeur;
    if (!precision.isEmpty()) texte += QStringLiteral(", ") + precision;
    return texte;
}

namespace V5TeinteDeTemperature {

namespace {
QColor couleur(const Arret& a) { return QColor::fromRgbF(float(a.rouge), float(a.vert), float(a.bleu)); }

QColor melange(const Arret& premier, const Arret& second, double part)
{
    const double f = std::clamp(part, 0.0, 1.0);
    auto canal = [f](double a, double b) { return float(a + f * (b - a)); };
    return QColor::fromRgbF(canal(premier.rouge, second.rouge), canal(premier.vert, second.vert),
                            canal(premier.bleu, second.bleu));
}
}  // namespace

QColor teinte(double degres)
{
    // NaN is tested first because its comparisons are all false and would let it fall through to
    // the hottest colour.
    if (std::isnan(degres) || degres <= kArrets.front().degres) return couleur(kArrets.front());
    if (degres >= kArrets.back().degres) return couleur(kArrets.back());
    for (std::size_t i = 1; i < kArrets.size(); ++i) {
        // The first stop strictly above ends the segment: 28 degrees lies halfway from 25 to 31,
        // giving red 0.985, green 0.75 and blue 0.455.
        if (kArrets[i].degres > degres) {
            const Arret& avant = kArrets[i - 1];
            return melange(avant, kArrets[i], (degres - avant.degres) / (kArrets[i].degres - avant.degres));
        }
    }
    return couleur(kArrets.back());
}

}  // namespace V5TeinteDeTemperature
