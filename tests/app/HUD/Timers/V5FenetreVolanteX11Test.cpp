#include "ManagedX11Display.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <xcb/shape.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// EWMH reads on the test's own display.
class Ewmh {
public:
    explicit Ewmh(const QString& display)
    {
        m_connection = xcb_connect(display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_connection)) return;
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(m_connection, &m_ewmh);
        m_ready = cookies && xcb_ewmh_init_atoms_replies(&m_ewmh, cookies, nullptr);
    }
    ~Ewmh()
    {
        if (m_ready) xcb_ewmh_connection_wipe(&m_ewmh);
        xcb_disconnect(m_connection);
    }
    bool ready() const { return m_ready; }

    std::vector<xcb_atom_t> states(xcb_window_t window)
    {
        xcb_ewmh_get_atoms_reply_t reply{};
        std::vector<xcb_atom_t> atoms;
        if (xcb_ewmh_get_wm_state_reply(&m_ewmh, xcb_ewmh_get_wm_state(&m_ewmh, window), &reply, nullptr)) {
            atoms.assign(reply.atoms, reply.atoms + reply.atoms_len);
            xcb_ewmh_get_atoms_reply_wipe(&reply);
        }
        return atoms;
    }
    std::vector<xcb_window_t> stacking()
    {
        xcb_ewmh_get_windows_reply_t reply{};
        std::vector<xcb_window_t> windows;
        if (xcb_ewmh_get_client_list_stacking_reply(&m_ewmh, xcb_ewmh_get_client_list_stacking(&m_ewmh, 0), &reply,
                                                    nullptr)) {
            windows.assign(reply.windows, reply.windows + reply.windows_len);
            xcb_ewmh_get_windows_reply_wipe(&reply);
        }
        return windows;
    }
    std::optional<xcb_window_t> active()
    {
        xcb_window_t window = 0;
        if (!xcb_ewmh_get_active_window_reply(&m_ewmh, xcb_ewmh_get_active_window(&m_ewmh, 0), &window, nullptr))
            return std::nullopt;
        return window;
    }
    std::optional<std::uint32_t> desktop(xcb_window_t window)
    {
        std::uint32_t value = 0;
        if (!xcb_ewmh_get_wm_desktop_reply(&m_ewmh, xcb_ewmh_get_wm_desktop(&m_ewmh, window), &value, nullptr))
            return std::nullopt;
        return value;
    }
    bool supports(xcb_atom_t atom)
    {
        xcb_ewmh_get_atoms_reply_t reply{};
        bool found = false;
        if (xcb_ewmh_get_supported_reply(&m_ewmh, xcb_ewmh_get_supported(&m_ewmh, 0), &reply, nullptr)) {
            found = std::find(reply.atoms, reply.atoms + reply.atoms_len, atom) != reply.atoms + reply.atoms_len;
            xcb_ewmh_get_atoms_reply_wipe(&reply);
        }
        return found;
    }
    const xcb_ewmh_connection_t& atoms() const { return m_ewmh; }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_ewmh_connection_t m_ewmh{};
    bool m_ready = false;
};

