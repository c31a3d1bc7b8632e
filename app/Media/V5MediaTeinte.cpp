/*
 * Shrinks an artwork to a 24 × 24 thumbnail, lets its opaque, coloured pixels vote for hue bins,
 * and turns the mean hue of the heaviest bin into a colour of fixed saturation and brightness. The
 * filters on alpha, saturation and brightness decide which pixels vote, and saturation is the
 * weight of a vote. Nothing is kept between calls.
 */
#include "V5MediaTeinte.h"

#include <QColor>
#include <QColorSpace>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int kCote = 24;
constexpr double kSaturationMinimale = 0.2;
constexpr double kLuminositeMinimale = 0.12;
constexpr double kLuminositeMaximale = 0.97;
// Compared with the summed saturation of the winning bin: four pixels at 0.2 (0.8) pass, two (0.4)
// do not.
constexpr double kPoidsMinimal = 0.6;
constexpr double kSaturationDeLaTeinte = 0.62;
constexpr double kLuminositeDeLaTeinte = 0.92;

// The artwork in sRGB, non-premultiplied, reduced to 24 × 24 with smooth scaling.
QImage reduction(const QImage& image)
{
    QImage srgb = image;
    // An image without a valid colour space is taken as sRGB already and keeps its values.
    if (srgb.colorSpace().isValid() && srgb.colorSpace() != QColorSpace(QColorSpace::SRgb))
        srgb.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    srgb = srgb.convertToFormat(QImage::Format_ARGB32);
    if (srgb.width() == kCote && srgb.height() == kCote) return srgb;
    return srgb.scaled(kCote, kCote, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}
}  // namespace

int V5MediaTeinte::casier(double teinte)
{
    // The negated test also catches NaN, whose conversion to int would be undefined.
    if (!(teinte > 0)) return 0;
    return std::min(static_cast<int>(teinte * kCasiers), kCasiers - 1);
}

std::optional<V5MediaTeinte> V5MediaTeinte::depuis(const QImage& image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    const QImage petite = reduction(image);
    if (petite.isNull()) return std::nullopt;

    std::array<double, kCasiers> poids{};
    std::array<double, kCasiers> sommes{};
    for (int x = 0; x < kCote; ++x) {
        for (int y = 0; y < kCote; ++y) {
            const QColor couleur = QColor::fromRgba(petite.pixel(x, y));
            const double a = couleur.alphaF();
            const double s = couleur.hsvSaturationF();
            const double l = couleur.valueF();
            if (!(a > 0.5 && s >= kSaturationMinimale && l >= kLuminositeMinimale && l <= kLuminositeMaximale))
                continue;
            const double h = std::max(0.0, static_cast<double>(couleur.hsvHueF()));
            const int bin = casier(h);
            // Hue 0.50 at saturation 1 and hue 0.53 at 0.5 both land in bin 12: weight 1.5, sum
            // 0.765, mean hue 0.51.
            poids[bin] += s;
            sommes[bin] += s * h;
        }
    }

    // The lower bin wins a tie: only a strictly larger weight replaces it.
    int gagnant = 0;
    for (int bin = 1; bin < kCasiers; ++bin)
        if (poids[bin] > poids[gagnant]) gagnant = bin;
    // Also keeps the division below away from a zero weight.
    if (poids[gagnant] <= kPoidsMinimal) return std::nullopt;

    const double teinte = sommes[gagnant] / poids[gagnant];
    const QColor couleur = QColor::fromHsvF(static_cast<float>(teinte), kSaturationDeLaTeinte, kLuminositeDeLaTeinte);
    if (!couleur.isValid()) return std::nullopt;
    return V5MediaTeinte{couleur.redF(), couleur.greenF(), couleur.blueF()};
}
