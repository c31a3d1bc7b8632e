/*
 * Holds a constant table describing the agent's messages and looks rows up by wire number.
 */
#include "OrvanelAgentProtocol.h"

namespace {
using W = WireType;
using S = AgentSelector;
// Rows must stand in enum order, because lookup goes by position and does not consult the selector
// field: number 14 reads index 13, eraseHistory. Unused argument slots are zero, which equals
// W::integer, so argumentCount must be used to tell how many are real.
constexpr std::array<AgentSelectorInfo, kAgentSelectorCount> kSelectors{{
    {S::currentMetrics, "currentMetricsWithReply:", 0, {}, W::bytes},
    {S::metricsHistory, "metricsHistoryWithHoursBack:reply:", 1, {W::integer}, W::bytes},
    {S::metricsAggregate, "metricsAggregateWithDaysBack:reply:", 1, {W::integer}, W::bytes},
    {S::healthScore, "healthScoreWithReply:", 0, {}, W::bytes},
    {S::version, "versionWithReply:", 0, {}, W::text},
    {S::fetchAIAlerts, "fetchAIAlertsSince:reply:", 1, {W::float64}, W::bytes},
    {S::fetchApps, "fetchAppsWithReply:", 0, {}, W::bytes},
    {S::fetchDevCockpitState, "fetchDevCockpitStateWithReply:", 0, {}, W::bytes},
    {S::reportTemperature, "reportTemperatureWithAvgC:maxC:", 2, {W::float64, W::float64}, std::nullopt},
    {S::reportTopProcesses, "reportTopProcesses:", 1, {W::bytes}, std::nullopt},
    {S::setRetentionDays, "setRetentionDays:", 1, {W::integer}, std::nullopt},
    {S::setAlertThresholds, "setAlertThresholds:", 1, {W::bytes}, std::nullopt},
    {S::topProcesses, "topProcessesWithDaysBack:reply:", 1, {W::integer}, W::bytes},
    {S::eraseHistory, "eraseHistoryWithReply:", 0, {}, W::boolean},
    {S::forensicSummary,
     "forensicSummaryWithStartTimestamp:endTimestamp:reply:",
     2,
     {W::float64, W::float64},
     W::bytes},
}};
}  // namespace

std::optional<AgentSelectorInfo> agentSelectorInfo(std::uint8_t number)
{
    // Zero must be refused before the subtraction below, which would give index -1.
    if (number < 1 || number > kAgentSelectorCount) return std::nullopt;
    return kSelectors[number - 1];
}
