#pragma once
// Drives every Qt animation of the thread from a clock the test advances, so no view test waits on real time.
//
// Qt's animation timer mixes real time into the animations whenever its driver is not running: it stops the driver
// when only pauses are left (and times them with a real timer), and it measures the first step after a restart from
// the wall clock. A held animation of no duration keeps this driver running from install to uninstall, so every
// animation, pauses included, moves by exactly the steps the test takes, whatever ran before and however loaded the
// machine is.

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QCoreApplication>

class SteppedAnimations final : public QAnimationDriver {
public:
    SteppedAnimations()
    {
        // The queued stops of the animations an earlier test destroyed finish first, on Qt's own driver.
        deliverQueuedCalls();
        install();
        m_hold.start();
        deliverQueuedCalls();
        // Animations still running from before count from now on: a first tick catches the timer up with this clock.
        advance();
    }
    ~SteppedAnimations() override
    {
        m_hold.stop();
        deliverQueuedCalls();
        uninstall();
    }
    SteppedAnimations(const SteppedAnimations&) = delete;
    SteppedAnimations& operator=(const SteppedAnimations&) = delete;

    // A QML animation starts through two posted calls (its timer, then the thread's): deliver them, then move
    // the clock.
    void step(qint64 milliseconds)
    {
        deliverQueuedCalls();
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
    // An animation that runs until it is stopped and changes nothing.
    class Hold final : public QAbstractAnimation {
    public:
        int duration() const override { return -1; }

    protected:
        void updateCurrentTime(int) override {}
    };

    static void deliverQueuedCalls()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
    }

    qint64 m_elapsed = 0;
    Hold m_hold;
};
