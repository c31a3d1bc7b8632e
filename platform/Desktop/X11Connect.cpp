#include "X11Connect.h"

namespace {
std::mutex g_connecting;
}  // namespace

xcb_connection_t* x11Connect(const char* display, int* screen)
{
    const std::lock_guard lock(g_connecting);
    return xcb_connect(display, screen);
}

std::unique_lock<std::mutex> x11ConnectLock() { return std::unique_lock(g_connecting); }
