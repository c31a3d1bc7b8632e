/*
 * Holds a set of marks from 0 to 100 and sorts the overall one into three levels. The constructor
 * brings each mark into range, level() derives the level on each call, and two functions convert
 * levels to and from their names. The overall mark is taken as given, not computed from the
 * others.
 */
#include "HealthScore.h"

#include "Json/JsonCodec.h"

#include <algorithm>

namespace {
// 130 becomes 100 and -5 becomes 0, so an out-of-range mark is corrected silently, not refused.
std::int64_t clampMark(std::int64_t mark) { return std::clamp<std::int64_t>(mark, 0, 100); }
}  // namespace

HealthScore::HealthScore(std::int64_t overall, std::int64_t cpuScore, std::int64_t memoryScore, std::int64_t diskScore,
                         std::int64_t batteryScore, std::int64_t thermalScore, Date timestamp)
    : overall(clampMark(overall)), cpuScore(clampMark(cpuScore)), memoryScore(clampMark(memoryScore)),
      diskScore(clampMark(diskScore)), batteryScore(clampMark(batteryScore)), thermalScore(clampMark(thermalScore)),
      timestamp(timestamp)
{}

HealthScore::Level HealthScore::level() const
{
    // Marks are whole numbers, so no value falls between 79 and 80. Anything outside 0 to 100
    // would be `poor`, even 101.
    if (overall >= 80 && overall <= 100) return Level::good;
    if (overall >= 50 && overall <= 79) return Level::fair;
    return Level::poor;
}

std::string_view toString(HealthScore::Level level)
{
    switch (level) {
    case HealthScore::Level::good: return "good";
    case HealthScore::Level::fair: return "fair";
    case HealthScore::Level::poor: return "poor";
    }
    // Reached only by a value that is not one of the enumerators.
    return "poor";
}

// The match is exact: "Good" or an empty text gives nullopt, so the caller can tell an unknown
// name from `poor`.
std::optional<HealthScore::Level> healthLevelFromString(std::string_view text)
{
    if (text == "good") return HealthScore::Level::good;
    if (text == "fair") return HealthScore::Level::fair;
    if (text == "poor") return HealthScore::Level::poor;
    return std::nullopt;
}

namespace StrictJson {
// The level has no key, as it follows from `overall`.
template <Record<HealthScore> R, class V> void describe(R& r, V& v)
{
    v("overall", r.overall);
    v("cpuScore", r.cpuScore);
    v("memoryScore", r.memoryScore);
    v("diskScore", r.diskScore);
    v("batteryScore", r.batteryScore);
    v("thermalScore", r.thermalScore);
    v("timestamp", r.timestamp);
}
}  // namespace StrictJson

ORVANEL_JSON_CODEC(HealthScore)
ORVANEL_JSON_CODEC(std::optional<HealthScore>)
