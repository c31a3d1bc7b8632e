#pragma once
// The files of a model folder come from a repository, into a folder other programs of the user may change: each is
// opened without waiting (a FIFO put in a file's place never blocks the runtime) and judged on the opened descriptor,
// so only a regular file is read, and a small one whole only up to its cap. (The application has its own reader in
// the platform layer; the runtime links none of it.)

#include "ModelError.h"

#include <cstdint>
#include <filesystem>
#include <string>

// A regular file open for reading, closed with the object.
class RegularFile {
public:
    // missingFile when nothing is at `path`; io for anything but a regular file (a FIFO, a device, a folder) and for
    // a refused open (systemError tells why). A link is followed unless `followLinks` is false (ELOOP then).
    static ModelResult<RegularFile> open(const std::filesystem::path& path, bool followLinks = true);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    int fd() const { return m_fd; }
    std::uint64_t size() const { return m_size; }  // when opened

private:
    RegularFile(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

// The whole of a regular file of at most `limit` bytes: RegularFile::open's errors, and io for a larger file (a
// sparse giant by its size before any byte is read; one growing past the limit while read, of which one byte past
// the limit is read at most).
ModelResult<std::string> readBoundedFile(const std::filesystem::path& path, std::uint64_t limit);