TEST(FloatingPanelOnX11, StaysAboveANormalWindowOnEveryWorkspace)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();

    QProcess panel;
    managed_x11::endWithTheTest(panel);
    QProcessEnvironment environment = x11.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    panel.setProcessEnvironment(environment);
    panel.start(QCoreApplication::applicationDirPath() + QStringLiteral("/floating-panel-client"), {});
    ASSERT_TRUE(panel.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.canReadLine(); }, 10000)) << panel.readAllStandardError().data();
    const QList<QByteArray> ready = panel.readLine().trimmed().split(' ');
    ASSERT_EQ(ready.size(), 2);
    const auto panelWindow = static_cast<xcb_window_t>(ready[1].toULongLong());

    // A normal window opened later and made active.
    const std::optional<xcb_window_t> normal = x11.startClient();
    ASSERT_TRUE(normal.has_value());
    Ewmh ewmh(x11.display());
    ASSERT_TRUE(ewmh.ready());
    ASSERT_TRUE(x11.activate(*normal, [&] { return ewmh.active() == normal; }));

    const auto has = [&](xcb_atom_t atom) {
        const std::vector<xcb_atom_t> states = ewmh.states(panelWindow);
        return std::find(states.begin(), states.end(), atom) != states.end();
    };
    // On every workspace: the desktop "all" that every EWMH window manager keeps, and the sticky state where the
    // window manager has one (openbox has none: it rewrites the states it manages and shows "all" by the desktop).
    EXPECT_TRUE(QTest::qWaitFor([&] { return ewmh.desktop(panelWindow) == 0xFFFFFFFFu; }, 5000));
    if (ewmh.supports(ewmh.atoms()._NET_WM_STATE_STICKY)) { EXPECT_TRUE(has(ewmh.atoms()._NET_WM_STATE_STICKY)); }
    EXPECT_TRUE(has(ewmh.atoms()._NET_WM_STATE_ABOVE));
    EXPECT_TRUE(has(ewmh.atoms()._NET_WM_STATE_SKIP_TASKBAR));
    EXPECT_TRUE(has(ewmh.atoms()._NET_WM_STATE_SKIP_PAGER));
    // Bottom to top: the panel above the active normal window.
    const auto above = [&] {
        const std::vector<xcb_window_t> order = ewmh.stacking();
        const auto p = std::find(order.begin(), order.end(), panelWindow);
        const auto n = std::find(order.begin(), order.end(), *normal);
        return p != order.end() && n != order.end() && p > n;
    };
    EXPECT_TRUE(QTest::qWaitFor(above, 5000));
    managed_x11::stop(panel);
}

// Whether the X server shows the window's pixel at `at` (window coordinates): inside its bounding shape.
bool showsPixel(const QString& display, xcb_window_t window, QPoint at)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
        connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING), nullptr);
    bool shown = false;
    if (reply) {
        const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply);
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
            shown = shown ||
                    QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height).contains(at);
    }
    std::free(reply);
    xcb_disconnect(connection);
    return shown;
}

// No compositing manager on the test's display: the running countdown and focus windows are cut to what they draw,
// the rounded square when free and the triangle filling the screen's corner when pinned, so no black corner or
// slab shows around them.
TEST(FloatingPanelOnX11, WithoutACompositorTheTimersTakeTheShapeTheyDraw)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    struct Cas {
        const char* kind;
        bool pinned;
        QPoint hidden;  // in the window, for a side of 168 free or 132 pinned
        QPoint shown;
    };
    for (const Cas& c : {Cas{"minuteur", false, {1, 1}, {84, 84}}, Cas{"concentration", false, {166, 1}, {84, 84}},
                         Cas{"minuteur", true, {8, 8}, {124, 124}}, Cas{"concentration", true, {8, 8}, {124, 124}}}) {
        const std::string label = std::string(c.kind) + (c.pinned ? " pinned" : " free");
        QProcess panel;
        managed_x11::endWithTheTest(panel);
        QProcessEnvironment environment = x11.environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        panel.setProcessEnvironment(environment);
        QStringList arguments{QString::fromLatin1(c.kind)};
        if (c.pinned) arguments << QStringLiteral("epingle");
        panel.start(QCoreApplication::applicationDirPath() + QStringLiteral("/floating-panel-client"), arguments);
        ASSERT_TRUE(panel.waitForStarted(5000)) << label;
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.canReadLine(); }, 10000))
            << label << panel.readAllStandardError().data();
        const QList<QByteArray> ready = panel.readLine().trimmed().split(' ');
        ASSERT_EQ(ready.size(), 2) << label;
        const auto window = static_cast<xcb_window_t>(ready[1].toULongLong());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !showsPixel(x11.display(), window, c.hidden); }, 10000)) << label;
        EXPECT_TRUE(showsPixel(x11.display(), window, c.shown)) << label;
        managed_x11::stop(panel);
    }
}

}  // namespace
