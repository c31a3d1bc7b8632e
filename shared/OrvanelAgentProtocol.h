#pragma once
// The whole contract between the application and the agent: fifteen asynchronous messages, in this order.
// Structured values travel as UTF-8 JSON bytes (Json.h). A bytes reply may be absent, which is distinct from
// bytes holding the literal null. Scalar time arguments count seconds since 1970; dates inside JSON since 2001.
// Every request's reply is called exactly once by the agent; a broken connection ends it through the
// caller's error path instead.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

using BytesReply = std::function<void(std::optional<std::string> bytes)>;  // nullopt: no buffer at all
using TextReply = std::function<void(std::string text)>;
using BoolReply = std::function<void(bool value)>;

class OrvanelAgentProtocol {
public:
    static constexpr std::string_view serviceName = "com.orvanel.agent.xpc";

    virtual ~OrvanelAgentProtocol() = default;

    virtual void currentMetricsWithReply(BytesReply reply) = 0;                              // 1
    virtual void metricsHistoryWithHoursBack(std::int64_t hoursBack, BytesReply reply) = 0;  // 2
    virtual void metricsAggregateWithDaysBack(std::int64_t daysBack, BytesReply reply) = 0;  // 3
    virtual void healthScoreWithReply(BytesReply reply) = 0;                                 // 4
    virtual void versionWithReply(TextReply reply) = 0;                                      // 5
    virtual void fetchAIAlertsSince(double sinceUnixSeconds, BytesReply reply) = 0;          // 6
    virtual void fetchAppsWithReply(BytesReply reply) = 0;                                   // 7
    virtual void fetchDevCockpitStateWithReply(BytesReply reply) = 0;                        // 8
    virtual void reportTemperatureWithAvgC(double avgC, double maxC) = 0;                    // 9
    virtual void reportTopProcesses(std::string bytes) = 0;                                  // 10
    virtual void setRetentionDays(std::int64_t days) = 0;                                    // 11
    virtual void setAlertThresholds(std::string bytes) = 0;                                  // 12
    virtual void topProcessesWithDaysBack(std::int64_t daysBack, BytesReply reply) = 0;      // 13
    virtual void eraseHistoryWithReply(BoolReply reply) = 0;                                 // 14
    virtual void forensicSummaryWithStartTimestamp(double startUnixSeconds, double endUnixSeconds,
                                                   BytesReply reply) = 0;  // 15
};

// The messages as numbered on the wire, in declaration order.
enum class AgentSelector : std::uint8_t {
    currentMetrics = 1,
    metricsHistory,
    metricsAggregate,
    healthScore,
    version,
    fetchAIAlerts,
    fetchApps,
    fetchDevCockpitState,
    reportTemperature,
    reportTopProcesses,
    setRetentionDays,
    setAlertThresholds,
    topProcesses,
    eraseHistory,
    forensicSummary,
};

enum class WireType : std::uint8_t { integer, float64, bytes, text, boolean };

struct AgentSelectorInfo {
    AgentSelector selector;
    std::string_view name;  // the selector's name
    std::uint8_t argumentCount;
    std::array<WireType, 2> arguments;
    std::optional<WireType> reply;  // none for the four one-way pushes
};

inline constexpr std::uint8_t kAgentSelectorCount = 15;

// Description of each selector, or nullopt for a number outside 1...15.
std::optional<AgentSelectorInfo> agentSelectorInfo(std::uint8_t number);
