/*
 * Looks at the floating windows as another X client would: each test starts a display with a
 * window manager, runs floating-panel-client on it as a separate process and reads the results
 * from the X server. The client prints its window's id once exposed, and that line both tells the
 * test to go on and names the window to inspect. The first test reads window manager properties
 * and the stacking order, the second the window's shape, the third the pixels on the screen under
 * a compositor. The client, window manager and compositor work in their own time, so the decisive
 * checks wait for a state.
 */
#include "ManagedX11Display.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <xcb/shape.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// EWMH reads on the test's own display.
class Ewmh {
public:
    // Leaves the object not ready when the connection fails or the atoms cannot be fetched. The
    // other reads need those atoms, so ready() has to be checked first.
    explicit Ewmh(const QString& display)
    {
        m_connection = xcb_connect(display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_connection)) return;
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(m_connection, &m_ewmh);
        m_ready = cookies && xcb_ewmh_init_atoms_replies(&m_ewmh, cookies, nullptr);
    }
    ~Ewmh()
    {
        // Only a finished set of atoms has anything to release. The connection is closed in either
        // case, because xcb_connect returns an object to be released even when it fails.
        if (m_ready) xcb_ewmh_connection_wipe(&m_ewmh);
        xcb_disconnect(m_connection);
    }
    bool ready() const { return m_ready; }

    std::vector<xcb_atom_t> states(xcb_window_t window)
    {
        xcb_ewmh_get_atoms_reply_t reply{};
        std::vector<xcb_atom_t> atoms;
        if (xcb_ewmh_get_wm_state_reply(&m_ewmh, xcb_ewmh_get_wm_state(&m_ewmh, window), &reply, nullptr)) {
            // The atoms lie inside the reply's own memory, so they are copied out before the wipe.
            // A window without the property gives an empty list.
            atoms.assign(reply.atoms, reply.atoms + reply.atoms_len);
            xcb_ewmh_get_atoms_reply_wipe(&reply);
        }
        return atoms;
    }
    // The managed windows from bottom to top, as the window manager publishes them, or an empty
    // list when they cannot be read.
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
    // Empty when the property cannot be read, which is not the same as a readable value of 0,
    // meaning that no window is active.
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
    // Searches the list of hints the window manager says it supports, so a test can leave out a
    // state this one does not have.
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

    // Declared after the display, so the process object is destroyed first, also when a fatal
    // check leaves the test early.
    QProcess panel;
    managed_x11::endWithTheTest(panel);
    QProcessEnvironment environment = x11.environment();
    // The client inherits the test's environment, which may name another Qt platform. Only with
    // xcb does it open a real window on this display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    panel.setProcessEnvironment(environment);
    panel.start(QCoreApplication::applicationDirPath() + QStringLiteral("/floating-panel-client"), {});
    ASSERT_TRUE(panel.waitForStarted(5000));
    // The line comes only after the window is exposed, so from here on the id refers to a window
    // that is on the screen.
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
        // One reading serves both searches, so the two positions belong to the same moment. Both
        // windows must be found, otherwise the comparison of positions would say nothing.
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
    // Asks for the bounding shape, the region outside which the server draws nothing of the
    // window. Its rectangles are relative to the window's own origin, the same space as the point.
    // A window that was never shaped is reported as one rectangle covering it.
    xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
        connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING), nullptr);
    bool shown = false;
    if (reply) {
        const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply);
        // The shape is the union of its rectangles, so being inside one of them is enough.
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
            shown = shown ||
                    QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height).contains(at);
    }
    std::free(reply);
    xcb_disconnect(connection);
    // Also false when the shape could not be read, so a caller that expects a hidden point should
    // check a shown one as well.
    return shown;
}

// No compositing manager on the test's display: the running countdown and focus windows are cut to what they draw,
// the rounded square when free and the triangle filling the screen's corner when pinned, and the owl's text window
// to its rounded card, so no black corner or slab shows around them.
TEST(FloatingPanelOnX11, WithoutACompositorTheFloatingWindowsTakeTheShapeTheyDraw)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    struct Cas {
        const char* kind;
        bool pinned;
        QPoint hidden;  // in the window: a side of 168 free or 132 pinned, 560 for the text window
        QPoint shown;
    };
    // The free points are a rounded corner, top left or top right (166 of a side of 168), and the
    // centre, 168 / 2 = 84 or 560 / 2 = 280. The pinned triangle fills the bottom right half of
    // its 132 square, so (8, 8) lies outside it and (124, 124) well inside.
    for (const Cas& c : {Cas{"minuteur", false, {1, 1}, {84, 84}}, Cas{"concentration", false, {166, 1}, {84, 84}},
                         Cas{"minuteur", true, {8, 8}, {124, 124}}, Cas{"concentration", true, {8, 8}, {124, 124}},
                         Cas{"texte", false, {1, 1}, {280, 280}}}) {
        const std::string label = std::string(c.kind) + (c.pinned ? " pinned" : " free");
        // Each case has a client of its own, stopped at the end of the round, so no earlier window
        // is left on the display for the next one.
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
        // The shape may be set after the first exposure, so the cut corner is waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !showsPixel(x11.display(), window, c.hidden); }, 10000)) << label;
        // Shows that the shape was cut rather than emptied or unreadable, either of which would
        // also hide the corner.
        EXPECT_TRUE(showsPixel(x11.display(), window, c.shown)) << label;
        managed_x11::stop(panel);
    }
}

