/*
 * Splits the gap between two dates into calendar units and words the largest non-zero one in
 * French, long or short. span() drops the direction, so text() and shortText() compare the dates
 * again to choose between past and future.
 */
#include "Design/V5/V5RelativeTime.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Floors before the cast so that dates before 1970 also round to the earlier millisecond: -0.5 ms
// gives -1, where the cast alone would give 0.
QDateTime local(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(date.toUnix() * 1000)));
}

// French takes the singular for 0 and 1.
QString counted(int count, QStringView singular, QStringView plural)
{
    return QString::number(count) + u' ' + (count <= 1 ? singular : plural).toString();
}

}  // namespace

namespace V5RelativeTime {

Span span(Date earlier, Date later)
{
    if (later < earlier) std::swap(earlier, later);
    // Under 20 hours no calendar day can be complete (the shortest local day lasts 23): whole seconds suffice,
    // without asking the time zone.
    const double apart = later.secondsSinceReference() - earlier.secondsSinceReference();
    if (apart < 20 * 3600) {
        // The fraction is dropped: 7384.9 s counts as 7384, which is 2 h 3 min 4 s.
        const auto seconds = static_cast<qint64>(apart);
        return Span{.hours = int(seconds / 3600), .minutes = int(seconds / 60 % 60), .seconds = int(seconds % 60)};
    }
    const QDateTime to = local(later);
    QDateTime cursor = local(earlier);
    Span result;

    // The difference of year numbers can be one too many, so it steps back when the cursor would
    // pass `to`. From 15 November 2023 to 10 February 2024 it starts at 1 and ends at 0.
    result.years = to.date().year() - cursor.date().year();
    if (result.years > 0 && cursor.addYears(result.years) > to) --result.years;
    cursor = cursor.addYears(result.years);

    // Still needs the year term, as the rest may cross a new year: the same dates give 12 + 2 - 11
    // = 3, cut to 2 because 15 February is too late. The cursor moves to 15 January, leaving 26
    // days, or 3 weeks and 5 days.
    result.months = (to.date().year() - cursor.date().year()) * 12 + to.date().month() - cursor.date().month();
    if (result.months > 0 && cursor.addMonths(result.months) > to) --result.months;
    cursor = cursor.addMonths(result.months);

    qint64 days = cursor.date().daysTo(to.date());
    if (days > 0 && cursor.addDays(days) > to) --days;
    cursor = cursor.addDays(days);
    result.weeks = int(days / 7);
    result.days = int(days % 7);

    const qint64 seconds = std::max<qint64>(0, cursor.secsTo(to));
    result.hours = int(seconds / 3600);
    result.minutes = int(seconds / 60 % 60);
    result.seconds = int(seconds % 60);
    return result;
}

QString text(Date date, Date now)
{
    const Span s = span(date, now);
    QString amount;
    if (s.years > 0)
        amount = counted(s.years, u"an", u"ans");
    else if (s.months > 0)
        amount = counted(s.months, u"mois", u"mois");
    else if (s.weeks > 0)
        amount = counted(s.weeks, u"semaine", u"semaines");
    else if (s.days > 0)
        amount = counted(s.days, u"jour", u"jours");
    else if (s.hours > 0)
        amount = counted(s.hours, u"heure", u"heures");
    else if (s.minutes > 0)
        amount = counted(s.minutes, u"minute", u"minutes");
    else
        amount = counted(s.seconds, u"seconde", u"secondes");
    // The comparison uses the full dates, so 0.4 s in the past reads "il y a 0 seconde".
    return (date < now ? u"il y a "_s : u"dans "_s) + amount;
}

QString shortText(Date date, Date now)
{
    const Span s = span(date, now);
    const auto unit = [](int count, QStringView name) { return QString::number(count) + u' ' + name.toString(); };
    QString amount;
    if (s.years > 0)
        amount = unit(s.years, u"a");
    else if (s.months > 0)
        amount = unit(s.months, u"m.");
    else if (s.weeks > 0)
        amount = unit(s.weeks, u"sem.");
    else if (s.days > 0)
        amount = unit(s.days, u"j");
    else if (s.hours > 0)
        amount = unit(s.hours, u"h");
    else if (s.minutes > 0)
        amount = unit(s.minutes, u"min");
    else
        amount = unit(s.seconds, u"s");
    return (date < now ? u"il y a "_s : u"dans "_s) + amount;
}

}  // namespace V5RelativeTime
