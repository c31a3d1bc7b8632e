// The summary carries no moment of its own for the graphics peak or the thermal pressure, so those milestones
// borrow the processor's, the temperature's or the memory's moment, and several milestones can share one moment.

#include "V5OverviewEpisode.h"

#include "LocalDay.h"
#include "Design/V5/V5Format.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// One row of a rule table: a test, the summary's field holding the moment, and the words. The
// moment is a pointer to member, which lets several rows name the same field. The lambdas must
// stay without captures to convert to plain function pointers.
struct MilestoneRule {
    QStringView id;
    bool (*fired)(const ForensicSummary&);
    std::optional<Date> ForensicSummary::*time;
    QStringView title;
    QString (*evidence)(const ForensicSummary&);
};

QString peak(double percent) { return u"pic à "_s + V5Format::wholeNumber(percent) + u" %"_s; }

// Fair pressure is left out on purpose: the "thermal-fair" rule takes it, so one summary never
// yields both thermal milestones.
bool isThrottled(ThermalPressure p) { return p == ThermalPressure::serious || p == ThermalPressure::critical; }

// Tested in this order; at one moment, the earlier rule's milestone comes first.
const MilestoneRule kPrimaryRules[] = {
    {u"cpu", [](const ForensicSummary& s) { return s.cpuPeakPercent >= 70; }, &ForensicSummary::cpuPeakAt,
     u"Le processeur monte", [](const ForensicSummary& s) { return peak(s.cpuPeakPercent); }},
    {u"ram", [](const ForensicSummary& s) { return s.ramPeakPercent >= 85; }, &ForensicSummary::ramPeakAt,
     u"La mémoire se remplit", [](const ForensicSummary& s) { return peak(s.ramPeakPercent); }},
    {u"temp", [](const ForensicSummary& s) { return s.tempMaxC >= 85; }, &ForensicSummary::tempMaxAt,
     u"La température grimpe",
     [](const ForensicSummary& s) { return u"maximum "_s + V5Format::wholeNumber(s.tempMaxC) + u" °C"_s; }},
    {u"thermal", [](const ForensicSummary& s) { return isThrottled(s.thermalPressurePeak); },
     &ForensicSummary::tempMaxAt, u"L’ordinateur s’est bridé pour refroidir",
     [](const ForensicSummary& s) {
         return u"pression thermique "_s +
                (s.thermalPressurePeak == ThermalPressure::critical ? u"critique"_s : u"sérieuse"_s);
     }},
    {u"swap", [](const ForensicSummary& s) { return s.swapSeen; }, &ForensicSummary::ramPeakAt,
     u"L’ordinateur a dû utiliser le swap", [](const ForensicSummary&) { return u"mémoire physique insuffisante"_s; }},
};

// These rules only add detail to an episode that a primary rule has opened. "pressure" requires
// that no swap was seen, since it would otherwise contradict the "swap" milestone at the same
// moment.
const MilestoneRule kSecondaryRules[] = {
    {u"gpu", [](const ForensicSummary& s) { return s.gpuPeakPercent >= 60; }, &ForensicSummary::cpuPeakAt,
     u"Le processeur graphique travaille", [](const ForensicSummary& s) { return peak(s.gpuPeakPercent); }},
    {u"thermal-fair", [](const ForensicSummary& s) { return s.thermalPressurePeak == ThermalPressure::fair; },
     &ForensicSummary::tempMaxAt, u"La pression thermique est montée",
     [](const ForensicSummary&) { return u"sans bridage constaté"_s; }},
    {u"pressure", [](const ForensicSummary& s) { return s.memoryPressureSeen && !s.swapSeen; },
     &ForensicSummary::ramPeakAt, u"La mémoire est passée sous tension",
     [](const ForensicSummary&) { return u"compression sans recours au swap"_s; }},
};

// A condition met without its moment adds nothing.
template <std::size_t N>
void addMilestones(const MilestoneRule (&rules)[N], const ForensicSummary& summary, QList<V5Episode::Milestone>& out)
{
    // Milestones are appended in table order, which the stable sort in from relies on to settle
    // equal moments.
    for (const MilestoneRule& rule : rules) {
        const std::optional<Date>& time = summary.*rule.time;
        if (!rule.fired(summary) || !time) continue;
        out.push_back({rule.id.toString(), *time, rule.title.toString(), rule.evidence(summary)});
    }
}

// Whole minutes from `from` to `to`, truncated toward zero; 0 for a span that is not a number.
std::int64_t wholeMinutes(Date from, Date to)
{
    // A gap of 119 s counts as 1 minute, one of 59 s as 0. The clamp keeps the later cast within
    // 64 bits.
    const double minutes = std::trunc((to.secondsSinceReference() - from.secondsSinceReference()) / 60);
    if (!std::isfinite(minutes)) return 0;
    return static_cast<std::int64_t>(std::clamp(minutes, -1e15, 1e15));
}

