// The process page's delayed quit closing a real window: the page on the offscreen window over the real process
// model, whose one application is a windowed client on an X server and window manager of the test's own. "Fermer",
// confirmed, counts down five seconds, then asks the client through its window as its close button does: the
// client ends by itself, and no signal is sent. Skipped without Xvfb and openbox.

#include "Processes/ProcessGrouper.h"
#include "Processes/ProcessScanOptimizer.h"
#include "RunningProcesses/ProcessScanner.h"
#include "Processes/ProcessViewModel.h"
#include "Processes/Views/LightenSources.h"
#include "Processes/Views/V5ProcessPage.h"

#include "Defaults/Defaults.h"
#include "Design/V5/State/V5ShellState.h"
#include "Desktop/DesktopWindows.h"
#include "FakeProcessSignals.h"
#include "ManagedX11Display.h"
#include "ManualClock.h"
#include "NoActivityProbes.h"
#include "Notifications/UiNotificationCenter.h"
#include "Proc/ProcessTable.h"
#include "QmlHarness.h"
#include "V5ControlViewsSupport.h"

#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <mutex>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// Shared by both tests. Taking the uid from getuid() makes the processes the test starts belong to
// the rule's user, whichever account runs the suite.
const SystemProcessRule kRule{
    .userUid = static_cast<std::uint32_t>(::getuid()), .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};

