// The countdown: its text and changes, its stored form on a temporary home, the presets read from their text and
// written back, the labels, and the focus start choices with their texts.

#include "V5DepartDeConcentration.h"
#include "V5Minuteur.h"

#include "Defaults/Defaults.h"
#include "TempHome.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <vector>

namespace {

using Arr = std::array<double, 3>;
namespace P = V5MinuteurPersistance;

// Fixed instant handed to every call that needs the time, so no result here depends on the system
// clock.
constexpr Date kMaintenant{700'000'000.0};

// Offset from the fixed instant in seconds; a negative value gives a moment in the past.
Date dans(double secondes) { return Date(kMaintenant.secondsSinceReference() + secondes); }

// Items are split on commas, read as minutes and turned into seconds. An unusable item is dropped
// and the later ones move left, then the empty places at the end take the default of their own
// position. "4,inf,6" therefore gives 240 and 360, and the third place falls back to 1500. Only
// the first three usable items count, as "1,2,3,4" shows.
TEST(V5MinuteurDurees, ReadFromTheStoredText)
{
    // The limits show in three rows. "1000" minutes would be 60000 s and is capped at 43200. "0.5"
    // is 30 s and is raised to 60. "0.0083" is about half a second and is still raised to 60
    // rather than dropped, so the test for a positive value comes before any rounding.
    const struct {
        const char* texte;
        Arr attendu;
    } cases[] = {
        {"5,15,25", {300, 900, 1500}},   {"1,2", {60, 120, 1500}},
        {"0,5", {300, 600, 1500}},  // the 0 does not keep its place
        {"1000", {43200, 600, 1500}},    {"", {300, 600, 1500}},
        {"abc", {300, 600, 1500}},       {"a,b", {300, 600, 1500}},
        {",,,", {300, 600, 1500}},       {" 7 , 8 ", {420, 480, 1500}},
        {"\t3\n,4", {180, 240, 1500}},   {"2.5", {150, 600, 1500}},
        {"2,5", {120, 300, 1500}},       {"inf", {300, 600, 1500}},
        {"nan", {300, 600, 1500}},       {"1e999", {300, 600, 1500}},
        {"-5", {300, 600, 1500}},        {"0x10", {300, 600, 1500}},
        {"10min,20", {1200, 600, 1500}}, {"4,inf,6", {240, 360, 1500}},
        {"1e1", {600, 600, 1500}},       {"0.5", {60, 600, 1500}},
        {"1,2,3,4", {60, 120, 180}},     {"0.0083,1", {60, 60, 1500}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V5MinuteurDurees::depuis(QString::fromUtf8(c.texte)).valeurs(), c.attendu) << c.texte;
}

TEST(V5MinuteurDurees, ReadingIgnoresTheUsersLocale)
{
    // A French default locale, where the decimal separator is a comma.
    const QLocale qtAvant;
    // The default locale is shared by the whole process, so the previous one is kept in qtAvant
    // and put back at the end; otherwise later tests would run in French.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // An EXPECT, not an ASSERT: a failure must still reach the line that restores the locale.
    EXPECT_EQ(V5MinuteurDurees::depuis(u"2.5"_qs).valeurs(), (Arr{150, 600, 1500}));
    QLocale::setDefault(qtAvant);
}

TEST(V5MinuteurDurees, ReadingIgnoresTheCLocale)
{
    // A null second argument only queries the current locale and changes nothing.
    const char* avant = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because the next setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string sauve = avant ? avant : "C";
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) GTEST_SKIP() << "no French C locale on this machine";
    // Under this locale a C function such as strtod stops at the point and reads 2, so the
    // expected 150 s needs a reading that does not follow LC_NUMERIC.
    EXPECT_EQ(V5MinuteurDurees::depuis(u"2.5"_qs).valeurs(), (Arr{150, 600, 1500}));
    std::setlocale(LC_NUMERIC, sauve.c_str());
}

// The constructor applies the same rules to seconds that the text reading applies to minutes, and
// remplacant goes through them again. Replacing place 1 with 0 drops the 600, moves 1500 into
// second place and fills the third with its default, also 1500.
TEST(V5MinuteurDurees, NormalisedOnBuildAndReplace)
{
    EXPECT_EQ(V5MinuteurDurees::parDefaut.valeurs(), (Arr{300, 600, 1500}));
    // Values are rounded to the nearest second: 89.5 and 90.4 both become 90. NaN and infinity are
    // dropped, while 1e300 is finite and so is capped at 43200 instead.
    const struct {
        std::vector<double> valeurs;
        Arr attendu;
    } cases[] = {
        {{}, {300, 600, 1500}},
        {{0, 900}, {900, 600, 1500}},
        {{89.5, 90.4, -1}, {90, 90, 1500}},
        {{NAN, INFINITY, 1e300}, {43200, 600, 1500}},
        {{30, 43200.4, 43200.5}, {60, 43200, 43200}},
    };
    for (const auto& c : cases) EXPECT_EQ(V5MinuteurDurees(c.valeurs).valeurs(), c.attendu);

    const V5MinuteurDurees d = V5MinuteurDurees::parDefaut;
    // An index outside 0 to 2 returns the presets unchanged, on either side of the range.
    EXPECT_EQ(d.remplacant(3, 120), d);
    EXPECT_EQ(d.remplacant(-1, 120), d);
    // The new value is normalised too, so 30 s is raised to the one-minute minimum.
    EXPECT_EQ(d.remplacant(0, 30).valeurs(), (Arr{60, 600, 1500}));
    // A dropped value does not keep its place here either.
    EXPECT_EQ(d.remplacant(1, 0).valeurs(), (Arr{300, 1500, 1500}));
}

// The home is declared before the defaults so that it is built first and destroyed last. Swapping
// the two members would create the defaults before the temporary home exists. GoogleTest builds a
// new fixture for each test.
class V5MinuteurStorage : public ::testing::Test {
protected:
    TempHome home;
    Defaults defaults;
};

// The stored form holds whole minutes, so a write followed by a read can change a value: 90 s is
// 1.5 min, is written as "2" and comes back as 120.
TEST_F(V5MinuteurStorage, PresetsAsWholeMinutes)
{
    EXPECT_EQ(V5MinuteurDurees::lire(defaults), V5MinuteurDurees::parDefaut);
    const std::array<double, 3> valeurs = {90, 600, 1500};
    V5MinuteurDurees(valeurs).ecrire(defaults);
    EXPECT_EQ(defaults.stringValue(V5MinuteurDurees::kCle), "2,10,25");
    EXPECT_EQ(V5MinuteurDurees::lire(defaults).valeurs(), (Arr{120, 600, 1500}));
    // A number under the key is not taken as a one-item list; anything but text reads as the
    // defaults.
    defaults.setWholeNumber(V5MinuteurDurees::kCle, 5);
    EXPECT_EQ(V5MinuteurDurees::lire(defaults), V5MinuteurDurees::parDefaut);
}

// A running countdown is restored until its deadline is 60 minutes old, that exact moment
// excluded. A paused one has no such limit, since its remaining time does not depend on the
// deadline.
TEST_F(V5MinuteurStorage, CountdownReading)
{
    // The deadline is stored in Unix seconds while Date counts from another reference, hence the
    // conversion before storing.
    const double ilYA59min = UnixSeconds::fromDate(dans(-59 * 60)).value;
    const double ilYA60min = UnixSeconds::fromDate(dans(-60 * 60)).value;
    const double loin = UnixSeconds::fromDate(dans(-10 * 86400)).value;
    // A null entry stands for an absent key. A deadline that is not a positive number voids the
    // whole countdown, whereas a bad length only becomes 0 and a pause of 0 counts as no pause.
    const struct {
        const char* name;
        nlohmann::json echeance, duree, pause;
        std::optional<V5Minuteur> attendu;
    } cases[] = {
        {"nothing stored", nullptr, nullptr, nullptr, std::nullopt},
        {"deadline as text", "1700000000", 300, nullptr, std::nullopt},
        {"deadline 0", 0, 300, nullptr, std::nullopt},
        {"deadline below 0", -5, 300, 100, std::nullopt},
        {"paused, deadline long past", loin, 300, 120, V5Minuteur{dans(-10 * 86400), 300, 120}},
        {"running, 59 min past", ilYA59min, 300, nullptr, V5Minuteur{dans(-59 * 60), 300, std::nullopt}},
        {"running, 60 min past", ilYA60min, 300, nullptr, std::nullopt},
        {"pause 0 is running", ilYA59min, 300, 0, V5Minuteur{dans(-59 * 60), 300, std::nullopt}},
        {"negative length", ilYA59min, -40, nullptr, V5Minuteur{dans(-59 * 60), 0, std::nullopt}},
        {"length as text", ilYA59min, "300", nullptr, V5Minuteur{dans(-59 * 60), 0, std::nullopt}},
    };
    for (const auto& c : cases) {
        // All three keys are set or removed for each case, so nothing left by the previous case
        // can affect the next reading.
        for (const auto& [cle, valeur] : {std::pair{P::kCleEcheance, c.echeance}, std::pair{P::kCleDuree, c.duree},
                                          std::pair{P::kClePause, c.pause}}) {
            if (valeur.is_null())
                defaults.remove(cle);
            else
                defaults.setValue(cle, valeur);
        }
        EXPECT_EQ(P::lire(defaults, kMaintenant), c.attendu) << c.name;
    }
    // A countdown too old to restore keeps its keys.
    EXPECT_TRUE(defaults.contains(P::kCleEcheance));
}

// Writing a running, a paused or an empty countdown clears the flag each time, and reading back
// gives the same value.
TEST_F(V5MinuteurStorage, EveryWriteRemovesTheAnnouncedFlag)
{
    const V5Minuteur enCours{dans(300), 300, std::nullopt};
    const V5Minuteur enPause{dans(300), 600, 240};
    // The empty countdown comes last on purpose: the key checks after the loop look at what that
    // write left behind.
    for (const std::optional<V5Minuteur>& m :
         {std::optional(enCours), std::optional(enPause), std::optional<V5Minuteur>()}) {
        // Set again on each pass, because the previous write has already removed it.
        defaults.setBool(P::kCleAnnonce, true);
        P::ecrire(m, defaults);
        EXPECT_FALSE(defaults.contains(P::kCleAnnonce));
        EXPECT_EQ(P::lire(defaults, kMaintenant), m);
    }
    for (const char* cle : {P::kCleEcheance, P::kCleDuree, P::kClePause}) EXPECT_FALSE(defaults.contains(cle)) << cle;

    // A running countdown written over a paused one must delete the pause key; a leftover 240
    // would make it read back as paused.
    P::ecrire(enPause, defaults);
    P::ecrire(enCours, defaults);
    EXPECT_FALSE(defaults.contains(P::kClePause));
}

// A paused countdown shows its stored remainder whatever the deadline or the time asked for. A
// running one rounds up to the next second, so 299.01 s left still shows 5:00, and it stays at
// 0:00 once past. Hours appear only when there are any.
TEST(V5Minuteur, Text)
{
    // The 1e300 row pins the clamp to the largest 64-bit integer: 9223372036854775807 s is
    // 2562047788015215 h, 30 min and 7 s. NaN is shown as zero.
    const struct {
        const char* name;
        V5Minuteur minuteur;
        Date a;
        const char* texte;
    } cases[] = {
        {"paused", {dans(-9999), 600, 125}, kMaintenant, "2:05"},
        {"paused, later", {dans(-9999), 600, 125}, dans(86400), "2:05"},
        {"past its deadline", {dans(-30), 600, std::nullopt}, kMaintenant, "0:00"},
        {"5 min", {dans(300), 300, std::nullopt}, kMaintenant, "5:00"},
        {"rounded up", {dans(299.01), 300, std::nullopt}, kMaintenant, "5:00"},
        {"12 h", {dans(43200), 43200, std::nullopt}, kMaintenant, "12:00:00"},
        {"a hand-edited pause of 1e300", {kMaintenant, 0, 1e300}, kMaintenant, "2562047788015215:30:07"},
        {"a NaN pause", {kMaintenant, 0, NAN}, kMaintenant, "0:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.minuteur.texte(c.a).toStdString(), c.texte) << c.name;
}

TEST(V5Minuteur, Changes)
{
    const V5Minuteur demarre = V5Minuteur::demarrer(300, kMaintenant);
    EXPECT_EQ(demarre, (V5Minuteur{dans(300), 300, std::nullopt}));

    // Pausing at 180 s stores the 120 s left and leaves the deadline untouched.
    const V5Minuteur enPause = demarre.basculerLaPause(dans(180));
    EXPECT_EQ(enPause, (V5Minuteur{dans(300), 300, 120}));
    EXPECT_EQ(enPause.restant(dans(5000)), 120);

    // Resuming sets the deadline to the current time plus the remainder, 780 + 120 = 900, and
    // keeps the original length of 300.
    const V5Minuteur repris = enPause.basculerLaPause(dans(780));
    EXPECT_EQ(repris, (V5Minuteur{dans(900), 300, std::nullopt}));

    // From the deadline on, the exact second included, there is nothing left to pause and the
    // countdown comes back unchanged.
    for (const double a : {300.0, 400.0}) EXPECT_EQ(demarre.basculerLaPause(dans(a)), demarre) << a;

    // Extending moves the deadline, the total length and, when paused, the remainder by the same
    // amount.
    EXPECT_EQ(enPause.prolonger(60), (V5Minuteur{dans(360), 360, 180}));
    EXPECT_EQ(demarre.prolonger(60), (V5Minuteur{dans(360), 360, std::nullopt}));
    EXPECT_EQ(V5Minuteur::prolonger(std::nullopt, 60), std::nullopt);
    EXPECT_EQ(V5Minuteur::prolonger(demarre, 60), demarre.prolonger(60));
}

// The label rounds to whole minutes before splitting into hours: 3599 s becomes 60 min and reads
// "1 h", 3630 s is 60.5 min and reads "1 h 1". No minimum applies here, so 29 s gives "0 min".
TEST(V5MinuteurDurees, Labels)
{
    const struct {
        double secondes;
        const char* libelle;
    } cases[] = {
        {59, "1 min"},    {300, "5 min"}, {3599, "1 h"}, {3630, "1 h 1"},
        {5400, "1 h 30"}, {7200, "2 h"},  {29, "0 min"}, {43200, "12 h"},
    };
    for (const auto& c : cases) EXPECT_EQ(V5MinuteurDurees::libelle(c.secondes).toStdString(), c.libelle) << c.secondes;
    // Only some text is required; converting so large a double straight to an integer would be
    // undefined behaviour.
    EXPECT_FALSE(V5MinuteurDurees::libelle(1e300).isEmpty());
}

// Rounding to whole seconds comes before the split into minutes, so 59.6 reads "1 min" and not "60
// s". A part equal to zero is left out.
TEST(V5DepartDeConcentration, DurationTexts)
{
    const struct {
        double secondes;
        const char* texte;
    } cases[] = {
        {20, "20 s"},        {59.4, "59 s"},   {59.6, "1 min"}, {90, "1 min 30 s"},
        {100, "1 min 40 s"}, {1500, "25 min"}, {0.5, "1 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V5DepartDeConcentration::enDuree(c.secondes).toStdString(), c.texte) << c.secondes;
}

TEST(V5DepartDeConcentration, ChoicesInOrderWithTheirChips)
{
    using D = V5DepartDeConcentration;
    using M = V5MethodeDeConcentration;
    // The presets are passed in, and one countdown choice is made for each, between the sessions
    // and the free entry.
    const std::vector<D> liste = D::liste(V5MinuteurDurees::parDefaut.valeurs());
    const std::vector<D> attendu = {D::seance(M::pomodoro),
                                    D::seance(M::cinquanteDeuxDixSept),
                                    D::seance(M::quatreVingtDixVingt),
                                    D::seance(M::vingtVingtVingt),
                                    D::seance(M::perso),
                                    D::minuteur(300),
                                    D::minuteur(600),
                                    D::minuteur(1500),
                                    D::minuteurLibre()};
    EXPECT_EQ(liste, attendu);
    QStringList pastilles;
    for (const D& choix : liste) pastilles << choix.pastille();
    EXPECT_EQ(pastilles, (QStringList{u"25 / 5"_qs, u"52 / 17"_qs, u"90 / 20"_qs, u"20 / 20 s"_qs, u"Perso"_qs,
                                      u"5 min"_qs, u"10 min"_qs, u"25 min"_qs, u"min"_qs}));
    // Equality covers the duration as well as the kind of choice.
    EXPECT_NE(D::minuteur(300), D::minuteur(600));
    EXPECT_NE(D::seance(M::perso), D::minuteurLibre());
}

TEST(V5DepartDeConcentration, ExplanationsAndLines)
{
    using D = V5DepartDeConcentration;
    using M = V5MethodeDeConcentration;
    // 45 min of work, 10 min of break and a 20 min long break; only the count varies. The length
    // of the long break appears in none of the texts.
    const auto perso = [](int compte) { return V5PomodoroReglage{2700, 600, 1200, compte}; };
    // The custom settings are passed to every choice but change only the custom one: pomodoro
    // keeps 25 and 5. A count of 8 still mentions the long break, 9 no longer does. The sentence
    // says "tous les" and the line "toutes les", so the two wordings must be kept apart.
    const struct {
        const char* name;
        D choix;
        V5PomodoroReglage perso;
        QString explication;
        QStringList lignes;
    } cases[] = {
        {"pomodoro",
         D::seance(M::pomodoro),
         perso(4),
         u"25 min de travail, 5 min de pause · grande pause tous les 4"_qs,
         {u"25 min de travail"_qs, u"5 min de pause"_qs, u"grande pause toutes les 4"_qs}},
        {"twelve a series",
         D::seance(M::cinquanteDeuxDixSept),
         perso(4),
         u"52 min de travail, 17 min de pause"_qs,
         {u"52 min de travail"_qs, u"17 min de pause"_qs}},
        {"twenty seconds",
         D::seance(M::vingtVingtVingt),
         perso(4),
         u"20 min de travail, 20 s de pause"_qs,
         {u"20 min de travail"_qs, u"20 s de pause"_qs}},
        {"custom count 8",
         D::seance(M::perso),
         perso(8),
         u"45 min de travail, 10 min de pause · grande pause tous les 8"_qs,
         {u"45 min de travail"_qs, u"10 min de pause"_qs, u"grande pause toutes les 8"_qs}},
        {"custom count 9",
         D::seance(M::perso),
         perso(9),
         u"45 min de travail, 10 min de pause"_qs,
         {u"45 min de travail"_qs, u"10 min de pause"_qs}},
        {"countdown", D::minuteur(600), perso(4), u"Compte 10 min, puis vous prévient"_qs, {u"puis vous prévient"_qs}},
        {"typed countdown", D::minuteurLibre(), perso(4), u"Tapez une durée en minutes"_qs, {u"une durée à vous"_qs}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.choix.explication(c.perso), c.explication) << c.name;
        EXPECT_EQ(c.choix.lignes(c.perso), c.lignes) << c.name;
    }
}

}  // namespace
