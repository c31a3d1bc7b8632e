/*
 * Computes the eye-rest rhythm from its start date instead of ticking: instant() folds the elapsed
 * time into a cycle of interval plus break. Gestures never edit a rhythm; apres() returns a new
 * one with a chosen start, or none.
 */
#include "V5BienEtre.h"

#include "HUD/Pieces/V5EntiersSatures.h"

#include <algorithm>
#include <cmath>

namespace {
// Written so that a NaN fails the comparison and takes the floor; reordering the test would let it
// through.
double auMoins(double valeur, double plancher) { return valeur >= plancher ? valeur : plancher; }
double positif(double valeur) { return valeur > 0 ? valeur : 0; }
}  // namespace

V5BienEtreReglage V5BienEtreReglage::effectif() const { return {auMoins(intervalle, 60), auMoins(pause, 5)}; }

QString V5BienEtreInstant::texte() const
{
    // Rounding comes before the choice of format, so 59.2 reads "1:00" rather than "60 s"; 125
    // reads "2:05".
    const std::int64_t s = std::max<std::int64_t>(0, V5EntiersSatures::arrondiHaut(restant));
    if (s <= 59) return QString::number(s) + QStringLiteral(" s");
    return QString::number(s / 60) + u':' + QString::number(s % 60).rightJustified(2, u'0');
}

V5BienEtreInstant V5BienEtre::instant(Date a) const
{
    const V5BienEtreReglage r = reglage.effectif();
    const double cycle = r.intervalle + r.pause;
    // A held rhythm ignores the date; a start in the future counts as zero elapsed.
    const double e = positif(enPause ? *enPause : a.secondsSinceReference() - debut.secondsSinceReference());
    // A far-away start makes the count exceed any integer: it saturates.
    const std::int64_t n = V5EntiersSatures::tronque(e / cycle);
    const double t = std::fmod(e, cycle);
    // With 1200 and 20, 2500 s elapsed leaves t = 60: 1140 s remain and 2 breaks are counted. At
    // 1210 s, 10 s of break remain and the count is 1.
    if (t < r.intervalle) return {false, r.intervalle - t, t / r.intervalle, n};
    const double u = t - r.intervalle;
    return {true, positif(r.pause - u), std::min(u / r.pause, 1.0), V5EntiersSatures::somme(n, 1)};
}

std::optional<V5BienEtre> V5BienEtre::apres(V5BienEtreGeste geste, const std::optional<V5BienEtre>& rythme,
                                            Date maintenant)
{
    switch (geste) {
    case V5BienEtreGeste::demarrer: return V5BienEtre{maintenant, V5BienEtreReglage{}, std::nullopt};
    case V5BienEtreGeste::pauseMaintenant:
        if (!rythme) return std::nullopt;
        // Backdates the start by the effective interval, so the break begins now. The raw setting
        // would not do: 30 s is read as 60, landing mid-interval.
        return V5BienEtre{Date(maintenant.secondsSinceReference() - rythme->reglage.effectif().intervalle),
                          rythme->reglage, std::nullopt};
    case V5BienEtreGeste::repartir:
        if (!rythme) return std::nullopt;
        return V5BienEtre{maintenant, rythme->reglage, std::nullopt};
    case V5BienEtreGeste::arreter: return std::nullopt;
    }
    return rythme;
}
