#pragma once
// The rules of the overview's processor card and its chart of the last hour, pure: the verdict and reading of the
// latest sample, the hour's mean, the top of the value scale, the series reduced to at most 96 bucket means, the
// hovered point, the chart's geometry (plot, value and time to position and back, marks), its one curve through the
// points, and the hour-and-minute texts in the user's locale.

#include "Date.h"
#include "Design/V5/Components/V5Reading.h"
#include "SystemMetrics.h"

#include <QList>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace V5OverviewProcessor {

inline constexpr int kMaxPoints = 96;

// "Confortable" below 40 %, "Actif" below 75 %, else "Sous charge"; none without a sample.
std::optional<QString> cpuVerdict(const std::optional<SystemMetrics>& latest);
// The latest load as a whole percent, or "Mesure indisponible".
V5Reading cpuReading(const std::optional<SystemMetrics>& latest);
// The mean load over the history; none below two samples.
std::optional<double> cpuAverage(const std::vector<SystemMetrics>& history);
// "moyenne 37 % sur l’heure"
QString averageText(double average);
// The raw history's top × 1.08, never below 100; 100 for an empty history.
double cpuChartCeiling(const std::vector<SystemMetrics>& history);

struct CpuPoint {
    Date date;
    double value = 0;  // percent
    friend bool operator==(const CpuPoint&, const CpuPoint&) = default;
};
// One point per sample up to 96 samples; above, 96 bucket means, each dated by its middle sample. The bucket bounds
// come from a step of n / 96 taken as a double, so a product that lands just under a whole number is cut below it.
QList<CpuPoint> smoothedCPU(const std::vector<SystemMetrics>& history);
// The point nearest in time to `survol`, the earlier one on a tie; none without `survol` or points.
std::optional<CpuPoint> pointSurvole(const QList<CpuPoint>& series, std::optional<Date> survol);

// ---- The chart -------------------------------------------------------------------------------------------------

inline constexpr double kChartHeight = 130;
inline constexpr double kAxisGap = 6;  // between the plot and its labels
inline constexpr double kDotDiameter = 6;
inline constexpr double kReadoutSpacing = 4;

// What the geometry needs of the axis labels' font.
struct LabelMetrics {
    double valueWidth = 0;  // the widest value label ("100")
    double height = 0;      // one line
};

class ChartGeometry {
public:
    // `first` and `last`: the series' extent; a single instant is widened by a minute either side.
    ChartGeometry(QSizeF size, double ceiling, Date first, Date last, LabelMetrics labels);

    QRectF plot() const { return m_plot; }
    double ceiling() const { return m_ceiling; }
    Date domainStart() const { return m_start; }
    Date domainEnd() const { return m_end; }
    double xFor(Date date) const;
    double yFor(double value) const;
    QPointF position(const CpuPoint& point) const { return {xFor(point.date), yFor(point.value)}; }
    // The date under a position; none outside the plot (over the axes' labels or beyond).
    std::optional<Date> dateAt(QPointF position) const;

private:
    QRectF m_plot;
    double m_ceiling;
    Date m_start, m_end;
};

// The value scale's marks: 0, 50 and 100, whatever the ceiling.
QList<double> valueMarks();
// About four instants on a round step of minutes (1, 2, 5, 10, 15, 20, 30, 60...) in the zone's local time,
// inside [start, end].
QList<Date> timeMarks(Date start, Date end, const QTimeZone& zone);
// The hour and minute of a date in the locale's short time form ("14:05", "2:05 PM").
QString timeLabel(Date date, const QLocale& locale, const QTimeZone& zone);
// "14:05 · 37 %": the time, then the value rounded half away from zero.
QString readoutText(const CpuPoint& point, const QLocale& locale, const QTimeZone& zone);
// The readout's top-left corner: centred above the dot, `kReadoutSpacing` over its top, kept inside the chart's
// width; free to rise above the chart.
QPointF readoutPosition(QPointF dot, QSizeF readout, double chartWidth);

// One cubic piece of the curve.
struct CubicSegment {
    QPointF from, control1, control2, to;
    friend bool operator==(const CubicSegment&, const CubicSegment&) = default;
};
// A monotone cubic through the points (Steffen's tangents): between two neighbours it never leaves the band of
// their two values, and it takes no parameter. Points must come in increasing x; a step back or a repeated x is
// joined by a straight piece. Fewer than two points give no segment.
QList<CubicSegment> monotoneCurve(const QList<QPointF>& points);

}  // namespace V5OverviewProcessor
