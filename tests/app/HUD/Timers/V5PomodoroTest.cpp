// Focus sessions: readings along a series for each method, the texts, the controller's changes, the chimes of a
// phase change, and the stored form on a temporary home, hand-edited extremes included.

#include "V5Pomodoro.h"

#include "Defaults/Defaults.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using Phase = V5PomodoroPhase;
using namespace V5MethodesDeConcentration;

// A fixed start keeps every reading independent of the real clock.
constexpr Date kDebut{700'000'000.0};

// The instant a given number of seconds after kDebut, negative for before it. V5Pomodoro::apres is
// something else: it applies a gesture to a session.
Date apres(double secondes) { return Date(kDebut.secondsSinceReference() + secondes); }

// A running session started at kDebut. The second argument of reglage() holds the custom settings,
// left empty here because they serve the perso method.
V5Pomodoro session(V5MethodeDeConcentration methode = V5MethodeDeConcentration::pomodoro)
{
    return V5Pomodoro::demarrer(reglage(methode, {}), kDebut);
}

// One expected reading: a is in seconds after kDebut, restant is what is left of the phase in
// seconds, and rang and serie both count from 1.
struct Lecture {
    double a;
    Phase phase;
    int rang;
    std::int64_t serie;
    double restant;
};

// Besides the expected values, every reading must keep its progress between 0 and 1, whatever the
// settings.
void expectReading(const V5Pomodoro& s, const Lecture& c, const char* name)
{
    const V5PomodoroInstant i = s.instant(apres(c.a));
    EXPECT_EQ(i.phase, c.phase) << name << " at " << c.a;
    EXPECT_EQ(i.rang, c.rang) << name << " at " << c.a;
    EXPECT_EQ(i.serie, c.serie) << name << " at " << c.a;
    EXPECT_NEAR(i.restant, c.restant, 1e-6) << name << " at " << c.a;
    EXPECT_GE(i.avancement, 0) << name;
    EXPECT_LE(i.avancement, 1) << name;
}

TEST(V5Pomodoro, ReadingsAlongTheSeriesOfEachMethod)
{
    // A boundary belongs to the phase that begins there, and a break keeps the rank of the work
    // before it. In the first case the fourth work ends at 4 x 1500 + 3 x 300 = 6900, and the long
    // break of 900 brings the second series at 7800. With a count of 20 held at 12, the last work
    // starts after eleven pairs of 60 + 20, at 880.
    const struct {
        const char* name;
        V5PomodoroReglage reglage;
        std::vector<Lecture> lectures;
    } cases[] = {
        {"pomodoro",
         reglage(V5MethodeDeConcentration::pomodoro, {}),
         {{0, Phase::travail, 1, 1, 1500},
          {1500, Phase::pauseCourte, 1, 1, 300},
          {1800, Phase::travail, 2, 1, 1500},
          {6900, Phase::pauseLongue, 4, 1, 900},
          {7799, Phase::pauseLongue, 4, 1, 1},
          {7800, Phase::travail, 1, 2, 1500}}},
        {"one work phase a series",
         {1500, 300, 900, 1},
         {{0, Phase::travail, 1, 1, 1500},
          {1500, Phase::pauseLongue, 1, 1, 900},
          {2400, Phase::travail, 1, 2, 1500},
          {3900, Phase::pauseLongue, 1, 2, 900}}},
        {"count 0 counts as 1", {1500, 300, 900, 0}, {{1500, Phase::pauseLongue, 1, 1, 900}}},
        {"count 20 counts as 12",
         {60, 20, 60, 20},
         {{11 * 80, Phase::travail, 12, 1, 60}, {11 * 80 + 60, Phase::pauseLongue, 12, 1, 60}}},
        // Twelve works of 1200 s with 20-s breaks; the long break is floored at 60 s.
        {"vingtVingtVingt",
         reglage(V5MethodeDeConcentration::vingtVingtVingt, {}),
         {{1200, Phase::pauseCourte, 1, 1, 20},
          {1220, Phase::travail, 2, 1, 1200},
          {11 * 1220, Phase::travail, 12, 1, 1200},
          {11 * 1220 + 1200, Phase::pauseLongue, 12, 1, 60},
          {14680, Phase::travail, 1, 2, 1200}}},
        {"NaN settings take the floors", {NAN, NAN, NAN, 2}, {{60, Phase::pauseCourte, 1, 1, 20}}},
    };
    for (const auto& c : cases) {
        // The session is built straight from its three fields, without demarrer(), so the raw
        // counts and NaN show that a reading copes with settings outside their bounds.
        const V5Pomodoro s{kDebut, c.reglage, std::nullopt};
        for (const Lecture& lecture : c.lectures) expectReading(s, lecture, c.name);
    }
}

