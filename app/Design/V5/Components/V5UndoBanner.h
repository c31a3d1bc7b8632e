#pragma once
// The banner announcing a delayed gesture, and the countdown its owner keeps: the banner shows the seconds it is
// given and counts nothing; the countdown reads the steady clock, so a wall-clock step never shortens the window.

#include "Clock.h"

#include <QString>

#include <chrono>
#include <cstdint>

struct V5UndoBanner {
    QString message;
    std::int64_t secondsRemaining = 0;  // shown unchanged, even when negative

    static QString undoLabel();          // "Annuler"
    QString countdownText() const;       // "5 s"
    QString accessibilityLabel() const;  // "<message>. Annulation possible pendant 5 secondes."

    friend bool operator==(const V5UndoBanner&, const V5UndoBanner&) = default;
};

// A gesture armed now that runs after the delay unless cancelled first. Exactly one of "cancelled" and "ran" can
// happen: the owner asks claimRun() on each redraw and runs the gesture the one time it answers true.
class V5UndoCountdown {
public:
    static constexpr std::chrono::seconds kDefaultDelay{5};

    explicit V5UndoCountdown(const Clock& clock, std::chrono::seconds delay = kDefaultDelay);

    // The delay minus the whole seconds elapsed (fraction dropped), never below 0.
    std::int64_t secondsRemaining() const;
    bool isExpired() const;  // the delay has fully elapsed
    bool isCancelled() const { return m_isCancelled; }
    bool hasRun() const { return m_hasRun; }

    // True when this call stopped the gesture: before expiry, not yet cancelled, not yet run.
    bool cancel();
    // True once: the first call at or after expiry, unless cancelled before.
    bool claimRun();
    V5UndoBanner banner(QString message) const;

private:
    std::chrono::steady_clock::duration elapsed() const;

    const Clock& m_clock;
    std::chrono::steady_clock::time_point m_armedAt;
    std::chrono::seconds m_delay;
    bool m_isCancelled = false;
    bool m_hasRun = false;
};
