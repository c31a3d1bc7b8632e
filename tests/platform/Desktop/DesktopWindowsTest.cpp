// The session's windows on an X server of the test's own with openbox managing them: the active window's pid,
// a close request reaching a client's window, SIGTERM for an application without a window, and the watch that names
// each newly active window's application. Without Xvfb or openbox on the machine the display cases are skipped; without
// a display nothing is frontmost or asked.

#include "Desktop/ActiveApplicationWatch.h"
#include "Desktop/DesktopWindows.h"
#include "ManagedX11Display.h"
#include "Proc/ProcessTable.h"
#include "Signals/ProcessSignals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include <xcb/xcb.h>

#include <signal.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
using managed_x11::endWithTheTest;
using managed_x11::requestActivation;
using managed_x11::stop;

ProcessIdentity identityOf(qint64 pid)
{
    const std::optional<ProcessRecord> record = ProcessTable(SystemRoots{}).read(static_cast<std::int32_t>(pid));
    if (!record) return {};
    return ::identityOf(*record);
}

class ManagedDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_MANAGED_X11();
        const std::optional<QString> failure = m_x11.start();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
        m_display = m_x11.display();
        m_windows = std::make_unique<X11DesktopWindows>(m_display.toStdString());
    }

    // Starts the windowed client and waits until the window manager has made its window the active one.
    void startClient()
    {
        const std::optional<xcb_window_t> window = m_x11.startClient();
        ASSERT_TRUE(window.has_value()) << "the windowed client did not start";
        ASSERT_TRUE(m_x11.activate(*window, [this] { return m_windows->activeWindowPid() == m_client.processId(); }))
            << "openbox never activated the client's window";
    }

    // Starts a windowed client whose window has the class `wmClass`, and gives its window.
    xcb_window_t startClassedClient(QProcess& client, const QString& wmClass)
    {
        return m_x11.startClassedClient(client, wmClass).value_or(xcb_window_t{XCB_WINDOW_NONE});
    }

    managed_x11::ManagedDisplay m_x11;
    QProcess& m_client = m_x11.client();
    QString m_display;
    std::unique_ptr<X11DesktopWindows> m_windows;
};
}  // namespace

TEST_F(ManagedDisplay, TheActiveWindowNamesItsProcessAndItsApplication)
{
    startClient();
    if (HasFatalFailure()) return;
    const auto pid = static_cast<std::int32_t>(m_client.processId());
    EXPECT_EQ(m_windows->activeWindowPid(), pid);

    const std::vector<RunningApplication> applications{
        RunningApplication{.processIdentifier = 4242, .bundleIdentifier = u"other.desktop"_s},
        RunningApplication{.processIdentifier = pid, .bundleIdentifier = u"client.desktop"_s}};
    const std::optional<RunningApplication> front = DesktopWorkspace::frontmostApplication(*m_windows, applications);
    ASSERT_TRUE(front.has_value());
    EXPECT_EQ(front->bundleIdentifier, u"client.desktop"_s);
    EXPECT_FALSE(DesktopWorkspace::frontmostApplication(*m_windows, {applications[0]}).has_value());
}

// A plain X client that sets no _NET_WM_PID is still named, by the pid the server knows of it.
TEST_F(ManagedDisplay, TheOwnersOfWindowsAndOfTheClipboardAreNamed)
{
    startClient();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(m_windows->windowOwnerPids().contains(static_cast<std::int32_t>(m_client.processId())));
    EXPECT_FALSE(m_windows->selectionOwnerPids().contains(static_cast<std::int32_t>(::getpid())));

    // This test takes the clipboard with a window of its own that nobody manages, as a clipboard tool does.
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(m_display.toUtf8().constData(), &screenNumber);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_intern_atom_reply_t* clipboard = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr);
    ASSERT_NE(clipboard, nullptr);
    xcb_set_selection_owner(c, window, clipboard->atom, XCB_CURRENT_TIME);
    std::free(clipboard);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // the server has it

    EXPECT_TRUE(m_windows->selectionOwnerPids().contains(static_cast<std::int32_t>(::getpid())));
    EXPECT_FALSE(m_windows->windowOwnerPids().contains(static_cast<std::int32_t>(::getpid())));
    xcb_disconnect(c);
}

