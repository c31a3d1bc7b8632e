// The notch controller's countdown, focus sessions and eye-rest rhythm, over fake floating panels, a player that
// records what it plays, fake wake and wall-clock watches and a stepped clock.

#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "FakeFloatingPanels.h"
#include "Trace/V5Trace.h"
#include "HUD/Timers/V5ConcentrationFenetre.h"
#include "HUD/Timers/V5MinuteurFenetre.h"
#include "HUD/Timers/V5Sonnerie.h"
#include "ManualClock.h"
#include "NotchProgramHome.h"
#include "Session/SessionPresence.h"
#include "System/WallClockWatch.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// Every surface the controller places names the shared profile: it lies in the program's home.
[[maybe_unused]] const ProgramHome* const kProgramHome = installNotchProgramHome();

using namespace std::chrono_literals;

const DesktopScreen kEcran{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};

// The stepped clock, counting the timers armed by their length.
class HorlogeComptee final : public Clock {
public:
    // Public so that the tests can step it; the timers armed through callAfter run on this clock
    // too.
    ManualClock pas;
    mutable std::map<std::int64_t, int> armes;  // milliseconds → timers armed with that delay
    Date wallNow() const override { return pas.wallNow(); }
    std::chrono::steady_clock::time_point steadyNow() const override { return pas.steadyNow(); }
    void callAfter(std::chrono::milliseconds delai, QObject* contexte, std::function<void()> rappel) const override
    {
        // Counts armings, not timers still pending: nothing lowers the number when a timer fires
        // or is dropped. Tests therefore compare it with an earlier reading or with a length armed
        // once.
        ++armes[delai.count()];
        pas.callAfter(delai, contexte, std::move(rappel));
    }
};

// Each sound's bytes are its name; the player counts what each one played and how often it was stopped.
class LecteurEnregistre final : public V5LecteurDeSons {
public:
    std::map<std::string, int> lectures;
    // One total for every sound of this player, and it does not go back down, so a test compares
    // it with the value read just before.
    int arrets = 0;
    class Son final : public V5Son {
    public:
        Son(LecteurEnregistre& lecteur, std::string nom) : m_lecteur(lecteur), m_nom(std::move(nom)) {}
        bool jouer() override
        {
            // The count lives in the player and not in the sound, so it survives the sound's
            // destruction; the player must outlive each sound it hands out.
            ++m_lecteur.lectures[m_nom];
            return true;
        }
        void arreter() override { ++m_lecteur.arrets; }

    private:
        LecteurEnregistre& m_lecteur;
        std::string m_nom;
    };
    std::unique_ptr<V5Son> charger(const QByteArray& contenu) override
    {
        // The file's content serves as the key: complete.oga holds the text "complete", so its
        // plays are found under lectures["complete"].
        return std::make_unique<Son>(*this, contenu.toStdString());
    }
};

class PresenceFausse final : public SessionPresence {
public:
    // The QPointer turns null when the listener is destroyed, and annoncer then calls nothing.
    // That lets a test announce a wake after the controller is gone.
    QPointer<QObject> contexte;
    std::function<void(PresenceEvent)> rappel;
    int veilles = 0;
    void watch(QObject* c, std::function<void(PresenceEvent)> r) override
    {
        ++veilles;
        contexte = c;
        rappel = std::move(r);
    }
    // Drops the question without calling back, so no idle time is ever reported.
    void askIdleSeconds(QObject*, std::function<void(std::optional<double>)>) override {}
    void annoncer(PresenceEvent evenement)
    {
        if (contexte && rappel) rappel(evenement);
    }
};

class HorlogeMuraleFausse final : public WallClockWatch {
public:
    std::function<void()> rappel;
    // The context object is not kept, so unlike PresenceFausse this fake cannot tell whether the
    // listener still lives: call rappel while the controller exists.
    void watch(QObject*, std::function<void()> r) override { rappel = std::move(r); }
};

// Plays the part of the program around one controller. The settings, windows, sounds and clock
// belong to the fixture, so a test can destroy the controller and build another one over the same
// state, as a restart would.
class HorlogesDeLEncoche : public ::testing::Test {
protected:
    HorlogesDeLEncoche()
    {
        m_fabrique.ecransFaux.attached = {kEcran};
        // verre is the theme's "complete"; bol a recording of the program's own.
        m_home.write("donnees/sounds/freedesktop/stereo/complete.oga", "complete");
        m_home.write("ressources/Sounds/bol.mp3", "bol");
        m_fenetreDuMinuteur.dossier = m_home.root() / "images";
        // A constant draw, so that nothing the window derives from it changes between runs.
        m_fenetreDuMinuteur.tirage = [] { return 0.0; };
        m_reglages.setBool(V5Trace::kCle, true);
        // Comes after the key is set, so the trace is on before any controller exists and
        // lignesDeTrace can read its lines from the start.
        V5Trace::suivre(m_reglages);
    }

