#pragma once
// Any outline drawn in up to a share of its length, as a progress ring follows a shape: the path flattened into
// lines and cut where the share runs out. Pure.

#include <QPainterPath>

namespace V5PathTrim {
// The first `share` of the path's length, from its first point and in its own direction. 0, less or NaN gives an
// empty path; 1 or more the whole path flattened. Subpaths follow one another in their order; a closed subpath
// drawn whole stays closed.
QPainterPath trimmed(const QPainterPath& path, double share);
}  // namespace V5PathTrim
