#pragma once
// The client list of an X display's window manager (_NET_CLIENT_LIST_STACKING), each client read with every request
// sent before any reply is awaited: its geometry and position on the root, _NET_FRAME_EXTENTS, window type, state,
// workspace, map state, WM_CLASS, _NET_WM_PID (for a window without one, its local client's pid asked of the
// X-Resource extension) and WM_CLIENT_MACHINE. A client that goes away while it is read, or
// that has no geometry or no WM_CLASS, is left out and the rest are read. Without a display or a list the answer is
// unreadable. One reading at a time: the object keeps its connection between readings.

#include "Desktop/ClientWindowList.h"

#include <optional>
#include <string>

struct xcb_connection_t;

class X11ClientWindowList final : public ClientWindowList {
public:
    // `display` as in $DISPLAY (nothing: the session's own); connects at the first reading.
    explicit X11ClientWindowList(std::optional<std::string> display = std::nullopt);
    ~X11ClientWindowList() override;
    X11ClientWindowList(const X11ClientWindowList&) = delete;
    X11ClientWindowList& operator=(const X11ClientWindowList&) = delete;

    std::optional<std::vector<ClientWindow>> read() override;

private:
    struct Connexion;
    bool connect();

    std::optional<std::string> m_display;
    Connexion* m_connexion = nullptr;
};
