#pragma once
// Two short watches made before a program is proposed or closed as idle: the pids whose network traffic grew
// during a window and the pids whose disk traffic grew (cumulative read and write counters of /proc/<pid>/io, taken
// at both ends). Each sampler holds one window between begin and finish and serialises its own calls; both block,
// so they run off the main thread.
//
// The network on this system: the kernel's byte counters of each TCP socket (tcp_info's bytes received and bytes
// acked, over inet_diag) read at both ends of the window, each socket's growth going to the processes that hold it
// (/proc/<pid>/fd). A process holding a socket that keeps no counter (UDP) or one that closed during the window
// cannot be judged idle and counts as active. The per-process byte counts of the nettop tool, taken twice, stay as
// the other way to measure, for a tool that prints the same lines.

#include "Commands/CommandRunner.h"
#include "Proc/SystemRoots.h"
#include "RunningProcesses/ProcessScanner.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct NetworkActivityResult {
    PidSet activePIDs;
    bool measured = false;
    static NetworkActivityResult unavailable() { return {}; }
    friend bool operator==(const NetworkActivityResult&, const NetworkActivityResult&) = default;
};

// One reading of the kernel's counters: every socket's count (none for one that keeps none) and who holds it.
struct SocketCountsReading {
    std::unordered_map<std::uint64_t, std::optional<std::uint64_t>> bytes;  // by socket inode
    std::unordered_map<std::uint64_t, std::vector<std::int32_t>> holders;   // by socket inode
};

// Where the kernel's counters come from and how the window is waited; the machine's by default.
struct KernelSocketCounters {
    std::function<std::optional<SocketCountsReading>()> read;  // nothing: no counters
    std::function<void(std::chrono::milliseconds)> wait;

    static KernelSocketCounters ofThisMachine();
};

class ProcessNetworkSampler {
public:
    using Block = std::map<std::int32_t, std::uint64_t>;  // pid -> bytes in + bytes out within one sample

    static constexpr std::uint64_t kCallerThreshold = 4096;
    static constexpr std::string_view kToolPath = "/usr/bin/nettop";

    ProcessNetworkSampler();  // this system: the kernel's counters
    explicit ProcessNetworkSampler(KernelSocketCounters counters);
    explicit ProcessNetworkSampler(CommandRunner& runner);  // the tool

    // Measures over the whole window (an interval below 1 runs as 1) and keeps the two readings, or the tool's
    // output when it holds at least two samples. False otherwise (no counters or no tool, failure, time-out after
    // interval + 6 s): then call no finish.
    bool begin(int intervalSeconds);
    // The pids whose count grew by at least `threshold` from the first reading to the last, with those that cannot
    // be judged by counters; unavailable when nothing usable is kept. Consumes the window.
    NetworkActivityResult finish(std::uint64_t threshold);

    // The pids the growth of the sockets they hold between two readings makes active: at least `threshold` bytes
    // over all their sockets, a socket without counters, or a socket of the first reading gone in the second (it
    // closed, and what it carried last is not known). A socket that appeared counts from 0.
    static PidSet activeBetween(const SocketCountsReading& first, const SocketCountsReading& last,
                                std::uint64_t threshold);

    // The tool's text, or nothing (failed start, time-out, exit status other than 0, no output, not UTF-8).
    static std::optional<std::string> runNettop(CommandRunner& runner, int intervalSeconds);
    static std::vector<std::string> nettopArguments(int intervalSeconds);
    static bool isHeaderLine(std::string_view line);
    static std::size_t blockCount(std::string_view text);
    static std::optional<std::pair<std::int32_t, std::uint64_t>> parseLine(std::string_view line);
    static std::vector<Block> parseBlocks(std::string_view text);

private:
    std::mutex m_mutex;
    CommandRunner* m_runner = nullptr;                                              // the tool, when measured that way
    KernelSocketCounters m_counters;                                                // otherwise
    std::optional<std::string> m_raw;                                               // guarded by m_mutex
    std::optional<std::pair<SocketCountsReading, SocketCountsReading>> m_readings;  // guarded by m_mutex
};

class ProcessDiskSampler {
public:
    static constexpr std::uint64_t kCallerThreshold = 65'536;

    explicit ProcessDiskSampler(SystemRoots roots = {});

    void begin(const std::vector<std::int32_t>& pids);
    // The pids whose bytes read plus written grew by at least `threshold` since begin; empty without begin.
    PidSet finish(const std::vector<std::int32_t>& pids, std::uint64_t threshold);

    // Per pid of at least 1: read_bytes + write_bytes of <proc>/<pid>/io since the process started. Pids whose
    // counters cannot be read (ended, another user's) are left out.
    static std::map<std::int32_t, std::uint64_t> sample(const std::vector<std::int32_t>& pids,
                                                        const SystemRoots& roots);
    // read_bytes + write_bytes of an io file's text; nothing when either line is missing.
    static std::optional<std::uint64_t> parseIo(std::string_view text);

private:
    std::mutex m_mutex;
    SystemRoots m_roots;
    std::optional<std::map<std::int32_t, std::uint64_t>> m_first;  // guarded by m_mutex
};
