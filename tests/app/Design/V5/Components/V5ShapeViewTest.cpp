/*
 * Draws V5Shape and V5DropShadow from inline QML on a white window and compares sampled pixels
 * with colours worked out from the geometry. renderOnWhite builds the scene and returns its
 * picture; dprOf gets the scale from the picture's width, so the scene must stay 140 wide, and the
 * helper at turns logical coordinates into device pixels with that scale. V5Shape's list parsers
 * are called directly, without rendering, and V5Motion is read through QML bindings.
 */
#include "Design/V5/Components/V5DropShadow.h"
#include "Design/V5/Components/V5Shape.h"
#include "Design/V5/V5MotionValues.h"
#include "QmlHarness.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace {
// A shape on a white window of its own size plus 10 on each side.
QImage renderOnWhite(QmlHarness& qml, const QByteArray& shape, QObject** root = nullptr)
{
    // The scenes live in a static vector, so the pointer handed out through root stays valid after
    // the return. A scene that fails to build gives a null image and leaves root unset, so check
    // the image first.
    static std::vector<std::unique_ptr<QObject>> keep;
    keep.push_back(createInline(qml, "Rectangle { width: 140; height: 80; color: 'white'\n" + shape + "\n}"));
    if (!keep.back()) return {};
    if (root) *root = keep.back().get();
    return qml.render(keep.back().get());
}

double dprOf(const QImage& image) { return image.width() / 140.0; }
QColor at(const QImage& image, double x, double y)
{
    // Truncation picks the device pixel holding the point: y = 10.5 is row 10 at scale 1 and row
    // 21, the lower half of the same logical row, at scale 2.
    const double dpr = dprOf(image);
    return image.pixelColor(int(x * dpr), int(y * dpr));
}
}  // namespace

TEST(V5Shape, HairlineIsOneDevicePixelInsideTheEdge)
{
    QmlHarness qml;
    const QImage image = renderOnWhite(
        qml, "V5Shape { x: 10; y: 10; width: 120; height: 60; radius: 12; fill: '#ff0000'; stroke: '#0000ff' }");
    ASSERT_FALSE(image.isNull()) << qml.errors().toStdString();
    const int dpr = int(dprOf(image));
    // Device rows 10 * dpr (the line) and the one below it (the fill), at scale 1 and at scale 2 alike.
    EXPECT_EQ(image.pixelColor(70 * dpr, 10 * dpr), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(70 * dpr, 10 * dpr + 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(70 * dpr, 10 * dpr - 1), QColor(255, 255, 255));
    // The shape ends at x = 130, so its last device column is 130 * dpr - 1: 129 at scale 1, 259
    // at scale 2.
    EXPECT_EQ(image.pixelColor(129 * dpr + dpr - 1, 40 * dpr), QColor(0, 0, 255));  // the right edge's last pixel
    EXPECT_EQ(image.pixelColor(129 * dpr + dpr - 2, 40 * dpr), QColor(255, 0, 0));
    // The corner is rounded: white outside it.
    EXPECT_EQ(at(image, 10.5, 10.5), QColor(255, 255, 255));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5Shape, GradientOverFillAndInnerShadowsInsideTheShape)
{
    QmlHarness qml;
    const QImage gradient = renderOnWhite(qml, R"(V5Shape { x: 10; y: 10; width: 120; height: 60; radius: 8
        fill: '#000000'; gradientStart: Qt.point(0, 0); gradientEnd: Qt.point(1, 0)
        gradientStops: [{position: 0, color: '#00000000'}, {position: 1, color: '#0000ff'}] })");
    ASSERT_FALSE(gradient.isNull()) << qml.errors().toStdString();
    // Left to right, from the bare black fill to solid blue.
    EXPECT_LT(at(gradient, 12, 40).blue(), 12);
    EXPECT_EQ(at(gradient, 12, 40).red(), 0);
    EXPECT_GT(at(gradient, 128, 40).blue(), 240);
    // x = 70 is half way along the 120 wide shape. Half-covering blue over black gives about 128
    // when colours are interpolated premultiplied; interpolating colour and alpha separately would
    // give about 64 and fall below this range.
    EXPECT_GT(at(gradient, 70, 40).blue(), 90);
    EXPECT_LT(at(gradient, 70, 40).blue(), 160);

    const QImage shadowed = renderOnWhite(qml, R"(V5Shape { x: 10; y: 10; width: 120; height: 60; radius: 8
        fill: '#ffffff'; innerShadows: [{color: '#000000', radius: 0, x: 0, y: 2}] })");
    ASSERT_FALSE(shadowed.isNull());
    EXPECT_EQ(at(shadowed, 70, 10.5), QColor(0, 0, 0));  // two rows at the top
    EXPECT_EQ(at(shadowed, 70, 11.5), QColor(0, 0, 0));
    EXPECT_EQ(at(shadowed, 70, 12.5), QColor(255, 255, 255));
    EXPECT_EQ(at(shadowed, 70, 69.5), QColor(255, 255, 255));
    EXPECT_EQ(at(shadowed, 10.5, 40), QColor(255, 255, 255));
    EXPECT_EQ(at(shadowed, 9.5, 10.5), QColor(255, 255, 255));  // nothing outside the shape
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5Shape, EntriesWithoutColourOrOutsideTheRangeAreDropped)
{
    const QGradientStops stops = V5Shape::parseStops({
        QVariantMap{{"position", 1.0}, {"color", QColor(Qt::blue)}},
        QVariantMap{{"position", 0.2}, {"color", QStringLiteral("#ff0000")}},
        QVariantMap{{"position", 1.5}, {"color", QColor(Qt::green)}},
        QVariantMap{{"position", 0.5}},
    });
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(stops[0], QGradientStop(0.2, QColor(255, 0, 0)));  // sorted
    EXPECT_EQ(stops[1], QGradientStop(1.0, QColor(Qt::blue)));
    const QList<V5InnerShadow> shadows = V5Shape::parseInnerShadows({
        QVariantMap{{"color", QColor(0, 0, 0, 128)}, {"radius", 4.5}, {"y", 5}},
        QVariantMap{{"radius", 2}},
        QVariantMap{{"color", QColor(Qt::white)}, {"radius", -3}, {"x", 1}},
    });
    // The entry without a colour is gone, while a negative radius is raised to 0 and keeps its
    // entry. Numbers left out count as 0.
    ASSERT_EQ(shadows.size(), 2);
    EXPECT_EQ(shadows[0], (V5InnerShadow{QColor(0, 0, 0, 128), 4.5, 0, 5}));
    EXPECT_EQ(shadows[1], (V5InnerShadow{QColor(Qt::white), 0, 1, 0}));
}

