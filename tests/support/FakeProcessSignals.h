#pragma once
// A signal layer for tests: it pins and signals for real only the processes the test started and allowed; every
// other pid (another user's process, a system daemon) is pinned by a stand-in that refuses SIGTERM with EPERM and
// never ends. A test may also make one of its own processes refuse. Every SIGTERM asked for is counted by pid.
// Thread-safe.

#include "Signals/ProcessSignals.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

class FakeProcessSignals final : public ProcessSignals {
public:
    // Signals to `pid` reach the real process.
    void allow(std::int32_t pid)
    {
        std::scoped_lock lock(m_mutex);
        m_allowed.insert(pid);
    }
    // SIGTERM to `pid` is refused (EPERM) and not sent, as for another user's process.
    void refuse(std::int32_t pid)
    {
        std::scoped_lock lock(m_mutex);
        m_refused.insert(pid);
    }
    // How many SIGTERMs were asked for `pid`, refused ones included.
    int terminations(std::int32_t pid) const
    {
        std::scoped_lock lock(m_mutex);
        const auto found = m_terminations.find(pid);
        return found == m_terminations.end() ? 0 : found->second;
    }
    // How many SIGKILLs were asked for `pid`.
    int kills(std::int32_t pid) const
    {
        std::scoped_lock lock(m_mutex);
        const auto found = m_kills.find(pid);
        return found == m_kills.end() ? 0 : found->second;
    }
    int totalTerminations() const
    {
        std::scoped_lock lock(m_mutex);
        int total = 0;
        for (const auto& [pid, count] : m_terminations) total += count;
        return total;
    }

    Result<std::unique_ptr<PinnedProcess>> pin(const ProcessIdentity& identity) override
    {
        bool allowed = false, refused = false;
        {
            std::scoped_lock lock(m_mutex);
            allowed = m_allowed.contains(identity.pid);
            refused = m_refused.contains(identity.pid) || !allowed;
        }
        std::unique_ptr<PinnedProcess> real;
        if (allowed) {
            Result<std::unique_ptr<PinnedProcess>> pinned = m_real.pin(identity);
            if (!pinned) return pinned.error();
            real = std::move(*std::move(pinned));
        }
        return std::unique_ptr<PinnedProcess>(std::make_unique<Pinned>(*this, identity.pid, std::move(real), refused));
    }

private:
    class Pinned final : public PinnedProcess {
    public:
        Pinned(FakeProcessSignals& owner, std::int32_t pid, std::unique_ptr<PinnedProcess> real, bool refuses)
            : m_owner(owner), m_pid(pid), m_real(std::move(real)), m_refuses(refuses)
        {}
        Result<void> terminate() override
        {
            {
                std::scoped_lock lock(m_owner.m_mutex);
                ++m_owner.m_terminations[m_pid];
            }
            if (m_refuses) return Error{ErrorCode::permissionDenied, EPERM, "fake refusal"};
            return m_real->terminate();
        }
        // A kill is refused like a SIGTERM; it reaches only the test's own processes.
        Result<void> kill() override
        {
            {
                std::scoped_lock lock(m_owner.m_mutex);
                ++m_owner.m_kills[m_pid];
            }
            if (m_refuses) return Error{ErrorCode::permissionDenied, EPERM, "fake refusal"};
            return m_real->kill();
        }
        bool hasEnded() const override { return m_real && m_real->hasEnded(); }
        // A stand-in never ends: it answers at once rather than block a test.
        bool waitForEnd(std::chrono::milliseconds timeout) const override
        {
            return m_real && m_real->waitForEnd(timeout);
        }

    private:
        FakeProcessSignals& m_owner;
        std::int32_t m_pid;
        std::unique_ptr<PinnedProcess> m_real;
        bool m_refuses;
    };

    mutable std::mutex m_mutex;
    std::set<std::int32_t> m_allowed;
    std::set<std::int32_t> m_refused;
    std::map<std::int32_t, int> m_terminations;
    std::map<std::int32_t, int> m_kills;
    PidFdSignals m_real;
};
