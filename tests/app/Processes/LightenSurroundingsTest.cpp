// The safe-to-close scan over a process tree read from a fixture /proc, with the display's window and selection
// owners and the user's own units around it: which programs it offers, and with which words.

#include "Processes/ProcessGrouper.h"
#include "Processes/ProcessScanOptimizer.h"
#include "Processes/ProcessScanner.h"
#include "Processes/Views/LightenSources.h"

#include "FakeDesktopWindows.h"
#include "FakeProcTree.h"
#include "ManualClock.h"
#include "TempHome.h"
#include "TestAccounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::int32_t kBase = 4'200'000;  // above any pid the kernel hands out
constexpr int kTerminal = 34816;           // /dev/pts/0
constexpr std::uint32_t kOwnSession = 2;

struct Fixture {
    std::int32_t pid;
    std::string comm;
    std::string program;
    std::int32_t parent;
    int tty = 0;
    std::string cgroup = "session-2.scope";  // below the user's slice
    std::uint32_t session = kOwnSession;
    std::string script;  // the command line's script, for a shell
};

std::string userSlice() { return "/user.slice/user-" + std::to_string(TestAccounts::me()) + ".slice/"; }
std::string userManager() { return userSlice() + "user@" + std::to_string(TestAccounts::me()) + ".service/"; }

void write(const FakeProcTree& tree, const Fixture& p, int utime)
{
    const std::string dir = "proc/" + std::to_string(p.pid) + "/";
    // pid (comm) state ppid pgrp session tty_nr tpgid flags 4 faults utime stime cutime cstime prio nice threads
    // itrealvalue starttime vsize rss
    tree.write(dir + "stat", std::to_string(p.pid) + " (" + p.comm + ") S " + std::to_string(p.parent) + " " +
                                 std::to_string(p.pid) + " " + std::to_string(p.pid) + " " + std::to_string(p.tty) +
                                 " -1 0 0 0 0 0 " + std::to_string(utime) + " 0 0 0 20 0 1 0 " +
                                 std::to_string(p.pid - kBase + 100) + " 1000 100\n");
    const std::string me = std::to_string(TestAccounts::me());
    tree.write(dir + "status", "Uid:\t" + me + "\t" + me + "\t" + me + "\t" + me + "\nVmRSS:\t400 kB\n");
    tree.write(dir + "sessionid", std::to_string(p.session));
    tree.write(dir + "cgroup", "0::" + (p.cgroup.starts_with("/") ? p.cgroup : userSlice() + p.cgroup) + "\n");
    if (!p.script.empty()) tree.write(dir + "cmdline", p.comm + std::string(1, '\0') + p.script + '\0');
    tree.remove(dir + "exe");
    tree.symlink(p.program, dir + "exe");
}

struct Offer {
    QString name;
    SafeToCloseCategory category;
    QString reason;
    bool restarts;
    friend bool operator==(const Offer&, const Offer&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Offer& o)
    {
        return out << o.name.toStdString() << " / " << o.reason.toStdString() << " / " << o.restarts;
    }
};

const QString kOrphan = u"Orphelin — le programme qui l'avait lancé est fermé. Il tourne dans le vide."_s;
const QString kComesBack = u"Inactif — n'a rien fait depuis un moment. Il se relancera au besoin."_s;
const QString kStaysClosed = u"Inactif — n'a rien fait depuis un moment. Il ne se relancera pas de lui-même."_s;

}  // namespace

