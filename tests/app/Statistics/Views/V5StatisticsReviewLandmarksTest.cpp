// The review card's rows, header and loading condition, which rows follow the picked day, and the landmarks' texts
// and marks, over weeks of June 2024 in Paris; then the colours both views draw with.

#include "Statistics/Views/V5StatisticsReviewLandmarks.h"
#include "LocalDay.h"
#include "LocalTime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
namespace Rules = V5StatisticsReviewLandmarks;

namespace {

// One day of a week ending on Saturday 15 June 2024.
struct DayFields {
    std::optional<std::int64_t> score;  // none: not measured
    // Share of the day that was measured. At 0.5 a day earns a "Relevés incomplets" row in the
    // cases below; at the default of 1 it doesn't.
    double coverage = 1;
    double cpuAvg = 20;
    double tempMaxC = 60;
};

// Goes from noon back to the start of the local day, so the result depends on the time zone in
// force: call it while a ScopedTimeZone is alive, as both fixtures here arrange.
Date june(int day) { return LocalDay::startOfDay(localDate(2024, 6, day, 12)); }

// Entry i becomes 9 + i June, so index 0 is the 9th, index 4 the 13th and index 6 the 15th, the
// day on which `now` falls.
V5StatisticsPresentation week(const std::array<DayFields, 7>& fields, bool isLoading = false)
{
    V5StatisticsPresentation page{.selectedDays = 7, .now = localDate(2024, 6, 15, 14), .isLoading = isLoading};
    for (int i = 0; i < 7; ++i) {
        const DayFields& f = fields[static_cast<std::size_t>(i)];
        const Date day = june(9 + i);
        V5StatsDay stats = V5StatsDay::empty(day);
        // Without a score the day stays as V5StatsDay::empty made it, and the other fields of its
        // entry are ignored: kNone's cpuAvg of 20 doesn't reach the page.
        if (f.score) {
            stats.score = f.score;
            stats.cpuAvg = f.cpuAvg;
            stats.cpuMax = 70;
            stats.ramMax = 55;
            stats.tempMaxC = f.tempMaxC;
            stats.coverage = f.coverage;
            // The slowdown flag is set here from the score, 60 included: 50 marks a slowdown, 85
            // doesn't. A new case that needs one must keep its score at 60 or below.
            stats.isEpisode = *f.score <= 60;
        }
        page.days.push_back(stats);
    }
    return page;
}

constexpr DayFields kCalm{85};
constexpr DayFields kSlow{50};
constexpr DayFields kNone{};

// Keeps the order of the rows, so comparing the list checks the sorting as well as the texts.
QStringList titles(const std::vector<V5StatsReview>& rows)
{
    QStringList list;
    for (const V5StatsReview& row : rows) list << row.title;
    return list;
}

QStringList labels(const std::vector<Rules::LandmarkLine>& lines)
{
    QStringList list;
    for (const Rules::LandmarkLine& line : lines) list << line.label;
    return list;
}

class ReviewLandmarks : public testing::Test {
protected:
    // Built before the test body runs, so that june() and week() already work in Paris time.
    ScopedTimeZone zone{"Europe/Paris"};
};

}  // namespace

