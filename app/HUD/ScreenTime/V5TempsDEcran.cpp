/*
 * Turns a list of activations and pauses into time per application. The main path sorts and trims
 * the activations to the period, merges sleeps with absences, credits each activation with the
 * awake part of its span, then ranks the applications by time. The remaining code defines the
 * stored form of an activation and the text of a duration.
 */
#include "V5TempsDEcran.h"

#include "Json/JsonCodec.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace StrictJson {
// These names are the keys in the stored day files; changing one would make lire refuse the files
// already written.
template <Record<V5Activation> R, class V> void describe(R& r, V& v)
{
    v("identifiant", r.identifiant);
    v("nom", r.nom);
    v("a", r.a);
}
}  // namespace StrictJson

ORVANEL_JSON_CODEC(V5Activation)
ORVANEL_JSON_CODEC(std::vector<V5Activation>)

const V5JourneeDEcran V5JourneeDEcran::vide{};

namespace V5TempsDEcran {

// Needs activations in time order, since the last earlier one seen is taken as the application in
// front. With A at 08:00, B at 09:30, C at 11:00 and a start of 10:00, the result is B at 10:00
// and C at 11:00.
std::vector<V5Activation> coupees(const std::vector<V5Activation>& activations, Date depuis)
{
    if (depuis <= kDistantPast) return activations;
    std::vector<V5Activation> gardees;
    const V5Activation* enFace = nullptr;
    for (const V5Activation& activation : activations) {
        if (activation.a >= depuis)
            gardees.push_back(activation);
        else
            enFace = &activation;
    }
    if (enFace) gardees.insert(gardees.begin(), V5Activation{enFace->identifiant, enFace->nom, depuis});
    return gardees;
}

std::vector<V5Intervalle> fusionner(std::vector<V5Intervalle> intervalles)
{
    std::stable_sort(intervalles.begin(), intervalles.end(),
                     [](const V5Intervalle& x, const V5Intervalle& y) { return x.debut < y.debut; });
    std::vector<V5Intervalle> fusion;
    for (const V5Intervalle& i : intervalles) {
        // Sorting by start means only the last joined interval can meet the next. The maximum
        // matters for a contained one: 10:10 to 10:20 must not shorten 10:00 to 11:00.
        if (!fusion.empty() && i.debut <= fusion.back().fin)
            fusion.back().fin = std::max(fusion.back().fin, i.fin);
        else
            fusion.push_back(i);
    }
    return fusion;
}

// For a span from 09:00 to 10:00 with breaks 08:50 to 09:10 and 09:05 to 09:20, the clipped pieces
// merge into 20 minutes, leaving 2,400 seconds.
double eveille(const V5Intervalle& span, const std::vector<V5Intervalle>& pauses)
{
    std::vector<V5Intervalle> morceaux;
    for (const V5Intervalle& pause : pauses)
        if (const auto commun = span.intersection(pause)) morceaux.push_back(*commun);
    double endormi = 0;
    for (const V5Intervalle& morceau : fusionner(std::move(morceaux))) endormi += morceau.duree();
    return std::max(span.duree() - endormi, 0.0);
}

V5JourneeDEcran journee(std::vector<V5Activation> activations, const std::vector<V5Intervalle>& sommeils,
                        const std::vector<V5Intervalle>& absences, Date depuis, Date jusqua)
{
    if (depuis > jusqua) return V5JourneeDEcran::vide;
    std::stable_sort(activations.begin(), activations.end(),
                     [](const V5Activation& x, const V5Activation& y) { return x.a < y.a; });
    // Activations after the end must go, or the one before them would be credited beyond the
    // period.
    std::erase_if(activations, [jusqua](const V5Activation& x) { return x.a > jusqua; });
    activations = coupees(activations, depuis);
    if (activations.empty()) return V5JourneeDEcran::vide;

    std::vector<V5Intervalle> pauses = sommeils;
    pauses.insert(pauses.end(), absences.begin(), absences.end());
    pauses = fusionner(std::move(pauses));

    struct Cumul {
        double duree = 0;
        std::string nom;
    };
    // Ordered by identifier, so applications equal in both time and name keep a stable order from
    // one computation to the next.
    std::map<std::string, Cumul> parApp;
    std::int64_t changements = 0;
    const std::string* precedent = nullptr;
    for (std::size_t i = 0; i < activations.size(); ++i) {
        const V5Activation& activation = activations[i];
        const Date fin = i + 1 < activations.size() ? activations[i + 1].a : jusqua;
        Cumul& cumul = parApp[activation.identifiant];
        cumul.duree += eveille(V5Intervalle::de(activation.a, fin), pauses);
        cumul.nom = activation.nom;
        // Compares neighbours only: A, A, B, A makes two switches, with A's time gathered under
        // one entry.
        if (precedent && *precedent != activation.identifiant) ++changements;
        precedent = &activation.identifiant;
    }

    double total = 0;
    for (const auto& [identifiant, cumul] : parApp) total += cumul.duree;
    // Leaves before the shares are divided by the total; the switches are still reported.
    if (!(total > 0)) return V5JourneeDEcran{.apps = {}, .total = 0, .changements = changements};

    V5JourneeDEcran resultat{.apps = {}, .total = total, .changements = changements};
    // An application whose spans fell entirely within breaks is still listed, with zero seconds.
    for (const auto& [identifiant, cumul] : parApp)
        resultat.apps.push_back({identifiant, cumul.nom, cumul.duree, cumul.duree / total});
    // std::string compares as unsigned bytes: UTF-8 byte order is code-point order.
    std::stable_sort(resultat.apps.begin(), resultat.apps.end(), [](const V5PartDApp& x, const V5PartDApp& y) {
        if (x.duree != y.duree) return x.duree > y.duree;
        return x.nom < y.nom;
    });
    return resultat;
}

// 59 seconds gives "0 min", 3,540 gives "59 min" and 3,725 gives "1 h 02", the minutes being
// padded to two digits.
QString duree(double secondes)
{
    const auto minutes = static_cast<std::int64_t>(std::floor(secondes / 60));
    if (minutes < 60) return QString::number(std::max<std::int64_t>(minutes, 0)) + QStringLiteral(" min");
    return QString::number(minutes / 60) + QStringLiteral(" h ") +
           QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace V5TempsDEcran
