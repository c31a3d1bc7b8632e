#include "IcalCalendarStore.h"

#include "Files/FileContents.h"
#include "RecurrenceRule.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>
#include <QTimeZone>

#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The work of a rule's expansion: one step for each day, period and candidate time it looks at (or, where the
// library walks a rule of another calendar, for each month or year it walks). Past this many a rule is given up; a
// read takes no more than the other figure in all (well under a second).
constexpr std::int64_t kMaxStepsPerRule = 100'000;
constexpr std::int64_t kMaxStepsPerRead = IcalCalendarStore::kMaxIteratorStepsPerRead;

// A calendar's service files hold a few lines.
constexpr std::size_t kMaxSourceBytes = 1 << 20;

// What one read of a window may still do, shared by every rule and file it reads.
struct ReadBudget {
    int occurrences = IcalCalendarStore::kMaxOccurrencesPerRead;
    std::int64_t steps = kMaxStepsPerRead;
};

struct ComponentFree {
    void operator()(icalcomponent* c) const noexcept { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct CharFree {
    void operator()(char* p) const noexcept { icalmemory_free_buffer(p); }
};

// The text still to hand to the parser.
struct TextCursor {
    const char* at;
    const char* end;
};

// Hands the parser the text as fgets would: at most size - 1 bytes, up to and through the next line end. The
// library's own reader of a string looks for the line end afresh for each such piece, which takes a time quadratic in
// a line's length (minutes for a long inline attachment); this one looks only as far as the piece.
char* nextPiece(char* out, std::size_t size, void* data)
{
    auto* cursor = static_cast<TextCursor*>(data);
    if (cursor->at == cursor->end || size < 2) return nullptr;
    const std::size_t room = std::min(size - 1, static_cast<std::size_t>(cursor->end - cursor->at));
    const void* newline = std::memchr(cursor->at, '\n', room);
    const std::size_t length =
        newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - cursor->at) + 1 : room;
    std::memcpy(out, cursor->at, length);
    out[length] = '\0';
    cursor->at += length;
    return out;
}

Component parse(const std::string& text)
{
    static const bool lenient = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)lenient;
    // As the library reads a string: up to its first NUL byte, malformed data not an error.
    TextCursor cursor{text.c_str(), text.c_str() + std::strlen(text.c_str())};
    icalparser* parser = icalparser_new();
    if (!parser) return nullptr;
    icalparser_set_gen_data(parser, &cursor);
    const icalerrorstate kept = icalerror_get_error_state(ICAL_MALFORMEDDATA_ERROR);
    icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, ICAL_ERROR_NONFATAL);
    Component root(icalparser_parse(parser, nextPiece));
    icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, kept);
    icalparser_free(parser);
    return root;
}

// A calendar file as read: a regular file (links followed) of at most the store's limit, never waited on.
std::optional<std::string> readAll(const fs::path& path, std::size_t limit = IcalCalendarStore::kMaxFileBytes)
{
    return smallFileBytes(path, limit);
}

// A time's fields as seconds on its own clock (every day 86,400 of them), whatever its zone.
std::int64_t wallSeconds(const icaltimetype& t)
{
    const std::int64_t day = daysFromCivil(t.year, t.month, t.day);
    return day * 86'400 + (t.is_date ? 0 : t.hour * 3'600 + t.minute * 60 + t.second);
}

// How the clock of a time (its VTIMEZONE or built-in zone, UTC, or the floating zone for a floating time or a date)
// meets instants. RFC 5545: a local time that comes twice is the first of the two; one that a change of offset
// skips is read with the offset before the gap.
class ZoneClock {
public:
    ZoneClock(const icaltimetype& t, const QTimeZone& floating)
        : m_zone(icaltime_is_utc(t) || t.is_date ? nullptr : const_cast<icaltimezone*>(t.zone)),
          m_utc(icaltime_is_utc(t) && !t.is_date), m_floating(floating)
    {}