// One week with what the card makes of it. The tally counts the items found, while the rows stop
// at three: in the first case four slowdowns and one incomplete day give "5 éléments", but the
// rows are the 14th, 13th and 11th, leaving out the 10th and the incomplete 9th.
struct ReviewCase {
    const char* name;
    std::array<DayFields, 7> week;  // 9 to 15 June
    bool isLoading;
    // The loading state needs both isLoading and a week with nothing measured. Once days are
    // measured their rows stay up during a new load, as the last case shows.
    Rules::ReviewBody body;
    const char16_t* tally;
    std::vector<const char16_t*> rows;
};
// The names become test names, so they must be unique and made of letters, digits and underscores.
const ReviewCase kReviewCases[] = {
    {"five_items_three_latest_slowdowns",
     {DayFields{85, 0.5}, kSlow, kSlow, kCalm, kSlow, kSlow, kCalm},
     false,
     Rules::ReviewBody::rows,
     u"5 éléments",
     {u"Ralentissement le 14 juin", u"Ralentissement le 13 juin", u"Ralentissement le 11 juin"}},
    {"incomplete_slowdown_two_rows_one_day",
     {kCalm, kCalm, kCalm, kCalm, DayFields{50, 0.5}, kCalm, kCalm},
     false,
     Rules::ReviewBody::rows,
     u"2 éléments",
     {u"Ralentissement le 13 juin", u"Relevés incomplets le 13 juin"}},
    {"one_item",
     {kCalm, kSlow, kCalm, kCalm, kCalm, kCalm, kCalm},
     false,
     Rules::ReviewBody::rows,
     u"1 élément",
     {u"Ralentissement le 10 juin"}},
    {"nothing_to_review",
     {kCalm, kCalm, kNone, kCalm, kCalm, kCalm, kCalm},
     false,
     Rules::ReviewBody::empty,
     u"rien à relire",
     {}},
    {"loading_with_nothing_measured",
     {kNone, kNone, kNone, kNone, kNone, kNone, kNone},
     true,
     Rules::ReviewBody::loading,
     u"rien à relire",
     {}},
    {"nothing_measured_not_loading",
     {kNone, kNone, kNone, kNone, kNone, kNone, kNone},
     false,
     Rules::ReviewBody::empty,
     u"rien à relire",
     {}},
    {"loading_again_over_measured_days",
     {kCalm, kSlow, kCalm, kCalm, kCalm, kCalm, kCalm},
     true,
     Rules::ReviewBody::rows,
     u"1 élément",
     {u"Ralentissement le 10 juin"}},
};
class ReviewCard : public testing::TestWithParam<ReviewCase> {
protected:
    ScopedTimeZone zone{"Europe/Paris"};
};
TEST_P(ReviewCard, BodyTallyAndRows)
{
    const ReviewCase& c = GetParam();
    const V5StatisticsPresentation page = week(c.week, c.isLoading);
    EXPECT_EQ(Rules::reviewBody(page), c.body);
    EXPECT_EQ(page.reviewTally(), QString::fromUtf16(c.tally));
    QStringList expected;
    for (const char16_t* row : c.rows) expected << QString::fromUtf16(row);
    // Compares whole lists, so an extra row, a missing one or a wrong order fails. For the week
    // with two rows on the 13th, the slowdown must come before the incomplete reading.
    EXPECT_EQ(titles(Rules::reviewRows(page)), expected);
}
INSTANTIATE_TEST_SUITE_P(Weeks, ReviewCard, testing::ValuesIn(kReviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewLandmarks, RowsOfTheSelectedDayAreSelectedTogether)
{
    // The 13th is both slow and half measured, the 10th just slow. Slowdowns come first, latest
    // day first, then incomplete days: row 0 is the 13th, row 1 the 10th, row 2 the 13th again.
    const auto rows = Rules::reviewRows(week({kCalm, kSlow, kCalm, kCalm, DayFields{50, 0.5}, kCalm, kCalm}));
    ASSERT_EQ(rows.size(), 3u);
    const auto selection = [&](std::optional<Date> selected) {
        std::vector<bool> marks;
        for (const V5StatsReview& row : rows) marks.push_back(Rules::isSelected(row, selected));
        return marks;
    };
    EXPECT_EQ(selection(june(13)), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(selection(june(10)), (std::vector<bool>{false, true, false}));
    // The 15th is a measured day without a row, so picking it selects nothing; with no pick the
    // answer is the same.
    EXPECT_EQ(selection(june(15)), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(selection(std::nullopt), (std::vector<bool>{false, false, false}));
}

TEST_F(ReviewLandmarks, NoMeasuredDayNoLandmarkNoCard)
{
    const auto page = week({kNone, kNone, kNone, kNone, kNone, kNone, kNone});
    EXPECT_TRUE(Rules::landmarkLines(page).empty());
    EXPECT_FALSE(Rules::hasLandmarksCard(page));
    EXPECT_EQ(Rules::noLandmark(), u"Pas assez de journées mesurées pour situer la période."_s);
}

TEST_F(ReviewLandmarks, OneMeasuredDayGivesBusiestHottestAndBest)
{
    // The 13th scores 91 with 34 % mean processor use and a peak of 72 °C. With a single measured
    // day the calmest line is left out, as it would name the same day as the busiest.
    const auto page = week({kNone, kNone, kNone, kNone, DayFields{91, 1, 34, 72}, kNone, kNone});
    const auto lines = Rules::landmarkLines(page);
    EXPECT_TRUE(Rules::hasLandmarksCard(page));
    EXPECT_EQ(labels(lines),
              (QStringList{u"Jour le plus chargé"_s, u"Pointe de température"_s, u"Meilleure journée"_s}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].id, u"best"_s);
    EXPECT_EQ(lines[2].value, u"91 sur 100 le 13 juin"_s);
    EXPECT_EQ(lines[2].accessibilityLabel, u"Meilleure journée : 91 sur 100 le 13 juin"_s);
    EXPECT_EQ(lines[0].accessibilityLabel, u"Jour le plus chargé : 13 juin \u00B7 34 % en moyenne"_s);
    EXPECT_EQ(lines[1].accessibilityLabel, u"Pointe de température : 72 °C le 13 juin"_s);
}

TEST_F(ReviewLandmarks, LandmarksOfThePickedDayAreMarkedTogether)
{
    // The 15th is the busiest, hottest and best day; the 9th the calmest.
    const auto lines = Rules::landmarkLines(
        week({DayFields{80, 1, 5, 50}, kCalm, kCalm, kCalm, kCalm, kCalm, DayFields{95, 1, 40, 80}}));
    // With several measured days the calmest line comes in at index 1. Processor use of 5, 20 and
    // 40 makes the 9th calmest and the 15th busiest; the 15th also leads with 80 °C and a score of
    // 95.
    ASSERT_EQ(labels(lines), (QStringList{u"Jour le plus chargé"_s, u"Jour le plus calme"_s, u"Pointe de température"_s,
                                          u"Meilleure journée"_s}));
    const auto marks = [&](std::optional<Date> selected) {
        std::vector<bool> marked;
        for (const auto& line : lines) marked.push_back(Rules::isMarked(line, selected));
        return marked;
    };
    EXPECT_EQ(marks(june(15)), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(marks(june(9)), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(marks(june(12)), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(marks(std::nullopt), (std::vector<bool>{false, false, false, false}));

    // A landmark without a day is never marked, not even when no day is picked.
    Rules::LandmarkLine dayless = lines[3];
    // Two empty optionals compare equal, so a plain comparison of the days would mark this line
    // when nothing is picked. The second check below guards against that.
    dayless.day.reset();
    EXPECT_FALSE(Rules::isMarked(dayless, june(15)));
    EXPECT_FALSE(Rules::isMarked(dayless, std::nullopt));
}

struct ColourCase {
    const char* name;
    bool isDark;
    QRgb tone;         // the page tone itself
    QRgb title;        // made readable on the card surface
    QRgb cardSurface;  // what the title must stay readable on
};
const ColourCase kColourCases[] = {
    {"light", false, 0x007740, 0x007740, 0xF8F7F3},
    {"dark", true, 0x58C38B, 0x58C38B, 0x15181F},
};
class ReviewLandmarkColours : public testing::TestWithParam<ColourCase> {};
TEST_P(ReviewLandmarkColours, MarkOutlineAndTitle)
{
    const ColourCase& c = GetParam();
    const QColor fill = Rules::markedFill().resolved(c.isDark);
    // QColor::rgb() fills the top byte with full opacity; the mask drops it so that the rest
    // compares with the six-digit values of the table. Opacity is checked apart, with room for
    // rounding: 0.12 kept in eight bits is 31/255, about 0.1216.
    EXPECT_EQ(fill.rgb() & 0xFFFFFF, c.tone);
    EXPECT_NEAR(fill.alphaF(), 0.12, 0.005);
    const QColor outline = Rules::selectionOutline().resolved(c.isDark);
    EXPECT_EQ(outline.rgb() & 0xFFFFFF, c.tone);
    EXPECT_NEAR(outline.alphaF(), 0.55, 0.005);
    const QColor title = Rules::titleColour().resolved(c.isDark);
    EXPECT_EQ(title.rgb() & 0xFFFFFF, c.title);
    EXPECT_EQ(title.alpha(), 255);
    // 4.5 is the WCAG AA minimum for normal text. The ratio is taken from the table's title
    // colour, which the check above ties to the colour really resolved.
    EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(c.title), V5Color::relativeLuminance(c.cardSurface)),
              4.5);
    const QColor accent = V5Color::dyn(Rules::kReviewAccent.light, Rules::kReviewAccent.dark).resolved(c.isDark);
    EXPECT_EQ(accent.rgb() & 0xFFFFFF, c.isDark ? 0xF3A627u : 0xDD8A13u);
}
INSTANTIATE_TEST_SUITE_P(Appearances, ReviewLandmarkColours, testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });
