#pragma once
// Which application bundles are installed for this user: the ".app" entries of the given folders and of their
// immediate sub-folders, nothing deeper. Both programs use it, so they agree on what counts as installed.

#include <filesystem>
#include <vector>

namespace AppScan {
// This system's bundle folders: none.
std::vector<std::filesystem::path> roots();
// Bundle paths in root order, then listing order; a sub-folder's bundles at the sub-folder's place. Never fails:
// unreadable folders are skipped. Any thread.
std::vector<std::filesystem::path> installedAppURLs();
std::vector<std::filesystem::path> installedAppURLs(const std::vector<std::filesystem::path>& roots);
}  // namespace AppScan
