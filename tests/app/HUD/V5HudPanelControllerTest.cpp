/*
 * Drives the notch panel's controller through fake screens, spaces, media and windows, and checks
 * what it does in return. The fixture gives each test a temporary home, real settings stored in
 * it, a manual clock and a controller built on them. A test usually shows the panel, which arms
 * the observers, then changes a setting or triggers a fake. The outcome is read from the model,
 * the list of placement requests, the fakes' counters or the trace file. Hiding stops the
 * observers and clears that list, so counts start again from there.
 */
#include "HUD/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "HUD/V5Trace.h"
#include "ManualClock.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

const DesktopScreen kPortable{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};

V5Media musique()
{
    V5Media m;
    m.titre = QStringLiteral("Clair de lune");
    m.vitesse = 1;
    return m;
}

// Member order carries the setup: the settings need the home, the connection needs the settings
// and the clock, and the controller comes last so that it is destroyed while everything it was
// given still exists.
class Controleur : public ::testing::Test {
protected:
    // Runs after the members are built, so the controller already exists when the trace is
    // switched on and the screen attached. Both are in place before a test shows the panel.
    Controleur()
    {
        m_reglages.setBool(V5Trace::kCle, true);
        V5Trace::suivre(m_reglages);
        m_fabrique.ecransFaux.attached = {kPortable};
    }

    // The trace's lines without their time.
    std::vector<std::string> lignesDeTrace() const
    {
        std::ifstream in(m_home.home() / V5Trace::kNomDuFichier, std::ios::binary);
        std::vector<std::string> lignes;
        // Lines of 13 characters or fewer are kept whole, so a malformed one still shows up in the
        // comparison.
        std::string ligne;
        while (std::getline(in, ligne)) lignes.push_back(ligne.size() > 13 ? ligne.substr(13) : ligne);
        return lignes;
    }

    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    // Nothing in the fixture creates this socket, so the connection has no agent to talk to.
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    V5HudPanelController m_controleur{m_reglages, m_horloge, m_fabrique};
};

// Both showings are recorded as requests, but the events that follow must each be recorded once.
// An observer armed twice would leave a repeated entry.
TEST_F(Controleur, ShowingTwiceArmsEachObserverOnce)
{
    m_controleur.afficher(m_connexion);
    m_controleur.afficher(m_connexion);
    ASSERT_EQ(m_controleur.demandesDePose(), QStringList({"afficher@1", "afficher@1"}));

    m_fabrique.ecransFaux.change();
    EXPECT_EQ(m_fabrique.espacesFaux.changer(), 1);
    m_reglages.setString(V5ChoixDesModules::kCle, "meteo");
    EXPECT_EQ(m_fabrique.premierPlanFaux.veilles, 1);
    // mid(2) skips the two entries left by the showings.
    EXPECT_EQ(m_controleur.demandesDePose().mid(2),
              QStringList({"ecrans@1", "espaces@1", "relireLesChoixDeLEncoche@1"}));
}

TEST_F(Controleur, HidingStopsTheObserversAndShowingArmsThemAgain)
{
    m_controleur.afficher(m_connexion);
    m_controleur.cacher();
    EXPECT_TRUE(m_controleur.eteint());
    EXPECT_TRUE(m_controleur.demandesDePose().isEmpty());
    m_fabrique.ecransFaux.change();
    // The count was 1 while shown; 0 means that nobody listens for a change of space any more.
    EXPECT_EQ(m_fabrique.espacesFaux.changer(), 0);
    m_reglages.setString(V5ChoixDesModules::kCle, "meteo");
    EXPECT_EQ(m_controleur.modele().modules(), V5ChoixDesModules());  // not re-read while hidden
    EXPECT_EQ(m_fabrique.mediaFaux.arrets, 1);

    m_controleur.afficher(m_connexion);
    // The choice stored while hidden is picked up by the showing itself, with no further change to
    // the setting.
    EXPECT_EQ(m_controleur.modele().modules(), V5ChoixDesModules({V5ModuleDeLEncoche::meteo}));
    m_fabrique.ecransFaux.change();
    EXPECT_EQ(m_fabrique.espacesFaux.changer(), 1);
    EXPECT_EQ(m_fabrique.mediaFaux.demarrages, 2);
    // The list was emptied by hiding, so it starts with the second showing. The re-read entry
    // comes before "afficher@1" because the stored choice had changed; a showing with unchanged
    // settings records only itself, as in the test above.
    EXPECT_EQ(m_controleur.demandesDePose(),
              QStringList({"relireLesChoixDeLEncoche@1", "afficher@1", "ecrans@1", "espaces@1"}));
}

