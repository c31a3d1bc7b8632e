#pragma once
// One X connection with its EWMH atoms, released on every way out.

#include "X11Connect.h"

#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <QString>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// WM_CLASS ("instance\0class\0"): the class first, then the instance; empty when the window has none.
inline std::vector<QString> x11WindowClass(xcb_connection_t* connection, xcb_window_t window)
{
    std::vector<QString> names;
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    if (!reply) return names;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
    const int length = xcb_get_property_value_length(reply);
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i == length || bytes[i] == '\0') {
            if (i > start) names.push_back(QString::fromUtf8(bytes + start, i - start));
            start = i + 1;
        }
    }
    std::free(reply);
    std::reverse(names.begin(), names.end());
    return names;
}

class X11EwmhConnection {
public:
    // `display` as in $DISPLAY (none: $DISPLAY itself); not ready without a display or when the atoms do not come.
    explicit X11EwmhConnection(const std::optional<std::string>& display)
    {
        const char* name = display ? display->c_str() : std::getenv("DISPLAY");
        if (!name || !*name) return;
        int screen = 0;
        m_connection = x11Connect(name, &screen);
        if (xcb_connection_has_error(m_connection)) return;
        m_screen = screen;
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(m_connection, &m_ewmh);
        m_ready = cookies && xcb_ewmh_init_atoms_replies(&m_ewmh, cookies, nullptr);
    }
    ~X11EwmhConnection()
    {
        if (m_ready) {
            // A round trip first: requests still unread when the client goes may be dropped by the server.
            std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
            xcb_ewmh_connection_wipe(&m_ewmh);
        }
        if (m_connection) xcb_disconnect(m_connection);
    }
    X11EwmhConnection(const X11EwmhConnection&) = delete;
    X11EwmhConnection& operator=(const X11EwmhConnection&) = delete;

    bool ready() const { return m_ready; }
    xcb_ewmh_connection_t* ewmh() { return &m_ewmh; }
    xcb_connection_t* raw() { return m_connection; }
    int screen() const { return m_screen; }
    xcb_window_t root() const { return m_ewmh.screens[m_screen]->root; }

    // _NET_WM_PID of `window`, else the pid of its local client as the X-Resource extension tells it (plain Xlib
    // programs such as xterm, xmessage or xeyes set no _NET_WM_PID); nothing when neither is known (a remote client).
    std::optional<std::int32_t> pidOf(xcb_window_t window)
    {
        std::uint32_t pid = 0;
        if (xcb_ewmh_get_wm_pid_reply(&m_ewmh, xcb_ewmh_get_wm_pid(&m_ewmh, window), &pid, nullptr) && pid > 0 &&
            pid <= INT32_MAX)
            return static_cast<std::int32_t>(pid);
        return clientPidOf(window);
    }

    // The pid of the local client that made `window`, as the X-Resource extension tells it; nothing without one.
    std::optional<std::int32_t> clientPidOf(xcb_window_t window)
    {
        // A request of a missing extension would close the connection.
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &xcb_res_id);
        if (!extension || !extension->present) return std::nullopt;
        const xcb_res_client_id_spec_t asked{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        xcb_generic_error_t* error = nullptr;
        xcb_res_query_client_ids_reply_t* reply =
            xcb_res_query_client_ids_reply(m_connection, xcb_res_query_client_ids(m_connection, 1, &asked), &error);
        std::free(error);
        if (!reply) return std::nullopt;
        std::optional<std::int32_t> pid;
        for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem && !pid;
             xcb_res_client_id_value_next(&it)) {
            if (!(it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) ||
                xcb_res_client_id_value_value_length(it.data) < 1)
                continue;
            const std::uint32_t value = *xcb_res_client_id_value_value(it.data);
            if (value > 0 && value <= INT32_MAX) pid = static_cast<std::int32_t>(value);
        }
        std::free(reply);
        return pid;
    }

protected:
    xcb_connection_t* m_connection = nullptr;
    xcb_ewmh_connection_t m_ewmh{};
    int m_screen = 0;
    bool m_ready = false;
};
