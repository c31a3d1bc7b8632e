// The alert detector stepped through time: persistence, the band between calm and critical, retirement after calm,
// ordering of candidates, silences that end, get worse or are lifted by calm, and the dismissal counts.

#include "V5DetecteurDAlerte.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Sujet = V5DetecteurDAlerte::Sujet;

// An arbitrary fixed origin: instants in these tests are seconds after it, so no result depends on
// the real clock.
const Date kDebut = Date::fromUnix(1'700'000'000);
Date at(double seconds) { return Date(kDebut.secondsSinceReference() + seconds); }

// The three conditions a subject can report. The band is neither critical nor calm: it can't start
// an episode, yet it doesn't count towards the calm that ends one.
enum class Etat { critique, bande, calme };

// Only Etat::calme sets the calm flag; the band is a warning severity with that flag off. The
// title is the key in capitals, which is why tests expect "B" among the others for the key "b". By
// default a subject must last 60 s and is at level 0.
Sujet sujet(const QString& cle, Etat etat, double duree = 60, std::int64_t palier = 0)
{
    return Sujet{.cle = cle,
                 .titre = cle.toUpper(),
                 .valeur = QStringLiteral(u"95\u202F%"),
                 .severite = etat == Etat::critique ? V5Status::critical
                             : etat == Etat::bande  ? V5Status::warning
                                                    : V5Status::ok,
                 .destination = OrvanelModule::processes,
                 .cause = QStringLiteral("Cause de ") + cle,
                 .calme = etat == Etat::calme,
                 .duree = duree,
                 .palier = palier};
}

// Folds "no alert" and "which alert" into one value, so a single comparison fails cleanly when
// nothing is shown, without dereferencing an empty optional.
std::optional<QString> cleDe(const std::optional<V5HudAlerte>& alerte)
{
    if (!alerte) return std::nullopt;
    return alerte->cle;
}

// Dismissals take a zone because one of the durations ends at a local time of day. The silences
// used in this file are counted in seconds or open-ended, so the zone doesn't change their
// results.
const QTimeZone kParis("Europe/Paris");

}  // namespace

TEST(V5DetecteurDAlerte, BuildsTheAlertFromTheFirstCandidate)
{
    V5DetecteurDAlerte d;
    std::vector<Sujet> sujets{sujet("a", Etat::critique, 10), sujet("b", Etat::critique, 10)};
    // The first evaluation only records the onsets at 0. With a persistence of 10 s, both subjects
    // become candidates at exactly 10.
    d.evaluer(sujets, at(0));
    const auto alerte = d.evaluer(sujets, at(10));
    // The first candidate supplies the alert, with its title and value joined into the measure;
    // the second appears by title alone in autres. releveA is the instant of the evaluation, not
    // that of the onset.
    const V5HudAlerte attendue{.cause = "Cause de a",
                               .mesure = QStringLiteral(u"A 95\u202F%"),
                               .fraicheur = QStringLiteral(u"relevé à l\u2019instant"),
                               .destination = OrvanelModule::processes,
                               .severite = V5Status::critical,
                               .cle = QString("a"),
                               .releveA = at(10),
                               .autres = {"B"}};
    EXPECT_EQ(alerte, attendue);
    EXPECT_EQ(d.enCours, QString("a"));
    // Every candidate is remembered by key, not just the one in front, because a dismissal
    // silences them all.
    EXPECT_EQ(d.montres, (std::vector<QString>{"a", "b"}));
}

// Each case: the subject's state at successive instants, and which of those evaluations show it.
struct Pas {
    // Seconds after kDebut. The detector has no timer of its own: state moves only at these
    // evaluations.
    double t;
    Etat etat;
    // Whether the evaluation at t returns an alert.
    bool montre;
};
struct CasDePersistance {
    // Also becomes the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* nom;
    std::vector<Pas> pas;
};

class PersistanceTest : public testing::TestWithParam<CasDePersistance> {};

TEST_P(PersistanceTest, ShowsOnlyOnceTheEpisodeHasLastedItsPersistence)
{
    // Each case gets a new detector, so no onset carries over from one to the next.
    V5DetecteurDAlerte d;
    for (const Pas& p : GetParam().pas) {
        const auto alerte = d.evaluer({sujet("a", p.etat, 60)}, at(p.t));
        EXPECT_EQ(alerte.has_value(), p.montre) << "t = " << p.t;
    }
}

