// The running applications of a session whose programs run in no application unit, read from the window manager's
// client list on an X server and window manager of the test's own.

#include "Desktop/RunningApplications.h"

#include "ManagedX11Display.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace Qt::StringLiterals;

namespace {
std::optional<RunningApplication> withPid(const std::vector<RunningApplication>& running, qint64 pid)
{
    const auto found = std::find_if(running.begin(), running.end(),
                                    [pid](const RunningApplication& a) { return a.processIdentifier == pid; });
    return found == running.end() ? std::nullopt : std::optional(*found);
}
}  // namespace

TEST(RunningApplicationsOnX11, EachWindowedProgramIsAnApplicationWithOrWithoutAnEntry)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    QTemporaryDir folder;
    const std::filesystem::path applications = folder.path().toStdString();
    std::ofstream(applications / "org.example.Carnet.desktop")
        << "[Desktop Entry]\nType=Application\nName=Notebook\nName[fr]=Carnet\nIcon=carnet\nExec=carnet\n"
           "StartupWMClass=CarnetFenetre\n";
    QProcess carnet, anonyme, muet;
    ASSERT_TRUE(x11.startClassedClient(carnet, u"CarnetFenetre"_s));
    ASSERT_TRUE(x11.startClassedClient(anonyme, u"Anonyme"_s));
    ASSERT_TRUE(x11.startClassedClient(muet, u"Muet"_s, /*namesItsPid=*/false));  // as plain Xlib programs

    // Only the fixture's entries: whatever unit the test itself runs in names no application here.
    const RunningApplications reader(SystemRoots{}, DesktopEntries({applications}),
                                     RunningApplications::clientWindowsOf(x11.display().toStdString()));
    std::vector<RunningApplication> running;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            running = reader.list();
            return withPid(running, carnet.processId()) && withPid(running, anonyme.processId()) &&
                   withPid(running, muet.processId());
        },
        30000));
    const RunningApplication named = *withPid(running, carnet.processId());
    EXPECT_EQ(named.bundleIdentifier, u"org.example.Carnet.desktop"_s);
    EXPECT_EQ(named.localizedName, u"Carnet"_s);
    EXPECT_EQ(named.bundleURL, applications / "org.example.Carnet.desktop");
    EXPECT_EQ(named.icon, u"carnet"_s);
    EXPECT_TRUE(named.isRegular);
    EXPECT_EQ(named.executableURL->filename(), "x11-window-client");
    const RunningApplication bare = *withPid(running, anonyme.processId());
    EXPECT_EQ(bare.bundleIdentifier, u"Anonyme"_s);
    EXPECT_EQ(bare.localizedName, u"Anonyme"_s);
    EXPECT_FALSE(bare.bundleURL);
    EXPECT_TRUE(bare.isRegular);
    EXPECT_EQ(withPid(running, muet.processId())->localizedName, u"Muet"_s);

    // A program whose window is gone is no longer running as an application.
    managed_x11::stop(carnet);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !withPid(reader.list(), carnet.processId()); }, 10000));
    managed_x11::stop(anonyme);
    managed_x11::stop(muet);
}

// An X server without a window manager has no client list: the reading says the windows were not read, so that no
// surface takes the empty list for "no application open". Once openbox manages the display, an xterm on it is read.
TEST(RunningApplicationsOnX11, WithoutAWindowManagerTheWindowsAreUnreadThenAnXtermIsRead)
{
    REQUIRE_MANAGED_X11();
    REQUIRE_PROVIDED(!QStandardPaths::findExecutable(u"xterm"_s).isEmpty(), "xterm is needed");
    managed_x11::ManagedDisplay x11;
    std::optional<QString> failure = x11.startServer();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    QTemporaryDir folder;  // no entry: whatever unit the test runs in names no application
    const RunningApplications reader(SystemRoots{}, DesktopEntries({folder.path().toStdString()}),
                                     RunningApplications::clientWindowsOf(x11.display().toStdString()));
    const RunningApplications::Reading unmanaged = reader.read();
    EXPECT_FALSE(unmanaged.windowsRead);
    EXPECT_FALSE(unmanaged.isKnown());
    EXPECT_TRUE(unmanaged.applications.empty());

    failure = x11.startManager();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    QProcess xterm;
    managed_x11::endWithTheTest(xterm);
    xterm.setProcessEnvironment(x11.environment());
    xterm.start(u"xterm"_s, {u"-e"_s, u"sleep"_s, u"600"_s});
    ASSERT_TRUE(xterm.waitForStarted(5000));
    const qint64 pid = xterm.processId();
    RunningApplications::Reading managed;
    const bool listed = QTest::qWaitFor(
        [&] {
            managed = reader.read();
            return withPid(managed.applications, pid).has_value();
        },
        30000);
    xterm.kill();
    xterm.waitForFinished(5000);
    ASSERT_TRUE(listed) << "the xterm was never read";
    EXPECT_TRUE(managed.windowsRead);
    EXPECT_TRUE(managed.isKnown());
    const RunningApplication terminal = *withPid(managed.applications, pid);
    EXPECT_EQ(terminal.bundleIdentifier, u"XTerm"_s) << "named by its window's class";
    EXPECT_TRUE(terminal.isRegular);
}
