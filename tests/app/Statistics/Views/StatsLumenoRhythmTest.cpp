// The statistics page's rhythm strip: sizes by period, days not measured yet, ghosts aligned on the last days,
// each column's colour, bar, label, outline and texts, and where the hover label floats.

#include "Statistics/Views/StatsLumenoRhythm.h"

#include "LocalDay.h"
#include "V5StatisticsTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace Rhythm = StatsLumenoRhythm;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Days {
    ScopedTimeZone zone{"Europe/Paris"};
    Date today = localDate(2024, 3, 9, 14);
    // `count` days ending on 9 March, oldest first, scored from `first` up by one.
    std::vector<DailyMetricAggregate> ending(int count, std::int64_t first = 60, int endsAgo = 0)
    {
        std::vector<DailyMetricAggregate> days;
        for (int i = 0; i < count; ++i)
            days.push_back(aggregateBefore(today, endsAgo + count - 1 - i, {.cpuAvg = 20, .scoreAvg = first + i}));
        return days;
    }
};
}  // namespace

TEST(StatsLumenoRhythm, SizesAndMissingDaysByPeriod)
{
    const struct {
        int period;
        Rhythm::Sizes sizes;
    } sizes[] = {{1, {84, 84 * 0.74, 8}},  {7, {84, 84 * 0.74, 8}},  {8, {30, 30 * 0.74, 5}},
                 {30, {30, 30 * 0.74, 5}}, {31, {11, 11 * 0.74, 2}}, {90, {11, 11 * 0.74, 2}}};
    for (const auto& c : sizes) EXPECT_EQ(Rhythm::sizes(c.period), c.sizes) << c.period;
    EXPECT_DOUBLE_EQ(Rhythm::sizes(7).bar, 62.16);
    EXPECT_DOUBLE_EQ(Rhythm::sizes(30).bar, 22.2);
    EXPECT_DOUBLE_EQ(Rhythm::sizes(90).bar, 8.14);

    const struct {
        int period;
        std::size_t days;
        int missing;
    } missing[] = {{7, 0, 7}, {7, 4, 3}, {7, 7, 0}, {7, 9, 0}, {30, 12, 18}, {31, 3, 0}, {90, 0, 0}};
    for (const auto& c : missing) EXPECT_EQ(Rhythm::missing(c.period, c.days), c.missing) << c.period << " " << c.days;

    EXPECT_EQ(Rhythm::barArea(138), 118);
    EXPECT_EQ(Rhythm::barArea(10), 0);
}

TEST(StatsLumenoRhythm, GhostsAlignOnTheLastDays)
{
    Days d;
    const auto prevSeven = d.ending(7, 40, 7);
    const auto prevFive = d.ending(5, 40, 7);
    const auto five = d.ending(5);
    const auto seven = d.ending(7);
    // Five against seven: the first bar's ghost is the third previous day.
    EXPECT_EQ(Rhythm::ghostFor(five, prevSeven, 0), prevSeven[2]);
    EXPECT_EQ(Rhythm::ghostFor(five, prevSeven, 4), prevSeven[6]);
    // Seven against five: the first two bars have none.
    EXPECT_FALSE(Rhythm::ghostFor(seven, prevFive, 0));
    EXPECT_FALSE(Rhythm::ghostFor(seven, prevFive, 1));
    EXPECT_EQ(Rhythm::ghostFor(seven, prevFive, 2), prevFive[0]);
    EXPECT_FALSE(Rhythm::ghostFor(seven, {}, 6));
    EXPECT_FALSE(Rhythm::ghostFor(five, prevSeven, 5));
}

TEST(StatsLumenoRhythm, ColourWorstFirstThenBest)
{
    const Date a(1000), b(2000), c(3000);
    EXPECT_EQ(Rhythm::colorOf(a, a, a), u"alert"_s);
    EXPECT_EQ(Rhythm::colorOf(a, b, a), u"good"_s);
    EXPECT_EQ(Rhythm::colorOf(c, a, b), u"amber"_s);
    EXPECT_EQ(Rhythm::colorOf(a, std::nullopt, std::nullopt), u"amber"_s);
}

