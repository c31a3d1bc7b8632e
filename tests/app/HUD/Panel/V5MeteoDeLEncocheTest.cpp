// The notch controller's weather flow against a loopback HTTPS server whose certificate the source trusts, on a
// stepped clock, with the ledger read back. No test reaches the internet.

#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "LoopbackHttpsServer.h"
#include "ManualClock.h"
#include "NotchProgramHome.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Every surface the controller places names the shared profile: it lies in the program's home.
[[maybe_unused]] const ProgramHome* const kProgramHome = installNotchProgramHome();

using namespace std::chrono_literals;
using Cas = V5EtatMeteo::Cas;

// Both rectangles are 1440 wide and start at the top; the second is 24 shorter, so only the bottom
// edge differs.
const DesktopScreen kEcran{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};
const V5VilleMeteo kLyon{"Lyon", QStringLiteral("Auvergne-Rhône-Alpes"), 45.75, 4.85};

LoopbackResponse json(std::string corps, int statut = 200)
{
    return {.status = statut, .headers = {{"Content-Type", "application/json"}}, .body = std::move(corps)};
}

// std::to_string writes six decimals, so 20 goes out as 20.000000, which is still a valid JSON
// number.
LoopbackResponse releve(double temperature)
{
    return json(R"({"current":{"temperature_2m":)" + std::to_string(temperature) + "}}");
}

// The body parses as JSON but holds no field, so nothing in it could pass for a reading or a list
// of cities.
const LoopbackResponse kPanne = json("{}", 503);
// The request is received and counted, but its answer waits for answerHeld. This is how a test
// keeps a call in flight for as long as it needs.
const LoopbackResponse kEnAttente{.hold = true};

class MeteoDeLEncoche : public ::testing::Test {
protected:
    // The order matters: the screen is attached before the controller exists, and the weather
    // session is set before afficher. The loopback authority is given twice, so searches and
    // forecasts reach the same server and repondre tells them apart by path.
    MeteoDeLEncoche()
    {
        m_fabrique.ecransFaux.attached = {kEcran};
        m_controleur = std::make_unique<V5HudPanelController>(m_reglages, m_horloge, m_fabrique);
        const QString hote = QUrl(m_serveur.url()).authority();
        m_controleur->setMeteo(V5SourceMeteo::Session{.service = {hote, hote, QStringLiteral("essai")},
                                                      .autoritesEnPlus = {LoopbackHttpsServer::certificate()},
                                                      .horloge = &m_horloge},
                               &m_sorties);
        m_controleur->setNotifications({.lire = [](int, QObject*, auto) {}});
        m_controleur->afficher(m_connexion);
        m_controleur->armerLaGrace(false);
    }

    // A target outside /v1/search is treated as a forecast. Forecasts consume m_previsions from
    // the front, one per request, and fall back to 20 degrees once it is empty, so a test fills
    // the queue before the action that sends the request. A search for a name other than Paris or
    // Nulle gets Lyon, whatever was typed.
    LoopbackResponse repondre(const LoopbackRequest& demande)
    {
        if (demande.target.rfind("/v1/search", 0) == 0) {
            if (demande.target.find("name=Paris") != std::string::npos) return kEnAttente;
            if (demande.target.find("name=Nulle") != std::string::npos) return kPanne;
            return json(
                R"({"results":[{"name":"Lyon","latitude":45.75,"longitude":4.85,"admin1":"Auvergne-Rhône-Alpes"}]})");
        }
        if (m_previsions.empty()) return releve(20);
        LoopbackResponse reponse = m_previsions.front();
        m_previsions.pop_front();
        return reponse;
    }