// Worked through with the 60 s persistence: a band at 10 drops the onset, so critical at 20 starts
// again and shows at 80. Calm seen from 10 to 39.9 lasts 29.9 s, so the onset of 0 survives and
// the alert shows at 60. Calm still seen at 40 has lasted 30 s and ends the episode; the new onset
// at 41 shows at 101. In the third case critical at 40 breaks the run, as only a calm evaluation
// can complete it.
INSTANTIATE_TEST_SUITE_P(V5DetecteurDAlerte, PersistanceTest,
                         testing::Values(CasDePersistance{"notAtFiftyNineNineButAtSixty",
                                                          {{0, Etat::critique, false},
                                                           {59.9, Etat::critique, false},
                                                           {60, Etat::critique, true}}},
                                         CasDePersistance{"bandDipBeforeShowingRestartsTheWait",
                                                          {{0, Etat::critique, false},
                                                           {10, Etat::bande, false},
                                                           {20, Etat::critique, false},
                                                           {70, Etat::critique, false},
                                                           {80, Etat::critique, true}}},
                                         CasDePersistance{"calmDipUnderThirtySecondsKeepsTheOnset",
                                                          {{0, Etat::critique, false},
                                                           {10, Etat::calme, false},
                                                           {39.9, Etat::calme, false},
                                                           {40, Etat::critique, false},
                                                           {60, Etat::critique, true}}},
                                         CasDePersistance{"calmDipOfThirtySecondsEndsTheEpisode",
                                                          {{0, Etat::critique, false},
                                                           {10, Etat::calme, false},
                                                           {40, Etat::calme, false},
                                                           {41, Etat::critique, false},
                                                           {100, Etat::critique, false},
                                                           {101, Etat::critique, true}}}),
                         [](const testing::TestParamInfo<CasDePersistance>& info) {
                             return std::string(info.param.nom);
                         });

TEST(V5DetecteurDAlerte, AShownSubjectStaysAsWarningInTheBandAndRetiresAfterThirtySecondsOfCalm)
{
    V5DetecteurDAlerte d;
    // Only a's state varies; b is critical throughout, waiting to take over.
    const auto evaluer = [&](Etat a, double t) {
        return d.evaluer({sujet("a", a, 10), sujet("b", Etat::critique, 10)}, at(t));
    };
    // b is left out here, so a's onset is 0 and b's is 10, the first time it is seen.
    d.evaluer({sujet("a", Etat::critique, 10)}, at(0));
    EXPECT_EQ(cleDe(evaluer(Etat::critique, 10)), QString("a"));  // b's onset is 10: not yet a candidate

    // Before being shown, a dip into the band would have dropped a's onset; once shown, a stays
    // and keeps its place, with its severity lowered to warning. b, critical for 15 s, has passed
    // its 10 s and joins the others.
    const auto dansLaBande = evaluer(Etat::bande, 25);
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(dansLaBande);
    EXPECT_EQ(dansLaBande->cle, QString("a"));
    EXPECT_EQ(dansLaBande->severite, V5Status::warning);
    EXPECT_EQ(dansLaBande->autres, QStringList{"B"});

    // Starts a's calm run at 30. At 59.9 it has lasted 29.9 s, which is not enough to retire it.
    EXPECT_EQ(cleDe(evaluer(Etat::calme, 30)), QString("a"));
    EXPECT_EQ(cleDe(evaluer(Etat::calme, 59.9)), QString("a"));
    // Exactly 30 s of unbroken calm: a retires and b shows at the same evaluation, without a new wait.
    const auto apres = evaluer(Etat::calme, 60);
    // b has been a candidate since 20, its onset of 10 plus 10 s, so it has no wait left to serve.
    EXPECT_EQ(cleDe(apres), QString("b"));
    EXPECT_TRUE(apres->autres.isEmpty());
    EXPECT_EQ(d.montres, std::vector<QString>{"b"});
}

