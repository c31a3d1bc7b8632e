/*
 * Checks the values a V5ScoreConsole computes before anything is drawn: segment fills, the spoken
 * sentence, colours, figure size, shrink factor and start delays. Cases that vary by input sit in
 * tables, which a parameterized suite runs row by row; fixed facts are plain tests. The console is
 * built as an aggregate with named fields and its const results are read straight back, so the
 * tests share no state and can run in any order.
 */
#include "Design/V5/Components/V5ScoreConsole.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {
// Comparisons with NaN are false, so neither the negative row nor the above-one row stands in for
// it; it needs a row of its own.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FillsCase {
    const char* name;
    std::optional<double> fraction;
    int count;
    QList<double> fills;
};
// The fraction is spread over the count: 0.9 of 5 is 4.5, so four full segments and one at 0.5,
// while 0.5 of 3 is 1.5. Fractions beyond 0 to 1 end at the nearest limit, and a count of zero or
// less gives an empty list.
const FillsCase kFillsCases[] = {
    {"half", 0.5, 5, {1, 1, 0.5, 0, 0}},
    {"nine_tenths_leaves_one_half_segment", 0.9, 5, {1, 1, 1, 1, 0.5}},
    {"one_fills_all", 1.0, 5, {1, 1, 1, 1, 1}},
    {"above_one_is_full", 1.2, 5, {1, 1, 1, 1, 1}},
    {"zero_is_empty", 0.0, 5, {0, 0, 0, 0, 0}},
    {"negative_is_empty", -0.3, 5, {0, 0, 0, 0, 0}},
    {"not_a_number_is_empty", kNaN, 5, {0, 0, 0, 0, 0}},
    {"absent_is_empty", std::nullopt, 5, {0, 0, 0, 0, 0}},
    {"three_segments", 0.5, 3, {1, 0.5, 0}},
    {"count_zero_gives_none", 0.5, 0, {}},
    {"negative_count_gives_none", 0.5, -2, {}},
    {"absent_with_count_zero_gives_none", std::nullopt, 0, {}},
};
class SegmentFills : public testing::TestWithParam<FillsCase> {};
TEST_P(SegmentFills, FillLeftToRightWithAtMostOnePartialSegment)
{
    const FillsCase& c = GetParam();
    const QList<double> fills = V5ScoreConsole::segmentFills(c.fraction, c.count);
    // Stops the test on a wrong size, since the loop below indexes the expected list with the
    // other list's length.
    ASSERT_EQ(fills.size(), c.fills.size());
    for (qsizetype i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], c.fills[i], 1e-12) << "segment " << i;
}
// The row's name becomes part of the test name, so names must be unique within the table and hold
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fractions, SegmentFills, testing::ValuesIn(kFillsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AccessibilityCase {
    const char* name;
    V5Reading reading;
    std::optional<double> fraction;
    const char16_t* value;
};
// The reading decides the sentence, not the fraction: an unknown reading given 0.6 still speaks
// its reason and leaves the verdict out.
const AccessibilityCase kAccessibilityCases[] = {
    {"measured_reads_value_title_and_detail", V5Reading::measured(u"82"_s, u"/100"_s), 0.82,
     u"82 sur 100. Tout va bien. Aucun point à revoir"},
    {"unit_is_never_read", V5Reading::measured(u"82"_s), 0.82, u"82 sur 100. Tout va bien. Aucun point à revoir"},
    {"unknown_reads_the_reason", V5Reading::unknown(u"Collecteur absent"_s), std::nullopt,
     u"Non mesuré : Collecteur absent"},
    {"unknown_with_a_fraction_still_reads_the_reason", V5Reading::unknown(u"Collecteur absent"_s), 0.6,
     u"Non mesuré : Collecteur absent"},
};
class ConsoleAccessibility : public testing::TestWithParam<AccessibilityCase> {};
TEST_P(ConsoleAccessibility, ValueIsReadAsOneSentence)
{
    const AccessibilityCase& c = GetParam();
    // Coverage is filled in although no expected sentence contains it, so reading it aloud would
    // fail the comparison.
    const V5ScoreConsole console{.reading = c.reading,
                                 .fraction = c.fraction,
                                 .status = V5Status::ok,
                                 .verdictTitle = u"Tout va bien"_s,
                                 .verdictDetail = u"Aucun point à revoir"_s,
                                 .coverage = u"8 sources sur 8"_s};
    EXPECT_EQ(console.accessibilityValue(), QString::fromUtf16(c.value));
    EXPECT_EQ(V5ScoreConsole::accessibilityLabel(), u"Score de santé"_s);
}
INSTANTIATE_TEST_SUITE_P(Readings, ConsoleAccessibility, testing::ValuesIn(kAccessibilityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreConsole, FigureIsTheToneMadeReadableAndTheMeterTheToneAsItIs)
{
    // Warning's light half 0xDD8A13 is too pale on 0xF8F7F3 and darkens to 0xA36300; its dark half 0xF3A627
    // already reads on 0x15181F.
    const V5ScoreConsole warning{.status = V5Status::warning};
    EXPECT_EQ(warning.figureColour(), V5Color::dyn(0xA36300, 0xF3A627));
    EXPECT_EQ(warning.meterColour(), V5Color::dyn(0xDD8A13, 0xF3A627));
    const V5ScoreConsole ok{.status = V5Status::ok};
    EXPECT_EQ(ok.meterColour(), V5Color::dyn(0x006744, 0x51D79C));
}

TEST(ScoreConsole, CompactOnlyChangesTheFigureSize)
{
    EXPECT_EQ(V5Type::size(V5ScoreConsole{}.figureMetric()), 88);
    EXPECT_EQ(V5Type::size(V5ScoreConsole{.isCompact = true}.figureMetric()), 72);
    EXPECT_EQ(V5ScoreConsole::unknownMark(), u"—"_s);
    EXPECT_EQ(V5ScoreConsole::caption(), u"Votre ordinateur"_s);
}

struct ScaleCase {
    const char* name;
    double natural, available, scale;
};
// The scale is available over natural, held between 0.6 and 1: 300 / 400 gives 0.75, while 300 /
// 1000 gives 0.3 and is raised to 0.6. A natural width of 0 must give 1 rather than a division by
// zero.
const ScaleCase kScaleCases[] = {
    {"fits", 200, 300, 1},
    {"exactly_fits", 300, 300, 1},
    {"shrinks_to_fit", 400, 300, 0.75},
    {"never_under_sixty", 1000, 300, 0.6},
    {"no_room_at_all", 200, 0, 0.6},
    {"nothing_to_draw", 0, 300, 1},
};
class FigureScale : public testing::TestWithParam<ScaleCase> {};
TEST_P(FigureScale, ShrinksTooLongFiguresDownToSixtyPercent)
{
    EXPECT_DOUBLE_EQ(V5ScoreConsole::figureScale(GetParam().natural, GetParam().available), GetParam().scale);
}
INSTANTIATE_TEST_SUITE_P(Widths, FigureScale, testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreConsole, SegmentsStartEightHundredthsApart)
{
    EXPECT_DOUBLE_EQ(V5ScoreConsole::segmentDelaySeconds(0), 0);
    // The fifth segment has index 4 and waits 4 * 0.08 = 0.32 s.
    EXPECT_DOUBLE_EQ(V5ScoreConsole::segmentDelaySeconds(4), 0.32);
}
}  // namespace
