#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/Components/V5SurfaceArt.h"
#include "Design/V5/Components/V5SurfacePicture.h"
#include "QmlHarness.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {
// The surface at exactly the pictures' size, so that a logical pixel shows the picture's own pixel.
QImage renderSurface(QmlHarness& qml, V5Surface surface, bool isDark, int scrim)
{
    std::unique_ptr<QObject> view = createInline(
        qml, QStringLiteral("Rectangle { width: 480; height: 300; color: '#ff00ff'; V5Env.v5IsDark: %1\n"
                            "V5ChromaticSurface { anchors.fill: parent; surface: %2; radius: 24; scrim: %3 } }")
                 .arg(isDark ? "true" : "false")
                 .arg(int(surface))
                 .arg(scrim)
                 .toUtf8());
    if (!view) return {};
    QImage image = qml.render(view.get());
    image.setDevicePixelRatio(image.width() / 480.0);
    qobject_cast<QQuickItem*>(view.get())->setParentItem(nullptr);
    return image;
}

QColor at(const QImage& image, int x, int y)
{
    const double dpr = image.devicePixelRatio();
    return image.pixelColor(int(x * dpr), int(y * dpr));
}

// The picture's pixel darkened towards `veil` by `opacity`, as source-over gives it.
void expectBlend(const QColor& actual, QRgb picture, QRgb veil, double opacity)
{
    const auto blend = [&](int p, int v) { return p * (1 - opacity) + v * opacity; };
    EXPECT_NEAR(actual.red(), blend(qRed(picture), qRed(veil)), 4);
    EXPECT_NEAR(actual.green(), blend(qGreen(picture), qGreen(veil)), 4);
    EXPECT_NEAR(actual.blue(), blend(qBlue(picture), qBlue(veil)), 4);
}
}  // namespace

TEST(V5ChromaticSurfaceView, PictureInsideTheShapeWithShadeAndVeilByAppearance)
{
    QmlHarness qml;
    const QImage health = V5SurfaceArt::picture(u"V5SurfaceHealthFold", false);
    const QImage healthDark = V5SurfaceArt::picture(u"V5SurfaceHealthFold", true);
    const QImage strata = V5SurfaceArt::picture(u"V5SurfaceStorageStrata", false);

    // Light, no scrim: the picture itself near the top-leading corner, the shade (black to 0.12) near the
    // bottom-trailing one, where (470, 290) lies 0.976 of the way along the diagonal.
    const QImage light = renderSurface(qml, V5Surface::healthFold, false, 0);
    ASSERT_FALSE(light.isNull()) << qml.errors().toStdString();
    expectBlend(at(light, 30, 30), health.pixel(30, 30), 0, 0.12 * 0.076);
    expectBlend(at(light, 470, 290), health.pixel(470, 290), 0, 0.12 * 0.976);
    EXPECT_EQ(at(light, 0, 0), QColor(255, 0, 255));  // outside the rounded corner
    // A readable scrim adds nothing in the light appearance.
    EXPECT_EQ(renderSurface(qml, V5Surface::healthFold, false, 1), light);
    // A surface without a shade shows its picture unchanged.
    const QImage plain = renderSurface(qml, V5Surface::storageStrata, false, 0);
    expectBlend(at(plain, 470, 290), strata.pixel(470, 290), 0, 0);

    // Dark: no shade; the readable scrim lays the veil, 0x090E0C at 0.20 to 0x0B0F0E at 0.32.
    const QImage dark = renderSurface(qml, V5Surface::healthFold, true, 0);
    expectBlend(at(dark, 470, 290), healthDark.pixel(470, 290), 0, 0);
    const QImage veiled = renderSurface(qml, V5Surface::healthFold, true, 1);
    expectBlend(at(veiled, 470, 290), healthDark.pixel(470, 290), 0x0B0F0E, 0.20 + 0.12 * 0.976);
    expectBlend(at(veiled, 240, 150), healthDark.pixel(240, 150), 0x0A0F0D, 0.26);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5SurfacePicture, NameWithoutAPictureDrawsNothing)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
Rectangle { width: 200; height: 120; color: '#ffffff'
    V5SurfacePicture { width: 100; height: 120; name: 'V5SurfaceNotch' }
    V5SurfacePicture { x: 100; width: 100; height: 120; name: 'V5SurfaceHealthFold' }
})");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    const QImage image = qml.render(view.get());
    const double dpr = image.width() / 200.0;
    EXPECT_EQ(image.pixelColor(int(50 * dpr), int(60 * dpr)), QColor(255, 255, 255));
    EXPECT_NE(image.pixelColor(int(150 * dpr), int(60 * dpr)), QColor(255, 255, 255));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5SurfacePicture, AspectFillShowsTheCentreOfThePicture)
{
    struct Case {
        QSizeF picture, target;
        QRectF source;
    };
    const Case cases[] = {
        {{480, 300}, {480, 300}, {0, 0, 480, 300}},   {{480, 300}, {960, 600}, {0, 0, 480, 300}},
        {{480, 300}, {300, 300}, {90, 0, 300, 300}},   // square: the middle 300 columns
        {{480, 300}, {480, 100}, {0, 100, 480, 100}},  // wide strip: the middle third of the rows
        {{480, 300}, {100, 200}, {165, 0, 150, 300}},  // tall: scaled by 2/3, the middle 150 columns
    };
    for (const Case& c : cases) EXPECT_EQ(V5SurfacePicture::aspectFillSource(c.picture, c.target), c.source);
    EXPECT_TRUE(V5SurfacePicture::aspectFillSource({480, 300}, {0, 100}).isNull());
}
