#include "Files/FileContents.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class SystemOpenedFile final : public OpenedFile {
public:
    explicit SystemOpenedFile(int fd) : m_fd(fd) {}
    ~SystemOpenedFile() override { ::close(m_fd); }  // a failed close changes nothing for a reader
    SystemOpenedFile(const SystemOpenedFile&) = delete;
    SystemOpenedFile& operator=(const SystemOpenedFile&) = delete;

    std::int64_t readAt(std::int64_t offset, std::span<char> buffer) override
    {
        std::size_t done = 0;
        while (done < buffer.size()) {
            const ssize_t got = ::pread(m_fd, buffer.data() + done, buffer.size() - done,
                                        static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
            if (got < 0) {
                if (errno == EINTR) continue;
                return -1;
            }
            if (got == 0) break;
            done += static_cast<std::size_t>(got);
        }
        return static_cast<std::int64_t>(done);
    }

    std::int64_t endOffset() override
    {
        const off_t end = ::lseek(m_fd, 0, SEEK_END);
        return end < 0 ? -1 : static_cast<std::int64_t>(end);
    }

    void willReadSequentially() override { ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL); }
    void willReadInPieces() override { ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_RANDOM); }
    void willNeed(std::int64_t offset, std::size_t length) override
    {
        ::posix_fadvise(m_fd, static_cast<off_t>(offset), static_cast<off_t>(length), POSIX_FADV_WILLNEED);
    }

private:
    int m_fd;
};

class SystemFileContents final : public FileContents {
public:
    std::unique_ptr<OpenedFile> open(const std::filesystem::path& path) const override { return opened(path.c_str()); }
    std::unique_ptr<OpenedFile> openNative(const std::string& path) const override { return opened(path.c_str()); }

private:
    static std::unique_ptr<OpenedFile> opened(const char* path)
    {
        // O_NONBLOCK: a FIFO put where a file was listed must not hang the reader; it is refused just below.
        // O_NOATIME: reading a file to compare it is not using it, and its last use stays for the pages that show
        // it; the kernel grants it only on the owner's files, so another user's file is opened plainly.
        constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        int fd = ::open(path, kFlags | O_NOATIME);
        if (fd < 0 && errno == EPERM) fd = ::open(path, kFlags);
        if (fd < 0) return nullptr;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<SystemOpenedFile>(fd);
    }
};
}  // namespace

const FileContents& systemFileContents()
{
    static const SystemFileContents contents;
    return contents;
}

std::optional<std::string> headWithoutAccessTime(const std::filesystem::path& path, std::size_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOATIME | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string head(limit, '\0');
    const std::int64_t got = SystemOpenedFile(fd).readAt(0, std::span<char>(head.data(), head.size()));  // closes fd
    if (got < 0) return std::nullopt;
    head.resize(static_cast<std::size_t>(got));
    return head;
}

SmallFileReading readSmallFile(const std::filesystem::path& path, std::size_t limit)
{
    using Outcome = SmallFileReading::Outcome;
    SmallFileReading reading;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reading.error = errno;
        reading.outcome = errno == ENOENT ? Outcome::absent : Outcome::failed;
        return reading;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reading.error = errno;
        ::close(fd);
        return reading;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        reading.outcome = Outcome::notRegular;
        return reading;
    }
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > limit) {
        ::close(fd);
        reading.outcome = Outcome::tooLarge;
        return reading;
    }
    // The size may be stale (a file being written) or 0 (the kernel's files): read to the end, one byte past the
    // limit at most.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const std::size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            reading.error = errno;
            ::close(fd);
            return reading;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > limit) {
            ::close(fd);
            reading.outcome = Outcome::tooLarge;
            return reading;
        }
    }
    ::close(fd);
    reading.outcome = Outcome::read;
    reading.bytes = std::move(bytes);
    return reading;
}

std::optional<std::string> smallFileBytes(const std::filesystem::path& path, std::size_t limit)
{
    SmallFileReading reading = readSmallFile(path, limit);
    if (reading.outcome != SmallFileReading::Outcome::read) return std::nullopt;
    return std::move(reading.bytes);
}
