/*
 * Maps the position p to what is drawn at that moment, keeping no state. A caller first turns p
 * into a phase with rise, appear or echo, then passes that phase to the matching opacity, rotation
 * or scale function. The symbol's opacity and the bars take p directly.
 */
#include "V5PlateComposition.h"

#include "V5ShapePath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Quintic ease-out, fast first and flat at the end: rise(0.17) has t = 0.5 and gives 1 - 0.5^5,
// about 0.97.
double easedOut(double start, double length, double p)
{
    const double t = std::clamp((p - start) / length, 0.0, 1.0);
    return 1 - std::pow(1 - t, 5);
}
constexpr std::array<double, 3> kBarFullHeights{38, 66, 94};
}  // namespace

namespace V5PlateComposition {
double rise(double p) { return easedOut(0.02, 0.3, p); }
double appear(double p) { return easedOut(0.32, 0.19, p); }
// Not capped above: p = 1 gives about 1.6, which isEchoDrawn rejects, so ask it before using the
// opacity, which is negative past 1.
double echo(double p) { return std::max((p - 0.58) / 0.26, 0.0); }
bool isEchoDrawn(double e) { return e > 0 && e < 1; }
double echoOpacity(double e) { return (1 - e) * 0.42; }
double echoScale(double e) { return 1 + 0.18 * e; }

double haloOpacity(double rise) { return rise * 0.75; }
double tileRotation(double rise) { return (1 - rise) * -0.08 + kSettledRotation; }
double tileScale(double rise) { return 0.82 + 0.18 * rise; }
double symbolOpacity(double p) { return p > 0.32 ? 1 : 0; }
double iconScale(double appear) { return 0.86 + 0.14 * appear; }

// Linear; barHeight applies the easing. Bar 2 grows from p = 0.46 to 0.65.
double barGrowth(int index, double p) { return std::clamp((p - (0.32 + 0.07 * index)) / 0.19, 0.0, 1.0); }

double barHeight(int index, double p)
{
    // An index outside 0 to 2 takes the nearest bar's height, which keeps the lookup inside the
    // array.
    const double full = kBarFullHeights[std::size_t(std::clamp(index, 0, 2))];
    return std::max(full * (1 - std::pow(1 - barGrowth(index, p), 5)), kMinimumBarHeight);
}

Symbol symbolFor(V5Status status)
{
    switch (status) {
    case V5Status::ok: return Symbol::check;
    case V5Status::progress: return Symbol::bars;
    default: return Symbol::icon;
    }
}

double fitScale(double width, double height)
{
    const double side = std::min(width, height);
    return side > 0 ? std::min(side / kDesignSide, 1.0) : 0.0;
}

QPainterPath facePath() { return V5ShapePath::continuousRect(QRectF(-114, -114, 228, 228), 48); }
QPainterPath insetPath() { return V5ShapePath::continuousRect(QRectF(-73, -73, 146, 146), 35); }

double reliefOffset(int copy) { return copy * kReliefStep; }
bool reliefIsShoulder(int copy) { return copy <= 6; }
// The product with 0.28 comes first, so the division is not an integer one: copy 13 gives exactly
// full opacity.
double reliefOpacity(int copy) { return 0.72 + 0.28 * copy / kReliefCopies; }

Opacities opacities(bool isDark)
{
    if (isDark) return {.haloFill = 0.11, .dropShadowFilter = 0.5, .dropShadowFill = 0.64, .rim = 0.28};
    return {.haloFill = 0.16, .dropShadowFilter = 0.18, .dropShadowFill = 0.16, .rim = 0.76};
}
}  // namespace V5PlateComposition
