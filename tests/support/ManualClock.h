#pragma once
// A clock that moves only when the test says so.

#include "Clock.h"

#include <atomic>
#include <chrono>

class ManualClock final : public Clock {
public:
    explicit ManualClock(Date start = Date::fromUnix(1'700'000'000)) : m_wallSeconds(start.secondsSinceReference()) {}

    Date wallNow() const override { return Date(m_wallSeconds.load()); }
    std::chrono::steady_clock::time_point steadyNow() const override
    {
        return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(m_steadyNanos.load()));
    }

    // Moves both clocks forward.
    void advance(std::chrono::duration<double> by)
    {
        m_wallSeconds = m_wallSeconds.load() + by.count();
        m_steadyNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(by).count();
    }
    // Steps the wall clock alone, as a user or NTP would; the steady clock keeps going its own way.
    void setWall(Date date) { m_wallSeconds = date.secondsSinceReference(); }

private:
    std::atomic<double> m_wallSeconds;
    std::atomic<std::int64_t> m_steadyNanos{1'000'000'000};
};
