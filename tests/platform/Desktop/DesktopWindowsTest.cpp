// The session's windows on an X server of the test's own with openbox managing them: the active window's pid,
// a close request reaching a client's window, and SIGTERM for an application without a window. Without Xvfb or
// openbox on the machine the display cases are skipped; without a display nothing is frontmost or asked.

#include "Desktop/DesktopWindows.h"
#include "ManagedX11Display.h"
#include "Proc/ProcessTable.h"
#include "Signals/ProcessSignals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <signal.h>

using namespace Qt::StringLiterals;

namespace {
using managed_x11::endWithTheTest;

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
        if (!managed_x11::toolsAvailable()) GTEST_SKIP() << "Xvfb and openbox are needed";
        const std::optional<QString> failure = m_x11.start();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
        m_windows = std::make_unique<X11DesktopWindows>(m_x11.display().toStdString());
    }

    // Starts the windowed client and waits until the window manager has made its window the active one.
    void startClient()
    {
        const std::optional<xcb_window_t> window = m_x11.startClient();
        ASSERT_TRUE(window.has_value()) << "the windowed client did not start";
        ASSERT_TRUE(m_x11.activate(*window, [this] { return m_windows->activeWindowPid() == m_client.processId(); }))
            << "openbox never activated the client's window";
    }

    managed_x11::ManagedDisplay m_x11;
    QProcess& m_client = m_x11.client();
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

TEST(DesktopWindowsWithoutDisplay, NothingIsFrontmostAndNoWindowIsAsked)
{
    X11DesktopWindows windows(std::string(":"));  // a display name no server answers
    EXPECT_EQ(windows.activeWindowPid(), std::nullopt);
    EXPECT_EQ(windows.requestCloseOfWindows({1, 2, 3}), 0);
    EXPECT_FALSE(DesktopWorkspace::frontmostApplication(windows, {RunningApplication{.processIdentifier = 1}}));
}
