#pragma once
// A command runner that replays fixture outputs keyed by argv, exactly as the caller passes it. An argv with no
// reply behaves as a tool that is not installed (status -1). Every call is recorded with its time-out, so tests
// can check which tools ran and how long they were allowed. Thread-safe.

#include "Commands/CommandRunner.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class FakeCommandRunner final : public CommandRunner {
public:
    struct Reply {
        std::string out;
        std::string err;
        int exitStatus = 0;
        // How long the tool would run: a reply slower than the caller's time-out comes back timed out, with
        // status 128 + SIGKILL and no output, as the real runner reports a tool it had to stop.
        std::chrono::milliseconds duration{0};
    };
    struct Call {
        std::vector<std::string> argv;
        std::chrono::milliseconds timeout;
        OutputStreams streams;
        EnvironmentAdditions environment;  // what the caller added to the tool's environment
    };

    void reply(std::vector<std::string> argv, Reply reply);
    void reply(std::vector<std::string> argv, std::string out, int exitStatus = 0);

    using CommandRunner::run;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                      OutputStreams streams) override;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout, OutputStreams streams,
                      const EnvironmentAdditions& environment) override;

    std::vector<Call> calls() const;

    // The contents of a fixture file under tests/fixtures.
    static std::string fixture(const std::filesystem::path& relative);

private:
    mutable std::mutex m_mutex;
    std::map<std::vector<std::string>, Reply> m_replies;
    std::vector<Call> m_calls;
};
