// The screen-time collector on fake sources and a hand-moved clock in Europe/Paris: activations, sleeps and wakes,
// idle absences, midnight (carried application, carried sleep), relaunches, damaged day files, yesterday's total and
// the night the clocks go back.

#include "V5CollecteurDEcran.h"

#include "FakeScreenTimeSources.h"
#include "LocalDay.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "Paths/ProductPaths.h"
#include "TempHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace {

using namespace std::chrono_literals;

class V5CollecteurDEcranTest : public testing::Test {
protected:
    ScopedTimeZone zone{"Europe/Paris"};
    TempHome home;
    ManualClock clock{localDate(2026, 6, 10, 9, 0)};
    FakeActiveApplicationWatch ecran;
    FakeSessionPresence session;
    std::unique_ptr<V5CollecteurDEcran> collecteur;

    void demarrer()
    {
        collecteur = std::make_unique<V5CollecteurDEcran>(ecran, session, clock);
        collecteur->demarrer();
    }
    // Moves the clock and runs what became due: probes, then their idle answers.
    void avancer(std::chrono::duration<double> de)
    {
        clock.advance(de);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    void allerA(Date instant)
    {
        avancer(
            std::chrono::duration<double>(instant.secondsSinceReference() - clock.wallNow().secondsSinceReference()));
    }
    void activer(const char* id, std::optional<const char*> nom = std::nullopt)
    {
        ecran.activate({QString(id), nom ? std::optional<QString>(*nom) : std::nullopt});
    }
    static std::filesystem::path fichier(const std::string& jour)
    {
        return ProductPaths::dataFolder() / "TempsDEcran" / (jour + ".json");
    }
    static std::filesystem::path fichier(Date instant) { return fichier(LocalDay::key(instant)); }
    static void ecrireFichier(Date jour, const std::string& texte)
    {
        std::filesystem::create_directories(fichier(jour).parent_path());
        std::ofstream(fichier(jour)) << texte;
    }
    static std::vector<std::string> ids(const std::vector<V5Activation>& liste)
    {
        std::vector<std::string> n;
        for (const auto& a : liste) n.push_back(a.identifiant);
        return n;
    }
    static V5Intervalle entre(Date debut, Date fin) { return {debut, fin}; }
    Date plus(double s) const { return Date(clock.wallNow().secondsSinceReference() + s); }
};

}  // namespace

TEST_F(V5CollecteurDEcranTest, ConsecutiveActivationsOfOneApplicationMakeOneRow)
{
    struct Cas {
        std::vector<const char*> suite;
        std::vector<std::string> lignes;
    };
    for (const Cas& c : {Cas{{"a.desktop", "a.desktop"}, {"a.desktop"}},
                         Cas{{"a.desktop", "b.desktop", "a.desktop"}, {"a.desktop", "b.desktop", "a.desktop"}}}) {
        TempHome autre;
        demarrer();
        for (const char* id : c.suite) {
            activer(id, "Nom");
            avancer(10s);
        }
        EXPECT_EQ(ids(collecteur->activations()), c.lignes);
        EXPECT_EQ(ids(V5CollecteurDEcran::lire(fichier(clock.wallNow()))->activations), c.lignes);
    }
}

TEST_F(V5CollecteurDEcranTest, ApplicationsWithoutIdentifierAreIgnoredAndWithoutNameUseTheIdentifier)
{
    demarrer();
    ecran.activate({std::nullopt, QString("Sans identifiant")});
    ecran.activate({QString(), QString("Vide")});
    EXPECT_TRUE(collecteur->activations().empty());
    activer("org.example.Outil.desktop");
    ASSERT_EQ(collecteur->activations().size(), 1u);
    EXPECT_EQ(collecteur->activations()[0].nom, "org.example.Outil.desktop");
    EXPECT_EQ(collecteur->activations()[0].a, clock.wallNow());

    avancer(600s);
    EXPECT_EQ(collecteur->journee().total, 600);
    EXPECT_EQ(TempHome::fileMode(fichier(clock.wallNow())), 0600u);
    EXPECT_EQ(TempHome::fileMode(fichier(clock.wallNow()).parent_path()), 0700u);
}

