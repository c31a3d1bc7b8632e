// Relative dates in French words: the largest calendar unit that is not zero, truncated, singular for 0 and 1, in
// local calendar time (a month is a calendar month, a day across a clock change is still one day).

#include "Design/V5/V5RelativeTime.h"

#include "LocalTime.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

struct RelativeCase {
    const char* name;
    Date date;
    Date now;
    QString text;
};

}  // namespace

class RelativeWords : public testing::Test {
protected:
    ScopedTimeZone zone{"Europe/Paris"};
};

TEST_F(RelativeWords, LargestUnitTruncatedWithFrenchPlurals)
{
    const Date now = localDate(2024, 6, 15, 12, 0);
    const auto before = [now](double seconds) { return Date(now.secondsSinceReference() - seconds); };
    const RelativeCase cases[] = {
        {"one_second", before(1), now, u"il y a 1 seconde"_s},
        {"fifty_nine_seconds", before(59), now, u"il y a 59 secondes"_s},
        {"one_minute", before(60), now, u"il y a 1 minute"_s},
        {"two_minutes_and_a_half", before(150), now, u"il y a 2 minutes"_s},
        {"ninety_minutes", before(5400), now, u"il y a 1 heure"_s},
        {"two_hours", before(7200), now, u"il y a 2 heures"_s},
        {"three_days", before(3 * 86'400), now, u"il y a 3 jours"_s},
        {"eight_days_is_a_week", before(8 * 86'400), now, u"il y a 1 semaine"_s},
        {"four_months", localDate(2024, 2, 10, 9, 0), now, u"il y a 4 mois"_s},
        {"four_hundred_days", before(400 * 86'400), now, u"il y a 1 an"_s},
        {"two_years", localDate(2022, 6, 15, 11, 0), now, u"il y a 2 ans"_s},
        {"later_date", Date(now.secondsSinceReference() + 3 * 86'400), now, u"dans 3 jours"_s},
    };
    for (const RelativeCase& c : cases) EXPECT_EQ(V5RelativeTime::text(c.date, c.now), c.text) << c.name;
}

// The short units the footers use.
TEST_F(RelativeWords, ShortUnits)
{
    const Date now = localDate(2024, 6, 15, 12, 0);
    const auto before = [now](double seconds) { return Date(now.secondsSinceReference() - seconds); };
    const RelativeCase cases[] = {
        {"thirty_seconds", before(30), now, u"il y a 30 s"_s},
        {"five_minutes", before(5 * 60 + 20), now, u"il y a 5 min"_s},
        {"two_hours", before(7200), now, u"il y a 2 h"_s},
        {"three_days", before(3 * 86'400), now, u"il y a 3 j"_s},
        {"two_weeks", before(15 * 86'400), now, u"il y a 2 sem."_s},
        {"four_months", localDate(2024, 2, 10, 9, 0), now, u"il y a 4 m."_s},
        {"two_years", localDate(2022, 6, 15, 11, 0), now, u"il y a 2 a"_s},
        {"later_date", Date(now.secondsSinceReference() + 600), now, u"dans 10 min"_s},
    };
    for (const RelativeCase& c : cases) EXPECT_EQ(V5RelativeTime::shortText(c.date, c.now), c.text) << c.name;
}

TEST_F(RelativeWords, CalendarMonthsAndClockChanges)
{
    // A month from 31 January ends on the last day of February; an hour short of it, four weeks are complete.
    EXPECT_EQ(V5RelativeTime::text(localDate(2024, 1, 31, 10, 0), localDate(2024, 2, 29, 10, 0)), u"il y a 1 mois"_s);
    EXPECT_EQ(V5RelativeTime::text(localDate(2024, 1, 31, 10, 0), localDate(2024, 2, 29, 9, 0)),
              u"il y a 4 semaines"_s);
    EXPECT_EQ(V5RelativeTime::text(localDate(2024, 1, 15, 10, 0), localDate(2024, 2, 15, 10, 0)), u"il y a 1 mois"_s);
    // 31 March 2024 lasted 23 hours in Paris: noon to noon is still a day.
    const V5RelativeTime::Span span =
        V5RelativeTime::span(localDate(2024, 3, 30, 12, 0), localDate(2024, 3, 31, 12, 0));
    EXPECT_EQ(span, (V5RelativeTime::Span{.days = 1}));
    // A minute short of the same time the next day is 23 hours 59 minutes, not a day.
    EXPECT_EQ(V5RelativeTime::span(localDate(2024, 5, 1, 12, 0), localDate(2024, 5, 2, 11, 59)),
              (V5RelativeTime::Span{.hours = 23, .minutes = 59}));
}
