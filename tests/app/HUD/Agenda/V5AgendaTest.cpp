// Agenda rules in Europe/Paris: the imminent event and its band text, short durations, relative days across the
// 23- and 25-hour days of 2026, the moment's wording through the caller's formatters, the to-do order and the two
// module context lines.

#include "V5Agenda.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A fixed zone, week and locale keep the expected texts and days independent of the settings of
// the machine that runs the tests.
V5Calendrier paris()
{
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = 2, .locale = QLocale(u"fr_FR"_s)};
}

// Takes its zone from paris() and not from the replaced user calendar, because the static table of
// day cases calls it before any fixture exists.
Date aParis(int annee, int mois, int jour, int heure, int minute = 0, int seconde = 0)
{
    return V5Calendrier::depuis(QDateTime(QDate(annee, mois, jour), QTime(heure, minute, seconde), paris().zone));
}

// Adds elapsed seconds, not calendar days. Adding 86,400 lands on the same time tomorrow only when
// no clock change lies between, which holds around 10 March 2026.
Date plus(Date d, double secondes) { return Date(d.secondsSinceReference() + secondes); }

// Every event gets the same title, so tests that need to tell events apart use the id or overwrite
// the title.
V5EvenementDAgenda evenement(QString id, Date debut, Date fin, bool journeeEntiere = false)
{
    return V5EvenementDAgenda{
        .id = std::move(id), .titre = u"Réunion"_s, .debut = debut, .fin = fin, .journeeEntiere = journeeEntiere};
}

V5TacheDAgenda tache(QString id, std::optional<Date> echeance, bool terminee = false)
{
    return V5TacheDAgenda{.id = std::move(id), .titre = u"Tâche"_s, .echeance = echeance, .terminee = terminee};
}

// Reduces the result to its ids, so that one comparison checks both which tasks were kept and
// their order.
QStringList agendaIds(const std::vector<V5TacheDAgenda>& taches)
{
    QStringList liste;
    for (const V5TacheDAgenda& t : taches) liste << t.id;
    return liste;
}

// The replacement calendar is static state shared by the whole process. The destructor clears it
// with nullopt, or Paris would carry over into later tests. The parameterised fixtures below that
// derive from this class get both steps.
class AgendaRules : public testing::Test {
protected:
    AgendaRules() { V5Calendrier::remplacerCeluiDeLUtilisateur(paris()); }
    ~AgendaRules() override { V5Calendrier::remplacerCeluiDeLUtilisateur(std::nullopt); }
    // Initialised before the constructor body installs the calendar, which works because aParis()
    // does not read the installed one.
    const Date maintenant = aParis(2026, 3, 10, 14, 0);
};

// With nothing to show, the event lookups return an empty optional, while the two context lines
// return an empty string.
TEST_F(AgendaRules, EmptyListsGiveNothingToShow)
{
    EXPECT_FALSE(V5Agenda::imminent({}, maintenant));
    EXPECT_FALSE(V5Agenda::bande({}, maintenant));
    EXPECT_EQ(V5Agenda::contexteDuCalendrier({}, maintenant, paris()), QString());
    EXPECT_TRUE(V5Agenda::aFaire({}, maintenant, {}, 99).empty());
    EXPECT_EQ(V5Agenda::contexteDesTaches({}, maintenant), QString());
    EXPECT_EQ(V5Agenda::enRetard({}, maintenant), 0);
}