TEST(ProcessWindowQuit, ConfirmedFermerClosesTheApplicationsWindowAndSendsNoSignal)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    const std::optional<xcb_window_t> window = x11.startClient();
    ASSERT_TRUE(window.has_value()) << "the windowed client did not start";
    const auto pid = static_cast<std::int32_t>(x11.client().processId());
    // One object serves the activation check below, the model and the lighten sources, so they all
    // read the same test display.
    auto windows = std::make_shared<X11DesktopWindows>(x11.display().toStdString());
    // The condition reads through the object the model will use. Passing it shows that the active
    // window resolves to the client's pid before the quit has to rely on that link.
    ASSERT_TRUE(x11.activate(*window, [&] { return windows->activeWindowPid() == pid; }));

    // The client as the sampler reads it, claimed by a running application.
    const std::optional<ProcessRecord> record = ProcessTable(SystemRoots{}).read(pid);
    ASSERT_TRUE(record.has_value());
    // Name, path, owner and start time come from the live process, so the entry describes the
    // process that really holds this pid. The memory figure is fixed, and the parent is given as 1
    // instead of the test process.
    const SystemProcess client{.pid = pid,
                               .name = record->name,
                               .path = record->path,
                               .ramBytes = 30'000'000,
                               .ownerUID = record->realUID,
                               .startTime = Date::fromUnix(static_cast<double>(record->startUnixSeconds)),
                               .parentPID = 1};
    // The pid ties this application to the process entry above; the runningApp assertion further
    // down checks that grouping joined the two.
    RunningApplication application{.processIdentifier = pid, .bundleIdentifier = u"client.desktop"_s};
    application.localizedName = u"Client"_s;
    // Guards `listed`, which the read callback may consult from a worker thread while the test
    // body changes it. Both are declared before the model because its callback captures them by
    // reference, and locals are destroyed in reverse order.
    std::mutex mutex;
    bool listed = true;

    ManualClock clock;
    QTemporaryDir folder;
    Defaults defaults(Defaults::kStandardSuite, folder.path().toStdString() + "/config");
    UiNotificationCenter notifications;
    V5ShellState shell(V5Destination::processes, defaults);
    auto processSignals = std::make_shared<FakeProcessSignals>();
    processSignals->allow(pid);  // a signal would reach it: the test shows none is sent
    ProcessViewModel model(ProcessViewSources{.read =
                                                  [&] {
                                                      std::scoped_lock lock(mutex);
                                                      // An empty reading stands for the client having left
                                                      // the process list.
                                                      if (!listed) return ProcessReading{};
                                                      return ProcessReading{.processes = {client},
                                                                            .runningApps = {application}};
                                                  },
                                              .purge = {},
                                              .readGrants = {},
                                              .processSignals = processSignals,
                                              .windows = windows},
                           clock, kRule);
    // The page gets the same fake signals and windows as the model, so the termination count at
    // the end covers both.
    V5ProcessPageModels models(
        V5ProcessPage::Setup{.model = &model,
                             .clock = &clock,
                             .defaults = &defaults,
                             .connection = nullptr,
                             .lightenSources = LightenSources{.newProbes = [] { return std::make_shared<NoProbes>(); },
                                                              .processSignals = processSignals,
                                                              .windows = windows,
                                                              .rule = kRule},
                             .notifications = &notifications,
                             .originFacts = std::make_shared<const V5ProcessEssential::OriginFacts>(
                                 V5ProcessEssential::OriginFacts{.home = "/home/ana", .isPackaged = {}})});

    QmlHarness qml;
    std::unique_ptr<QObject> host = qml.create(
        u"file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/ProcessPageHost.qml"_s,
        {{u"models"_s, QVariant::fromValue<QObject*>(&models)}, {u"shell"_s, QVariant::fromValue<QObject*>(&shell)}});
    auto* view = qobject_cast<QQuickWindow*>(host.get());
    ASSERT_NE(view, nullptr) << qml.errors().toStdString();
    // Finished background work can post events, and handling those can queue more work, so one
    // pass may not be enough; six rounds let such chains run out. Grabbing the window then forces
    // a frame, so item positions are current before a click is aimed. The null check allows a last
    // call after the window is gone.
    const auto settle = [&] {
        for (int round = 0; round < 6; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            model.drainWorkQueues();
            QCoreApplication::processEvents();
        }
        if (view) view->grabWindow();
    };
    // The clock moves before the tick, so the model evaluates its deadlines at the new time. The
    // countdown therefore takes no real seconds.
    const auto advance = [&](std::chrono::duration<double> by) {
        clock.advance(by);
        model.tick();
        settle();
    };
    const auto click = [&](QQuickItem* target) {
        // A null target leaves only this lambda, not the test, so each click is followed by an
        // assertion on its effect.
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(view, Qt::LeftButton, {}, centre.toPoint());
        settle();
    };
    settle();
    ASSERT_EQ(model.displayedGroups().size(), 1u);
    ASSERT_TRUE(model.displayedGroups().front().runningApp.has_value());
    // Copied now because the group will be gone from the list when the outcome sentence is
    // compared.
    const QString name = model.displayedGroups().front().displayName;

    // "Fermer" on the program's plate readout, then "Fermer" in the confirmation.
    click(V5ControlTest::textItem(view->contentItem(), u"Fermer"_s));
    ASSERT_TRUE(model.showQuitConfirmation());
    auto* sheet = host->findChild<QObject*>(u"quitConfirmation"_s);
    ASSERT_NE(sheet, nullptr);
    // Searching from the sheet's own content picks the confirmation's "Fermer" and not the
    // identical label on the page behind it.
    auto* content = sheet->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    click(V5ControlTest::textItem(content, u"Fermer"_s));
    ASSERT_TRUE(model.pendingQuit().has_value());

    // The state is checked before each step, at 0, 1, 2, 3 and 4 seconds elapsed, so a close
    // before the countdown ends would fail here. The fifth step reaches 5 s.
    for (int second = 0; second < 5; ++second) {
        EXPECT_EQ(x11.client().state(), QProcess::Running) << second;
        advance(1s);
    }
    // The client ends by itself once openbox hands it the close; its outcome is read 1.5 s after the request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return x11.client().state() == QProcess::NotRunning; }, 10000))
        << "the client's window was never asked to close";
    // QProcess reports CrashExit for a process killed by a signal, so NormalExit means that the
    // client returned by itself.
    EXPECT_EQ(x11.client().exitStatus(), QProcess::NormalExit) << "a signal ended it, not its window";
    EXPECT_EQ(x11.client().readAll().trimmed(), "closed");
    EXPECT_EQ(processSignals->totalTerminations(), 0);
    {
        // The client must be off the list before the clock moves, so that the reading behind the
        // outcome check no longer finds it.
        std::scoped_lock lock(mutex);
        listed = false;
    }
    advance(1.5s);  // the check after the request
    EXPECT_EQ(model.quitOutcome(), QuitOutcomes::sentence(QuitOutcome::closed, name));
    // The window belongs to the host, so the pointer is cleared first and settle() skips the grab.
    // The host goes while the models it refers to still exist, remaining work is drained, and the
    // model shuts down last.
    view = nullptr;
    host.reset();
    settle();
    model.shutdown();
}

