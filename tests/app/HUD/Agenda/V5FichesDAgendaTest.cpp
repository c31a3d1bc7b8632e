// The month grid's headings and the cases of its days and window beyond the agenda records' own; the wording of
// an event against the present moment and its detail fields, in Europe/Paris with the French formats.

#include "V5FichesDAgenda.h"
#include "HUD/Pieces/V5FormatDeDate.h"
#include "V5GrilleDuMois.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// premierJour counts from Sunday: 1 is Sunday, 2 Monday, 7 Saturday. Passing nullopt for locale
// builds a calendar that has none, which is different from leaving the argument out and getting
// French.
V5Calendrier paris(int premierJour = 2, std::optional<QLocale> locale = QLocale(u"fr_FR"_s))
{
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = premierJour, .locale = locale};
}

// Reads the arguments as Paris wall-clock time, so the UTC offset follows the date: midnight on 29
// September 2025 is at UTC+2, midnight on 10 November at UTC+1. Expected midnights therefore stay
// right on both sides of a clock change.
Date aParis(int annee, int mois, int jour, int heure = 0, int minute = 0)
{
    return V5Calendrier::depuis(QDateTime(QDate(annee, mois, jour), QTime(heure, minute), QTimeZone("Europe/Paris")));
}

// Adds elapsed seconds, not calendar time: across a clock change, 86,400 seconds would not land on
// the same wall-clock hour.
Date plus(Date d, double secondes) { return Date(d.secondsSinceReference() + secondes); }

// ---- Headings ----

TEST(V5GrilleDuMoisEnTetes, ShortNamesFromTheFirstWeekdayInCapitals)
{
    EXPECT_EQ(V5GrilleDuMois::enTetes(paris(2)),
              QStringList({u"LUN"_s, u"MAR"_s, u"MER"_s, u"JEU"_s, u"VEN"_s, u"SAM"_s, u"DIM"_s}));
    EXPECT_EQ(V5GrilleDuMois::enTetes(paris(1)).first(), u"DIM"_s);
    // The locale gives the language and premierJour alone gives the order: American English still
    // starts on Monday here, although that locale's own week starts on Sunday.
    EXPECT_EQ(V5GrilleDuMois::enTetes(paris(2, QLocale(u"en_US"_s))).first(), u"MON"_s);
    EXPECT_EQ(V5GrilleDuMois::enTetes(paris(7, QLocale(u"en_US"_s))).first(), u"SAT"_s);
}

TEST(V5GrilleDuMoisEnTetes, WithoutNamesTheFrenchInitials)
{
    // The list is in Sunday-first order, not yet turned to the calendar's first weekday.
    EXPECT_EQ(V5FormatDeDate::joursCourtsOuInitiales({}),
              QStringList({u"D"_s, u"L"_s, u"M"_s, u"M"_s, u"J"_s, u"V"_s, u"S"_s}));
    // A list with a hole is no list of names either.
    EXPECT_EQ(V5FormatDeDate::joursCourtsOuInitiales({u"a"_s, u"b"_s, u""_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s}).first(),
              u"D"_s);
    const QStringList initiales = V5FormatDeDate::joursCourtsOuInitiales({});
    // enTetesDe does the turning: with premierJour 2 the row starts at index 1, the Monday L, and
    // the Sunday D wraps round to the end.
    EXPECT_EQ(V5GrilleDuMois::enTetesDe(initiales, paris(2)),
              QStringList({u"L"_s, u"M"_s, u"M"_s, u"J"_s, u"V"_s, u"S"_s, u"D"_s}));
}

TEST(V5GrilleDuMoisEnTetes, ACalendarWithoutLocaleTakesTheProcessOne)
{
    // A default-constructed QLocale copies the current process default, so this has to come before
    // setDefault to have something to restore.
    const QLocale avant;
    QLocale::setDefault(QLocale(u"de_DE"_s));
    // The headings must be built while German is the default. The default is restored before the
    // expectations, so the tests that follow in the same process don't inherit it.
    const QStringList tetes = V5GrilleDuMois::enTetes(paris(2, std::nullopt));
    QLocale::setDefault(avant);
    EXPECT_EQ(tetes.first(), u"MO"_s);
    EXPECT_EQ(tetes.last(), u"SO"_s);
}