TEST(StatsLumenoRhythm, ScoresOutsideTheRangeAreClippedToTheBarArea)
{
    const struct {
        std::int64_t score;
        double fraction;
    } cases[] = {{-5, 0}, {0, 0}, {50, 0.5}, {100, 1}, {140, 1}};
    for (const auto& c : cases) EXPECT_EQ(Rhythm::fraction(c.score), c.fraction) << c.score;
}

TEST(StatsLumenoRhythm, DayLabels)
{
    Days d;
    const auto days = d.ending(15);  // 24 February to 9 March
    EXPECT_EQ(Rhythm::dayLabel(days[0].day, 7, 0), u"24"_s);
    EXPECT_EQ(Rhythm::dayLabel(days[6].day, 30, 6), u"1"_s);
    EXPECT_EQ(Rhythm::dayLabel(days[14].day, 30, 14), u"9"_s);
    // From 31 days on, every seventh column only.
    for (std::size_t i = 0; i < days.size(); ++i)
        EXPECT_EQ(Rhythm::dayLabel(days[i].day, 90, i), i % 7 == 0 ? Rhythm::dayLabel(days[i].day, 7, i) : u" "_s) << i;
    EXPECT_EQ(Rhythm::dayLabel(days[7].day, 31, 7), u"2"_s);
}

TEST(StatsLumenoRhythm, TooltipAndHoverTexts)
{
    Days d;
    DailyMetricAggregate day = aggregateBefore(d.today, 0, {.cpuAvg = 12.5, .scoreAvg = 74});
    const DailyMetricAggregate ghost = aggregateBefore(d.today, 7, {.scoreAvg = 61});
    EXPECT_EQ(Rhythm::tooltip(day, std::nullopt), u"9 mars — score 74 · CPU moy 13 %"_s);
    EXPECT_EQ(Rhythm::tooltip(day, ghost), u"9 mars — score 74 · CPU moy 13 % · même rang, période préc. : 61"_s);
    EXPECT_EQ(Rhythm::hoverText(day, std::nullopt), u"9 mars — score 74"_s);
    EXPECT_EQ(Rhythm::hoverText(day, ghost), u"9 mars — score 74 · période préc. : 61"_s);
    day.cpuAvg = 12.4;
    EXPECT_EQ(Rhythm::tooltip(day, std::nullopt), u"9 mars — score 74 · CPU moy 12 %"_s);
    day.cpuAvg = kNaN;
    EXPECT_EQ(Rhythm::tooltip(day, std::nullopt), u"9 mars — score 74 · CPU moy — %"_s);
    // A score of 0 keeps its texts.
    day.scoreAvg = 0;
    EXPECT_EQ(Rhythm::hoverText(day, std::nullopt), u"9 mars — score 0"_s);
}

// A day without a measure stands where it falls: between the 26th and the 28th, the 27th; before the first measure,
// the period's first days; each placeholder named by its day. A long period sets the measured days side by side.
TEST(StatsLumenoRhythm, EachDayStandsAtItsDateAndAMissingDayWhereItFalls)
{
    ScopedTimeZone zone{"Europe/Paris"};
    const Date today = localDate(2024, 12, 28, 15);
    const auto day = [&](int ago) { return aggregateBefore(today, ago, {.scoreAvg = 70}); };
    using Empty = std::vector<std::pair<std::size_t, std::optional<Date>>>;
    const auto dayOf = [&](int ago) { return std::optional(LocalDay::startOfDay(*LocalDay::addingDays(today, -ago))); };

    // 24, 25, 26 and 28 December in the week ending on the 28th.
    const std::vector<DailyMetricAggregate> week{day(4), day(3), day(2), day(0)};
    const Rhythm::Placement placed = Rhythm::placements(week, 7, today);
    EXPECT_EQ(placed.count, 7u);
    EXPECT_EQ(placed.ofDay, (std::vector<std::size_t>{2, 3, 4, 6}));
    EXPECT_EQ(placed.empty, (Empty{{0, dayOf(6)}, {1, dayOf(5)}, {5, dayOf(1)}}));
    EXPECT_EQ(Rhythm::placeholderLabel(placed.empty[2].second), u"27"_s);
    EXPECT_EQ(Rhythm::placeholderLabel(std::nullopt), u"·"_s);
    // The columns carry their slots, and their labels their own days.
    const std::vector<DailyMetricAggregate> none;
    const auto columns = Rhythm::columns({.days = &week, .previous = &none, .period = 7, .today = today});
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[3].slot, 6u);
    EXPECT_EQ(columns[2].label, u"26"_s);
    EXPECT_EQ(columns[3].label, u"28"_s);

    // No measure today yet: today is still the period's last day, left empty.
    const std::vector<DailyMetricAggregate> untilYesterday{day(2), day(1)};
    const Rhythm::Placement early = Rhythm::placements(untilYesterday, 7, today);
    EXPECT_EQ(early.ofDay, (std::vector<std::size_t>{4, 5}));
    EXPECT_EQ(early.empty.back(), (std::pair<std::size_t, std::optional<Date>>{6, dayOf(0)}));
    // Without today, the last measured day ends the period.
    EXPECT_EQ(Rhythm::placements(untilYesterday, 7, std::nullopt).ofDay, (std::vector<std::size_t>{5, 6}));

    // From 31 days on: side by side, no placeholder.
    const Rhythm::Placement month = Rhythm::placements(week, 90, today);
    EXPECT_EQ(month.ofDay, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(month.empty.empty());
    // A day outside the period, or one day twice: side by side after the days not measured, of unknown date.
    const std::vector<DailyMetricAggregate> twice{day(1), day(1)};
    const Rhythm::Placement odd = Rhythm::placements(twice, 7, today);
    EXPECT_EQ(odd.ofDay, (std::vector<std::size_t>{5, 6}));
    EXPECT_EQ(odd.empty.size(), 5u);
    EXPECT_FALSE(odd.empty.front().second);
}

