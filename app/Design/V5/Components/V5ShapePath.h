#pragma once
// Outlines of the second-generation shapes: rounded rectangles with continuous corners (the curve leaves each
// straight edge gradually instead of meeting it with a circular arc), plain circular-corner rectangles, capsules.
// Pure and callable from any thread.

#include <QPainterPath>
#include <QRectF>

namespace V5ShapePath {
// How far along each edge a continuous corner of radius r starts bending, in multiples of r.
inline constexpr double kContinuousExtent = 1.528;

// The radius actually drawn: at least 0, at most half the shorter side (which gives a capsule).
double clampedRadius(const QRectF& rect, double radius);

// A rectangle with continuous corners of the given radius. A radius of half the shorter side or more gives a
// capsule; 0 gives the plain rectangle. An empty rectangle gives an empty path.
QPainterPath continuousRect(const QRectF& rect, double radius);

// The same rectangle with circular corners.
QPainterPath circularRect(const QRectF& rect, double radius);

// Either of the two above; `capsule` forces the radius to half the shorter side.
QPainterPath roundedRect(const QRectF& rect, double radius, bool continuous, bool capsule);
}  // namespace V5ShapePath
