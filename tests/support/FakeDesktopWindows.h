#pragma once
// The session's windows for tests: which pid owns the active window, which pids own windows and selections, and every
// close or activation request asked, by the pids it was asked for. Thread-safe.

#include "Desktop/DesktopWindows.h"

#include <map>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

class FakeDesktopWindows final : public DesktopWindows {
public:
    void setActive(std::optional<std::int32_t> pid)
    {
        std::scoped_lock lock(m_mutex);
        m_active = pid;
    }
    void addWindow(std::int32_t pid)
    {
        std::scoped_lock lock(m_mutex);
        ++m_windows[pid];
    }
    void addSelectionOwner(std::int32_t pid)
    {
        std::scoped_lock lock(m_mutex);
        m_selectionOwners.insert(pid);
    }
    // The pids of each request that reached at least one window, in order.
    std::vector<std::unordered_set<std::int32_t>> closeRequests() const
    {
        std::scoped_lock lock(m_mutex);
        return m_requests;
    }

    // The pids of each activation request that reached a window, in order.
    std::vector<std::unordered_set<std::int32_t>> activationRequests() const
    {
        std::scoped_lock lock(m_mutex);
        return m_activations;
    }

    std::optional<std::int32_t> activeWindowPid() override
    {
        std::scoped_lock lock(m_mutex);
        return m_active;
    }
    int requestCloseOfWindows(const std::unordered_set<std::int32_t>& pids) override
    {
        std::scoped_lock lock(m_mutex);
        int sent = 0;
        for (const std::int32_t pid : pids)
            if (const auto found = m_windows.find(pid); found != m_windows.end()) sent += found->second;
        if (sent > 0) m_requests.push_back(pids);
        return sent;
    }

    bool requestActivationOfWindow(const std::unordered_set<std::int32_t>& pids) override
    {
        std::scoped_lock lock(m_mutex);
        for (const std::int32_t pid : pids)
            if (m_windows.contains(pid)) {
                m_activations.push_back(pids);
                return true;
            }
        return false;
    }

    std::unordered_set<std::int32_t> windowOwnerPids() override
    {
        std::scoped_lock lock(m_mutex);
        std::unordered_set<std::int32_t> pids;
        for (const auto& [pid, count] : m_windows) pids.insert(pid);
        return pids;
    }
    std::unordered_set<std::int32_t> selectionOwnerPids() override
    {
        std::scoped_lock lock(m_mutex);
        return m_selectionOwners;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_set<std::int32_t> m_selectionOwners;
    std::optional<std::int32_t> m_active;
    std::map<std::int32_t, int> m_windows;
    std::vector<std::unordered_set<std::int32_t>> m_requests;
    std::vector<std::unordered_set<std::int32_t>> m_activations;
};
