#pragma once
// The first-generation statistics page's frame rules, pure: its width tiers, the period control, day counts, the
// period's days in order with their extremes, the measure count, and last night's label and story.

#include "ForensicSummary.h"
#include "Statistics/StatisticsViewModel.h"
#include "TransferRecords.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace StatsLumenoRules {
enum class Tier { wide, medium, compact };
// Both bounds belong to the wider tier: 1080 and 820.
Tier tier(double pageWidth);
// The period control's index: 7, 30 and 90 days are 0, 1 and 2; any other length reads as 30.
int periodIndex(int selectedDays);
int periodOfIndex(int index);  // 7, 30 or 90; other indexes: 30
// "0 jour", "1 jour", "2 jours".
QString dayCount(std::int64_t count);
// The period's days, oldest first; of two on one instant the model's order holds.
std::vector<DailyMetricAggregate> sortedDays(const StatisticsViewModel::DayMap& days);
// The lowest and highest scores among the measured days (StatisticsLandmarks), the earliest day on ties; absent
// without a measured day.
std::optional<DailyMetricAggregate> worst(const std::vector<DailyMetricAggregate>& days);
std::optional<DailyMetricAggregate> best(const std::vector<DailyMetricAggregate>& days);
// The worst and best days are named once two days at least are measured.
bool hasExtremes(const std::vector<DailyMetricAggregate>& days);
// The samples of the days, grouped the French way ("123 456").
QString measureCount(const std::vector<DailyMetricAggregate>& days);
// "cette nuit, 23 h 00 → 9 h 00".
QString windowLabel(const ForensicWindow& window);
// The night's story as styled text: paired double asterisks in bold, every character literal.
QString absenceText(const ForensicSummary& summary);
}  // namespace StatsLumenoRules
