/*
 * Paints a rounded rectangle in fixed layers and turns the loosely typed lists from QML into
 * checked values for it. Setters emit only when the value used for painting changes, and the
 * constructor ties both signals to update(), which asks for a repaint. Painting and hit testing
 * build the outline from the same members through V5ShapePath, so the hit area follows the drawn
 * shape. Inner shadows come as ready images from V5ShadowRaster, whose cache can spare a repaint
 * the blur.
 */
#include "V5Shape.h"

#include "V5ShapePath.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QQuickWindow>

#include <algorithm>

namespace {
// Stores before the caller emits, so handlers of the signal read the new value; false means equal
// and no signal.
template <class T> bool assign(T& member, const T& value)
{
    if (member == value) return false;
    member = value;
    return true;
}

std::optional<QColor> colourOf(const QVariant& value)
{
    // A missing map entry and a value that does not convert to a valid colour both end as nullopt,
    // which makes the parsers drop the entry.
    if (!value.isValid()) return std::nullopt;
    const QColor color = value.value<QColor>();
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}
}  // namespace

V5Shape::V5Shape(QQuickItem* parent) : PaintedImageItem(parent)
{
    setAntialiasing(true);
    connect(this, &V5Shape::shapeChanged, this, [this] { update(); });
    connect(this, &V5Shape::paintingChanged, this, [this] { update(); });
}

void V5Shape::setRadius(double radius)
{
    if (assign(m_radius, radius)) emit shapeChanged();
}
void V5Shape::setCapsule(bool capsule)
{
    if (assign(m_capsule, capsule)) emit shapeChanged();
}
void V5Shape::setContinuous(bool continuous)
{
    if (assign(m_continuous, continuous)) emit shapeChanged();
}
void V5Shape::setFill(const QColor& fill)
{
    if (assign(m_fill, fill)) emit paintingChanged();
}
void V5Shape::setStroke(const QColor& stroke)
{
    if (assign(m_stroke, stroke)) emit paintingChanged();
}
void V5Shape::setStrokeWidth(double width)
{
    if (assign(m_strokeWidth, width)) emit paintingChanged();
}
void V5Shape::setGradientStart(QPointF point)
{
    if (assign(m_gradientStart, point)) emit paintingChanged();
}
void V5Shape::setGradientEnd(QPointF point)
{
    if (assign(m_gradientEnd, point)) emit paintingChanged();
}
void V5Shape::setGradientStops(const QVariantList& stops)
{
    // The getter returns the list as written, dropped entries included, while the comparison and
    // the painting use the parsed stops.
    m_gradientStopsValue = stops;
    if (assign(m_gradientStops, parseStops(stops))) emit paintingChanged();
}
void V5Shape::setInnerShadows(const QVariantList& shadows)
{
    m_innerShadowsValue = shadows;
    if (assign(m_innerShadows, parseInnerShadows(shadows))) emit paintingChanged();
}

QGradientStops V5Shape::parseStops(const QVariantList& stops)
{
    QGradientStops parsed;
    for (const QVariant& entry : stops) {
        const QVariantMap map = entry.toMap();
        const double position = map.value(QStringLiteral("position")).toDouble();
        const std::optional<QColor> color = colourOf(map.value(QStringLiteral("color")));
        // The position test is negated so that NaN is dropped too.
        if (!color || !(position >= 0 && position <= 1)) continue;
        parsed.append({position, *color});
    }
    // Stops written at 0.5, 0, 0.5 become 0, 0.5, 0.5, with the two equal ones in the order given.
    std::stable_sort(parsed.begin(), parsed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return parsed;
}

QList<V5InnerShadow> V5Shape::parseInnerShadows(const QVariantList& shadows)
{
    QList<V5InnerShadow> parsed;
    for (const QVariant& entry : shadows) {
        const QVariantMap map = entry.toMap();
        const std::optional<QColor> color = colourOf(map.value(QStringLiteral("color")));
        if (!color) continue;
        // Negative and NaN radii both become 0; with the arguments of max swapped, NaN would pass
        // through.
        parsed.append({*color, std::max(0.0, map.value(QStringLiteral("radius")).toDouble()),
                       map.value(QStringLiteral("x")).toDouble(), map.value(QStringLiteral("y")).toDouble()});
    }
    return parsed;
}

double V5Shape::devicePixelRatio() const { return window() ? window()->effectiveDevicePixelRatio() : 1.0; }

bool V5Shape::contains(const QPointF& point) const
{
    return V5ShapePath::roundedRect(QRectF(0, 0, width(), height()), m_radius, m_continuous, m_capsule).contains(point);
}

void V5Shape::paint(QPainter* painter)
{
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = V5ShapePath::roundedRect(bounds, m_radius, m_continuous, m_capsule);
    if (m_fill.alpha() > 0) painter->fillPath(path, m_fill);
    if (!m_gradientStops.isEmpty()) {
        // Unit points scale with the item: the defaults on a 200 x 40 item run from (100, 0) to
        // (100, 40).
        QLinearGradient gradient(m_gradientStart.x() * width(), m_gradientStart.y() * height(),
                                 m_gradientEnd.x() * width(), m_gradientEnd.y() * height());
        gradient.setStops(m_gradientStops);
        painter->fillPath(path, gradient);
    }
    const double dpr = devicePixelRatio();
    const V5ShadowShape shape{bounds.size(), m_radius, m_capsule, m_continuous};
    for (const V5InnerShadow& shadow : std::as_const(m_innerShadows))
        painter->drawImage(QPointF(0, 0), V5ShadowRaster::innerShadow(shape, shadow, dpr));
    if (m_stroke.alpha() > 0) {
        // Inside the edge: the outline inset by half the line, its radius reduced by as much.
        const double line = m_strokeWidth > 0 ? m_strokeWidth : 1.0 / dpr;
        const QRectF inner = bounds.adjusted(line / 2, line / 2, -line / 2, -line / 2);
        QPen pen(m_stroke, line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        // A capsule ignores this radius and takes half the inset rectangle's short side.
        painter->strokePath(
            V5ShapePath::roundedRect(inner, std::max(0.0, m_radius - line / 2), m_continuous, m_capsule), pen);
    }
}

#include "moc_V5Shape.cpp"
