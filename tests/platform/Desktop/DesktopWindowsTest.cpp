// The session's windows on an X server of the test's own with openbox managing them: the active window's pid,
// a close request reaching a client's window, SIGTERM for an application without a window, and the watch that names
// each newly active window's application. Without Xvfb or
// openbox on the machine the display cases are skipped; without a display nothing is frontmost or asked.

#include "Desktop/ActiveApplicationWatch.h"
#include "Desktop/DesktopWindows.h"
#include "Proc/ProcessTable.h"
#include "Signals/ProcessSignals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/prctl.h>

using namespace Qt::StringLiterals;

namespace {
void endWithTheTest(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool acceptsClients(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    const bool accepted = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return accepted;
}

// The window manager has announced itself on the root window (it manages and activates new windows from then on).
bool windowManagerIsReady(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    bool ready = false;
    if (!xcb_connection_has_error(connection)) {
        const char name[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            ready = property && xcb_get_property_value_length(property) > 0;
            std::free(property);
        }
        std::free(atom);
    }
    xcb_disconnect(connection);
    return ready;
}

// Asks the window manager to activate `window`, as a pager or task bar does.
void requestActivation(const QString& display, xcb_window_t window)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    if (!xcb_connection_has_error(connection)) {
        const char name[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        message.data.data32[0] = 2;  // from a pager
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        std::free(atom);
    }
    xcb_disconnect(connection);
}

ProcessIdentity identityOf(qint64 pid)
{
    const std::optional<ProcessRecord> record = ProcessTable(SystemRoots{}).read(static_cast<std::int32_t>(pid));
    if (!record) return {};
    return ProcessIdentity{
        .pid = record->pid, .startUnixSeconds = record->startUnixSeconds, .name = record->name, .path = record->path};
}

class ManagedDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() ||
            QStandardPaths::findExecutable(u"openbox"_s).isEmpty())
            GTEST_SKIP() << "Xvfb and openbox are needed";
        endWithTheTest(m_server);
        m_server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"800x600x24"_s, u"-noreset"_s,
                                   u"-nolisten"_s, u"tcp"_s});
        ASSERT_TRUE(m_server.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_server.canReadLine(); }, 10000));
        m_display = u":"_s + QString::fromLatin1(m_server.readLine().trimmed());

        ASSERT_TRUE(QTest::qWaitFor([this] { return acceptsClients(m_display); }, 10000)) << "Xvfb took no client";

        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(u"DISPLAY"_s, m_display);
        endWithTheTest(m_manager);
        m_manager.setProcessEnvironment(m_environment);
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        m_manager.start(u"openbox"_s, {u"--sm-disable"_s});
        ASSERT_TRUE(m_manager.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return windowManagerIsReady(m_display); }, 10000))
            << "openbox did not take the display " << m_display.toStdString() << ": state " << m_manager.state()
            << ", exit " << m_manager.exitCode() << " " << m_manager.readAll().toStdString();
        m_windows = std::make_unique<X11DesktopWindows>(m_display.toStdString());
    }
    void TearDown() override
    {
        stop(m_client);
        stop(m_manager);
        stop(m_server);
    }

    // Starts the windowed client and waits until the window manager has made its window the active one.
    void startClient()
    {
        endWithTheTest(m_client);
        m_client.setProcessEnvironment(m_environment);
        m_client.start(QCoreApplication::applicationDirPath() + u"/x11-window-client"_s, {});
        ASSERT_TRUE(m_client.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_client.canReadLine(); }, 10000));
        const QList<QByteArray> ready = m_client.readLine().trimmed().split(' ');
        ASSERT_EQ(ready.size(), 2);
        ASSERT_EQ(ready[0], "ready");
        const auto window = static_cast<xcb_window_t>(ready[1].toUInt());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (m_windows->activeWindowPid() == m_client.processId()) return true;
                requestActivation(m_display, window);  // once openbox manages it, it follows
                return false;
            },
            10000))
            << "openbox never activated the client's window";
    }

    // Starts a windowed client whose window has the class `wmClass`, and gives its window.
    xcb_window_t startClassedClient(QProcess& client, const QString& wmClass)
    {
        endWithTheTest(client);
        client.setProcessEnvironment(m_environment);
        client.start(QCoreApplication::applicationDirPath() + u"/x11-window-client"_s, {wmClass});
        if (!client.waitForStarted(5000) || !QTest::qWaitFor([&] { return client.canReadLine(); }, 10000))
            return XCB_WINDOW_NONE;
        const QList<QByteArray> ready = client.readLine().trimmed().split(' ');
        return ready.size() == 2 ? static_cast<xcb_window_t>(ready[1].toUInt()) : xcb_window_t{XCB_WINDOW_NONE};
    }

    QProcess m_server, m_manager, m_client;
    QString m_display;
    QProcessEnvironment m_environment;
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
    EXPECT_TRUE(activateUntilSeen(fenetrePremier, attenduPremier));
    EXPECT_TRUE(activateUntilSeen(fenetreSecond, attenduSecond));
    EXPECT_TRUE(activateUntilSeen(fenetreInconnue, ActiveApplication{}));  // no entry: no identifier
    EXPECT_TRUE(activateUntilSeen(fenetrePremier, attenduPremier));
    stop(premier);
    stop(second);
    stop(inconnu);
}

TEST(DesktopWindowsWithoutDisplay, NothingIsFrontmostAndNoWindowIsAsked)
{
    X11DesktopWindows windows(std::string(":"));  // a display name no server answers
    EXPECT_EQ(windows.activeWindowPid(), std::nullopt);
    EXPECT_EQ(windows.requestCloseOfWindows({1, 2, 3}), 0);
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
