/*
 * Both questions go to the active surface first and to the overview second. A null pointer skips
 * its step, and the identity test keeps a surface that fills both places from being asked twice.
 */
#include "AISurfaceRegistry.h"

#include <QSet>

std::optional<ResolvedAction> AISurfaceRegistry::resolve(const AIAction& action) const
{
    if (active)
        if (std::optional<ResolvedAction> answer = active->resolve(action)) return answer;
    if (overview && overview != active) return overview->resolve(action);
    return std::nullopt;
}

std::vector<CitedMetric> AISurfaceRegistry::contextSummary() const
{
    std::vector<CitedMetric> merged;
    QSet<QString> seen;
    const auto take = [&](const AISurface& surface) {
        for (CitedMetric& metric : surface.aiContextSummary()) {
            if (seen.contains(metric.label)) continue;
            // Recorded before the move below, which may empty the label.
            seen.insert(metric.label);
            merged.push_back(std::move(metric));
        }
    };
    if (active) take(*active);
    if (overview && overview != active) take(*overview);
    return merged;
}
