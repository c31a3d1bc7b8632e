// The silences' end dates (tomorrow at 08:00 across the clock changes), the silence menu and its target, and the
// alert memory stored in the state suite: pruning, removed keys, the open-ended silence, stored values of the
// wrong shape.

#include "V5SilencesDAlerte.h"

#include "Defaults/Defaults.h"
#include "TempHome.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

const QTimeZone kParis("Europe/Paris");

// Takes Paris wall-clock time, so the tables can state both sides of a clock change as a person
// would read them.
Date paris(int annee, int mois, int jour, int heure, int minute)
{
    const QDateTime local(QDate(annee, mois, jour), QTime(heure, minute), kParis);
    return Date::fromUnix(static_cast<double>(local.toSecsSinceEpoch()));
}

// Used in failure messages only: it drops fractions of a second.
QString enClair(Date date)
{
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(date.toUnix()), kParis).toString(Qt::ISODate);
}

// Passed to every read and write as the current time, so expiry doesn't depend on the real clock.
// Offsets may be fractional, as in at(0.5).
const Date kMaintenant = Date::fromUnix(1'750'000'000);
Date at(double seconds) { return Date(kMaintenant.secondsSinceReference() + seconds); }

// What a fresh reader of the state suite finds.
std::optional<nlohmann::json> stocke(const char* cle) { return Defaults(Defaults::kStateSuite).value(cle); }

}  // namespace

TEST(V5DureeDeSilence, RawValuesFollowTheCasesAndNothingElseParses)
{
    std::vector<QString> noms;
    // Each name must parse back to the value it came from, and the list below fixes the spelling
    // and order.
    for (V5DureeDeSilence d : V5DureesDeSilence::kToutes) {
        noms.push_back(V5DureesDeSilence::toString(d));
        EXPECT_EQ(V5DureesDeSilence::fromString(noms.back()), d);
    }
    EXPECT_EQ(noms, (std::vector<QString>{"uneHeure", "quatreHeures", "jusquADemain", "tantQueCaDure"}));
    // Parsing is exact: another case, a leading space or part of a name is refused instead of
    // matched loosely.
    for (const char* inconnu : {"", "UneHeure", "uneheure", " uneHeure", "demain"})
        EXPECT_FALSE(V5DureesDeSilence::fromString(QString::fromUtf8(inconnu))) << inconnu;
}

