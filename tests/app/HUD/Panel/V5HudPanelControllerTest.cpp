/*
 * Drives the HUD panel controller through fake windows, screens, spaces, media and foreground
 * sources, with a clock that moves when a test advances it. Results are read from three places:
 * the queue of placement requests still waiting, the trace file in a temporary home, and the state
 * recorded by the fakes. A placement asked for once the window exists runs in the event loop, so a
 * test has to pump events, mostly through poses(), before it looks. The fixtures build on one
 * another: the base one leaves the controller hidden, the next shows it and drains its first
 * placements, and the last adds a list of other programs' windows that may cover the panel.
 */
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "HUD/Panel/V5PlaceDansLaBarre.h"
#include "HUD/Panel/V5PleinEcran.h"
#include "Trace/V5Trace.h"
#include "ManualClock.h"
#include "NotchProgramHome.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Every surface the controller places names the shared profile: it lies in the program's home.
[[maybe_unused]] const ProgramHome* const kProgramHome = installNotchProgramHome();

// A 1440 × 900 screen whose usable area stops at 876. With y up, the missing 24 points are the top
// bar, and the panel's top edge is at y = 900.
const DesktopScreen kPortable{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};

// A track with speed 1, which the tests put in the fake source to stand for media that is playing.
V5Media musique()
{
    V5Media m;
    m.titre = QStringLiteral("Clair de lune");
    m.vitesse = 1;
    return m;
}

// Shared state for the controller tests. The controller is built but not shown, so a test can
// still change the fakes before its first afficher().
class Controleur : public ::testing::Test {
protected:
    Controleur()
    {
        // The trace has to be on before a test calls afficher(), since most checks read what the
        // controller wrote there. The controller already exists at this point, as members are
        // built before the constructor's body runs.
        m_reglages.setBool(V5Trace::kCle, true);
        V5Trace::suivre(m_reglages);
        m_fabrique.ecransFaux.attached = {kPortable};
    }

    // The trace's lines without their time.
    std::vector<std::string> lignesDeTrace() const
    {
        // The file is opened afresh on every call, so the result holds what has been written up to
        // now. The time prefix takes 13 characters; a line no longer than that is kept whole.
        std::ifstream in(m_home.home() / V5Trace::kNomDuFichier, std::ios::binary);
        std::vector<std::string> lignes;
        std::string ligne;
        while (std::getline(in, ligne)) lignes.push_back(ligne.size() > 13 ? ligne.substr(13) : ligne);
        return lignes;
    }

    // The trace's lines that are not about placing the window.
    std::vector<std::string> evenements() const
    {
        // Drops the "replacer" lines and the lines indented by two spaces, which report frame
        // changes and shrinks. The result stays the same however many placements ran in between.
        std::vector<std::string> lignes;
        for (const std::string& ligne : lignesDeTrace())
            if (ligne.rfind("replacer ", 0) != 0 && ligne.rfind("  ", 0) != 0) lignes.push_back(ligne);
        return lignes;
    }

    // The origins of the placements made so far, once the event loop has run what it was given.
    QStringList poses() const
    {
        // A timer's call and the placement it asks for take a turn each.
        for (int tour = 0; tour < 3; ++tour) QCoreApplication::processEvents();
        // "replacer par=" is 13 characters long and the origin runs to the next space: "replacer
        // par=a+2 etat=repos" gives "a+2". The suffix counts the other requests merged into that
        // placement, whose name is that of the first one.
        QStringList origines;
        for (const std::string& ligne : lignesDeTrace()) {
            if (ligne.rfind("replacer par=", 0) != 0) continue;
            const std::string reste = ligne.substr(13);
            origines.append(QString::fromStdString(reste.substr(0, reste.find(' '))));
        }
        return origines;
    }

    // The order of these members matters. The home comes first because the settings and the
    // connection take their paths from it, and the controller comes last so that it is destroyed
    // before the objects it was built from.
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    // Nothing here creates a socket at this path, so the connection stays without an agent and the
    // tests see the controller's behaviour while it waits for one.
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    V5HudPanelController m_controleur{m_reglages, m_horloge, m_fabrique};
};

TEST_F(Controleur, ShowingTwiceArmsEachObserverOnce)
{
    m_controleur.afficher(m_connexion);
    m_controleur.afficher(m_connexion);
    // The first request made the window at once; the next ones wait for the event loop.
    ASSERT_EQ(m_controleur.demandesDePose(), QStringList({"afficher@1"}));

    // Every source is triggered once after two showings. An observer armed twice would leave a
    // second entry of the same name in the queue or a count other than 1.
    m_fabrique.ecransFaux.change();
    EXPECT_EQ(m_fabrique.espacesFaux.changer(), 1);
    m_reglages.setString(V5ChoixDesModules::kCle, "meteo");
    EXPECT_EQ(m_fabrique.premierPlanFaux.veilles, 1);
    EXPECT_EQ(m_controleur.demandesDePose(),
              QStringList({"afficher@1", "ecrans@1", "espaces@1", "relireLesChoixDeLEncoche@1"}));
    // The agent's sample and connection state come with the placement of that turn.
    EXPECT_EQ(poses(), QStringList({"afficher@1", "afficher@1+5"}));
    // Four requests were waiting and two more arrive with the agent's sample and connection state,
    // so one placement carries six: the first by name, then "+5".
    EXPECT_EQ(m_fabrique.fenetresFaites, 1);
}