// The suite runs under C.UTF-8, whose day names are English: the user's calendar names them in French all the same,
// from the system's first weekday.
TEST(V5GrilleDuMoisEnTetes, TheUsersCalendarNamesTheDaysInFrenchWhateverTheSystemLocale)
{
    const V5Calendrier utilisateur = V5Calendrier::deLUtilisateur();
    // Stops the test here if there is no locale, as the next line dereferences it.
    ASSERT_TRUE(utilisateur.locale);
    EXPECT_EQ(utilisateur.locale->language(), QLocale::French);
    const QStringList francais{u"DIM"_s, u"LUN"_s, u"MAR"_s, u"MER"_s, u"JEU"_s, u"VEN"_s, u"SAM"_s};
    const QStringList tetes = V5GrilleDuMois::enTetes(utilisateur);
    ASSERT_EQ(tetes.size(), 7);
    // francais is Sunday-first, so heading i is found at (i + first weekday - 1) % 7. With Monday
    // first (2), i = 0 gives index 1, LUN, and i = 6 gives 7 % 7 = 0, DIM.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tetes.at(i).toStdString(),
                  francais.at((i + utilisateur.premierJourDeLaSemaine - 1) % 7).toStdString())
            << i;
    // Qt numbers Monday 1 to Sunday 7, the calendar Sunday 1 to Saturday 7. The formula converts:
    // Monday 1 becomes 2, Saturday 6 becomes 7, and Sunday 7 becomes 0 + 1 = 1.
    EXPECT_EQ(static_cast<int>(QLocale::system().firstDayOfWeek()) % 7 + 1, utilisateur.premierJourDeLaSemaine);
}

TEST(V5GrilleDuMoisEnTetes, NeverAFullStopAlwaysSeven)
{
    // French short day names carry a full stop, as in "lun.", so it has to be removed; Japanese
    // and Arabic check that names in other scripts don't end up empty.
    for (const char* nom : {"fr_FR", "en_US", "de_DE", "es_ES", "pt_BR", "ja_JP", "ar_EG"}) {
        for (int premier = 1; premier <= 7; ++premier) {
            const QStringList tetes = V5GrilleDuMois::enTetes(paris(premier, QLocale(QString::fromLatin1(nom))));
            ASSERT_EQ(tetes.size(), 7) << nom << " " << premier;
            for (const QString& tete : tetes) {
                EXPECT_FALSE(tete.contains(u'.')) << nom << ": " << tete.toStdString();
                EXPECT_FALSE(tete.isEmpty()) << nom;
            }
        }
    }
}

// ---- Grid ----

TEST(V5GrilleDuMoisCas, FebruaryStartingOnTheFirstWeekdayStillFills42Days)
{
    // 1 February 2021 is a Monday and the month has 28 days, so it fills exactly four rows. The
    // grid still has six, and the last two come from March.
    const Date autour = aParis(2021, 2, 10, 12);
    const std::vector<V5JourDuMois> grille = V5GrilleDuMois::jours(autour, {}, autour, paris(2));
    ASSERT_EQ(grille.size(), 42u);
    EXPECT_EQ(grille.front().date, aParis(2021, 2, 1));  // no day of January
    for (int i = 0; i < 28; ++i) {
        EXPECT_FALSE(grille[i].horsDuMois) << i;
        EXPECT_EQ(grille[i].numero, i + 1);
    }
    for (int i = 28; i < 42; ++i) {
        EXPECT_TRUE(grille[i].horsDuMois) << i;
        EXPECT_EQ(grille[i].numero, i - 27);  // 1 to 14 March
    }
    EXPECT_EQ(grille.back().date, aParis(2021, 3, 14));
}

TEST(V5GrilleDuMoisCas, TheWindowAcrossTheAutumnChangeLasts42CalendarDays)
{
    // 26 October 2025 is the 25-hour day itself. The 1st is a Wednesday, so the window opens on
    // Monday 29 September.
    const std::optional<V5Intervalle> fenetre = V5GrilleDuMois::fenetre(aParis(2025, 10, 26, 12), paris(2));
    ASSERT_TRUE(fenetre);
    EXPECT_EQ(fenetre->debut, aParis(2025, 9, 29));
    EXPECT_EQ(fenetre->fin, aParis(2025, 11, 10));  // midnight after Sunday 9 November
    EXPECT_DOUBLE_EQ(fenetre->fin.secondsSinceReference() - fenetre->debut.secondsSinceReference(),
                     42 * 86'400.0 + 3'600);
}

// ---- Timing and fields ----

const Date kMaintenant = aParis(2025, 10, 24, 10);  // a Friday

// Both numbers are seconds: the first is relative to kMaintenant and negative for an event already
// begun, the second is the length and negative for an end before the start.
V5EvenementDAgenda minute(double dansSecondes, double dureeSecondes, std::optional<QString> lieu = {})
{
    const Date debut = plus(kMaintenant, dansSecondes);
    return V5EvenementDAgenda{
        .id = u"e"_s, .titre = u"Réunion"_s, .debut = debut, .fin = plus(debut, dureeSecondes), .lieu = lieu};
}

