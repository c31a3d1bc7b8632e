#pragma once
// A watch's reading thread and the pipe that wakes it to stop: going away writes to the pipe, then joins.

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

struct X11WatchThread {
    std::thread thread;
    int stopPipe[2] = {-1, -1};

    X11WatchThread() = default;
    X11WatchThread(const X11WatchThread&) = delete;
    X11WatchThread& operator=(const X11WatchThread&) = delete;
    ~X11WatchThread()
    {
        if (stopPipe[1] >= 0) (void)::write(stopPipe[1], "x", 1);
        if (thread.joinable()) thread.join();
        for (int fd : stopPipe)
            if (fd >= 0) ::close(fd);
    }

    // Starts the thread: it reads `connection`'s events until this goes away or the connection fails, then
    // disconnects it; after each burst of events in which `matches` held for one at least, `burst` runs there.
    // False, the connection closed, when the stop pipe cannot be made.
    bool readEvents(xcb_connection_t* connection, std::function<bool(const xcb_generic_event_t&)> matches,
                    std::function<void()> burst)
    {
        if (::pipe2(stopPipe, O_CLOEXEC) != 0) {
            xcb_disconnect(connection);
            return false;
        }
        thread = std::thread([connection, stop = stopPipe[0], matches = std::move(matches), burst = std::move(burst)] {
            pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {stop, POLLIN, 0}};
            bool running = true;
            while (running) {
                bool matched = false;
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                    matched = matches(*event) || matched;
                    std::free(event);
                }
                if (matched) burst();
                if (xcb_connection_has_error(connection)) break;
                if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
                if (fds[1].revents) running = false;
            }
            xcb_disconnect(connection);
        });
        return true;
    }
};
