#pragma once
// The window's verdict on a score and a sample at an instant, as the overview's engine states it, for the tests that
// build the tray popover's content without the engine's sources.

#include "Date.h"
#include "HealthScore.h"
#include "Overview/V5VerdictPartage.h"
#include "Overview/V5OverviewPresentation.h"
#include "SystemMetrics.h"

#include <optional>

inline V5VerdictDuScore verdictDe(const std::optional<HealthScore>& score, const std::optional<SystemMetrics>& mesures,
                                  Date maintenant)
{
    V5OverviewPresentation p;
    p.metrics = mesures;
    p.score = score;
    p.isConnected = true;
    if (mesures) p.measuredAt = mesures->timestamp;
    p.now = maintenant;
    return V5VerdictDuScore::de(p);
}
