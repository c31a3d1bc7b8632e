/*
 * Picks the score to show: a new one replaces the held one at once within the same band, otherwise
 * only once it is kBandChangeDelay newer by timestamp.
 */
#include "V5ScoreTenu.h"

#include "V5OverviewPresentation.h"

namespace V5ScoreTenu {

std::optional<HealthScore> tenir(const std::optional<HealthScore>& brut, const std::optional<HealthScore>& tenu)
{
    if (!brut) return std::nullopt;
    if (!tenu) return brut;
    if (v5ScoreBand(brut->overall) == v5ScoreBand(tenu->overall)) return brut;
    const double newerBySeconds = brut->timestamp.secondsSinceReference() - tenu->timestamp.secondsSinceReference();
    return newerBySeconds >= double(kBandChangeDelay.count()) ? brut : tenu;
}

}  // namespace V5ScoreTenu
