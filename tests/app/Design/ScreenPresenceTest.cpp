/*
 * Puts an item through window and input events and checks the two answers of its attached
 * presence: shown, which follows visibility and exposure, and active, which also needs the window
 * to have the focus and to have been used lately. Exposure and activation arrive asynchronously,
 * so the tests wait for them before they assert. Where idle time matters, a manual clock replaces
 * the one the attention reads, and seconds pass without waiting.
 */
#include "Design/ScreenPresence.h"
#include "ManualClock.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {
// Calls the attached-property function directly, so no QML has to be loaded.
ScreenPresence* presenceOf(QQuickItem* item) { return ScreenPresence::qmlAttachedProperties(item); }

// Shows `window`, `side` points square, and gives it the focus; false when it never takes it.
bool showInFront(QWindow& window, int side)
{
    window.resize(side, side);
    window.show();
    window.requestActivate();
    return QTest::qWaitForWindowActive(&window);
}

// A shown window, active, holding `parent` and, inside it, `child`.
struct Scene {
    // The members are initialised in this order, and each needs the one before it. The
    // constructors also make the window's content item the owner of the items; setParentItem
    // changes only the visual parent, so items moved elsewhere are still deleted with this window.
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
    // Read without processing events: a change of visibility must take effect at once.
    EXPECT_FALSE(scene.presence->shown());
    EXPECT_FALSE(scene.presence->active());
    scene.parent->setVisible(true);
    EXPECT_TRUE(scene.presence->active());

    // Another window taking the focus leaves the item shown but not active.
    QQuickWindow other;
    // From here `other` has the focus, until the scene's window asks for it back.
    ASSERT_TRUE(showInFront(other, 50));
    EXPECT_TRUE(scene.presence->shown());
    EXPECT_FALSE(scene.presence->active());
    scene.window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.window));
    EXPECT_TRUE(scene.presence->active());

    // A hidden window puts nothing on screen.
    scene.window.hide();
    // Lets the window events caused by hiding arrive before the answers are read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(scene.presence->shown());
    EXPECT_FALSE(scene.presence->active());
}

TEST(ScreenPresence, ItemMovedToAnotherWindowFollowsThatWindow)
{
    Scene scene;
    ASSERT_TRUE(scene.open());
    QQuickWindow hidden;
    // Only the parent is moved, while the presence belongs to its child, so the change has to be
    // noticed through the ancestor.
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

// The attention's clock for one test; the system's again after it, on a failed assertion too.
struct AttentionClock {
    // Handed out by address, so the destructor must put the system's clock back before this member
    // goes. Declare it ahead of the windows, so that their activation is already timed by it.
    ManualClock clock;
    AttentionClock() { WindowAttention::useClock(&clock); }
    ~AttentionClock() { WindowAttention::useClock(nullptr); }
    // Events are processed after the step, so that work queued by it is done before active() is
    // read.
    void advance(double seconds)
    {
        clock.advance(std::chrono::duration<double>(seconds));
        QCoreApplication::processEvents();
    }
};

TEST(ScreenPresence, AnActiveWindowLeftAloneRestsUntilItsUserComesBack)
{
    const struct {
        const char* name;
        std::function<void(QQuickWindow&)> comeBack;
    } cases[] = {
        {"the pointer moves over it", [](QQuickWindow& w) { QTest::mouseMove(&w, QPoint(40, 40)); }},
        {"a click", [](QQuickWindow& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(30, 30)); }},
        {"a key", [](QQuickWindow& w) { QTest::keyClick(&w, Qt::Key_A); }},
        {"brought to the front again",
         [](QQuickWindow& w) {
             // Goes through a real loss of focus; the second window is closed only after the first
             // has the focus again.
             QQuickWindow other;
             if (!showInFront(other, 30)) ADD_FAILURE() << "the other window never took the focus";
             w.requestActivate();
             if (!QTest::qWaitForWindowActive(&w)) ADD_FAILURE() << "the window never took the focus back";
         }},
    };
    int moved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AttentionClock time;
        Scene scene;
        ASSERT_TRUE(scene.open());
        EXPECT_TRUE(scene.presence->active());
        // 14.9 and then 0.2 more make 15.1, which puts the limit between the two checks.
        time.advance(14.9);
        EXPECT_TRUE(scene.presence->active()) << "still within the span since it came to the front";
        time.advance(0.2);
        EXPECT_TRUE(scene.presence->shown());
        EXPECT_FALSE(scene.presence->active()) << "left alone: the decorative loops rest";

        c.comeBack(scene.window);
        QCoreApplication::processEvents();
        EXPECT_TRUE(scene.presence->active());
        // The span runs from the last input, not from the first.
        time.advance(10);
        // Elsewhere each time: a move to where the pointer already is is no move.
        QTest::mouseMove(&scene.window, QPoint(60 + ++moved, 20));
        // Now 20 s since the return but only 10 since the move, so still active; the 5.1 below
        // make it 15.1 and the loops rest.
        time.advance(10);
        EXPECT_TRUE(scene.presence->active());
        time.advance(5.1);
        EXPECT_FALSE(scene.presence->active());
    }
}

TEST(ScreenPresence, InputToAnotherWindowLeavesARestingOneResting)
{
    AttentionClock time;
    Scene scene;
    ASSERT_TRUE(scene.open());
    QQuickWindow other;
    other.resize(30, 30);
    other.setPosition(200, 200);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // Showing the other window may have taken the focus, so it is asked for again.
    scene.window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.window));
    time.advance(16);
    // Rules out a lost focus as the reason for the item being inactive.
    ASSERT_TRUE(scene.window.isActive());
    ASSERT_FALSE(scene.presence->active());
    QTest::mouseMove(&other, QPoint(10, 10));
    QTest::keyClick(&other, Qt::Key_B);
    QCoreApplication::processEvents();
    EXPECT_TRUE(scene.window.isActive());
    EXPECT_FALSE(scene.presence->active());
    // An item moved into another window takes that window's attention.
    QQuickWindow touched;
    // It has just come to the front, so its span is fresh although the scene's own window has been
    // resting.
    ASSERT_TRUE(showInFront(touched, 30));
    scene.parent->setParentItem(touched.contentItem());
    EXPECT_TRUE(scene.presence->active());
}
