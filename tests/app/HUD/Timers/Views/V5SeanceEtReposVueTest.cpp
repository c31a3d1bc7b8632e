// The running-session and eye-rest modules' values at one date, without a window: phases, figures, bar, dots,
// caption and cadence rows of a session; the three eye-rest states, their texts and colours.

#include "HUD/Pieces/V5EncreCoquille.h"
#include "Views/V5SeanceEtReposVue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const Date kDebut(800'000'000);

// Turns an elapsed time into the date handed to `presenter`, which takes the present as an
// argument and so needs no clock here.
Date apres(double secondes) { return Date(kDebut.secondsSinceReference() + secondes); }

// A running session started at `kDebut`. `perso` is given a value here only with the custom
// method; otherwise it keeps its defaults.
V5Pomodoro seance(V5MethodeDeConcentration methode, V5PomodoroReglage perso = {})
{
    return {kDebut, V5MethodesDeConcentration::reglage(methode, perso), std::nullopt};
}

// The colour of the dot for the work in progress: the phase colour at 55 percent of its opacity in
// both themes. The argument is a copy, so the shared constant is untouched.
V5DynColor a55(V5DynColor c)
{
    c.lightAlpha *= 0.55;
    c.darkAlpha *= 0.55;
    return c;
}

// Joins each row's value and unit with a plain space, so that four rows compare as one list.
QStringList valeurs(const V5ModulePomodoroVue::Presentation& p)
{
    QStringList out;
    for (const auto& r : p.cadence) out << r.valeur + u' ' + r.unite;
    return out;
}

}  // namespace

// ---- Running session ----

TEST(V5ModulePomodoroVue, APomodoroAtItsStart)
{
    const auto p = V5ModulePomodoroVue::presenter(seance(V5MethodeDeConcentration::pomodoro), kDebut);
    EXPECT_EQ(p.phase, u"Travail"_s);
    EXPECT_EQ(p.figure, u"25:00"_s);
    EXPECT_EQ(p.couleur, V5EncreCoquille::travail);
    EXPECT_EQ(p.avancement, 0);
    EXPECT_EQ(p.libelleDeLaBarre, u"Travail, 0 pour cent"_s);
    EXPECT_EQ(p.boutonPause, u"Suspendre"_s);
    EXPECT_FALSE(p.suspendue);
    EXPECT_EQ(p.serie, u"Série 1"_s);
    ASSERT_EQ(p.points.size(), 4u);
    // The first work has begun but is not finished, so its dot is dimmed; the three still to come
    // are white at 14 percent.
    EXPECT_EQ(p.points[0].couleur, a55(V5EncreCoquille::travail));
    for (int k = 1; k < 4; ++k) EXPECT_EQ(p.points[std::size_t(k)].couleur, V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.14));
    EXPECT_EQ(p.legende, u"travail 1 sur 4"_s);
    EXPECT_EQ(valeurs(p), QStringList({u"25 min"_s, u"5 min"_s, u"15 min"_s, u"4 séances"_s}));
    // The rows keep a fixed order: work, short break, long break, number of sessions.
    EXPECT_EQ(p.cadence[2].libelle, u"Grande pause"_s);
    EXPECT_EQ(p.cadence[3].icone, V5Icon::contentList);
}

