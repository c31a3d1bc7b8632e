#pragma once
// The icon the desktop shows for a file, an application or a theme name, as a picture file of the pinned icon
// theme: an application entry (.desktop) shows its Icon; a folder the folder icon; any other file the icon of its
// MIME type (QMimeDatabase: the type's icon, then its generic icon), else the generic document icon. Pictures are
// files, so the caller decides when and where to decode them (IconImages). Callable from any thread.

#include "IconTheme.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace WorkspaceIcons {
// Pictures are chosen for this size (pixels); views scale them down.
inline constexpr int kPictureSize = 256;

// The picture of the file or folder at `path`; nullopt when nothing exists there or the theme has no picture
// for it (not even the generic one).
std::optional<std::filesystem::path> forPath(const std::filesystem::path& path, const IconTheme& theme);
// The picture of an entry's Icon value: a theme name, or an absolute path to a picture.
std::optional<std::filesystem::path> named(const QString& icon, const IconTheme& theme);
}  // namespace WorkspaceIcons
