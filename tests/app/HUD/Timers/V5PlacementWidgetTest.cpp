/*
 * Checks the geometry and text functions that place a widget on a screen: the zone it may occupy,
 * clamping, corner targeting and pinning, edge magnetism, corner triangles and the text form of a
 * frame. Rectangles here have y growing upward, so a QRectF's y is its lower edge; the triangle
 * test alone has y growing downward. The table-driven tests share one zone, and each row of a
 * table becomes a test with its own name. Tests pass plain values and compare results, sharing no
 * mutable state, so their order does not matter.
 */
#include "V5PlacementWidget.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace V5PlacementWidget;

namespace {

// Left edge at 0, right edge at 1440, bottom at 0 and top at 875. The expected numbers in the
// clamp, corner and magnet tables are derived from these four edges.
const QRectF kZone(0, 0, 1440, 875);

TEST(V5Coin, RawValuesAndSides)
{
    // Joining the names in the order of tous pins that order as well as the spelling.
    QStringList raws;
    for (const V5Coin coin : V5Coins::tous) {
        raws << V5Coins::rawValue(coin);
        EXPECT_EQ(V5Coins::fromRawValue(V5Coins::rawValue(coin)), coin);
    }
    EXPECT_EQ(raws.join(u','), u"hautGauche,hautDroit,basGauche,basDroit"_s);
    // Reading a name back is case-sensitive: a lower-case g is enough to get no corner.
    EXPECT_EQ(V5Coins::fromRawValue(u"basgauche"_s), std::nullopt);
    EXPECT_EQ(V5Coins::fromRawValue(QString()), std::nullopt);
    EXPECT_TRUE(V5Coins::estEnBas(V5Coin::basDroit));
    EXPECT_FALSE(V5Coins::estEnBas(V5Coin::hautGauche));
    EXPECT_TRUE(V5Coins::estAGauche(V5Coin::hautGauche));
    EXPECT_FALSE(V5Coins::estAGauche(V5Coin::basDroit));
}

TEST(V5PlacementWidget, ZoneReachesFromTheScreensBottomToTheTopOfItsVisibleFrame)
{
    // A 25-point top bar and a 60-point dock at the bottom: the dock stays in the zone.
    EXPECT_EQ(zoneDeLEcran(QRectF(0, 0, 1440, 900), QRectF(0, 60, 1440, 815)), kZone);
    // A screen whose origin is not (0, 0): the bottom comes from the screen, -300, and the top
    // from the visible frame, -300 + 1175 = 875, which gives a height of 1175.
    EXPECT_EQ(zoneDeLEcran(QRectF(1440, -300, 1920, 1200), QRectF(1440, -300, 1920, 1175)),
              QRectF(1440, -300, 1920, 1175));
    // The visible frame ends at y = 50, below the screen's bottom at 100. The height would be -50
    // and is held at 0.
    EXPECT_EQ(zoneDeLEcran(QRectF(0, 100, 800, 600), QRectF(0, 0, 800, 50)), QRectF(0, 100, 800, 0));
}

struct ClampCase {
    const char* name;
    QRectF frame;
    QRectF expected;
};
// Clamping moves a frame and never resizes it. The largest x for a width of 168 is 1440 - 168 =
// 1272 and the largest y is 875 - 168 = 707. When the frame is larger than the zone both edges
// cannot fit, and the left and bottom edges win, hence (0, 0).
const ClampCase kClampCases[] = {
    {"inside_unchanged", QRectF(100, 100, 168, 168), QRectF(100, 100, 168, 168)},
    {"left_and_below", QRectF(-50, -10, 168, 168), QRectF(0, 0, 168, 168)},
    {"right_and_above", QRectF(1400, 800, 168, 168), QRectF(1272, 707, 168, 168)},
    {"wider_and_taller_than_the_zone", QRectF(300, 300, 2000, 1000), QRectF(0, 0, 2000, 1000)},
};
class Clamping : public testing::TestWithParam<ClampCase> {};
TEST_P(Clamping, IntoTheZone) { EXPECT_EQ(cadreBorne(GetParam().frame, kZone), GetParam().expected); }
// GoogleTest accepts only letters, digits and underscores in these names and needs them unique
// within the suite, which binds the name column of each table.
INSTANTIATE_TEST_SUITE_P(V5PlacementWidget, Clamping, testing::ValuesIn(kClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Distance runs in a straight line from a corner of the frame to the same corner of the zone. An
// offset of (50, 50) is about 70.7 away and is taken; (51, 51) is about 72.1 and is not.
struct CornerCase {
    const char* name;
    QRectF frame;
    std::optional<V5Coin> expected;
};
// The zone's corners are (0, 0), (1440, 0), (0, 875) and (1440, 875).
const CornerCase kCornerCases[] = {
    {"exactly_72_from_bottom_left", QRectF(72, 0, 168, 168), V5Coin::basGauche},
    {"just_past_72", QRectF(72.01, 0, 168, 168), std::nullopt},
    {"diagonal_under_72", QRectF(50, 50, 168, 168), V5Coin::basGauche},
    {"diagonal_past_72", QRectF(51, 51, 168, 168), std::nullopt},
    {"exactly_72_from_top_right", QRectF(1200, 707, 168, 168), V5Coin::hautDroit},
    {"middle_of_the_zone", QRectF(600, 400, 168, 168), std::nullopt},
    // A frame as wide and tall as the zone is at 0 from every corner: the first in order wins.
    {"tie_of_four_keeps_bottom_left", kZone, V5Coin::basGauche},
    // As wide as the zone, 10 above its bottom: both bottom corners at 10.
    {"tie_of_bottom_corners_keeps_bottom_left", QRectF(0, 10, 1440, 168), V5Coin::basGauche},
    // As wide as the zone, 10 below its top: both top corners at 10, nearer than the bottom ones.
    {"tie_of_top_corners_keeps_top_left", QRectF(0, 875 - 178, 1440, 168), V5Coin::hautGauche},
    // As tall as the zone against its right edge: both right corners at 0.
    {"tie_of_right_corners_keeps_bottom_right", QRectF(1000, 0, 440, 875), V5Coin::basDroit},
};
class CornerChoice : public testing::TestWithParam<CornerCase> {};
// The threshold is inclusive: exactly 72 still targets the corner. On a tie bottom left goes
// first, which is not the order of V5Coins::tous, where top left leads.
TEST_P(CornerChoice, WithThresholdSeventyTwo) { EXPECT_EQ(coinVise(GetParam().frame, kZone, 72), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(V5PlacementWidget, CornerChoice, testing::ValuesIn(kCornerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5PlacementWidget, PinnedSquaresSitInTheirCorners)
{
    // An origin away from zero exposes arithmetic that forgets it: the right-hand x is 100 + 1000
    // - 132 = 968 and the upper y is -200 + 800 - 132 = 468.
    const QRectF zone(100, -200, 1000, 800);
    EXPECT_EQ(cadreEpingle(V5Coin::basGauche, zone, 132), QRectF(100, -200, 132, 132));
    EXPECT_EQ(cadreEpingle(V5Coin::basDroit, zone, 132), QRectF(968, -200, 132, 132));
    EXPECT_EQ(cadreEpingle(V5Coin::hautGauche, zone, 132), QRectF(100, 468, 132, 132));
    EXPECT_EQ(cadreEpingle(V5Coin::hautDroit, zone, 132), QRectF(968, 468, 132, 132));
}

struct MagnetCase {
    const char* name;
    QRectF frame;
    QRectF expected;
};
// The pull is strict, unlike the corner threshold: a gap of 15.99 closes and a gap of 16 stays.
// Each axis is handled on its own, so (1269, 2) snaps to both the right and bottom edges.
const MagnetCase kMagnetCases[] = {
    {"left_15_99_pulls", QRectF(15.99, 300, 168, 168), QRectF(0, 300, 168, 168)},
    {"left_16_does_not", QRectF(16, 300, 168, 168), QRectF(16, 300, 168, 168)},
    {"right_15_99_pulls", QRectF(1440 - 168 - 15.99, 300, 168, 168), QRectF(1272, 300, 168, 168)},
    {"bottom_and_top", QRectF(500, 10, 168, 168), QRectF(500, 0, 168, 168)},
    {"top_pulls", QRectF(500, 875 - 168 - 5, 168, 168), QRectF(500, 707, 168, 168)},
    {"both_axes", QRectF(1440 - 168 - 3, 2, 168, 168), QRectF(1272, 0, 168, 168)},
};
class Magnet : public testing::TestWithParam<MagnetCase> {};
TEST_P(Magnet, SixteenPoints) { EXPECT_EQ(aimante(GetParam().frame, kZone, 16), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(V5PlacementWidget, Magnet, testing::ValuesIn(kMagnetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5PlacementWidget, CornerTrianglesInDrawingSpace)
{
    // The first vertex is the corner itself, where the right angle sits; the other two are the
    // ends of the edges that meet there. The order matters because the vertices are compared one
    // by one.
    const QRectF r(10, 20, 100, 50);  // top-left (10, 20), bottom-right (110, 70)
    EXPECT_EQ(sommets(V5Coin::hautGauche, r), (Sommets{{10, 20}, {110, 20}, {10, 70}}));
    EXPECT_EQ(sommets(V5Coin::hautDroit, r), (Sommets{{110, 20}, {110, 70}, {10, 20}}));
    EXPECT_EQ(sommets(V5Coin::basGauche, r), (Sommets{{10, 70}, {10, 20}, {110, 70}}));
    EXPECT_EQ(sommets(V5Coin::basDroit, r), (Sommets{{110, 70}, {10, 70}, {110, 20}}));
}

TEST(V5PlacementWidget, FrameTextRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(texteDuCadre(QRectF(10.5, -10.5, 168.4, 167.6)), u"11,-11,168,168"_s);
    // A small negative rounds to zero and is written without a minus sign.
    EXPECT_EQ(texteDuCadre(QRectF(-0.4, 0, 132, 132)), u"0,0,132,132"_s);
    EXPECT_EQ(texteDuCadre(QRectF(-1920, -300, 560, 560)), u"-1920,-300,560,560"_s);
}

struct FrameTextCase {
    const char* name;
    const char* text;
    std::optional<QRectF> expected;
};
// The text is split at commas, pieces that are not numbers are dropped, and exactly four numbers
// must remain. So "10,20,x,30,40" is a frame, while "1, 2,3,4" loses its second piece to the space
// and is left with three.
const FrameTextCase kFrameTextCases[] = {
    {"four_numbers", "10,20,30,40", QRectF(10, 20, 30, 40)},
    {"decimals_and_negatives", "-1920.5,-300,560,560", QRectF(-1920.5, -300, 560, 560)},
    {"empty", "", std::nullopt},
    {"three_numbers", "1,2,3", std::nullopt},
    {"five_pieces_one_not_a_number", "10,20,x,30,40", QRectF(10, 20, 30, 40)},
    {"empty_pieces_dropped", "1,,2,3,4", QRectF(1, 2, 3, 4)},
    {"five_numbers", "1,2,3,4,5", std::nullopt},
    {"space_before_a_number_is_no_number", "1, 2,3,4", std::nullopt},
};
class FrameText : public testing::TestWithParam<FrameTextCase> {};
TEST_P(FrameText, LenientReading) { EXPECT_EQ(lireCadre(QString::fromLatin1(GetParam().text)), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(V5PlacementWidget, FrameText, testing::ValuesIn(kFrameTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5PlacementWidget, NotANumberAndOverflowAreReadAsNumbers)
{
    // Having four numbers does not make a frame finite: code that uses the result must cope with
    // NaN and infinity itself.
    const std::optional<QRectF> nan = lireCadre(u"nan,0,100,100"_s);
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(nan->x()));
    const std::optional<QRectF> huge = lireCadre(u"1e999,0,100,100"_s);
    ASSERT_TRUE(huge);
    EXPECT_TRUE(std::isinf(huge->x()));
}

}  // namespace
