#pragma once
// Opening a connection to an X server, one thread at a time. libxcb and Xlib read the X authority file through
// libXau, whose XauFileName keeps its answer in one buffer for the whole process: the watches open their
// connections on threads of their own, and two opening at once wrote that buffer together.

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <mutex>
#include <string>

// xcb_connect under the lock.
xcb_connection_t* x11Connect(const char* display, int* screen);

// The lock itself, for a connection opened another way (XOpenDisplay); held while it opens only.
std::unique_lock<std::mutex> x11ConnectLock();

// A connection of its own to `display` that hears the property changes of its screen's root window, subscribed
// once this returns, with its EWMH atoms (the caller wipes them, then disconnects). A null connection when the
// display or the atoms cannot be had.
struct X11RootListener {
    xcb_connection_t* connection = nullptr;
    xcb_ewmh_connection_t ewmh{};
    int screen = 0;
    xcb_window_t root = XCB_WINDOW_NONE;
};
X11RootListener x11ListenToRoot(const std::string& display);
