#pragma once
// Local calendar days and their "yyyy-MM-dd" keys. Everything goes through libc (localtime_r, mktime), which keeps
// one zone state for the process: the same one SQLite reads for date(timestamp, 'unixepoch', 'localtime'), so a key
// made here and one made in SQL for the same instant compare equal. The zone is read once; a change of zone while
// the agent runs is not followed (a test sets TZ and calls tzset() before the first use).

#include "Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LocalDay {

// Key of the local day holding `date`; always ten characters with a four-digit year.
std::string key(Date date);

// Local midnight that starts the day of a key; absent for anything but a real calendar date written
// "yyyy-MM-dd" (so "2024-13-45" and "2024-02-30" give nothing).
std::optional<Date> parse(std::string_view key);

// The local hour, 0-23, of `date`.
int hour(Date date);

// Local midnight that starts the day holding `date`.
Date startOfDay(Date date);

// The same local time `days` calendar days later (negative: earlier); a day of 23 or 25 hours counts as one day.
// Absent when the result cannot be computed. Spans beyond kMaxDaysSpan are cut to it: every day this system can
// have stored lies well inside that span.
std::optional<Date> addingDays(Date date, std::int64_t days);
inline constexpr std::int64_t kMaxDaysSpan = 200 * 366;
// A day count off the wire, cut to +/- kMaxDaysSpan so that negating it or adding it cannot overflow.
constexpr std::int64_t clampDays(std::int64_t days)
{
    return days < -kMaxDaysSpan ? -kMaxDaysSpan : days > kMaxDaysSpan ? kMaxDaysSpan : days;
}

}  // namespace LocalDay
