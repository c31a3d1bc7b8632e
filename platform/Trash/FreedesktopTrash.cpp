#include "Trash/FreedesktopTrash.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QString>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {
// Mount points in the mount table escape space, tab, newline and backslash as three octal digits.
std::string unescapeMountPoint(const std::string& field)
{
    std::string result;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
                result.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        result.push_back(field[i]);
    }
    return result;
}

// %XX with two hex digits is one byte; anything else stays as written.
std::string percentDecoded(const std::string& text)
{
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            result.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

// A path as the .trashinfo records it: percent-encoded as a URL path is, slashes kept.
std::string percentEncoded(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~' || c == '/') {
            result.push_back(c);
        } else {
            result.push_back('%');
            result.push_back(kHex[byte >> 4]);
            result.push_back(kHex[byte & 15]);
        }
    }
    return result;
}

// Local time without a zone, as the freedesktop format writes it.
std::string deletionDateNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(text, length);
}

// The device of the path, or of its nearest existing folder above (a Trash not made yet lies on its parent's).
std::optional<dev_t> deviceOf(fs::path path)
{
    for (;;) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) return info.st_dev;
        if (!path.has_relative_path()) return std::nullopt;
        path = path.parent_path();
    }
}

std::vector<fs::path> mountPoints(const fs::path& mountsFile)
{
    std::vector<fs::path> result;
    std::ifstream mounts(mountsFile);
    for (std::string line; std::getline(mounts, line);) {
        const std::size_t first = line.find(' ');
        if (first == std::string::npos) continue;
        const std::size_t second = line.find(' ', first + 1);
        result.emplace_back(unescapeMountPoint(line.substr(first + 1, second - first - 1)));
    }
    return result;
}

// Whether `folder` lies above `path`, component by component.
bool isAbove(const fs::path& folder, const fs::path& path)
{
    const std::string& top = folder.native();
    const std::string& below = path.native();
    if (top == "/") return below.size() > 1;
    return below.size() > top.size() + 1 && below.compare(0, top.size(), top) == 0 && below[top.size()] == '/';
}

