#pragma once
// What an AppImage says of its own updates: the update information its maker embedded in the ".upd_info" ELF
// section, the zsync control file it names, and whether that file describes other bytes than the ones installed.
// Pure readers; reading the image blocks on the disk (worker threads only).

#include <QByteArrayView>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace AppImageUpdateInfo {

// The ".upd_info" section of a little-endian ELF file (32 or 64 bits), up to its first NUL; nothing when the file
// is no such ELF, has no such section, or the section is empty.
std::optional<std::string> read(const std::filesystem::path& image);
std::optional<std::string> parse(std::string_view elf);

// The HTTPS address of the zsync control file: "zsync|<https address>", or "gh-releases-zsync|<owner>|<repo>|
// <tag>|<file>" with a file name without wildcard (the release's download address). Nothing for any other form.
std::optional<QUrl> controlFileURL(std::string_view information);

// The "SHA-1:" of a zsync control file's header (before its first empty line), lower-cased; nothing without one.
std::optional<std::string> controlFileSha1(QByteArrayView body);

// The SHA-1 of the file's bytes, lower-case hex; nothing when it cannot be read whole.
std::optional<std::string> fileSha1(const std::filesystem::path& file);

}  // namespace AppImageUpdateInfo