TEST_F(V5CollecteurDEcranTest, OverlappingGoingAwayEventsMakeOneSleep)
{
    demarrer();
    activer("a.desktop");
    const Date ecransEteints = plus(60);
    allerA(ecransEteints);
    session.send(PresenceEvent::screensSleep);
    avancer(60s);
    session.send(PresenceEvent::systemSleeps);
    avancer(1800s);
    const Date reveil = clock.wallNow();
    session.send(PresenceEvent::systemWakes);
    avancer(5s);
    session.send(PresenceEvent::screensWake);
    session.send(PresenceEvent::sessionActive);  // a coming-back without going away records nothing
    EXPECT_EQ(collecteur->sommeils(), std::vector<V5Intervalle>{entre(ecransEteints, reveil)});
    EXPECT_EQ(V5CollecteurDEcran::lire(fichier(reveil))->sommeils, collecteur->sommeils());
}

TEST_F(V5CollecteurDEcranTest, FiveMinutesWithoutInputMakeAnAbsenceMergedWithTheLastOne)
{
    demarrer();
    activer("a.desktop");
    avancer(600s);
    session.answerWith(299);
    avancer(30s);
    EXPECT_TRUE(collecteur->absences().empty());
    EXPECT_EQ(collecteur->journee().total, 630);

    session.answerWith(300);
    avancer(30s);
    const Date premiere = clock.wallNow();
    EXPECT_EQ(collecteur->absences(),
              std::vector<V5Intervalle>{entre(Date(premiere.secondsSinceReference() - 300), premiere)});
    EXPECT_EQ(collecteur->journee().total, 660 - 300);

    session.answerWith(330);  // the same stretch, 30 s on: it overlaps and joins the first
    avancer(30s);
    EXPECT_EQ(collecteur->absences(),
              std::vector<V5Intervalle>{entre(Date(premiere.secondsSinceReference() - 300), clock.wallNow())});
    EXPECT_EQ(collecteur->journee().total, 690 - 330);
    EXPECT_EQ(V5CollecteurDEcran::lire(fichier(premiere))->absences, collecteur->absences());
}

TEST_F(V5CollecteurDEcranTest, LateOrStaleIdleAnswersDoNotOverwriteANewerResult)
{
    demarrer();
    activer("a.desktop");
    session.holdAnswers();
    avancer(30s);
    avancer(30s);
    ASSERT_EQ(session.heldQuestions(), 2u);
    session.answer(1, 600);  // the newer probe answers first
    avancer(0s);
    const auto apresLaPlusRecente = collecteur->absences();
    EXPECT_EQ(apresLaPlusRecente.size(), 1u);
    session.answer(0, 0);  // then the older one: dropped
    avancer(0s);
    EXPECT_EQ(collecteur->absences(), apresLaPlusRecente);

    // A question left unanswered for a second publishes without it.
    avancer(29s);
    avancer(1s);
    ASSERT_EQ(session.heldQuestions(), 3u);
    const double avant = collecteur->journee().total;
    avancer(1s);
    EXPECT_GT(collecteur->journee().total, avant);
}

TEST_F(V5CollecteurDEcranTest, MidnightCarriesTheFrontApplicationAndStartsAbsencesAtMidnight)
{
    clock.setWall(localDate(2026, 6, 10, 23, 0));
    demarrer();
    activer("a.desktop", "A");
    session.answerWith(0);
    allerA(localDate(2026, 6, 10, 23, 59, 50));
    session.answerWith(1800);  // away since 23:30
    allerA(localDate(2026, 6, 11, 0, 0, 20));
    const Date minuit = localDate(2026, 6, 11, 0, 0);
    EXPECT_EQ(collecteur->jour(), "2026-06-11");
    EXPECT_EQ(collecteur->activations(), (std::vector<V5Activation>{{"a.desktop", "A", minuit}}));
    EXPECT_TRUE(collecteur->sommeils().empty());
    EXPECT_EQ(collecteur->absences(), std::vector<V5Intervalle>{entre(minuit, clock.wallNow())});
    EXPECT_EQ(collecteur->journee().total, 0);
    // The carried application is on file at once: a day spent in one application has no other change.
    EXPECT_EQ(V5CollecteurDEcran::lire(fichier(minuit))->activations, collecteur->activations());
}

