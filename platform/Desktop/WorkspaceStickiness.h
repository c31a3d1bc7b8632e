#pragma once
// Keeping a window on every workspace, out of the task bar and the pager, as EWMH says (_NET_WM_STATE_STICKY,
// _NET_WM_DESKTOP 0xFFFFFFFF, _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER), over the application's own
// X connection. Only under the xcb platform; elsewhere (Wayland without XWayland, the headless platform) there is no
// such hint to give. Main thread.

#include <cstdint>

namespace WorkspaceStickiness {

// Writes the hints on the window (read by the window manager when it maps the window) and asks the window manager
// for them (for a window it already manages). False when the application is not on an X display.
bool stickToEveryWorkspace(std::uintptr_t nativeWindow);

}  // namespace WorkspaceStickiness
