#pragma once
// Decodes a track's artwork for the now-playing record. The declared size is checked against a memory limit
// before anything is decoded, and large artworks are decoded straight at a reduced size, so an outsized or
// hostile file costs neither memory nor time. Any thread.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstddef>
#include <optional>

namespace V5LecturePochette {
inline constexpr int kCoteMaximal = 512;                          // pixels a side once decoded
inline constexpr int kLimiteEnMegaOctets = 256;                   // what the decoder may allocate
inline constexpr std::size_t kOctetsMaximaux = 16 * 1024 * 1024;  // an artwork file read whole

// No image when the data does not decode, declares no or an empty size, or exceeds the limit.
std::optional<QImage> depuis(const QByteArray& donnees);
std::optional<QImage> depuisFichier(const QString& chemin);
}  // namespace V5LecturePochette
