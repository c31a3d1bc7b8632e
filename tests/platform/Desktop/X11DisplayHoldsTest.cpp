// Who holds a display's windows and selections: the rule that follows each holding client from the pid that opened
// its connection to the processes that hold it now, over fixture descriptors, and the whole reading on an X server
// of the test's own with a clipboard tool that forks away from the process that connected, windows with and without
// _NET_WM_PID, and a display nobody answers.

#include "Desktop/DesktopWindows.h"
#include "Desktop/X11DisplayHolds.h"
#include "FakeProcTree.h"
#include "ManagedX11Display.h"
#include "ProcessFacts.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using process_facts::commOf;
using process_facts::parentOf;
using Pids = std::unordered_set<std::int32_t>;

// A descriptor table where each pid holds the given socket inodes; pid 99 cannot be read.
ProcDescriptors::Table table(const FakeProcTree& tree, const std::vector<std::pair<std::int32_t, std::uint64_t>>& held)
{
    for (const auto& [pid, inode] : held)
        tree.symlink("socket:[" + std::to_string(inode) + "]",
                     "proc/" + std::to_string(pid) + "/fd/" + std::to_string(10 + inode));
    tree.write("proc/99/fd", "not a folder");
    return ProcDescriptors::read(tree.roots().proc);
}

X11Client opener(std::optional<std::int32_t> pid, bool window, bool selection = false,
                 std::vector<std::int32_t> claimed = {})
{
    return X11Client{.openedBy = pid, .ownsWindow = window, .ownsSelection = selection, .claimedPids = claimed};
}

// The children of this process named `name`, other than `except`.
std::vector<std::int32_t> childrenNamed(const std::string& name, std::int32_t except)
{
    std::vector<std::int32_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string file = entry.path().filename().string();
        if (file.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::int32_t pid = std::stoi(file);
        if (pid != except && parentOf(pid) == ::getpid() && commOf(pid) == name) found.push_back(pid);
    }
    return found;
}

// The display's holders as the lighten flow reads them.
std::optional<X11DisplayHolds> holdsOn(const QString& display)
{
    const std::optional<std::vector<X11Client>> clients = X11DisplayClients::read(display.toStdString());
    const std::optional<std::vector<LocalSocket>> sockets = LocalSockets::list();
    const std::optional<int> number = LocalSockets::localDisplayNumber(display.toStdString());
    if (!clients || !sockets || !number) return std::nullopt;
    return X11DisplayClients::followToHolders(
        *clients, LocalSockets::clientEndsOf(*sockets, LocalSockets::x11SocketNames(*number)),
        ProcDescriptors::read("/proc"));
}

}  // namespace

TEST(X11DisplayHolds, EachHoldingClientIsFollowedToWhoHoldsItsConnectionNow)
{
    struct Case {
        const char* what;
        std::vector<X11Client> clients;
        std::vector<std::uint64_t> ends;
        std::vector<std::pair<std::int32_t, std::uint64_t>> held;
        X11DisplayHolds expected;
    };
    const Case cases[] = {
        {"its opener holds it, with a child that inherited it",
         {opener(10, true)},
         {501},
         {{10, 501}, {11, 501}},
         {.windowHolders = {10, 11}}},
        {"a selection of a client whose opener forked and left: the child holds the one connection left over",
         {opener(10, false, true), opener(20, true)},
         {501, 502},
         {{12, 501}, {20, 502}},
         {.windowHolders = {20}, .selectionHolders = {12}}},
        {"opener gone and every connection accounted for: an unknown holder",
         {opener(10, false, true), opener(20, true)},
         {502},
         {{20, 502}},
         {.windowHolders = {20}, .unknownHolder = true}},
        {"a program holding one more connection than it opened: every unaccounted one may be the gone opener's",
         {opener(10, false, true), opener(30, true)},
         {501, 503},
         {{30, 501}, {30, 503}},
         {.windowHolders = {30}, .selectionHolders = {30}}},
        {"an unaccounted connection held by a process that cannot be read",
         {opener(10, true)},
         {501, 504},
         {{12, 501}},
         {.windowHolders = {12}, .unknownHolder = true}},
        {"a remote client, known by the pid its window names",
         {opener(std::nullopt, true, false, {40})},
         {},
         {},
         {.windowHolders = {40}, .unknownHolder = true}},
        {"the pid a window names joins its connection's holders",
         {opener(10, true, false, {41})},
         {501},
         {{10, 501}},
         {.windowHolders = {10, 41}}},
        {"a client holding neither a window nor a selection holds nobody",
         {opener(10, false), opener(std::nullopt, false)},
         {501},
         {{10, 501}},
         {}},
        {"an opener that holds fewer connections than the server gives it holds its own",
         {opener(10, true), opener(10, false)},
         {501},
         {{10, 501}},
         {.windowHolders = {10}}},
    };
    for (const Case& c : cases) {
        const FakeProcTree tree;
        const ProcDescriptors::Table descriptors = table(tree, c.held);
        EXPECT_EQ(X11DisplayClients::followToHolders(c.clients, c.ends, descriptors), c.expected) << c.what;
    }
}

