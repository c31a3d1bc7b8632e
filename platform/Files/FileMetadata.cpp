/*
 * Turns what the system says about files into plain records, for one path, for a whole folder's
 * entries, or for measuring sizes. Folder entries are looked up by name relative to the folder's
 * open descriptor, and a symbolic link is described as itself rather than as its target. The plain
 * listing describes entries one by one, while the parallel one lets helper threads describe
 * batches as the listing goes on. FolderSizeReader splits the work into steps: list() first, then
 * describe() and openFolder() while its descriptor is still open, then close().
 */
#include "Files/FileMetadata.h"

#include "Files/FileContentType.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
Date dateOf(const timespec& time)
{
    // A double near 1.7e9 seconds has steps of about 0.24 microseconds, so times only a few
    // nanoseconds apart can come out equal.
    return Date::fromUnix(static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9);
}

FileMetadata describe(const struct stat& info)
{
    // The two sizes can differ widely: a sparse file with an st_size of 1,073,741,824 and 8 blocks
    // has that many logical bytes but 4,096 allocated ones.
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
    // A link whose target is gone still gets metadata here, since the link itself is what lstat
    // describes.
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return describe(info);
}

bool isHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool isPackage(std::string_view name, const FileMetadata& metadata)
{
    // Metadata read by this code marks a link as no directory, so a link named "Foo.app" is not a
    // package even when it leads to one.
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
    // O_NOFOLLOW concerns the last component alone; links among the parent folders are still
    // followed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    DIR* listing = ::fdopendir(fd);
    if (listing == nullptr) {
        // Taken before close(), which may overwrite errno.
        error = errno;
        ::close(fd);
    }
    return listing;
}

}  // namespace

