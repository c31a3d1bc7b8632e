#pragma once
// The first-generation overview's plain rules: the health dimensions with their costs, the ones at fault, and the
// weekly change of free disk space from the agent's daily aggregates.

#include "HealthScore.h"
#include "SystemMetrics.h"
#include "TransferRecords.h"

#include <QString>

#include <optional>
#include <vector>

namespace OverviewDims {
struct Dim {
    QString key;    // "mem", "disk", "cpu", "therm", "bat"
    QString label;  // "Mémoire", "Disque", "Processeur", "Thermique", "Batterie"
    int score = 0;  // the sub-score as the score gives it
    int cost = 0;   // the points it takes off the score: 0 for the battery, which the score leaves out
    friend bool operator==(const Dim&, const Dim&) = default;
};

// What a sub-score lacks of 100 (a negative one counts as 0, one above 100 lacks nothing). The score is its worst
// dimension, so the worst one's cost is exactly what the score lacks of 100.
int cost(std::int64_t subScore);
// The dimensions in their fixed order: memory, disk, processor, thermal, then the battery only on a machine that
// has one.
std::vector<Dim> dims(const HealthScore& score, bool hasBattery);
// The scored dimensions costing 2 points or more, the most costly first; equal costs keep the fixed order. The
// battery is never one: it does not weigh on the score.
std::vector<Dim> culprits(const HealthScore& score);
}  // namespace OverviewDims

namespace OverviewDiskRate {
// The change of free space in 2^30 bytes per week, between the first and the last aggregate that has samples and a
// free space, over the local calendar days between them; absent with fewer than two or under a day apart.
std::optional<double> goPerWeek(const std::vector<DailyMetricAggregate>& aggregates);
}  // namespace OverviewDiskRate

namespace OverviewLumenoLayout {
// The page's width class: 0 from 1080 points, 1 from 820, 2 below.
int tier(double pageWidth);

struct Layout {
    enum class Kind { essentialColumn, essentialRow, complete } kind = Kind::essentialRow;
    double posterWidth = 0;             // the score poster beside the column (essential row only)
    bool identityBesideRegard = false;  // the complete layout's first row (else one under the other)
    double heavyMinimumHeight = 0;      // the heavy-process card's least height
    friend bool operator==(const Layout&, const Layout&) = default;
};
Layout layout(bool expertMode, int tier);
}  // namespace OverviewLumenoLayout

namespace OverviewLumenoLoads {
// Today's score minus yesterday's average, from the first aggregate of yesterday's local date with samples.
std::optional<int> trendDelta(std::optional<std::int64_t> score, const std::vector<DailyMetricAggregate>& aggregates,
                              Date now);
// The first aggregate of today's local date.
std::optional<DailyMetricAggregate> todayAggregate(const std::vector<DailyMetricAggregate>& aggregates, Date now);
// Whole seconds from the last new sample to the page clock, never below 0; absent before a new sample.
std::optional<qint64> stampSeconds(std::optional<Date> lastSample, Date now);
}  // namespace OverviewLumenoLoads

namespace OverviewReadings {
enum class Series { cpu, memory, heat };
// The current value of a dimension: processor share, memory used in percent of max(total, 1), average temperature.
double valueOf(Series series, const SystemMetrics& sample);
// The change over the last hour: the current value minus the oldest of the hour's; absent under 5 samples.
std::optional<double> oneHourChange(Series series, const std::vector<SystemMetrics>& hour, const SystemMetrics& now);
// "= stable" below 1 in magnitude, else "▲ 12 % vs 1 h" / "▼ 3 ° vs 1 h" (the unit given as it is written).
QString trendText(std::optional<double> change, const QString& unit);
// 0 bad, 1 good, 2 neutral: a change below 1 in magnitude (or none) is neutral; a fall is good when `goodWhenDown`.
int trendTone(std::optional<double> change, bool goodWhenDown);
// A rate as the first generation writes it: "1,2 Mo/s", "46 Ko/s", "800 o/s".
QString networkText(double bytesPerSecond);
// "en charge", "branché", "sur batterie", "≈ 45 min", "≈ 2 h 05".
QString batteryShort(const BatteryMetrics& battery);
// x rounded with halves away from zero, without decimals.
QString whole(double x);
// A byte count in 2^30 units with one decimal and a comma ("8,0").
QString gigabytesOneDecimal(double bytes);
}  // namespace OverviewReadings
