#include "Files/FileContents.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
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

    // A read that does not wait for the disk: on a miss the system starts fetching what was asked (no more after
    // willReadInPieces()) and refuses with EAGAIN; any other refusal (a file system that cannot say) is advised.
    std::int64_t readWholeIfInMemory(std::int64_t offset, std::span<char> buffer) override
    {
        iovec piece{buffer.data(), buffer.size()};
        const ssize_t got = ::preadv2(m_fd, &piece, 1, static_cast<off_t>(offset), RWF_NOWAIT);
        if (got >= 0 && static_cast<std::size_t>(got) == buffer.size()) return got;
        if (got < 0 && errno == EAGAIN) return kNotInMemory;
        willNeed(offset, buffer.size());
        return kNotInMemory;
    }

private:
    int m_fd;
};

// A regular file opened for reading relative to `folder` (AT_FDCWD for a whole path), or nullptr.
std::unique_ptr<OpenedFile> openedAt(int folder, const char* path)
{
    // O_NONBLOCK: a FIFO put where a file was listed must not hang the reader; it is refused just below.
    // O_NOATIME: reading a file to compare it is not using it, and its last use stays for the pages that show
    // it; the kernel grants it only on the owner's files, so another user's file is opened plainly.
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::openat(folder, path, kFlags | O_NOATIME);
    if (fd < 0 && errno == EPERM) fd = ::openat(folder, path, kFlags);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<SystemOpenedFile>(fd);
}

bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// A folder descriptor (a path descriptor when opened here) that only anchors the lookups of its files.
class SystemOpenedFolder final : public OpenedFolder {
public:
    // `owned`: closed with this; otherwise the caller's.
    SystemOpenedFolder(int fd, bool owned) : m_fd(fd), m_owned(owned) {}
    ~SystemOpenedFolder() override
    {
        if (m_owned) ::close(m_fd);
    }
    SystemOpenedFolder(const SystemOpenedFolder&) = delete;
    SystemOpenedFolder& operator=(const SystemOpenedFolder&) = delete;

    std::unique_ptr<OpenedFile> open(std::string_view name) const override
    {
        if (!isPlainName(name)) return nullptr;
        char buffer[256];  // the longest name a Linux file system holds is 255 bytes
        if (name.size() >= sizeof buffer) return openedAt(m_fd, std::string(name).c_str());
        std::copy(name.begin(), name.end(), buffer);
        buffer[name.size()] = '\0';
        return openedAt(m_fd, buffer);
    }

private:
    int m_fd;
    bool m_owned;
};

// A reader's folder opened through its own openNative(), one whole path per file.
class PathFolder final : public OpenedFolder {
public:
    PathFolder(const FileContents& contents, std::string path) : m_contents(contents), m_path(std::move(path))
    {
        if (m_path.empty() || m_path.back() != '/') m_path.push_back('/');
    }

    std::unique_ptr<OpenedFile> open(std::string_view name) const override
    {
        if (!isPlainName(name)) return nullptr;
        std::string path = m_path;
        path.append(name);
        return m_contents.openNative(path);
    }

private:
    const FileContents& m_contents;
    std::string m_path;
};

class SystemFileContents final : public FileContents {
public:
    std::unique_ptr<OpenedFile> open(const std::filesystem::path& path) const override
    {
        return openedAt(AT_FDCWD, path.c_str());
    }
    std::unique_ptr<OpenedFile> openNative(const std::string& path) const override
    {
        return openedAt(AT_FDCWD, path.c_str());
    }
    std::unique_ptr<OpenedFolder> openFolder(const std::string& path) const override
    {
        const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return nullptr;
        return std::make_unique<SystemOpenedFolder>(fd, true);
    }
    std::unique_ptr<OpenedFolder> heldFolder(int descriptor, const std::string& path) const override
    {
        if (descriptor < 0) return openFolder(path);
        return std::make_unique<SystemOpenedFolder>(descriptor, false);
    }
};
}  // namespace

std::unique_ptr<OpenedFolder> FileContents::openFolder(const std::string& path) const
{
    return std::make_unique<PathFolder>(*this, path);
}

std::unique_ptr<OpenedFolder> FileContents::heldFolder(int /*descriptor*/, const std::string& path) const
{
    return openFolder(path);
}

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

