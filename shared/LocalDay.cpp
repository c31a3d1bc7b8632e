/*
 * Converts between instants and local calendar days by way of std::tm: localTime takes an instant
 * apart, the callers read or edit its fields, and fromLocal reassembles them with mktime. Day
 * arithmetic works on the calendar fields, not on seconds.
 */
#include "LocalDay.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace LocalDay {

namespace {

std::tm localTime(Date date)
{
    // floor, not truncation, so -0.5 falls in second -1, before 1970, and not in second 0.
    const auto seconds = static_cast<std::time_t>(std::floor(date.toUnix()));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return tm;
}

std::optional<Date> fromLocal(std::tm tm)
{
    tm.tm_isdst = -1;  // let the zone decide summer or winter time for that day
    // Cleared first because -1 is also the valid result for the last second before 1970; only a
    // set errno marks failure.
    errno = 0;
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
    return Date::fromUnix(static_cast<double>(seconds));
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month)
{
    // The month must already be 1-12, as it indexes this table; parse tests it first.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<int> digits(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string key(Date date)
{
    const std::tm tm = localTime(date);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

int hour(Date date) { return localTime(date).tm_hour; }

std::optional<Date> parse(std::string_view key)
{
    if (key.size() != 10 || key[4] != '-' || key[7] != '-') return std::nullopt;
    const auto year = digits(key.substr(0, 4));
    const auto month = digits(key.substr(5, 2));
    const auto day = digits(key.substr(8, 2));
    // mktime would quietly turn 2024-02-30 into 1 March, so impossible dates are refused
    // beforehand.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = *year - 1900;
    tm.tm_mon = *month - 1;
    tm.tm_mday = *day;
    return fromLocal(tm);
}

Date startOfDay(Date date)
{
    std::tm tm = localTime(date);
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    return fromLocal(tm).value_or(date);
}

std::optional<Date> addingDays(Date date, std::int64_t days)
{
    // Casting a non-finite value to time_t would be undefined.
    if (!std::isfinite(date.toUnix())) return std::nullopt;
    // std::tm holds whole seconds, so the fraction is set aside and added back at the end.
    const double fraction = date.toUnix() - std::floor(date.toUnix());
    std::tm tm = localTime(date);
    // mktime normalises the day: 31 January plus 1 becomes day 32, which is 1 February. Clamping
    // keeps the cast within int.
    tm.tm_mday += static_cast<int>(clampDays(days));
    const std::optional<Date> moved = fromLocal(tm);
    if (!moved) return std::nullopt;
    return Date::fromUnix(moved->toUnix() + fraction);
}

}  // namespace LocalDay