// The screen's pixels in `area` (root coordinates), as red, green and blue; empty when they cannot be read.
std::vector<std::array<int, 3>> screenPixels(xcb_connection_t* connection, QRect area)
{
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Reading the root window gives what is on the screen there, overlapping windows included,
    // rather than the contents of one window. An area reaching outside the screen makes the
    // request fail, and the result is then empty.
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, static_cast<std::int16_t>(area.x()),
                      static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), ~0u),
        nullptr);
    std::vector<std::array<int, 3>> pixels;
    // Pixels of this depth are taken as four bytes each, in the order blue, green, red and one
    // unused. Another depth is not decoded and gives an empty list.
    if (image && image->depth == 24) {
        const std::uint8_t* data = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        for (int i = 0; i + 3 < length; i += 4) pixels.push_back({data[i + 2], data[i + 1], data[i]});
    }
    std::free(image);
    return pixels;
}

int brightest(const std::vector<std::array<int, 3>>& pixels)
{
    // Stays -1 for an empty list, which keeps an area that could not be read apart from a truly
    // black one, whose value is 0.
    int most = -1;
    for (const auto& p : pixels) most = std::max({most, p[0], p[1], p[2]});
    return most;
}

// Under a compositing manager the free countdown and focus cards hide the window beneath them: a white window
// under the card does not show through its ground.
TEST(FloatingPanelOnX11, UnderACompositorTheTimersHideTheWindowBeneath)
{
    REQUIRE_MANAGED_X11();
    const QString compositorTool = QStandardPaths::findExecutable(QStringLiteral("xcompmgr"));
    REQUIRE_PROVIDED(!compositorTool.isEmpty(), "xcompmgr is needed");
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    xcb_connection_t* connection = xcb_connect(x11.display().toLatin1().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(connection));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;

    // A white window over all but the screen's right edge, where the compositor's own root ground shows.
    const xcb_window_t white = xcb_generate_id(connection);
    // X takes these values in the order of their mask bits, so the background pixel comes before
    // the override flag. That flag keeps the window manager from placing, framing or stacking the
    // window.
    const std::uint32_t values[] = {screen->white_pixel, 1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, white, screen->root, 0, 0, screen->width_in_pixels - 60,
                      screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection, white);
    // xcb only queues requests. Without the flush the window might not exist yet when the panel
    // starts.
    xcb_flush(connection);

    QProcess compositor;
    managed_x11::endWithTheTest(compositor);
    compositor.setProcessEnvironment(x11.environment());
    for (const char* kind : {"minuteur", "concentration"}) {
        QProcess panel;
        managed_x11::endWithTheTest(panel);
        QProcessEnvironment environment = x11.environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        panel.setProcessEnvironment(environment);
        panel.start(QCoreApplication::applicationDirPath() + QStringLiteral("/floating-panel-client"),
                    {QString::fromLatin1(kind)});
        ASSERT_TRUE(panel.waitForStarted(5000)) << kind;
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.canReadLine(); }, 10000))
            << kind << panel.readAllStandardError().data();
        const QList<QByteArray> ready = panel.readLine().trimmed().split(' ');
        ASSERT_EQ(ready.size(), 2) << kind;
        const auto window = static_cast<xcb_window_t>(ready[1].toULongLong());
        // Beneath every other window: the window manager stacks only the windows it manages.
        const std::uint32_t below[] = {XCB_STACK_MODE_BELOW};
        xcb_configure_window(connection, white, XCB_CONFIG_WINDOW_STACK_MODE, below);
        xcb_flush(connection);

        // Started in the first round, once a panel is on the screen, and kept running for the
        // second.
        if (compositor.state() == QProcess::NotRunning) {
            compositor.start(compositorTool, {});
            ASSERT_TRUE(compositor.waitForStarted(5000));
        }
        // The compositor paints: its grey root ground shows where no window is.
        const QRect edge(screen->width_in_pixels - 30, 10, 4, 4);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto pixels = screenPixels(connection, edge);
                // The bounds accept a middle grey and refuse both black, as of a screen not
                // painted yet, and white, as of a window lying there.
                return !pixels.empty() && pixels.front()[0] > 40 && pixels.front()[0] < 200;
            },
            30000))
            << "the compositor never painted: " << compositor.readAllStandardError().toStdString();

        // The window manager may have put the panel inside a frame window, and its own position
        // would then be relative to that frame. The translation gives its origin on the screen.
        xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0), nullptr);
        ASSERT_TRUE(place) << kind;
        // A strip of the card's ground inside its outline, clear of its texts, with the white window beneath.
        const QRect strip(place->dst_x + 6, place->dst_y + 40, 5, 88);
        std::free(place);
        // Without white beneath the strip a dark reading would prove nothing, so the strip must
        // end before the white window does.
        ASSERT_LT(strip.right(), screen->width_in_pixels - 60) << kind << " lies over the white window";
        // Kept outside the wait so that the failure message can give the last reading.
        int shown = -1;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = brightest(screenPixels(connection, strip));
                // From 0 up, as -1 means that nothing was read. The limit of 8 leaves room for a
                // nearly black ground, while letting just 4 % of the white through would already
                // add about 10 of 255.
                return shown >= 0 && shown <= 8;
            },
            5000))
            << kind << ": the card's ground reads " << shown << " over white";
        // Ends this round's card before the next kind is shown, so the next strip is read over the
        // white window and not over an old card.
        managed_x11::stop(panel);
    }
    managed_x11::stop(compositor);
    xcb_disconnect(connection);
}

}  // namespace