    std::int64_t offsetAt(std::int64_t utc) const
    {
        if (m_utc) return 0;
        if (m_zone) {
            icaltimetype at = icaltime_from_timet_with_zone(static_cast<time_t>(utc), 0, nullptr);
            at.zone = icaltimezone_get_utc_timezone();
            int daylight = 0;
            return icaltimezone_get_utc_offset_of_utc_time(m_zone, &at, &daylight);
        }
        if (!m_floating.isValid()) return 0;
        return m_floating.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc()));
    }

    std::int64_t wallOf(std::int64_t utc) const { return utc + offsetAt(utc); }

    std::int64_t instantOf(std::int64_t wall) const
    {
        const std::int64_t before = offsetAt(wall - 86'400), after = offsetAt(wall + 86'400);
        if (before == after) return wall - before;  // no change within a day (offsets stay under 24 h)
        std::int64_t offsets[] = {before, offsetAt(wall), after};
        std::sort(std::begin(offsets), std::end(offsets));
        std::optional<std::int64_t> first;
        for (const std::int64_t offset : offsets)
            if (offsetAt(wall - offset) == offset && (!first || wall - offset < *first)) first = wall - offset;
        if (first) return *first;
        // In a gap: just before it, the instant that the largest offset gives still has the earlier one.
        return wall - offsetAt(wall - offsets[2]);
    }

    // How far the offset moves within a day of an instant: the margin by which a walk of local times is widened.
    std::int64_t shiftNear(std::int64_t utc) const
    {
        const std::int64_t a = offsetAt(utc - 86'400), b = offsetAt(utc), c = offsetAt(utc + 86'400);
        return std::max({a, b, c}) - std::min({a, b, c});
    }

private:
    icaltimezone* m_zone;
    bool m_utc;
    const QTimeZone& m_floating;
};

// The instant a time denotes: a date is midnight and a floating time is wall time, both in the system zone; a
// TZID names the file's VTIMEZONE (or the built-in zone of that name).
std::optional<Date> toDate(icaltimetype t, const QTimeZone& floating)
{
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) return std::nullopt;
    if (t.is_date) {
        const QDateTime local = QDate(t.year, t.month, t.day).startOfDay(floating);
        if (!local.isValid()) return std::nullopt;
        return Date::fromUnix(static_cast<double>(local.toSecsSinceEpoch()));
    }
    return Date::fromUnix(static_cast<double>(ZoneClock(t, floating).instantOf(wallSeconds(t))));
}

std::optional<std::string> textProperty(icalcomponent* c, icalproperty_kind kind)
{
    icalproperty* p = icalcomponent_get_first_property(c, kind);
    if (!p) return std::nullopt;
    const char* value = icalproperty_get_value_as_string(p);
    if (!value) return std::nullopt;
    // Text values come escaped ("\,", "\n"); the record holds the text itself.
    icalvalue* v = icalproperty_get_value(p);
    if (v && icalvalue_isa(v) == ICAL_TEXT_VALUE) {
        const char* text = icalvalue_get_text(v);
        return std::string(text ? text : "");
    }
    return std::string(value);
}

std::string uidOf(icalcomponent* c)
{
    const char* uid = icalcomponent_get_uid(c);
    return uid ? uid : "";
}

std::optional<CalendarTint> fileColour(icalcomponent* calendar)
{
    for (icalproperty* p = icalcomponent_get_first_property(calendar, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(calendar, ICAL_ANY_PROPERTY)) {
        const char* name = icalproperty_get_property_name(p);
        const char* value = icalproperty_get_value_as_string(p);
        if (!name || !value) continue;
        const std::string_view n(name);
        if (n == "COLOR" || n == "X-APPLE-CALENDAR-COLOR")
            if (auto tint = IcalCalendarStore::parseColour(value)) return tint;
    }
    return std::nullopt;
}

// Each VCALENDAR of a parsed text (the parser wraps several in one root).
std::vector<icalcomponent*> calendarsOf(icalcomponent* root)
{
    if (!root) return {};
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) return {root};
    std::vector<icalcomponent*> calendars;
    for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        calendars.push_back(c);
    return calendars;
}

std::optional<Date> recurrenceId(icalcomponent* c, const QTimeZone& floating)
{
    icalproperty* p = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
    if (!p) return std::nullopt;
    return toDate(icalproperty_get_datetime_with_component(p, c), floating);
}

struct Span {
    std::optional<Date> start;
    std::optional<Date> end;
    bool allDay = false;
    double seconds = 0;  // timed: length; all-day: whole days in `days`
    int days = 0;
};

