#pragma once
// The end-of-timer illustrations (Memes/<name>.png), drawn from code at build time.

#include <QImage>
#include <QString>
#include <QStringList>

namespace MemeArt {
// The names of the illustrations, one picture each.
QStringList names();
// One illustration, side x side pixels on a transparent ground; a null image for an unknown name.
QImage draw(const QString& name, int side);
// Writes every illustration as <folder>/<name>.png; false when one could not be written.
bool writeAll(const QString& folder, int side);
}  // namespace MemeArt