TEST_F(ManagedDisplay, ACloseRequestReachesTheApplicationsWindowAndNoSignalIsSent)
{
    startClient();
    if (HasFatalFailure()) return;
    const auto pid = static_cast<std::int32_t>(m_client.processId());
    EXPECT_EQ(m_windows->requestCloseOfWindows({pid + 100000}), 0);

    PidFdSignals pins;
    Result<std::unique_ptr<PinnedProcess>> pinned = pins.pin(identityOf(pid));
    ASSERT_TRUE(pinned) << "the client could not be pinned";
    EXPECT_TRUE(DesktopWorkspace::requestTermination(*m_windows, {pid}, **pinned));
    ASSERT_TRUE(m_client.waitForFinished(10000));
    EXPECT_EQ(m_client.exitStatus(), QProcess::NormalExit) << "a signal ended it, not its window";
    EXPECT_EQ(m_client.exitCode(), 0);
    EXPECT_EQ(m_client.readAll().trimmed(), "closed");
}

TEST_F(ManagedDisplay, AnApplicationWithoutAWindowGetsSigterm)
{
    QProcess child;
    endWithTheTest(child);
    child.start(u"/bin/sleep"_s, {u"60"_s});
    ASSERT_TRUE(child.waitForStarted(5000));
    const auto pid = static_cast<std::int32_t>(child.processId());
    PidFdSignals pins;
    Result<std::unique_ptr<PinnedProcess>> pinned = pins.pin(identityOf(pid));
    ASSERT_TRUE(pinned);
    EXPECT_TRUE(DesktopWorkspace::requestTermination(*m_windows, {pid}, **pinned));
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(child.error(), QProcess::Crashed);
}

TEST_F(ManagedDisplay, AnActivationRequestBringsTheApplicationsWindowForward)
{
    startClient();
    if (HasFatalFailure()) return;
    const auto pid = static_cast<std::int32_t>(m_client.processId());
    QProcess other;
    const xcb_window_t otherWindow = startClassedClient(other, u"Autre"_s);
    ASSERT_NE(otherWindow, xcb_window_t{XCB_WINDOW_NONE});
    const auto otherPid = static_cast<std::int32_t>(other.processId());
    ASSERT_TRUE(m_x11.activate(otherWindow, [&] { return m_windows->activeWindowPid() == otherPid; }));

    EXPECT_FALSE(m_windows->requestActivationOfWindow({pid + 100000}));
    EXPECT_EQ(m_windows->activeWindowPid(), otherPid);
    EXPECT_TRUE(m_windows->requestActivationOfWindow({pid}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_windows->activeWindowPid() == pid; }, 10000));
    stop(other);
}

