/*
 * Walks the tree by plain recursion: each folder is listed into a local vector, its entries are
 * handed to the visitor one by one, and a sub-folder to enter is walked before the next sibling is
 * looked at.
 */
#include "Files/FileTreeEnumerator.h"

#include <vector>

FileTreeEnumerator::FileTreeEnumerator(std::filesystem::path root, FileTreeOptions options)
    : m_root(std::move(root)), m_options(options)
{}

bool FileTreeEnumerator::forEach(const std::function<FileTreeStep(const FileTreeEntry&)>& visit) const
{
    return walkFolder(m_root, 1, visit);
}

bool FileTreeEnumerator::walkFolder(const std::filesystem::path& folder, int depth,
                                    const std::function<FileTreeStep(const FileTreeEntry&)>& visit) const
{
    // The listing is read whole and the folder closed before any sub-folder is opened.
    std::vector<FolderEntry> entries;
    if (!readFolderEntries(folder, entries)) return false;
    for (const FolderEntry& entry : entries) {
        if (m_options.skipsHiddenFiles && isHiddenName(entry.name)) continue;
        const std::filesystem::path path = folder / entry.name;
        const FileTreeStep step = visit(FileTreeEntry{path, entry.name, entry.metadata, depth});
        if (step != FileTreeStep::enter || !entry.metadata || !entry.metadata->isDirectory) continue;
        if (m_options.skipsPackageDescendants && isPackage(entry.name, *entry.metadata)) continue;
        // The result is ignored, so a sub-folder that cannot be listed does not end the walk; only
        // the root's result reaches the caller of forEach().
        walkFolder(path, depth + 1, visit);
    }
    return true;
}
