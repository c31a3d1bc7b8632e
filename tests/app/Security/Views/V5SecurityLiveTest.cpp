// The presentation built from a real scan of this machine under a throw-away home, while a program of the build
// tree listens on every IPv4 address: what this system cannot read is named, an unread check is never a finding,
// and the listener is a port finding its owner may be asked to stop, and stops when the page's consent is given.
// And the page over the application's store: one check at the first appearance, and an accepted finding that
// survives a restart until its domain restores it.

#include "Settings/SettingsViewModel.h"
#include "Caching/DiskCache.h"
#include "Defaults/Defaults.h"
#include "MainWindow/OrvanelStore.h"
#include "Security/QuarantinedDownloadsScanner.h"
#include "Security/SecurityLumenoViewModel.h"
#include "Security/Views/V5SecurityContent.h"
#include "Security/Views/V5SecurityPresentation.h"
#include "XPC/AgentConnection.h"

#include "../../Startup/Views/V5StartupTestSupport.h"
#include "ManualClock.h"
#include "ProgramHome.h"
#include "TempHome.h"

#include <csignal>
#include <mutex>

#include <QDateTime>
#include <QProcess>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using P = V5SecurityPresentation;

namespace {

// The application's store saves in the run's disk cache, resolved once for the program and written on a pool
// thread: it lies in the program's home, which outlives every case's home and goes once the last save has landed.
[[maybe_unused]] const ProgramHome* const kProgramHome =
    ProgramHome::install([] { (void)DiskCache::shared(); }, [] { DiskCache::waitForPendingSaves(); });

}  // namespace

namespace {

// The scan model's published records as the page hands them to the initializer.
P presentationOf(const SecurityLumenoViewModel& model, Date now)
{
    QSet<QString> none;
    return P::build(P::Inputs{.checks = model.checks(),
                              .integrity = model.integrity(),
                              .vectors = model.vectors(),
                              .quarantined = model.quarantined(),
                              .threats = model.threats(),
                              .privacy = model.privacy(),
                              .ports = model.portsReport(),
                              .quarantinedTotal = model.quarantinedTotal(),
                              .changes = model.changes(),
                              .clientNames = model.clientNames(),
                              .clientLastUsed = model.clientLastUsed(),
                              .hasScanned = model.lastScan().has_value(),
                              .isScanning = model.isLoading(),
                              .lastScan = model.lastScan(),
                              .dismissed = none,
                              .now = now});
}

}  // namespace