TEST(LightenSurroundings, OnlyIdleProgramsNobodyDrivesAreOfferedAndOnlyARestartedOneIsSaidToComeBack)
{
    const TempHome home;
    home.write("home/.config/systemd/user/notes-sync.service",
               "[Service]\nExecStart=/usr/bin/sleep infinity\nRestart=on-failure\n");
    home.write("home/.config/systemd/user/one-shot.service", "[Service]\nExecStart=/usr/bin/sleep infinity\n");
    const FakeProcTree tree;
    tree.write("proc/stat", "cpu  1 2 3 4\nbtime 1700000000\n");
    tree.write("sys/devices/system/cpu/online", "0\n");

    const std::int32_t manager = kBase + 1;
    const std::vector<Fixture> processes{
        // The user's manager: its own audit session, as PAM opens one for it.
        {manager, "systemd", "/usr/lib/systemd/systemd", 1, 0, userManager() + "init.scope", 3},
        // A launcher the product runs under, and the product.
        {kBase + 10, "launcher", "/home/u/bin/launcher", 1},
        {kBase + 11, "OrvanelAgent", "/opt/orvanel/bin/OrvanelAgent", kBase + 10},
        // A build script waiting on its busy child.
        {kBase + 20, "bash", "/usr/bin/bash", 1, 0, "session-2.scope", kOwnSession, "build.sh"},
        {kBase + 21, "python3", "/usr/bin/python3.11", kBase + 20},
        // A shell on a terminal and what it runs there.
        {kBase + 30, "zsh", "/usr/bin/zsh", 1, kTerminal},
        {kBase + 31, "vim", "/usr/bin/vim.basic", kBase + 30, kTerminal},
        // A terminal emulator, its shell, and a job it left detached from the terminal.
        {kBase + 40, "xterm", "/usr/bin/xterm", 1},
        {kBase + 41, "dash", "/usr/bin/dash", kBase + 40, kTerminal + 1},
        {kBase + 42, "watcher", "/home/u/bin/watcher", kBase + 40},
        // What holds the clipboard, and a program owning a window with its idle child.
        {kBase + 50, "xclip", "/usr/bin/xclip", 1},
        {kBase + 60, "notes", "/home/u/bin/notes", 1},
        {kBase + 61, "notes-indexer", "/home/u/bin/notes-indexer", kBase + 60},
        // The user's own services: one its manager restarts, one it never does.
        {kBase + 70, "sleep", "/usr/bin/sleep", manager, 0, userManager() + "app.slice/notes-sync.service", 3},
        {kBase + 71, "oneshot", "/home/u/bin/oneshot", manager, 0, userManager() + "app.slice/one-shot.service", 3},
        // Another login session's program, and a true orphan of this one.
        {kBase + 80, "dbus-monitor", "/usr/bin/dbus-monitor", 1, 0, "session-7.scope", 7},
        {kBase + 90, "oldtool", "/home/u/bin/oldtool", 1},
    };
    for (const Fixture& p : processes) write(tree, p, 0);

    ManualClock clock;
    ProcessScanner scanner(tree.roots(), clock);
    scanner.snapshot();
    clock.advance(3s);
    write(tree, processes[4], 300);  // python3: three seconds of processor in three seconds
    const std::vector<SystemProcess> reading = scanner.snapshot();
    ASSERT_EQ(reading.size(), processes.size());

    FakeDesktopWindows windows;
    windows.addWindow(kBase + 40);
    windows.addWindow(kBase + 60);
    windows.addSelectionOwner(kBase + 50);

    ProcessScanOptimizer::ScanInputs in;
    in.groups = ProcessGrouper::group(reading, {});
    in.rule = SystemProcessRule{.userUid = TestAccounts::me(), .systemPathPrefixes = {"/usr/lib/"}};
    in.orphanParents = ProcessScanOptimizer::orphanParentsIn(reading, TestAccounts::me());
    for (const SystemProcess& p : reading)
        if (p.cpuPercent == 0) in.dormantPIDs.insert(p.pid);
    EXPECT_FALSE(in.dormantPIDs.contains(kBase + 21));
    LightenSurroundings::read(&windows, tree.roots(), LightenSurroundings::judgedIn(in.groups)).applyTo(in, reading);
    EXPECT_EQ(in.ownLoginSession, kOwnSession);
    EXPECT_EQ(in.restartablePIDs, PidSet{kBase + 70});
    EXPECT_EQ(in.servicePIDs, (PidSet{kBase + 70, kBase + 71}));

    std::vector<Offer> offers;
    for (const SafeToCloseCandidate& c : ProcessScanOptimizer::scan(in).candidates)
        offers.push_back({c.group.displayName, c.category, c.reason, c.restarts});
    EXPECT_EQ(offers, (std::vector<Offer>{
                          {u"oldtool"_s, SafeToCloseCategory::orphan, kOrphan, false},
                          // Its manager started it: no orphan, and it stays closed.
                          {u"notes-indexer"_s, SafeToCloseCategory::dormant, kStaysClosed, false},
                          {u"oneshot"_s, SafeToCloseCategory::dormant, kStaysClosed, false},
                          {u"sleep"_s, SafeToCloseCategory::dormant, kComesBack, true},
                      }));

    // Without what surrounds them, the same groups would offer nearly all of them: each rule above is needed.
    ProcessScanOptimizer::ScanInputs bare = in;
    bare.processes.clear();
    bare.windowOwners.clear();
    bare.selectionOwners.clear();
    bare.ownLoginSession.reset();
    for (const auto& [pid, name] :
         std::vector<std::pair<std::int32_t, QString>>{{kBase + 50, u"xclip"_s}, {kBase + 80, u"dbus-monitor"_s}}) {
        const auto group = std::find_if(in.groups.begin(), in.groups.end(), [&](const ProcessGroup& g) {
            return g.children.size() == 1 && g.children.front().pid == pid;
        });
        ASSERT_NE(group, in.groups.end()) << name.toStdString();
        EXPECT_TRUE(ProcessScanOptimizer::mayBeOffered(*group, bare)) << name.toStdString();
        EXPECT_FALSE(ProcessScanOptimizer::mayBeOffered(*group, in)) << name.toStdString();
    }
}

