/*
 * Builds the mark as filled paths in fixed 100-unit coordinates, picks a flat colour for each
 * part, then maps the unit square onto the caller's rectangle and paints the parts from back to
 * front.
 */
#include "V5BrandMarkTrace.h"

#include <QPainter>

#include <algorithm>

V5BrandMarkTrace V5BrandMarkTrace::make()
{
    V5BrandMarkTrace t;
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

V5BrandMarkPalette V5BrandMarkPalette::forAppearance(bool isDark)
{
    // The values follow the member order face, ears, eyes, pupils, beak, which differs from the
    // painting order below.
    if (isDark) return {QColor(0xF3A627), QColor(0xC9801A), QColor(0xFFF6E3), QColor(0x15171A), QColor(0x15171A)};
    return {QColor(0xDD8A13), QColor(0xA86508), QColor(0xFFFBF2), QColor(0x15171A), QColor(0x15171A)};
}

void paintBrandMark(QPainter& painter, double width, double height, bool isDark)
{
    const double s = std::min(width, height);
    if (s <= 0) return;
    const V5BrandMarkPalette colours = V5BrandMarkPalette::forAppearance(isDark);
    const V5BrandMarkTrace t = V5BrandMarkTrace::make();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shift comes before the scale so that it counts in the caller's units. For 40 x 20, s is
    // 20: the origin moves by (10, 0), then each unit becomes 0.2, and the 80-unit face is 16
    // wide.
    painter.translate((width - s) / 2, (height - s) / 2);
    painter.scale(s / 100.0, s / 100.0);
    painter.setPen(Qt::NoPen);
    // Order matters: the face disc hides the two inner corners of each tuft, and the pupils must
    // land on top of the eye discs.
    painter.fillPath(t.oreilles, colours.ears);
    painter.fillPath(t.visage, colours.face);
    painter.fillPath(t.yeux, colours.eyes);
    painter.fillPath(t.pupilles, colours.pupils);
    painter.fillPath(t.bec, colours.beak);
    painter.restore();
}
