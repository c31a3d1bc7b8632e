#pragma once
// What the overview's window tests share: the instant they run at, the host window, a full sample, a score with
// every mark alike, and a client that polls fast.

#include "XPC/AgentConnection.h"
#include "HealthScore.h"
#include "Ipc/AgentEndpoint.h"
#include "SampleRecords.h"

#include <QString>

#include <chrono>

namespace overview_view {

// 15 June 2024, 14:00 in Paris.
inline const Date kT = Date::fromUnix(1'718'452'800);

inline QString hostUrl()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Overview/Views/OverviewHost.qml");
}

inline SystemMetrics sampleAt(Date when)
{
    SystemMetrics m = fullSample(8, when);
    m.thermal.tempAvgC = 52;
    return m;
}

inline HealthScore scoreAt(std::int64_t overall, Date when)
{
    HealthScore s;
    s.overall = overall;
    s.cpuScore = s.memoryScore = s.diskScore = s.batteryScore = s.thermalScore = overall;
    s.timestamp = when;
    return s;
}

inline AgentConnection::Options fastPoll()
{
    AgentConnection::Options options;
    options.socketPath = AgentEndpoint::socketPath();
    options.pollInterval = std::chrono::milliseconds(20);
    options.processRules = ProcessSampleRules{};
    return options;
}

}  // namespace overview_view
