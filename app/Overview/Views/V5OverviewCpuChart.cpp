/*
 * Turns the properties set by the view into one painted picture and into positions the view can
 * read back. The setters go through assign(), whose single signal, appearanceChanged, both
 * schedules a repaint and refreshes the derived properties. The scale is not stored: paint() and
 * the position queries ask geometry() for it anew, so what is drawn and what is reported follow
 * from the same series, font and size. An empty series gives no geometry, and then nothing is
 * painted.
 */
#include "V5OverviewCpuChart.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <limits>

using namespace V5OverviewProcessor;

namespace {
constexpr double kLineWidth = 1.6;
constexpr double kAreaTopAlpha = 0.28;
constexpr double kAreaBottomAlpha = 0.02;

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}
}  // namespace

V5OverviewCpuChart::V5OverviewCpuChart(QQuickItem* parent) : PaintedImageItem(parent)
{
    setAntialiasing(true);
    // The setters and geometryChange() just emit the signal; this connection is what turns it into
    // a repaint.
    connect(this, &V5OverviewCpuChart::appearanceChanged, this, [this] { update(); });
}

template <typename T> void V5OverviewCpuChart::assign(T& field, const T& value)
{
    // An equal value stops here, so a binding that yields the same series or hover again costs no
    // repaint.
    if (field == value) return;
    field = value;
    emit appearanceChanged();
}

void V5OverviewCpuChart::setSeries(const V5OverviewCpuSeries& series) { assign(m_series, series); }
void V5OverviewCpuChart::setHover(const V5OverviewCpuHover& hover) { assign(m_hover, hover); }
void V5OverviewCpuChart::setTint(const QColor& colour) { assign(m_tint, colour); }
void V5OverviewCpuChart::setGridColor(const QColor& colour) { assign(m_gridColor, colour); }
void V5OverviewCpuChart::setLabelColor(const QColor& colour) { assign(m_labelColor, colour); }
void V5OverviewCpuChart::setRuleColor(const QColor& colour) { assign(m_ruleColor, colour); }
void V5OverviewCpuChart::setLabelFont(const QFont& font) { assign(m_labelFont, font); }
void V5OverviewCpuChart::setReadoutSize(const QSizeF& size) { assign(m_readoutSize, size); }

void V5OverviewCpuChart::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The scale depends on the item's size and not on its place, so a plain move leaves the
    // derived properties valid.
    if (newGeometry.size() != oldGeometry.size()) emit appearanceChanged();
}

std::optional<ChartGeometry> V5OverviewCpuChart::geometry() const
{
    // The time domain runs from the first point's date to the last one's: there must be a point,
    // and the series has to be in time order.
    if (m_series.points.isEmpty()) return std::nullopt;
    const QFontMetricsF metrics(m_labelFont);
    double valueWidth = 0;
    for (const double mark : valueMarks())
        valueWidth = std::max(valueWidth, metrics.horizontalAdvance(QString::number(mark)));
    return ChartGeometry(size(), m_series.ceiling, m_series.points.front().date, m_series.points.back().date,
                         {valueWidth, metrics.height()});
}

QRectF V5OverviewCpuChart::plot() const
{
    const std::optional<ChartGeometry> g = geometry();
    return g ? g->plot() : QRectF();
}

QPointF V5OverviewCpuChart::hoverPoint() const
{
    const std::optional<ChartGeometry> g = geometry();
    // The (0, 0) returned here is also a real position, so a reader has to check the hover's
    // isPresent before using it.
    if (!g || !m_hover.isPresent) return {};
    return g->position({Date(m_hover.date), m_hover.value});
}

QPointF V5OverviewCpuChart::readoutPosition() const
{
    return V5OverviewProcessor::readoutPosition(hoverPoint(), m_readoutSize, width());
}

double V5OverviewCpuChart::dateAt(QPointF position) const
{
    const std::optional<ChartGeometry> g = geometry();
    const std::optional<Date> date = g ? g->dateAt(position) : std::nullopt;
    return date ? date->secondsSinceReference() : std::numeric_limits<double>::quiet_NaN();
}

void V5OverviewCpuChart::paint(QPainter* painter)
{
    const std::optional<ChartGeometry> g = geometry();
    if (!g) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF plot = g->plot();
    const QFontMetricsF metrics(m_labelFont);
    painter->setFont(m_labelFont);

    // Value axis: a grid line and a label for each mark.
    for (const double mark : valueMarks()) {
        const double y = g->yFor(mark);
        painter->setPen(QPen(m_gridColor, 1));
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter->setPen(m_labelColor);
        const QString text = QString::number(mark);
        // drawText takes a baseline, not a top edge. With a height of 12 and an ascent of 9 the
        // baseline falls 3 below the grid line, which centres the text on it.
        painter->drawText(QPointF(plot.right() + kAxisGap, y - metrics.height() / 2 + metrics.ascent()), text);
    }
    // Time axis: labels only, each centred under its instant and kept inside the chart.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (const Date mark : timeMarks(g->domainStart(), g->domainEnd(), zone)) {
        const QString text = timeLabel(mark, QLocale(), zone);
        const double w = metrics.horizontalAdvance(text);
        // In a chart 300 wide, a label 30 wide for an instant at x = 295 would start at 280 and is
        // held at 270. The inner max keeps the upper bound from going below 0, since std::clamp is
        // undefined when its bounds cross.
        const double x = std::clamp(g->xFor(mark) - w / 2, 0.0, std::max(0.0, width() - w));
        painter->setPen(m_labelColor);
        painter->drawText(QPointF(x, plot.bottom() + kAxisGap + metrics.ascent()), text);
    }

    QList<QPointF> positions;
    for (const CpuPoint& point : m_series.points) positions.append(g->position(point));
    painter->setPen(Qt::NoPen);
    // One point makes no curve, so it is drawn as a dot. The list is not empty here, because
    // geometry() has already refused an empty series.
    if (positions.size() == 1) {
        painter->setBrush(m_tint);
        painter->drawEllipse(positions.front(), kDotDiameter / 2, kDotDiameter / 2);
    } else {
        QPainterPath line(positions.front());
        for (const CubicSegment& s : monotoneCurve(positions)) line.cubicTo(s.control1, s.control2, s.to);
        QPainterPath area = line;
        // The copy of the curve goes down to the zero line under the last point and back under the
        // first, which closes the shape to fill.
        area.lineTo(positions.back().x(), g->yFor(0));
        area.lineTo(positions.front().x(), g->yFor(0));
        area.closeSubpath();
        QLinearGradient fade(0, plot.top(), 0, plot.bottom());
        fade.setColorAt(0, withAlpha(m_tint, kAreaTopAlpha));
        fade.setColorAt(1, withAlpha(m_tint, kAreaBottomAlpha));
        painter->fillPath(area, fade);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(m_tint, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(line);
    }

    if (m_hover.isPresent) {
        const QPointF dot = hoverPoint();
        painter->setPen(QPen(m_ruleColor, 1));
        painter->drawLine(QPointF(dot.x(), plot.top()), QPointF(dot.x(), plot.bottom()));
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_tint);
        painter->drawEllipse(dot, kDotDiameter / 2, kDotDiameter / 2);
    }
}

#include "moc_V5OverviewCpuChart.cpp"
