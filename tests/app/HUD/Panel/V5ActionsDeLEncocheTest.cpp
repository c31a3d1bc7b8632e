/*
 * Runs the notch panel's controller on fakes and checks what the callbacks of its actions bundle
 * do to settings, model, shelf, windows and players. A test takes the bundle from lesActions(),
 * calls a callback and lets the pool and the event loop finish before reading the model, because
 * part of the work runs on the pool and answers on the main thread. The clock is manual, so
 * readings grow old only when a test advances it. The bundle is also tried without a controller,
 * for the names QML passes, and a last fixture replaces the fake tools with a player on a session
 * bus.
 */
#include "HUD/Panel/V5ActionsDeLEncoche.h"

#include "Defaults/Defaults.h"
#include "Desktop/ApplicationLauncher.h"
#include "Desktop/SettingsPanes.h"
#include "FakeAudioDevices.h"
#include "FakeFabriqueDeLEncoche.h"
#include "FakeWindowSnapping.h"
#include "HUD/Devices/V5SourceAppareils.h"
#include "HUD/Drop/V5ExecuteurDeDepot.h"
#include "HUD/State/V5CoquilleEncoche.h"
#include "HUD/Panel/V5HudPanelController.h"
#include "Trace/V5Trace.h"
#include "HUD/Shelf/V5Etagere.h"
#include "HUD/Snapping/V5SourceAccrochage.h"
#include "ManualClock.h"
#include "NotchProgramHome.h"
#include "MprisBusFixture.h"
#include "TempHome.h"
#include "V5MediaScript.h"
#include "XPC/AgentConnection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Every surface the controller places names the shared profile: it lies in the program's home.
[[maybe_unused]] const ProgramHome* const kProgramHome = installNotchProgramHome();

using namespace std::chrono_literals;

const DesktopScreen kEcran{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};

