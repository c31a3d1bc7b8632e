#pragma once
// The one way this system runs a command-line tool. Callers give an argv (never a shell string) and a time-out;
// the runner gives back both output streams and the exit status. Tests hand callers a replaying fake instead of
// the real runner, keyed by the argv the caller passed.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// Where a caller has no time-out of its own, a tool still never runs longer than this.
inline constexpr std::chrono::milliseconds kDefaultToolTimeout{10'000};

struct CommandResult {
    // The tool's exit code; 128 + N when signal N ended it; -1 when it did not start (missing or not executable,
    // refused launch, empty argv).
    int exitStatus = -1;
    std::string out;        // bytes as written; with OutputStreams::merged, both streams interleaved as written
    std::string err;        // empty with OutputStreams::merged
    bool timedOut = false;  // the time-out passed and the runner stopped the tool; `out` and `err` hold what came

    friend bool operator==(const CommandResult&, const CommandResult&) = default;
};

enum class OutputStreams {
    separate,  // standard output into `out`, standard error into `err`
    merged,    // one pipe for both, as a terminal would see them, into `out`
};

// Variables one call adds to the environment the tool inherits from us: (name, value) pairs, a name we already
// have taking the given value.
using EnvironmentAdditions = std::vector<std::pair<std::string, std::string>>;

class CommandRunner {
public:
    virtual ~CommandRunner() = default;

    // Runs argv[0] with the arguments argv[1...] exactly as given: no shell, no quoting, no expansion. Blocks the
    // calling thread until the tool has ended or been stopped: call from worker threads only. The tool's standard
    // input is empty. Thread-safe: every call owns its child.
    virtual CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                              OutputStreams streams) = 0;

    // The same, the tool's environment being ours plus `environment`. A runner that starts no real tool (a
    // replaying stand-in) may leave the additions aside: this default does.
    virtual CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                              OutputStreams streams, const EnvironmentAdditions& environment)
    {
        (void)environment;
        return run(argv, timeout, streams);
    }

    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout = kDefaultToolTimeout)
    {
        return run(argv, timeout, OutputStreams::separate);
    }
};
