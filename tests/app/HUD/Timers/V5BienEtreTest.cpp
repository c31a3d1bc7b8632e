// The eye-rest rhythm: readings through a cycle, its text, the floors of its settings and the four gestures.

#include "V5BienEtre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The tested offsets from this instant are multiples of half a second, which a double still holds
// exactly beside 7e8, so the 1e-9 tolerances below only have to absorb the arithmetic of the code
// under test.
constexpr Date kDebut{700'000'000.0};

Date apres(double secondes) { return Date(kDebut.secondsSinceReference() + secondes); }

const V5BienEtre kStandard{kDebut, {}, std::nullopt};

TEST(V5BienEtre, ReadingsThroughTheCycle)
{
    // With the default settings a cycle lasts 1200 + 20 = 1220 s. At 1219.5 the break has run 19.5
    // of its 20 s, hence 0.975, and the half second left is shown rounded up as "1 s". The count
    // includes the break in progress: 2 * 1220 + 1200 is the start of the third. NaN settings fall
    // to the same floors as too small ones, so 62 is 2 s into a 5 s break.
    const struct {
        const char* name;
        V5BienEtreReglage reglage;
        double a;
        V5BienEtreInstant attendu;
        const char* texte;
    } cases[] = {
        {"start", {}, 0, {false, 1200, 0, 0}, "20:00"},
        {"half the interval", {}, 600, {false, 600, 0.5, 0}, "10:00"},
        {"break begins", {}, 1200, {true, 20, 0, 1}, "20 s"},
        {"half a second of break left", {}, 1219.5, {true, 0.5, 0.975, 1}, "1 s"},
        {"next interval", {}, 1220, {false, 1200, 0, 1}, "20:00"},
        {"third break", {}, 2 * 1220 + 1200, {true, 20, 0, 3}, "20 s"},
        {"before the start", {}, -500, {false, 1200, 0, 0}, "20:00"},
        // 10 s and 1 s behave as 60 s and 5 s.
        {"floored interval", {10, 1}, 60, {true, 5, 0, 1}, "5 s"},
        {"floored cycle", {10, 1}, 65, {false, 60, 0, 1}, "1:00"},
        {"NaN settings", {NAN, NAN}, 62, {true, 3, 0.4, 1}, "3 s"},
    };
    for (const auto& c : cases) {
        const V5BienEtre rythme{kDebut, c.reglage, std::nullopt};
        const V5BienEtreInstant i = rythme.instant(apres(c.a));
        EXPECT_EQ(i.enPause, c.attendu.enPause) << c.name;
        EXPECT_NEAR(i.restant, c.attendu.restant, 1e-9) << c.name;
        EXPECT_NEAR(i.avancement, c.attendu.avancement, 1e-9) << c.name;
        EXPECT_EQ(i.pausesProposees, c.attendu.pausesProposees) << c.name;
        EXPECT_EQ(i.texte().toStdString(), c.texte) << c.name;
    }
}

TEST(V5BienEtre, HeldRhythmAndFarAwayStart)
{
    const V5BienEtre tenu{kDebut, {}, 1210};
    for (const double a : {0.0, 99999.0}) EXPECT_EQ(tenu.instant(apres(a)), tenu.instant(apres(5))) << a;

    // The elapsed time divided by the cycle is far beyond a 64-bit integer, so the count has to be
    // capped before it is converted.
    const V5BienEtre lointain{Date::fromUnix(-1e300), {}, std::nullopt};
    const V5BienEtreInstant i = lointain.instant(kDebut);
    EXPECT_GE(i.pausesProposees, std::numeric_limits<std::int64_t>::max() - 1);
    EXPECT_GE(i.restant, 0);
    EXPECT_FALSE(i.texte().isEmpty());
}

TEST(V5BienEtre, Text)
{
    // Rounding up comes before the choice of form: 59.2 becomes 60 and reads "1:00". Minutes do
    // not roll over into hours, so 3700 s is 61:40.
    const struct {
        double restant;
        const char* texte;
    } cases[] = {{20, "20 s"}, {0, "0 s"}, {59, "59 s"}, {59.2, "1:00"}, {1200, "20:00"}, {3700, "61:40"}};
    for (const auto& c : cases) {
        V5BienEtreInstant i;
        i.restant = c.restant;
        EXPECT_EQ(i.texte().toStdString(), c.texte) << c.restant;
    }
}

TEST(V5BienEtre, Gestures)
{
    using G = V5BienEtreGeste;
    const std::optional<V5BienEtre> aucun;
    for (const G geste : {G::pauseMaintenant, G::repartir, G::arreter})
        EXPECT_EQ(V5BienEtre::apres(geste, aucun, kDebut), aucun) << int(geste);

    const std::optional<V5BienEtre> demarre = V5BienEtre::apres(G::demarrer, aucun, kDebut);
    EXPECT_EQ(demarre, kStandard);
    // Starting replaces a running rhythm whole: its settings go back to the defaults and its held
    // time is dropped.
    EXPECT_EQ(V5BienEtre::apres(G::demarrer, V5BienEtre{apres(-90), {300, 30}, 4}, kDebut), kStandard);

    // Taking the break now: a break with the full break left, one offered.
    const std::optional<V5BienEtre> pause = V5BienEtre::apres(G::pauseMaintenant, kStandard, apres(300));
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->instant(apres(300)), (V5BienEtreInstant{true, 20, 0, 1}));
    const std::optional<V5BienEtre> pausePlancher =
        V5BienEtre::apres(G::pauseMaintenant, V5BienEtre{kDebut, {10, 1}, std::nullopt}, apres(7));
    EXPECT_EQ(pausePlancher->instant(apres(7)), (V5BienEtreInstant{true, 5, 0, 1}));
    // The floors apply when the rhythm is read. The settings themselves keep the values they were
    // given.
    EXPECT_EQ(pausePlancher->reglage, (V5BienEtreReglage{10, 1}));

    // Starting the interval again counts from 0.
    const std::optional<V5BienEtre> reparti = V5BienEtre::apres(G::repartir, kStandard, apres(5000));
    EXPECT_EQ(reparti->instant(apres(5000)), (V5BienEtreInstant{false, 1200, 0, 0}));
    EXPECT_EQ(V5BienEtre::apres(G::arreter, kStandard, kDebut), aucun);
}

}  // namespace
