#include "MainWindow/MainWindowGeometry.h"
#include "QmlHarness.h"
#include "TempHome.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

namespace {
QVariantMap mainWindowProperties()
{
    return {{"windowTitle", MainWindowGeometry::title()},
            {"defaultSize", MainWindowGeometry::defaultContentSize},
            {"minimumSize", MainWindowGeometry::minimumContentSize}};
}
}  // namespace

TEST(MainWindowView, OpensTitledAtItsDefaultSizeWithoutWarnings)
{
    TempHome home;
    QmlHarness qml;
    const auto view = qml.create("qrc:/Orvanel/MainWindow/Main.qml", mainWindowProperties());
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(view.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), QStringLiteral("Orvanel"));
    EXPECT_EQ(window->size(), QSize(1180, 760));
    EXPECT_EQ(window->minimumSize(), QSize(860, 540));

    const QImage image = qml.render(view.get());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1180, 760) * window->devicePixelRatio());
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0x16, 0x18, 0x1d));
    if (const QByteArray folder = qgetenv("ORVANEL_SCREENSHOT_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / "main-window.png");
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST(MainWindowView, MissingRequiredPropertyIsReported)
{
    QmlHarness qml;
    const auto view = qml.create("qrc:/Orvanel/MainWindow/Main.qml", {});
    EXPECT_FALSE(view);
    EXPECT_TRUE(qml.errors().contains("Required property")) << qml.errors().toStdString();
}
