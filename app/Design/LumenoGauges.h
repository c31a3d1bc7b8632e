#pragma once
// The persona gauges' arithmetic: the clamp every gauge shares, the score ring's fill end and count-up, the mini
// ring's trim, the tick gauge's lit count and tick segments, the ghost bars' rectangles, the absolute bar's fill
// and marks, and the trend's arrow. Sizes in points.

#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

namespace Lumeno::Gauge {
inline constexpr double kAppearSeconds = 0.65;
inline constexpr double kBarsAppearSeconds = 0.4;
inline constexpr double kChangeSeconds = 0.25;
inline constexpr double kArcShare = 0.75;  // the 270° arc of the score ring and the tick gauge
inline constexpr double kArcStart = 135;   // degrees clockwise from three o'clock: the lower left
inline constexpr double kTickWidth = 2.4;

// 0 below 0, 1 from 1 up; a value that is not a number counts as 1.
double clamp(double x);

// The share of the whole circle the score ring's fill covers.
double scoreFillEnd(double value, double appearedFraction);

// The number the count-up shows `seconds` after it started towards `target`: a cubic ease-out over 0.65 s,
// truncated toward zero; from 0.65 s on, the target.
qint64 countUp(qint64 target, double seconds);

// The share of the circle the mini ring's fill covers, from the top.
double miniTrim(double value, bool drawn);

// How many ticks are lit: clamp(fraction × progress) × ticks, halves away from zero; none without ticks.
int litTicks(double fraction, double progress, int ticks);

// Tick `index` of `ticks` in a square canvas of side `side`: from radius side/2 − 10 to side/2 − 2, spread over the
// 270° arc from the lower left to the lower right. A single tick sits at the arc's start.
QLineF tickSegment(int index, int ticks, double side);

// The bars of one layer: equal slots across `width`, each bar 2 points narrower than its slot and standing on the
// bottom edge; the full layer stands every bar at the whole height.
std::vector<QRectF> ghostBars(const std::vector<double>& values, double width, double height, bool full);

double absoluteFillWidth(double fraction, double width, bool drawn);
// One 1-point mark per position that is a number, height + 4 tall, reaching 4 points above the bar and ending at
// its bottom edge; positions are not clamped.
std::vector<QRectF> absoluteMarks(const std::vector<double>& marks, double width, double height);

// "▲" for a rise, "▼" for a fall; good news when the direction is the good one.
QString trendArrow(bool up);
bool trendIsGood(bool up, bool goodWhenUp);
}  // namespace Lumeno::Gauge
