#include "RecurrenceRule.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

constexpr std::int64_t kDay = 86'400;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

int weekdayOf(std::int64_t day) { return static_cast<int>(floorMod(day + 3, 7)); }  // 1970-01-01 was a Thursday

bool isLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysInGregorianMonth(std::int64_t year, int month)
{
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

class GregorianScale final : public CalendarScale {
public:
    CalendarDay day(std::int64_t day) override
    {
        const CivilDate date = civilFromDays(day);
        return CalendarDay{.year = static_cast<int>(date.year),
                           .month = date.month,
                           .dayOfMonth = date.day,
                           .daysInMonth = daysInGregorianMonth(date.year, date.month),
                           .dayOfYear = static_cast<int>(day - daysFromCivil(date.year, 1, 1)) + 1,
                           .daysInYear = isLeapYear(date.year) ? 366 : 365};
    }
    bool isGregorian() const override { return true; }
};

// Another calendar through ICU, read once per month: the days of a month differ only in their number.
class IcuScale final : public CalendarScale {
public:
    IcuScale(std::unique_ptr<icu::Calendar> calendar, std::string type)
        : m_calendar(std::move(calendar)), m_type(std::move(type))
    {}

    CalendarDay day(std::int64_t day) override
    {
        if (m_monthStart && day >= *m_monthStart && day < *m_monthStart + m_month.daysInMonth) {
            CalendarDay d = m_month;
            d.dayOfMonth += static_cast<int>(day - *m_monthStart);
            d.dayOfYear += static_cast<int>(day - *m_monthStart);
            return d;
        }
        UErrorCode status = U_ZERO_ERROR;
        m_calendar->setTime(static_cast<UDate>(day * kDay + kDay / 2) * 1000.0, status);
        CalendarDay d;
        d.year = m_calendar->get(UCAL_EXTENDED_YEAR, status);
        const int index = m_calendar->get(UCAL_MONTH, status);
        // Hebrew months are numbered 0-12 with 5 the leap Adar I; iCalendar names that one 5L and the next 6.
        if (m_type == "hebrew") {
            d.month = index < 5 ? index + 1 : index == 5 ? 5 : index;
            d.leapMonth = index == 5;
        } else {
            d.month = index + 1;
            d.leapMonth = m_calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
        }
        d.dayOfMonth = m_calendar->get(UCAL_DAY_OF_MONTH, status);
        d.daysInMonth = m_calendar->getActualMaximum(UCAL_DAY_OF_MONTH, status);
        d.dayOfYear = m_calendar->get(UCAL_DAY_OF_YEAR, status);
        d.daysInYear = m_calendar->getActualMaximum(UCAL_DAY_OF_YEAR, status);
        if (U_FAILURE(status) || d.dayOfMonth < 1 || d.daysInMonth < d.dayOfMonth || d.dayOfYear < d.dayOfMonth ||
            d.daysInYear < d.dayOfYear) {
            m_monthStart.reset();
            return CalendarDay{
                .year = 0, .month = 0, .dayOfMonth = 1, .daysInMonth = 1, .dayOfYear = 1, .daysInYear = 1};
        }
        m_month = d;
        m_month.dayOfYear -= d.dayOfMonth - 1;
        m_month.dayOfMonth = 1;
        m_monthStart = day - (d.dayOfMonth - 1);
        return d;
    }

private:
    std::unique_ptr<icu::Calendar> m_calendar;
    std::string m_type;
    std::optional<std::int64_t> m_monthStart;
    CalendarDay m_month;  // its first day
};

bool contains(const std::vector<int>& values, int value)
{
    return std::binary_search(values.begin(), values.end(), value);
}

void sortUnique(std::vector<int>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

// Keeps the values in [low, high] other than zero; false when the part had values and none is valid, so that it can
// match nothing.
bool keepValid(std::vector<int>& values, int low, int high)
{
    if (values.empty()) return true;
    std::erase_if(values, [&](int v) { return v < low || v > high || (low < 0 && v == 0); });
    sortUnique(values);
    return !values.empty();
}

// A listed day number of a span of `length` days (negative from its end), as 1-based, or 0 when outside.
int resolve(int value, int length)
{
    const int at = value > 0 ? value : length + value + 1;
    return at >= 1 && at <= length ? at : 0;
}

class Walk {
public:
    Walk(const RecurrenceRule& rule, CalendarScale& scale, std::int64_t start, std::int64_t to, std::int64_t& steps,
         const std::function<bool(std::int64_t)>& occurrence)
        : m_rule(rule), m_scale(scale), m_start(start), m_to(to), m_steps(steps), m_occurrence(occurrence)
    {}

    RecurrenceEnd run(std::int64_t from)
    {
        if (!normalise()) return RecurrenceEnd::done;
        if (m_scale.isGregorian() && !someDayMayMatch()) return RecurrenceEnd::done;
        const bool jump = !m_rule.count;
        m_from = jump ? std::max(from, m_start) : m_start;
        switch (m_rule.frequency) {
        case RecurrenceFrequency::secondly:
        case RecurrenceFrequency::minutely:
        case RecurrenceFrequency::hourly: walkFinerThanADay(m_from); break;
        case RecurrenceFrequency::daily: walkDays(jump ? from : m_start); break;
        case RecurrenceFrequency::weekly: walkWeeks(jump ? from : m_start); break;
        case RecurrenceFrequency::monthly: walkMonths(jump ? from : m_start); break;
        case RecurrenceFrequency::yearly: walkYears(jump ? from : m_start); break;
        }
        return m_end;
    }

private:
    bool finerThanADay() const
    {
        return m_rule.frequency == RecurrenceFrequency::secondly || m_rule.frequency == RecurrenceFrequency::minutely ||
               m_rule.frequency == RecurrenceFrequency::hourly;
    }

    // Sorted parts, the start's own values where the rule names none, and false when a part can match nothing.
    bool normalise()
    {
        RecurrenceRule& r = m_rule;
        r.interval = std::max(r.interval, 1);
        if (r.count && *r.count < 1) r.count = 1;
        const std::int64_t startDay = floorDiv(m_start, kDay);
        const std::int64_t second = m_start - startDay * kDay;
        // A leap second (60) never comes on a clock without them.
        if (!keepValid(r.bySecond, 0, 59) || !keepValid(r.byMinute, 0, 59) || !keepValid(r.byHour, 0, 23) ||
            !keepValid(r.byMonthDay, -31, 31) || !keepValid(r.byYearDay, -366, 366) ||
            !keepValid(r.byWeekNo, -53, 53) || !keepValid(r.bySetPos, -366, 366))
            return false;
        const bool hadMonths = !r.byMonth.empty();
        std::erase_if(r.byMonth, [](const RecurrenceMonth& m) { return m.number < 1 || m.number > 13; });
        if (hadMonths && r.byMonth.empty()) return false;
        const bool hadDays = !r.byDay.empty();
        std::erase_if(r.byDay, [](const RecurrenceWeekday& d) {
            return d.weekday < 0 || d.weekday > 6 || d.position < -53 || d.position > 53;
        });
        if (hadDays && r.byDay.empty()) return false;
        // The nth weekday is a month's or a year's: finer frequencies read every such weekday.
        if (r.frequency != RecurrenceFrequency::monthly && r.frequency != RecurrenceFrequency::yearly)
            for (RecurrenceWeekday& d : r.byDay) d.position = 0;
        if (r.frequency != RecurrenceFrequency::secondly && r.bySecond.empty())
            r.bySecond.push_back(static_cast<int>(second % 60));
        if (r.frequency != RecurrenceFrequency::secondly && r.frequency != RecurrenceFrequency::minutely &&
            r.byMinute.empty())
            r.byMinute.push_back(static_cast<int>(second / 60 % 60));
        if (!finerThanADay() && r.byHour.empty()) r.byHour.push_back(static_cast<int>(second / 3600));
        if (r.byWeekNo.empty() && r.byYearDay.empty() && r.byMonthDay.empty() && r.byDay.empty()) {
            const CalendarDay day = m_scale.day(startDay);
            if (r.frequency == RecurrenceFrequency::yearly) {
                if (r.byMonth.empty()) r.byMonth.push_back(RecurrenceMonth{day.month, day.leapMonth});
                r.byMonthDay.push_back(day.dayOfMonth);
            } else if (r.frequency == RecurrenceFrequency::monthly) {
                r.byMonthDay.push_back(day.dayOfMonth);
            } else if (r.frequency == RecurrenceFrequency::weekly) {
                r.byDay.push_back(RecurrenceWeekday{weekdayOf(startDay), 0});
            }
        }
        std::sort(r.byDay.begin(), r.byDay.end(), [](const RecurrenceWeekday& a, const RecurrenceWeekday& b) {
            return std::pair(a.weekday, a.position) < std::pair(b.weekday, b.position);
        });
        r.byDay.erase(std::unique(r.byDay.begin(), r.byDay.end()), r.byDay.end());
        for (const RecurrenceWeekday& d : r.byDay) m_weekdays[static_cast<std::size_t>(d.weekday)] = true;
        for (const int h : r.byHour)
            for (const int m : r.byMinute)
                for (const int s : r.bySecond) m_times.push_back(h * 3600 + m * 60 + s);
        m_weekStart = std::clamp(r.weekStart, 0, 6);
        return true;
    }

    bool spend(std::int64_t n = 1)
    {
        m_steps -= n;
        if (m_steps >= 0) return true;
        m_end = RecurrenceEnd::overBudget;
        return false;
    }

    // One occurrence, in increasing order; false when the walk ends here.
    bool give(std::int64_t t)
    {
        if (t < m_start) return true;
        if (t > m_to) {
            m_end = RecurrenceEnd::done;
            return false;
        }
        if (m_rule.count && t != m_start) {
            // The start is the first of COUNT whether the rule gives it or not.
            if (m_given + 1 >= *m_rule.count) {
                m_end = RecurrenceEnd::done;
                return false;
            }
            ++m_given;
        }
        if (!m_occurrence(t)) {
            m_end = RecurrenceEnd::stopped;
            return false;
        }
        return true;
    }

    bool monthMatches(const CalendarDay& d) const
    {
        if (m_rule.byMonth.empty()) return true;
        return std::any_of(m_rule.byMonth.begin(), m_rule.byMonth.end(),
                           [&](const RecurrenceMonth& m) { return m.number == d.month && m.leap == d.leapMonth; });
    }

    static bool listedDay(const std::vector<int>& values, int at, int length)
    {
        return contains(values, at) || contains(values, at - length - 1);
    }

    // The first day of the first week of the year that starts on `yearStart`: the week holding at least four of its
    // days.
    std::int64_t firstWeek(std::int64_t yearStart) const
    {
        const int into = static_cast<int>(floorMod(weekdayOf(yearStart) - m_weekStart, 7));
        return into <= 3 ? yearStart - into : yearStart + 7 - into;
    }

    bool weekMatches(std::int64_t day, const CalendarDay& d)
    {
        const std::int64_t yearStart = day - (d.dayOfYear - 1);
        const std::int64_t nextYear = yearStart + d.daysInYear;
        std::int64_t first = firstWeek(yearStart);
        std::int64_t next = firstWeek(nextYear);
        if (day < first) {
            next = first;
            first = firstWeek(yearStart - m_scale.day(yearStart - 1).daysInYear);
        } else if (day >= next) {
            first = next;
            next = firstWeek(nextYear + m_scale.day(nextYear).daysInYear);
        }
        const int weeks = static_cast<int>((next - first) / 7);
        const int week = static_cast<int>((day - first) / 7) + 1;
        return listedDay(m_rule.byWeekNo, week, weeks);
    }

    bool weekdayMatches(std::int64_t day, const CalendarDay& d, bool ofTheMonth) const
    {
        const int weekday = weekdayOf(day);
        if (!m_weekdays[static_cast<std::size_t>(weekday)]) return false;
        const int at = ofTheMonth ? d.dayOfMonth : d.dayOfYear;
        const int length = ofTheMonth ? d.daysInMonth : d.daysInYear;
        for (const RecurrenceWeekday& w : m_rule.byDay) {
            if (w.weekday != weekday) continue;
            if (w.position == 0) return true;
            if (w.position > 0 && (at - 1) / 7 + 1 == w.position) return true;
            if (w.position < 0 && (length - at) / 7 + 1 == -w.position) return true;
        }
        return false;
    }

    // Whether a day passes every day part; the nth weekday counted in its month (else in its year).
    bool dayMatches(std::int64_t day, bool ofTheMonth)
    {
        const CalendarDay d = m_scale.day(day);
        if (d.month == 0) return false;  // a day the calendar cannot name
        if (!monthMatches(d)) return false;
        if (!m_rule.byMonthDay.empty() && !listedDay(m_rule.byMonthDay, d.dayOfMonth, d.daysInMonth)) return false;
        if (!m_rule.byYearDay.empty() && !listedDay(m_rule.byYearDay, d.dayOfYear, d.daysInYear)) return false;
        if (!m_rule.byDay.empty() && !weekdayMatches(day, d, ofTheMonth)) return false;
        if (!m_rule.byWeekNo.empty() && !weekMatches(day, d)) return false;
        return true;
    }

    // The next day after `day` (which does not match) that may: the rest of a month or year that cannot is passed.
    std::int64_t nextPossibleDay(std::int64_t day)
    {
        const CalendarDay d = m_scale.day(day);
        const std::int64_t nextMonth = day + d.daysInMonth - d.dayOfMonth + 1;
        if (d.month == 0 || !monthMatches(d)) return nextMonth;
        if (!m_rule.byMonthDay.empty() && std::none_of(m_rule.byMonthDay.begin(), m_rule.byMonthDay.end(),
                                                       [&](int v) { return resolve(v, d.daysInMonth) > d.dayOfMonth; }))
            return nextMonth;
        if (!m_rule.byYearDay.empty() && std::none_of(m_rule.byYearDay.begin(), m_rule.byYearDay.end(),
                                                      [&](int v) { return resolve(v, d.daysInYear) > d.dayOfYear; }))
            return day + d.daysInYear - d.dayOfYear + 1;
        if (!m_rule.byDay.empty())
            for (std::int64_t next = day + 1; next < day + 7; ++next)
                if (m_weekdays[static_cast<std::size_t>(weekdayOf(next))]) return next;
        return day + 1;
    }

    // Whether any day of any Gregorian year passes the month, month-day and year-day parts (a leap and a common
    // year hold every case): a rule on the 30th of February ends before it walks. Weekdays and weeks are left to the
    // walk, which is bounded.
    bool someDayMayMatch()
    {
        if (m_rule.byMonth.empty() && m_rule.byMonthDay.empty() && m_rule.byYearDay.empty()) return true;
        for (const std::int64_t year : {2000, 2001}) {
            for (int month = 1; month <= 12; ++month) {
                if (!monthMatches(CalendarDay{.month = month})) continue;
                const std::int64_t first = daysFromCivil(year, month, 1);
                const int length = daysInGregorianMonth(year, month);
                const std::int64_t yearStart = daysFromCivil(year, 1, 1);
                const int yearLength = isLeapYear(year) ? 366 : 365;
                for (int at = 1; at <= length; ++at) {
                    if (!m_rule.byMonthDay.empty() && !listedDay(m_rule.byMonthDay, at, length)) continue;
                    const int dayOfYear = static_cast<int>(first - yearStart) + at;
                    if (!m_rule.byYearDay.empty() && !listedDay(m_rule.byYearDay, dayOfYear, yearLength)) continue;
                    return true;
                }
            }
        }
        return false;
    }

    // ---- Periods of a day or longer ----

    // The candidate days of [first, last], from the most selective part, then every part checked on each.
    std::vector<std::int64_t> daysOf(std::int64_t first, std::int64_t last, bool ofTheMonth)
    {
        std::vector<std::int64_t> days;
        // Each month (else year) meeting [first, last], by its first day and length.
        const auto spansOf = [&](bool months, auto&& each) {
            for (std::int64_t at = first; at <= last;) {
                const CalendarDay d = m_scale.day(at);
                const std::int64_t start = at - ((months ? d.dayOfMonth : d.dayOfYear) - 1);
                const int length = months ? d.daysInMonth : d.daysInYear;
                each(start, length);
                at = start + length;
            }
        };
        const auto keep = [&](std::int64_t day) {
            if (day >= first && day <= last) days.push_back(day);
        };
        if (!m_rule.byMonthDay.empty()) {
            spansOf(true, [&](std::int64_t start, int length) {
                for (const int v : m_rule.byMonthDay)
                    if (const int at = resolve(v, length)) keep(start + at - 1);
            });
        } else if (!m_rule.byYearDay.empty()) {
            spansOf(false, [&](std::int64_t start, int length) {
                for (const int v : m_rule.byYearDay)
                    if (const int at = resolve(v, length)) keep(start + at - 1);
            });
        } else if (!m_rule.byDay.empty()) {
            for (const RecurrenceWeekday& w : m_rule.byDay) {
                const auto nth = [&](std::int64_t start, int length) {
                    const std::int64_t end = start + length - 1;
                    if (w.position > 0)
                        keep(start + floorMod(w.weekday - weekdayOf(start), 7) + 7 * (w.position - 1));
                    else
                        keep(end - floorMod(weekdayOf(end) - w.weekday, 7) - 7 * (-w.position - 1));
                };
                if (w.position == 0) {
                    for (std::int64_t d = first + floorMod(w.weekday - weekdayOf(first), 7); d <= last; d += 7) keep(d);
                } else {
                    spansOf(ofTheMonth, nth);
                }
            }
        } else {
            for (std::int64_t d = first; d <= last; ++d) days.push_back(d);
        }
        std::sort(days.begin(), days.end());
        days.erase(std::unique(days.begin(), days.end()), days.end());
        std::erase_if(days, [&](std::int64_t day) { return !spend() || !dayMatches(day, ofTheMonth); });
        return days;
    }

    // The times of a period's days, cut by BYSETPOS; false when the walk ends.
    bool givePeriod(const std::vector<std::int64_t>& days)
    {
        if (m_end == RecurrenceEnd::overBudget) return false;
        const std::size_t perDay = m_times.size();
        if (m_rule.bySetPos.empty()) {
            for (const std::int64_t day : days) {
                // The times before the walk's first instant are passed over, not looked at one by one.
                auto time = m_times.begin();
                if (day * kDay < m_from) time = std::lower_bound(m_times.begin(), m_times.end(), m_from - day * kDay);
                for (; time != m_times.end(); ++time)
                    if (!spend() || !give(day * kDay + *time)) return false;
            }
            return true;
        }
        const std::int64_t total = static_cast<std::int64_t>(days.size() * perDay);
        std::vector<std::int64_t> chosen;
        for (const int pos : m_rule.bySetPos) {
            const std::int64_t index = pos > 0 ? pos - 1 : total + pos;
            if (index < 0 || index >= total) continue;
            const auto i = static_cast<std::size_t>(index);
            chosen.push_back(days[i / perDay] * kDay + m_times[i % perDay]);
        }
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        for (const std::int64_t t : chosen)
            if (!spend() || !give(t)) return false;
        return true;
    }

    bool pastTheEnd(std::int64_t day)
    {
        if (day <= floorDiv(m_to, kDay)) return false;
        m_end = RecurrenceEnd::done;
        return true;
    }

    void walkDays(std::int64_t from)
    {
        const std::int64_t first = floorDiv(m_start, kDay);
        const std::int64_t interval = m_rule.interval;
        for (std::int64_t k = std::max<std::int64_t>(0, floorDiv(floorDiv(from, kDay) - first, interval));;) {
            const std::int64_t day = first + k * interval;
            if (pastTheEnd(day) || !spend()) return;
            if (!dayMatches(day, false)) {
                k = std::max(k + 1, ceilDiv(nextPossibleDay(day) - first, interval));
                continue;
            }
            if (!givePeriod({day})) return;
            ++k;
        }
    }

    void walkWeeks(std::int64_t from)
    {
        const std::int64_t startDay = floorDiv(m_start, kDay);
        const std::int64_t firstWeek = startDay - floorMod(weekdayOf(startDay) - m_weekStart, 7);
        const std::int64_t length = 7LL * m_rule.interval;
        std::vector<int> offsets;  // the rule's weekdays, from the week's start
        for (int w = 0; w < 7; ++w)
            if (m_weekdays[static_cast<std::size_t>(w)])
                offsets.push_back(static_cast<int>(floorMod(w - m_weekStart, 7)));
        std::sort(offsets.begin(), offsets.end());
        for (std::int64_t k = std::max<std::int64_t>(0, floorDiv(floorDiv(from, kDay) - firstWeek, length));; ++k) {
            const std::int64_t week = firstWeek + k * length;
            if (pastTheEnd(week) || !spend()) return;
            std::vector<std::int64_t> days;
            for (const int offset : offsets) {
                if (!spend()) return;
                if (dayMatches(week + offset, false)) days.push_back(week + offset);
            }
            if (!givePeriod(days)) return;
        }
    }

    void walkMonths(std::int64_t from)
    {
        const CivilDate start = civilFromDays(floorDiv(m_start, kDay));
        const CivilDate at = civilFromDays(floorDiv(from, kDay));
        const std::int64_t firstMonth = start.year * 12 + start.month - 1;
        const std::int64_t interval = m_rule.interval;
        for (std::int64_t k = std::max<std::int64_t>(0, floorDiv(at.year * 12 + at.month - 1 - firstMonth, interval));;
             ++k) {
            const std::int64_t index = firstMonth + k * interval;
            const std::int64_t year = floorDiv(index, 12);
            const int month = static_cast<int>(floorMod(index, 12)) + 1;
            const std::int64_t first = daysFromCivil(year, month, 1);
            if (pastTheEnd(first) || !spend()) return;
            if (!monthMatches(CalendarDay{.month = month})) continue;
            if (!givePeriod(daysOf(first, first + daysInGregorianMonth(year, month) - 1, true))) return;
        }
    }

    void walkYears(std::int64_t from)
    {
        const std::int64_t firstYear = civilFromDays(floorDiv(m_start, kDay)).year;
        const std::int64_t interval = m_rule.interval;
        for (std::int64_t k =
                 std::max<std::int64_t>(0, floorDiv(civilFromDays(floorDiv(from, kDay)).year - firstYear, interval));
             ; ++k) {
            const std::int64_t year = firstYear + k * interval;
            const std::int64_t first = daysFromCivil(year, 1, 1);
            if (pastTheEnd(first) || !spend()) return;
            std::vector<std::int64_t> days;
            if (m_rule.byMonth.empty()) {
                days = daysOf(first, daysFromCivil(year + 1, 1, 1) - 1, false);
            } else {
                for (const RecurrenceMonth& m : m_rule.byMonth) {
                    if (m.leap || m.number > 12) continue;
                    const std::int64_t monthStart = daysFromCivil(year, m.number, 1);
                    const std::vector<std::int64_t> some =
                        daysOf(monthStart, monthStart + daysInGregorianMonth(year, m.number) - 1, true);
                    days.insert(days.end(), some.begin(), some.end());
                }
                std::sort(days.begin(), days.end());
            }
            if (!givePeriod(days)) return;
        }
    }

    // ---- Periods of an hour, a minute or a second ----

    // The periods of each day that may match, on the grid of the start's period: each hour (minute, second) of the
    // rule's parts checked against the grid, or each point of the grid against the parts, whichever is fewer.
    void walkFinerThanADay(std::int64_t from)
    {
        const RecurrenceFrequency f = m_rule.frequency;
        const std::int64_t unit = f == RecurrenceFrequency::hourly ? 3600 : f == RecurrenceFrequency::minutely ? 60 : 1;
        const std::int64_t length = unit * m_rule.interval;
        const std::int64_t anchor = m_start - floorMod(m_start, unit);
        static const std::vector<int> kHours = [] {
            std::vector<int> all(24);
            for (int i = 0; i < 24; ++i) all[static_cast<std::size_t>(i)] = i;
            return all;
        }();
        static const std::vector<int> kSixty = [] {
            std::vector<int> all(60);
            for (int i = 0; i < 60; ++i) all[static_cast<std::size_t>(i)] = i;
            return all;
        }();
        static const std::vector<int> kZero{0};
        const std::vector<int>& hours = m_rule.byHour.empty() ? kHours : m_rule.byHour;
        const std::vector<int>& minutes = unit > 60 ? kZero : (m_rule.byMinute.empty() ? kSixty : m_rule.byMinute);
        const std::vector<int>& seconds = unit > 1 ? kZero : (m_rule.bySecond.empty() ? kSixty : m_rule.bySecond);
        const std::int64_t combinations = static_cast<std::int64_t>(hours.size() * minutes.size() * seconds.size());

        // Periods before the one holding `from` are not looked at.
        const std::int64_t firstPeriod = from - floorMod(from, unit);
        std::int64_t day = floorDiv(from, kDay);
        for (;;) {
            if (pastTheEnd(day) || !spend()) return;
            if (!dayMatches(day, false)) {
                day = nextPossibleDay(day);
                continue;
            }
            const std::int64_t dayStart = day * kDay;
            const std::int64_t dayEnd = dayStart + kDay;
            const std::int64_t low = std::max({dayStart, anchor, firstPeriod});
            const std::int64_t firstPoint = anchor + ceilDiv(low - anchor, length) * length;
            const std::int64_t points = firstPoint < dayEnd ? (dayEnd - 1 - firstPoint) / length + 1 : 0;
            if (points > 0 && points <= combinations) {
                for (std::int64_t p = firstPoint; p < dayEnd; p += length) {
                    if (!spend()) return;
                    const std::int64_t inDay = p - dayStart;
                    if (!m_rule.byHour.empty() && !contains(m_rule.byHour, static_cast<int>(inDay / 3600))) continue;
                    if (unit <= 60 && !m_rule.byMinute.empty() &&
                        !contains(m_rule.byMinute, static_cast<int>(inDay / 60 % 60)))
                        continue;
                    if (unit == 1 && !m_rule.bySecond.empty() &&
                        !contains(m_rule.bySecond, static_cast<int>(inDay % 60)))
                        continue;
                    if (!giveFinerPeriod(p)) return;
                }
            } else if (points > 0) {
                for (const int h : hours)
                    for (const int m : minutes)
                        for (const int s : seconds) {
                            if (!spend()) return;
                            const std::int64_t p = dayStart + h * 3600 + m * 60 + s;
                            if (p < low || floorMod(p - anchor, length) != 0) continue;
                            if (!giveFinerPeriod(p)) return;
                        }
            }
            // The next day that holds a point of the grid.
            const std::int64_t next = anchor + ceilDiv(std::max(dayEnd, anchor) - anchor, length) * length;
            day = std::max(day + 1, floorDiv(next, kDay));
        }
    }

    // The times of one hour (minute, second) of the grid, cut by BYSETPOS; false when the walk ends.
    bool giveFinerPeriod(std::int64_t period)
    {
        std::vector<std::int64_t> times;
        switch (m_rule.frequency) {
        case RecurrenceFrequency::hourly:
            for (const int m : m_rule.byMinute)
                for (const int s : m_rule.bySecond) times.push_back(period + m * 60 + s);
            break;
        case RecurrenceFrequency::minutely:
            for (const int s : m_rule.bySecond) times.push_back(period + s);
            break;
        default: times.push_back(period);
        }
        if (!m_rule.bySetPos.empty()) {
            const auto total = static_cast<std::int64_t>(times.size());
            std::vector<std::int64_t> chosen;
            for (const int pos : m_rule.bySetPos) {
                const std::int64_t index = pos > 0 ? pos - 1 : total + pos;
                if (index >= 0 && index < total) chosen.push_back(times[static_cast<std::size_t>(index)]);
            }
            std::sort(chosen.begin(), chosen.end());
            chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
            times = std::move(chosen);
        }
        for (const std::int64_t t : times)
            if (!spend() || !give(t)) return false;
        return true;
    }

    RecurrenceRule m_rule;
    CalendarScale& m_scale;
    const std::int64_t m_start;
    const std::int64_t m_to;
    std::int64_t& m_steps;
    const std::function<bool(std::int64_t)>& m_occurrence;
    RecurrenceEnd m_end = RecurrenceEnd::done;
    std::int64_t m_from = 0;   // the first instant the walk gives: without COUNT, the caller's
    std::int64_t m_given = 0;  // occurrences after the start
    std::array<bool, 7> m_weekdays{};
    std::vector<int> m_times;  // seconds into a day, for periods of a day or longer, in order
    int m_weekStart = 0;
};

}  // namespace

CivilDate civilFromDays(std::int64_t day)
{
    const std::int64_t z = day + 719'468;
    const std::int64_t era = floorDiv(z, 146'097);
    const std::int64_t doe = z - era * 146'097;
    const std::int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return CivilDate{.year = yoe + era * 400 + (m <= 2 ? 1 : 0), .month = m, .day = d};
}

std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

std::unique_ptr<CalendarScale> CalendarScale::gregorian() { return std::make_unique<GregorianScale>(); }

std::unique_ptr<CalendarScale> CalendarScale::named(std::string_view name)
{
    std::string type;
    for (const char c : name) type += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (type.empty() || type == "gregorian") return gregorian();
    if (type.size() > 40 || !std::all_of(type.begin(), type.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
        }))
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale(("und@calendar=" + type).c_str()), status));
    // ICU gives its Gregorian calendar for a name it does not know.
    if (U_FAILURE(status) || !calendar || type != calendar->getType()) return nullptr;
    return std::make_unique<IcuScale>(std::move(calendar), type);
}

RecurrenceEnd walkRecurrence(const RecurrenceRule& rule, CalendarScale& scale, std::int64_t start, std::int64_t from,
                             std::int64_t to, std::int64_t& steps, const std::function<bool(std::int64_t)>& occurrence)
{
    if (to < start) return RecurrenceEnd::done;
    if (!scale.isGregorian() &&
        (rule.frequency == RecurrenceFrequency::monthly || rule.frequency == RecurrenceFrequency::yearly))
        return RecurrenceEnd::done;
    Walk walk(rule, scale, start, to, steps, occurrence);
    return walk.run(from);
}
