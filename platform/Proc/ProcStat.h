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

// The processors free to a program between two readings, among `among` (all: empty): those that other programs
// left idle at least `share` of the time that went by. The program's own time on a processor (`ownTicks`, by
// processor number) is time it had there, so it counts as idle. A processor shared by many short tasks leaves a new
// thread much of its time and counts; one that another program keeps busy does not, as a thread there waits for it
// at every turn. nullopt when no time went by.
std::optional<int> freeProcessors(const ProcStat& before, const ProcStat& after,
                                  const std::map<int, std::uint64_t>& ownTicks = {}, const std::vector<int>& among = {},
                                  double share = 0.25);

// freeProcessors() over `window` from now on this machine, this process's own threads' time counted where they ran;
// blocks for the window.
std::optional<int> readFreeProcessors(const SystemRoots& roots, std::chrono::milliseconds window,
                                      const std::vector<int>& among = {});

std::optional<LoadAverages> parseLoadAverages(std::string_view text);
std::optional<LoadAverages> readLoadAverages(const SystemRoots& roots);

// The highest cpuinfo_max_freq of any processor, in MHz; nullopt when no processor reports one (virtual machines).
std::optional<double> readMaxFrequencyMHz(const SystemRoots& roots);

// Number of processors in the kernel's "online" list ("0-3,6"); nullopt when the list is unreadable or malformed.
std::optional<int> readOnlineCpuCount(const SystemRoots& roots);
std::optional<int> parseCpuList(std::string_view text);
