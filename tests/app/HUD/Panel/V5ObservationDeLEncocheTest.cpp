/*
 * Drives the notch controller's observation of the agent, the player and the shelf, and checks
 * what reaches its model. Changes from the agent and the shelf arrive through the event loop, so
 * tests publish, check that nothing has moved yet, run the loop and then look. Other tests call
 * recevoirLeReleve or recevoirLeMedia directly and see the result at once. Placements of the band
 * are counted from the trace file, and time moves only when the manual clock is advanced.
 */
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "HUD/Panel/V5AgentObserve.h"
#include "HUD/Shelf/V5Etagere.h"
#include "Trace/V5Trace.h"
#include "ManualClock.h"
#include "SystemMetrics.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include <fstream>

namespace {

using namespace std::chrono_literals;

const DesktopScreen kEcran{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};

// An agent client the test drives: each change is announced like the real client's.
class AgentALaMain final : public V5AgentObserve {
public:
    std::optional<SystemMetrics> actuel;
    bool enLigne = false;
    std::optional<SystemMetrics> releve() const override { return actuel; }
    bool connecte() const override { return enLigne; }
    void publier(std::optional<SystemMetrics> r)
    {
        // The value is stored before the signal goes out, so a slot that calls releve reads the
        // new sample.
        actuel = std::move(r);
        emit releveChange();
    }
    void connecter(bool c)
    {
        enLigne = c;
        emit connexionChangee();
    }
    // receivers is a protected member of QObject, so the count has to be taken inside the class.
    // It tells how many connections to releveChange remain.
    int abonnes() const { return receivers(SIGNAL(releveChange())); }
};

// Builds a sample with 8 of 16 GiB in use, that is 50 percent, and no battery.
SystemMetrics releve(double processeur)
{
    SystemMetrics m;
    m.cpu.overallPercent = processeur;
    m.memory.totalBytes = 16ull << 30;
    m.memory.usedBytes = 8ull << 30;
    return m;
}

V5Media morceau(const QString& titre)
{
    V5Media m;
    m.titre = titre;
    m.duree = 200;
    return m;
}

class Observation : public ::testing::Test {
protected:
    Observation()
    {
        // Tracing must be on before anything is shown, because poses counts lines of the trace
        // file.
        m_reglages.setBool(V5Trace::kCle, true);
        V5Trace::suivre(m_reglages);
        m_fabrique.ecransFaux.attached = {kEcran};
        m_fabrique.sansFenetre = true;  // every request is placed at once and traced once
        // Counts how often the controller asks for the settings to be read again.
        m_controleur.setRelireLesReglages([this] { ++m_relectures; });
    }

    void tourner()
    {
        for (int tour = 0; tour < 3; ++tour) QCoreApplication::processEvents();
    }