    // rfind with position 0 is a prefix test, and its bool adds 0 or 1. Held requests count too,
    // since they are counted on arrival and not on answer.
    std::size_t previsionsDemandees() const
    {
        std::size_t n = 0;
        for (const LoopbackRequest& r : m_serveur.requests()) n += r.target.rfind("/v1/forecast", 0) == 0;
        return n;
    }
    // Waits until the ledger holds `lignes` rows.
    bool attendreLesLignes(std::size_t lignes)
    {
        // The event loop runs during the wait, which lets replies land. The test is "at least", so
        // a surplus row passes here; callers that need an exact count follow with resteA or a size
        // check.
        return QTest::qWaitFor([&] { return m_sorties.lignes().size() >= lignes; }, 10000);
    }
    // Lets whatever is under way land, then says whether the ledger still holds `lignes` rows.
    bool resteA(std::size_t lignes)
    {
        // These are 150 ms of real time; m_horloge does not move, so the wait itself cannot bring
        // the 1800 s timer closer.
        QTest::qWait(150);
        return m_sorties.lignes().size() == lignes;
    }
    // One outcome per row, in ledger order, so a test can compare the whole sequence of successes
    // and failures at once.
    std::vector<bool> abouties() const
    {
        std::vector<bool> issues;
        for (const V5SortieDeclaree& ligne : m_sorties.lignes()) issues.push_back(ligne.aAbouti);
        return issues;
    }
    // Steps the clock, then runs the pending Qt events so that work queued by the step happens
    // before the next assertion. It does not wait for the network: a reading started here still
    // needs attendreLesLignes.
    void avancer(std::chrono::duration<double> duree)
    {
        m_horloge.advance(duree);
        QCoreApplication::processEvents();
    }
    V5HudModele& modele() { return m_controleur->modele(); }
    std::shared_ptr<V5ActionsDeLEncoche> actions() { return m_controleur->lesActions(); }
    // Switched on with Lyon, its first reading landed.
    void allumeAvecLyon()
    {
        // Switching on alone sends nothing; the choice of a city triggers the reading. Callers
        // therefore start with one row and wait for the second. A failed ASSERT leaves only this
        // helper, not the test that called it.
        actions()->surMeteoActiver();
        actions()->surMeteoChoisir(kLyon);
        ASSERT_TRUE(attendreLesLignes(1));
        ASSERT_FALSE(m_controleur->releveMeteoEnVol());
    }

    // Members are destroyed in reverse order, so this order is a rule. The home outlives the
    // settings stored in it, m_previsions outlives the server whose handler reads it, and
    // m_controleur goes first, while everything it was given still exists.
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    Defaults m_registre{Defaults::kOutgoingSuite, m_home.configHome()};
    ManualClock m_horloge;
    V5SortiesDeclarees m_sorties{&m_registre, m_horloge};
    std::deque<LoopbackResponse> m_previsions;
    LoopbackHttpsServer m_serveur{[this](const LoopbackRequest& r) { return repondre(r); }};
    FakeFabriqueDeLEncoche m_fabrique;
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    std::unique_ptr<V5HudPanelController> m_controleur;
};

TEST_F(MeteoDeLEncoche, SwitchingOnWithoutACityAsksNothing)
{
    EXPECT_EQ(modele().meteo().cas, Cas::eteinte);
    actions()->surMeteoActiver();
    EXPECT_EQ(modele().meteo().cas, Cas::sansVille);
    EXPECT_EQ(m_reglages.boolValue(V5ReglageMeteo::kCleActif), true);
    // Without a city ever chosen, the timer is not armed. Forgetting a city later is different:
    // the timer then keeps running.
    EXPECT_FALSE(m_controleur->meteoArmee());
    actions()->surMeteoReessayer();
    avancer(3600s);
    EXPECT_TRUE(resteA(0));
    EXPECT_TRUE(m_serveur.requests().empty());
}