TEST(LightenSurroundings, EachHoldOnAProgramKeepsItOut)
{
    const SystemProcessRule rule{.userUid = TestAccounts::me(), .systemPathPrefixes = {"/usr/lib/"}};
    const auto process = [](std::int32_t pid, std::string name, std::int32_t parent) {
        return SystemProcess{.pid = pid,
                             .name = name,
                             .path = "/home/u/bin/" + name,
                             .ramBytes = 1'000,
                             .ownerUID = TestAccounts::me(),
                             .parentPID = parent,
                             .loginSession = kOwnSession};
    };
    const SystemProcess idle = process(50, "idler", 1);
    struct Case {
        const char* what;
        std::vector<SystemProcess> around;  // besides the idle orphan
        std::function<void(SystemProcess&, ProcessScanOptimizer::ScanInputs&)> change;
        bool offered;
    };
    const Case cases[] = {
        {"nothing holds it", {}, [](SystemProcess&, ProcessScanOptimizer::ScanInputs&) {}, true},
        {"a child of its own", {process(51, "child", 50)}, [](SystemProcess&, auto&) {}, false},
        {"a grandchild", {process(51, "child", 60), process(60, "mid", 50)}, [](SystemProcess&, auto&) {}, false},
        {"a controlling terminal", {}, [](SystemProcess& p, auto&) { p.ttyNr = kTerminal; }, false},
        {"a shell", {}, [](SystemProcess& p, auto&) { p.name = "bash"; }, false},
        {"a shell by its program", {}, [](SystemProcess& p, auto&) { p.path = "/bin/dash"; }, false},
        {"below a terminal emulator",
         {process(70, "gnome-terminal-", 1)},
         [](SystemProcess& p, auto&) {
             p.parentPID = 70;
             p.path = "/home/u/bin/idler";
         },
         false},
        {"a step of a running script",
         {process(70, "dash", 1)},
         [](SystemProcess& p, auto&) { p.parentPID = 70; },
         false},
        {"below an ssh session", {process(70, "sshd", 1)}, [](SystemProcess& p, auto&) { p.parentPID = 70; }, false},
        {"a window", {}, [](SystemProcess&, auto& in) { in.windowOwners.insert(50); }, false},
        {"a selection", {}, [](SystemProcess&, auto& in) { in.selectionOwners.insert(50); }, false},
        {"under the product", {process(80, "Orvanel", 50)}, [](SystemProcess&, auto&) {}, false},
        {"another login session", {}, [](SystemProcess& p, auto&) { p.loginSession = 9; }, false},
        {"a login session unknown on either side",
         {},
         [](SystemProcess& p, auto& in) {
             p.loginSession = 9;
             in.ownLoginSession.reset();
         },
         true},
    };
    for (const Case& c : cases) {
        SystemProcess judged = idle;
        ProcessScanOptimizer::ScanInputs in;
        in.rule = rule;
        in.ownLoginSession = kOwnSession;
        c.change(judged, in);
        in.groups = {ProcessGroup{.id = u"orphan_idler"_s, .displayName = u"idler"_s, .children = {judged}}};
        in.processes = c.around;
        in.processes.push_back(judged);
        const ScanResult result = ProcessScanOptimizer::scan(in);
        EXPECT_EQ(!result.candidates.empty(), c.offered) << c.what;
    }
}

