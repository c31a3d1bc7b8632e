#pragma once
// The machine's health in one overall mark and five per-dimension marks, 0 (worst) to 100 (best).

#include "Date.h"

#include <cstdint>
#include <optional>
#include <string_view>

struct HealthScore {
    enum class Level { good, fair, poor };

    std::int64_t overall = 0;
    std::int64_t cpuScore = 0;
    std::int64_t memoryScore = 0;
    std::int64_t diskScore = 0;
    std::int64_t batteryScore = 0;
    std::int64_t thermalScore = 0;
    Date timestamp;

    HealthScore() = default;
    // Clamps every mark into 0...100. Decoding does not go through here and keeps marks as stored.
    HealthScore(std::int64_t overall, std::int64_t cpuScore, std::int64_t memoryScore, std::int64_t diskScore,
                std::int64_t batteryScore, std::int64_t thermalScore, Date timestamp);

    // 80-100 good, 50-79 fair, anything else poor (values outside 0-100 only come from decoding).
    Level level() const;

    friend bool operator==(const HealthScore&, const HealthScore&) = default;
};

std::string_view toString(HealthScore::Level level);
std::optional<HealthScore::Level> healthLevelFromString(std::string_view text);
