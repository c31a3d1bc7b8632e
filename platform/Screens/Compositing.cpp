#include "Screens/Compositing.h"

#include "Desktop/X11Connect.h"
#include "Desktop/X11WatchThread.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

xcb_atom_t selectionAtom(xcb_connection_t* connection, int screen)
{
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool ownerOf(xcb_connection_t* connection, xcb_atom_t atom)
{
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr);
    const bool owned = reply && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

bool isWayland() { return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

}  // namespace

bool Compositing::managerOwnsSelection(xcb_connection_t* connection, int screen)
{
    if (!connection || xcb_connection_has_error(connection)) return false;
    const xcb_atom_t atom = selectionAtom(connection, screen);
    return atom != XCB_ATOM_NONE && ownerOf(connection, atom);
}

struct CompositingWatch::Worker : X11WatchThread {};

CompositingWatch::CompositingWatch(std::optional<std::string> display, QObject* parent) : QObject(parent)
{
    const char* fromEnvironment = std::getenv("DISPLAY");
    if (!display && (isWayland() || !fromEnvironment || !*fromEnvironment)) return;
    if (display && display->empty()) return;  // no display of its own
    m_display = display ? *display : fromEnvironment;
    int screen = 0;
    xcb_connection_t* connection = x11Connect(m_display.c_str(), &screen);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_x11 = true;
    m_screen = screen;
    const xcb_atom_t atom = selectionAtom(connection, screen);
    // Subscribed before the first reading, so a change in between is not lost.
    bool watched = false;
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (fixes && fixes->present && atom != XCB_ATOM_NONE) {
        std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
        xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screen && roots.rem; ++i) xcb_screen_next(&roots);
        xcb_xfixes_select_selection_input(connection, roots.data->root, atom,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        watched = true;
    }
    m_composited = atom != XCB_ATOM_NONE && ownerOf(connection, atom);
    auto worker = std::make_unique<Worker>();
    if (!watched || ::pipe2(worker->stopPipe, O_CLOEXEC) != 0) {
        // Without XFixes the answer is read again whenever a window asks (recheck).
        xcb_disconnect(connection);
        return;
    }
    const std::uint8_t notify = fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    worker->thread =
        std::thread([connection, atom, notify, stop = worker->stopPipe[0], self = QPointer<CompositingWatch>(this)] {
            pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {stop, POLLIN, 0}};
            bool running = true;
            while (running) {
                bool changed = false;
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                    changed = changed || (event->response_type & 0x7f) == notify;
                    std::free(event);
                }
                if (changed) {
                    const bool owned = ownerOf(connection, atom);
                    QMetaObject::invokeMethod(
                        self,
                        [self, owned] {
                            if (self) self->set(owned);
                        },
                        Qt::QueuedConnection);
                }
                if (xcb_connection_has_error(connection)) break;
                if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
                if (fds[1].revents) running = false;
            }
            xcb_disconnect(connection);
        });
    m_worker = std::move(worker);
}

CompositingWatch::~CompositingWatch() = default;

void CompositingWatch::recheck()
{
    if (!m_x11) return;
    xcb_connection_t* connection = x11Connect(m_display.c_str(), nullptr);
    if (!xcb_connection_has_error(connection)) set(Compositing::managerOwnsSelection(connection, m_screen));
    xcb_disconnect(connection);
}

void CompositingWatch::set(bool composited)
{
    if (composited == m_composited) return;
    m_composited = composited;
    emit compositedChanged(composited);
}

CompositingWatch& CompositingWatch::ofTheApplication()
{
    // Made on the main thread, it lives until the application goes. Windows of another platform (offscreen) are
    // not on an X display, whatever $DISPLAY says.
    static auto* watch = QGuiApplication::platformName() == QLatin1String("xcb")
                             ? new CompositingWatch(std::nullopt, QCoreApplication::instance())
                             : new CompositingWatch(std::string(), QCoreApplication::instance());
    return *watch;
}

#include "moc_Compositing.cpp"
