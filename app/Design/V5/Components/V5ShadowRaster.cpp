/*
 * Renders drop and inner shadows as images: QPainter draws the shape into a mask, the mask's alpha
 * becomes a byte plane, box passes blur it, and the result is tinted and cut to where the shadow
 * may show. Both renderers first look in one process-wide cache, keyed by text built from their
 * inputs, and store what they compute. The cache's mutex covers single lookups and inserts, not
 * the rendering between them, so two threads that miss on the same key both render it and the
 * later store replaces the earlier.
 */
#include "V5ShadowRaster.h"

#include "V5ShapePath.h"

#include <QCache>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace V5ShadowRaster {
namespace {
std::atomic<std::uint64_t> g_renders{0};

// One blurred image per distinct input; about 64 MB of them at most.
class ShadowCache {
public:
    std::optional<QImage> find(const QString& key)
    {
        const std::scoped_lock lock(m_mutex);
        m_askedSinceRelease = true;
        // The returned copy shares the pixels and is made under the lock, so a later eviction
        // leaves the caller's image intact.
        if (const QImage* image = m_images.object(key)) return *image;
        return std::nullopt;
    }
    void store(const QString& key, const QImage& image)
    {
        const std::scoped_lock lock(m_mutex);
        // QCache owns the new copy and evicts by cost. A 200 x 100 image is 80000 bytes and costs
        // 78; the floor of 1 keeps tiny images from counting as free.
        m_images.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    }

    bool releaseIfUnused()
    {
        const std::scoped_lock lock(m_mutex);
        // After a find, the first call only lowers the flag; the next one empties the cache if no
        // find came between.
        const bool asked = std::exchange(m_askedSinceRelease, false);
        if (asked || m_images.isEmpty()) return false;
        m_images.clear();
        return true;
    }

private:
    std::mutex m_mutex;
    QCache<QString, QImage> m_images{64 * 1024};  // cost in KiB
    bool m_askedSinceRelease = false;
};

ShadowCache& cache()
{
    static ShadowCache instance;
    return instance;
}

// Every digit counts: two sizes a rounding apart are two different images.
QString exact(double value) { return QString::number(value, 'g', 17); }

QString shapeKey(const V5ShadowShape& shape, double dpr)
{
    return QStringLiteral("%1x%2 r%3 %4%5 @%6")
        .arg(exact(shape.size.width()), exact(shape.size.height()), exact(shape.radius),
             QLatin1String(shape.capsule ? "c" : "-"), QLatin1String(shape.continuous ? "s" : "o"), exact(dpr));
}

// One box pass of odd width along rows (step 1) or columns (step = width).
void boxPass(const std::uint8_t* in, std::uint8_t* out, int count, int lines, int step, int lineStep, int box)
{
    // For an odd box, i - half to i + half holds exactly box samples. The two buffers must differ,
    // because samples behind i are still read after their output is written.
    const int half = box / 2;
    for (int line = 0; line < lines; ++line) {
        const std::uint8_t* src = in + std::ptrdiff_t(line) * lineStep;
        std::uint8_t* dst = out + std::ptrdiff_t(line) * lineStep;
        const auto at = [&](int i) { return int(src[std::ptrdiff_t(std::clamp(i, 0, count - 1)) * step]); };
        int sum = 0;
        for (int i = -half; i <= half; ++i) sum += at(i);
        for (int i = 0; i < count; ++i) {
            // Adding half the box rounds to nearest: with box 3, a sum of 11 gives 4, not 3. The
            // window then slides by one sample, so the cost does not grow with the box.
            dst[std::ptrdiff_t(i) * step] = std::uint8_t((sum + box / 2) / box);
            sum += at(i + half + 1) - at(i - half);
        }
    }
}

std::vector<std::uint8_t> coverageOf(const QImage& argb)
{
    std::vector<std::uint8_t> plane(std::size_t(argb.width()) * argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) plane[std::size_t(y) * argb.width() + x] = std::uint8_t(qAlpha(row[x]));
    }
    return plane;
}

// The plane's window at (left, top) of the given size, painted in `color` scaled by coverage.
QImage colourise(const std::vector<std::uint8_t>& plane, int planeWidth, QRect window, const QColor& color)
{
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb rgba = color.rgba();
    for (int y = 0; y < window.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t* src = plane.data() + std::size_t(y + window.top()) * planeWidth + window.left();
        for (int x = 0; x < window.width(); ++x) {
            // Joins the colour's own alpha with the coverage; the channels are multiplied by it
            // because the format is premultiplied. Alpha 128 at coverage 128 gives 64, and a red
            // of 255 is then stored as 64.
            const int a = qAlpha(rgba) * src[x] / 255;
            row[x] = qRgba(qRed(rgba) * a / 255, qGreen(rgba) * a / 255, qBlue(rgba) * a / 255, a);
        }
    }
    return image;
}

QPainterPath pathOf(const V5ShadowShape& shape, QPointF origin, double dpr)
{
    const QRectF rect(origin, shape.size * dpr);
    return V5ShapePath::roundedRect(rect, shape.radius * dpr, shape.continuous, shape.capsule);
}

// The slack absorbs rounding noise: 100 x 1.1 comes out as 110.00000000000001, which would
// otherwise take 111 pixels instead of 110.
int deviceSide(double logical, double dpr) { return int(std::ceil(logical * dpr - 1e-9)); }
}  // namespace

