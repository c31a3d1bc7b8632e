/*
 * Turns daily aggregates into ready-to-display data: the rows of a table of days and the detail
 * sheet of a single day. rows() marks the extremes and counts crashes for each day, while sheet()
 * picks its day through shownDay(), keeps the forensic summary only if summaryFor() matches it to
 * that day, and passes both to the line builders. Nothing is kept between calls. Lists of days are
 * expected oldest first: rows() walks them backwards, shownDay() falls back on the last entry and
 * veille() looks at the entry just before.
 */
#include "StatsLumenoDays.h"

#include "LocalDay.h"
#include "Statistics/Views/StatsLumenoVerdict.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace StatsLumenoDays {

// Matches crashes by local calendar key rather than by instant, so one at 00:10 and one at 23:50
// count for the same day. Without a summary the count is 0.
int crashCount(Date day, const std::optional<CrashReportReader::Summary>& stability)
{
    // Non-finite dates are turned away before a key is made from them, here for the day and below
    // for each crash.
    if (!stability || !std::isfinite(day.toUnix())) return 0;
    const std::string key = LocalDay::key(day);
    return int(std::count_if(stability->crashDates.begin(), stability->crashDates.end(),
                             [&](Date crash) { return std::isfinite(crash.toUnix()) && LocalDay::key(crash) == key; }));
}

std::vector<Row> rows(const std::vector<DailyMetricAggregate>& days,
                      const std::optional<CrashReportReader::Summary>& stability, std::optional<Date> selected)
{
    // Without extremes both optionals stay empty, and each row keeps the neutral colours.
    const bool extremes = StatsLumenoRules::hasExtremes(days);
    const std::optional<DailyMetricAggregate> worst = extremes ? StatsLumenoRules::worst(days) : std::nullopt;
    const std::optional<DailyMetricAggregate> best = extremes ? StatsLumenoRules::best(days) : std::nullopt;
    std::vector<Row> out;
    out.reserve(days.size());
    for (auto it = days.rbegin(); it != days.rend(); ++it) {
        const DailyMetricAggregate& day = *it;
        const bool isWorst = worst && worst->day == day.day;
        const bool isBest = best && best->day == day.day;
        const int crashes = crashCount(day.day, stability);
        // Where one day is both worst and best, the colours follow worst, though both flags are
        // set. The fraction is held within 0 to 1: a score of 73 gives 0.73 and one of 130 gives
        // 1.
        out.push_back({.day = day.day,
                       .dayText = StatsLumenoVerdict::dayFormatter(day.day),
                       .worst = isWorst,
                       .best = isBest,
                       .dayColor = isWorst  ? u"alert"_s
                                   : isBest ? u"good"_s
                                            : u"inkSoft"_s,
                       .barColor = isWorst  ? u"alert"_s
                                   : isBest ? u"good"_s
                                            : u"amber"_s,
                       .fraction = double(std::clamp<std::int64_t>(day.scoreAvg, 0, 100)) / 100,
                       .cpuAvg = StatsLumenoVerdict::figure(day.cpuAvg),
                       .cpuMax = StatsLumenoVerdict::figure(day.cpuMax),
                       .ram = StatsLumenoVerdict::figure(day.ramAvg),
                       .crashes = crashes > 0 ? QString::number(crashes) : u"—"_s,
                       .selected = selected && *selected == day.day});
    }
    return out;
}

// The bar's room follows the cell but stops at 430: a cell of 600 gives 430, and a negative width
// gives 0.
double scoreBarArea(double cellWidth) { return std::clamp(cellWidth, 0.0, 430.0); }

// The floor of 5 keeps a bar visible at a score of 0; in an area of 430, a fraction of 0.5 gives
// 215.
double scoreBarWidth(double area, double fraction) { return std::max(5.0, area * fraction); }

double sheetWidth(StatsLumenoRules::Tier tier)
{
    // There is no default case, so that a compiler can warn when a new tier is left out; the
    // return after the switch serves values outside the enumeration.
    switch (tier) {
    case StatsLumenoRules::Tier::wide: return 442;
    case StatsLumenoRules::Tier::medium: return 332;
    case StatsLumenoRules::Tier::compact: return 0;
    }
    return 0;
}

std::optional<DailyMetricAggregate> shownDay(const std::vector<DailyMetricAggregate>& days,
                                             std::optional<Date> selected)
{
    // A selection that is no longer in the list, for instance after a change of period, falls
    // through to the latest day instead of leaving the sheet empty.
    if (selected)
        for (const DailyMetricAggregate& day : days)
            if (day.day == *selected) return day;
    if (days.empty()) return std::nullopt;
    return days.back();
}

// Score change against the day before, as a suffix for the score line: 78 after 73 gives " · ▲5 vs
// veille". Empty when the day is not in the list or is its first entry.
QString veille(const DailyMetricAggregate& day, const std::vector<DailyMetricAggregate>& days)
{
    const auto it = std::find_if(days.begin(), days.end(), [&](const auto& d) { return d.day == day.day; });
    if (it == days.end() || it == days.begin()) return {};
    const std::optional<Date> before = LocalDay::addingDays(day.day, -1);
    // The preceding entry may be older than yesterday when days are missing. With only the 10th
    // and the 12th in the list, the 12th gets no comparison.
    if (!before || LocalDay::key(std::prev(it)->day) != LocalDay::key(*before)) return {};
    const std::int64_t delta = day.scoreAvg - std::prev(it)->scoreAvg;
    if (delta == 0) return u" · = veille"_s;
    return u" · "_s + (delta > 0 ? u"▲"_s : u"▼"_s) + QString::number(std::abs(delta)) + u" vs veille"_s;
}

