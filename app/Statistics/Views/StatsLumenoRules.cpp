/*
 * Turns widths, period lengths, lists of days and last night's data into the values and texts a
 * page shows, each function working from its arguments alone. The extremes are found by position:
 * the landmarks are computed from a list, a position is picked, and that same list is read back,
 * so callers receive copies of days. Hours and the night's story come from StatsLumenoVerdict, and
 * the story then goes through LumenoEmphasis.
 */
#include "StatsLumenoRules.h"

#include "Design/LumenoEmphasis.h"
#include "Statistics/StatisticsLandmarks.h"
#include "Statistics/Views/StatsLumenoVerdict.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace StatsLumenoRules {

Tier tier(double pageWidth)
{
    // The widest bound is tested first: 1079.5 falls through to medium. A width that is not a
    // number fails both tests and gives compact.
    if (pageWidth >= 1080) return Tier::wide;
    if (pageWidth >= 820) return Tier::medium;
    return Tier::compact;
}

int periodIndex(int selectedDays)
{
    switch (selectedDays) {
    case 7: return 0;
    case 90: return 2;
    default: return 1;
    }
}

// Going through both functions normalises a length: 14 days gives index 1, which gives 30.
int periodOfIndex(int index)
{
    switch (index) {
    case 0: return 7;
    case 2: return 90;
    default: return 30;
    }
}

QString dayCount(std::int64_t count) { return QString::number(count) + (count >= 2 ? u" jours"_s : u" jour"_s); }

std::vector<DailyMetricAggregate> sortedDays(const StatisticsViewModel::DayMap& days)
{
    std::vector<DailyMetricAggregate> list;
    list.reserve(days.size());
    for (const auto& [key, day] : days) list.push_back(day);
    // Sorting compares the days' own dates, not the map's keys; stability is what keeps the map's
    // order between equal dates.
    std::stable_sort(list.begin(), list.end(),
                     [](const DailyMetricAggregate& a, const DailyMetricAggregate& b) { return a.day < b.day; });
    return list;
}

std::optional<DailyMetricAggregate> worst(const std::vector<DailyMetricAggregate>& days)
{
    const std::optional<std::size_t> found = StatisticsLandmarks::pick(StatisticsLandmarks::of(days)).worst;
    // The position found counts within `days`, so the list measured and the list read must stay
    // the same one.
    return found ? std::optional(days[*found]) : std::nullopt;
}

std::optional<DailyMetricAggregate> best(const std::vector<DailyMetricAggregate>& days)
{
    const std::optional<std::size_t> found = StatisticsLandmarks::pick(StatisticsLandmarks::of(days)).best;
    return found ? std::optional(days[*found]) : std::nullopt;
}

bool hasExtremes(const std::vector<DailyMetricAggregate>& days)
{
    return StatisticsLandmarks::pick(StatisticsLandmarks::of(days)).measured >= 2;
}

QString measureCount(const std::vector<DailyMetricAggregate>& days)
{
    static const QLocale french(QLocale::French, QLocale::France);
    qlonglong total = 0;
    // A negative count adds nothing instead of lowering the total: 120, -5 and 30 give 150.
    for (const DailyMetricAggregate& day : days) total += std::max<qlonglong>(0, day.sampleCount);
    return french.toString(total);
}

QString windowLabel(const ForensicWindow& window)
{
    return u"cette nuit, "_s + StatsLumenoVerdict::hourFormatter(window.start) + u" → "_s +
           StatsLumenoVerdict::hourFormatter(window.end);
}

QString absenceText(const ForensicSummary& summary)
{
    return LumenoEmphasis::markup(StatsLumenoVerdict::absenceStory(summary));
}

}  // namespace StatsLumenoRules