// Hiding must empty the queue as well as disarm the observers, or a placement already asked for
// would bring the window back. What changed in the settings meanwhile is picked up at the next
// showing.
TEST_F(Controleur, HidingStopsTheObserversAndShowingArmsThemAgain)
{
    m_controleur.afficher(m_connexion);
    m_controleur.cacher();
    EXPECT_TRUE(m_controleur.eteint());
    EXPECT_TRUE(m_controleur.demandesDePose().isEmpty());
    EXPECT_FALSE(m_fabrique.fenetre->visible);
    m_fabrique.ecransFaux.change();
    EXPECT_EQ(m_fabrique.espacesFaux.changer(), 0);
    m_reglages.setString(V5ChoixDesModules::kCle, "meteo");
    EXPECT_EQ(m_controleur.modele().modules(), V5ChoixDesModules());  // not re-read while hidden
    EXPECT_EQ(m_fabrique.mediaFaux.arrets, 1);
    EXPECT_EQ(poses(), QStringList({"afficher@1"}));

    m_controleur.afficher(m_connexion);
    EXPECT_EQ(m_controleur.modele().modules(), V5ChoixDesModules({V5ModuleDeLEncoche::meteo}));
    m_fabrique.ecransFaux.change();
    EXPECT_EQ(m_fabrique.espacesFaux.changer(), 1);
    EXPECT_EQ(m_fabrique.mediaFaux.demarrages, 2);
    // The window exists by now, so this showing is queued instead of placed at once. The choices
    // are re-read before the showing's own request, which is why the merged placement below
    // carries their name.
    EXPECT_EQ(m_controleur.demandesDePose(),
              QStringList({"relireLesChoixDeLEncoche@1", "afficher@1", "ecrans@1", "espaces@1"}));
    EXPECT_EQ(poses(), QStringList({"afficher@1", "relireLesChoixDeLEncoche@1+5"}));
    EXPECT_TRUE(m_fabrique.fenetre->visible);
    EXPECT_EQ(m_fabrique.fenetresFaites, 1);  // the same window, shown again
}

// Hiding is allowed before any showing: it puts the gesture back to rest and neither creates a
// window nor leaves a request behind.
TEST_F(Controleur, HidingBeforeAnyShowingLeavesTheModelAtRest)
{
    m_controleur.modele().setGeste(V5HudGeste::survol);
    m_controleur.cacher();
    EXPECT_EQ(m_controleur.modele().geste(), V5HudGeste::repos);
    EXPECT_TRUE(m_controleur.demandesDePose().isEmpty());
    EXPECT_EQ(m_fabrique.fenetresFaites, 0);
    EXPECT_TRUE(poses().isEmpty());
}

TEST_F(Controleur, NoScreenHasANotchAndTheTraceSaysSo)
{
    m_fabrique.ecransFaux.attached.clear();
    m_controleur.afficher(m_connexion);
    EXPECT_FALSE(m_controleur.modele().aUneEncoche());
    m_fabrique.ecransFaux.change();
    // The fractional width checks that the trace keeps one decimal. Before this, with no screen
    // attached, the trace still gives a frame of 1440 × 900.
    m_fabrique.ecransFaux.attached = {DesktopScreen{QRectF(0, 0, 1512.5, 982), QRectF(0, 0, 1512.5, 950)}};
    m_fabrique.ecransFaux.change();
    EXPECT_EQ(evenements(),
              std::vector<std::string>({"afficher — encoche=false média=true",
                                        "écrans changés — encoche=false cadre=(0.0, 0.0, 1440.0, 900.0)",
                                        "écrans changés — encoche=false cadre=(0.0, 0.0, 1512.5, 982.0)"}));
}

