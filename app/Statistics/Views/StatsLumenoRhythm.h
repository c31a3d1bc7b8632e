#pragma once
// The statistics page's rhythm strip, pure: its sizes by period, the days of the period not measured yet, each
// day's column (colour, bar and ghost heights, label, outline, tooltip) with the previous period aligned on the last
// days, and where the hover label floats. Scores outside 0 to 100 are clipped to the bar area.

#include "Date.h"
#include "TransferRecords.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace StatsLumenoRhythm {

struct Sizes {
    double slot = 0;     // the widest a column's bars stand
    double bar = 0;      // 0.74 of the slot
    double spacing = 0;  // between columns
    friend bool operator==(const Sizes&, const Sizes&) = default;
};
// Under 8 days 84 / 8, to 30 days 30 / 5, beyond 11 / 2.
Sizes sizes(int period);
// The days of a period under 31 days that have no measure yet; 0 from 31 days on.
int missing(int period, std::size_t dayCount);

// Where each column stands. In a period under 31 days, its calendar days ending on `end` (or on the last measured
// day when that is later), each measured day at its own date and a placeholder for each day of the period without a
// measure, before the first measure or between two, so a missing day shows where it falls. From 31 days on, the
// measured days alone, side by side. Measured days that do not fit the calendar (outside the period, one day twice)
// stand side by side after `missing` placeholders of unknown date.
struct Placement {
    std::vector<std::size_t> ofDay;                                  // the slot of each measured day, in order
    std::vector<std::pair<std::size_t, std::optional<Date>>> empty;  // the placeholders' slots and their days
    std::size_t count = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};
Placement placements(const std::vector<DailyMetricAggregate>& days, int period, std::optional<Date> end);
// A placeholder's label: its day of the month, "·" when its day is unknown.
QString placeholderLabel(const std::optional<Date>& day);
// The bars' height in a strip: 20 points below hold the labels.
double barArea(double stripHeight);
// The previous period's day of the same rank from the end, when there is one.
std::optional<DailyMetricAggregate> ghostFor(const std::vector<DailyMetricAggregate>& days,
                                             const std::vector<DailyMetricAggregate>& previous, std::size_t index);
// "alert" for the worst day (tested first), "good" for the best, else "amber".
QString colorOf(Date day, std::optional<Date> worst, std::optional<Date> best);
// The part of the bar area a score fills, 0 to 1.
double fraction(std::int64_t score);
// The day of the month, under 31 days; beyond, on every seventh column only (a space elsewhere).
QString dayLabel(Date day, int period, std::size_t index);
QString tooltip(const DailyMetricAggregate& day, const std::optional<DailyMetricAggregate>& ghost);
QString hoverText(const DailyMetricAggregate& day, const std::optional<DailyMetricAggregate>& ghost);
// The hover label's centre over slot `slot` of `slotCount`, its width taken from its text; kept inside the strip,
// the right bound winning when both cannot hold.
double hoverCentreX(const QString& text, std::size_t slot, std::size_t slotCount, double stripWidth);
// 20 points above the bar's top, never closer than 14 to the strip's top.
double hoverCentreY(double area, std::int64_t score);

inline constexpr const char16_t* kNoComparison = u"la comparaison apparaîtra quand une période complète existera";

struct Inputs {
    const std::vector<DailyMetricAggregate>* days = nullptr;      // required, oldest first
    const std::vector<DailyMetricAggregate>* previous = nullptr;  // required, oldest first
    int period = 30;
    std::optional<Date> worst;
    std::optional<Date> best;
    std::optional<Date> selected;  // none outside expert mode
    std::optional<Date> today;     // the period's last day; the last measured day when absent
};
struct Column {
    Date day;
    std::size_t slot = 0;  // its place in the strip, placeholders counted
    std::int64_t score = 0;
    QString color;
    double fraction = 0;
    std::optional<double> ghostFraction;
    QString label;
    QString tooltip;
    QString hoverText;
    bool outlined = false;
    friend bool operator==(const Column&, const Column&) = default;
};
std::vector<Column> columns(const Inputs& inputs);

}  // namespace StatsLumenoRhythm
