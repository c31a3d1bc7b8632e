#pragma once
// Steps the thread's animations at a set pace instead of the display's refresh. Where the window is drawn on the
// processor every animation step is a repaint, and an animation of a few pixels or of a fading figure looks the
// same at 30 steps a second as at 60, for half the frames. Durations and curves stay: only the steps thin out.
// Installed for the thread it is made on while it lives. Main thread only.

#include "Clock.h"

#include <QAnimationDriver>

#include <chrono>
#include <cstdint>

class PacedAnimationDriver final : public QAnimationDriver {
public:
    PacedAnimationDriver(std::chrono::milliseconds step, const Clock& clock);
    ~PacedAnimationDriver() override;
    PacedAnimationDriver(const PacedAnimationDriver&) = delete;
    PacedAnimationDriver& operator=(const PacedAnimationDriver&) = delete;

    qint64 elapsed() const override;

protected:
    void start() override;
    void stop() override;

private:
    void scheduleStep(std::uint64_t run);

    std::chrono::milliseconds m_step;
    const Clock& m_clock;
    std::chrono::steady_clock::time_point m_startedAt;
    std::uint64_t m_run = 0;  // a stop ends the steps scheduled by the run before it
};
