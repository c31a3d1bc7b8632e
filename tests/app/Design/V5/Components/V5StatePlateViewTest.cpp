// Render tests of the state plate: sampled pixels of every status in light and dark (the program also runs at
// scale 2), the echo, the empty start, the fit scale, the stepped composition and its restarts, Reduce Motion,
// and its absence from accessibility.

#include "Design/V5/Components/V5PlatePalette.h"
#include "Design/V5/V5Env.h"
#include "Design/V5/V5MotionValues.h"
#include "Design/V5/V5Status.h"
#include "V5GaugeViewsSupport.h"
#include "V5QmlWarnings.h"

#include <QAccessible>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QColor kBackground(0x80, 0x80, 0x80);

// A 420 x 420 plate (design scale 1) on a mid-grey background.
const char* kPlateHost = R"(
Rectangle {
    width: 420; height: 420; color: "#808080"
    property alias plate: plate
    V5StatePlate { id: plate; anchors.fill: parent; status: 0 }
})";

struct PlateReducedMotion {
    PlateReducedMotion() { V5MotionValues::instance()->setReduce(true); }
    ~PlateReducedMotion() { V5MotionValues::instance()->setReduce(false); }
};

int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// A design point of the settled tile (tilted -0.055 rad about the centre) in device pixels of the host.
QPoint onTile(QPointF design, double ratio, double scale = 1, QPointF centre = {210, 210})
{
    const QPointF turned = QTransform().rotateRadians(-0.055).map(design) * scale;
    return ((centre + turned) * ratio).toPoint();
}

struct Rendered {
    std::unique_ptr<QObject> host;
    QImage image;
    double ratio = 1;
};
Rendered renderPlate(QmlHarness& qml, int status, bool isDark, double progress, const char* source = kPlateHost)
{
    Rendered r;
    r.host = createInline(qml, source);
    if (!r.host) return r;
    auto* plate = r.host->property("plate").value<QQuickItem*>();
    V5Env::of(plate)->setV5IsDark(isDark);
    plate->setProperty("status", status);
    qml.render(r.host.get());  // on screen, where the composition (finished at once here) starts
    plate->setProperty("progress", progress);
    r.image = plate->window()->grabWindow().convertToFormat(QImage::Format_ARGB32);
    r.ratio = ratioOf(plate);
    return r;
}

