/*
 * Follows the active window's full-screen state on a thread of its own and emits changed() on the
 * object's thread. The constructor starts that thread, which selects events on the root and the
 * active window, reads the starting state, then alternates between draining queued events and
 * sleeping until the display or the stop pipe stirs. The active window, its state and the settling
 * deadline are locals of the thread and need no lock. The signal carries no state, so a listener
 * has to take its own reading.
 */
#include "FullScreenWatch.h"

#include "X11Connect.h"
#include "X11WatchThread.h"

#include "Desktop/ActiveApplicationWatch.h"

#include <QMetaObject>
#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The window's own events this watch asks for: its properties, and its geometry and going away.
constexpr std::uint32_t kWindowEvents = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
// How long after a full-screen turn the active window's geometry events are still reported; later
// moves and resizes stay silent.
constexpr std::chrono::milliseconds kSettling{1000};

bool isFullScreen(xcb_ewmh_connection_t& ewmh, xcb_window_t window)
{
    if (window == XCB_WINDOW_NONE) return false;
    xcb_ewmh_get_atoms_reply_t state{};
    // A window that is gone or has no such property counts as not full screen.
    if (!xcb_ewmh_get_wm_state_reply(&ewmh, xcb_ewmh_get_wm_state(&ewmh, window), &state, nullptr)) return false;
    bool full = false;
    // The property is a list, so the full-screen atom may stand anywhere among other states.
    for (std::uint32_t i = 0; i < state.atoms_len; ++i) full = full || state.atoms[i] == ewmh._NET_WM_STATE_FULLSCREEN;
    xcb_ewmh_get_atoms_reply_wipe(&state);
    return full;
}

// Failure and "no active window" both give XCB_WINDOW_NONE, which follow, leave and isFullScreen
// each accept.
xcb_window_t activeWindow(xcb_ewmh_connection_t& ewmh, int screen)
{
    xcb_window_t window = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_active_window_reply(&ewmh, xcb_ewmh_get_active_window(&ewmh, screen), &window, nullptr))
        return XCB_WINDOW_NONE;
    return window;
}

}  // namespace

struct X11FullScreenWatch::Worker : X11WatchThread {};

X11FullScreenWatch::X11FullScreenWatch(std::optional<std::string> display, QObject* parent) : QObject(parent)
{
    if (!X11ActiveApplicationWatch::isAvailable(display)) return;
    auto worker = std::make_unique<Worker>();
    if (::pipe2(worker->stopPipe, O_CLOEXEC) != 0) return;
    const std::string name = display ? *display : std::getenv("DISPLAY");
    worker->thread = std::thread([name, stop = worker->stopPipe[0], self = QPointer<X11FullScreenWatch>(this)] {
        // Queues the signal instead of emitting it from the worker. The inner test covers an
        // object destroyed between the posting and the delivery.
        const auto tell = [self] {
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self) emit self->changed();
                },
                Qt::QueuedConnection);
        };
        int screenNumber = 0;
        xcb_connection_t* connection = x11Connect(name.c_str(), &screenNumber);
        xcb_ewmh_connection_t ewmh{};
        // The && keeps the atom requests off a connection that failed.
        const bool ready = !xcb_connection_has_error(connection) &&
                           xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr);
        if (ready) {
            const xcb_window_t root = ewmh.screens[screenNumber]->root;
            const std::uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // The root window carries _NET_ACTIVE_WINDOW; without this mask no event would tell of
            // a switch to another window.
            xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
            // Subscribed before reading, so a change in between is not lost.
            const auto follow = [&](xcb_window_t window) {
                if (window != XCB_WINDOW_NONE)
                    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &kWindowEvents);
            };
            // An event mask belongs to the client that set it, so clearing it leaves other
            // clients' subscriptions to the window as they are. Without this, windows once active
            // would go on waking the thread.
            const auto leave = [&](xcb_window_t window) {
                const std::uint32_t none = 0;
                if (window != XCB_WINDOW_NONE)
                    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &none);
            };
            xcb_window_t active = activeWindow(ewmh, screenNumber);
            follow(active);
            bool full = isFullScreen(ewmh, active);
            // After a turn the window manager moves, resizes and re-frames the window: each of those is told
            // for a moment, so a reading of the window's frame meanwhile is followed by one of the final frame.
            std::chrono::steady_clock::time_point settling{};
            // The initial value is the clock's epoch, so this is false until a turn sets a
            // deadline, and again once a switch of window resets it.
            const auto settlingNow = [&] { return std::chrono::steady_clock::now() < settling; };
            pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {stop, POLLIN, 0}};
            bool running = true;
            while (running) {
                // The queue is emptied before sleeping: xcb may have read events off the socket
                // while waiting for a reply, and poll would not wake for those.
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                    // The top bit only marks events another client sent; masked off, both kinds
                    // compare equal to the type constants.
                    const std::uint8_t type = event->response_type & 0x7f;
                    if (type == XCB_PROPERTY_NOTIFY) {
                        const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
                        if (notify->window == root && notify->atom == ewmh._NET_ACTIVE_WINDOW) {
                            const xcb_window_t now = activeWindow(ewmh, screenNumber);
                            if (now != active) {
                                leave(active);
                                follow(now);
                                active = now;
                                const bool nowFull = isFullScreen(ewmh, active);
                                // Told whenever the old or the new window is full screen. Full to
                                // full counts too: the state is the same, but a different window
                                // now holds it. Plain to plain is silent.
                                if (nowFull != full || nowFull) tell();
                                full = nowFull;
                                settling = {};
                            }
                        } else if (notify->window == active && notify->atom == ewmh._NET_WM_STATE) {
                            const bool nowFull = isFullScreen(ewmh, active);
                            // _NET_WM_STATE also changes for other states, so only a flip of the
                            // full-screen one is told.
                            if (nowFull != full) {
                                full = nowFull;
                                // A turn at 5.0 s sets the deadline to 6.0 s: a resize at 5.3 s is
                                // told, one at 6.2 s is not.
                                settling = std::chrono::steady_clock::now() + kSettling;
                                tell();
                            }
                        } else if (notify->window == active && notify->atom == ewmh._NET_FRAME_EXTENTS &&
                                   settlingNow()) {
                            tell();
                        }
                    } else if (type == XCB_CONFIGURE_NOTIFY) {
                        const auto* notify = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                        if (notify->window == active && settlingNow()) tell();
                    } else if (type == XCB_UNMAP_NOTIFY || type == XCB_DESTROY_NOTIFY) {
                        const xcb_window_t gone = type == XCB_UNMAP_NOTIFY
                                                      ? reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window
                                                      : reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
                        // The end of full screen is told at once, without waiting for the manager
                        // to name another active window.
                        if (gone == active && full) {
                            full = false;
                            tell();
                        }
                    }
                    std::free(event);  // errors (a window gone before we asked about it) included
                }
                // A null event means an empty queue or a broken connection; without this test a
                // broken one could make the loop spin, poll returning at once each time.
                if (xcb_connection_has_error(connection)) break;
                // No timeout: the thread sleeps until one of the two descriptors has something. A
                // signal's interruption just leads round the loop again.
                if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
                // Anything on the stop pipe ends the loop, a hangup as well as data.
                if (fds[1].revents) running = false;
            }
            xcb_ewmh_connection_wipe(&ewmh);
        }
        xcb_disconnect(connection);
    });
    m_worker = std::move(worker);
}

X11FullScreenWatch::~X11FullScreenWatch() = default;
