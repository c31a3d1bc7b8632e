// The first-generation Security page over the application's store on a throw-away home: shown after the warm-up's
// check has ended, it starts none of its own but takes the startup figures and the assistant's surface. And the
// batch fix over the real startup model on a fixture home whose user manager is faked on a private bus, and the
// stop of a real listener from its port row.

#include "Settings/SettingsViewModel.h"
#include "AI/AISurfaceRegistry.h"
#include "Caching/DiskCache.h"
#include "Defaults/Defaults.h"
#include "MainWindow/OrvanelStore.h"
#include "ManualClock.h"
#include "Security/Views/SecurityLumenoPage.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include "../../Startup/StartupFixtureRoot.h"
#include "../../Startup/Views/V5StartupTestSupport.h"
#include "FakeSecurityScanProbes.h"
#include "FakeSystemdManager.h"
#include "ProgramHome.h"
#include "Trash/FreedesktopTrash.h"

#include <csignal>

#include <unistd.h>

#include <QSignalSpy>
#include <QDateTime>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The application's store saves in the run's disk cache, resolved once for the program and written on a pool
// thread: it lies in the program's home, which outlives every case's home and goes once the last save has landed.
[[maybe_unused]] const ProgramHome* const kProgramHome =
    ProgramHome::install([] { (void)DiskCache::shared(); }, [] { DiskCache::waitForPendingSaves(); });

}  // namespace

