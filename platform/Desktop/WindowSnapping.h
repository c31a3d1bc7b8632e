#pragma once
// Moving and resizing another application's main window, as the window manager allows over X11 and EWMH. Window
// positions are in the top-left space: origin at the primary screen's top-left corner, y downwards. A call blocks
// on the display server (and on /proc for the applications): not for the main thread.

#include "Desktop/RunningApplications.h"

#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class WindowSnapping {
public:
    using Window = std::uint32_t;
    virtual ~WindowSnapping() = default;

    // Whether windows of other applications can be moved: an X11 session whose window manager speaks EWMH. Not in a
    // Wayland session (the X server sees only some windows there) nor without a display.
    virtual bool trusted() = 0;
    // The session's running applications, and the one owning the active window.
    virtual std::vector<RunningApplication> applications() = 0;
    virtual std::optional<RunningApplication> frontmostApplication(const std::vector<RunningApplication>& all) = 0;
    // The application of the topmost normal window (in the window manager's stacking order) that `eligible`
    // accepts: while this product's own window is active, the one that was in front before it.
    virtual std::optional<RunningApplication>
    topmostApplication(const std::vector<RunningApplication>& all,
                       const std::function<bool(const RunningApplication&)>& eligible) = 0;
    // The active window when one of the application's processes owns it, else their topmost normal window.
    virtual std::optional<Window> mainWindow(const RunningApplication& application) = 0;
    // The top-left corner of the window's frame, decorations included.
    virtual std::optional<QPointF> frameTopLeft(Window window) = 0;
    virtual std::optional<QPointF> activeWindowTopLeft() = 0;
    // Each write gives the frame (decorations included) that size or that top-left corner; false when refused.
    virtual bool resizeFrame(Window window, const QSizeF& size) = 0;
    virtual bool moveFrame(Window window, const QPointF& topLeft) = 0;
};