int readFolderEntriesOrErrno(const std::filesystem::path& folder, std::vector<FolderEntry>& entries)
{
    // Cleared before the open, so a failure leaves an empty list and not the previous folder's
    // entries.
    entries.clear();
    int error = 0;
    DIR* listing = openListing(folder, error);
    if (listing == nullptr) return error;
    const int fd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        struct stat info {};
        // An entry deleted between readdir and this call is still listed, by name and without
        // metadata.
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

// Gives the entries in listing order whichever thread described them. With 10,000 entries the
// batches hold 4,096, 4,096 and 1,808; the first two handovers may each start a helper, and the
// calling thread joins in after the last.
int readFolderEntriesInParallelOrErrno(const std::filesystem::path& folder, std::vector<FolderEntry>& entries)
{
    entries.clear();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;

    // Names are read in batches; each full batch is described by a helper while the next one is read, so the
    // listing and the descriptions overlap. Below one batch a thread costs more than it saves.
    constexpr std::size_t kBatchEntries = 4'096;
    constexpr std::size_t kListingBufferBytes = 64 * 1024;
    // hardware_concurrency() may answer 0 when it cannot tell; the clamp makes that 1, which means
    // no helpers. The limit counts the calling thread, so 8 allows seven helpers.
    const std::size_t maxThreads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // Threads can share the descriptor because fstatat only anchors a lookup on it and leaves
    // alone the position getdents64 advances.
    const auto describeBatch = [fd](std::vector<FolderEntry>& batch) {
        for (FolderEntry& entry : batch) {
            struct stat info {};
            if (::fstatat(fd, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) entry.metadata = describe(info);
        }
    };

    // Held by pointer because the queue and the helpers keep batch addresses, which must survive
    // this vector growing.
    std::vector<std::unique_ptr<std::vector<FolderEntry>>> batches;  // in listing order; only this thread resizes it
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::vector<FolderEntry>*> waiting;  // full batches not described yet
    bool listing = true;
    std::vector<std::thread> helpers;
    const auto work = [&] {
        for (;;) {
            std::vector<FolderEntry>* batch = nullptr;
            {
                std::unique_lock lock(mutex);
                // A worker leaves only when the queue is empty and the listing has ended, so no
                // batch handed over is left behind.
                wake.wait(lock, [&] { return !waiting.empty() || !listing; });
                if (waiting.empty()) return;
                batch = waiting.front();
                waiting.pop_front();
            }
            // Done outside the lock: a batch taken from the queue belongs to one worker, and the
            // listing thread does not touch it again until the helpers are joined.
            describeBatch(*batch);
        }
    };
    const auto handOver = [&](bool moreToCome) {
        {
            const std::scoped_lock lock(mutex);
            waiting.push_back(batches.back().get());
        }
        wake.notify_one();
        if (moreToCome && helpers.size() + 1 < maxThreads) helpers.emplace_back(work);
    };

    const auto buffer = std::make_unique<char[]>(kListingBufferBytes);
    batches.push_back(std::make_unique<std::vector<FolderEntry>>());
    batches.back()->reserve(kBatchEntries);
    for (;;) {
        const ssize_t got = ::getdents64(fd, buffer.get(), kListingBufferBytes);
        if (got <= 0) break;  // the end, or a read error: what was listed so far stands, as with readdir
        for (ssize_t at = 0; at < got;) {
            const auto* raw = reinterpret_cast<const dirent64*>(buffer.get() + at);
            // Records vary in length, so the step comes from the record itself, and it is taken
            // before the skip of "." and "..", which would otherwise loop forever.
            at += raw->d_reclen;
            const std::string_view name(raw->d_name);
            if (name == "." || name == "..") continue;
            // A full batch is handed over only when one more entry turns up, so a folder of
            // exactly 4,096 entries starts no helper.
            if (batches.back()->size() == kBatchEntries) {
                handOver(true);
                batches.push_back(std::make_unique<std::vector<FolderEntry>>());
                batches.back()->reserve(kBatchEntries);
            }
            batches.back()->push_back(FolderEntry{std::string(name), std::nullopt});
        }
    }
    // The last batch, and any left waiting, are described here too.
    handOver(false);
    {
        const std::scoped_lock lock(mutex);
        // Changed under the mutex so that a helper between testing its condition and falling
        // asleep cannot miss the wake-up.
        listing = false;
    }
    wake.notify_all();
    work();
    // work() returns once the queue is empty, though helpers may still be describing their last
    // batch; the descriptor and the batches must wait for them.
    for (std::thread& helper : helpers) helper.join();
    ::close(fd);

    std::size_t count = 0;
    for (const auto& batch : batches) count += batch->size();
    entries.reserve(count);
    for (const auto& batch : batches) std::move(batch->begin(), batch->end(), std::back_inserter(entries));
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
    // AT_STATX_DONT_SYNC accepts cached attributes, which a network file system may have slightly
    // out of date, and AT_NO_AUTOMOUNT keeps a measure from mounting anything.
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

FolderSizeReader::~FolderSizeReader() { close(); }

// The source is left with -1, so the descriptor is closed once, and without a buffer, which list()
// makes anew if that reader is used again.
FolderSizeReader::FolderSizeReader(FolderSizeReader&& other) noexcept
    : m_buffer(std::move(other.m_buffer)), m_entries(std::move(other.m_entries)), m_names(std::move(other.m_names)),
      m_identity(other.m_identity), m_fd(std::exchange(other.m_fd, -1))
{}

FolderSizeReader& FolderSizeReader::operator=(FolderSizeReader&& other) noexcept
{
    if (this == &other) return *this;
    close();
    m_buffer = std::move(other.m_buffer);
    m_entries = std::move(other.m_entries);
    m_names = std::move(other.m_names);
    m_identity = other.m_identity;
    m_fd = std::exchange(other.m_fd, -1);
    return *this;
}

// The entries and names remain afterwards, but the descriptor is closed, so openFolder() then
// gives -1.
bool FolderSizeReader::read(const char* folder, bool identify)
{
    if (!list(folder, identify)) return false;
    describe(0, m_entries.size());
    close();
    return true;
}

bool FolderSizeReader::list(const char* folder, bool identify)
{
    close();
    // A failed open passes -1 on, and the overload still clears the former folder's entries before
    // it returns false.
    return list(::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), identify);
}

// The entry must come from this reader's current listing, as its offset points into m_names. The
// descriptor returned is the caller's, who can hand it to list().
int FolderSizeReader::openFolder(const FolderSizeEntry& entry) const
{
    if (m_fd < 0) return -1;
    return ::openat(m_fd, m_names.data() + entry.nameOffset, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Takes over `fd`: closed here when identifying fails, otherwise kept for describe() and
// openFolder() until close().
bool FolderSizeReader::list(int fd, bool identify)
{
    close();
    m_entries.clear();
    m_names.clear();
    m_identity = {};
    if (!m_buffer) m_buffer = std::make_unique<char[]>(kDirectoryBufferBytes);  // moved from
    if (fd < 0) return false;
    if (identify) {
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            ::close(fd);
            return false;
        }
        m_identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    }
    for (;;) {
        const ssize_t got = ::getdents64(fd, m_buffer.get(), kDirectoryBufferBytes);
        if (got <= 0) break;  // the end, or a read error: what was listed so far stands, as with readdir
        for (ssize_t at = 0; at < got;) {
            const auto* raw = reinterpret_cast<const dirent64*>(m_buffer.get() + at);
            at += raw->d_reclen;
            const std::string_view name(raw->d_name);
            if (name == "." || name == "..") continue;
            // An offset stays right when m_names reallocates, where a pointer would not. The names
            // "ab" and "cde" get offsets 0 and 3, the terminator included.
            FolderSizeEntry entry{.nameOffset = static_cast<std::uint32_t>(m_names.size()),
                                  .nameLength = static_cast<std::uint32_t>(name.size())};
            m_names.append(name);
            m_names.push_back('\0');
            // A folder needs no statx when the listing already gives its type; a file system that
            // reports no type leaves that to describe().
            if (raw->d_type == DT_DIR) {
                entry.isDescribed = true;
                entry.isDirectory = true;
            }
            m_entries.push_back(entry);
        }
    }
    m_fd = fd;
    return true;
}

// Covers `from` up to but not including `to`, which must not exceed the number of entries, and
// needs the listing's descriptor still open.
void FolderSizeReader::describe(std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        FolderSizeEntry& entry = m_entries[i];
        if (!entry.isDirectory) describeForSize(m_fd, m_names.data() + entry.nameOffset, entry);
    }
}

void FolderSizeReader::close()
{
    // The member becomes -1 as the descriptor is closed, so calling this again, or destroying the
    // reader later, does nothing more.
    if (m_fd >= 0) ::close(std::exchange(m_fd, -1));
}
