/*
 * Drives ProcessScanner over a fake /proc and /sys tree, with a hand-moved clock, and checks the
 * SystemProcess list that snapshot() returns. A test writes stat and status files for some pids,
 * takes a snapshot, moves the clock, rewrites the counters and takes another. Processor shares
 * come from the difference between two readings of the same scanner, so the order of write,
 * advance and snapshot matters. Flag sources are lambdas that return pid sets; one test backs them
 * with a fake logind on a private bus. The last test runs against the real machine instead.
 */
#include "FakeLogind.h"
#include "FakeProcTree.h"
#include "ManualClock.h"
#include "Power/SleepInhibitors.h"
#include "PrivateBus.h"
#include "RunningProcesses/ProcessScanner.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// A uid no password database on a test machine has.
constexpr int kNobodysUid = 4'000'001;

// /proc/<pid>/stat with the given name and counters (USER_HZ ticks, pages); the other fields are plausible filler.
std::string stat(int pid, const std::string& name, int utime, int stime, int start, int rssPages, int ppid = 1,
                 char state = 'S')
{
    // The position of a value is its meaning here, as proc(5) lays it out: utime and stime are
    // fields 14 and 15, starttime is 22 and rss is 24. Adding or dropping one filler number shifts
    // what the scanner reads.
    return std::to_string(pid) + " (" + name + ") " + state + " " + std::to_string(ppid) + " 1 1 0 -1 4194304 100 " +
           "0 0 0 " + std::to_string(utime) + " " + std::to_string(stime) + " 0 0 20 0 1 0 " + std::to_string(start) +
           " 1000000 " + std::to_string(rssPages) + " 18446744073709551615 0 0 0\n";
}

// The Uid line holds the real, effective, saved and filesystem uid in that order. The real one
// differs from the other three only when the caller passes two values, which is how a set-user-ID
// program looks.
std::string status(int realUid, int effectiveUid)
{
    const std::string r = std::to_string(realUid);
    const std::string e = std::to_string(effectiveUid);
    return "Name:\tx\nUmask:\t0022\nState:\tS\nUid:\t" + r + "\t" + e + "\t" + e + "\t" + e + "\n";
}

// Describes a sleeping child of pid 1 whose real and effective uid are the same. Calling it again
// for the same pid replaces both files, which is how the tests script a later reading; a zombie or
// another parent needs stat() written directly.
void addProcess(const FakeProcTree& tree, int pid, const std::string& name, int utime, int stime, int start, int rss,
                int uid)
{
    const std::string dir = "proc/" + std::to_string(pid) + "/";
    tree.write(dir + "stat", stat(pid, name, utime, stime, start, rss));
    tree.write(dir + "status", status(uid, uid));
}

// Asked of the running system because the tick length is not fixed. With 100 ticks per second, a
// start value of 5000 means 50 s after boot.
const double kTicksPerSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
// The rss field of stat counts pages, so expected sizes are multiplied by this: 2560 pages of 4096
// bytes are 10,485,760 bytes.
const std::uint64_t kPageBytes = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));

// The pointer refers into the vector passed in and is valid only while that vector lives. Passing
// a temporary snapshot works as long as the result is used within the same expression. A pid that
// is not listed gives nullptr.
const SystemProcess* find(const std::vector<SystemProcess>& processes, int pid)
{
    for (const SystemProcess& p : processes)
        if (p.pid == pid) return &p;
    return nullptr;
}
}  // namespace

