/*
 * Draws the dial in layers: the track, then, for a positive value, a blurred glow and the value
 * arc on top. The setters ignore a value that changes nothing; otherwise they store it, schedule a
 * repaint and emit the shared signal. `paint` takes both outlines from `trace`, so track and value
 * start at the same point and follow the same circle. The glow is computed in device pixels in an
 * image of its own, then drawn back at logical size.
 */
#include "V5ArcDuMoniteur.h"

#include "Design/V5/Components/V5ShadowRaster.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>
#include <cstring>
#include <vector>

V5ArcDuMoniteur::V5ArcDuMoniteur(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5ArcDuMoniteur::setArc(double arc)
{
    // NaN never equals itself, so without the second test a binding that keeps writing NaN would
    // repaint and signal each time.
    if (arc == m_arc || (std::isnan(arc) && std::isnan(m_arc))) return;
    m_arc = arc;
    update();
    emit apparenceChanged();
}

void V5ArcDuMoniteur::setCouleur(const QColor& couleur)
{
    if (couleur == m_couleur) return;
    m_couleur = couleur;
    update();
    emit apparenceChanged();
}

void V5ArcDuMoniteur::setTrait(double trait)
{
    // A width that is zero, negative or NaN is refused and the previous one stays.
    if (trait == m_trait || !(trait > 0)) return;
    m_trait = trait;
    update();
    emit apparenceChanged();
}

QPainterPath V5ArcDuMoniteur::trace(double cote, double part, double trait)
{
    // The stroke straddles the circle: half of it inside the square on each side.
    const double marge = trait / 2;
    const QRectF cercle(marge, marge, cote - trait, cote - trait);
    QPainterPath chemin;
    // A part that is NaN, zero or negative, or a side no larger than the stroke, gives an empty
    // path, which strokes nothing.
    if (!(part > 0) || cercle.width() <= 0) return chemin;
    // Qt turns counter-clockwise from three o'clock; the dial runs clockwise from 135° below it.
    chemin.arcMoveTo(cercle, -135);
    // A negative sweep runs clockwise. A part of 0.75 sweeps 270°, from the lower left over the
    // top to the lower right, and leaves a 90° gap centred at the bottom.
    chemin.arcTo(cercle, -135, -360 * std::min(part, 1.0));
    return chemin;
}

double V5ArcDuMoniteur::debord() { return V5ShadowRaster::blurReach(kRayonDuHalo); }

void V5ArcDuMoniteur::paint(QPainter* painter)
{
    // The reach of the glow is taken off both sides first, so an item no larger than twice
    // `debord` draws nothing.
    const double cote = std::min(width(), height()) - 2 * debord();
    if (cote <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    // From here on the origin is the corner of the gauge's square, which is what `trace` expects.
    painter->translate((width() - cote) / 2, (height() - cote) / 2);
    const auto stylo = [this](const QColor& couleur) {
        QPen pen(couleur, m_trait, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        return pen;
    };
    painter->strokePath(trace(cote, kPiste, m_trait), stylo(QColor::fromRgbF(1, 1, 1, 0.10f)));

    if (!(m_arc > 0)) return;
    // Capped at the track's length: an arc of 0.9 is drawn as 0.75 and does not run into the gap.
    const QPainterPath valeur = trace(cote, std::min(m_arc, kPiste), m_trait);

    // The glow: the arc's blurred coverage in its colour, under the arc.
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int portee = V5ShadowRaster::blurReach(kRayonDuHalo);
    // Rounded up so a fractional pixel ratio does not cut the last row or column: 41 points at 1.5
    // make 61.5, hence 62 pixels.
    const int cote8 = int(std::ceil((cote + 2 * portee) * dpr));
    QImage couverture(cote8, cote8, QImage::Format_Alpha8);
    couverture.fill(0);
    {
        QPainter p(&couverture);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.translate(portee, portee);
        // Only coverage is kept in this format, so the pen is opaque black; the real colour and
        // its alpha come in after the blur.
        p.strokePath(valeur, stylo(Qt::black));
    }
    std::vector<std::uint8_t> plan(std::size_t(cote8) * std::size_t(cote8));
    // Copied row by row because QImage pads its scan lines to 4 bytes, while the blur's buffer is
    // packed: a row of 62 pixels takes 64 bytes in the image.
    for (int y = 0; y < cote8; ++y)
        std::memcpy(plan.data() + std::size_t(y) * cote8, couverture.constScanLine(y), cote8);
    // The blur works on device pixels, so its size is scaled too: half the radius of 4, at a ratio
    // of 2, is 4 pixels.
    V5ShadowRaster::blurCoverage(plan, cote8, cote8, kRayonDuHalo / 2 * dpr);
    QImage halo(cote8, cote8, QImage::Format_ARGB32_Premultiplied);
    const double alpha = m_couleur.alphaF() * kOpaciteDuHalo;
    for (int y = 0; y < cote8; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(halo.scanLine(y));
        for (int x = 0; x < cote8; ++x) {
            // Full coverage with an opaque colour gives 0.55, stored as 140 out of 255.
            const double a = alpha * plan[std::size_t(y) * cote8 + x] / 255.0;
            ligne[x] = qPremultiply(qRgba(m_couleur.red(), m_couleur.green(), m_couleur.blue(), int(a * 255 + 0.5)));
        }
    }
    // With the ratio set, the image is drawn at its size in points, and the offset of -portee puts
    // its margin outside the gauge so that glow and arc line up.
    halo.setDevicePixelRatio(dpr);
    painter->drawImage(QPointF(-portee, -portee), halo);
    painter->strokePath(valeur, stylo(m_couleur));
}