TEST_F(MeteoDeLEncoche, ChoosingACityReadsAtOnceAndDeclaresTheHostCalled)
{
    allumeAvecLyon();
    ASSERT_EQ(modele().meteo().cas, Cas::releve);
    EXPECT_EQ(modele().meteo().releve->temperature, 20);
    ASSERT_EQ(m_sorties.lignes().size(), 1u);
    EXPECT_EQ(m_sorties.lignes()[0].motif, "meteo");
    // The exact match means that a port must not appear in the row, although the session was given
    // the URL's whole authority.
    EXPECT_EQ(m_sorties.lignes()[0].hote, "127.0.0.1");
    EXPECT_TRUE(m_sorties.lignes()[0].aAbouti);
    EXPECT_EQ(V5ReglageMeteo::lire(m_reglages).ville, kLyon);

    // Chosen again within 1800 s of the last attempt: it still reads at once.
    avancer(60s);
    actions()->surMeteoChoisir(kLyon);
    // Checked before the event loop runs again: choosing a city replaces the displayed reading
    // with the waiting state immediately, even for the same city.
    EXPECT_EQ(modele().meteo().cas, Cas::enAttente);
    ASSERT_TRUE(attendreLesLignes(2));
    // And the ledger as stored says the same.
    const std::optional<std::vector<V5SortieDeclaree>> relu =
        V5SortiesDeclarees::decoder(m_registre.stringValue(V5SortiesDeclarees::kCle).value_or(""));
    ASSERT_TRUE(relu);
    EXPECT_EQ(relu->size(), 2u);
}

TEST_F(MeteoDeLEncoche, ARetryIsRefusedInFlightOffOrWithoutACity)
{
    allumeAvecLyon();
    m_previsions = {kEnAttente};
    actions()->surMeteoReessayer();
    EXPECT_TRUE(m_controleur->releveMeteoEnVol());
    actions()->surMeteoReessayer();
    QTest::qWait(150);
    // One request from allumeAvecLyon and one held retry make 2; had the second retry gone out,
    // there would be 3.
    EXPECT_EQ(previsionsDemandees(), 2u);

    m_serveur.answerHeld(releve(8));
    ASSERT_TRUE(attendreLesLignes(2));
    actions()->surMeteoChangerDeVille();
    EXPECT_EQ(modele().meteo().cas, Cas::sansVille);
    // This retry meets the "on, no city" case; the one after surMeteoEteindre meets the "off"
    // case. Neither may add a row or a request.
    actions()->surMeteoReessayer();
    actions()->surMeteoEteindre();
    actions()->surMeteoReessayer();
    EXPECT_TRUE(resteA(2));
    EXPECT_EQ(previsionsDemandees(), 2u);
}

TEST_F(MeteoDeLEncoche, TheTimerWaits1800SecondsAfterTheLastAttempt)
{
    allumeAvecLyon();
    // Counting from the first reading: the retry is at 1000 s, the tick at 1800 s comes only 800 s
    // after it and is refused, and the tick at 3600 s comes 2600 s after it and reads.
    avancer(1000s);
    actions()->surMeteoReessayer();
    ASSERT_TRUE(attendreLesLignes(2));
    avancer(800s);  // the timer's tick, 800 s after the retry
    EXPECT_TRUE(resteA(2));
    avancer(1800s);
    EXPECT_TRUE(attendreLesLignes(3));
}

TEST_F(MeteoDeLEncoche, FailuresKeepTheLastGoodReading)
{
    allumeAvecLyon();
    const std::optional<V5ReleveMeteo> bon = modele().meteo().releve;
    m_previsions = {kPanne, kPanne};
    // essai is also the expected row count, since row 1 is the good reading. The second pass shows
    // that a failure following a failure still keeps that reading.
    for (std::size_t essai = 2; essai <= 3; ++essai) {
        actions()->surMeteoReessayer();
        ASSERT_TRUE(attendreLesLignes(essai));
        EXPECT_FALSE(m_controleur->releveMeteoEnVol());
        EXPECT_EQ(modele().meteo(), V5EtatMeteo::horsLigne(bon)) << essai;
    }
    EXPECT_EQ(abouties(), (std::vector<bool>{true, false, false}));
}

