/*
 * Builds the month grid and its column headings from calendar arithmetic alone, keeping no state
 * between calls. Events are first counted per local day in a hash keyed by the start of that day,
 * then the 42 cells are stepped one calendar day at a time and look their count up under the same
 * key. The span covered by a grid is read off its first and last cells, so it follows any change
 * to the way the grid is laid out.
 */
#include "V5GrilleDuMois.h"

#include "HUD/Pieces/V5FormatDeDate.h"

#include <QHash>

namespace {

constexpr int kJoursDeLaGrille = 42;

// 1 = Sunday ... 7 = Saturday, from Qt's Monday = 1 ... Sunday = 7.
int jourDeLaSemaine(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

// Milliseconds since 1970, cut to an integer to serve as a hash key. Counting and lookup must both
// pass a value from debutDuJour, or a day's events would not be found again.
qint64 cle(Date instant) { return static_cast<qint64>(instant.toUnix() * 1000.0); }

}  // namespace

namespace V5GrilleDuMois {

std::vector<V5JourDuMois> jours(Date autour, const std::vector<V5EvenementDAgenda>& evenements, Date maintenant,
                                const V5Calendrier& calendrier)
{
    const std::optional<QDateTime> local = calendrier.local(autour);
    if (!local) return {};
    const QDate premierDuMois(local->date().year(), local->date().month(), 1);
    const QDateTime minuitDuPremier = premierDuMois.startOfDay(calendrier.zone);
    if (!premierDuMois.isValid() || !minuitDuPremier.isValid()) return {};

    // Days of the previous month shown before the 1st. With a Monday start (2), a 1st on Wednesday
    // (4) gives (4 - 2 + 14) % 7 = 2, and one on Sunday (1) gives 6; the 14 keeps the left operand
    // of % positive.
    const int avance = (jourDeLaSemaine(premierDuMois) - calendrier.premierJourDeLaSemaine + 14) % 7;
    const std::optional<Date> premierJour = calendrier.ajouterJours(V5Calendrier::depuis(minuitDuPremier), -avance);
    if (!premierJour) return {};

    QHash<qint64, int> parJour;
    for (const V5EvenementDAgenda& evenement : evenements)
        if (const std::optional<Date> jour = calendrier.debutDuJour(evenement.debut)) ++parJour[cle(*jour)];

    const int mois = premierDuMois.month();
    const std::optional<Date> aujourdHui = calendrier.debutDuJour(maintenant);

    std::vector<V5JourDuMois> grille;
    grille.reserve(kJoursDeLaGrille);
    for (int i = 0; i < kJoursDeLaGrille; ++i) {
        const std::optional<Date> instant = calendrier.ajouterJours(*premierJour, i);
        if (!instant) continue;
        const std::optional<Date> debut = calendrier.debutDuJour(*instant);
        const std::optional<QDateTime> jourLocal = calendrier.local(*instant);
        if (!debut || !jourLocal) continue;
        grille.push_back(V5JourDuMois{
            .date = *debut,
            .numero = jourLocal->date().day(),
            .horsDuMois = jourLocal->date().month() != mois,
            .estAujourdHui = aujourdHui && *aujourdHui == *debut,
            .evenements = parJour.value(cle(*debut), 0),
        });
    }
    return grille;
}

QStringList enTetes(const V5Calendrier& calendrier)
{
    return enTetesDe(V5FormatDeDate::joursCourts(calendrier.locale.value_or(QLocale())), calendrier);
}

QStringList enTetesDe(const QStringList& noms, const V5Calendrier& calendrier)
{
    if (noms.isEmpty()) return {};
    const QLocale locale = calendrier.locale.value_or(QLocale());
    QStringList tetes;
    for (int i = 0; i < 7; ++i) {
        // Position in a list that starts on Sunday: with a Monday start (2), column 0 reads index
        // 1 and column 6 wraps to index 0.
        const qsizetype indice = (i + calendrier.premierJourDeLaSemaine - 1) % noms.size();
        QString tete = locale.toUpper(noms.at((indice + noms.size()) % noms.size()));
        tete.remove(QLatin1Char('.'));
        tetes << tete;
    }
    return tetes;
}

std::optional<V5Intervalle> fenetre(Date autour, const V5Calendrier& calendrier)
{
    // Only the dates matter here, so no events are passed and autour also stands in for the
    // present.
    const std::vector<V5JourDuMois> grille = jours(autour, {}, autour, calendrier);
    if (grille.empty()) return std::nullopt;
    const std::optional<Date> fin = calendrier.ajouterJours(grille.back().date, 1);
    if (!fin) return std::nullopt;
    return V5Intervalle{.debut = grille.front().date, .fin = *fin};
}

}  // namespace V5GrilleDuMois