TEST_F(ManagedDisplay, TheWatchNamesEachNewlyActiveWindowsApplication)
{
    // Two entries: one that names its window class, one whose file id is the class.
    QTemporaryDir applications;
    const std::filesystem::path folder = applications.path().toStdString();
    std::ofstream(folder / "org.example.Premier.desktop")
        << "[Desktop Entry]\nType=Application\nName=First\nName[fr]=Premier\nExec=premier\n"
           "StartupWMClass=PremierFenetre\n";
    std::ofstream(folder / "essai-second.desktop") << "[Desktop Entry]\nType=Application\nName=Second\nExec=second\n";
    X11ActiveApplicationWatch watch(DesktopEntries({folder}), m_display.toStdString());
    QObject context;
    std::vector<ActiveApplication> seen;
    watch.watch(&context, [&](ActiveApplication application) { seen.push_back(application); });
    // A second watcher of the same watch (the panel after its screen-time collector) hears every change too; one
    // whose context is gone hears nothing.
    QObject secondContext;
    std::vector<ActiveApplication> secondSeen;
    watch.watch(&secondContext, [&](ActiveApplication application) { secondSeen.push_back(application); });
    auto goneContext = std::make_unique<QObject>();
    int heardByTheGone = 0;
    watch.watch(goneContext.get(), [&](const ActiveApplication&) { ++heardByTheGone; });
    goneContext.reset();

    QProcess premier, second, inconnu;
    const xcb_window_t fenetrePremier = startClassedClient(premier, u"PremierFenetre"_s);
    const xcb_window_t fenetreSecond = startClassedClient(second, u"essai-second"_s);
    const xcb_window_t fenetreInconnue = startClassedClient(inconnu, u"Inconnue"_s);
    ASSERT_NE(fenetrePremier, xcb_window_t{XCB_WINDOW_NONE});
    ASSERT_NE(fenetreSecond, xcb_window_t{XCB_WINDOW_NONE});
    ASSERT_NE(fenetreInconnue, xcb_window_t{XCB_WINDOW_NONE});

    const ActiveApplication attenduPremier{u"org.example.Premier.desktop"_s, u"Premier"_s};
    const ActiveApplication attenduSecond{u"essai-second.desktop"_s, u"Second"_s};
    const auto activateUntilSeen = [&](xcb_window_t window, const ActiveApplication& expected) {
        return QTest::qWaitFor(
            [&] {
                if (!seen.empty() && seen.back() == expected) return true;
                requestActivation(m_display, window);
                return false;
            },
            10000);
    };
    // Each window took the focus as it came, and the watch reports in its own time: once it has named the last
    // window's application, it has named every earlier one, so each report below answers a request.
    ASSERT_TRUE(activateUntilSeen(fenetreInconnue, ActiveApplication{}));
    EXPECT_TRUE(activateUntilSeen(fenetrePremier, attenduPremier));
    EXPECT_TRUE(activateUntilSeen(fenetreSecond, attenduSecond));
    EXPECT_TRUE(activateUntilSeen(fenetreInconnue, ActiveApplication{}));  // no entry: no identifier
    EXPECT_TRUE(activateUntilSeen(fenetrePremier, attenduPremier));
    // Each report is posted once to the main thread for every watcher.
    EXPECT_TRUE(QTest::qWaitFor([&] { return secondSeen == seen; }, 10000));
    EXPECT_GE(secondSeen.size(), 5u);
    EXPECT_EQ(heardByTheGone, 0);
    stop(premier);
    stop(second);
    stop(inconnu);
}

TEST(DesktopWindowsWithoutDisplay, NothingIsFrontmostAndNoWindowIsAsked)
{
    X11DesktopWindows windows(std::string(":"));  // a display name no server answers
    EXPECT_EQ(windows.activeWindowPid(), std::nullopt);
    EXPECT_EQ(windows.requestCloseOfWindows({1, 2, 3}), 0);
    EXPECT_FALSE(windows.requestActivationOfWindow({1, 2, 3}));
    EXPECT_TRUE(windows.windowOwnerPids().empty());
    EXPECT_TRUE(windows.selectionOwnerPids().empty());
    EXPECT_FALSE(DesktopWorkspace::frontmostApplication(windows, {RunningApplication{.processIdentifier = 1}}));
}

TEST(DesktopWindowsWithoutDisplay, TheWatchIsNotAvailableUnderWayland)
{
    const QByteArray saved = qgetenv("WAYLAND_DISPLAY");
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_FALSE(X11ActiveApplicationWatch::isAvailable(std::string(":0")));
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_TRUE(X11ActiveApplicationWatch::isAvailable(std::string(":0")) || qgetenv("XDG_SESSION_TYPE") == "wayland");
    if (!saved.isNull()) qputenv("WAYLAND_DISPLAY", saved);
}