// Processes the main thread's events until `fait` holds; false after ten seconds without it.
bool attendreQue(const std::function<bool()>& fait)
{
    // The condition is tested before anything is processed, so one that already holds returns at
    // once. Between two tests the loop handles events for up to 20 ms; the limit is looked at only
    // after a failed test.
    QElapsedTimer depuis;
    depuis.start();
    while (!fait()) {
        if (depuis.elapsed() > 10'000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Records the identifiers asked for and answers that nothing was opened, so no real application
// starts. The lookups are empty as well.
class LanceurEnregistre final : public ApplicationLauncher {
public:
    QStringList demandes;
    bool openWith(const QString& identifier, const QStringList&) override
    {
        demandes.append(identifier);
        return false;
    }
    std::optional<ApplicationChoice> entryFor(const QString&) override { return std::nullopt; }
    std::vector<ApplicationChoice> applicationsFor(const QString&) override { return {}; }
    bool launch(const QString&, const QStringList&) override { return false; }
};

// The fake windows, counting how often the running applications are listed.
class FenetresComptees final : public WindowSnapping {
public:
    FakeWindowSnapping faux;
    // Atomic because the listing may run on a pool thread while the test reads the count on its
    // own.
    std::atomic<int> listes = 0;
    bool trusted() override { return faux.trusted(); }
    std::vector<RunningApplication> applications() override
    {
        // Listing is the one call counted; the others go straight to the fake.
        ++listes;
        return faux.applications();
    }
    std::optional<RunningApplication> frontmostApplication(const std::vector<RunningApplication>& all) override
    {
        return faux.frontmostApplication(all);
    }
    std::optional<RunningApplication>
    topmostApplication(const std::vector<RunningApplication>& all,
                       const std::function<bool(const RunningApplication&)>& eligible) override
    {
        return faux.topmostApplication(all, eligible);
    }
    std::optional<Window> mainWindow(const RunningApplication& a) override { return faux.mainWindow(a); }
    std::optional<QPointF> frameTopLeft(Window w) override { return faux.frameTopLeft(w); }
    std::optional<QPointF> activeWindowTopLeft() override { return faux.activeWindowTopLeft(); }
    bool resizeFrame(Window w, const QSizeF& s) override { return faux.resizeFrame(w, s); }
    bool moveFrame(Window w, const QPointF& p) override { return faux.moveFrame(w, p); }
};

// Builds a controller with one screen, one running application, one audio output and one device,
// shows it, and waits until its first readings are in. Each test therefore starts from a panel at
// rest.
class ActionsDeLEncoche : public ::testing::Test {
protected:
    ActionsDeLEncoche()
    {
        m_pool.setMaxThreadCount(1);  // the fake windows are not shared between threads
        m_fabrique.ecransFaux.attached = {kEcran};
        // Application 100 owns window 7, whose top left is at (10, 40). No application is put in
        // front here; a test that needs one sets frontmostPid.
        m_fenetres.faux.running = {
            RunningApplication{.processIdentifier = 100, .localizedName = QStringLiteral("Éditeur"), .isRegular = true},
        };
        m_fenetres.faux.windows = {{100, 7}};
        m_fenetres.faux.topLefts = {{7, QPointF(10, 40)}};
        m_sorties.outputs = {{1, FakeAudioDevices::Device{}}};
        m_sorties.defaultId = 1;
        m_controleur = std::make_unique<V5HudPanelController>(m_reglages, m_horloge, m_fabrique);
        // The shelf and the tools are handed over before the showing, because the showing already
        // reads from them.
        m_controleur->setSourcesObservees({.etagere = &m_etagere});
        m_controleur->setOutilsDesModules({
            .accrochage = &m_accrochage,
            .depot = &m_depot,
            .applications = &m_lanceur,
            .appareils = &m_appareils,
            .sortiesAudio = &m_sorties,
            .pool = &m_pool,
        });
        m_controleur->setRelireLesReglages([] {});  // the player re-read is called by hand here
        m_controleur->afficher(m_connexion);
        m_controleur->armerLaGrace(false);
        terminer();
        // The showing's own notifications reading comes from another thread: it lands before anything is measured.
        EXPECT_TRUE(attendreQue(
            [this] { return m_controleur->modele().notifications().cas != V5EtatDesNotifications::Cas::enAttente; }));
        terminer();
    }

    // Work still on the pool may use the fakes, so it has to end before the members go. This also
    // holds after a test has destroyed the controller, since terminer touches only the pool and
    // the devices' source.
    ~ActionsDeLEncoche() override { terminer(); }

    // Lets the pool's work and the main thread's answers to it end.
    void terminer()
    {
        // One pass is not enough: an answer handled on the main thread may put new work on the
        // pool. Each round waits for the pool, then for the devices' reading, then delivers what
        // they posted.
        for (int tour = 0; tour < 3; ++tour) {
            m_pool.waitForDone();
            EXPECT_TRUE(attendreQue([this] { return !m_appareils.enCours(); }));
            for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        }
    }

    QString fichier(const std::string& nom, const std::string& contenu)
    {
        // The file really exists under the temporary home, since the shelf and the weights read
        // the disk.
        return QString::fromStdString(m_home.write("home/" + nom, contenu).string());
    }

    V5HudModele& modele() { return m_controleur->modele(); }

    // The model's fields announced while `faire` and the work it started run.
    QStringList annonces(const std::function<void()>& faire)
    {
        // The list keeps order and repeats, so a test can require one field announced exactly
        // once.
        QStringList champs;
        // The connection has no receiver to end it and its lambda refers to the local list, so it
        // must be cut before the function returns.
        const auto connexion = QObject::connect(&modele(), &V5HudModele::change,
                                                [&champs](const QString& champ) { champs.append(champ); });
        faire();
        terminer();
        QObject::disconnect(connexion);
        return champs;
    }

    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    QThreadPool m_pool;
    // The shelf runs its work inside the call, so what poser adds is there when it returns. It
    // gets no thumbnail and an empty icon.
    V5Etagere m_etagere{m_reglages, m_horloge,
                        V5Etagere::Environnement{
                            .vignette = [](const QString&, int) { return std::optional<QImage>(); },
                            .lancer = [](std::function<void()> travail) { travail(); },
                            .iconeDuBureau = [](const QString&, int) { return QImage(); },
                        }};
    FenetresComptees m_fenetres;
    QStringList m_reglagesLances;
    // Programs are looked up under the temporary root, and a launch is only written down and
    // reported as done. A test can thus offer a settings program without running one.
    SettingsPanes m_panneaux{QString::fromStdString(m_home.root().string()),
                             [this](const QString& programme, const QStringList& arguments) {
                                 m_reglagesLances.append(programme + QLatin1Char(' ') + arguments.join(u' '));
                                 return true;
                             }};
    V5SourceAccrochage m_accrochage{m_fenetres, m_panneaux, 4242};
    V5ExecuteurDeDepot m_depot{V5PortsDuDepot{}};
    LanceurEnregistre m_lanceur;
    std::atomic<int> m_lecturesDAppareils = 0;
    // Each reading is counted and gives the same keyboard at 80, so the count tells a fresh
    // reading apart from a kept one.
    V5SourceAppareils m_appareils{[this] {
                                      ++m_lecturesDAppareils;
                                      return std::vector<V5Appareil>{V5Appareil(
                                          QStringLiteral("Clavier"), true, {{V5EmplacementDeBatterie::principal, 80}})};
                                  },
                                  [] { return std::vector<V5Appareil>{}; }, m_horloge};
    FakeAudioDevices m_sorties;
    // Nothing listens on this socket path, so the connection the panel is shown with reaches no
    // agent.
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    // Declared last and so destroyed first, while the tools it was given by address still exist.
    std::unique_ptr<V5HudPanelController> m_controleur;
};

TEST_F(ActionsDeLEncoche, TheBundleIsBuiltOnceAndKeepsWorkingAfterAHideAndAShow)
{
    // Holding the shared pointer keeps this bundle alive, so an equal address later means the same
    // object and not a new one placed where the old one was.
    const std::shared_ptr<V5ActionsDeLEncoche> premier = m_controleur->lesActions();
    EXPECT_EQ(m_controleur->lesActions().get(), premier.get());

    m_controleur->cacher();
    m_controleur->afficher(m_connexion);
    terminer();
    EXPECT_EQ(m_controleur->lesActions().get(), premier.get());
    // The effect is read in the settings: after a hide and a show, the old bundle must still reach
    // the controller.
    premier->surModule(V5ModuleDeLEncoche::meteo);
    EXPECT_EQ(m_reglages.stringValue(V5CoquilleEncoche::kCleCourant), "meteo");
    premier->surRetourPossible(true);
    EXPECT_TRUE(m_controleur->vueAUnRetour());
}

TEST_F(ActionsDeLEncoche, TheShelfWeightIsTheSumOfItsEntries)
{
    const auto actions = m_controleur->lesActions();
    EXPECT_EQ(actions->poidsDeLEtagere({}), 0);
    const V5FichierPose trois{fichier("trois.txt", "abc"), Date(0)};
    const V5FichierPose cinq{fichier("cinq.txt", "abcde"), Date(0)};
    // 3 bytes of "abc" and 5 of "abcde" make 8, read from the files since the records hold just a
    // path and a date.
    EXPECT_EQ(actions->poidsDeLEtagere({trois, cinq}), 8);
}

TEST_F(ActionsDeLEncoche, ChoosingAModuleKeepsKeyboardModeOnlyWhileThePanelIsOpen)
{
    struct Cas {
        V5HudGeste geste;
        bool clavierEnsuite;
    };
    // The same choice in two states: with `ouvert` the keyboard flag stays true, with `survol` it
    // becomes false.
    for (const Cas& cas : {Cas{V5HudGeste::ouvert, true}, Cas{V5HudGeste::survol, false}}) {
        SCOPED_TRACE(static_cast<int>(cas.geste));
        // Cleared so that the value read at the end was written in this round and not in the
        // previous one.
        m_reglages.remove(V5CoquilleEncoche::kCleCourant);
        modele().setGeste(cas.geste);
        terminer();
        ASSERT_NE(m_fabrique.fenetre, nullptr);
        // Set directly on the fake window, so a change seen below can only come after this point,
        // from choosing the module.
        m_fabrique.fenetre->clavier = true;
        m_controleur->lesActions()->surModule(V5ModuleDeLEncoche::accrochage);
        EXPECT_EQ(m_fabrique.fenetre->clavier, cas.clavierEnsuite);
        EXPECT_EQ(m_reglages.stringValue(V5CoquilleEncoche::kCleCourant), "accrochage");
        EXPECT_EQ(m_controleur->moduleAffiche(), V5ModuleDeLEncoche::accrochage);
    }
}

TEST_F(ActionsDeLEncoche, ShowingCountsTheShelfTheProgramWatches)
{
    m_fabrique.etagereFausse.fichiers = 0;  // the factory's own count is not the one shown
    m_etagere.poser({QUrl::fromLocalFile(fichier("pose.txt", "x"))});
    // The shelf is filled after the first showing; hiding and showing again makes the controller
    // take its count anew.
    m_controleur->cacher();
    m_controleur->afficher(m_connexion);
    EXPECT_EQ(modele().fichiersPoses(), 1);
}

TEST_F(ActionsDeLEncoche, TypingModeFollowsTheViewOnceTheWindowExists)
{
    ASSERT_NE(m_fabrique.fenetre, nullptr);
    m_controleur->lesActions()->surSaisie(true);
    EXPECT_TRUE(m_fabrique.fenetre->clavier);
    m_controleur->lesActions()->surSaisie(false);
    EXPECT_FALSE(m_fabrique.fenetre->clavier);
}

TEST_F(ActionsDeLEncoche, PinningWritesAndUnpinningRemovesTheBandsKey)
{
    const auto actions = m_controleur->lesActions();
    ASSERT_NE(m_fabrique.fenetre, nullptr);

    // Pinning is run inside annonces, which also finishes the work, so the model can be read right
    // after it.
    const QStringList epingle = annonces([&] { actions->surEpinglerDansLaBande(V5BandeReduite::Activite::media); });
    EXPECT_EQ(m_reglages.stringValue(V5BandeReduite::Rotation::kCleEpinglee), "media");
    EXPECT_EQ(modele().rotation().epinglee, V5BandeReduite::Activite::media);
    // A containment check, because a pin may announce other fields besides this one.
    EXPECT_TRUE(epingle.contains(QStringLiteral("rotation")));

    actions->surEpinglerDansLaBande(std::nullopt);
    // Read before terminer: the placement request must be noted when the callback returns, not
    // once the event loop has run.
    EXPECT_TRUE(m_controleur->demandesDePose().contains(QStringLiteral("surEpinglerDansLaBande@1")));
    terminer();
    // Unpinning removes the key altogether; an empty value left there would fail this check.
    EXPECT_FALSE(m_reglages.contains(V5BandeReduite::Rotation::kCleEpinglee));
    EXPECT_EQ(modele().rotation().epinglee, std::nullopt);
}

TEST_F(ActionsDeLEncoche, ADropOnTheShelfOrADestinationShelvesTheFilesAndEndsTheDrop)
{
    // Two ways into the shelf, by the general drop and by the shelf chosen as destination, with
    // the same expected result.
    struct Cas {
        const char* nom;
        std::function<void(V5ActionsDeLEncoche&, const QList<QUrl>&)> deposer;
    };
    const std::vector<Cas> cas{
        {"surDepot", [](V5ActionsDeLEncoche& a, const QList<QUrl>& urls) { a.surDepot(urls); }},
        {"surDestination", [](V5ActionsDeLEncoche& a,
                              const QList<QUrl>& urls) { a.surDestination(V5ActionDeDepot::etagere, urls, nullptr); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Emptied first, so the single entry counted below is this round's file.
        m_etagere.vider();
        // Both flags are raised by hand, so finding them lowered shows that the drop itself ended
        // that state.
        modele().setDepotEnCours(true);
        modele().setDepotDeveloppe(true);
        const QString chemin = fichier(std::string(c.nom) + ".txt", "x");
        c.deposer(*m_controleur->lesActions(), {QUrl::fromLocalFile(chemin)});
        terminer();
        ASSERT_EQ(m_etagere.contenu().fichiers.size(), 1);
        EXPECT_EQ(m_etagere.contenu().fichiers.front().chemin, chemin);
        EXPECT_FALSE(modele().depotEnCours());
        EXPECT_FALSE(modele().depotDeveloppe());
    }
}

TEST_F(ActionsDeLEncoche, SnappingWithoutAFrontmostApplicationStillRefreshesTheState)
{
    // An outdated state is planted: if the refresh were skipped for lack of a window, "Ancienne"
    // would still be there.
    modele().setAccrochage(V5EtatDAccrochage::pret(QStringLiteral("Ancienne")));
    m_fenetres.faux.frontmostPid.reset();
    m_controleur->lesActions()->surAccrocher(V5ZoneDAccrochage::gauche);
    terminer();
    EXPECT_TRUE(m_fenetres.faux.writes.empty());
    EXPECT_EQ(modele().accrochage(), V5EtatDAccrochage::aucuneFenetre());

    // The same gesture with application 100 in front now moves or resizes its window, and the
    // state takes the application's name, "Éditeur".
    m_fenetres.faux.frontmostPid = 100;
    m_controleur->lesActions()->surAccrocher(V5ZoneDAccrochage::gauche);
    terminer();
    EXPECT_FALSE(m_fenetres.faux.writes.empty());
    EXPECT_EQ(modele().accrochage(), V5EtatDAccrochage::pret(QStringLiteral("Éditeur")));
}

TEST_F(ActionsDeLEncoche, SnappingAChosenApplicationRereadsTheApplications)
{
    // Emptied so that the one entry found below must come from a new listing after the snap.
    modele().setApplicationsRangeables({});
    // The process is named by the caller, so no application in front is needed here.
    m_controleur->lesActions()->surAccrocherApplication(V5ZoneDAccrochage::droite, 100);
    terminer();
    EXPECT_FALSE(m_fenetres.faux.writes.empty());
    ASSERT_EQ(modele().applicationsRangeables().size(), 1);
    EXPECT_EQ(modele().applicationsRangeables().front().pid, 100);
}

TEST_F(ActionsDeLEncoche, AnActivationRereadsSnappingAndDevicesOnce)
{
    m_horloge.advance(10s);  // past the devices' freshness
    // The showing has already listed and read, so the test keeps the counts and compares
    // differences.
    const int listes = m_fenetres.listes;
    const int lectures = m_lecturesDAppareils;
    // Values the fakes would not produce are planted in the three fields; each one that changes
    // proves its own reading.
    modele().setAccrochage(V5EtatDAccrochage::nonAutorise());
    modele().setApplicationsRangeables({});
    modele().setAppareilsBluetooth({});

    ASSERT_TRUE(m_fabrique.premierPlanFaux.rappel);
    // Plays the foreground watcher: the controller's registered callback is called with an empty
    // record, as if an application had been activated.
    m_fabrique.premierPlanFaux.rappel(ActiveApplication{});
    terminer();

    EXPECT_EQ(m_fenetres.listes - listes, 2);  // the state's and the applications' listing
    // The single reading depends on the 10 seconds advanced above, which made the earlier one too
    // old to reuse.
    EXPECT_EQ(m_lecturesDAppareils - lectures, 1);
    EXPECT_EQ(modele().accrochage(), V5EtatDAccrochage::aucuneFenetre());
    EXPECT_EQ(modele().applicationsRangeables().size(), 1);
    ASSERT_EQ(modele().appareilsBluetooth().size(), 1);
    EXPECT_EQ(modele().appareilsBluetooth().front().nom(), QStringLiteral("Clavier"));
}

TEST_F(ActionsDeLEncoche, ThePlayerRereadWithNothingChangedWritesNoField)
{
    const QStringList premiere = annonces([&] { m_controleur->relireLesReglagesDuLecteur(); });
    // The outputs were not in the model yet, so they are its one change. Equality, unlike a
    // containment check, also rules out any other field and a second announcement.
    EXPECT_EQ(premiere, QStringList{QStringLiteral("sorties")});
    ASSERT_EQ(modele().sorties().size(), 1);
    EXPECT_TRUE(modele().sorties().front().choisie);

    // The values read are the same as those held, so nothing may be announced; a redraw would
    // otherwise follow each reading.
    EXPECT_TRUE(annonces([&] { m_controleur->relireLesReglagesDuLecteur(); }).isEmpty());
}

TEST_F(ActionsDeLEncoche, TheVolumeGoesToTheDefaultOutput)
{
    m_controleur->lesActions()->surVolume(0.25);
    // Checked without terminer: the write reaches the device inside the call. 0.25 is exact in
    // binary, so the passage from double to float loses nothing.
    ASSERT_EQ(m_sorties.writes.size(), 1);
    EXPECT_EQ(m_sorties.writes.front().device, 1u);
    EXPECT_FLOAT_EQ(m_sorties.writes.front().value, 0.25f);
}

TEST_F(ActionsDeLEncoche, TheAgendaOpensItsApplicationsButNoSettingsPane)
{
    const auto actions = m_controleur->lesActions();
    actions->surAgendaApplication(V5DomaineDAgenda::taches);
    actions->surAgendaApplication(V5DomaineDAgenda::calendrier);
    // One request for each call, in order, though the launcher answered false: a refusal must not
    // lead to a second attempt.
    EXPECT_EQ(m_lanceur.demandes, (QStringList{QStringLiteral("mime:text/calendar"),  // reminders
                                               QStringLiteral("mime:text/calendar")}));

    // The settings program is there: a pane it has would start.
    m_home.write("usr/bin/gnome-control-center", "#!/bin/sh\n");
    // The file must be executable to count as a program that can be started.
    std::filesystem::permissions(m_home.root() / "usr/bin/gnome-control-center", std::filesystem::perms::owner_all);
    actions->surAgendaReglages(V5DomaineDAgenda::calendrier);
    actions->surAgendaReglages(V5DomaineDAgenda::taches);
    EXPECT_TRUE(m_reglagesLances.isEmpty());
    // The counter-check: another pane does start with the same program in place, so the empty list
    // above comes from the agenda's callbacks and not from a program that could not be found.
    EXPECT_TRUE(m_panneaux.open(SettingsPanes::batteryAddress()));
    EXPECT_EQ(m_reglagesLances.size(), 1);
}

TEST_F(ActionsDeLEncoche, OnceTheControllerIsGoneTheCallbacksDoNothing)
{
    // The test's own share of the bundle keeps the callbacks callable after the controller is
    // destroyed.
    const auto actions = m_controleur->lesActions();
    // Ends the pending work first, so whatever shows up later could only come from the calls
    // below.
    terminer();
    m_controleur.reset();

    actions->surModule(V5ModuleDeLEncoche::meteo);
    actions->surEpinglerDansLaBande(V5BandeReduite::Activite::media);
    actions->surDepot({QUrl::fromLocalFile(fichier("apres.txt", "x"))});
    actions->surAgendaApplication(V5DomaineDAgenda::taches);
    actions->surAccrocher(V5ZoneDAccrochage::gauche);
    actions->surRepetition();
    // Any work the callbacks might still have started is over before the fakes are read.
    m_pool.waitForDone();
    EXPECT_FALSE(m_reglages.contains(V5CoquilleEncoche::kCleCourant));
    EXPECT_FALSE(m_reglages.contains(V5BandeReduite::Rotation::kCleEpinglee));
    EXPECT_TRUE(m_etagere.contenu().fichiers.isEmpty());
    EXPECT_TRUE(m_lanceur.demandes.isEmpty());
    EXPECT_TRUE(m_fenetres.faux.writes.empty());
    // Without a controller the name falls back to the identifier itself, and the icon to none.
    EXPECT_EQ(actions->nomDeLApplication(QStringLiteral("org.gnome.Terminal")), QStringLiteral("org.gnome.Terminal"));
    EXPECT_EQ(actions->iconeDeLApplication(QStringLiteral("org.gnome.Terminal")), std::nullopt);
}

// The QML face: plain values reach the callbacks as records; an unknown name reaches nothing.
TEST(ActionsDeLEncocheEnQml, NamesBecomeCasesAndUnknownNamesDoNothing)
{
    // No controller here: the callbacks are filled in by hand and write to one list, so a call
    // that was dropped shows as a missing entry.
    V5ActionsDeLEncoche actions;
    QStringList recu;
    actions.surModule = [&](V5ModuleDeLEncoche m) { recu.append(V5ModulesDeLEncoche::rawValue(m)); };
    actions.surAccrocherApplication = [&](V5ZoneDAccrochage z, std::int32_t pid) {
        recu.append(V5ZonesDAccrochage::rawValue(z) + QString::number(pid));
    };
    actions.surEpinglerDansLaBande = [&](std::optional<V5BandeReduite::Activite> a) {
        recu.append(a ? V5BandeReduite::rawValue(*a) : QStringLiteral("-"));
    };
    actions.surMinuteur = [&](std::optional<double> s) { recu.append(s ? QString::number(*s) : QStringLiteral("-")); };
    actions.surFichier = [&](const V5FichierPose& f, V5FichierGeste) { recu.append(f.chemin); };

    actions.module(QStringLiteral("meteo"));
    // No case has this name, so nothing is recorded: the twelve calls leave seven entries.
    actions.module(QStringLiteral("pomodoro"));
    actions.accrocherApplication(QStringLiteral("gauche"), 12);
    actions.accrocherApplication(QStringLiteral("ailleurs"), 12);
    actions.epinglerDansLaBande(QStringLiteral("media"));
    // An empty name means unpinning and arrives as no activity, "-". The next call differs from a
    // known name by its capital alone and is dropped, not taken for an unpinning.
    actions.epinglerDansLaBande(QString());
    actions.epinglerDansLaBande(QStringLiteral("Media"));
    actions.minuteur(300);
    // An invalid variant, which is what QML's undefined becomes, arrives as no duration; 300
    // arrives as a number.
    actions.minuteur(QVariant());
    actions.fichier({{QStringLiteral("chemin"), QStringLiteral("/tmp/a")}}, QStringLiteral("ouvrir"));
    actions.fichier({{QStringLiteral("chemin"), QStringLiteral("/tmp/a")}}, QStringLiteral("effacer"));
    // The gesture is known but the record has no path, so no file is passed on.
    actions.fichier({}, QStringLiteral("ouvrir"));
    EXPECT_EQ(recu,
              (QStringList{QStringLiteral("meteo"), QStringLiteral("gauche12"), QStringLiteral("media"),
                           QStringLiteral("-"), QStringLiteral("300"), QStringLiteral("-"), QStringLiteral("/tmp/a")}));

    // The defaults draw without a controller.
    EXPECT_EQ(actions.icone(V5FichierPose{}, 32).size(), QSize(32, 32));
    EXPECT_EQ(actions.poidsDeLEtagere({}), 0);
    EXPECT_EQ(actions.nomDApplication(QStringLiteral("org.example.App")), QStringLiteral("org.example.App"));
    EXPECT_FALSE(actions.iconeDApplication(QStringLiteral("org.example.App")).isValid());
}

// The player's repeat and shuffle on a player of the session bus.
class ReglagesDuLecteur : public MprisBusFixture {
protected:
    // The controller, the script and the trace are set up once the bus is there, because the
    // script needs the client the base class makes.
    void SetUp() override
    {
        MprisBusFixture::SetUp();
        // A skip in the base only ends the base's SetUp, so it is tested here before the client is
        // used.
        if (IsSkipped()) return;
        m_pool.setMaxThreadCount(1);
        m_reglages.setBool(V5Trace::kCle, true);
        // Tracing starts before the controller exists, since placeApresBascule finds placements in
        // the trace file.
        V5Trace::suivre(m_reglages);
        m_fabrique.ecransFaux.attached = {kEcran};
        m_script.emplace(*client);
        m_controleur.emplace(m_reglages, m_horloge, m_fabrique);
        m_controleur->setOutilsDesModules({.lecteurs = &*m_script, .pool = &m_pool});
        m_controleur->afficher(*m_connexion);
        m_controleur->armerLaGrace(false);
        finir();
        // The showing's own notifications reading lands before anything is measured.
        ASSERT_TRUE(attendreQue(
            [this] { return m_controleur->modele().notifications().cas != V5EtatDesNotifications::Cas::enAttente; }));
    }
    void TearDown() override
    {
        // The order follows who uses whom: pool work ends, then the controller goes, then the
        // script it points to, then the base's client. After a skipped SetUp the optionals are
        // empty and resetting them does nothing.
        m_pool.waitForDone();
        m_controleur.reset();
        m_script.reset();
        MprisBusFixture::TearDown();
    }
    void finir()
    {
        m_pool.waitForDone();
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    // Whether a placement was made for a player toggle.
    bool placeApresBascule() const
    {
        // The file is read from its start, so a placement made earlier in the same test counts
        // too. A missing file reads as empty and gives false.
        std::ifstream in(m_home.home() / V5Trace::kNomDuFichier, std::ios::binary);
        const std::string trace{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return trace.find("replacer par=basculer@1") != std::string::npos;
    }
    int changements(const std::function<void()>& faire)
    {
        // Counts announcements whatever their field, which is enough where none is expected.
        int n = 0;
        const auto connexion = QObject::connect(&m_controleur->modele(), &V5HudModele::change, [&n] { ++n; });
        faire();
        finir();
        QObject::disconnect(connexion);
        return n;
    }

    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    QThreadPool m_pool;
    std::optional<AgentConnection> m_connexion{std::in_place, m_reglages, m_horloge,
                                               AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    std::optional<V5MediaScript> m_script;
    std::optional<V5HudPanelController> m_controleur;
};

TEST_F(ReglagesDuLecteur, WithoutAPlayerTheTogglesChangeNothing)
{
    // Read once so that the client knows there is no player, instead of having no answer yet.
    ASSERT_TRUE(client->readAll().has_value());
    EXPECT_EQ(changements([&] { m_controleur->lesActions()->surRepetition(); }), 0);
    EXPECT_EQ(changements([&] { m_controleur->lesActions()->surAleatoire(); }), 0);
    EXPECT_FALSE(placeApresBascule());
    // Repeat stays unknown, which differs from a repeat that is switched off.
    EXPECT_EQ(m_controleur->modele().repetition(), std::nullopt);
}

TEST_F(ReglagesDuLecteur, TheTogglesWriteThePlayerAndTheModelFollows)
{
    FakeMprisPlayer* lecteur = players->add(QStringLiteral("lecteur"));
    ASSERT_NE(lecteur, nullptr);
    // The client has to read the bus after the player appears; the next line makes sure the script
    // then finds it active.
    ASSERT_TRUE(client->readAll().has_value());
    ASSERT_TRUE(m_script->lecteurActif().has_value());

    m_controleur->lesActions()->surRepetition();
    finir();
    // One toggle from the player's starting value gives the standard MPRIS value "Playlist", which
    // the model holds as `toutes`. Checking both sides shows that the player was written and the
    // model updated.
    EXPECT_EQ(lecteur->playerProperty(QStringLiteral("LoopStatus")).toString(), QStringLiteral("Playlist"));
    EXPECT_EQ(m_controleur->modele().repetition(), V5Repetition::toutes);
    EXPECT_TRUE(placeApresBascule());

    m_controleur->lesActions()->surAleatoire();
    finir();
    EXPECT_TRUE(lecteur->playerProperty(QStringLiteral("Shuffle")).toBool());
    EXPECT_EQ(m_controleur->modele().aleatoire(), true);

    // Read back with nothing changed: no field written.
    EXPECT_EQ(changements([&] { m_controleur->relireLesReglagesDuLecteur(); }), 0);
}

}  // namespace
