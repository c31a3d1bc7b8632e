/*
 * Answers the assistant from two read functions called anew at each request: the sample feeds the
 * cited figures, the process list only the closing of a process. Actions are sent by kind to the
 * inherited navigation rule or to the shared resolutions.
 */
#include "OverviewAISurface.h"

#include "AI/AISurfaceResolution.h"
#include "Processes/ProcessViewModel.h"
#include "XPC/AgentConnection.h"

// Functions are stored rather than values, so a surface built before the first sample still sees
// later ones.
OverviewAISurface::OverviewAISurface(const AgentConnection& connection, const ProcessViewModel& processModel,
                                     AIContextBuilder contextBuilder)
    : OverviewAISurface(Sources{.metrics = [&connection] { return connection.metrics(); },
                                .processes = [&processModel] { return processModel.processes(); }},
                        std::move(contextBuilder))
{}

OverviewAISurface::OverviewAISurface(Sources sources, AIContextBuilder contextBuilder)
    : m_sources(std::move(sources)), m_contextBuilder(std::move(contextBuilder))
{}

std::vector<CitedMetric> OverviewAISurface::aiContextSummary() const
{
    return m_contextBuilder.citedMetrics(m_sources.metrics());
}

std::optional<ResolvedAction> OverviewAISurface::resolve(const AIAction& action) const
{
    switch (action.kind) {
    case AIAction::Kind::navigate: return resolveNavigation(action.text);
    case AIAction::Kind::clean: return AISurfaceResolution::clean(action.text);
    case AIAction::Kind::kill: return AISurfaceResolution::kill(action.text, m_sources.processes());
    case AIAction::Kind::reveal: return AISurfaceResolution::reveal(action.text);
    }
    // Reached only by a kind outside the enumerators.
    return std::nullopt;
}
