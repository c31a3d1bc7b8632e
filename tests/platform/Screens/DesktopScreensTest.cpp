/*
 * Checks the conversion between Qt's space, where y grows downwards, and the placement space,
 * where y grows upwards from the primary screen's bottom-left corner. A table of frames goes
 * through flippedRect in both directions, points go through flippedPoint, and the screens read
 * from the running application must start with the primary at the origin.
 */
#include "Screens/DesktopScreens.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// A primary of 1440 x 900 and, to its right, a taller screen of 1920 x 1200 whose top lies 300 above the primary's
// (Qt space: y down from the primary's top-left corner).
struct FlipCase {
    const char* name;
    QRectF qt;      // in Qt's space
    QRectF placed;  // in the placement space
};
// A frame's new y is the primary's height less the frame's bottom edge: 900 - (50 + 100) = 750 for
// the window on the primary, and 900 - (800 + 168) = -68 for the one that reaches below it.
const FlipCase kFlipCases[] = {
    {"primary_whole", QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 900)},
    {"primary_below_a_top_bar", QRectF(0, 25, 1440, 875), QRectF(0, 0, 1440, 875)},
    {"window_on_the_primary", QRectF(100, 50, 200, 100), QRectF(100, 750, 200, 100)},
    {"taller_second_screen", QRectF(1440, -300, 1920, 1200), QRectF(1440, 0, 1920, 1200)},
    {"window_low_on_the_second_screen", QRectF(1500, 800, 168, 168), QRectF(1500, -68, 168, 168)},
    {"screen_left_and_below", QRectF(-1280, 900, 1280, 1024), QRectF(-1280, -1024, 1280, 1024)},
};
class ScreenSpaces : public testing::TestWithParam<FlipCase> {};
TEST_P(ScreenSpaces, FramesRoundTripThroughBothSpaces)
{
    const FlipCase& c = GetParam();
    EXPECT_EQ(flippedRect(c.qt, 900), c.placed);
    // The flip undoes itself, so one function serves both ways, with the primary's height even for
    // frames on other screens.
    EXPECT_EQ(flippedRect(c.placed, 900), c.qt);
}
INSTANTIATE_TEST_SUITE_P(DesktopScreens, ScreenSpaces, testing::ValuesIn(kFlipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopScreens, PointsFlipAboutThePrimarysHeight)
{
    EXPECT_EQ(flippedPoint(QPointF(10, 0), 900), QPointF(10, 900));
    EXPECT_EQ(flippedPoint(QPointF(10, 900), 900), QPointF(10, 0));
    // A point has no height to subtract: 1080 - 1234 = -154, and 1080 + 154 = 1234 again.
    EXPECT_EQ(flippedPoint(flippedPoint(QPointF(-5, 1234), 1080), 1080), QPointF(-5, 1234));
}

TEST(QtDesktopScreens, ThePrimaryComesFirstWithItsBottomLeftAtTheOrigin)
{
    QtDesktopScreens screens;
    const std::vector<DesktopScreen> all = screens.screens();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(QGuiApplication::screens().size()));
    ASSERT_FALSE(all.empty());
    const QScreen* primary = QGuiApplication::primaryScreen();
    EXPECT_EQ(all.front().frame, QRectF(0, 0, primary->geometry().width(), primary->geometry().height()));
    EXPECT_EQ(screens.mainScreen(), all.front());
}

}  // namespace