struct ImminentCase {
    const char* name;
    double debut;  // seconds from now
    double fin;
    bool journeeEntiere;
    bool imminent;
};
// The start may lie from 300 s before now to 1,800 s after it, both ends included, and one second
// beyond either is too far. The end must be strictly after now, and an all-day event is never
// imminent, whatever its start.
constexpr ImminentCase kImminentCases[] = {
    {"started_exactly_five_minutes_ago", -300, 600, false, true},
    {"starts_in_exactly_thirty_minutes", 1'800, 3'600, false, true},
    {"started_one_second_too_early", -301, 600, false, false},
    {"starts_one_second_too_late", 1'801, 3'600, false, false},
    {"ends_right_now", -100, 0, false, false},
    {"ended_a_second_ago", -100, -1, false, false},
    {"all_day_starting_now", 0, 86'400, true, false},
    {"all_day_starting_in_ten_minutes", 600, 86'400, true, false},
};
class Imminent : public AgendaRules, public testing::WithParamInterface<ImminentCase> {};
// The band is checked on the same cases, since it must have a text exactly when there is an
// imminent event.
TEST_P(Imminent, WindowAroundNowOnTimedEventsThatHaveNotEnded)
{
    const ImminentCase& c = GetParam();
    const std::vector<V5EvenementDAgenda> liste{
        evenement(u"e"_s, plus(maintenant, c.debut), plus(maintenant, c.fin), c.journeeEntiere)};
    EXPECT_EQ(V5Agenda::imminent(liste, maintenant).has_value(), c.imminent);
    EXPECT_EQ(V5Agenda::bande(liste, maintenant).has_value(), c.imminent);
}
INSTANTIATE_TEST_SUITE_P(Bounds, Imminent, testing::ValuesIn(kImminentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The start is compared before the id. Event "0" has the smallest id but starts at 900 s, so it
// loses to the two at 600 s, and "a" then beats "b". The list holds them in the opposite order, so
// taking the first match would fail.
TEST_F(AgendaRules, EqualStartsPutTheSmallerIdOnTheBand)
{
    V5EvenementDAgenda b = evenement(u"b"_s, plus(maintenant, 600), plus(maintenant, 1'200));
    V5EvenementDAgenda a = evenement(u"a"_s, plus(maintenant, 600), plus(maintenant, 1'200));
    V5EvenementDAgenda plusTard = evenement(u"0"_s, plus(maintenant, 900), plus(maintenant, 1'200));
    // Gives the expected winner its own title, so the band's text shows which event it was made
    // from.
    a.titre = u"Point A"_s;
    const std::vector<V5EvenementDAgenda> liste{plusTard, b, a};
    ASSERT_TRUE(V5Agenda::imminent(liste, maintenant));
    EXPECT_EQ(V5Agenda::imminent(liste, maintenant)->id, u"a"_s);
    EXPECT_EQ(V5Agenda::bande(liste, maintenant), (V5TexteDeBande{u"Point A"_s, u"dans 10 min"_s}));
}

struct BandeCase {
    const char* name;
    double debut;
    double fin;
    // A UTF-16 literal lets the table be constexpr, which a table of QString could not be. The
    // test converts it before comparing.
    const char16_t* quand;
};
// Once an event has started, the text counts down to its end, and before that to its start. An end
// 2,410 s away is 40.2 minutes and rounds up to 41, and a start 90 s away rounds up to 2. An event
// starting exactly now already counts as started.
constexpr BandeCase kBandeCases[] = {
    {"started_two_minutes_ago", -120, 2'410, u"encore 41 min"},
    {"starts_in_ninety_seconds", 90, 1'800, u"dans 2 min"},
    {"starts_in_thirty_seconds", 30, 1'800, u"dans 30 s"},
    {"started_now", 0, 45, u"encore 45 s"},
};
class Bande : public AgendaRules, public testing::WithParamInterface<BandeCase> {};
TEST_P(Bande, WordsTheImminentEvent)
{
    const BandeCase& c = GetParam();
    const std::vector<V5EvenementDAgenda> liste{evenement(u"e"_s, plus(maintenant, c.debut), plus(maintenant, c.fin))};
    const std::optional<V5TexteDeBande> texte = V5Agenda::bande(liste, maintenant);
    ASSERT_TRUE(texte);
    EXPECT_EQ(texte->titre, u"Réunion"_s);
    EXPECT_EQ(texte->quand, QString::fromUtf16(c.quand));
}
INSTANTIATE_TEST_SUITE_P(FrenchTexts, Bande, testing::ValuesIn(kBandeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DureeCase {
    const char* name;
    double secondes;
    const char16_t* texte;
};
// NaN compares false with every number, so a plain test for negative values does not catch it. It
// is used both as a duration and as an instant.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Rounding goes up at each unit. 59.2 s becomes 60 s, hence 1 min; 3,541 s is just over 59
// minutes, so it becomes 60 and is written as one hour; 3,661 s becomes 62 minutes, written as 1 h
// 2. Zero, negative and NaN durations all give "0 s".
const DureeCase kDureeCases[] = {
    {"negative", -5, u"0 s"},
    {"zero", 0, u"0 s"},
    {"not_a_number", kNaN, u"0 s"},
    {"fifty_nine", 59, u"59 s"},
    {"fraction_above_a_minute_edge", 59.2, u"1 min"},
    {"one_minute", 60, u"1 min"},
    {"one_minute_and_a_second", 61, u"2 min"},
    {"fifty_nine_minutes", 3'540, u"59 min"},
    {"just_past_fifty_nine_minutes", 3'541, u"1\u202Fh"},
    {"one_hour", 3'600, u"1\u202Fh"},
    {"one_hour_one_minute_one_second", 3'661, u"1\u202Fh\u202F2"},
    {"two_hours", 7'200, u"2\u202Fh"},
};
class DureeCourte : public testing::TestWithParam<DureeCase> {};
TEST_P(DureeCourte, RoundsUpAndJoinsHoursWithNarrowSpaces)
{
    const QString texte = V5Agenda::dureeCourte(GetParam().secondes);
    EXPECT_EQ(texte, QString::fromUtf16(GetParam().texte));
    // The narrow no-break space, never a plain or a no-break space, sits around the h.
    EXPECT_FALSE(texte.contains(QChar(0x00A0)));
    // Texts under an hour have no h to check. A whole number of hours ends on the h, so the
    // character after it is read only when there is one.
    if (texte.contains(u'h')) {
        const qsizetype h = texte.indexOf(u'h');
        EXPECT_EQ(texte.at(h - 1).unicode(), 0x202F);
        if (h + 1 < texte.size()) { EXPECT_EQ(texte.at(h + 1).unicode(), 0x202F); }
    }
}
INSTANTIATE_TEST_SUITE_P(Examples, DureeCourte, testing::ValuesIn(kDureeCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Jour = V5QuandDEvenement::JourRelatif;
struct JourCase {
    const char* name;
    Date maintenant;
    Date date;
    Jour jour;
};
// What counts is the calendar date, not the time elapsed: 23:50 to 00:30 is only 40 minutes, yet
// the event is tomorrow. Only today and tomorrow have a value of their own, so yesterday falls
// under plusTard with the more distant days, as does an instant the calendar cannot place.
const JourCase kJourCases[] = {
    {"same_day", aParis(2026, 3, 10, 8, 0), aParis(2026, 3, 10, 23, 59), Jour::aujourdHui},
    {"yesterday", aParis(2026, 3, 10, 8, 0), aParis(2026, 3, 9, 23, 0), Jour::plusTard},
    {"tomorrow", aParis(2026, 3, 10, 8, 0), aParis(2026, 3, 11, 0, 0), Jour::demain},
    {"in_two_days", aParis(2026, 3, 10, 8, 0), aParis(2026, 3, 12, 0, 0), Jour::plusTard},
    // 29 March 2026 lasts 23 hours: now + 86 400 s would land on the 30th.
    {"eve_of_a_23_hour_day", aParis(2026, 3, 28, 23, 50), aParis(2026, 3, 29, 0, 30), Jour::demain},
    // 25 October 2026 lasts 25 hours: now + 86 400 s would still be on the 25th.
    {"start_of_a_25_hour_day", aParis(2026, 10, 25, 0, 10), aParis(2026, 10, 26, 0, 30), Jour::demain},
    {"now_not_a_number", Date(kNaN), aParis(2026, 3, 10, 8, 0), Jour::plusTard},
    {"now_beyond_the_calendar", Date::fromUnix(2.0e11), Date::fromUnix(2.0e11 + 3'600), Jour::plusTard},
};
// Needs no replaced calendar, because jourRelatif() is handed one explicitly.
class JourRelatif : public testing::TestWithParam<JourCase> {};
TEST_P(JourRelatif, CountsCalendarDaysInTheZone)
{
    EXPECT_EQ(V5Agenda::jourRelatif(GetParam().date, GetParam().maintenant, paris()), GetParam().jour);
}
INSTANTIATE_TEST_SUITE_P(Paris2026, JourRelatif, testing::ValuesIn(kJourCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Formatters that note every instant they are given.
struct Formateurs {
    std::vector<Date> heures;
    std::vector<Date> jours;
    // The returned function captures this object, so the Formateurs must outlive every call to it.
    // The fixed text keeps the expected wording free of real date formatting, and the recorded
    // instants show what was passed in.
    V5Agenda::Formateur heure()
    {
        return [this](Date d) {
            heures.push_back(d);
            return u"14:30"_s;
        };
    }
    V5Agenda::Formateur jour()
    {
        return [this](Date d) {
            jours.push_back(d);
            return u"ven. 13"_s;
        };
    }
};

struct QuandCase {
    const char* name;
    double debut;  // seconds from now (10 March 2026, 14:00)
    bool journeeEntiere;
    const char16_t* texte;
    int appelsHeure;
    int appelsJour;
};
// Offsets count from 14:00, so -14 h is midnight today, 10 h is midnight tomorrow and 58 h is
// midnight on Friday the 13th. All-day events never ask for the time, and today and tomorrow never
// ask for the day. A start less than an hour away is worded as a countdown and asks for neither.
constexpr QuandCase kQuandCases[] = {
    {"all_day_today", -14 * 3'600, true, u"aujourd\u2019hui", 0, 0},
    {"all_day_tomorrow", 10 * 3'600, true, u"demain", 0, 0},
    {"all_day_in_three_days", 58 * 3'600, true, u"ven. 13", 0, 1},
    {"timed_later_today", 2 * 3'600, false, u"14:30", 1, 0},
    {"timed_tomorrow", 20 * 3'600, false, u"demain 14:30", 1, 0},
    {"timed_in_three_days", 3 * 86'400, false, u"ven. 13 \u00B7 14:30", 1, 1},
    {"timed_in_forty_minutes", 2'400, false, u"dans 40 min", 0, 0},
};
class TexteDuQuand : public AgendaRules, public testing::WithParamInterface<QuandCase> {};
TEST_P(TexteDuQuand, CallsEachFormatterWithTheStart)
{
    const QuandCase& c = GetParam();
    const Date debut = plus(maintenant, c.debut);
    const V5QuandDEvenement quand = V5Agenda::quandDUnEvenement(
        evenement(u"e"_s, debut, plus(debut, 3'600), c.journeeEntiere), maintenant, paris());
    Formateurs f;
    EXPECT_EQ(V5Agenda::texteDuQuand(quand, f.heure(), f.jour()), QString::fromUtf16(c.texte));
    // Builds a list of the expected number of calls, each holding the start. One comparison thus
    // catches a missing call, an extra call and a wrong instant, and a count of 0 gives an empty
    // list.
    EXPECT_EQ(f.heures, std::vector<Date>(c.appelsHeure, debut));
    EXPECT_EQ(f.jours, std::vector<Date>(c.appelsJour, debut));
}
INSTANTIATE_TEST_SUITE_P(Moments, TexteDuQuand, testing::ValuesIn(kQuandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The start decides the kind: at or before now the event is in progress and carries the seconds
// left, under 3,600 s away it carries the seconds to wait, and from exactly 3,600 s it carries its
// start and relative day.
TEST_F(AgendaRules, ClassifiesAnEventFromNow)
{
    using Q = V5QuandDEvenement;
    // Started ten minutes ago and ended one minute ago: the plain difference would be -60, and 0
    // is expected.
    const Date debut = plus(maintenant, -600);
    // Ended already: the time left never goes negative.
    EXPECT_EQ(V5Agenda::quandDUnEvenement(evenement(u"e"_s, debut, plus(maintenant, -60)), maintenant, paris()),
              (Q{Q::EnCours{0}}));
    EXPECT_EQ(V5Agenda::quandDUnEvenement(evenement(u"e"_s, maintenant, plus(maintenant, 90)), maintenant, paris()),
              (Q{Q::EnCours{90}}));
    EXPECT_EQ(V5Agenda::quandDUnEvenement(evenement(u"e"_s, plus(maintenant, 3'599), plus(maintenant, 4'000)),
                                          maintenant, paris()),
              (Q{Q::Dans{3'599}}));
    EXPECT_EQ(V5Agenda::quandDUnEvenement(evenement(u"e"_s, plus(maintenant, 3'600), plus(maintenant, 4'000)),
                                          maintenant, paris()),
              (Q{Q::ALHeure{plus(maintenant, 3'600), Q::JourRelatif::aujourdHui}}));
}

// Finished tasks are dropped unless their id is in the kept set. The rest are ordered by rank,
// then due date, then id, so the undated tasks come last in alphabetical order of their ids.
TEST_F(AgendaRules, ToDoListKeepsOpenAndKeptRemindersInRankOrder)
{
    const Date hier = plus(maintenant, -86'400);
    const Date demain = plus(maintenant, 86'400);
    const std::vector<V5TacheDAgenda> taches{
        tache(u"sans-date"_s, std::nullopt),
        tache(u"demain-b"_s, demain),
        tache(u"faite-datee"_s, hier, true),  // kept: rank 1 though its date is past
        tache(u"faite-sans-date"_s, std::nullopt, true),
        tache(u"faite-oubliee"_s, demain, true),  // not kept: dropped
        tache(u"demain-a"_s, demain),
        tache(u"en-retard"_s, hier),
        tache(u"a-sans-date"_s, std::nullopt),
    };
    // "absente" matches no task, which shows that an unknown id in the set adds nothing to the
    // result.
    const QSet<QString> gardant{u"faite-datee"_s, u"faite-sans-date"_s, u"absente"_s};
    EXPECT_EQ(agendaIds(V5Agenda::aFaire(taches, maintenant, gardant, 99)),
              (QStringList{u"en-retard"_s, u"faite-datee"_s, u"demain-a"_s, u"demain-b"_s, u"a-sans-date"_s,
                           u"faite-sans-date"_s, u"sans-date"_s}));
    // The limit applies after sorting: the two tasks returned come seventh and third in the input.
    // A limit of 0 gives an empty list.
    EXPECT_EQ(agendaIds(V5Agenda::aFaire(taches, maintenant, gardant, 2)),
              (QStringList{u"en-retard"_s, u"faite-datee"_s}));
    EXPECT_TRUE(V5Agenda::aFaire(taches, maintenant, gardant, 0).empty());
    EXPECT_EQ(agendaIds(V5Agenda::aFaire(taches, maintenant, {}, 99)),
              (QStringList{u"en-retard"_s, u"demain-a"_s, u"demain-b"_s, u"a-sans-date"_s, u"sans-date"_s}));
}

struct RangCase {
    const char* name;
    std::optional<double> echeance;  // seconds from now
    bool terminee;
    int rang;
};
// Rank 0 is for open tasks whose due date is strictly before now, rank 1 for every other dated
// task, and rank 2 for undated ones. A task due exactly now is not yet late, and a finished one
// never is, even a day past its date.
const RangCase kRangCases[] = {
    {"open_and_due_a_second_ago", -1, false, 0},  {"open_and_due_now", 0, false, 1},
    {"open_and_due_later", 3'600, false, 1},      {"done_and_past_due", -86'400, true, 1},
    {"open_and_undated", std::nullopt, false, 2}, {"done_and_undated", std::nullopt, true, 2},
};
class Rang : public AgendaRules, public testing::WithParamInterface<RangCase> {};
TEST_P(Rang, OverdueOnlyWhenOpenAndStrictlyPast)
{
    const RangCase& c = GetParam();
    const std::optional<Date> echeance = c.echeance ? std::optional(plus(maintenant, *c.echeance)) : std::nullopt;
    EXPECT_EQ(V5Agenda::rang(tache(u"t"_s, echeance, c.terminee), maintenant), c.rang);
}
INSTANTIATE_TEST_SUITE_P(Ranks, Rang, testing::ValuesIn(kRangCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The input order c, a, b matches neither the expected order nor its reverse, so the ids alone
// must settle the tie.
TEST_F(AgendaRules, EqualDueDatesAreOrderedById)
{
    const Date demain = plus(maintenant, 86'400);
    const std::vector<V5TacheDAgenda> taches{tache(u"c"_s, demain), tache(u"a"_s, demain), tache(u"b"_s, demain)};
    EXPECT_EQ(agendaIds(V5Agenda::aFaire(taches, maintenant, {}, 99)), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
}

// The line shows a single count. Nine open tasks give "9 à faire", and one task a second overdue
// is enough to replace that with "1 en retard", although the nine are still open.
TEST_F(AgendaRules, RemindersContextPrefersTheOverdueCount)
{
    std::vector<V5TacheDAgenda> taches;
    for (int i = 0; i < 9; ++i) taches.push_back(tache(u"t%1"_s.arg(i), plus(maintenant, 3'600)));
    taches.push_back(tache(u"faite"_s, plus(maintenant, -3'600), true));  // done: never overdue
    EXPECT_EQ(V5Agenda::contexteDesTaches(taches, maintenant), u"9 à faire"_s);
    taches.push_back(tache(u"retard"_s, plus(maintenant, -1)));
    EXPECT_EQ(V5Agenda::enRetard(taches, maintenant), 1);
    EXPECT_EQ(V5Agenda::contexteDesTaches(taches, maintenant), u"1 en retard"_s);
    // With only finished tasks the line is empty, not a count of zero.
    EXPECT_EQ(V5Agenda::contexteDesTaches({tache(u"faite"_s, std::nullopt, true)}, maintenant), QString());
}

// An event counts if it starts today and ends strictly after now, which leaves the all-day event
// and the evening one. The event ending at 14:00 is already over, and the one running from
// yesterday to tomorrow is left out because of its start day, though it covers today. Unlike the
// band, this count includes all-day events.
TEST_F(AgendaRules, CalendarContextCountsTodaysEventsNotYetEnded)
{
    const Date minuit = aParis(2026, 3, 10, 0, 0);
    const std::vector<V5EvenementDAgenda> evenements{
        evenement(u"journee"_s, minuit, aParis(2026, 3, 11, 0, 0), true),
        evenement(u"soir"_s, aParis(2026, 3, 10, 20, 0), aParis(2026, 3, 10, 21, 0)),
        evenement(u"fini-a-l-instant"_s, aParis(2026, 3, 10, 13, 0), maintenant),
        evenement(u"demain"_s, aParis(2026, 3, 11, 9, 0), aParis(2026, 3, 11, 10, 0)),
        evenement(u"hier-jusqu-a-demain"_s, aParis(2026, 3, 9, 9, 0), aParis(2026, 3, 11, 10, 0)),
    };
    EXPECT_EQ(V5Agenda::contexteDuCalendrier(evenements, maintenant, paris()), u"2 aujourd\u2019hui"_s);
}

}  // namespace