TEST_F(V5CollecteurDEcranTest, AWakeAfterMidnightBeforeAnyProbeIsFiledInThePreviousDay)
{
    clock.setWall(localDate(2026, 6, 10, 22, 0));
    demarrer();
    activer("a.desktop", "A");
    allerA(localDate(2026, 6, 10, 23, 0, 5));
    const Date endormi = clock.wallNow();
    session.send(PresenceEvent::systemSleeps);
    // The system sleeps: the clock moves on, but no timer runs before the wake is handled.
    clock.advance(std::chrono::duration<double>(localDate(2026, 6, 11, 1, 0).secondsSinceReference() -
                                                endormi.secondsSinceReference()));
    const Date reveil = clock.wallNow();
    session.send(PresenceEvent::systemWakes);
    EXPECT_EQ(V5CollecteurDEcran::lire(fichier(endormi))->sommeils, std::vector<V5Intervalle>{entre(endormi, reveil)});

    avancer(0s);  // the probe that was due runs now
    EXPECT_EQ(collecteur->jour(), "2026-06-11");
    avancer(600s);
    // Today: ten minutes of a since the wake, nothing for the hour slept after midnight.
    EXPECT_EQ(collecteur->journee().total, 600);
    // Yesterday stops at its own midnight: 22:00 to 23:00:05.
    EXPECT_EQ(collecteur->totalDHier(clock.wallNow()), 3605);
}

TEST_F(V5CollecteurDEcranTest, ARelaunchContinuesTheDayAndAStartRecordsNoActivation)
{
    demarrer();
    EXPECT_TRUE(collecteur->activations().empty());
    EXPECT_EQ(collecteur->journee(), V5JourneeDEcran::vide);
    activer("a.desktop", "A");
    avancer(600s);
    activer("b.desktop", "B");
    avancer(600s);
    collecteur.reset();

    avancer(600s);
    demarrer();
    EXPECT_EQ(ids(collecteur->activations()), (std::vector<std::string>{"a.desktop", "b.desktop"}));
    // b, the file's last application, holds the time until the next activation.
    EXPECT_EQ(collecteur->journee().total, 1800);
    activer("c.desktop", "C");
    EXPECT_EQ(ids(V5CollecteurDEcran::lire(fichier(clock.wallNow()))->activations),
              (std::vector<std::string>{"a.desktop", "b.desktop", "c.desktop"}));
}

TEST_F(V5CollecteurDEcranTest, DamagedDayFilesReadEmptyAndAreReplacedAtTheNextSave)
{
    const Date aujourdhui = clock.wallNow();
    const std::vector<std::pair<const char*, std::string>> cas{
        {"empty", ""},
        {"notJson", "{ pas du json"},
        {"notAnObject", "[1, 2]"},
        {"activationWithoutName", R"({"activations":[{"identifiant":"a","a":803000000}],"sommeils":[]})"},
        {"dateAsText", R"({"activations":[{"identifiant":"a","nom":"A","a":"803000000"}]})"},
    };
    for (const auto& [nom, texte] : cas) {
        SCOPED_TRACE(nom);
        ecrireFichier(aujourdhui, texte);
        EXPECT_FALSE(V5CollecteurDEcran::lire(fichier(aujourdhui)));
        demarrer();
        EXPECT_TRUE(collecteur->activations().empty());
        activer("b.desktop", "B");
        EXPECT_EQ(ids(V5CollecteurDEcran::lire(fichier(aujourdhui))->activations),
                  std::vector<std::string>{"b.desktop"});
        collecteur.reset();
    }

    std::filesystem::remove(fichier(aujourdhui));
    std::filesystem::create_directory(fichier(aujourdhui));
    EXPECT_FALSE(V5CollecteurDEcran::lire(fichier(aujourdhui)));
}

