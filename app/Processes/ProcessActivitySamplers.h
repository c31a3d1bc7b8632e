#pragma once
// Two short watches made before a program is proposed or closed as idle: the pids whose network traffic grew
// during a window (per-process byte counts of the nettop tool, taken twice) and the pids whose disk traffic grew
// (cumulative read and write counters of /proc/<pid>/io, taken at both ends). Each sampler holds one window between
// begin and finish and serialises its own calls; both block, so they run off the main thread.
//
// This system has no nettop: begin() finds no tool and returns false, and the callers count the network as not
// measured. The reading rules stay, for a tool that prints the same lines.

#include "Commands/CommandRunner.h"
#include "Proc/SystemRoots.h"
#include "ProcessScanner.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct NetworkActivityResult {
    PidSet activePIDs;
    bool measured = false;
    static NetworkActivityResult unavailable() { return {}; }
    friend bool operator==(const NetworkActivityResult&, const NetworkActivityResult&) = default;
};

class ProcessNetworkSampler {
public:
    using Block = std::map<std::int32_t, std::uint64_t>;  // pid -> bytes in + bytes out within one sample

    static constexpr std::uint64_t kCallerThreshold = 4096;
    static constexpr std::string_view kToolPath = "/usr/bin/nettop";

    ProcessNetworkSampler();  // this system's command runner
    explicit ProcessNetworkSampler(CommandRunner& runner);

    // Runs the tool over the whole window (an interval below 1 runs as 1) and keeps its output when it holds at
    // least two samples. False otherwise (no tool, failure, time-out after interval + 6 s): then call no finish.
    bool begin(int intervalSeconds);
    // The pids whose count grew by at least `threshold` from the first sample to the last; unavailable when no
    // output is kept or fewer than two samples hold data. Consumes the output.
    NetworkActivityResult finish(std::uint64_t threshold);

    // The tool's text, or nothing (failed start, time-out, exit status other than 0, no output, not UTF-8).
    static std::optional<std::string> runNettop(CommandRunner& runner, int intervalSeconds);
    static std::vector<std::string> nettopArguments(int intervalSeconds);
    static bool isHeaderLine(std::string_view line);
    static std::size_t blockCount(std::string_view text);
    static std::optional<std::pair<std::int32_t, std::uint64_t>> parseLine(std::string_view line);
    static std::vector<Block> parseBlocks(std::string_view text);

private:
    std::mutex m_mutex;
    CommandRunner& m_runner;
    std::optional<std::string> m_raw;  // guarded by m_mutex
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