TEST(V5Pomodoro, SeriesLengths)
{
    // The long break replaces the last short one, so pomodoro gives 4 x 1500 + 3 x 300 + 900 =
    // 7800 and vingtVingtVingt gives 12 x 1200 + 11 x 20 + 60 = 14680. Those are the seconds at
    // which the readings above see series 2 begin.
    const struct {
        V5MethodeDeConcentration methode;
        double serie;
    } cases[] = {
        {V5MethodeDeConcentration::pomodoro, 7800},
        {V5MethodeDeConcentration::cinquanteDeuxDixSept, 49680},
        {V5MethodeDeConcentration::quatreVingtDixVingt, 20400},
        {V5MethodeDeConcentration::vingtVingtVingt, 14680},
    };
    for (const auto& c : cases) EXPECT_EQ(reglage(c.methode, {}).serie(), c.serie) << rawValue(c.methode);
    const V5PomodoroReglage perso{100, 30, 200, 2};
    EXPECT_EQ(reglage(V5MethodeDeConcentration::perso, perso), perso);
}

TEST(V5Pomodoro, ElapsedTimeBeforeTheStartOrNotANumberReadsZero)
{
    // The very first instant: work, rank 1, series 1, all 1500 seconds left and no progress.
    const V5PomodoroInstant debut{Phase::travail, 1, 1, 1500, 0};
    EXPECT_EQ(session().instant(apres(-3600)), debut);
    // The third field is the elapsed time held by a pause. Once it is set the clock no longer
    // counts, so the 5000 seconds are ignored, and a held NaN or -40 reads as zero elapsed.
    const V5Pomodoro nan{kDebut, reglage(V5MethodeDeConcentration::pomodoro, {}), NAN};
    EXPECT_EQ(nan.instant(apres(5000)), debut);
    const V5Pomodoro negatif{kDebut, reglage(V5MethodeDeConcentration::pomodoro, {}), -40};
    EXPECT_EQ(negatif.instant(apres(5000)), debut);
}

TEST(V5Pomodoro, PauseResumeAndSkip)
{
    const V5Pomodoro enCours = session();
    const V5Pomodoro enPause = enCours.basculerLaPause(apres(1000));
    // Pausing stores the elapsed seconds and leaves the start alone.
    ASSERT_EQ(enPause.enPause, 1000.0);
    EXPECT_EQ(enPause.debut, kDebut);
    const V5PomodoroInstant fige = enPause.instant(apres(1000));
    // A paused session reads the same at any instant, even one before the pause was made.
    for (const double a : {0.0, 5000.0, 1e7}) EXPECT_EQ(enPause.instant(apres(a)), fige) << a;

    const V5Pomodoro repris = enPause.basculerLaPause(apres(9000));
    EXPECT_FALSE(repris.enPause);
    // Resuming moves the start forward so that the elapsed time carries on from the held value:
    // 9000 - 1000 = 8000. The time spent paused is therefore never counted.
    EXPECT_EQ(repris.debut, apres(8000));
    EXPECT_EQ(repris.instant(apres(9000)), fige);

    // Skipping during work rank 2 lands in the short break after it.
    const V5Pomodoro saute = enCours.sauter(apres(2000));
    // At 2000 the session is in its second work, which runs from 1800 to 3300. The skip changes
    // the start so that this same instant reads as just past 3300, with the whole break of 300
    // left but for a tiny overshoot.
    const V5PomodoroInstant apresSaut = saute.instant(apres(2000));
    EXPECT_EQ(apresSaut.phase, Phase::pauseCourte);
    EXPECT_EQ(apresSaut.rang, 2);
    EXPECT_NEAR(apresSaut.restant, 300, 0.01);

    // Skipping while paused moves the held time instead.
    const V5Pomodoro pauseSautee = enPause.sauter(apres(4000));
    EXPECT_EQ(pauseSautee.debut, kDebut);
    // The held time goes to the end of the first work, 1500, plus a thousandth of a second that
    // puts it past the boundary. The tolerance can be this tight because the value is small; the
    // running case goes through dates near 7e8 seconds, where neighbouring doubles are about 1e-7
    // apart.
    EXPECT_NEAR(*pauseSautee.enPause, 1500.001, 1e-9);
    EXPECT_EQ(pauseSautee.instant(apres(4000)).phase, Phase::pauseCourte);
}

