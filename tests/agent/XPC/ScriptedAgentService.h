#pragma once
// A fake agent service for transport tests: records every call with its arguments and answers from a script,
// on its own worker thread (as the agent's collection queue would), or holds the reply until the test releases
// it. Thread-safe.

#include "Ipc/AgentWire.h"
#include "OrvanelAgentProtocol.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

class ScriptedAgentService final : public OrvanelAgentProtocol {
public:
    struct Call {
        AgentSelector selector;
        std::vector<WireValue> arguments;
    };

    ScriptedAgentService();
    ~ScriptedAgentService() override;

    // Reply of a selector with a bytes reply; absent unless set.
    void setBytesReply(AgentSelector selector, std::optional<std::string> bytes);
    void setEraseReply(bool value);
    // Calls of `selector` keep their reply until releaseHeld().
    void hold(AgentSelector selector);
    // Later calls of `selector` are answered again; those already held stay held.
    void stopHolding(AgentSelector selector);
    // Answers every held call from the worker thread, in arrival order.
    void releaseHeld();
    // Stops the worker until unblock(): queued replies wait, as behind a long catch-up.
    void block();
    void unblock();

    std::vector<Call> calls() const;
    std::size_t callCount() const;

    void currentMetricsWithReply(BytesReply reply) override;
    void metricsHistoryWithHoursBack(std::int64_t hoursBack, BytesReply reply) override;
    void metricsAggregateWithDaysBack(std::int64_t daysBack, BytesReply reply) override;
    void healthScoreWithReply(BytesReply reply) override;
    void versionWithReply(TextReply reply) override;
    void fetchAIAlertsSince(double sinceUnixSeconds, BytesReply reply) override;
    void fetchAppsWithReply(BytesReply reply) override;
    void fetchDevCockpitStateWithReply(BytesReply reply) override;
    void reportTemperatureWithAvgC(double avgC, double maxC) override;
    void reportTopProcesses(std::string bytes) override;
    void setRetentionDays(std::int64_t days) override;
    void setAlertThresholds(std::string bytes) override;
    void topProcessesWithDaysBack(std::int64_t daysBack, BytesReply reply) override;
    void eraseHistoryWithReply(BoolReply reply) override;
    void forensicSummaryWithStartTimestamp(double startUnixSeconds, double endUnixSeconds, BytesReply reply) override;

private:
    void record(AgentSelector selector, std::vector<WireValue> arguments);
    void answerBytes(AgentSelector selector, BytesReply reply);
    void schedule(AgentSelector selector, std::function<void()> answer);
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Call> m_calls;
    std::map<AgentSelector, std::optional<std::string>> m_bytesReplies;
    bool m_eraseReply = false;
    std::set<AgentSelector> m_held;
    std::vector<std::function<void()>> m_heldAnswers;
    std::deque<std::function<void()>> m_queue;
    bool m_blocked = false;
    bool m_stopping = false;
    std::thread m_worker;
};