Span spanOf(icalcomponent* c, const QTimeZone& floating)
{
    Span span;
    const icaltimetype start = icalcomponent_get_dtstart(c);
    span.start = toDate(start, floating);
    span.allDay = !icaltime_is_null_time(start) && start.is_date;
    if (!span.start) return span;
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY)) {
        span.end = toDate(icalproperty_get_datetime_with_component(p, c), floating);
    } else if (icalproperty* d = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype duration = icalproperty_get_duration(d);
        if (!icaldurationtype_is_bad_duration(duration))
            span.end = Date(span.start->secondsSinceReference() + icaldurationtype_as_int(duration));
    } else if (span.allDay) {
        span.end = toDate(icaltime_add(start, icaldurationtype_from_int(86'400)), floating);
    }
    if (span.end) {
        span.seconds = std::max(0.0, span.end->secondsSinceReference() - span.start->secondsSinceReference());
        if (span.allDay) span.days = std::max(0, static_cast<int>(std::lround(span.seconds / 86'400.0)));
    }
    return span;
}

bool overlaps(Date start, std::optional<Date> end, Date windowStart, Date windowEnd)
{
    const Date e = end ? std::max(*end, start) : start;
    if (!(start < windowEnd)) return false;
    return e > windowStart || (e == start && start >= windowStart);
}

CalendarEvent eventOf(icalcomponent* c, const Span& span, std::string eventIdentifier,
                      const std::optional<CalendarTint>& tint)
{
    return CalendarEvent{.eventIdentifier = std::move(eventIdentifier),
                         .itemIdentifier = uidOf(c),
                         .title = textProperty(c, ICAL_SUMMARY_PROPERTY),
                         .start = span.start,
                         .end = span.end,
                         .allDay = span.allDay,
                         .location = textProperty(c, ICAL_LOCATION_PROPERTY),
                         .tint = tint};
}

// The end of an occurrence starting at `start`: all-day events last whole calendar days in the system zone.
std::optional<Date> occurrenceEnd(const Span& master, Date start, const QTimeZone& floating)
{
    if (!master.end) return std::nullopt;
    if (!master.allDay) return Date(start.secondsSinceReference() + master.seconds);
    const QDate day = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(start.toUnix()), floating).date();
    const QDateTime end = day.addDays(master.days).startOfDay(floating);
    if (!end.isValid()) return std::nullopt;
    return Date::fromUnix(static_cast<double>(end.toSecsSinceEpoch()));
}

// The rule as the walk reads it.
RecurrenceRule ruleOf(const icalrecurrencetype& r)
{
    RecurrenceRule rule;
    switch (r.freq) {
    case ICAL_SECONDLY_RECURRENCE: rule.frequency = RecurrenceFrequency::secondly; break;
    case ICAL_MINUTELY_RECURRENCE: rule.frequency = RecurrenceFrequency::minutely; break;
    case ICAL_HOURLY_RECURRENCE: rule.frequency = RecurrenceFrequency::hourly; break;
    case ICAL_DAILY_RECURRENCE: rule.frequency = RecurrenceFrequency::daily; break;
    case ICAL_WEEKLY_RECURRENCE: rule.frequency = RecurrenceFrequency::weekly; break;
    case ICAL_MONTHLY_RECURRENCE: rule.frequency = RecurrenceFrequency::monthly; break;
    default: rule.frequency = RecurrenceFrequency::yearly; break;
    }
    rule.interval = r.interval;
    if (r.count > 0) rule.count = r.count;
    const auto values = [](const short* from, int size) {
        std::vector<int> out;
        for (int i = 0; i < size && from[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) out.push_back(from[i]);
        return out;
    };
    rule.bySecond = values(r.by_second, ICAL_BY_SECOND_SIZE);
    rule.byMinute = values(r.by_minute, ICAL_BY_MINUTE_SIZE);
    rule.byHour = values(r.by_hour, ICAL_BY_HOUR_SIZE);
    rule.byMonthDay = values(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    rule.byYearDay = values(r.by_year_day, ICAL_BY_YEARDAY_SIZE);
    rule.byWeekNo = values(r.by_week_no, ICAL_BY_WEEKNO_SIZE);
    rule.bySetPos = values(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
    // The library's weekdays count from Sunday = 1.
    const auto weekday = [](int libraryDay) { return libraryDay == ICAL_NO_WEEKDAY ? -1 : (libraryDay + 5) % 7; };
    for (const int v : values(r.by_day, ICAL_BY_DAY_SIZE))
        rule.byDay.push_back(RecurrenceWeekday{weekday(icalrecurrencetype_day_day_of_week(static_cast<short>(v))),
                                               icalrecurrencetype_day_position(static_cast<short>(v))});
    for (const int v : values(r.by_month, ICAL_BY_MONTH_SIZE))
        rule.byMonth.push_back(RecurrenceMonth{icalrecurrencetype_month_month(static_cast<short>(v)),
                                               icalrecurrencetype_month_is_leap(static_cast<short>(v)) != 0});
    rule.weekStart = r.week_start == ICAL_NO_WEEKDAY ? 0 : weekday(r.week_start);
    return rule;
}

// The clock seconds of the library's time on that clock.
icaltimetype wallTime(std::int64_t wall, bool isDate)
{
    const std::int64_t day = wall >= 0 ? wall / 86'400 : -((-wall + 86'399) / 86'400);
    const CivilDate date = civilFromDays(day);
    icaltimetype t = icaltime_null_time();
    t.year = static_cast<int>(date.year);
    t.month = date.month;
    t.day = date.day;
    t.is_date = isDate;
    if (!isDate) {
        const std::int64_t second = wall - day * 86'400;
        t.hour = static_cast<int>(second / 3'600);
        t.minute = static_cast<int>(second / 60 % 60);
        t.second = static_cast<int>(second % 60);
    }
    return t;
}

// The candidate time the library steps by, for its months or years of another calendar.
std::int64_t candidateSeconds(const icalrecurrencetype& rule)
{
    const std::int64_t interval = std::max<short>(rule.interval, 1);
    return (rule.freq == ICAL_MONTHLY_RECURRENCE ? 28 : 365) * 86'400 * interval;
}

// A monthly or yearly rule of another calendar (or one that moves a missing day): the library's, walked from the
// rule's own start (never moved) on the rule's clock, given up when that is more steps than the rule may take.
void walkWithLibrary(icalrecurrencetype rule, const icaltimetype& dtstart, std::int64_t to, std::int64_t& steps,
                     const std::function<bool(std::int64_t)>& take)
{
    const std::int64_t begin = wallSeconds(dtstart);
    const std::int64_t step = candidateSeconds(rule);
    if ((to - begin) / step > steps) return;
    const int count = rule.count;
    rule.count = 0;
    rule.until = wallTime(to, dtstart.is_date);
    icaltimetype start = dtstart;
    start.zone = nullptr;  // wall times: the zone's changes are read apart
    icalrecur_iterator* it = icalrecur_iterator_new(rule, start);
    if (!it) return;
    std::int64_t at = begin;
    int yielded = 0;
    while (steps > 0) {
        const icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t)) break;
        const std::int64_t wall = wallSeconds(t);
        steps -= std::max<std::int64_t>(0, wall - at) / step + 1;
        at = wall;
        if (wall < begin) continue;
        if ((count > 0 && ++yielded > count) || wall > to || !take(wall)) break;
    }
    icalrecur_iterator_free(it);
}

// Adds the rule's occurrence starts that may overlap [windowStart, windowEnd) to `starts`. Without COUNT the walk
// starts at the period that holds the earliest start whose occurrence may reach the window; with COUNT it walks from
// DTSTART and counts. Either way it ends at the window's end or at UNTIL, and within the read's budget.
void walkRule(const icalrecurrencetype& ical, const icaltimetype& dtstart, const Span& span, Date windowStart,
              Date windowEnd, const QTimeZone& floating, ReadBudget& budget, std::set<double>& starts)
{
    if (budget.steps <= 0 || budget.occurrences == 0 || ical.freq == ICAL_NO_RECURRENCE) return;
    const double earliest = windowStart.toUnix() - span.seconds - (span.allDay ? 86'400.0 * (span.days + 1) : 0.0);
    constexpr double kFarthest = 1e15;  // seconds: beyond any year a calendar names
    if (!(std::fabs(earliest) < kFarthest) || !(std::fabs(windowEnd.toUnix()) < kFarthest)) return;
    const ZoneClock clock(dtstart, floating);
    const auto fromUtc = static_cast<std::int64_t>(std::floor(earliest));
    const auto endUtc = static_cast<std::int64_t>(std::ceil(windowEnd.toUnix()));
    // On the rule's clock, widened by the zone's changes near each end: a time of a gap reads an hour later.
    const std::int64_t from = clock.wallOf(fromUtc) - clock.shiftNear(fromUtc);
    std::int64_t to = clock.wallOf(endUtc) + clock.shiftNear(endUtc);
    // UNTIL is inclusive: an instant when given in UTC (or in a zone), else a time or a day of the rule's own clock.
    std::optional<Date> until;
    if (!icaltime_is_null_time(ical.until)) {
        if (ical.until.is_date) {
            to = std::min(to, wallSeconds(ical.until) + 86'399);
        } else if (icaltime_is_utc(ical.until) || ical.until.zone) {
            until = toDate(ical.until, floating);
            if (!until) return;
            const auto u = static_cast<std::int64_t>(std::floor(until->toUnix()));
            to = std::min(to, clock.wallOf(u) + clock.shiftNear(u));
        } else {
            to = std::min(to, wallSeconds(ical.until));
        }
    }
    const std::unique_ptr<CalendarScale> scale = CalendarScale::named(ical.rscale ? ical.rscale : "");
    if (!scale) return;  // a calendar not known here: the event's own start alone

    int inWindow = 0;
    // Times two days before `from` cannot reach the window whatever the zone's offset then (under 28 h apart): they
    // are not read as instants, which costs more than walking to them.
    const std::int64_t tooEarly = from - 2 * 86'400;
    const auto take = [&](std::int64_t wall) {
        if (wall < tooEarly) return true;
        std::optional<Date> d;
        if (dtstart.is_date) {
            const std::int64_t day = wall >= 0 ? wall / 86'400 : -((-wall + 86'399) / 86'400);
            const CivilDate date = civilFromDays(day);
            const QDateTime midnight = QDate(static_cast<int>(date.year), date.month, date.day).startOfDay(floating);
            if (midnight.isValid()) d = Date::fromUnix(static_cast<double>(midnight.toSecsSinceEpoch()));
        } else {
            d = Date::fromUnix(static_cast<double>(clock.instantOf(wall)));
        }
        if (!d || (until && *d > *until)) return true;
        if (!overlaps(*d, occurrenceEnd(span, *d, floating), windowStart, windowEnd)) return true;
        starts.insert(d->secondsSinceReference());
        return ++inWindow < std::min(IcalCalendarStore::kMaxOccurrencesPerRule, budget.occurrences);
    };
    const std::int64_t allowed = std::min(kMaxStepsPerRule, budget.steps);
    std::int64_t steps = allowed;
    const bool byMonths = ical.freq == ICAL_MONTHLY_RECURRENCE || ical.freq == ICAL_YEARLY_RECURRENCE;
    if (byMonths && (!scale->isGregorian() || ical.skip != ICAL_SKIP_OMIT))
        walkWithLibrary(ical, dtstart, to, steps, take);
    else
        walkRecurrence(ruleOf(ical), *scale, wallSeconds(dtstart), from, to, steps, take);
    budget.steps -= allowed - steps;
}

void expand(icalcomponent* master, const std::map<double, icalcomponent*>& overrides, Date windowStart, Date windowEnd,
            const std::optional<CalendarTint>& tint, const QTimeZone& floating, ReadBudget& budget,
            std::vector<CalendarEvent>& out)
{
    if (budget.occurrences == 0) return;  // nothing more will be kept in this read
    const Span span = spanOf(master, floating);
    if (!span.start) return;
    const icaltimetype dtstart = icalcomponent_get_dtstart(master);

    std::set<double> starts{span.start->secondsSinceReference()};
    std::set<double> excluded;
    int dates = 0;
    for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY);
         p && dates < IcalCalendarStore::kMaxDatesPerEvent;
         p = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY), ++dates)
        if (const auto d = toDate(icalproperty_get_datetime_with_component(p, master), floating))
            excluded.insert(d->secondsSinceReference());
    dates = 0;
    for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY);
         p && dates < IcalCalendarStore::kMaxDatesPerEvent;
         p = icalcomponent_get_next_property(master, ICAL_RDATE_PROPERTY), ++dates) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        icaltimetype t = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
        if (icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER))
            t = icaltime_set_timezone(
                &t, icalcomponent_get_timezone(icalcomponent_get_parent(master), icalparameter_get_tzid(tz)));
        if (const auto d = toDate(t, floating)) starts.insert(d->secondsSinceReference());
    }

    if (icalproperty* rule = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY))
        walkRule(icalproperty_get_rrule(rule), dtstart, span, windowStart, windowEnd, floating, budget, starts);

    const std::string uid = uidOf(master);
    const bool recurring = starts.size() > 1 || icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY) ||
                           icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY);
    // The master's texts are looked up once: each lookup walks its properties, and an event may hold thousands.
    const CalendarEvent like = eventOf(master, span, recurring ? std::string() : uid, tint);
    int kept = 0;
    for (const double s : starts) {
        if (excluded.contains(s) || overrides.contains(s)) continue;
        const Date start(s);
        const std::optional<Date> end = occurrenceEnd(span, start, floating);
        if (!overlaps(start, end, windowStart, windowEnd)) continue;
        if (++kept > IcalCalendarStore::kMaxOccurrencesPerRule || budget.occurrences == 0) break;
        --budget.occurrences;
        CalendarEvent occurrence = like;
        occurrence.start = start;
        occurrence.end = end;
        out.push_back(std::move(occurrence));
    }
    for (const auto& [rid, moved] : overrides) {
        const Span movedSpan = spanOf(moved, floating);
        if (!movedSpan.start || !overlaps(*movedSpan.start, movedSpan.end, windowStart, windowEnd)) continue;
        if (budget.occurrences == 0) break;
        --budget.occurrences;
        out.push_back(eventOf(moved, movedSpan, std::string(), tint));
    }
}