TEST(StatsLumenoRhythm, HoverLabelStaysInsideTheStrip)
{
    const QString text = u"9 mars — score 74"_s;  // 17 characters: half is 69.8
    const double half = (17 * 6.8 + 24) / 2;
    const struct {
        const char* what;
        std::size_t slot;
        std::size_t slotCount;
        double width;
        double centre;
    } cases[] = {
        // Four days of seven: the first bar's label is centred on the fourth slot.
        {"fourth slot", 3, 7, 700, 350},
        {"first bar", 0, 30, 600, half},
        {"last bar", 29, 30, 600, 600 - half},
        {"middle", 15, 30, 600, 15.5 * 20},
        // One slot: the strip's width is the slot.
        {"one day", 0, 1, 300, 150},
        // Too narrow for both bounds: the right one wins.
        {"narrow", 0, 2, 100, 100 - half},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Rhythm::hoverCentreX(text, c.slot, c.slotCount, c.width), c.centre) << c.what;

    EXPECT_EQ(Rhythm::hoverCentreY(118, 50), 118 - 59 - 20);
    EXPECT_EQ(Rhythm::hoverCentreY(118, 0), 98);
    EXPECT_EQ(Rhythm::hoverCentreY(118, 100), 14);
    EXPECT_EQ(Rhythm::hoverCentreY(118, 250), 14);
}

TEST(StatsLumenoRhythm, ColumnsCarryTheirDayAndTheSelection)
{
    Days d;
    const auto days = d.ending(3);
    const auto previous = d.ending(2, 40, 3);
    const std::vector<Rhythm::Column> columns = Rhythm::columns({.days = &days,
                                                                 .previous = &previous,
                                                                 .period = 7,
                                                                 .worst = days[0].day,
                                                                 .best = days[2].day,
                                                                 .selected = days[1].day});
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].color, u"alert"_s);
    EXPECT_EQ(columns[1].color, u"amber"_s);
    EXPECT_EQ(columns[2].color, u"good"_s);
    EXPECT_FALSE(columns[0].ghostFraction);
    EXPECT_EQ(columns[1].ghostFraction, 0.40);
    EXPECT_EQ(columns[2].ghostFraction, 0.41);
    EXPECT_EQ(columns[2].fraction, 0.62);
    EXPECT_FALSE(columns[0].outlined);
    EXPECT_TRUE(columns[1].outlined);
    EXPECT_FALSE(columns[2].outlined);
    EXPECT_EQ(columns[1].label, u"8"_s);
    EXPECT_EQ(columns[1].tooltip, u"8 mars — score 61 · CPU moy 20 % · même rang, période préc. : 40"_s);
}
