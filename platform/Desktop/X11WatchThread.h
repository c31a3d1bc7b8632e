#pragma once
// A watch's reading thread and the pipe that wakes it to stop: going away writes to the pipe, then joins.

#include <thread>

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
};