TEST(V5SecurityPresentationLive, ThisMachineReadWithAListenerOfOurBuild)
{
    TempHome home;
    QProcess listener;
    listener.start(QStringLiteral(ORVANEL_BIN_DIR "/security-port-listener"), {});
    ASSERT_TRUE(listener.waitForStarted());
    ASSERT_TRUE(listener.waitForReadyRead(10'000));
    const int port = listener.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);

    ManualClock clock;
    SecurityLumenoViewModel model(
        std::make_shared<const SystemCommandRunner>(),
        SecurityScanSetup{.clock = &clock, .sleep = [&clock](auto duration) { clock.advance(duration); }});
    QSignalSpy ended(&model, &SecurityLumenoViewModel::isLoadingChanged);
    model.scan();
    ASSERT_TRUE(ended.wait(60'000));
    while (model.isLoading()) ASSERT_TRUE(ended.wait(60'000));

    const P p = presentationOf(model, clock.wallNow());
    EXPECT_TRUE(p.hasScanned);
    ASSERT_EQ(p.watches.size(), 6u);
    EXPECT_NE(p.watches[0].caption, u"Pas encore lu"_s);

    // What this system has no counterpart for reads as unread, never as empty.
    // The download marks read wherever the download folders keep user attributes.
    const bool marks = QuarantinedDownloadsScanner::marksReadable(SecurityLumenoViewModel::downloadRoots());
    EXPECT_EQ(p.unreadable.contains(u"Les marques de téléchargement (ce disque n’en garde pas)"_s), !marks);
    // What it has no counterpart for is not a perimeter left unread: the report names it once as not covered.
    EXPECT_TRUE(p.notCovered.contains(u"la base de signatures du système"_s));
    EXPECT_EQ(p.notCovered.contains(u"le registre des autorisations (caméra, micro, écran)"_s),
              !model.privacy().isReadable);
    for (const QString& line : p.unreadable) {
        EXPECT_FALSE(line.contains(u"signatures"_s)) << line.toStdString();
        EXPECT_FALSE(line.contains(u"profils"_s)) << line.toStdString();
        EXPECT_FALSE(line.contains(u"autorisations"_s)) << line.toStdString();
    }
    EXPECT_EQ(p.module(V5SecurityFamily::filesAndApps)->value,
              marks ? QString::number(model.quarantinedTotal()) : u"—"_s);
    EXPECT_EQ(p.watches[3].standing, V5SecurityStanding::unknown);  // integrity: partial at best

    // Every check the machine does not answer is a line of what was not read, never a finding to correct.
    for (const HygieneCheck& check : model.checks()) {
        const QString id = u"check:"_s + HygieneCheck::rawValue(check.id);
        const auto found =
            std::find_if(p.findings.begin(), p.findings.end(), [&](const V5SecurityFinding& f) { return f.id == id; });
        EXPECT_EQ(found != p.findings.end(),
                  check.state != HygieneCheck::State::ok && check.state != HygieneCheck::State::unknown)
            << id.toStdString();
        if (check.state == HygieneCheck::State::unknown) {
            EXPECT_TRUE(p.unreadable.contains(u"Le contrôle « "_s + check.title +
                                              u" » — cet ordinateur n’expose pas son état"_s));
        }
    }

    // Our listener, as the real port reading and the real guard see it.
    const auto ours = std::find_if(p.findings.begin(), p.findings.end(), [&](const V5SecurityFinding& f) {
        return f.id.startsWith(u"port:"_s) && f.place == u"écoute le port "_s + QString::number(port) + u" · TCP"_s;
    });
    ASSERT_NE(ours, p.findings.end());
    EXPECT_EQ(ours->standing, V5SecurityStanding::listed);
    EXPECT_EQ(ours->family, V5SecurityFamily::localThreats);
    ASSERT_TRUE(ours->action);
    EXPECT_EQ(ours->action->kind(), V5SecurityAction::Kind::cutProcess);
    EXPECT_THAT(ours->action->as<V5SecurityAction::CutProcess>()->pids, testing::ElementsAre(listener.processId()));

    listener.closeWriteChannel();
    EXPECT_TRUE(listener.waitForFinished(10'000));
}

// The application's store on a throw-away home: its warm-up starts the one check, and the page shown while it
// runs starts no second one; once it ended, showing the page again starts none either.
TEST(V5SecurityPageLive, FirstAppearanceAfterTheWarmUpStartsNoSecondCheck)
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
    V5ShellState shell(V5Destination::security, defaults);
    V5SecurityModels models({.model = &model, .startup = &store.startup(), .defaults = &defaults, .clock = &clock});
    QObject owner;
    V5SecurityContent* page = models.makePage(&shell, &owner);
    page->appear();
    QSignalSpy loading(&model, &SecurityLumenoViewModel::isLoadingChanged);
    while (model.isLoading()) ASSERT_TRUE(loading.wait(60'000));
    QCoreApplication::processEvents();
    page->appear();
    QCoreApplication::processEvents();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(page->presentation().hasScanned);
}

// A real scan reads our listener; the page's consent to its port finding sends it one SIGTERM, and the ports are
// read again after the pause the model takes (its sleeper records it).
TEST(V5SecurityPageLive, ConfirmingAPortFindingStopsItsOwner)
{
    TempHome home;
    QProcess listener;
    listener.start(QStringLiteral(ORVANEL_BIN_DIR "/security-port-listener"), {});
    ASSERT_TRUE(listener.waitForStarted());
    ASSERT_TRUE(listener.waitForReadyRead(10'000));
    const int port = listener.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);

    // The model stops only a process that started before its reading of the ports: the page's clock is the real
    // time here.
    ManualClock clock;
    clock.setWall(Date::fromUnix(double(QDateTime::currentSecsSinceEpoch() + 1)));
    std::mutex sleepsLock;
    std::vector<double> sleeps;
    SecurityLumenoViewModel model(std::make_shared<const SystemCommandRunner>(),
                                  SecurityScanSetup{.clock = &clock, .sleep = [&](auto duration) {
                                                        const std::lock_guard lock(sleepsLock);
                                                        sleeps.push_back(duration.count());
                                                    }});
    V5StartupTest::StartupFixture startup;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    V5ShellState shell(V5Destination::security, defaults);
    SecurityDismissals assumed{defaults};
    V5SecurityContent page(
        {.model = &model, .startup = &startup.model, .shell = &shell, .assumed = &assumed, .clock = &clock});
    QSignalSpy loading(&model, &SecurityLumenoViewModel::isLoadingChanged);
    page.appear();
    while (model.isLoading()) ASSERT_TRUE(loading.wait(60'000));
    QCoreApplication::processEvents();

    const auto& findings = page.presentation().findings;
    const auto ours = std::find_if(findings.begin(), findings.end(), [&](const V5SecurityFinding& f) {
        return f.id.startsWith(u"port:"_s) && f.place == u"écoute le port "_s + QString::number(port) + u" · TCP"_s;
    });
    ASSERT_NE(ours, findings.end());
    const V5SecurityFinding finding = *ours;
    page.trigger(finding);
    ASSERT_EQ(page.pending(), finding);
    EXPECT_EQ(page.confirmationForView()[u"title"_s].toString(), u"Fermer ce programme ?"_s);
    EXPECT_TRUE(page.confirmationForView()[u"isDestructive"_s].toBool());
    {
        const std::lock_guard lock(sleepsLock);
        sleeps.clear();
    }
    QSignalSpy ports(&model, &SecurityLumenoViewModel::portsReportChanged);
    QSignalSpy told(&model, &SecurityLumenoViewModel::gestureChanged);
    page.confirmPending();
    EXPECT_FALSE(page.pending());
    // The processes are stopped off the main thread; the outcome comes back to it.
    if (!model.gesture()) { ASSERT_TRUE(told.wait(10'000)); }
    ASSERT_TRUE(model.gesture());
    EXPECT_EQ(model.gesture()->title, u"Demande envoyée à "_s + ours->action->as<V5SecurityAction::CutProcess>()->name);
    // The listener may already have ended while the outcome was awaited (waitForFinished is false then).
    if (listener.state() != QProcess::NotRunning) { ASSERT_TRUE(listener.waitForFinished(10'000)); }
    EXPECT_EQ(listener.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(listener.exitCode(), SIGTERM);
    // The ports read again after the stop may already have come back while the outcome was awaited.
    if (ports.isEmpty()) { ASSERT_TRUE(ports.wait(30'000)); }
    const std::lock_guard lock(sleepsLock);
    EXPECT_THAT(sleeps, testing::Contains(testing::DoubleEq(0.7)));
}

// On the application's store: each check the machine reads out of order is a desk of the posture watch; accepting
// one is kept over a restart, and "Rétablir" gives it back.
TEST(V5SecurityPageLive, AnAcceptedCheckSurvivesARestartUntilRestored)
{
    TempHome home;
    ManualClock clock;
    const std::filesystem::path settings = home.configHome() / "Orvanel";
    Defaults defaults{Defaults::kStandardSuite, settings};
    AgentConnection::Options never;
    never.socketPath = home.runtimeDir() / "agent.sock";
    AgentConnection client{defaults, clock, never};
    OrvanelStore store(OrvanelStoreFactories::forApplication(
                           client, clock, SettingsViewModel::Setup::forApplication(defaults, nullptr)),
                       clock);
    SecurityLumenoViewModel& model = store.securityLumeno();
    V5ShellState shell(V5Destination::security, defaults);
    QString accepted;
    {
        V5SecurityModels models({.model = &model, .startup = &store.startup(), .defaults = &defaults, .clock = &clock});
        QObject owner;
        V5SecurityContent* page = models.makePage(&shell, &owner);
        QSignalSpy loading(&model, &SecurityLumenoViewModel::isLoadingChanged);
        page->appear();
        while (model.isLoading()) ASSERT_TRUE(loading.wait(60'000));
        QCoreApplication::processEvents();

        // What was read and is not in order; an unread check is no point to accept.
        int faults = 0;
        for (const HygieneCheck& check : model.checks())
            if (check.state != HygieneCheck::State::ok && check.state != HygieneCheck::State::unknown) ++faults;
        page->openDomain(u"posture"_s);
        const QVariantList desks = page->essentialForView()[u"stage"_s].toMap()[u"desks"_s].toList();
        EXPECT_EQ(desks.size(), faults);
        if (desks.isEmpty()) GTEST_SKIP() << "every protection this machine answers is in order";
        accepted = desks[0].toMap()[u"id"_s].toString();
        page->accept(accepted);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->essentialForView()[u"stage"_s].toMap()[u"desks"_s].toList().size(), faults - 1);
    }

    // A new run over the same settings.
    Defaults again{Defaults::kStandardSuite, settings};
    V5SecurityModels models({.model = &model, .startup = &store.startup(), .defaults = &again, .clock = &clock});
    ASSERT_EQ(models.assumed().ids().size(), 1);
    EXPECT_TRUE(models.assumed().ids()[0].startsWith(accepted + u"#"_s));
    QObject owner;
    V5SecurityContent* page = models.makePage(&shell, &owner);
    page->openDomain(u"posture"_s);
    EXPECT_EQ(page->essentialForView()[u"stage"_s].toMap()[u"assumed"_s].toInt(), 1);
    page->restoreDomain(u"posture"_s);
    EXPECT_TRUE(models.assumed().ids().isEmpty());
    Defaults third{Defaults::kStandardSuite, settings};
    EXPECT_TRUE(SecurityDismissals(third).ids().isEmpty());
}
