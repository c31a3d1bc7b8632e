// Render tests of the gauges, the metric readout and the unknown value: real pixels and geometry at the window's
// device pixel ratio (the program also runs at scale 2), texts, accessibility and animation steps.

#include "Design/V5/Components/V5MeasureLooks.h"
#include "Design/V5/V5Env.h"
#include "QmlHarness.h"
#include "V5GaugeViewsSupport.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Same colour as the tint written as #c03020 in the QML hosts below; the two must change together,
// since the samples are compared exactly.
const QColor kTint(0xC0, 0x30, 0x20);
// Track colours expected for the light and dark appearance; the two inks below are those of the
// threshold mark and, in the dark, of an unknown value.
const QColor kSunkenLight(0xDE, 0xDD, 0xD7);
const QColor kSunkenDark(0x0E, 0x11, 0x16);
const QColor kInk2Light(0x5E, 0x63, 0x6C);
const QColor kInk2Dark(0xB0, 0xB5, 0xBF);

// A 200 x 8 bar at (20, 16) on a white 240 x 40 host, so the threshold mark can stand out of it.
const char* kLinearHost = R"(
Rectangle {
    width: 240; height: 40; color: "white"
    property alias gauge: gauge
    V5LinearGauge { id: gauge; x: 20; y: 16; width: 200; height: 8; tint: "#c03020"
                    accessibilityLabel: "Mémoire"; accessibilityValue: "50 %" }
})";