class DisplayHolds : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_MANAGED_X11();
        const std::optional<QString> failure = m_x11.start();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    }
    managed_x11::ManagedDisplay m_x11;
};

// xclip connects, takes the clipboard and forks to the background; the process that connected exits. The server
// still names that pid, and only the child that holds the connection keeps what was copied.
TEST_F(DisplayHolds, AClipboardToolThatForkedIsHeldByItsChildNotByThePidThatConnected)
{
    REQUIRE_PROVIDED(!QStandardPaths::findExecutable(u"xclip"_s).isEmpty(), "xclip is needed");
    // Orphans come to this process, so the child that stays is found among its own.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QProcess tool;
    managed_x11::endWithTheTest(tool);
    tool.setProcessEnvironment(m_x11.environment());
    tool.start(u"xclip"_s, {u"-i"_s, u"-selection"_s, u"clipboard"_s, u"-loops"_s, u"50"_s});
    ASSERT_TRUE(tool.waitForStarted(5000));
    const auto connected = static_cast<std::int32_t>(tool.processId());
    tool.write("mon texte copié");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(10000)) << "xclip did not go to the background";
    std::vector<std::int32_t> stayed;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (stayed = childrenNamed("xclip", connected)).size() == 1; }, 10000));
    const std::int32_t holder = stayed.front();

    std::optional<X11DisplayHolds> holds;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (holds = holdsOn(m_x11.display())) && !holds->selectionHolders.empty(); }, 10000));
    EXPECT_EQ(holds->selectionHolders, Pids{holder});
    EXPECT_FALSE(holds->unknownHolder);
    // The server's own answer names the process that connected and is gone.
    EXPECT_TRUE(X11DesktopWindows(m_x11.display().toStdString()).selectionOwnerPids().contains(connected));

    ::kill(holder, SIGTERM);
    ::waitpid(holder, nullptr, 0);
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

TEST_F(DisplayHolds, WindowsHoldTheirProgramWithAndWithoutAPidOnThem)
{
    QProcess named, unnamed;
    ASSERT_TRUE(m_x11.startClassedClient(named, u"Named"_s));
    ASSERT_TRUE(m_x11.startClassedClient(unnamed, u"Unnamed"_s, false));
    const std::optional<X11DisplayHolds> holds = holdsOn(m_x11.display());
    ASSERT_TRUE(holds.has_value());
    EXPECT_TRUE(holds->windowHolders.contains(static_cast<std::int32_t>(named.processId())));
    EXPECT_TRUE(holds->windowHolders.contains(static_cast<std::int32_t>(unnamed.processId())));
    EXPECT_FALSE(holds->selectionHolders.contains(static_cast<std::int32_t>(named.processId())));
    EXPECT_FALSE(holds->unknownHolder);
    managed_x11::stop(named);
    managed_x11::stop(unnamed);
}

TEST(X11DisplayHolds, ADisplayNobodyAnswersIsUnreadable)
{
    EXPECT_FALSE(X11DisplayClients::read(":").has_value());
    EXPECT_FALSE(X11DisplayClients::read("unix:65000").has_value());
}
