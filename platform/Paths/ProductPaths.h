#pragma once
// Where the product keeps its files, from the XDG base directories (QStandardPaths honours XDG_DATA_HOME,
// XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR). Folders holding the user's data are private: 0700,
// since ~/.local/share is often readable by others.

#include "Result.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace ProductPaths {

inline constexpr const char* kProductFolderName = "Orvanel";

// "<data home>/Orvanel": the agent's database, the conversation store, the models. Not created here.
std::filesystem::path dataFolder();
// "<cache home>/Orvanel": not created here. The page models' disk cache is not there: it keeps its own folder
// (diskCacheFolder).
std::filesystem::path cacheFolder();
// "<config home>/Orvanel": the user's settings. Not created here.
std::filesystem::path configFolder();
// "<cache home>/com.orvanel.app": the page models' disk cache (app/Caching/DiskCache.h). Not created here.
std::filesystem::path diskCacheFolder();
// The folders whose files are the product's own: its data, cache, disk cache and settings folders. A clean-up
// never offers what lies in them.
std::vector<std::filesystem::path> ownFolders();
// `path` is one of `folders` or lies below one, compared component by component as written.
bool liesInAny(const std::filesystem::path& path, const std::vector<std::filesystem::path>& folders);
// The per-user runtime folder ($XDG_RUNTIME_DIR, or Qt's private fallback): sockets and locks.
std::filesystem::path runtimeFolder();

// The product's own programs by file name: the application, its agent and its tools ("Orvanel",
// "OrvanelAgent", "orvanel-startup-admin", "orvanel-agentctl", "orvanel-document-reader"), compared exactly.
bool isProductProgram(std::string_view fileName);

// Creates `folder` and its missing parents; the folder itself ends with mode 0700 even if it existed.
// Fails when it cannot be created, is not a directory, or belongs to another user.
Result<std::filesystem::path> ensurePrivateFolder(const std::filesystem::path& folder);

}  // namespace ProductPaths
