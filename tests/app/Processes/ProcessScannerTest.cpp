#include "FakeProcTree.h"
#include "ManualClock.h"
#include "Processes/ProcessScanner.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// /proc/<pid>/stat with the given name and counters (USER_HZ ticks, pages); the other fields are plausible filler.
std::string stat(int pid, const std::string& name, int utime, int stime, int start, int rssPages)
{
    return std::to_string(pid) + " (" + name + ") S 1 1 1 0 -1 4194304 100 0 0 0 " + std::to_string(utime) + " " +
           std::to_string(stime) + " 0 0 20 0 1 0 " + std::to_string(start) + " 1000000 " + std::to_string(rssPages) +
           " 18446744073709551615 0 0 0\n";
}

std::string status(int uid)
{
    // Real uid 0 and the given effective uid, as a set-user-ID program would have.
    const std::string u = std::to_string(uid);
    return "Name:\tx\nUmask:\t0022\nState:\tS\nUid:\t0\t" + u + "\t" + u + "\t" + u + "\n";
}

void addProcess(const FakeProcTree& tree, int pid, const std::string& name, int utime, int stime, int start, int rss,
                int uid)
{
    const std::string dir = "proc/" + std::to_string(pid) + "/";
    tree.write(dir + "stat", stat(pid, name, utime, stime, start, rss));
    tree.write(dir + "status", status(uid));
}

const double kTicksPerSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
const std::uint64_t kPageBytes = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}  // namespace

TEST(ProcessScanner, FirstSnapshotListsTheTableInPidOrder)
{
    const FakeProcTree tree;
    tree.write("sys/devices/system/cpu/online", "0-1\n");
    addProcess(tree, 200, "web (main)", 100, 50, 5000, 2560, 1000);
    addProcess(tree, 3, "kworker/0:1", 0, 7, 10, 0, 0);
    addProcess(tree, 45, "", 0, 0, 20, 0, 0);  // no name: not listed
    tree.symlink("/usr/bin/web-browser", "proc/200/exe");
    tree.write("proc/self/stat", stat(200, "web (main)", 1, 1, 1, 1));  // not a pid
    tree.write("proc/0/stat", stat(0, "swapper", 1, 1, 1, 1));
    tree.write("proc/77/status", status(5));  // no stat: ended while listed

    ManualClock clock;
    ProcessScanner scanner(tree.roots(), clock);
    const std::vector<SystemProcess> expected = {
        {.pid = 3, .name = "kworker/0:1", .path = "", .cpuPercent = 0, .ramBytes = 0, .ownerUID = 0},
        {.pid = 200,
         .name = "web (main)",
         .path = "/usr/bin/web-browser",
         .cpuPercent = 0,
         .ramBytes = 2560 * kPageBytes,
         .ownerUID = 1000},
    };
    EXPECT_EQ(scanner.snapshot(), expected);
}

TEST(ProcessScanner, SharesAreMeasuredBetweenThisScannersCalls)
{
    const FakeProcTree tree;
    tree.write("sys/devices/system/cpu/online", "0-1\n");  // shares are capped at 200 %
    const int second = static_cast<int>(kTicksPerSecond);
    addProcess(tree, 10, "steady", 0, 0, 100, 1, 1000);
    addProcess(tree, 11, "spinner", 0, 0, 100, 1, 1000);
    addProcess(tree, 12, "reused", 10 * second, 0, 100, 1, 1000);
    addProcess(tree, 13, "odd", 0, 0, 100, 1, 1000);
    addProcess(tree, 14, "backwards", 5 * second, 0, 100, 1, 1000);

    ManualClock clock;
    ProcessScanner scanner(tree.roots(), clock);
    ProcessScanner otherHolder(tree.roots(), clock);
    scanner.snapshot();

    clock.advance(2s);
    addProcess(tree, 10, "steady", second / 2, second / 2, 100, 1, 1000);  // 1 s of processor over 2 s
    addProcess(tree, 11, "spinner", 10 * second, 0, 100, 1, 1000);         // 500 % claimed, 200 % possible
    addProcess(tree, 12, "reused", 11 * second, 0, 900, 1, 1000);          // another process with the same pid
    tree.write("proc/13/stat", "13 (odd) S garbled\n");                    // counters unreadable
    addProcess(tree, 14, "backwards", 4 * second, 0, 100, 1, 1000);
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
}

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

TEST(ProcessScanner, UnreadableTableGivesAnEmptyList)
{
    const FakeProcTree tree;
    SystemRoots roots = tree.roots();
    roots.proc = tree.root() / "missing";
    ManualClock clock;
    EXPECT_TRUE(ProcessScanner(roots, clock).snapshot().empty());
}

TEST(LiveMachine, SnapshotFindsThisProcess)
{
    ProcessScanner scanner;
    scanner.snapshot();
    const auto processes = scanner.snapshot();
    const auto self =
        std::find_if(processes.begin(), processes.end(), [](const SystemProcess& p) { return p.pid == ::getpid(); });
    ASSERT_NE(self, processes.end());
    EXPECT_FALSE(self->name.empty());
    EXPECT_GT(self->ramBytes, 0u);
    EXPECT_EQ(self->ownerUID, ::geteuid());
    EXPECT_TRUE(std::is_sorted(processes.begin(), processes.end(),
                               [](const SystemProcess& a, const SystemProcess& b) { return a.pid < b.pid; }));
}