    // The body of a destructor runs before the members are destroyed, so callbacks still queued
    // find everything they refer to alive.
    ~HorlogesDeLEncoche() override { tourner(); }

    std::unique_ptr<V5HudPanelController> nouveauControleur()
    {
        auto controleur = std::make_unique<V5HudPanelController>(m_reglages, m_horloge, m_fabrique);
        // The controller gets plain pointers to members of the fixture: they have to outlive it,
        // and they keep their state when it is replaced.
        controleur->setHorloges({.fenetreDuMinuteur = &m_fenetreDuMinuteur,
                                 .fenetreDeConcentration = &m_fenetreDeConcentration,
                                 .sonnerie = &m_sonnerie,
                                 .ressources = ressources(),
                                 .presence = &m_presence,
                                 .horlogeMurale = &m_murale});
        // Each end announced adds one to m_avis, whichever controller announces it.
        controleur->setSurMinuteurTermine([this] { ++m_avis; });
        return controleur;
    }

    void montrer()
    {
        // Reuses the controller if there is one, so a second call tests showing twice; after
        // m_controleur.reset() it builds a new one, which stands for a new start of the program.
        if (!m_controleur) m_controleur = nouveauControleur();
        m_controleur->afficher(m_connexion);
        m_controleur->armerLaGrace(false);
        tourner();
    }

