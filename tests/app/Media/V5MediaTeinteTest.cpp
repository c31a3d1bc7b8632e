// The tint drawn from an artwork: which pixels count, the hue bins, the tie rule and the colour returned.

#include "V5MediaTeinte.h"

#include <QColor>
#include <QColorSpace>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// The hue of a pure colour of saturation 1 and brightness 0.8, once stored in 8-bit pixels.
constexpr double kHue = 0.55;

QColor colour(double hue, double saturation = 1, double value = 0.8, double alpha = 1)
{
    return QColor::fromHsvF(float(hue), float(saturation), float(value), float(alpha));
}

// Stored alphas are bytes: 127 is just under one half, 128 just over.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QImage filled(const QColor& c, QSize size = {24, 24})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// Left columns in `left`, the rest in `right`.
QImage split(const QColor& left, const QColor& right, int leftColumns = 12)
{
    QImage image = filled(right);
    for (int x = 0; x < leftColumns; ++x)
        for (int y = 0; y < 24; ++y) image.setPixelColor(x, y, left);
    return image;
}

// The tint the pixel colour `c` should give: its stored hue at saturation 0.62 and brightness 0.92.
V5MediaTeinte tintOf(const QColor& c)
{
    const QColor stored = QColor::fromRgba(c.rgba());
    const QColor expected = QColor::fromHsvF(stored.hsvHueF(), 0.62f, 0.92f);
    return {expected.redF(), expected.greenF(), expected.blueF()};
}

void expectNear(const std::optional<V5MediaTeinte>& actual, const V5MediaTeinte& expected, const char* name)
{
    ASSERT_TRUE(actual) << name;
    EXPECT_NEAR(actual->r, expected.r, 1e-3) << name;
    EXPECT_NEAR(actual->v, expected.v, 1e-3) << name;
    EXPECT_NEAR(actual->b, expected.b, 1e-3) << name;
}

TEST(V5MediaTeinte, ColouredArtworkGivesItsHueAtFixedSaturationAndBrightness)
{
    const QColor grey = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    const struct {
        const char* name;
        QImage image;
        QColor winner;
    } cases[] = {
        {"one colour", filled(colour(kHue)), colour(kHue)},
        {"half colour, half mid grey", split(colour(kHue), grey), colour(kHue)},
        {"a large artwork reduced", filled(colour(kHue), {900, 600}), colour(kHue)},
        {"a small artwork enlarged", filled(colour(kHue), {3, 5}), colour(kHue)},
        {"red, hue 0", filled(colour(0)), colour(0)},
        // Two bins of equal weight: the lower one wins whichever side it is drawn on.
        {"tie, lower bin left", split(colour(0.1), colour(0.6)), colour(0.1)},
        {"tie, lower bin right", split(colour(0.6), colour(0.1)), colour(0.1)},
        // The heavier bin wins even with fewer pixels of it.
        {"more weight beats more pixels", split(colour(0.3, 1.0), colour(0.7, 0.3), 10), colour(0.3)},
        // Only pixels more than half opaque count.
        {"alpha 127 ignored", split(withAlpha(colour(0.1), 127), colour(0.6), 20), colour(0.6)},
        {"alpha 128 kept", split(withAlpha(colour(0.1), 128), colour(0.6), 20), colour(0.1)},
    };
    for (const auto& c : cases) expectNear(V5MediaTeinte::depuis(c.image), tintOf(c.winner), c.name);
}

TEST(V5MediaTeinte, ArtworkWithoutEnoughColourGivesNone)
{
    QImage onePixel = filled(QColor(128, 128, 128));
    onePixel.setPixelColor(0, 0, colour(kHue, 0.5));  // a winning weight of 0.5
    const struct {
        const char* name;
        QImage image;
    } cases[] = {
        {"no image", QImage()},
        {"0 x 0", QImage(0, 0, QImage::Format_ARGB32)},
        {"brightness 1", filled(colour(kHue, 1, 1))},
        {"greyscale", filled(QColor(90, 90, 90))},
        {"dark", filled(colour(kHue, 1, 0.1))},
        {"faint colour", filled(colour(kHue, 0.15))},
        {"transparent", filled(colour(kHue, 1, 0.8, 0))},
        {"just under half opaque", filled(withAlpha(colour(kHue), 127))},
        {"one coloured pixel of saturation 0.5", onePixel},
    };
    for (const auto& c : cases) EXPECT_FALSE(V5MediaTeinte::depuis(c.image)) << c.name;
}

TEST(V5MediaTeinte, OnePixelOfEnoughSaturationIsEnough)
{
    QImage image = filled(QColor(128, 128, 128));
    image.setPixelColor(5, 7, colour(kHue, 0.7));  // weight 0.7
    expectNear(V5MediaTeinte::depuis(image), tintOf(colour(kHue, 0.7)), "one pixel");
}

TEST(V5MediaTeinte, HueBins)
{
    const struct {
        double hue;
        int bin;
    } cases[] = {
        {0.0, 0}, {1.0 / 24 - 1e-9, 0}, {1.0 / 24, 1}, {0.5, 12}, {23.0 / 24, 23}, {0.9999, 23}, {1.0, 23},
    };
    for (const auto& c : cases) EXPECT_EQ(V5MediaTeinte::casier(c.hue), c.bin) << c.hue;
}

TEST(V5MediaTeinte, ArtworkInAnotherColourSpaceIsReadInSrgb)
{
    QImage image = filled(colour(kHue));
    image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    QImage inSrgb = image.convertedToColorSpace(QColorSpace(QColorSpace::SRgb));
    expectNear(V5MediaTeinte::depuis(image), tintOf(inSrgb.pixelColor(0, 0)), "Display P3");
    EXPECT_NE(V5MediaTeinte::depuis(image), V5MediaTeinte::depuis(filled(colour(kHue))));
}

}  // namespace
