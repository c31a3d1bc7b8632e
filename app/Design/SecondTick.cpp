/*
 * Schedules one call at a time on the clock, each for the next whole wall second, and rearms from
 * within that call. Starting, stopping or changing clocks while running raises `m_generation`, and
 * a pending call that carries an older number does nothing.
 */
#include "SecondTick.h"

#include <algorithm>
#include <cmath>

void SecondTick::start()
{
    if (m_running) return;
    m_running = true;
    ++m_generation;
    arm();
}

void SecondTick::stop()
{
    m_running = false;
    ++m_generation;
}

void SecondTick::setClock(const Clock& clock)
{
    if (&clock == m_clock) return;
    m_clock = &clock;
    if (!m_running) return;
    ++m_generation;
    arm();
}

std::chrono::milliseconds SecondTick::untilNextSecond(const Clock& clock, std::chrono::milliseconds more)
{
    const double now = clock.wallNow().secondsSinceReference();
    // At 12.25 the wait is 750 ms; exactly on a second it is the full 1000. `more` is added after
    // the clamp, so the total may exceed a second.
    const auto delay = std::chrono::milliseconds(std::int64_t(std::ceil((std::floor(now) + 1 - now) * 1000)));
    return std::clamp(delay, std::chrono::milliseconds(1), std::chrono::milliseconds(1000)) + more;
}

void SecondTick::arm()
{
    const double now = m_clock->wallNow().secondsSinceReference();
    std::int64_t next = std::int64_t(std::floor(now)) + 1;
    // A timer due at 42 that runs at 41.998 would find 42 next again; it moves on to 43, and the
    // clamp holds the wait at 1000 ms.
    if (next == m_lastSecond) ++next;
    const auto delay = std::chrono::milliseconds(std::int64_t(std::ceil((double(next) - now) * 1000)));
    m_clock->callAfter(std::clamp(delay, std::chrono::milliseconds(1), std::chrono::milliseconds(1000)), this,
                       [this, generation = m_generation, next] {
                           if (generation != m_generation) return;
                           m_lastSecond = next;
                           // Armed before the signal, so a slot that calls `stop` also voids this
                           // new wait.
                           arm();
                           emit ticked();
                       });
}

#include "moc_SecondTick.cpp"
