#pragma once
// Deletion for good, outside any Trash: the storage page's developer targets and the item list's single delete.
// Kept apart from StorageGestures, whose promise is never to delete for good outside a Trash folder.
//
// A link is removed as a link, never followed; a folder tree is removed from the inside out, each folder opened
// without following a link, so nothing outside the tree given is touched even when an entry is swapped for a link
// while it runs. Every entry left behind is reported with the user's text for the system's reason.
// Any thread; blocks. Callers run it away from the main thread.

#include <QString>

#include <filesystem>
#include <vector>

namespace StorageDirectRemoval {

struct Leftover {
    std::filesystem::path path;
    QString reason;  // FailureText's words for the system's refusal
    friend bool operator==(const Leftover&, const Leftover&) = default;
};

struct Outcome {
    std::vector<Leftover> leftovers;  // in the order met; empty when everything went
    bool removedAny = false;          // something was removed, a folder removed in part included
    bool complete() const { return leftovers.empty(); }
};

// Removes the entry at `path`: a file, a link, or a folder with all it holds. An entry already gone counts as
// removed and reports nothing.
Outcome remove(const std::filesystem::path& path);

// Removes every direct entry of `folder`, hidden ones included; the folder itself stays. A folder gone counts as
// emptied; one that cannot be listed is one leftover with its reason.
Outcome empty(const std::filesystem::path& folder);

}  // namespace StorageDirectRemoval
