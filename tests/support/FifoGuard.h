#pragma once
// For tests of readers that must refuse a FIFO without waiting on it. The read runs on a thread of its own; should it
// still be running after a long while (a reader that opened the FIFO and waits for a writer: the fault under test),
// the FIFO's other end is opened and closed, which hands the reader an end of file, and the test fails instead of
// hanging. The wait is a guard for that fault only, never a measure: a sound reader returns at once.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <utility>

template <class T> struct GuardedRead {
    T result;
    bool waitedOnTheFifo = false;  // the reader had to be released
};

template <class Read>
auto readBesideFifo(const std::filesystem::path& fifo, Read read,
                    std::chrono::seconds patience = std::chrono::seconds(20)) -> GuardedRead<decltype(read())>
{
    std::future<decltype(read())> running = std::async(std::launch::async, std::move(read));
    bool waited = false;
    if (running.wait_for(patience) != std::future_status::ready) {
        // Only a reader holding the FIFO open lets its other end open without waiting: a read that is merely slow
        // (a busy machine, a large file at that place) is no wait on it.
        while (running.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            struct stat status {};
            if (::stat(fifo.c_str(), &status) != 0 || !S_ISFIFO(status.st_mode)) continue;
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer < 0) continue;
            waited = true;
            ::close(writer);
        }
    }
    return {running.get(), waited};
}
