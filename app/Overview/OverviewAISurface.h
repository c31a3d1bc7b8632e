#pragma once
// The overview page as the assistant sees it: the live figures of the latest sample, and the answer to every action,
// since the overview is the registry's fallback (cleaning, closing and revealing are resolved here on every page).
// Main thread only; nothing is cached, each call reads the current sample and process list.

#include "AI/AIContextBuilder.h"
#include "AI/AISurface.h"
#include "RunningProcesses/SystemProcess.h"
#include "SystemMetrics.h"

#include <functional>
#include <optional>
#include <vector>

class AgentConnection;
class ProcessViewModel;

class OverviewAISurface final : public AISurface {
public:
    // Where the surface reads, at each call.
    struct Sources {
        std::function<std::optional<SystemMetrics>()> metrics;  // the latest sample, absent before the first
        std::function<std::vector<SystemProcess>()> processes;  // the process list as published now
    };

    // The agent client's latest sample and the process model; both outlive the surface.
    OverviewAISurface(const AgentConnection& connection, const ProcessViewModel& processModel,
                      AIContextBuilder contextBuilder = {});
    explicit OverviewAISurface(Sources sources, AIContextBuilder contextBuilder = {});

    // The sample's facts; none before the first sample.
    std::vector<CitedMetric> aiContextSummary() const override;
    // Always an answer: the default navigation rule, or the shared clean, close and reveal resolutions.
    std::optional<ResolvedAction> resolve(const AIAction& action) const override;

private:
    Sources m_sources;
    AIContextBuilder m_contextBuilder;
};
