#pragma once
// A minimal GIF89a writer for the build's own pictures (Qt reads GIF but cannot write it): full-size frames over one
// global palette of at most 256 colours, index 0 transparent, looping forever.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>

namespace GifWriter {
// `frames` are same-size ARGB images; each pixel takes the nearest palette colour, or index 0 (transparent) below
// half opacity. `palette` holds the opaque colours (at most 255). Delay in hundredths of a second.
QByteArray write(const QList<QImage>& frames, const QList<QColor>& palette, int delayCentiseconds);
}  // namespace GifWriter