TEST(V5Pomodoro, Gestures)
{
    const V5PomodoroReglage choisi = reglage(V5MethodeDeConcentration::quatreVingtDixVingt, {});
    const std::optional<V5Pomodoro> none;
    EXPECT_EQ(V5Pomodoro::apres(V5PomodoroGeste::demarrer, none, choisi, kDebut),
              (V5Pomodoro{kDebut, choisi, std::nullopt}));
    // A session already running is replaced.
    EXPECT_EQ(V5Pomodoro::apres(V5PomodoroGeste::demarrer, session(), choisi, apres(50)),
              (V5Pomodoro{apres(50), choisi, std::nullopt}));
    // Pausing with no session does not start one.
    EXPECT_EQ(V5Pomodoro::apres(V5PomodoroGeste::pause, none, choisi, kDebut), none);
    EXPECT_EQ(V5Pomodoro::apres(V5PomodoroGeste::pause, session(), choisi, apres(10))->enPause, 10.0);
    EXPECT_EQ(V5Pomodoro::apres(V5PomodoroGeste::arreter, session(), choisi, apres(10)), none);
}

TEST(V5Pomodoro, RemainingTimeText)
{
    // Seconds are rounded up, so 0:00 shows only when nothing is left: 0.2 gives 0:01. The
    // rounding comes before the split into hours, which is why 3599.5 reads 1:00:00 and not 60:00.
    const struct {
        double restant;
        const char* texte;
    } cases[] = {
        {1500, "25:00"},     {0.2, "0:01"},     {59, "0:59"},        {0, "0:00"},
        {3599.5, "1:00:00"}, {5400, "1:30:00"}, {36061, "10:01:01"},
    };
    for (const auto& c : cases) {
        V5PomodoroInstant instant;
        instant.restant = c.restant;
        EXPECT_EQ(instant.texte().toStdString(), c.texte) << c.restant;
    }
}

TEST(V5MethodeDeConcentration, RawValuesAreTheExactCaseNames)
{
    for (const V5MethodeDeConcentration methode : tous) EXPECT_EQ(fromRawValue(rawValue(methode)), methode);
    EXPECT_EQ(rawValue(V5MethodeDeConcentration::cinquanteDeuxDixSept), "cinquanteDeuxDixSept");
    // Case and trailing spaces count: a near miss gives no method.
    for (const char* autre : {"Pomodoro", "POMODORO", "", "perso ", "vingt"})
        EXPECT_FALSE(fromRawValue(autre)) << autre;
}

TEST(V5MethodeDeConcentration, ChimesOfAPhaseChange)
{
    // Builds a change from work into the given phase; the phase being entered is what the
    // expectations below vary.
    const auto vers = [](Phase entree) { return V5TransitionDePhase{Phase::travail, entree, 2}; };
    // These sounds have three rings in the sound catalogue and champagne has two, so a change of
    // ring counts there has to be matched here.
    const std::set<V5SonDeFin> triples = {V5SonDeFin::verre,      V5SonDeFin::heros,  V5SonDeFin::sousMarin,
                                          V5SonDeFin::grenouille, V5SonDeFin::ronron, V5SonDeFin::machineAEcrire,
                                          V5SonDeFin::comptoir};
    for (const V5SonDeFin son : V5SonsDeFin::tous) {
        const std::string nom(V5SonsDeFin::rawValue(son));
        if (son == V5SonDeFin::aucun) {
            for (const Phase p : {Phase::travail, Phase::pauseCourte, Phase::pauseLongue})
                EXPECT_EQ(coups(vers(p), son), 0);
            continue;
        }
        // Entering work or a short break strikes once even for a sound that rings three times;
        // only the long break uses the full count.
        EXPECT_EQ(coups(vers(Phase::travail), son), 1) << nom;
        EXPECT_EQ(coups(vers(Phase::pauseCourte), son), 1) << nom;
        const int attendu = triples.contains(son) ? 3 : son == V5SonDeFin::champagne ? 2 : 1;
        EXPECT_EQ(coups(vers(Phase::pauseLongue), son), attendu) << nom;
    }
}

