/*
 * Each incoming call is recorded first, under m_mutex, on the caller's thread. Calls with a reply
 * then hand a closure to schedule(), which puts it in m_queue or, for a held selector, in
 * m_heldAnswers. The worker in run() takes the queued closures one at a time and calls them with
 * the mutex released. The scripted values are looked up when a closure runs, not when the call
 * came in.
 */
#include "ScriptedAgentService.h"

using S = AgentSelector;

// The worker may enter run() at once. That works because m_worker is declared last in the class,
// so the mutex, the condition and the queues are already built.
ScriptedAgentService::ScriptedAgentService() : m_worker([this] { run(); }) {}

ScriptedAgentService::~ScriptedAgentService()
{
    {
        std::scoped_lock lock(m_mutex);
        m_stopping = true;
        m_blocked = false;
    }
    m_wake.notify_all();
    // Waits for an answer already running. Answers still queued or held are destroyed without
    // their reply being called.
    m_worker.join();
}

// Also counts for calls already made but not yet answered. Storing nullopt gives the same reply as
// never setting one.
void ScriptedAgentService::setBytesReply(AgentSelector selector, std::optional<std::string> bytes)
{
    std::scoped_lock lock(m_mutex);
    m_bytesReplies[selector] = std::move(bytes);
}

void ScriptedAgentService::setEraseReply(bool value)
{
    std::scoped_lock lock(m_mutex);
    m_eraseReply = value;
}

// Only calls scheduled from now on are held; an answer already in m_queue still goes out.
void ScriptedAgentService::hold(AgentSelector selector)
{
    std::scoped_lock lock(m_mutex);
    m_held.insert(selector);
}

void ScriptedAgentService::stopHolding(AgentSelector selector)
{
    std::scoped_lock lock(m_mutex);
    m_held.erase(selector);
}

void ScriptedAgentService::releaseHeld()
{
    {
        std::scoped_lock lock(m_mutex);
        // Held answers join behind those already queued. The selectors stay in m_held, so the next
        // call of one is held again until stopHolding().
        for (auto& answer : m_heldAnswers) m_queue.push_back(std::move(answer));
        m_heldAnswers.clear();
    }
    m_wake.notify_all();
}

void ScriptedAgentService::block()
{
    std::scoped_lock lock(m_mutex);
    // An answer already running is not interrupted; the worker sees the flag at its next wait. No
    // wake is needed, since this can only make its condition false.
    m_blocked = true;
}

void ScriptedAgentService::unblock()
{
    {
        std::scoped_lock lock(m_mutex);
        m_blocked = false;
    }
    m_wake.notify_all();
}

std::vector<ScriptedAgentService::Call> ScriptedAgentService::calls() const
{
    std::scoped_lock lock(m_mutex);
    // Returns a copy made under the lock, so the caller can walk through it while other threads go
    // on recording.
    return m_calls;
}

std::size_t ScriptedAgentService::callCount() const
{
    std::scoped_lock lock(m_mutex);
    return m_calls.size();
}

void ScriptedAgentService::record(AgentSelector selector, std::vector<WireValue> arguments)
{
    std::scoped_lock lock(m_mutex);
    m_calls.push_back(Call{selector, std::move(arguments)});
}

void ScriptedAgentService::schedule(AgentSelector selector, std::function<void()> answer)
{
    {
        std::scoped_lock lock(m_mutex);
        // Tested under the same lock that releaseHeld() takes, so an answer cannot slip into
        // m_heldAnswers halfway through a release.
        if (m_held.contains(selector)) {
            m_heldAnswers.push_back(std::move(answer));
            return;
        }
        m_queue.push_back(std::move(answer));
    }
    m_wake.notify_all();
}

void ScriptedAgentService::answerBytes(AgentSelector selector, BytesReply reply)
{
    schedule(selector, [this, selector, reply = std::move(reply)] {
        std::optional<std::string> bytes;
        {
            std::scoped_lock lock(m_mutex);
            // A selector without an entry leaves bytes empty, and the reply gets nullopt.
            if (const auto it = m_bytesReplies.find(selector); it != m_bytesReplies.end()) bytes = it->second;
        }
        reply(std::move(bytes));
    });
}

