/*
 * Draws a plate in two layers that share one table of strengths, `ReliefLook::of`, and one set of
 * measures, `ReliefGeometry`. `ReliefUnderlay` insets the plate by the shadow extent, then paints
 * shadows, dome and top light from back to front. `ReliefOverlay` takes its whole item as the
 * plate and adds the lower face and bevel. The two items hold separate radius and variant values,
 * so both must be given the same ones for their outlines to meet. A changed value emits
 * `reliefChanged`, which schedules a repaint.
 */
#include "ReliefStyle.h"

#include "Design/Lumeno.h"
#include "Design/V5/Components/V5ShadowRaster.h"
#include "Design/V5/Components/V5ShapePath.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {
// Scales the alpha the colour already has instead of replacing it; for an opaque colour the result
// is `opacity` itself.
QColor withOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return colour;
}

// A band of `kLine` just inside the plate's outline, painted with `brush`.
void strokeInside(QPainter* painter, QSizeF size, double radius, const QBrush& brush)
{
    // The pen straddles its path, so the path is inset by half the line: with 1.2 the inset is 0.6
    // and the stroke's outer edge falls on the outline. The radius shrinks by the same 0.6 to keep
    // the curves parallel, and stops at 0 for square corners. A plate no more than 1.2 wide or
    // high gets no line.
    const double half = ReliefGeometry::kLine / 2;
    const QRectF inner = QRectF(QPointF(), size).adjusted(half, half, -half, -half);
    if (inner.isEmpty()) return;
    QPen pen(brush, ReliefGeometry::kLine, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter->strokePath(V5ShapePath::continuousRect(inner, std::max(0.0, radius - half)), pen);
}
}  // namespace

ReliefLook ReliefLook::of(bool isDark)
{
    const QColor shade = isDark ? QColor(Qt::black) : QColor::fromRgbF(0.255f, 0.235f, 0.205f);
    if (isDark)
        return {.shade = shade,
                .topLight = 0.12,
                .lowerFace = 0.2,
                .bevelLight = 0.14,
                .bevelDark = withOpacity(Qt::black, 0.34),
                .shadows = {{{0.4, 2.5, 3}, {0.5, 17, 16}, {0.4, 29, 30}}}};
    return {.shade = shade,
            .topLight = 0.65,
            .lowerFace = 0.045,
            .bevelLight = 0.55,
            .bevelDark = withOpacity(shade, 0.1),
            .shadows = {{{0.07, 2.5, 3}, {0.1, 17, 16}, {0.07, 29, 30}}}};
}

// The centre lies above the area, so only the lower part of the gradient's circles crosses the
// plate. For 400 × 300 it is (200, -45), and with a diagonal of 500 the end radius is 475.
QPointF ReliefGeometry::domeCentre(QSizeF area) { return {0.5 * area.width(), -0.15 * area.height()}; }

double ReliefGeometry::domeEndRadius(QSizeF area) { return 0.95 * std::hypot(area.width(), area.height()); }

int ReliefGeometry::shadowExtent()
{
    int extent = 0;
    // Blur and offset are the same in both variants, only opacity differs, so the dark look
    // answers for both. `extent` is a constant property: a blur or offset that varied by variant
    // would have to be measured here across both.
    for (const ReliefShadow& shadow : ReliefLook::of(true).shadows)
        extent = std::max(extent, V5ShadowRaster::blurReach(shadow.blur) + int(std::ceil(shadow.y)));
    return extent;
}

ReliefUnderlay::ReliefUnderlay(QQuickItem* parent) : PaintedImageItem(parent)
{
    connect(this, &ReliefUnderlay::reliefChanged, this, [this] { update(); });
}

void ReliefUnderlay::setRadius(double radius)
{
    if (radius == m_radius) return;
    m_radius = radius;
    emit reliefChanged();
}

void ReliefUnderlay::setDark(bool isDark)
{
    if (isDark == m_isDark) return;
    m_isDark = isDark;
    emit reliefChanged();
}

