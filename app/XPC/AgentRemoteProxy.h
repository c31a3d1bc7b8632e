#pragma once
// The agent's protocol seen from the application: each message becomes one frame on a link. A message with a
// reply ends exactly once, by its reply or, when the link breaks first, by this proxy's error handler; both run
// on the link's I/O thread (see XPCCall.h for ending on the caller's thread, with a time-out).

#include "OrvanelAgentProtocol.h"

#include <functional>
#include <memory>

class AgentLink;

class AgentRemoteProxy final : public OrvanelAgentProtocol {
public:
    AgentRemoteProxy(std::shared_ptr<AgentLink> link, std::function<void()> errorHandler);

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
    std::shared_ptr<AgentLink> m_link;
    std::function<void()> m_errorHandler;
};
