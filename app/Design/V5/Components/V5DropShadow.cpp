/*
 * Paints a soft shadow for a shape that sits inside the item, inset by extent() on each side.
 * Every setter ignores an unchanged value, otherwise stores it and emits shadowChanged, which the
 * constructor ties to update(). paint() works back from the item's size to the shape's and leaves
 * the blurring to V5ShadowRaster.
 */
#include "V5DropShadow.h"

#include "V5ShadowRaster.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

V5DropShadow::V5DropShadow(QQuickItem* parent) : PaintedImageItem(parent)
{
    connect(this, &V5DropShadow::shadowChanged, this, [this] { update(); });
}

void V5DropShadow::setRadius(double radius)
{
    if (m_radius == radius) return;
    m_radius = radius;
    emit shadowChanged();
}
void V5DropShadow::setCapsule(bool capsule)
{
    if (m_capsule == capsule) return;
    m_capsule = capsule;
    emit shadowChanged();
}
void V5DropShadow::setBlur(double blur)
{
    if (m_blur == blur) return;
    m_blur = blur;
    emit shadowChanged();
}
void V5DropShadow::setOffsetX(double offset)
{
    if (m_offsetX == offset) return;
    m_offsetX = offset;
    emit shadowChanged();
}
void V5DropShadow::setOffsetY(double offset)
{
    if (m_offsetY == offset) return;
    m_offsetY = offset;
    emit shadowChanged();
}
void V5DropShadow::setColor(const QColor& color)
{
    if (m_color == color) return;
    m_color = color;
    emit shadowChanged();
}

int V5DropShadow::extent() const
{
    // One margin serves all sides, so the larger offset counts whatever its sign: a reach of 10
    // with offsets 3 and -4.5 gives 10 + ceil(4.5) = 15.
    return V5ShadowRaster::blurReach(m_blur) + int(std::ceil(std::max(std::abs(m_offsetX), std::abs(m_offsetY))));
}

void V5DropShadow::paint(QPainter* painter)
{
    if (m_color.alpha() == 0) return;
    const int margin = extent();
    const QSizeF shapeSize(width() - 2 * margin, height() - 2 * margin);
    if (shapeSize.isEmpty()) return;
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QImage image = V5ShadowRaster::dropShadow({shapeSize, m_radius, m_capsule, true}, m_blur, m_color, dpr,
                                                    QPointF(m_offsetX, m_offsetY));
    const int reach = V5ShadowRaster::blurReach(m_blur);
    // With those numbers the image starts at (15 - 10 + 3, 15 - 10 - 4.5) = (8, 0.5), still inside
    // the item.
    painter->drawImage(QPointF(margin - reach + m_offsetX, margin - reach + m_offsetY), image);
}

#include "moc_V5DropShadow.cpp"
