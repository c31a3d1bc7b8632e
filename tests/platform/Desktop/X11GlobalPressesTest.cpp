#include "Desktop/X11GlobalPresses.h"

#include "ManagedX11Display.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// Presses and releases `button` through the server's test extension, as a user's mouse would.
void cliquer(const QString& display, unsigned button)
{
    Display* x = XOpenDisplay(display.toLatin1().constData());
    ASSERT_NE(x, nullptr);
    XTestFakeButtonEvent(x, button, True, CurrentTime);
    XTestFakeButtonEvent(x, button, False, CurrentTime);
    XSync(x, False);
    XCloseDisplay(x);
}

TEST(X11GlobalPresses, SeesLeftAndRightPressesWhileAnotherClientHasTheScreen)
{
    if (!managed_x11::toolsAvailable()) GTEST_SKIP() << "Xvfb and openbox are needed";
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    ASSERT_TRUE(x11.startClient().has_value());

    X11GlobalPresses presses(x11.display().toStdString());
    ASSERT_TRUE(presses.isWatching());
    QSignalSpy spy(&presses, &X11GlobalPresses::pressed);

    cliquer(x11.display(), 1);
    cliquer(x11.display(), 2);  // the middle button is neither
    cliquer(x11.display(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() >= 2; }, 5000));
    QTest::qWait(100);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}

TEST(X11GlobalPresses, NoDisplayNoWatch)
{
    X11GlobalPresses presses(std::string(":9876"));
    EXPECT_FALSE(presses.isWatching());
}

}  // namespace