TEST_F(Controleur, MenusLostOnActivationMeasureTheRoomFromTheStatusBlock)
{
    // Menus read earlier in the run; this desktop cannot read them any more, so the first re-read drops them.
    {
        // The menus are static state shared beyond this controller, so they are written under
        // their lock. The inner block releases it before the controller is shown.
        const std::lock_guard garde(V5PlaceDansLaBarre::verrou());
        V5PlaceDansLaBarre::menusLus() = std::vector{QRectF(10, 0, 600, 24)};
    }
    ClientWindow statut;
    // The status block starts at x = 1000, 280 to the right of the centre at 720, and the expected
    // half-width is 8 less: 272. The old menus end at x = 610, just 110 to the left of the centre,
    // so a measure still counting them would have far less room.
    statut.frame = QRectF(1000, 0, 60, 24);
    statut.normal = false;
    statut.mapped = true;
    statut.onCurrentDesktop = true;
    m_fabrique.fenetresFausses.fenetres = std::vector{statut};

    m_controleur.afficher(m_connexion);
    EXPECT_EQ(m_controleur.demiLargeurDeLaBarre(), 272.0);
    EXPECT_TRUE(poses().contains(QStringLiteral("relireLesMenus@1")));
    // Nothing read changes at the next activation: no new measure.
    m_fabrique.fenetresFausses.fenetres = std::vector<ClientWindow>{};
    // Calls the activation callback by hand. The window list is empty by now, yet the measure
    // already taken has to survive and the trace must keep a single "menus relus" line.
    m_fabrique.premierPlanFaux.rappel(ActiveApplication{});
    EXPECT_EQ(m_controleur.demiLargeurDeLaBarre(), 272.0);
    const std::vector<std::string> lignes = evenements();
    EXPECT_EQ(std::count(lignes.begin(), lignes.end(), std::string("menus relus demi=272")), 1);
}

// With neither menus nor a status block, the half-width stays empty instead of becoming zero, and
// no placement is asked for on its account.
TEST_F(Controleur, NothingReadLeavesTheRoomUnmeasured)
{
    m_fabrique.fenetresFausses.fenetres = std::vector<ClientWindow>{};
    m_controleur.afficher(m_connexion);
    m_fabrique.premierPlanFaux.rappel(ActiveApplication{});
    EXPECT_EQ(m_controleur.demiLargeurDeLaBarre(), std::nullopt);
    EXPECT_FALSE(poses().contains(QStringLiteral("relireLesMenus@1")));
}

TEST_F(Controleur, HidingForgetsTheDetectorsTimingOnly)
{
    m_controleur.afficher(m_connexion);  // the stored memory is read at the first showing only
    // A reference to the controller's own detector: the values written below are the ones cacher()
    // works on, and the checks afterwards read the same object.
    V5DetecteurDAlerte& d = m_controleur.detecteur();
    const QString cpu = QStringLiteral("cpu");
    d.depuis[cpu] = Date(1);
    d.calmeDepuis[cpu] = Date(2);
    d.aggraveDepuis[cpu] = Date(3);
    d.enCours = cpu;
    d.montres = {cpu};
    d.muetJusqua[cpu] = Date(4);
    d.renvois[cpu] = 2;
    d.paliers[cpu] = 1;
    d.palierMuet[cpu] = 1;
    // A second showing before hiding. If it read the stored memory again, it could replace the
    // mute, dismissal and level values set above, which the last four checks expect unchanged.
    m_controleur.afficher(m_connexion);
    m_controleur.cacher();
    EXPECT_TRUE(d.depuis.empty());
    EXPECT_TRUE(d.calmeDepuis.empty());
    EXPECT_TRUE(d.aggraveDepuis.empty());
    EXPECT_EQ(d.enCours, std::nullopt);
    EXPECT_TRUE(d.montres.empty());
    EXPECT_EQ(d.muetJusqua.at(cpu), Date(4));
    EXPECT_EQ(d.renvois.at(cpu), 2);
    EXPECT_EQ(d.paliers.at(cpu), 1);
    EXPECT_EQ(d.palierMuet.at(cpu), 1);
}

TEST_F(Controleur, AnUnrelatedSettingWritesNothing)
{
    m_controleur.afficher(m_connexion);
    QSignalSpy changes(&m_controleur.modele(), &V5HudModele::change);
    // The showing may have left requests waiting, so the checks compare with this size and not
    // with zero.
    const qsizetype avant = m_controleur.demandesDePose().size();
    m_reglages.setBool("orvanel.expertMode", true);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(m_controleur.demandesDePose().size(), avant);

    // The counterpart of the silence above: a setting the panel does use changes the model and
    // adds exactly one request, which shows that the settings were being observed all along.
    m_reglages.setBool("orvanel.hud.secondChiffre", true);
    EXPECT_TRUE(m_controleur.modele().secondChiffreActif());
    EXPECT_EQ(m_controleur.demandesDePose().size(), avant + 1);
}

// One case of the player's visibility: whether a track plays, the modules removed by the setting,
// and whether a player is expected. It takes a playing track and a removal list without "medias":
// playing with "meteo" removed gives true, silence with "meteo" removed gives false.
struct LecteurCase {
    const char* nom;
    bool joue;
    const char* retires;
    bool aUnLecteur;
};

