#pragma once
// A deep walk of a folder tree on several threads, for the searches that cross a whole home folder. Each folder is
// read with getdents64 and closed before its sub-folders are opened; an entry is described (lstat, relative to its
// folder) only when the caller asks for it or the file system does not say whether it is a folder. Symbolic links
// are reported, never followed; a folder that cannot be listed is passed over without a word.
//
// Entries reach the visitor in no fixed order, from several threads at once; each carries its position in the
// order of a one-thread walk (parents before their contents, each folder's entries as the file system lists them),
// so a caller that needs that order sorts by it.

#include "Files/FileTreeEnumerator.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ParallelWalkOptions {
    bool skipsHiddenFiles = false;         // hidden entries are neither reported nor entered
    bool skipsPackageDescendants = false;  // packages are reported, not entered
    bool describesFiles = false;           // every entry that is not a folder comes with its lstat
};

// The listing indexes of an entry's folders below the root, then its own. Compared lexicographically, positions
// give the one-thread order: a folder's contents come right after it, before its next sibling.
using WalkPosition = std::vector<std::uint32_t>;

struct ParallelWalkEntry {
    std::string_view folder;  // as the walk reached it, from the root given
    std::string_view name;
    bool isDirectory;                    // a folder itself; a link to a folder is not one
    const struct stat* info;             // a described non-folder; nullptr when not asked or not describable
    const WalkPosition& folderPosition;  // the folder's own position
    std::uint32_t index;                 // the entry's index in its folder's listing
    std::size_t worker;                  // the thread at work, from 0 to threadCount() - 1

    std::string path() const;
    WalkPosition position() const;
};

class ParallelFolderWalk {
public:
    // `threads`: at most this many threads read folders, the calling one included; a small tree stays on it.
    explicit ParallelFolderWalk(std::filesystem::path root, ParallelWalkOptions options = {}, std::size_t threads = 4);

    std::size_t threadCount() const { return m_threads; }

    // Calls `visit` for each entry below the root (never the root), from several threads at once but for one entry
    // at a time per worker; its answer for a folder decides whether the folder is entered. Blocks until the whole
    // tree is read. False when the root is not a folder that can be listed (nothing is visited).
    bool forEach(const std::function<FileTreeStep(const ParallelWalkEntry&)>& visit) const;

private:
    std::filesystem::path m_root;
    ParallelWalkOptions m_options;
    std::size_t m_threads;
};
