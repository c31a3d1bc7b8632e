/*
 * Turns a component's flags, nesting level and appearance into colours, gradients and shadows
 * without storing anything between calls. A resolved colour belongs to the light or dark
 * appearance passed in, so it has to be asked for again when that changes. Cards and scene cards
 * share one elevation, while recessed panels and wells share one set of inset shadows.
 */
#include "V5ContainerRules.h"

#include "Design/V5/V5Tokens.h"

namespace {
// Multiplies the alpha the colour already has instead of replacing it: 0.5 on a colour at alpha
// 0.8 gives 0.4.
QColor withOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}
QColor black(double opacity) { return QColor::fromRgbF(0, 0, 0, float(opacity)); }
QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }

// Stand-in for the ultra-thin material: the raised fill, half see-through.
constexpr double kMaterialOpacity = 0.5;
constexpr double kMaterialVeilFactor = 0.45;
}  // namespace

namespace V5Containers {
QList<V5InnerShadow> insetShadows(bool isDark)
{
    if (isDark) return {{black(0.9), 0, 0, 1}, {black(0.5), 4.5, 0, 5}, {white(0.2), 0, 0, -1}};
    return {{black(0.3), 5, 0, 5}, {white(1), 0, 0, -1}};
}

V5Elevation elevation(bool isDark)
{
    return {V5Tokens::shadowColor.resolved(isDark), kElevationRadius, 0, kElevationY};
}

QColor over(const QColor& top, const QColor& bottom)
{
    const double ta = top.alphaF(), ba = bottom.alphaF();
    const double a = ta + ba * (1 - ta);
    // With both colours fully clear the sum is 0, and channel() would divide by it.
    if (a <= 0) return Qt::transparent;
    const auto channel = [&](double t, double b) { return (t * ta + b * ba * (1 - ta)) / a; };
    return QColor::fromRgbF(float(channel(top.redF(), bottom.redF())), float(channel(top.greenF(), bottom.greenF())),
                            float(channel(top.blueF(), bottom.blueF())), float(a));
}
}  // namespace V5Containers

QColor V5CardModifier::fill(bool isHovering, bool isDark) const
{
    return isInteractive && isHovering ? V5Tokens::raised.resolved(isDark) : background;
}

double V5CardModifier::scale(bool isHovering, bool reduceMotion) const
{
    return isInteractive && isHovering && !reduceMotion ? V5Containers::kHoverScale : 1.0;
}

std::optional<V5LinearGradient> V5CardModifier::glow(std::optional<V5Tone> domainTone, bool isDark) const
{
    if (!domainTone || background.alpha() == 0) return std::nullopt;
    const QColor tone = V5Color::dyn(domainTone->light, domainTone->dark).resolved(isDark);
    // The axis runs from top to bottom with a slight lean. Nothing shows over its first 38
    // percent, then the tone rises to its strongest at the bottom.
    return V5LinearGradient{
        QPointF(0.56, 0),
        QPointF(0.44, 1),
        {{0.38, Qt::transparent}, {0.74, withOpacity(tone, 0.05)}, {1.0, withOpacity(tone, isDark ? 0.09 : 0.12)}}};
}

V5Elevation V5CardModifier::shadow(bool isDark) const
{
    return isElevated ? V5Containers::elevation(isDark) : V5Elevation{};
}

QColor V5PanelModifier::fill() const
{
    if (isRecessed()) return V5Tokens::inset.resolved(isDark);
    const QColor material = withOpacity(V5Tokens::raised.resolved(isDark), kMaterialOpacity);
    // In dark the veil is black at 0.22 x 0.45 = 0.099; over a material at alpha 0.5 the result
    // has alpha 0.099 + 0.5 x 0.901 = 0.5495, so the panel stays translucent.
    return V5Containers::over(black((isDark ? 0.22 : 0.045) * kMaterialVeilFactor), material);
}

QList<V5InnerShadow> V5PanelModifier::innerShadows() const
{
    return isRecessed() ? V5Containers::insetShadows(isDark) : QList<V5InnerShadow>{};
}

QColor V5WellModifier::fill() const { return V5Tokens::inset.resolved(isDark); }

QList<V5InnerShadow> V5WellModifier::innerShadows() const
{
    return insetLevel > 0 ? QList<V5InnerShadow>{} : V5Containers::insetShadows(isDark);
}

V5DynColor V5SceneCard::fillColour() const
{
    if (!tone) return V5Tokens::scene;
    // The hue is read separately from the tone's light and dark values, so the two appearances may
    // differ in hue.
    return V5Color::dyn(V5Color::hex(0.93, 0.032, V5Color::hueDegrees(tone->light)),
                        V5Color::hex(0.30, 0.045, V5Color::hueDegrees(tone->dark)));
}

QColor V5SceneCard::fill(bool isDark) const
{
    return porteMatiere ? QColor(Qt::transparent) : fillColour().resolved(isDark);
}
