#pragma once
// Geometry and accessibility of the linear and ring gauges. A fraction that is absent or not a finite number is
// not measured: the gauge draws its empty track and says so, never a zero. A measured fraction or a threshold
// outside 0...1 is drawn clamped; the value itself is kept (an owner's accessibility value still describes it).
// Lengths are logical pixels.

#include <QRectF>
#include <QString>

#include <optional>

namespace V5Gauge {
// Height of the fill of the progress bar built on the linear gauge.
inline constexpr double kProgressHeight = 6;
// A ring moves to a new fraction on the entrance curve over this time; a bar on the standard curve over
// V5Motion::kProgressSeconds.
inline constexpr double kRingSeconds = 0.62;
// The threshold mark stands this far beyond the bar, above and below.
inline constexpr double kMarkOverhang = 2;

// The fraction as measured: nullopt when absent, NaN or infinite.
std::optional<double> measured(std::optional<double> fraction);
// Into 0...1 for drawing.
double clamped(double value);

// "Non mesuré" without a measured fraction, else the owner's value in words.
QString accessibilityValue(std::optional<double> fraction, const QString& value);

// Width of the threshold mark: two device pixels but never under one logical pixel; a missing screen (ratio 0 or
// less) counts as scale 2.
double markWidth(double devicePixelRatio);

struct LinearGeometry {
    bool hasFill = false;
    double fillWidth = 0;  // clamped fraction x width; 0 draws an empty capsule
    bool hasMark = false;
    QRectF mark;  // relative to the bar's top-left corner; may stick out of the bar on every side
};
// Layout of a bar `width` x `height`. Both the fraction and the threshold are raw: measured() and clamped() apply.
LinearGeometry linear(double width, double height, std::optional<double> fraction, std::optional<double> threshold,
                      double devicePixelRatio);

struct RingGeometry {
    QRectF circle;  // the centre line of track and arc, a stroke of lineWidth stays inside the side x side square
    bool hasArc = false;
    // QPainter angles: 90 is twelve o'clock, a negative span runs clockwise.
    double startDegrees = 90;
    double spanDegrees = 0;
};
// A line wider than the square draws a disc: the centre line shrinks to the centre point, never past it.
RingGeometry ring(double side, double lineWidth, std::optional<double> fraction);
}  // namespace V5Gauge
