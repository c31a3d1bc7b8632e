/*
 * Paints the two layers of a raised tile: EmbossBack draws a shadow with the filled shape over it,
 * EmbossEdge a thin light band along the rim. In both, a setter that changes a value emits
 * embossChanged, and the constructor's connection turns that signal into a repaint.
 */
#include "Emboss.h"

#include "Design/V5/Components/V5ShadowRaster.h"
#include "Design/V5/Components/V5ShapePath.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

// The offset is rounded up so that the shadow, moved down by kShadowY, still fits in whole units.
int EmbossLook::shadowExtent() { return V5ShadowRaster::blurReach(kShadowBlur) + int(std::ceil(kShadowY)); }

EmbossBack::EmbossBack(QQuickItem* parent) : PaintedImageItem(parent)
{
    connect(this, &EmbossBack::embossChanged, this, [this] { update(); });
}

void EmbossBack::setRadius(double radius)
{
    // An unchanged value emits nothing, which spares a repaint.
    if (radius == m_radius) return;
    m_radius = radius;
    emit embossChanged();
}

void EmbossBack::setFill(const QColor& fill)
{
    if (fill == m_fill) return;
    m_fill = fill;
    emit embossChanged();
}

void EmbossBack::paint(QPainter* painter)
{
    const int margin = extent();
    const QSizeF tile(width() - 2 * margin, height() - 2 * margin);
    // An item no larger than its two margins has no room for a tile: a margin of 20 and a width of
    // 40 leave 0.
    if (tile.isEmpty()) return;
    // An item that is not in a window yet has no pixel ratio to ask for.
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    painter->setRenderHint(QPainter::Antialiasing);
    const QImage shadow = V5ShadowRaster::dropShadow({tile, m_radius, false, true}, EmbossLook::kShadowBlur,
                                                     QColor::fromRgbF(0, 0, 0, float(EmbossLook::kShadowOpacity)), dpr,
                                                     QPointF(0, EmbossLook::kShadowY));
    const int reach = V5ShadowRaster::blurReach(EmbossLook::kShadowBlur);
    painter->drawImage(QPointF(margin - reach, margin - reach + EmbossLook::kShadowY), shadow);
    painter->fillPath(V5ShapePath::continuousRect(QRectF(QPointF(margin, margin), tile), m_radius), m_fill);
}

EmbossEdge::EmbossEdge(QQuickItem* parent) : PaintedImageItem(parent)
{
    connect(this, &EmbossEdge::embossChanged, this, [this] { update(); });
}

void EmbossEdge::setRadius(double radius)
{
    if (radius == m_radius) return;
    m_radius = radius;
    emit embossChanged();
}

void EmbossEdge::setGround(const QColor& ground)
{
    if (ground == m_ground) return;
    m_ground = ground;
    emit embossChanged();
}

void EmbossEdge::paint(QPainter* painter)
{
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty() || m_ground.alpha() == 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    // A stroke lies half on each side of its path. Insetting by half the line puts the outer edge
    // of the band on the item's bounds, and the radius shrinks by the same amount, but not below
    // zero.
    const double half = EmbossLook::kEdgeLine / 2;
    const QPainterPath band = QPainterPathStroker(QPen(Qt::black, EmbossLook::kEdgeLine))
                                  .createStroke(V5ShapePath::continuousRect(bounds.adjusted(half, half, -half, -half),
                                                                            std::max(0.0, m_radius - half)));
    // The ground first, then white in soft light over it, in this one picture.
    painter->fillPath(band, m_ground);
    // Soft light depends on what is already painted below, so the ground must come first; over
    // nothing, the white would show as plain white.
    painter->setCompositionMode(QPainter::CompositionMode_SoftLight);
    painter->fillPath(band, QColor::fromRgbF(1, 1, 1, float(EmbossLook::kEdgeOpacity)));
}

#include "moc_Emboss.cpp"
