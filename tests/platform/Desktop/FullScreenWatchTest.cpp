#include "Desktop/FullScreenWatch.h"

#include "ManagedX11Display.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace {

// The test's own connection to the display, as a pager or the client itself would talk to the window manager.
class Ewmh {
public:
    explicit Ewmh(const QString& display) : m_connection(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        m_ready = !xcb_connection_has_error(m_connection) &&
                  xcb_ewmh_init_atoms_replies(&m_ewmh, xcb_ewmh_init_atoms(m_connection, &m_ewmh), nullptr);
    }
    ~Ewmh()
    {
        if (m_ready) xcb_ewmh_connection_wipe(&m_ewmh);
        xcb_disconnect(m_connection);
    }
    bool ready() const { return m_ready; }

    xcb_window_t active()
    {
        xcb_window_t window = XCB_WINDOW_NONE;
        xcb_ewmh_get_active_window_reply(&m_ewmh, xcb_ewmh_get_active_window(&m_ewmh, 0), &window, nullptr);
        return window;
    }
    bool fullScreen(xcb_window_t window)
    {
        xcb_ewmh_get_atoms_reply_t state{};
        if (!xcb_ewmh_get_wm_state_reply(&m_ewmh, xcb_ewmh_get_wm_state(&m_ewmh, window), &state, nullptr))
            return false;
        bool full = false;
        for (std::uint32_t i = 0; i < state.atoms_len; ++i)
            full = full || state.atoms[i] == m_ewmh._NET_WM_STATE_FULLSCREEN;
        xcb_ewmh_get_atoms_reply_wipe(&state);
        return full;
    }
    // Asks the window manager to turn the window full screen or back, as the client's own full-screen key does.
    void requestFullScreen(xcb_window_t window, bool full)
    {
        xcb_ewmh_request_change_wm_state(&m_ewmh, 0, window, full ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE,
                                         m_ewmh._NET_WM_STATE_FULLSCREEN, XCB_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t* m_connection;
    xcb_ewmh_connection_t m_ewmh{};
    bool m_ready = false;
};

TEST(FullScreenWatch, TheActiveWindowTurningFullScreenAndBackIsToldAtOnce)
{
    if (!managed_x11::toolsAvailable()) GTEST_SKIP() << "Xvfb and openbox are needed";
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    Ewmh ewmh(x11.display());
    ASSERT_TRUE(ewmh.ready());

    X11FullScreenWatch watch(x11.display().toStdString());
    ASSERT_TRUE(watch.isWatching());
    QSignalSpy changes(&watch, &X11FullScreenWatch::changed);
    const std::optional<xcb_window_t> window = x11.startClient();
    ASSERT_TRUE(window);
    ASSERT_TRUE(x11.activate(*window, [&] { return ewmh.active() == *window; }));
    // A window that is not full screen becoming active is nothing to tell.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);

    // Asked again until the window manager follows, as a client would.
    const auto turn = [&](bool full) {
        return QTest::qWaitFor(
            [&] {
                if (ewmh.fullScreen(*window) == full) return true;
                ewmh.requestFullScreen(*window, full);
                return false;
            },
            10000);
    };
    ASSERT_TRUE(turn(true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() >= 1; }, 10000));
    const qsizetype afterTurning = changes.count();
    ASSERT_TRUE(turn(false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() > afterTurning; }, 10000));

    // The full-screen active window going away is told too.
    ASSERT_TRUE(turn(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() > afterTurning + 1; }, 10000));
    const qsizetype beforeLeaving = changes.count();
    managed_x11::stop(x11.client());
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() > beforeLeaving; }, 10000));
}

TEST(FullScreenWatch, NothingWithoutADisplay)
{
    X11FullScreenWatch watch(std::string(""));
    EXPECT_FALSE(watch.isWatching());
}

}  // namespace
