#include "PacedAnimationDriver.h"

PacedAnimationDriver::PacedAnimationDriver(std::chrono::milliseconds step, const Clock& clock)
    : m_step(step), m_clock(clock), m_startedAt(clock.steadyNow())
{
    install();
}

PacedAnimationDriver::~PacedAnimationDriver() { uninstall(); }

qint64 PacedAnimationDriver::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.steadyNow() - m_startedAt).count();
}

void PacedAnimationDriver::start()
{
    m_startedAt = m_clock.steadyNow();
    QAnimationDriver::start();
    scheduleStep(++m_run);
}

void PacedAnimationDriver::stop()
{
    ++m_run;
    QAnimationDriver::stop();
}

void PacedAnimationDriver::scheduleStep(std::uint64_t run)
{
    // On the grid of steps since the start, so that late steps do not push the later ones back.
    const std::chrono::milliseconds intoStep(elapsed() % m_step.count());
    m_clock.callAfter(m_step - intoStep, this, [this, run] {
        if (run != m_run || !isRunning()) return;
        advance();
        // The animations may have ended in that step, which stops this run.
        if (run == m_run && isRunning()) scheduleStep(run);
    });
}
