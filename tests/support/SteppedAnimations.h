#pragma once
// Drives every Qt animation of the thread from a clock the test advances, so no view test waits on real time.

#include <QAnimationDriver>
#include <QCoreApplication>

class SteppedAnimations final : public QAnimationDriver {
public:
    SteppedAnimations() { install(); }
    ~SteppedAnimations() override { uninstall(); }
    SteppedAnimations(const SteppedAnimations&) = delete;
    SteppedAnimations& operator=(const SteppedAnimations&) = delete;

    // A QML animation starts through two posted calls (its timer, then the thread's): deliver them, then move
    // the clock.
    void step(qint64 milliseconds)
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
        m_elapsed += milliseconds;
        advance();
    }
    qint64 elapsed() const override { return m_elapsed; }

protected:
    // Qt adds this clock to the time the driver started at: it counts from each start.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
};
