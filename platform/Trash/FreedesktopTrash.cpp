#include "Trash/FreedesktopTrash.h"

#include "Files/FileContents.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <deque>
#include <fstream>
#include <sstream>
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
    // time() reads the kernel's coarse clock, a tick behind the one every other date here comes from: just after a
    // second turned, it still gave the second before.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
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

// Where the Path of a .trashinfo starts from: the volume's top for TOP/.Trash-UID and TOP/.Trash/UID, which an
// absolute Path must stay below too; the folder holding the home Trash ($XDG_DATA_HOME) otherwise.
struct InfoTop {
    fs::path folder;
    bool volume;
};

InfoTop infoTopOf(const fs::path& infoFile)
{
    std::error_code error;
    const fs::path trash = fs::absolute(infoFile, error).lexically_normal().parent_path().parent_path();
    if (trash.filename().string().rfind(".Trash-", 0) == 0) return {trash.parent_path(), true};
    if (trash.parent_path().filename() == ".Trash") return {trash.parent_path().parent_path(), true};
    return {trash.parent_path(), false};
}

// A descriptor closed on every way out of the scope.
class OwnedFd {
public:
    explicit OwnedFd(int fd = -1) : m_fd(fd) {}
    ~OwnedFd()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    OwnedFd(OwnedFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    OwnedFd& operator=(OwnedFd&& other) noexcept
    {
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }
    // Closes now, to learn whether the last writes reached the disk.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// A folder opened as itself: never through a link at its last component.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The names in the folder open at `fd`, or nullopt when it cannot be read.
std::optional<std::vector<std::string>> namesIn(int fd)
{
    // A descriptor of its own, so the caller's is neither moved along nor closed.
    const int own = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return std::nullopt;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return std::nullopt;
    }
    std::vector<std::string> names;
    int failure = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            failure = errno;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    if (failure != 0) {
        errno = failure;
        return std::nullopt;
    }
    return names;
}

// Removes `name` of the folder open at `parent` with everything below it: links go as links, no other file system
// is entered, and nothing outside that entry's own tree is touched. One descriptor is held whatever the depth: a
// folder is left through "..", which must be the very folder it was entered from, else the removal stops. False
// when anything stays.
bool removeTree(int parent, const std::string& name)
{
    struct stat top {};
    if (::fstatat(parent, name.c_str(), &top, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISDIR(top.st_mode)) return ::unlinkat(parent, name.c_str(), 0) == 0;
    struct Level {
        struct stat identity;
        std::string name;                  // in the level above
        std::vector<std::string> pending;  // entries still to remove
        bool kept = false;                 // something of it stays
    };
    std::vector<Level> levels(1);
    if (::fstat(parent, &levels[0].identity) != 0) return false;
    levels[0].pending = {name};
    const dev_t device = levels[0].identity.st_dev;
    OwnedFd current(::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (current.get() < 0) return false;
    for (;;) {
        if (!levels.back().pending.empty()) {
            const std::string child = std::move(levels.back().pending.back());
            levels.back().pending.pop_back();
            struct stat info {};
            if (::fstatat(current.get(), child.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT) levels.back().kept = true;  // gone meanwhile: nothing left to remove
                continue;
            }
            if (!S_ISDIR(info.st_mode)) {
                if (::unlinkat(current.get(), child.c_str(), 0) != 0 && errno != ENOENT) levels.back().kept = true;
                continue;
            }
            OwnedFd below(info.st_dev == device ? ::openat(current.get(), child.c_str(), kFolderFlags) : -1);
            struct stat opened {};
            std::optional<std::vector<std::string>> names;
            if (below.get() >= 0 && ::fstat(below.get(), &opened) == 0 && sameFile(opened, info))
                names = namesIn(below.get());
            if (!names) {
                levels.back().kept = true;  // another file system, swapped meanwhile, or unreadable: left alone
                continue;
            }
            current = std::move(below);
            levels.push_back(Level{.identity = opened, .name = child, .pending = std::move(*names)});
            continue;
        }
        if (levels.size() == 1) return !levels[0].kept;
        const Level done = std::move(levels.back());
        levels.pop_back();
        OwnedFd up(::openat(current.get(), "..", kFolderFlags));
        struct stat upInfo {};
        if (up.get() < 0 || ::fstat(up.get(), &upInfo) != 0 || !sameFile(upInfo, levels.back().identity))
            return false;  // the tree was moved meanwhile: whatever ".." is now is not ours to touch
        current = std::move(up);
        if (done.kept || (::unlinkat(current.get(), done.name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT))
            levels.back().kept = true;
    }
}

// A folder reached along a path, and the real path it was reached at.
struct WalkedFolder {
    OwnedFd fd;
    fs::path real;
};

// Opens the folder at `path` (absolute) one component at a time from the root, making missing ones when `create`. A
// link on the way is followed only when it, and the folder holding it, belong to root or `user`: nobody else can
// have put it there or swapped it in, so a folder replaced by someone else's link since it was seen fails the walk
// instead of leading elsewhere.
std::optional<WalkedFolder> openFolderAlong(const fs::path& path, uid_t user, bool create = false)
{
    if (!path.is_absolute()) return std::nullopt;
    WalkedFolder walked{OwnedFd(::open("/", kFolderFlags)), fs::path("/")};
    if (walked.fd.get() < 0) return std::nullopt;
    std::deque<std::string> pending;
    for (const fs::path& part : path.relative_path()) pending.push_back(part.string());
    const auto trusted = [user](uid_t owner) { return owner == 0 || owner == user; };
    int links = 0;
    while (!pending.empty()) {
        const std::string part = std::move(pending.front());
        pending.pop_front();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            walked.fd.reset(::openat(walked.fd.get(), "..", kFolderFlags));
            if (walked.fd.get() < 0) return std::nullopt;
            walked.real = walked.real.parent_path();
            continue;
        }
        int next = ::openat(walked.fd.get(), part.c_str(), kFolderFlags);
        if (next < 0 && errno == ENOENT && create &&
            (::mkdirat(walked.fd.get(), part.c_str(), 0777) == 0 || errno == EEXIST))
            next = ::openat(walked.fd.get(), part.c_str(), kFolderFlags);
        if (next >= 0) {
            walked.fd.reset(next);
            walked.real /= part;
            continue;
        }
        if (errno != ELOOP && errno != ENOTDIR) return std::nullopt;
        // Perhaps a link: judged and read through one descriptor of the link itself, so it cannot change between.
        const OwnedFd link(::openat(walked.fd.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat linkInfo {
        }, folderInfo{};
        if (link.get() < 0 || ::fstat(link.get(), &linkInfo) != 0 || !S_ISLNK(linkInfo.st_mode) ||
            ::fstat(walked.fd.get(), &folderInfo) != 0 || !trusted(linkInfo.st_uid) || !trusted(folderInfo.st_uid) ||
            ++links > 40)
            return std::nullopt;
        std::string target(4096, '\0');
        const ssize_t length = ::readlinkat(link.get(), "", target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
        target.resize(static_cast<std::size_t>(length));
        const fs::path targetPath(target);
        if (targetPath.is_absolute()) {
            walked.fd.reset(::open("/", kFolderFlags));
            walked.real = "/";
            if (walked.fd.get() < 0) return std::nullopt;
        }
        std::vector<std::string> parts;
        for (const fs::path& component : targetPath.relative_path()) parts.push_back(component.string());
        pending.insert(pending.begin(), parts.begin(), parts.end());
    }
    return walked;
}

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
}  // namespace

// A Trash folder open after its checks; `files` and `info` are -1 when absent, `filesError` is why a `files/` that
// is there could not be opened (0 when it could, or is absent).
struct FreedesktopTrash::Opened {
    OwnedFd folder;
    OwnedFd files;
    OwnedFd info;
    int filesError = 0;
};

FreedesktopTrash::FreedesktopTrash(fs::path homeTrash, fs::path mountsFile, uid_t userId, TrashFaults faults)
    : m_homeTrash(std::move(homeTrash)), m_mountsFile(std::move(mountsFile)), m_userId(userId),
      m_faults(std::move(faults))
{}

FreedesktopTrash FreedesktopTrash::forUser()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return FreedesktopTrash(fs::path(data.toStdString()) / "Trash", "/proc/self/mounts", ::getuid());
}

std::vector<FreedesktopTrash::Candidate> FreedesktopTrash::candidates() const
{
    std::vector<Candidate> result = {{m_homeTrash, Kind::home}};
    const std::string uid = std::to_string(m_userId);
    for (const fs::path& mountPoint : mountPoints(m_mountsFile)) {
        for (Candidate candidate : {Candidate{mountPoint / ".Trash" / uid, Kind::shared},
                                    Candidate{mountPoint / (".Trash-" + uid), Kind::perUser}}) {
            const auto same = [&](const Candidate& known) { return known.folder == candidate.folder; };
            if (std::none_of(result.begin(), result.end(), same)) result.push_back(std::move(candidate));
        }
    }
    return result;
}

std::optional<FreedesktopTrash::Opened> FreedesktopTrash::open(const Candidate& candidate, bool create) const
{
    const fs::path& path = candidate.folder;
    Opened opened;
    struct stat info {};
    switch (candidate.kind) {
    case Kind::home: {
        if (create) {
            std::error_code ignored;
            fs::create_directories(path.parent_path(), ignored);
            ::mkdir(path.c_str(), 0700);
        }
        opened.folder.reset(::open(path.c_str(), kFolderFlags));
        if (opened.folder.get() < 0) return std::nullopt;
        break;
    }
    case Kind::perUser:
        if (create) ::mkdir(path.c_str(), 0700);
        opened.folder.reset(::open(path.c_str(), kFolderFlags));
        // Never a link, nor a folder someone else made for this user.
        if (opened.folder.get() < 0 || ::fstat(opened.folder.get(), &info) != 0 || info.st_uid != m_userId)
            return std::nullopt;
        break;
    case Kind::shared: {
        // The volume's shared `.Trash` counts only as a real folder with the sticky bit, so that nobody but its
        // owner can rename or remove the user's folder in it.
        const OwnedFd shared(::open(path.parent_path().c_str(), kFolderFlags));
        if (shared.get() < 0 || ::fstat(shared.get(), &info) != 0 || (info.st_mode & S_ISVTX) == 0) return std::nullopt;
        const std::string name = path.filename().string();
        if (create) ::mkdirat(shared.get(), name.c_str(), 0700);
        opened.folder.reset(::openat(shared.get(), name.c_str(), kFolderFlags));
        if (opened.folder.get() < 0 || ::fstat(opened.folder.get(), &info) != 0 || info.st_uid != m_userId)
            return std::nullopt;
        break;
    }
    }
    for (auto [name, fd] : {std::pair{"files", &opened.files}, std::pair{"info", &opened.info}}) {
        if (create) ::mkdirat(opened.folder.get(), name, 0700);
        fd->reset(::openat(opened.folder.get(), name, kFolderFlags));
        if (fd->get() >= 0 || errno == ENOENT) continue;
        // A link or something else than a folder: this is no Trash to use.
        if (errno == ELOOP || errno == ENOTDIR) return std::nullopt;
        if (fd == &opened.files) opened.filesError = errno;
    }
    if (create && (opened.files.get() < 0 || opened.info.get() < 0)) return std::nullopt;
    return opened;
}

std::optional<std::pair<FreedesktopTrash::Candidate, fs::path>> FreedesktopTrash::placeOf(const fs::path& entry) const
{
    // The home Trash first, without reading the mount table: a put-back of many items reads it for none.
    if (isAbove(m_homeTrash / "files", entry))
        return std::pair{Candidate{m_homeTrash, Kind::home}, entry.lexically_relative(m_homeTrash / "files")};
    for (const Candidate& candidate : candidates()) {
        const fs::path files = candidate.folder / "files";
        if (isAbove(files, entry)) return std::pair{candidate, entry.lexically_relative(files)};
    }
    return std::nullopt;
}

std::vector<fs::path> FreedesktopTrash::folders() const
{
    std::vector<fs::path> result;
    for (const Candidate& candidate : candidates()) {
        struct stat info {};
        const bool missingHome =
            candidate.kind == Kind::home && ::lstat(candidate.folder.c_str(), &info) != 0 && errno == ENOENT;
        if (missingHome || open(candidate, false)) result.push_back(candidate.folder);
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
    if (deviceOf(m_homeTrash) == device)
        return Destination{{m_homeTrash, Kind::home}, percentEncoded(original.string())};
    // Another volume: the Trash at the top of the item's own mount, the deepest mount point above it that is on the
    // item's device. Its .trashinfo records the path below that top, so the volume may be mounted elsewhere later.
    std::optional<fs::path> top;
    for (const fs::path& mountPoint : mountPoints(m_mountsFile)) {
        if (!isAbove(mountPoint, original) || (top && top->native().size() >= mountPoint.native().size())) continue;
        struct stat info {};
        if (::stat(mountPoint.c_str(), &info) == 0 && info.st_dev == device) top = mountPoint;
    }
    if (!top) return std::nullopt;
    return Destination{{*top / (".Trash-" + std::to_string(m_userId)), Kind::perUser},
                       percentEncoded(original.lexically_relative(*top).string())};
}

std::optional<fs::path> FreedesktopTrash::moveToTrash(const fs::path& item, std::optional<FileIdentity> seen) const
{
    std::error_code error;
    fs::path given = fs::absolute(item, error).lexically_normal();
    if (error) return std::nullopt;
    if (!given.has_filename()) given = given.parent_path();
    const std::string name = given.filename().string();
    if (name.empty() || name == "." || name == ".." || !given.has_relative_path()) return std::nullopt;
    // What moves is what the item's folder, reached safely, holds under its name; it is recorded where it really is.
    const std::optional<WalkedFolder> parent = openFolderAlong(given.parent_path(), m_userId);
    if (!parent) return std::nullopt;
    const fs::path original = parent->real / name;
    struct stat itemInfo {};
    if (::fstatat(parent->fd.get(), name.c_str(), &itemInfo, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    // The rename below works from the folder just opened: what was judged here is what moves.
    if (seen && (itemInfo.st_dev != seen->device || itemInfo.st_ino != seen->inode)) {
        errno = ENOENT;  // what was seen is no longer there
        return std::nullopt;
    }
    const std::optional<Destination> destination = destinationFor(original, itemInfo.st_dev);
    if (!destination) return std::nullopt;
    const std::optional<Opened> trash = open(destination->folder, true);
    if (!trash) return std::nullopt;

    const fs::path& folder = destination->folder.folder;
    const int files = trash->files.get();
    const int info = trash->info.get();
    const std::string contents =
        "[Trash Info]\nPath=" + destination->infoPath + "\nDeletionDate=" + deletionDateNow() + "\n";

    // The .trashinfo is made first, exclusively, so two moves of one name never share it; the item then moves in
    // with one rename that replaces nothing. Any failure removes the .trashinfo again and leaves the item in place.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string candidate = candidateName(name, attempt);
        const std::string infoName = candidate + ".trashinfo";
        OwnedFd infoFile(::openat(info, infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (infoFile.get() < 0) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        const auto dropInfo = [&] { ::unlinkat(info, infoName.c_str(), 0); };
        const bool written = faultAt(TrashStep::writeInfo, folder / "info" / infoName) == 0 &&
                             writeAll(infoFile.get(), contents) && infoFile.close();
        if (!written) {
            dropInfo();
            return std::nullopt;
        }
        const fs::path target = folder / "files" / candidate;
        int failure = faultAt(TrashStep::moveIn, target);
        if (failure == 0 &&
            ::renameat2(parent->fd.get(), name.c_str(), files, candidate.c_str(), RENAME_NOREPLACE) != 0)
            failure = errno;
        if (failure == 0) return target;
        dropInfo();
        if (failure != EEXIST) return std::nullopt;  // EEXIST: an entry without .trashinfo holds the name
    }
    return std::nullopt;
}

bool FreedesktopTrash::restore(const fs::path& inTrash, const fs::path& original) const
{
    const auto place = placeOf(inTrash.lexically_normal());
    if (!place || place->second.has_parent_path()) return false;
    const std::optional<Opened> trash = open(place->first, false);
    if (!trash || trash->files.get() < 0) return false;
    const std::string name = place->second.string();

    std::error_code error;
    const fs::path target = fs::absolute(original, error).lexically_normal();
    if (error || !target.has_filename()) return false;
    const std::optional<WalkedFolder> parent = openFolderAlong(target.parent_path(), m_userId, true);
    if (!parent) return false;
    if (faultAt(TrashStep::putBack, original) != 0) return false;
    // RENAME_NOREPLACE: something that appeared at the former place since the move is never overwritten.
    if (::renameat2(trash->files.get(), name.c_str(), parent->fd.get(), target.filename().c_str(), RENAME_NOREPLACE) !=
        0)
        return false;
    if (trash->info.get() >= 0) ::unlinkat(trash->info.get(), (name + ".trashinfo").c_str(), 0);
    return true;
}

bool FreedesktopTrash::deletePermanently(const fs::path& entry) const
{
    fs::path normal = entry.lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();
    const auto place = placeOf(normal);
    if (!place) return false;
    std::vector<std::string> parts;
    for (const fs::path& part : place->second) parts.push_back(part.string());
    if (parts.empty() || std::any_of(parts.begin(), parts.end(), [](const std::string& part) {
            return part.empty() || part == "." || part == "..";
        }))
        return false;
    const std::optional<Opened> trash = open(place->first, false);
    if (!trash || trash->files.get() < 0) return false;
    // Down from `files/`, never through a link: a trashed link is an entry, not a way elsewhere.
    OwnedFd folder(::openat(trash->files.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (std::size_t i = 0; i + 1 < parts.size() && folder.get() >= 0; ++i)
        folder.reset(::openat(folder.get(), parts[i].c_str(), kFolderFlags));
    if (folder.get() < 0) return false;
    if (!removeTree(folder.get(), parts.back())) return false;
    if (parts.size() == 1 && trash->info.get() >= 0)
        ::unlinkat(trash->info.get(), (parts.back() + ".trashinfo").c_str(), 0);
    return true;
}

std::error_code FreedesktopTrash::emptyTrash() const
{
    for (const Candidate& candidate : candidates()) {
        const std::optional<Opened> trash = open(candidate, false);
        if (!trash) continue;  // absent, or not a Trash the checks accept
        if (trash->filesError != 0) return {trash->filesError, std::generic_category()};
        if (trash->files.get() < 0) continue;
        const std::optional<std::vector<std::string>> names = namesIn(trash->files.get());
        if (!names) return {errno, std::generic_category()};
        for (const std::string& name : *names) {
            // One that resists stays, with its .trashinfo.
            if (removeTree(trash->files.get(), name) && trash->info.get() >= 0)
                ::unlinkat(trash->info.get(), (name + ".trashinfo").c_str(), 0);
        }
    }
    return {};
}

fs::path FreedesktopTrash::infoFileFor(const fs::path& inTrash)
{
    const fs::path normal = inTrash.lexically_normal();
    return normal.parent_path().parent_path() / "info" / (normal.filename().string() + ".trashinfo");
}

std::optional<TrashInfo> FreedesktopTrash::readTrashInfo(const fs::path& infoFile)
{
    // A volume's Trash is anyone's to fill: only a plain file of a sensible size is read, never a link.
    const std::optional<std::string> text =
        smallFileBytes(infoFile, kMaxTrashInfoBytes, SmallFileLinks::foldersOfUserOrRoot);
    if (!text) return std::nullopt;
    bool inGroup = false;
    std::optional<std::string> path;
    std::optional<std::string> date;
    std::istringstream in(*text);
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
    // The path is percent-encoded as a URL path is. Whoever filled a volume's Trash may have written any bytes: the
    // path is read only when it can name nothing but a place below its top folder.
    const std::string decoded = percentDecoded(*path);
    if (decoded.find('\0') != std::string::npos) return std::nullopt;
    fs::path original(decoded);
    for (const fs::path& part : original)
        if (part == "..") return std::nullopt;
    const InfoTop top = infoTopOf(infoFile);
    const bool relative = original.is_relative();
    if (relative) original = top.folder / original;
    original = original.lexically_normal();
    if (!original.has_filename()) original = original.parent_path();  // "dir/" names dir
    if (!isAbove((relative || top.volume) ? top.folder : fs::path("/"), original)) return std::nullopt;
    TrashInfo info{.originalPath = original};
    if (date) {
        // Local time, without a zone, as the freedesktop format writes it.
        const QDateTime when = QDateTime::fromString(QString::fromStdString(*date), Qt::ISODate);
        if (when.isValid()) info.deletionDate = Date::fromUnix(static_cast<double>(when.toSecsSinceEpoch()));
    }
    return info;
}