namespace {
// A descriptor closed on every way out of the scope.
class ScopedFd {
public:
    explicit ScopedFd(int fd = -1) : m_fd(fd) {}
    ~ScopedFd() { reset(-1); }
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// What opening a small file came to: the descriptor when it opened, else why not.
struct OpenedSmallFile {
    ScopedFd fd;
    SmallFileReading::Outcome outcome = SmallFileReading::Outcome::failed;
    int error = 0;
};

void appendParts(std::deque<std::string>& pending, const std::filesystem::path& path, bool atFront)
{
    std::vector<std::string> parts;
    // "name/" and "name/." name a folder: a file there is refused, as the kernel's walk refuses it (ENOTDIR).
    bool folderOnly = false;
    for (const std::filesystem::path& part : path.relative_path()) {
        folderOnly = part.empty() || part == ".";
        if (!folderOnly) parts.push_back(part.string());
    }
    if (folderOnly) parts.emplace_back(".");
    pending.insert(atFront ? pending.begin() : pending.end(), parts.begin(), parts.end());
}

// Opens `path` one component at a time, so that every link on the way, the folders' included, is judged by its
// owner before it is followed. The link is judged and read through one descriptor of the link itself: it cannot be
// swapped between the two. The kernel's own walk would follow any link silently.
void openAlong(const std::filesystem::path& path, SmallFileLinks links, OpenedSmallFile& opened)
{
    using Outcome = SmallFileReading::Outcome;
    constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    constexpr int kFileFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
    constexpr int kMostLinks = 40;  // as the kernel's own walk allows
    const uid_t user = ::geteuid();
    const auto fail = [&opened](Outcome outcome, int error) {
        opened.outcome = outcome;
        opened.error = error;
    };
    if (path.empty()) return fail(Outcome::absent, ENOENT);
    ScopedFd folder(::open(path.is_absolute() ? "/" : ".", kFolderFlags));
    if (folder.get() < 0) return fail(Outcome::failed, errno);
    std::deque<std::string> pending;
    appendParts(pending, path, false);
    if (pending.empty()) return fail(Outcome::notRegular, 0);  // the root or the current folder itself
    int followed = 0;
    while (!pending.empty()) {
        const std::string part = std::move(pending.front());
        pending.pop_front();
        const bool last = pending.empty();
        const int fd = ::openat(folder.get(), part.c_str(), last ? kFileFlags : kFolderFlags);
        if (fd >= 0) {
            if (last) {
                opened.fd.reset(fd);
                opened.outcome = Outcome::read;
                return;
            }
            folder.reset(fd);
            continue;
        }
        const int error = errno;
        if (error == ENOENT) return fail(Outcome::absent, error);
        // ELOOP: the file is a link; ENOTDIR: a folder of the path is a link, or no folder at all.
        if (error != ELOOP && error != ENOTDIR) return fail(Outcome::failed, error);
        const ScopedFd link(::openat(folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (link.get() < 0 || ::fstat(link.get(), &info) != 0) return fail(Outcome::failed, errno);
        if (!S_ISLNK(info.st_mode)) return fail(Outcome::failed, error);
        const bool trusted = info.st_uid == 0 || info.st_uid == user;
        const bool allowed = links == SmallFileLinks::ofUserOrRootOnly ||
                             (links == SmallFileLinks::foldersOfUserOrRoot && !(last && error == ELOOP));
        if (!allowed || !trusted) return fail(Outcome::refusedLink, 0);
        if (++followed > kMostLinks) return fail(Outcome::failed, ELOOP);
        std::string target(4096, '\0');
        const ssize_t length = ::readlinkat(link.get(), "", target.data(), target.size());
        if (length < 0) return fail(Outcome::failed, errno);
        if (length == 0 || static_cast<std::size_t>(length) >= target.size())
            return fail(Outcome::failed, ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(length));
        const std::filesystem::path targetPath(target);
        if (targetPath.is_absolute()) {
            folder.reset(::open("/", kFolderFlags));
            if (folder.get() < 0) return fail(Outcome::failed, errno);
        }
        appendParts(pending, targetPath, true);
        if (pending.empty()) return fail(Outcome::notRegular, 0);  // a link to "/" or "."
    }
}
}  // namespace

SmallFileReading readSmallFile(const std::filesystem::path& path, std::size_t limit, SmallFileLinks links)
{
    using Outcome = SmallFileReading::Outcome;
    SmallFileReading reading;
    OpenedSmallFile opened;
    openAlong(path, links, opened);
    if (opened.fd.get() < 0) {
        reading.outcome = opened.outcome;
        reading.error = opened.error;
        return reading;
    }
    const int fd = opened.fd.get();
    // Judged on the descriptor itself: what was opened is what is read.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reading.error = errno;
        return reading;
    }
    if (!S_ISREG(info.st_mode)) {
        reading.outcome = Outcome::notRegular;
        return reading;
    }
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > limit) {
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
            return reading;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > limit) {
            reading.outcome = Outcome::tooLarge;
            return reading;
        }
    }
    reading.outcome = Outcome::read;
    reading.bytes = std::move(bytes);
    return reading;
}

std::optional<std::string> smallFileBytes(const std::filesystem::path& path, std::size_t limit, SmallFileLinks links)
{
    SmallFileReading reading = readSmallFile(path, limit, links);
    if (reading.outcome != SmallFileReading::Outcome::read) return std::nullopt;
    return std::move(reading.bytes);
}
