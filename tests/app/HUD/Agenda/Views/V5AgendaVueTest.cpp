// The agenda modules' values without a window, in Europe/Paris with the French formats: the access frame, the
// wording of a day, the choice of next events, the calendar's rows, day view and detail, and the grid's cells.

#include "Views/V5AgendaVue.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

V5Calendrier paris()
{
    // With 2 as first day of the week the grid opens on a Monday, as the grid tests below show.
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = 2, .locale = QLocale(u"fr_FR"_s)};
}

Date aParis(int annee, int mois, int jour, int heure = 0, int minute = 0)
{
    return V5Calendrier::depuis(QDateTime(QDate(annee, mois, jour), QTime(heure, minute), QTimeZone("Europe/Paris")));
}

// Adds elapsed seconds, not calendar hours; over a clock change the local hour would shift.
Date plus(Date d, double secondes) { return Date(d.secondsSinceReference() + secondes); }

V5EvenementDAgenda evenement(QString id, Date debut, Date fin, bool journee = false,
                             std::optional<QString> lieu = std::nullopt)
{
    // The title ends with a space, and the detail test compares it with that space.
    return {.id = std::move(id),
            .titre = u"Titre "_s,
            .debut = debut,
            .fin = fin,
            .journeeEntiere = journee,
            .lieu = std::move(lieu),
            .teinte = std::nullopt};
}

QStringList ids(const std::vector<V5EvenementDAgenda>& liste)
{
    QStringList out;
    for (const auto& e : liste) out << e.id;
    return out;
}

// Wednesday 17 December 2025, 10:00 in Paris.
const Date kMaintenant = aParis(2025, 12, 17, 10);

}  // namespace

// ---- The access frame ----