// The entries are written as 200, 3, 45 but expected as 3, 200, so the order comes from the
// scanner and not from the directory. Entries that must not be listed sit beside the good ones.
TEST(ProcessScanner, FirstSnapshotListsTheTableInPidOrder)
{
    const FakeProcTree tree;
    tree.write("sys/devices/system/cpu/online", "0-1\n");
    // Start times are derived from btime: at 100 ticks per second, pid 200 started at 1700000000 +
    // 5000 / 100 = 1700000050. Pid 3, started after 10 ticks, truncates to the boot second itself.
    tree.write("proc/stat", "cpu  1 2 3 4\nbtime 1700000000\n");
    // The name holds a space and parentheses, so the stat line reads "200 (web (main)) S ...".
    // Cutting at the first closing parenthesis would lose part of the name and shift the fields
    // after it.
    addProcess(tree, 200, "web (main)", 100, 50, 5000, 2560, kNobodysUid);
    // Written by hand because addProcess gives parent 1, while a kernel thread is recognised here
    // by its parent 2.
    tree.write("proc/3/stat", stat(3, "kworker/0:1", 0, 7, 10, 0, 2));
    tree.write("proc/3/status", status(0, 0));
    addProcess(tree, 45, "", 0, 0, 20, 0, 0);  // no name: not listed
    tree.symlink("/usr/bin/web-browser", "proc/200/exe");
    // The content is a well-formed line for pid 200, so taking this entry would show up as a
    // second process 200.
    tree.write("proc/self/stat", stat(200, "web (main)", 1, 1, 1, 1));  // not a pid
    tree.write("proc/0/stat", stat(0, "swapper", 1, 1, 1, 1));
    tree.write("proc/77/status", status(5, 5));  // no stat: ended while listed

    ManualClock clock;
    ProcessScanner scanner(tree.roots(), clock);
    // Whole structs are compared in order, so an extra, missing or misplaced entry fails as well
    // as a wrong field. Pid 200 has used 150 ticks already, yet its share is 0 because a first
    // snapshot has no earlier reading to measure from.
    const std::vector<SystemProcess> expected = {
        {.pid = 3,
         .name = "kworker/0:1",
         .path = "",
         .ownerUID = 0,
         .ownerName = "root",
         .startTime = Date::fromUnix(1'700'000'000 + static_cast<int>(10 / kTicksPerSecond)),
         .startTicks = 10,  // what tells it from a later holder of its pid within the same second
         .parentPID = 2,
         .sessionID = 1,
         .isKernelThread = true},  // a child of the kernel's thread daemon
        {.pid = 200,
         .name = "web (main)",
         .path = "/usr/bin/web-browser",
         .cpuPercent = 0,
         .ramBytes = 2560 * kPageBytes,
         .ownerUID = kNobodysUid,
         .ownerName = std::to_string(kNobodysUid),  // no password entry: the uid in decimal
         .startTime = Date::fromUnix(1'700'000'000 + static_cast<int>(5000 / kTicksPerSecond)),
         .startTicks = 5000,
         .parentPID = 1,
         .sessionID = 1},  // the session field of its stat
    };
    EXPECT_EQ(scanner.snapshot(), expected);
}

// Pid 10 has a real uid that differs from its effective uid 0, so an owner read from the wrong
// column would come out as root.
TEST(ProcessScanner, OwnerIsTheRealUidAndStateComesFromTheKernel)
{
    const FakeProcTree tree;
    tree.write("proc/10/stat", stat(10, "passwd", 0, 0, 100, 50, 9));
    tree.write("proc/10/status", status(kNobodysUid, 0));  // a set-user-ID program of root, started by a user
    tree.write("proc/11/stat", stat(11, "defunct", 3, 4, 100, 0, 10, 'Z'));
    tree.write("proc/11/status", status(0, 0));
    ManualClock clock;
    // A temporary scanner is enough: nothing checked here depends on an earlier reading. The list
    // is kept, and the checks after the file is rewritten below still refer to this first state.
    const auto processes = ProcessScanner(tree.roots(), clock).snapshot();
    ASSERT_EQ(processes.size(), 2u);
    EXPECT_EQ(processes[0].ownerUID, static_cast<std::uint32_t>(kNobodysUid));
    EXPECT_EQ(processes[0].ownerName, std::to_string(kNobodysUid));
    EXPECT_FALSE(processes[0].isZombie);
    EXPECT_EQ(processes[0].path, "");                   // no exe link: listed with an empty path
    EXPECT_EQ(processes[0].ramBytes, 50 * kPageBytes);  // no VmRSS line: stat's rss

    // Both sizes are now present and disagree: stat says 50 pages, 204,800 bytes with 4096-byte
    // pages, and VmRSS says 1748 * 1024 = 1,789,952. The VmRSS line has to win.
    tree.write("proc/10/status", status(kNobodysUid, 0) + "VmRSS:\t    1748 kB\n");
    EXPECT_EQ(ProcessScanner(tree.roots(), clock).snapshot()[0].ramBytes, 1748u * 1024);  // what ps shows
    EXPECT_TRUE(processes[1].isZombie);
    EXPECT_EQ(processes[1].parentPID, 10);
    EXPECT_EQ(processes[1].ownerName, "root");
    for (const SystemProcess& p : processes) {
        EXPECT_EQ(p.energyImpact, 0);
        EXPECT_FALSE(p.isMicActive || p.isCameraActive || p.isSleepBlocker);  // no flag source given
    }
}

// Linux keeps at most 15 bytes of a process name, so a name of exactly 15 may have been cut. The
// table pins when the executable's file name replaces it: the name has 15 bytes and the file name
// is longer, even when it does not begin with the cut name.
TEST(ProcessScanner, ACutNameTakesTheExecutablesName)
{
    struct Case {
        const char* name;
        const char* comm;
        const char* exe;
        const char* shown;
    };
    const Case cases[] = {
        {"fifteen_bytes_prefix_of_file_name", "gnome-shell-cal", "/usr/libexec/gnome-shell-calendar-server",
         "gnome-shell-calendar-server"},
        {"fifteen_bytes_longer_file_name", "Web Content Thr", "/usr/lib/browser/browser-bin-with-long-name",
         "browser-bin-with-long-name"},
        {"fifteen_bytes_shorter_unrelated_file", "renamed-by-prct", "/usr/bin/python3", "renamed-by-prct"},
        {"fourteen_bytes_never_changes", "gnome-shell-ca", "/usr/libexec/gnome-shell-calendar-server",
         "gnome-shell-ca"},
        {"fifteen_bytes_without_path", "kworker/u16:3-e", "", "kworker/u16:3-e"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProcessScanner::fullName(c.comm, c.exe), c.shown) << c.name;

    // The same rule once more, this time through the files of a process and its exe link, to show
    // that snapshot() applies it.
    const FakeProcTree tree;
    addProcess(tree, 30, "gnome-shell-cal", 0, 0, 1, 1, 0);
    tree.symlink("/usr/libexec/gnome-shell-calendar-server", "proc/30/exe");
    ManualClock clock;
    const auto processes = ProcessScanner(tree.roots(), clock).snapshot();
    ASSERT_EQ(processes.size(), 1u);
    EXPECT_EQ(processes[0].name, "gnome-shell-calendar-server");
}

// Pairs of readings 2 s apart, with one process for each way a share is measured, capped or
// withheld. The two scanners look at the same tree but keep separate baselines.
TEST(ProcessScanner, SharesAreMeasuredBetweenThisScannersCalls)
{
    const FakeProcTree tree;
    tree.write("sys/devices/system/cpu/online", "0-1\n");  // shares are capped at 200 %
    // Counters are written as multiples of this, so the expected percentages hold whatever the
    // tick length of the machine is.
    const int second = static_cast<int>(kTicksPerSecond);
    addProcess(tree, 10, "steady", 0, 0, 100, 1, 1000);
    addProcess(tree, 11, "spinner", 0, 0, 100, 1, 1000);
    addProcess(tree, 12, "reused", 10 * second, 0, 100, 1, 1000);
    addProcess(tree, 13, "odd", 0, 0, 100, 1, 1000);
    addProcess(tree, 14, "backwards", 5 * second, 0, 100, 1, 1000);

    ManualClock clock;
    ProcessScanner scanner(tree.roots(), clock);
    ProcessScanner otherHolder(tree.roots(), clock);
    // The returned list is dropped on purpose; the call is needed because it records the counters
    // and the time that the next snapshot measures from.
    scanner.snapshot();

    clock.advance(2s);
    addProcess(tree, 10, "steady", second / 2, second / 2, 100, 1, 1000);  // 1 s of processor over 2 s
    addProcess(tree, 11, "spinner", 10 * second, 0, 100, 1, 1000);         // 500 % claimed, 200 % possible
    // The start time moved from 100 to 900 while the pid stayed. Taken for the same process, 11 s
    // minus 10 s over 2 s would give 50 % instead of 0.
    addProcess(tree, 12, "reused", 11 * second, 0, 900, 1, 1000);          // another process with the same pid
    tree.write("proc/13/stat", "13 (odd) S garbled\n");                    // counters unreadable
    // The counter falls from 5 s to 4 s with an unchanged start time; a negative difference has to
    // read as 0.
    addProcess(tree, 14, "backwards", 4 * second, 0, 100, 1, 1000);
    // Three seconds of processor time are already used, but there is no earlier reading of this
    // pid, so nothing can be measured yet.
    addProcess(tree, 15, "newcomer", 3 * second, 0, 100, 1, 1000);

    std::map<std::string, std::pair<double, std::uint64_t>> shares;
    for (const SystemProcess& p : scanner.snapshot()) shares[p.name] = {p.cpuPercent, p.ramBytes};
    EXPECT_DOUBLE_EQ(shares["steady"].first, 50);
    EXPECT_DOUBLE_EQ(shares["spinner"].first, 200);
    EXPECT_EQ(shares["reused"].first, 0);
    EXPECT_EQ(shares["odd"], std::pair(0.0, std::uint64_t{0}));  // listed, with share and memory 0
    EXPECT_EQ(shares["backwards"].first, 0);
    EXPECT_EQ(shares["newcomer"].first, 0);

    for (const SystemProcess& p : otherHolder.snapshot()) EXPECT_EQ(p.cpuPercent, 0) << p.name;  // its first look

    const auto again = scanner.snapshot();  // no time has passed: nothing to divide by
    for (const SystemProcess& p : again) EXPECT_EQ(p.cpuPercent, 0) << p.name;

    // The reused pid was measured afresh from its own first reading: a second later it has a share of its own.
    clock.advance(1s);
    // The start time 900 matches the last reading, so the baseline applies: a quarter second of
    // processor over 1 s gives 25 %.
    addProcess(tree, 12, "reused", 11 * second + second / 4, 0, 900, 1, 1000);
    EXPECT_DOUBLE_EQ(find(scanner.snapshot(), 12)->cpuPercent, 25);
}

// Pid 20 loses one reading in the middle and pid 21 loses its baseline, so the two cases show what
// does and does not interrupt a measurement.
TEST(ProcessScanner, UnreadableCountersKeepTheBaselineAndPurgingForgetsIt)
{
    const FakeProcTree tree;
    const int second = static_cast<int>(kTicksPerSecond);
    addProcess(tree, 20, "flaky", 0, 0, 100, 1, 1000);
    addProcess(tree, 21, "kept", 0, 0, 100, 1, 1000);
    ManualClock clock;
    ProcessScanner scanner(tree.roots(), clock);
    scanner.snapshot();

    clock.advance(1s);
    // Nothing can be taken from this line, and the baseline from the start has to stay. The next
    // good reading then spans both seconds: 1 s of processor over 2 s is 50 %.
    tree.write("proc/20/stat", "20 (flaky) S garbled\n");
    scanner.snapshot();

    clock.advance(1s);
    addProcess(tree, 20, "flaky", second, 0, 100, 1, 1000);  // 1 s over the 2 s since its last reading
    addProcess(tree, 21, "kept", second, 0, 100, 1, 1000);
    // The set names the pids to keep. Without the purge pid 21 would read 100 %, having used 1 s
    // of processor since its reading one second ago.
    scanner.purgeStaleState({20});
    const auto processes = scanner.snapshot();
    EXPECT_DOUBLE_EQ(find(processes, 20)->cpuPercent, 50);
    EXPECT_EQ(find(processes, 21)->cpuPercent, 0);  // its sample was purged: a first look again
}

// A primed scanner's first snapshot measures from the priming, without asking a flag source.
TEST(ProcessScanner, PrimingMeasuresTheFirstSnapshotsShares)
{
    const FakeProcTree tree;
    const int second = static_cast<int>(kTicksPerSecond);
    addProcess(tree, 30, "busy", 0, 0, 100, 1, 1000);
    // Counts calls of the flag source. The lambda refers to it by reference, so it is declared
    // before the scanner that holds the lambda.
    int asked = 0;
    ManualClock clock;
    ProcessScanner scanner(tree.roots(), clock, ProcessFlagSources{.sleepBlockers = [&] {
                               ++asked;
                               return PidSet{};
                           }});
    scanner.primeShares();
    EXPECT_EQ(asked, 0);

    clock.advance(500ms);
    addProcess(tree, 30, "busy", second / 4, 0, 100, 1, 1000);  // a quarter second of processor over a half
    addProcess(tree, 31, "newcomer", second, 0, 100, 1, 1000);
    const auto processes = scanner.snapshot();
    EXPECT_DOUBLE_EQ(find(processes, 30)->cpuPercent, 50);
    EXPECT_EQ(find(processes, 31)->cpuPercent, 0);  // born after the priming: a first look
}

// Three sources and four processes give three calls, not twelve: a source is asked for its whole
// set once, and the pids are then looked up in it.
TEST(ProcessScanner, FlagsComeFromTheirSourcesOncePerSnapshot)
{
    const FakeProcTree tree;
    for (int pid : {40, 41, 42, 43}) addProcess(tree, pid, "p" + std::to_string(pid), 0, 0, 1, 1, 1000);
    int asked = 0;
    ProcessFlagSources flags{.sleepBlockers =
                                 [&] {
                                     ++asked;
                                     // Pid 99 is not in the table; a flagged pid without a process
                                     // must not add an entry, so the list still has four.
                                     return PidSet{40, 99};
                                 },
                             .microphoneUsers =
                                 [&] {
                                     ++asked;
                                     return PidSet{41};
                                 },
                             .cameraUsers =
                                 [&] {
                                     ++asked;
                                     return PidSet{41, 42};
                                 }};
    ManualClock clock;
    const auto processes = ProcessScanner(tree.roots(), clock, flags).snapshot();
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(processes.size(), 4u);
    EXPECT_TRUE(processes[0].isSleepBlocker);
    EXPECT_TRUE(processes[1].isMicActive && processes[1].isCameraActive && !processes[1].isSleepBlocker);
    EXPECT_TRUE(processes[2].isCameraActive && !processes[2].isMicActive);
    EXPECT_FALSE(processes[3].isSleepBlocker || processes[3].isMicActive || processes[3].isCameraActive);
}

// Runs the whole path: the fake login manager lists two inhibitors, SleepInhibitors turns them
// into pids, and the scanner marks the matching processes. Pid 50 holds none and stays unmarked.
TEST(ProcessScanner, LogindInhibitorHolderIsASleepBlocker)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection service = bus.connect(QStringLiteral("logind"));
    // The two locks differ in what they inhibit and in mode, "sleep" with "block" and "idle" with
    // "delay", and the holders of both count. The last number of an entry is the holder's pid.
    FakeLogind logind({{"sleep", "Lecteur", "Lecture en cours", "block", 1000, 51},
                       {"idle", "Présentation", "Diaporama", "delay", 1000, 52}});
    // An optional so that the serving can be ended by reset() further down, before the object and
    // the service name are taken off the bus.
    std::optional<ServedOnItsThread> served(std::in_place, logind, [&] { return registerLogind(service, logind); });
    ASSERT_TRUE(served->registered());
    const QDBusConnection client = bus.connect(QStringLiteral("client"));

    const FakeProcTree tree;
    for (int pid : {50, 51, 52}) addProcess(tree, pid, "p" + std::to_string(pid), 0, 0, 1, 1, 1000);
    ManualClock clock;
    ProcessScanner scanner(tree.roots(), clock,
                           {.sleepBlockers = [client] { return SleepInhibitors(client).holderPids(); }});
    const auto processes = scanner.snapshot();
    served.reset();
    ASSERT_EQ(processes.size(), 3u);
    EXPECT_FALSE(processes[0].isSleepBlocker);
    EXPECT_TRUE(processes[1].isSleepBlocker);
    EXPECT_TRUE(processes[2].isSleepBlocker);

    // A bus without logind: no sleep blocker, no error.
    service.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
    ASSERT_TRUE(service.unregisterService(QStringLiteral("org.freedesktop.login1")));
    EXPECT_TRUE(SleepInhibitors(bus.connect(QStringLiteral("alone")), 500ms).holderPids().empty());
}

// The bytes FF and FE occur nowhere in valid UTF-8. They become one replacement character apiece,
// while the valid two-byte é before them and the " (deleted)" ending of the path stay as they are.
TEST(ProcessScanner, NamesAndPathsAreValidUtf8)
{
    const FakeProcTree tree;
    addProcess(tree, 5, std::string("caf\xC3\xA9-\xFF"), 0, 0, 1, 0, 1000);
    tree.symlink(std::string("/opt/\xFE/app (deleted)"), "proc/5/exe");
    ManualClock clock;
    const auto processes = ProcessScanner(tree.roots(), clock).snapshot();
    ASSERT_EQ(processes.size(), 1u);
    EXPECT_EQ(processes[0].name, "caf\u00e9-\uFFFD");
    EXPECT_EQ(processes[0].path, "/opt/\uFFFD/app (deleted)");
}

// Only the proc root is redirected, to a folder that does not exist. The result is an empty list,
// not an exception.
TEST(ProcessScanner, UnreadableTableGivesAnEmptyList)
{
    const FakeProcTree tree;
    SystemRoots roots = tree.roots();
    roots.proc = tree.root() / "missing";
    ManualClock clock;
    EXPECT_TRUE(ProcessScanner(roots, clock).snapshot().empty());
}

// Uses the real process table and clock, so the checks are limited to what this process can learn
// about itself through system calls. The first snapshot gives the second one a baseline, and the
// second takes the measuring path.
TEST(LiveMachine, SnapshotFindsThisProcess)
{
    ProcessScanner scanner;
    scanner.snapshot();
    const auto processes = scanner.snapshot();
    const SystemProcess* self = find(processes, ::getpid());
    ASSERT_NE(self, nullptr);
    EXPECT_FALSE(self->name.empty());
    EXPECT_GT(self->ramBytes, 0u);
    EXPECT_EQ(self->ownerUID, ::getuid());
    EXPECT_EQ(self->parentPID, ::getppid());
    EXPECT_LE(self->startTime, systemClock().wallNow());
    EXPECT_TRUE(std::is_sorted(processes.begin(), processes.end(),
                               [](const SystemProcess& a, const SystemProcess& b) { return a.pid < b.pid; }));
}
