#pragma once
// Three small drawings of the storage page as paths and values: the bracket outline over the recoverable share,
// the hatched stripes that stand for the system's own space, and the safety dot with its fill and its word.

#include "Design/V5/V5Color.h"
#include "V5StoragePresentation.h"

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace V5BracketShape {
// Open at the bottom: two legs half a point inside the edges, joined to a flat top by 4-point quadratic corners.
QPainterPath path(const QRectF& rect);
inline constexpr double kLineWidth = 1.4;
}  // namespace V5BracketShape

namespace V5HatchSwatch {
// Stripes 6 points apart rising at 45 degrees, from x = −h while x < w + h; nothing for a height of 0 or less.
QPainterPath path(const QSizeF& size);
inline constexpr double kStep = 6;
}  // namespace V5HatchSwatch

namespace V5SafetyDot {
inline constexpr double kSide = 7;
V5DynColor fill(V5StorageSafety safety);  // the review dot's carries opacity 0.9
QString word(V5StorageSafety safety);
QString accessibilityLabel(V5StorageSafety safety);  // "Sûreté : " + word
}  // namespace V5SafetyDot
