/*
 * Opens a path once and answers every later question from that descriptor, so replacing the path
 * afterwards cannot change which file is checked or read. RegularFile owns the descriptor and
 * hands it on by move; readBoundedFile borrows it for its loop, and it is closed on every return.
 * Failures come back as ModelError values.
 */
#include "BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ModelResult<RegularFile> RegularFile::open(const std::filesystem::path& path, bool followLinks)
{
    // O_NONBLOCK: opening a FIFO waits for a writer otherwise; a regular file reads the same with it.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // Copied at once, since building the message may call functions that change errno.
        const int error = errno;
        return ModelError{.code = error == ENOENT ? ModelErrorCode::missingFile : ModelErrorCode::io,
                          .message = "cannot open " + path.string(),
                          .systemError = error};
    }
    // Owned before the checks below, so their early returns close the descriptor; the size stays 0
    // until fstat supplies it.
    RegularFile file(fd, 0);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        return ModelError{.code = ModelErrorCode::io, .message = "cannot stat " + path.string(), .systemError = error};
    }
    if (!S_ISREG(info.st_mode) || info.st_size < 0)
        return ModelError{.code = ModelErrorCode::io, .message = path.string() + " is not a regular file"};
    file.m_size = static_cast<std::uint64_t>(info.st_size);
    return file;
}

// The source is left with -1, which its destructor skips, so the descriptor is closed once.
RegularFile::RegularFile(RegularFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)), m_size(other.m_size) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    // Without this test a self-move would close the descriptor and then keep its stale number.
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
    }
    return *this;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

ModelResult<std::string> readBoundedFile(const std::filesystem::path& path, std::uint64_t limit)
{
    auto file = RegularFile::open(path);
    if (!file) return file.error();
    const auto tooLarge = [&] {
        return ModelError{.code = ModelErrorCode::io,
                          .message = path.string() + " is larger than " + std::to_string(limit) + " bytes"};
    };
    if (file->size() > limit) return tooLarge();
    // The size may be stale (a file being written): read to the end, one byte past the limit at most.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(file->size()));
    char buffer[65536];
    while (bytes.size() <= limit) {
        // With a limit of 10, the first read asks for 11 bytes: getting 11 ends the loop as too
        // large, while getting 10 leads to a one-byte read that must find the end.
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, limit + 1 - bytes.size()));
        const ssize_t got = ::read(file->fd(), buffer, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            return ModelError{
                .code = ModelErrorCode::io, .message = "cannot read " + path.string(), .systemError = error};
        }
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return tooLarge();
}
