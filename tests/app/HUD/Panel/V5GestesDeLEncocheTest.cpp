/*
 * Drives the notch's panel controller through pointer, click, drag, shelf and media gestures and
 * checks the state it ends in. Calls such as survol, clic and cible tell the controller that
 * something happened, but it reads the pointer's position from the fake screens, so a test moves
 * the mouse before it makes the call. Delays run on a manual clock, which attendre advances before
 * it runs the event loop. Results are read from the model, the fake window's frames, the trace
 * file and the lists filled by the desktop callbacks.
 */
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "HUD/Drop/V5ExecuteurDeDepot.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "FakeFabriqueDeLEncoche.h"
#include "HUD/Shelf/V5Etagere.h"
#include "Trace/V5Trace.h"
#include "HUD/Shelf/Views/V5EtagereVue.h"
#include "ManualClock.h"
#include "NotchProgramHome.h"
#include "TempHome.h"
#include "V5MediaGeste.h"
#include "XPC/AgentConnection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QWindow>

#include <filesystem>
#include <fstream>

namespace {

// Every surface the controller places names the shared profile: it lies in the program's home.
[[maybe_unused]] const ProgramHome* const kProgramHome = installNotchProgramHome();

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The second rectangle is 24 points shorter; with y up, the strip it leaves out is the top of the
// screen, 876 to 900.
const DesktopScreen kEcran{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};
// This is the middle of the band: 651 + 138 / 2 = 720 and 868 + 32 / 2 = 884.
const QPointF kSurLaBande(720, 884);  // the rest band is (651, 868, 138, 32), y up
// This point is far enough from the top centre to lie outside the hovered and the opened panel
// too, and not just outside the band.
const QPointF kAilleurs(200, 300);

// Shows a controller on one fake screen with the pointer away from the band, so a test starts at
// rest. The parameterised suites below derive from it and share its helpers.
class Gestes : public ::testing::Test {
protected:
    Gestes()
    {
        // The trace is switched on in the settings before suivre reads them; lignes depends on the
        // file that it writes.
        m_reglages.setBool(V5Trace::kCle, true);
        V5Trace::suivre(m_reglages);
        // The screen must be attached before afficher, which places the window on it.
        m_fabrique.ecransFaux.attached = {kEcran};
        m_fabrique.ecransFaux.mouse = kAilleurs;
        m_controleur.setSourcesObservees({.etagere = &m_etagere});
        // These callbacks only record what the controller asks of the desktop, so no program is
        // started. A failed reveal is reported before reveler returns, which lets a test check the
        // alert straight after the gesture.
        m_controleur.setBureau({
            .ouvrir = [this](const QUrl& url) { m_ouverts.append(url); },
            .reveler =
                [this](const QString& chemin, const std::function<void()>& echec) {
                    m_reveles.append(chemin);
                    if (m_revelationEchoue) echec();
                },
            .revelable = [this] { return m_revelable; },
            .toucheMedia = [this](V5MediaGeste g) { m_touches.push_back(g); },
            .commander = [this](V5MediaGeste g) { m_commandes.push_back(g); },
        });
        m_controleur.afficher(m_connexion);
        m_controleur.armerLaGrace(false);  // the absent agent's grace is not what these tests watch
        // No time passes here; this only runs the events that showing the panel has queued, before
        // the test takes its first step.
        attendre(0s);
    }

    // Advances the clock first, then runs the event loop, so that work queued by an expired delay
    // is done on return. Several rounds are needed because handling one event can queue another.
    // No real time is spent, so waiting 1 s costs nothing.
    void attendre(std::chrono::duration<double> duree)
    {
        m_horloge.advance(duree);
        for (int tour = 0; tour < 4; ++tour) QCoreApplication::processEvents();
    }

    V5HudGeste geste() const { return m_controleur.modele().geste(); }

    // Hovered for good: the pointer on the band for longer than the hover delay.
    void survoler()
    {
        m_fabrique.ecransFaux.mouse = kSurLaBande;
        m_controleur.survol(true);
        // 0.12 s is enough for the hover, while 0.1 s is not, as the first test shows.
        attendre(0.12s);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(geste(), V5HudGeste::survol);
    }