class StatePlateView : public testing::TestWithParam<std::tuple<V5Status, bool>> {};
TEST_P(StatePlateView, FinishedPictureShowsTheToneFaceTheDarkWellAndTheSymbol)
{
    const auto [status, isDark] = GetParam();
    PlateReducedMotion reduced;
    QmlHarness qml;
    const Rendered r = renderPlate(qml, int(status), isDark, 1);
    ASSERT_TRUE(r.host) << qml.errors().toStdString();
    const V5PlatePalette palette = V5PlatePalette::forStatus(status, isDark);

    // The face between the well and the tile's top edge: the palette's hue, well away from the grey.
    const QColor face = r.image.pixelColor(onTile({0, -100}, r.ratio));
    const QColor body(QRgb(palette.body));
    if (status == V5Status::unknown || status == V5Status::stale || status == V5Status::suspended) {
        EXPECT_LT(face.hsvSaturation(), 40);
    } else {
        EXPECT_NEAR(face.hsvHue(), body.hsvHue(), 25) << qPrintable(face.name());
        EXPECT_GT(distance(face, kBackground), 60);
    }
    // The well's floor near its corner, away from any symbol: nearly black.
    const QColor floor = r.image.pixelColor(onTile({-60, 60}, r.ratio));
    EXPECT_LT(floor.lightness(), 40) << qPrintable(floor.name());
    // The relief shows under the face's bottom edge, darker than the face.
    const QColor relief = r.image.pixelColor(onTile({0, 119}, r.ratio));
    EXPECT_LT(relief.lightness(), face.lightness());
    // The symbol lights the well's centre region: a check stroke crosses (0, 20) of its 100 x 71 frame around the
    // centre, the bars stand at x = 26 from the frame's left, an icon glyph covers part of its box.
    int lit = 0;
    for (int y = -40; y <= 40; y += 4)
        for (int x = -40; x <= 40; x += 4)
            lit += r.image.pixelColor(onTile({double(x), double(y)}, r.ratio)).lightness() > 120;
    EXPECT_GT(lit, 12) << "symbol pixels";
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
INSTANTIATE_TEST_SUITE_P(AllStatuses, StatePlateView,
                         testing::Combine(testing::ValuesIn(kAllV5Statuses), testing::Bool()), [](const auto& info) {
                             return toString(std::get<0>(info.param)).toStdString() +
                                    (std::get<1>(info.param) ? "_dark" : "_light");
                         });

TEST(StatePlateView, StatusesOfOneToneDrawTheSameTile)
{
    PlateReducedMotion reduced;
    QmlHarness qml;
    const auto faceOf = [&](V5Status status) {
        const Rendered r = renderPlate(qml, int(status), true, 1);
        return r.image.pixelColor(onTile({-80, -95}, r.ratio));
    };
    EXPECT_EQ(faceOf(V5Status::unknown), faceOf(V5Status::stale));
    EXPECT_EQ(faceOf(V5Status::unknown), faceOf(V5Status::suspended));
    EXPECT_EQ(faceOf(V5Status::warning), faceOf(V5Status::locked));
    EXPECT_EQ(faceOf(V5Status::info), faceOf(V5Status::progress));
    EXPECT_NE(faceOf(V5Status::ok), faceOf(V5Status::critical));
}

TEST(StatePlateView, NothingIsDrawnUntilTheTileStartsRising)
{
    PlateReducedMotion reduced;
    QmlHarness qml;
    for (const double p : {0.0, 0.02}) {
        const Rendered r = renderPlate(qml, int(V5Status::warning), false, p);
        ASSERT_TRUE(r.host) << qml.errors().toStdString();
        int drawn = 0;
        for (int y = 0; y < r.image.height(); ++y)
            for (int x = 0; x < r.image.width(); ++x) drawn += r.image.pixelColor(x, y) != kBackground;
        EXPECT_EQ(drawn, 0) << "at " << p;
    }
    const Rendered rising = renderPlate(qml, int(V5Status::warning), false, 0.05);
    EXPECT_NE(rising.image.pixelColor(onTile({0, -100}, rising.ratio)), kBackground);
}

TEST(StatePlateView, EchoRingShowsAtPointSevenOnly)
{
    PlateReducedMotion reduced;
    QmlHarness qml;
    // At p = 0.7 the ring is the face's outline scaled by about 1.083: its top edge near y = -123.5.
    const Rendered echo = renderPlate(qml, int(V5Status::ok), true, 0.7);
    const Rendered done = renderPlate(qml, int(V5Status::ok), true, 1);
    const double ringY = -114 * (1 + 0.18 * (0.12 / 0.26));
    const QPoint onRing = onTile({0, ringY}, echo.ratio);
    EXPECT_GT(distance(echo.image.pixelColor(onRing), done.image.pixelColor(onRing)), 12);
    const QPoint outside = onTile({0, -140}, echo.ratio);
    EXPECT_EQ(echo.image.pixelColor(outside), done.image.pixelColor(outside));
    EXPECT_EQ(echo.image.pixelColor(onTile({0, -100}, echo.ratio)),
              done.image.pixelColor(onTile({0, -100}, echo.ratio)));
}

TEST(StatePlateView, FitsTheShorterSideAndNeverGrows)
{
    PlateReducedMotion reduced;
    QmlHarness qml;
    const char* wide = R"(
Rectangle {
    width: 840; height: 300; color: "#808080"
    property alias plate: plate
    V5StatePlate { id: plate; anchors.fill: parent; status: 2 }
})";
    const Rendered r = renderPlate(qml, int(V5Status::critical), false, 1, wide);
    ASSERT_TRUE(r.host) << qml.errors().toStdString();
    const double s = 300.0 / 420;
    const QPointF centre(420, 150);
    // Inside the face at design 100 from the centre, outside the tile and its shadow at design 180.
    EXPECT_GT(distance(r.image.pixelColor(onTile({100, -60}, r.ratio, s, centre)), kBackground), 100);
    EXPECT_LT(distance(r.image.pixelColor(onTile({-180, 0}, r.ratio, s, centre)), kBackground), 30);
    EXPECT_GT(distance(r.image.pixelColor(onTile({-100, 0}, r.ratio, s, centre)), kBackground), 100);

    const char* large = R"(
Rectangle {
    width: 1000; height: 1000; color: "#808080"
    property alias plate: plate
    V5StatePlate { id: plate; anchors.fill: parent; status: 2 }
})";
    const Rendered big = renderPlate(qml, int(V5Status::critical), false, 1, large);
    ASSERT_TRUE(big.host) << qml.errors().toStdString();
    const QPointF middle(500, 500);
    EXPECT_GT(distance(big.image.pixelColor(onTile({-105, 0}, big.ratio, 1, middle)), kBackground), 100);
    EXPECT_LT(distance(big.image.pixelColor(onTile({-180, 0}, big.ratio, 1, middle)), kBackground), 30);
}

