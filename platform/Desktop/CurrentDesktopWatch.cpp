#include "CurrentDesktopWatch.h"

#include "X11Connect.h"
#include "X11WatchThread.h"

#include "Desktop/ActiveApplicationWatch.h"

#include <QMetaObject>
#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

struct X11CurrentDesktopWatch::Worker : X11WatchThread {};

X11CurrentDesktopWatch::X11CurrentDesktopWatch(std::optional<std::string> display, QObject* parent) : QObject(parent)
{
    if (!X11ActiveApplicationWatch::isAvailable(display)) return;
    // Subscribed and read here, before the constructor returns: a change right after it is reported, however late
    // the thread starts.
    const X11RootListener listener = x11ListenToRoot(display ? *display : std::getenv("DISPLAY"));
    if (!listener.connection) return;
    xcb_connection_t* connection = listener.connection;
    xcb_ewmh_connection_t ewmh = listener.ewmh;
    const int screenNumber = listener.screen;
    std::optional<std::uint32_t> last;
    std::uint32_t current = 0;
    // Read after subscribing, so a change in between is not lost.
    if (xcb_ewmh_get_current_desktop_reply(&ewmh, xcb_ewmh_get_current_desktop(&ewmh, screenNumber), &current, nullptr))
        last = current;

    auto worker = std::make_unique<Worker>();
    if (::pipe2(worker->stopPipe, O_CLOEXEC) != 0) {
        xcb_ewmh_connection_wipe(&ewmh);
        xcb_disconnect(connection);
        return;
    }
    worker->thread = std::thread([connection, ewmh, screenNumber, last, stop = worker->stopPipe[0],
                                  self = QPointer<X11CurrentDesktopWatch>(this)]() mutable {
        std::uint32_t current = 0;
        pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {stop, POLLIN, 0}};
        bool running = true;
        while (running) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                const bool isDesktopChange =
                    (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                    reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == ewmh._NET_CURRENT_DESKTOP;
                std::free(event);
                if (!isDesktopChange) continue;
                if (!xcb_ewmh_get_current_desktop_reply(&ewmh, xcb_ewmh_get_current_desktop(&ewmh, screenNumber),
                                                        &current, nullptr) ||
                    current == last)
                    continue;
                // The window manager publishing its first value is no change of workspace.
                const bool first = !last;
                last = current;
                if (first) continue;
                QMetaObject::invokeMethod(
                    self,
                    [self] {
                        if (self) emit self->changed();
                    },
                    Qt::QueuedConnection);
            }
            if (xcb_connection_has_error(connection)) break;
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
            if (fds[1].revents) running = false;
        }
        xcb_ewmh_connection_wipe(&ewmh);
        xcb_disconnect(connection);
    });
    m_worker = std::move(worker);
}

X11CurrentDesktopWatch::~X11CurrentDesktopWatch() = default;
