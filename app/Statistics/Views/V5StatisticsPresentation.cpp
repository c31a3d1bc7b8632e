/*
 * Turns daily aggregates into the days, verdicts, scores and French texts of the statistics page.
 * V5StatsDay::from classifies one aggregate; the presentation's methods then filter `days` and
 * derive counts, percentages and sentences from the result. Nothing is cached, so the answers
 * follow `days`, `isLoading`, `selectedDays` and `previousScore` as they stand at the call.
 * notePrecedente works on raw aggregates instead, as its period lies before the displayed days.
 */
#include "V5StatisticsPresentation.h"

#include "Design/V5/V5DateFR.h"
#include "LocalDay.h"
#include "Statistics/StatisticsLandmarks.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// A day is fully measured when the agent sampled it all day long.
constexpr double kSamplesPerDay = 86400.0 / double(kAgentSamplePeriodSeconds);
// Average processor load, in percent, from which a measured day is a slowdown whatever its score.
constexpr double kEpisodeCpuAvg = 60;
// Share of the days that must be measured before the period is judged: 4 of 7 is partial (4 <
// 4.2), 5 of 7 is judged.
constexpr double kPartialShare = 0.6;
const QString kSeparator = u" \u00B7 "_s;

// A count and its noun; French takes the singular for one.
QString counted(std::size_t count, const QString& one, const QString& many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

// Halves away from zero, plain digits without grouping; a value out of range (or not a number) is clamped.
QString rounded(double value)
{
    // std::clamp lets NaN through, and casting NaN to an integer is undefined, so it becomes 0
    // first. The bound 9e18 stays below the qint64 limit of about 9.22e18, which keeps the cast
    // defined for infinities too.
    if (std::isnan(value)) value = 0;
    return QString::number(static_cast<qint64>(std::round(std::clamp(value, -9e18, 9e18))));
}

// The result is in local time, so weekday and month texts follow the machine's time zone.
QDateTime local(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(date.toUnix() * 1000)));
}

// Returns copies in their original order; callers may sort them without disturbing `days`, whose
// indexes landmarks() relies on.
template <class Keep> std::vector<V5StatsDay> keep(const std::vector<V5StatsDay>& days, Keep keeps)
{
    std::vector<V5StatsDay> kept;
    std::copy_if(days.begin(), days.end(), std::back_inserter(kept), keeps);
    return kept;
}

std::vector<V5StatsDay> mostRecentFirst(std::vector<V5StatsDay> days)
{
    std::stable_sort(days.begin(), days.end(), [](const V5StatsDay& a, const V5StatsDay& b) { return a.day > b.day; });
    return days;
}
}  // namespace

// An aggregate without samples keeps its day but gets no score and is never a slowdown.
// currentScore() dereferences the score of measured days, so the score must be present whenever
// isMeasured() holds.
V5StatsDay V5StatsDay::from(const DailyMetricAggregate& aggregate)
{
    const bool isMeasured = aggregate.sampleCount >= 1;
    // Coverage is the share of a full day's samples, capped at 1 when more arrived than expected.
    // A score of 72 with an average load of 65 is a slowdown through the load; a score of 0 with a
    // load of 20 is not, because the score test starts at 1.
    return {.id = aggregate.day,
            .day = aggregate.day,
            .score = isMeasured ? std::optional(aggregate.scoreAvg) : std::nullopt,
            .cpuAvg = aggregate.cpuAvg,
            .cpuMax = aggregate.cpuMax,
            .ramMax = aggregate.ramMax,
            .tempMaxC = aggregate.tempMaxC,
            .coverage = std::clamp(static_cast<double>(aggregate.sampleCount) / kSamplesPerDay, 0.0, 1.0),
            .isEpisode = isMeasured &&
                         ((aggregate.scoreAvg >= 1 && aggregate.scoreAvg <= 60) || aggregate.cpuAvg >= kEpisodeCpuAvg)};
}

V5StatsDay V5StatsDay::empty(Date day) { return {.id = day, .day = day}; }