class Lecteur : public Controleur, public ::testing::WithParamInterface<LecteurCase> {};

TEST_P(Lecteur, MediaModuleRemovedHidesThePlayer)
{
    if (GetParam().joue) m_fabrique.mediaFaux.enCours = musique();
    m_controleur.afficher(m_connexion);
    // Written after the showing, so the removal reaches the model through the live settings
    // observer and not through the first read.
    m_reglages.setString(V5ChoixDesModules::kCle, GetParam().retires);
    EXPECT_EQ(m_controleur.modele().aUnLecteur(), GetParam().aUnLecteur);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lecteur,
                         ::testing::Values(LecteurCase{"playingRemoved", true, "medias", false},
                                           LecteurCase{"playingOther", true, "meteo", true},
                                           LecteurCase{"silentOther", false, "meteo", false}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Controleur, NoMediaSourceMeansNoPlayer)
{
    // Makes the factory give no media source at all, which differs from a source with nothing
    // playing: the controller has to cope without the object.
    m_fabrique.sansMedia = true;
    m_controleur.afficher(m_connexion);
    EXPECT_FALSE(m_controleur.modele().aUnLecteur());
    EXPECT_FALSE(m_controleur.mediaCourant());
}

// The state the window shows when the stop button is pressed, and the answer that must remain
// afterwards.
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
    // Copies of a stop source share one stop state, so a request made through the controller's
    // copy is visible on this one.
    std::stop_source tache;
    m_controleur.setTacheDeLaChouette(tache);
    m_controleur.afficher(m_connexion);
    ASSERT_TRUE(m_fabrique.chouetteFausse.arreter);
    m_fabrique.chouetteFausse.arreter();
    EXPECT_TRUE(tache.stop_requested());
    EXPECT_EQ(m_fabrique.chouetteFausse.reponse, GetParam().reponse);
}

// Stopping while reading leaves no text to keep, so the answer becomes a failure. Stopping with
// part of the text written keeps that text as the answer, and a finished answer is left as it was.
INSTANTIATE_TEST_SUITE_P(Cases, Chouette,
                         ::testing::Values(ChouetteCase{"reading", V5EtatDeLaChouette::lecture(),
                                                        V5EtatDeLaChouette::echec(QStringLiteral("Calcul arrêté."))},
                                           ChouetteCase{"partialAnswer",
                                                        V5EtatDeLaChouette::reflexion(QStringLiteral("Le rapport")),
                                                        V5EtatDeLaChouette::reponse(QStringLiteral("Le rapport"))},
                                           ChouetteCase{"done", V5EtatDeLaChouette::reponse(QStringLiteral("Fini.")),
                                                        V5EtatDeLaChouette::reponse(QStringLiteral("Fini."))}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Controleur, StopAfterTheControllerIsGoneDoesNothing)
{
    // A controller of the test's own, since the fixture's lives until the end of the test. The
    // fake keeps the stop callback after the controller is destroyed, so calling it must neither
    // reach the dead object nor turn the reading state into a failure.
    auto controleur = std::make_unique<V5HudPanelController>(m_reglages, m_horloge, m_fabrique);
    controleur->afficher(m_connexion);
    m_fabrique.chouetteFausse.reponse = V5EtatDeLaChouette::lecture();
    m_fabrique.chouetteFausse.etatDeLaFenetre = V5EtatDeLaChouette::lecture();
    controleur.reset();
    m_fabrique.chouetteFausse.arreter();
    EXPECT_EQ(m_fabrique.chouetteFausse.reponse, V5EtatDeLaChouette::lecture());
}

TEST_F(Controleur, DisplayedModuleFollowsTheWishAndTheContent)
{
    m_fabrique.mediaFaux.enCours = musique();
    m_reglages.setString("orvanel.hud.coquille.courant", "medias");
    // A new controller for each half, built after the setting is written or removed. Music plays
    // in both, so the second shows that a playing track alone does not bring the media module
    // forward: without the wish, the dashboard is displayed.
    V5HudPanelController avecVoeu(m_reglages, m_horloge, m_fabrique);
    EXPECT_EQ(avecVoeu.moduleAffiche(), V5ModuleDeLEncoche::medias);
    m_reglages.remove("orvanel.hud.coquille.courant");
    V5HudPanelController sansVoeu(m_reglages, m_horloge, m_fabrique);
    EXPECT_EQ(sansVoeu.moduleAffiche(), V5ModuleDeLEncoche::tableauDeBord);
}

}  // namespace

