#pragma once
// The session's client windows as the window manager stacks them, bottom first: each one's frame in the root
// window's coordinates (y down, its decorations included), what kind of window it is, whether it is shown, and the
// class, pid and machine its owner gives it, and its identifier. Unreadable (no X display, no window manager list) is
// not the same as empty.

#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct ClientWindow {
    QRectF frame;                          // root coordinates, with _NET_FRAME_EXTENTS added
    bool normal = true;                    // _NET_WM_WINDOW_TYPE normal, or none given
    bool mapped = false;                   // viewable
    bool hidden = false;                   // _NET_WM_STATE_HIDDEN (minimised)
    bool fullscreen = false;               // _NET_WM_STATE_FULLSCREEN
    bool onCurrentDesktop = false;         // on the current workspace, or on every one
    QString ownerClass;                    // WM_CLASS's class; empty when it has none
    std::optional<std::int32_t> ownerPid;  // _NET_WM_PID, on the owner's machine, else the pid the X server knows of
                                           // a client of this machine (X-Resource); absent when neither is known
    QString ownerMachine;                  // WM_CLIENT_MACHINE; empty when not given
    std::uint32_t id = 0;                  // the client window's X identifier; 0 where none is known

    // On screen in the ordinary layer: mapped, a normal window, not minimised, on the workspace shown.
    bool onScreen() const { return mapped && normal && !hidden && onCurrentDesktop; }
    friend bool operator==(const ClientWindow&, const ClientWindow&) = default;
};

class ClientWindowList {
public:
    virtual ~ClientWindowList() = default;
    // The windows, bottom of the stack first; none when the list cannot be read.
    virtual std::optional<std::vector<ClientWindow>> read() = 0;
};
