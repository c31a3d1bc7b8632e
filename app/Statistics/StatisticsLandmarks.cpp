/*
 * Finds the notable days of a period by scanning the list once per landmark. Aggregates first
 * become Day values, whose absent score marks an unmeasured day. pick then runs firstBest with one
 * comparison per landmark and returns positions, which hold only for the list it was given.
 */
#include "StatisticsLandmarks.h"

namespace StatisticsLandmarks {

namespace {
// The first measured day (in list order) that no later one beats.
template <class Better> std::optional<std::size_t> firstBest(const std::vector<Day>& days, Better better)
{
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < days.size(); ++i)
        if (days[i].score && (!found || better(days[i], days[*found]))) found = i;
    return found;
}
}  // namespace

Day of(const DailyMetricAggregate& aggregate)
{
    return {.day = aggregate.day,
            .score = aggregate.sampleCount >= 1 ? std::optional(aggregate.scoreAvg) : std::nullopt,
            .cpuAvg = aggregate.cpuAvg,
            .tempMaxC = aggregate.tempMaxC};
}

std::vector<Day> of(const std::vector<DailyMetricAggregate>& aggregates)
{
    std::vector<Day> days;
    days.reserve(aggregates.size());
    for (const DailyMetricAggregate& aggregate : aggregates) days.push_back(of(aggregate));
    return days;
}

Picks pick(const std::vector<Day>& days)
{
    Picks picks;
    for (const Day& day : days)
        if (day.score) ++picks.measured;
    if (picks.measured == 0) return picks;
    // Tests the chosen day only, without falling back to a runner-up: averages of 0, 12 and 30
    // give no calmest day, not the one at 12.
    const auto above0 = [&](std::optional<std::size_t> i, double Day::*field) {
        return i && days[*i].*field > 0 ? i : std::nullopt;
    };
    picks.busiest =
        above0(firstBest(days, [](const Day& a, const Day& b) { return a.cpuAvg > b.cpuAvg; }), &Day::cpuAvg);
    if (picks.measured >= 2)
        picks.calmest =
            above0(firstBest(days, [](const Day& a, const Day& b) { return a.cpuAvg < b.cpuAvg; }), &Day::cpuAvg);
    picks.hottest =
        above0(firstBest(days, [](const Day& a, const Day& b) { return a.tempMaxC > b.tempMaxC; }), &Day::tempMaxC);
    // Dereferencing score is valid here because firstBest compares measured days only. With a
    // single measured day, best and worst are the same position.
    picks.best = firstBest(days, [](const Day& a, const Day& b) { return *a.score > *b.score; });
    picks.worst = firstBest(days, [](const Day& a, const Day& b) { return *a.score < *b.score; });
    return picks;
}

}  // namespace StatisticsLandmarks