namespace {

using namespace std::chrono_literals;

// Starts every test with the panel shown, its first placements done and the queue empty, so that
// what a test asks for is what gets placed next. m_fenetre points at the fake window the
// controller made; the assertion in SetUp() stops the test if there is none.
class Placement : public Controleur {
protected:
    void SetUp() override
    {
        m_controleur.afficher(m_connexion);
        poses();
        m_fenetre = m_fabrique.fenetre;
        ASSERT_NE(m_fenetre, nullptr);
    }
    // Changes the gesture, asks for a placement and runs the event loop, so the frame is up to
    // date on return, except for a shrink, which still waits for the clock.
    void geste(V5HudGeste g)
    {
        m_controleur.modele().setGeste(g);
        m_controleur.demanderUnePose(QStringLiteral("geste@1"));
        poses();
    }
    // The rest band on 1440 × 900 with a 24-point bar: 32 high, centred on the top edge, its flanks those the
    // waiting word asks for.
    QRectF auRepos() const
    {
        // Works on a copy forced to rest, so the expected rest frame can be computed while the
        // panel is unfolded. With flanks of 58, x is 720 - 58 - 11 = 651 and the width 2 × 58 + 22
        // = 138.
        V5HudPresentation p = m_controleur.modele().presentation();
        p.geste = V5HudGeste::repos;
        const double flanc = m_controleur.flancDuRepos(p);
        return QRectF(720 - flanc - 11, 868, 2 * flanc + 22, 32);
    }
    // Writes a number as the trace does when it is whole. A fraction would be cut off, so this
    // suits whole widths and positions.
    static std::string entier(double v) { return std::to_string(static_cast<long long>(v)) + ".0"; }
    FakeFenetreDeLEncoche* m_fenetre = nullptr;
};

TEST_F(Placement, ExactTraceOfTheFirstPlacement)
{
    const QRectF r = auRepos();
    ASSERT_GT(r.width(), 138);  // "Mesure en cours" needs more than the 58-point flanks
    const std::string cadre =
        "cadre=(" + entier(r.x()) + ", 868.0, " + entier(r.width()) + ", 32.0) repos=" + entier(r.width());
    // The new window grows from width 0, hence the immediate frame change. The second placement
    // merges two requests and finds the frame already right, so it adds no frame line of its own.
    EXPECT_EQ(lignesDeTrace(), std::vector<std::string>({"afficher — encoche=false média=true",
                                                         "  setFrame immédiat 0.0→" + entier(r.width()),
                                                         "replacer par=afficher@1 etat=repos " + cadre,
                                                         "replacer par=observer@releve+1 etat=repos " + cadre}));
    EXPECT_EQ(m_controleur.bandeAuRepos(), r);
    EXPECT_TRUE(m_fenetre->visible);
}

TEST_F(Placement, ThreeRequestsInOneTurnPlaceOnce)
{
    m_controleur.demanderUnePose(QStringLiteral("a"));
    m_controleur.demanderUnePose(QStringLiteral("b"));
    m_controleur.demanderUnePose(QStringLiteral("c"));
    EXPECT_EQ(poses(), QStringList({"afficher@1", "observer@releve+1", "a+2"}));
}

// Growing is immediate, while shrinking waits 420 ms: at 410 ms the unfolded frame must still be
// there, and 10 ms later it is gone. The unfolded panel is centred, (1440 - 842) / 2 = 299.
TEST_F(Placement, GrowsAtOnceShrinksAfterTheDelay)
{
    geste(V5HudGeste::survol);
    // 842 wide on 1440, hanging from the top edge, taller than the band.
    const QRectF deplie = m_fenetre->cadreActuel;
    EXPECT_EQ(deplie.left(), 299);
    EXPECT_EQ(deplie.width(), 842);
    EXPECT_EQ(deplie.top() + deplie.height(), 900);
    EXPECT_GT(deplie.height(), 32);
    geste(V5HudGeste::repos);
    EXPECT_EQ(m_fenetre->cadreActuel, deplie);
    m_horloge.advance(410ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_fenetre->cadreActuel, deplie);
    m_horloge.advance(10ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_fenetre->cadreActuel, auRepos());
    const std::vector<std::string> trace = lignesDeTrace();
    // The deferral is traced before the placement that caused it, and the applied shrink comes
    // last, so the deferral is third from the end.
    EXPECT_EQ(trace[trace.size() - 3], "  repli DIFFÉRÉ 842.0→" + entier(auRepos().width()));
    EXPECT_EQ(trace.back(), "  … repli APPLIQUÉ → " + entier(auRepos().width()));
}

TEST_F(Placement, HoverWithinTheDelayCancelsTheShrink)
{
    geste(V5HudGeste::survol);
    const QRectF deplie = m_fenetre->cadreActuel;
    geste(V5HudGeste::repos);
    m_horloge.advance(200ms);
    // Comes 200 ms into the 420 ms delay. The second that follows goes well past the old deadline,
    // so a shrink left armed would show in both the frame and the trace.
    geste(V5HudGeste::survol);
    m_horloge.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_fenetre->cadreActuel, deplie);
    for (const std::string& ligne : lignesDeTrace()) EXPECT_EQ(ligne.find("APPLIQUÉ"), std::string::npos);
}