// Expects the list already sorted by time, since it links the first two entries only. Processor at
// 10:00:00 and memory at 10:12:30 give "Le processeur monte, puis la mémoire se remplit 12 min
// plus tard."
std::optional<QString> causalityFor(const QList<V5Episode::Milestone>& sorted)
{
    if (sorted.size() < 2) return std::nullopt;
    const std::int64_t gap = wholeMinutes(sorted[0].time, sorted[1].time);
    // Under a minute no order can be claimed, and milestones that borrow the same moment have a
    // gap of 0. If "cpu" and "gpu" come first together, there is no sentence, even when a third
    // milestone follows much later.
    if (gap < 1) return std::nullopt;
    QString second = sorted[1].title;
    // The title now sits mid-sentence, hence the small letter; the test keeps the index off an
    // empty string.
    if (!second.isEmpty()) second[0] = second[0].toLower();
    return sorted[0].title + u", puis "_s + second + u" "_s + V5Episode::delay(gap) + u" plus tard."_s;
}

bool sameDay(Date a, Date b) { return LocalDay::key(a) == LocalDay::key(b); }

bool isYesterday(Date date, const V5Episode::Calendar& calendar)
{
    // Steps back a calendar day instead of subtracting 24 hours. If that day cannot be computed,
    // nothing counts as yesterday.
    const std::optional<Date> yesterday = LocalDay::addingDays(calendar.clock.wallNow(), -1);
    return yesterday && sameDay(date, *yesterday);
}

bool isToday(Date date, const V5Episode::Calendar& calendar) { return sameDay(date, calendar.clock.wallNow()); }

// A plain French date (no "1er"), in local time.
QString frenchDate(Date date, const QString& pattern)
{
    static const QLocale french(QLocale::French, QLocale::France);
    // Rounds to the nearest millisecond, as a plain cast would cut toward zero and could shift the
    // moment by one.
    const auto ms = static_cast<qint64>(std::llround(date.toUnix() * 1000));
    return french.toString(QDateTime::fromMSecsSinceEpoch(ms), pattern);
}

}  // namespace

std::optional<V5Episode> V5Episode::from(const std::optional<ForensicSummary>& summary)
{
    if (!summary || summary->sampleCount < 1) return std::nullopt;
    QList<Milestone> milestones;
    addMilestones(kPrimaryRules, *summary, milestones);
    if (milestones.isEmpty()) return std::nullopt;  // the secondary milestones alone never make an episode
    addMilestones(kSecondaryRules, *summary, milestones);
    // Stability matters: equal moments keep rule order, primary rules before secondary ones.
    std::stable_sort(milestones.begin(), milestones.end(),
                     [](const Milestone& a, const Milestone& b) { return a.time < b.time; });

    V5Episode episode;
    // Must come before the move on the next line, which gives the list away.
    episode.causality = causalityFor(milestones);
    episode.milestones = std::move(milestones);
    for (const std::string& name : summary->topProcesses) episode.topProcesses.push_back(QString::fromStdString(name));
    episode.window = summary->window;
    return episode;
}

QString V5Episode::windowLabel([[maybe_unused]] Date now, const Calendar& calendar) const
{
    if (milestones.isEmpty()) return {};
    // The label covers the first to the last milestone, not the summary's window; front and back
    // are these two because the list is sorted.
    const Date first = milestones.front().time;
    const Date last = milestones.back().time;

    QString day;
    // Apart from a span running from yesterday into today, the last milestone alone decides the
    // day.
    if (!sameDay(first, last) && isYesterday(first, calendar) && isToday(last, calendar))
        day = u"depuis hier"_s;
    else if (isToday(last, calendar))
        day = u"aujourd’hui"_s;
    else if (isYesterday(last, calendar))
        day = u"hier"_s;
    else
        day = u"le "_s + frenchDate(last, u"d MMMM"_s);

    const std::int64_t span = wholeMinutes(first, last);
    if (span < 1) return day;
    return day + u" · "_s + delay(span);
}

std::optional<QString> V5Episode::Milestone::dayLabel(Date relativeTo, const Calendar& calendar) const
{
    // The two tests use different references: this one the date passed in, the next one the
    // calendar's clock. A milestone on the passed date's own day gets no label, even if that day
    // is the clock's yesterday.
    if (sameDay(time, relativeTo)) return std::nullopt;
    if (isYesterday(time, calendar)) return u"hier"_s;
    return frenchDate(time, u"d MMM"_s);
}

QString V5Episode::delay(std::int64_t minutes)
{
    // Relies on the formatter always putting two characters in front; sliced requires at least
    // that length, and a changed prefix would cut into the number.
    return V5Format::duration(minutes).sliced(2);  // the approximate duration without its leading "≈ "
}
