/*
 * Turns a French question into a start and an end instant by trying several readings in turn and
 * returning at the first that applies. Matching is done on text stripped of diacritics, so the
 * word lists and patterns are written without accents. Local times become instants through
 * atLocalTime, which settles clock changes. A window never ends after now, and a period that has
 * not begun yields nothing.
 */
#include "ForensicWindowParser.h"

#include "AITextFolding.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>

namespace {

using Words = std::initializer_list<const char*>;

// Tested in this order; apostrophes stay, so "s'est passé" holds neither "s est passe" nor "sest passe".
constexpr Words kTriggers{"pourquoi",  "ramait",        "rame",        "ralenti",    "lent",
                          "lag",       "saccad",        "chauffait",   "chaud",      "surchauff",
                          "plantait",  "plante",        "freeze",      "fige",       "bloque",
                          "bloquait",  "crash",         "s est passe", "sest passe", "se passait",
                          "que s est", "qu est ce qui", "probleme",    "souci",      "?"};

constexpr std::int64_t kHalfHour = 1800;

bool containsAny(const QString& text, Words words)
{
    // Looks for substrings, not whole words, so a stem is enough: "rame" also finds "rament".
    for (const char* w : words)
        if (text.contains(QLatin1String(w))) return true;
    return false;
}

std::int64_t offsetAt(const QTimeZone& zone, std::int64_t unixSeconds)
{
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC));
}

// The instant a wall-clock time of `day` names in the zone. A time the clock passes twice is its first occurrence;
// a time the clock skips is the next time that exists (the moment of the change). Qt's own construction moves a
// skipped time forward by the length of the gap instead, so the instant is found from the zone's offsets.
std::int64_t atLocalTime(QDate day, QTime time, const QTimeZone& zone)
{
    // The wall time is first read as if it were UTC; subtracting the zone's offset then gives the
    // instant. For 10:00 at UTC+1, 10:00 minus 3600 s is 09:00 UTC.
    const std::int64_t wall = QDateTime(day, time, Qt::UTC).toSecsSinceEpoch();
    constexpr std::int64_t kTwoDays = 2 * 86'400;
    std::set<std::int64_t> offsets;
    // Sampling two days either side catches the offsets before and after a nearby change. The set
    // sorts them and drops duplicates, so an ordinary day leaves one candidate.
    for (const std::int64_t shift : {-kTwoDays, std::int64_t{0}, kTwoDays})
        offsets.insert(offsetAt(zone, wall + shift));

    std::optional<std::int64_t> first;
    for (const std::int64_t offset : offsets) {
        const std::int64_t instant = wall - offset;
        // A candidate counts only if the zone really has that offset at that instant. When Paris
        // goes back in autumn, 02:30 fits both 00:30 and 01:30 UTC, and the smaller is kept.
        if (offsetAt(zone, instant) == offset && (!first || instant < *first)) first = instant;
    }
    if (first) return *first;

    // Skipped: the first instant whose wall-clock time is at or after the one asked for.
    std::int64_t low = wall - *offsets.rbegin();
    std::int64_t high = wall - *offsets.begin();
    // Bisects to the second. When Paris skips 02:30 in spring, the bounds are 00:30 and 01:30 UTC
    // and the search ends at 01:00 UTC, which reads 03:00 locally.
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (middle + offsetAt(zone, middle) >= wall)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

QDateTime local(std::int64_t unixSeconds, const QTimeZone& zone)
{
    return QDateTime::fromSecsSinceEpoch(unixSeconds, zone);
}

// The same wall-clock time one calendar day earlier.
std::int64_t dayBefore(std::int64_t unixSeconds, const QTimeZone& zone)
{
    const QDateTime moment = local(unixSeconds, zone);
    // Steps through the calendar instead of subtracting 86400 s, so the clock time holds across a
    // day of 23 or 25 hours.
    return atLocalTime(moment.date().addDays(-1), moment.time(), zone);
}

ForensicWindow window(double start, double end) { return {Date::fromUnix(start), Date::fromUnix(end)}; }

// Half an hour on each side of a moment, never beyond now, never ending before it starts.
ForensicWindow around(double moment, double now)
{
    const double start = moment - kHalfHour;
    // For a moment ten minutes ago, the window starts forty minutes ago and ends now.
    return window(start, std::max(start, std::min(now, moment + kHalfHour)));
}

std::optional<std::int64_t> relativeOffsetSeconds(const QString& text)
{
    static const QRegularExpression relative(
        QStringLiteral("il y a\\s+(\\d{1,3})\\s*(h|heure|heures|min|minute|minutes|mn)"));
    const QRegularExpressionMatch match = relative.match(text);
    if (!match.hasMatch()) return std::nullopt;
    bool isNumber = false;
    const std::int64_t count = match.captured(1).toLongLong(&isNumber);
    if (!isNumber) return std::nullopt;
    // The pattern may capture just "h" of "heures", so only the first letter decides: "il y a 2 h"
    // gives 7200, "il y a 15 min" gives 900.
    return match.captured(2).startsWith(QLatin1Char('h')) ? count * 3600 : count * 60;
}

std::optional<QTime> timeOfDay(const QString& text)
{
    static const QRegularExpression hourWord(QStringLiteral("(\\d{1,2})\\s*(?:h|heure|heures)\\s*(\\d{2})?"));
    static const QRegularExpression atHour(QStringLiteral("(?:a|vers)\\s+(\\d{1,2})\\b"));
    if (const QRegularExpressionMatch match = hourWord.match(text); match.hasMatch()) {
        bool isNumber = false;
        const int hour = match.captured(1).toInt(&isNumber);
        // An hour above 23 does not end the search; the second pattern still gets its try.
        if (isNumber && hour <= 23) {
            int minute = 0;
            if (match.hasCaptured(2)) {
                bool minuteIsNumber = false;
                const int written = match.captured(2).toInt(&minuteIsNumber);
                // "21h05" gives 21:05, while minutes above 59 are dropped and the hour stands:
                // "21h75" gives 21:00.
                if (minuteIsNumber && written <= 59) minute = written;
            }
            return QTime(hour, minute);
        }
    }
    if (const QRegularExpressionMatch match = atHour.match(text); match.hasMatch()) {
        bool isNumber = false;
        const int hour = match.captured(1).toInt(&isNumber);
        if (isNumber && hour < 24) return QTime(hour, 0);
    }
    return std::nullopt;
}

// A word naming a stretch of the day, with the first and last second of that stretch.
struct PartOfDay {
    const char* word;
    QTime start;
    QTime end;
};

}  // namespace

