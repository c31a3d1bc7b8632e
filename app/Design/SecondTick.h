#pragma once
// A tick on each whole second of the clock's wall time. Every shown figure that rides one (a page's clock, a sample
// held until the next tick) changes at the same instant as every other, so a window at rest draws one frame a
// second rather than one per source. Main thread.

#include "Clock.h"

#include <QObject>

#include <chrono>
#include <cstdint>

class SecondTick : public QObject {
    Q_OBJECT
public:
    explicit SecondTick(const Clock& clock, QObject* parent = nullptr) : QObject(parent), m_clock(&clock) {}
    // Ticks from the next whole second on; again while running does nothing.
    void start();
    void stop();
    bool isRunning() const { return m_running; }
    void setClock(const Clock& clock);
    // From now to the clock's next whole wall second (1...1000 ms), then `more`.
    static std::chrono::milliseconds untilNextSecond(const Clock& clock, std::chrono::milliseconds more = {});

signals:
    void ticked();

private:
    void arm();
    const Clock* m_clock;
    bool m_running = false;
    std::uint64_t m_generation = 0;  // a pending call of an earlier run is void
    std::int64_t m_lastSecond = 0;   // the whole second last ticked: a timer a little early never ticks it twice
};
