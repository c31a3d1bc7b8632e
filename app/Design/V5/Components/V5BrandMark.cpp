#include "V5BrandMark.h"

#include "Design/V5/V5Env.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// The mark's colours per appearance: a warm face, pale eye discs and dark pupils.
struct Palette {
    QColor face, ears, eyes, pupils, beak;
};
Palette paletteFor(bool isDark)
{
    if (isDark) return {QColor(0xF3A627), QColor(0xC9801A), QColor(0xFFF6E3), QColor(0x15171A), QColor(0x15171A)};
    return {QColor(0xDD8A13), QColor(0xA86508), QColor(0xFFFBF2), QColor(0x15171A), QColor(0x15171A)};
}
}  // namespace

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
    if (V5Env* env = V5Env::of(this)) {
        m_isDark = env->v5IsDark();
        connect(env, &V5Env::v5IsDarkChanged, this, [this, env] {
            m_isDark = env->v5IsDark();
            update();
        });
    }
}

V5BrandMark::Trace V5BrandMark::trace()
{
    Trace t;
    t.oreilles.moveTo(14, 8);  // two tufts rising from the top corners
    t.oreilles.lineTo(38, 22);
    t.oreilles.lineTo(18, 36);
    t.oreilles.closeSubpath();
    t.oreilles.moveTo(86, 8);
    t.oreilles.lineTo(62, 22);
    t.oreilles.lineTo(82, 36);
    t.oreilles.closeSubpath();
    t.visage.addEllipse(QRectF(10, 16, 80, 80));
    t.yeux.addEllipse(QRectF(18, 34, 30, 30));
    t.yeux.addEllipse(QRectF(52, 34, 30, 30));
    t.pupilles.addEllipse(QRectF(27, 43, 12, 12));
    t.pupilles.addEllipse(QRectF(61, 43, 12, 12));
    t.bec.moveTo(44, 64);
    t.bec.lineTo(56, 64);
    t.bec.lineTo(50, 76);
    t.bec.closeSubpath();
    return t;
}

void V5BrandMark::paint(QPainter* painter)
{
    // Drawn in a 100-unit square scaled to the largest square that fits the item.
    const double s = std::min(width(), height());
    if (s <= 0) return;
    const Palette colours = paletteFor(m_isDark);
    const Trace t = trace();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate((width() - s) / 2, (height() - s) / 2);
    painter->scale(s / 100.0, s / 100.0);
    painter->setPen(Qt::NoPen);
    painter->fillPath(t.oreilles, colours.ears);
    painter->fillPath(t.visage, colours.face);
    painter->fillPath(t.yeux, colours.eyes);
    painter->fillPath(t.pupilles, colours.pupils);
    painter->fillPath(t.bec, colours.beak);
}

#include "moc_V5BrandMark.cpp"