    static void tourner()
    {
        // Handling one event may post another, so several passes are made for short chains of
        // queued calls to finish.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    void avancer(std::chrono::duration<double> duree)
    {
        // Moves the clock by the whole length in one step. Tests use this to show that a long gap
        // is seen as one late look.
        m_horloge.pas.advance(duree);
        tourner();
    }

    QString ressources() const { return QString::fromStdString((m_home.root() / "ressources").string()); }
    V5HudModele& modele() { return m_controleur->modele(); }
    std::shared_ptr<V5ActionsDeLEncoche> actions() { return m_controleur->lesActions(); }
    double maintenant() const { return m_horloge.wallNow().secondsSinceReference(); }
    // The window may have no panel yet, which counts as not visible.
    bool minuteurVisible() const { return m_fenetreDuMinuteur.panneau() && m_fenetreDuMinuteur.panneau()->isVisible(); }
    bool seanceVisible() const
    {
        return m_fenetreDeConcentration.panneau() && m_fenetreDeConcentration.panneau()->isVisible();
    }
    // Reading through operator[] adds an entry of 0 for a sound that was not played. A test that
    // expects lectures to be empty must therefore not call this first.
    int verres() { return m_lecteur.lectures["complete"]; }

    // The trace's lines that start with `debut`, without their time.
    std::vector<std::string> lignesDeTrace(const std::string& debut) const
    {
        std::vector<std::string> lignes;
        std::ifstream in(m_home.home() / V5Trace::kNomDuFichier, std::ios::binary);
        std::string ligne;
        while (std::getline(in, ligne)) {
            // What stands before the first space is the time; it is cut off so that whole messages
            // can be compared with fixed texts. A line without a space is skipped.
            const std::size_t espace = ligne.find(' ');
            if (espace == std::string::npos) continue;
            const std::string message = ligne.substr(espace + 1);
            // rfind with position 0 can match at the very start and nowhere else, which makes it a
            // test for a prefix.
            if (message.rfind(debut, 0) == 0) lignes.push_back(message);
        }
        return lignes;
    }

    // The order of the members matters: the settings need the home, and the windows need the
    // settings, the screens, the panels and the clock. Destruction goes the other way round.
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    HorlogeComptee m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    FakeFloatingPanels m_panneauxDuMinuteur{m_fabrique.ecransFaux};
    FakeFloatingPanels m_panneauxDeLaSeance{m_fabrique.ecransFaux};
    V5MinuteurFenetre m_fenetreDuMinuteur{m_reglages, m_fabrique.ecransFaux, m_panneauxDuMinuteur, m_horloge};
    V5ConcentrationFenetre m_fenetreDeConcentration{m_reglages, m_fabrique.ecransFaux, m_panneauxDeLaSeance, m_horloge};
    LecteurEnregistre m_lecteur;
    // ressources() is called while the fixture is still being built; it works because m_home is
    // declared above.
    V5Sonnerie m_sonnerie{m_lecteur, &m_reglages, m_horloge, ressources(),
                          QStringList{QString::fromStdString((m_home.root() / "donnees").string())}};
    PresenceFausse m_presence;
    HorlogeMuraleFausse m_murale;
    // Nothing creates this socket, so the connection has no agent to reach and the tests run on
    // local state alone.
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    int m_avis = 0;
    // Declared last and so destroyed first, while all it points to still exists.
    std::unique_ptr<V5HudPanelController> m_controleur;
};

// --- The countdown.

TEST_F(HorlogesDeLEncoche, AStartedCountdownIsStoredShownAndRingsOnceAtItsEnd)
{
    montrer();
    const double debut = maintenant();
    actions()->surMinuteur(300);
    tourner();

    ASSERT_TRUE(modele().minuteur());
    // The model holds the moment of the end, not a count of seconds left.
    EXPECT_DOUBLE_EQ(modele().minuteur()->echeance.secondsSinceReference(), debut + 300);
    EXPECT_EQ(modele().minuteur()->duree, 300);
    EXPECT_FALSE(modele().minuteur()->enPause);
    EXPECT_EQ(V5MinuteurPersistance::lire(m_reglages, m_horloge.wallNow()), modele().minuteur());
    EXPECT_TRUE(minuteurVisible());
    EXPECT_TRUE(m_controleur->minuteurArme());
    // One timer for the whole 300 s, not a tick each second.
    EXPECT_EQ(m_horloge.armes[300'000], 1);

    avancer(299s);
    EXPECT_EQ(m_avis, 0);
    avancer(1s);
    EXPECT_EQ(m_avis, 1);
    EXPECT_EQ(verres(), 1);
    // The stored mark that the end was announced; it is what keeps the next start from ringing
    // again.
    EXPECT_EQ(m_reglages.boolValue(V5MinuteurPersistance::kCleAnnonce), true);
    EXPECT_TRUE(m_fenetreDuMinuteur.enFete());
    EXPECT_FALSE(m_controleur->minuteurArme());
    avancer(3s);
    // One play at the end and two repeats within the next 3 s, while m_avis stays at 1: the notice
    // is not tied to each play.
    EXPECT_EQ(verres(), 3);  // the ring's own repeats
    EXPECT_EQ(m_avis, 1);
}

TEST_F(HorlogesDeLEncoche, StoppingSilencesForgetsAndHidesFromTheModuleOrTheWindow)
{
    montrer();
    // The module's callback without a value, then the window's own stop button.
    const std::vector<std::function<void()>> arrets = {
        [this] { actions()->surMinuteur(std::nullopt); },
        [this] { m_fenetreDuMinuteur.surArret(); },
    };
    for (const auto& arreter : arrets) {
        actions()->surMinuteur(60);
        avancer(60s);  // ringing
        ASSERT_EQ(m_avis, 1);
        const int arretsAvant = m_lecteur.arrets;
        arreter();
        tourner();
        EXPECT_GT(m_lecteur.arrets, arretsAvant);
        EXPECT_FALSE(modele().minuteur());
        // Nothing of the countdown may stay stored, or the next start would bring it back.
        EXPECT_FALSE(m_reglages.numberValue(V5MinuteurPersistance::kCleEcheance));
        EXPECT_FALSE(m_reglages.boolValue(V5MinuteurPersistance::kCleAnnonce));
        EXPECT_FALSE(m_fenetreDuMinuteur.minuteur);
        EXPECT_FALSE(minuteurVisible());
        EXPECT_FALSE(m_controleur->minuteurArme());
        // Lets the next pass count from zero, since m_avis adds up over the whole test.
        m_avis = 0;
    }
}

TEST_F(HorlogesDeLEncoche, APauseKeepsTheTimeLeftAndAResumeEndsThatMuchLater)
{
    montrer();
    actions()->surMinuteur(300);
    avancer(180s);
    actions()->surPause();
    ASSERT_TRUE(modele().minuteur());
    // For a countdown enPause is the time left: 300 - 180 = 120.
    EXPECT_EQ(modele().minuteur()->enPause, 120);
    EXPECT_EQ(m_reglages.numberValue(V5MinuteurPersistance::kClePause), 120);
    EXPECT_FALSE(m_controleur->minuteurArme());
    EXPECT_TRUE(minuteurVisible());

    // Twice the original length goes by during the pause; an end still armed would ring here.
    avancer(600s);
    EXPECT_EQ(m_avis, 0);
    m_fenetreDuMinuteur.surPause();  // the window's button resumes as the module's does
    ASSERT_TRUE(modele().minuteur());
    EXPECT_FALSE(modele().minuteur()->enPause);
    // The end is computed again from the moment of the resume, so the 600 s spent paused are not
    // taken off the 120 s left.
    EXPECT_DOUBLE_EQ(modele().minuteur()->echeance.secondsSinceReference(), maintenant() + 120);
    avancer(119s);
    EXPECT_EQ(m_avis, 0);
    avancer(1s);
    EXPECT_EQ(m_avis, 1);
}

TEST_F(HorlogesDeLEncoche, GesturesOnAFinishedOrMissingCountdownChangeNothing)
{
    montrer();
    // With no countdown, neither gesture may create one or open the window.
    actions()->surPause();
    actions()->surRallongeDuMinuteur(60);
    EXPECT_FALSE(modele().minuteur());
    EXPECT_FALSE(minuteurVisible());

    actions()->surMinuteur(60);
    avancer(61s);
    ASSERT_EQ(m_avis, 1);
    // A finished countdown stays in the model until it is stopped or replaced. This copy shows
    // that the gestures below leave it as it was.
    const std::optional<V5Minuteur> fini = modele().minuteur();
    actions()->surPause();
    EXPECT_EQ(modele().minuteur(), fini);
    EXPECT_EQ(m_reglages.boolValue(V5MinuteurPersistance::kCleAnnonce), true);
    EXPECT_FALSE(m_reglages.numberValue(V5MinuteurPersistance::kClePause));

    // A length that is no positive number starts nothing.
    for (const double d : {0.0, -5.0, std::nan("")}) {
        // A NaN makes every ordered comparison false, so it is tried beside zero and a negative
        // length. In each case the finished countdown must not be replaced.
        actions()->surMinuteur(d);
        EXPECT_EQ(modele().minuteur(), fini) << d;
    }
}

TEST_F(HorlogesDeLEncoche, LengtheningAddsToAPausedCountdownAndRingsAFinishedOneAgain)
{
    montrer();
    actions()->surMinuteur(300);
    avancer(100s);
    actions()->surPause();
    actions()->surRallongeDuMinuteur(60);
    ASSERT_TRUE(modele().minuteur());
    // 300 - 100 leaves 200 s, plus 60 is 260. The total length grows by the same amount, to 360,
    // and the pause goes on with nothing armed.
    EXPECT_EQ(modele().minuteur()->enPause, 260);
    EXPECT_EQ(modele().minuteur()->duree, 360);
    EXPECT_FALSE(m_controleur->minuteurArme());

    // A new countdown takes the place of the paused one without a stop in between.
    actions()->surMinuteur(30);
    avancer(30s);
    ASSERT_EQ(m_avis, 1);
    actions()->surRallongeDuMinuteur(60);
    // Lengthening has to lift the announced mark, or the second end would pass for one already
    // told.
    EXPECT_FALSE(m_reglages.boolValue(V5MinuteurPersistance::kCleAnnonce));
    // The 60 s run from now, as the countdown had just reached its end: nothing at 59 s, the
    // second notice at 60 s.
    avancer(59s);
    EXPECT_EQ(m_avis, 1);
    avancer(1s);
    EXPECT_EQ(m_avis, 2);
}

TEST_F(HorlogesDeLEncoche, ACountdownThatEndedWhileClosedRingsAtTheNextStartOnly)
{
    // Started 900 s ago for 300 s, so it ended 600 s before the first showing.
    V5MinuteurPersistance::ecrire(V5Minuteur::demarrer(300, Date(maintenant() - 900)), m_reglages);
    montrer();
    EXPECT_EQ(m_avis, 1);
    EXPECT_EQ(verres(), 1);
    EXPECT_TRUE(minuteurVisible());

    // The program started again: the end stays shown, nothing rings.
    m_controleur.reset();
    // The new controller reads the same settings, where the first one left its mark, so both
    // counts stay at 1.
    montrer();
    EXPECT_EQ(m_avis, 1);
    EXPECT_EQ(verres(), 1);
    EXPECT_TRUE(minuteurVisible());
}

TEST_F(HorlogesDeLEncoche, ACountdownEndingWhileHiddenRingsWhenThePanelShowsAgain)
{
    montrer();
    actions()->surMinuteur(60);
    m_controleur->cacher();
    // The end passes 60 s into this step. Hidden, the controller has no timer armed, and the ring
    // waits for the showing below.
    avancer(120s);
    EXPECT_EQ(m_avis, 0);
    montrer();
    EXPECT_EQ(m_avis, 1);
}

TEST_F(HorlogesDeLEncoche, AnEndPassedDuringASleepOrAClockStepRingsOnceAtOnce)
{
    const std::vector<std::pair<const char*, std::function<void()>>> reveils = {
        {"wake", [this] { m_presence.annoncer(PresenceEvent::systemWakes); }},
        {"clock step", [this] { m_murale.rappel(); }},
    };
    montrer();
    // One subscription to the presence watch and one callback on the wall clock: these are the two
    // ways the controller learns that time has jumped.
    EXPECT_EQ(m_presence.veilles, 1);
    ASSERT_TRUE(m_murale.rappel);
    for (const auto& [nom, reveiller] : reveils) {
        m_avis = 0;
        actions()->surMinuteur(300);
        // The machine slept ten minutes: the wall clock moved, the timers' clock did not.
        m_horloge.pas.setWall(Date(maintenant() + 600));
        // The end is already 300 s past on the wall clock, yet the screens waking must not set off
        // the ring; that is left to the two signals in the list.
        m_presence.annoncer(PresenceEvent::screensWake);  // not a wake of the machine
        tourner();
        EXPECT_EQ(m_avis, 0) << nom;
        reveiller();
        tourner();
        EXPECT_EQ(m_avis, 1) << nom;
        // The same signal again, then the 300 s the first timer still had to run: neither may
        // announce the end a second time.
        reveiller();
        avancer(300s);  // where the old timer would have ended
        EXPECT_EQ(m_avis, 1) << nom;
    }
}

TEST_F(HorlogesDeLEncoche, ASoundThatDoesNotPlayStillAnnouncesTheEnd)
{
    // Removed before the controller is built, so the ring finds no file to load. The notice, the
    // mark and the window must not depend on the sound.
    std::filesystem::remove(m_home.root() / "donnees/sounds/freedesktop/stereo/complete.oga");
    montrer();
    actions()->surMinuteur(10);
    avancer(10s);
    EXPECT_EQ(m_avis, 1);
    EXPECT_EQ(m_reglages.boolValue(V5MinuteurPersistance::kCleAnnonce), true);
    EXPECT_TRUE(minuteurVisible());
    EXPECT_TRUE(m_lecteur.lectures.empty());
}

// --- Focus sessions.

TEST_F(HorlogesDeLEncoche, AStartTakesTheChosenMethodsSettings)
{
    montrer();
    // The fields are the work, the short break and the long break in seconds, then the blocks in a
    // series.
    const V5PomodoroReglage perso{100, 30, 200, 2};
    modele().setReglagePerso(perso);
    const std::vector<std::pair<V5MethodeDeConcentration, V5PomodoroReglage>> cas = {
        {V5MethodeDeConcentration::cinquanteDeuxDixSept, {3120, 1020, 1020, 12}},
        {V5MethodeDeConcentration::quatreVingtDixVingt, {5400, 1200, 1800, 3}},
        {V5MethodeDeConcentration::perso, perso},
        {V5MethodeDeConcentration::pomodoro, {1500, 300, 900, 4}},
    };
    for (const auto& [methode, attendu] : cas) {
        const std::string nom(V5MethodesDeConcentration::rawValue(methode));
        // Each pass starts over a session that is still running, so it also shows that a start
        // replaces the one before.
        actions()->surDepartDeConcentration(V5DepartDeConcentration::seance(methode));
        EXPECT_EQ(modele().methode(), methode) << nom;
        EXPECT_EQ(V5MethodesDeConcentration::lire(m_reglages), methode) << nom;
        ASSERT_TRUE(modele().pomodoro()) << nom;
        EXPECT_EQ(modele().pomodoro()->reglage, attendu) << nom;
        EXPECT_EQ(modele().pomodoro()->debut, m_horloge.wallNow()) << nom;
        EXPECT_EQ(V5PomodoroPersistance::lire(m_reglages), modele().pomodoro()) << nom;
        EXPECT_TRUE(seanceVisible()) << nom;
        EXPECT_TRUE(m_controleur->seanceArmee()) << nom;
        // Puts a second between the starts; otherwise a session left over from the pass before
        // would have the same start time and pass the check.
        avancer(1s);
    }
    // Choosing a method leaves the running session as it is.
    const std::optional<V5Pomodoro> enCours = modele().pomodoro();
    // The choice is stored for the next start, while the session under way keeps the settings it
    // began with.
    actions()->surMethodeDeConcentration(V5MethodeDeConcentration::vingtVingtVingt);
    EXPECT_EQ(V5MethodesDeConcentration::lire(m_reglages), V5MethodeDeConcentration::vingtVingtVingt);
    EXPECT_EQ(modele().pomodoro(), enCours);
}

TEST_F(HorlogesDeLEncoche, CustomSettingsAreFlooredAndCappedBeforeTheyAreStored)
{
    montrer();
    actions()->surPomodoro(V5PomodoroGeste::demarrer);
    const std::optional<V5Pomodoro> enCours = modele().pomodoro();
    actions()->surReglagePersoDeConcentration(V5PomodoroReglage{30, 10, 0, 20});
    // From {30, 10, 0, 20}: work is raised to 60 s, the short break to 20 s, the long break to 60
    // s, and the blocks are cut to 12. The running session is not touched.
    const V5PomodoroReglage attendu{60, 20, 60, 12};
    EXPECT_EQ(modele().reglagePerso(), attendu);
    EXPECT_EQ(V5MethodesDeConcentration::lirePerso(m_reglages), attendu);
    EXPECT_EQ(modele().pomodoro(), enCours);
}

TEST_F(HorlogesDeLEncoche, SkippingMovesToTheNextPhaseWithoutAChime)
{
    montrer();
    // Four blocks a series: the first short break; one block: the long one.
    const std::vector<std::pair<int, V5PomodoroPhase>> cas = {{4, V5PomodoroPhase::pauseCourte},
                                                              {1, V5PomodoroPhase::pauseLongue}};
    for (const auto& [blocs, attendue] : cas) {
        actions()->surMethodeDeConcentration(V5MethodeDeConcentration::perso);
        actions()->surReglagePersoDeConcentration(V5PomodoroReglage{1500, 300, 900, blocs});
        actions()->surPomodoro(V5PomodoroGeste::demarrer);
        avancer(10s);
        // Called 10 s into the work, with most of the block still to go.
        actions()->surSuiteDeConcentration();
        ASSERT_TRUE(modele().pomodoro());
        const V5PomodoroInstant instant = modele().pomodoro()->instant(m_horloge.wallNow());
        EXPECT_EQ(instant.phase, attendue) << blocs;
        EXPECT_EQ(instant.rang, 1) << blocs;
        // The skip lands 1 ms inside the new phase, so a 300 s break shows 299.999 s left. The
        // instant is then clearly in the break and not on its border with the work.
        const double duree = attendue == V5PomodoroPhase::pauseCourte ? 300 : 900;
        EXPECT_NEAR(duree - instant.restant, 0.001, 1e-6) << blocs;
        const std::optional<V5Pomodoro> stockee = V5PomodoroPersistance::lire(m_reglages);
        ASSERT_TRUE(stockee) << blocs;
        // Stored as seconds since 1970: the start comes back to within a microsecond.
        EXPECT_NEAR(stockee->debut.secondsSinceReference(), modele().pomodoro()->debut.secondsSinceReference(), 1e-6);
        EXPECT_EQ(stockee->reglage, modele().pomodoro()->reglage) << blocs;
        EXPECT_FALSE(stockee->enPause) << blocs;
        // The next look must take the skipped phase as already known; otherwise it would report a
        // change and chime.
        avancer(1s);
        EXPECT_TRUE(m_lecteur.lectures.empty()) << blocs;
    }
}

TEST_F(HorlogesDeLEncoche, TheSessionWindowsButtonsPauseSkipAndStop)
{
    montrer();
    actions()->surPomodoro(V5PomodoroGeste::demarrer);
    avancer(100s);
    m_fenetreDeConcentration.surPause();
    ASSERT_TRUE(modele().pomodoro());
    // For a session enPause is the time already run, 100 s here, where a countdown keeps the time
    // left.
    EXPECT_EQ(modele().pomodoro()->enPause, 100);
    EXPECT_EQ(m_fenetreDeConcentration.pomodoro(), modele().pomodoro());
    // Skipping is allowed during a pause and changes the phase, and the session stays paused
    // afterwards.
    m_fenetreDeConcentration.surSuite();
    ASSERT_TRUE(modele().pomodoro());
    EXPECT_EQ(modele().pomodoro()->instant(m_horloge.wallNow()).phase, V5PomodoroPhase::pauseCourte);
    // Paused, the tick sees no change.
    avancer(1000s);
    EXPECT_TRUE(lignesDeTrace("concentration:").empty());
    m_fenetreDeConcentration.surArret();
    EXPECT_FALSE(modele().pomodoro());
    EXPECT_FALSE(V5PomodoroPersistance::lire(m_reglages));
    EXPECT_FALSE(seanceVisible());
    EXPECT_FALSE(m_controleur->seanceArmee());
    // The last phase seen is forgotten with the session, so a later one is not compared with it.
    EXPECT_FALSE(m_controleur->derniereVueDeLaSeance());

    // A pause without a session does nothing.
    actions()->surPomodoro(V5PomodoroGeste::pause);
    EXPECT_FALSE(modele().pomodoro());
    EXPECT_FALSE(m_controleur->seanceArmee());
}

TEST_F(HorlogesDeLEncoche, PhaseChangesChimeByTheirKindAndAreTraced)
{
    montrer();
    actions()->surMethodeDeConcentration(V5MethodeDeConcentration::perso);
    // With one block a series, the first break is already the long one.
    actions()->surReglagePersoDeConcentration(V5PomodoroReglage{60, 20, 60, 1});
    actions()->surPomodoro(V5PomodoroGeste::demarrer);

    avancer(60s);  // into the long break: verre rings with its repeats
    EXPECT_EQ(verres(), 1);
    // The end of the work is a milestone, so the sound is played three times in all within 3 s.
    avancer(3s);
    EXPECT_EQ(verres(), 3);

    // 60 + 3 + 57 = 120 s, the end of the 60 s of work and the 60 s of long break.
    avancer(57s);  // back to work: one play, no repeat
    EXPECT_EQ(verres(), 4);
    avancer(3s);
    EXPECT_EQ(verres(), 4);

    // Each change leaves two lines, the transition and the number of strokes: three when jalon is
    // true, one when it is false.
    EXPECT_EQ(lignesDeTrace("concentration:"), (std::vector<std::string>{
                                                   "concentration: travail → pauseLongue (rang 1, jalon true)",
                                                   "concentration: 3 coup(s) de « Glass »",
                                                   "concentration: pauseLongue → travail (rang 1, jalon false)",
                                                   "concentration: 1 coup(s) de « Glass »",
                                               }));
}

TEST_F(HorlogesDeLEncoche, WithTheChimesOffAPhaseChangeRedrawsTheWindowSilently)
{
    montrer();
    actions()->surSonDeConcentration(false);
    EXPECT_EQ(m_reglages.boolValue(V5MethodesDeConcentration::kCleSon), false);
    EXPECT_FALSE(modele().sonDeConcentration());
    actions()->surMethodeDeConcentration(V5MethodeDeConcentration::perso);
    actions()->surReglagePersoDeConcentration(V5PomodoroReglage{60, 20, 60, 4});
    actions()->surPomodoro(V5PomodoroGeste::demarrer);
    // The window forgets its session, so that the redraw shows.
    m_fenetreDeConcentration.setPomodoro(std::nullopt);
    // The phase change has to hand the session back to the window even though nothing is played.
    avancer(60s);
    EXPECT_EQ(m_fenetreDeConcentration.pomodoro(), modele().pomodoro());
    EXPECT_TRUE(m_lecteur.lectures.empty());
    // The transition is still traced; the line about the strokes is missing.
    EXPECT_EQ(lignesDeTrace("concentration:").size(), 1u);

    actions()->surSonDeConcentration(true);
    // Being on is not stored as true: the key no longer reads as set, and on is what the model
    // shows without it.
    EXPECT_FALSE(m_reglages.boolValue(V5MethodesDeConcentration::kCleSon));
    EXPECT_TRUE(modele().sonDeConcentration());
}

TEST_F(HorlogesDeLEncoche, ATickAfterALongSleepAnnouncesOneTransition)
{
    m_reglages.setString(V5SonsDeFin::kCleDuChoix, "orvanel.bol");
    montrer();
    actions()->surPomodoro(V5PomodoroGeste::demarrer);
    // 2400 s in one step: 1500 of work and 300 of break end at 1800, so the look comes 600 s into
    // the second block. The phase is work as before, but the rank went from 1 to 2, and that
    // counts as one change.
    avancer(40min);  // one tick over 1500 s of work, a short break and into the second block
    const std::vector<std::string> lignes = lignesDeTrace("concentration:");
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0], "concentration: travail → travail (rang 2, jalon false)");
    EXPECT_EQ(m_lecteur.lectures["bol"], 1);
}

// --- The eye-rest rhythm.

TEST_F(HorlogesDeLEncoche, EyeRestGesturesMoveItsStartAndStoreNothing)
{
    montrer();
    int ecritures = 0;
    // Connected after the showing, so what the controller writes while it is shown is not counted.
    QObject::connect(&m_reglages, &Defaults::changed, [&ecritures](const QString&) { ++ecritures; });
    // Without a rhythm there is no break to bring forward, and the gesture does not start one.
    actions()->surBienEtre(V5BienEtreGeste::pauseMaintenant);
    EXPECT_FALSE(modele().bienEtre());

    actions()->surBienEtre(V5BienEtreGeste::demarrer);
    ASSERT_TRUE(modele().bienEtre());
    EXPECT_EQ(modele().bienEtre()->reglage, (V5BienEtreReglage{1200, 20}));
    avancer(300s);
    actions()->surBienEtre(V5BienEtreGeste::pauseMaintenant);
    ASSERT_TRUE(modele().bienEtre());
    // A break on demand is made by moving the start back a whole interval, 1200 s, so that the
    // present moment falls at the beginning of the 20 s break.
    EXPECT_DOUBLE_EQ(modele().bienEtre()->debut.secondsSinceReference(), maintenant() - 1200);
    EXPECT_TRUE(modele().bienEtre()->instant(m_horloge.wallNow()).enPause);
    avancer(5s);
    actions()->surBienEtre(V5BienEtreGeste::repartir);
    ASSERT_TRUE(modele().bienEtre());
    // Starting again puts the start at the present moment, so a full interval lies ahead even
    // though the break had 15 s left.
    EXPECT_EQ(modele().bienEtre()->debut, m_horloge.wallNow());
    actions()->surBienEtre(V5BienEtreGeste::arreter);
    EXPECT_FALSE(modele().bienEtre());
    EXPECT_EQ(ecritures, 0);
}

// The panel folded, a break the rhythm brings is told as it starts, once however long the sleep; a break taken by
// hand is not, nor anything while the rhythm is stopped or once the panel is hidden.
TEST_F(HorlogesDeLEncoche, EachBreakTheRhythmBringsIsToldAsItStarts)
{
    montrer();
    std::vector<int> pauses;
    // The callback is given the length of the break in seconds, 20 for this rhythm.
    m_controleur->setSurPauseDesYeux([&pauses](int secondes) { pauses.push_back(secondes); });
    actions()->surBienEtre(V5BienEtreGeste::demarrer);
    EXPECT_TRUE(m_controleur->bienEtreArme());
    avancer(1199s);
    EXPECT_TRUE(pauses.empty()) << "still the interval";
    // 1199 + 2 = 1201 s, one second into the break that began at 1200.
    avancer(2s);
    EXPECT_EQ(pauses, std::vector<int>{20}) << "the first break";
    avancer(10s);
    EXPECT_EQ(pauses.size(), 1u) << "the same break";
    // 1201 + 10 + 10974 = 12185 s. Nine rounds of 1220 s make 10980, which leaves 1205: the
    // interval and 5 s of the tenth break. One notice is given, not one for each break slept
    // through.
    avancer(10974s);  // a sleep over nine breaks, waking 5 s into the tenth
    EXPECT_EQ(pauses.size(), 2u);

    actions()->surBienEtre(V5BienEtreGeste::repartir);
    pauses.clear();
    actions()->surBienEtre(V5BienEtreGeste::pauseMaintenant);
    avancer(5s);
    EXPECT_TRUE(pauses.empty()) << "a break taken by hand";
    // One full round later the time is again 5 s into a break, this one brought by the rhythm and
    // so told.
    avancer(1220s);
    EXPECT_EQ(pauses.size(), 1u) << "the next one the rhythm brings";

    actions()->surBienEtre(V5BienEtreGeste::arreter);
    EXPECT_FALSE(m_controleur->bienEtreArme());
    actions()->surBienEtre(V5BienEtreGeste::demarrer);
    m_controleur->cacher();
    EXPECT_FALSE(m_controleur->bienEtreArme());
    // Longer than the 1200 s interval, so a break would have been told had the panel been shown.
    avancer(1300s);
    EXPECT_EQ(pauses.size(), 1u);
}

// --- Showing and hiding.

TEST_F(HorlogesDeLEncoche, ShowingTwiceArmsOneEndAndOneTickAndHidingStopsBoth)
{
    montrer();
    actions()->surMinuteur(300);
    actions()->surPomodoro(V5PomodoroGeste::demarrer);
    tourner();
    // The countdown and the session are already running, so this showing must not arm a second set
    // of timers beside the first.
    montrer();
    // The band's heartbeat re-arms on the second too: its beats are taken off.
    const auto tics = [this] { return m_horloge.armes[1000] - m_controleur->battementsDeLaBande(); };
    // The session's look arms a new 1 s timer each time it runs, so one more arming per second
    // means that one chain is running; a doubled chain would add two.
    const std::int64_t ticsAvant = tics();
    avancer(1s);
    EXPECT_EQ(tics(), ticsAvant + 1);  // one look re-arms one look
    avancer(299s);
    // 1 + 299 s reach the end, and the two showings give one notice.
    EXPECT_EQ(m_avis, 1);

    actions()->surMinuteur(300);
    m_controleur->cacher();
    EXPECT_FALSE(m_controleur->minuteurArme());
    EXPECT_FALSE(m_controleur->seanceArmee());
    EXPECT_FALSE(minuteurVisible());
    EXPECT_FALSE(seanceVisible());
    // Hiding stops the timers and closes the windows, but the countdown and the session stay both
    // in the model and in the settings.
    EXPECT_TRUE(modele().minuteur());
    EXPECT_TRUE(modele().pomodoro());
    EXPECT_TRUE(V5MinuteurPersistance::lire(m_reglages, m_horloge.wallNow()));
    EXPECT_TRUE(V5PomodoroPersistance::lire(m_reglages));
    const int ticsCaches = m_horloge.armes[1000];
    avancer(100s);
    // Here the band's beats are not taken off: once hidden, nothing at all re-arms on the second.
    EXPECT_EQ(m_horloge.armes[1000], ticsCaches);
    EXPECT_EQ(m_avis, 1);

    // Shown again, the session's window comes back and its look restarts.
    montrer();
    EXPECT_TRUE(seanceVisible());
    EXPECT_TRUE(m_controleur->seanceArmee());
}

TEST_F(HorlogesDeLEncoche, NothingReachesAControllerThatIsGone)
{
    montrer();
    // The shared pointer keeps the actions alive after the controller, as a view holding them
    // would, so each call must cope with a controller that is gone.
    const std::shared_ptr<V5ActionsDeLEncoche> restees = actions();
    actions()->surMinuteur(30);
    actions()->surPomodoro(V5PomodoroGeste::demarrer);
    // Copied while the controller lives, so that the call below runs the very callback it had
    // installed, whatever the window holds by then.
    const std::function<void()> arret = m_fenetreDuMinuteur.surArret;
    m_controleur.reset();
    restees->surMinuteur(60);
    restees->surPomodoro(V5PomodoroGeste::arreter);
    arret();
    // Called straight from the window, so the callback must still be callable once the controller
    // is gone: an empty std::function would throw.
    m_fenetreDeConcentration.surSuite();
    m_presence.annoncer(PresenceEvent::systemWakes);
    // Long enough for both the 30 s countdown under way and the 60 s one asked for after the
    // reset.
    avancer(60s);
    EXPECT_EQ(m_avis, 0);
    // The session is still stored, which shows that the stop gesture sent after the reset had no
    // effect.
    EXPECT_TRUE(V5PomodoroPersistance::lire(m_reglages));
}

}  // namespace
