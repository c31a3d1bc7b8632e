#include "FakeProcTree.h"
#include "Proc/BlockDevices.h"
#include "Proc/KernelFiles.h"
#include "Proc/MemInfo.h"
#include "Proc/NetDev.h"
#include "Proc/PowerSupply.h"
#include "Proc/ProcStat.h"
#include "Proc/ProcessTable.h"
#include "Proc/ThermalSensors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(ProcStatParser, FoldsTheKernelColumnsIntoFourStates)
{
    // user nice system idle iowait irq softirq steal guest guest_nice
    const auto stat = parseProcStat("cpu  100 20 30 400 50 6 7 80 9 1\ncpu0 100 20 30 400 50 6 7 80 9 1\nintr 5\n");
    ASSERT_TRUE(stat);
    // guest is already counted in user and guest_nice in nice; steal belongs to no state.
    EXPECT_EQ(stat->total, (CpuTicks{.user = 100, .nice = 20, .system = 43, .idle = 450}));
    ASSERT_EQ(stat->perCpu.size(), 1u);
    EXPECT_EQ(stat->perCpu[0], stat->total);
    EXPECT_EQ(stat->cpuNumbers, std::vector<int>{0});
}

TEST(ProcStatParser, AcceptsShortLinesAndRejectsGarbage)
{
    struct Case {
        const char* name;
        const char* text;
        bool parses;
        std::size_t cpus;
    };
    const Case cases[] = {
        {"four_columns_of_old_kernels", "cpu 1 2 3 4\ncpu0 1 2 3 4\n", true, 1},
        {"malformed_cpuN_line_is_skipped", "cpu 1 2 3 4\ncpu0 1 x 3 4\ncpu1 1 2 3 4\n", true, 1},
        {"no_cpu_line", "intr 1 2\nctxt 3\n", false, 0},
        {"garbled_cpu_line", "cpu 1 2 three 4\n", false, 0},
        {"too_few_columns", "cpu 1 2 3\n", false, 0},
        {"empty", "", false, 0},
    };
    for (const Case& c : cases) {
        const auto stat = parseProcStat(c.text);
        EXPECT_EQ(stat.has_value(), c.parses) << c.name;
        if (stat) { EXPECT_EQ(stat->perCpu.size(), c.cpus) << c.name; }
    }
}

namespace {
// Two readings of processors 0 to n-1 over 100 ticks gone by, each idle for its count of them and busy the rest.
std::pair<ProcStat, ProcStat> readings(const std::vector<std::uint64_t>& idle)
{
    ProcStat before, after;
    for (std::size_t cpu = 0; cpu < idle.size(); ++cpu) {
        before.perCpu.push_back(CpuTicks{.user = 1'000, .idle = 1'000});
        after.perCpu.push_back(CpuTicks{.user = 1'000 + 100 - idle[cpu], .idle = 1'000 + idle[cpu]});
        before.cpuNumbers.push_back(static_cast<int>(cpu));
        after.cpuNumbers.push_back(static_cast<int>(cpu));
    }
    return {before, after};
}
}  // namespace

