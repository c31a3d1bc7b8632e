#pragma once
// The band hold of the health score the agent link hands every page: the verdict moves to another score band only once
// a score in the new band is at least 30 seconds newer than the one held, so a brief excursion never reaches it. Bands
// are those of the verdict (v5ScoreBand, below). Pure; any thread.

#include "HealthScore.h"

#include <chrono>
#include <cstdint>
#include <optional>

// Scores of 80...100 are calm, 50...79 ask for a review, anything else (below 50 or above 100) is critical.
enum class V5ScoreBand { calm, review, critical };
V5ScoreBand v5ScoreBand(std::int64_t score);

namespace V5ScoreTenu {

inline constexpr std::chrono::seconds kBandChangeDelay{30};

// The score to show: absent without a raw score; the raw score when nothing is held, when it stays in the held
// band, or when it is at least 30 s newer than the held one (by the scores' own timestamps); else the held one.
std::optional<HealthScore> tenir(const std::optional<HealthScore>& brut, const std::optional<HealthScore>& tenu);

}  // namespace V5ScoreTenu
