// The state plate's palettes, composition timeline, bars, check mark and fit scale, against values worked by hand.
#include "Design/V5/Components/V5CheckStroke.h"
#include "Design/V5/Components/V5PlateComposition.h"
#include "Design/V5/Components/V5PlatePalette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace P = V5PlateComposition;

namespace {
// One position p of the composition, from 0 to 1, with the values expected there. rise, appear and
// echo are progress values of their own, not positions.
struct TimelineCase {
    const char* name;
    double p;
    double rise, appear, echo;
    bool echoDrawn;
    double symbolOpacity;
};
// The rows follow three time windows: rise runs from 0.02 to 0.32, appear from 0.32 to 0.51, both
// eased out as 1 - (1 - t)^5, and echo runs linearly from 0.58 over 0.26. Echo is held at 0 before
// its window but not capped after it: at p = 1 it is 0.42 / 0.26, about 1.6, and the echo is no
// longer drawn.
const TimelineCase kTimelineCases[] = {
    {"start", 0, 0, 0, 0, false, 0},
    {"rise_begins_after_two_hundredths", 0.02, 0, 0, 0, false, 0},
    {"rise_is_eased_out", 0.17, 0.96875, 0, 0, false, 0},  // half way in time: 1 - 0.5^5
    {"rise_done_symbol_not_yet", 0.32, 1, 0, 0, false, 0},
    {"symbol_shows_past_point_three_two", 0.33, 1, 1 - std::pow(1 - 0.01 / 0.19, 5), 0, false, 1},
    {"appear_done", 0.51, 1, 1, 0, false, 1},
    {"echo_not_yet", 0.58, 1, 1, 0, false, 1},
    {"echo_running", 0.7, 1, 1, 0.12 / 0.26, true, 1},
    {"echo_just_done", 0.84, 1, 1, 1, false, 1},
    {"finished_has_no_echo", 1, 1, 1, 0.42 / 0.26, false, 1},
};
class PlateTimeline : public testing::TestWithParam<TimelineCase> {};
TEST_P(PlateTimeline, DerivedValuesOfThePosition)
{
    const TimelineCase& c = GetParam();
    EXPECT_NEAR(P::rise(c.p), c.rise, 1e-9);
    EXPECT_NEAR(P::appear(c.p), c.appear, 1e-9);
    EXPECT_NEAR(P::echo(c.p), c.echo, 1e-9);
    // isEchoDrawn takes the echo value, not the position p.
    EXPECT_EQ(P::isEchoDrawn(P::echo(c.p)), c.echoDrawn);
    // Compared exactly because the symbol switches from 0 to 1 without a fade; its gradual entry
    // is in appear.
    EXPECT_EQ(P::symbolOpacity(c.p), c.symbolOpacity);
}
// The row names become test names, so they must be unique and use just letters, digits and
// underscores. These cases register as Positions/PlateTimeline, which keeps them apart from the
// plain TEST cases named PlateTimeline below.
INSTANTIATE_TEST_SUITE_P(Positions, PlateTimeline, testing::ValuesIn(kTimelineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlateTimeline, EchoAtPointSevenIsAQuarterVisibleAndEightPercentLarger)
{
    // 0.12 / 0.26 = 0.4615, and the scale is 1 + 0.18 x 0.4615 = 1.083.
    const double e = P::echo(0.7);
    EXPECT_NEAR(e, 0.46, 0.005);
    EXPECT_NEAR(P::echoOpacity(e), 0.23, 0.005);
    EXPECT_NEAR(P::echoScale(e), 1.08, 0.005);
}

TEST(PlateTimeline, TileComesInSmallerAndTiltedThenSettles)
{
    // Angles are in radians: the tile starts 0.08 further round than the tilt it keeps when
    // settled.
    EXPECT_DOUBLE_EQ(P::tileRotation(1), -0.055);
    EXPECT_DOUBLE_EQ(P::tileRotation(0), -0.135);
    EXPECT_DOUBLE_EQ(P::tileScale(1), 1);
    EXPECT_DOUBLE_EQ(P::tileScale(0), 0.82);
    EXPECT_DOUBLE_EQ(P::haloOpacity(1), 0.75);
    EXPECT_DOUBLE_EQ(P::iconScale(0), 0.86);
    EXPECT_DOUBLE_EQ(P::iconScale(1), 1);
    EXPECT_DOUBLE_EQ(P::durationSeconds(false), 1.86);
    EXPECT_DOUBLE_EQ(P::durationSeconds(true), 0);
}

TEST(PlateBars, StartAsTwelvePointStubsAndGrowOneAfterAnother)
{
    for (const double p : {0.0, 0.2, 0.33, 0.4, 0.46, 0.55, 0.65, 0.8, 1.0})
        for (int bar = 0; bar < 3; ++bar) EXPECT_GE(P::barHeight(bar, p), 12) << "bar " << bar << " at " << p;
    // Height is the full height times the growth, with 12 as a floor. It is not a stub plus
    // growth: for bar 1 at growth 0.96875 that would give 12 + 54 x 0.96875 = 64.31 instead of the
    // 63.94 expected below.
    EXPECT_DOUBLE_EQ(P::barHeight(0, 1), 38);
    EXPECT_DOUBLE_EQ(P::barHeight(1, 1), 66);
    EXPECT_DOUBLE_EQ(P::barHeight(2, 1), 94);
    // Bar 0 ends at 0.51, bar 1 at 0.58, bar 2 at 0.65.
    EXPECT_DOUBLE_EQ(P::barGrowth(0, 0.51), 1);
    // Bars start 0.07 apart and take 0.19 to grow, so bar 1 runs from 0.39 to 0.58 and is still
    // growing when bar 0 is done.
    EXPECT_LT(P::barGrowth(1, 0.51), 1);
    EXPECT_DOUBLE_EQ(P::barGrowth(2, 0.65), 1);
    EXPECT_DOUBLE_EQ(P::barGrowth(2, 0.46), 0);
    // Half way through bar 1's growth (p = 0.485): 66 x (1 - 0.5^5).
    EXPECT_NEAR(P::barHeight(1, 0.485), 63.9375, 1e-9);
}

TEST(PlateFit, ShrinksToTheShorterSideNeverGrows)
{
    // The shorter side over the 420 design size, capped at 1: 300 / 420 = 0.714. An empty side
    // gives 0.
    EXPECT_NEAR(P::fitScale(840, 300), 0.714, 0.0005);
    EXPECT_DOUBLE_EQ(P::fitScale(1000, 1000), 1);
    EXPECT_DOUBLE_EQ(P::fitScale(420, 420), 1);
    EXPECT_DOUBLE_EQ(P::fitScale(210, 900), 0.5);
    EXPECT_DOUBLE_EQ(P::fitScale(0, 300), 0);
}

TEST(PlateSymbol, CheckForOkBarsForProgressIconOtherwise)
{
    EXPECT_EQ(P::symbolFor(V5Status::ok), P::Symbol::check);
    EXPECT_EQ(P::symbolFor(V5Status::progress), P::Symbol::bars);
    // Walking the whole list means a status added to it is expected to show the icon unless it is
    // excepted here.
    for (const V5Status status : kAllV5Statuses) {
        if (status == V5Status::ok || status == V5Status::progress) continue;
        EXPECT_EQ(P::symbolFor(status), P::Symbol::icon) << qPrintable(toString(status));
    }
}

TEST(PlateGeometry, FaceWellAndRelief)
{
    EXPECT_EQ(P::facePath().boundingRect(), QRectF(-114, -114, 228, 228));
    EXPECT_EQ(P::insetPath().boundingRect(), QRectF(-73, -73, 146, 146));
    // 13 x 0.9 = 11.7, so the relief's lowest layer ends at y = 114 + 11.7 = 125.7, below the
    // face.
    EXPECT_NEAR(P::reliefOffset(13), 11.7, 1e-9);  // the tile's thickness
    EXPECT_DOUBLE_EQ(P::reliefOpacity(13), 1);
    EXPECT_NEAR(P::reliefOpacity(1), 0.7415, 0.0001);
    EXPECT_TRUE(P::reliefIsShoulder(6));
    EXPECT_FALSE(P::reliefIsShoulder(7));
}

TEST(PlateOpacities, DifferByAppearance)
{
    const P::Opacities dark = P::opacities(true);
    const P::Opacities light = P::opacities(false);
    EXPECT_DOUBLE_EQ(dark.haloFill, 0.11);
    EXPECT_DOUBLE_EQ(light.haloFill, 0.16);
    EXPECT_DOUBLE_EQ(dark.dropShadowFilter, 0.5);
    EXPECT_DOUBLE_EQ(light.dropShadowFill, 0.16);
    EXPECT_DOUBLE_EQ(dark.rim, 0.28);
    EXPECT_DOUBLE_EQ(light.rim, 0.76);
}

TEST(PlatePalette, StatusesOfOneToneShareTheirPalette)
{
    for (const bool isDark : {false, true}) {
        const auto of = [isDark](V5Status s) { return V5PlatePalette::forStatus(s, isDark); };
        EXPECT_EQ(of(V5Status::unknown), of(V5Status::stale));
        EXPECT_EQ(of(V5Status::unknown), of(V5Status::suspended));
        EXPECT_EQ(of(V5Status::warning), of(V5Status::locked));
        EXPECT_EQ(of(V5Status::info), of(V5Status::progress));
        EXPECT_NE(of(V5Status::ok), of(V5Status::warning));
        EXPECT_NE(of(V5Status::warning), of(V5Status::critical));
    }
    for (const V5Status status : kAllV5Statuses)
        EXPECT_NE(V5PlatePalette::forStatus(status, true), V5PlatePalette::forStatus(status, false));
}

TEST(PlatePalette, LightnessesFollowTheTableNotTheBase)
{
    // A dark and a pale green of one hue give the same ramp: the base's own lightness is not used.
    struct Expected {
        // A pointer to member lets one row check the same colour in both ramps. The shoulder lies
        // 18% of the way from deep to body: 0.34 + 0.18 x 0.24 = 0.3832 in dark, 0.38 + 0.18 x
        // 0.22 = 0.4196 in light.
        std::uint32_t V5PlatePalette::*colour;
        double darkL, lightL;
    };
    const Expected table[] = {{&V5PlatePalette::deep, 0.34, 0.38},   {&V5PlatePalette::body, 0.58, 0.6},
                              {&V5PlatePalette::edge, 0.76, 0.72},   {&V5PlatePalette::bright, 0.94, 0.96},
                              {&V5PlatePalette::shadow, 0.16, 0.16}, {&V5PlatePalette::shoulder, 0.3832, 0.4196}};
    const V5PlatePalette dark = V5PlatePalette::ramp(0x51D79C, true);
    const V5PlatePalette light = V5PlatePalette::ramp(0x006744, false);
    for (const Expected& row : table) {
        EXPECT_NEAR(V5Color::oklab(dark.*row.colour).l, row.darkL, 0.006);
        EXPECT_NEAR(V5Color::oklab(light.*row.colour).l, row.lightL, 0.006);
    }
    // The bright tone keeps about a third of the chroma: far paler than the body.
    const auto chroma = [](std::uint32_t rgb) { return std::hypot(V5Color::oklab(rgb).a, V5Color::oklab(rgb).b); };
    EXPECT_LT(chroma(dark.bright), 0.5 * chroma(dark.body));
    // Same hue as the base (green, near 160 degrees in OKLab).
    EXPECT_NEAR(V5Color::hueDegrees(dark.body), V5Color::hueDegrees(0x51D79C), 2);
    // A grey base ramps to greys.
    const V5PlatePalette grey = V5PlatePalette::ramp(0x808080, true);
    EXPECT_EQ(qRed(grey.body), qGreen(grey.body));
    EXPECT_EQ(qGreen(grey.body), qBlue(grey.body));
    // The alpha comes from the second argument; the top byte of the packed colour is 0 here and
    // has no effect.
    EXPECT_EQ(V5PlatePalette::color(0x123456, 0.5), QColor::fromRgbF(0x12 / 255.f, 0x34 / 255.f, 0x56 / 255.f, 0.5f));
}

struct CheckCase {
    const char* name;
    double progress;
    double length;  // in a 100 x 71 frame; the whole mark is 48.846 + 95.588
    QPointF end;
};
const CheckCase kCheckCases[] = {
    {"under_a_thousandth_is_empty", 0.0005, 0, {}},
    {"not_a_number_is_empty", std::numeric_limits<double>::quiet_NaN(), 0, {}},
    {"a_fifth_stays_on_the_first_stroke", 0.2, 28.887, {21.29, 57.51}},
    {"half_turns_the_corner", 0.5, 72.217, {51.65, 53.64}},
    {"whole", 1, 144.434, {100, 0}},
    {"above_one_is_whole", 1.5, 144.434, {100, 0}},
};
class CheckStroke : public testing::TestWithParam<CheckCase> {};
TEST_P(CheckStroke, TrimmedToTheShareOfItsLength)
{
    const CheckCase& c = GetParam();
    const QPainterPath path = V5CheckStroke{c.progress}.path(QRectF(0, 0, 100, 71));
    // A length of 0 in the table marks a row with no path at all, so there is no start or end
    // point to compare.
    if (c.length == 0) {
        EXPECT_TRUE(path.isEmpty());
        return;
    }
    EXPECT_EQ(path.elementAt(0), QPointF(0, 0.535 * 71));
    EXPECT_NEAR(path.length(), c.length, 0.01);
    const QPointF end = path.currentPosition();
    EXPECT_NEAR(end.x(), c.end.x(), 0.01);
    EXPECT_NEAR(end.y(), c.end.y(), 0.01);
}
INSTANTIATE_TEST_SUITE_P(Progress, CheckStroke, testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