// An open terminal on a real display and the shell in it, read as the lighten scan reads them: neither is offered,
// however quiet. Skipped without xterm.
TEST(ProcessWindowQuit, AnOpenTerminalAndItsShellAreNeverOfferedToLighten)
{
    REQUIRE_MANAGED_X11();
    if (!QFile::exists(u"/usr/bin/xterm"_s)) GTEST_SKIP() << "xterm is needed";
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    QProcess terminal;
    managed_x11::endWithTheTest(terminal);
    terminal.start(u"/usr/bin/xterm"_s, {u"-display"_s, x11.display(), u"-e"_s, u"/bin/bash"_s});
    ASSERT_TRUE(terminal.waitForStarted(5000));
    const auto terminalPid = static_cast<std::int32_t>(terminal.processId());
    X11DesktopWindows windows(x11.display().toStdString());

    ProcessScanner scanner;
    std::vector<SystemProcess> reading;
    std::int32_t shellPid = 0;
    // The shell and the window appear independently, so the loop waits for both, for at most 20 s.
    // `reading` keeps the last snapshot, which the scan below uses.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline &&
           (shellPid == 0 || !windows.windowOwnerPids().contains(terminalPid))) {
        reading = scanner.snapshot();
        for (const SystemProcess& p : reading)
            if (p.parentPID == terminalPid && p.name == "bash") shellPid = p.pid;
        QThread::msleep(20);
    }
    ASSERT_NE(shellPid, 0) << "the terminal's shell never started";
    ASSERT_TRUE(windows.windowOwnerPids().contains(terminalPid)) << "the terminal's window never came";

    ProcessScanOptimizer::ScanInputs in;
    in.groups = ProcessGrouper::group(reading, {});
    in.rule = kRule;
    in.orphanParents = {1, static_cast<std::int32_t>(::getpid())};  // as if the test had ended
    // Both pids are declared dormant outright, so recent activity cannot be what keeps them off
    // the list.
    in.dormantPIDs = {terminalPid, shellPid};
    LightenSources sources{.rule = kRule};
    // Real socket and display readers are used, so the evidence about the terminal comes from the
    // running session and not from prepared data.
    sources.session.localSockets = [] { return LocalSockets::list(); };
    sources.session.displayClients = [](const std::string& display) { return X11DisplayClients::read(display); };
    LightenSurroundings::read(sources, LightenSurroundings::judgedIn(in.groups)).applyTo(in, reading);
    // The loop below also passes when there are no candidates, so this separately confirms that
    // the terminal's window ownership reached the scan inputs.
    EXPECT_TRUE(in.windowOwners.contains(terminalPid));
    const ScanResult result = ProcessScanOptimizer::scan(in);
    // Every child of a candidate group is checked, since either process could be offered as part
    // of a larger group.
    for (const SafeToCloseCandidate& candidate : result.candidates)
        for (const SystemProcess& p : candidate.group.children) {
            EXPECT_NE(p.pid, terminalPid) << candidate.reason.toStdString();
            EXPECT_NE(p.pid, shellPid) << candidate.reason.toStdString();
        }
    managed_x11::stop(terminal);
}

}  // namespace
