#pragma once
// What the network page's tests share: lsof's argv and small outputs, and blocking work held until the test runs it.

#include <QCoreApplication>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace network_test {

inline const std::vector<std::string> kLsofArgv{"/usr/sbin/lsof", "-i", "-nP", "-F", "pcPn"};

inline constexpr const char* kTwoSockets = "p123\ncSafari\nPTCP\nn192.168.1.20:50000->17.253.144.10:443\n"
                                           "p456\nccurl\nn192.168.1.20:50001->93.184.216.34:80\n";
inline constexpr const char* kOneSocket = "p789\ncthunderbird\nPTCP\nn192.168.1.20:50002->10.0.0.7:993\n";

// Blocking work queued until the test runs it; each job then posts its result to the main thread.
class HeldBackground {
public:
    std::function<void(std::function<void()>)> executor()
    {
        return [this](std::function<void()> job) { m_jobs.push_back(std::move(job)); };
    }
    std::size_t pending() const { return m_jobs.size(); }
    // Runs the job queued `index`-th among those still held, and delivers what it posted.
    void run(std::size_t index)
    {
        std::function<void()> job = std::move(m_jobs.at(index));
        m_jobs.erase(m_jobs.begin() + static_cast<std::ptrdiff_t>(index));
        job();
        QCoreApplication::processEvents();
    }
    void runAll()
    {
        while (!m_jobs.empty()) run(0);
    }

private:
    std::deque<std::function<void()>> m_jobs;
};

}  // namespace network_test
