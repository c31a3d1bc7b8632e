#pragma once
// Two time scales meet in this system: dates inside records and JSON count seconds since the reference date
// 2001-01-01 00:00:00 UTC; protocol scalars, alert timestamps and database columns count seconds since 1970.
// Each scale has its own type so that one cannot be passed where the other is meant.

// Seconds since 2001-01-01 00:00:00 UTC, with sub-second precision.
class Date {
public:
    static constexpr double kUnixOffsetSeconds = 978'307'200.0;  // 1970-01-01 to 2001-01-01

    constexpr Date() = default;
    constexpr explicit Date(double secondsSinceReference) : m_seconds(secondsSinceReference) {}

    static constexpr Date fromUnix(double unixSeconds) { return Date(unixSeconds - kUnixOffsetSeconds); }
    static Date now();  // wall clock, nanosecond resolution

    constexpr double secondsSinceReference() const { return m_seconds; }
    constexpr double toUnix() const { return m_seconds + kUnixOffsetSeconds; }

    // IEEE comparison: a NaN date equals nothing, 0 equals -0.
    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr bool operator<(Date a, Date b) { return a.m_seconds < b.m_seconds; }
    friend constexpr bool operator<=(Date a, Date b) { return a.m_seconds <= b.m_seconds; }
    friend constexpr bool operator>(Date a, Date b) { return a.m_seconds > b.m_seconds; }
    friend constexpr bool operator>=(Date a, Date b) { return a.m_seconds >= b.m_seconds; }

private:
    double m_seconds = 0;
};

// Stand-ins for "no upper bound" and "no lower bound": 4001-01-01 and 0001-01-01 00:00:00 UTC (proleptic Gregorian).
// Both are whole seconds, so a stored copy (1970 or 2001 base, as a double) reads back equal.
inline constexpr Date kDistantFuture = Date::fromUnix(64'092'211'200.0);
inline constexpr Date kDistantPast = Date::fromUnix(-62'135'596'800.0);

// Seconds since 1970-01-01 00:00:00 UTC.
struct UnixSeconds {
    double value = 0;

    static constexpr UnixSeconds fromDate(Date date) { return UnixSeconds{date.toUnix()}; }
    constexpr Date toDate() const { return Date::fromUnix(value); }

    friend constexpr bool operator==(UnixSeconds, UnixSeconds) = default;
    friend constexpr bool operator<(UnixSeconds a, UnixSeconds b) { return a.value < b.value; }
};
