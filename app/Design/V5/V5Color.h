#pragma once
// Two-tone colours (one 0xRRGGBB value per appearance) and the colour maths that keeps them legible: WCAG relative
// luminance and contrast, OKLab and its inverse, OKLCH construction with gamut mapping by chroma reduction, and the
// search for a readable variant of a colour on a background. All functions are pure and callable from any thread;
// readableAsText caches its results behind a lock.

#include <QColor>

#include <cstdint>

// A colour with its own alpha per appearance; resolved by the view that draws it, from its v5IsDark value.
struct V5DynColor {
    std::uint32_t light = 0;  // 0xRRGGBB
    double lightAlpha = 1.0;
    std::uint32_t dark = 0;  // 0xRRGGBB
    double darkAlpha = 1.0;

    QColor resolved(bool isDark) const;
    friend bool operator==(const V5DynColor&, const V5DynColor&) = default;
};

// An accent as a pair of 0xRRGGBB values; bits 24-31 are ignored wherever a value is read.
struct V5Tone {
    std::uint32_t light = 0;
    std::uint32_t dark = 0;

    // Ink or white per half, whichever contrasts more with that half (a tie gives the ink).
    V5DynColor onColor() const;
    friend bool operator==(const V5Tone&, const V5Tone&) = default;
};
size_t qHash(const V5Tone& tone, size_t seed = 0);  // light, then dark

namespace V5Color {
inline constexpr std::uint32_t kInk = 0x15171A;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
// Halves of the card surface, against which accents are made readable as text.
inline constexpr std::uint32_t kSurfaceLight = 0xF8F7F3;
inline constexpr std::uint32_t kSurfaceDark = 0x15181F;
inline constexpr double kTextContrast = 4.5;

struct OkLab {
    double l = 0, a = 0, b = 0;
};
struct Channels {  // gamma-encoded sRGB, not clamped
    double red = 0, green = 0, blue = 0;
};

constexpr V5DynColor dyn(std::uint32_t light, std::uint32_t dark, double alpha = 1.0)
{
    return {light, alpha, dark, alpha};
}
constexpr V5DynColor dyn(std::uint32_t light, double lightAlpha, std::uint32_t dark, double darkAlpha)
{
    return {light, lightAlpha, dark, darkAlpha};
}

double relativeLuminance(std::uint32_t rgb);
double contrastRatio(double luminance1, double luminance2);
OkLab oklab(std::uint32_t rgb);
// Inverse OKLab to linear-light sRGB, unclamped (the reference coefficients, ten decimals).
Channels linearSRGB(double l, double a, double b);
// The IEC 61966-2-1 transfer of one linear channel: x 12.92 up to 0.0031308, else 1.055 x^(1/2.4) - 0.055.
double encodeChannel(double linear);
// linearSRGB gamma-encoded, not clamped.
Channels unclampedSRGB(double l, double a, double b);
// The readability search darkens on a background of luminance above 0.5 and lightens otherwise.
constexpr bool countsAsLight(double backgroundLuminance) { return backgroundLuminance > 0.5; }
// OKLab hue of a colour in degrees, in [0, 360).
double hueDegrees(std::uint32_t rgb);
// The displayable colour nearest to (l, c, h) with the same lightness and hue; negative or NaN chroma counts as 0.
std::uint32_t hex(double l, double c, double hueDegrees);
// The colour itself when it reaches minimumRatio against the background, else its readable variant closest in
// lightness, else ink or white. Cached per input.
std::uint32_t readableAsText(std::uint32_t colour, std::uint32_t background, double minimumRatio);
std::uint32_t calculerLisible(std::uint32_t colour, std::uint32_t background, double minimumRatio);
// The tone made readable as text on the card surface, per half, at ratio 4.5.
V5DynColor readableOnSurface(V5Tone tone);
// How many uncached searches readableAsText has run in this process; lets tests see the cache work.
std::uint64_t searchCount();
}  // namespace V5Color
