// A stand-alone agent process for tests that must kill a real server mid-request. Its service never replies:
// only versionWithReply:, which the server answers itself, gets an answer. Prints "ready" once listening
// and "call <selector number>" for each call it receives, so that a test knows when to kill it.

#include "AgentServerRunner.h"
#include "Ipc/AgentEndpoint.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
class PrintingService final : public OrvanelAgentProtocol {
public:
    void currentMetricsWithReply(BytesReply) override { print(AgentSelector::currentMetrics); }
    void metricsHistoryWithHoursBack(std::int64_t, BytesReply) override { print(AgentSelector::metricsHistory); }
    void metricsAggregateWithDaysBack(std::int64_t, BytesReply) override { print(AgentSelector::metricsAggregate); }
    void healthScoreWithReply(BytesReply) override { print(AgentSelector::healthScore); }
    void versionWithReply(TextReply) override { print(AgentSelector::version); }
    void fetchAIAlertsSince(double, BytesReply) override { print(AgentSelector::fetchAIAlerts); }
    void fetchAppsWithReply(BytesReply) override { print(AgentSelector::fetchApps); }
    void fetchDevCockpitStateWithReply(BytesReply) override { print(AgentSelector::fetchDevCockpitState); }
    void reportTemperatureWithAvgC(double, double) override { print(AgentSelector::reportTemperature); }
    void reportTopProcesses(std::string) override { print(AgentSelector::reportTopProcesses); }
    void setRetentionDays(std::int64_t) override { print(AgentSelector::setRetentionDays); }
    void setAlertThresholds(std::string) override { print(AgentSelector::setAlertThresholds); }
    void topProcessesWithDaysBack(std::int64_t, BytesReply) override { print(AgentSelector::topProcesses); }
    void eraseHistoryWithReply(BoolReply) override { print(AgentSelector::eraseHistory); }
    void forensicSummaryWithStartTimestamp(double, double, BytesReply) override
    {
        print(AgentSelector::forensicSummary);
    }

private:
    static void print(AgentSelector selector)
    {
        std::printf("call %d\n", static_cast<int>(selector));
        std::fflush(stdout);
    }
};
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    PrintingService service;
    AgentServerRunner server(service, AgentEndpoint::socketPath(), std::nullopt, AgentServerRunner::Where::testThread);
    if (!server.isListening()) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}
