#pragma once
// Scripted readings for the security scan: each probe answers the value the test set, records its call, and can be
// held inside the call until the test lets it go, so a test can act while a step is in progress. Thread-safe: the
// scan's worker calls it while the test thread sets, holds and waits.

#include "Security/SecurityLumenoViewModel.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class FakeSecurityScanProbes final : public SecurityScanProbes {
public:
    struct Answers {
        std::vector<HygieneCheck> checks;
        PrivacyTCCLedger::Ledger ledger = PrivacyTCCLedger::Ledger::unreadable();
        IntegrityReport integrity = IntegrityReport::empty();
        QuarantineSweep sweep;
        VectorsReport vectors = VectorsReport::empty();
        PortsReport ports = PortsReport::empty();
    };

    void answer(Answers answers)
    {
        std::scoped_lock lock(m_mutex);
        m_answers = std::move(answers);
    }

    // The next call of `probe` ("protections", "privacy", ...) waits inside the probe until release().
    void hold(const std::string& probe)
    {
        std::scoped_lock lock(m_mutex);
        m_held = probe;
        m_entered = false;
    }
    // Blocks the test until the held probe has been entered.
    void waitUntilHeld()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void release()
    {
        std::scoped_lock lock(m_mutex);
        m_held.clear();
        m_changed.notify_all();
    }

    // Probe names in call order.
    std::vector<std::string> calls() const
    {
        std::scoped_lock lock(m_mutex);
        return m_calls;
    }
    std::vector<std::filesystem::path> downloadRoots() const
    {
        std::scoped_lock lock(m_mutex);
        return m_roots;
    }
    std::map<std::string, int> limits() const
    {
        std::scoped_lock lock(m_mutex);
        return m_limits;
    }
    const SecurityCommandRunning* lastRunner() const
    {
        std::scoped_lock lock(m_mutex);
        return m_runner;
    }

    std::vector<HygieneCheck> protections(const SecurityCommandRunning& runner) override
    {
        std::unique_lock lock = enter("protections");
        m_runner = &runner;
        return m_answers.checks;
    }
    PrivacyTCCLedger::Ledger privacy() override
    {
        std::unique_lock lock = enter("privacy");
        return m_answers.ledger;
    }
    IntegrityReport integrity(int downloadLimit) override
    {
        std::unique_lock lock = enter("integrity");
        m_limits["integrity"] = downloadLimit;
        return m_answers.integrity;
    }
    QuarantineSweep downloads(const std::vector<std::filesystem::path>& roots, int limit) override
    {
        std::unique_lock lock = enter("downloads");
        m_roots = roots;
        m_limits["downloads"] = limit;
        return m_answers.sweep;
    }
    VectorsReport vectors(const SecurityCommandRunning& runner) override
    {
        std::unique_lock lock = enter("vectors");
        m_runner = &runner;
        return m_answers.vectors;
    }
    PortsReport ports() override
    {
        std::unique_lock lock = enter("ports");
        return m_answers.ports;
    }

private:
    std::unique_lock<std::mutex> enter(const std::string& probe)
    {
        std::unique_lock lock(m_mutex);
        m_calls.push_back(probe);
        if (m_held == probe) {
            m_entered = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this, &probe] { return m_held != probe; });
        }
        return lock;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Answers m_answers;
    std::string m_held;
    bool m_entered = false;
    std::vector<std::string> m_calls;
    std::vector<std::filesystem::path> m_roots;
    std::map<std::string, int> m_limits;
    const SecurityCommandRunning* m_runner = nullptr;
};