// Hiding has to work without an earlier showing: the hover gesture falls back to rest and no
// placement is requested.
TEST_F(Controleur, HidingBeforeAnyShowingLeavesTheModelAtRest)
{
    m_controleur.modele().setGeste(V5HudGeste::survol);
    m_controleur.cacher();
    EXPECT_EQ(m_controleur.modele().geste(), V5HudGeste::repos);
    EXPECT_TRUE(m_controleur.demandesDePose().isEmpty());
}

TEST_F(Controleur, NoScreenHasANotchAndTheTraceSaysSo)
{
    m_fabrique.ecransFaux.attached.clear();
    m_controleur.afficher(m_connexion);
    EXPECT_FALSE(m_controleur.modele().aUneEncoche());
    m_fabrique.ecransFaux.change();
    m_fabrique.ecransFaux.attached = {DesktopScreen{QRectF(0, 0, 1512.5, 982), QRectF(0, 0, 1512.5, 950)}};
    m_fabrique.ecransFaux.change();
    // The first change happens with no screen attached, and a 1440 by 900 frame is still expected
    // for it. The 1512.5 width checks that frames are written with one decimal.
    EXPECT_EQ(lignesDeTrace(),
              std::vector<std::string>({"afficher — encoche=false média=true",
                                        "écrans changés — encoche=false cadre=(0.0, 0.0, 1440.0, 900.0)",
                                        "écrans changés — encoche=false cadre=(0.0, 0.0, 1512.5, 982.0)"}));
}

TEST_F(Controleur, HidingForgetsTheDetectorsTimingOnly)
{
    // A reference to the controller's own detector: the test fills it directly and reads the same
    // object after hiding.
    V5DetecteurDAlerte& d = m_controleur.detecteur();
    const QString cpu = QStringLiteral("cpu");
    // Each date differs, so a value that ended up in the wrong map would be noticed.
    d.depuis[cpu] = Date(1);
    d.calmeDepuis[cpu] = Date(2);
    d.aggraveDepuis[cpu] = Date(3);
    d.enCours = cpu;
    d.montres = {cpu};
    d.muetJusqua[cpu] = Date(4);
    d.renvois[cpu] = 2;
    d.paliers[cpu] = 1;
    d.palierMuet[cpu] = 1;
    m_controleur.afficher(m_connexion);
    m_controleur.cacher();
    EXPECT_TRUE(d.depuis.empty());
    EXPECT_TRUE(d.calmeDepuis.empty());
    EXPECT_TRUE(d.aggraveDepuis.empty());
    EXPECT_EQ(d.enCours, std::nullopt);
    EXPECT_TRUE(d.montres.empty());
    // These four outlive the hiding, so an alert muted or dismissed before it keeps that record at
    // the next showing.
    EXPECT_EQ(d.muetJusqua.at(cpu), Date(4));
    EXPECT_EQ(d.renvois.at(cpu), 2);
    EXPECT_EQ(d.paliers.at(cpu), 1);
    EXPECT_EQ(d.palierMuet.at(cpu), 1);
}

TEST_F(Controleur, AnUnrelatedSettingWritesNothing)
{
    m_controleur.afficher(m_connexion);
    // Created after the showing, whose own signals would otherwise be counted.
    QSignalSpy changes(&m_controleur.modele(), &V5HudModele::change);
    const qsizetype avant = m_controleur.demandesDePose().size();
    m_reglages.setBool("orvanel.expertMode", true);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(m_controleur.demandesDePose().size(), avant);

    // The counterpart: a setting the panel does use reaches the model and adds exactly one
    // request, which proves the silence above isn't that of a dead observer.
    m_reglages.setBool("orvanel.hud.secondChiffre", true);
    EXPECT_TRUE(m_controleur.modele().secondChiffreActif());
    EXPECT_EQ(m_controleur.demandesDePose().size(), avant + 1);
}

// nom becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
// retires is the stored value: the modules taken out, not those kept.
struct LecteurCase {
    const char* nom;
    bool joue;
    const char* retires;
    bool aUnLecteur;
};

class Lecteur : public Controleur, public ::testing::WithParamInterface<LecteurCase> {};

TEST_P(Lecteur, MediaModuleRemovedHidesThePlayer)
{
    // Set before the showing, so the music is already playing when the panel appears.
    if (GetParam().joue) m_fabrique.mediaFaux.enCours = musique();
    m_controleur.afficher(m_connexion);
    m_reglages.setString(V5ChoixDesModules::kCle, GetParam().retires);
    EXPECT_EQ(m_controleur.modele().aUnLecteur(), GetParam().aUnLecteur);
}

