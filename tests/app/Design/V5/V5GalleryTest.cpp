#include "Design/V5/V5Type.h"
#include "QmlHarness.h"
#include "V5QmlWarnings.h"
#include "V5GalleryContent.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

TEST(V5Gallery, RendersBothAppearancesWithoutWarnings)
{
    QmlHarness qml;
    ASSERT_TRUE(V5Type::installFaces());
    const auto gallery = qml.create(QString::fromLatin1(V5GalleryContent::kUrl), V5GalleryContent::properties());
    ASSERT_TRUE(gallery) << qml.errors().toStdString();
    const QImage image = qml.render(gallery.get());
    ASSERT_FALSE(image.isNull());
    const qreal ratio = qobject_cast<QQuickWindow*>(gallery.get())->devicePixelRatio();
    const QImage light = V5GalleryContent::lightHalf(image);
    const QImage dark = V5GalleryContent::darkHalf(image);
    EXPECT_EQ(light.pixelColor(QPoint(4, 4) * ratio), QColor(0xEC, 0xEB, 0xE7));  // canvas, light half
    EXPECT_EQ(dark.pixelColor(QPoint(4, 4) * ratio), QColor(0x09, 0x0A, 0x0D));   // canvas, dark half
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QString::fromUtf16(u"Accès refusé")));
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QStringLiteral("surfaceThemeLight")));
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QStringLiteral("12 sur 40")));  // gauges and loading views
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QString::fromUtf16(u"Fait l’essentiel")));       // the rank stage
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QStringLiteral("Ouvert il y a 3 jours")));       // register rows
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QString::fromUtf16(u"Aperçu de Rapport.pdf")));  // previews
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QString::fromUtf16(u"LA VIDÉO")));
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QString::fromUtf16(u"Désinstaller Cartographe")));  // applications
    EXPECT_TRUE(
        QmlHarness::showsText(gallery.get(), QString::fromUtf16(u"Trafic de cet ordinateur")));  // first generation
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QString::fromUtf16(u"Lecture du stockage en cours…")));
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QString::fromUtf16(u"Sources citées")));  // workbench family
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QStringLiteral("Rayon 15")));
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QString::fromUtf16(u"Module à porter · 820×236")));  // notch shell
    EXPECT_TRUE(QmlHarness::showsText(gallery.get(), QStringLiteral("82 % en ce moment")));  // the monitor's verdict
    if (const QByteArray folder = qgetenv("ORVANEL_SCREENSHOT_DIR"); !folder.isEmpty()) {
        const std::filesystem::path path(folder.toStdString());
        QmlHarness::writePng(light, path / "v5-gallery-light.png");
        QmlHarness::writePng(dark, path / "v5-gallery-dark.png");
    }
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
