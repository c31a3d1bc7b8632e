// The notch's debug staging over a temporary home: the gesture and alert states, the staged track, bad values, and
// the launch purge that removes the staging keys but keeps the trace switch.

#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "MainWindow/LaunchPreferences.h"
#include "ManualClock.h"
#include "SystemMetrics.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

using namespace std::chrono_literals;

// The ull suffix makes the shift 64-bit; 1000 << 30 is 1,073,741,824,000, which does not fit in a
// 32-bit int.
constexpr std::uint64_t kTotal = 1000ull << 30;

// CPU at 10 % with memory and disk half used. Used and free disk add up to the total exactly, and
// the figures look nothing like the staged disk alert.
SystemMetrics calme()
{
    SystemMetrics m;
    m.cpu.overallPercent = 10;
    m.memory.totalBytes = kTotal;
    m.memory.usedBytes = kTotal / 2;
    m.disk.totalBytes = kTotal;
    m.disk.usedBytes = kTotal / 2;
    m.disk.freeBytes = kTotal / 2;
    return m;
}

class MiseEnScene : public ::testing::Test {
protected:
    // m_controleur is already built when this body runs but has not been shown; the screen is in
    // place before a test calls montrer.
    MiseEnScene() { m_fabrique.ecransFaux.attached = {{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)}}; }

    void montrer()
    {
        m_controleur.afficher(m_connexion);
        // Several passes let queued work that queues more work finish before the assertions.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    // The controller is declared last and so destroyed first, before the settings, clock, factory
    // and connection it was given.
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    V5HudPanelController m_controleur{m_reglages, m_horloge, m_fabrique};
};

TEST_F(MiseEnScene, TheStagedStateTable)
{
    struct Cas {
        const char* valeur;
        V5HudGeste geste;
        bool alerte;
    };
    // Only the exact spelling counts: "ouvert" opens the notch, while "Ouvert" leaves it at rest.
    // "alerte" raises an alert without changing the gesture.
    for (const Cas& c : {Cas{"detail", V5HudGeste::survol, false}, Cas{"ouvert", V5HudGeste::ouvert, false},
                         Cas{"alerte", V5HudGeste::repos, true}, Cas{"Ouvert", V5HudGeste::repos, false},
                         Cas{"", V5HudGeste::repos, false}}) {
        // Each row gets its own home, settings and controller, so a value staged by one row cannot
        // reach the next. Only the clock is shared.
        TempHome home;
        Defaults reglages(Defaults::kStandardSuite, home.configHome());
        reglages.setString("orvanel.debug.hudState", c.valeur);
        FakeFabriqueDeLEncoche fabrique;
        fabrique.ecransFaux.attached = {{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)}};
        AgentConnection connexion(reglages, m_horloge, AgentConnection::Options{.socketPath = home.runtimeDir() / "x"});
        V5HudPanelController controleur(reglages, m_horloge, fabrique);
        controleur.afficher(connexion);
        // Read straight after afficher with no event pass between, so the staged state must be in
        // place when that call returns.
        EXPECT_EQ(controleur.modele().geste(), c.geste) << c.valeur;
        EXPECT_EQ(controleur.modele().alerte().has_value(), c.alerte) << c.valeur;
        EXPECT_EQ(controleur.alerteDeControle(), c.alerte) << c.valeur;
        controleur.cacher();
    }
    // Not a text: nothing.
    m_reglages.setBool("orvanel.debug.hudState", true);
    montrer();
    EXPECT_EQ(m_controleur.modele().geste(), V5HudGeste::repos);
    EXPECT_FALSE(m_controleur.modele().alerte());
}

TEST_F(MiseEnScene, TheStagedDiskAlertStaysWhileSamplesArrive)
{
    m_reglages.setString("orvanel.debug.hudState", "alerte");
    montrer();
    ASSERT_TRUE(m_controleur.modele().alerte());
    // A copy, so the comparison at the end is against the alert as first shown and not against
    // itself.
    const V5HudAlerte alerte = *m_controleur.modele().alerte();
    EXPECT_EQ(alerte.cause, QStringLiteral("Le disque se remplit"));
    EXPECT_EQ(alerte.mesure, QStringLiteral("24 Go libres sur 494"));
    EXPECT_EQ(alerte.fraicheur, QStringLiteral("relevé à l’instant"));
    EXPECT_EQ(alerte.destination, OrvanelModule::storage);
    EXPECT_EQ(alerte.severite, V5Status::warning);
    // Samples arrive at 0, 10, 20, 30 and 40 s with half the disk free. None may clear the alert
    // or alter a field, including its freshness text.
    for (int i = 0; i < 5; ++i) {
        m_controleur.recevoirLeReleve(calme());
        m_horloge.advance(10s);
    }
    EXPECT_EQ(m_controleur.modele().alerte(), alerte);
}

TEST_F(MiseEnScene, AStagedTrackStandsInWhileNothingPlays)
{
    EXPECT_FALSE(m_controleur.mediaCourant());
    // Set after a first call that found nothing: the next mediaCourant sees the key without the
    // notch being shown or the controller rebuilt.
    m_reglages.setBool("orvanel.debug.hudMedia", true);
    const std::optional<V5Media> media = m_controleur.mediaCourant();
    ASSERT_TRUE(media);
    EXPECT_EQ(media->titre, QStringLiteral("Titre de contrôle"));
    EXPECT_EQ(media->artiste, QStringLiteral("Aucune lecture réelle"));
    EXPECT_EQ(media->duree, 214);
    // The clock has not moved, so this is the starting position: 68 out of a duration of 214.
    EXPECT_EQ(media->position(m_horloge.wallNow()), 68);
    EXPECT_EQ(media->vitesse, 1);
    montrer();
    EXPECT_TRUE(m_controleur.modele().aUnLecteur()) << "the full-screen policy and the media card see it";

    // A real track wins.
    V5Media reel;
    // The staging key is still on here, so the real title proves precedence and not merely the
    // absence of staging.
    reel.titre = QStringLiteral("Vrai");
    m_fabrique.mediaFaux.enCours = reel;
    EXPECT_EQ(m_controleur.mediaCourant()->titre, QStringLiteral("Vrai"));
}

TEST_F(MiseEnScene, TheLaunchPurgeRemovesTheStagingKeysAndKeepsTheTrace)
{
    m_reglages.setString("orvanel.debug.hudState", "alerte");
    m_reglages.setBool("orvanel.debug.hudMedia", true);
    m_reglages.setString("orvanel.debug.chouette", "etat:pasPret");
    // The trace key shares the orvanel.debug. prefix with the others, so the purge cannot simply
    // remove everything under that prefix.
    m_reglages.setBool("orvanel.debug.hudTrace", true);
    LaunchPreferences::purgeDebugKeys(m_reglages);
    EXPECT_FALSE(m_reglages.stringValue("orvanel.debug.hudState"));
    EXPECT_FALSE(m_reglages.boolValue("orvanel.debug.hudMedia"));
    EXPECT_FALSE(m_reglages.stringValue("orvanel.debug.chouette"));
    EXPECT_EQ(m_reglages.boolValue("orvanel.debug.hudTrace"), true);
}

}  // namespace
