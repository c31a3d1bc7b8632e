// Decorative loops and a real X server: the window's activation by the window manager and the user's input come
// through the X server, as on a desktop. A client program shows one window under openbox and reports its item's
// ScreenPresence.active; the test moves the client's attention clock and sends input with XTest.

#include "ManagedX11Display.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace {

class ScreenPresenceOnDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<QString> failure = m_x11.start();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
        m_x = XOpenDisplay(m_x11.display().toLatin1().constData());
        ASSERT_NE(m_x, nullptr);
        // The pointer starts away from where openbox places the window.
        pointerTo(790, 590);
        m_client.setProcessEnvironment(m_x11.qtEnvironment());
        managed_x11::endWithTheTest(m_client);
        m_client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/attention-window-client"), {});
        ASSERT_TRUE(m_client.waitForStarted(5000));
        const std::optional<QByteArray> ready = nextLine();
        ASSERT_TRUE(ready && ready->startsWith("ready ")) << (ready ? ready->toStdString() : "no line");
        const QList<QByteArray> words = ready->split(' ');
        ASSERT_EQ(words.size(), 3) << ready->toStdString();
        m_window = static_cast<xcb_window_t>(words[1].toUInt());
        m_activeWhenReady = words[2] == "1";
    }
    void TearDown() override
    {
        managed_x11::stop(m_client);
        if (m_x) XCloseDisplay(m_x);
    }

    std::optional<QByteArray> nextLine()
    {
        if (!QTest::qWaitFor([this] { return m_client.canReadLine(); }, 10000)) return std::nullopt;
        return m_client.readLine().trimmed();
    }
    // Whether the next line is `expected`: the client reports each change once, and answers "state" alone.
    bool says(const QByteArray& expected)
    {
        const std::optional<QByteArray> line = nextLine();
        return line && *line == expected;
    }
    bool reports(const char* state) { return says(QByteArray("active ") + state); }
    void tell(const char* order) { m_client.write(QByteArray(order) + '\n'); }

    void pointerTo(int x, int y)
    {
        XTestFakeMotionEvent(m_x, 0, x, y, CurrentTime);
        XFlush(m_x);
    }
    // A point inside the client's window, in root coordinates, where openbox left it.
    QPoint insideTheWindow()
    {
        xcb_connection_t* c = xcb_connect(m_x11.display().toLatin1().constData(), nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        auto* at = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, m_window, root, 0, 0), nullptr);
        const QPoint point = at ? QPoint(at->dst_x + 50, at->dst_y + 40) : QPoint();
        std::free(at);
        xcb_disconnect(c);
        return point;
    }

    managed_x11::ManagedDisplay m_x11;
    Display* m_x = nullptr;
    QProcess m_client;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    bool m_activeWhenReady = false;
};

}  // namespace

TEST_F(ScreenPresenceOnDisplay, TheWindowManagersActiveWindowRestsWhenLeftAloneAndComesBackWithRealInput)
{
    // openbox gives the new window the focus: the user is taken to be there.
    ASSERT_TRUE(m_activeWhenReady || m_x11.activate(m_window, [this] {
        return m_client.canReadLine() && m_client.readLine().trimmed() == "active 1";
    }));
    tell("advance 16");
    EXPECT_TRUE(reports("0")) << "left alone for 16 s";

    const QPoint inside = insideTheWindow();
    ASSERT_FALSE(inside.isNull());
    pointerTo(inside.x(), inside.y());
    EXPECT_TRUE(reports("1")) << "the pointer came over the window";

    tell("advance 16");
    EXPECT_TRUE(reports("0"));
    const KeyCode shift = XKeysymToKeycode(m_x, XK_Shift_L);
    XTestFakeKeyEvent(m_x, shift, True, CurrentTime);
    XTestFakeKeyEvent(m_x, shift, False, CurrentTime);
    XFlush(m_x);
    EXPECT_TRUE(reports("1")) << "a key reached the focused window";

    // The pointer leaving for the desktop around the window is no visit.
    pointerTo(790, 590);
    tell("advance 16");
    EXPECT_TRUE(reports("0"));
    pointerTo(795, 595);
    tell("state");
    EXPECT_TRUE(says("state 0")) << "a pointer moving outside the window leaves it resting";
}
