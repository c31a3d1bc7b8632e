/*
 * Converts colours between 24-bit sRGB and OKLab and finds versions of a colour that are readable
 * on a background. Bytes are decoded to linear light for luminance and for OKLab; the way back
 * goes through linearSRGB, encodeChannel and hex, which reduces chroma until the result fits sRGB.
 * readableAsText looks in a locked cache shared by all callers and on a miss calls
 * calculerLisible, which searches for a lightness with enough contrast.
 */
#include "V5Color.h"

#include <QHash>

#include <atomic>
#include <cmath>
#include <mutex>
#include <numbers>

namespace {
// Only the low byte counts, so callers shift without masking. Bytes 0 to 10 take the linear
// branch: 10 / 255 is 0.0392, 11 / 255 is 0.0431.
double decodeChannel(std::uint32_t byte)
{
    const double v = double(byte & 0xFF) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

bool inGamut(const V5Color::Channels& c)
{
    // The tolerance absorbs rounding error and is under half a byte step (about 0.002), so toByte
    // still lands on 0 or 255.
    const auto ok = [](double v) { return v >= -0.0005 && v <= 1.0005; };  // false for NaN
    return ok(c.red) && ok(c.green) && ok(c.blue);
}

std::uint32_t toByte(double v)
{
    if (std::isnan(v) || v < 0) return 0;
    return std::uint32_t(std::round(std::min(v, 1.0) * 255.0));
}

V5Color::Channels channelsAt(double l, double chroma, double hueRadians)
{
    return V5Color::unclampedSRGB(l, chroma * std::cos(hueRadians), chroma * std::sin(hueRadians));
}

std::uint32_t chooseInkOrWhite(double luminance)
{
    const double withInk = V5Color::contrastRatio(luminance, V5Color::relativeLuminance(V5Color::kInk));
    const double withWhite = V5Color::contrastRatio(luminance, 1.0);
    return withInk >= withWhite ? V5Color::kInk : V5Color::kWhite;
}

// The full inputs are the key (not only their hash), so two inputs can never share an entry.
struct ReadableKey {
    std::uint32_t colour, background;
    double minimumRatio;
    friend bool operator==(const ReadableKey&, const ReadableKey&) = default;
};
size_t qHash(const ReadableKey& key, size_t seed)
{
    return qHashMulti(seed, key.colour, key.background, key.minimumRatio);
}

std::mutex g_readableLock;
QHash<ReadableKey, std::uint32_t> g_readable;  // guarded by g_readableLock; never emptied
std::atomic<std::uint64_t> g_searches{0};
}  // namespace

QColor V5DynColor::resolved(bool isDark) const
{
    const std::uint32_t rgb = (isDark ? dark : light) & 0xFFFFFF;
    QColor colour = QColor::fromRgb(QRgb(rgb));
    colour.setAlphaF(float(isDark ? darkAlpha : lightAlpha));
    return colour;
}

size_t qHash(const V5Tone& tone, size_t seed) { return qHashMulti(seed, tone.light, tone.dark); }

V5DynColor V5Tone::onColor() const
{
    return V5Color::dyn(chooseInkOrWhite(V5Color::relativeLuminance(light)),
                        chooseInkOrWhite(V5Color::relativeLuminance(dark)));
}

namespace V5Color {
double relativeLuminance(std::uint32_t rgb)
{
    return (0.2126 * decodeChannel(rgb >> 16) + 0.7152 * decodeChannel(rgb >> 8)) + 0.0722 * decodeChannel(rgb);
}

double contrastRatio(double luminance1, double luminance2)
{
    // The order of the arguments does not matter. Black on white gives 1.05 / 0.05 = 21, the
    // maximum, and equal luminances give 1.
    return (std::max(luminance1, luminance2) + 0.05) / (std::min(luminance1, luminance2) + 0.05);
}

OkLab oklab(std::uint32_t rgb)
{
    const double r = decodeChannel(rgb >> 16), g = decodeChannel(rgb >> 8), b = decodeChannel(rgb);
    // A grey has equal l, m and s because each row of weights sums to 1, which makes the resulting
    // a and b about zero.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Channels linearSRGB(double l, double a, double b)
{
    const double lc = l + 0.3963377774 * a + 0.2158037573 * b;
    const double mc = l - 0.1055613458 * a - 0.0638541728 * b;
    const double sc = l - 0.0894841775 * a - 1.2914855480 * b;
    const double lin = lc * lc * lc, m = mc * mc * mc, s = sc * sc * sc;
    return {4.0767416621 * lin - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * lin + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * lin - 0.7034186147 * m + 1.7076147010 * s};
}

double encodeChannel(double linear)
{
    // Negative input stays on the linear branch, so pow never gets a negative base and inGamut can
    // still see the sign.
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

Channels unclampedSRGB(double l, double a, double b)
{
    const Channels linear = linearSRGB(l, a, b);
    return {encodeChannel(linear.red), encodeChannel(linear.green), encodeChannel(linear.blue)};
}

double hueDegrees(std::uint32_t rgb)
{
    const OkLab lab = oklab(rgb);
    const double degrees = std::atan2(lab.b, lab.a) * 180.0 / std::numbers::pi;
    // atan2 gives -180 to 180: -90 becomes 270.
    return degrees < 0 ? degrees + 360.0 : degrees;
}

std::uint32_t hex(double l, double c, double hue)
{
    const double chroma = (std::isnan(c) || c < 0) ? 0.0 : c;
    const double angle = hue * std::numbers::pi / 180.0;
    Channels chosen = channelsAt(l, chroma, angle);
    if (!inGamut(chosen)) {
        // lo starts as grey and only chromas tested in gamut replace it, so the result uses lo.
        // With l at 1.2 even grey fails: lo stays 0 and toByte clamps to white.
        double lo = 0, hi = chroma;
        for (int step = 0; step < 20; ++step) {
            const double mid = (lo + hi) * 0.5;
            if (inGamut(channelsAt(l, mid, angle)))
                lo = mid;
            else
                hi = mid;
        }
        chosen = channelsAt(l, lo, angle);
    }
    return toByte(chosen.red) << 16 | toByte(chosen.green) << 8 | toByte(chosen.blue);
}

std::uint32_t calculerLisible(std::uint32_t colour, std::uint32_t background, double minimumRatio)
{
    g_searches.fetch_add(1, std::memory_order_relaxed);
    colour &= 0xFFFFFF;
    background &= 0xFFFFFF;
    const double lb = relativeLuminance(background);
    if (contrastRatio(relativeLuminance(colour), lb) >= minimumRatio) return colour;

    const OkLab lab = oklab(colour);
    const double hue = hueDegrees(colour);
    const double chroma = std::sqrt(lab.a * lab.a + lab.b * lab.b);
    double passing = countsAsLight(lb) ? 0.0 : 1.0;  // darken on a light background, lighten on a dark one
    // The original lightness has just failed, so the search runs between it and black or white,
    // and passing closes in on the lightness nearest the original that still meets the ratio.
    double failing = lab.l;
    for (int step = 0; step < 24; ++step) {
        const double mid = (passing + failing) * 0.5;
        if (minimumRatio <= contrastRatio(lb, relativeLuminance(hex(mid, chroma, hue))))
            passing = mid;
        else
            failing = mid;
    }
    const std::uint32_t candidate = hex(passing, chroma, hue);
    // Checked again because passing may still be its untested starting end: a ratio of 22 is
    // beyond reach, so ink or white is returned although it falls short.
    if (contrastRatio(relativeLuminance(candidate), lb) >= minimumRatio) return candidate;
    return chooseInkOrWhite(lb);
}

std::uint32_t readableAsText(std::uint32_t colour, std::uint32_t background, double minimumRatio)
{
    const ReadableKey key{colour & 0xFFFFFF, background & 0xFFFFFF, minimumRatio};
    {
        const std::scoped_lock lock(g_readableLock);
        // The value is copied out under the lock, as an insert by another thread may move the
        // entries.
        if (const auto found = g_readable.constFind(key); found != g_readable.constEnd()) return *found;
    }
    // Two threads missing the same key may both search; they get the same result, so the second
    // insert changes nothing.
    const std::uint32_t result = calculerLisible(key.colour, key.background, minimumRatio);  // outside the lock
    const std::scoped_lock lock(g_readableLock);
    g_readable.insert(key, result);
    return result;
}

V5DynColor readableOnSurface(V5Tone tone)
{
    return dyn(readableAsText(tone.light, kSurfaceLight, kTextContrast),
               readableAsText(tone.dark, kSurfaceDark, kTextContrast));
}

// Counts searches, not requests, so an answer from the cache leaves it unchanged.
std::uint64_t searchCount() { return g_searches.load(std::memory_order_relaxed); }
}  // namespace V5Color
