/*
 * Turns a period's measured days into the columns of a bar strip, along with the label, colour,
 * tooltip and hover position of each. Control starts in columns, which asks placements for one
 * slot per day, then pairs each day with a ghost from the previous period and fills in the rest
 * through the small helpers. The functions keep no state between calls, so the result depends on
 * the arguments and, for the dates, on the local calendar.
 */
#include "StatsLumenoRhythm.h"

#include "LocalDay.h"
#include "Statistics/Views/StatsLumenoVerdict.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace StatsLumenoRhythm {

Sizes sizes(int period)
{
    const double slot = period < 8 ? 84 : period <= 30 ? 30 : 11;
    return {.slot = slot, .bar = slot * 0.74, .spacing = period < 8 ? 8.0 : period <= 30 ? 5.0 : 2.0};
}

// With a period of 30 and 12 measured days this gives 18. The negative test must precede the cast
// to size_t, which would turn -1 into a huge count.
int missing(int period, std::size_t dayCount)
{
    if (period >= 31 || period < 0 || dayCount >= std::size_t(period)) return 0;
    return period - int(dayCount);
}

// Gives each day its calendar slot when the days fit one window of the period's length, and
// otherwise packs them side by side after the empty slots. Either way ofDay holds one entry per
// day, in the order of days, which columns relies on when indexing it.
Placement placements(const std::vector<DailyMetricAggregate>& days, int period, std::optional<Date> end)
{
    Placement out;
    const auto sideBySide = [&](int leading) {
        // The reset matters because the day loop may have filled part of ofDay before falling back
        // here.
        out = {};
        for (int i = 0; i < leading; ++i) out.empty.emplace_back(std::size_t(i), std::nullopt);
        for (std::size_t i = 0; i < days.size(); ++i) out.ofDay.push_back(std::size_t(leading) + i);
        out.count = std::size_t(leading) + days.size();
        return out;
    };
    if (period >= 31 || period < 1) return sideBySide(0);
    std::string last = end ? LocalDay::key(*end) : std::string();
    // A measured day later than the given end moves the window forward. Taking the maximum relies
    // on keys that sort as text in date order.
    for (const DailyMetricAggregate& day : days) last = std::max(last, LocalDay::key(day.day));
    const std::optional<Date> lastDay = last.empty() ? std::nullopt : LocalDay::parse(last);
    if (!lastDay) return sideBySide(missing(period, days.size()));
    // The period's days, oldest first, by key.
    std::vector<std::string> calendar;
    std::vector<std::optional<Date>> dates;
    for (int k = period - 1; k >= 0; --k) {
        const std::optional<Date> date = LocalDay::addingDays(*lastDay, -k);
        if (!date) return sideBySide(missing(period, days.size()));
        calendar.push_back(LocalDay::key(*date));
        dates.push_back(LocalDay::startOfDay(*date));
    }
    std::vector<bool> taken(calendar.size(), false);
    for (const DailyMetricAggregate& day : days) {
        const auto at = std::find(calendar.begin(), calendar.end(), LocalDay::key(day.day));
        // A day older than the window, or a second one on the same date, abandons the calendar
        // layout for the whole strip.
        if (at == calendar.end() || taken[std::size_t(at - calendar.begin())])
            return sideBySide(missing(period, days.size()));
        taken[std::size_t(at - calendar.begin())] = true;
        out.ofDay.push_back(std::size_t(at - calendar.begin()));
    }
    for (std::size_t slot = 0; slot < calendar.size(); ++slot)
        if (!taken[slot]) out.empty.emplace_back(slot, dates[slot]);
    out.count = calendar.size();
    return out;
}

QString placeholderLabel(const std::optional<Date>& day) { return day ? dayLabel(*day, 1, 0) : u"·"_s; }

double barArea(double stripHeight) { return std::max(0.0, stripHeight - 20); }

