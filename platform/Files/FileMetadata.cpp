#include "Files/FileMetadata.h"

#include "Files/FileContentType.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
Date dateOf(const timespec& time)
{
    return Date::fromUnix(static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9);
}

FileMetadata describe(const struct stat& info)
{
    return FileMetadata{
        .isDirectory = S_ISDIR(info.st_mode),
        .isRegularFile = S_ISREG(info.st_mode),
        .isSymbolicLink = S_ISLNK(info.st_mode),
        .isSpecial = S_ISSOCK(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode),
        .allocatedBytes = static_cast<std::int64_t>(info.st_blocks) * 512,  // st_blocks counts 512-byte units
        .logicalBytes = static_cast<std::int64_t>(info.st_size),
        .identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)},
        .linkCount = static_cast<std::uint64_t>(info.st_nlink),
        .ownerId = static_cast<std::uint32_t>(info.st_uid),
        .modified = dateOf(info.st_mtim),
        .accessed = dateOf(info.st_atim),
    };
}
}  // namespace

std::optional<FileMetadata> readFileMetadata(const std::filesystem::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return describe(info);
}

bool isHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool isPackage(std::string_view name, const FileMetadata& metadata)
{
    return metadata.isDirectory && FileContentType::isPackageFolderName(name);
}

QString contentTypeOf(std::string_view name, const FileMetadata& metadata)
{
    return metadata.isDirectory ? FileContentType::forFolderName(name) : FileContentType::forFileName(name);
}

namespace {

// The folder opened for reading its entries, never through a link; the descriptor belongs to the listing.
DIR* openListing(const std::filesystem::path& folder, int& error)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    DIR* listing = ::fdopendir(fd);
    if (listing == nullptr) {
        error = errno;
        ::close(fd);
    }
    return listing;
}

}  // namespace

int readFolderEntriesOrErrno(const std::filesystem::path& folder, std::vector<FolderEntry>& entries)
{
    entries.clear();
    int error = 0;
    DIR* listing = openListing(folder, error);
    if (listing == nullptr) return error;
    const int fd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            entries.push_back(FolderEntry{std::string(name), describe(info)});
        else
            entries.push_back(FolderEntry{std::string(name), std::nullopt});
    }
    ::closedir(listing);  // closes fd too
    return 0;
}

bool readFolderEntries(const std::filesystem::path& folder, std::vector<FolderEntry>& entries)
{
    return readFolderEntriesOrErrno(folder, entries) == 0;
}

int readFolderEntriesInParallelOrErrno(const std::filesystem::path& folder, std::vector<FolderEntry>& entries)
{
    entries.clear();
    int error = 0;
    DIR* listing = openListing(folder, error);
    if (listing == nullptr) return error;
    const int fd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") entries.push_back(FolderEntry{std::string(name), std::nullopt});
    }
    // Below a few thousand entries a thread costs more than it saves.
    constexpr std::size_t kEntriesPerThread = 4'096;
    const std::size_t threads = std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u),
                                                      entries.size() / kEntriesPerThread);
    const auto describeRange = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            struct stat info {};
            if (::fstatat(fd, entries[i].name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                entries[i].metadata = describe(info);
        }
    };
    if (threads <= 1) {
        describeRange(0, entries.size());
    } else {
        std::vector<std::thread> helpers;
        const std::size_t share = (entries.size() + threads - 1) / threads;
        for (std::size_t t = 1; t < threads; ++t)
            helpers.emplace_back(describeRange, t * share, std::min(entries.size(), (t + 1) * share));
        describeRange(0, share);
        for (std::thread& helper : helpers) helper.join();
    }
    ::closedir(listing);  // closes fd too
    return 0;
}

namespace {
constexpr std::size_t kDirectoryBufferBytes = 64 * 1024;

// Describes one entry relative to its open folder with statx, asking only for what a measure reads; the device
// number is rebuilt the way stat(2) gives it, so identities match readFileMetadata()'s.
bool describeForSize(int folder, const char* name, FolderSizeEntry& entry)
{
    struct statx info {};
    const unsigned int mask = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO | STATX_BLOCKS | STATX_SIZE;
    if (::statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC, mask, &info) != 0)
        return false;
    entry.isDescribed = true;
    entry.isDirectory = S_ISDIR(info.stx_mode);
    if (entry.isDirectory) return true;
    entry.isRegularFile = S_ISREG(info.stx_mode);
    entry.logicalBytes = static_cast<std::int64_t>(info.stx_size);
    entry.linkCount = info.stx_nlink;
    entry.identity = {static_cast<std::uint64_t>(makedev(info.stx_dev_major, info.stx_dev_minor)), info.stx_ino};
    entry.allocatedBytes = static_cast<std::int64_t>(info.stx_blocks) * 512;  // 512-byte units, as st_blocks
    return true;
}
}  // namespace

FolderSizeReader::FolderSizeReader() : m_buffer(std::make_unique<char[]>(kDirectoryBufferBytes)) {}

FolderSizeReader::~FolderSizeReader() = default;

bool FolderSizeReader::read(const char* folder)
{
    m_entries.clear();
    m_names.clear();
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    for (;;) {
        const ssize_t got = ::getdents64(fd, m_buffer.get(), kDirectoryBufferBytes);
        if (got <= 0) break;  // the end, or a read error: what was listed so far stands, as with readdir
        for (ssize_t at = 0; at < got;) {
            const auto* raw = reinterpret_cast<const dirent64*>(m_buffer.get() + at);
            at += raw->d_reclen;
            const std::string_view name(raw->d_name);
            if (name == "." || name == "..") continue;
            FolderSizeEntry entry{.nameOffset = static_cast<std::uint32_t>(m_names.size()),
                                  .nameLength = static_cast<std::uint32_t>(name.size())};
            m_names.append(name);
            if (raw->d_type == DT_DIR) {
                entry.isDescribed = true;
                entry.isDirectory = true;
            } else {
                describeForSize(fd, raw->d_name, entry);
            }
            m_entries.push_back(entry);
        }
    }
    ::close(fd);
    return true;
}
