#include "X11Connect.h"

#include <cstdlib>

namespace {
std::mutex g_connecting;
}  // namespace

xcb_connection_t* x11Connect(const char* display, int* screen)
{
    const std::lock_guard lock(g_connecting);
    return xcb_connect(display, screen);
}

std::unique_lock<std::mutex> x11ConnectLock() { return std::unique_lock(g_connecting); }

X11RootListener x11ListenToRoot(const std::string& display)
{
    X11RootListener listener;
    xcb_connection_t* connection = x11Connect(display.c_str(), &listener.screen);
    if (xcb_connection_has_error(connection) ||
        !xcb_ewmh_init_atoms_replies(&listener.ewmh, xcb_ewmh_init_atoms(connection, &listener.ewmh), nullptr)) {
        xcb_disconnect(connection);
        return X11RootListener{};
    }
    listener.connection = connection;
    listener.root = listener.ewmh.screens[listener.screen]->root;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Checked: the subscription stands on the server once this returns.
    std::free(xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, listener.root, XCB_CW_EVENT_MASK, &mask)));
    return listener;
}
