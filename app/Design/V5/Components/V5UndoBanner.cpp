/*
 * Words the banner for the eye and for accessibility, and measures the undo window from a start
 * time read at construction. cancel() can win only before expiry, claimRun() only at or after it.
 * Each sets its own flag and checks both first, so a gesture ends one way, once.
 */
#include "V5UndoBanner.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

QString V5UndoBanner::undoLabel() { return u"Annuler"_s; }

QString V5UndoBanner::countdownText() const { return QString::number(secondsRemaining) + u" s"_s; }

QString V5UndoBanner::accessibilityLabel() const
{
    // Plural whatever the number, as shipped.
    return message + u". Annulation possible pendant "_s + QString::number(secondsRemaining) + u" secondes."_s;
}

V5UndoCountdown::V5UndoCountdown(const Clock& clock, std::chrono::seconds delay)
    : m_clock(clock), m_armedAt(clock.steadyNow()), m_delay(delay)
{}

std::chrono::steady_clock::duration V5UndoCountdown::elapsed() const
{
    // A clock reading earlier than the start counts as no time elapsed.
    return std::max(m_clock.steadyNow() - m_armedAt, std::chrono::steady_clock::duration::zero());
}

std::int64_t V5UndoCountdown::secondsRemaining() const
{
    // The cast drops the fraction: with a 5 s delay, 4.2 s elapsed counts as 4 and leaves 1.
    const auto wholeSeconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed());
    return std::max<std::int64_t>(0, (m_delay - wholeSeconds).count());
}

bool V5UndoCountdown::isExpired() const { return elapsed() >= m_delay; }

bool V5UndoCountdown::cancel()
{
    if (m_isCancelled || m_hasRun || isExpired()) return false;
    m_isCancelled = true;
    return true;
}

bool V5UndoCountdown::claimRun()
{
    if (m_isCancelled || m_hasRun || !isExpired()) return false;
    m_hasRun = true;
    return true;
}

V5UndoBanner V5UndoCountdown::banner(QString message) const
{
    return {.message = std::move(message), .secondsRemaining = secondsRemaining()};
}