// The end is the midnight that opens the next day, so jour must stay below 31: 32 October is not a
// valid date.
V5EvenementDAgenda journee(int jour)
{
    return V5EvenementDAgenda{.id = u"j"_s,
                              .titre = u"Congé"_s,
                              .debut = aParis(2025, 10, jour),
                              .fin = aParis(2025, 10, jour + 1),
                              .journeeEntiere = true};
}

TEST(V5FichesDAgendaQuand, EdgesOfTheHourAndOfImminence)
{
    using Q = V5QuandDEvenement;
    const V5Calendrier cal = paris();
    // An event starting exactly now is already in progress. The 3600 is both its whole length and
    // the time left at this edge.
    EXPECT_EQ(V5Agenda::quandDUnEvenement(minute(0, 3600), kMaintenant, cal), Q{Q::EnCours{3600}});
    // Half a second under the hour is still a countdown and keeps its fraction; at exactly 3600
    // the wording turns to a clock time.
    EXPECT_EQ(V5Agenda::quandDUnEvenement(minute(3599.5, 600), kMaintenant, cal), Q{Q::Dans{3599.5}});
    EXPECT_EQ(V5Agenda::quandDUnEvenement(minute(3600, 600), kMaintenant, cal),
              (Q{Q::ALHeure{plus(kMaintenant, 3600), Q::JourRelatif::aujourdHui}}));

    // The limit is 1800 seconds, included. 1801 and 3599 still count down, yet are not imminent.
    const std::pair<double, bool> imminence[] = {{1, true}, {1800, true}, {1801, false}, {3599, false}};
    for (const auto& [secondes, imminent] : imminence) {
        const Q quand = V5Agenda::quandDUnEvenement(minute(secondes, 600), kMaintenant, cal);
        EXPECT_EQ(V5FichesDAgenda::estImminent(quand), imminent) << secondes;
    }
    EXPECT_FALSE(V5FichesDAgenda::estImminent(V5Agenda::quandDUnEvenement(minute(-60, 600), kMaintenant, cal)));
}

TEST(V5FichesDAgendaQuand, HourAndDayFormatsOfTheLocale)
{
    // Paris left summer time the day before, so it is at UTC+1 here and 14:30 is 13:30 UTC.
    const Date d = aParis(2025, 10, 27, 14, 30);
    EXPECT_EQ(V5FichesDAgenda::heure(d, paris()), u"14:30"_s);
    EXPECT_EQ(V5FichesDAgenda::jour(d, paris()), u"lun. 27 oct."_s);
    // The same instant in another zone is another hour; in English, the 12-hour style.
    EXPECT_EQ(V5FichesDAgenda::heure(d, V5Calendrier{.zone = QTimeZone("UTC"), .locale = QLocale(u"fr_FR"_s)}),
              u"13:30"_s);
    // Checks just the beginning, because the kind of space before PM depends on the locale data.
    EXPECT_TRUE(V5FichesDAgenda::heure(d, paris(2, QLocale(u"en_US"_s))).startsWith(u"2:30"_s));
}

