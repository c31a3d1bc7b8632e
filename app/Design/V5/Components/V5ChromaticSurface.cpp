/*
 * Looks up each surface's name and colours in one table and derives its layers from them: a tint,
 * a veil and a shade. The table is indexed by the enum's value, so its order is part of the
 * contract. Nothing is painted here; callers receive colours and gradients in unit coordinates.
 */
#include "V5ChromaticSurface.h"

namespace {
struct Row {
    const char* name;
    V5SurfaceTraits traits;
};
// In declaration order.
constexpr Row kRows[] = {
    {"WarmSpectrum", {{0x07090C, 0.26}, {0x0E0C08, 0.10}, std::nullopt}},
    {"EpisodePressure", {{0x0A080E, 0.22}, {0x100A0C, 0.30}, 0.17}},
    {"StorageStrata", {{0x080C14, 0.24}, {0x0C0C16, 0.34}, std::nullopt}},
    {"StorageSpectrum", {{0x040D16, 0.20}, {0x080F18, 0.30}, std::nullopt}},
    {"BlueRoseFold", {{0x0B1830, 0.14}, {0x1D1636, 0.26}, 0.17}},
    {"HealthFold", {{0x090E0C, 0.20}, {0x0B0F0E, 0.32}, 0.12}},
    {"BriefingEditorial", {{0x122E26, 0.22}, {0x1B1D1A, 0.34}, 0.33}},
    {"DuskCopperFold", {{0x10141E, 0.20}, {0x0C1018, 0.32}, std::nullopt}},
    {"FootprintFold", {{0x0E0C16, 0.20}, {0x0C0C14, 0.32}, 0.33}},
    {"InventoryFold", {{0x100E18, 0.22}, {0x14121C, 0.34}, std::nullopt}},
    {"CustodyPrivacy", {{0x08120F, 0.22}, {0x0C1210, 0.34}, std::nullopt}},
    {"CortegeFold", {{0x120E0A, 0.20}, {0x0E0C0A, 0.32}, 0.19}},
    {"CustodyFold", {{0x14100C, 0.22}, {0x16120E, 0.34}, std::nullopt}},
    {"SecurityFold", {{0x0A1210, 0.20}, {0x0C1210, 0.32}, 0.18}},
    {"OlivineFold", {{0x10100A, 0.20}, {0x0E0F0C, 0.32}, 0.32}},
    {"PetrolFold", {{0x081212, 0.20}, {0x0A1012, 0.32}, std::nullopt}},
    {"SignalFold", {{0x081212, 0.22}, {0x0C1212, 0.34}, 0.34}},
};
// Catches a missing or extra row, but compares counts only: two rows in the wrong order still
// compile and would swap their surfaces' names and colours.
static_assert(std::size(kRows) == kAllV5Surfaces.size());

// Does no range check, so the value must be one of the enumerators; chromaticSurface() in
// V5ContainerLooks checks integers before they get here.
const Row& row(V5Surface surface) { return kRows[static_cast<std::size_t>(surface)]; }

QColor colour(std::uint32_t rgb, double opacity)
{
    QColor c = QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
    c.setAlphaF(float(opacity));
    return c;
}
}  // namespace

QString toString(V5Surface surface) { return QStringLiteral("V5Surface") + QLatin1String(row(surface).name); }

std::optional<V5Surface> v5SurfaceFromString(QStringView raw)
{
    // Compares with the full prefixed name, so "V5SurfaceHealthFold" is found while "HealthFold"
    // and "healthFold" are not.
    for (const V5Surface surface : kAllV5Surfaces)
        if (raw == toString(surface)) return surface;
    return std::nullopt;
}

V5SurfaceTraits traits(V5Surface surface) { return row(surface).traits; }

QColor V5ChromaticSurface::base(bool isDark, std::optional<V5Tone> domainTone) const
{
    // The surface's own fallback tint wins over the page's tone, which wins over kDefaultTint. A
    // fallback tint is one fixed colour, the same in both appearances.
    QColor tint = fallbackTint
                      ? *fallbackTint
                      : V5Color::dyn(domainTone.value_or(kDefaultTint).light, domainTone.value_or(kDefaultTint).dark)
                            .resolved(isDark);
    // Scales the alpha the tint already has: an opaque tint ends at 0.16, a half-transparent one
    // at 0.08.
    tint.setAlphaF(float(tint.alphaF() * kTintOpacity));
    return tint;
}

std::optional<V5LinearGradient> V5ChromaticSurface::veil(bool isDark) const
{
    if (scrim != Scrim::readable) return std::nullopt;
    const V5SurfaceTraits t = traits(surface);
    const bool shallow = surface == V5Surface::warmSpectrum || surface == V5Surface::episodePressure;
    // In the light appearance the opacities become 0 but the gradient is still returned, with both
    // its stops. Only a scrim of none gives nullopt, so a present veil does not mean a visible
    // one.
    const double visible = isDark ? 1.0 : 0.0;
    return V5LinearGradient{shallow ? QPointF(0, 0.25) : QPointF(0, 0),
                            shallow ? QPointF(1, 0.75) : QPointF(1, 1),
                            {{0, colour(t.veilFirst.rgb, t.veilFirst.opacity * visible)},
                             {1, colour(t.veilSecond.rgb, t.veilSecond.opacity * visible)}}};
}

std::optional<V5LinearGradient> V5ChromaticSurface::shade(bool isDark) const
{
    const std::optional<double> opacity = traits(surface).lightShade;
    if (isDark || !opacity) return std::nullopt;
    // Runs from clear at the top left to black at the bottom right; healthFold, for example, ends
    // at opacity 0.12.
    return V5LinearGradient{QPointF(0, 0), QPointF(1, 1), {{0, colour(0, 0)}, {1, colour(0, *opacity)}}};
}