// Lines of a text with their line endings, a folded line and its continuations as one entry.
std::vector<std::string_view> unfoldedLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = begin;
        for (;;) {
            const std::size_t nl = text.find('\n', end);
            end = nl == std::string_view::npos ? text.size() : nl + 1;
            if (end < text.size() && (text[end] == ' ' || text[end] == '\t')) continue;
            break;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

bool startsWithName(std::string_view line, std::string_view name)
{
    if (line.size() <= name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != name[i]) return false;
    return line[name.size()] == ':' || line[name.size()] == ';';
}

std::string valueOf(std::string_view line)
{
    std::string unfolded;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\r') continue;
        if (line[i] == '\n') {
            ++i;  // drops the continuation's leading blank
            continue;
        }
        unfolded += line[i];
    }
    const std::size_t colon = unfolded.find(':');
    return colon == std::string::npos ? std::string() : unfolded.substr(colon + 1);
}

struct TodoBlock {
    std::size_t first = 0;  // index of BEGIN:VTODO in the lines
    std::size_t last = 0;   // index of END:VTODO
    bool completed = false;
};

// The VTODO (not an override) with that UID.
std::optional<TodoBlock> findTodo(const std::vector<std::string_view>& lines, const std::string& uid)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (valueOf(lines[i]) != "VTODO" || !startsWithName(lines[i], "BEGIN")) continue;
        TodoBlock block{.first = i};
        int depth = 0;
        std::string blockUid;
        bool isOverride = false;
        std::size_t j = i + 1;
        for (; j < lines.size(); ++j) {
            if (startsWithName(lines[j], "BEGIN")) ++depth;
            if (startsWithName(lines[j], "END")) {
                if (depth == 0) break;
                --depth;
                continue;
            }
            if (depth > 0) continue;
            if (startsWithName(lines[j], "UID")) blockUid = valueOf(lines[j]);
            if (startsWithName(lines[j], "RECURRENCE-ID")) isOverride = true;
            if (startsWithName(lines[j], "STATUS") && valueOf(lines[j]) == "COMPLETED") block.completed = true;
            if (startsWithName(lines[j], "COMPLETED")) block.completed = true;
        }
        if (j >= lines.size()) return std::nullopt;
        block.last = j;
        if (blockUid == uid && !isOverride) return block;
        i = j;
    }
    return std::nullopt;
}

}  // namespace

