#pragma once
// Chromatic surfaces: the painted backgrounds pages lay under some cards. A surface is a named picture over a
// faint tint of the accent, with an optional readability veil in the dark appearance and, for nine surfaces, a
// diagonal shade in the light appearance. These are the drawing rules; the pictures come from V5SurfaceArt.

#include "Design/V5/V5Color.h"
#include "V5ContainerRules.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class V5Surface {
    warmSpectrum,
    episodePressure,
    storageStrata,
    storageSpectrum,
    blueRoseFold,
    healthFold,
    briefingEditorial,
    duskCopperFold,
    footprintFold,
    inventoryFold,
    custodyPrivacy,
    cortegeFold,
    custodyFold,
    securityFold,
    olivineFold,
    petrolFold,
    signalFold,
};
inline constexpr std::array<V5Surface, 17> kAllV5Surfaces{
    V5Surface::warmSpectrum,  V5Surface::episodePressure, V5Surface::storageStrata,     V5Surface::storageSpectrum,
    V5Surface::blueRoseFold,  V5Surface::healthFold,      V5Surface::briefingEditorial, V5Surface::duskCopperFold,
    V5Surface::footprintFold, V5Surface::inventoryFold,   V5Surface::custodyPrivacy,    V5Surface::cortegeFold,
    V5Surface::custodyFold,   V5Surface::securityFold,    V5Surface::olivineFold,       V5Surface::petrolFold,
    V5Surface::signalFold};

// "V5Surface" and the case name with a capital first letter; also the picture's name.
QString toString(V5Surface surface);
std::optional<V5Surface> v5SurfaceFromString(QStringView raw);  // exact raw value only

// A veil colour: 0xRRGGBB with its opacity.
struct V5VeilColour {
    std::uint32_t rgb = 0;
    double opacity = 0;
};
struct V5SurfaceTraits {
    V5VeilColour veilFirst, veilSecond;
    std::optional<double> lightShade;  // opacity of the black end of the light appearance's shade
};
V5SurfaceTraits traits(V5Surface surface);

struct V5ChromaticSurface {
    enum class Scrim { none, readable };
    // The accent when neither a fallback tint nor a page accent is given.
    static constexpr V5Tone kDefaultTint{0xDD8A13, 0xF3A627};
    static constexpr double kTintOpacity = 0.16;

    V5Surface surface = V5Surface::warmSpectrum;
    std::optional<QColor> fallbackTint;  // absent: the page's accent
    double radius = 0;
    Scrim scrim = Scrim::none;

    QColor base(bool isDark, std::optional<V5Tone> domainTone) const;
    QString pictureName() const { return toString(surface); }
    // The veil when `scrim` is readable: the surface's colours in the dark appearance, fully transparent in the
    // light one. Runs corner to corner, or (0, 0.25) to (1, 0.75) for the two spectrum-like surfaces.
    std::optional<V5LinearGradient> veil(bool isDark) const;
    // The light appearance's diagonal shade, whatever the scrim, for surfaces that have one.
    std::optional<V5LinearGradient> shade(bool isDark) const;
};