void ReliefUnderlay::paint(QPainter* painter)
{
    const int margin = extent();
    // The item includes the shadow margin on both sides; an item no larger than twice the margin
    // leaves no plate and paints nothing.
    const QSizeF plate(width() - 2 * margin, height() - 2 * margin);
    if (plate.isEmpty()) return;
    const ReliefLook look = ReliefLook::of(m_isDark);
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    painter->setRenderHint(QPainter::Antialiasing);

    // The widest shadow lies furthest back.
    for (auto shadow = look.shadows.rbegin(); shadow != look.shadows.rend(); ++shadow) {
        const QImage image =
            V5ShadowRaster::dropShadow({plate, m_radius, false, true}, shadow->blur,
                                       withOpacity(look.shade, shadow->opacity), dpr, QPointF(0, shadow->y));
        const int reach = V5ShadowRaster::blurReach(shadow->blur);
        // The image starts one blur reach before the plate, and `y` moves it down. The painter is
        // still in item coordinates here; the translation below must come after this loop, or the
        // margin would count twice.
        painter->drawImage(QPointF(margin - reach, margin - reach + shadow->y), image);
    }

    painter->translate(margin, margin);
    const QPainterPath outline = V5ShapePath::continuousRect(QRectF(QPointF(), plate), m_radius);
    QRadialGradient dome(ReliefGeometry::domeCentre(plate), ReliefGeometry::domeEndRadius(plate));
    dome.setColorAt(0, Workbench::reliefTop().resolved(m_isDark));
    dome.setColorAt(1, Workbench::reliefBottom().resolved(m_isDark));
    painter->fillPath(outline, dome);

    // The gradient ends at half the height and stays transparent beyond it, so the line stroked
    // round the whole outline shows only on the upper half.
    QLinearGradient topLight(0, 0, 0, plate.height() / 2);
    topLight.setColorAt(0, withOpacity(Qt::white, look.topLight));
    topLight.setColorAt(1, withOpacity(Qt::white, 0));
    strokeInside(painter, plate, m_radius, topLight);
}

ReliefOverlay::ReliefOverlay(QQuickItem* parent) : PaintedImageItem(parent)
{
    connect(this, &ReliefOverlay::reliefChanged, this, [this] { update(); });
}

void ReliefOverlay::setRadius(double radius)
{
    if (radius == m_radius) return;
    m_radius = radius;
    emit reliefChanged();
}

void ReliefOverlay::setDark(bool isDark)
{
    if (isDark == m_isDark) return;
    m_isDark = isDark;
    emit reliefChanged();
}

void ReliefOverlay::paint(QPainter* painter)
{
    const QSizeF plate(width(), height());
    if (plate.isEmpty()) return;
    const ReliefLook look = ReliefLook::of(m_isDark);
    painter->setRenderHint(QPainter::Antialiasing);

    const QPainterPath outline = V5ShapePath::continuousRect(QRectF(QPointF(), plate), m_radius);
    QLinearGradient lowerFace(0, 0, 0, plate.height());
    // Clear down to the middle, then an even ramp: in the dark variant, 0.1 at three quarters of
    // the height and 0.2 at the foot.
    lowerFace.setColorAt(0, withOpacity(look.shade, 0));
    lowerFace.setColorAt(0.5, withOpacity(look.shade, 0));
    lowerFace.setColorAt(1, withOpacity(look.shade, look.lowerFace));
    painter->fillPath(outline, lowerFace);

    // Runs corner to corner: light fades out at 45% of the diagonal, then the dark edge builds up
    // to the far corner.
    QLinearGradient bevel(0, 0, plate.width(), plate.height());
    bevel.setColorAt(0, withOpacity(Qt::white, look.bevelLight));
    bevel.setColorAt(0.45, withOpacity(Qt::white, 0));
    bevel.setColorAt(1, look.bevelDark);
    painter->setClipPath(outline);
    strokeInside(painter, plate, m_radius, bevel);
}

#include "moc_ReliefStyle.cpp"