TEST_F(MeteoDeLEncoche, AFirstFailureIsOfflineWithoutAReading)
{
    // Queued before the city is chosen, because that choice sends the request at once.
    m_previsions = {kPanne};
    actions()->surMeteoActiver();
    actions()->surMeteoChoisir(kLyon);
    ASSERT_TRUE(attendreLesLignes(1));
    EXPECT_EQ(modele().meteo(), V5EtatMeteo::horsLigne(std::nullopt));
}

TEST_F(MeteoDeLEncoche, ASearchTheServiceDoesNotAnswerIsKeptForItsRetry)
{
    // The search runs with the weather never switched on. The surrounding spaces are dropped, so
    // the text kept for the retry is "Nulle".
    actions()->surMeteoChercher(QStringLiteral(" Nulle "));
    ASSERT_TRUE(attendreLesLignes(1));
    // The row and the end of the search are awaited separately, so the test does not depend on
    // which comes first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modele().meteoCherche(); }, 10000));
    EXPECT_TRUE(modele().meteoCandidates().empty());
    EXPECT_EQ(modele().meteoRechercheEchouee(), std::optional<QString>(QStringLiteral("Nulle")));
    EXPECT_EQ(abouties(), std::vector<bool>{false});
    // A new search clears it at once; one that answers leaves it cleared.
    actions()->surMeteoChercher(QStringLiteral("Lyon"));
    EXPECT_EQ(modele().meteoRechercheEchouee(), std::nullopt);
    ASSERT_TRUE(attendreLesLignes(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modele().meteoCherche(); }, 10000));
    EXPECT_EQ(modele().meteoCandidates(), (std::vector<V5VilleMeteo>{kLyon}));
    EXPECT_EQ(modele().meteoRechercheEchouee(), std::nullopt);
}

TEST_F(MeteoDeLEncoche, OnlyTheLastOfTwoSearchesSetsTheCandidates)
{
    actions()->surMeteoChercher(QStringLiteral("Paris"));  // held by the server
    EXPECT_TRUE(modele().meteoCherche());
    actions()->surMeteoChercher(QStringLiteral("Lyon & Co+"));
    // Paris is never answered, yet two rows are expected: the replaced search is recorded as well
    // as the one that succeeds.
    ASSERT_TRUE(attendreLesLignes(2));
    QTest::qWait(150);
    EXPECT_FALSE(modele().meteoCherche());
    EXPECT_EQ(modele().meteoCandidates(), (std::vector<V5VilleMeteo>{kLyon}));
    EXPECT_EQ(abouties().size(), 2u);
    // The text went out encoded, its "+" and "&" kept.
    bool vu = false;
    // The space becomes %20, "&" becomes %26 and "+" becomes %2B. The bare "&" at the end of the
    // pattern is the separator before the next parameter, which proves that the name stops there.
    for (const LoopbackRequest& r : m_serveur.requests())
        vu = vu || r.target.find("name=Lyon%20%26%20Co%2B&") != std::string::npos;
    EXPECT_TRUE(vu);
}

TEST_F(MeteoDeLEncoche, SwitchingOffKeepsTheCityAndOnAgainReads)
{
    allumeAvecLyon();
    actions()->surMeteoEteindre();
    EXPECT_EQ(modele().meteo().cas, Cas::eteinte);
    EXPECT_FALSE(m_reglages.boolValue(V5ReglageMeteo::kCleActif));
    EXPECT_TRUE(m_reglages.stringValue(V5ReglageMeteo::kCleVille));
    EXPECT_FALSE(m_controleur->meteoArmee());

    actions()->surMeteoActiver();
    EXPECT_EQ(modele().meteo().cas, Cas::enAttente);
    // The clock has not moved since the first reading, so switching on again is not held back by
    // the 1800 s rule.
    EXPECT_TRUE(attendreLesLignes(2));
}