TEST(V5AgendaCadre, BodyFollowsAccessAndTheButtonFollowsTheRequest)
{
    EXPECT_EQ(V5AgendaCadre::corps(V5AccesAgenda::aDemander), V5AgendaCadre::Corps::amorce);
    EXPECT_EQ(V5AgendaCadre::corps(V5AccesAgenda::accorde), V5AgendaCadre::Corps::contenu);
    // A refused store shows only the refusal screen, never the content.
    EXPECT_EQ(V5AgendaCadre::corps(V5AccesAgenda::refuse), V5AgendaCadre::Corps::refus);

    struct Case {
        bool demande;
        const char* titre;
        bool actif;
    } const cases[] = {{true, "En attente…", false}, {false, "Autoriser", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(V5AgendaCadre::titreDuBouton(c.demande), QString::fromUtf8(c.titre));
        EXPECT_EQ(V5AgendaCadre::boutonActif(c.demande), c.actif);
    }
    // The mark is the single character U+2026; three full stops would look alike and fail here.
    EXPECT_EQ(V5AgendaCadre::titreDuBouton(true).back(), QChar(0x2026));
}

TEST(V5AgendaCadre, TheSentenceNamesTheOtherStoreOnlyWhileItIsUndecided)
{
    // autre is true while the other store is still to be asked. The module's own store comes first
    // in the sentence: calendar then reminders from the calendar, the reverse from the reminders.
    struct Case {
        V5DomaineDAgenda quoi;
        bool autre;
        const char* phrase;
    } const cases[] = {
        {V5DomaineDAgenda::calendrier, true,
         "Linux demandera l’accès au Calendrier, puis aux Rappels. Rien ne quitte votre ordinateur."},
        {V5DomaineDAgenda::calendrier, false,
         "Linux demandera l’accès au Calendrier. Rien ne quitte votre ordinateur."},
        {V5DomaineDAgenda::taches, true,
         "Linux demandera l’accès aux Rappels, puis au Calendrier. Rien ne quitte votre ordinateur."},
        {V5DomaineDAgenda::taches, false, "Linux demandera l’accès aux Rappels. Rien ne quitte votre ordinateur."},
    };
    for (const Case& c : cases) EXPECT_EQ(V5AgendaCadre::phraseDeLAmorce(c.quoi, c.autre), QString::fromUtf8(c.phrase));
    EXPECT_EQ(V5AgendaCadre::titreDeLAmorce(V5DomaineDAgenda::calendrier),
              u"Vos prochains événements, dans l’encoche."_s);
    EXPECT_EQ(V5AgendaCadre::titreDeLAmorce(V5DomaineDAgenda::taches),
              u"Vos rappels dans l’encoche, et de quoi les cocher."_s);
}

TEST(V5AgendaCadre, RefusalNamesItsStoreAndWhereItChangesWithoutAButton)
{
    const V5AgendaCadre::Refus calendrier = V5AgendaCadre::refus(V5DomaineDAgenda::calendrier);
    const V5AgendaCadre::Refus taches = V5AgendaCadre::refus(V5DomaineDAgenda::taches);
    EXPECT_EQ(calendrier.mot, u"Orvanel n’a pas accès à votre calendrier."_s);
    EXPECT_EQ(taches.mot, u"Orvanel n’a pas accès à vos rappels."_s);
    // Of the fields checked here, the two refusals differ in mot only. An empty gesteId and
    // gesteTitre mean that there is no action to offer.
    for (const auto& r : {calendrier, taches}) {
        EXPECT_EQ(r.glyphe, V5Icon::contentProtection);
        EXPECT_EQ(r.precision, u"Cela se change dans les droits de vos fichiers d’agenda."_s);
        EXPECT_TRUE(r.gesteId.isEmpty());
        EXPECT_TRUE(r.gesteTitre.isEmpty());
    }
}

// ---- Days ----

TEST(V5AgendaMesures, WholeAndShortDays)
{
    // The words go by calendar date, not by hours from kMaintenant: 23:59 is almost 14 h away and
    // still today, 18 December 00:00 is 14 h away and already tomorrow. The short form drops the
    // weekday.
    struct Case {
        const char* nom;
        Date jour;
        const char* entier;
        const char* court;
    } const cases[] = {
        {"today", aParis(2025, 12, 17, 23, 59), "aujourd’hui", "aujourd’hui"},
        {"tomorrow", aParis(2025, 12, 18), "demain", "demain"},
        // Only the whole day has a word for yesterday.
        {"yesterday", aParis(2025, 12, 16, 8), "hier", "16 déc."},
        {"two days ahead", aParis(2025, 12, 19, 9), "ven. 19 déc.", "19 déc."},
        {"two days back", aParis(2025, 12, 15, 9), "lun. 15 déc.", "15 déc."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(V5AgendaMesures::jourEnEntier(c.jour, kMaintenant, paris()), QString::fromUtf8(c.entier));
        EXPECT_EQ(V5AgendaMesures::jourCourt(c.jour, kMaintenant, paris()), QString::fromUtf8(c.court));
    }
}

TEST(V5AgendaMesures, TomorrowAcrossTheSpringChangeIsStillOneCalendarDay)
{
    // 29 March 2025 has 23 hours in Paris: 23:30 plus 24 h lands two calendar days later.
    const Date soir = aParis(2025, 3, 29, 23, 30);
    // Only 40 min after soir, but past midnight, so it is tomorrow.
    EXPECT_EQ(V5AgendaMesures::jourCourt(aParis(2025, 3, 30, 0, 10), soir, paris()), u"demain"_s);
    // Only 23 h 40 min after soir, because the clock jumps from 02:00 to 03:00 on 30 March, yet
    // two dates on. A rule of "less than 24 h" would call it tomorrow.
    EXPECT_EQ(V5AgendaMesures::jourEnEntier(aParis(2025, 3, 31, 0, 10), soir, paris()), u"lun. 31 mars"_s);
}

// ---- Choosing events ----

TEST(V5ProchainsDuCalendrier, KeepsWhatIsNotOverInStartThenIdOrder)
{
    const Date m = kMaintenant;
    // The input is out of order, with c before b at the same start, so neither the sort nor the
    // tie on id can come out right by chance. passe and finiPile drop out, six remain, and the
    // limit of 4 then cuts e and f.
    const std::vector<V5EvenementDAgenda> evenements{
        evenement(u"f"_s, plus(m, 5000), plus(m, 6000)), evenement(u"passe"_s, plus(m, -7200), plus(m, -3600)),
        evenement(u"c"_s, plus(m, 600), plus(m, 900)),   evenement(u"b"_s, plus(m, 600), plus(m, 900)),
        evenement(u"e"_s, plus(m, 4000), plus(m, 4100)), evenement(u"enCours"_s, plus(m, -60), plus(m, 60)),
        evenement(u"d"_s, plus(m, 3000), plus(m, 3100)), evenement(u"finiPile"_s, plus(m, -60), m),
    };
    // Six upcoming: the four earliest, equal starts by id; one ending exactly now is gone.
    EXPECT_EQ(ids(V5ProchainsDuCalendrier::liste(evenements, m, 4)),
              QStringList({u"enCours"_s, u"b"_s, u"c"_s, u"d"_s}));
    // The limit applies after the sort: the one kept is the earliest start, not the first in the
    // input, which is f.
    EXPECT_EQ(ids(V5ProchainsDuCalendrier::liste(evenements, m, 1)), QStringList({u"enCours"_s}));
    // The event in progress leaves at its end.
    EXPECT_EQ(ids(V5ProchainsDuCalendrier::liste(evenements, plus(m, 60), 1)), QStringList({u"b"_s}));
    EXPECT_TRUE(V5ProchainsDuCalendrier::liste({}, m, 4).empty());
}

TEST(V5ProchainsDuCalendrier, ADayHoldsWhatStartsOnItAMultiDayEventOnItsFirstDayOnly)
{
    // long runs from the 16th to the 19th but is found on its start date alone. minuit starts at
    // 00:00 on the 18th and belongs to that day, not to the evening before.
    const std::vector<V5EvenementDAgenda> evenements{
        evenement(u"long"_s, aParis(2025, 12, 16, 20), aParis(2025, 12, 19, 8)),
        evenement(u"z"_s, aParis(2025, 12, 17, 9), aParis(2025, 12, 17, 10)),
        evenement(u"a"_s, aParis(2025, 12, 17, 9), aParis(2025, 12, 17, 10)),
        evenement(u"minuit"_s, aParis(2025, 12, 18), aParis(2025, 12, 18, 1)),
    };
    EXPECT_EQ(ids(V5ProchainsDuCalendrier::duJour(evenements, aParis(2025, 12, 16), paris())),
              QStringList({u"long"_s}));
    EXPECT_EQ(ids(V5ProchainsDuCalendrier::duJour(evenements, aParis(2025, 12, 17), paris())),
              QStringList({u"a"_s, u"z"_s}));
    EXPECT_EQ(ids(V5ProchainsDuCalendrier::duJour(evenements, aParis(2025, 12, 18), paris())),
              QStringList({u"minuit"_s}));
}

// ---- The calendar module ----

TEST(V5CalendrierVue, ChoosingTogglesTheDayAndADetailNeedsACurrentEvent)
{
    const Date jour = aParis(2025, 12, 20);
    // Choosing a day selects it, choosing another replaces it, and choosing the selected day again
    // clears the choice, which brings the next events back.
    EXPECT_EQ(V5CalendrierVue::choisir(std::nullopt, jour), jour);
    EXPECT_EQ(V5CalendrierVue::choisir(jour, jour), std::nullopt);
    EXPECT_EQ(V5CalendrierVue::choisir(aParis(2025, 12, 21), jour), jour);

    // Two events share an id here, so the lookup has to settle for one; an unknown or absent id
    // gives nullopt.
    std::vector<V5EvenementDAgenda> evenements{evenement(u"x"_s, kMaintenant, plus(kMaintenant, 60)),
                                               evenement(u"x"_s, plus(kMaintenant, 9), plus(kMaintenant, 60))};
    evenements[1].titre = u"Second"_s;
    EXPECT_EQ(V5CalendrierVue::fiche(evenements, u"x"_s)->titre, u"Titre "_s);  // the first in list order
    // A deleted event leaves the content, never an empty sheet.
    EXPECT_EQ(V5CalendrierVue::fiche(evenements, u"supprime"_s), std::nullopt);
    EXPECT_EQ(V5CalendrierVue::fiche(evenements, std::nullopt), std::nullopt);
}

TEST(V5CalendrierVue, NextEventRowsTimingWeightAndColour)
{
    using namespace V5EncreCoquille;
    const Date m = kMaintenant;
    // At 10:00 the first event, begun at 09:50 and ending at 10:30, has 30 min left. A coming
    // event has its time in moyenne at 20 min and in faible at 40 min. Both count in minutes,
    // while 14:30, four and a half hours off, shows its hour. Later days add the day, and an
    // all-day event has no hour.
    struct Case {
        const char* nom;
        V5EvenementDAgenda evenement;
        Date d;
        const char* droite;
        bool enCours;
        V5DynColor titre;
        V5DynColor couleur;
    } const cases[] = {
        {"in progress", evenement(u"a"_s, plus(m, -600), plus(m, 1800)), m, "encore 30 min", true, forte,
         V5CalendrierVue::kVertEnCours},
        {"in 20 min", evenement(u"b"_s, plus(m, 1200), plus(m, 3600)), m, "dans 20 min", false, moyenne, moyenne},
        {"in 40 min", evenement(u"c"_s, plus(m, 2400), plus(m, 3600)), m, "dans 40 min", false, moyenne, faible},
        {"later today", evenement(u"d"_s, aParis(2025, 12, 17, 14, 30), aParis(2025, 12, 17, 15)), m, "14:30", false,
         moyenne, faible},
        {"tomorrow", evenement(u"e"_s, aParis(2025, 12, 18, 9), aParis(2025, 12, 18, 10)), m, "demain 09:00", false,
         moyenne, faible},
        {"two days ahead", evenement(u"f"_s, aParis(2025, 12, 19, 9), aParis(2025, 12, 19, 10)), m,
         "ven. 19 déc. · 09:00", false, moyenne, faible},
        {"all day tomorrow", evenement(u"g"_s, aParis(2025, 12, 18), aParis(2025, 12, 19), true), m, "demain", false,
         moyenne, faible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        const V5CalendrierVue::Ligne l = V5CalendrierVue::ligneDesProchains(c.evenement, c.d, paris());
        EXPECT_EQ(l.droite, QString::fromUtf8(c.droite));
        EXPECT_EQ(l.enCours, c.enCours);
        // In these cases the title is semi-bold exactly when the event is in progress.
        EXPECT_EQ(l.titreSemiGras, c.enCours);
        EXPECT_EQ(l.couleurDuTitre, c.titre);
        EXPECT_EQ(l.couleurDeDroite, c.couleur);
    }
}

TEST(V5CalendrierVue, DayRowsShowTheHourOrADashAndAllDayIsNeverInProgress)
{
    const Date m = kMaintenant;
    // The event covers 10:00, from midnight to midnight, so only its all-day flag keeps it from
    // being in progress.
    const V5CalendrierVue::Ligne journee =
        V5CalendrierVue::ligneDuJour(evenement(u"j"_s, aParis(2025, 12, 17), aParis(2025, 12, 18), true), m, paris());
    EXPECT_EQ(journee.droite, u"—"_s);
    EXPECT_FALSE(journee.enCours);
    EXPECT_EQ(journee.couleurDeDroite, V5EncreCoquille::faible);

    const V5EvenementDAgenda reunion = evenement(u"r"_s, aParis(2025, 12, 17, 9, 30), aParis(2025, 12, 17, 11));
    // The start is included and the end is not: in progress at 09:30 and 10:59, over at 11:00.
    struct Case {
        Date d;
        bool enCours;
    } const cases[] = {{aParis(2025, 12, 17, 9), false},
                       {aParis(2025, 12, 17, 9, 30), true},
                       {aParis(2025, 12, 17, 10, 59), true},
                       {aParis(2025, 12, 17, 11), false}};
    for (const Case& c : cases) {
        const V5CalendrierVue::Ligne l = V5CalendrierVue::ligneDuJour(reunion, c.d, paris());
        EXPECT_EQ(l.droite, u"09:30"_s);
        EXPECT_EQ(l.enCours, c.enCours);
        EXPECT_FALSE(l.imminent);  // a day row is never imminent, even 30 min before
        EXPECT_EQ(l.couleurDeDroite, c.enCours ? V5CalendrierVue::kVertEnCours : V5EncreCoquille::faible);
    }
}

TEST(V5CalendrierVue, AnEmptyPlaceKeepsItsSlotAndTitlesStayAsTyped)
{
    // An empty place is still a place: lieu holds an empty string, whereas an event without one
    // gives no value, as the last check shows. Whoever draws the row must test has_value, not the
    // text, to tell them apart.
    V5EvenementDAgenda e = evenement(u"p"_s, plus(kMaintenant, 7200), plus(kMaintenant, 9000), false, u""_s);
    e.titre = u"<b>Réunion</b> & co"_s;
    const V5CalendrierVue::Ligne l = V5CalendrierVue::ligneDesProchains(e, kMaintenant, paris());
    ASSERT_TRUE(l.lieu.has_value());
    EXPECT_TRUE(l.lieu->isEmpty());
    // Neither stripped nor escaped here, so whatever draws the title has to treat it as plain
    // text.
    EXPECT_EQ(l.titre, u"<b>Réunion</b> & co"_s);
    EXPECT_FALSE(
        V5CalendrierVue::ligneDesProchains(evenement(u"q"_s, kMaintenant, plus(kMaintenant, 1)), kMaintenant, paris())
            .lieu.has_value());
}

TEST(V5CalendrierVue, DotColourFromTheCalendarElseFaint)
{
    EXPECT_EQ(V5CalendrierVue::pastille(std::nullopt), V5EncreCoquille::faible);
    // Each component is scaled to 255 and rounded: 0.5 gives 127.5, hence 128.
    EXPECT_EQ(V5CalendrierVue::pastille(V5TeinteDeCalendrier{1, 0.5, 0}).resolved(true), QColor(255, 128, 0));
    // Components out of range are clamped.
    EXPECT_EQ(V5CalendrierVue::pastille(V5TeinteDeCalendrier{2, -1, 0.2}).resolved(false), QColor(255, 0, 51));
}

TEST(V5CalendrierVue, DayHeadingCountAndEmptyLines)
{
    const Date jour = aParis(2025, 12, 19);
    std::vector<V5EvenementDAgenda> evenements;
    // Zero events give an empty count, not "0 événement"; the plural starts at two.
    struct Case {
        int n;
        const char* compte;
    } const cases[] = {{0, ""}, {1, "1 événement"}, {2, "2 événements"}, {3, "3 événements"}};
    for (const Case& c : cases) {
        evenements.clear();
        for (int i = 0; i < c.n; ++i)
            evenements.push_back(evenement(QString::number(i), aParis(2025, 12, 19, 9 + i), aParis(2025, 12, 19, 20)));
        const V5CalendrierVue::Journee j = V5CalendrierVue::journee(evenements, jour, kMaintenant, paris());
        EXPECT_EQ(j.jour, u"ven. 19 déc."_s);
        EXPECT_EQ(j.compte, QString::fromUtf8(c.compte));
        EXPECT_EQ(int(j.lignes.size()), c.n);
    }
    EXPECT_EQ(V5CalendrierVue::journee({}, kMaintenant, kMaintenant, paris()).jour, u"aujourd’hui"_s);
    EXPECT_EQ(V5CalendrierVue::journeeLibre().mot, u"Journée libre."_s);
    EXPECT_EQ(V5CalendrierVue::journeeLibre().precision, u"Aucun événement ce jour-là."_s);
    EXPECT_EQ(V5CalendrierVue::aucunProchain().mot, u"Votre agenda est libre."_s);
    EXPECT_EQ(V5CalendrierVue::aucunProchain().precision, u"Aucun événement à venir, à aucune date."_s);
    EXPECT_TRUE(V5CalendrierVue::prochains({}, kMaintenant, paris()).empty());
}

TEST(V5CalendrierVue, MonthTitleCapitalisedInTheCalendarsZone)
{
    // French month names are lower case in the locale, so the capital is put on by titreDuMois.
    EXPECT_EQ(V5CalendrierVue::titreDuMois(kMaintenant, paris()), u"Décembre 2025"_s);
    // 31 December 23:30 in Paris is already January in UTC, but the title follows the calendar.
    EXPECT_EQ(V5CalendrierVue::titreDuMois(aParis(2025, 12, 31, 23, 30), paris()), u"Décembre 2025"_s);
    EXPECT_EQ(V5CalendrierVue::titreDuMois(aParis(2026, 8, 1), paris()), u"Août 2026"_s);
}

// ---- The month grid ----

TEST(V5GrilleVue, CellsOfTodayAnotherMonthEventsAndTheChoice)
{
    const std::vector<V5EvenementDAgenda> evenements{
        evenement(u"1"_s, aParis(2025, 12, 17, 8), aParis(2025, 12, 17, 9)),
        evenement(u"2"_s, aParis(2025, 12, 17, 12), aParis(2025, 12, 17, 13)),
        evenement(u"3"_s, aParis(2025, 12, 17, 18), aParis(2025, 12, 17, 19)),
        evenement(u"4"_s, aParis(2025, 12, 2, 18), aParis(2025, 12, 2, 19)),
    };
    const Date aujourdHui = aParis(2025, 12, 17);
    const std::vector<V5GrilleVue::Case> cases = V5GrilleVue::cases(evenements, kMaintenant, aujourdHui, paris());
    // Six weeks of seven days: counted from Monday 1 December, the last cell is 11 January.
    ASSERT_EQ(cases.size(), 42u);
    // December 2025 starts on a Monday: the first row is all December, the last one January.
    EXPECT_EQ(cases[0].numero, u"1"_s);
    // d must be the midnight of a day in the grid: dates are compared exactly, and there is no
    // cell to return otherwise.
    const auto trouver = [&](Date d) {
        return *std::find_if(cases.begin(), cases.end(), [&](const V5GrilleVue::Case& c) { return c.date == d; });
    };
    const V5GrilleVue::Case today = trouver(aujourdHui);
    EXPECT_TRUE(today.pilule);
    EXPECT_TRUE(today.numeroGras);
    EXPECT_EQ(today.couleurDuNumero.resolved(true), QColor(Qt::black));
    EXPECT_TRUE(today.choisie);  // pill and pale background together
    EXPECT_TRUE(today.point);
    // The label gives the number, then the word for today, then the events; a single event is
    // written "un" as on the 2nd, and a day with none, as in January below, has the number alone.
    EXPECT_EQ(today.etiquette, u"17, aujourd’hui, 3 événements"_s);
    // The day is already chosen, so the hint tells what a second choice does: it clears the first,
    // as choisir does.
    EXPECT_EQ(today.indice, u"Revenir aux prochains événements"_s);

    const V5GrilleVue::Case deux = trouver(aParis(2025, 12, 2));
    EXPECT_EQ(deux.etiquette, u"2, un événement"_s);
    EXPECT_EQ(deux.couleurDuNumero, V5EncreCoquille::moyenne);
    EXPECT_FALSE(deux.pilule || deux.choisie || deux.numeroGras);
    EXPECT_EQ(deux.indice, u"Voir les événements de ce jour"_s);

    const V5GrilleVue::Case janvier = cases.back();
    EXPECT_EQ(janvier.couleurDuNumero, V5EncreCoquille::muette);
    EXPECT_EQ(janvier.etiquette, janvier.numero);
    EXPECT_FALSE(janvier.point);
}

TEST(V5GrilleVue, APreviousMonthDayIsDimmerAndCanBeChosen)
{
    // November 2025 starts on a Saturday: the grid opens on Monday 27 October.
    const Date novembre = aParis(2025, 11, 12, 10);
    // The chosen day, 27 October, lies outside the month shown. That dims its number but does not
    // stop the cell from being marked as chosen.
    const std::vector<V5GrilleVue::Case> cases = V5GrilleVue::cases({}, novembre, aParis(2025, 10, 27), paris());
    ASSERT_FALSE(cases.empty());
    EXPECT_EQ(cases[0].numero, u"27"_s);
    EXPECT_EQ(cases[0].couleurDuNumero, V5EncreCoquille::muette);
    EXPECT_TRUE(cases[0].choisie);
    // Compares the two inks themselves: the check on muette above says nothing about brightness
    // unless muette really is the fainter.
    EXPECT_LT(V5EncreCoquille::muette.darkAlpha, V5EncreCoquille::moyenne.darkAlpha);
}
