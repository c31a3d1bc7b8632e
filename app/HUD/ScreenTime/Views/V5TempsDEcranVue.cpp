/*
 * Derives the words, rows and bar widths shown for a day. The rows go through visibles, which sets
 * aside applications under a minute, and autres, which gathers what was set aside. The bar instead
 * takes the first six applications and puts the remaining share in a tail. Both rely on the
 * applications being sorted longest first.
 */
#include "V5TempsDEcranVue.h"

#include "SystemWords.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5ModuleTempsDEcran {

bool estVide(const V5JourneeDEcran& journee) { return !(journee.total > 0); }
QString motDuVide() { return u"La journée commence."_s; }
QString precisionDuVide()
{
    return u"Le relevé commence au lancement d’Orvanel, repart à zéro chaque nuit, et ne quitte pas "_s +
           SystemWords::thisComputer() + u"."_s;
}

// When no application reaches a minute, all are returned so the list is not blank: three of 40
// seconds give three rows.
std::vector<V5PartDApp> visibles(const V5JourneeDEcran& journee)
{
    std::vector<V5PartDApp> v;
    std::copy_if(journee.apps.begin(), journee.apps.end(), std::back_inserter(v),
                 [](const V5PartDApp& a) { return a.duree >= 60; });
    return v.empty() ? journee.apps : v;
}

// With one application at 600 seconds and two at 40, the rest is 80 seconds and gets a row; a
// single one at 40 leaves too little and gets none.
std::optional<V5PartDApp> autres(const V5JourneeDEcran& journee)
{
    if (!(journee.total > 0)) return std::nullopt;
    double listees = 0;
    for (const V5PartDApp& a : visibles(journee)) listees += a.duree;
    const double reste = journee.total - listees;
    if (!(reste >= 60)) return std::nullopt;
    return V5PartDApp{kIdentifiantDesAutres, "Autres", reste, reste / journee.total};
}

double queue(const V5JourneeDEcran& journee)
{
    double parts = 0;
    for (std::size_t i = 0; i < journee.apps.size() && i < 6; ++i) parts += journee.apps[i].part;
    // Rounding can bring the sum of shares slightly above 1, hence the floor at zero.
    return std::max(0.0, 1 - parts);
}

// Says nothing until today reaches four hours. Then 18,000 seconds against 15,300 gives "45 min de
// plus qu’hier", while a gap under ten minutes either way counts as equal.
std::optional<QString> ecartAvecHier(double total, std::optional<double> totalDHier)
{
    if (!totalDHier || !(*totalDHier > 0) || !(total >= 14'400)) return std::nullopt;
    const double ecart = total - *totalDHier;
    if (std::abs(ecart) < 600) return u"autant qu’hier"_s;
    if (ecart > 0) return V5TempsDEcran::duree(ecart) + u" de plus qu’hier"_s;
    // The sign is turned because duree shows a negative value as "0 min".
    return V5TempsDEcran::duree(-ecart) + u" de moins qu’hier"_s;
}

QColor teinteDeRang(std::size_t rang)
{
    if (rang < kEchelonsDeMarque.size()) {
        QColor blanc(Qt::white);
        blanc.setAlphaF(float(kEchelonsDeMarque[rang]));
        return blanc;
    }
    return V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve);
}

// Each segment is at least 3 wide, so a 1% share of 200 is drawn as 3 rather than 2. A tail of
// half a percent or less is dropped; a day without applications gives one tail across the whole
// width.
std::vector<Segment> repartition(const V5JourneeDEcran& journee, double largeur)
{
    std::vector<Segment> s;
    for (std::size_t i = 0; i < journee.apps.size() && i < 6; ++i)
        s.push_back({std::max(largeur * journee.apps[i].part, 3.0), teinteDeRang(i)});
    if (const double q = queue(journee); q > 0.005)
        s.push_back({std::max(largeur * q, 3.0), V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve)});
    return s;
}

double barreDeLigne(double part, double largeur)
{
    const double l = largeur * part;
    // NaN is tested apart because std::max would return it here, every comparison with it being
    // false.
    return std::isnan(l) ? 34.0 : std::max(l, 34.0);
}

std::vector<Ligne> lignes(const V5JourneeDEcran& journee)
{
    std::vector<Ligne> l;
    const auto ajouter = [&](const V5PartDApp& a, std::size_t rang) {
        const QString nom = QString::fromStdString(a.nom);
        const QString duree = V5TempsDEcran::duree(a.duree);
        l.push_back(
            {QString::fromStdString(a.identifiant), nom, duree, a.part, teinteDeRang(rang), nom + u", "_s + duree});
    };
    const std::vector<V5PartDApp> v = visibles(journee);
    // The visible applications are the head of the sorted list, so a row's rank, and thus its
    // tint, matches the bar segment of the same rank.
    for (std::size_t i = 0; i < v.size(); ++i) ajouter(v[i], i);
    // Rank 6 is the first after the six applications the bar shows one by one.
    if (const std::optional<V5PartDApp> reste = autres(journee)) ajouter(*reste, 6);
    return l;
}

QString voixDuTotal(const V5JourneeDEcran& journee)
{
    return u"Temps d’écran aujourd’hui, "_s + V5TempsDEcran::duree(journee.total) + u", "_s +
           QString::number(journee.changements) + u" changements d’application"_s;
}
}  // namespace V5ModuleTempsDEcran