TEST_F(Placement, TwoShrinksToOneTargetApplyOnceAtTheFirstDeadline)
{
    geste(V5HudGeste::survol);
    geste(V5HudGeste::repos);
    m_horloge.advance(300ms);
    m_controleur.demanderUnePose(QStringLiteral("encore@1"));
    poses();
    // 300 + 120 reaches the first deadline at 420 ms. Had the second request restarted the delay,
    // the shrink would be due at 720 ms and the frame would still be wide here.
    m_horloge.advance(120ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_fenetre->cadreActuel, auRepos());
    int differes = 0, appliques = 0;
    for (const std::string& ligne : lignesDeTrace()) {
        differes += ligne.find("repli DIFFÉRÉ") != std::string::npos;
        appliques += ligne.find("repli APPLIQUÉ") != std::string::npos;
    }
    EXPECT_EQ(differes, 1);
    EXPECT_EQ(appliques, 1);
}

TEST_F(Placement, NarrowerButTallerTakesTheUnionAtOnce)
{
    // A frame wider than the rest band but 10 high instead of 32. The height has to grow and the
    // width to shrink, so the window first takes the rectangle holding both, x from 100 to 1300
    // and y from 868 to 900, and narrows after the delay.
    m_fenetre->cadreActuel = QRectF(100, 890, 1200, 10);
    m_controleur.demanderUnePose(QStringLiteral("forme@1"));
    poses();
    EXPECT_EQ(m_fenetre->cadreActuel, QRectF(100, 868, 1200, 32));
    m_horloge.advance(420ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_fenetre->cadreActuel, auRepos());
}

// Hovering leaves the keyboard with the window if it has it; going back to rest is what releases
// it.
TEST_F(Placement, AtRestTheKeyboardIsGivenBack)
{
    m_fenetre->clavier = true;
    geste(V5HudGeste::survol);
    EXPECT_TRUE(m_fenetre->clavier);
    geste(V5HudGeste::repos);
    EXPECT_FALSE(m_fenetre->clavier);
}

// Stands outside the Placement fixture, whose SetUp() demands a window. Here the factory gives
// none, and requests must not pile up, whether the panel is meant to be shown or has been hidden.
TEST(PlacementSansFenetre, NoWindowNoPlacementAndHiddenDropsRequests)
{
    TempHome home;
    Defaults reglages(Defaults::kStandardSuite, home.configHome());
    ManualClock horloge;
    FakeFabriqueDeLEncoche fabrique;
    fabrique.sansFenetre = true;
    AgentConnection connexion(reglages, horloge, AgentConnection::Options{.socketPath = home.runtimeDir() / "absent"});
    V5HudPanelController controleur(reglages, horloge, fabrique);
    controleur.afficher(connexion);
    controleur.demanderUnePose(QStringLiteral("a"));
    EXPECT_EQ(controleur.panneau(), nullptr);
    EXPECT_TRUE(controleur.demandesDePose().isEmpty());  // placed at once, and nothing could be applied
    controleur.cacher();
    controleur.demanderUnePose(QStringLiteral("b"));
    EXPECT_TRUE(controleur.demandesDePose().isEmpty());
    EXPECT_EQ(controleur.formeDessinee(), std::nullopt);
}

}  // namespace

