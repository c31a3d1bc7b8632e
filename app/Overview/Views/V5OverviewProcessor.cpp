/*
 * Turns processor samples into the card's texts and the coordinates of its chart. The latest
 * sample gives the verdict and reading; the history gives the mean, the scale ceiling and a
 * reduced series. ChartGeometry fixes the plot and time domain in its constructor, then maps data
 * to positions and a hovered position back to a date, which pointSurvole can match to a point for
 * readoutText. The functions take what they need as arguments and share no changing state.
 */
#include "Overview/Views/V5OverviewProcessor.h"

#include "Design/V5/V5Format.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace V5OverviewProcessor {

std::optional<QString> cpuVerdict(const std::optional<SystemMetrics>& latest)
{
    if (!latest) return std::nullopt;
    const double p = latest->cpu.overallPercent;
    // The bounds are exclusive and the percent is not rounded first: 39.6 is still "Confortable",
    // exactly 40 is "Actif".
    if (p < 40) return u"Confortable"_s;
    if (p < 75) return u"Actif"_s;
    return u"Sous charge"_s;
}

V5Reading cpuReading(const std::optional<SystemMetrics>& latest)
{
    if (!latest) return V5Reading::unknown(u"Mesure indisponible"_s);
    return V5Reading::measured(V5Format::wholeNumber(latest->cpu.overallPercent), u"%"_s);
}

std::optional<double> cpuAverage(const std::vector<SystemMetrics>& history)
{
    if (history.size() < 2) return std::nullopt;
    double sum = 0;
    for (const SystemMetrics& sample : history) sum += sample.cpu.overallPercent;
    // Each sample weighs the same, whatever the time between samples.
    return sum / double(history.size());
}

QString averageText(double average)
{
    return u"moyenne "_s + V5Format::wholeNumber(average) + u" % sur l\u2019heure"_s;
}

double cpuChartCeiling(const std::vector<SystemMetrics>& history)
{
    if (history.empty()) return 100;
    double top = history.front().cpu.overallPercent;
    for (const SystemMetrics& sample : history) top = std::max(top, sample.cpu.overallPercent);
    // The margin only shows once the top passes about 92.6: a top of 90 gives 97.2 and so 100, a
    // top of 95 gives 102.6.
    return std::max(top * 1.08, 100.0);
}

QList<CpuPoint> smoothedCPU(const std::vector<SystemMetrics>& history)
{
    QList<CpuPoint> points;
    const std::size_t n = history.size();
    if (n <= std::size_t(kMaxPoints)) {
        for (const SystemMetrics& sample : history) points.append({sample.timestamp, sample.cpu.overallPercent});
        return points;
    }
    // With 144 samples the step is 1.5: bucket 0 takes sample 0, bucket 1 takes samples 1 and 2.
    // One bucket's upper bound is the same product as the next one's lower bound, so no sample
    // falls in two buckets.
    const double step = double(n) / kMaxPoints;
    for (int i = 0; i < kMaxPoints; ++i) {
        const auto lo = std::size_t(step * i);
        const auto hi = std::size_t(step * (i + 1));
        // Holds the bucket to at least one sample, so the mean never divides by zero, and to
        // indices inside the history.
        const std::size_t end = std::min(n, std::max(hi, lo + 1));
        double sum = 0;
        for (std::size_t k = lo; k < end; ++k) sum += history[k].cpu.overallPercent;
        // For an even count this is the later of the two middle samples.
        points.append({history[lo + (end - lo) / 2].timestamp, sum / double(end - lo)});
    }
    return points;
}

std::optional<CpuPoint> pointSurvole(const QList<CpuPoint>& series, std::optional<Date> survol)
{
    if (!survol || series.isEmpty()) return std::nullopt;
    const double at = survol->secondsSinceReference();
    const CpuPoint* best = &series.front();
    double bestDistance = std::abs(best->date.secondsSinceReference() - at);
    for (const CpuPoint& point : series) {
        const double distance = std::abs(point.date.secondsSinceReference() - at);
        // The strict comparison keeps the first of two equally near points.
        if (distance < bestDistance) {
            best = &point;
            bestDistance = distance;
        }
    }
    return *best;
}

