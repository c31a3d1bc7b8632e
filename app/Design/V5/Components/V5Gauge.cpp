/*
 * Turns raw fractions into drawing geometry. measured() decides whether there is something to
 * draw, clamped() where it falls; linear() and ring() apply them in that order and leave their has
 * flags false when the input is absent or not finite.
 */
#include "V5Gauge.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5Gauge {
std::optional<double> measured(std::optional<double> fraction)
{
    if (!fraction || !std::isfinite(*fraction)) return std::nullopt;
    return fraction;
}

// NaN is caught first because std::clamp would hand it back unchanged.
double clamped(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0); }

QString accessibilityValue(std::optional<double> fraction, const QString& value)
{
    return measured(fraction) ? value : u"Non mesuré"_s;
}

double markWidth(double devicePixelRatio)
{
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 2.0;
    // Ratio 1 gives 2, ratio 1.5 gives 1.33, and ratio 3 would give 0.67 but is raised to 1.
    return std::max(2.0 / ratio, 1.0);
}

LinearGeometry linear(double width, double height, std::optional<double> fraction, std::optional<double> threshold,
                      double devicePixelRatio)
{
    LinearGeometry geometry;
    const double w = std::max(width, 0.0);
    if (const auto shown = measured(fraction)) {
        geometry.hasFill = true;
        geometry.fillWidth = clamped(*shown) * w;
    }
    // A threshold that is not a finite number has no place to stand: no mark.
    if (const auto mark = measured(threshold)) {
        const double m = markWidth(devicePixelRatio);
        geometry.hasMark = true;
        // Centred on the threshold: 0.25 on a bar 200 wide and 6 high, with a mark 1 wide, gives x
        // 49.5, y -2 and height 10.
        geometry.mark = QRectF(clamped(*mark) * w - m / 2, -kMarkOverhang, m, height + 2 * kMarkOverhang);
    }
    return geometry;
}

RingGeometry ring(double side, double lineWidth, std::optional<double> fraction)
{
    RingGeometry geometry;
    const double s = std::max(side, 0.0);
    const double inset = std::clamp(lineWidth / 2, 0.0, s / 2);
    geometry.circle = QRectF(inset, inset, s - 2 * inset, s - 2 * inset);
    if (const auto shown = measured(fraction)) {
        geometry.spanDegrees = -360.0 * clamped(*shown);
        geometry.hasArc = geometry.spanDegrees != 0;  // an empty arc draws nothing, not a round dot
    }
    return geometry;
}
}  // namespace V5Gauge