TEST(SecurityLumenoPageLive, ShownAfterTheWarmUpsCheckStartsNone)
{
    TempHome home;
    ManualClock clock;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    AgentConnection::Options never;
    never.socketPath = home.runtimeDir() / "agent.sock";
    AgentConnection client{defaults, clock, never};
    OrvanelStore store(OrvanelStoreFactories::forApplication(
                           client, clock, SettingsViewModel::Setup::forApplication(defaults, nullptr)),
                       clock);
    SecurityLumenoViewModel& model = store.securityLumeno();
    int started = 0;
    QObject::connect(&model, &SecurityLumenoViewModel::isLoadingChanged, [&] {
        if (model.isLoading()) ++started;
    });
    store.startBackgroundWarmup(nullptr);
    ASSERT_TRUE(model.isLoading());
    QSignalSpy loading(&model, &SecurityLumenoViewModel::isLoadingChanged);
    while (model.isLoading()) ASSERT_TRUE(loading.wait(60'000));
    QCoreApplication::processEvents();

    AISurfaceRegistry surfaces;
    SecurityLumenoHost host(
        {.model = &model, .startup = &store.startup(), .defaults = &defaults, .clock = &clock, .surfaces = &surfaces});
    SecurityLumenoContent page;
    page.setHost(&host);
    page.appear();
    QCoreApplication::processEvents();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(model.startupMeasured());
    EXPECT_EQ(surfaces.active, &model);
    EXPECT_FALSE(page.showsFullLoader());
    EXPECT_EQ(page.scanText(), QStringLiteral("contrôlé à l'instant"));
    // Let the startup load the page started end before the store goes.
    QSignalSpy entries(&store.startup(), &StartupViewModel::loadedChanged);
    while (!store.startup().loaded()) ASSERT_TRUE(entries.wait(60'000));
}

TEST(SecurityLumenoPageLive, TheBatchFixMovesADeadUserUnitAwayOnce)
{
    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    StartupFixtureRoot machine;
    const QString unit = machine.write(StartupFixtureRoot::kOwnUnits + "/old-sync.service",
                                       StartupFixtureRoot::unit("Ancienne synchro", "/opt/nowhere/sync"));
    machine.enable(StartupFixtureRoot::kOwnUnits, unit);
    bus.fake().set({.unitFiles = {{unit, QStringLiteral("enabled")}}, .reloadForgetsGoneFiles = true});
    const QString trash = machine.path("trash");
    LocalStartupSetup setup{
        .places = machine.places(bus.manager()),
        .autostart = {.userFolder = machine.path("config/autostart").toStdString(), .systemFolders = {}},
        .settingsFolder = machine.path("settings").toStdString(),
        .trash = std::make_shared<const FreedesktopTrash>(trash.toStdString(),
                                                          machine.write("mounts", "").toStdString(), ::getuid())};
    StartupViewModel startup(std::make_shared<LocalStartupSystem>(setup), StartupViewModel::threadLanes());

    ManualClock clock;
    Defaults defaults{Defaults::kStandardSuite, machine.path("defaults").toStdString()};
    auto probes = std::make_shared<FakeSecurityScanProbes>();
    probes->answer({.ports = {.readable = true}});
    QThreadPool pool;
    SecurityLumenoViewModel model{std::make_shared<const SystemCommandRunner>(),
                                  SecurityScanSetup{.probes = probes,
                                                    .clock = &clock,
                                                    .sleep = [&clock](auto duration) { clock.advance(duration); },
                                                    .pool = &pool}};
    SecurityLumenoHost host({.model = &model, .startup = &startup, .defaults = &defaults, .clock = &clock});
    SecurityLumenoContent page;
    page.setHost(&host);
    page.appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return startup.loaded() && !model.isLoading(); }, 20'000));
    ASSERT_EQ(startup.entries().size(), 1u);
    EXPECT_EQ(page.fixAllLabel(), QStringLiteral("Tout corriger (1)"));
    EXPECT_EQ(page.fixAllTitle(), QStringLiteral("Couper 1 reste au démarrage ?"));

    QSignalSpy entries(&startup, &StartupViewModel::entriesChanged);
    page.requestFixAll();
    page.fixAll();
    page.clearFixAll();
    // A second confirmation while the first change runs starts nothing more.
    page.fixAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries.count() > 0 && startup.working().isEmpty(); }, 20'000));
    EXPECT_TRUE(startup.entries().empty());
    EXPECT_EQ(page.fixableCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(unit.toStdString()));
    EXPECT_TRUE(std::filesystem::exists(trash.toStdString() + "/files/old-sync.service"));
    EXPECT_FALSE(std::filesystem::exists(trash.toStdString() + "/files/old-sync.service.2"));
    // The manager forgets the unit once.
    int reloads = 0;
    for (const std::string& call : bus.fake().calls())
        if (call == "Reload") ++reloads;
    EXPECT_EQ(reloads, 1);
    pool.waitForDone();
}

// A listener of a user other than root: its row offers the stop, confirming sends it SIGTERM and the next list
// has no row for it.
TEST(SecurityLumenoPageLive, AListenersStopButtonStopsItAndItsRowGoes)
{
    TempHome home;
    QProcess listener;
    listener.start(QStringLiteral(ORVANEL_BIN_DIR "/security-port-listener"), {});
    ASSERT_TRUE(listener.waitForStarted());
    ASSERT_TRUE(listener.waitForReadyRead(10'000));
    const int port = listener.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);

    // The model stops only a process that started before its reading of the ports.
    ManualClock clock;
    clock.setWall(Date::fromUnix(double(QDateTime::currentSecsSinceEpoch() + 1)));
    SecurityLumenoViewModel model(std::make_shared<const SystemCommandRunner>(),
                                  SecurityScanSetup{.clock = &clock, .sleep = [](auto) {}});
    V5StartupTest::StartupFixture startup;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    SecurityLumenoHost host({.model = &model, .startup = &startup.model, .defaults = &defaults, .clock = &clock});
    SecurityLumenoContent page;
    page.setHost(&host);
    QSignalSpy loading(&model, &SecurityLumenoViewModel::isLoadingChanged);
    page.appear();
    while (model.isLoading()) ASSERT_TRUE(loading.wait(60'000));
    QCoreApplication::processEvents();

    const QString detail = QStringLiteral("écoute le port %1 · TCP").arg(port);
    const auto ours = [&] {
        const std::vector<SecurityLumenoPortLook> rows = page.portRows();
        const auto found =
            std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.detail == detail; });
        return found == rows.end() ? std::optional<SecurityLumenoPortLook>() : std::optional(*found);
    };
    const std::optional<SecurityLumenoPortLook> row = ours();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->stoppable);
    page.chooseCut(row->id);
    ASSERT_TRUE(page.hasCutTarget());
    EXPECT_EQ(page.cutMessage(), QStringLiteral("Ce process écoute le port %1. Orvanel lui demandera de se fermer "
                                                "(SIGTERM) — tu pourras le relancer.")
                                     .arg(port));
    page.confirmCut();
    EXPECT_FALSE(page.hasCutTarget());
    if (listener.state() != QProcess::NotRunning) { ASSERT_TRUE(listener.waitForFinished(10'000)); }
    EXPECT_EQ(listener.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(listener.exitCode(), SIGTERM);
    // The model's own reading after the stop may come before the process has gone (and publish after a check
    // started later); a check begun once it has gone no longer lists it.
    for (int check = 0; check < 3 && ours().has_value(); ++check) {
        model.scan();
        while (model.isLoading()) ASSERT_TRUE(loading.wait(60'000));
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(ours().has_value());
}
