#include "Desktop/X11WindowSnapping.h"

#include "Desktop/DesktopWindows.h"
#include "Proc/KernelFiles.h"

#include "X11EwmhConnection.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <poll.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdlib>

namespace {

class Connection : public X11EwmhConnection {
public:
    using X11EwmhConnection::X11EwmhConnection;

    bool windowManagerRuns()
    {
        xcb_window_t check = XCB_WINDOW_NONE;
        return xcb_ewmh_get_supporting_wm_check_reply(&m_ewmh, xcb_ewmh_get_supporting_wm_check(&m_ewmh, root()),
                                                      &check, nullptr) &&
               check != XCB_WINDOW_NONE;
    }

    std::optional<xcb_window_t> active()
    {
        xcb_window_t window = XCB_WINDOW_NONE;
        if (!xcb_ewmh_get_active_window_reply(&m_ewmh, xcb_ewmh_get_active_window(&m_ewmh, m_screen), &window,
                                              nullptr) ||
            window == XCB_WINDOW_NONE)
            return std::nullopt;
        return window;
    }

    // A window without a type is a normal one (EWMH).
    bool isNormal(xcb_window_t window)
    {
        xcb_ewmh_get_atoms_reply_t types{};
        if (!xcb_ewmh_get_wm_window_type_reply(&m_ewmh, xcb_ewmh_get_wm_window_type(&m_ewmh, window), &types, nullptr))
            return true;
        bool normal = types.atoms_len == 0;
        for (std::uint32_t i = 0; i < types.atoms_len; ++i)
            normal = normal || types.atoms[i] == m_ewmh._NET_WM_WINDOW_TYPE_NORMAL;
        xcb_ewmh_get_atoms_reply_wipe(&types);
        return normal;
    }

    // Maximised either way or full screen: states in which the window manager keeps its own size and frame.
    bool holdsItsOwnSize(xcb_window_t window)
    {
        xcb_ewmh_get_atoms_reply_t states{};
        if (!xcb_ewmh_get_wm_state_reply(&m_ewmh, xcb_ewmh_get_wm_state(&m_ewmh, window), &states, nullptr))
            return false;
        bool held = false;
        for (std::uint32_t i = 0; i < states.atoms_len; ++i) {
            const xcb_atom_t state = states.atoms[i];
            held = held || state == m_ewmh._NET_WM_STATE_MAXIMIZED_VERT ||
                   state == m_ewmh._NET_WM_STATE_MAXIMIZED_HORZ || state == m_ewmh._NET_WM_STATE_FULLSCREEN;
        }
        xcb_ewmh_get_atoms_reply_wipe(&states);
        return held;
    }

    // Until the window manager has taken the window out of those states and given it its restored size, at most
    // `limit`: it acts on the request in its own time, and the frame keeps the extents of the state it leaves until
    // then. The state is written before the frame is remade: on a busy machine the extents read between the two
    // are still those of the state left.
    // `held` is the client's size in the state, read before the request to leave it.
    void waitUntilItsOwnSizeIsLeft(xcb_window_t window, const std::optional<QSize>& held,
                                   std::chrono::milliseconds limit)
    {
        // This connection's own selection: the state's changes and the window's new sizes.
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (holdsItsOwnSize(window) || (held && clientSize(window) == held)) {
            bool changed = false;
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                std::free(event);
                changed = true;
            }
            if (changed) continue;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(m_connection)) return;
            pollfd connection{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&connection, 1, static_cast<int>(left.count()));
        }
    }

    // The client area's size; none for a window that is gone.
    std::optional<QSize> clientSize(xcb_window_t window)
    {
        xcb_generic_error_t* error = nullptr;
        xcb_get_geometry_reply_t* reply =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), &error);
        std::free(error);
        if (!reply) return std::nullopt;
        const QSize size(reply->width, reply->height);
        std::free(reply);
        return size;
    }

    xcb_ewmh_get_extents_reply_t extents(xcb_window_t window)
    {
        xcb_ewmh_get_extents_reply_t e{};
        if (!xcb_ewmh_get_frame_extents_reply(&m_ewmh, xcb_ewmh_get_frame_extents(&m_ewmh, window), &e, nullptr))
            e = {};
        return e;
    }

    // The client area's top-left corner in root coordinates; none for a window that is gone.
    std::optional<QPointF> clientTopLeft(xcb_window_t window)
    {
        xcb_generic_error_t* error = nullptr;
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, root(), 0, 0), &error);
        std::free(error);
        if (!reply) return std::nullopt;
        const QPointF p(reply->dst_x, reply->dst_y);
        std::free(reply);
        return p;
    }
};

