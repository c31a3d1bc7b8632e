/*
 * Paints the mark as one filled path, built in 100 units and scaled to the item's shorter side, so
 * a new colour needs only a repaint.
 */
#include "V5Watermark.h"

#include "V5BrandMark.h"

#include <QPainter>

#include <algorithm>

V5Watermark::V5Watermark(QQuickItem* parent) : PaintedImageItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(15, 15);
}

void V5Watermark::setTeinte(const QColor& teinte)
{
    if (teinte == m_teinte) return;
    m_teinte = teinte;
    update();
    emit teinteChanged();
}

QPainterPath V5Watermark::silhouette()
{
    const V5BrandMark::Trace t = V5BrandMark::trace();
    // The pupils join after the eyes are cut, or that cut would take them too.
    return t.oreilles.united(t.visage).subtracted(t.yeux).united(t.pupilles).subtracted(t.bec);
}

void V5Watermark::paint(QPainter* painter)
{
    const double s = std::min(width(), height());
    if (s <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Centres the square: a 30 by 20 item gives s = 20 and a shift of 5 across, 0 down.
    painter->translate((width() - s) / 2, (height() - s) / 2);
    painter->scale(s / 100.0, s / 100.0);
    painter->fillPath(silhouette(), m_teinte);
}

#include "moc_V5Watermark.cpp"