    // Creates an empty file in the temporary home and returns its path; a file of that name that
    // already exists is emptied.
    QString fichier(const std::string& nom)
    {
        const QString chemin = QString::fromStdString((m_home.home() / nom).string());
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return chemin;
    }

    // Counts the trace lines whose text starts with debut once the first 13 characters are
    // skipped. A short beginning counts more: "clic " takes in all clicks, "clic pourNous=true
    // geste=ouvert" just one kind. A file that cannot be opened counts as 0.
    int lignes(const std::string& debut) const
    {
        std::ifstream in(m_home.home() / V5Trace::kNomDuFichier, std::ios::binary);
        int n = 0;
        std::string ligne;
        while (std::getline(in, ligne))
            if (ligne.size() > 13 && ligne.compare(13, debut.size(), debut) == 0) ++n;
        return n;
    }

    // Members are built in the order of their declaration. The home comes first because the
    // settings and the socket path are taken from it, and the controller comes after the settings,
    // the clock and the factory it is given.
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    // lancer runs the work at once on the calling thread, so a test can read the shelf right after
    // poser without waiting for another thread.
    V5Etagere m_etagere{m_reglages, m_horloge,
                        V5Etagere::Environnement{
                            .vignette = [](const QString&, int) { return std::optional<QImage>(); },
                            .lancer = [](std::function<void()> travail) { travail(); },
                            .iconeDuBureau = [](const QString&, int) { return QImage(); },
                        }};
    // The fixture creates nothing at this socket path, so the panel is tested with no agent to
    // connect to.
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    V5HudPanelController m_controleur{m_reglages, m_horloge, m_fabrique};
    QList<QUrl> m_ouverts;
    QStringList m_reveles;
    bool m_revelable = true;          // this desktop has a file manager
    bool m_revelationEchoue = false;  // ... that shows nothing
    // A media gesture can take two ways out, the system's media key or a command to the player;
    // keeping two lists shows which one was used.
    std::vector<V5MediaGeste> m_touches;
    std::vector<V5MediaGeste> m_commandes;
};

TEST_F(Gestes, CrossingTheBandFasterThanTheDelayDoesNotHover)
{
    m_fabrique.ecransFaux.mouse = kSurLaBande;
    m_controleur.survol(true);
    attendre(0.1s);
    m_fabrique.ecransFaux.mouse = kAilleurs;
    m_controleur.survol(false);
    // The long wait shows that leaving cancelled the hover and did not just postpone it.
    attendre(1s);
    EXPECT_EQ(geste(), V5HudGeste::repos);

    // Entered, then gone from the band by the time the delay ends: no hover either.
    m_fabrique.ecransFaux.mouse = kSurLaBande;
    m_controleur.survol(true);
    // Only the pointer moves, with no survol(false): the controller has to look at the position
    // again when the delay ends.
    m_fabrique.ecransFaux.mouse = kAilleurs;
    attendre(0.12s);
    EXPECT_EQ(geste(), V5HudGeste::repos);
}

TEST_F(Gestes, HoverGrowsTheWindowAndLeavingFoldsItAfterTheDelay)
{
    // Kept to check that the window returns to exactly this frame, not merely to a smaller one.
    const QRectF auRepos = m_fabrique.fenetre->cadre();
    survoler();
    EXPECT_GT(m_fabrique.fenetre->cadre().height(), auRepos.height());

    m_fabrique.ecransFaux.mouse = kAilleurs;
    m_controleur.survol(false);
    // The exit delay is bracketed: still hovered at 0.17 s, folded at 0.18 s.
    attendre(0.17s);
    EXPECT_EQ(geste(), V5HudGeste::survol);
    attendre(0.01s);
    EXPECT_EQ(geste(), V5HudGeste::repos);
    // The gesture changes first and the window follows: its frame returns to the resting size only
    // 0.42 s after the fold.
    attendre(0.42s);
    EXPECT_EQ(m_fabrique.fenetre->cadre(), auRepos);
}

TEST_F(Gestes, ComingBackWithinTheExitDelayKeepsTheHover)
{
    survoler();
    m_fabrique.ecransFaux.mouse = kAilleurs;
    m_controleur.survol(false);
    // 0.1 s is shorter than the 0.18 s exit delay, so the return cancels the fold; the 1 s wait
    // shows that none is still pending.
    attendre(0.1s);
    m_fabrique.ecransFaux.mouse = kSurLaBande;
    m_controleur.survol(true);
    attendre(1s);
    EXPECT_EQ(geste(), V5HudGeste::survol);
}

// One place where the pointer can stop after leaving the window, with the gesture expected once
// the exit delay is over.
struct SortieCase {
    const char* nom;
    double horsDuCadre;  // points beyond the window's right edge
    V5HudGeste attendu;
};

class Sortie : public Gestes, public ::testing::WithParamInterface<SortieCase> {};

TEST_P(Sortie, TheWindowKeepsATwoPointMargin)
{
    survoler();
    const QRectF cadre = m_fabrique.fenetre->cadre();
    // The pointer stays at mid-height, so only the distance past the right edge matters. The
    // controller is told of an exit in all three cases, and the position decides: 1.5 is within
    // the margin of 2 and keeps the hover, 3 is not.
    m_fabrique.ecransFaux.mouse = QPointF(cadre.right() + GetParam().horsDuCadre, cadre.center().y());
    m_controleur.survol(false);
    attendre(0.18s);
    EXPECT_EQ(geste(), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Cas, Sortie,
                         ::testing::Values(SortieCase{"ByOnePointAndAHalf", 1.5, V5HudGeste::survol},
                                           SortieCase{"ByThreePoints", 3, V5HudGeste::repos},
                                           SortieCase{"FarAway", 400, V5HudGeste::repos}),
                         [](const auto& info) { return std::string(info.param.nom); });

// No second survol(true) is sent here, so the new hover comes from the controller checking the
// pointer itself. Counted from the fold, the shrink applies at 0.42 s, the gesture is still at
// rest at 0.53 s and the hover returns at 0.54 s, a full hover delay after the shrink.
TEST_F(Gestes, AfterAFoldByExitAPointerStillOnTheBandHoversAgainOnceTheShrinkApplies)
{
    survoler();
    m_fabrique.ecransFaux.mouse = kAilleurs;
    m_controleur.survol(false);
    attendre(0.18s);
    ASSERT_EQ(geste(), V5HudGeste::repos);
    m_fabrique.ecransFaux.mouse = kSurLaBande;  // back on the band, which never left the pointer's reach
    attendre(0.41s);
    EXPECT_EQ(geste(), V5HudGeste::repos);
    attendre(0.01s);  // the shrink applies
    attendre(0.11s);
    EXPECT_EQ(geste(), V5HudGeste::repos);
    attendre(0.01s);
    EXPECT_EQ(geste(), V5HudGeste::survol);
}

// pourNous and gauche are passed to clic as they are; surLaBande only places the pointer.
struct ClicCase {
    const char* nom;
    V5HudGeste avant;
    bool pourNous;
    bool gauche;
    bool surLaBande;
    V5HudGeste apres;
};

class Clic : public Gestes, public ::testing::WithParamInterface<ClicCase> {};

TEST_P(Clic, GestureAfterTheClick)
{
    const ClicCase& c = GetParam();
    // The starting gesture is written straight into the model, so no hover delay is involved.
    m_controleur.modele().setGeste(c.avant);
    m_fabrique.ecransFaux.mouse = c.surLaBande ? kSurLaBande : kAilleurs;
    m_controleur.clic(c.pourNous, c.gauche);
    EXPECT_EQ(geste(), c.apres);
}

// At rest only a left click on the band opens the panel, and it must be pourNous as well. Once
// hovered, a right click opens it too. A click that is not pourNous folds a hovered or opened
// panel and leaves a resting one alone.
INSTANTIATE_TEST_SUITE_P(
    Cas, Clic,
    ::testing::Values(ClicCase{"RightOnTheBandAtRest", V5HudGeste::repos, true, false, true, V5HudGeste::repos},
                      ClicCase{"LeftOnTheBandAtRest", V5HudGeste::repos, true, true, true, V5HudGeste::ouvert},
                      ClicCase{"LeftBesideTheBandAtRest", V5HudGeste::repos, true, true, false, V5HudGeste::repos},
                      ClicCase{"ElsewhereAtRest", V5HudGeste::repos, false, true, true, V5HudGeste::repos},
                      ClicCase{"RightOnTheHoveredPanel", V5HudGeste::survol, true, false, true, V5HudGeste::ouvert},
                      ClicCase{"ElsewhereWhileHovered", V5HudGeste::survol, false, true, true, V5HudGeste::repos},
                      ClicCase{"OnTheOpenedPanel", V5HudGeste::ouvert, true, true, true, V5HudGeste::ouvert},
                      ClicCase{"ElsewhereWhileOpened", V5HudGeste::ouvert, false, true, false, V5HudGeste::repos}),
    [](const auto& info) { return std::string(info.param.nom); });

// An alert's card fills the opened panel; a click on the band over it opens the modules, the alert kept discreet
// beside them, while a click on the card itself (its buttons) leaves the card. The modules are never out of reach
// for as long as an alert lasts.
TEST_F(Gestes, AClickOnTheBandOverAnAlertOpensTheModulesBesideIt)
{
    struct Cas {
        const char* nom;
        V5HudGeste avant;
        bool surLaBande;
        V5HudEtat etat;
        bool discrete;
    };
    // The first three cases click on the band and must end on the modules with the alert discreet;
    // the last two click away from it and must stay on the card.
    const Cas cas[] = {
        {"band at rest", V5HudGeste::repos, true, V5HudEtat::deplie, true},
        {"band while hovered", V5HudGeste::survol, true, V5HudEtat::deplie, true},
        {"band while opened on the card", V5HudGeste::ouvert, true, V5HudEtat::deplie, true},
        {"the card while hovered", V5HudGeste::survol, false, V5HudEtat::alerte, false},
        {"the card while opened", V5HudGeste::ouvert, false, V5HudEtat::alerte, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        V5HudModele& modele = m_controleur.modele();
        // The cases share one controller, so the gesture, the alert and its discreet flag are set
        // again for each one. Without the reset of the flag, a case would start with the alert
        // already discreet from the case before.
        modele.setGeste(V5HudGeste::repos);
        modele.setAlerte(V5HudAlerte{.cause = u"Processeur très sollicité"_s,
                                     .mesure = u"97 %"_s,
                                     .fraicheur = u"à l’instant"_s,
                                     .destination = OrvanelModule::processes,
                                     .severite = V5Status::critical});
        modele.setAlerteDiscrete(false);
        modele.setGeste(c.avant);
        // Confirms that the card is on show before the click, so that the state read afterwards is
        // the click's doing.
        ASSERT_EQ(modele.presentation().etat(), V5HudEtat::alerte);
        m_fabrique.ecransFaux.mouse = c.surLaBande ? kSurLaBande : kAilleurs;
        m_controleur.clic(true, true);
        EXPECT_EQ(geste(), V5HudGeste::ouvert);
        EXPECT_EQ(modele.presentation().etat(), c.etat);
        EXPECT_EQ(modele.alerteDiscrete(), c.discrete);
        EXPECT_TRUE(modele.alerte().has_value()) << "the alert stays, beside the modules";
    }
}

// The hover delay is already running when the click opens the panel. If it were not cancelled, it
// could bring the gesture back from ouvert to survol within the 0.5 s.
TEST_F(Gestes, AClickAtRestCancelsThePendingHover)
{
    m_fabrique.ecransFaux.mouse = kSurLaBande;
    m_controleur.survol(true);
    m_controleur.clic(true, true);
    attendre(0.5s);
    EXPECT_EQ(geste(), V5HudGeste::ouvert);
}

// A press sent to one of the program's windows, as the window system hands it over.
void presser(QWindow& fenetre, Qt::MouseButton bouton)
{
    // The position in the event is arbitrary, because the tests place the pointer through the fake
    // screens. sendEvent delivers at once, so the effects can be checked as soon as presser
    // returns.
    QMouseEvent pression(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), bouton, bouton, Qt::NoModifier);
    QCoreApplication::sendEvent(&fenetre, &pression);
}

// Presses go to an unrelated window of the program, to show that they are seen wherever they land.
// Whether one is pourNous then depends on the pointer being inside the panel's shape, not on the
// window that received it.
TEST_F(Gestes, PressesInTheProgramReachTheGesturesOnceEach)
{
    QWindow autre;
    m_controleur.modele().setGeste(V5HudGeste::ouvert);
    m_controleur.demanderUnePose(QStringLiteral("test@1"));
    attendre(0s);
    // Read after the requested placement has run, so that this is the frame of the opened panel.
    const QRectF cadre = m_fabrique.fenetre->cadre();

    m_fabrique.ecransFaux.mouse = cadre.center();
    presser(autre, Qt::LeftButton);
    // Exactly one line: a press must not be handled twice.
    EXPECT_EQ(lignes("clic pourNous=true geste=ouvert"), 1);
    EXPECT_EQ(geste(), V5HudGeste::ouvert);

    presser(autre, Qt::MiddleButton);  // neither left nor right
    EXPECT_EQ(lignes("clic "), 1);

    m_fabrique.ecransFaux.mouse = kAilleurs;  // inside the program, outside the shape
    presser(autre, Qt::RightButton);
    // The trace names the gesture as it was when the click came, still ouvert, although the click
    // then folds the panel.
    EXPECT_EQ(lignes("clic pourNous=false geste=ouvert"), 1);
    EXPECT_EQ(geste(), V5HudGeste::repos);

    m_controleur.cacher();
    presser(autre, Qt::LeftButton);
    // The count stays at the two earlier clicks.
    EXPECT_EQ(lignes("clic "), 2);  // hiding removed the monitor
}

// A menu of the panel shows in a popup window of its own, beyond the panel's frame: a press there, on an entry or
// outside the menu, is the menu's, and leaves the panel (and the item the menu came from) as it is.
TEST_F(Gestes, PressesInAMenusOwnWindowLeaveThePanelOpen)
{
    QWindow menu;
    // The popup type is what sets this window apart from autre, which gets the same press at the
    // same pointer position and does fold the panel.
    menu.setFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_controleur.modele().setGeste(V5HudGeste::ouvert);
    m_controleur.demanderUnePose(QStringLiteral("test@1"));
    attendre(0s);

    m_fabrique.ecransFaux.mouse = kAilleurs;
    for (const Qt::MouseButton bouton : {Qt::LeftButton, Qt::RightButton}) presser(menu, bouton);
    attendre(0s);
    // The press is left out before the click handling: no line is traced, so the gesture was not
    // just kept by chance.
    EXPECT_EQ(lignes("clic "), 0);
    EXPECT_EQ(geste(), V5HudGeste::ouvert);

    // Once it has closed, a press elsewhere folds the panel as before.
    QWindow autre;
    presser(autre, Qt::LeftButton);
    EXPECT_EQ(geste(), V5HudGeste::repos);
}

// Builds the data of a file drag from local paths. The caller owns the result; the tests hold it
// in a unique_ptr for as long as the controller may look at it.
QMimeData* glisse(const QStringList& chemins)
{
    auto* donnees = new QMimeData;
    QList<QUrl> urls;
    for (const QString& chemin : chemins) urls.append(QUrl::fromLocalFile(chemin));
    donnees->setUrls(urls);
    return donnees;
}

// Two things are needed for a drag to be ignored: the shelf's own format in the data, and no file
// beyond what the shelf holds. The cases drop one condition at a time, and the drop zone then
// appears with all the dragged files.
TEST_F(Gestes, OnlyAShelfEntryDraggedOutOfTheShelfIsIgnoredWhileTheShelfHoldsFiles)
{
    // The shelf holds the file through a linked folder; the drag names it by its real path.
    const QString pose = fichier("pose.txt");
    const QString autre = fichier("autre.txt");
    // The link points back to the home itself, so lien/pose.txt and pose.txt are one file under
    // two paths. Comparing the path texts alone would not match them.
    std::filesystem::create_directory_symlink(m_home.home(), m_home.home() / "lien");
    m_etagere.poser({QUrl::fromLocalFile(QString::fromStdString((m_home.home() / "lien" / "pose.txt").string()))});
    ASSERT_EQ(m_etagere.contenu().fichiers.size(), 1);
    // What the shelf's own entry carries when dragged.
    const auto duLEtagere = [](QMimeData* donnees) {
        donnees->setData(QString::fromLatin1(V5Etagere::kFormatDuGlisser), "1");
        return donnees;
    };

    struct Cas {
        const char* nom;
        QStringList chemins;
        bool depuisLEtagere;
        bool zone;
    };
    for (const Cas& c : {Cas{"the entry dragged out of the shelf", {pose}, true, false},
                         Cas{"the same file dragged from another program", {pose}, false, true},
                         Cas{"another file, the shelf holding one", {autre}, false, true},
                         Cas{"the entry with another file", {pose, autre}, true, true}}) {
        // Ends the drag of the case before, whose drop zone would otherwise still be showing.
        m_controleur.finDuDepot();
        std::unique_ptr<QMimeData> donnees(glisse(c.chemins));
        if (c.depuisLEtagere) duLEtagere(donnees.get());
        m_controleur.cible(true, donnees.get());
        EXPECT_EQ(m_controleur.modele().depotEnCours(), c.zone) << c.nom;
        if (c.zone) { EXPECT_EQ(m_controleur.modele().lotDepose().size(), std::size_t(c.chemins.size())) << c.nom; }
    }
}

TEST_F(Gestes, ADragLeavingAndComingBackQuicklyKeepsTheDropZone)
{
    std::unique_ptr<QMimeData> donnees(glisse({fichier("a.txt")}));
    m_controleur.cible(true, donnees.get());
    attendre(0s);
    // The frames set so far are counted once the drop zone is in place; the same count later means
    // that the window was never resized in between.
    const std::size_t cadres = m_fabrique.fenetre->cadresPoses.size();
    m_controleur.cible(false);
    // The drag is gone for 0.1 s, less than the 0.12 s after which the zone folds.
    attendre(0.1s);
    m_controleur.cible(true, donnees.get());
    attendre(1s);
    EXPECT_TRUE(m_controleur.modele().depotEnCours());
    EXPECT_EQ(m_fabrique.fenetre->cadresPoses.size(), cadres);  // no flicker

    // Leaving for good must clear everything the drag set: the zone, its files and its developed
    // form.
    m_controleur.developper();
    EXPECT_TRUE(m_controleur.modele().depotDeveloppe());
    m_controleur.cible(false);
    attendre(0.12s);
    EXPECT_FALSE(m_controleur.modele().depotEnCours());
    EXPECT_TRUE(m_controleur.modele().lotDepose().empty());
    EXPECT_FALSE(m_controleur.modele().depotDeveloppe());
}

// A drop ends its drag: the zone then folds after a moment, unless the drop opened a menu, which keeps the zone
// (and the tile it came from) until it is answered.
TEST_F(Gestes, ADropsMenuKeepsTheDropZoneUntilItIsAnswered)
{
    std::function<void(std::optional<int>)> repondre;
    V5PortsDuDepot ports;
    // The answer function is stored instead of called, which keeps the menu open until the test
    // answers it.
    ports.menu = [&repondre](QObject*, const QStringList&, std::function<void(std::optional<int>)> choisi) {
        repondre = std::move(choisi);
    };
    V5ExecuteurDeDepot depot(std::move(ports));
    m_controleur.setOutilsDesModules({.depot = &depot});
    const QString image = fichier("photo.png");
    std::unique_ptr<QMimeData> donnees(glisse({image}));
    m_controleur.cible(true, donnees.get());
    attendre(0s);
    ASSERT_TRUE(m_controleur.modele().depotEnCours());

    // As the window tells them: the drag's end, then the drop on the format tile.
    QObject tuile;
    // The order matters: the drag's end starts the folding delay, and the drop that follows must
    // hold it back.
    m_controleur.cible(false);
    m_controleur.lesActions()->surDestination(V5ActionDeDepot::convertirImage, {QUrl::fromLocalFile(image)}, &tuile);
    // Far longer than the 0.12 s fold delay, so a zone that is still there is being kept by the
    // menu.
    attendre(1s);
    ASSERT_TRUE(repondre) << "no menu opened";
    EXPECT_TRUE(m_controleur.modele().depotEnCours()) << "the zone folded under its menu";
    // An empty answer means that nothing was chosen. The zone folds without further delay, as the
    // clock is not advanced after this.
    repondre(std::nullopt);
    attendre(0s);
    EXPECT_FALSE(m_controleur.modele().depotEnCours());
    EXPECT_TRUE(m_controleur.modele().lotDepose().empty());
}

// The zone shows for any dragged data, but the batch takes local files only: plain text and a web
// address both leave it empty.
TEST_F(Gestes, ADragOfTextOnlyShowsADropZoneWithNoFile)
{
    QMimeData texte;
    texte.setText(QStringLiteral("bonjour"));
    m_controleur.cible(true, &texte);
    EXPECT_TRUE(m_controleur.modele().depotEnCours());
    EXPECT_TRUE(m_controleur.modele().lotDepose().empty());

    QMimeData lien;
    lien.setUrls({QUrl(QStringLiteral("https://example.org/a.txt"))});
    m_controleur.cible(true, &lien);
    EXPECT_TRUE(m_controleur.modele().lotDepose().empty());
}

TEST_F(Gestes, ShelfGesturesReachTheDesktopAndTheShelf)
{
    const QString chemin = fichier("note.txt");
    m_etagere.poser({QUrl::fromLocalFile(chemin)});
    // This is a copy, so it can still be passed to geste after the shelf's contents have changed.
    const V5FichierPose pose = m_etagere.contenu().fichiers.front();

    m_controleur.geste(pose, V5FichierGeste::ouvrir);
    m_controleur.geste(pose, V5FichierGeste::reveler);
    m_controleur.geste(pose, V5FichierGeste::partager);
    EXPECT_EQ(m_ouverts, QList<QUrl>({QUrl::fromLocalFile(chemin)}));
    EXPECT_EQ(m_reveles, QStringList({chemin}));
    // Opening, revealing and sharing leave the entry on the shelf; only retirer takes it off.
    EXPECT_EQ(m_etagere.contenu().fichiers.size(), 1);

    // Without a file manager the gesture hands nothing over (the menu does not offer it either).
    m_revelable = false;
    m_controleur.geste(pose, V5FichierGeste::reveler);
    EXPECT_EQ(m_reveles, QStringList({chemin}));
    EXPECT_FALSE(m_controleur.lesActions()->fichiersRevelables());
    m_revelable = true;
    EXPECT_TRUE(m_controleur.lesActions()->fichiersRevelables());

    m_controleur.geste(pose, V5FichierGeste::retirer);
    EXPECT_TRUE(m_etagere.contenu().fichiers.empty());
    // Removing the entry does not touch the file on disk.
    EXPECT_TRUE(QFile::exists(chemin));
}

// A reveal that shows nothing is said, in the alert a drop's failures use, under its own title.
TEST_F(Gestes, AShelfFileThatNothingCouldShowIsSaid)
{
    QStringList alertes;
    V5PortsDuDepot ports;
    // Title and text are joined into one string so that a single comparison checks both.
    ports.alerter = [&](const QString& titre, const QString& texte) { alertes << titre + u" | "_s + texte; };
    V5ExecuteurDeDepot depot(std::move(ports));
    m_controleur.setOutilsDesModules({.depot = &depot});
    const QString chemin = fichier("rapport final.txt");
    m_etagere.poser({QUrl::fromLocalFile(chemin)});
    const V5FichierPose pose = m_etagere.contenu().fichiers.front();

    m_controleur.geste(pose, V5FichierGeste::reveler);
    // The first reveal succeeds and must stay silent, which ties the alert to the failure and not
    // to the gesture.
    EXPECT_TRUE(alertes.isEmpty());
    m_revelationEchoue = true;
    m_controleur.geste(pose, V5FichierGeste::reveler);
    EXPECT_EQ(m_reveles, QStringList({chemin, chemin}));
    // The message names the file without its folder path.
    EXPECT_EQ(alertes, QStringList{u"Le fichier n’a pas pu être montré | Aucune application de ce bureau n’a pu "
                                   u"montrer « rapport final.txt » dans son dossier."_s});
}

// duree has three meanings here: a value is a track's length, an empty one is a stream, and a
// negative one leaves the player without a current item.
struct MediaCase {
    const char* nom;
    std::optional<double> duree;  // of the current item; nothing playing when negative
    bool parLaTouche;
};

class Media : public Gestes, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(Media, AStreamWithoutDurationUsesTheSystemKey)
{
    // An empty duration gives 0 and passes the test, so the stream gets an item whose duration
    // stays unset; -1 fails it and no item is made.
    if (GetParam().duree.value_or(0) >= 0) {
        V5Media m;
        m.titre = QStringLiteral("Radio");
        m.duree = GetParam().duree;
        m_fabrique.mediaFaux.enCours = m;
    }
    m_controleur.geste(V5MediaGeste::suivant);
    const std::vector<V5MediaGeste> attendu{V5MediaGeste::suivant};
    // The two lists are checked together, so a gesture sent both ways, or neither way, fails. With
    // nothing playing it goes to the player as a command, not to the key.
    EXPECT_EQ(m_touches, GetParam().parLaTouche ? attendu : std::vector<V5MediaGeste>{});
    EXPECT_EQ(m_commandes, GetParam().parLaTouche ? std::vector<V5MediaGeste>{} : attendu);
}

INSTANTIATE_TEST_SUITE_P(Cas, Media,
                         ::testing::Values(MediaCase{"Stream", std::nullopt, true}, MediaCase{"Track", 200.0, false},
                                           MediaCase{"NothingPlaying", -1.0, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace

namespace {

// The module takes the drag only while it is the chosen module and the panel is unfolded; the last
// part keeps the module chosen but folds the panel, and the general drop zone is back.
TEST_F(Gestes, TheOpenOwlModuleTakesADraggedDocumentOnItsOwnTarget)
{
    std::unique_ptr<QMimeData> donnees(glisse({fichier("rapport.pdf")}));
    m_controleur.lesActions()->surModule(V5ModuleDeLEncoche::chouette);
    // Hovering is enough to unfold the panel on its module; no click is needed.
    survoler();
    m_controleur.cible(true, donnees.get());
    EXPECT_FALSE(m_controleur.modele().depotEnCours());  // the module's drop zone is under the pointer
    // Another module open, or the panel at rest: the drop zone.
    m_controleur.lesActions()->surModule(V5ModuleDeLEncoche::etagere);
    // cible is called again with no departure in between, so the choice of target is made anew on
    // each call.
    m_controleur.cible(true, donnees.get());
    EXPECT_TRUE(m_controleur.modele().depotEnCours());
    // Clears the zone just shown, so that the last check cannot pass on what is left of it.
    m_controleur.finDuDepot();
    m_controleur.lesActions()->surModule(V5ModuleDeLEncoche::chouette);
    m_controleur.refermerLePanneau();
    m_controleur.cible(true, donnees.get());
    EXPECT_TRUE(m_controleur.modele().depotEnCours());
}

}  // namespace