namespace {

using namespace std::chrono_literals;

// A window filling the 1440 × 900 screen, in the windows' space.
ClientWindow pleinEcran()
{
    ClientWindow f;
    f.frame = QRectF(0, 0, 1440, 900);
    f.mapped = true;
    f.onCurrentDesktop = true;
    f.fullscreen = true;
    return f;
}
// Maximised below the top bar, its title bar where the band rests.
ClientWindow maximisee()
{
    ClientWindow f = pleinEcran();
    f.fullscreen = false;
    // With y down, the window covers rows 24 to 900. The 32-high band therefore overlaps it in
    // rows 24 to 32, although the window is not full screen.
    f.frame = QRectF(0, 24, 1440, 876);
    return f;
}

class PleinEcran : public Placement {
protected:
    // Reads of the window list by placements: the band's heartbeat reads it too, on every fifth beat from the first.
    int lecturesDePose() const
    {
        // The heartbeat's reads are beats 1, 6, 11 and so on: (1 + 4) / 5 and (5 + 4) / 5 both
        // give 1, and (6 + 4) / 5 gives 2. Taking them away leaves the reads this fixture's tests
        // are about.
        return m_fabrique.fenetresFausses.lectures - static_cast<int>((m_controleur.battementsDeLaBande() + 4) / 5);
    }
};

TEST_F(PleinEcran, TwoPlacementsWithinTwoSecondsReadTheListOnce)
{
    const int avant = lecturesDePose();
    // Two seconds age the answer kept from the first placements, so "a" reads the list. "b" comes
    // 1.9 s later and reuses that answer; "c" comes at exactly 2 s, when it no longer holds.
    m_horloge.advance(2s);
    m_controleur.demanderUnePose(QStringLiteral("a"));
    poses();
    m_horloge.advance(1900ms);
    m_controleur.demanderUnePose(QStringLiteral("b"));
    poses();
    EXPECT_EQ(lecturesDePose(), avant + 1);
    m_horloge.advance(100ms);
    m_controleur.demanderUnePose(QStringLiteral("c"));
    poses();
    EXPECT_EQ(lecturesDePose(), avant + 2);
}

TEST_F(PleinEcran, HiddenWhileCoveredBackAtTheNextTickThenTheWatchStops)
{
    m_reglages.setString(V5PleinEcran::kCle, "jamais");
    m_fabrique.fenetresFausses.fenetres = std::vector{pleinEcran()};
    m_horloge.advance(2s);
    m_controleur.demanderUnePose(QStringLiteral("a"));
    poses();
    EXPECT_FALSE(m_fenetre->visible);

    m_fabrique.fenetresFausses.fenetres = std::vector<ClientWindow>{};
    const int lectures = lecturesDePose();
    // The watch ticks every 1.2 s while the panel is hidden by a covering window: nothing at 1.1
    // s, back at 1.2 s. That is sooner than the 2 s an answer is kept, so the tick has to discard
    // it to notice that the window has gone.
    m_horloge.advance(1100ms);
    poses();
    EXPECT_FALSE(m_fenetre->visible);
    m_horloge.advance(100ms);
    EXPECT_EQ(poses().back(), QStringLiteral("veilleDePleinEcran@1"));
    EXPECT_TRUE(m_fenetre->visible);
    EXPECT_EQ(lecturesDePose(), lectures + 1);  // the tick forgot the kept answer

    // Shown again: no more ticks. (The absent agent's grace placement and the band's heartbeat are not this
    // watch's.)
    m_controleur.armerLaGrace(false);
    const qsizetype nombre = poses().count(QStringLiteral("veilleDePleinEcran@1"));
    // Long enough for four ticks of 1.2 s, had the watch gone on.
    m_horloge.advance(5s);
    EXPECT_EQ(poses().count(QStringLiteral("veilleDePleinEcran@1")), nombre);
}

TEST_F(PleinEcran, EachPolicyOverACoveringWindow)
{
    m_fabrique.fenetresFausses.fenetres = std::vector{pleinEcran()};
    const struct {
        const char* conduite;
        bool media;
        bool visible;
    } cas[] = {
        {"toujours", false, true}, {"siMediaJoue", true, true}, {"siMediaJoue", false, false}, {"jamais", true, false}};
    for (const auto& c : cas) {
        m_reglages.setString(V5PleinEcran::kCle, c.conduite);
        m_fabrique.mediaFaux.enCours = c.media ? std::optional(musique()) : std::nullopt;
        // Set back to visible so that a hidden result comes from this case and not from the one
        // before. The 2 s that follow make the placement read the window list again.
        m_fenetre->visible = true;
        m_horloge.advance(2s);
        m_controleur.demanderUnePose(QStringLiteral("essai"));
        poses();
        EXPECT_EQ(m_fenetre->visible, c.visible) << c.conduite << (c.media ? " avec média" : " sans média");
    }
}

// Playing media keeps the panel over a full-screen window under "siMediaJoue", but not over a
// maximised one, where "toujours" alone keeps it.
TEST_F(PleinEcran, OverAMaximisedWindowThePanelStepsAsideEvenWhileMediaPlays)
{
    m_fabrique.fenetresFausses.fenetres = std::vector{maximisee()};
    m_fabrique.mediaFaux.enCours = musique();
    for (const auto& [conduite, visible] : {std::pair{"siMediaJoue", false}, {"jamais", false}, {"toujours", true}}) {
        m_reglages.setString(V5PleinEcran::kCle, conduite);
        m_fenetre->visible = true;
        m_horloge.advance(2s);
        m_controleur.demanderUnePose(QStringLiteral("essai"));
        poses();
        EXPECT_EQ(m_fenetre->visible, visible) << conduite;
    }
}

TEST_F(PleinEcran, StayingOverAFullScreenWindowThePanelStandsAboveIt)
{
    ClientWindow plein = pleinEcran();
    plein.id = 77;
    m_fabrique.fenetresFausses.fenetres = std::vector{plein};
    ASSERT_EQ(m_fenetre->parents, std::vector<std::uint32_t>{0});  // shown over nothing
    // Forgets the entry from the first showing, so the final comparison covers the four placements
    // below and nothing else. A parent of 0 means the panel stands above no particular window.
    m_fenetre->parents.clear();
    const auto placer = [&] {
        m_horloge.advance(2s);
        m_controleur.demanderUnePose(QStringLiteral("essai"));
        poses();
    };
    m_reglages.setString(V5PleinEcran::kCle, "siMediaJoue");
    m_fabrique.mediaFaux.enCours = musique();
    placer();
    ASSERT_TRUE(m_fenetre->visible);
    ASSERT_FALSE(m_fenetre->parents.empty());
    EXPECT_EQ(m_fenetre->parents.back(), 77u);
    // Over a maximised window under toujours it stays, above no one's.
    m_reglages.setString(V5PleinEcran::kCle, "toujours");
    m_fabrique.fenetresFausses.fenetres = std::vector{maximisee()};
    placer();
    EXPECT_EQ(m_fenetre->parents.back(), 0u);
    m_fabrique.fenetresFausses.fenetres = std::vector{plein};
    placer();
    EXPECT_EQ(m_fenetre->parents.back(), 77u);
    // The window gone, the panel is nobody's again.
    m_fabrique.fenetresFausses.fenetres = std::vector<ClientWindow>{};
    placer();
    EXPECT_EQ(m_fenetre->parents, (std::vector<std::uint32_t>{77, 0, 77, 0}));
}

TEST_F(PleinEcran, ARestackThatPutsAnotherProgramOverThePanelBringsItBackOnce)
{
    ASSERT_TRUE(m_fenetre->visible);
    // The panel's window as the window manager lists it (y down), and a bar of another program over the top edge.
    const QRectF cadre = m_fenetre->cadreActuel;
    ClientWindow panneau;
    // Turns the y-up frame into the window manager's y-down one: for the rest band, 900 - (868 +
    // 32) = 0, the top row.
    panneau.frame = QRectF(cadre.x(), 900 - (cadre.y() + cadre.height()), cadre.width(), cadre.height());
    panneau.mapped = true;
    panneau.onCurrentDesktop = true;
    panneau.normal = false;
    panneau.ownerPid = std::int32_t(QCoreApplication::applicationPid());
    ClientWindow barre = panneau;
    barre.frame = QRectF(0, 0, 1440, 24);
    // A different process id makes the bar another program's window; the panel's own carries this
    // process's id.
    barre.ownerPid = panneau.ownerPid.value() + 1;
    // Sets the stack, listed from bottom to top, signals the change and returns the total number
    // of raises so far, not those of this call. The expected 1 also checks that a single watch is
    // armed.
    const auto empiler = [&](std::vector<ClientWindow> pile) {
        m_fabrique.fenetresFausses.fenetres = std::move(pile);
        EXPECT_EQ(m_fabrique.empiler(), 1);
        return m_fenetre->relevements;
    };
    EXPECT_EQ(empiler({barre, panneau}), 0);
    EXPECT_EQ(empiler({panneau, barre}), 1);
    // The same stack again (a manager that keeps the bar in a layer of its own): not asked twice.
    EXPECT_EQ(empiler({panneau, barre}), 1);
    // The panel on top again ends the episode, so the next time the bar covers it counts as new
    // and earns a second raise.
    EXPECT_EQ(empiler({barre, panneau}), 1);
    EXPECT_EQ(empiler({panneau, barre}), 2);
    // Beside the band, or with the panel hidden: left alone.
    ClientWindow aCote = barre;
    aCote.frame = QRectF(0, 200, 400, 300);
    EXPECT_EQ(empiler({panneau, aCote}), 2);
    m_fenetre->visible = false;
    // Putting the panel on top first clears the memory of the last covering, so the next line
    // would raise it if being hidden did not prevent that.
    EXPECT_EQ(empiler({barre, panneau}), 2);
    EXPECT_EQ(empiler({panneau, barre}), 2);
    // Hidden by the controller, its watch goes with it.
    m_fenetre->visible = true;
    m_controleur.cacher();
    EXPECT_EQ(m_fabrique.empiler(), 0);
}

TEST_F(PleinEcran, HidingStopsTheWatch)
{
    m_reglages.setString(V5PleinEcran::kCle, "jamais");
    m_fabrique.fenetresFausses.fenetres = std::vector{pleinEcran()};
    m_horloge.advance(2s);
    m_controleur.demanderUnePose(QStringLiteral("a"));
    const qsizetype nombre = poses().size();
    m_controleur.cacher();
    // The covering window had the watch running. Five seconds would hold several of its ticks, and
    // none may lead to a placement once the controller has hidden the panel.
    m_horloge.advance(5s);
    EXPECT_EQ(poses().size(), nombre) << poses().join(" ").toStdString();
}

}  // namespace
