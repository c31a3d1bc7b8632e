#include "V5ShapePath.h"

#include <algorithm>
#include <cmath>

namespace V5ShapePath {
namespace {
// A quarter circle as one cubic puts its control points this far (times r) from the end points.
constexpr double kCircleHandle = 0.5523;

struct Corner {
    double extent;  // distance from the corner where the curve leaves each edge
    double inner;   // distance from the corner of the two inner control points, along each edge
};

// At the full extent the inner control points sit 0.37 r from the corner, which puts the curve's middle about
// 0.33 r deep (a circular arc reaches 0.29 r) and starts it with almost no curvature. When the rectangle is too
// small for the full extent, the corner moves towards the circular arc, reached at extent r.
Corner continuousCorner(double radius, double halfShort)
{
    const double extent = std::min(kContinuousExtent * radius, halfShort);
    const double t = std::clamp((extent - radius) / ((kContinuousExtent - 1.0) * radius), 0.0, 1.0);
    const double circleInner = (1.0 - kCircleHandle) * radius;
    return {extent, circleInner + (0.37 * radius - circleInner) * t};
}

// Clockwise from the top edge; each corner is one cubic from the end of an edge to the start of the next.
QPainterPath build(const QRectF& r, Corner c)
{
    QPainterPath path;
    const double e = c.extent, a = c.inner;
    path.moveTo(r.left() + e, r.top());
    path.lineTo(r.right() - e, r.top());
    path.cubicTo(r.right() - a, r.top(), r.right(), r.top() + a, r.right(), r.top() + e);
    path.lineTo(r.right(), r.bottom() - e);
    path.cubicTo(r.right(), r.bottom() - a, r.right() - a, r.bottom(), r.right() - e, r.bottom());
    path.lineTo(r.left() + e, r.bottom());
    path.cubicTo(r.left() + a, r.bottom(), r.left(), r.bottom() - a, r.left(), r.bottom() - e);
    path.lineTo(r.left(), r.top() + e);
    path.cubicTo(r.left(), r.top() + a, r.left() + a, r.top(), r.left() + e, r.top());
    path.closeSubpath();
    return path;
}

QPainterPath plain(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}
}  // namespace

double clampedRadius(const QRectF& rect, double radius)
{
    const double halfShort = std::min(rect.width(), rect.height()) / 2.0;
    if (!(radius > 0) || halfShort <= 0) return 0;  // also NaN
    return std::min(radius, halfShort);
}

QPainterPath continuousRect(const QRectF& rect, double radius)
{
    if (rect.isEmpty()) return {};
    const double r = clampedRadius(rect, radius);
    if (r <= 0) return plain(rect);
    return build(rect, continuousCorner(r, std::min(rect.width(), rect.height()) / 2.0));
}

QPainterPath circularRect(const QRectF& rect, double radius)
{
    if (rect.isEmpty()) return {};
    const double r = clampedRadius(rect, radius);
    if (r <= 0) return plain(rect);
    return build(rect, {r, (1.0 - kCircleHandle) * r});
}

QPainterPath roundedRect(const QRectF& rect, double radius, bool continuous, bool capsule)
{
    const double r = capsule ? std::min(rect.width(), rect.height()) / 2.0 : radius;
    return continuous ? continuousRect(rect, r) : circularRect(rect, r);
}
}  // namespace V5ShapePath