CalendarRoots CalendarRoots::forUser()
{
    const fs::path data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    const fs::path config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    return CalendarRoots{.calendars = data / "evolution" / "calendar",
                         .tasks = data / "evolution" / "tasks",
                         .sources = config / "evolution" / "sources"};
}

IcalCalendarStore::IcalCalendarStore(CalendarRoots roots, QObject* parent) : QObject(parent), m_roots(std::move(roots))
{}

IcalCalendarStore::~IcalCalendarStore() = default;

std::optional<CalendarTint> IcalCalendarStore::parseColour(const std::string& text)
{
    QString value = QString::fromStdString(text).trimmed();
    if (value.size() == 9 && value.startsWith(u'#')) value.truncate(7);  // #RRGGBBAA: the alpha is not kept
    const QColor colour(value);
    if (!colour.isValid()) return std::nullopt;
    const QColor rgb = colour.toRgb();
    return CalendarTint{rgb.red() / 255.0, rgb.green() / 255.0, rgb.blue() / 255.0};
}

std::vector<fs::path> IcalCalendarStore::files(CalendarEntity entity) const
{
    const fs::path& root = entity == CalendarEntity::events ? m_roots.calendars : m_roots.tasks;
    const char* name = entity == CalendarEntity::events ? "calendar.ics" : "tasks.ics";
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        std::error_code e;
        if (!it->is_directory(e)) continue;
        const fs::path file = it->path() / name;
        if (fs::is_regular_file(file, e)) found.push_back(file);
    }
    std::sort(found.begin(), found.end());
    return found;
}

