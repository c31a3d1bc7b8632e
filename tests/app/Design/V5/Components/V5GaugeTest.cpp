/*
 * Checks the geometry behind the linear and ring gauges as plain numbers, without drawing. Tables
 * of cases feed parameterised tests, which pass a fraction or threshold to V5Gauge and compare the
 * returned widths, rectangles and angles. A missing or NaN fraction counts as not measured,
 * whereas one outside 0 to 1 is measured and clamped.
 */
#include "Design/V5/Components/V5Gauge.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// hasFill and fillWidth are separate because a measured 0 and a missing value both have width 0,
// yet just the first keeps a fill and its announced value.
struct FillCase {
    const char* name;
    std::optional<double> fraction;
    bool hasFill;
    double fillWidth;  // of a 200-wide bar
};
const FillCase kFillCases[] = {
    {"absent", std::nullopt, false, 0},
    {"not_a_number", kNaN, false, 0},
    {"infinite", kInf, false, 0},
    {"zero", 0.0, true, 0},
    {"below_zero_is_an_empty_capsule", -0.2, true, 0},
    {"quarter", 0.25, true, 50},
    {"one", 1.0, true, 200},
    {"above_one_fills_the_bar", 1.3, true, 200},
};
class LinearGaugeFill : public testing::TestWithParam<FillCase> {};
TEST_P(LinearGaugeFill, FillWidthIsTheClampedShareOfTheWidth)
{
    const FillCase& c = GetParam();
    const V5Gauge::LinearGeometry g = V5Gauge::linear(200, 8, c.fraction, std::nullopt, 2);
    EXPECT_EQ(g.hasFill, c.hasFill);
    EXPECT_DOUBLE_EQ(g.fillWidth, c.fillWidth);
    EXPECT_FALSE(g.hasMark);
    // The owner's value is announced for any measured fraction, even one drawn clamped.
    EXPECT_EQ(V5Gauge::accessibilityValue(c.fraction, u"130 %"_s), c.hasFill ? u"130 %"_s : u"Non mesuré"_s);
}
// The name field becomes part of the test name, which GoogleTest limits to letters, digits and
// underscores, with no duplicates in a suite.
INSTANTIATE_TEST_SUITE_P(Fractions, LinearGaugeFill, testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarkCase {
    const char* name;
    double threshold;
    double ratio;
    QRectF mark;  // on a 200 x 8 bar
};
// The mark is two device pixels wide but at least one point, centred on the threshold: at 1.5x it
// is 2 / 1.5 = 1.333 wide and starts at 100 - 0.667, while at 3x the 2 / 3 is raised to 1. It
// overhangs the 8-high bar by 2 above and below, hence y -2 and height 12.
const MarkCase kMarkCases[] = {
    {"zero_is_half_outside_the_leading_edge_at_2x", 0.0, 2, QRectF(-0.5, -2, 1, 12)},
    {"zero_at_1x_is_two_wide", 0.0, 1, QRectF(-1, -2, 2, 12)},
    {"one_is_half_outside_the_trailing_edge", 1.0, 2, QRectF(199.5, -2, 1, 12)},
    {"above_one_stays_on_the_trailing_edge", 1.7, 1, QRectF(199, -2, 2, 12)},
    {"below_zero_stays_on_the_leading_edge", -3, 1, QRectF(-1, -2, 2, 12)},
    {"centred_on_the_threshold", 0.8, 2, QRectF(159.5, -2, 1, 12)},
    {"no_screen_counts_as_2x", 0.5, 0, QRectF(99.5, -2, 1, 12)},
    {"never_under_one_point_at_3x", 0.5, 3, QRectF(99.5, -2, 1, 12)},
    {"two_device_pixels_at_1_5x", 0.5, 1.5, QRectF(100 - 2.0 / 3, -2, 4.0 / 3, 12)},
};
class LinearGaugeMark : public testing::TestWithParam<MarkCase> {};
TEST_P(LinearGaugeMark, MarkIsCentredOnTheClampedThresholdAndStandsTwoBeyondTheBar)
{
    const MarkCase& c = GetParam();
    const V5Gauge::LinearGeometry g = V5Gauge::linear(200, 8, std::nullopt, c.threshold, c.ratio);
    ASSERT_TRUE(g.hasMark);
    EXPECT_DOUBLE_EQ(g.mark.x(), c.mark.x());
    EXPECT_DOUBLE_EQ(g.mark.y(), c.mark.y());
    EXPECT_DOUBLE_EQ(g.mark.width(), c.mark.width());
    EXPECT_DOUBLE_EQ(g.mark.height(), c.mark.height());
}
INSTANTIATE_TEST_SUITE_P(Thresholds, LinearGaugeMark, testing::ValuesIn(kMarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinearGauge, UnmeasuredGaugeWithThresholdShowsTrackAndMarkOnly)
{
    const V5Gauge::LinearGeometry g = V5Gauge::linear(120, 6, std::nullopt, 0.5, 1);
    EXPECT_FALSE(g.hasFill);
    EXPECT_TRUE(g.hasMark);
    EXPECT_EQ(V5Gauge::accessibilityValue(std::nullopt, u"50 %"_s), u"Non mesuré"_s);
    EXPECT_FALSE(V5Gauge::linear(120, 6, 0.5, kNaN, 1).hasMark);  // a threshold with no place draws nothing
}

struct RingCase {
    const char* name;
    std::optional<double> fraction;
    bool hasArc;
    double span;
};
// A ring at 0 has no arc at all, where the linear bar keeps an empty fill.
const RingCase kRingCases[] = {
    {"absent", std::nullopt, false, 0},
    {"not_a_number", kNaN, false, 0},
    {"zero_draws_no_dot", 0.0, false, 0},
    {"below_zero_is_empty", -0.2, false, 0},
    {"quarter_runs_clockwise", 0.25, true, -90},
    {"one_is_a_full_turn", 1.0, true, -360},
    {"above_one_is_a_full_turn", 1.3, true, -360},
};
class RingGaugeArc : public testing::TestWithParam<RingCase> {};
TEST_P(RingGaugeArc, ArcStartsAtTwelveAndSpansTheClampedFraction)
{
    const RingCase& c = GetParam();
    const V5Gauge::RingGeometry g = V5Gauge::ring(40, 6, c.fraction);
    EXPECT_EQ(g.hasArc, c.hasArc);
    EXPECT_DOUBLE_EQ(g.startDegrees, 90);
    // Qt counts arc angles counterclockwise from three o'clock, so 90 is the top and a clockwise
    // run is negative: 0.25 x -360 = -90.
    EXPECT_DOUBLE_EQ(g.spanDegrees, c.span);
    EXPECT_EQ(g.circle, QRectF(3, 3, 34, 34));  // inset by half the line, so the stroke stays inside
}
INSTANTIATE_TEST_SUITE_P(Fractions, RingGaugeArc, testing::ValuesIn(kRingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RingGauge, LineWiderThanTheSquareShrinksToTheCentreNotPastIt)
{
    // Half the line, 15, would turn a 10-wide square inside out; the inset stops at 5, leaving an
    // empty rectangle at the centre. A negative side is taken as 0.
    EXPECT_EQ(V5Gauge::ring(10, 30, 0.5).circle, QRectF(5, 5, 0, 0));
    EXPECT_EQ(V5Gauge::ring(-4, 2, 0.5).circle, QRectF(0, 0, 0, 0));
}
}  // namespace
