#pragma once
// The thumbnail generators of this machine, one per kind of file, run off the main thread. Each gives a real
// picture of the file or nothing: never a generic picture, so a file without one falls back to its icon. Thumbnails
// the desktop already made (the freedesktop cache under ~/.cache/thumbnails) are read first, when their recorded URI
// and modification time still match the file; nothing is ever written there.

#include "Commands/CommandRunner.h"
#include "Documents/DocumentDecoders.h"

#include <QImage>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace FileThumbnailGenerators {
// A video frame generator that takes longer than this is stopped and counts as a failure.
inline constexpr std::chrono::milliseconds kVideoTimeout{15'000};
// The largest picture a reader may decode, in megabytes: a decompression bomb is refused before it is allocated.
inline constexpr int kAllocationLimitMb = DocumentDecoders::kAllocationLimitMb;

struct Context {
    CommandRunner* runner = nullptr;  // runs the video frame tool; none: videos get no thumbnail
    QString thumbnailCache;           // the freedesktop thumbnail folder; empty: not read
};
// Thumbnails are made on a pool of their own, a few threads, so a slow file never holds the threads the rest of the
// product shares. Work that has not started `kStartDeadline` after it was handed in is no longer awaited: `late`
// runs in its place (nothing when empty), and the requester keeps the icon it had.
inline constexpr int kPoolThreads = 2;
inline constexpr std::chrono::seconds kStartDeadline{30};
void startOnPool(std::function<void()> work, std::function<void()> late = {});

// The freedesktop thumbnail folder of this session ($XDG_CACHE_HOME/thumbnails or ~/.cache/thumbnails).
QString systemThumbnailCache();

// A picture of the file or folder at `path` that fits in `pixels` × `pixels`, or nothing. Files are read through the
// bounded reader: a FIFO, a device or a file past the size allowed for its kind gives nothing, and never blocks.
// Pictures, PDF pages, HEIF files and document previews are decoded by the document reader's child program
// (Documents/BoundedDocumentReader.h), within its caps of memory and time: past them, nothing.
std::optional<QImage> generate(const QString& path, int pixels, const Context& context);

// The single generators, for tests.
std::optional<QImage> fromExistingThumbnail(const QString& path, int pixels, const QString& cacheFolder);
std::optional<QImage> picture(const QString& path, int pixels);
std::optional<QImage> heif(const QString& path, int pixels);
// The primary image of a HEIF file at its full size, within the same allocation limit, decoded in this process.
std::optional<QImage> heifFullSize(const QString& path);
std::optional<QImage> pdfFirstPage(const QString& path, int pixels);
std::optional<QImage> documentPreview(const QString& path, int pixels);
std::optional<QImage> videoFrame(const QString& path, int pixels, CommandRunner& runner);
// An entry of a zip archive, stored or deflated; nothing when the archive or the entry cannot be read.
std::optional<QByteArray> zipEntry(const QString& archive, const QString& name);
}  // namespace FileThumbnailGenerators