std::optional<ForensicWindow> FrenchForensicWindowParser::parse(const QString& question, Date now) const
{
    return parse(question, now, QTimeZone::systemTimeZone());
}

std::optional<ForensicWindow> FrenchForensicWindowParser::parse(const QString& question, Date now,
                                                                const QTimeZone& calendar)
{
    const QString n = AITextFolding::withoutDiacritics(question);
    // A question mark is itself a trigger, so a question without any symptom word passes here and
    // must still name a period below.
    if (!containsAny(n, kTriggers)) return std::nullopt;
    const double nowSeconds = now.toUnix();
    // Must precede the cast to an integer below, which is undefined for NaN or an infinity.
    if (!std::isfinite(nowSeconds)) return std::nullopt;

    if (const std::optional<std::int64_t> offset = relativeOffsetSeconds(n))
        return around(nowSeconds - static_cast<double>(*offset), nowSeconds);

    const QDate today = local(static_cast<std::int64_t>(std::floor(nowSeconds)), calendar).date();
    // The night is the one that began yesterday at 22:00; asked at 03:00, the window stops at
    // 03:00 instead of 06:00.
    if (n.contains(QLatin1String("nuit"))) {
        const double start = static_cast<double>(atLocalTime(today.addDays(-1), QTime(22, 0), calendar));
        const double end = std::min(nowSeconds, static_cast<double>(atLocalTime(today, QTime(6, 0), calendar)));
        if (start < end) return window(start, end);
        return std::nullopt;
    }

    QDate base = today;
    // Tested before "hier", which these words contain.
    if (containsAny(n, {"avant-hier", "avant hier"}))
        base = today.addDays(-2);
    else if (n.contains(QLatin1String("hier")))
        base = today.addDays(-1);
    const std::optional<QTime> time = timeOfDay(n);
    // Without another day, an hour or a part of the day, no period is named. "hier" alone goes on
    // and takes the whole day.
    if (base == today && !time && !containsAny(n, {"matin", "apres", "aprem", "soir", "aujourd"})) return std::nullopt;

    if (time) {
        std::int64_t moment = atLocalTime(base, *time, calendar);
        // A time still ahead means the day before: "vers 22h" asked at 10:00 is yesterday at
        // 22:00.
        if (static_cast<double>(moment) > nowSeconds) moment = dayBefore(moment, calendar);
        return around(static_cast<double>(moment), nowSeconds);
    }

    static const PartOfDay parts[] = {
        {"matin", QTime(6, 0), QTime(12, 59, 59)},
        {"apres", QTime(12, 0), QTime(18, 59, 59)},
        {"aprem", QTime(12, 0), QTime(18, 59, 59)},
        {"soir", QTime(18, 0), QTime(23, 59, 59)},
    };
    QTime from(0, 0);
    QTime to(23, 59, 59);
    // The first word found wins, so the table's order settles a text holding two of them. With
    // none, the whole day stands.
    for (const PartOfDay& part : parts) {
        if (!n.contains(QLatin1String(part.word))) continue;
        from = part.start;
        to = part.end;
        break;
    }
    const double start = static_cast<double>(atLocalTime(base, from, calendar));
    const double end = std::min(nowSeconds, static_cast<double>(atLocalTime(base, to, calendar)));
    // Asked at 10:00, "soir" without "hier" would start at 18:00, after now, so there is no
    // window.
    if (start < end) return window(start, end);
    return std::nullopt;
}