// The children of a program's group are closed with it: they are no descendant left behind.
TEST(LightenSurroundings, ChildrenInTheSameGroupGoWithIt)
{
    const auto process = [](std::int32_t pid, std::int32_t parent) {
        return SystemProcess{.pid = pid,
                             .name = "spooler",
                             .path = "/home/u/bin/spooler",
                             .ownerUID = TestAccounts::me(),
                             .parentPID = parent};
    };
    ProcessScanOptimizer::ScanInputs in;
    in.rule = SystemProcessRule{.userUid = TestAccounts::me(), .systemPathPrefixes = {"/usr/lib/"}};
    in.groups = {ProcessGroup{
        .id = u"orphan_spooler"_s, .displayName = u"spooler"_s, .children = {process(50, 1), process(51, 50)}}};
    in.dormantPIDs = {50, 51};
    ASSERT_EQ(ProcessScanOptimizer::scan(in).candidates.size(), 1u);
    in.processes = {process(52, 51)};  // a grandchild outside the group
    EXPECT_TRUE(ProcessScanOptimizer::scan(in).candidates.empty());
}

// Closing a program reaches its group alone: what it started elsewhere is named, and goes on without it.
TEST(LightenSurroundings, WhatAClosedProgramLeavesBehindIsNamed)
{
    const auto process = [](std::int32_t pid, std::string name, std::int32_t parent) {
        return SystemProcess{.pid = pid, .name = std::move(name), .ownerUID = TestAccounts::me(), .parentPID = parent};
    };
    SystemProcess script = process(10, "bash", 1);
    script.script = "build.sh";
    SystemProcess job = process(12, "python3", 11);
    job.script = "compile.py";
    SystemProcess reaped = process(13, "cc1", 10);
    reaped.isZombie = true;
    const std::vector<SystemProcess> reading{script, process(11, "make", 10), job,
                                             reaped, process(14, "make", 10), process(20, "other", 1)};
    const ProcessGroup group{.id = u"orphan_build.sh"_s, .displayName = u"build.sh"_s, .children = {script}};
    const std::vector<SystemProcess> left = ProcessScanOptimizer::leftBehind(group, reading);
    std::vector<std::int32_t> pids;
    for (const SystemProcess& p : left) pids.push_back(p.pid);
    EXPECT_EQ(pids, (std::vector<std::int32_t>{11, 12, 14}));  // a child's child too; an ended one is none

    const auto named = [&](std::vector<std::string> names) {
        std::vector<SystemProcess> list;
        std::int32_t pid = 100;
        for (std::string& name : names) list.push_back(process(pid++, std::move(name), 1));
        return ProcessScanOptimizer::leftBehindSentence(list);
    };
    EXPECT_EQ(ProcessScanOptimizer::leftBehindSentence(left),
              u" Il a lancé make et compile.py, qui ne seront pas fermés : ils continueront de tourner sans lui."_s);
    const struct {
        std::vector<std::string> names;
        QString sentence;
    } cases[] = {
        {{}, QString()},
        {{"python3"}, u" Il a lancé python3, qui ne sera pas fermé : il continuera de tourner sans lui."_s},
        {{"a", "b", "c"}, u" Il a lancé a, b et c, qui ne seront pas fermés : ils continueront de tourner sans lui."_s},
        {{"a", "b", "c", "d"},
         u" Il a lancé a, b, c et 1 autre, qui ne seront pas fermés : ils continueront de tourner sans lui."_s},
        {{"a", "b", "c", "d", "e"},
         u" Il a lancé a, b, c et 2 autres, qui ne seront pas fermés : ils continueront de tourner sans lui."_s},
    };
    for (const auto& c : cases) EXPECT_EQ(named(c.names), c.sentence) << c.names.size();
}
