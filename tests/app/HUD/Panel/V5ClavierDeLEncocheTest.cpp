/*
 * Drives the notch panel controller as a keyboard user would, over a fake window, a hand-driven
 * clock and settings in a temporary home. Requests enter as a posted notification, through the
 * callbacks of lesActions(), or by direct calls such as touche() and clic(). The tests then pump
 * the event loop with tourner() and read the outcome from the model's gesture, the fake window's
 * keyboard flag and the pages asked for. The fixture has already shown the panel, so the test
 * bodies start after afficher().
 */
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/State/V5CoquilleEncoche.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

const DesktopScreen kEcran{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};

class Clavier : public ::testing::Test {
protected:
    Clavier()
    {
        // Set before afficher(), so the panel is first shown with one screen attached and the
        // pointer inside it, 600 points below the top edge since y counts upwards.
        m_fabrique.ecransFaux.attached = {kEcran};
        m_fabrique.ecransFaux.mouse = QPointF(200, 300);
        m_controleur.afficher(m_connexion);
        m_controleur.armerLaGrace(false);
        tourner();
        m_pages = UiNotificationCenter::shared().addObserver(
            orvanelOuvrirDestination, nullptr,
            [this](const QVariant& objet) { m_pagesDemandees.append(objet.toString()); });
    }
    // The notification centre is shared and outlives the fixture. The observer captures `this`, so
    // one left registered would let a later post write into a destroyed list.
    ~Clavier() override { UiNotificationCenter::shared().removeObserver(m_pages); }