TEST(V5DureeDeSilence, FixedDurationsEndAfterTheirSeconds)
{
    const Date t = paris(2026, 3, 29, 1, 30);  // one hour before the clocks go forward: no effect on these
    // Counted in elapsed seconds, not on the clock face: an hour after 01:30 that night reads
    // 03:30 in Paris.
    EXPECT_EQ(V5DureesDeSilence::finDuSilence(V5DureeDeSilence::uneHeure, t, kParis),
              Date(t.secondsSinceReference() + 3600));
    EXPECT_EQ(V5DureesDeSilence::finDuSilence(V5DureeDeSilence::quatreHeures, t, kParis),
              Date(t.secondsSinceReference() + 14400));
    EXPECT_EQ(V5DureesDeSilence::finDuSilence(V5DureeDeSilence::tantQueCaDure, t, kParis), kDistantFuture);
    // The open-ended end is an ordinary, very distant date. It goes through storage like any other
    // and is recognised by its value, so changing it would affect silences already stored.
    EXPECT_EQ(kDistantFuture.toUnix(), 64'092'211'200.0);
}

TEST(V5DureeDeSilence, UntilTomorrowEndsAtEightOnTheNextCalendarDay)
{
    struct Cas {
        const char* nom;
        // The moment of dismissal. "Late" is 23:50 and "Early" 00:10: just after midnight the
        // silence still runs to the next day's 08:00, not to the one a few hours away.
        Date ecarteA;
        Date fin;
    };
    // 2026: summer time begins on 29 March, ends on 25 October.
    const std::vector<Cas> cas{
        {"ordinaryDayLate", paris(2026, 6, 10, 23, 50), paris(2026, 6, 11, 8, 0)},
        {"ordinaryDayEarly", paris(2026, 6, 10, 0, 10), paris(2026, 6, 11, 8, 0)},
        {"eveOfSpringChangeLate", paris(2026, 3, 28, 23, 50), paris(2026, 3, 29, 8, 0)},
        {"eveOfSpringChangeEarly", paris(2026, 3, 28, 0, 10), paris(2026, 3, 29, 8, 0)},
        {"springChangeDayLate", paris(2026, 3, 29, 23, 50), paris(2026, 3, 30, 8, 0)},
        {"springChangeDayEarly", paris(2026, 3, 29, 0, 10), paris(2026, 3, 30, 8, 0)},
        {"eveOfAutumnChangeLate", paris(2026, 10, 24, 23, 50), paris(2026, 10, 25, 8, 0)},
        {"eveOfAutumnChangeEarly", paris(2026, 10, 24, 0, 10), paris(2026, 10, 25, 8, 0)},
        {"autumnChangeDayLate", paris(2026, 10, 25, 23, 50), paris(2026, 10, 26, 8, 0)},
        {"autumnChangeDayEarly", paris(2026, 10, 25, 0, 10), paris(2026, 10, 26, 8, 0)},
    };
    for (const Cas& c : cas) {
        // Adding a fixed number of hours can't give these results. From 00:10 to 08:00 the next
        // day is normally 31 h 50 min, but 30 h 50 min from 28 March and 32 h 50 min from 24
        // October.
        const Date fin = V5DureesDeSilence::finDuSilence(V5DureeDeSilence::jusquADemain, c.ecarteA, kParis);
        EXPECT_EQ(fin, c.fin) << c.nom << ": " << enClair(fin).toStdString();
    }
}

TEST(V5DureeDeSilence, MenuPutsTheSuggestionFirstAndLabelsEachChoice)
{
    std::vector<QString> titres;
    // The suggestion moves to the front and the others keep their usual order, so four hours is
    // followed by one hour, tomorrow and open-ended.
    for (V5DureeDeSilence d : V5DureesDeSilence::menu(V5DureeDeSilence::quatreHeures))
        titres.push_back(V5DureesDeSilence::titreDeMenu(d));
    EXPECT_EQ(titres, (std::vector<QString>{"Ignorer pendant 4 h", "Ignorer pendant 1 h",
                                            QStringLiteral(u"Ignorer jusqu\u2019à demain"),
                                            QStringLiteral(u"Ignorer tant que ça dure")}));
    EXPECT_EQ(V5DureesDeSilence::menu(V5DureeDeSilence::quatreHeures).at(2), V5DureeDeSilence::jusquADemain);
    // When the suggestion is already first, the menu is the plain list, with nothing repeated.
    EXPECT_EQ(V5DureesDeSilence::menu(V5DureeDeSilence::uneHeure),
              std::vector<V5DureeDeSilence>(V5DureesDeSilence::kToutes.begin(), V5DureesDeSilence::kToutes.end()));

    std::vector<QString> etiquettes;
    // The button's labels are shorter than the menu's for the fixed durations, "Ignorer 1 h"
    // against "Ignorer pendant 1 h", and the same for the other two.
    for (V5DureeDeSilence d : V5DureesDeSilence::kToutes) etiquettes.push_back(V5DureesDeSilence::etiquetteDIgnorer(d));
    EXPECT_EQ(etiquettes,
              (std::vector<QString>{"Ignorer 1 h", "Ignorer 4 h", QStringLiteral(u"Ignorer jusqu\u2019à demain"),
                                    QStringLiteral(u"Ignorer tant que ça dure")}));
}

TEST(V5ChoixDeSilence, HandsTheChosenItemsTagToItsSuite)
{
    std::vector<int> recus;
    V5ChoixDeSilence choix([&](int tag) { recus.push_back(tag); });
    QObject item;
    // The choice travels as a dynamic property on the sender, so any QObject can stand in for a
    // menu item.
    item.setProperty("tag", 2);
    choix.choisir(&item);
    QObject sansTag;
    // A missing tag, a text that is no number and a null sender must all be dropped. A bare
    // toInt() would turn the first two into 0, which looks like a real tag.
    choix.choisir(&sansTag);
    QObject tagTexte;
    tagTexte.setProperty("tag", QStringLiteral("deux"));
    choix.choisir(&tagTexte);
    choix.choisir(nullptr);
    EXPECT_EQ(recus, std::vector<int>{2});
}

class V5SilencesDAlerteTest : public testing::Test {
protected:
    // A member, so each test gets a new one that is destroyed with its fixture.
    TempHome home;
};

TEST_F(V5SilencesDAlerteTest, ASilenceEndingNowIsNeitherWrittenNorRead)
{
    // The end must lie strictly after the current time: "fini", ending exactly now, is dropped
    // like "passe", while half a second ahead is kept.
    V5SilencesDAlerte::ecrire({{"fini", kMaintenant}, {"passe", at(-10)}, {"actif", at(0.5)}}, kMaintenant);
    // Ends are stored as Unix seconds with their fraction, under the subject's key.
    EXPECT_EQ(stocke(V5SilencesDAlerte::kCleSilences), (nlohmann::json{{"actif", at(0.5).toUnix()}}));

    // Written straight to the suite, past the filter in ecrire(), so the filter in lire() is
    // tested by itself.
    Defaults(Defaults::kStateSuite)
        .setValue(V5SilencesDAlerte::kCleSilences, {{"fini", kMaintenant.toUnix()}, {"actif", at(1).toUnix()}});
    EXPECT_EQ(V5SilencesDAlerte::lire(kMaintenant), (std::map<QString, Date>{{"actif", at(1)}}));
    // The same stored value read one second later, exactly at its end, no longer counts.
    EXPECT_TRUE(V5SilencesDAlerte::lire(at(1)).empty());
}

TEST_F(V5SilencesDAlerteTest, EmptyMapsRemoveTheirKeys)
{
    // The level belongs to a subject with no silence and no count, showing that the three maps are
    // stored independently.
    const V5DetecteurDAlerte::Memoire pleine{
        .silences = {{"memoire", at(3600)}}, .renvois = {{"memoire", 2}}, .paliers = {{"disque", 1}}};
    V5SilencesDAlerte::ecrire(pleine, kMaintenant);
    // Proves that the keys were really written; otherwise finding none at the end would mean
    // nothing.
    EXPECT_EQ(V5SilencesDAlerte::lireLaMemoire(kMaintenant), pleine);

    // Silences that have all ended count as empty, like the empty maps.
    V5SilencesDAlerte::ecrire(V5DetecteurDAlerte::Memoire{.silences = {{"memoire", at(-1)}}}, kMaintenant);
    // Expired silences are removed before the emptiness check, so this write leaves three empty
    // maps and no key in the suite.
    const Defaults suite(Defaults::kStateSuite);
    EXPECT_TRUE(suite.keys().empty());
}

TEST_F(V5SilencesDAlerteTest, AnOpenEndedSilenceReadsBackAndIsStillLiftedByCalm)
{
    V5DetecteurDAlerte d;
    // A persistence of 0 shows the alert at once, which the dismissal below needs in order to do
    // anything.
    d.evaluer({{.cle = "disque", .severite = V5Status::critical, .duree = 0, .palier = 2}}, kMaintenant);
    d.ecarter(V5DureeDeSilence::tantQueCaDure, kMaintenant, kParis, true);
    V5SilencesDAlerte::ecrire(d.memoire(), kMaintenant);

    const auto memoire = V5SilencesDAlerte::lireLaMemoire(at(10));
    EXPECT_EQ(memoire.silences.at("disque"), kDistantFuture);
    // The whole memory survives the round trip: the silence, the one counted dismissal and level
    // 2.
    EXPECT_EQ(memoire, d.memoire());

    // Stands for a restart: the new detector gets the stored memory but no onset or calm run.
    V5DetecteurDAlerte relance;
    relance.charger(memoire);
    const V5DetecteurDAlerte::Sujet calme{.cle = "disque", .severite = V5Status::ok, .calme = true, .duree = 20};
    // The calm run begins here at 100, since the memory doesn't carry one. At 399.9 it is just
    // short of 300 s; at 400 it lifts the silence.
    relance.evaluer({calme}, at(100));
    relance.evaluer({calme}, at(399.9));
    EXPECT_TRUE(relance.muetJusqua.contains("disque"));
    relance.evaluer({calme}, at(400));
    // Checked through memoire() because that is what gets written next: the lifted silence and its
    // level would otherwise come back at the following start.
    EXPECT_TRUE(relance.memoire().silences.empty());
    EXPECT_TRUE(relance.memoire().paliers.empty());
}

TEST_F(V5SilencesDAlerteTest, AWrongShapeEmptiesOnlyThatMap)
{
    struct Cas {
        const char* nom;
        const char* cle;
        nlohmann::json valeur;
    };
    // The first two cases replace the whole map with another type; the others spoil one entry
    // beside a good one, and the good entry is lost too. The 1.5 matters because a plain JSON
    // conversion to an integer would quietly cut it to 1.
    const std::vector<Cas> cas{
        {"countsAsText", V5SilencesDAlerte::kCleRenvois, "3"},
        {"countsAsList", V5SilencesDAlerte::kCleRenvois, nlohmann::json::array({1, 2})},
        {"oneFractionalCount", V5SilencesDAlerte::kCleRenvois, {{"a", 1}, {"b", 1.5}}},
        {"oneBooleanLevel", V5SilencesDAlerte::kClePaliers, {{"a", 1}, {"b", true}}},
        {"oneTextSilence", V5SilencesDAlerte::kCleSilences, {{"a", at(100).toUnix()}, {"b", "demain"}}},
    };
    // Each map holds something, so wrongly emptying one of the other two would show.
    const V5DetecteurDAlerte::Memoire bonne{
        .silences = {{"a", at(100)}}, .renvois = {{"a", 1}, {"b", 1}}, .paliers = {{"a", 1}, {"b", 0}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        V5SilencesDAlerte::ecrire(bonne, kMaintenant);
        // Overwrites one key after a valid write, leaving the other two as ecrire() stored them.
        Defaults(Defaults::kStateSuite).setValue(c.cle, c.valeur);
        V5DetecteurDAlerte::Memoire attendue = bonne;
        if (std::string(c.cle) == V5SilencesDAlerte::kCleSilences) attendue.silences.clear();
        if (std::string(c.cle) == V5SilencesDAlerte::kCleRenvois) attendue.renvois.clear();
        if (std::string(c.cle) == V5SilencesDAlerte::kClePaliers) attendue.paliers.clear();
        EXPECT_EQ(V5SilencesDAlerte::lireLaMemoire(kMaintenant), attendue);
    }
    // The next write replaces the faulty value.
    V5SilencesDAlerte::ecrire(bonne, kMaintenant);
    EXPECT_EQ(V5SilencesDAlerte::lireLaMemoire(kMaintenant), bonne);
}

TEST_F(V5SilencesDAlerteTest, AnUnreadableSuiteReadsEmptyAndIsReplacedAtTheNextWrite)
{
    const auto fichier = Defaults(Defaults::kStateSuite).filePath();
    // Nothing has been written yet, so the directory may not exist, and std::ofstream doesn't
    // create it.
    std::filesystem::create_directories(fichier.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(fichier) << "{ pas du json";
    EXPECT_EQ(V5SilencesDAlerte::lireLaMemoire(kMaintenant), V5DetecteurDAlerte::Memoire{});

    const V5DetecteurDAlerte::Memoire memoire{.silences = {{"a", at(60)}}, .renvois = {{"a", 1}}, .paliers = {}};
    V5SilencesDAlerte::ecrire(memoire, kMaintenant);
    // The broken file didn't block the write: the new content replaces it and reads back whole.
    EXPECT_EQ(V5SilencesDAlerte::lireLaMemoire(kMaintenant), memoire);
}
