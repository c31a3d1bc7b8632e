#include "Desktop/X11GlobalPresses.h"

#include "ManagedX11Display.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <xcb/xcb.h>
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

// Whether the pointer is inside `window` (root coordinates).
bool sousLePointeur(const QString& display, xcb_window_t window)
{
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    const bool dedans = p && g && t && p->root_x >= t->dst_x && p->root_x < t->dst_x + g->width &&
                        p->root_y >= t->dst_y && p->root_y < t->dst_y + g->height;
    std::free(p);
    std::free(g);
    std::free(t);
    xcb_disconnect(c);
    return dedans;
}

TEST(X11GlobalPresses, SeesLeftAndRightPressesWhileAnotherClientHasTheScreen)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    const std::optional<xcb_window_t> client = x11.startClient();
    ASSERT_TRUE(client.has_value());
    const bool pointeurSurLeClient = sousLePointeur(x11.display(), *client);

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
    // The path under the pointer reaches the client's window exactly when the pointer rests over it.
    const auto chemin = spy.at(0).at(1).value<QList<quint32>>();
    EXPECT_EQ(chemin.contains(quint32(*client)), pointeurSurLeClient);
}

TEST(X11GlobalPresses, NoDisplayNoWatch)
{
    X11GlobalPresses presses(std::string(":9876"));
    EXPECT_FALSE(presses.isWatching());
}

}  // namespace