TEST_F(V5CollecteurDEcranTest, BadPairsAreSkippedAndMissingKeysReadEmpty)
{
    ecrireFichier(clock.wallNow(), R"({"activations":[{"identifiant":"a","nom":"A","a":803000000.5}],)"
                                   R"("sommeils":[[10,5],[1,2,3],["a",2],[100,200],[7,7],[1]]})");
    const auto releve = V5CollecteurDEcran::lire(fichier(clock.wallNow()));
    ASSERT_TRUE(releve);
    EXPECT_EQ(releve->activations, (std::vector<V5Activation>{{"a", "A", Date(803000000.5)}}));
    EXPECT_EQ(releve->sommeils, std::vector<V5Intervalle>{entre(Date::fromUnix(100), Date::fromUnix(200))});
    EXPECT_TRUE(releve->absences.empty());

    ecrireFichier(clock.wallNow(), "{}");
    const auto vide = V5CollecteurDEcran::lire(fichier(clock.wallNow()));
    ASSERT_TRUE(vide);
    EXPECT_TRUE(vide->activations.empty() && vide->sommeils.empty() && vide->absences.empty());
}

TEST_F(V5CollecteurDEcranTest, AnUnwritableFolderKeepsTheDayInMemory)
{
    // A file where the folder should be: nothing can be written there, whoever runs the test.
    std::filesystem::create_directories(ProductPaths::dataFolder());
    std::ofstream(ProductPaths::dataFolder() / "TempsDEcran") << "occupé";
    demarrer();
    activer("a.desktop", "A");
    avancer(300s);
    EXPECT_EQ(collecteur->activations().size(), 1u);
    EXPECT_EQ(collecteur->journee().total, 300);
}

TEST_F(V5CollecteurDEcranTest, YesterdaysTotal)
{
    const Date hier = localDate(2026, 6, 9, 12, 0);
    demarrer();
    EXPECT_EQ(collecteur->totalDHier(clock.wallNow()), std::nullopt);  // no file

    struct Cas {
        const char* nom;
        std::string texte;
        std::optional<double> total;
    };
    const double dix = localDate(2026, 6, 9, 10, 0).secondsSinceReference();
    const double onze = localDate(2026, 6, 9, 11, 0).toUnix();
    const std::vector<Cas> cas{
        {"noActivation", R"({"activations":[],"sommeils":[]})", std::nullopt},
        {"allAsleep",
         R"({"activations":[{"identifiant":"a","nom":"A","a":)" + std::to_string(dix) + R"(}],"sommeils":[[)" +
             std::to_string(onze - 3600) + "," + std::to_string(onze + 86400) + "]]}",
         std::nullopt},
        // From 10:00 to the file's own midnight, though today began without a carried activation.
        {"endsAtItsOwnMidnight", R"({"activations":[{"identifiant":"a","nom":"A","a":)" + std::to_string(dix) + "}]}",
         14 * 3600.0},
    };
    for (std::size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(cas[i].nom);
        ecrireFichier(hier, cas[i].texte);
        // Each case asks for another "today" so that the cached answer of the previous day does not answer.
        V5CollecteurDEcran neuf(ecran, session, clock);
        EXPECT_EQ(neuf.totalDHier(clock.wallNow()), cas[i].total);
        std::filesystem::remove(fichier(hier));
        EXPECT_EQ(neuf.totalDHier(localDate(2026, 6, 10, 23, 0)), cas[i].total);  // read once per day
    }
}

TEST_F(V5CollecteurDEcranTest, TheNightTheClocksGoBack)
{
    clock.setWall(localDate(2026, 10, 24, 23, 0));
    demarrer();
    activer("a.desktop", "A");
    allerA(localDate(2026, 10, 25, 0, 0, 30));
    EXPECT_EQ(collecteur->jour(), "2026-10-25");
    allerA(localDate(2026, 10, 25, 12, 0));
    EXPECT_EQ(collecteur->journee().total, 13 * 3600);  // midnight to noon spans 13 hours that day
    allerA(localDate(2026, 10, 26, 0, 0, 30));
    EXPECT_EQ(collecteur->jour(), "2026-10-26");
    EXPECT_EQ(collecteur->totalDHier(clock.wallNow()), 25 * 3600);
}
