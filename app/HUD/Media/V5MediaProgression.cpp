/*
 * Derives the progress bar's values and texts from a record, an instant and an optional dragged
 * position, testing for NaN before clamping because std::clamp would let it through.
 */
#include "V5MediaProgression.h"

#include <algorithm>
#include <cmath>

namespace V5MediaProgression {

QString minutes(double secondes)
{
    if (!std::isfinite(secondes) || secondes < 0) return QStringLiteral("—");
    const double arrondi = std::round(secondes);
    // This is 2^63, the first double too large for long long; casting it would be undefined
    // behaviour. Below it, 125.5 rounds to 126 and reads "2:06".
    if (arrondi >= 9223372036854775808.0) return QStringLiteral("—");
    const auto entieres = static_cast<long long>(arrondi);
    return QString::asprintf("%lld:%02lld", entieres / 60, entieres % 60);
}

Etat etat(const V5Media& media, Date a, std::optional<double> tiree)
{
    Etat valeurs;
    valeurs.duree = media.duree.value_or(0);
    valeurs.position = tiree ? *tiree : media.position(a).value_or(0);
    if (valeurs.duree > 0) {
        const double quotient = valeurs.position / valeurs.duree;
        // An infinite position over an infinite length gives NaN, read here as an empty bar.
        valeurs.fraction = std::isnan(quotient) ? 0 : std::clamp(quotient, 0.0, 1.0);
    }
    valeurs.avecTemps = valeurs.duree > 0;
    valeurs.ecoule = minutes(valeurs.position);
    const double reste = valeurs.duree - valeurs.position;
    // Without a length, a position of 30 leaves −30, which is shown as zero; a NaN remainder fails
    // the comparison and reaches minutes(), which answers with the dash.
    valeurs.restant = QStringLiteral("\u2212") + minutes(reste < 0 ? 0 : reste);
    return valeurs;
}

std::optional<double> positionTiree(double duree, double x, double largeur)
{
    if (!(duree > 0) || !(largeur > 0) || std::isnan(x)) return std::nullopt;
    return duree * std::clamp(x / largeur, 0.0, 1.0);
}

std::optional<double> ajuste(double position, double duree, int pas)
{
    if (!(duree > 0)) return std::nullopt;
    // Only the sign of `pas` counts, not its size, and 0 steps back like a negative value.
    const double voulue = position + (pas > 0 ? 10.0 : -10.0);
    return std::clamp(std::isnan(voulue) ? 0.0 : voulue, 0.0, duree);
}

std::chrono::milliseconds intervalle(const V5Media& media)
{
    return media.vitesse > 0 ? std::chrono::milliseconds(1000) : std::chrono::milliseconds(60000);
}

}  // namespace V5MediaProgression