// With music playing, removing "medias" hides the player and removing "meteo" leaves it. With
// nothing playing there is no player, even though its module stays.
INSTANTIATE_TEST_SUITE_P(Cases, Lecteur,
                         ::testing::Values(LecteurCase{"playingRemoved", true, "medias", false},
                                           LecteurCase{"playingOther", true, "meteo", true},
                                           LecteurCase{"silentOther", false, "meteo", false}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Controleur, NoMediaSourceMeansNoPlayer)
{
    m_fabrique.sansMedia = true;
    m_controleur.afficher(m_connexion);
    EXPECT_FALSE(m_controleur.modele().aUnLecteur());
    EXPECT_FALSE(m_controleur.mediaCourant());
}

// fenetre is the state before the stop button is pressed, reponse the answer expected after it.
struct ChouetteCase {
    const char* nom;
    V5EtatDeLaChouette fenetre;
    V5EtatDeLaChouette reponse;
};

class Chouette : public Controleur, public ::testing::WithParamInterface<ChouetteCase> {};

TEST_P(Chouette, StopButtonCancelsAndSettlesTheAnswer)
{
    m_fabrique.chouetteFausse.etatDeLaFenetre = GetParam().fenetre;
    m_fabrique.chouetteFausse.reponse = GetParam().fenetre;
    // Copies of a stop_source share one stop state, so this one sees the request made through the
    // controller's.
    std::stop_source tache;
    m_controleur.setTacheDeLaChouette(tache);
    m_controleur.afficher(m_connexion);
    // Stops the test here if the showing installed no callback, rather than calling an empty one.
    ASSERT_TRUE(m_fabrique.chouetteFausse.arreter);
    m_fabrique.chouetteFausse.arreter();
    EXPECT_TRUE(tache.stop_requested());
    EXPECT_EQ(m_fabrique.chouetteFausse.reponse, GetParam().reponse);
}

// A stop while reading leaves no text and ends in failure; a partial answer is kept as the final
// one; a finished answer is left as it was.
INSTANTIATE_TEST_SUITE_P(Cases, Chouette,
                         ::testing::Values(ChouetteCase{"reading", V5EtatDeLaChouette::lecture(),
                                                        V5EtatDeLaChouette::echec(QStringLiteral("Calcul arrêté."))},
                                           ChouetteCase{"partialAnswer",
                                                        V5EtatDeLaChouette::reflexion(QStringLiteral("Le rapport")),
                                                        V5EtatDeLaChouette::reponse(QStringLiteral("Le rapport"))},
                                           ChouetteCase{"done", V5EtatDeLaChouette::reponse(QStringLiteral("Fini.")),
                                                        V5EtatDeLaChouette::reponse(QStringLiteral("Fini."))}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The fake window keeps the stop callback after its controller is destroyed. Calling it then must
// change nothing: the answer stays at reading, where a live controller would turn it into a
// failure.
TEST_F(Controleur, StopAfterTheControllerIsGoneDoesNothing)
{
    // A controller of the test's own, since the fixture's can't be destroyed early. The fixture's
    // is never shown here, so the callback comes from this one.
    auto controleur = std::make_unique<V5HudPanelController>(m_reglages, m_horloge, m_fabrique);
    controleur->afficher(m_connexion);
    m_fabrique.chouetteFausse.reponse = V5EtatDeLaChouette::lecture();
    m_fabrique.chouetteFausse.etatDeLaFenetre = V5EtatDeLaChouette::lecture();
    controleur.reset();
    m_fabrique.chouetteFausse.arreter();
    EXPECT_EQ(m_fabrique.chouetteFausse.reponse, V5EtatDeLaChouette::lecture());
}

// The wish is stored before each controller is built, hence two local ones. Music plays in both
// cases: with the wish "medias" the media module is displayed, and without a wish the dashboard
// is, so playing alone doesn't bring the player forward.
TEST_F(Controleur, DisplayedModuleFollowsTheWishAndTheContent)
{
    m_fabrique.mediaFaux.enCours = musique();
    m_reglages.setString("orvanel.hud.coquille.courant", "medias");
    V5HudPanelController avecVoeu(m_reglages, m_horloge, m_fabrique);
    EXPECT_EQ(avecVoeu.moduleAffiche(), V5ModuleDeLEncoche::medias);
    m_reglages.remove("orvanel.hud.coquille.courant");
    V5HudPanelController sansVoeu(m_reglages, m_horloge, m_fabrique);
    EXPECT_EQ(sansVoeu.moduleAffiche(), V5ModuleDeLEncoche::tableauDeBord);
}

}  // namespace