TEST(V5DetecteurDAlerte, OrdersCandidatesByOnsetAndKeepsListOrderOnTies)
{
    struct Cas {
        const char* nom;
        // When each subject first appears in the list, which makes it that subject's onset.
        double debutA, debutB;
        std::vector<QString> liste;
        QString premier;
        QString autre;
    };
    const std::vector<Cas> cas{
        {"tieInListOrder", 0, 0, {"a", "b"}, "a", "B"},
        {"tieInReversedListOrder", 0, 0, {"b", "a"}, "b", "A"},
        {"earlierOnsetFirstWhateverTheList", 5, 0, {"a", "b"}, "b", "A"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        V5DetecteurDAlerte d;
        const auto liste = [&](double t) {
            std::vector<Sujet> sujets;
            // A subject is withheld until its start; from then on it is critical, in the order the
            // case gives.
            for (const QString& cle : c.liste)
                if (t >= (cle == "a" ? c.debutA : c.debutB)) sujets.push_back(sujet(cle, Etat::critique, 10));
            return sujets;
        };
        // The evaluations at 0 and 5 fix the onsets, and by 20 both subjects have lasted their 10
        // s, the later one 15 s. The order is therefore decided by onset and list position, not by
        // one of them still waiting.
        for (double t : {0.0, 5.0, 20.0}) d.evaluer(liste(t), at(t));
        const auto alerte = d.evaluer(liste(21), at(21));
        ASSERT_TRUE(alerte);
        EXPECT_EQ(alerte->cle, c.premier);
        EXPECT_EQ(alerte->autres, QStringList{c.autre});
    }
}

TEST(V5DetecteurDAlerte, ASilenceEndingExactlyNowShowsAtOnce)
{
    V5DetecteurDAlerte d;
    const std::vector<Sujet> a{sujet("a", Etat::critique, 60)};
    d.evaluer(a, at(0));
    ASSERT_TRUE(d.evaluer(a, at(60)));
    // One hour from the dismissal at 60: 60 + 3600 = 3660.
    d.ecarter(V5DureeDeSilence::uneHeure, at(60), kParis, true);
    EXPECT_EQ(d.muetJusqua.at("a"), at(3660));
    EXPECT_FALSE(d.evaluer(a, at(61)));
    EXPECT_FALSE(d.evaluer(a, at(3659.9)));
    // The end instant is already outside the silence. The onset of 0 was kept throughout, so the
    // 60 s persistence is not served a second time.
    EXPECT_EQ(cleDe(d.evaluer(a, at(3660))), QString("a"));
}

TEST(V5DetecteurDAlerte, AWorseLevelForThirtySecondsLiftsTheSilence)
{
    // Each case: the levels reported at 100, 129, 130, 159 and 160 s after a level-0 subject was silenced for 1 h
    // at 10 s, and the first of those instants at which it shows again (0: never).
    struct Cas {
        const char* nom;
        std::vector<std::int64_t> paliers;
        // 0 stands for "never shown again", which works because no instant in the list is 0.
        double revient;
    };
    const std::vector<double> instants{100, 129, 130, 159, 160};
    // A worse level must hold for 30 s without a break. From 100 it is reached at 130. In the
    // second case the drop to 0 at 129 ends the run, a new one starts at 130, has lasted 29 s at
    // 159 and lifts the silence at 160.
    const std::vector<Cas> cas{
        {"heldForThirtySeconds", {1, 1, 1, 1, 1}, 130},
        {"dropAtTwentyNineRestartsTheWait", {1, 0, 1, 1, 1}, 160},
        {"sameLevelNeverLifts", {0, 0, 0, 0, 0}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        V5DetecteurDAlerte d;
        d.evaluer({sujet("a", Etat::critique, 10)}, at(0));
        ASSERT_TRUE(d.evaluer({sujet("a", Etat::critique, 10)}, at(10)));
        // No duration given means the suggested one, an hour for a first dismissal. It would end
        // at 3610, well after the last instant, so only the level can bring the alert back here.
        d.ecarter(std::nullopt, at(10), kParis, true);
        // The level at the moment of dismissal is stored; later levels are judged worse against
        // it.
        EXPECT_EQ(d.palierMuet.at("a"), 0);
        double revient = 0;
        for (std::size_t i = 0; i < instants.size(); ++i) {
            const auto alerte = d.evaluer({sujet("a", Etat::critique, 10, c.paliers[i])}, at(instants[i]));
            if (alerte && revient == 0) revient = instants[i];
        }
        EXPECT_EQ(revient, c.revient);
        // Lifting erases the silence's entry; it is not merely passed over.
        EXPECT_EQ(d.muetJusqua.contains("a"), c.revient == 0);
    }
}

TEST(V5DetecteurDAlerte, CalmLiftsAnOpenEndedSilenceButNotADatedOne)
{
    struct Cas {
        V5DureeDeSilence duree;
        bool leveeApresLeCalme;
    };
    for (const Cas& c : {Cas{V5DureeDeSilence::tantQueCaDure, true}, Cas{V5DureeDeSilence::quatreHeures, false}}) {
        SCOPED_TRACE(V5DureesDeSilence::toString(c.duree).toStdString());
        V5DetecteurDAlerte d;
        // With a persistence of 0 the alert shows at the first evaluation, so there is something
        // to dismiss.
        d.evaluer({sujet("a", Etat::critique, 0)}, at(0));
        d.ecarter(c.duree, at(0), kParis, true);
        // The calm run starts at 1, so the 300 s that lift a silence are complete at 301, ten
        // times the calm that retires a shown alert. The four-hour silence would run to 14400 and
        // must outlast it.
        d.evaluer({sujet("a", Etat::calme)}, at(1));
        d.evaluer({sujet("a", Etat::calme)}, at(300.9));
        EXPECT_TRUE(d.muetJusqua.contains("a"));  // 299.9 s of calm
        d.evaluer({sujet("a", Etat::calme)}, at(301));
        // The stored level goes with the silence; a level left behind would have nothing to be
        // compared for.
        EXPECT_EQ(!d.muetJusqua.contains("a"), c.leveeApresLeCalme);
        EXPECT_EQ(!d.palierMuet.contains("a"), c.leveeApresLeCalme);
        EXPECT_FALSE(d.renvois.contains("a"));  // counts are forgotten either way
    }
}

TEST(V5DetecteurDAlerte, SuggestionsLengthenWithCountedDismissalsAndResetAfterCalm)
{
    V5DetecteurDAlerte d;
    const std::vector<Sujet> a{sujet("a", Etat::critique, 0)};
    // With nothing shown and nothing counted, the shortest duration is suggested.
    EXPECT_EQ(d.dureeSuggeree(), V5DureeDeSilence::uneHeure);

    ASSERT_TRUE(d.evaluer(a, at(0)));
    EXPECT_EQ(d.dureeSuggeree(), V5DureeDeSilence::uneHeure);
    d.ecarter(std::nullopt, at(0), kParis, true);
    EXPECT_EQ(d.muetJusqua.at("a"), at(3600));
    // After a dismissal no alert is shown, so the suggestion has to be asked for by key; without a
    // key it concerns the shown alert.
    EXPECT_EQ(d.dureeSuggeree("a"), V5DureeDeSilence::quatreHeures);

    // 3600 is exactly where the first silence ends, so the alert is back at once. Its count of 1
    // now suggests four hours, which end at 18000.
    ASSERT_TRUE(d.evaluer(a, at(3600)));
    EXPECT_EQ(d.dureeSuggeree(), V5DureeDeSilence::quatreHeures);
    d.ecarter(std::nullopt, at(3600), kParis, true);
    EXPECT_EQ(d.muetJusqua.at("a"), at(3600 + 14400));
    EXPECT_EQ(d.dureeSuggeree("a"), V5DureeDeSilence::tantQueCaDure);

    ASSERT_TRUE(d.evaluer(a, at(18000)));
    d.ecarter(std::nullopt, at(18000), kParis, true);
    // The third dismissal takes the open-ended choice, held as a very distant date instead of an
    // empty value.
    EXPECT_EQ(d.muetJusqua.at("a"), kDistantFuture);
    EXPECT_EQ(d.renvois.at("a"), 3);
    // The suggestion stays at the last step however high the count. The next line shows that
    // counts belong to each subject.
    EXPECT_EQ(d.dureeSuggeree("a"), V5DureeDeSilence::tantQueCaDure);
    EXPECT_EQ(d.dureeSuggeree("b"), V5DureeDeSilence::uneHeure);

    d.evaluer({sujet("a", Etat::calme)}, at(18001));
    // 300 s after the calm began at 18001: the count is forgotten and suggestions start again at
    // one hour.
    d.evaluer({sujet("a", Etat::calme)}, at(18301));
    EXPECT_EQ(d.dureeSuggeree("a"), V5DureeDeSilence::uneHeure);
}

TEST(V5DetecteurDAlerte, DismissalSilencesEveryListedSubjectAndCountsOnlyWhenAsked)
{
    for (const bool compter : {true, false}) {
        SCOPED_TRACE(compter ? "counted" : "not counted");
        V5DetecteurDAlerte d;
        // An earlier count for c shows that a dismissal adds to what is there: 4 becomes 5 when
        // counted and stays 4 otherwise.
        d.renvois["c"] = 4;
        // Three different levels, so a single level stored for all subjects would be noticed.
        const std::vector<Sujet> trois{sujet("a", Etat::critique, 0, 0), sujet("b", Etat::critique, 0, 2),
                                       sujet("c", Etat::critique, 0, 1)};
        const auto alerte = d.evaluer(trois, at(0));
        ASSERT_TRUE(alerte);
        EXPECT_EQ(alerte->autres, (QStringList{"B", "C"}));
        d.ecarter(V5DureeDeSilence::uneHeure, at(0), kParis, compter);
        // The dismissal clears the shown state itself, without waiting for the next evaluation.
        EXPECT_FALSE(d.enCours);
        EXPECT_TRUE(d.montres.empty());
        const std::map<QString, Date> fin{{"a", at(3600)}, {"b", at(3600)}, {"c", at(3600)}};
        EXPECT_EQ(d.muetJusqua, fin);
        EXPECT_EQ(d.palierMuet, (std::map<QString, std::int64_t>{{"a", 0}, {"b", 2}, {"c", 1}}));
        // When not counted, a and b get no entry at all, not one of zero.
        const std::map<QString, std::int64_t> comptes =
            compter ? std::map<QString, std::int64_t>{{"a", 1}, {"b", 1}, {"c", 5}}
                    : std::map<QString, std::int64_t>{{"c", 4}};
        EXPECT_EQ(d.renvois, comptes);
        EXPECT_FALSE(d.evaluer(trois, at(1)));
    }
}

TEST(V5DetecteurDAlerte, DismissingWithoutAShownAlertChangesNothing)
{
    V5DetecteurDAlerte d;
    d.evaluer({sujet("a", Etat::critique, 60)}, at(0));  // pending, not shown
    // A copy of the whole state: comparing it afterwards covers onsets, silences, levels and
    // counts together.
    const V5DetecteurDAlerte avant = d;
    d.ecarter(V5DureeDeSilence::tantQueCaDure, at(1), kParis, true);
    EXPECT_EQ(d, avant);
}

TEST(V5DetecteurDAlerte, AnEmptyListClearsTheShownAlertButKeepsOnsetsAndSilences)
{
    V5DetecteurDAlerte d;
    d.evaluer({sujet("a", Etat::critique, 0), sujet("b", Etat::critique, 0)}, at(0));
    // Silences a and b, the two entries expected in muetJusqua further down.
    d.ecarter(std::nullopt, at(0), kParis, true);
    d.evaluer({sujet("c", Etat::critique, 0)}, at(1));
    ASSERT_EQ(d.enCours, QString("c"));

    EXPECT_FALSE(d.evaluer({}, at(2)));
    EXPECT_FALSE(d.enCours);
    EXPECT_TRUE(d.montres.empty());
    // Onsets of a, b and c. Neither a dismissal nor an absence from the list removes them.
    EXPECT_EQ(d.depuis.size(), 3u);
    EXPECT_EQ(d.muetJusqua.size(), 2u);
    // c, absent from the empty list, kept its onset: it shows again without waiting.
    EXPECT_EQ(cleDe(d.evaluer({sujet("c", Etat::critique, 30)}, at(31))), QString("c"));
}

TEST(V5DetecteurDAlerte, ASubjectAbsentFromTheListKeepsItsEntries)
{
    V5DetecteurDAlerte d;
    d.evaluer({sujet("a", Etat::critique, 60)}, at(0));
    // Starts a's calm run at 10, while its onset is still 0.
    d.evaluer({sujet("a", Etat::calme, 60)}, at(10));
    // Only b is reported for a while: a's calm run is not advanced, so its onset survives.
    d.evaluer({sujet("b", Etat::calme)}, at(50));
    // At 50 the calm had lasted 40 s, past the 30 s that end an episode. It would have ended had a
    // been reported calm then, but runs are only judged for subjects in the list.
    EXPECT_EQ(d.depuis.at("a"), at(0));
    EXPECT_EQ(d.calmeDepuis.at("a"), at(10));
    // Critical again at 60, 60 s after the surviving onset, so it shows immediately.
    EXPECT_EQ(cleDe(d.evaluer({sujet("a", Etat::critique, 60)}, at(60))), QString("a"));
}
