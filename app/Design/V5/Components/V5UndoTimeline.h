#pragma once
// The owner's side of an undo banner: arms a delayed gesture, redraws the seconds left on every whole second
// since arming, and ends it exactly once, either cancelled by the user or committed at expiry. Reads the steady
// clock it is given, so tests step time and call tick(). Main thread only.

#include "Clock.h"
#include "V5UndoBanner.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <optional>

class V5UndoTimeline : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 secondsRemaining READ secondsRemaining NOTIFY secondsRemainingChanged)
    Q_PROPERTY(bool isPending READ isPending NOTIFY isPendingChanged)

public:
    explicit V5UndoTimeline(const Clock& clock, std::chrono::seconds delay = V5UndoCountdown::kDefaultDelay,
                            QObject* parent = nullptr);

    std::int64_t secondsRemaining() const { return m_secondsRemaining; }
    bool isPending() const { return m_countdown.has_value(); }

    // Starts a gesture now. False, changing nothing, while another one is pending.
    bool arm();
    // Stops the pending gesture before it commits and emits cancelled() once. At or after expiry it is too late:
    // the gesture commits instead. No effect when nothing is pending.
    Q_INVOKABLE void cancel();
    // Reads the clock: updates the seconds left and commits at expiry. The timer calls it on every whole second.
    void tick();

signals:
    void secondsRemainingChanged();
    void isPendingChanged();
    void committed();
    void cancelled();

private:
    void scheduleNextTick();
    void finish();

    const Clock& m_clock;
    std::chrono::seconds m_delay;
    std::optional<V5UndoCountdown> m_countdown;
    std::chrono::steady_clock::time_point m_armedAt;
    std::int64_t m_secondsRemaining = 0;
    QTimer m_timer;
};
