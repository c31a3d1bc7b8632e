#pragma once
// Opening a connection to an X server, one thread at a time. libxcb and Xlib read the X authority file through
// libXau, whose XauFileName keeps its answer in one buffer for the whole process: the watches open their
// connections on threads of their own, and two opening at once wrote that buffer together.

#include <xcb/xcb.h>

#include <mutex>

// xcb_connect under the lock.
xcb_connection_t* x11Connect(const char* display, int* screen);

// The lock itself, for a connection opened another way (XOpenDisplay); held while it opens only.
std::unique_lock<std::mutex> x11ConnectLock();
