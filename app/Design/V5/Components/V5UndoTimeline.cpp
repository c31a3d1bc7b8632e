#include "V5UndoTimeline.h"

#include <algorithm>

using namespace std::chrono_literals;

V5UndoTimeline::V5UndoTimeline(const Clock& clock, std::chrono::seconds delay, QObject* parent)
    : QObject(parent), m_clock(clock), m_delay(delay)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &V5UndoTimeline::tick);
}

bool V5UndoTimeline::arm()
{
    if (m_countdown) return false;
    m_countdown.emplace(m_clock, m_delay);
    m_armedAt = m_clock.steadyNow();
    emit isPendingChanged();
    tick();
    return true;
}

void V5UndoTimeline::cancel()
{
    if (!m_countdown) return;
    if (!m_countdown->cancel()) {
        tick();  // too late: the gesture is due, so it commits now rather than at the next tick
        return;
    }
    finish();
    emit cancelled();
}

void V5UndoTimeline::tick()
{
    if (!m_countdown) return;
    if (const std::int64_t seconds = m_countdown->secondsRemaining(); seconds != m_secondsRemaining) {
        m_secondsRemaining = seconds;
        emit secondsRemainingChanged();
    }
    if (m_countdown->claimRun()) {
        finish();
        emit committed();
        return;
    }
    scheduleNextTick();
}

void V5UndoTimeline::scheduleNextTick()
{
    // Wake on the next whole second since arming, so the banner steps in time with the countdown.
    const auto elapsed = m_clock.steadyNow() - m_armedAt;
    const auto next = std::chrono::duration_cast<std::chrono::seconds>(elapsed) + 1s;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - elapsed);
    m_timer.start(std::max(wait, 1ms));
}

void V5UndoTimeline::finish()
{
    m_timer.stop();
    m_countdown.reset();
    emit isPendingChanged();
}