// A descriptor closed on every way out of the scope.
class OwnedFd {
public:
    explicit OwnedFd(int fd) : m_fd(fd) {}
    ~OwnedFd()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int get() const { return m_fd; }
    // Closes now, to learn whether the last writes reached the disk.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The name a trashed item takes: its own, then "stem.2.ext", "stem.3.ext"... A long name is shortened (at a UTF-8
// character boundary) so that NAME.trashinfo still fits in a folder entry.
std::string candidateName(const std::string& name, int attempt)
{
    constexpr std::size_t kLongest = 255 - sizeof(".trashinfo") - 8;
    const fs::path asPath(name);
    std::string stem = attempt == 1 ? name : asPath.stem().string();
    std::string extension = attempt == 1 ? std::string() : asPath.extension().string();
    if (extension.size() > 32) extension.clear();
    const std::string suffix = attempt == 1 ? std::string() : "." + std::to_string(attempt);
    if (stem.size() + suffix.size() + extension.size() > kLongest) {
        std::size_t keep = kLongest - suffix.size() - extension.size();
        while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
        stem.resize(keep);
    }
    return stem + suffix + extension;
}

bool isRealFolder(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

FreedesktopTrash::FreedesktopTrash(fs::path homeTrash, fs::path mountsFile, uid_t userId, TrashFaults faults)
    : m_homeTrash(std::move(homeTrash)), m_mountsFile(std::move(mountsFile)), m_userId(userId),
      m_faults(std::move(faults))
{}

FreedesktopTrash FreedesktopTrash::forUser()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return FreedesktopTrash(fs::path(data.toStdString()) / "Trash", "/proc/self/mounts", ::getuid());
}

std::vector<fs::path> FreedesktopTrash::folders() const
{
    std::vector<fs::path> result = {m_homeTrash};
    const std::string name = ".Trash-" + std::to_string(m_userId);
    for (const fs::path& mountPoint : mountPoints(m_mountsFile)) {
        const fs::path folder = mountPoint / name;
        if (folder == m_homeTrash || !isRealFolder(folder)) continue;
        if (std::find(result.begin(), result.end(), folder) == result.end()) result.push_back(folder);
    }
    return result;
}

std::vector<fs::path> FreedesktopTrash::filesFolders() const
{
    std::vector<fs::path> result;
    for (const fs::path& folder : folders()) result.push_back(folder / "files");
    return result;
}

int FreedesktopTrash::faultAt(TrashStep step, const fs::path& target) const
{
    return m_faults ? m_faults(step, target) : 0;
}

std::optional<FreedesktopTrash::Destination> FreedesktopTrash::destinationFor(const fs::path& original,
                                                                              dev_t device) const
{
    if (deviceOf(m_homeTrash) == device) return Destination{m_homeTrash, percentEncoded(original.string())};
    // Another volume: the Trash at the top of the item's own mount, the deepest mount point above it that is on the
    // item's device. Its .trashinfo records the path below that top, so the volume may be mounted elsewhere later.
    std::error_code error;
    const fs::path resolved = fs::canonical(original.parent_path(), error) / original.filename();
    if (error) return std::nullopt;
    std::optional<fs::path> top;
    for (const fs::path& mountPoint : mountPoints(m_mountsFile)) {
        if (!isAbove(mountPoint, resolved) || (top && top->native().size() >= mountPoint.native().size())) continue;
        struct stat info {};
        if (::stat(mountPoint.c_str(), &info) == 0 && info.st_dev == device) top = mountPoint;
    }
    if (!top) return std::nullopt;
    const fs::path folder = *top / (".Trash-" + std::to_string(m_userId));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    // Never a link, nor a folder someone else made for us.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != m_userId) return std::nullopt;
    return Destination{folder, percentEncoded(resolved.lexically_relative(*top).string())};
}

std::optional<fs::path> FreedesktopTrash::moveToTrash(const fs::path& item) const
{
    std::error_code error;
    fs::path original = fs::absolute(item, error).lexically_normal();
    if (error) return std::nullopt;
    if (!original.has_filename()) original = original.parent_path();
    const std::string name = original.filename().string();
    if (name.empty() || name == "." || name == ".." || !original.has_relative_path()) return std::nullopt;
    struct stat itemInfo {};
    if (::lstat(original.c_str(), &itemInfo) != 0) return std::nullopt;
    const std::optional<Destination> destination = destinationFor(original, itemInfo.st_dev);
    if (!destination) return std::nullopt;

    const fs::path& folder = destination->folder;
    fs::create_directories(folder.parent_path(), error);
    for (const fs::path& made : {folder, folder / "files", folder / "info"}) {
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    }
    const OwnedFd files(::open((folder / "files").c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const OwnedFd info(::open((folder / "info").c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (files.get() < 0 || info.get() < 0) return std::nullopt;
    const std::string contents =
        "[Trash Info]\nPath=" + destination->infoPath + "\nDeletionDate=" + deletionDateNow() + "\n";

    // The .trashinfo is made first, exclusively, so two moves of one name never share it; the item then moves in
    // with one rename that replaces nothing. Any failure removes the .trashinfo again and leaves the item in place.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string candidate = candidateName(name, attempt);
        const std::string infoName = candidate + ".trashinfo";
        OwnedFd infoFile(
            ::openat(info.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (infoFile.get() < 0) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        const auto dropInfo = [&] { ::unlinkat(info.get(), infoName.c_str(), 0); };
        const bool written = faultAt(TrashStep::writeInfo, folder / "info" / infoName) == 0 &&
                             writeAll(infoFile.get(), contents) && infoFile.close();
        if (!written) {
            dropInfo();
            return std::nullopt;
        }
        const fs::path target = folder / "files" / candidate;
        int failure = faultAt(TrashStep::moveIn, target);
        if (failure == 0 &&
            ::renameat2(AT_FDCWD, original.c_str(), files.get(), candidate.c_str(), RENAME_NOREPLACE) != 0)
            failure = errno;
        if (failure == 0) return target;
        dropInfo();
        if (failure != EEXIST) return std::nullopt;  // EEXIST: an entry without .trashinfo holds the name
    }
    return std::nullopt;
}

bool FreedesktopTrash::restore(const fs::path& inTrash, const fs::path& original) const
{
    std::error_code ignored;
    fs::create_directories(original.parent_path(), ignored);
    if (faultAt(TrashStep::putBack, original) != 0) return false;
    // RENAME_NOREPLACE: something that appeared at the former place since the move is never overwritten.
    if (::renameat2(AT_FDCWD, inTrash.c_str(), AT_FDCWD, original.c_str(), RENAME_NOREPLACE) != 0) return false;
    fs::remove(infoFileFor(inTrash), ignored);
    return true;
}

bool FreedesktopTrash::deletePermanently(const fs::path& entry)
{
    const fs::path normal = entry.lexically_normal();
    if (!normal.has_filename() || normal.filename() == "." || normal.filename() == "..") return false;
    if (normal.parent_path().filename() != "files") return false;
    struct stat info {};
    if (::lstat(normal.c_str(), &info) != 0) return false;
    std::error_code error;
    // remove_all never enters a symbolic link: a link, here or below, goes as a link.
    fs::remove_all(normal, error);
    if (error) return false;
    std::error_code ignored;
    fs::remove(infoFileFor(normal), ignored);
    return true;
}

fs::path FreedesktopTrash::infoFileFor(const fs::path& inTrash)
{
    const fs::path normal = inTrash.lexically_normal();
    return normal.parent_path().parent_path() / "info" / (normal.filename().string() + ".trashinfo");
}

std::optional<TrashInfo> FreedesktopTrash::readTrashInfo(const fs::path& infoFile)
{
    std::ifstream in(infoFile);
    if (!in) return std::nullopt;
    bool inGroup = false;
    std::optional<std::string> path;
    std::optional<std::string> date;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inGroup = line == "[Trash Info]";
            continue;
        }
        if (!inGroup) continue;
        if (line.rfind("Path=", 0) == 0 && !path) path = line.substr(5);
        if (line.rfind("DeletionDate=", 0) == 0 && !date) date = line.substr(13);
    }
    if (!path || path->empty()) return std::nullopt;
    // The path is percent-encoded as a URL path is.
    fs::path original(percentDecoded(*path));
    if (original.is_relative()) original = infoFile.parent_path().parent_path().parent_path() / original;
    TrashInfo info{.originalPath = original.lexically_normal()};
    if (date) {
        // Local time, without a zone, as the freedesktop format writes it.
        const QDateTime when = QDateTime::fromString(QString::fromStdString(*date), Qt::ISODate);
        if (when.isValid()) info.deletionDate = Date::fromUnix(static_cast<double>(when.toSecsSinceEpoch()));
    }
    return info;
}
