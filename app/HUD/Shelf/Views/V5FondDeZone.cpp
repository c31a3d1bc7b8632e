/*
 * Paints the drop zone from a single flag: setVif changes it, asks for a repaint and signals, and
 * both colours are worked out from it when read.
 */
#include "V5FondDeZone.h"

#include "Design/V5/Components/V5ShapePath.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <QPainter>

V5FondDeZone::V5FondDeZone(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5FondDeZone::setVif(bool vif)
{
    if (vif == m_vif) return;
    m_vif = vif;
    update();
    emit vifChanged();
}

QColor V5FondDeZone::remplissage() const
{
    return V5EncreCoquille::dansLEncoche(m_vif ? V5EncreCoquille::releve : V5EncreCoquille::releveDoux);
}

QColor V5FondDeZone::bord() const { return QColor::fromRgbF(1, 1, 1, m_vif ? 0.45f : 0.18f); }

void V5FondDeZone::paint(QPainter* painter)
{
    const QRectF cadre(0, 0, width(), height());
    if (cadre.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(V5ShapePath::continuousRect(cadre, kRayon), remplissage());
    QPen stylo(bord(), 1);
    // Dash lengths are in line widths: 4 on, 4 off.
    stylo.setDashPattern({kTiret, kTiret});
    painter->strokePath(V5ShapePath::continuousRect(cadre.adjusted(0.5, 0.5, -0.5, -0.5), kRayon - 0.5), stylo);
}