QString toString(V5StatsState state)
{
    switch (state) {
    case V5StatsState::calm: return u"calm"_s;
    case V5StatsState::oneEpisode: return u"oneEpisode"_s;
    case V5StatsState::repeatedEpisodes: return u"repeatedEpisodes"_s;
    case V5StatsState::partial: return u"partial"_s;
    case V5StatsState::firstMeasures: return u"firstMeasures"_s;
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::vector<V5StatsDay> V5StatisticsPresentation::measuredDays() const
{
    return keep(days, [](const V5StatsDay& day) { return day.isMeasured(); });
}

std::vector<V5StatsDay> V5StatisticsPresentation::completeDays() const
{
    return keep(days, [](const V5StatsDay& day) { return day.isMeasured() && !day.isIncomplete(); });
}

std::vector<V5StatsDay> V5StatisticsPresentation::episodes() const
{
    return keep(days, [](const V5StatsDay& day) { return day.isEpisode; });
}

std::vector<V5StatsDay> V5StatisticsPresentation::incompleteDays() const
{
    return keep(days, [](const V5StatsDay& day) { return day.isIncomplete(); });
}

// Coverage is tested before slowdowns: 3 measured days of 7 give partial even if 2 of them were
// slow. The zero test comes first and also covers an empty `days`.
V5StatsState V5StatisticsPresentation::state() const
{
    const std::size_t measured = measuredDays().size();
    if (measured == 0) return V5StatsState::firstMeasures;
    if (static_cast<double>(measured) < kPartialShare * static_cast<double>(days.size())) return V5StatsState::partial;
    const std::size_t slowdowns = episodes().size();
    if (slowdowns > 1) return V5StatsState::repeatedEpisodes;
    if (slowdowns == 1) return V5StatsState::oneEpisode;
    return V5StatsState::calm;
}

QString V5StatisticsPresentation::episodeTally() const
{
    const std::size_t count = episodes().size();
    if (count == 0) return u"aucun ralentissement"_s;
    if (count == 1) return u"1 ralentissement"_s;
    return QString::number(count) + u" ralentissements"_s;
}

std::optional<std::int64_t> V5StatisticsPresentation::stabilityPercent() const
{
    // A few minutes of a day say nothing of its stability.
    const std::vector<V5StatsDay> measured = completeDays();
    if (measured.empty()) return std::nullopt;
    // With 6 complete days of which 1 was slow, 5 / 6 gives 83.
    const auto calm = std::count_if(measured.begin(), measured.end(), [](const V5StatsDay& d) { return !d.isEpisode; });
    return static_cast<std::int64_t>(
        std::round(static_cast<double>(calm) / static_cast<double>(measured.size()) * 100));
}

// Plain mean over the measured days, incomplete ones included, each weighing the same whatever its
// coverage: 70 and 81 give 75.5, rounded to 76. Absent rather than 0 when nothing is measured, so
// no score is mistaken for a bad one.
std::optional<std::int64_t> V5StatisticsPresentation::currentScore() const
{
    const std::vector<V5StatsDay> measured = measuredDays();
    if (measured.empty()) return std::nullopt;
    double sum = 0;
    for (const V5StatsDay& day : measured) sum += static_cast<double>(*day.score);
    return static_cast<std::int64_t>(std::round(sum / static_cast<double>(measured.size())));
}

// Needs a score on both sides. The difference is taken between rounded scores, so it agrees with
// the figures shown: 76 after 79 over 7 days reads "−3 points par rapport aux 7 jours précédents".
// The sign is the typographic minus, with the magnitude printed separately.
std::optional<QString> V5StatisticsPresentation::deltaLabel() const
{
    const std::optional<std::int64_t> current = currentScore();
    if (!current || !previousScore) return std::nullopt;
    const std::int64_t difference = *current - *previousScore;
    if (difference == 0) return u"identique à la période précédente"_s;
    const std::int64_t magnitude = difference < 0 ? -difference : difference;
    return (difference > 0 ? u"+"_s : u"\u2212"_s) + QString::number(magnitude) +
           (magnitude == 1 ? u" point"_s : u" points"_s) + u" par rapport aux "_s + QString::number(selectedDays) +
           u" jours précédents"_s;
}

// The order of the cases matters: the loading text wins over the empty one, and the incomplete
// count appears only once every day is measured. With 5 days of 7 measured the text is "5 jours
// mesurés sur 7 · 2 sans relevé", whether or not some of the 5 are incomplete.
QString V5StatisticsPresentation::coverageLabel() const
{
    const std::size_t measured = measuredDays().size();
    if (isLoading && measured == 0) return u"Relevés en cours de lecture"_s;
    if (days.empty()) return u"Aucun relevé"_s;
    const std::size_t incomplete = incompleteDays().size();
    if (measured == days.size() && incomplete == 0)
        return counted(days.size(), u"jour entièrement mesuré"_s, u"jours entièrement mesurés"_s);
    if (measured == days.size())
        return counted(measured, u"jour mesuré"_s, u"jours mesurés"_s) + kSeparator +
               counted(incomplete, u"incomplet"_s, u"incomplets"_s);
    return counted(measured, u"jour mesuré"_s, u"jours mesurés"_s) + u" sur "_s + QString::number(days.size()) +
           kSeparator + QString::number(days.size() - measured) + u" sans relevé"_s;
}

QString V5StatisticsPresentation::signatureLine() const
{
    // While the first readings load, a tally would announce "aucun ralentissement" before anything
    // is known.
    if (isLoading && measuredDays().empty()) return coverageLabel();
    // Lowercased because the coverage text continues the line after the separator.
    return episodeTally() + kSeparator + coverageLabel().toLower();
}

// Slowdowns come first, then incomplete days, each group most recent first. The two filters are
// independent, so a day that passes both yields two items, and reviewTally() counts both.
std::vector<V5StatsReview> V5StatisticsPresentation::reviewItems() const
{
    std::vector<V5StatsReview> items;
    for (const V5StatsDay& day : mostRecentFirst(episodes()))
        items.push_back({.id = day.day,
                         .day = day.day,
                         .title = u"Ralentissement le "_s + dayMonth(day.day),
                         .detail = peakEvidence(day),
                         .status = V5Status::warning});
    for (const V5StatsDay& day : mostRecentFirst(incompleteDays()))
        items.push_back({.id = day.day,
                         .day = day.day,
                         .title = u"Relevés incomplets le "_s + dayMonth(day.day),
                         .detail = rounded(day.coverage * 100) +
                                   u" % de la journée mesurée. La journée reste visible et n’est pas comblée."_s,
                         .status = V5Status::partial});
    return items;
}

QString V5StatisticsPresentation::reviewTally() const
{
    const std::size_t count = reviewItems().size();
    if (count == 0) return u"rien à relire"_s;
    if (count == 1) return u"1 élément"_s;
    return QString::number(count) + u" éléments"_s;
}

std::vector<V5StatisticsPresentation::Landmark> V5StatisticsPresentation::landmarks() const
{
    std::vector<StatisticsLandmarks::Day> compared;
    compared.reserve(days.size());
    // One entry per day in the same order, unmeasured days included: the picks are indexes into
    // `compared` and are used below on `days`. Skipping a day here would shift every later
    // landmark.
    for (const V5StatsDay& day : days)
        compared.push_back({.day = day.day, .score = day.score, .cpuAvg = day.cpuAvg, .tempMaxC = day.tempMaxC});
    const StatisticsLandmarks::Picks picks = StatisticsLandmarks::pick(compared);
    const auto cpuValue = [](const V5StatsDay& day) {
        return dayMonth(day.day) + kSeparator + rounded(day.cpuAvg) + u" % en moyenne"_s;
    };
    std::vector<Landmark> found;
    if (picks.busiest) {
        const V5StatsDay& busiest = days[*picks.busiest];
        found.push_back({u"busiest"_s, u"Jour le plus chargé"_s, cpuValue(busiest), busiest.day});
    }
    if (picks.calmest) {
        const V5StatsDay& calmest = days[*picks.calmest];
        found.push_back({u"calmest"_s, u"Jour le plus calme"_s, cpuValue(calmest), calmest.day});
    }
    if (picks.hottest) {
        const V5StatsDay& hottest = days[*picks.hottest];
        found.push_back({u"hottest"_s, u"Pointe de température"_s,
                         rounded(hottest.tempMaxC) + u" °C le "_s + dayMonth(hottest.day), hottest.day});
    }
    if (picks.best) {
        const V5StatsDay& best = days[*picks.best];
        // The score is dereferenced unchecked, so the best pick has to be a day with a score.
        found.push_back({u"best"_s, u"Meilleure journée"_s,
                         QString::number(*best.score) + u" sur 100 le "_s + dayMonth(best.day), best.day});
    }
    return found;
}

std::optional<QString> V5StatisticsPresentation::pageContext() const
{
    const std::size_t measured = measuredDays().size();
    if (measured == 0) return std::nullopt;
    return counted(measured, u"jour d’historique local"_s, u"jours d’historique local"_s) + kSeparator + episodeTally();
}

// Averages the scores of the `span` days just before the current period, both ends included. For a
// span of 7 on the 15th, the end is the 8th and the start is 15 + 1 - 14 = the 2nd, which leaves
// the 9th to the 15th to the current period. Absent for a span below 1, a non-finite date or no
// measured day in the range.
std::optional<std::int64_t>
V5StatisticsPresentation::notePrecedente(const std::vector<DailyMetricAggregate>& aggregates, std::int64_t span,
                                         Date aujourdhui)
{
    if (span < 1 || !std::isfinite(aujourdhui.secondsSinceReference())) return std::nullopt;
    // Clamped before the span is doubled for the start date.
    span = LocalDay::clampDays(span);
    const Date today = LocalDay::startOfDay(aujourdhui);
    const std::optional<Date> end = LocalDay::addingDays(today, -span);
    const std::optional<Date> start = LocalDay::addingDays(today, 1 - 2 * span);
    if (!end || !start) return std::nullopt;

    double sum = 0;
    std::int64_t count = 0;
    for (const DailyMetricAggregate& aggregate : aggregates) {
        if (aggregate.sampleCount < 1 || !std::isfinite(aggregate.day.secondsSinceReference())) continue;
        // Brought to the start of its local day, so an aggregate stamped later in the last day
        // still falls within the inclusive bounds.
        const Date day = LocalDay::startOfDay(aggregate.day);
        if (day < *start || *end < day) continue;
        sum += static_cast<double>(aggregate.scoreAvg);
        ++count;
    }
    if (count == 0) return std::nullopt;
    return static_cast<std::int64_t>(std::round(sum / static_cast<double>(count)));
}

// A peak of 0 or less counts as not recorded and is left out. Peaks of 92 % processor and 71 °C
// alone give "processeur jusqu’à 92 % · 71 °C au plus chaud".
QString V5StatisticsPresentation::peakEvidence(const V5StatsDay& day)
{
    QStringList pieces;
    if (day.cpuMax > 0) pieces << u"processeur jusqu’à "_s + rounded(day.cpuMax) + u" %"_s;
    if (day.ramMax > 0) pieces << u"mémoire jusqu’à "_s + rounded(day.ramMax) + u" %"_s;
    if (day.tempMaxC > 0) pieces << rounded(day.tempMaxC) + u" °C au plus chaud"_s;
    if (pieces.isEmpty()) return u"Aucun pic n’a été enregistré ce jour-là."_s;
    return pieces.join(kSeparator);
}

// At most two pieces: the average load, then the temperature, with memory standing in only when
// there is no temperature.
QString V5StatisticsPresentation::compactEvidence(const V5StatsDay& day)
{
    QStringList pieces;
    if (day.cpuAvg > 0) pieces << u"processeur "_s + rounded(day.cpuAvg) + u" % en moyenne"_s;
    if (day.tempMaxC > 0)
        pieces << rounded(day.tempMaxC) + u" °C"_s;
    else if (day.ramMax > 0)
        pieces << u"mémoire "_s + rounded(day.ramMax) + u" %"_s;
    if (pieces.isEmpty()) return u"aucun pic enregistré"_s;
    return pieces.join(kSeparator);
}

QString V5StatisticsPresentation::weekdayLabel(Date date)
{
    const QString name = V5DateFR::string(local(date), u"EEEE");
    // sliced(1) needs at least one character, so an empty name returns early. Otherwise "lundi"
    // becomes "Lundi".
    if (name.isEmpty()) return name;
    return name.left(1).toUpper() + name.sliced(1);
}

QString V5StatisticsPresentation::dayMonth(Date date) { return V5DateFR::string(local(date), u"d MMMM"); }
