#pragma once
// Blurred shadows of rounded rectangles, drawn with QPainter because the software scene graph has no blur: a drop
// shadow is the shape's blurred silhouette, an inner shadow is the blurred outside of the shape, offset, seen
// through the shape. The blur is three box passes, close to a Gaussian of sigma = radius / 2. Images are device
// pixels (their devicePixelRatio is set) and cached by everything that shapes them. Callable from any thread.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <vector>

struct V5InnerShadow {
    QColor color;
    double radius = 0;  // blur radius; 0 gives a sharp edge
    double x = 0, y = 0;
    friend bool operator==(const V5InnerShadow&, const V5InnerShadow&) = default;
};

// The shape a shadow follows: a rounded rectangle of the given size, radius and corner style.
struct V5ShadowShape {
    QSizeF size;
    double radius = 0;
    bool capsule = false;
    bool continuous = true;
    friend bool operator==(const V5ShadowShape&, const V5ShadowShape&) = default;
};

namespace V5ShadowRaster {
// Widths of the three box passes whose succession approaches a Gaussian of this sigma (device pixels). Each width
// is odd; none when sigma is below a third of a pixel.
std::vector<int> boxWidths(double sigma);

// Blurs an 8-bit coverage plane in place (width x height, row-major); samples past the edges repeat the edge.
void blurCoverage(std::vector<std::uint8_t>& plane, int width, int height, double sigma);

// How far a blur of this radius reaches past the shape's edge, in logical pixels (three sigmas, rounded up).
int blurReach(double blurRadius);

// The blurred silhouette of the shape in `color`, with blurReach(blurRadius) of margin on every side: the
// silhouette sits at (reach, reach) in the image's logical coordinates. The image is meant to be drawn moved by
// `offset` from the shape, and the shape itself, at minus `offset` in the image, is cut out: a shadow never shows
// through a clear or translucent shape. Null for an empty shape.
QImage dropShadow(const V5ShadowShape& shape, double blurRadius, const QColor& color, double devicePixelRatio,
                  QPointF offset = {});

// The inner shadow of the shape, the size of the shape and already cut to it (antialiased), to be drawn at the
// shape's origin. Null for an empty shape.
QImage innerShadow(const V5ShadowShape& shape, const V5InnerShadow& shadow, double devicePixelRatio);

// How many shadow images were computed rather than found in the cache, in this process.
std::uint64_t renderCount();

// Empties the cache when no shadow was asked for since the previous call. The cache serves the bursts in which a
// page is made or laid out again; at rest its images are already painted where they show. True when emptied.
bool releaseIfUnused();
}  // namespace V5ShadowRaster
