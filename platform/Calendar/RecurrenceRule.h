#pragma once
// The occurrences of an iCalendar recurrence rule on its own clock, as RFC 5545 defines them: each period of the
// rule's frequency, stepped by its interval from the period of the rule's start, is expanded and limited by the rule's
// BY parts, then cut by BYSETPOS. Times are seconds on a clock without zone since 1970-01-01 (every day has 86,400 of
// them); the caller reads them in the rule's zone. The start is never moved: a walk without COUNT may begin at a later
// period, which changes nothing in what that period holds.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

enum class RecurrenceFrequency { secondly, minutely, hourly, daily, weekly, monthly, yearly };

struct RecurrenceWeekday {
    int weekday = 0;   // 0 = Monday ... 6 = Sunday
    int position = 0;  // the nth such day of the month or year, negative from its end; 0: every one
    friend bool operator==(const RecurrenceWeekday&, const RecurrenceWeekday&) = default;
};

struct RecurrenceMonth {
    int number = 1;     // 1 = the first month of the calendar's year
    bool leap = false;  // the leap month after `number`, in calendars that have one
    friend bool operator==(const RecurrenceMonth&, const RecurrenceMonth&) = default;
};

struct RecurrenceRule {
    RecurrenceFrequency frequency = RecurrenceFrequency::daily;
    int interval = 1;
    std::optional<std::int64_t> count;  // the rule's start counts as the first
    std::vector<int> bySecond, byMinute, byHour;
    std::vector<RecurrenceWeekday> byDay;
    std::vector<int> byMonthDay, byYearDay, byWeekNo;
    std::vector<RecurrenceMonth> byMonth;
    std::vector<int> bySetPos;
    int weekStart = 0;  // Monday
};

// A day as a calendar names it. Days are counted from 1970-01-01 in the proleptic Gregorian calendar.
struct CalendarDay {
    int year = 1970;
    int month = 1;
    bool leapMonth = false;
    int dayOfMonth = 1;
    int daysInMonth = 31;
    int dayOfYear = 1;
    int daysInYear = 365;
};

class CalendarScale {
public:
    virtual ~CalendarScale() = default;
    virtual CalendarDay day(std::int64_t day) = 0;
    virtual bool isGregorian() const { return false; }

    static std::unique_ptr<CalendarScale> gregorian();
    // A scale by its iCalendar name (HEBREW, CHINESE, ISLAMIC-CIVIL...); nothing for one ICU does not know.
    static std::unique_ptr<CalendarScale> named(std::string_view name);
};

enum class RecurrenceEnd {
    done,        // past `to`, past COUNT, or no day can ever match
    stopped,     // the receiver asked to stop
    overBudget,  // the steps ran out
};

// Gives the occurrences at or after `start` in increasing order, up to `to`; without COUNT it may begin at the period
// holding `from`. Each day, period and candidate time the walk looks at costs one of `steps`, which it lowers.
// A monthly or yearly rule is walked in the Gregorian calendar only (other scales: days of the other frequencies).
RecurrenceEnd walkRecurrence(const RecurrenceRule& rule, CalendarScale& scale, std::int64_t start, std::int64_t from,
                             std::int64_t to, std::int64_t& steps, const std::function<bool(std::int64_t)>& occurrence);

// The day of 1970-01-01 + `day` in the proleptic Gregorian calendar, and back.
struct CivilDate {
    std::int64_t year = 1970;
    int month = 1;
    int day = 1;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};
CivilDate civilFromDays(std::int64_t day);
std::int64_t daysFromCivil(std::int64_t year, int month, int day);