    // How many placements `raison` asked for so far.
    int poses(const std::string& raison) const
    {
        // The file is opened afresh on each call, so lines added since the last one are counted. A
        // file that does not exist yet gives 0.
        std::ifstream in(m_home.home() / V5Trace::kNomDuFichier, std::ios::binary);
        int n = 0;
        std::string ligne;
        // The search text ends with a space, so a reason does not also match a longer one that
        // begins the same way.
        while (std::getline(in, ligne))
            if (ligne.find("replacer par=" + raison + " ") != std::string::npos) ++n;
        return n;
    }

    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    V5HudPanelController m_controleur{m_reglages, m_horloge, m_fabrique};
    AgentALaMain m_agent;
    int m_relectures = 0;
};

TEST_F(Observation, ShowingTwiceSubscribesOnceAndHidingLetsTheNextShowingSubscribeAgain)
{
    m_controleur.afficher(m_connexion);
    // The second showing must not subscribe again; a second subscription would deliver the current
    // state twice and the counts below would be 2.
    m_controleur.afficher(m_connexion);
    tourner();
    EXPECT_TRUE(m_controleur.observe());
    EXPECT_EQ(poses("observer@connexion"), 1);  // the client's current state, delivered once
    EXPECT_EQ(poses("observer@releve"), 1);

    m_controleur.cacher();
    EXPECT_FALSE(m_controleur.observe());
    m_controleur.afficher(m_connexion);
    tourner();
    // Hiding ended the first subscription, so showing again delivers the current state once more.
    EXPECT_EQ(poses("observer@connexion"), 2);
    EXPECT_EQ(m_controleur.modele().attente(), V5HudAttente::aucuneReponse);
}

TEST_F(Observation, DeliveriesComeAfterTheChangeInOrderAndStopWithTheSubscriptions)
{
    m_controleur.observer(m_agent);
    // Observing the same agent twice must leave a single subscription, or each value would appear
    // twice in vus.
    m_controleur.observer(m_agent);
    std::vector<QString> vus;
    QObject::connect(&m_controleur.modele(), &V5HudModele::change, [&](const QString& champ) {
        if (champ == QStringLiteral("processeur"))
            vus.push_back(m_controleur.modele().processeur() ? m_controleur.modele().processeur()->valeur : "-");
    });
    m_agent.publier(releve(10));
    m_agent.publier(releve(20));
    // Even the current value is queued at subscription, so the list stays empty until the loop
    // runs.
    EXPECT_TRUE(vus.empty());  // nothing inside the change itself
    tourner();
    // Each delivery carries the value it was queued with. The agent already holds 20 when the loop
    // runs, yet the empty initial state and 10 still arrive first; reading the agent at delivery
    // time would give 20 three times.
    EXPECT_EQ(vus, (std::vector<QString>{"-", "10", "20"}));  // the current value first, then each change

    m_controleur.cacher();
    // Published after hiding, so 30 must not reach the model and 20 stays the last value seen.
    m_agent.publier(releve(30));
    tourner();
    EXPECT_EQ(vus.back(), "20");
}

TEST_F(Observation, RepeatedConnectionStatesAreDroppedAndTheGraceFollows)
{
    m_agent.enLigne = true;
    m_controleur.observer(m_agent);
    tourner();
    EXPECT_EQ(poses("observer@connexion"), 1);
    EXPECT_FALSE(m_controleur.graceArmee());
    EXPECT_EQ(m_controleur.modele().attente(), V5HudAttente::premiereMesure);

    // The agent was already online, so both repeats are dropped. Only the change to false asks for
    // a placement, which takes the count from 1 to 2.
    m_agent.connecter(true);
    m_agent.connecter(true);
    m_agent.connecter(false);
    tourner();
    EXPECT_EQ(poses("observer@connexion"), 2);
    EXPECT_TRUE(m_controleur.graceArmee());
    EXPECT_EQ(m_controleur.modele().attente(), V5HudAttente::aucuneReponse);
    // The wait is dated from the moment the connection was lost, in the controller's own clock.
    EXPECT_EQ(m_controleur.modele().attenteDepuis(), m_horloge.wallNow());
}

TEST_F(Observation, GracePlacesTheBandOnceUnlessTheAgentAnswers)
{
    m_controleur.observer(m_agent);  // not answering
    tourner();
    // The grace ends between 8.1 and 8.2 seconds: nothing is placed after this step, and the next
    // 0.1 second triggers the placement.
    m_horloge.advance(8.1s);
    tourner();
    EXPECT_EQ(poses("grace@1"), 0);
    m_horloge.advance(0.1s);
    tourner();
    EXPECT_EQ(poses("grace@1"), 1);
    // A long further wait adds nothing, so the grace fires once each time it is armed.
    m_horloge.advance(30s);
    tourner();
    EXPECT_EQ(poses("grace@1"), 1);

    m_agent.connecter(true);
    // Going online and offline again arms a new grace, since a repeated false alone would be
    // dropped.
    m_agent.connecter(false);  // armed again
    tourner();
    m_horloge.advance(4s);
    // The answer comes 4 seconds into the new grace and cancels it. The 10 seconds that follow go
    // well past its end, and the count stays at 1.
    m_agent.connecter(true);  // answered in between
    tourner();
    m_horloge.advance(10s);
    tourner();
    EXPECT_EQ(poses("grace@1"), 1);
}

// One sample and the figures expected from it. The processor figure is text rounded to a whole
// number, while the memory share is a percentage that keeps its decimals.
struct ReleveCase {
    const char* nom;
    double processeur;
    std::uint64_t totalMemoire;
    std::uint64_t memoireUtilisee;
    QString chiffre;
    double partDeMemoire;
};

class Releve : public Observation, public ::testing::WithParamInterface<ReleveCase> {};

TEST_P(Releve, MeasuresOfTheBand)
{
    const ReleveCase& c = GetParam();
    SystemMetrics m = releve(c.processeur);
    m.memory.totalBytes = c.totalMemoire;
    m.memory.usedBytes = c.memoireUtilisee;
    // Called directly, so the model is up to date without running the event loop.
    m_controleur.recevoirLeReleve(m);
    ASSERT_TRUE(m_controleur.modele().processeur());
    EXPECT_EQ(m_controleur.modele().processeur()->valeur, c.chiffre);
    EXPECT_EQ(m_controleur.modele().processeur()->unite, QStringLiteral("%"));
    EXPECT_EQ(m_controleur.modele().memoire(), V5HudMesure::memoire(c.memoireUtilisee, c.partDeMemoire));
    EXPECT_EQ(m_controleur.dernierReleveA(), m_horloge.wallNow());
}

// Rounding goes by the half: 69.5 gives 70, 69.49 gives 69 and 0.5 gives 1. For memory, 15 of 16
// GiB is 93.75 percent. A total of 0 must give a share of 0 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(Cas, Releve,
                         ::testing::Values(ReleveCase{"HalfRoundsUp", 69.5, 16ull << 30, 8ull << 30, "70", 50},
                                           ReleveCase{"JustBelowHalf", 69.49, 16ull << 30, 15ull << 30, "69", 93.75},
                                           ReleveCase{"SmallHalf", 0.5, 100, 92, "1", 92},
                                           ReleveCase{"NoTotalMemory", 3, 0, 5000, "3", 0}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Observation, BatteryFollowsTheSampleAndNoSampleClearsOnlyTheProcessor)
{
    SystemMetrics avec = releve(12);
    avec.battery = BatteryMetrics{.isPresent = true,
                                  .chargePercent = 64,
                                  .isCharging = true,
                                  .isPluggedIn = true,
                                  .healthPercent = 91,
                                  .cycleCount = 210,
                                  .timeRemainingMinutes = 75};
    m_controleur.recevoirLeReleve(avec);
    EXPECT_EQ(m_controleur.modele().batterie(), (V5HudBatterie{.pourcent = 64,
                                                               .enCharge = true,
                                                               .surSecteur = true,
                                                               .minutesRestantes = 75,
                                                               .santePourcent = 91,
                                                               .cycles = 210}));

    // Without a sample the processor figure goes away, while memory and battery keep their last
    // values.
    m_controleur.recevoirLeReleve(std::nullopt);
    EXPECT_EQ(m_controleur.modele().processeur(), std::nullopt);
    EXPECT_TRUE(m_controleur.modele().memoire().has_value());
    EXPECT_TRUE(m_controleur.modele().batterie().has_value());

    // A sample that arrives without a battery does clear it, unlike the absence of any sample.
    m_controleur.recevoirLeReleve(releve(12));  // no battery in this one
    EXPECT_EQ(m_controleur.modele().batterie(), std::nullopt);
}

TEST_F(Observation, HeldSeveritiesColourTheMeasures)
{
    // Held severities are set before the sample arrives and take precedence over what its figures
    // would give: 88 percent shows as critical and 80 percent of memory as warning.
    m_controleur.severitesTenues()[QStringLiteral("processeur")] = V5Status::critical;
    m_controleur.severitesTenues()[QStringLiteral("memoire")] = V5Status::warning;
    SystemMetrics m = releve(88);                   // only a warning in itself
    m.memory.usedBytes = (16ull << 30) * 80 / 100;  // calm in itself
    m_controleur.recevoirLeReleve(m);
    EXPECT_EQ(m_controleur.modele().processeur()->severite, V5Status::critical);
    EXPECT_EQ(m_controleur.modele().memoire()->severite, V5Status::warning);
}

TEST_F(Observation, RemovingTheMediaModuleHidesThePlayerWithOneSettingsReading)
{
    m_controleur.recevoirLeMedia(morceau("Clair de lune"));
    EXPECT_TRUE(m_controleur.modele().aUnLecteur());
    EXPECT_EQ(m_relectures, 1);
    // The same track again changes nothing about whether a player is present, so the settings are
    // not read a second time.
    m_controleur.recevoirLeMedia(morceau("Clair de lune"));
    EXPECT_EQ(m_relectures, 1);

    // The set lists removed modules. With medias in it, the next delivery takes the player away
    // and causes one more reading; the delivery after that finds it already gone and causes none.
    m_controleur.modele().setModules(V5ChoixDesModules({V5ModuleDeLEncoche::medias}));
    m_controleur.recevoirLeMedia(morceau("Clair de lune"));
    EXPECT_FALSE(m_controleur.modele().aUnLecteur());
    EXPECT_EQ(m_relectures, 2);
    m_controleur.recevoirLeMedia(morceau("Clair de lune"));
    EXPECT_EQ(m_relectures, 2);
}

TEST_F(Observation, TheSameTitleAfterAPauseIsNoChangeOfTrack)
{
    m_controleur.recevoirLeMedia(morceau("Clair de lune"));
    // Kept to compare with the date found after the pause.
    const std::optional<Date> debut = m_controleur.modele().pisteChangeeA();
    ASSERT_EQ(debut, m_horloge.wallNow());
    m_horloge.advance(60s);
    m_controleur.recevoirLeMedia(std::nullopt);
    EXPECT_FALSE(m_controleur.modele().aUnLecteur());
    m_horloge.advance(60s);
    m_controleur.recevoirLeMedia(morceau("Clair de lune"));
    // The track is recognised by its title across the pause: it returns 120 seconds after its
    // start and keeps the first date. A different title at that same moment takes the current
    // time.
    EXPECT_EQ(m_controleur.modele().pisteChangeeA(), debut);
    m_controleur.recevoirLeMedia(morceau("Rêverie"));
    EXPECT_EQ(m_controleur.modele().pisteChangeeA(), m_horloge.wallNow());
}

TEST_F(Observation, ShelfContentCountsTheFiles)
{
    // lancer runs the work in place instead of on a thread, and no thumbnail or icon is produced,
    // so the test depends only on the count of files.
    V5Etagere::Environnement environnement{
        .vignette = [](const QString&, int) { return std::optional<QImage>(); },
        .lancer = [](std::function<void()> travail) { travail(); },
        .iconeDuBureau = [](const QString&, int) { return QImage(); },
    };
    V5Etagere etagere(m_reglages, m_horloge, environnement);
    // The shelf is handed over before observer, which is where the subscriptions are made.
    m_controleur.setSourcesObservees({.etagere = &etagere});
    // A count that is deliberately wrong: the first delivery has to replace it with 0, the content
    // of the empty shelf.
    m_controleur.modele().setFichiersPoses(7);
    m_controleur.observer(m_agent);
    tourner();
    EXPECT_EQ(m_controleur.modele().fichiersPoses(), 0);

    QList<QUrl> urls;
    for (const char* nom : {"a.txt", "b.txt"}) {
        const QString chemin = QString::fromStdString((m_home.home() / nom).string());
        QFile f(chemin);
        // Opening for writing creates the empty file, so the shelf receives paths that exist on
        // disk.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        urls.append(QUrl::fromLocalFile(chemin));
    }
    etagere.poser(urls);
    // The shelf has changed but its delivery is still queued, so the model keeps the old count
    // until the loop runs.
    EXPECT_EQ(m_controleur.modele().fichiersPoses(), 0);
    tourner();
    EXPECT_EQ(m_controleur.modele().fichiersPoses(), 2);
}

TEST(ObservationSansControleur, ADeliveryQueuedForAControllerThatIsGoneDoesNothing)
{
    TempHome home;
    Defaults reglages(Defaults::kStandardSuite, home.configHome());
    ManualClock horloge;
    FakeFabriqueDeLEncoche fabrique;
    AgentALaMain agent;
    // Held by pointer so that it can be destroyed in the middle of the test, while deliveries are
    // waiting.
    auto controleur = std::make_unique<V5HudPanelController>(reglages, horloge, fabrique);
    controleur->observer(agent);
    agent.publier(releve(50));
    agent.connecter(true);
    // The initial state and both changes are still queued here. Running the loop afterwards must
    // not call into the destroyed controller.
    controleur.reset();
    QCoreApplication::processEvents();
    agent.publier(releve(60));  // no subscription is left to reach
    QCoreApplication::processEvents();
    // The agent outlives the controller, and no connection to its sample signal may remain.
    EXPECT_EQ(agent.abonnes(), 0);
}

}  // namespace