CalendarAccess IcalCalendarStore::access(CalendarEntity entity) const
{
    const std::vector<fs::path> all = files(entity);
    if (all.empty()) return CalendarAccess::granted;
    for (const fs::path& file : all) {
        // Opened without waiting: a FIFO put in a calendar's place must not hold the question.
        const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return CalendarAccess::granted;
        }
    }
    return CalendarAccess::refused;
}

void IcalCalendarStore::requestAccess(CalendarEntity, std::function<void()> done)
{
    // Nothing to ask on this system: files are readable or they are not.
    QMetaObject::invokeMethod(
        this, [done = std::move(done)] { done(); }, Qt::QueuedConnection);
}

std::optional<CalendarTint> IcalCalendarStore::sourceTint(const fs::path& file, CalendarEntity entity) const
{
    const std::string folder = file.parent_path().filename().string();
    std::vector<fs::path> candidates{m_roots.sources / (folder + ".source")};
    // The service's built-in local calendar and task list keep their files under "system".
    if (folder == "system")
        candidates.push_back(m_roots.sources /
                             (entity == CalendarEntity::events ? "system-calendar.source" : "system-task-list.source"));
    for (const fs::path& candidate : candidates) {
        const std::optional<std::string> text = readAll(candidate, kMaxSourceBytes);
        if (!text) continue;
        for (const std::string_view line : unfoldedLines(*text))
            if (line.starts_with("Color="))
                if (auto tint = parseColour(std::string(line.substr(6)))) return tint;
    }
    return std::nullopt;
}