// The QML properties take a plain number, so NaN stands for an absent fraction or threshold where
// the C++ geometry takes an empty optional. filledUpTo is the clamped share: 1.3 becomes 1 and
// -0.2 becomes 0.
struct LinearCase {
    const char* name;
    double fraction;  // NaN: not measured
    double threshold;
    bool isDark;
    double filledUpTo;  // share of the bar drawn in the tint
    const char16_t* announced;
};
const LinearCase kLinearCases[] = {
    {"half_with_mark_light", 0.5, 0.8, false, 0.5, u"50 %"},
    {"half_with_mark_dark", 0.5, 0.8, true, 0.5, u"50 %"},
    {"not_measured_keeps_the_mark", qQNaN(), 0.8, false, 0, u"Non mesuré"},
    {"above_one_fills_the_bar", 1.3, qQNaN(), false, 1, u"50 %"},
    {"below_zero_draws_no_fill", -0.2, qQNaN(), true, 0, u"50 %"},
};
class LinearGaugeView : public testing::TestWithParam<LinearCase> {};
TEST_P(LinearGaugeView, DrawsTrackFillAndMarkInTheirColours)
{
    const LinearCase& c = GetParam();
    QmlHarness qml;
    const auto host = createInline(qml, kLinearHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* gauge = host->property("gauge").value<QQuickItem*>();
    V5Env::of(gauge)->setV5IsDark(c.isDark);
    gauge->setProperty("reduceMotion", true);  // drawn where it ends
    // Set after reduceMotion, as the change of fraction is what starts the animation; in the other
    // order the image could show the bar on its way.
    gauge->setProperty("fraction", c.fraction);
    gauge->setProperty("threshold", c.threshold);
    const QImage image = qml.render(host.get());
    // Read after rendering: ratioOf returns 1 for an item that is not yet in a window.
    const double ratio = ratioOf(gauge);
    const QColor track = c.isDark ? kSunkenDark : kSunkenLight;
    const auto at = [&](double x, double y) { return image.pixelColor(QPointF(x * ratio, y * ratio).toPoint()); };
    // Sample inside the bar, away from the round ends and from the mark.
    for (const double share : {0.1, 0.3, 0.45, 0.6, 0.95}) {
        // With filledUpTo at 0.5, the samples at 0.1, 0.3 and 0.45 expect the tint and those at
        // 0.6 and 0.95 the track.
        const QColor expected = share < c.filledUpTo ? kTint : track;
        EXPECT_EQ(at(20 + share * 200, 20), expected) << "at " << share;
    }
    const bool hasMark = !qIsNaN(c.threshold);
    const QColor markColour = c.isDark ? kInk2Dark : kInk2Light;
    // The mark at 0.8 (x 180) stands above the bar's top edge (y 16).
    EXPECT_EQ(at(180, 15), hasMark ? markColour : QColor(Qt::white));
    // Inside the bar the mark lies over fill and track; without a mark the sample shows whichever
    // of the two reaches 0.8.
    EXPECT_EQ(at(180, 20), hasMark ? markColour : (c.filledUpTo > 0.8 ? kTint : track));
    // The description keeps the host's own text even for 1.3 and -0.2, and turns to the fixed
    // wording when the fraction is NaN.
    EXPECT_EQ(qml.evaluate(gauge, "Accessible.description").toString(), QString::fromUtf16(c.announced));
    EXPECT_EQ(qml.evaluate(gauge, "Accessible.name").toString(), u"Mémoire"_s);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
INSTANTIATE_TEST_SUITE_P(Cases, LinearGaugeView, testing::ValuesIn(kLinearCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinearGaugeView, MarkIsOneDevicePixelPairWideAndCentredOnTheLeadingEdgeAtZero)
{
    QmlHarness qml;
    const auto host = createInline(qml, kLinearHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* gauge = host->property("gauge").value<QQuickItem*>();
    gauge->setProperty("threshold", 0.0);
    auto* mark = childNamed(gauge, "mark");
    ASSERT_NE(mark, nullptr);
    // Rendering puts the gauge in a window, and the mark's width depends on that window's pixel
    // ratio.
    qml.render(host.get());
    const double ratio = ratioOf(gauge);
    // Two device pixels, but at least one point: 2 at ratio 1, and 1 at ratio 2 or above.
    const double expectedWidth = std::max(2.0 / ratio, 1.0);
    EXPECT_DOUBLE_EQ(mark->width(), expectedWidth);
    EXPECT_DOUBLE_EQ(mark->x() + mark->width() / 2, 0.0);  // half outside the bar
    EXPECT_DOUBLE_EQ(mark->height(), 12.0);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(LinearGaugeView, OnlyAChangeOfFractionAnimatesAndReduceMotionJumps)
{
    // Declared first, so it is installed before any QML is created and uninstalled after the
    // harness is gone.
    SteppedAnimations clock;
    QmlHarness qml;
    const auto host = createInline(qml, kLinearHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* gauge = host->property("gauge").value<QQuickItem*>();
    auto* fill = childNamed(gauge, "fill");
    ASSERT_NE(fill, nullptr);
    gauge->setProperty("fraction", 0.0);
    // Lets any animation from the initial value finish, so that the next change starts from a
    // settled, empty fill.
    clock.step(500);
    gauge->setProperty("fraction", 1.0);
    clock.step(110);
    EXPECT_GT(fill->width(), 0.0);
    EXPECT_LT(fill->width(), 200.0);
    // 110 + 120 = 230 ms, past the 220 ms the fill takes.
    clock.step(120);
    EXPECT_DOUBLE_EQ(fill->width(), 200.0);  // there after 0.22 s
    // A new width or threshold is drawn at once.
    gauge->setWidth(100);
    gauge->setProperty("threshold", 0.5);
    // Read with no clock step in between: a fraction of 1 on the new width is 1 x 100, and an
    // animated width would still be near 200.
    EXPECT_DOUBLE_EQ(fill->width(), 100.0);
    gauge->setProperty("reduceMotion", true);
    gauge->setProperty("fraction", 0.25);
    EXPECT_DOUBLE_EQ(fill->width(), 25.0);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(LinearGaugeView, AMoveUnderAPointIsDrawnAtOnceALongerOneAnimates)
{
    SteppedAnimations clock;
    QmlHarness qml;
    const auto host = createInline(qml, kLinearHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* gauge = host->property("gauge").value<QQuickItem*>();
    auto* fill = childNamed(gauge, "fill");
    ASSERT_NE(fill, nullptr);
    // The widths below are shares of 200, so the test stops here if the bar has another width.
    ASSERT_DOUBLE_EQ(gauge->width(), 200.0);
    gauge->setProperty("fraction", 0.5);
    clock.step(500);
    ASSERT_DOUBLE_EQ(fill->width(), 100.0);

    // (fraction, width of the fill the moment it is set) on the 200-point bar.
    const std::pair<double, double> hairMoves[] = {{0.504, 100.8}, {0.5, 100.0}, {0.49951, 99.902}};
    // Each move starts from the one before: 100 to 100.8, back to 100, then to 99.902, so none
    // covers a full point.
    for (const auto& [fraction, width] : hairMoves) {
        gauge->setProperty("fraction", fraction);
        // A step of 0 delivers the posted calls that start an animation without moving time, so an
        // animated fill would still be at its old width.
        clock.step(0);
        EXPECT_NEAR(fill->width(), width, 1e-9) << fraction;
    }
    gauge->setProperty("fraction", 0.51);  // 2.2 points
    clock.step(110);
    EXPECT_GT(fill->width(), 99.902);
    EXPECT_LT(fill->width(), 102.0);
    clock.step(120);
    EXPECT_DOUBLE_EQ(fill->width(), 102.0);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(LinearGaugeLooks, FillChangeAnimatesFromOnePoint)
{
    struct Case {
        double from, to, width;
        int milliseconds;
    };
    // The duration depends on the distance in points, not on the fraction: 0.003 x 300 = 0.9 gives
    // 0, 0.0034 x 300 = 1.02 gives 220, while a step of 0.01 on a 50-wide bar is half a point and
    // gives 0. A change to or from NaN has no distance and is animated.
    const Case cases[] = {
        {0.5, 0.5, 300, 0},      {0.5, 0.503, 300, 0},     {0.5, 0.49667, 300, 0},
        {0.5, 0.5034, 300, 220}, {0.8, 0.2, 300, 220},     {0.5, 0.51, 50, 0},
        {0.5, 0.52, 50, 220},    {qQNaN(), 0.4, 300, 220}, {0.4, qQNaN(), 300, 220},
    };
    V5MeasureLooks looks;
    for (const Case& c : cases)
        EXPECT_EQ(looks.fillChangeMs(c.from, c.to, c.width), c.milliseconds)
            << c.from << " -> " << c.to << " on " << c.width;
}

// A 40-wide ring with a 6-wide line on a white 40 x 40 host; the line's centre is 17 from the centre.
const char* kRingHost = R"(
Rectangle {
    width: 40; height: 40; color: "white"
    property alias ring: ring
    V5RingGauge { id: ring; side: 40; lineWidth: 6; tint: "#c03020"; accessibilityLabel: "Processeur"
                  accessibilityValue: "25 %" }
})";

struct RingCase {
    const char* name;
    double fraction;
    bool rightTinted, bottomTinted, leftTinted;  // at three, six and nine o'clock
};
// Three o'clock is 0.25 of a turn, six is 0.5 and nine is 0.75. A fraction of 0.3 therefore ends
// 18 degrees past three o'clock, and 0.8 ends 18 degrees past nine, which keeps the arc's end off
// the sampled pixels.
const RingCase kRingCases[] = {
    {"not_measured_is_the_track", qQNaN(), false, false, false},
    {"quarter_runs_clockwise_from_twelve", 0.3, true, false, false},
    {"three_quarters", 0.8, true, true, true},
    {"above_one_is_a_full_ring", 1.3, true, true, true},
    {"below_zero_is_empty", -0.2, false, false, false},
};
class RingGaugeView : public testing::TestWithParam<RingCase> {};
TEST_P(RingGaugeView, ArcCoversTheClampedShareClockwise)
{
    const RingCase& c = GetParam();
    QmlHarness qml;
    const auto host = createInline(qml, kRingHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* ring = host->property("ring").value<QQuickItem*>();
    // The appearance is fixed to light because the track is compared with kSunkenLight.
    V5Env::of(ring)->setV5IsDark(false);
    ring->setProperty("reduceMotion", true);
    ring->setProperty("fraction", c.fraction);
    const QImage image = qml.render(host.get());
    const double ratio = ratioOf(ring);
    const auto at = [&](double x, double y) { return image.pixelColor(QPointF(x * ratio, y * ratio).toPoint()); };
    // The line's centre is 17 from (20, 20), so the samples sit at 37 and 3 on the two axes.
    EXPECT_EQ(at(37, 20), c.rightTinted ? kTint : kSunkenLight);
    EXPECT_EQ(at(20, 37), c.bottomTinted ? kTint : kSunkenLight);
    EXPECT_EQ(at(3, 20), c.leftTinted ? kTint : kSunkenLight);
    EXPECT_EQ(at(20, 20), QColor(Qt::white));  // the ring is not a disc
    EXPECT_EQ(qml.evaluate(ring, "Accessible.description").toString(),
              qIsNaN(c.fraction) ? u"Non mesuré"_s : u"25 %"_s);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
INSTANTIATE_TEST_SUITE_P(Cases, RingGaugeView, testing::ValuesIn(kRingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RingGaugeView, ArcMovesOverPointSixTwoSecondsUnlessReduceMotion)
{
    SteppedAnimations clock;
    QmlHarness qml;
    const auto host = createInline(qml, kRingHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* ring = host->property("ring").value<QQuickItem*>();
    auto* arc = childNamed(ring, "arc");
    ASSERT_NE(arc, nullptr);
    ring->setProperty("fraction", 0.0);
    clock.step(1000);
    ring->setProperty("fraction", 1.0);
    clock.step(300);
    const double midway = arc->property("fraction").toDouble();
    EXPECT_GT(midway, 0.5);  // the entrance curve is mostly done by half time
    EXPECT_LT(midway, 1.0);
    // 300 + 330 = 630 ms, past the 620 ms the arc takes.
    clock.step(330);
    EXPECT_DOUBLE_EQ(arc->property("fraction").toDouble(), 1.0);
    ring->setProperty("reduceMotion", true);
    ring->setProperty("fraction", 0.4);
    EXPECT_DOUBLE_EQ(arc->property("fraction").toDouble(), 0.4);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

// Creates the readout from its QML file with the properties handed over at creation. value is
// inserted last, so it replaces an entry of the same name in more.
std::unique_ptr<QObject> readout(QmlHarness& qml, const V5ReadoutValue& value, const QVariantMap& more = {})
{
    QVariantMap properties = more;
    properties.insert(u"value"_s, QVariant::fromValue(value));
    return qml.create(u"qrc:/Orvanel/V5MetricReadout.qml"_s, properties);
}

TEST(MetricReadoutView, UnknownValueShowsTheDashAndTheReasonOnly)
{
    QmlHarness qml;
    // The first field says whether the value is measured; when it is false the text is the reason
    // instead of a reading.
    const auto view = readout(qml, {false, u"Capteur illisible"_s},
                              {{"unit", u"°C"_s}, {"context", u"moyenne des cœurs"_s}, {"tint", kTint}});
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* item = qobject_cast<QQuickItem*>(view.get());
    V5Env::of(item)->setV5IsDark(true);
    auto* value = childNamed(item, "valueText");
    auto* unit = childNamed(item, "unitText");
    auto* second = childNamed(item, "secondLine");
    ASSERT_TRUE(value && unit && second);
    EXPECT_EQ(value->property("text").toString(), u"—"_s);
    EXPECT_EQ(value->property("color").value<QColor>(), kInk2Dark);  // secondary ink, never the tint
    // A unit, context and tint were passed in, and none of them may show while the value is
    // unknown.
    EXPECT_FALSE(unit->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->property("text").toString(), u"Capteur illisible"_s);
    EXPECT_FALSE(QmlHarness::showsText(item, u"moyenne des cœurs"_s));
    EXPECT_EQ(qml.evaluate(item, "Accessible.name").toString(), u"Non mesuré : Capteur illisible"_s);
    EXPECT_GT(second->y(), value->y() + value->height());  // under the dash
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(MetricReadoutView, MeasuredValueSitsOnTheUnitBaselineInItsTint)
{
    QmlHarness qml;
    const auto view =
        readout(qml, {true, u"42"_s},
                {{"unit", u"%"_s}, {"context", u"sur 8 cœurs"_s}, {"tint", kTint}, {"size", V5MeasureLooks::Card}});
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* item = qobject_cast<QQuickItem*>(view.get());
    auto* value = childNamed(item, "valueText");
    auto* unit = childNamed(item, "unitText");
    ASSERT_TRUE(value && unit);
    EXPECT_EQ(value->property("color").value<QColor>(), kTint);
    EXPECT_EQ(value->property("font").value<QFont>().pixelSize(), 34);
    EXPECT_TRUE(unit->isVisible());
    // A text item's baselineOffset is measured from its own top, so y is added before the two
    // baselines are compared; the fonts can then differ in size.
    EXPECT_DOUBLE_EQ(value->y() + value->property("baselineOffset").toDouble(),
                     unit->y() + unit->property("baselineOffset").toDouble());
    EXPECT_DOUBLE_EQ(unit->x(), value->width() + 4);
    EXPECT_TRUE(QmlHarness::showsText(item, u"sur 8 cœurs"_s));
    EXPECT_EQ(qml.evaluate(item, "Accessible.name").toString(), u"42 %, sur 8 cœurs"_s);
    // Centred: the first line sits in the middle of a wider readout.
    item->setProperty("alignment", int(Qt::AlignHCenter));
    item->setWidth(300);
    // The parent of the value text is the first line, and centring moves it as a whole: a 100-wide
    // line would start at (300 - 100) / 2 = 100.
    auto* firstLine = value->parentItem();
    EXPECT_DOUBLE_EQ(firstLine->x(), (300 - firstLine->width()) / 2);
    EXPECT_EQ(childNamed(item, "secondLine")->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(UnknownValueView, ReasonIsTheTooltipAndWrapsToTheTrailingEdge)
{
    QmlHarness qml;
    const auto host = createInline(qml, R"(
import QtQuick.Controls.Basic
Rectangle {
    width: 200; height: 80; color: "white"
    property alias unknown: unknown
    V5UnknownValue { id: unknown; width: 120; reason: "Aucun capteur de température n’est lisible ici" }
})");
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* unknown = host->property("unknown").value<QQuickItem*>();
    // Rendering lays the text out and gives the item the window that the pointer events need
    // further down.
    qml.render(host.get());
    EXPECT_GT(unknown->property("lineCount").toInt(), 1);
    EXPECT_EQ(unknown->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
    EXPECT_EQ(qml.evaluate(unknown, "Accessible.name").toString(),
              u"Non mesuré : Aucun capteur de température n’est lisible ici"_s);
    EXPECT_FALSE(qml.evaluate(unknown, "ToolTip.visible").toBool());
    QQuickWindow* window = unknown->window();
    ASSERT_NE(window, nullptr);
    // The text is 120 wide, so (150, 70) is outside it. The pointer begins there, and the second
    // move to (10, 10) is then a real entry that shows the tooltip.
    QTest::mouseMove(window, QPoint(150, 70));
    QTest::mouseMove(window, QPoint(10, 10));
    QCoreApplication::processEvents();
    EXPECT_TRUE(qml.evaluate(unknown, "ToolTip.visible").toBool());
    EXPECT_EQ(qml.evaluate(unknown, "ToolTip.text").toString(), unknown->property("reason").toString());
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
}  // namespace
