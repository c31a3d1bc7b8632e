/*
 * Paints a picture cut to a rounded shape. Both setters skip equal values, request a repaint and
 * share one change signal; paint rebuilds the shape from the item's current size each time.
 */
#include "V5VignetteDePose.h"

#include "Design/V5/Components/V5ShapePath.h"

#include <QPainter>

V5VignetteDePose::V5VignetteDePose(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5VignetteDePose::setImage(const QImage& image)
{
    // QImage equality compares pixels when the data is not shared, so an equal copy triggers
    // nothing.
    if (image == m_image) return;
    m_image = image;
    update();
    emit imageChanged();
}

void V5VignetteDePose::setRayon(double rayon)
{
    if (rayon == m_rayon) return;
    m_rayon = rayon;
    update();
    emit imageChanged();
}

void V5VignetteDePose::paint(QPainter* painter)
{
    const QRectF cadre(0, 0, width(), height());
    if (cadre.isEmpty()) return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPainterPath forme = V5ShapePath::continuousRect(cadre, m_rayon);
    painter->save();
    painter->setClipPath(forme);
    if (!m_image.isNull()) painter->drawImage(cadre, m_image);
    // The clip ends before the border, whose radius shrinks with its inset: 7 gives 6.5.
    painter->restore();
    // The border lies inside the shape: its own path inset by half the line.
    const QPainterPath bord = V5ShapePath::continuousRect(cadre.adjusted(0.5, 0.5, -0.5, -0.5), m_rayon - 0.5);
    painter->strokePath(bord, QPen(QColor::fromRgbF(1, 1, 1, 0.12f), 1));
}