namespace {
void appendEvents(const std::string& text, Date start, Date end, const std::optional<CalendarTint>& tint,
                  const QTimeZone& floating, ReadBudget& budget, std::vector<CalendarEvent>& out)
{
    const auto keep = [&](CalendarEvent event) {
        if (budget.occurrences == 0) return;
        --budget.occurrences;
        out.push_back(std::move(event));
    };
    const Component root = parse(text);
    for (icalcomponent* calendar : calendarsOf(root.get())) {
        const std::optional<CalendarTint> colour = tint ? tint : fileColour(calendar);
        // Overrides of recurring events, by UID then by the instant they replace.
        std::map<std::string, std::map<double, icalcomponent*>> overrides;
        std::vector<icalcomponent*> masters;
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            if (const std::optional<Date> rid = recurrenceId(c, floating))
                overrides[uidOf(c)][rid->secondsSinceReference()] = c;
            else
                masters.push_back(c);
        }
        for (icalcomponent* master : masters) {
            const bool recurring = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY) ||
                                   icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY);
            const Span span = spanOf(master, floating);
            if (!span.start) {
                // No start: the reader places it; it cannot be matched against the window.
                keep(eventOf(master, span, uidOf(master), colour));
                continue;
            }
            if (!recurring) {
                if (overlaps(*span.start, span.end, start, end)) keep(eventOf(master, span, uidOf(master), colour));
                continue;
            }
            static const std::map<double, icalcomponent*> none;
            const auto found = overrides.find(uidOf(master));
            expand(master, found == overrides.end() ? none : found->second, start, end, colour, floating, budget, out);
        }
    }
}
}  // namespace

std::vector<CalendarEvent> IcalCalendarStore::eventsOfText(const std::string& text, Date start, Date end,
                                                           const std::optional<CalendarTint>& tint,
                                                           const QTimeZone& floating, long long* iteratorSteps)
{
    ReadBudget budget;
    std::vector<CalendarEvent> out;
    appendEvents(text, start, end, tint, floating, budget, out);
    if (iteratorSteps) *iteratorSteps = kMaxStepsPerRead - budget.steps;
    return out;
}

std::vector<CalendarReminder> IcalCalendarStore::remindersOfText(const std::string& text,
                                                                 const std::optional<CalendarTint>& tint,
                                                                 const QTimeZone& floating)
{
    std::vector<CalendarReminder> out;
    const Component root = parse(text);
    for (icalcomponent* calendar : calendarsOf(root.get())) {
        const std::optional<CalendarTint> colour = tint ? tint : fileColour(calendar);
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT)) {
            if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) continue;
            const bool completed = icalcomponent_get_status(c) == ICAL_STATUS_COMPLETED ||
                                   icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY);
            std::optional<Date> due;
            if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY))
                due = toDate(icalproperty_get_datetime_with_component(p, c), floating);
            out.push_back(CalendarReminder{.itemIdentifier = uidOf(c),
                                           .title = textProperty(c, ICAL_SUMMARY_PROPERTY),
                                           .due = due,
                                           .completed = completed,
                                           .tint = colour});
        }
    }
    return out;
}

std::vector<CalendarEvent> IcalCalendarStore::events(Date start, Date end)
{
    ReadBudget budget;  // for every file of this read
    std::vector<CalendarEvent> all;
    for (const fs::path& file : files(CalendarEntity::events)) {
        const std::optional<std::string> text = readAll(file);
        if (!text) continue;
        appendEvents(*text, start, end, sourceTint(file, CalendarEntity::events), QTimeZone::systemTimeZone(), budget,
                     all);
    }
    return all;
}

std::vector<CalendarReminder> IcalCalendarStore::incompleteReminders()
{
    std::map<std::string, ReadReminder> read;
    std::map<fs::path, std::string> seen;
    std::vector<CalendarReminder> open;
    for (const fs::path& file : files(CalendarEntity::reminders)) {
        std::optional<std::string> text = readAll(file);
        if (!text) continue;
        for (CalendarReminder& reminder :
             remindersOfText(*text, sourceTint(file, CalendarEntity::reminders), QTimeZone::systemTimeZone())) {
            if (!reminder.completed) open.push_back(reminder);
            if (reminder.itemIdentifier.empty()) continue;
            std::string key = reminder.itemIdentifier;
            read.emplace(std::move(key), ReadReminder{std::move(reminder), file});
        }
        seen.emplace(file, std::move(*text));
    }
    std::scoped_lock lock(m_mutex);
    m_reminders = std::move(read);
    m_seen = std::move(seen);
    return open;
}

