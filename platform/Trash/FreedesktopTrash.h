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
#include <optional>
#include <vector>

struct TrashInfo {
    std::filesystem::path originalPath;  // absolute
    std::optional<Date> deletionDate;    // absent when the file gives none that reads
};

class FreedesktopTrash {
public:
    // `homeTrash`: the home Trash folder; `mountsFile`: the table of mounted volumes (/proc/self/mounts format);
    // `userId`: whose `.Trash-UID` folders these are.
    FreedesktopTrash(std::filesystem::path homeTrash, std::filesystem::path mountsFile, uid_t userId);

    // The running user's Trash: $XDG_DATA_HOME/Trash, this process's mount table, getuid().
    static FreedesktopTrash forUser();

    // The home Trash folder first (whether it exists or not), then every mounted volume's `.Trash-UID` folder that
    // exists as a real folder, in mount-table order.
    std::vector<std::filesystem::path> folders() const;

    // `files/` of each of folders(), in the same order.
    std::vector<std::filesystem::path> filesFolders() const;

    // Moves `item` (a link itself, not its target) into the Trash of its volume, with its .trashinfo. Returns where
    // it now is, perhaps under another name when the Trash held one of that name; nullopt when it could not be
    // moved. Any thread.
    std::optional<std::filesystem::path> moveToTrash(const std::filesystem::path& item) const;

    // Puts a trashed item back at `original`, creating missing parent folders, and drops its .trashinfo. Never
    // replaces anything: false, with the item left in the Trash, when something occupies `original` or the move
    // fails.
    static bool restore(const std::filesystem::path& inTrash, const std::filesystem::path& original);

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
    std::filesystem::path m_homeTrash;
    std::filesystem::path m_mountsFile;
    uid_t m_userId;
};
