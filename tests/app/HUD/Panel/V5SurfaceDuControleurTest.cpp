/*
 * Drives the panel controller against fake screens and a fake window, then checks the surface view
 * that each placement hands to that window. The tests change the model, the settings or the system
 * sample, ask for a new placement and read the last surface recorded. A few call the controller's
 * measuring methods directly, to try sizes the fake screen does not have.
 */
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/V5ProfilOrvanel.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

class SurfaceDuControleur : public ::testing::Test {
protected:
    // The screen is attached before any test asks for a placement, so the first one already has
    // somewhere to go.
    SurfaceDuControleur() { m_fabrique.ecransFaux.attached = {kPortable}; }

    // Each call makes a new placement and so adds a surface; it does not just look up the last
    // one. Use the returned reference before the next placement, which may move the stored
    // surfaces.
    const V5HudSurfaceView& derniere()
    {
        m_controleur.replacerMaintenant(QStringLiteral("test"));
        EXPECT_NE(m_fabrique.fenetre, nullptr);
        EXPECT_FALSE(m_fabrique.fenetre->surfaces.empty());
        return m_fabrique.fenetre->surfaces.back();
    }

    static constexpr DesktopScreen kPortable{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    // Declared last because it is built from the settings, the clock and the factory, and so is
    // destroyed before them.
    V5HudPanelController m_controleur{m_reglages, m_horloge, m_fabrique};
};

TEST_F(SurfaceDuControleur, EachPlacementHandsTheWindowItsMeasuresAndTheBandsVerdicts)
{
    const V5HudSurfaceView& e = derniere();
    ASSERT_EQ(m_fabrique.fenetre->surfaces.size(), 1u);
    const QRectF repos = *m_controleur.bandeAuRepos();
    // The two flanks are equal and, with creux at 0, add up to the resting width checked below.
    EXPECT_EQ(e.flancGauche, (repos.width() - 22) / 2);
    EXPECT_EQ(e.flancDroit, e.flancGauche);
    EXPECT_EQ(e.creux, 0);
    EXPECT_EQ(e.hauteurBarre, 24);
    EXPECT_EQ(e.tailleRepos, QSizeF(repos.width() - 22, repos.height()));
    EXPECT_EQ(e.presentation, m_controleur.modele().presentation());
    EXPECT_EQ(e.actions, m_controleur.lesActions().get());
    EXPECT_EQ(e.profil, &V5ProfilOrvanel::partage());
    EXPECT_FALSE(e.bandeSerree);
    EXPECT_FALSE(e.bandeEffacee);
    EXPECT_EQ(e.largeurMaxDuMot, 180);
    EXPECT_EQ(e.vitaux.size(), 5);  // placeholders before any sample
    EXPECT_FALSE(e.reseau.has_value());
    EXPECT_FALSE(e.verdict.score.has_value());  // no verdict given: no score

    // Nothing has changed since the first placement, yet the window gets a surface again.
    m_controleur.replacerMaintenant(QStringLiteral("encore"));
    EXPECT_EQ(m_fabrique.fenetre->surfaces.size(), 2u);
}

TEST_F(SurfaceDuControleur, BarHeightIsAtLeastTwentyFour)
{
    V5HudEcran ecran;
    V5HudPlacement mince;
    mince.hauteurEncoche = 18;
    EXPECT_EQ(m_controleur.vue(mince, {}, ecran).hauteurBarre, 24);
    V5HudPlacement epaisse;
    epaisse.hauteurEncoche = 37;
    EXPECT_EQ(m_controleur.vue(epaisse, {}, ecran).hauteurBarre, 37);
}

TEST_F(SurfaceDuControleur, ExpandedSizeAtRestIsThatOfThePanelOnceOpened)
{
    const QSizeF auRepos = derniere().tailleDeploye;
    EXPECT_EQ(auRepos.width(), 820);
    m_controleur.modele().setGeste(V5HudGeste::ouvert);
    m_controleur.replacerMaintenant(QStringLiteral("ouvert"));
    // The size announced at rest must already match the opened window's height.
    EXPECT_EQ(m_fabrique.fenetre->cadreActuel.height(), auRepos.height());
    EXPECT_EQ(m_fabrique.fenetre->surfaces.back().tailleDeploye, auRepos);

    // The expected widths fit the screen width less 38, held between 212 and 820: 600 gives 562,
    // 240 would give 202 and is raised to 212, and 1440 is cut to 820.
    const std::pair<double, double> largeurs[] = {{240, 212}, {600, 562}, {1440, 820}, {0, 212}};
    for (const auto& [ecran, attendue] : largeurs) {
        V5HudEcran e;
        e.cadre = QRectF(0, 0, ecran, 900);
        EXPECT_EQ(m_controleur.tailleDeploye(m_controleur.modele().presentation(), e).width(), attendue) << ecran;
    }
}

TEST_F(SurfaceDuControleur, NetworkRatesComeWithASampleOnly)
{
    EXPECT_FALSE(derniere().reseau.has_value());
    SystemMetrics releve;
    releve.network.downloadBytesPerSec = 1200;
    releve.network.uploadBytesPerSec = 300;
    m_controleur.recevoirLeReleve(releve);
    const std::optional<V5DebitReseau> reseau = derniere().reseau;
    ASSERT_TRUE(reseau.has_value());
    EXPECT_EQ(reseau->descente, 1200);
    EXPECT_EQ(reseau->montee, 300);
    // Losing the sample clears the rates; the last known ones are not kept.
    m_controleur.recevoirLeReleve(std::nullopt);
    EXPECT_FALSE(derniere().reseau.has_value());
}

TEST_F(SurfaceDuControleur, AnEarlierRunsFoldedModulesTextIsRemovedAtEachPlacement)
{
    const char* cle = V5HudModele::kCleRepliesAnciennes;
    m_reglages.setString(cle, "medias,meteo");
    derniere();
    EXPECT_FALSE(m_reglages.stringValue(cle).has_value());
    // Writing the text again shows that removal happens at every placement and not only at the
    // first.
    m_reglages.setString(cle, "meteo");
    derniere();
    EXPECT_FALSE(m_reglages.stringValue(cle).has_value());
    m_reglages.setBool(cle, true);  // not a text: left as it is
    derniere();
    EXPECT_EQ(m_reglages.boolValue(cle), true);
}

}  // namespace