class V5PomodoroStorage : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the temporary home must be in place before
    // Defaults is constructed, and it is destroyed after it.
    TempHome home;
    Defaults defaults;
};

TEST_F(V5PomodoroStorage, CustomSettingsReadWithDefaultsAndFloors)
{
    // Nothing is stored yet, so these are the defaults of the four settings.
    EXPECT_EQ(lirePerso(defaults), (V5PomodoroReglage{1500, 300, 900, 4}));

    ecrirePerso({10, 5, 30, 0}, defaults);
    // The stored values are read directly, which shows that bounds are applied when writing and
    // not only when reading back: 10 becomes 60 and a count of 0 becomes 1.
    EXPECT_EQ(defaults.numberValue(kClePersoTravail), 60.0);
    EXPECT_EQ(defaults.wholeNumberValue(kClePersoSerie), 1);
    EXPECT_EQ(lirePerso(defaults), (V5PomodoroReglage{60, 20, 60, 1}));

    // Hand-edited values: a key of another kind takes its default; the count reads whole numbers only.
    const struct {
        const char* name;
        // JSON values let a case store any kind: a text, a Boolean, null, an integer or a real. A
        // count of 7.0 is whole and is kept, 7.5 is not and gives the default 4, and 20 is a valid
        // number held at 12.
        nlohmann::json travail, pause, longue, serie;
        V5PomodoroReglage attendu;
    } cases[] = {
        {"texts and Booleans", "1200", true, nullptr, "8", {1500, 300, 900, 4}},
        {"count 7.5", 1200.0, 200.0, 600.0, 7.5, {1200, 200, 600, 4}},
        {"count as a whole real", 1200, 200, 600, 7.0, {1200, 200, 600, 7}},
        {"count 20", 1200, 200, 600, 20, {1200, 200, 600, 12}},
        {"negative", -5, -1, -100, -3, {60, 20, 60, 1}},
    };
    for (const auto& c : cases) {
        // Each case overwrites all four keys, so nothing carries over from the one before.
        defaults.setValue(kClePersoTravail, c.travail);
        defaults.setValue(kClePersoPause, c.pause);
        defaults.setValue(kClePersoLongue, c.longue);
        defaults.setValue(kClePersoSerie, c.serie);
        EXPECT_EQ(lirePerso(defaults), c.attendu) << c.name;
    }
}

TEST_F(V5PomodoroStorage, ChimesAreOffOnlyForFalse)
{
    // With no key stored, chimes are on.
    EXPECT_TRUE(sonActif(defaults));
    const struct {
        nlohmann::json valeur;
        bool actif;
    } cases[] = {{"non", true}, {1, true}, {0, true}, {true, true}, {false, false}};
    // Only the Boolean false turns them off. The number 0 and the text "non" are of another kind
    // and leave them on.
    for (const auto& c : cases) {
        defaults.setValue(kCleSon, c.valeur);
        EXPECT_EQ(sonActif(defaults), c.actif) << c.valeur.dump();
    }
}

TEST_F(V5PomodoroStorage, ChosenMethod)
{
    EXPECT_EQ(lire(defaults), V5MethodeDeConcentration::pomodoro);
    ecrire(V5MethodeDeConcentration::vingtVingtVingt, defaults);
    EXPECT_EQ(defaults.stringValue(kCleMethode), "vingtVingtVingt");
    EXPECT_EQ(lire(defaults), V5MethodeDeConcentration::vingtVingtVingt);
    ecrire(V5MethodeDeConcentration::pomodoro, defaults);
    // Choosing the default method removes the key instead of storing its name, so an absent key
    // and pomodoro mean the same thing.
    EXPECT_FALSE(defaults.contains(kCleMethode));
    // A stored name that matches no method exactly falls back to pomodoro.
    defaults.setString(kCleMethode, "Perso");
    EXPECT_EQ(lire(defaults), V5MethodeDeConcentration::pomodoro);
}