// ---- The chart -------------------------------------------------------------------------------------------------

ChartGeometry::ChartGeometry(QSizeF size, double ceiling, Date first, Date last, LabelMetrics labels)
    : m_ceiling(ceiling), m_start(first), m_end(last)
{
    // Also catches a last date before the first. Without the widening, xFor would divide by a zero
    // span; with it, a lone point sits in the middle of the plot.
    if (!(last > first)) {
        m_start = Date(first.secondsSinceReference() - 60);
        m_end = Date(first.secondsSinceReference() + 60);
    }
    const double top = labels.height / 2;  // the top value label is centred on its line
    // The value labels get their room on the right. For a size of 300 by 130 and labels 20 wide
    // and 14 high, the plot runs from x 0 to 274 and from y 7 to 110. The two max calls keep width
    // and height from going negative in a tiny chart.
    const double right = std::max(0.0, size.width() - labels.valueWidth - kAxisGap);
    const double bottom = std::max(top, size.height() - labels.height - kAxisGap);
    m_plot = QRectF(0, top, right, bottom - top);
}

double ChartGeometry::xFor(Date date) const
{
    // Positive, thanks to the constructor's widening. Dates outside the domain are not clamped and
    // land outside the plot.
    const double span = m_end.secondsSinceReference() - m_start.secondsSinceReference();
    return m_plot.left() + (date.secondsSinceReference() - m_start.secondsSinceReference()) / span * m_plot.width();
}

// Pixels grow downwards, so 0 lies on the bottom edge and the ceiling on the top one. The ceiling
// must not be zero; cpuChartCeiling gives at least 100.
double ChartGeometry::yFor(double value) const { return m_plot.bottom() - value / m_ceiling * m_plot.height(); }

std::optional<Date> ChartGeometry::dateAt(QPointF position) const
{
    // The width test guards the division below, which is the inverse of xFor.
    if (m_plot.width() <= 0 || !m_plot.contains(position)) return std::nullopt;
    const double span = m_end.secondsSinceReference() - m_start.secondsSinceReference();
    return Date(m_start.secondsSinceReference() + (position.x() - m_plot.left()) / m_plot.width() * span);
}

QList<double> valueMarks() { return {0, 50, 100}; }

QList<Date> timeMarks(Date start, Date end, const QTimeZone& zone)
{
    const double span = end.secondsSinceReference() - start.secondsSinceReference();
    if (!(span > 0)) return {};
    constexpr std::array kStepsMinutes{1, 2, 5, 10, 15, 20, 30, 60, 120, 180, 360, 720, 1440};
    int step = kStepsMinutes.back();
    for (const int minutes : kStepsMinutes) {
        // Takes the first step that cuts the span into at most four intervals: for one hour, 10
        // minutes gives 6 and 15 gives 4, so 15 wins. Spans over four days keep the 1440-minute
        // step and get more marks.
        if (span / (minutes * 60.0) <= 4) {
            step = minutes;
            break;
        }
    }
    const double stepSeconds = step * 60.0;
    const auto startMs = qint64(std::floor(start.toUnix() * 1000));
    // One offset, read at the start, serves the whole span, so the marks stay evenly spaced.
    const double offset = zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(startMs, zone));
    // Rounding up happens in local time, so that marks fall on round local minutes even in a zone
    // offset by a half hour. From 14:07 to 15:07 with a step of 15, the marks are 14:15, 14:30,
    // 14:45 and 15:00.
    const double firstLocal = std::ceil((start.toUnix() + offset) / stepSeconds) * stepSeconds;
    QList<Date> marks;
    for (double local = firstLocal; local - offset <= end.toUnix(); local += stepSeconds)
        marks.append(Date::fromUnix(local - offset));
    return marks;
}

QString timeLabel(Date date, const QLocale& locale, const QTimeZone& zone)
{
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(date.toUnix() * 1000)), zone);
    // Some locales' short form carries seconds ("HH:mm:ss" in C): hour and minute only.
    static const QRegularExpression seconds(u"[:.,]?s{1,2}(?:[.,]z+)?"_s);
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // "HH:mm:ss" loses ":ss" and becomes "HH:mm"; the separator goes with the seconds.
    format.remove(seconds);
    return locale.toString(moment.time(), format);
}