std::optional<CalendarReminder> IcalCalendarStore::reminder(const std::string& itemIdentifier) const
{
    std::scoped_lock lock(m_mutex);
    const auto found = m_reminders.find(itemIdentifier);
    if (found == m_reminders.end()) return std::nullopt;
    return found->second.record;
}

std::optional<std::string> IcalCalendarStore::withCompletion(const std::string& text, const std::string& itemIdentifier,
                                                             bool completed, Date now)
{
    const std::vector<std::string_view> lines = unfoldedLines(text);
    const std::optional<TodoBlock> block = findTodo(lines, itemIdentifier);
    if (!block) return std::nullopt;
    const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";

    std::string added;
    if (completed) {
        const QString stamp = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(now.toUnix()), QTimeZone::utc())
                                  .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        added = "STATUS:COMPLETED" + eol + "COMPLETED:" + stamp.toStdString() + eol + "PERCENT-COMPLETE:100" + eol;
    } else {
        added = "STATUS:NEEDS-ACTION" + eol + "PERCENT-COMPLETE:0" + eol;
    }

    std::string out;
    out.reserve(text.size() + added.size());
    int depth = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (i > block->first && i < block->last) {
            if (startsWithName(line, "BEGIN")) ++depth;
            if (startsWithName(line, "END")) --depth;
            const bool ours = depth == 0 && (startsWithName(line, "STATUS") || startsWithName(line, "COMPLETED") ||
                                             startsWithName(line, "PERCENT-COMPLETE"));
            if (ours) continue;
        }
        if (i == block->last) out += added;
        out += line;
    }
    return out;
}

CalendarToggle IcalCalendarStore::toggleCompletion(const std::string& itemIdentifier)
{
    fs::path file;
    std::string seen;
    {
        std::scoped_lock lock(m_mutex);
        const auto found = m_reminders.find(itemIdentifier);
        if (found == m_reminders.end()) return {};
        file = found->second.file;
        seen = m_seen[file];
    }
    const std::optional<std::string> current = readAll(file);
    if (!current) return {};
    const std::optional<TodoBlock> block = findTodo(unfoldedLines(*current), itemIdentifier);
    if (!block) return {};
    const bool completed = !block->completed;
    const CalendarToggle failed{ToggleOutcome::failed, completed};
    // Another program wrote the file since our read: saving our copy would lose its edit.
    if (*current != seen) return failed;

    const std::optional<std::string> updated =
        withCompletion(*current, itemIdentifier, completed, Date::fromUnix(static_cast<double>(::time(nullptr))));
    if (!updated) return failed;
    const QString path = QString::fromStdString(file.string());
    const QFile::Permissions mode = QFile::permissions(path);
    QSaveFile save(path);
    if (!save.open(QIODevice::WriteOnly)) return failed;
    save.setPermissions(mode);
    if (save.write(updated->data(), static_cast<qint64>(updated->size())) != static_cast<qint64>(updated->size()))
        return failed;
    // A last look just before the replace narrows the window in which another writer could slip in.
    if (readAll(file) != current) {
        save.cancelWriting();
        save.commit();
        return failed;
    }
    if (!save.commit()) return failed;

    std::scoped_lock lock(m_mutex);
    m_seen[file] = *updated;
    if (auto found = m_reminders.find(itemIdentifier); found != m_reminders.end())
        found->second.record.completed = completed;
    return CalendarToggle{ToggleOutcome::saved, completed};
}

void IcalCalendarStore::setChangeHandler(std::function<void()> handler)
{
    m_onChange = std::move(handler);
    if (!m_onChange) {
        delete m_watcher;
        m_watcher = nullptr;
        return;
    }
    if (m_watcher) return;
    m_watcher = new QFileSystemWatcher(this);
    const auto changed = [this] {
        rearm();
        if (m_onChange) m_onChange();
    };
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    rearm();
}

void IcalCalendarStore::rearm()
{
    if (!m_watcher) return;
    // A file replaced by rename drops out of the watch: every change adds back whatever exists now.
    QStringList wanted;
    std::error_code error;
    for (const fs::path& root : {m_roots.calendars, m_roots.tasks, m_roots.sources}) {
        if (!fs::is_directory(root, error)) continue;
        wanted << QString::fromStdString(root.string());
        for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
            if (std::error_code e; it->is_directory(e)) wanted << QString::fromStdString(it->path().string());
    }
    for (const CalendarEntity entity : {CalendarEntity::events, CalendarEntity::reminders})
        for (const fs::path& file : files(entity)) wanted << QString::fromStdString(file.string());
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    QStringList missing;
    for (const QString& path : wanted)
        if (!watched.contains(path)) missing << path;
    if (!missing.isEmpty()) m_watcher->addPaths(missing);
}
