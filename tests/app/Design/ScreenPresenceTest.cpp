#include "Design/ScreenPresence.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {
ScreenPresence* presenceOf(QQuickItem* item) { return ScreenPresence::qmlAttachedProperties(item); }

// A shown window, active, holding `parent` and, inside it, `child`.
struct Scene {
    QQuickWindow window;
    QQuickItem* parent = new QQuickItem(window.contentItem());
    QQuickItem* child = new QQuickItem(parent);
    ScreenPresence* presence = presenceOf(child);

    bool open()
    {
        window.resize(100, 100);
        window.show();
        window.requestActivate();
        return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
    }
};
}  // namespace

TEST(ScreenPresence, FollowsTheItemsVisibilityAndItsWindowsExposureAndActivation)
{
    Scene scene;
    ASSERT_NE(scene.presence, nullptr);
    EXPECT_FALSE(scene.presence->shown()) << "a window not yet shown";
    ASSERT_TRUE(scene.open());
    EXPECT_TRUE(scene.presence->shown());
    EXPECT_TRUE(scene.presence->active());

    // An ancestor hidden hides the item: neither shown nor active, whatever the window.
    scene.parent->setVisible(false);
    EXPECT_FALSE(scene.presence->shown());
    EXPECT_FALSE(scene.presence->active());
    scene.parent->setVisible(true);
    EXPECT_TRUE(scene.presence->active());

    // Another window taking the focus leaves the item shown but not active.
    QQuickWindow other;
    other.resize(50, 50);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(scene.presence->shown());
    EXPECT_FALSE(scene.presence->active());
    scene.window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.window));
    EXPECT_TRUE(scene.presence->active());

    // A hidden window puts nothing on screen.
    scene.window.hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(scene.presence->shown());
    EXPECT_FALSE(scene.presence->active());
}

TEST(ScreenPresence, ItemMovedToAnotherWindowFollowsThatWindow)
{
    Scene scene;
    ASSERT_TRUE(scene.open());
    QQuickWindow hidden;
    scene.parent->setParentItem(hidden.contentItem());
    EXPECT_FALSE(scene.presence->shown()) << "the new window is not shown";
    scene.parent->setParentItem(scene.window.contentItem());
    EXPECT_TRUE(scene.presence->shown());
    scene.parent->setParentItem(nullptr);
    EXPECT_FALSE(scene.presence->shown()) << "out of every window";
}

TEST(ScreenPresence, AMinimisedWindowShowsNothing)
{
    Scene scene;
    ASSERT_TRUE(scene.open());
    scene.window.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ScreenPresence::windowShows(&scene.window));
    EXPECT_FALSE(scene.presence->shown());
    scene.window.showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    EXPECT_TRUE(scene.presence->shown());
}