std::vector<int> boxWidths(double sigma)
{
    // Negated so that NaN also gives no passes.
    if (!(sigma >= 1.0 / 3.0)) return {};
    constexpr int passes = 3;
    // The widest odd box below the ideal width, and the next odd one; m passes take the narrow box so that the
    // variances add up to sigma squared.
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1.0);
    int narrow = int(std::floor(ideal));
    if (narrow % 2 == 0) --narrow;
    const int wide = narrow + 2;
    // For sigma 2, ideal is about 4.12, so narrow is 3 and wide 5; m is 1.5, rounds to 2, and the
    // widths are 3, 3, 5.
    const double m = (12.0 * sigma * sigma - passes * narrow * narrow - 4.0 * passes * narrow - 3.0 * passes) /
                     (-4.0 * narrow - 4.0);
    const int narrowCount = std::clamp(int(std::lround(m)), 0, passes);
    std::vector<int> widths;
    for (int i = 0; i < passes; ++i) widths.push_back(i < narrowCount ? narrow : wide);
    return widths;
}

void blurCoverage(std::vector<std::uint8_t>& plane, int width, int height, double sigma)
{
    if (width <= 0 || height <= 0) return;
    std::vector<std::uint8_t> scratch(plane.size());
    for (const int box : boxWidths(sigma)) {
        if (box <= 1) continue;
        // Rows go into scratch and columns come back, so plane holds the result after each width,
        // and a skipped width leaves it intact.
        boxPass(plane.data(), scratch.data(), width, height, 1, width, box);
        boxPass(scratch.data(), plane.data(), height, width, width, 1, box);
    }
}

int blurReach(double blurRadius) { return blurRadius > 0 ? int(std::ceil(1.5 * blurRadius)) : 0; }

QImage dropShadow(const V5ShadowShape& shape, double blurRadius, const QColor& color, double devicePixelRatio,
                  QPointF offset)
{
    if (shape.size.isEmpty()) return {};
    // Settled before the key is built, so zero, negative and NaN ratios share the entry of ratio
    // 1.
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QString key = QStringLiteral("drop %1 b%2 %3 %4,%5")
                            .arg(shapeKey(shape, dpr), exact(blurRadius), QString::number(color.rgba(), 16),
                                 exact(offset.x()), exact(offset.y()));
    if (std::optional<QImage> hit = cache().find(key)) return *hit;
    ++g_renders;

    const int reach = blurReach(blurRadius);
    // The reach is rounded in logical pixels first, then scaled: radius 5 at ratio 1.5 gives 8,
    // then 12 device pixels on each side.
    const int margin = deviceSide(reach, dpr);
    const QSize size(deviceSide(shape.size.width(), dpr) + 2 * margin,
                     deviceSide(shape.size.height(), dpr) + 2 * margin);
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(pathOf(shape, QPointF(margin, margin), dpr), Qt::black);
    }
    std::vector<std::uint8_t> plane = coverageOf(mask);
    blurCoverage(plane, size.width(), size.height(), blurRadius / 2.0 * dpr);
    QImage image = colourise(plane, size.width(), QRect(QPoint(0, 0), size), color);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Erases by the path's coverage, whatever its colour. The hole is shifted back because the
        // image is drawn moved by the offset: with margin 12, offset y 4 and ratio 1.5 it sits at
        // y 6, and lands on the shape once drawn.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(pathOf(shape, QPointF(margin, margin) - offset * dpr, dpr), Qt::black);
    }
    // Set last: a ratio set before painting would make QPainter scale the paths a second time.
    image.setDevicePixelRatio(dpr);
    cache().store(key, image);
    return image;
}

QImage innerShadow(const V5ShadowShape& shape, const V5InnerShadow& shadow, double devicePixelRatio)
{
    if (shape.size.isEmpty()) return {};
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QString key = QStringLiteral("inner %1 %2 b%3 %4,%5")
                            .arg(shapeKey(shape, dpr), QString::number(shadow.color.rgba(), 16), exact(shadow.radius),
                                 exact(shadow.x), exact(shadow.y));
    if (std::optional<QImage> hit = cache().find(key)) return *hit;
    ++g_renders;

    // The outside of the shape is everywhere beyond the image: a margin as wide as the blur and the offset keeps
    // the opaque outside present under every pixel the blur reads.
    const int margin = deviceSide(blurReach(shadow.radius), dpr) +
                       deviceSide(std::max(std::abs(shadow.x), std::abs(shadow.y)), dpr) + 1;
    const QSize inner(deviceSide(shape.size.width(), dpr), deviceSide(shape.size.height(), dpr));
    const QSize size(inner.width() + 2 * margin, inner.height() + 2 * margin);
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::black);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        // Empties the mask where the moved shape lies. With y 2 at ratio 1 the hole sits two
        // pixels lower, so opaque mask stays under the shape's top edge and the shadow shows there
        // after the crop.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(pathOf(shape, QPointF(margin + shadow.x * dpr, margin + shadow.y * dpr), dpr), Qt::black);
    }
    std::vector<std::uint8_t> plane = coverageOf(mask);
    blurCoverage(plane, size.width(), size.height(), shadow.radius / 2.0 * dpr);
    QImage image = colourise(plane, size.width(), QRect(QPoint(margin, margin), inner), shadow.color);
    {
        // Cut here with an antialiased edge (a clip path would cut the edge pixels hard). DestinationIn acts only
        // where something is drawn, so the whole image is drawn over with the shape's coverage.
        QImage cut(inner, QImage::Format_ARGB32_Premultiplied);
        cut.fill(Qt::transparent);
        QPainter shapePainter(&cut);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.fillPath(pathOf(shape, QPointF(0, 0), dpr), Qt::black);
        shapePainter.end();
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, cut);
    }
    image.setDevicePixelRatio(dpr);
    cache().store(key, image);
    return image;
}

std::uint64_t renderCount() { return g_renders.load(); }

bool releaseIfUnused() { return cache().releaseIfUnused(); }
}  // namespace V5ShadowRaster