TEST(V5ModulePomodoroVue, BreaksSeriesAndProgress)
{
    const V5Pomodoro pomodoro = seance(V5MethodeDeConcentration::pomodoro);
    // A series lasts 3 × 1800 + 1500 + 900 = 7800 s, so 7801 is one second into the second one.
    // Percentages are cut, not rounded: 10 s of 300 gives 3, and 0.999 of a break gives 99, so a
    // phase still running does not announce 100.
    struct Case {
        const char* nom;
        double ecoule;
        const char* phase;
        int pleins;  // dots in the break colour
        const char* legende;
        const char* serie;
        const char* barre;
    } const cases[] = {
        {"short break after work 2", 3300 + 10, "Pause", 2, "travail 2 sur 4", "Série 1", "Pause, 3 pour cent"},
        {"0.999 of a break", 1500 + 0.999 * 300, "Pause", 1, "travail 1 sur 4", "Série 1", "Pause, 99 pour cent"},
        {"long break", 6900 + 10, "Grande pause", 4, "travail 4 sur 4", "Série 1", "Grande pause, 1 pour cent"},
        {"second series", 7800 + 1, "Travail", 0, "travail 1 sur 4", "Série 2", "Travail, 0 pour cent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        const auto p = V5ModulePomodoroVue::presenter(pomodoro, apres(c.ecoule));
        EXPECT_EQ(p.phase, QString::fromUtf8(c.phase));
        EXPECT_EQ(p.legende, QString::fromUtf8(c.legende));
        EXPECT_EQ(p.serie, QString::fromUtf8(c.serie));
        EXPECT_EQ(p.libelleDeLaBarre, QString::fromUtf8(c.barre));
        // Compared through a `string_view` so that the characters are compared, not the pointers.
        const bool pause = std::string_view(c.phase) != "Travail";
        EXPECT_EQ(p.couleur, pause ? V5EncreCoquille::respiration : V5EncreCoquille::travail);
        for (int k = 0; k < 4; ++k) {
            const bool plein = k < c.pleins;
            // Compares two truths, so it fails both when a finished work lacks the break colour
            // and when an unfinished one has it.
            EXPECT_EQ(p.points[std::size_t(k)].couleur == V5EncreCoquille::respiration, plein) << k;
        }
    }
}

TEST(V5ModulePomodoroVue, OtherMethodsAndCounts)
{
    // The two "stored" cases put the setting into the session directly, past the helper, to show
    // that `presenter` itself keeps the count within 1 to 12: 0 becomes 1 and 20 becomes 12. The
    // rows, the dots and the caption must all use the bounded count.
    struct Case {
        const char* nom;
        V5Pomodoro seance;
        const char* figure;
        QStringList rangees;
        std::size_t points;
        const char* legende;
    } const cases[] = {
        {"20-20-20",
         seance(V5MethodeDeConcentration::vingtVingtVingt),
         "20:00",
         {u"20 min"_s, u"20 s"_s, u"1 min"_s, u"12 séances"_s},
         12,
         "travail 1 sur 12"},
        {"90/20",
         seance(V5MethodeDeConcentration::quatreVingtDixVingt),
         "1:30:00",
         {u"90 min"_s, u"20 min"_s, u"30 min"_s, u"3 séances"_s},
         3,
         "travail 1 sur 3"},
        {"count of 1",
         seance(V5MethodeDeConcentration::perso, {1500, 300, 900, 1}),
         "25:00",
         {u"25 min"_s, u"5 min"_s, u"15 min"_s, u"1 séance"_s},
         1,
         "travail 1 sur 1"},
        {"stored 0",
         {kDebut, {1500, 300, 900, 0}, std::nullopt},
         "25:00",
         {u"25 min"_s, u"5 min"_s, u"15 min"_s, u"1 séance"_s},
         1,
         "travail 1 sur 1"},
        {"stored 20",
         {kDebut, {1500, 300, 900, 20}, std::nullopt},
         "25:00",
         {u"25 min"_s, u"5 min"_s, u"15 min"_s, u"12 séances"_s},
         12,
         "travail 1 sur 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        const auto p = V5ModulePomodoroVue::presenter(c.seance, kDebut);
        EXPECT_EQ(p.figure, QString::fromUtf8(c.figure));
        EXPECT_EQ(valeurs(p), c.rangees);
        EXPECT_EQ(p.points.size(), c.points);
        EXPECT_EQ(p.legende, QString::fromUtf8(c.legende));
    }
}

TEST(V5ModulePomodoroVue, APausedSessionStandsStill)
{
    V5Pomodoro pomodoro = seance(V5MethodeDeConcentration::pomodoro);
    // 600 s were done when the session was paused, so 900 remain whatever date is passed; at 700 s
    // a running session would show 13:20.
    pomodoro.enPause = 600;
    const auto p = V5ModulePomodoroVue::presenter(pomodoro, apres(700));
    EXPECT_TRUE(p.suspendue);
    EXPECT_EQ(p.boutonPause, u"Reprendre"_s);
    EXPECT_EQ(p.figure, u"15:00"_s);
    // The whole presentation is compared, so no field may depend on the date during a pause.
    EXPECT_EQ(V5ModulePomodoroVue::presenter(pomodoro, apres(5000)), p);
}

TEST(V5ModulePomodoroVue, DurationRows)
{
    // Below 30 s the value is in seconds with the fraction dropped, so 29.9 gives 29. From 30 s it
    // is in minutes, halves rounded up: 89 / 60 = 1.48 gives 1 and 90 / 60 = 1.5 gives 2.
    struct Case {
        double s;
        const char* texte;
    } const cases[] = {{20, "20 s"},  {29, "29 s"},  {29.9, "29 s"},   {30, "1 min"},
                       {89, "1 min"}, {90, "2 min"}, {1500, "25 min"}, {0, "0 s"}};
    for (const Case& c : cases) {
        const auto d = V5ModulePomodoroVue::ligneDeDuree(c.s);
        EXPECT_EQ(d.valeur + u' ' + d.unite, QString::fromUtf8(c.texte)) << c.s;
    }
}

// ---- Eye rest ----

TEST(V5ModuleBienEtreVue, RestShowsTheRuleWithDefaults)
{
    // No rhythm means the resting state, which still has figures to show: the 20 and 20 of the
    // defaults.
    const auto p = V5ModuleBienEtreVue::presenter(std::nullopt, kDebut);
    EXPECT_EQ(p.etat, V5ModuleBienEtreVue::Etat::repos);
    EXPECT_EQ(p.figureDuRythme, u"20 / 20"_s);
    ASSERT_EQ(p.regle.size(), 3u);
    EXPECT_EQ(p.regle[0].libelle, u"Travail : 20 min, sans lever les yeux"_s);
    EXPECT_EQ(p.regle[1].libelle, u"Regard au loin : 20 s, à chaque fois"_s);
    EXPECT_EQ(p.regle[2].libelle, u"Distance : 6 m, une fenêtre, le fond de la pièce"_s);
    EXPECT_EQ(p.regle[0].teinte, V5ModuleBienEtreVue::kTravail);
    EXPECT_EQ(p.regle[1].teinte, V5EncreCoquille::respiration);
    // The distance line carries no tint, unlike the two timed lines, so its value must be empty.
    EXPECT_FALSE(p.regle[2].teinte);
}

TEST(V5ModuleBienEtreVue, WorkStateFiguresAndAmber)
{
    const V5BienEtre rythme{kDebut, {1200, 20}, std::nullopt};
    // The seconds left are rounded up: 60.5 reads 1:01 and 59.2 reads 1:00. Amber starts at
    // exactly 60 s left, so the colour changes together with the move to 1:00.
    struct Case {
        double ecoule;
        const char* restant;
        bool ambre;
    } const cases[] = {
        {0, "20:00", false}, {1200 - 60.5, "1:01", false}, {1200 - 60, "1:00", true}, {1200 - 59.2, "1:00", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ecoule);
        const auto p = V5ModuleBienEtreVue::presenter(rythme, apres(c.ecoule));
        EXPECT_EQ(p.etat, V5ModuleBienEtreVue::Etat::travail);
        EXPECT_EQ(p.restant, QString::fromUtf8(c.restant));
        EXPECT_EQ(p.couleurDuRestant, c.ambre ? V5ModuleBienEtreVue::kAmbre : V5EncreCoquille::forte);
    }
    const auto debut = V5ModuleBienEtreVue::presenter(rythme, kDebut);
    EXPECT_EQ(debut.avancement, 0);
    EXPECT_EQ(debut.puis, u"puis 20 secondes à regarder au loin"_s);
    // Zero takes the singular label, as one does.
    EXPECT_EQ(debut.compte, u"0"_s);
    EXPECT_EQ(debut.libelleDuCompte, u"pause proposée depuis le départ"_s);
    EXPECT_EQ(debut.rythme, u"Rythme : 20 min / 20 s"_s);
}

TEST(V5ModuleBienEtreVue, BreaksCountSingularThenPlural)
{
    const V5BienEtre rythme{kDebut, {1200, 20}, std::nullopt};
    // One cycle is 1200 + 20 = 1220 s. Both dates fall 5 s into a break, so the remaining 15 s are
    // the same and just the count and its plural differ.
    struct Case {
        double ecoule;
        const char* compte;
        const char* libelle;
    } const cases[] = {{1205, "1", "pause proposée depuis le départ"},
                       {1220 + 1205, "2", "pauses proposées depuis le départ"}};
    for (const Case& c : cases) {
        const auto p = V5ModuleBienEtreVue::presenter(rythme, apres(c.ecoule));
        EXPECT_EQ(p.etat, V5ModuleBienEtreVue::Etat::pause);
        EXPECT_EQ(p.restant, u"15 s"_s);
        EXPECT_EQ(p.couleurDuRestant, V5EncreCoquille::respiration);
        EXPECT_EQ(p.compte, QString::fromUtf8(c.compte));
        EXPECT_EQ(p.libelleDuCompte, QString::fromUtf8(c.libelle));
        EXPECT_GE(p.avancement, 0);
    }
}

TEST(V5ModuleBienEtreVue, OddSettingsRoundHalvesAway)
{
    // 90 s is 1.5 min and gives 2; 7.5 s gives 8. The sentences must use these rounded figures
    // too.
    const auto p = V5ModuleBienEtreVue::presenter(V5BienEtre{kDebut, {90, 7.5}, std::nullopt}, kDebut);
    EXPECT_EQ(p.minutes, 2);
    EXPECT_EQ(p.secondes, 8);
    EXPECT_EQ(p.puis, u"puis 8 secondes à regarder au loin"_s);
    EXPECT_EQ(p.rythme, u"Rythme : 2 min / 8 s"_s);
    // Floors: under a minute of work and 5 s of rest.
    const auto bas = V5ModuleBienEtreVue::presenter(V5BienEtre{kDebut, {10, 1}, std::nullopt}, kDebut);
    // 10 s of work is raised to 1 min and 1 s of rest to 5 s, so a tiny setting never reads as
    // zero.
    EXPECT_EQ(bas.figureDuRythme, u"1 / 5"_s);
}
