#include "X11GlobalPresses.h"

#include "Desktop/ActiveApplicationWatch.h"
#include "Desktop/X11Connect.h"

#include <QMetaObject>
#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

struct X11GlobalPresses::Worker {
    xcb_connection_t* connection = nullptr;
    std::thread thread;
    int stopPipe[2] = {-1, -1};
    ~Worker()
    {
        if (stopPipe[1] >= 0) (void)::write(stopPipe[1], "x", 1);
        if (thread.joinable()) thread.join();
        for (int fd : stopPipe)
            if (fd >= 0) ::close(fd);
        if (connection) xcb_disconnect(connection);
    }
};

X11GlobalPresses::X11GlobalPresses(std::optional<std::string> display, QObject* parent) : QObject(parent)
{
    if (!X11ActiveApplicationWatch::isAvailable(display)) return;
    auto worker = std::make_unique<Worker>();
    const std::string name = display ? *display : std::getenv("DISPLAY");
    int screenNumber = 0;
    worker->connection = x11Connect(name.c_str(), &screenNumber);
    xcb_connection_t* connection = worker->connection;
    if (xcb_connection_has_error(connection)) return;

    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present) return;
    xcb_input_xi_query_version_reply_t* version =
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 0), nullptr);
    const bool recent = version && version->major_version >= 2;
    std::free(version);
    if (!recent) return;

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    if (!screens.rem) return;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_input_xi_select_events_checked(connection, screens.data->root, 1, &selection.head));
    if (error) {
        std::free(error);
        return;
    }
    if (::pipe2(worker->stopPipe, O_CLOEXEC) != 0) return;

    const std::uint8_t opcode = extension->major_opcode;
    const xcb_window_t root = screens.data->root;
    worker->thread =
        std::thread([connection, opcode, root, stop = worker->stopPipe[0], self = QPointer<X11GlobalPresses>(this)] {
            pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {stop, POLLIN, 0}};
            bool running = true;
            while (running) {
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                    std::optional<bool> left;
                    if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
                        const auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
                        if (generic->extension == opcode && generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
                            // Core button numbers: 1 is the left button, 3 the right one.
                            const auto detail = reinterpret_cast<xcb_input_raw_button_press_event_t*>(event)->detail;
                            if (detail == 1 || detail == 3) left = detail == 1;
                        }
                    }
                    std::free(event);
                    if (!left) continue;
                    QList<quint32> path;
                    xcb_window_t window = root;
                    for (int depth = 0; depth < 8; ++depth) {
                        xcb_query_pointer_reply_t* pointer =
                            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr);
                        const xcb_window_t child = pointer ? pointer->child : xcb_window_t{XCB_WINDOW_NONE};
                        std::free(pointer);
                        if (child == XCB_WINDOW_NONE) break;
                        path.append(child);
                        window = child;
                    }
                    QMetaObject::invokeMethod(
                        self,
                        [self, isLeft = *left, path] {
                            if (self) emit self->pressed(isLeft, path);
                        },
                        Qt::QueuedConnection);
                }
                if (xcb_connection_has_error(connection)) break;
                if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
                if (fds[1].revents) running = false;
            }
        });
    m_worker = std::move(worker);
}

X11GlobalPresses::~X11GlobalPresses() = default;