bool sessionIsWayland()
{
    const char* type = std::getenv("XDG_SESSION_TYPE");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (type && std::string(type) == "wayland") || (wayland && *wayland);
}

}  // namespace

X11WindowSnapping::X11WindowSnapping(std::optional<std::string> display, std::optional<bool> waylandSession,
                                     SystemRoots roots, std::function<std::vector<RunningApplication>()> applications)
    : m_display(std::move(display)), m_wayland(waylandSession.value_or(sessionIsWayland())), m_roots(std::move(roots)),
      m_applications(std::move(applications))
{}

bool X11WindowSnapping::trusted()
{
    if (m_wayland) return false;
    Connection connection(m_display);
    return connection.ready() && connection.windowManagerRuns();
}

std::vector<RunningApplication> X11WindowSnapping::applications()
{
    return m_applications ? m_applications() : std::vector<RunningApplication>{};
}

std::optional<RunningApplication> X11WindowSnapping::frontmostApplication(const std::vector<RunningApplication>& all)
{
    X11DesktopWindows windows(m_display);
    return DesktopWorkspace::frontmostApplication(windows, all, m_roots);
}

std::optional<RunningApplication>
X11WindowSnapping::topmostApplication(const std::vector<RunningApplication>& all,
                                      const std::function<bool(const RunningApplication&)>& eligible)
{
    Connection connection(m_display);
    if (!connection.ready()) return std::nullopt;
    xcb_ewmh_get_windows_reply_t stacking{};
    if (!xcb_ewmh_get_client_list_stacking_reply(
            connection.ewmh(), xcb_ewmh_get_client_list_stacking(connection.ewmh(), connection.screen()), &stacking,
            nullptr))
        return std::nullopt;
    const std::vector<xcb_window_t> windows(stacking.windows, stacking.windows + stacking.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&stacking);
    const auto owning = [&](std::int32_t pid) -> std::optional<RunningApplication> {
        const std::int32_t top = RunningApplicationWindows::applicationProcessOf(pid, m_roots);
        for (const RunningApplication& application : all)
            if (application.processIdentifier == pid || application.processIdentifier == top) return application;
        return std::nullopt;
    };
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {  // topmost last in the list
        if (!connection.isNormal(*window)) continue;
        const std::optional<std::int32_t> pid = connection.pidOf(*window);
        if (!pid) continue;
        const std::optional<RunningApplication> application = owning(*pid);
        if (application && eligible(*application)) return application;
    }
    return std::nullopt;
}

std::optional<WindowSnapping::Window> X11WindowSnapping::mainWindow(const RunningApplication& application)
{
    Connection connection(m_display);
    if (!connection.ready()) return std::nullopt;
    // A process belongs to the application when it is its first process, stands for it, or runs in its unit.
    const auto belongs = [&](std::int32_t pid) {
        if (pid == application.processIdentifier) return true;
        if (application.unit.empty())
            return RunningApplicationWindows::applicationProcessOf(pid, m_roots) == application.processIdentifier;
        const Result<std::string> cgroup = KernelFiles::read(m_roots.proc / std::to_string(pid) / "cgroup");
        return cgroup && RunningApplicationUnits::unitOf(*cgroup) == application.unit;
    };
    if (const std::optional<xcb_window_t> active = connection.active()) {
        const std::optional<std::int32_t> pid = connection.pidOf(*active);
        if (pid && belongs(*pid)) return *active;
    }
    xcb_ewmh_get_windows_reply_t stacking{};
    if (!xcb_ewmh_get_client_list_stacking_reply(
            connection.ewmh(), xcb_ewmh_get_client_list_stacking(connection.ewmh(), connection.screen()), &stacking,
            nullptr))
        return std::nullopt;
    std::optional<Window> found;
    for (std::uint32_t i = stacking.windows_len; i-- > 0 && !found;) {  // topmost last in the list
        const xcb_window_t window = stacking.windows[i];
        const std::optional<std::int32_t> pid = connection.pidOf(window);
        if (pid && belongs(*pid) && connection.isNormal(window)) found = window;
    }
    xcb_ewmh_get_windows_reply_wipe(&stacking);
    return found;
}