TEST_F(MeteoDeLEncoche, ForgettingTheCityWhileOnStopsTheReadingsNotTheTimer)
{
    allumeAvecLyon();
    actions()->surMeteoChangerDeVille();
    EXPECT_FALSE(m_reglages.stringValue(V5ReglageMeteo::kCleVille));
    EXPECT_TRUE(m_controleur->meteoArmee());
    // Two full periods pass with the timer armed, and each tick finds no city to read.
    avancer(1800s);
    avancer(1800s);
    EXPECT_TRUE(resteA(1));
    EXPECT_TRUE(m_controleur->meteoArmee());
}

TEST_F(MeteoDeLEncoche, AReadingCancelledBySwitchingOffWritesItsRowAndLeavesOff)
{
    m_previsions = {kEnAttente};
    actions()->surMeteoActiver();
    actions()->surMeteoChoisir(kLyon);
    // Waits for the server to have the request, so that switching off cancels a call already sent
    // rather than one still to start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return previsionsDemandees() == 1; }, 10000));
    actions()->surMeteoEteindre();
    ASSERT_TRUE(attendreLesLignes(1));
    EXPECT_FALSE(m_controleur->releveMeteoEnVol());
    EXPECT_EQ(abouties(), std::vector<bool>{false});
    // The cancelled call ends as a failure in the ledger, but must not turn the display from off
    // to offline.
    EXPECT_EQ(modele().meteo().cas, Cas::eteinte);
}

TEST_F(MeteoDeLEncoche, AHideAndAShowKeepAReadingHeld)
{
    allumeAvecLyon();
    const V5EtatMeteo tenu = modele().meteo();
    m_controleur->cacher();
    EXPECT_FALSE(m_controleur->meteoArmee());
    // 60 s is under 1800 s, so showing again rearms the timer without sending a request.
    avancer(60s);
    m_controleur->afficher(m_connexion);
    EXPECT_EQ(modele().meteo(), tenu);
    EXPECT_TRUE(m_controleur->meteoArmee());
    EXPECT_TRUE(resteA(1));  // held back by the 1800-s rule
}

TEST_F(MeteoDeLEncoche, ASearchCancelledByAHideOrASwitchOffEndsTheSearchingState)
{
    for (const bool enCachant : {true, false}) {
        actions()->surMeteoChercher(QStringLiteral("Paris"));  // held by the server
        ASSERT_TRUE(modele().meteoCherche());
        // The count is taken on each pass because the ledger carries over: the first pass waits
        // for row 1, the second for row 2.
        const std::size_t lignes = m_sorties.lignes().size();
        if (enCachant)
            m_controleur->cacher();
        else
            actions()->surMeteoEteindre();
        EXPECT_FALSE(modele().meteoCherche());
        ASSERT_TRUE(attendreLesLignes(lignes + 1));  // the cancelled call still has its row
        EXPECT_FALSE(m_sorties.lignes().back().aAbouti);
        // Checked again once the cancelled call has landed, since its late end must not bring the
        // searching state back.
        EXPECT_FALSE(modele().meteoCherche());
        m_controleur->afficher(m_connexion);
    }
}

TEST_F(MeteoDeLEncoche, AnAnswerAfterTheControllerIsGoneChangesNothing)
{
    m_previsions = {kEnAttente};
    actions()->surMeteoActiver();
    actions()->surMeteoChoisir(kLyon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return previsionsDemandees() == 1; }, 10000));
    // This shared pointer keeps the actions alive past the controller, so the retry below is
    // called on an object whose controller is gone.
    const std::shared_ptr<V5ActionsDeLEncoche> restees = actions();
    m_controleur.reset();
    m_serveur.answerHeld(releve(3));
    restees->surMeteoReessayer();
    // Destroying the controller leaves no row for the call in flight, unlike switching off, which
    // writes one.
    EXPECT_TRUE(resteA(0));
}

}  // namespace
