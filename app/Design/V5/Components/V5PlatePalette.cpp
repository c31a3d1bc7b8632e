/*
 * Reads chroma and hue from the base once, then builds each colour from its own row of constants.
 */
#include "V5PlatePalette.h"

#include "Design/V5/V5Color.h"

#include <cmath>
#include <numbers>

namespace {
struct Step {
    double darkLightness, lightLightness, chromaShare;
};
constexpr Step kDeep{0.34, 0.38, 0.8};
constexpr Step kBody{0.58, 0.6, 1.0};
constexpr Step kEdge{0.76, 0.72, 1.0};
constexpr Step kBright{0.94, 0.96, 0.34};
constexpr Step kShadow{0.16, 0.16, 0.6};
constexpr Step kShoulder{0.3832, 0.4196, 0.85};
}  // namespace

V5PlatePalette V5PlatePalette::ramp(std::uint32_t base, bool isDark)
{
    const V5Color::OkLab lab = V5Color::oklab(base);
    // A grey base has a chroma near 0, so its whole ramp is grey and the hue hardly matters.
    const double chroma = std::hypot(lab.a, lab.b);
    double hue = std::atan2(lab.b, lab.a) * 180.0 / std::numbers::pi;
    // atan2 yields -180 to 180 degrees; -90 becomes 270.
    if (hue < 0) hue += 360;
    const auto at = [&](const Step& step) {
        return V5Color::hex(isDark ? step.darkLightness : step.lightLightness, step.chromaShare * chroma, hue);
    };
    // Positional: the order must match the struct's fields, which share one type, so a swap would
    // still compile.
    return {at(kDeep), at(kBody), at(kEdge), at(kBright), at(kShadow), at(kShoulder)};
}

V5PlatePalette V5PlatePalette::forStatus(V5Status status, bool isDark)
{
    const V5Tone t = tone(status);
    return ramp(isDark ? t.dark : t.light, isDark);
}

QColor V5PlatePalette::color(std::uint32_t rgb, double opacity)
{
    QColor c(QRgb(rgb & 0xFFFFFFu));
    c.setAlphaF(float(opacity));
    return c;
}