TEST_F(V5PomodoroStorage, SessionsRoundTripAndNoneRemovesOnlyTheSessionKeys)
{
    namespace P = V5PomodoroPersistance;
    EXPECT_FALSE(P::lire(defaults));

    const V5Pomodoro enCours{kDebut, {1200, 300, 900, 3}, std::nullopt};
    const V5Pomodoro enPause{kDebut, {1200, 300, 900, 3}, 612.5};
    // The paused session goes first on purpose: writing the running one after it must erase the
    // held time. In the other order a leftover pause key would go unnoticed.
    for (const V5Pomodoro& s : {enPause, enCours}) {
        P::ecrire(s, defaults);
        EXPECT_EQ(P::lire(defaults), s);
    }
    EXPECT_FALSE(defaults.contains(P::kClePause));
    // The start is stored in Unix seconds, not in the reference seconds that Date works with.
    EXPECT_EQ(defaults.numberValue(P::kCleDebut), UnixSeconds::fromDate(kDebut).value);
    EXPECT_EQ(defaults.wholeNumberValue(P::kCleAvantLaLongue), 3);

    // Settings below their floors are written at them.
    P::ecrire(V5Pomodoro{kDebut, {1, 2, 3, 99}, std::nullopt}, defaults);
    EXPECT_EQ(P::reglage(defaults), (V5PomodoroReglage{60, 20, 60, 12}));

    // A paused session fills all six session keys: the start, the held time and the four settings.
    // A running one has no pause key, and the count below would then be off by one.
    P::ecrire(enPause, defaults);
    ecrirePerso({100, 30, 200, 2}, defaults);
    defaults.setString(kCleMethode, "perso");
    const auto avant = defaults.keys();
    P::ecrire(std::nullopt, defaults);
    EXPECT_EQ(defaults.keys().size(), avant.size() - 6);
    for (const char* cle : {kClePersoTravail, kClePersoPause, kClePersoLongue, kClePersoSerie, kCleMethode})
        EXPECT_TRUE(defaults.contains(cle)) << cle;
    EXPECT_FALSE(P::lire(defaults));

    // A start that is not a number is no session.
    defaults.setString(P::kCleDebut, "hier");
    EXPECT_FALSE(P::lire(defaults));
}

TEST_F(V5PomodoroStorage, HandEditedExtremesReadAndPrintWithoutOverflow)
{
    namespace P = V5PomodoroPersistance;
    // Only the start and the work length are stored, yet the session is read: the start is what
    // makes a session, and missing settings take their defaults.
    defaults.setNumber(P::kCleDebut, -1e300);
    defaults.setNumber(P::kCleTravail, 1e20);
    const std::optional<V5Pomodoro> s = P::lire(defaults);
    ASSERT_TRUE(s);
    const V5PomodoroInstant i = s->instant(Date::fromUnix(1.8e9));
    // About 1e300 seconds divided by series of some 4e20 gives a number far beyond 64 bits.
    // Converting such a double to an integer is undefined in C++, so the series number has to be
    // bounded before the conversion.
    EXPECT_EQ(i.serie, std::numeric_limits<std::int64_t>::max());
    EXPECT_GE(i.restant, 0);
    EXPECT_LE(i.avancement, 1);
    EXPECT_FALSE(i.texte().isEmpty());
    EXPECT_TRUE(i.texte().contains(u':'));

    V5PomodoroInstant long_;
    long_.restant = 1e20;
    // That is 9223372036854775807 seconds, the largest 64-bit signed value: 2562047788015215 x
    // 3600 + 30 x 60 + 7. Both 1e20 and 1e300 are held there.
    EXPECT_EQ(long_.texte().toStdString(), "2562047788015215:30:07");  // the largest whole second
    long_.restant = 1e300;
    EXPECT_EQ(long_.texte().toStdString(), "2562047788015215:30:07");

    // Every work phase lasts 1e20 s: the session is in its first one.
    const V5Pomodoro longue{kDebut, {1e20, 300, 900, 4}, std::nullopt};
    // Doubles near 1e20 are 16384 apart, so taking 10 seconds off changes nothing; the reading
    // still has to be the first work phase and its text still has to print.
    const V5PomodoroInstant lu = longue.instant(apres(10));
    EXPECT_EQ(lu.phase, Phase::travail);
    EXPECT_EQ(lu.serie, 1);
    EXPECT_FALSE(lu.texte().isEmpty());
}

}  // namespace