struct DureeCase {
    const char* nom;
    double secondes;
    const char* texte;
};
// Rounding to whole minutes comes before the split into hours: 59.5 minutes becomes 60 and reads
// "1 h", not "60 min". A negative length counts as zero.
const DureeCase kDurees[] = {
    {"forty_five_minutes", 45 * 60, "45 min"},
    {"ninety_minutes", 90 * 60, "1 h 30"},
    {"two_hours", 120 * 60, "2 h"},
    {"eighty_nine_and_a_half", 89.5 * 60, "1 h 30"},
    {"rounds_to_exactly_sixty", 59.5 * 60, "1 h"},
    {"just_under_the_hour", 59.4 * 60, "59 min"},
    {"end_before_start", -30 * 60, "0 min"},
    {"nothing", 0, "0 min"},
};
class Duree : public testing::TestWithParam<DureeCase> {};
TEST_P(Duree, WholeMinutesWithOrdinarySpaces)
{
    // Compared as bytes, so a no-break space between number and unit would fail.
    EXPECT_EQ(V5FichesDAgenda::duree(minute(600, GetParam().secondes)).toStdString(), GetParam().texte);
}
INSTANTIATE_TEST_SUITE_P(V5FichesDAgenda, Duree, testing::ValuesIn(kDurees),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(V5FichesDAgendaChamps, ATimedEventLaterToday)
{
    // kMaintenant is 10:00, so the event runs from 10:20 to 11:50.
    const std::vector<V5ChampDeDetail> champs =
        V5FichesDAgenda::champs(minute(20 * 60, 90 * 60, u"Salle 2"_s), kMaintenant, paris());
    // Fields are read by index below, so a wrong count has to stop the test first.
    ASSERT_EQ(champs.size(), 4u);
    EXPECT_EQ(champs[0].id, u"quand"_s);
    EXPECT_EQ(champs[0].valeur, u"10:20"_s);
    EXPECT_EQ(champs[0].precision, u"jusqu’à 11:50"_s);
    EXPECT_EQ(champs[0].teinte, V5Color::dyn(0x229BC2, 0x48C4EB));
    EXPECT_EQ(champs[1].id, u"duree"_s);
    EXPECT_EQ(champs[1].valeur, u"1 h 30"_s);
    EXPECT_EQ(champs[1].glyphe, V5Icon::actionPomodoro);
    EXPECT_EQ(champs[2].id, u"lieu"_s);
    EXPECT_EQ(champs[2].valeur, u"Salle 2"_s);
    EXPECT_FALSE(champs[2].teinte);
    EXPECT_EQ(champs[3].id, u"etat"_s);
    EXPECT_EQ(champs[3].valeur, u"dans 20 min"_s);
    EXPECT_EQ(champs[3].glyphe, V5Icon::contentCalendar);
    // Twenty minutes is within estImminent's limit, yet the state field has no tint.
    EXPECT_FALSE(champs[3].teinte);
}

TEST(V5FichesDAgendaChamps, APlaceMadeOfNothingAddsNoField)
{
    // A missing place and an empty one are treated alike, and the state moves up to index 2.
    for (const std::optional<QString>& lieu : {std::optional<QString>(), std::optional<QString>(u""_s)}) {
        const auto champs = V5FichesDAgenda::champs(minute(7200, 600, lieu), kMaintenant, paris());
        ASSERT_EQ(champs.size(), 3u);
        EXPECT_EQ(champs[2].id, u"etat"_s);
    }
}

TEST(V5FichesDAgendaChamps, AllDayEventsTomorrowAndLater)
{
    // Now is Friday the 24th: the 25th reads as tomorrow, while the 27th falls back to the day
    // format.
    const auto demain = V5FichesDAgenda::champs(journee(25), kMaintenant, paris());
    ASSERT_EQ(demain.size(), 3u);
    EXPECT_EQ(demain[0].valeur, u"demain"_s);
    EXPECT_EQ(demain[0].precision, u"sans heure"_s);
    EXPECT_EQ(demain[1].valeur, u"Journée entière"_s);
    EXPECT_EQ(demain[2].valeur, u"demain"_s);

    const auto plusTard = V5FichesDAgenda::champs(journee(27), kMaintenant, paris());
    EXPECT_EQ(plusTard[0].valeur, u"lun. 27 oct."_s);
    EXPECT_EQ(plusTard[2].valeur, u"lun. 27 oct."_s);
}

TEST(V5FichesDAgendaChamps, InProgressIsGreenAndOverIsEnded)
{
    const auto enCours = V5FichesDAgenda::champs(minute(-600, 3600), kMaintenant, paris());
    EXPECT_EQ(enCours.back().valeur, u"En cours"_s);
    EXPECT_EQ(enCours.back().glyphe, V5Icon::statusOK);
    EXPECT_EQ(enCours.back().teinte, V5Color::dyn(0x006744, 0x51D79C));

    // Over: opened on a chosen day after its end, and one whose end is exactly now.
    for (const double debut : {-7200.0, -3600.0}) {
        // The starts give ends an hour ago and exactly now (-3600 + 3600 = 0). The end is thus
        // excluded from the event, whereas its start is included.
        const auto fini = V5FichesDAgenda::champs(minute(debut, 3600), kMaintenant, paris());
        EXPECT_EQ(fini.back().valeur, u"Terminé"_s) << debut;
        EXPECT_EQ(fini.back().glyphe, V5Icon::contentCalendar);
        EXPECT_FALSE(fini.back().teinte);
    }

    // An end before the start: no duration, and the state follows the start.
    const auto aLEnvers = V5FichesDAgenda::champs(minute(1200, -1800), kMaintenant, paris());
    EXPECT_EQ(aLEnvers[1].valeur, u"0 min"_s);
    // This event ends ten minutes before now (1200 - 1800 = -600), so testing the end before the
    // start would give "Terminé".
    EXPECT_EQ(aLEnvers.back().valeur, u"dans 20 min"_s);
}

}  // namespace
