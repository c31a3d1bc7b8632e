#include "V5ScoreTenu.h"

V5ScoreBand v5ScoreBand(std::int64_t score)
{
    if (score >= 80 && score <= 100) return V5ScoreBand::calm;
    if (score >= 50 && score <= 79) return V5ScoreBand::review;
    return V5ScoreBand::critical;
}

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
