// The keyboard in a window: Tab moves a visible ring from control to control and scrolls each into view, the
// pointer takes the ring away, and Space, Return and Enter press the control as a click does, once.

#include "KeyboardFocus.h"
#include "QmlHarness.h"
#include "V5ControlViewsSupport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Scene {
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
    KeyboardFocus* focus = nullptr;

    Scene()
    {
        host = qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Design/KeyboardFocusHost.qml"_s);
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return;
        (void)QTest::qWaitForWindowExposed(window);
        focus = host->findChild<KeyboardFocus*>(u"keyboardFocus"_s);
    }
    QQuickItem* named(const QString& name) const { return V5ControlTest::item(host.get(), name); }
    void key(Qt::Key key)
    {
        QTest::keyClick(window, key);
        QCoreApplication::processEvents();
    }
    QRectF ring() const
    {
        QQuickItem* ring = focus->ringItem();
        if (!ring || !ring->isVisible()) return {};
        return ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
    }
    static QRectF around(QQuickItem* item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
            .adjusted(-KeyboardFocus::kOutset, -KeyboardFocus::kOutset, KeyboardFocus::kOutset, KeyboardFocus::kOutset);
    }
};

}  // namespace

TEST(KeyboardFocus, TheRingFollowsTheKeyboardFromControlToControlAndLeavesWithThePointer)
{
    Scene scene;
    ASSERT_TRUE(scene.window && scene.focus) << scene.qml.errors().toStdString();
    QQuickItem* plain = scene.named(u"plain"_s);
    QQuickItem* button = scene.named(u"button"_s);
    QQuickItem* far = scene.named(u"far"_s);
    EXPECT_EQ(scene.focus->control(), nullptr);

    scene.key(Qt::Key_Tab);
    EXPECT_EQ(scene.window->activeFocusItem(), plain);
    EXPECT_EQ(scene.focus->control(), plain);
    EXPECT_EQ(scene.ring(), Scene::around(plain));

    scene.key(Qt::Key_Tab);
    EXPECT_EQ(scene.focus->control(), button);
    EXPECT_EQ(scene.ring(), Scene::around(button));

    scene.key(Qt::Key_Tab);  // a text field shows its own caret: no ring
    EXPECT_EQ(scene.window->activeFocusItem(), scene.named(u"field"_s));
    EXPECT_EQ(scene.focus->control(), nullptr);
    EXPECT_TRUE(scene.ring().isEmpty());

    scene.key(Qt::Key_Tab);  // far below in its scrolling area: brought into view
    EXPECT_EQ(scene.focus->control(), far);
    QQuickItem* scroller = scene.named(u"scroller"_s);
    const QRectF shown = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
    EXPECT_TRUE(shown.contains(far->mapRectToScene(QRectF(0, 0, far->width(), far->height()))));
    EXPECT_EQ(scene.ring(), Scene::around(far));

    // The pointer leads: the ring goes until the keyboard moves again.
    QTest::mouseClick(scene.window, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(scene.focus->control(), nullptr);
    EXPECT_TRUE(scene.ring().isEmpty());
    scene.key(Qt::Key_Backtab);  // back to the text field: no ring there
    EXPECT_EQ(scene.focus->control(), nullptr);
    scene.key(Qt::Key_Backtab);
    EXPECT_EQ(scene.focus->control(), button);
    EXPECT_EQ(scene.ring(), Scene::around(button));
}

TEST(KeyboardFocus, SpaceReturnAndEnterPressTheControlOnce)
{
    Scene scene;
    ASSERT_TRUE(scene.window && scene.focus) << scene.qml.errors().toStdString();
    const auto clicks = [&](const char* counter) { return scene.host->property(counter).toInt(); };

    scene.key(Qt::Key_Tab);  // the control drawn by hand
    struct Case {
        Qt::Key key;
        int plain;
    };
    for (const Case& c : {Case{Qt::Key_Space, 1}, Case{Qt::Key_Return, 2}, Case{Qt::Key_Enter, 3}}) {
        scene.key(c.key);
        EXPECT_EQ(clicks("plainClicks"), c.plain) << c.key;
        EXPECT_EQ(scene.focus->control(), scene.named(u"plain"_s)) << "the keyboard's press keeps the ring";
    }
    scene.key(Qt::Key_Tab);  // the toolkit's button: Space is its own, Return and Enter pass through its action
    for (const Case& c : {Case{Qt::Key_Space, 1}, Case{Qt::Key_Return, 2}, Case{Qt::Key_Enter, 3}}) {
        scene.key(c.key);
        EXPECT_EQ(clicks("buttonClicks"), c.plain) << c.key;
    }
    EXPECT_EQ(clicks("plainClicks"), 3);
    // A modifier makes it another key: nothing is pressed.
    QTest::keyClick(scene.window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks("buttonClicks"), 3);
}
