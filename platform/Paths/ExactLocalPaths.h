#pragma once
// A local file's path carried as its bytes. Qt holds paths as text decoded from UTF-8: a name whose bytes are not
// UTF-8 decodes to U+FFFD and encodes back to other bytes, that is, to another file's name. A gesture takes the
// bytes from the URL, or the text only when it gives the same bytes back; else it names no file at all.

#include <QString>
#include <QUrl>

#include <filesystem>
#include <optional>

namespace ExactLocalPaths {

// The bytes a local file URL names (its percent-encoded path, decoded as bytes); none for any other URL.
std::optional<std::filesystem::path> ofUrl(const QUrl& url);

// The file URL that names `path`'s bytes, whatever they are (ofUrl gives them back).
QUrl urlOf(const std::filesystem::path& path);

// The text of a local file URL's path, only when it encodes back to the bytes the URL names.
std::optional<QString> textOfUrl(const QUrl& url);

// The text of a path, only when it encodes back to the same bytes.
std::optional<QString> text(const std::filesystem::path& path);

// The path's text gives back the same bytes (cheap on plain ASCII, for callers that judge many paths).
bool carriedExactly(const std::filesystem::path& path);

// The bytes of a path held as text.
std::filesystem::path bytesOf(const QString& path);

// Why a gesture refuses a name that cannot be carried exactly, for a page or an alert.
QString refusal(const QString& shownName);

}  // namespace ExactLocalPaths
