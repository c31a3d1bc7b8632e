/*
 * Paints the gauges' layers and passes the gauge arithmetic on to QML. Each painted item keeps its
 * inputs as properties; a setter that really changes one emits the shared changed() signal and
 * asks for a repaint, and paint() then works everything out again from the fields and the item's
 * current size. The values object holds no state: it converts between QML's types and those of
 * Lumeno::Gauge, and seconds to whole milliseconds.
 */
#include "LumenoGaugeViews.h"

#include "LumenoGauges.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// Rounds rather than truncates, so a product that lands just under a whole number does not lose a
// millisecond: 0.65 s gives 650.
int milliseconds(double seconds) { return int(std::lround(seconds * 1000)); }
}  // namespace

LumenoArc::LumenoArc(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

template <typename T> void LumenoArc::assign(T& field, const T& value)
{
    // An equal value stops here, without a signal or a repaint, so bindings that write the same
    // value again cost nothing.
    if (field == value) return;
    field = value;
    emit changed();
    update();
}

void LumenoArc::setLineWidth(double value) { assign(m_lineWidth, value); }
void LumenoArc::setColor(const QColor& value) { assign(m_color, value); }
void LumenoArc::setStartDegrees(double value) { assign(m_startDegrees, value); }
void LumenoArc::setTrim(double value) { assign(m_trim, value); }

void LumenoArc::paint(QPainter* painter)
{
    // Written as a negation so that a trim that is not a number draws nothing either.
    if (!(m_trim > 0)) return;
    const double side = std::min(width(), height());
    // The pen straddles the path, half its width on each side; this inset keeps the outer edge of
    // the stroke inside the square.
    const double inset = m_lineWidth / 2;
    const QRectF circle((width() - side) / 2 + inset, (height() - side) / 2 + inset, side - m_lineWidth,
                        side - m_lineWidth);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap));
    const double span = std::min(m_trim, 1.0) * 360;
    // A whole turn is drawn as a closed outline, without the round caps an arc would have where
    // its ends meet.
    if (span >= 360) {
        painter->drawEllipse(circle);
        return;
    }
    // QPainter turns counter-clockwise from three o'clock, in sixteenths of a degree.
    painter->drawArc(circle, int(std::lround(-m_startDegrees * 16)), int(std::lround(-span * 16)));
}

LumenoTicks::LumenoTicks(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

template <typename T> void LumenoTicks::assign(T& field, const T& value)
{
    // The signal and the repaint depend on a real change, as in LumenoArc; each class has its own
    // copy because changed() is its own signal.
    if (field == value) return;
    field = value;
    emit changed();
    update();
}

void LumenoTicks::setTicks(int value) { assign(m_ticks, value); }
void LumenoTicks::setLit(int value) { assign(m_lit, value); }
void LumenoTicks::setColor(const QColor& value) { assign(m_color, value); }
void LumenoTicks::setTrackColor(const QColor& value) { assign(m_trackColor, value); }

void LumenoTicks::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    // Centres the square in the item, so the segments can be computed as if the square began at
    // the origin.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    for (int i = 0; i < m_ticks; ++i) {
        // A count above the number of ticks lights them all, and a negative one lights none.
        painter->setPen(
            QPen(i < m_lit ? m_color : m_trackColor, Lumeno::Gauge::kTickWidth, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(Lumeno::Gauge::tickSegment(i, m_ticks, side));
    }
}

LumenoBars::LumenoBars(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

template <typename T> void LumenoBars::assign(T& field, const T& value)
{
    // For the values this compares the lists element by element, so a new list with the same
    // numbers does not repaint.
    if (field == value) return;
    field = value;
    emit changed();
    update();
}

void LumenoBars::setValues(const QList<double>& value) { assign(m_values, value); }
void LumenoBars::setColor(const QColor& value) { assign(m_color, value); }
void LumenoBars::setFull(bool value) { assign(m_full, value); }

void LumenoBars::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    const std::vector<double> values(m_values.begin(), m_values.end());
    for (const QRectF& bar : Lumeno::Gauge::ghostBars(values, width(), height(), m_full)) {
        // The gap between bars can use up the whole slot: 10 values over a width of 20 give slots
        // of 2 and bars of width 0.
        if (bar.height() <= 0 || bar.width() <= 0) continue;
        // The radius never exceeds half a side, so a bar 3 wide gets 1.5 and a very low one stays
        // a rounded sliver.
        const double radius = std::min({2.0, bar.width() / 2, bar.height() / 2});
        painter->drawRoundedRect(bar, radius, radius);
    }
}

int LumenoGaugeValues::appearDuration() { return milliseconds(Lumeno::Gauge::kAppearSeconds); }
int LumenoGaugeValues::barsAppearDuration() { return milliseconds(Lumeno::Gauge::kBarsAppearSeconds); }
int LumenoGaugeValues::changeDuration() { return milliseconds(Lumeno::Gauge::kChangeSeconds); }
double LumenoGaugeValues::clamp(double x) { return Lumeno::Gauge::clamp(x); }
double LumenoGaugeValues::scoreFillEnd(double value, double appearedFraction)
{
    return Lumeno::Gauge::scoreFillEnd(value, appearedFraction);
}
double LumenoGaugeValues::countUp(double target, double seconds)
{
    // The target loses its fraction before the count starts, so 12.9 counts up to 12. The result
    // goes back as a double, exact for whole numbers up to 2^53.
    return double(Lumeno::Gauge::countUp(qint64(target), seconds));
}
int LumenoGaugeValues::litTicks(double fraction, double progress, int ticks)
{
    return Lumeno::Gauge::litTicks(fraction, progress, ticks);
}
QList<QRectF> LumenoGaugeValues::marks(const QList<double>& marks, double width, double height)
{
    // Copies into a standard vector and back, since the arithmetic does not use Qt's list type.
    const std::vector<double> positions(marks.begin(), marks.end());
    const std::vector<QRectF> rects = Lumeno::Gauge::absoluteMarks(positions, width, height);
    return {rects.begin(), rects.end()};
}
QString LumenoGaugeValues::trendArrow(bool up) { return Lumeno::Gauge::trendArrow(up); }
bool LumenoGaugeValues::trendIsGood(bool up, bool goodWhenUp) { return Lumeno::Gauge::trendIsGood(up, goodWhenUp); }

#include "moc_LumenoGaugeViews.cpp"
