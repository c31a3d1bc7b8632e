#include "V5SurfaceArt.h"

#include "V5ChromaticSurface.h"

#include <QHash>

#include <array>
#include <cmath>
#include <mutex>
#include <numbers>

namespace V5SurfaceArt {
namespace {
enum class Pattern { fold, spectrum, strata };

// Two OKLCH ends of the surface's ramp (hues in degrees) and how the ramp is laid over the picture.
struct Recipe {
    Pattern pattern;
    double hueFrom, hueTo;
    double lightFrom, lightTo;
    double chroma;
    double angle;  // direction of the folds or bands, in turns
    // The light variant's ramp, when it must sit higher than the recipe's: the cards that lay secondary ink
    // straight on the surface, under its light shade if it has one, need their darker patches lifted (0 keeps the
    // recipe's).
    double paleFrom = 0, paleTo = 0;
};

Recipe recipe(V5Surface surface)
{
    switch (surface) {
    case V5Surface::warmSpectrum: return {Pattern::spectrum, 40, 95, 0.62, 0.84, 0.15, 0.08};
    case V5Surface::episodePressure: return {Pattern::spectrum, 330, 25, 0.52, 0.74, 0.14, 0.1, 0.86, 0.95};
    case V5Surface::storageStrata: return {Pattern::strata, 255, 215, 0.50, 0.78, 0.10, 0.02};
    case V5Surface::storageSpectrum: return {Pattern::spectrum, 230, 190, 0.55, 0.80, 0.12, 0.12, 0.86, 0.95};
    case V5Surface::blueRoseFold: return {Pattern::fold, 260, 355, 0.56, 0.80, 0.12, 0.14};
    case V5Surface::healthFold: return {Pattern::fold, 150, 175, 0.55, 0.82, 0.11, 0.18};
    case V5Surface::briefingEditorial: return {Pattern::strata, 170, 120, 0.58, 0.84, 0.07, 0.15, 0.90, 0.98};
    case V5Surface::duskCopperFold: return {Pattern::fold, 260, 50, 0.50, 0.76, 0.11, 0.2};
    case V5Surface::footprintFold: return {Pattern::fold, 290, 320, 0.54, 0.80, 0.10, 0.12};
    case V5Surface::inventoryFold: return {Pattern::fold, 300, 275, 0.50, 0.76, 0.12, 0.22};
    case V5Surface::custodyPrivacy: return {Pattern::strata, 165, 195, 0.52, 0.78, 0.08, 0.1};
    case V5Surface::cortegeFold: return {Pattern::fold, 45, 75, 0.55, 0.80, 0.10, 0.16};
    case V5Surface::custodyFold: return {Pattern::fold, 70, 55, 0.60, 0.84, 0.07, 0.24};
    case V5Surface::securityFold: return {Pattern::fold, 145, 160, 0.52, 0.80, 0.12, 0.1};
    case V5Surface::olivineFold: return {Pattern::fold, 105, 125, 0.58, 0.84, 0.10, 0.2};
    case V5Surface::petrolFold: return {Pattern::fold, 205, 185, 0.48, 0.74, 0.09, 0.14};
    case V5Surface::signalFold: return {Pattern::fold, 190, 165, 0.56, 0.84, 0.10, 0.18};
    }
    return {Pattern::fold, 70, 70, 0.6, 0.8, 0.1, 0.1};
}

// 256 displayable colours from one end of the recipe to the other, through the shorter way round the hue circle.
std::array<QRgb, 256> ramp(const Recipe& r)
{
    double span = std::fmod(r.hueTo - r.hueFrom + 540.0, 360.0) - 180.0;
    std::array<QRgb, 256> colours{};
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        const double hue = std::fmod(r.hueFrom + span * t + 360.0, 360.0);
        // Chroma peaks in the middle of the ramp, where the folds catch the light.
        const double chroma = r.chroma * (0.7 + 0.3 * std::sin(std::numbers::pi * t));
        colours[i] = QRgb(0xFF000000u | V5Color::hex(r.lightFrom + (r.lightTo - r.lightFrom) * t, chroma, hue));
    }
    return colours;
}

// Where on the ramp a point of the picture falls (u, v in 0...1), and how much light it catches (around 1).
std::pair<double, double> sample(const Recipe& r, double u, double v)
{
    constexpr double tau = 2 * std::numbers::pi;
    const double along = u * std::cos(tau * r.angle) + v * std::sin(tau * r.angle);
    const double across = -u * std::sin(tau * r.angle) + v * std::cos(tau * r.angle);
    switch (r.pattern) {
    case Pattern::spectrum: {
        const double t = along * 0.85 + 0.08 * std::sin(tau * (across * 0.9 + along * 0.4));
        return {t, 1.0 + 0.06 * std::sin(tau * (along * 1.3 + 0.2))};
    }
    case Pattern::strata: {
        const double wave = across * 3.2 + 0.18 * std::sin(tau * (along * 0.8 + 0.1));
        const double band = wave - std::floor(wave);
        return {0.25 + 0.6 * band * band + 0.15 * along, 0.92 + 0.12 * std::sin(tau * wave)};
    }
    case Pattern::fold: {
        // Two slow folds crossing: a fold is bright on its rising side and shadowed past its crest.
        const double phase = along * 1.4 + 0.35 * std::sin(tau * (across * 0.6 + 0.15));
        const double fold = std::sin(tau * phase);
        const double crease = std::cos(tau * phase);
        const double t = 0.5 + 0.38 * fold + 0.12 * std::sin(tau * (across * 1.1 + along * 0.3));
        return {t, 1.0 + 0.1 * crease};
    }
    }
    return {0.5, 1.0};
}

// The dark variant sits lower and a little less saturated, so that light text on it stays readable.
constexpr double kDarkLightnessDrop = 0.24;
constexpr double kDarkChromaFactor = 0.85;
constexpr double kPaleShadow = 0.3;

QImage paint(V5Surface surface, bool isDark)
{
    Recipe r = recipe(surface);
    if (isDark) {
        r.lightFrom -= kDarkLightnessDrop;
        r.lightTo -= kDarkLightnessDrop;
        r.chroma *= kDarkChromaFactor;
    } else if (r.paleFrom > 0) {
        r.lightFrom = r.paleFrom;
        r.lightTo = r.paleTo;
    }
    const std::array<QRgb, 256> colours = ramp(r);
    // A lifted ramp keeps only a little of the pattern's shadows: they are the darker patches text sits on.
    const double shadow = !isDark && r.paleFrom > 0 ? kPaleShadow : 1.0;
    QImage image(kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = (y + 0.5) / kSize.height();
        for (int x = 0; x < kSize.width(); ++x) {
            const auto [t, caught] = sample(r, (x + 0.5) / kSize.width(), v);
            const double light = caught < 1 ? 1 - (1 - caught) * shadow : caught;
            const QRgb c = colours[std::size_t(std::clamp(int(std::lround(t * 255)), 0, 255))];
            const auto lit = [light](int channel) { return std::clamp(int(std::lround(channel * light)), 0, 255); };
            line[x] = qRgb(lit(qRed(c)), lit(qGreen(c)), lit(qBlue(c)));
        }
    }
    return image;
}
}  // namespace

QImage picture(QStringView name, bool isDark)
{
    const std::optional<V5Surface> surface = v5SurfaceFromString(name);
    if (!surface) return {};
    static std::mutex mutex;
    static QHash<int, QImage> painted;
    const int key = int(*surface) * 2 + (isDark ? 1 : 0);
    const std::scoped_lock lock(mutex);
    auto found = painted.constFind(key);
    if (found != painted.constEnd()) return *found;
    return *painted.insert(key, paint(*surface, isDark));
}
}  // namespace V5SurfaceArt