// The processors free to a program between two readings: those others left idle a quarter of the time or more,
// its own time on each counted as idle there.
TEST(ProcStatParser, FreeProcessorsBetweenTwoReadings)
{
    struct Case {
        const char* name;
        std::vector<std::uint64_t> idle;
        std::map<int, std::uint64_t> own;
        std::vector<int> among;
        std::optional<int> free;
    };
    const Case cases[] = {
        {"all_idle", {100, 100, 100, 100}, {}, {}, 4},
        {"two_of_five_kept_busy", {100, 0, 100, 0, 100}, {}, {}, 3},
        {"shared_by_many_small_tasks", {30, 35, 28}, {}, {}, 3},
        {"nearly_all_busy", {10, 5, 20}, {}, {}, 0},
        {"own_loading_thread_keeps_one_busy", {100, 0, 100, 0, 0}, {{1, 100}}, {}, 3},
        {"own_thread_nearly_all_of_one", {100, 0}, {{1, 96}}, {}, 2},
        {"own_threads_on_two_free_ones_count_once", {50, 50, 0}, {{0, 50}, {1, 50}}, {}, 2},
        {"own_share_of_a_shared_one", {0, 0}, {{0, 30}, {1, 20}}, {}, 1},
        {"own_time_elsewhere_frees_nothing_here", {0, 0, 0}, {{0, 100}, {2, 100}}, {1}, 0},
        {"own_time_on_a_processor_not_read", {0}, {{5, 100}}, {}, 0},
        {"among_some_only", {100, 0, 100, 0}, {}, {1, 2, 3}, 1},
        {"among_none_read", {100, 100}, {}, {7}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto [before, after] = readings(c.idle);
        EXPECT_EQ(freeProcessors(before, after, c.own, c.among), c.free) << c.name;
    }
    const auto [before, after] = readings({100, 100});
    EXPECT_FALSE(freeProcessors(after, after)) << "no time went by";
    EXPECT_FALSE(freeProcessors(after, before)) << "counters went back";
    // Parsed from the kernel's lines, with a gap where a processor is offline.
    const auto parsed = parseProcStat("cpu 3 0 0 3\ncpu0 1 0 0 1\ncpu3 2 0 0 2\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->cpuNumbers, (std::vector<int>{0, 3}));
}

// Held to some processors, the busy time there that movable work holds counts free, as far as the processors
// outside that it may go to have room for it.
TEST(ProcStatParser, MovableWorkOnHeldProcessorsCountsFreeWhereThereIsRoom)
{
    // Processors 0 to 4, this program held to 3 and 4.
    const std::vector<int> all = {0, 1, 2, 3, 4};
    const RunningTask pinnedOn3{.tid = 10, .processor = 3, .allowed = std::vector<int>{3}};
    const RunningTask movableOn3{.tid = 11, .processor = 3, .allowed = all};
    const RunningTask movableOn4{.tid = 12, .processor = 4, .allowed = all};
    const RunningTask vanishedOn3{.tid = 13, .processor = 3, .allowed = std::nullopt};
    const RunningTask heldByBothOn3{.tid = 14, .processor = 3, .allowed = std::vector<int>{3, 4}};
    const RunningTask mayGoTo1On3{.tid = 15, .processor = 3, .allowed = std::vector<int>{1, 3}};
    const RunningTasksSample incomplete{.tasks = {movableOn3}, .complete = false};
    const auto looks = [](std::vector<RunningTask> tasks, int times) {
        return std::vector<RunningTasksSample>(static_cast<std::size_t>(times), RunningTasksSample{.tasks = tasks});
    };
    const auto join = [](std::vector<RunningTasksSample> a, const std::vector<RunningTasksSample>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        std::vector<std::uint64_t> idle;
        std::vector<int> among;
        std::vector<RunningTasksSample> running;
        std::optional<int> free;
    };
    const Case cases[] = {
        {"pinned_work_holds_its_processor", {100, 100, 100, 0, 100}, {3, 4}, looks({pinnedOn3}, 4), 1},
        {"movable_work_with_room_outside", {100, 100, 100, 0, 100}, {3, 4}, looks({movableOn3}, 4), 2},
        {"movable_work_and_no_room_outside", {0, 0, 10, 0, 100}, {3, 4}, looks({movableOn3}, 4), 1},
        {"a_quarter_of_a_processor_outside_is_room", {25, 0, 0, 0, 100}, {3, 4}, looks({movableOn3}, 4), 2},
        {"room_only_where_it_may_go", {100, 0, 100, 0, 100}, {3, 4}, looks({mayGoTo1On3}, 4), 1},
        {"room_where_it_may_go", {0, 100, 0, 0, 100}, {3, 4}, looks({mayGoTo1On3}, 4), 2},
        {"vanished_task_counts_held", {100, 100, 100, 0, 100}, {3, 4}, looks({vanishedOn3, movableOn4}, 4), 1},
        {"allowed_only_on_our_processors_counts_held", {100, 100, 100, 0, 100}, {3, 4}, looks({heldByBothOn3}, 4), 1},
        {"pinned_beside_movable_on_one_processor",
         {100, 100, 100, 0, 100},
         {3, 4},
         looks({movableOn3, pinnedOn3}, 4),
         1},
        {"a_look_that_stopped_at_its_cap_counts_held",
         {100, 100, 100, 0, 100},
         {3, 4},
         std::vector<RunningTasksSample>(4, incomplete),
         1},
        {"movable_in_half_the_looks",
         {100, 100, 100, 0, 100},
         {3, 4},
         join(looks({movableOn3}, 2), looks({pinnedOn3}, 2)),
         2},
        {"movable_in_a_fifth_of_the_looks",
         {100, 100, 100, 0, 100},
         {3, 4},
         join(looks({movableOn3}, 1), looks({pinnedOn3}, 4)),
         1},
        {"looks_finding_nothing_there", {100, 100, 100, 0, 100}, {3, 4}, looks({}, 4), 1},
        {"no_looks", {100, 100, 100, 0, 100}, {3, 4}, {}, 1},
        {"room_for_one_of_two", {100, 0, 0, 0, 0}, {3, 4}, looks({movableOn3, movableOn4}, 4), 1},
        {"room_for_both", {100, 100, 0, 0, 0}, {3, 4}, looks({movableOn3, movableOn4}, 4), 2},
        {"all_processors_ours_nothing_moves_away", {100, 100, 100, 0, 100}, {}, looks({movableOn3}, 4), 4},
    };
    for (const Case& c : cases) {
        const auto [before, after] = readings(c.idle);
        EXPECT_EQ(freeProcessors(before, after, {}, c.among, 0.25, c.running), c.free) << c.name;
    }
}

// A thread's time between two readings goes to the processor it ran on last.
TEST(ProcStatParser, OwnTicksByProcessorBetweenTwoReadings)
{
    struct Case {
        const char* name;
        std::vector<ThreadTime> before, after;
        std::map<int, std::uint64_t> ticks;
    };
    const Case cases[] = {
        {"ran_in_place", {{1, 10, 0}}, {{1, 35, 0}}, {{0, 25}}},
        {"moved_counted_where_it_ended", {{1, 10, 0}}, {{1, 35, 2}}, {{2, 25}}},
        {"two_on_one_processor", {{1, 0, 3}, {2, 5, 3}}, {{1, 10, 3}, {2, 20, 3}}, {{3, 25}}},
        {"new_thread_counts_whole", {}, {{4, 12, 1}}, {{1, 12}}},
        {"number_reused_counts_whole", {{4, 50, 1}}, {{4, 7, 1}}, {{1, 7}}},
        {"ended_thread_counts_nothing", {{4, 50, 1}}, {}, {}},
        {"idle_thread_counts_nothing", {{4, 50, 1}}, {{4, 50, 1}}, {}},
        {"processor_unknown", {{4, 0, -1}}, {{4, 9, -1}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ownTicksByProcessor(c.before, c.after), c.ticks) << c.name;
    // This process, as the kernel lists it: the calling thread among its threads, on a processor it may run on.
    const std::vector<ThreadTime> now = readOwnThreadTimes(SystemRoots{});
    const auto self = std::ranges::find(now, static_cast<std::int64_t>(::gettid()), &ThreadTime::tid);
    ASSERT_NE(self, now.end());
    EXPECT_GE(self->processor, 0);
    // Field 39, after fourteen fields past rss (24).
    EXPECT_EQ(parseProcessStat("9 (a b) R 1 9 9 0 -1 0 0 0 0 0 1 2 0 0 20 0 1 0 40 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 7 0")
                  ->processor,
              7);
    EXPECT_EQ(parseProcessStat("9 (a) R 1 9 9 0 -1 0 0 0 0 0 1 2 0 0 20 0 1 0 40 1 1")->processor, -1);
}

namespace {
std::vector<int> processorsToRunOn()
{
    cpu_set_t set;
    std::vector<int> cpus;
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}
bool holdCallingThreadTo(int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return ::sched_setaffinity(0, sizeof set, &set) == 0;  // the calling thread only
}
}  // namespace

// On this machine: a processor this program's own thread keeps busy is free to it, one its child keeps busy is not
// (a child's time is not its own).
TEST(ProcStatReader, OwnThreadsLeaveTheirProcessorsFreeAndAChildsAreBusy)
{
    const std::vector<int> cpus = processorsToRunOn();
    if (cpus.size() < 2) GTEST_SKIP() << "needs two processors to run on";
    const int childCpu = cpus[0];
    // Up to two processors of our own: with two, our own time is twice what any one processor had.
    const std::vector<int> ownCpus(cpus.begin() + 1,
                                   cpus.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, cpus.size())));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!holdCallingThreadTo(childCpu)) ::_exit(1);
        for (;;) std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    cpu_set_t callerBefore;
    ASSERT_EQ(::sched_getaffinity(0, sizeof callerBefore, &callerBefore), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> burning{0};
    std::vector<std::thread> burners;
    for (const int cpu : ownCpus)
        burners.emplace_back([&, cpu] {
            if (holdCallingThreadTo(cpu)) ++burning;
            while (!stop.load(std::memory_order_relaxed)) {}
        });
    const auto cleanup = [&] {
        stop = true;
        for (std::thread& t : burners) t.join();
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::sched_setaffinity(0, sizeof callerBefore, &callerBefore);
    };
    // The reading thread runs beside our burners, never on the child's processor.
    const bool held = holdCallingThreadTo(ownCpus[0]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (burning.load() < static_cast<int>(ownCpus.size()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Our threads keep theirs busy, so the kernel finds them never idle; however busy the machine, they have a
    // twentieth of them, and the child's processor gives us nothing.
    for (int reading = 0; reading < 5 && held; ++reading) {
        const Result<ProcStat> before = readProcStat(SystemRoots{});
        const std::vector<ThreadTime> ownBefore = readOwnThreadTimes(SystemRoots{});
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const Result<ProcStat> after = readProcStat(SystemRoots{});
        const std::vector<ThreadTime> ownAfter = readOwnThreadTimes(SystemRoots{});
        ASSERT_TRUE(before && after);
        const std::map<int, std::uint64_t> own = ownTicksByProcessor(ownBefore, ownAfter);
        EXPECT_EQ(freeProcessors(*before, *after, own, {childCpu}, 0.05), 0) << "reading " << reading;
        EXPECT_EQ(freeProcessors(*before, *after, own, ownCpus, 0.05), static_cast<int>(ownCpus.size()))
            << "reading " << reading;
    }
    // The reader as the choice of threads takes it.
    EXPECT_EQ(readFreeProcessors(SystemRoots{}, std::chrono::milliseconds(200), {childCpu}), 0);
    const int burnt = burning.load();
    cleanup();
    ASSERT_TRUE(held);
    ASSERT_EQ(burnt, static_cast<int>(ownCpus.size()));
}

// On this machine: a look at the tasks running on some processors finds another process's burning task with the
// processors it may run on, held to one or allowed on two, and neither a sleeping one nor this process's own.
TEST(ProcStatReader, ALookAtRunningTasksFindsAChildsProcessorAndAllowedOnes)
{
    const std::vector<int> cpus = processorsToRunOn();
    if (cpus.size() < 2) GTEST_SKIP() << "needs two processors to run on";
    const int a = cpus[0], b = cpus[1];
    // Each child's processors are set here before anything looks, so no look sees it with ours.
    const auto start = [](std::vector<int> allowed, bool burn) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (;;) {
                if (!burn) ::pause();
                std::atomic_signal_fence(std::memory_order_seq_cst);
            }
        }
        cpu_set_t set;
        CPU_ZERO(&set);
        for (const int cpu : allowed) CPU_SET(cpu, &set);
        if (child > 0 && ::sched_setaffinity(child, sizeof set, &set) != 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return pid_t{-1};
        }
        return child;
    };
    const pid_t pinned = start({a}, true), wide = start({a, b}, true), sleeping = start({a}, false);
    ASSERT_GT(pinned, 0);
    ASSERT_GT(wide, 0);
    ASSERT_GT(sleeping, 0);
    cpu_set_t callerBefore;
    ASSERT_EQ(::sched_getaffinity(0, sizeof callerBefore, &callerBefore), 0);
    // The calling thread runs on a as it looks: it must not find itself.
    const bool held = holdCallingThreadTo(a);
    const auto find = [](const RunningTasksSample& look, pid_t tid) {
        return std::ranges::find(look.tasks, static_cast<std::int64_t>(tid), &RunningTask::tid);
    };
    std::optional<RunningTask> foundPinned, foundWide;
    bool sawSleeping = false, sawSelf = false, allComplete = true;
    // A child just started may not have run yet, and a loaded machine may keep one off its processors for a
    // while; each look is tried until both are seen.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!foundPinned || !foundWide) && std::chrono::steady_clock::now() < deadline) {
        const RunningTasksSample look = readRunningTasks(SystemRoots{}, {a, b});
        allComplete = allComplete && look.complete;
        if (const auto t = find(look, pinned); t != look.tasks.end()) foundPinned = *t;
        if (const auto t = find(look, wide); t != look.tasks.end()) foundWide = *t;
        sawSleeping = sawSleeping || find(look, sleeping) != look.tasks.end();
        sawSelf = sawSelf || find(look, static_cast<pid_t>(::gettid())) != look.tasks.end();
        sawSelf = sawSelf || find(look, ::getpid()) != look.tasks.end();
    }
    const RunningTasksSample capped = readRunningTasks(SystemRoots{}, {a, b}, 1);
    for (const pid_t child : {pinned, wide, sleeping}) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ::sched_setaffinity(0, sizeof callerBefore, &callerBefore);
    ASSERT_TRUE(held);
    ASSERT_TRUE(foundPinned) << "the pinned child was never seen running";
    EXPECT_EQ(foundPinned->processor, a);
    EXPECT_EQ(foundPinned->allowed, std::vector<int>{a});
    ASSERT_TRUE(foundWide) << "the child allowed on two was never seen running";
    EXPECT_TRUE(foundWide->processor == a || foundWide->processor == b) << foundWide->processor;
    EXPECT_EQ(foundWide->allowed, (std::vector<int>{a, b}));
    EXPECT_FALSE(sawSleeping);
    EXPECT_FALSE(sawSelf);
    EXPECT_TRUE(allComplete);
    EXPECT_FALSE(capped.complete) << "a look cut at one task";
}

TEST(ProcStatParser, CountsOnlineProcessorLists)
{
    EXPECT_EQ(parseCpuList("0-7\n"), 8);
    EXPECT_EQ(parseCpuList("0-3,6,8-9"), 7);
    EXPECT_EQ(parseCpuList("0"), 1);
    EXPECT_EQ(parseCpuList(""), std::nullopt);
    EXPECT_EQ(parseCpuList("3-1"), std::nullopt);
    EXPECT_EQ(parseCpuList("a-b"), std::nullopt);
}

TEST(MemInfoParser, ReadsKibibytesAndLeavesMissingLinesAbsent)
{
    const MemInfo info = parseMemInfo("MemTotal:  1000 kB\nMemFree: 10 kB\nbroken line\nSwapTotal: x kB\n");
    EXPECT_EQ(info.memTotal, 1'024'000u);
    EXPECT_EQ(info.memFree, 10'240u);
    EXPECT_EQ(info.memAvailable, std::nullopt);
    EXPECT_EQ(info.swapTotal, std::nullopt);
}

TEST(MemInfoParser, ReadsPressureStallAverages)
{
    const auto stall = parseMemoryPressure("some avg10=12.50 avg60=1 avg300=0 total=9\nfull avg10=3.25 avg60=0\n");
    ASSERT_TRUE(stall);
    EXPECT_DOUBLE_EQ(stall->someAvg10, 12.5);
    EXPECT_DOUBLE_EQ(stall->fullAvg10, 3.25);
    EXPECT_FALSE(parseMemoryPressure("full avg10=3.25\n"));
    EXPECT_FALSE(parseMemoryPressure("garbage"));
}

TEST(NetDevParser, SkipsHeadersAndBrokenLines)
{
    const auto counters = parseNetDev("Inter-|   Receive |  Transmit\n face |bytes packets|bytes\n"
                                      "  eth0: 10 1 0 0 0 0 0 0 20 2 0 0 0 0 0 0\n"
                                      "  bad: 10 1 0\n"
                                      "wlan0:30 3 0 0 0 0 0 0 40 4 0 0 0 0 0 0\n");
    const std::vector<InterfaceCounters> expected = {{"eth0", 10, 20}, {"wlan0", 30, 40}};
    EXPECT_EQ(counters, expected);
}

TEST(BlockDevices, SumsWholeDisksOnly)
{
    const FakeProcTree tree("laptop");
    const auto disks = listWholeDisks(tree.roots());
    ASSERT_TRUE(disks);
    EXPECT_EQ(*disks, std::vector<std::string>{"nvme0n1"});
    // nvme0n1: 4,000,000 sectors read, 2,000,000 written; its partitions, dm-0, loop0 and zram0 are left out.
    EXPECT_EQ(readWholeDiskBytes(tree.roots()), (DiskBytes{4'000'000ull * 512, 2'000'000ull * 512}));
}

TEST(BlockDevices, VolumeSpaceCountsInFragmentUnits)
{
    EXPECT_EQ(volumeSpace(4096, 1000, 900), (VolumeSpace{4'096'000, 3'686'400, 3'686'400}));
    EXPECT_EQ(volumeSpace(1ull << 40, 1ull << 40, 1), (VolumeSpace{UINT64_MAX, 1ull << 40, 1ull << 40}));
    // 50 blocks kept for root: free to the file system, not to the user.
    EXPECT_EQ(volumeSpace(4096, 1000, 900, 950), (VolumeSpace{4'096'000, 3'686'400, 3'891'200}));
    EXPECT_EQ(volumeSpace(4096, 1000, 900, 800).freeBytes, 3'686'400u) << "never fewer free than available";
}

// A small sysfs of three disks: an NVMe drive with one partition, a spinning disk with two, and a second spinning
// disk used whole; above them LUKS on the spinning disk's partition and a RAID across both kinds.
struct DiskTree {
    FakeProcTree tree;
    DiskTree()
    {
        tree.write("sys/block/nvme0n1/queue/rotational", "0\n");
        tree.write("sys/block/nvme0n1/nvme0n1p1/partition", "1\n");
        tree.write("sys/block/sda/queue/rotational", "1\n");
        tree.write("sys/block/sda/sda1/partition", "1\n");
        tree.write("sys/block/sda/sda2/partition", "2\n");
        tree.write("sys/block/sdb/queue/rotational", "1\n");
        tree.write("sys/block/dm-0/queue/rotational", "0\n");  // mapped devices say 0 whatever lies below
        tree.symlink("../../sda/sda2", "sys/block/dm-0/slaves/sda2");
        tree.write("sys/block/md0/queue/rotational", "0\n");
        tree.symlink("../../sda/sda1", "sys/block/md0/slaves/sda1");
        tree.symlink("../../nvme0n1/nvme0n1p1", "sys/block/md0/slaves/nvme0n1p1");
        tree.write("sys/block/sdc/size", "0\n");  // a disk whose queue cannot be read
        const std::pair<const char*, const char*> numbers[] = {
            {"259:1", "nvme0n1/nvme0n1p1"},
            {"8:0", "sda"},
            {"8:2", "sda/sda2"},
            {"8:16", "sdb"},
            {"254:0", "dm-0"},
            {"9:0", "md0"},
            {"8:32", "sdc"},
        };
        for (const auto& [number, device] : numbers)
            tree.symlink(std::string("../../block/") + device, std::string("sys/dev/block/") + number);
        tree.symlink("../../block/dm-0", "sys/class/block/dm-0");
    }
};

TEST(BlockDevices, TellsSpinningDisksFromSolidStateOnesThroughPartitionsAndMappedDevices)
{
    const DiskTree disks;
    struct Case {
        unsigned major, minor;
        DiskKind kind;
    };
    const Case cases[] = {
        {259, 1, DiskKind::solidState},  // a partition: its disk's flag
        {8, 0, DiskKind::rotational},    // a disk used whole
        {8, 2, DiskKind::rotational},   {8, 16, DiskKind::rotational},
        {254, 0, DiskKind::rotational},  // LUKS: the disk below, not the mapping's own 0
        {9, 0, DiskKind::unknown},       // RAID over both kinds
        {8, 32, DiskKind::unknown},      // no queue to read
        {7, 0, DiskKind::unknown},       // no such device
    };
    for (const Case& c : cases)
        EXPECT_EQ(readDiskKind(disks.tree.roots(), c.major, c.minor), c.kind) << c.major << ":" << c.minor;
}

// A btrfs root has an anonymous device number: the mount's source names the device instead.
TEST(BlockDevices, ReadsTheRootVolumesDiskThroughItsMountSourceWhenItsNumberNamesNoDisk)
{
    const DiskTree disks;
    SystemRoots roots = disks.tree.roots();
    roots.rootVolume /= "not-there";  // no number of its own: the mount's source alone decides
    EXPECT_EQ(readRootVolumeDiskKind(roots), DiskKind::unknown);  // no mount table
    disks.tree.write("proc/self/mountinfo", "22 1 0:21 / / rw,relatime shared:1 - ext4 /dev/sdb rw\n"
                                            "30 22 0:27 / /srv/data rw - tmpfs tmpfs rw\n");
    disks.tree.write("dev/sdb", "");
    disks.tree.write("dev/dm-0", "");
    disks.tree.symlink("../dm-0", "dev/mapper/root");
    disks.tree.symlink("../../block/sdb", "sys/class/block/sdb");
    EXPECT_EQ(readRootVolumeDiskKind(roots), DiskKind::rotational);
    disks.tree.write("proc/self/mountinfo", "22 1 0:21 / / rw - btrfs /dev/mapper/root rw\n");
    EXPECT_EQ(readRootVolumeDiskKind(roots), DiskKind::rotational);  // dm-0 over sda2
    disks.tree.write("proc/self/mountinfo", "22 1 0:21 / / rw - overlay overlay rw\n");
    EXPECT_EQ(readRootVolumeDiskKind(roots), DiskKind::unknown);
}

// A machine without sensors is told from one whose sensors are there: the virtual machine has no hwmon class at
// all, a machine whose sensors list no fan has temperatures only, and thermal zones alone count as temperatures.
TEST(ThermalSensorsPresence, TellsMissingSensorsFromPresentOnes)
{
    using Presence = ThermalSensors::SensorPresence;
    struct Case {
        const char* machine;
        const char* removed;  // a folder taken out of the machine's tree first
        std::optional<Presence> expected;
    };
    const Case cases[] = {
        {"laptop", nullptr, Presence{.temperature = true, .fans = true}},
        {"laptop", "sys/class/hwmon/hwmon2", Presence{.temperature = true, .fans = false}},
        {"laptop", "sys/class/hwmon", Presence{.temperature = true, .fans = false}},  // its thermal zone
        {"desktop", nullptr, Presence{.temperature = true, .fans = true}},
        {"vm", nullptr, Presence{.temperature = false, .fans = false}},
        {"vm", "sys/class", std::nullopt},
    };
    for (const Case& c : cases) {
        const FakeProcTree tree(c.machine);
        if (c.removed) tree.remove(c.removed);
        EXPECT_EQ(ThermalSensors::readSensorPresence(tree.roots()), c.expected)
            << c.machine << " without " << (c.removed ? c.removed : "nothing");
    }
}

TEST(ProcessStatParser, TakesTheNameUpToTheLastParenthesis)
{
    struct Case {
        const char* name;
        const char* text;
        const char* comm;
        bool hasCounters;
    };
    // Fields after the name: state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime cutime
    // cstime priority nice threads itrealvalue starttime vsize rss
    const char* tail = " S 1 1 1 0 -1 0 0 0 0 0 150 50 0 0 20 0 1 0 4242 1000 300 18446744073709551615";
    const std::string plain = std::string("12 (bash)") + tail;
    const std::string tricky = std::string("13 (a) (b c)") + tail;
    const std::string empty = std::string("14 ()") + tail;
    const Case cases[] = {
        {"plain", plain.c_str(), "bash", true},
        {"parenthesis_and_spaces_inside", tricky.c_str(), "a) (b c", true},
        {"empty_name", empty.c_str(), "", true},
        {"cut_after_name", "15 (short) S 1 1", "short", false},
        {"garbled_counter", "16 (x) S 1 1 1 0 -1 0 0 0 0 0 abc 50 0 0 20 0 1 0 4242 1000 300 0", "x", false},
    };
    for (const Case& c : cases) {
        const auto parsed = parseProcessStat(c.text);
        ASSERT_TRUE(parsed) << c.name;
        EXPECT_EQ(parsed->comm, c.comm) << c.name;
        EXPECT_EQ(parsed->counters.has_value(), c.hasCounters) << c.name;
    }
    const auto parsed = parseProcessStat(plain);
    ASSERT_TRUE(parsed && parsed->counters);
    EXPECT_EQ(parsed->counters->cpuTicks, 200u);
    EXPECT_EQ(parsed->counters->startTicks, 4242u);
    EXPECT_EQ(parsed->counters->residentPages, 300);
    EXPECT_FALSE(parseProcessStat("17 no name"));
}

TEST(ProcessStatParser, ReadsRealAndEffectiveUids)
{
    // A set-user-ID program of root started by uid 1000, then the reverse.
    EXPECT_EQ(parseStatusUids("Name:\tx\nUid:\t1000\t0\t0\t0\nGid:\t5\n"), (StatusUids{1000, 0}));
    EXPECT_EQ(parseStatusUids("Name:\tx\nUid:\t0\t1000\t1000\t1000\n"), (StatusUids{0, 1000}));
    EXPECT_EQ(parseStatusUids("Name:\tx\nUid:\t1000\n"), std::nullopt);
    EXPECT_EQ(parseStatusUids("Name:\tx\nGid:\t5\n"), std::nullopt);
}

TEST(ProcessStatParser, ReadsTheResidentSizeOfStatusAndStatm)
{
    EXPECT_EQ(parseStatusResidentKiB("Name:\tx\nVmHWM:\t 2000 kB\nVmRSS:\t    1748 kB\nRssAnon:\t 100 kB\n"), 1748u);
    EXPECT_EQ(parseStatusResidentKiB("Name:\tkworker/0:1\nUid:\t0\t0\t0\t0\n"), std::nullopt);
    // size resident shared text lib data dt
    EXPECT_EQ(parseStatmResidentPages("2046 437 390 21 0 130 0\n"), 437u);
    EXPECT_EQ(parseStatmResidentPages("0 0 0 0 0 0 0\n"), 0u);  // a zombie
    EXPECT_EQ(parseStatmResidentPages("2046\n"), std::nullopt);
    EXPECT_EQ(parseStatmResidentPages("2046 x 390\n"), std::nullopt);
}

TEST(ProcessStatParser, TellsKernelThreadsByTheirFlag)
{
    // The flags field is the ninth: PF_KTHREAD (0x00200000) is set for kworker, not for a program.
    EXPECT_TRUE(
        parseProcessStat("7 (kworker/0:1) I 2 0 0 0 -1 69238880 0 0 0 0 0 9 0 0 20 0 1 0 30 0 0")->isKernelThread);
    EXPECT_FALSE(parseProcessStat("8 (bash) S 1 8 8 34816 8 4194304 0 0 0 0 1 2 0 0 20 0 1 0 40 1 1")->isKernelThread);
    EXPECT_FALSE(parseProcessStat("9 (cut) S 1 9")->isKernelThread);
}

// The session and the controlling terminal tell a program a person drives from a terminal.
TEST(ProcessStatParser, ReadsTheSessionAndTheControllingTerminal)
{
    const auto onTerminal = parseProcessStat("8 (bash) S 1 8 7 34816 8 4194304 0 0 0 0 1 2 0 0 20 0 1 0 40 1 1");
    ASSERT_TRUE(onTerminal);
    EXPECT_EQ(onTerminal->sessionID, 7);
    EXPECT_EQ(onTerminal->ttyNr, 34816);
    const auto detached = parseProcessStat("9 (daemon) S 1 9 9 0 -1 4194304 0 0 0 0 1 2 0 0 20 0 1 0 40 1 1");
    ASSERT_TRUE(detached);
    EXPECT_EQ(detached->ttyNr, 0);
    EXPECT_EQ(parseProcessStat("10 (cut) S 1 10")->ttyNr, 0);
}

TEST(ProcessLoginSession, TheLogindScopeFirstThenTheAuditSessionWhereNoUnitHoldsIt)
{
    const struct {
        const char* what;
        const char* cgroup;
        std::optional<std::uint32_t> audit;
        std::optional<std::uint32_t> session;
    } cases[] = {
        {"a session scope", "0::/user.slice/user-1000.slice/session-4.scope\n", 9, 4},
        {"cgroup v1's systemd hierarchy", "3:cpu:/\n1:name=systemd:/user.slice/user-1000.slice/session-c2.scope\n", 9,
         std::nullopt},
        {"a user service", "0::/user.slice/user-1000.slice/user@1000.service/app.slice/x.service\n", 9, std::nullopt},
        {"a system service", "0::/system.slice/cron.service\n", 9, std::nullopt},
        {"no unit: no systemd", "0::/\n", 9, 9},
        {"nothing readable", "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(loginSessionOf(c.cgroup, c.audit), c.session) << c.what;
    EXPECT_EQ(parseLoginSession("4294967295"), std::nullopt);  // never set
    EXPECT_EQ(parseLoginSession("12\n"), 12u);
    EXPECT_EQ(parseLoginSession("x"), std::nullopt);
}

TEST(ProcessStatParser, ReadsStateParentAndBootTime)
{
    const auto zombie = parseProcessStat("40 (old) Z 17 40 40 0 -1 0 0 0 0 0 3 4 0 0 20 0 1 0 900 0 0 0");
    ASSERT_TRUE(zombie);
    EXPECT_EQ(zombie->state, 'Z');
    EXPECT_EQ(zombie->parentPID, 17);
    EXPECT_EQ(zombie->processGroup, 40);
    EXPECT_EQ(parseProcessStat("42 (lone) S 17")->processGroup, 0);
    EXPECT_EQ(parseProcessStat("41 (cut)")->state, '?');
    EXPECT_FALSE(zombie->isKernelThread);
    // The kernel's own threads carry PF_KTHREAD among their flags (field 9), whatever their name.
    EXPECT_TRUE(parseProcessStat("3 (kworker/0:1-events) I 2 0 0 0 -1 69238880 0 0 0 0 0 0 0 0 0 -20 1 0 12 0 0")
                    ->isKernelThread);
    EXPECT_FALSE(parseProcessStat("9 (kworker) S 1 9 9 0 -1 4194560 0 0 0 0 0 0 0 0 20 0 1 0 12 0 0")->isKernelThread);
    EXPECT_EQ(parseBootTime("cpu  1 2 3 4\nintr 5\nbtime 1700000000\nprocesses 9\n"), 1'700'000'000);
    EXPECT_EQ(parseBootTime("cpu  1 2 3 4\n"), std::nullopt);
}

TEST(KernelFiles, ListsNamesInNaturalOrder)
{
    const FakeProcTree tree;
    for (const char* name : {"hwmon10", "hwmon2", "hwmon1", "card0-DP-1", "card0"})
        tree.write(std::string("sys/") + name, "");
    const auto names = KernelFiles::list(tree.roots().sys);
    ASSERT_TRUE(names);
    const std::vector<std::string> expected = {"card0", "card0-DP-1", "hwmon1", "hwmon2", "hwmon10"};
    EXPECT_EQ(*names, expected);
    EXPECT_FALSE(KernelFiles::list(tree.root() / "missing"));
}

TEST(KernelFiles, ReadsIntegersStrictly)
{
    const FakeProcTree tree;
    tree.write("sys/a", "45000\n");
    tree.write("sys/b", "-273000\n");
    tree.write("sys/c", "12abc\n");
    tree.write("sys/d", "");
    EXPECT_EQ(KernelFiles::readInteger(tree.root() / "sys/a"), 45000);
    EXPECT_EQ(KernelFiles::readInteger(tree.root() / "sys/b"), -273000);
    EXPECT_EQ(KernelFiles::readInteger(tree.root() / "sys/c"), std::nullopt);
    EXPECT_EQ(KernelFiles::readInteger(tree.root() / "sys/d"), std::nullopt);
    EXPECT_EQ(KernelFiles::readInteger(tree.root() / "sys/missing"), std::nullopt);
}

// A laptop has a battery; the same machine with only a mouse's battery and an empty supply folder have none; a
// folder that cannot be listed says nothing either way.
TEST(PowerSupply, TellsAMachineWithoutBatteryFromAnUnreadableOne)
{
    EXPECT_EQ(hasSystemBattery(FakeProcTree("laptop").roots()), true);
    const FakeProcTree peripheralsOnly("laptop");
    peripheralsOnly.remove("sys/class/power_supply/BAT0");
    EXPECT_EQ(hasSystemBattery(peripheralsOnly.roots()), false);
    const FakeProcTree desktop("desktop");
    EXPECT_EQ(hasSystemBattery(desktop.roots()), std::nullopt);
    desktop.write("sys/class/power_supply/AC/type", "Mains\n");
    EXPECT_EQ(hasSystemBattery(desktop.roots()), false);
}

TEST(ProcessTable, ReadsTheGivenPidsThatRunInTheirOrder)
{
    FakeProcTree tree;
    for (const auto& [pid, name] : {std::pair{5, "sshd"}, std::pair{9, "a b)c"}}) {
        const std::string dir = "proc/" + std::to_string(pid);
        tree.write(dir + "/stat",
                   std::to_string(pid) + " (" + name + ") S 1 1 1 0 -1 0 0 0 0 0 1 2 0 0 20 0 1 0 9 1 1\n");
        tree.write(dir + "/status", "Uid:\t1000\t1001\t1000\t1000\n");
    }
    tree.write("proc/7/stat", "7 (ended) Z 1\n");  // no status: it ended between the two reads
    std::vector<std::pair<std::int32_t, std::string>> read;
    for (const ProcessRecord& r : ProcessTable(tree.roots()).read(std::vector<std::int32_t>{0, 3, 5, 7, 9}))
        read.emplace_back(r.pid, r.name);
    EXPECT_EQ(read, (std::vector<std::pair<std::int32_t, std::string>>{{5, "sshd"}, {9, "a b)c"}}));
    EXPECT_TRUE(ProcessTable(tree.roots()).read(std::vector<std::int32_t>{}).empty());
}

// A process's login session is read for that process alone, from its control group and its audit session.
TEST(ProcessTable, ReadsTheLoginSessionOfOneProcess)
{
    FakeProcTree tree;
    const struct {
        std::int32_t pid;
        const char* cgroup;  // nullptr: no such file
        const char* audit;
        std::optional<std::uint32_t> session;
    } cases[] = {
        {5, "0::/user.slice/user-1000.slice/session-4.scope\n", "4\n", 4},
        {6, "0::/user.slice/user-1000.slice/user@1000.service/app.slice/x.service\n", "3", std::nullopt},
        {7, "0::/\n", "9", 9},
        {8, nullptr, "9", 9},  // the control group unreadable: the audit session alone, as where no unit holds it
        {9, "0::/\n", "4294967295", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string dir = "proc/" + std::to_string(c.pid);
        if (c.cgroup) tree.write(dir + "/cgroup", c.cgroup);
        tree.write(dir + "/sessionid", c.audit);
    }
    const ProcessTable table(tree.roots());
    for (const auto& c : cases) EXPECT_EQ(table.loginSession(c.pid), c.session) << c.pid;
    EXPECT_EQ(table.loginSession(12), std::nullopt);  // not running
    EXPECT_EQ(table.loginSession(0), std::nullopt);
}

TEST(ProcessTable, ALongTableReadInParallelKeepsEveryProcessInPidOrder)
{
    // Enough processes for several reading threads; every seventh ended between its two reads.
    FakeProcTree tree;
    tree.write("proc/stat", "btime 1700000000\n");
    const auto put = [&](const std::filesystem::path& path, const std::string& contents) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << contents;
    };
    std::vector<std::pair<std::int32_t, std::uint32_t>> expected;
    for (std::int32_t pid = 700; pid > 1; --pid) {
        const std::filesystem::path dir = tree.roots().proc / std::to_string(pid);
        const auto uid = static_cast<std::uint32_t>(1000 + pid % 5);
        put(dir / "stat",
            std::to_string(pid) + " (p" + std::to_string(pid) + ") S 1 1 1 0 -1 0 0 0 0 0 1 2 0 0 20 0 1 0 9 1 1\n");
        if (pid % 7 == 0) continue;
        put(dir / "status", "Uid:\t" + std::to_string(uid) + "\t" + std::to_string(uid) + "\t0\t0\n");
        expected.emplace_back(pid, uid);
    }
    std::reverse(expected.begin(), expected.end());
    std::vector<std::pair<std::int32_t, std::uint32_t>> read;
    for (const ProcessRecord& r : ProcessTable(tree.roots()).read()) {
        EXPECT_EQ(r.name, "p" + std::to_string(r.pid));
        read.emplace_back(r.pid, r.realUID);
    }
    EXPECT_EQ(read, expected);
}

TEST(InterpreterScript, NamesTheScriptAnInterpreterRuns)
{
    const struct {
        std::vector<std::string> argv;
        const char* script;
    } cases[] = {
        {{"/usr/bin/python3", "/home/ana/bin/backup.py", "--all"}, "backup.py"},
        {{"python3", "-u", "-W", "ignore", "sync.py"}, "sync.py"},
        {{"python3.11", "-m", "http.server", "8000"}, "http.server"},
        {{"python3", "-c", "import time; time.sleep(9)"}, ""},
        {{"perl", "-w", "/usr/share/x/tidy.pl"}, "tidy.pl"},
        {{"perl", "-e", "sleep 9"}, ""},
        {{"node", "--require", "ts-node/register", "server.js"}, "server.js"},
        {{"node", "-e", "1"}, ""},
        {{"bash", "-o", "pipefail", "./deploy.sh"}, "deploy.sh"},
        {{"sh", "-c", "sleep 9"}, ""},
        {{"bash", "--", "-weird.sh"}, "-weird.sh"},
        // Read from a descriptor: "3" is no program's name.
        {{"bash", "/dev/fd/63"}, ""},
        {{"/usr/bin/python3", "/proc/self/fd/3", "--all"}, ""},
        {{"sh", "--", "/dev/fd/3"}, ""},
        {{"python3", "/home/ana/2024/sync.py"}, "sync.py"},
        {{"bash", "./2024"}, ""},
        {{"python3"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(interpreterScript(c.argv), c.script) << testing::PrintToString(c.argv);

    // Where that script lies: what a person started is the script's file, not the interpreter's.
    const struct {
        std::vector<std::string> argv;
        const char* cwd;
        const char* path;
    } paths[] = {
        {{"/usr/bin/python3", "/home/ana/bin/backup.py", "--all"}, "/tmp", "/home/ana/bin/backup.py"},
        {{"bash", "./build.sh"}, "/home/ana", "/home/ana/build.sh"},
        {{"bash", "../outils/build.sh"}, "/home/ana/src", "/home/ana/outils/build.sh"},
        {{"bash", "build.sh"}, "", ""},
        {{"python3.11", "-m", "http.server"}, "/home/ana", ""},
        {{"sh", "-c", "sleep 9"}, "/home/ana", ""},
        {{"bash", "/dev/fd/63"}, "/home/ana", ""},
        {{"python3"}, "/home/ana", ""},
    };
    for (const auto& c : paths)
        EXPECT_EQ(interpreterScriptPath(c.argv, c.cwd), c.path) << testing::PrintToString(c.argv);

    for (const char* name : {"python3", "python3.11", "python", "perl5.36", "node", "bash", "sh", "ruby3.1"})
        EXPECT_TRUE(isInterpreterName(name)) << name;
    for (const char* name : {"pythonista", "nodes", "bashful", "firefox", "", "python3-x"})
        EXPECT_FALSE(isInterpreterName(name)) << name;
}

// A child that may be inspected and one that asked not to be (as ssh-agent does, and the files of its /proc folder
// go to root), both stopped so their memory holds still: each belongs to whoever runs the test and has the resident
// size its status shows (stat's own count lags it).
TEST(ProcessTable, ReadsTheOwnerAndResidentSizeOfLiveChildren)
{
    for (const bool inspectable : {true, false}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!inspectable) ::prctl(PR_SET_DUMPABLE, 0);
            std::vector<char> touched(3 << 20, 'x');  // some memory of its own
            char done = touched.back();
            if (::write(ready[1], &done, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char done = 0;
        ASSERT_EQ(::read(ready[0], &done, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(::kill(child, SIGSTOP), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);

        std::ifstream statusFile("/proc/" + std::to_string(child) + "/status");
        const std::string statusText((std::istreambuf_iterator<char>(statusFile)), {});
        const std::optional<ProcessRecord> record = ProcessTable(SystemRoots{}).read(static_cast<std::int32_t>(child));
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);

        ASSERT_TRUE(record && record->counters) << inspectable;
        EXPECT_EQ(record->realUID, ::getuid()) << inspectable;
        EXPECT_EQ(record->effectiveUID, ::geteuid()) << inspectable;
        const auto kib = parseStatusResidentKiB(statusText);
        ASSERT_TRUE(kib);
        EXPECT_GT(*kib, 3'000u);
        EXPECT_EQ(record->counters->residentBytes, *kib * 1024) << inspectable;
    }
}

TEST(ProcessTable, ReadsAStoppedChildAndTheScriptItsInterpreterRuns)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvanel-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / "attente.sh";
    {
        std::ofstream(script) << "sleep 30\n";
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Its own group, and not the test's output: the shell's sleep outlives a kill of the shell alone, and one
        // holding the test's output open would keep the run waiting for it.
        ::setpgid(0, 0);
        if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execl("/bin/sh", "sh", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const struct Ended {
        pid_t child;
        ~Ended()
        {
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            int ended = 0;
            ::waitpid(child, &ended, 0);
        }
    } ended{child};
    const auto readChild = [&] { return ProcessTable(SystemRoots{}).read(static_cast<std::int32_t>(child)); };
    // The child is sh once exec has happened: wait for that, not for a time.
    std::optional<ProcessRecord> record = readChild();
    for (int i = 0; i < 10'000 && !(record && record->script == "attente.sh"); ++i) {
        ::usleep(1000);
        record = readChild();
    }
    ASSERT_TRUE(record);
    EXPECT_EQ(record->script, "attente.sh");
    EXPECT_EQ(record->scriptPath, script.string());
    EXPECT_FALSE(record->isStopped) << "a sleeping process is not paused";

    ASSERT_EQ(::kill(child, SIGSTOP), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    record = readChild();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isStopped);
    std::filesystem::remove_all(folder);
}
