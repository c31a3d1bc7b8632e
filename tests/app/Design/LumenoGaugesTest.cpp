#include "Design/LumenoGauges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace G = Lumeno::Gauge;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(LumenoGauges, LitTicksRoundHalvesAwayFromZero)
{
    const std::tuple<double, double, int, int> cases[] = {
        // fraction, progress, ticks -> lit
        {0.5, 1, 36, 18}, {0.51, 1, 36, 18}, {0.514, 1, 36, 19}, {1.2, 1, 36, 36}, {kNaN, 1, 36, 36}, {-0.3, 1, 36, 0},
        {0.5, 0, 36, 0},  {0.5, 0.5, 36, 9}, {0.5, 1, 0, 0},     {0.5, 1, -4, 0},  {1, 1, 1, 1},
    };
    for (const auto& [fraction, progress, ticks, lit] : cases)
        EXPECT_EQ(G::litTicks(fraction, progress, ticks), lit) << fraction << " " << progress << " " << ticks;
}

TEST(LumenoGauges, TicksSpreadFromTheLowerLeftToTheLowerRight)
{
    const double side = 120;
    const QLineF first = G::tickSegment(0, 36, side), last = G::tickSegment(35, 36, side);
    // At 135° (screen coordinates, y down): below and left of the centre; the last one mirrors it.
    EXPECT_NEAR(first.p1().x(), 60 - 50 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(first.p1().y(), 60 + 50 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(first.p2().x(), 60 - 58 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(last.p1().x(), 60 + 50 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(last.p1().y(), first.p1().y(), 1e-9);
    EXPECT_NEAR(first.length(), 8, 1e-9);
    // The middle tick of an odd count stands at twelve o'clock.
    const QLineF top = G::tickSegment(2, 5, side);
    EXPECT_NEAR(top.p1().x(), 60, 1e-9);
    EXPECT_NEAR(top.p1().y(), 10, 1e-9);
    // A single tick sits at the arc's start instead of dividing by zero.
    const QLineF only = G::tickSegment(0, 1, side);
    EXPECT_TRUE(std::isfinite(only.p1().x()) && std::isfinite(only.p1().y()));
    EXPECT_NEAR(only.p1().x(), first.p1().x(), 1e-9);
}

TEST(LumenoGauges, ScoreFillEndsAndTheCountUp)
{
    const std::pair<double, double> ends[] = {{100, 0.75}, {0, 0}, {120, 0.75}, {-5, 0}, {50, 0.375}};
    for (const auto& [score, end] : ends) EXPECT_DOUBLE_EQ(G::scoreFillEnd(score, 1), end) << score;
    EXPECT_DOUBLE_EQ(G::scoreFillEnd(100, 0.5), 0.375);  // half-way through the sweep

    EXPECT_EQ(G::countUp(87, 0), 0);
    qint64 previous = 0;
    for (double t = 0.016; t < 0.65; t += 0.016) {
        const qint64 shown = G::countUp(87, t);
        EXPECT_GE(shown, previous) << t;
        EXPECT_LE(shown, 87) << t;
        previous = shown;
    }
    EXPECT_EQ(G::countUp(87, 0.325), 76);  // 87 × (1 − 0.5³) = 76.1, truncated
    EXPECT_EQ(G::countUp(87, 0.65), 87);
    EXPECT_EQ(G::countUp(87, 3), 87);
    EXPECT_EQ(G::countUp(120, 0.65), 120);
    EXPECT_EQ(G::countUp(-5, 0.325), -4);  // toward zero
}

TEST(LumenoGauges, GhostBarsAndTheirLayers)
{
    const auto one = G::ghostBars({0.5}, 40, 20, false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], QRectF(1, 10, 38, 10));  // width − 2, on the bottom edge
    const auto values = G::ghostBars({1.5, -0.2, kNaN, 0.25}, 100, 20, false);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], QRectF(1, 0, 23, 20));  // clamped to the full height
    EXPECT_EQ(values[1].height(), 0);            // only the ghost shows
    EXPECT_EQ(values[2].height(), 20);           // not a number counts as full
    EXPECT_EQ(values[3], QRectF(76, 15, 23, 5));
    for (const QRectF& ghost : G::ghostBars({1.5, -0.2, kNaN, 0.25}, 100, 20, true)) EXPECT_EQ(ghost.height(), 20);
    EXPECT_TRUE(G::ghostBars({}, 100, 20, true).empty());
}

TEST(LumenoGauges, AbsoluteBarFillAndMarks)
{
    EXPECT_DOUBLE_EQ(G::absoluteFillWidth(0.4, 200, true), 80);
    EXPECT_DOUBLE_EQ(G::absoluteFillWidth(0.4, 200, false), 0);
    EXPECT_DOUBLE_EQ(G::absoluteFillWidth(1.7, 200, true), 200);
    const auto marks = G::absoluteMarks({0.5, 1.1, kNaN}, 200, 6);
    ASSERT_EQ(marks.size(), 2u);
    // The middle, 4 points taller than the bar, from 4 above its top to its bottom edge.
    EXPECT_EQ(marks[0], QRectF(100, -4, 1, 10));
    EXPECT_EQ(marks[0].bottom(), 6);
    EXPECT_DOUBLE_EQ(marks[1].x(), 220);  // past the trailing end
}

TEST(LumenoGauges, TrendArrowAndTone)
{
    const std::tuple<bool, bool, const char*, bool> cases[] = {
        {true, true, "▲", true}, {true, false, "▲", false}, {false, true, "▼", false}, {false, false, "▼", true}};
    for (const auto& [up, goodWhenUp, arrow, good] : cases) {
        EXPECT_EQ(G::trendArrow(up), QString::fromUtf8(arrow));
        EXPECT_EQ(G::trendIsGood(up, goodWhenUp), good) << up << goodWhenUp;
    }
}

TEST(LumenoGauges, ClampCountsNotANumberAsOne)
{
    const std::pair<double, double> cases[] = {{-0.1, 0}, {0, 0}, {0.42, 0.42}, {1, 1}, {3, 1}, {kNaN, 1}};
    for (const auto& [x, clamped] : cases) EXPECT_EQ(G::clamp(x), clamped) << x;
}
