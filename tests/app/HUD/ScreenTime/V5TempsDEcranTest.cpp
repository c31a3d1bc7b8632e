// Screen time of a period from its activations, sleeps and absences: the cut at the period's start, merged breaks,
// ties by name in code-point order, empty periods, the duration text, and the activations' stored form.

#include "V5TempsDEcran.h"

#include "Json/Json.h"
#include "LocalTime.h"

#include <gtest/gtest.h>

namespace {

// An ordinary day in a fixed zone: 10 June 2026, Europe/Paris.
class V5TempsDEcranTest : public testing::Test {
protected:
    // Being a fixture member, the zone is set before a test body runs and given back after it, so
    // h() and veille() turn hours into dates under Europe/Paris whatever the machine's own zone.
    ScopedTimeZone zone{"Europe/Paris"};
    static Date h(int heure, int minute = 0) { return localDate(2026, 6, 10, heure, minute); }
    static Date veille(int heure, int minute = 0) { return localDate(2026, 6, 9, heure, minute); }
    // The name is derived from the identifier, so ordering by name and ordering by identifier
    // agree here. Tests where the two must differ build their activations by hand.
    static V5Activation act(const char* id, Date a) { return {id, std::string("Nom ") + id, a}; }
    static V5Intervalle entre(Date debut, Date fin) { return {debut, fin}; }
};

// Keeps the ranking, so comparing two of these lists checks which applications are present and in
// what order.
std::vector<std::string> noms(const V5JourneeDEcran& j)
{
    std::vector<std::string> n;
    for (const V5PartDApp& p : j.apps) n.push_back(p.identifiant);
    return n;
}

}  // namespace

