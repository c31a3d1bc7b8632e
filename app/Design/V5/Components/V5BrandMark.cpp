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

void V5BrandMark::paint(QPainter* painter)
{
    // Drawn in a 100-unit square scaled to the largest square that fits the item.
    const double s = std::min(width(), height());
    if (s <= 0) return;
    const Palette colours = paletteFor(m_isDark);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate((width() - s) / 2, (height() - s) / 2);
    painter->scale(s / 100.0, s / 100.0);
    painter->setPen(Qt::NoPen);

    QPainterPath ears;  // two tufts rising from the top corners
    ears.moveTo(14, 8);
    ears.lineTo(38, 22);
    ears.lineTo(18, 36);
    ears.closeSubpath();
    ears.moveTo(86, 8);
    ears.lineTo(62, 22);
    ears.lineTo(82, 36);
    ears.closeSubpath();
    painter->setBrush(colours.ears);
    painter->drawPath(ears);

    painter->setBrush(colours.face);
    painter->drawEllipse(QRectF(10, 16, 80, 80));

    painter->setBrush(colours.eyes);
    painter->drawEllipse(QRectF(18, 34, 30, 30));
    painter->drawEllipse(QRectF(52, 34, 30, 30));
    painter->setBrush(colours.pupils);
    painter->drawEllipse(QRectF(27, 43, 12, 12));
    painter->drawEllipse(QRectF(61, 43, 12, 12));

    QPainterPath beak;
    beak.moveTo(44, 64);
    beak.lineTo(56, 64);
    beak.lineTo(50, 76);
    beak.closeSubpath();
    painter->setBrush(colours.beak);
    painter->drawPath(beak);
}

#include "moc_V5BrandMark.cpp"
