/*
 * Computes the gauges' numbers and rectangles as pure functions of their arguments, so the same
 * input gives the same picture. Shares pass through clamp() before they are scaled to an arc, a
 * tick count or a height; mark positions are left unclamped.
 */
#include "LumenoGauges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Lumeno::Gauge {
double clamp(double x)
{
    // Tested first because std::clamp would hand a NaN back unchanged. Infinities need no case:
    // they end at 0 or 1.
    if (std::isnan(x)) return 1;
    return std::clamp(x, 0.0, 1.0);
}

// A score of 80, fully appeared, gives 0.8 × 0.75 = 0.6 of the circle. The appeared fraction is
// not clamped.
double scoreFillEnd(double value, double appearedFraction) { return clamp(value / 100) * kArcShare * appearedFraction; }

qint64 countUp(qint64 target, double seconds)
{
    if (seconds >= kAppearSeconds) return target;
    const double t = std::max(0.0, seconds) / kAppearSeconds;
    // Halfway, t = 0.5 gives 1 − 0.125 = 0.875, so a target of 100 shows 87.
    const double eased = 1 - std::pow(1 - t, 3);
    return qint64(std::trunc(double(target) * eased));
}

double miniTrim(double value, bool drawn) { return drawn ? clamp(value / 100) : 0; }

int litTicks(double fraction, double progress, int ticks)
{
    if (ticks <= 0) return 0;
    // The product is clamped, not each factor: 0.5 × 0.5 over 10 ticks is 2.5, which lights 3.
    return int(std::round(clamp(fraction * progress) * ticks));
}

QLineF tickSegment(int index, int ticks, double side)
{
    // Dividing by ticks − 1 puts a tick on both ends: three ticks stand at 135°, 270° (straight
    // up, as y grows downwards) and 405°. One tick alone would divide by zero.
    const double degrees = ticks > 1 ? double(index) / (ticks - 1) * 270 + kArcStart : kArcStart;
    const double theta = degrees * std::numbers::pi / 180;
    const QPointF centre(side / 2, side / 2), direction(std::cos(theta), std::sin(theta));
    const double r = side / 2;
    return {centre + (r - 10) * direction, centre + (r - 2) * direction};
}

std::vector<QRectF> ghostBars(const std::vector<double>& values, double width, double height, bool full)
{
    std::vector<QRectF> bars;
    if (values.empty()) return bars;
    const double slot = width / double(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double h = full ? height : height * clamp(values[i]);
        // Five values over a width of 100 give slots of 20 and bars 18 wide at x = 1, 21 and so
        // on.
        bars.emplace_back(slot * double(i) + 1, height - h, slot - 2, h);
    }
    return bars;
}

double absoluteFillWidth(double fraction, double width, bool drawn) { return drawn ? width * clamp(fraction) : 0; }

std::vector<QRectF> absoluteMarks(const std::vector<double>& marks, double width, double height)
{
    // Infinite positions are left out as well as NaN, since neither gives a usable rectangle.
    std::vector<QRectF> rects;
    for (const double mark : marks)
        if (std::isfinite(mark)) rects.emplace_back(mark * width, -4, 1, height + 4);
    return rects;
}

QString trendArrow(bool up) { return up ? QStringLiteral("▲") : QStringLiteral("▼"); }
bool trendIsGood(bool up, bool goodWhenUp) { return up == goodWhenUp; }
}  // namespace Lumeno::Gauge
