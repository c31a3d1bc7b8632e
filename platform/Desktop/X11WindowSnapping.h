#pragma once
// Window snapping over X11 and EWMH: windows found by _NET_WM_PID among _NET_CLIENT_LIST_STACKING, frames read
// with _NET_FRAME_EXTENTS, moves and sizes asked of the window manager with _NET_MOVERESIZE_WINDOW (north-west
// gravity, so the frame's corner lands on the point) after taking the window out of maximised and full-screen
// states. Positions are root-window coordinates. The X server answers for the windows, so no request waits on
// another application. Each call opens its own connection; errors about windows that went away are dropped with it.
// The applications are the session's running applications (RunningApplications: the desktop's units and the owners
// of the window manager's client windows, whatever started them).

#include "Desktop/WindowSnapping.h"
#include "Proc/SystemRoots.h"

#include <functional>
#include <string>

class X11WindowSnapping final : public WindowSnapping {
public:
    // `display` as in $DISPLAY (none: the session's own); `waylandSession`: the session's own type unless given;
    // `applications`: the running applications (RunningApplications::list in use).
    X11WindowSnapping(std::optional<std::string> display, std::optional<bool> waylandSession, SystemRoots roots,
                      std::function<std::vector<RunningApplication>()> applications);

    bool trusted() override;
    std::vector<RunningApplication> applications() override;
    std::optional<RunningApplication> frontmostApplication(const std::vector<RunningApplication>& all) override;
    std::optional<RunningApplication>
    topmostApplication(const std::vector<RunningApplication>& all,
                       const std::function<bool(const RunningApplication&)>& eligible) override;
    std::optional<Window> mainWindow(const RunningApplication& application) override;
    std::optional<QPointF> frameTopLeft(Window window) override;
    std::optional<QPointF> activeWindowTopLeft() override;
    bool resizeFrame(Window window, const QSizeF& size) override;
    bool moveFrame(Window window, const QPointF& topLeft) override;

private:
    std::optional<std::string> m_display;
    bool m_wayland;
    SystemRoots m_roots;
    std::function<std::vector<RunningApplication>()> m_applications;
};
