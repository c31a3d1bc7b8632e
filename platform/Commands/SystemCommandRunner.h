#pragma once
// The runner the security audit is given: a path and its arguments in; the text of both output streams,
// interleaved as written, and the exit status out. It runs over the shared command runner, so it never uses a
// shell and, although the audit sets no time-out of its own, a tool that hangs is stopped after
// kDefaultToolTimeout (10 s) instead of blocking the audit's worker for good. A stopped tool answered nothing, so
// such a run reports as a tool that never started (empty text, -1): a probe then says "unknown" rather than read a
// partial text or a signal's status as an answer.

#include "Commands/CommandRunner.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

struct CommandOutput {
    QString text;              // both streams as written; empty when they are not valid UTF-8 or nothing started
    std::int32_t status = -1;  // the tool's exit status; -1 when the launch failed

    friend bool operator==(const CommandOutput&, const CommandOutput&) = default;
};

// What the audit's probes call; tests give them a scripted one.
class SecurityCommandRunning {
public:
    virtual ~SecurityCommandRunning() = default;
    // `path`: the executable's full path; `arguments` exclude the program name. Blocks until the tool has ended;
    // worker threads only. Never throws.
    virtual CommandOutput run(const std::string& path, const std::vector<std::string>& arguments) const = 0;
};

class SystemCommandRunner final : public SecurityCommandRunning {
public:
    SystemCommandRunner();  // over systemCommandRunner()
    // `runner` outlives this value; `timeout` bounds every call.
    explicit SystemCommandRunner(CommandRunner& runner, std::chrono::milliseconds timeout = kDefaultToolTimeout);

    CommandOutput run(const std::string& path, const std::vector<std::string>& arguments) const override;

private:
    CommandRunner* m_runner;
    std::chrono::milliseconds m_timeout;
};
