#pragma once
// Processor figures: /proc/stat and /proc/loadavg (format in the kernel's Documentation/filesystems/proc.rst) and
// the cpufreq limits under /sys/devices/system/cpu.

#include "Result.h"
#include "SystemRoots.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

// Cumulative USER_HZ ticks since boot, in four states. From the kernel's ten columns: user takes user (guest is
// already inside it), nice takes nice (guest_nice inside), system takes system + irq + softirq, idle takes
// idle + iowait; steal is time the machine did not have, so it is left out of every state.
struct CpuTicks {
    std::uint64_t user = 0, nice = 0, system = 0, idle = 0;
    friend bool operator==(const CpuTicks&, const CpuTicks&) = default;
};

struct ProcStat {
    CpuTicks total;                // the "cpu" line
    std::vector<CpuTicks> perCpu;  // the "cpuN" lines of online processors, in N order
    std::vector<int> cpuNumbers;   // the N of each of them
    friend bool operator==(const ProcStat&, const ProcStat&) = default;
};

struct LoadAverages {
    double oneMinute = 0, fiveMinutes = 0, fifteenMinutes = 0;
};

// nullopt: no well-formed "cpu" line. A malformed "cpuN" line is skipped.
std::optional<ProcStat> parseProcStat(std::string_view text);
Result<ProcStat> readProcStat(const SystemRoots& roots);

// Processor time of one of this process's threads (utime + stime of /proc/self/task/TID/stat, USER_HZ ticks) and
// the processor it last ran on.
struct ThreadTime {
    std::int64_t tid = 0;
    std::uint64_t ticks = 0;
    int processor = -1;
};
// Every thread of this process now; empty when the list cannot be read.
std::vector<ThreadTime> readOwnThreadTimes(const SystemRoots& roots);
// The ticks this process's threads ran between two readings, by processor number: each thread's time counted on the
// processor it ran on last (a thread that moved is counted where it ended). A thread new in `after`, or whose count
// went back (another thread with its number), counts whole.
std::map<int, std::uint64_t> ownTicksByProcessor(const std::vector<ThreadTime>& before,
                                                 const std::vector<ThreadTime>& after);

// A task of another process found running, or waiting to run, on a processor.
struct RunningTask {
    std::int64_t tid = 0;
    int processor = -1;  // where it runs (field 39 of its stat)
    // The processors the kernel lets it run on; nullopt when they could not be read (it ended, or the tree is not
    // the kernel's): work that may not be able to go anywhere else.
    std::optional<std::vector<int>> allowed;
};
// One look at the machine's tasks: those of other processes in state R on the processors looked at. Not `complete`
// when the look stopped at its cap or the table could not be listed: work there may have gone unseen.
struct RunningTasksSample {
    std::vector<RunningTask> tasks;
    bool complete = true;
};
// The most tasks one look reads. Each costs an open, a read and a close of its stat, about 11 us of a processor,
// so a look costs at most about 45 ms.
inline constexpr std::size_t kMostTasksLookedAt = 4096;
// The tasks of processes other than this one in state R on `among`, with their allowed processors (only theirs are
// asked for). A fixed buffer per file, nothing allocated per task read.
RunningTasksSample readRunningTasks(const SystemRoots& roots, const std::vector<int>& among,
                                    std::size_t mostTasks = kMostTasksLookedAt);

// The processors free to a program between two readings, among `among` (all: empty): those that other programs
// left idle at least `share` of the time that went by. The program's own time on a processor (`ownTicks`, by
// processor number) is time it had there, so it counts as idle. A processor shared by many short tasks leaves a new
// thread much of its time and counts; one that another program keeps busy does not, as a thread there waits for it
// at every turn. nullopt when no time went by.
//
// Held to some of the processors (`among` leaving others out), busy work there may be work the kernel can move out
// of the way. `running` holds looks at the tasks running on `among` during the same time: of a processor's busy
// time, the share of the looks that found only movable tasks there (allowed on a processor outside `among`) counts
// as free too, as long as the processors outside that those tasks may use had as much idle time in all (work moves
// only where there is room); a look that found any task held there, or whose allowed processors were unread, or
// that was not complete, finds it held. The processors closest to the share are given that room first.
std::optional<int> freeProcessors(const ProcStat& before, const ProcStat& after,
                                  const std::map<int, std::uint64_t>& ownTicks = {}, const std::vector<int>& among = {},
                                  double share = 0.25, const std::vector<RunningTasksSample>& running = {});

// freeProcessors() over `window` from now on this machine, this process's own threads' time counted where they ran;
// blocks for the window. When `among` leaves some processors out, at each quarter of the window where one of
// `among` reads busy so far, a look at the tasks running there (readRunningTasks).
std::optional<int> readFreeProcessors(const SystemRoots& roots, std::chrono::milliseconds window,
                                      const std::vector<int>& among = {});

std::optional<LoadAverages> parseLoadAverages(std::string_view text);
std::optional<LoadAverages> readLoadAverages(const SystemRoots& roots);

// The highest cpuinfo_max_freq of any processor, in MHz; nullopt when no processor reports one (virtual machines).
std::optional<double> readMaxFrequencyMHz(const SystemRoots& roots);

// Number of processors in the kernel's "online" list ("0-3,6"); nullopt when the list is unreadable or malformed.
std::optional<int> readOnlineCpuCount(const SystemRoots& roots);
std::optional<int> parseCpuList(std::string_view text);