std::optional<QPointF> X11WindowSnapping::frameTopLeft(Window window)
{
    Connection connection(m_display);
    if (!connection.ready()) return std::nullopt;
    const std::optional<QPointF> client = connection.clientTopLeft(window);
    if (!client) return std::nullopt;
    const xcb_ewmh_get_extents_reply_t e = connection.extents(window);
    return QPointF(client->x() - e.left, client->y() - e.top);
}

std::optional<QPointF> X11WindowSnapping::activeWindowTopLeft()
{
    std::optional<xcb_window_t> active;
    {
        Connection connection(m_display);
        if (!connection.ready()) return std::nullopt;
        active = connection.active();
    }
    if (!active) return std::nullopt;
    return frameTopLeft(*active);
}

namespace {

// Out of the states in which a window manager keeps its own size, then one move-resize request.
bool moveResize(const std::optional<std::string>& display, WindowSnapping::Window window, std::uint32_t flags,
                const QPointF& topLeft, const QSizeF& frameSize)
{
    Connection connection(display);
    if (!connection.ready() || !connection.clientTopLeft(window)) return false;  // gone between read and write
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    const bool heldSize = connection.holdsItsOwnSize(window);
    const std::optional<QSize> sizeHeld = heldSize ? connection.clientSize(window) : std::nullopt;
    xcb_ewmh_request_change_wm_state(ewmh, connection.screen(), window, XCB_EWMH_WM_STATE_REMOVE,
                                     ewmh->_NET_WM_STATE_MAXIMIZED_VERT, ewmh->_NET_WM_STATE_MAXIMIZED_HORZ,
                                     XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    xcb_ewmh_request_change_wm_state(ewmh, connection.screen(), window, XCB_EWMH_WM_STATE_REMOVE,
                                     ewmh->_NET_WM_STATE_FULLSCREEN, XCB_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    // A maximised frame drops its borders: the size is worked out with the extents of the restored frame.
    if (heldSize) connection.waitUntilItsOwnSizeIsLeft(window, sizeHeld, std::chrono::seconds(2));
    const xcb_ewmh_get_extents_reply_t e = connection.extents(window);
    // The request sizes the client area: the frame's size less its decorations.
    const auto width = static_cast<std::uint32_t>(std::max(1.0, std::round(frameSize.width()) - e.left - e.right));
    const auto height = static_cast<std::uint32_t>(std::max(1.0, std::round(frameSize.height()) - e.top - e.bottom));
    xcb_ewmh_request_moveresize_window(ewmh, connection.screen(), window, XCB_GRAVITY_NORTH_WEST,
                                       XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                       static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(flags),
                                       static_cast<std::uint32_t>(std::lround(topLeft.x())),
                                       static_cast<std::uint32_t>(std::lround(topLeft.y())), width, height);
    return true;
}

}  // namespace

bool X11WindowSnapping::resizeFrame(Window window, const QSizeF& size)
{
    return moveResize(m_display, window, XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT, {},
                      size);
}

bool X11WindowSnapping::moveFrame(Window window, const QPointF& topLeft)
{
    return moveResize(m_display, window, XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y, topLeft,
                      QSizeF(1, 1));
}
