#pragma once
// A deep walk of a folder tree: every entry below the root, parents before their contents, each folder's
// entries in the order the file system lists them. Symbolic links are reported, never followed; a folder that
// cannot be listed is reported and its contents are passed over without a word. One folder is open at a time,
// so the depth of a tree costs no file descriptors.

#include "Files/FileMetadata.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

struct FileTreeOptions {
    bool skipsHiddenFiles = false;         // hidden entries are neither reported nor entered
    bool skipsPackageDescendants = false;  // packages are reported, not entered
};

struct FileTreeEntry {
    const std::filesystem::path& path;
    std::string_view name;
    const std::optional<FileMetadata>& metadata;  // nullopt: could not be described (and is not entered)
    int depth;                                    // 1 for the root's own entries
};

enum class FileTreeStep { enter, skipDescendants };

class FileTreeEnumerator {
public:
    FileTreeEnumerator(std::filesystem::path root, FileTreeOptions options = {});

    // Calls `visit` for each entry below the root (never for the root); its answer for a folder decides whether
    // the folder is entered. False when the root is not a folder that can be listed (nothing is visited).
    bool forEach(const std::function<FileTreeStep(const FileTreeEntry&)>& visit) const;

private:
    bool walkFolder(const std::filesystem::path& folder, int depth,
                    const std::function<FileTreeStep(const FileTreeEntry&)>& visit) const;

    std::filesystem::path m_root;
    FileTreeOptions m_options;
};
