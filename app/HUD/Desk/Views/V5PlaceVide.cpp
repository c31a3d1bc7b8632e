/*
 * Draws the dashed outline of an empty slot and answers hit tests with the same rounded shape,
 * both computed from the item's current size. A change of designation switches the ink and
 * schedules a repaint.
 */
#include "V5PlaceVide.h"

#include "Design/V5/Components/V5ShapePath.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <QPainter>

V5PlaceVide::V5PlaceVide(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5PlaceVide::setDesignee(bool designee)
{
    if (designee == m_designee) return;
    m_designee = designee;
    update();
    emit designeeChanged();
}

QColor V5PlaceVide::bord() const
{
    return V5EncreCoquille::dansLEncoche(m_designee ? V5EncreCoquille::forte : V5EncreCoquille::faible);
}

void V5PlaceVide::paint(QPainter* painter)
{
    const QRectF cadre(0, 0, width(), height());
    if (cadre.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPen stylo(bord(), 1);
    // Dash lengths are in line widths: 4 on, 4 off.
    stylo.setDashPattern({kTiret, kTiret});
    // Half a pixel in on each side keeps the 1-wide line wholly inside the item; the radius drops
    // from 17 to 16.5 so the curve stays parallel to the edge.
    painter->strokePath(V5ShapePath::continuousRect(cadre.adjusted(0.5, 0.5, -0.5, -0.5), kRayon - 0.5), stylo);
}

bool V5PlaceVide::contains(const QPointF& point) const
{
    return V5ShapePath::continuousRect(QRectF(0, 0, width(), height()), kRayon).contains(point);
}
