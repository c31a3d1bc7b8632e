#include "StackingWatch.h"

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

struct X11StackingWatch::Worker : X11WatchThread {};

X11StackingWatch::X11StackingWatch(std::optional<std::string> display, QObject* parent) : QObject(parent)
{
    if (!X11ActiveApplicationWatch::isAvailable(display)) return;
    const std::string name = display ? *display : std::getenv("DISPLAY");
    // Subscribed here, before the constructor returns: a restack right after it is reported, however late the
    // thread starts.
    int screenNumber = 0;
    xcb_connection_t* connection = x11Connect(name.c_str(), &screenNumber);
    xcb_ewmh_connection_t ewmh{};
    if (xcb_connection_has_error(connection) ||
        !xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr)) {
        xcb_disconnect(connection);
        return;
    }
    const xcb_window_t root = ewmh.screens[screenNumber]->root;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Checked, so the subscription stands on the server once this returns.
    std::free(xcb_request_check(connection,
                                xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask)));
    const xcb_atom_t stacking = ewmh._NET_CLIENT_LIST_STACKING;
    xcb_ewmh_connection_wipe(&ewmh);

    auto worker = std::make_unique<Worker>();
    if (::pipe2(worker->stopPipe, O_CLOEXEC) != 0) {
        xcb_disconnect(connection);
        return;
    }
    worker->thread =
        std::thread([connection, root, stacking, stop = worker->stopPipe[0], self = QPointer<X11StackingWatch>(this)] {
            pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {stop, POLLIN, 0}};
            bool running = true;
            while (running) {
                bool restacked = false;
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                        const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
                        restacked = restacked || (notify->window == root && notify->atom == stacking);
                    }
                    std::free(event);
                }
                // One word for a burst: the manager writes the list once per window it restacks.
                if (restacked)
                    QMetaObject::invokeMethod(
                        self,
                        [self] {
                            if (self) emit self->changed();
                        },
                        Qt::QueuedConnection);
                if (xcb_connection_has_error(connection)) break;
                if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
                if (fds[1].revents) running = false;
            }
            xcb_disconnect(connection);
        });
    m_worker = std::move(worker);
}

X11StackingWatch::~X11StackingWatch() = default;
