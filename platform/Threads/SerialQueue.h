#pragma once
// A serial work queue on a thread of its own: blocks run one at a time in the order they were posted, and timers
// fire on the same thread between blocks. Timers keep a fixed cadence (each fire is scheduled from the previous
// schedule, not from when the previous block ended); fires missed while the queue was busy are not queued up.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class SerialQueue {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    // nice: added to the thread's scheduling niceness (utility work runs at 10).
    explicit SerialQueue(std::string label, int nice = 0);
    // Lets the running block finish; blocks not started are dropped.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return m_label; }
    void async(std::function<void()> block);
    // First fire after `firstDelay`, then every `interval`. Returns an id for cancel().
    std::uint64_t scheduleRepeating(Duration firstDelay, Duration interval, std::function<void()> block);
    void cancel(std::uint64_t timerId);
    bool isCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }
    // Waits until every block posted before the call has run. Never from the queue itself, never on a thread that
    // must stay responsive.
    void drain();

    // The next fire of a timer scheduled at `scheduled` that is due; skips whole intervals already past `now`.
    static TimePoint nextFire(TimePoint scheduled, Duration interval, TimePoint now);

private:
    struct Timer {
        TimePoint due;
        Duration interval;
        std::function<void()> block;
    };
    void run(int nice);

    std::string m_label;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_blocks;
    std::map<std::uint64_t, Timer> m_timers;
    std::uint64_t m_nextTimerId = 1;
    bool m_stopping = false;
    std::thread m_thread;
};
