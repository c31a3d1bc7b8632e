#pragma once
// The user's Trash, in the freedesktop Trash layout: a Trash folder holds `files/` (the
// trashed items) and `info/` (one NAME.trashinfo per item: where it was and when it was trashed). The home Trash
// is $XDG_DATA_HOME/Trash; an item of another mounted volume goes to that volume's own `.Trash-UID` folder, so a
// move never copies data across volumes.
//
// Nothing here follows a symbolic link of a trashed item: a link is moved, put back and deleted as a link. A volume's
// Trash folder is used only when it passes the freedesktop checks (owned by the user, a real folder, `.Trash` sticky),
// and its `files/` and `info/` only when they are real folders; every deletion, put-back and move works relative to
// descriptors of those folders, so a link planted in or swapped into a Trash never sends a deletion elsewhere.

#include "Date.h"
#include "Files/FileMetadata.h"

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

struct TrashInfo {
    std::filesystem::path originalPath;  // absolute
    std::optional<Date> deletionDate;    // absent when the file gives none that reads
};

// The steps of a move to the Trash and of a put-back that the kernel may refuse: writing the .trashinfo (a full
// disk), and each rename (a full disk, another volume, a read-only one).
enum class TrashStep { writeInfo, moveIn, putBack };

// Answers, before a step runs, the errno it fails with (ENOSPC, EXDEV...), or 0 to let the kernel do it. Tests use it
// to make one step fail as the kernel would; the running program has none.
using TrashFaults = std::function<int(TrashStep step, const std::filesystem::path& target)>;

class FreedesktopTrash {
public:
    // `homeTrash`: the home Trash folder; `mountsFile`: the table of mounted volumes (/proc/self/mounts format);
    // `userId`: whose Trash folders these are, who must own a volume's Trash folder, and whose links (besides root's)
    // may be followed along the path of an item moved in or put back.
    FreedesktopTrash(std::filesystem::path homeTrash, std::filesystem::path mountsFile, uid_t userId,
                     TrashFaults faults = {});

    // The running user's Trash: $XDG_DATA_HOME/Trash, this process's mount table, getuid().
    static FreedesktopTrash forUser();

    // The home Trash folder first (unless it is a link or holds a `files/` or `info/` that is not a real folder),
    // whether it exists or not; then, in mount-table order, each mounted volume's `.Trash/UID` (`.Trash` a real
    // sticky folder, `UID` a real folder of the user's) and `.Trash-UID` (a real folder of the user's) that exist,
    // each with a `files/` and `info/` that are real folders when present.
    std::vector<std::filesystem::path> folders() const;

    // `files/` of each of folders(), in the same order.
    std::vector<std::filesystem::path> filesFolders() const;

    // Moves `item` (a link itself, not its target) into the Trash of its volume with one rename, after writing its
    // .trashinfo: the home Trash when the item lies on the home Trash's volume, else the `.Trash-UID` folder at the
    // top of the item's own mounted volume (created when missing), so data never crosses volumes. The item's folder
    // is opened one component at a time, following only links owned by root or the user in folders of theirs, and
    // the rename works from that descriptor: a folder of the path swapped for someone else's link meanwhile fails
    // the move, and the .trashinfo records the item's real place. Returns where it now is, perhaps under another
    // name when that Trash held one of the name; nullopt when it could not be moved, with the item where it was and
    // no .trashinfo left behind. With `seen`, only that very entry moves (a link as a link): a scan's item whose
    // folder, or a folder above, was swapped since (for a link of the user's own, which the walk follows) names
    // another file now, and nothing moves (errno ENOENT: the entry seen is no longer there). Any thread.
    std::optional<std::filesystem::path> moveToTrash(const std::filesystem::path& item,
                                                     std::optional<FileIdentity> seen = std::nullopt) const;

    // Puts an item directly inside the `files/` of one of folders() back at `original`, creating missing parent
    // folders (reached as a move's are), and drops its .trashinfo. Never replaces anything: false, with the item and
    // its .trashinfo left in the Trash, when something occupies `original` or the move fails.
    bool restore(const std::filesystem::path& inTrash, const std::filesystem::path& original) const;

    // Deletes for good an item inside the `files/` of one of folders() (a folder with everything below it, links
    // removed as links, no other file system entered), and its .trashinfo when it lies directly in `files/`. The
    // path is walked from that `files/` without following any link. False, touching nothing, for a path that is not
    // such an item; false when the item could not be removed entirely.
    bool deletePermanently(const std::filesystem::path& entry) const;

    // Deletes for good every entry of every `files/` of folders(), each with its .trashinfo, as deletePermanently
    // does; an entry that resists stays. The error of a `files/` that is there but cannot be listed, else none.
    std::error_code emptyTrash() const;

    // Where the .trashinfo of a trashed item is: TRASH/info/NAME.trashinfo for TRASH/files/NAME.
    static std::filesystem::path infoFileFor(const std::filesystem::path& inTrash);

    // A .trashinfo holds a path and a date: a few hundred bytes.
    static constexpr std::size_t kMaxTrashInfoBytes = 64 * 1024;

    // Reads a .trashinfo. A relative Path is relative to the top folder of the volume holding that Trash (TOP for
    // TOP/.Trash-UID and TOP/.Trash/UID), or to the folder holding the home Trash; an absolute one in a volume's
    // Trash must lie on that volume too. nullopt when the file cannot be read or has no Path in its [Trash Info]
    // group; for a Path with a ".." component or a NUL byte (encoded as %00), or that does not name a place
    // strictly below that top folder (below "/" for an absolute Path of the home Trash); and for anything but a
    // plain file of at most kMaxTrashInfoBytes that is no link itself (a FIFO is refused without waiting).
    static std::optional<TrashInfo> readTrashInfo(const std::filesystem::path& infoFile);

private:
    // The kinds of Trash folder, each with its own checks.
    enum class Kind { home, perUser, shared };  // $XDG_DATA_HOME/Trash, TOP/.Trash-UID, TOP/.Trash/UID
    struct Candidate {
        std::filesystem::path folder;
        Kind kind;
    };
    struct Opened;
    // Every Trash folder this user may have, checked or not: the home one, then `.Trash/UID` and `.Trash-UID` of
    // each mounted volume.
    std::vector<Candidate> candidates() const;
    // Opens a candidate after its checks, making it (and its `files/` and `info/`) first when `create`.
    std::optional<Opened> open(const Candidate& candidate, bool create) const;
    // The candidate whose `files/` lies above `entry`, and the entry's path below that `files/`.
    std::optional<std::pair<Candidate, std::filesystem::path>> placeOf(const std::filesystem::path& entry) const;

    // The Trash folder for an item of device `device` at `original` (absolute, real), and the Path its .trashinfo
    // records; nullopt when its volume has no usable Trash.
    struct Destination {
        Candidate folder;
        std::string infoPath;
    };
    std::optional<Destination> destinationFor(const std::filesystem::path& original, dev_t device) const;
    int faultAt(TrashStep step, const std::filesystem::path& target) const;

    std::filesystem::path m_homeTrash;
    std::filesystem::path m_mountsFile;
    uid_t m_userId;
    TrashFaults m_faults;
};
