/*
 * Answers commands from stored replies instead of starting processes. A reply is found by its
 * whole argv, then shaped by the caller's time-out and stream mode. One mutex guards both the
 * replies and the recorded calls.
 */
#include "FakeCommandRunner.h"

#include <csignal>
#include <fstream>
#include <sstream>

void FakeCommandRunner::reply(std::vector<std::string> argv, Reply reply)
{
    const std::scoped_lock lock(m_mutex);
    m_replies[std::move(argv)] = std::move(reply);
}

void FakeCommandRunner::reply(std::vector<std::string> argv, std::string out, int exitStatus)
{
    // Takes no lock here: the overload it calls locks the mutex, which is not recursive.
    reply(std::move(argv), Reply{.out = std::move(out), .exitStatus = exitStatus});
}

CommandResult FakeCommandRunner::run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                                     OutputStreams streams)
{
    return run(argv, timeout, streams, {});
}

CommandResult FakeCommandRunner::run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                                     OutputStreams streams, const EnvironmentAdditions& environment)
{
    const std::scoped_lock lock(m_mutex);
    // Recorded before the lookup, so calls without a reply or timed out are listed too.
    m_calls.push_back(Call{argv, timeout, streams, environment});
    const auto found = m_replies.find(argv);
    if (found == m_replies.end()) return CommandResult{};
    const Reply& reply = found->second;
    // A reply of exactly the time-out still succeeds: with 100 ms allowed, 100 passes and 101
    // returns status 137.
    if (reply.duration > timeout) return CommandResult{.exitStatus = 128 + SIGKILL, .timedOut = true};
    if (streams == OutputStreams::merged)
        return CommandResult{.exitStatus = reply.exitStatus, .out = reply.out + reply.err};
    return CommandResult{.exitStatus = reply.exitStatus, .out = reply.out, .err = reply.err};
}

std::vector<FakeCommandRunner::Call> FakeCommandRunner::calls() const
{
    const std::scoped_lock lock(m_mutex);
    return m_calls;
}

std::string FakeCommandRunner::fixture(const std::filesystem::path& relative)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream file(std::filesystem::path(ORVANEL_FIXTURES_DIR) / relative, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}
