/*
 * Marks a window as present on every desktop and absent from task bar and pager, first by writing
 * its properties, then by sending the same wishes as messages to the window manager. Its true
 * result means the requests were sent, not that the manager honoured them.
 */
#include "Desktop/WorkspaceStickiness.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <vector>

namespace WorkspaceStickiness {

bool stickToEveryWorkspace(std::uintptr_t nativeWindow)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || nativeWindow == 0) return false;
    xcb_connection_t* connection = x11->connection();
    xcb_ewmh_connection_t ewmh{};
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection, &ewmh);
    if (!cookies || !xcb_ewmh_init_atoms_replies(&ewmh, cookies, nullptr)) return false;
    const auto window = static_cast<xcb_window_t>(nativeWindow);
    constexpr std::uint32_t kEveryDesktop = 0xFFFFFFFF;

    // Merged with the states already on the window (Qt writes "above" for a window that stays on top).
    std::vector<xcb_atom_t> states;
    xcb_ewmh_get_atoms_reply_t current{};
    // Setting the state replaces the whole list, hence the reading first. A window without the
    // property starts from an empty list; one holding "above" ends with four states, and a second
    // call adds none.
    if (xcb_ewmh_get_wm_state_reply(&ewmh, xcb_ewmh_get_wm_state(&ewmh, window), &current, nullptr)) {
        states.assign(current.atoms, current.atoms + current.atoms_len);
        xcb_ewmh_get_atoms_reply_wipe(&current);
    }
    for (const xcb_atom_t wanted :
         {ewmh._NET_WM_STATE_STICKY, ewmh._NET_WM_STATE_SKIP_TASKBAR, ewmh._NET_WM_STATE_SKIP_PAGER}) {
        if (std::find(states.begin(), states.end(), wanted) == states.end()) states.push_back(wanted);
    }
    xcb_ewmh_set_wm_state(&ewmh, window, static_cast<std::uint32_t>(states.size()), states.data());
    xcb_ewmh_set_wm_desktop(&ewmh, window, kEveryDesktop);

    const int screen = 0;
    // One message carries at most two states, so three states take two messages, the second filled
    // up with XCB_NONE.
    xcb_ewmh_request_change_wm_state(&ewmh, screen, window, XCB_EWMH_WM_STATE_ADD, ewmh._NET_WM_STATE_STICKY,
                                     ewmh._NET_WM_STATE_SKIP_TASKBAR, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    xcb_ewmh_request_change_wm_state(&ewmh, screen, window, XCB_EWMH_WM_STATE_ADD, ewmh._NET_WM_STATE_SKIP_PAGER,
                                     XCB_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    xcb_ewmh_request_change_wm_desktop(&ewmh, screen, window, kEveryDesktop, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    // Requests wait in xcb's buffer until flushed. The connection belongs to Qt and stays open;
    // only the atom tables made here are released.
    xcb_flush(connection);
    xcb_ewmh_connection_wipe(&ewmh);
    return true;
}

}  // namespace WorkspaceStickiness
