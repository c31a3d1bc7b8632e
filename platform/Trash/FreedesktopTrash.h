#pragma once
// The user's Trash, in the freedesktop Trash layout: a Trash folder holds `files/` (the
// trashed items) and `info/` (one NAME.trashinfo per item: where it was and when it was trashed). The home Trash
// is $XDG_DATA_HOME/Trash; an item of another mounted volume goes to that volume's own `.Trash-UID` folder, so a
// move never copies data across volumes.
//
// Nothing here follows a symbolic link of a trashed item: a link is moved, put back and deleted as a link.

#include "Date.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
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
    // `userId`: whose `.Trash-UID` folders these are.
    FreedesktopTrash(std::filesystem::path homeTrash, std::filesystem::path mountsFile, uid_t userId,
                     TrashFaults faults = {});

    // The running user's Trash: $XDG_DATA_HOME/Trash, this process's mount table, getuid().
    static FreedesktopTrash forUser();

    // The home Trash folder first (whether it exists or not), then every mounted volume's `.Trash-UID` folder that
    // exists as a real folder, in mount-table order.
    std::vector<std::filesystem::path> folders() const;

    // `files/` of each of folders(), in the same order.
    std::vector<std::filesystem::path> filesFolders() const;

    // Moves `item` (a link itself, not its target) into the Trash of its volume with one rename, after writing its
    // .trashinfo: the home Trash when the item lies on the home Trash's volume, else the `.Trash-UID` folder at the
    // top of the item's own mounted volume (created when missing), so data never crosses volumes. Returns where it
    // now is, perhaps under another name when that Trash held one of the name; nullopt when it could not be moved,
    // with the item where it was and no .trashinfo left behind. Any thread.
    std::optional<std::filesystem::path> moveToTrash(const std::filesystem::path& item) const;

    // Puts a trashed item back at `original`, creating missing parent folders, and drops its .trashinfo. Never
    // replaces anything: false, with the item and its .trashinfo left in the Trash, when something occupies
    // `original` or the move fails.
    bool restore(const std::filesystem::path& inTrash, const std::filesystem::path& original) const;

    // Deletes for good an item directly inside a Trash folder's `files/` (a folder with everything below it, links
    // removed as links) and its .trashinfo. False, touching nothing, for a path that is not such an entry; false
    // when the item could not be removed entirely.
    static bool deletePermanently(const std::filesystem::path& entry);

    // Where the .trashinfo of a trashed item is: TRASH/info/NAME.trashinfo for TRASH/files/NAME.
    static std::filesystem::path infoFileFor(const std::filesystem::path& inTrash);

    // Reads a .trashinfo. A relative Path is relative to the volume holding that Trash (the folder above it).
    // nullopt when the file cannot be read or has no Path in its [Trash Info] group.
    static std::optional<TrashInfo> readTrashInfo(const std::filesystem::path& infoFile);

private:
    // The Trash folder for an item of device `device` at `original` (absolute, normal), and the Path its .trashinfo
    // records; nullopt when its volume has no usable Trash.
    struct Destination {
        std::filesystem::path folder;
        std::string infoPath;
    };
    std::optional<Destination> destinationFor(const std::filesystem::path& original, dev_t device) const;
    int faultAt(TrashStep step, const std::filesystem::path& target) const;

    std::filesystem::path m_homeTrash;
    std::filesystem::path m_mountsFile;
    uid_t m_userId;
    TrashFaults m_faults;
};
