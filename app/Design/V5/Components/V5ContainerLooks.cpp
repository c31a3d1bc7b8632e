/*
 * Turns the container rules into flat values that QML can bind to. Each method fills a rules
 * object from its arguments, asks it for colours, gradients and shadows, and copies the answers
 * into a look, where layers the container lacks keep their defaults. No state is kept between
 * calls: appearance, hover and accent all come in as arguments, so a binding is evaluated again
 * when one of them changes.
 */
#include "V5ContainerLooks.h"

#include "Design/V5/V5Tokens.h"
#include "V5ChromaticSurface.h"
#include "V5ContainerRules.h"

namespace {
// An absent gradient becomes an empty list, which the views take as nothing to draw. The map keys
// are what QML reads, so renaming one breaks its readers without a compile error.
QVariantList stopsOf(const std::optional<V5LinearGradient>& gradient)
{
    QVariantList stops;
    if (!gradient) return stops;
    for (const V5GradientStop& stop : gradient->stops)
        stops.append(QVariantMap{{QStringLiteral("position"), stop.position}, {QStringLiteral("color"), stop.color}});
    return stops;
}

QVariantList shadowsOf(const QList<V5InnerShadow>& shadows)
{
    QVariantList list;
    for (const V5InnerShadow& shadow : shadows)
        list.append(QVariantMap{{QStringLiteral("color"), shadow.color},
                                {QStringLiteral("radius"), shadow.radius},
                                {QStringLiteral("x"), shadow.x},
                                {QStringLiteral("y"), shadow.y}});
    return list;
}

// The shadow's values are copied even when it is not visible; hasShadow is what tells the view
// whether to use them.
void setElevation(V5ContainerLook& look, const V5Elevation& elevation)
{
    look.hasShadow = elevation.isVisible();
    look.shadowColor = elevation.color;
    look.shadowBlur = elevation.radius;
    look.shadowX = elevation.x;
    look.shadowY = elevation.y;
}

// The flag carries the absence that a plain value argument cannot express; when it is false, the
// tone passed along is ignored.
std::optional<V5Tone> toneOf(bool hasTone, const V5ToneValue& tone)
{
    return hasTone ? std::optional<V5Tone>(tone.tone) : std::nullopt;
}
}  // namespace

V5ContainerLook V5ContainerLooks::card(const QColor& background, bool isInteractive, bool isElevated, bool isHovering,
                                       bool reduceMotion, bool isDark, bool hasDomainTone,
                                       const V5ToneValue& domainTone) const
{
    const V5CardModifier card{.background = background, .isInteractive = isInteractive, .isElevated = isElevated};
    V5ContainerLook look;
    look.fill = card.fill(isHovering, isDark);
    const std::optional<V5LinearGradient> glow = card.glow(toneOf(hasDomainTone, domainTone), isDark);
    look.gradientStops = stopsOf(glow);
    // Without a glow the two points stay at (0, 0), which is harmless because the stop list is
    // empty as well.
    if (glow) {
        look.gradientStart = glow->start;
        look.gradientEnd = glow->end;
    }
    look.stroke = V5Tokens::stroke.resolved(isDark);
    setElevation(look, card.shadow(isDark));
    look.scale = card.scale(isHovering, reduceMotion);
    return look;
}

V5ContainerLook V5ContainerLooks::panel(int insetLevel, bool isDark) const
{
    // A panel sets no elevation and no scale, so its look keeps hasShadow false and scale 1; its
    // depth comes from the inner shadows.
    const V5PanelModifier panel{.insetLevel = insetLevel, .isDark = isDark};
    V5ContainerLook look;
    look.fill = panel.fill();
    look.innerShadows = shadowsOf(panel.innerShadows());
    look.stroke = V5Tokens::stroke.resolved(isDark);
    return look;
}

V5ContainerLook V5ContainerLooks::well(const QColor& border, int insetLevel, bool isDark) const
{
    const V5WellModifier well{.border = border, .isDark = isDark, .insetLevel = insetLevel};
    V5ContainerLook look;
    look.fill = well.fill();
    look.innerShadows = shadowsOf(well.innerShadows());
    // Unlike the other containers, a well is outlined in the border colour the caller gives, not
    // in the shared stroke token, and that colour is not resolved per appearance here.
    look.stroke = border;
    return look;
}

V5ContainerLook V5ContainerLooks::sceneCard(bool hasTone, const V5ToneValue& tone, bool porteMatiere, bool isDark) const
{
    // The optional tone and porteMatiere are only handed on; the fill and the shadow are worked
    // out by V5SceneCard. The outline is the shared stroke whatever the tone.
    const V5SceneCard scene{.tone = toneOf(hasTone, tone), .porteMatiere = porteMatiere};
    V5ContainerLook look;
    look.fill = scene.fill(isDark);
    look.stroke = V5Tokens::stroke.resolved(isDark);
    setElevation(look, scene.shadow(isDark));
    return look;
}

V5ChromaticLook V5ContainerLooks::chromaticSurface(int surface, bool hasFallbackTint, const QColor& fallbackTint,
                                                   int scrim, bool isDark, bool hasDomainTone,
                                                   const V5ToneValue& domainTone) const
{
    // The surface arrives as a plain integer, so it is checked before it indexes the array. The
    // array follows the enum's order, which makes the index equal to the enum value: 16 is
    // signalFold, while 17 and -1 fall back to warmSpectrum.
    const bool known = surface >= 0 && surface < int(kAllV5Surfaces.size());
    // The radius is left at its default of 0, as none of the layers computed below depends on it.
    const V5ChromaticSurface chromatic{
        .surface = known ? kAllV5Surfaces[std::size_t(surface)] : kAllV5Surfaces.front(),
        .fallbackTint = hasFallbackTint ? std::optional<QColor>(fallbackTint) : std::nullopt,
        .scrim = scrim == 1 ? V5ChromaticSurface::Scrim::readable : V5ChromaticSurface::Scrim::none,
    };
    V5ChromaticLook look;
    look.base = chromatic.base(isDark, toneOf(hasDomainTone, domainTone));
    look.pictureName = chromatic.pictureName();
    // With a readable scrim in the light appearance, veilStops holds two fully transparent stops
    // rather than being empty.
    const std::optional<V5LinearGradient> veil = chromatic.veil(isDark);
    look.veilStops = stopsOf(veil);
    if (veil) {
        look.veilStart = veil->start;
        look.veilEnd = veil->end;
    }
    // The shade does not depend on the scrim. It exists only in the light appearance, where the
    // veil is transparent, so the two never darken the picture together.
    const std::optional<V5LinearGradient> shade = chromatic.shade(isDark);
    look.shadeStops = stopsOf(shade);
    if (shade) {
        look.shadeStart = shade->start;
        look.shadeEnd = shade->end;
    }
    return look;
}

#include "moc_V5ContainerLooks.cpp"