TEST(V5DropShadow, ShadowFallsBelowItsShapeOutsideItsBounds)
{
    QmlHarness qml;
    QObject* root = nullptr;
    const QImage image = renderOnWhite(qml, R"(
        V5DropShadow { objectName: 'shadow'; anchors.fill: card; anchors.margins: -extent
                       radius: 10; blur: 8; offsetY: 6; color: '#000000' }
        Rectangle { id: card; x: 30; y: 20; width: 80; height: 30; color: '#ff0000' })",
                                       &root);
    ASSERT_FALSE(image.isNull()) << qml.errors().toStdString();
    auto* shadow = root->findChild<V5DropShadow*>(QStringLiteral("shadow"));
    ASSERT_NE(shadow, nullptr);
    // The blur of 8 reaches 12, and the offset of 6 is added on every side, not just below, so the
    // item stays centred on the card.
    EXPECT_EQ(shadow->extent(), 12 + 6);
    EXPECT_DOUBLE_EQ(shadow->width(), 80 + 2 * 18);
    EXPECT_EQ(at(image, 70, 35), QColor(255, 0, 0));  // the card covers its shadow
    // Both samples lie 3 from the card (y 20 to 50). The shadow's silhouette is moved down to 26
    // to 56, so 53 is inside it and 17 is 9 above it.
    const QColor below = at(image, 70, 53), above = at(image, 70, 17);
    EXPECT_LT(below.red(), 200);  // darkened under the card
    EXPECT_GT(above.red(), below.red() + 50);
    EXPECT_EQ(at(image, 70, 78), QColor(255, 255, 255));             // beyond the blur's reach
    // 26 and 113.5 hit mirrored pixels at both scales: centres 3.5 from the card's edges at scale
    // 1, 3.75 at scale 2.
    EXPECT_EQ(at(image, 26, 35).red(), at(image, 113.5, 35).red());  // left and right alike
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5Motion, ReduceIsReadFromQmlAndFollowsItsSetting)
{
    QmlHarness qml;
    const auto item =
        createInline(qml, "Item { property bool skips: V5Motion.reduce; property var curve: V5Motion.standard }");
    ASSERT_TRUE(item) << qml.errors().toStdString();
    V5MotionValues::instance()->setReduce(true);
    EXPECT_TRUE(item->property("skips").toBool());
    // The setting belongs to a shared instance, so it has to be off again when the test ends.
    V5MotionValues::instance()->setReduce(false);
    EXPECT_FALSE(item->property("skips").toBool());
    EXPECT_EQ(item->property("curve").value<QList<qreal>>(), (QList<qreal>{0.2, 0.8, 0.2, 1.0, 1.0, 1.0}));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
