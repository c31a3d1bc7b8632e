/*
 * Draws the mark through paintBrandMark, asking for a repaint when the side or the environment's
 * appearance changes.
 */
#include "V5BrandMark.h"

#include "Design/V5/V5Env.h"

#include <QPainter>

V5BrandMark::V5BrandMark(QQuickItem* parent) : PaintedImageItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(m_side, m_side);
}

void V5BrandMark::setSide(double side)
{
    if (side == m_side) return;
    m_side = side;
    setImplicitSize(side, side);
    emit sideChanged();
    update();
}

void V5BrandMark::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // The environment is looked up once, on completion; when none is found, m_isDark keeps its
    // initial true and the dark palette is used.
    if (V5Env* env = V5Env::of(this)) {
        m_isDark = env->v5IsDark();
        connect(env, &V5Env::v5IsDarkChanged, this, [this, env] {
            m_isDark = env->v5IsDark();
            update();
        });
    }
}

void V5BrandMark::paint(QPainter* painter) { paintBrandMark(*painter, width(), height(), m_isDark); }

#include "moc_V5BrandMark.cpp"