void ScriptedAgentService::run()
{
    for (;;) {
        std::function<void()> answer;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || (!m_blocked && !m_queue.empty()); });
            // Tested before the queue is touched: stopping also ends the wait when the queue is
            // empty.
            if (m_stopping) return;
            answer = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Called after the lock's scope ends: the closures from answerBytes() lock m_mutex
        // themselves and would deadlock otherwise.
        answer();
    }
}

void ScriptedAgentService::currentMetricsWithReply(BytesReply reply)
{
    // Recorded before the answer is scheduled, here and in the methods below, so whoever receives
    // a reply already finds its call in calls().
    record(S::currentMetrics, {});
    answerBytes(S::currentMetrics, std::move(reply));
}
void ScriptedAgentService::metricsHistoryWithHoursBack(std::int64_t hoursBack, BytesReply reply)
{
    record(S::metricsHistory, {hoursBack});
    answerBytes(S::metricsHistory, std::move(reply));
}
void ScriptedAgentService::metricsAggregateWithDaysBack(std::int64_t daysBack, BytesReply reply)
{
    record(S::metricsAggregate, {daysBack});
    answerBytes(S::metricsAggregate, std::move(reply));
}
void ScriptedAgentService::healthScoreWithReply(BytesReply reply)
{
    record(S::healthScore, {});
    answerBytes(S::healthScore, std::move(reply));
}
void ScriptedAgentService::versionWithReply(TextReply reply)
{
    record(S::version, {});
    // The text is fixed, but it takes the same road as the others, so hold() and block() apply to
    // it.
    schedule(S::version, [reply = std::move(reply)] { reply("scripted"); });
}
void ScriptedAgentService::fetchAIAlertsSince(double sinceUnixSeconds, BytesReply reply)
{
    record(S::fetchAIAlerts, {sinceUnixSeconds});
    answerBytes(S::fetchAIAlerts, std::move(reply));
}
void ScriptedAgentService::fetchAppsWithReply(BytesReply reply)
{
    record(S::fetchApps, {});
    answerBytes(S::fetchApps, std::move(reply));
}
void ScriptedAgentService::fetchDevCockpitStateWithReply(BytesReply reply)
{
    record(S::fetchDevCockpitState, {});
    answerBytes(S::fetchDevCockpitState, std::move(reply));
}
// A call without a reply is only recorded; hold() and block() have no effect on it.
void ScriptedAgentService::reportTemperatureWithAvgC(double avgC, double maxC)
{
    record(S::reportTemperature, {avgC, maxC});
}
void ScriptedAgentService::reportTopProcesses(std::string bytes)
{
    record(S::reportTopProcesses, {wireBytes(std::move(bytes))});
}
void ScriptedAgentService::setRetentionDays(std::int64_t days) { record(S::setRetentionDays, {days}); }
void ScriptedAgentService::setAlertThresholds(std::string bytes)
{
    record(S::setAlertThresholds, {wireBytes(std::move(bytes))});
}
void ScriptedAgentService::topProcessesWithDaysBack(std::int64_t daysBack, BytesReply reply)
{
    record(S::topProcesses, {daysBack});
    answerBytes(S::topProcesses, std::move(reply));
}
void ScriptedAgentService::eraseHistoryWithReply(BoolReply reply)
{
    record(S::eraseHistory, {});
    schedule(S::eraseHistory, [this, reply = std::move(reply)] {
        bool value = false;
        {
            std::scoped_lock lock(m_mutex);
            // Read when the answer runs, so setEraseReply() still counts for a call that is held
            // or blocked.
            value = m_eraseReply;
        }
        reply(value);
    });
}
void ScriptedAgentService::forensicSummaryWithStartTimestamp(double startUnixSeconds, double endUnixSeconds,
                                                             BytesReply reply)
{
    record(S::forensicSummary, {startUnixSeconds, endUnixSeconds});
    answerBytes(S::forensicSummary, std::move(reply));
}
