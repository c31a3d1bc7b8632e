#pragma once
// A clock that moves only when the test says so. Its timers fire when a move reaches their time: each due
// callback is posted to its context's thread in the order of their times, and runs when that thread next
// processes its events.

#include "Clock.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

class ManualClock final : public Clock {
public:
    explicit ManualClock(Date start = Date::fromUnix(1'700'000'000)) : m_wallSeconds(start.secondsSinceReference()) {}

    Date wallNow() const override { return Date(m_wallSeconds.load()); }
    std::chrono::steady_clock::time_point steadyNow() const override
    {
        return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(m_steadyNanos.load()));
    }

    void callAfter(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) const override
    {
        {
            std::scoped_lock lock(m_timersMutex);
            const std::int64_t due = m_steadyNanos.load() + std::chrono::nanoseconds(delay).count();
            m_timers.push_back({due, m_nextTimerOrder++, QPointer<QObject>(context), std::move(fire)});
        }
        postDue();
    }

    // Moves both clocks forward.
    void advance(std::chrono::duration<double> by)
    {
        m_wallSeconds = m_wallSeconds.load() + by.count();
        m_steadyNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(by).count();
        postDue();
    }
    // Steps the wall clock alone, as a user or NTP would; the steady clock keeps going its own way.
    void setWall(Date date) { m_wallSeconds = date.secondsSinceReference(); }

    // Timers armed and not yet due.
    std::size_t pendingTimers() const
    {
        std::scoped_lock lock(m_timersMutex);
        return m_timers.size();
    }

private:
    struct Timer {
        std::int64_t dueNanos;
        std::uint64_t order;
        QPointer<QObject> context;
        std::function<void()> fire;
    };

    void postDue() const
    {
        std::vector<Timer> due;
        {
            std::scoped_lock lock(m_timersMutex);
            const std::int64_t now = m_steadyNanos.load();
            const auto firstLater = std::stable_partition(m_timers.begin(), m_timers.end(),
                                                          [now](const Timer& t) { return t.dueNanos <= now; });
            due.assign(std::make_move_iterator(m_timers.begin()), std::make_move_iterator(firstLater));
            m_timers.erase(m_timers.begin(), firstLater);
        }
        std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
            return a.dueNanos != b.dueNanos ? a.dueNanos < b.dueNanos : a.order < b.order;
        });
        for (Timer& timer : due)
            if (timer.context)
                QMetaObject::invokeMethod(timer.context.data(), std::move(timer.fire), Qt::QueuedConnection);
    }

    std::atomic<double> m_wallSeconds;
    std::atomic<std::int64_t> m_steadyNanos{1'000'000'000};
    mutable std::mutex m_timersMutex;
    mutable std::vector<Timer> m_timers;
    mutable std::uint64_t m_nextTimerOrder = 0;
};
