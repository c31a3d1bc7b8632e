#include "FifoGuard.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// A reader that waits on the FIFO is released and reported; one that does not wait is left alone.
TEST(FifoGuard, ReleasesAReaderWaitingOnTheFifoAndSaysSo)
{
    QTemporaryDir dir;
    const fs::path fifo = fs::path(dir.path().toStdString()) / "tube";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const auto blocking = readBesideFifo(
        fifo,
        [&] {
            const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);  // waits for a writer
            char byte = 0;
            const ssize_t got = fd < 0 ? -1 : ::read(fd, &byte, 1);
            if (fd >= 0) ::close(fd);
            return got;
        },
        std::chrono::seconds(0));
    EXPECT_TRUE(blocking.waitedOnTheFifo);
    EXPECT_EQ(blocking.result, 0);  // the end of file the guard's writer left

    const auto refusing = readBesideFifo(fifo, [&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    });
    EXPECT_FALSE(refusing.waitedOnTheFifo);
    EXPECT_TRUE(refusing.result);

    // A read still running after the patience, with a plain file at the guarded place, is slow and waits on no FIFO
    // there (a busy machine): it is not reported. It ends when another thread opens the pipe it does wait on.
    const fs::path file = fs::path(dir.path().toStdString()) / "fichier";
    std::ofstream(file) << "x";
    const fs::path elsewhere = fs::path(dir.path().toStdString()) / "ailleurs";
    ASSERT_EQ(::mkfifo(elsewhere.c_str(), 0600), 0);
    std::thread writer([&] {
        const int fd = ::open(elsewhere.c_str(), O_WRONLY | O_CLOEXEC);  // until the read opens its end
        if (fd >= 0) ::close(fd);
    });
    const auto slow = readBesideFifo(
        file,
        [&] {
            const int fd = ::open(elsewhere.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            return fd >= 0;
        },
        std::chrono::seconds(0));
    writer.join();
    EXPECT_FALSE(slow.waitedOnTheFifo);
    EXPECT_TRUE(slow.result);
}