    // Several passes leave room for a handler that queues more work; the fixed count ends the wait
    // without a real delay.
    void tourner()
    {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    FakeFenetreDeLEncoche& fenetre() { return *m_fabrique.fenetre; }
    V5HudGeste geste() const { return m_controleur.modele().geste(); }

    // Declaration order matters: the settings need the home's path, and the controller takes
    // settings, clock and factory by the time it is built. Destruction runs in reverse, so the
    // controller goes first.
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    V5HudPanelController m_controleur{m_reglages, m_horloge, m_fabrique};
    UiNotificationCenter::ObserverId m_pages = 0;
    QStringList m_pagesDemandees;
};

TEST_F(Clavier, TheHotKeyDoesNothingWhileTheWindowIsHidden)
{
    ASSERT_NE(m_fabrique.fenetre, nullptr);
    // Set on the fake itself and not through cacher(), so the hot key is still listened to and the
    // controller has to look at the window's state to refuse it.
    fenetre().visible = false;  // as the full-screen policy leaves it
    UiNotificationCenter::shared().post(V5HudPanelController::kEncocheAuClavier);
    tourner();
    EXPECT_EQ(geste(), V5HudGeste::repos);
    EXPECT_FALSE(fenetre().clavier);
}

TEST_F(Clavier, TheHotKeyOpensWithTheKeyboardAndAgainLeavesAndFolds)
{
    // Starts from a hover to show that it does not count as open: the first press opens instead of
    // folding.
    m_controleur.modele().setGeste(V5HudGeste::survol);
    UiNotificationCenter::shared().post(V5HudPanelController::kEncocheAuClavier);
    tourner();
    EXPECT_EQ(geste(), V5HudGeste::ouvert);
    EXPECT_TRUE(fenetre().clavier);

    // The same notification works as a toggle. What makes this press fold is that the panel is
    // open and already holds the keyboard; open without it, the panel would stay open, as the next
    // test shows.
    UiNotificationCenter::shared().post(V5HudPanelController::kEncocheAuClavier);
    tourner();
    EXPECT_EQ(geste(), V5HudGeste::repos);
    EXPECT_FALSE(fenetre().clavier);
}

TEST_F(Clavier, AClickOpenedPanelOnlyTakesTheKeyboard)
{
    m_controleur.modele().setGeste(V5HudGeste::ouvert);
    tourner();
    std::vector<V5HudGeste> gestes;
    // Records the gesture at each change, because the final state alone would hide a fold followed
    // by a reopening. An empty record passes too: no change at all is fine.
    QObject::connect(&m_controleur.modele(), &V5HudModele::change, [&](const QString& champ) {
        if (champ == QLatin1String("geste")) gestes.push_back(geste());
    });
    m_controleur.lesActions()->surOuvrirLEncoche();
    tourner();
    EXPECT_EQ(geste(), V5HudGeste::ouvert);
    EXPECT_TRUE(fenetre().clavier);
    for (V5HudGeste g : gestes) EXPECT_EQ(g, V5HudGeste::ouvert);  // never folded on the way
}

TEST_F(Clavier, TheArrowsWrapAroundTheModulesAndTheChoiceIsKept)
{
    const std::vector<V5ModuleDeLEncoche> actifs = m_controleur.modele().modules().actifs();
    // With two modules or more the first and the last differ, so a wrap can be told from staying
    // put.
    ASSERT_GE(actifs.size(), 2);
    m_controleur.lesActions()->surModule(actifs.back());
    ASSERT_EQ(m_controleur.moduleAffiche(), actifs.back());
    m_controleur.touche(V5ToucheDeLEncoche::suivant);
    EXPECT_EQ(m_controleur.moduleAffiche(), actifs.front());
    m_controleur.touche(V5ToucheDeLEncoche::precedent);
    EXPECT_EQ(m_controleur.moduleAffiche(), actifs.back());
    // Ends on the first module, so the new controller below, never shown, can only find it through
    // the settings both share.
    m_controleur.touche(V5ToucheDeLEncoche::suivant);

    V5HudPanelController suivant(m_reglages, m_horloge, m_fabrique);
    EXPECT_EQ(suivant.moduleAffiche(), actifs.front());
}

TEST_F(Clavier, ReturnRunsTheShownModulesMainAction)
{
    struct Cas {
        V5ModuleDeLEncoche module;
        QStringList pages;
    };
    for (const Cas& c : {Cas{V5ModuleDeLEncoche::tableauDeBord, {}},
                         Cas{V5ModuleDeLEncoche::moniteur, {QStringLiteral("nav.overview")}},
                         // No page shows screen time: Return opens none.
                         Cas{V5ModuleDeLEncoche::tempsDEcran, {}}}) {
        SCOPED_TRACE(V5ModulesDeLEncoche::rawValue(c.module).toStdString());
        // Emptied and reopened for each case: the monitor's case folds the panel and leaves
        // "nav.overview" in the list, which would spoil the screen time case after it.
        m_pagesDemandees.clear();
        m_controleur.modele().setGeste(V5HudGeste::ouvert);
        m_controleur.lesActions()->surModule(c.module);
        m_controleur.touche(V5ToucheDeLEncoche::valider);
        tourner();
        EXPECT_EQ(m_pagesDemandees, c.pages);
        // An empty page list stands for two expectations: nothing was asked for, and the panel
        // stays open. Opening a page folds it.
        EXPECT_EQ(geste(), c.pages.isEmpty() ? V5HudGeste::ouvert : V5HudGeste::repos);
    }
}

TEST_F(Clavier, EscapeGoesBackOneLevelElseLeaves)
{
    m_controleur.ouvrirAuClavier();
    tourner();
    ASSERT_TRUE(fenetre().clavier);
    m_controleur.lesActions()->surRetourPossible(true);
    // The request is a counter, so only its difference counts: one more after the first Escape,
    // unchanged after the second, which leaves the panel instead.
    const std::int64_t avant = m_controleur.modele().demandeDeRetour();
    m_controleur.touche(V5ToucheDeLEncoche::fermer);
    tourner();
    EXPECT_EQ(m_controleur.modele().demandeDeRetour(), avant + 1);
    EXPECT_TRUE(fenetre().clavier);
    EXPECT_EQ(geste(), V5HudGeste::ouvert);

    m_controleur.lesActions()->surRetourPossible(false);
    m_controleur.touche(V5ToucheDeLEncoche::fermer);
    tourner();
    EXPECT_EQ(m_controleur.modele().demandeDeRetour(), avant + 1);
    EXPECT_FALSE(fenetre().clavier);
    EXPECT_EQ(geste(), V5HudGeste::repos);
}

TEST_F(Clavier, AClickElsewhereFoldsAndGivesTheKeyboardBack)
{
    m_controleur.ouvrirAuClavier();
    tourner();
    ASSERT_TRUE(fenetre().clavier);
    m_controleur.clic(false, true);
    tourner();
    EXPECT_EQ(geste(), V5HudGeste::repos);
    EXPECT_FALSE(fenetre().clavier);
}

TEST_F(Clavier, HidingStopsListeningToTheHotKey)
{
    EXPECT_TRUE(m_controleur.clavierArme());
    m_controleur.cacher();
    // The resting gesture checked below would not prove much alone, since a merely hidden window
    // ignores the key too. This flag tells the two apart.
    EXPECT_FALSE(m_controleur.clavierArme());
    UiNotificationCenter::shared().post(V5HudPanelController::kEncocheAuClavier);
    tourner();
    EXPECT_EQ(geste(), V5HudGeste::repos);
}

}  // namespace
