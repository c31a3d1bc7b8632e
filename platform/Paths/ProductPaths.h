#pragma once
// Where the product keeps its files, from the XDG base directories (QStandardPaths honours XDG_DATA_HOME,
// XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR). Folders holding the user's data are private: 0700,
// since ~/.local/share is often readable by others.

#include "Result.h"

#include <filesystem>

namespace ProductPaths {

inline constexpr const char* kProductFolderName = "Orvanel";

// "<data home>/Orvanel": the agent's database, the conversation store, the models. Not created here.
std::filesystem::path dataFolder();
// "<cache home>/Orvanel": not created here. The page models' disk cache is not there: it keeps its own folder,
// "<cache home>/com.orvanel.app" (app/Caching/DiskCache.h).
std::filesystem::path cacheFolder();
// "<config home>/Orvanel": the user's settings. Not created here.
std::filesystem::path configFolder();
// The per-user runtime folder ($XDG_RUNTIME_DIR, or Qt's private fallback): sockets and locks.
std::filesystem::path runtimeFolder();

// Creates `folder` and its missing parents; the folder itself ends with mode 0700 even if it existed.
// Fails when it cannot be created, is not a directory, or belongs to another user.
Result<std::filesystem::path> ensurePrivateFolder(const std::filesystem::path& folder);

}  // namespace ProductPaths
