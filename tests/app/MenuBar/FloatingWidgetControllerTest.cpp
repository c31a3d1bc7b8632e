// The earlier floating widget's controller over fake panels and screens: one panel at the primary screen's right
// edge, centred, taking the keyboard; brought to the front when shown again; dropped on close and made anew;
// hidden through the application delegate by its own menu's notification; the footer following the model.

#include "Defaults/Defaults.h"
#include "FakeFloatingPanels.h"
#include "FloatingWidgetController.h"
#include "MainWindow/AppDelegate.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

class FloatingWidgetControllerTest : public testing::Test {
protected:
    FloatingWidgetControllerTest()
    {
        screens.attached = {DesktopScreen{QRectF(0, 0, 1920, 1080), QRectF(0, 40, 1900, 1040)},
                            DesktopScreen{QRectF(1920, 0, 1280, 1024), QRectF(1920, 0, 1280, 1024)}};
    }
    FloatingWidgetController::Setup setup(std::function<void(std::function<void(bool)>)> engine = {})
    {
        return {.panels = &panels,
                .screens = &screens,
                .notifications = &notifications,
                .raiseMainWindow = [this] { ++raises; },
                .askEngineLoaded = std::move(engine)};
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    TempHome home;
    Defaults defaults;
    UiNotificationCenter notifications;
    FakeDesktopScreens screens;
    FakeFloatingPanels panels{screens};
    ManualClock clock{Date::fromUnix(1'700'000'000)};
    AgentConnection connection{defaults, clock, AgentConnection::Options{.socketPath = home.runtimeDir() / "absent"}};
    int raises = 0;
};

TEST_F(FloatingWidgetControllerTest, OnePanelAtThePrimaryScreensRightEdgeCentredTakingTheKeyboard)
{
    FloatingWidgetController widget(setup());
    EXPECT_FALSE(widget.hasPanel());
    widget.show(connection);
    ASSERT_TRUE(widget.hasPanel());
    ASSERT_EQ(panels.created, 1);
    EXPECT_FALSE(panels.lastResizable);
    EXPECT_TRUE(panels.last->takesKeyboard);
    EXPECT_TRUE(panels.last->isVisible());
    // The usable right edge less 240, centred on the usable height: 1900 − 240, 40 + 1040 / 2 − 115.
    EXPECT_EQ(panels.last->frame(), QRectF(1660, 445, 220, 230));
    EXPECT_EQ(panels.last->hosted, QStringList{u"qrc:/Orvanel/FloatingWidgetPanel.qml"_s});

    // Shown again: the same panel, to the front.
    panels.last->hide();
    widget.show(connection);
    EXPECT_EQ(panels.created, 1);
    EXPECT_TRUE(panels.last->isVisible());
}

TEST_F(FloatingWidgetControllerTest, ClosedThenShownIsANewPanelAtItsPlaceWithANewField)
{
    FloatingWidgetController widget(setup());
    widget.show(connection);
    FloatingWidgetModel* first = widget.model();
    panels.last->setFrame(QRectF(100, 100, 220, 230));  // dragged away
    widget.closePanel();
    EXPECT_FALSE(widget.hasPanel());
    EXPECT_EQ(widget.model(), nullptr);
    widget.closePanel();  // harmless twice

    widget.show(connection);
    EXPECT_EQ(panels.created, 2);
    EXPECT_EQ(panels.last->frame(), QRectF(1660, 445, 220, 230));  // the place is not remembered
    EXPECT_NE(widget.model(), nullptr);
    (void)first;

    // Without a screen the panel keeps its first origin and still shows.
    widget.closePanel();
    screens.attached.clear();
    widget.show(connection);
    EXPECT_EQ(panels.last->frame(), QRectF(0, 0, 220, 230));
    EXPECT_TRUE(panels.last->isVisible());
}

TEST_F(FloatingWidgetControllerTest, ItsMenuHidesItThroughTheDelegateAndTheSettingReadsFalse)
{
    FloatingWidgetController widget(setup());
    AppDelegate delegate(AppDelegate::Setup{
        .defaults = &defaults,
        .notifications = &notifications,
        .presences = {.floatingWidget = &widget},
    });
    defaults.setBool("orvanel.floatingWidget.enabled", true);
    delegate.didFinishLaunching();
    delegate.setupMenuBar(connection);
    settle();
    ASSERT_TRUE(widget.hasPanel());
    FakeFloatingPanel* shown = panels.last;

    widget.model()->hideWidget();  // "Masquer le widget"
    settle();
    EXPECT_FALSE(widget.hasPanel());
    EXPECT_EQ(defaults.boolValue("orvanel.floatingWidget.enabled"), false);
    EXPECT_EQ(panels.created, 1);
    (void)shown;

    // Switched on again: a new panel at the right edge, centred.
    defaults.setBool("orvanel.floatingWidget.enabled", true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.hasPanel(); }, 2000));
    EXPECT_EQ(panels.created, 2);
    EXPECT_EQ(panels.last->frame(), QRectF(1660, 445, 220, 230));
}

TEST_F(FloatingWidgetControllerTest, TheFooterFollowsWhetherTheModelIsLoaded)
{
    bool loaded = true;
    int asked = 0;
    // The engine answers on a thread of its own.
    FloatingWidgetController widget(setup([&](std::function<void(bool)> reply) {
        ++asked;
        std::thread([reply = std::move(reply), answer = loaded] { reply(answer); }).join();
    }));
    widget.show(connection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.model()->engineLoaded(); }, 2000));
    EXPECT_EQ(asked, 1);

    FloatingWidgetController none(setup());  // no engine: never loaded
    none.show(connection);
    settle();
    EXPECT_FALSE(none.model()->engineLoaded());
    // The question raises the main window.
    EXPECT_TRUE(widget.model()->submit(u" mot "_s));
    EXPECT_EQ(raises, 1);
}

}  // namespace
