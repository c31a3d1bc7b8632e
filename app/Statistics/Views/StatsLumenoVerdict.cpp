/*
 * Sorts days into load regimes, finds the bounds of last night and writes its story in French. The
 * window rests on atLocalTime, which asks the system for a wall-clock time, reads the answer back
 * and searches for the clock's jump when the two differ. The texts pass through figure and
 * hourFormatter, so a value that cannot be read becomes a dash instead of a false number. No state
 * is kept between calls, but local times follow the process's time zone.
 */
#include "StatsLumenoVerdict.h"

#include "Design/V5/V5DateFR.h"
#include "LocalDay.h"
#include "Statistics/Views/V5StatisticsRegisters.h"

#include <QDateTime>

#include <cerrno>
#include <cmath>
#include <ctime>

using namespace Qt::StringLiterals;

namespace StatsLumenoVerdict {

namespace {
std::tm localFields(double unixSeconds)
{
    // Rounding down keeps instants before 1970 in their own second: -0.5 gives -1, where a plain
    // cast would give 0. The value must be finite.
    const auto seconds = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return tm;
}

int wallSeconds(const std::tm& tm) { return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec; }

QDateTime dateTimeOf(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(date.toUnix() * 1000)));
}
}  // namespace

int Regimes::pct(int count) const
{
    const int total = calm + work + hot;
    if (total <= 0) return 0;
    // Shares are rounded one by one and may not add up to 100: one day in each regime gives 33, 33
    // and 33.
    return static_cast<int>(V5StatisticsRegisters::rounded(double(count) / double(total) * 100).value_or(0));
}

Regimes regimes(const std::vector<DailyMetricAggregate>& days)
{
    Regimes counts;
    for (const DailyMetricAggregate& day : days) {
        // Three separate tests, without a final else, let a load that is not a number fall through
        // them all; it then stays out of pct's total too.
        if (day.cpuAvg < 30) ++counts.calm;
        if (day.cpuAvg >= 30 && day.cpuAvg <= 70) ++counts.work;
        if (day.cpuAvg > 70) ++counts.hot;
    }
    return counts;
}

std::optional<Date> atLocalTime(Date date, int hour, int minute, int second)
{
    if (!std::isfinite(date.toUnix())) return std::nullopt;
    std::tm asked = localFields(date.toUnix());
    // Numbers days in calendar order; 400 exceeds any day-of-year, so years never overlap: 31
    // December 2023 gives 49564, 1 January 2024 gives 49600. It is taken before mktime, which may
    // rewrite `asked`.
    const int askedDay = asked.tm_year * 400 + asked.tm_yday;
    asked.tm_hour = hour;
    asked.tm_min = minute;
    asked.tm_sec = second;
    // Lets mktime work out summer time for the asked hour; the flag read from `date` may belong to
    // the other side of a clock change.
    asked.tm_isdst = -1;
    // -1 is also a real instant, one second before 1970, so errno must start at 0 to tell a
    // failure from it.
    errno = 0;
    const std::time_t found = std::mktime(&asked);
    if (found == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
    const int askedWall = hour * 3600 + minute * 60 + second;
    const std::tm shown = localFields(double(found));
    if (wallSeconds(shown) == askedWall) return Date::fromUnix(double(found));
    // Inside a gap the zone lands on either side of it: the answer is the instant the clock jumped, the first one
    // of that day at or after the asked time.
    double late = double(found) + (wallSeconds(shown) < askedWall ? 4 * 3600 : 0);
    // With 02:00 jumping to 03:00 and 02:30 asked, a result shown as 01:30 is first moved 4 hours
    // on, one shown as 03:30 is kept. Halving the 8 hours before it then closes in on 03:00:00, to
    // the second.
    double early = late - 8 * 3600;
    while (late - early > 1) {
        const double middle = std::floor((early + late) / 2);
        const std::tm tm = localFields(middle);
        const int day = tm.tm_year * 400 + tm.tm_yday;
        // The day is compared before the time, otherwise 22:00 the evening before would count as
        // later than 02:30.
        const bool after = day > askedDay || (day == askedDay && wallSeconds(tm) >= askedWall);
        (after ? late : early) = middle;
    }
    return Date::fromUnix(late);
}

std::optional<ForensicWindow> absenceWindow(Date now)
{
    const std::optional<Date> morning = atLocalTime(now, 9, 0, 0);
    // Stepping back a calendar day and then setting 23:00 keeps the right start on nights of 23 or
    // 25 hours, which subtracting a fixed number of hours would miss.
    const std::optional<Date> yesterday = LocalDay::addingDays(now, -1);
    const std::optional<Date> eve = yesterday ? atLocalTime(*yesterday, 23, 0, 0) : std::nullopt;
    if (!morning || !eve) return std::nullopt;
    return ForensicWindow{.start = *eve, .end = now >= *morning ? *morning : now};
}

QString absenceStory(const ForensicSummary& summary)
{
    if (summary.sampleCount < 1) return u"Aucune mesure sur cette fenêtre — le capteur dormait aussi."_s;
    // The sentence is chosen on the rounded load, the same number the text shows: 9.4 reads 9 and
    // slept, 9.5 reads 10 and worked.
    const std::optional<std::int64_t> cpu = V5StatisticsRegisters::rounded(summary.cpuAvgPercent);
    const QString load = u"processeur à **"_s + figure(summary.cpuAvgPercent) + u" %** en moyenne."_s;
    // A load that cannot be read claims neither sleep nor work.
    QString story = !cpu       ? u"Pendant ton absence — "_s + load
                    : *cpu > 9 ? u"Ton ordinateur a travaillé pendant ton absence — "_s + load
                               : u"Ton ordinateur a dormi tranquille — "_s + load;
    if (summary.ramPeakAt)
        story += u" La mémoire a culminé à "_s + figure(summary.ramPeakPercent) + u" % à **"_s +
                 hourFormatter(*summary.ramPeakAt) + u"**."_s;
    return story;
}

QString hourFormatter(Date date)
{
    return std::isfinite(date.toUnix()) ? V5DateFR::plainString(dateTimeOf(date), u"H 'h' mm") : u"—"_s;
}

QString dayFormatter(Date date)
{
    return std::isfinite(date.toUnix()) ? V5DateFR::plainString(dateTimeOf(date), u"d MMMM") : u"—"_s;
}

QString figure(double value)
{
    const std::optional<std::int64_t> whole = V5StatisticsRegisters::rounded(value);
    return whole ? QString::number(*whole) : u"—"_s;
}

}  // namespace StatsLumenoVerdict
