/*
 * Builds the statistics page's data from daily aggregates and derives from it what each view
 * shows. presentation() lays the aggregates on a continuous run of local days, oldest first and
 * ending today. perspective(), currentDay() and visibleDays() then read that page without changing
 * it, and they rely on its day order. The remaining functions work from their arguments alone or
 * return fixed texts, so nothing here keeps state between calls.
 */
#include "V5StatisticsFrame.h"

#include "LocalDay.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

QString toString(V5StatisticsPerspective perspective)
{
    switch (perspective) {
    case V5StatisticsPerspective::firstRun: return u"firstRun"_s;
    case V5StatisticsPerspective::essential: return u"essential"_s;
    case V5StatisticsPerspective::complete: return u"complete"_s;
    }
    // Reached only by a value outside the enumeration, which gives an empty string.
    return {};
}

V5StatisticsLayout V5StatisticsLayout::forSize(double width, double height)
{
    V5StatisticsLayout layout;
    layout.contentWidth = width - 2 * kInset;
    // Floored at 0 so that a window narrower than the insets and the gap never yields negative
    // columns; contentWidth itself may still be negative.
    layout.columnBase = std::max(layout.contentWidth - kGap, 0.0);
    layout.isWide = layout.contentWidth >= kWideFrom;
    // The height less the insets, the work bar (60), the two gaps around it and the room kept below (110).
    layout.panelHeight = std::clamp(height - 2 * kInset - 60 - 2 * kGap - 110, kPanelMin, kPanelMax);
    // Each pair of columns adds up to columnBase (6+6 or 7+5 twelfths), so a pair plus one gap
    // fills contentWidth.
    layout.half = layout.columnBase * 6 / 12;
    layout.wideColumn = layout.columnBase * 7 / 12;
    layout.narrowColumn = layout.columnBase * 5 / 12;
    layout.calendarHeight = layout.isWide ? layout.panelHeight : layout.panelHeight * 0.6;
    // Stacked, the two heights and the gap between them add up to panelHeight: 0.6 + (0.4 - gap) +
    // gap.
    layout.inspectorHeight = layout.isWide ? layout.panelHeight : layout.panelHeight * 0.4 - kGap;
    return layout;
}

namespace V5StatisticsFrame {

V5StatisticsPresentation presentation(const std::vector<DailyMetricAggregate>& current,
                                      const std::vector<DailyMetricAggregate>& previous, int span, Date now,
                                      bool isLoading)
{
    const int n = std::max(span, 1);
    // The pointers refer into current, which must stay unchanged while the map is in use.
    // Non-finite dates are kept out because a NaN key would break the map's ordering.
    std::map<double, const DailyMetricAggregate*> byDay;  // local start of day -> first aggregate met
    for (const DailyMetricAggregate& aggregate : current)
        if (std::isfinite(aggregate.day.secondsSinceReference()))
            byDay.try_emplace(LocalDay::startOfDay(aggregate.day).secondsSinceReference(), &aggregate);

    V5StatisticsPresentation page;
    const Date today = LocalDay::startOfDay(now);
    // Counts down to 0 so that today comes last: a span of 7 runs from today - 6 to today. A day
    // without an aggregate still gets an empty entry.
    for (int k = n - 1; k >= 0; --k) {
        const std::optional<Date> day = LocalDay::addingDays(today, -k);
        if (!day) continue;
        const auto found = byDay.find(day->secondsSinceReference());
        page.days.push_back(found != byDay.end() ? V5StatsDay::from(*found->second) : V5StatsDay::empty(*day));
    }
    std::vector<DailyMetricAggregate> all = current;
    all.insert(all.end(), previous.begin(), previous.end());
    page.selectedDays = n;
    page.previousScore = V5StatisticsPresentation::notePrecedente(all, n, now);
    page.now = now;
    page.isLoading = isLoading;
    return page;
}

V5StatisticsPerspective perspective(const V5StatisticsPresentation& page, bool expertMode)
{
    // Tested before expertMode, so expert mode cannot bypass the first run. A page still loading
    // is not taken for one without history.
    if (page.measuredDays().empty() && !page.isLoading) return V5StatisticsPerspective::firstRun;
    return expertMode ? V5StatisticsPerspective::complete : V5StatisticsPerspective::essential;
}

int essentialSpan(int selectedDays) { return std::min(selectedDays, kEssentialDays); }

std::optional<V5StatsDay> currentDay(const V5StatisticsPresentation& page, std::optional<Date> selectedDay)
{
    if (selectedDay) {
        const auto chosen = std::find_if(page.days.begin(), page.days.end(),
                                         [&](const V5StatsDay& day) { return day.day == *selectedDay; });
        if (chosen != page.days.end()) return *chosen;
    }
    // Also reached when the picked day is no longer in the page, for example after the period was
    // shortened.
    const std::vector<V5StatsDay> slowdowns = page.episodes();
    if (!slowdowns.empty()) return slowdowns.back();
    if (!page.days.empty()) return page.days.back();
    return std::nullopt;
}

std::vector<V5StatsDay> visibleDays(const V5StatisticsPresentation& page, const QString& search, bool episodesOnly)
{
    // Reversed, so the list reads newest first.
    std::vector<V5StatsDay> days(page.days.rbegin(), page.days.rend());
    if (episodesOnly) std::erase_if(days, [](const V5StatsDay& day) { return !day.isEpisode; });
    const QString text = search.trimmed();
    if (text.isEmpty()) return days;
    // A day stays if either its date text or its weekday contains the search, on top of the
    // slowdown filter.
    std::erase_if(days, [&](const V5StatsDay& day) {
        return !V5StatisticsPresentation::dayMonth(day.day).contains(text, Qt::CaseInsensitive) &&
               !V5StatisticsPresentation::weekdayLabel(day.day).contains(text, Qt::CaseInsensitive);
    });
    return days;
}

std::optional<int> debugPeriod(std::optional<std::int64_t> stored, int selectedDays)
{
    if (!stored || (*stored != 7 && *stored != 30 && *stored != 90)) return std::nullopt;
    // No change to make: 30 stored with 30 selected gives nothing, while 30 stored with 7 selected
    // gives 30.
    if (*stored == selectedDays) return std::nullopt;
    return static_cast<int>(*stored);
}

std::array<V5StatsLegendEntry, 4> legend()
{
    return {{{V5Status::ok, u"Habituel"_s},
             {V5Status::info, u"Ralentissement"_s},
             {V5Status::partial, u"Incomplet"_s},
             {V5Status::unknown, u"Sans relevé"_s}}};
}

QString firstRunTitle() { return u"Les premières mesures arrivent"_s; }

QString firstRunMessage()
{
    return u"Orvanel enregistre l’activité de cet ordinateur au fil des heures. Il faut une journée complète avant de "
           u"pouvoir raconter quoi que ce soit — d’ici là, il n’y a rien à conclure."_s;
}

}  // namespace V5StatisticsFrame
