// The month grid and the agenda store window in Europe/Paris: lead-in from the first weekday, six full rows,
// per-day event counts, today, and a window whose length follows the 23-hour day of 29 March 2026.

#include "V5GrilleDuMois.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

V5Calendrier paris(int premierJour)
{
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = premierJour};
}

Date aParis(int annee, int mois, int jour, int heure = 0, int minute = 0)
{
    return V5Calendrier::depuis(QDateTime(QDate(annee, mois, jour), QTime(heure, minute), QTimeZone("Europe/Paris")));
}

QDate jourLocal(Date d)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(d.toUnix() * 1000), QTimeZone("Europe/Paris")).date();
}

V5EvenementDAgenda evenement(Date debut, Date fin)
{
    return V5EvenementDAgenda{.id = u"e"_s, .titre = u"Soirée"_s, .debut = debut, .fin = fin};
}

struct GrilleCase {
    const char* name;
    int premierJour;  // 1 = Sunday, 2 = Monday
    QDate autour;
    QDate premier;
    QDate dernier;
    int joursDuMois;
};
const GrilleCase kGrilleCases[] = {
    {"march_2026_monday_first", 2, QDate(2026, 3, 17), QDate(2026, 2, 23), QDate(2026, 4, 5), 31},
    {"march_2026_sunday_first", 1, QDate(2026, 3, 1), QDate(2026, 3, 1), QDate(2026, 4, 11), 31},
    {"february_2026_monday_first", 2, QDate(2026, 2, 28), QDate(2026, 1, 26), QDate(2026, 3, 8), 28},
    {"october_2026_monday_first", 2, QDate(2026, 10, 25), QDate(2026, 9, 28), QDate(2026, 11, 8), 31},
};
class Grille : public testing::TestWithParam<GrilleCase> {};
TEST_P(Grille, SixWeeksOfMidnightsFromTheFirstWeekday)
{
    const GrilleCase& c = GetParam();
    const Date autour = aParis(c.autour.year(), c.autour.month(), c.autour.day(), 12);
    const std::vector<V5JourDuMois> grille = V5GrilleDuMois::jours(autour, {}, autour, paris(c.premierJour));
    ASSERT_EQ(grille.size(), 42u);
    QDate attendu = c.premier;
    int dansLeMois = 0;
    for (const V5JourDuMois& jour : grille) {
        // Every cell starts at local midnight, including those after a change of summer time.
        EXPECT_EQ(jour.date, aParis(attendu.year(), attendu.month(), attendu.day()))
            << attendu.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(jour.numero, attendu.day());
        EXPECT_EQ(jour.horsDuMois, attendu.month() != c.autour.month()) << attendu.toString(Qt::ISODate).toStdString();
        dansLeMois += jour.horsDuMois ? 0 : 1;
        attendu = attendu.addDays(1);
    }
    EXPECT_EQ(jourLocal(grille.back().date), c.dernier);
    EXPECT_EQ(dansLeMois, c.joursDuMois);
}
INSTANTIATE_TEST_SUITE_P(Paris2026, Grille, testing::ValuesIn(kGrilleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrilleDuMois, CountsEventsOnTheDayTheyStart)
{
    const std::vector<V5EvenementDAgenda> evenements{
        evenement(aParis(2026, 3, 13, 23, 30), aParis(2026, 3, 14, 1, 0)),  // counted on the 13th only
        evenement(aParis(2026, 3, 13, 8, 0), aParis(2026, 3, 13, 9, 0)),
        evenement(aParis(2026, 3, 29, 12, 0), aParis(2026, 3, 29, 13, 0)),  // the 23-hour day
        evenement(aParis(2026, 6, 1, 12, 0), aParis(2026, 6, 1, 13, 0)),    // outside the grid: shows nowhere
    };
    const Date maintenant = aParis(2026, 3, 10, 15);
    const std::vector<V5JourDuMois> grille = V5GrilleDuMois::jours(maintenant, evenements, maintenant, paris(2));
    ASSERT_EQ(grille.size(), 42u);
    int total = 0;
    for (const V5JourDuMois& jour : grille) {
        total += jour.evenements;
        const QDate jourDeLaCase = jourLocal(jour.date);
        const int attendus = jourDeLaCase == QDate(2026, 3, 13) ? 2 : jourDeLaCase == QDate(2026, 3, 29) ? 1 : 0;
        EXPECT_EQ(jour.evenements, attendus) << jourDeLaCase.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(total, 3);
}

TEST(GrilleDuMois, TodayIsMarkedOnceOrNotAtAll)
{
    const Date mars = aParis(2026, 3, 10, 15);
    const auto aujourdHui = [&](Date maintenant) {
        std::vector<QDate> jours;
        for (const V5JourDuMois& jour : V5GrilleDuMois::jours(mars, {}, maintenant, paris(2)))
            if (jour.estAujourdHui) jours.push_back(jourLocal(jour.date));
        return jours;
    };
    EXPECT_EQ(aujourdHui(aParis(2026, 3, 10, 23, 59)), std::vector<QDate>{QDate(2026, 3, 10)});
    EXPECT_EQ(aujourdHui(aParis(2026, 4, 2, 0, 0)), std::vector<QDate>{QDate(2026, 4, 2)});  // a trailing day
    EXPECT_TRUE(aujourdHui(aParis(2026, 5, 20, 12)).empty());
}

TEST(GrilleDuMois, WindowRunsFromTheFirstMidnightToTheMidnightAfterTheLastDay)
{
    for (const Date autour : {aParis(2026, 3, 1, 0, 0), aParis(2026, 3, 17, 12), aParis(2026, 3, 31, 23, 59)}) {
        const std::optional<V5Intervalle> fenetre = V5GrilleDuMois::fenetre(autour, paris(2));
        ASSERT_TRUE(fenetre);
        EXPECT_EQ(fenetre->debut, aParis(2026, 2, 23));
        EXPECT_EQ(fenetre->fin, aParis(2026, 4, 6));
        // 42 days, one of them 23 hours long: not a multiple of 24 h.
        EXPECT_EQ(fenetre->fin.secondsSinceReference() - fenetre->debut.secondsSinceReference(),
                  42 * 86'400.0 - 3'600.0);
    }
    // October holds the 25-hour day.
    const std::optional<V5Intervalle> octobre = V5GrilleDuMois::fenetre(aParis(2026, 10, 5, 12), paris(2));
    ASSERT_TRUE(octobre);
    EXPECT_EQ(octobre->fin.secondsSinceReference() - octobre->debut.secondsSinceReference(), 42 * 86'400.0 + 3'600.0);
}

TEST(GrilleDuMois, NoGridForADateTheCalendarCannotHold)
{
    const Date loin = Date::fromUnix(2.0e11);
    EXPECT_TRUE(V5GrilleDuMois::jours(loin, {}, loin, paris(2)).empty());
    EXPECT_FALSE(V5GrilleDuMois::fenetre(loin, paris(2)));
}

TEST(FenetreDuMagasin, JoinsTwelveHoursBackAndFortyFiveDaysAheadWithTheGrid)
{
    // 1 March 2026 at noon: the grid starts on 23 February, before now - 12 h; now + 45 days runs past 6 April.
    const Date maintenant = aParis(2026, 3, 1, 12);
    const V5Intervalle fenetre = V5Agenda::fenetreDuMagasin(maintenant, paris(2));
    EXPECT_EQ(fenetre.debut, aParis(2026, 2, 23));
    EXPECT_EQ(fenetre.fin, Date(maintenant.secondsSinceReference() + 45 * 86'400.0));

    // 31 March 2026 at 23:00 with a Sunday-first grid (1 March to 11 April): the grid starts before now - 12 h,
    // so the grid's first day starts the window; now + 45 days ends it.
    const Date finDeMois = aParis(2026, 3, 31, 23);
    const V5Intervalle fin = V5Agenda::fenetreDuMagasin(finDeMois, paris(1));
    EXPECT_EQ(fin.debut, aParis(2026, 3, 1));
    EXPECT_EQ(fin.fin, Date(finDeMois.secondsSinceReference() + 45 * 86'400.0));

    // Without a grid the base window stands alone.
    const Date loin = Date::fromUnix(2.0e11);
    EXPECT_EQ(V5Agenda::fenetreDuMagasin(loin, paris(2)),
              (V5Intervalle{Date(loin.secondsSinceReference() - 43'200.0),
                            Date(loin.secondsSinceReference() + 3'888'000.0)}));
}

}  // namespace