// Aligns the two periods on their last entries, not on dates. With 12 days and 30 previous ones,
// index 0 meets position 18; with 7 and 5 it gives -2, hence no ghost and the signed arithmetic.
std::optional<DailyMetricAggregate> ghostFor(const std::vector<DailyMetricAggregate>& days,
                                             const std::vector<DailyMetricAggregate>& previous, std::size_t index)
{
    const auto position = std::int64_t(previous.size()) - std::int64_t(days.size()) + std::int64_t(index);
    if (position < 0 || position >= std::int64_t(previous.size())) return std::nullopt;
    return previous[std::size_t(position)];
}

QString colorOf(Date day, std::optional<Date> worst, std::optional<Date> best)
{
    // Worst is tested first, so a lone day that is both worst and best shows as alert.
    if (worst && *worst == day) return u"alert"_s;
    if (best && *best == day) return u"good"_s;
    return u"amber"_s;
}

double fraction(std::int64_t score) { return double(std::clamp<std::int64_t>(score, 0, 100)) / 100; }

QString dayLabel(Date day, int period, std::size_t index)
{
    // From 31 days on, only slots 0, 7, 14 and so on carry a number. Placeholders pass period 1
    // and so skip this thinning.
    if (period >= 31 && index % 7 != 0) return u" "_s;
    if (!std::isfinite(day.toUnix())) return u"—"_s;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(day.toUnix() * 1000)));
    return QString::number(local.date().day());
}

QString tooltip(const DailyMetricAggregate& day, const std::optional<DailyMetricAggregate>& ghost)
{
    QString text = StatsLumenoVerdict::dayFormatter(day.day) + u" — score "_s + QString::number(day.scoreAvg) +
                   u" · CPU moy "_s + StatsLumenoVerdict::figure(day.cpuAvg) + u" %"_s;
    if (ghost) text += u" · même rang, période préc. : "_s + QString::number(ghost->scoreAvg);
    return text;
}

QString hoverText(const DailyMetricAggregate& day, const std::optional<DailyMetricAggregate>& ghost)
{
    QString text = StatsLumenoVerdict::dayFormatter(day.day) + u" — score "_s + QString::number(day.scoreAvg);
    if (ghost) text += u" · période préc. : "_s + QString::number(ghost->scoreAvg);
    return text;
}

double hoverCentreX(const QString& text, std::size_t slot, std::size_t slotCount, double stripWidth)
{
    const double slotWidth = stripWidth / (slotCount < 2 ? 1 : double(slotCount));
    const double half = (double(text.size()) * 6.8 + 24) / 2;
    const double centre = (double(slot) + 0.5) * slotWidth;
    // A 30-character text is taken as 228 wide, so over slot 0 its centre moves right to 114. On a
    // strip narrower than the text the right-hand bound wins, a case where std::clamp would be
    // undefined.
    return std::min(std::max(centre, half), stripWidth - half);
}

// With an area of 120, score 50 gives 40, while score 75 gives 10 and is held at 14.
double hoverCentreY(double area, std::int64_t score) { return std::max(area - area * fraction(score) - 20, 14.0); }

// Both inputs.days and inputs.previous must be non-null; empty lists are fine.
std::vector<Column> columns(const Inputs& inputs)
{
    std::vector<Column> out;
    const std::vector<DailyMetricAggregate>& days = *inputs.days;
    const Placement placed = placements(days, inputs.period, inputs.today);
    out.reserve(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DailyMetricAggregate& day = days[i];
        const std::optional<DailyMetricAggregate> ghost = ghostFor(days, *inputs.previous, i);
        out.push_back({.day = day.day,
                       .slot = placed.ofDay[i],
                       .score = day.scoreAvg,
                       .color = colorOf(day.day, inputs.worst, inputs.best),
                       .fraction = fraction(day.scoreAvg),
                       .ghostFraction = ghost ? std::optional(fraction(ghost->scoreAvg)) : std::nullopt,
                       .label = dayLabel(day.day, inputs.period, placed.ofDay[i]),
                       .tooltip = tooltip(day, ghost),
                       .hoverText = hoverText(day, ghost),
                       .outlined = inputs.selected && *inputs.selected == day.day});
    }
    return out;
}

}  // namespace StatsLumenoRhythm
