/*
 * Paints the gauge from geometry computed by V5Gauge, and repaints when a property changes. The
 * setters go through assign, which stores the value, signals and requests the update; paint then
 * reads the fields afresh.
 */
#include "V5RingArc.h"

#include "Design/V5/Components/V5Gauge.h"

#include <QPainter>

#include <cmath>

V5RingArc::V5RingArc(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

template <typename T> void V5RingArc::assign(T& field, const T& value)
{
    // Stops here when nothing changed, which spares a repaint and keeps bindings from being
    // notified for nothing.
    if (field == value) return;
    field = value;
    emit appearanceChanged();
    update();
}

void V5RingArc::setLineWidth(double lineWidth) { assign(m_lineWidth, lineWidth); }
void V5RingArc::setTrackColor(const QColor& colour) { assign(m_trackColor, colour); }
void V5RingArc::setTint(const QColor& colour) { assign(m_tint, colour); }
void V5RingArc::setMeasured(bool measured) { assign(m_measured, measured); }
void V5RingArc::setFraction(double fraction) { assign(m_fraction, fraction); }

void V5RingArc::paint(QPainter* painter)
{
    const double side = std::min(width(), height());
    const V5Gauge::RingGeometry ring =
        V5Gauge::ring(side, m_lineWidth, m_measured ? std::optional<double>(m_fraction) : std::nullopt);
    // Centres the square in the item: at 100 by 60 the side is 60 and the circle moves 20 to the
    // right.
    const QRectF circle = ring.circle.translated((width() - side) / 2, (height() - side) / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    // The track goes first so that the arc covers it.
    painter->setPen(QPen(m_trackColor, m_lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter->drawEllipse(circle);
    if (!ring.hasArc) return;
    painter->setPen(QPen(m_tint, m_lineWidth, Qt::SolidLine, Qt::RoundCap));
    // QPainter takes sixteenths of a degree.
    painter->drawArc(circle, int(std::lround(ring.startDegrees * 16)), int(std::lround(ring.spanDegrees * 16)));
}

#include "moc_V5RingArc.cpp"
