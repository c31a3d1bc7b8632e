// Local day keys under TZ=Europe/Paris, across both daylight-saving changes of 2024.

#include "LocalTime.h"
#include "LocalDay.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

namespace {
// The zone is a member, so it is in force before the test body runs and until the fixture is
// destroyed. The expected Unix times below hold only in this zone.
class LocalDayInParis : public testing::Test {
    ScopedTimeZone m_paris{"Europe/Paris"};
};
Date unix(double seconds) { return Date::fromUnix(seconds); }
}  // namespace

TEST_F(LocalDayInParis, KeyIsTheLocalCalendarDay)
{
    EXPECT_EQ(LocalDay::key(unix(1'711'839'599)), "2024-03-30");      // 23:59:59 winter time
    EXPECT_EQ(LocalDay::key(unix(1'711'839'600)), "2024-03-31");      // 00:00, 23:00 UTC the day before
    EXPECT_EQ(LocalDay::key(unix(1'730'068'200)), "2024-10-27");      // 23:30, 25 hours into the day
    EXPECT_EQ(LocalDay::key(unix(-62'000'000'000.0)), "0005-04-19");  // four digits whatever the year
}

// A key without a midnight must be refused by parse().
struct KeyCase {
    const char* key;
    std::optional<double> midnight;  // Unix seconds
};
// Midnight of 1 April comes 82,800 seconds after that of 31 March, a day of 23 hours. The refused
// keys cover impossible dates, a missing leap day, missing padding, trailing text, wrong
// separators and a sign that a lenient number parser would accept.
constexpr KeyCase kKeys[] = {
    {"2024-03-31", 1'711'839'600},
    {"2024-04-01", 1'711'922'400},
    {"2024-10-27", 1'729'980'000},
    {"2024-02-29", 1'709'161'200},
    {"2024-13-45", std::nullopt},
    {"2024-02-30", std::nullopt},
    {"2023-02-29", std::nullopt},
    {"2024-00-10", std::nullopt},
    {"2024-06-00", std::nullopt},
    {"2024-6-01", std::nullopt},
    {"2024-06-01x", std::nullopt},
    {"2024/06/01", std::nullopt},
    {"", std::nullopt},
    {"+024-06-01", std::nullopt},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.key; }

class LocalDayKeys : public testing::TestWithParam<KeyCase> {
    ScopedTimeZone m_paris{"Europe/Paris"};
};

TEST_P(LocalDayKeys, ParseGivesLocalMidnightOrNothing)
{
    const std::optional<Date> parsed = LocalDay::parse(GetParam().key);
    if (GetParam().midnight)
        EXPECT_EQ(parsed, unix(*GetParam().midnight));
    else
        EXPECT_EQ(parsed, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(EuropeParis, LocalDayKeys, testing::ValuesIn(kKeys), [](const auto& info) {
    std::string name = "key_" + std::to_string(info.index);
    // Test names may hold only letters, digits and underscores, so other characters become
    // underscores; the index keeps names unique. The cast is needed because isdigit() is undefined
    // for negative char values.
    for (const char c : std::string(info.param.key)) name += std::isdigit(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST_F(LocalDayInParis, CalendarDaysFollowTheWallClockAcrossDaylightSavingChanges)
{
    const Date saturdayNoon = unix(1'711'796'400);  // 2024-03-30 12:00 winter time
    // Noon to noon is only 23 hours here, since the clocks go forward during the night.
    EXPECT_EQ(LocalDay::addingDays(saturdayNoon, 1), unix(1'711'796'400 + 23 * 3600));
    // Going back across the autumn change takes 25 hours to reach noon on the 26th.
    EXPECT_EQ(LocalDay::addingDays(unix(1'730'026'800), -1), unix(1'730'026'800 - 25 * 3600));  // 10-27 noon
    // Noon summer time on 31 March is 11 hours after midnight, not 12.
    EXPECT_EQ(LocalDay::startOfDay(unix(1'711'879'200)), unix(1'711'839'600));
    EXPECT_EQ(LocalDay::startOfDay(unix(1'730'068'200)), unix(1'729'980'000));
    // The most negative day count must still produce a date, without overflowing; only a date that
    // is not a number gives nothing.
    EXPECT_TRUE(LocalDay::addingDays(saturdayNoon, std::numeric_limits<std::int64_t>::min()).has_value());
    EXPECT_EQ(LocalDay::addingDays(unix(std::numeric_limits<double>::quiet_NaN()), 1), std::nullopt);
}
