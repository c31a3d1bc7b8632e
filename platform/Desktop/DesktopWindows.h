#pragma once
// The session's windows, as an EWMH window manager on X11 publishes them: the pid behind the active window, and
// the polite close a window's close button sends (_NET_CLOSE_WINDOW), which lets an application ask about unsaved
// work before it ends, and the request that brings a window forward (_NET_ACTIVE_WINDOW). Without an X display (a
// Wayland session, a headless one) there is no active window and no window to ask. Each call opens its own connection:
// any thread, blocking on the display server.
//
// What an application's ordinary termination request is here: a close request to each of its windows; with none,
// SIGTERM to its main process through its pin. And which application is frontmost: the one whose processes own
// the active window.

#include "Desktop/RunningApplications.h"
#include "Proc/SystemRoots.h"
#include "Signals/ProcessSignals.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class DesktopWindows {
public:
    virtual ~DesktopWindows() = default;
    // _NET_WM_PID of _NET_ACTIVE_WINDOW; nothing without a display, an active window or a pid on it.
    virtual std::optional<std::int32_t> activeWindowPid() = 0;
    // Sends _NET_CLOSE_WINDOW for every managed window (_NET_CLIENT_LIST) whose _NET_WM_PID is in `pids`; the
    // number of requests sent, 0 without a display.
    virtual int requestCloseOfWindows(const std::unordered_set<std::int32_t>& pids) = 0;
    // Asks the window manager to activate the first managed window whose _NET_WM_PID is in `pids`, as a pager
    // does; false without a display or such a window. The manager may still decline.
    virtual bool requestActivationOfWindow(const std::unordered_set<std::int32_t>& pids) = 0;
    // The pids behind the managed windows (_NET_CLIENT_LIST): _NET_WM_PID, else the local client's pid the
    // X-Resource extension knows. None without a display.
    virtual std::unordered_set<std::int32_t> windowOwnerPids() { return {}; }
    // The pids of the programs owning the PRIMARY, SECONDARY and CLIPBOARD selections (what was copied lives in
    // them until they end), found the same way from the owning window. None without a display.
    virtual std::unordered_set<std::int32_t> selectionOwnerPids() { return {}; }
};

// An X display through xcb; `display` as in $DISPLAY (nothing: the session's own, when it has one).
class X11DesktopWindows final : public DesktopWindows {
public:
    explicit X11DesktopWindows(std::optional<std::string> display = std::nullopt);
    std::optional<std::int32_t> activeWindowPid() override;
    int requestCloseOfWindows(const std::unordered_set<std::int32_t>& pids) override;
    bool requestActivationOfWindow(const std::unordered_set<std::int32_t>& pids) override;
    std::unordered_set<std::int32_t> windowOwnerPids() override;
    std::unordered_set<std::int32_t> selectionOwnerPids() override;

private:
    std::optional<std::string> m_display;
};

namespace DesktopWorkspace {

// The application owning the active window: the one whose main process it is or stands for it (the top of its
// process group under the same program), else the one whose unit the window's process runs in (read from
// <proc>/<pid>/cgroup). Blocking: not for the main thread.
std::optional<RunningApplication> frontmostApplication(DesktopWindows& windows,
                                                       const std::vector<RunningApplication>& applications,
                                                       const SystemRoots& roots = {});

// Asks an application to end as a person would: a close request to each window of `applicationPids`; with no
// window, SIGTERM to its pinned main process. True when the request went out (a refused SIGTERM is not).
bool requestTermination(DesktopWindows& windows, const std::unordered_set<std::int32_t>& applicationPids,
                        PinnedProcess& mainProcess);

}  // namespace DesktopWorkspace