std::optional<ForensicSummary> summaryFor(const DailyMetricAggregate& day,
                                          const std::optional<ForensicSummary>& summary)
{
    if (!summary || !std::isfinite(day.day.toUnix())) return std::nullopt;
    // The summary may describe another day than the one shown; it is accepted only if its window
    // starts at this day's local midnight.
    if (!(summary->window.start == LocalDay::startOfDay(day.day))) return std::nullopt;
    return summary;
}

QString cpuPeakLine(const DailyMetricAggregate& day, const std::optional<ForensicSummary>& summary)
{
    // The summary's peak is used only when it has samples and a time to show; otherwise the
    // aggregate's maximum stands, without an hour.
    if (summary && summary->sampleCount >= 1 && summary->cpuPeakAt)
        return StatsLumenoVerdict::figure(summary->cpuPeakPercent) + u" % · à "_s +
               StatsLumenoVerdict::hourFormatter(*summary->cpuPeakAt);
    return StatsLumenoVerdict::figure(day.cpuMax) + u" %"_s;
}

// Same order of preference as cpuPeakLine(), but a temperature of zero or less counts as
// unmeasured in both sources. The final dash is also a signal: sheet() compares against it to
// choose the label, so the two must stay identical.
QString tempPeakLine(const DailyMetricAggregate& day, const std::optional<ForensicSummary>& summary)
{
    if (summary && summary->sampleCount >= 1 && summary->tempMaxC > 0 && summary->tempMaxAt)
        return StatsLumenoVerdict::figure(summary->tempMaxC) + u" °C · à "_s +
               StatsLumenoVerdict::hourFormatter(*summary->tempMaxAt);
    if (day.tempMaxC > 0) return StatsLumenoVerdict::figure(day.tempMaxC) + u" °C"_s;
    return u"—"_s;
}

// The first match wins, so the order sets the priority: an average processor use of 45 with three
// crashes reads as a heavy work day, and two crashes outweigh a score of 90. Exactly 40 does not
// count as heavy.
QString reading(const DailyMetricAggregate& day, int crashes)
{
    if (day.cpuAvg > 40)
        return u"Grosse journée de travail — la machine a poussé fort, rien d'anormal si c'était toi."_s;
    if (crashes >= 2) return u"Journée agitée côté stabilité — la fiche Processus du coupable mérite un œil."_s;
    if (day.scoreAvg >= 80) return u"Belle journée — ton ordinateur a respiré."_s;
    return u"Journée ordinaire, sans excès."_s;
}

// The days, summary and stability inputs are dereferenced without a test and must be set, though
// what they refer to may be empty. No sheet results only when there are no days.
std::optional<Sheet> sheet(const SheetInputs& inputs)
{
    const std::optional<DailyMetricAggregate> shown = shownDay(*inputs.days, inputs.selected);
    if (!shown) return std::nullopt;
    const std::optional<ForensicSummary> summary = summaryFor(*shown, *inputs.summary);
    const int crashes = crashCount(shown->day, *inputs.stability);
    Sheet out;
    out.title = StatsLumenoVerdict::dayFormatter(shown->day);
    out.subtitle = u"la fiche du jour · bruts conservés "_s + QString::number(inputs.retentionDays) + u" j"_s;
    const QString temp = tempPeakLine(*shown, summary);
    out.journee = {{u"Score"_s, QString::number(shown->scoreAvg) + veille(*shown, *inputs.days)},
                   {u"Processeur moyen"_s, StatsLumenoVerdict::figure(shown->cpuAvg) + u" %"_s},
                   {u"Pic processeur"_s, cpuPeakLine(*shown, summary)},
                   {u"Mémoire moyenne"_s, StatsLumenoVerdict::figure(shown->ramAvg) + u" %"_s},
                   {temp == u"—"_s ? u"Température"_s : u"Température max"_s, temp}};
    // Loading comes first, so names from a summary already at hand stay hidden until it ends.
    if (inputs.loading) {
        out.processCase = ProcessCase::loading;
        out.processText = u"Je relis les bruts du jour…"_s;
    } else if (summary && !summary->topProcesses.empty()) {
        out.processCase = ProcessCase::names;
        // At most four names, in the summary's own order; only the first carries the "la plus vue"
        // note.
        for (std::size_t i = 0; i < summary->topProcesses.size() && i < 4; ++i)
            out.processes.push_back(
                {QString::fromStdString(summary->topProcesses[i]), i == 0 ? u"la plus vue"_s : QString()});
    } else if (!summary) {
        out.processCase = ProcessCase::unavailable;
        out.processText = u"bruts indisponibles pour l'instant"_s;
    } else {
        // Reached when a summary matches the day but lists no processes, as opposed to no matching
        // summary at all.
        out.processCase = ProcessCase::outOfRetention;
        out.processText = u"bruts hors rétention pour ce jour"_s;
    }
    out.stability = {u"Plantages"_s, crashes >= 1 ? QString::number(crashes) : u"aucun"_s};
    out.reading = reading(*shown, crashes);
    return out;
}

}  // namespace StatsLumenoDays