TEST(StatePlateView, CompositionRunsOnceAndRestartsOnAStatusChange)
{
    SteppedAnimations clock;
    QmlHarness qml;
    const auto host = createInline(qml, kPlateHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* plate = host->property("plate").value<QQuickItem*>();
    EXPECT_DOUBLE_EQ(plate->property("progress").toDouble(), 1);  // finished until it comes on screen
    EXPECT_FALSE(plate->property("isComposing").toBool());
    qml.render(host.get());
    EXPECT_DOUBLE_EQ(plate->property("progress").toDouble(), 0);
    EXPECT_TRUE(plate->property("isComposing").toBool());
    clock.step(930);
    EXPECT_NEAR(plate->property("progress").toDouble(), 0.5, 0.01);  // linear over 1.86 s
    plate->setProperty("status", int(V5Status::warning));
    EXPECT_DOUBLE_EQ(plate->property("progress").toDouble(), 0);
    clock.step(1000);
    EXPECT_NEAR(plate->property("progress").toDouble(), 1000 / 1860.0, 0.01);
    clock.step(900);
    EXPECT_DOUBLE_EQ(plate->property("progress").toDouble(), 1);
    EXPECT_FALSE(plate->property("isComposing").toBool());
    // The same status again replays nothing.
    plate->setProperty("status", int(V5Status::warning));
    EXPECT_FALSE(plate->property("isComposing").toBool());
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(StatePlateView, ReduceMotionShowsTheFinishedPictureAtOnce)
{
    SteppedAnimations clock;
    QmlHarness qml;
    const auto host = createInline(qml, kPlateHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* plate = host->property("plate").value<QQuickItem*>();
    qml.render(host.get());
    clock.step(300);
    ASSERT_TRUE(plate->property("isComposing").toBool());
    {
        PlateReducedMotion reduced;  // turning it on mid-way finishes the picture
        EXPECT_DOUBLE_EQ(plate->property("progress").toDouble(), 1);
        EXPECT_FALSE(plate->property("isComposing").toBool());
        plate->setProperty("status", int(V5Status::critical));
        EXPECT_DOUBLE_EQ(plate->property("progress").toDouble(), 1);
        EXPECT_FALSE(plate->property("isComposing").toBool());
        const auto another = createInline(qml, kPlateHost);
        qml.render(another.get());
        EXPECT_DOUBLE_EQ(another->property("plate").value<QQuickItem*>()->property("progress").toDouble(), 1);
    }
}

void collectAccessibleObjects(QAccessibleInterface* node, QList<QObject*>& found, int depth = 0)
{
    if (!node || depth > 40) return;
    found << node->object();
    for (int i = 0; i < node->childCount(); ++i) collectAccessibleObjects(node->child(i), found, depth + 1);
}

TEST(StatePlateView, IsHiddenFromAccessibility)
{
    PlateReducedMotion reduced;
    QmlHarness qml;
    const auto host = createInline(qml, R"(
Rectangle {
    width: 420; height: 460; color: "#808080"
    property alias plate: plate
    V5StatePlate { id: plate; width: 420; height: 420; status: 0 }
    Text { y: 430; text: "Nominal"; Accessible.role: Accessible.StaticText; Accessible.name: text }
})");
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* plate = host->property("plate").value<QQuickItem*>();
    qml.render(host.get());
    QList<QObject*> objects;
    collectAccessibleObjects(QAccessible::queryAccessibleInterface(plate->window()), objects);
    EXPECT_GT(objects.size(), 1);  // the labelled text is there
    EXPECT_FALSE(objects.contains(plate));
}
}  // namespace
