/*
 * Remembers the guard's yes or no per pid and process name in a shared state, and empties that
 * memory when a report unequal to the stored one arrives.
 */
#include "Security/Views/V5SecurityOwnerGuard.h"

#include "Security/PortKillGuard.h"

V5SecurityOwnerGuard::V5SecurityOwnerGuard(Ask ask) : m_state(std::make_shared<State>())
{
    m_state->ask =
        ask ? std::move(ask)
            : Ask([](std::int32_t pid, const QString& name) { return PortKillGuard::isKillable(pid, name); });
}

V5SecurityPresentation::Killable V5SecurityOwnerGuard::forReport(const PortsReport& report)
{
    if (!(report == m_state->report)) {
        m_state->report = report;
        m_state->answers.clear();
    }
    // Captures the shared state, not `this`, so the predicate outlives the guard.
    return [state = m_state](std::int32_t pid, const QString& name) {
        const QString key = QString::number(pid) + u'|' + name;
        const auto found = state->answers.constFind(key);
        if (found != state->answers.constEnd()) return *found;
        const bool answer = state->ask(pid, name);
        state->answers.insert(key, answer);
        return answer;
    };
}
