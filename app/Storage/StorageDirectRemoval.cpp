/*
 * Deletes one entry or a folder's contents by walking the tree through open directory descriptors,
 * naming each entry relative to its parent's descriptor rather than by its whole path. removeAt()
 * and emptyOpened() call each other, one level of folders per round, and each level keeps its
 * descriptor open until its entries are done. Both add to the one Outcome passed down; full paths
 * serve only its reports and the log. A failure is recorded and the walk goes on with the next
 * entry.
 */
#include "StorageDirectRemoval.h"

#include "FailureText.h"
#include "OrvanelLog.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

void leave(StorageDirectRemoval::Outcome& outcome, const fs::path& path, int error)
{
    OrvanelLog::app("storage").error("removing " + path.string() + ": " + std::strerror(error));
    outcome.leftovers.push_back({path, FailureText::ofErrno(error)});
}

void removeAt(int parent, const std::string& name, const fs::path& path, StorageDirectRemoval::Outcome& outcome);

// Removes what the open folder `folder` holds; closes it.
void emptyOpened(int folder, const fs::path& path, StorageDirectRemoval::Outcome& outcome)
{
    // On success the stream owns `folder` and closedir() closes it; on failure it is still ours to
    // close.
    DIR* listing = ::fdopendir(folder);
    if (!listing) {
        const int error = errno;
        ::close(folder);
        leave(outcome, path, error);
        return;
    }
    std::vector<std::string> names;
    // readdir() returns null both at the end and on an error; only an errno cleared before each
    // call tells them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
        errno = 0;
    }
    // The names read before the failure are still removed; this leftover keeps the folder itself
    // from being removed.
    if (errno != 0) leave(outcome, path, errno);
    // Removing while listing could skip entries; the names are read first.
    for (const std::string& name : names) removeAt(::dirfd(listing), name, path / name, outcome);
    ::closedir(listing);
}

void removeAt(int parent, const std::string& name, const fs::path& path, StorageDirectRemoval::Outcome& outcome)
{
    struct stat info {};
    if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) leave(outcome, path, errno);
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        const int folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            if (errno != ENOENT) leave(outcome, path, errno);
            return;
        }
        // With 2 leftovers before and 3 after, something inside stayed: removing the folder would
        // fail too and report it a second time.
        const std::size_t before = outcome.leftovers.size();
        emptyOpened(folder, path, outcome);
        if (outcome.leftovers.size() != before) return;  // the folder stays with what it still holds
        if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0)
            outcome.removedAny = true;
        else if (errno != ENOENT)
            leave(outcome, path, errno);
        return;
    }
    if (::unlinkat(parent, name.c_str(), 0) == 0)
        outcome.removedAny = true;
    else if (errno != ENOENT)
        leave(outcome, path, errno);
}

}  // namespace

namespace StorageDirectRemoval {

Outcome remove(const fs::path& path)
{
    Outcome outcome;
    // A bare "a.txt" has an empty parent, which open() would refuse, so "." stands in.
    const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        if (errno != ENOENT) leave(outcome, path, errno);
        return outcome;
    }
    removeAt(folder, path.filename().string(), path, outcome);
    ::close(folder);
    return outcome;
}

Outcome empty(const fs::path& folder)
{
    Outcome outcome;
    // A folder swapped for a link is not followed either: what it points at is left whole.
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0) {
        if (errno != ENOENT) leave(outcome, folder, errno);
        return outcome;
    }
    // Closes `opened` on every path, so it must not be closed again here.
    emptyOpened(opened, folder, outcome);
    return outcome;
}

}  // namespace StorageDirectRemoval
