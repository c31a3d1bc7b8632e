// The safe-to-close scan over a process tree read from a fixture /proc, with the display's window and selection
// owners and the user's own units around it: which programs it offers, and with which words.

#include "Processes/ProcessGrouper.h"
#include "Processes/ProcessScanOptimizer.h"
#include "RunningProcesses/ProcessScanner.h"
#include "Processes/Views/LightenSources.h"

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
// The product's session as the fixture's processes inherit it: display :9 and a runtime folder.
const std::string kSessionEnviron("DISPLAY=:9\0XDG_RUNTIME_DIR=/run/user/test\0HOME=/home/u\0", 55);
SessionMarks ownMarks() { return ProcessSession::parseMarks(kSessionEnviron); }
std::string env(const std::string& display, const std::string& runtime = "/run/user/test")
{
    return "DISPLAY=" + display + std::string(1, '\0') + "XDG_RUNTIME_DIR=" + runtime + std::string(1, '\0');
}

struct Fixture {
    std::int32_t pid;
    std::string comm;
    std::string program;
    std::int32_t parent;
    int tty = 0;
    std::string cgroup = "session-2.scope";  // below the user's slice
    std::uint32_t session = kOwnSession;
    std::string script;  // the command line's script, for a shell
    std::string environ = kSessionEnviron;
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
    if (!p.environ.empty()) tree.write(dir + "environ", p.environ);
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
        // A paused player known by its name on the bus, a sound stream's client, a program holding a sound device.
        {kBase + 100, "mpv", "/usr/bin/mpv", 1},
        {kBase + 101, "paplay", "/usr/bin/paplay", 1},
        {kBase + 102, "tone", "/home/u/bin/tone", 1},
        // A program of this session connected to a display that cannot be read, one started for another display,
        // one of another runtime folder (a test's helper), and one whose environment cannot be read.
        {kBase + 110, "xeyes", "/usr/bin/xeyes", 1},
        {kBase + 113, "xmessage", "/usr/bin/xmessage", 1, 0, "session-2.scope", kOwnSession, "", env(":8")},
        {kBase + 111, "helper-test", "/home/u/bin/helper-test", 1, 0, "session-2.scope", kOwnSession, "",
         env(":9", "/tmp/tmp.X1")},
        {kBase + 112, "secret", "/home/u/bin/secret", 1, 0, "session-2.scope", kOwnSession, "", ""},
    };
    for (const Fixture& p : processes) write(tree, p, 0);
    // The display :9's connections, held by the xterm, by xclip (whose connection the process that forked it
    // opened) and by notes; xeyes's to the display :8.
    const std::vector<LocalSocket> sockets{
        {9000, "/tmp/.X11-unix/X9", 0},
        {9001, "@/tmp/.X11-unix/X9", 8001},
        {8001, "", 9001},
        {9002, "@/tmp/.X11-unix/X9", 8002},
        {8002, "", 9002},
        {9003, "/tmp/.X11-unix/X9", 8003},
        {8003, "", 9003},
        {9100, "/tmp/.X11-unix/X8", 0},
        {9101, "/tmp/.X11-unix/X8", 8101},
        {8101, "", 9101},
    };
    for (const auto& [pid, inode] : std::vector<std::pair<std::int32_t, int>>{
             {kBase + 40, 8001}, {kBase + 50, 8002}, {kBase + 60, 8003}, {kBase + 110, 8101}})
        tree.symlink("socket:[" + std::to_string(inode) + "]", "proc/" + std::to_string(pid) + "/fd/3");
    tree.symlink("/dev/snd/pcmC0D0p", "proc/" + std::to_string(kBase + 102) + "/fd/4");
    const std::vector<X11Client> clientsOf9{
        {.openedBy = kBase + 40, .ownsWindow = true},
        {.openedBy = kBase + 49, .ownsSelection = true},  // ended after it forked xclip
        {.openedBy = kBase + 60, .ownsWindow = true},
    };

    ManualClock clock;
    ProcessScanner scanner(tree.roots(), clock);
    scanner.snapshot();
    clock.advance(3s);
    write(tree, processes[4], 300);  // python3: three seconds of processor in three seconds
    const std::vector<SystemProcess> reading = scanner.snapshot();
    ASSERT_EQ(reading.size(), processes.size());

    ProcessScanOptimizer::ScanInputs in;
    in.groups = ProcessGrouper::group(reading, {});
    in.rule = SystemProcessRule{.userUid = TestAccounts::me(), .systemPathPrefixes = {"/usr/lib/"}};
    in.orphanParents = ProcessScanOptimizer::orphanParentsIn(reading, TestAccounts::me());
    for (const SystemProcess& p : reading)
        if (p.cpuPercent == 0) in.dormantPIDs.insert(p.pid);
    EXPECT_FALSE(in.dormantPIDs.contains(kBase + 21));
    LightenSources sources;
    sources.roots = tree.roots();
    sources.rule = in.rule;
    std::vector<std::string> displaysAsked;
    sources.session = SessionReaders{
        .localSockets = [&] { return std::optional(sockets); },
        .displayClients = [&](const std::string& display) -> std::optional<std::vector<X11Client>> {
            displaysAsked.push_back(display);
            if (display == ":9") return clientsOf9;
            return std::nullopt;
        },
        .playerOwners = [] { return std::optional(PidSet{kBase + 100}); },
        .streamClients = [] { return std::optional(PidSet{kBase + 101}); },
        .own = ownMarks(),
    };
    LightenSurroundings::read(sources, LightenSurroundings::judgedIn(in.groups)).applyTo(in, reading);
    EXPECT_EQ(displaysAsked, (std::vector<std::string>{":8", ":9"}));
    EXPECT_EQ(in.windowOwners, (PidSet{kBase + 40, kBase + 60}));
    EXPECT_EQ(in.selectionOwners, PidSet{kBase + 50}) << "the child that holds the connection, not who opened it";
    EXPECT_EQ(in.playerPIDs, (PidSet{kBase + 100, kBase + 101, kBase + 102}));
    EXPECT_EQ(in.otherSessionPIDs, (PidSet{kBase + 111, kBase + 113}));
    EXPECT_EQ(in.uncertainPIDs, (PidSet{kBase + 110, kBase + 112})) << "the display :8 could not be read";
    EXPECT_FALSE(in.factsComplete);
    EXPECT_EQ(in.ownLoginSession, kOwnSession);
    EXPECT_EQ(in.restartablePIDs, PidSet{kBase + 70});
    EXPECT_EQ(in.servicePIDs, (PidSet{kBase + 70, kBase + 71}));

    std::vector<Offer> offers;
    const ScanResult result = ProcessScanOptimizer::scan(in);
    for (const SafeToCloseCandidate& c : result.candidates) {
        offers.push_back({c.group.displayName, c.category, c.reason, c.restarts});
        EXPECT_FALSE(c.preChecked) << "a fact could not be read: " << c.group.displayName.toStdString();
    }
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
    bare.playerPIDs.clear();
    bare.otherSessionPIDs.clear();
    bare.uncertainPIDs.clear();
    bare.ownLoginSession.reset();
    for (const auto& [pid, name] : std::vector<std::pair<std::int32_t, QString>>{{kBase + 50, u"xclip"_s},
                                                                                 {kBase + 80, u"dbus-monitor"_s},
                                                                                 {kBase + 100, u"mpv"_s},
                                                                                 {kBase + 101, u"paplay"_s},
                                                                                 {kBase + 102, u"tone"_s},
                                                                                 {kBase + 110, u"xeyes"_s},
                                                                                 {kBase + 111, u"helper-test"_s},
                                                                                 {kBase + 112, u"secret"_s},
                                                                                 {kBase + 113, u"xmessage"_s}}) {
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
    using enum SpareReason;
    struct Case {
        const char* what;
        std::vector<SystemProcess> around;  // besides the idle orphan
        std::function<void(SystemProcess&, ProcessScanOptimizer::ScanInputs&)> change;
        std::optional<SpareReason> hold;  // nothing: offered
    };
    const Case cases[] = {
        {"nothing holds it", {}, [](SystemProcess&, ProcessScanOptimizer::ScanInputs&) {}, std::nullopt},
        {"a child of its own", {process(51, "child", 50)}, [](SystemProcess&, auto&) {}, descendant},
        {"a grandchild", {process(51, "child", 60), process(60, "mid", 50)}, [](SystemProcess&, auto&) {}, descendant},
        {"a controlling terminal", {}, [](SystemProcess& p, auto&) { p.ttyNr = kTerminal; }, terminal},
        {"a shell", {}, [](SystemProcess& p, auto&) { p.name = "bash"; }, terminal},
        {"a shell by its program", {}, [](SystemProcess& p, auto&) { p.path = "/bin/dash"; }, terminal},
        {"below a terminal emulator",
         {process(70, "gnome-terminal-server", 1)},
         [](SystemProcess& p, auto&) {
             p.parentPID = 70;
             p.path = "/home/u/bin/idler";
         },
         terminal},
        {"a step of a running script",
         {process(70, "dash", 1)},
         [](SystemProcess& p, auto&) { p.parentPID = 70; },
         script},
        {"below an ssh session", {process(70, "sshd", 1)}, [](SystemProcess& p, auto&) { p.parentPID = 70; }, terminal},
        {"a window", {}, [](SystemProcess&, auto& in) { in.windowOwners.insert(50); }, window},
        {"a selection", {}, [](SystemProcess&, auto& in) { in.selectionOwners.insert(50); }, selection},
        {"a media player", {}, [](SystemProcess&, auto& in) { in.playerPIDs.insert(50); }, player},
        {"under the product", {process(80, "Orvanel", 50)}, [](SystemProcess&, auto&) {}, product},
        {"another login session", {}, [](SystemProcess& p, auto&) { p.loginSession = 9; }, otherSession},
        {"another display or runtime folder",
         {},
         [](SystemProcess&, auto& in) { in.otherSessionPIDs.insert(50); },
         otherSession},
        {"another account's", {}, [](SystemProcess& p, auto&) { p.ownerUID = TestAccounts::me() + 1; }, otherUser},
        {"a fact about it could not be read",
         {},
         [](SystemProcess&, auto& in) { in.uncertainPIDs.insert(50); },
         unknownFact},
        {"a login session unknown on either side",
         {},
         [](SystemProcess& p, auto& in) {
             p.loginSession = 9;
             in.ownLoginSession.reset();
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SystemProcess judged = idle;
        ProcessScanOptimizer::ScanInputs in;
        in.rule = rule;
        in.ownLoginSession = kOwnSession;
        in.networkMeasured = true;
        in.dormantPIDs = {50};  // quiet for a while: offered as dormant wherever it is no orphan
        c.change(judged, in);
        in.groups = {ProcessGroup{.id = u"orphan_idler"_s, .displayName = u"idler"_s, .children = {judged}}};
        in.processes = c.around;
        in.processes.push_back(judged);
        EXPECT_EQ(ProcessScanOptimizer::holdOn(in.groups.front(), in), c.hold) << c.what;
        const ScanResult result = ProcessScanOptimizer::scan(in);
        EXPECT_EQ(!result.candidates.empty(), !c.hold) << c.what;
        if (!result.candidates.empty()) { EXPECT_TRUE(result.candidates.front().preChecked) << c.what; }
    }
}

// Nothing is ticked on a fact that could not be read, the network's among them; the memory offered is what closing
// gives back when it was read, each process once.
TEST(LightenSurroundings, AnUnreadFactTicksNothingAndTheMemoryIsThePrivateOne)
{
    const auto process = [](std::int32_t pid) {
        return SystemProcess{.pid = pid,
                             .name = "idler",
                             .path = "/home/u/bin/idler",
                             .ramBytes = 9'000'000,
                             .ownerUID = TestAccounts::me(),
                             .parentPID = 1};
    };
    ProcessScanOptimizer::ScanInputs in;
    in.rule = SystemProcessRule{.userUid = TestAccounts::me(), .systemPathPrefixes = {"/usr/lib/"}};
    in.groups = {
        ProcessGroup{.id = u"orphan_idler"_s, .displayName = u"idler"_s, .children = {process(50), process(51)}}};
    const struct {
        const char* what;
        bool networkMeasured, factsComplete;
        bool preChecked;
    } ticks[] = {
        {"everything read", true, true, true},
        {"the network not measured", false, true, false},
        {"a fact not read", true, false, false},
    };
    for (const auto& c : ticks) {
        in.networkMeasured = c.networkMeasured;
        in.factsComplete = c.factsComplete;
        const ScanResult result = ProcessScanOptimizer::scan(in);
        ASSERT_EQ(result.candidates.size(), 1u) << c.what;
        EXPECT_EQ(result.candidates.front().preChecked, c.preChecked) << c.what;
        EXPECT_EQ(result.candidates.front().ramBytes, 18'000'000u) << "resident memory when nothing else was read";
    }
    in.privateBytes = std::unordered_map<std::int32_t, std::uint64_t>{{50, 1'200'000}, {51, 300'000}};
    EXPECT_EQ(ProcessScanOptimizer::scan(in).candidates.front().ramBytes, 1'500'000u);
    in.groups.front().children.push_back(process(50));  // the same process listed twice counts once
    in.privateBytes->erase(51);                         // one not read: its resident memory stands for it
    EXPECT_EQ(ProcessScanOptimizer::scan(in).candidates.front().ramBytes, 10'200'000u);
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

// Under Wayland the compositor says whose windows are whose to nobody: its clients are held back, nothing is ticked.
TEST(LightenSurroundings, AWaylandCompositorsClientsAreHeldBack)
{
    const FakeProcTree tree;
    tree.write("proc/stat", "cpu  1 2 3 4\nbtime 1700000000\n");
    const std::string environ =
        "WAYLAND_DISPLAY=wayland-0" + std::string(1, '\0') + "XDG_RUNTIME_DIR=/run/user/test" + std::string(1, '\0');
    const std::vector<Fixture> processes{
        {kBase + 1, "editeur", "/home/u/bin/editeur", 1, 0, "session-2.scope", kOwnSession, "", environ},
        {kBase + 2, "calme", "/home/u/bin/calme", 1, 0, "session-2.scope", kOwnSession, "", environ}};
    for (const Fixture& p : processes) write(tree, p, 0);
    tree.symlink("socket:[8001]", "proc/" + std::to_string(kBase + 1) + "/fd/3");
    ManualClock clock;
    const std::vector<SystemProcess> reading = ProcessScanner(tree.roots(), clock).snapshot();
    ASSERT_EQ(reading.size(), 2u);
    for (const bool wayland : {false, true}) {
        SCOPED_TRACE(wayland);
        LightenSources sources;
        sources.roots = tree.roots();
        sources.rule = SystemProcessRule{.userUid = TestAccounts::me(), .systemPathPrefixes = {"/usr/lib/"}};
        sources.session = SessionReaders{
            .localSockets =
                [] {
                    return std::optional(std::vector<LocalSocket>{{9000, "/run/user/test/wayland-0", 0},
                                                                  {9001, "/run/user/test/wayland-0", 8001},
                                                                  {8001, "", 9001}});
                },
            .displayClients = [](const std::string&) { return std::optional(std::vector<X11Client>{}); },
            .own = ProcessSession::parseMarks(wayland ? environ : std::string()),
        };
        // The session each started in is the product's, with or without a compositor.
        for (const SystemProcess& p : reading)
            tree.write("proc/" + std::to_string(p.pid) + "/environ", wayland ? environ : std::string());
        const LightenSurroundings found = LightenSurroundings::read(sources, reading);
        EXPECT_EQ(found.uncertain.contains(kBase + 1), wayland);
        EXPECT_FALSE(found.uncertain.contains(kBase + 2)) << "not connected to it";
        EXPECT_EQ(found.complete, !wayland);
    }
}