TEST_F(V5TempsDEcranTest, MorningWithOneSleep)
{
    // Each activation lasts until the next one, the last until the period's end. a holds 8:00 to
    // 9:00 and 9:30 to 12:00, 3600 + 9000 = 12600 s; b holds 9:00 to 9:30 less ten minutes of
    // sleep, 1800 - 600 = 1200 s. The time from midnight to the first activation belongs to
    // nobody.
    const auto j = V5TempsDEcran::journee({act("a", h(8)), act("b", h(9)), act("a", h(9, 30))},
                                          {entre(h(9, 10), h(9, 20))}, {}, h(0), h(12));
    ASSERT_EQ(j.apps.size(), 2u);
    // Exact equality on the share holds because it is the same division of the same two numbers.
    EXPECT_EQ(j.apps[0], (V5PartDApp{"a", "Nom a", 12'600, 12'600.0 / 13'800}));
    EXPECT_EQ(j.apps[1], (V5PartDApp{"b", "Nom b", 1'200, 1'200.0 / 13'800}));
    EXPECT_NEAR(j.apps[0].part, 0.913, 0.001);
    EXPECT_NEAR(j.apps[1].part, 0.087, 0.001);
    EXPECT_EQ(j.total, 13'800);
    // Three activations make two changes: the first one switches from nothing.
    EXPECT_EQ(j.changements, 2);
}

TEST_F(V5TempsDEcranTest, PeriodsAndTheirBreaks)
{
    struct Cas {
        const char* nom;
        // Any order is accepted, but for equal instants the list order decides: with a then b both
        // at 9:00, b takes the hour and a keeps a span of zero.
        std::vector<V5Activation> activations;
        // Both kinds of break are united before being taken off. Sleep from 10:00 to 10:30 and
        // absence from 10:20 to 10:40 remove 2400 s, not 1800 + 1200 = 3000 s.
        std::vector<V5Intervalle> sommeils, absences;
        // The bounds may be reversed: a start after the end gives the empty day, not a negative
        // time.
        Date depuis, jusqua;
        // Changes are counted apart from time. A period wholly asleep lists no application and has
        // a total of 0, yet keeps its two changes, while an application with a zero span stays
        // listed as long as the total is not zero.
        V5JourneeDEcran attendue;
    };
    // In the first case x, opened at 23:00 the evening before, counts only from midnight: 3600 s,
    // the same as y from 1:00 to 2:00. The tie puts x first by name, although y comes first in the
    // input. The cut activation is not a change, which leaves one.
    const std::vector<Cas> cas{
        {"appFromTheDayBeforeCutAtMidnightTiesListedByName",
         {act("y", h(1)), act("x", veille(23))},
         {},
         {},
         h(0),
         h(2),
         {{{"x", "Nom x", 3600, 0.5}, {"y", "Nom y", 3600, 0.5}}, 7200, 1}},
        {"sleepAndAbsenceOverlapInsideOneSpanCountOnce",
         {act("a", h(9))},
         {entre(h(10), h(10, 30))},
         {entre(h(10, 20), h(10, 40))},
         h(9),
         h(11),
         {{{"a", "Nom a", 7200 - 2400, 1}}, 7200 - 2400, 0}},
        {"touchingSleepsMergeIntoOne",
         {act("a", h(9))},
         {entre(h(10, 10), h(10, 20)), entre(h(10), h(10, 10))},
         {},
         h(9),
         h(11),
         {{{"a", "Nom a", 7200 - 1200, 1}}, 7200 - 1200, 0}},
        {"breaksReachingOutsideThePeriodCountOnlyInside",
         {act("a", h(8)), act("b", h(10))},
         {entre(veille(22), h(8, 30))},
         {entre(h(11), h(14))},
         h(8),
         h(12),
         {{{"a", "Nom a", 5400, 0.6}, {"b", "Nom b", 3600, 0.4}}, 9000, 1}},
        {"breakOutsideEverySpanRemovesNothing",
         {act("a", h(8))},
         {entre(h(6), h(7))},
         {entre(h(13), h(14))},
         h(0),
         h(12),
         {{{"a", "Nom a", 4 * 3600, 1}}, 4 * 3600, 0}},
        {"sameInstantSwitchIsAChangeWithZeroSpanListedLast",
         {act("a", h(9)), act("b", h(9)), act("c", h(10))},
         {},
         {},
         h(0),
         h(11),
         {{{"b", "Nom b", 3600, 0.5}, {"c", "Nom c", 3600, 0.5}, {"a", "Nom a", 0, 0}}, 7200, 2}},
        {"sameInstantSwitchKeepsTimeFromAnotherSpan",
         {act("a", h(8)), act("b", h(9)), act("a", h(9)), act("b", h(9, 30))},
         {},
         {},
         h(8),
         h(10),
         {{{"a", "Nom a", 5400, 0.75}, {"b", "Nom b", 1800, 0.25}}, 7200, 3}},
        {"aDaySpentAsleepKeepsItsChanges",
         {act("a", h(8)), act("b", h(9)), act("a", h(10))},
         {entre(h(0), h(12))},
         {},
         h(0),
         h(12),
         {{}, 0, 2}},
        {"activationsAllAfterTheEnd", {act("a", h(13))}, {}, {}, h(0), h(12), V5JourneeDEcran::vide},
        {"startAfterTheEnd", {act("a", h(8))}, {}, {}, h(12), h(11), V5JourneeDEcran::vide},
        {"noActivation", {}, {entre(h(1), h(2))}, {}, h(0), h(12), V5JourneeDEcran::vide},
        {"lastActivationBeforeTheStartHoldsTheAwakePeriod",
         {act("a", veille(10)), act("b", veille(20))},
         {entre(h(1), h(3))},
         {},
         h(0),
         h(6),
         {{{"b", "Nom b", 4 * 3600, 1}}, 4 * 3600, 0}},
        {"unsortedActivationsAreSortedFirst",
         {act("b", h(10)), act("a", h(9))},
         {},
         {},
         h(9),
         h(12),
         {{{"b", "Nom b", 7200, 2.0 / 3}, {"a", "Nom a", 3600, 1.0 / 3}}, 3 * 3600, 1}},
    };
    for (const Cas& c : cas) {
        const auto j = V5TempsDEcran::journee(c.activations, c.sommeils, c.absences, c.depuis, c.jusqua);
        EXPECT_EQ(noms(j), noms(c.attendue)) << c.nom;
        EXPECT_EQ(j.total, c.attendue.total) << c.nom;
        EXPECT_EQ(j.changements, c.attendue.changements) << c.nom;
        // Guards the indexing below. Being an assertion, it also ends the whole test, so later
        // cases do not run after a size mismatch.
        ASSERT_EQ(j.apps.size(), c.attendue.apps.size()) << c.nom;
        for (std::size_t i = 0; i < j.apps.size(); ++i) {
            EXPECT_EQ(j.apps[i].nom, c.attendue.apps[i].nom) << c.nom;
            EXPECT_EQ(j.apps[i].duree, c.attendue.apps[i].duree) << c.nom;
            // Shares such as 2.0 / 3 may differ in the last bit according to how they were
            // computed, hence the tolerance.
            EXPECT_NEAR(j.apps[i].part, c.attendue.apps[i].part, 1e-12) << c.nom;
        }
    }
}

TEST_F(V5TempsDEcranTest, TheLatestNameOfAnApplicationIsKept)
{
    // a adds up 8:00 to 9:00 and 10:00 to 11:00 under two names. Time is grouped by identifier, so
    // it makes one entry of 7200 s, ranked before b.
    const auto j =
        V5TempsDEcran::journee({{"a", "Ancien", h(8)}, {"b", "B", h(9)}, {"a", "Nouveau", h(10)}}, {}, {}, h(8), h(11));
    ASSERT_EQ(j.apps.size(), 2u);
    EXPECT_EQ(j.apps[0].nom, "Nouveau");
}

TEST_F(V5TempsDEcranTest, NameTiesFollowCodePointsNotUtf16Units)
{
    // U+FF3A sorts before U+1D400 by code point; in UTF-16 the surrogate 0xD835 comes before 0xFF3A.
    const std::string pleineChasse = "\uFF3A";
    const std::string mathematique = "\U0001D400";
    // Both hold exactly one hour, so only the name can rank them. The one expected last is
    // activated first, which keeps activation order from giving the right answer by accident.
    const auto j = V5TempsDEcran::journee({{"m", mathematique, h(8)}, {"p", pleineChasse, h(9)}}, {}, {}, h(8), h(10));
    ASSERT_EQ(j.apps.size(), 2u);
    EXPECT_EQ(j.apps[0].nom, pleineChasse);
    EXPECT_EQ(j.apps[1].nom, mathematique);
}

TEST_F(V5TempsDEcranTest, CutAtTheStartOfThePeriod)
{
    // Out of time order on purpose, so that "last in the list" and "latest in time" name different
    // entries.
    const std::vector<V5Activation> liste{act("b", h(9)), act("a", h(8)), act("c", h(10)), act("d", h(7))};
    EXPECT_EQ(V5TempsDEcran::coupees(liste, kDistantPast), liste);
    EXPECT_EQ(V5TempsDEcran::coupees(liste, Date(kDistantPast.secondsSinceReference() - 1)), liste);
    // The last one before the start in list order (d), not the latest in time (b).
    EXPECT_EQ(V5TempsDEcran::coupees(liste, h(9, 30)),
              (std::vector<V5Activation>{{"d", "Nom d", h(9, 30)}, act("c", h(10))}));
    // An activation exactly at the start is kept as it is. Only those strictly before it are
    // folded into the one moved to the start.
    EXPECT_EQ(V5TempsDEcran::coupees(liste, h(9)),
              (std::vector<V5Activation>{{"d", "Nom d", h(9)}, act("b", h(9)), act("c", h(10))}));
}

TEST_F(V5TempsDEcranTest, MergeAndAwakeTime)
{
    // The input is sorted first; 2:00 to 2:30 extends the interval it touches, and 1:10 to 1:20
    // vanishes inside 1:00 to 2:00.
    EXPECT_EQ(V5TempsDEcran::fusionner(
                  {entre(h(3), h(4)), entre(h(1), h(2)), entre(h(2), h(2, 30)), entre(h(1, 10), h(1, 20))}),
              (std::vector<V5Intervalle>{entre(h(1), h(2, 30)), entre(h(3), h(4))}));
    EXPECT_TRUE(V5TempsDEcran::fusionner({}).empty());

    const V5Intervalle span = entre(h(10), h(11));
    EXPECT_EQ(V5TempsDEcran::eveille(span, {}), 3600);
    EXPECT_EQ(V5TempsDEcran::eveille(span, {entre(h(9), h(12))}), 0);
    // Only the parts inside the span count: 10:00 to 10:15 and 10:45 to 11:00 take 900 s each from
    // 3600.
    EXPECT_EQ(V5TempsDEcran::eveille(span, {entre(h(9), h(10, 15)), entre(h(10, 45), h(12))}), 1800);
    EXPECT_EQ(V5TempsDEcran::eveille(span, {entre(h(11), h(12))}), 3600);  // only touches
    // Ends given in reverse yield no awake time rather than a negative one.
    EXPECT_EQ(V5TempsDEcran::eveille(V5Intervalle::de(h(11), h(10)), {}), 0);

    // Ends are inclusive: intervals sharing one instant meet, and their intersection is an
    // interval of zero length. Only a real gap gives no intersection.
    EXPECT_TRUE(span.rencontre(entre(h(11), h(12))));
    EXPECT_FALSE(span.rencontre(entre(h(11, 1), h(12))));
    EXPECT_EQ(span.intersection(entre(h(11), h(12))), entre(h(11), h(11)));
    EXPECT_EQ(span.intersection(entre(h(12), h(13))), std::nullopt);
}

TEST(V5TempsDEcran, DurationText)
{
    // Minutes are cut, never rounded up: 45296 s is 12 h and 2096 s, so 34 min with 56 s dropped.
    // From one hour on, minutes take two digits, and hours run past 24 without turning into days.
    const std::vector<std::pair<double, const char*>> cas{
        {59.9, "0 min"},     {3'599, "59 min"}, {3'600, "1 h 00"}, {3'900, "1 h 05"},
        {45'296, "12 h 34"}, {-30, "0 min"},    {0, "0 min"},      {360'000, "100 h 00"},
    };
    for (const auto& [secondes, texte] : cas) EXPECT_EQ(V5TempsDEcran::duree(secondes), QString(texte)) << secondes;
}

TEST(V5TempsDEcran, ActivationsStoredForm)
{
    // A fractional date and a negative one, before the reference instant, must both come back
    // exactly; .25 has an exact binary form.
    const std::vector<V5Activation> liste{{"org.example.Editeur.desktop", "Éditeur « texte »", Date(803'000'000.25)},
                                          {"firefox.desktop", "firefox.desktop", Date(-5)}};
    const auto texte = StrictJson::encode(liste);
    ASSERT_TRUE(texte);
    EXPECT_EQ(StrictJson::decode<std::vector<V5Activation>>(*texte), liste);
    EXPECT_EQ(StrictJson::decode<V5Activation>(R"({"identifiant":"a","nom":"A","a":10})"),
              (V5Activation{"a", "A", Date(10)}));

    // One bad entry refuses the whole list, as in the last text, where the first entry is sound. A
    // date written as text is not converted.
    for (const char* fautif : {R"([{"identifiant":"a","nom":"A"}])", R"([{"identifiant":"a","nom":"A","a":"10"}])",
                               R"([{"identifiant":"a","a":10}])", R"([{"identifiant":"a","nom":"A","a":10},
                               {"identifiant":"b","nom":"B"}])"})
        EXPECT_FALSE(StrictJson::decode<std::vector<V5Activation>>(fautif)) << fautif;
}
