/*
 * Runs posted blocks and repeating timers one at a time on a single worker thread. Posting,
 * scheduling, cancelling and stopping change shared state under one mutex, and run() looks at that
 * state afresh after each block or wake-up. Waiting blocks go before due timers, so a timer fires
 * only once the block list is empty.
 */
#include "SerialQueue.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

SerialQueue::SerialQueue(std::string label, int nice) : m_label(std::move(label))
{
    // Started in the body, when the members run() uses are already built.
    m_thread = std::thread([this, nice] { run(nice); });
}

SerialQueue::~SerialQueue()
{
    {
        std::scoped_lock lock(m_mutex);
        m_stopping = true;
        m_blocks.clear();
        m_timers.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void SerialQueue::async(std::function<void()> block)
{
    {
        std::scoped_lock lock(m_mutex);
        if (m_stopping) return;
        m_blocks.push_back(std::move(block));
    }
    m_wake.notify_one();
}

std::uint64_t SerialQueue::scheduleRepeating(Duration firstDelay, Duration interval, std::function<void()> block)
{
    std::uint64_t id = 0;
    {
        std::scoped_lock lock(m_mutex);
        id = m_nextTimerId++;
        m_timers.emplace(id, Timer{std::chrono::steady_clock::now() + firstDelay, interval, std::move(block)});
    }
    m_wake.notify_one();
    return id;
}

void SerialQueue::cancel(std::uint64_t timerId)
{
    std::scoped_lock lock(m_mutex);
    // No wake-up is needed: the worker at worst wakes at the old time and looks again. A fire
    // already copied out by run() still happens.
    m_timers.erase(timerId);
}

void SerialQueue::drain()
{
    std::mutex doneMutex;
    std::condition_variable doneWake;
    bool done = false;
    async([&] {
        std::scoped_lock lock(doneMutex);
        done = true;
        doneWake.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneWake.wait(lock, [&] { return done || m_stopping; });
}

SerialQueue::TimePoint SerialQueue::nextFire(TimePoint scheduled, Duration interval, TimePoint now)
{
    TimePoint next = scheduled + interval;
    if (next <= now && interval > Duration::zero()) {
        // With scheduled 0, interval 10 and now 35, next is 10, missed is 25 / 10 + 1 = 3, and the
        // result is 40. The interval check above prevents a division by zero.
        const auto missed = (now - next) / interval + 1;
        next += missed * interval;
    }
    return next;
}

void SerialQueue::run(int nice)
{
    if (nice != 0) ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), nice);
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_blocks.empty()) {
            auto block = std::move(m_blocks.front());
            m_blocks.pop_front();
            // Unlocked so the block can itself post, schedule or cancel here without deadlock.
            lock.unlock();
            block();
            lock.lock();
            continue;
        }
        auto earliest = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (earliest == m_timers.end() || it->second.due < earliest->second.due) earliest = it;
        if (earliest == m_timers.end()) {
            m_wake.wait(lock);
            continue;
        }
        const TimePoint now = std::chrono::steady_clock::now();
        if (earliest->second.due > now) {
            // A copy: cancel() and the destructor erase the node while this thread waits.
            const TimePoint due = earliest->second.due;
            m_wake.wait_until(lock, due);
            continue;
        }
        Timer& timer = earliest->second;
        // Moved on before unlocking, since the reference may dangle once cancel() can run.
        timer.due = nextFire(timer.due, timer.interval, now);
        auto block = timer.block;  // a copy: the timer may be cancelled while it runs
        lock.unlock();
        block();
        lock.lock();
    }
}
