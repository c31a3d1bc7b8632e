#include "StatsLumenoRhythm.h"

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

int missing(int period, std::size_t dayCount)
{
    if (period >= 31 || period < 0 || dayCount >= std::size_t(period)) return 0;
    return period - int(dayCount);
}

double barArea(double stripHeight) { return std::max(0.0, stripHeight - 20); }

std::optional<DailyMetricAggregate> ghostFor(const std::vector<DailyMetricAggregate>& days,
                                             const std::vector<DailyMetricAggregate>& previous, std::size_t index)
{
    const auto position = std::int64_t(previous.size()) - std::int64_t(days.size()) + std::int64_t(index);
    if (position < 0 || position >= std::int64_t(previous.size())) return std::nullopt;
    return previous[std::size_t(position)];
}

QString colorOf(Date day, std::optional<Date> worst, std::optional<Date> best)
{
    if (worst && *worst == day) return u"alert"_s;
    if (best && *best == day) return u"good"_s;
    return u"amber"_s;
}

double fraction(std::int64_t score) { return double(std::clamp<std::int64_t>(score, 0, 100)) / 100; }

QString dayLabel(Date day, int period, std::size_t index)
{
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

double hoverCentreX(const QString& text, std::size_t index, int missing, std::size_t dayCount, double stripWidth)
{
    const double slotCount = double(dayCount) + missing;
    const double slotWidth = stripWidth / (slotCount < 2 ? 1 : slotCount);
    const double half = (double(text.size()) * 6.8 + 24) / 2;
    const double centre = (double(index) + missing + 0.5) * slotWidth;
    return std::min(std::max(centre, half), stripWidth - half);
}

double hoverCentreY(double area, std::int64_t score) { return std::max(area - area * fraction(score) - 20, 14.0); }

std::vector<Column> columns(const Inputs& inputs)
{
    std::vector<Column> out;
    const std::vector<DailyMetricAggregate>& days = *inputs.days;
    out.reserve(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DailyMetricAggregate& day = days[i];
        const std::optional<DailyMetricAggregate> ghost = ghostFor(days, *inputs.previous, i);
        out.push_back({.day = day.day,
                       .score = day.scoreAvg,
                       .color = colorOf(day.day, inputs.worst, inputs.best),
                       .fraction = fraction(day.scoreAvg),
                       .ghostFraction = ghost ? std::optional(fraction(ghost->scoreAvg)) : std::nullopt,
                       .label = dayLabel(day.day, inputs.period, i),
                       .tooltip = tooltip(day, ghost),
                       .hoverText = hoverText(day, ghost),
                       .outlined = inputs.selected && *inputs.selected == day.day});
    }
    return out;
}

}  // namespace StatsLumenoRhythm
