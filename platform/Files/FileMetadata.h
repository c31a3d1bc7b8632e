#pragma once
// What the storage code knows of one file without opening it, read with lstat: a symbolic link is described
// itself, never the file it points to. Sizes are bytes; "allocated" is what the file occupies on disk
// (st_blocks × 512: less than the logical size for a sparse file, more for a small file in a large block).

#include "Date.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Shared by every hard link to one file, and by nothing else on a running system.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

template <> struct std::hash<FileIdentity> {
    std::size_t operator()(const FileIdentity& id) const noexcept
    {
        std::uint64_t h = id.inode * 0x9E3779B97F4A7C15ull ^ (id.device + 0x7F4A7C159E3779B9ull);
        h ^= h >> 31;
        return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull);
    }
};

struct FileMetadata {
    bool isDirectory = false;  // a folder itself; a link to a folder is not one
    bool isRegularFile = false;
    bool isSymbolicLink = false;
    bool isSpecial = false;  // a socket, FIFO or device: nothing to read or move as a file
    std::int64_t allocatedBytes = 0;
    std::int64_t logicalBytes = 0;
    FileIdentity identity;
    std::uint64_t linkCount = 0;  // names this file has (hard links)
    std::uint32_t ownerId = 0;    // uid of its owner
    Date modified;
    Date accessed;
};

// nullopt when the entry cannot be described (missing, or a folder on the way cannot be searched).
std::optional<FileMetadata> readFileMetadata(const std::filesystem::path& path);

// Names starting with "." are hidden, as file managers show them.
bool isHiddenName(std::string_view name);

// A folder whose extension is in the package table of FileContentType.h.
bool isPackage(std::string_view name, const FileMetadata& metadata);

// The content type by name (FileContentType): a package or folder type for a folder, the extension's type for
// anything else (a symbolic link included).
QString contentTypeOf(std::string_view name, const FileMetadata& metadata);

struct FolderEntry {
    std::string name;
    std::optional<FileMetadata> metadata;  // nullopt when the entry could not be described
};

// Every entry of one folder ("." and ".." aside), in the order the file system lists them, each described.
// False, with `entries` empty, when `folder` is not a folder that can be listed; a symbolic link to a folder is
// not followed. `entries` is cleared first.
bool readFolderEntries(const std::filesystem::path& folder, std::vector<FolderEntry>& entries);

// The same listing, with the reason of a failure: 0 when the folder was listed, else the errno of the call that
// failed (ENOENT, ENOTDIR, EACCES, ELOOP for a symbolic link...).
int readFolderEntriesOrErrno(const std::filesystem::path& folder, std::vector<FolderEntry>& entries);

// The same listing for a folder someone waits to see: the names are read first, then a large folder's entries are
// described on several threads.
int readFolderEntriesInParallelOrErrno(const std::filesystem::path& folder, std::vector<FolderEntry>& entries);

// One entry of a lean listing (FolderSizeReader): what a size measure needs of it, nothing more.
struct FolderSizeEntry {
    std::uint32_t nameOffset = 0;  // where its name starts in the reader's name buffer
    std::uint32_t nameLength = 0;
    bool isDescribed = false;  // false when its metadata could not be read: a measure leaves it out
    bool isDirectory = false;
    bool isRegularFile = false;  // this and the fields below are left unset for a folder
    std::uint64_t linkCount = 0;
    FileIdentity identity;
    std::int64_t allocatedBytes = 0;
    std::int64_t logicalBytes = 0;
};

// Folder listings for size measures, which meet every entry of a tree: raw directory reads into one reused buffer,
// names packed in one string, each entry described with only the fields a measure needs, and folders, which the
// listing already marks as such, not described at all. A symbolic link is described itself, never followed.
// One reader per thread, but for describe() below.
class FolderSizeReader {
public:
    FolderSizeReader();
    ~FolderSizeReader();
    FolderSizeReader(FolderSizeReader&& other) noexcept;
    FolderSizeReader& operator=(FolderSizeReader&& other) noexcept;

    // Lists `folder` ("." and ".." aside, in the order the file system lists them), replacing what an earlier call
    // read. False, with no entries, in the cases where readFolderEntries() fails. With `identify`, the folder's own
    // identity is read too (identity()).
    bool read(const char* folder, bool identify = false);

    // The same in steps, for a caller that spreads a long listing's descriptions over threads: list() reads the
    // names and marks the folders, leaves the other entries undescribed and keeps the folder open; describe()
    // describes entries [from, to), and may run on several threads at once for ranges that do not overlap;
    // close() (or the next listing, or the destructor) closes the folder.
    bool list(const char* folder, bool identify = false);
    void describe(std::size_t from, std::size_t to);
    void close();

    // A folder of the open listing, opened relative to it (no walk of the whole path again) and never through a
    // link: a descriptor for list(int) below, or -1 when it cannot be opened (the listing closed, EMFILE...).
    int openFolder(const FolderSizeEntry& entry) const;
    // list() of a folder opened by openFolder(); takes the descriptor, which it closes on failure and otherwise
    // as the path form does.
    bool list(int folder, bool identify = false);

    const std::vector<FolderSizeEntry>& entries() const { return m_entries; }
    std::string_view nameOf(const FolderSizeEntry& entry) const
    {
        return std::string_view(m_names).substr(entry.nameOffset, entry.nameLength);
    }
    const FileIdentity& identity() const { return m_identity; }
    // The listed folder's descriptor between list() and close(), else -1: still the reader's, closed by it.
    int descriptor() const { return m_fd; }

private:
    std::unique_ptr<char[]> m_buffer;
    std::vector<FolderSizeEntry> m_entries;
    std::string m_names;  // each name followed by a NUL, for describe()
    FileIdentity m_identity;
    int m_fd = -1;  // between list() and close()
};
