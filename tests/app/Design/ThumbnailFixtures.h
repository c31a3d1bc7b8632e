#pragma once
// Files the thumbnail tests make on the fly: pictures, a JPEG turned by its Exif orientation, a PDF, zip archives,
// a PNG whose header claims more pixels than any reader should allocate, and a short silent video.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace ThumbnailFixtures {
// A w × h picture, left half red and right half blue.
QImage halves(int w, int h);
bool writeJpegWithOrientation(const QString& path, const QImage& image, int orientation);
bool writePdf(const QString& path);
// Entries are stored when `deflated` is false.
bool writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries, bool deflated);
QByteArray encoded(const QImage& image, const char* format);
// The PNG with a tEXt chunk added after its header (Qt's writer splits keys at ":").
QByteArray withPngText(const QByteArray& png, const QByteArray& key, const QByteArray& value);
bool writeHugePng(const QString& path, quint32 w, quint32 h);
// A motion-JPEG AVI of `frames` plain frames at 10 frames a second, without sound.
bool writeMjpegAvi(const QString& path, int frames, int w, int h);
}  // namespace ThumbnailFixtures