QString readoutText(const CpuPoint& point, const QLocale& locale, const QTimeZone& zone)
{
    return timeLabel(point.date, locale, zone) + u" \u00B7 "_s + V5Format::wholeNumber(point.value) + u" %"_s;
}

QPointF readoutPosition(QPointF dot, QSizeF readout, double chartWidth)
{
    // The inner max keeps clamp's upper bound from falling below its lower one, which would be
    // undefined; a readout wider than the chart starts at 0. In a chart 300 wide, a readout of 60
    // over a dot at 290 moves from 260 back to 240.
    const double x = std::clamp(dot.x() - readout.width() / 2, 0.0, std::max(0.0, chartWidth - readout.width()));
    return {x, dot.y() - kDotDiameter / 2 - kReadoutSpacing - readout.height()};
}

namespace {
double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

QList<CubicSegment> monotoneCurve(const QList<QPointF>& points)
{
    const qsizetype n = points.size();
    if (n < 2) return {};
    std::vector<double> h(std::size_t(n - 1)), s(std::size_t(n - 1));
    for (qsizetype k = 0; k + 1 < n; ++k) {
        h[std::size_t(k)] = points[k + 1].x() - points[k].x();
        // A piece that does not advance in x gets slope 0 instead of a division by zero.
        s[std::size_t(k)] = h[std::size_t(k)] > 0 ? (points[k + 1].y() - points[k].y()) / h[std::size_t(k)] : 0;
    }
    // Tangents: inside, the smaller of the neighbouring slopes and half their weighted mean, zero at a turn; at the
    // ends, one-sided from the neighbouring tangent. Each stays within three times its piece's slope, which keeps
    // every piece between its two values.
    std::vector<double> m(std::size_t(n), 0);
    if (n == 2) {
        // A single piece has no inner tangent to lean on; using its own slope at both ends makes
        // it straight.
        m[0] = m[1] = s[0];
    } else {
        for (qsizetype k = 1; k + 1 < n; ++k) {
            const double h0 = h[std::size_t(k - 1)], h1 = h[std::size_t(k)];
            const double s0 = s[std::size_t(k - 1)], s1 = s[std::size_t(k)];
            // The tangent stays 0 beside a repeated x or a step back.
            if (h0 <= 0 || h1 <= 0) continue;
            const double p = (s0 * h1 + s1 * h0) / (h0 + h1);
            // The signs add up to 2 or -2 for slopes of one direction and to 0 for opposite ones,
            // which flattens the curve at a peak or trough. For (0,0), (1,1), (2,4) the slopes are
            // 1 and 3, p is 2, and the tangent is 2 × min(1, 3, 1) = 2.
            m[std::size_t(k)] = (sign(s0) + sign(s1)) * std::min({std::abs(s0), std::abs(s1), 0.5 * std::abs(p)});
        }
        // Needs the inner tangents computed first. In the same example the ends get (3 × 1 - 2) /
        // 2 = 0.5 and (3 × 3 - 2) / 2 = 3.5.
        m.front() = (3 * s.front() - m[1]) / 2;
        m.back() = (3 * s.back() - m[std::size_t(n - 2)]) / 2;
    }
    QList<CubicSegment> segments;
    for (qsizetype k = 0; k + 1 < n; ++k) {
        const QPointF from = points[k], to = points[k + 1];
        // A cubic Bézier has a given end tangent when its control point lies a third of the width
        // along it. The example's first piece has controls near (0.33, 0.17) and (0.67, 0.33).
        const double third = h[std::size_t(k)] / 3;
        if (third <= 0) {
            // Controls placed on the end points draw a straight line.
            segments.append({from, from, to, to});
            continue;
        }
        segments.append({from,
                         {from.x() + third, from.y() + third * m[std::size_t(k)]},
                         {to.x() - third, to.y() - third * m[std::size_t(k + 1)]},
                         to});
    }
    return segments;
}

}  // namespace V5OverviewProcessor
