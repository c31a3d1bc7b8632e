/*
 * Turns questions about windows into EWMH and X requests answered with pids, and builds two
 * decisions about applications on top. Each X11DesktopWindows method opens a connection from
 * m_display, gives its empty answer when that is not ready and drops it on return, so the calls
 * share nothing but the display name. The DesktopWorkspace functions go through the DesktopWindows
 * interface: frontmostApplication narrows the active window's pid down to a listed application,
 * requestTermination tries windows first and the process second.
 */
#include "DesktopWindows.h"

#include "Proc/KernelFiles.h"

#include "X11EwmhConnection.h"

#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// _NET_WM_PID of `window`, else the pid of its local client (the connection's pidOf).
std::optional<std::int32_t> ownerPidOf(X11EwmhConnection& connection, xcb_window_t window)
{
    return connection.pidOf(window);
}

// The 1 is only_if_exists: a name no client has interned yields XCB_ATOM_NONE instead of creating
// an atom. A failed request gives the same value, so the caller needs one test for both.
xcb_atom_t atomNamed(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace

X11DesktopWindows::X11DesktopWindows(std::optional<std::string> display) : m_display(std::move(display)) {}

std::optional<std::int32_t> X11DesktopWindows::activeWindowPid()
{
    X11EwmhConnection connection(m_display);
    if (!connection.ready()) return std::nullopt;
    xcb_window_t active = XCB_WINDOW_NONE;
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    // There are two ways to have no active window: the property cannot be read, or the manager has
    // set it to XCB_WINDOW_NONE.
    if (!xcb_ewmh_get_active_window_reply(ewmh, xcb_ewmh_get_active_window(ewmh, connection.screen()), &active,
                                          nullptr) ||
        active == XCB_WINDOW_NONE)
        return std::nullopt;
    return connection.pidOf(active);
}

int X11DesktopWindows::requestCloseOfWindows(const std::unordered_set<std::int32_t>& pids)
{
    if (pids.empty()) return 0;
    X11EwmhConnection connection(m_display);
    if (!connection.ready()) return 0;
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    xcb_ewmh_get_windows_reply_t clients{};
    if (!xcb_ewmh_get_client_list_reply(ewmh, xcb_ewmh_get_client_list(ewmh, connection.screen()), &clients, nullptr))
        return 0;
    int sent = 0;
    for (std::uint32_t i = 0; i < clients.windows_len; ++i) {
        const xcb_window_t window = clients.windows[i];
        const std::optional<std::int32_t> pid = connection.pidOf(window);
        // A window with no known pid is skipped and not counted. With pids {10, 11} and windows
        // owned by 10, 12, nobody known and 11, two requests go out and 2 is returned; several
        // windows of one process get a request each.
        if (!pid || !pids.contains(*pid)) continue;
        // This is a message for the window manager to act on, so `sent` counts requests made, not
        // windows closed: the application may still keep its window open.
        xcb_ewmh_request_close_window(ewmh, connection.screen(), window, XCB_CURRENT_TIME,
                                      XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        ++sent;
    }
    // Frees the reply that clients.windows points into, so no window may be read from it after
    // this. When fetching the list failed there is nothing to wipe, hence the plain return above.
    xcb_ewmh_get_windows_reply_wipe(&clients);
    // A round trip before the connection closes: the server may drop requests still unread when it sees the
    // client go, and the close would never reach the window manager.
    if (sent > 0)
        std::free(xcb_get_input_focus_reply(ewmh->connection, xcb_get_input_focus(ewmh->connection), nullptr));
    return sent;
}

bool X11DesktopWindows::requestActivationOfWindow(const std::unordered_set<std::int32_t>& pids)
{
    if (pids.empty()) return false;
    X11EwmhConnection connection(m_display);
    if (!connection.ready()) return false;
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    xcb_ewmh_get_windows_reply_t clients{};
    if (!xcb_ewmh_get_client_list_reply(ewmh, xcb_ewmh_get_client_list(ewmh, connection.screen()), &clients, nullptr))
        return false;
    bool sent = false;
    // Stops at the first match in _NET_CLIENT_LIST order, which EWMH defines as the order of first
    // mapping, oldest first. With several windows of one application the choice is therefore not
    // the topmost one.
    for (std::uint32_t i = 0; i < clients.windows_len && !sent; ++i) {
        const xcb_window_t window = clients.windows[i];
        const std::optional<std::int32_t> pid = connection.pidOf(window);
        if (!pid || !pids.contains(*pid)) continue;
        // A pager's request: window managers honour it where they may refuse an application's own.
        xcb_ewmh_request_change_active_window(ewmh, connection.screen(), window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, XCB_WINDOW_NONE);
        sent = true;
    }
    xcb_ewmh_get_windows_reply_wipe(&clients);
    // The same round trip as in requestCloseOfWindows, for the same reason: the connection closes
    // on return.
    if (sent) std::free(xcb_get_input_focus_reply(ewmh->connection, xcb_get_input_focus(ewmh->connection), nullptr));
    return sent;
}

std::unordered_set<std::int32_t> X11DesktopWindows::windowOwnerPids()
{
    std::unordered_set<std::int32_t> pids;
    X11EwmhConnection connection(m_display);
    if (!connection.ready()) return pids;
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    xcb_ewmh_get_windows_reply_t clients{};
    if (!xcb_ewmh_get_client_list_reply(ewmh, xcb_ewmh_get_client_list(ewmh, connection.screen()), &clients, nullptr))
        return pids;
    // The set folds windows of one process together: three windows owned by 10, 10 and 12 give
    // {10, 12}. A window without a known pid adds nothing.
    for (std::uint32_t i = 0; i < clients.windows_len; ++i)
        if (const std::optional<std::int32_t> pid = ownerPidOf(connection, clients.windows[i])) pids.insert(*pid);
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return pids;
}

std::unordered_set<std::int32_t> X11DesktopWindows::selectionOwnerPids()
{
    std::unordered_set<std::int32_t> pids;
    X11EwmhConnection connection(m_display);
    if (!connection.ready()) return pids;
    xcb_connection_t* c = connection.raw();
    // PRIMARY and SECONDARY are atoms predefined by the X protocol; CLIPBOARD is not and costs a
    // lookup, which may give XCB_ATOM_NONE. That one is skipped, since asking for its owner would
    // be a protocol error.
    for (const xcb_atom_t selection :
         {xcb_atom_t(XCB_ATOM_PRIMARY), xcb_atom_t(XCB_ATOM_SECONDARY), atomNamed(c, "CLIPBOARD")}) {
        if (selection == XCB_ATOM_NONE) continue;
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
        const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
        std::free(reply);
        if (owner == XCB_WINDOW_NONE) continue;
        if (const std::optional<std::int32_t> pid = ownerPidOf(connection, owner)) pids.insert(*pid);
    }
    return pids;
}

std::optional<RunningApplication>
DesktopWorkspace::frontmostApplication(DesktopWindows& windows, const std::vector<RunningApplication>& applications,
                                       const SystemRoots& roots)
{
    const std::optional<std::int32_t> pid = windows.activeWindowPid();
    if (!pid) return std::nullopt;
    // The tests run from the most exact to the broadest, and the first hit in list order wins
    // within each.
    for (const RunningApplication& application : applications)
        if (application.processIdentifier == *pid) return application;
    // Covers a window owned by a helper process. If pid 812 is not listed and applicationProcessOf
    // gives 800, the application whose main process is 800 is returned; when it gives 812 back,
    // the search would only repeat the one above.
    if (const std::int32_t top = RunningApplicationWindows::applicationProcessOf(*pid, roots); top != *pid)
        for (const RunningApplication& application : applications)
            if (application.processIdentifier == top) return application;
    // Last resort: the unit named in the window process's cgroup. A process that has ended
    // meanwhile leaves no file to read, and the answer is then nothing.
    const Result<std::string> cgroup = KernelFiles::read(roots.proc / std::to_string(*pid) / "cgroup");
    if (!cgroup) return std::nullopt;
    const std::optional<std::string> unit = RunningApplicationUnits::unitOf(*cgroup);
    if (!unit) return std::nullopt;
    for (const RunningApplication& application : applications)
        if (application.unit == *unit) return application;
    return std::nullopt;
}

bool DesktopWorkspace::requestTermination(DesktopWindows& windows,
                                          const std::unordered_set<std::int32_t>& applicationPids,
                                          PinnedProcess& mainProcess)
{
    // One close request is enough to leave the process alone; a signal on top could end it while
    // it still asks about unsaved work. A count of 0 also comes from a missing display, so the
    // signal is then the way taken.
    if (windows.requestCloseOfWindows(applicationPids) > 0) return true;
    return static_cast<bool>(mainProcess.terminate());
}
