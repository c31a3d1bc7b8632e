#pragma once
// Reading the bytes of a file, for code that compares contents. Tests hand such code a reader whose reads fail on
// purpose; production code uses systemFileContents(). And the one way to read a small file whole (settings, entries,
// calendars): readSmallFile().

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// One file opened for reading. Not thread-safe: one thread reads it at a time.
class OpenedFile {
public:
    virtual ~OpenedFile() = default;

    // Up to buffer.size() bytes from `offset`: the count read, fewer only at the end of the file (0 there), or -1
    // when the read failed. A short read from the system is continued, so fewer bytes always mean the end.
    virtual std::int64_t readAt(std::int64_t offset, std::span<char> buffer) = 0;

    // The offset of the file's end (its length now), or -1 when it cannot be taken.
    virtual std::int64_t endOffset() = 0;

    // The caller will read the whole file from start to end (the system may read ahead further).
    virtual void willReadSequentially() {}

    // The caller reads pieces here and there and may stop at any: the system reads what is asked and no more ahead
    // of it (from a disk, reading ahead of a small read fetches many times what is asked).
    virtual void willReadInPieces() {}

    // The caller will soon read `length` bytes from `offset`: the system may start fetching them now, so that the
    // reads of several files wait for the disk together rather than one after the other.
    virtual void willNeed(std::int64_t /*offset*/, std::size_t /*length*/) {}

    // readAt() of a whole buffer when all its bytes are in memory already; otherwise nothing is read, they are
    // asked for as willNeed() does, and the answer is kNotInMemory (as it is from a file ending within the buffer):
    // one call where a file may be in memory or not, instead of an advice and a read.
    static constexpr std::int64_t kNotInMemory = -2;
    virtual std::int64_t readWholeIfInMemory(std::int64_t offset, std::span<char> buffer)
    {
        willNeed(offset, buffer.size());
        return kNotInMemory;
    }
};

// A folder held open, whose files are opened by name relative to it: no path is looked up again from the root for
// each file, and a folder moved or replaced by a link after it was opened still gives its own files. Not
// thread-safe for the holder; open() may be called from any thread.
class OpenedFolder {
public:
    virtual ~OpenedFolder() = default;

    // Opens the regular file `name` of this folder as FileContents::open() does; a name holding a slash, "." or
    // ".." is refused.
    virtual std::unique_ptr<OpenedFile> open(std::string_view name) const = 0;
};

class FileContents {
public:
    virtual ~FileContents() = default;

    // Opens a regular file for reading; nullptr when it cannot be opened. A symbolic link is not followed and a
    // FIFO or device never blocks the caller. Any thread.
    virtual std::unique_ptr<OpenedFile> open(const std::filesystem::path& path) const = 0;

    // The same for a path held as its bytes, for callers that open many files and would otherwise build a path
    // object (which splits the path into components) for each. A reader may leave it to open().
    virtual std::unique_ptr<OpenedFile> openNative(const std::string& path) const
    {
        return open(std::filesystem::path(path));
    }

    // Opens `path` as a folder whose files are then opened by name; nullptr when it cannot be opened. The folder
    // itself must not be a symbolic link. A reader may leave it to openNative(), one path per file.
    virtual std::unique_ptr<OpenedFolder> openFolder(const std::string& path) const;

    // The folder at `path` that the caller holds open already at `descriptor` (for a listing, say): its files are
    // opened relative to that descriptor, with no second open of the folder. The descriptor stays the caller's and
    // must outlive the result. A reader may leave it to openFolder(path).
    virtual std::unique_ptr<OpenedFolder> heldFolder(int descriptor, const std::string& path) const;
};

// The system's files, through open(2) and pread(2). Stateless; lives as long as the program.
const FileContents& systemFileContents();

// The first bytes of a regular file (at most `limit`), read without changing its access time: the date a user's
// program was last used must not become the day this program looked at it. O_NOATIME is granted on one's own files;
// nothing when the file cannot be read that way (another user's file, a link, not a regular file), and the caller
// then goes by the name and the metadata alone.
std::optional<std::string> headWithoutAccessTime(const std::filesystem::path& path, std::size_t limit);

// A small file read whole: the one way to read a file that someone else, a volume or a download may have placed.
// The file is opened without waiting, so a FIFO or a device put in its place is refused and never blocks the caller;
// the opened descriptor must be a regular file of at most `limit` bytes (a file growing past it while read counts as
// too large, a sparse giant is refused by its size before any byte is read). A symbolic link on the way, folders
// included, is followed only when `links` allows it: desktop and autostart entries are often links, but a link that
// another account made (to /dev/zero, to someone's secrets) is never followed. Any thread.
enum class SmallFileLinks {
    refused,              // no link anywhere on the path
    foldersOfUserOrRoot,  // the file itself is no link; a folder of its path may be a link of the user or of root
    ofUserOrRootOnly,     // a link, the file's own included, is followed only when its owner is the user or root
};

struct SmallFileReading {
    enum class Outcome {
        read,
        absent,      // nothing at the path, or a link to nothing
        notRegular,  // a FIFO, a device, a socket, a folder
        tooLarge,
        refusedLink,  // a link on the way that `links` does not allow
        failed,       // refused or unreadable: `error` tells why
    };
    Outcome outcome = Outcome::failed;
    std::string bytes;  // the whole file when read
    int error = 0;      // the errno of a failed open or read
};
SmallFileReading readSmallFile(const std::filesystem::path& path, std::size_t limit,
                               SmallFileLinks links = SmallFileLinks::ofUserOrRootOnly);

// The bytes alone: nothing unless the file was read.
std::optional<std::string> smallFileBytes(const std::filesystem::path& path, std::size_t limit,
                                          SmallFileLinks links = SmallFileLinks::ofUserOrRootOnly);
