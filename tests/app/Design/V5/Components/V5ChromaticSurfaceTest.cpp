/*
 * The colour rules and pictures of the V5 surfaces are checked here without a QML scene. A
 * surface's exact name selects its picture, while V5ChromaticSurface derives the base tint, the
 * veil and the shade from the surface, the scrim and the appearance. The last test joins the two:
 * lowestContrast blends the veil or shade over the picture pixel by pixel and reports the worst
 * contrast a text colour meets there.
 */
#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/Components/V5SurfaceArt.h"
#include "Design/V5/V5Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {
// Converting from a QRgb ignores its alpha byte, so a plain 0xRRGGBB literal comes out opaque
// before the wanted alpha is set.
QColor rgb(std::uint32_t value, double alpha = 1.0)
{
    QColor c = QColor::fromRgb(QRgb(value));
    c.setAlphaF(float(alpha));
    return c;
}
// Allows one step of 255 per channel for rounding: an alpha of 0.16 is 40.8 steps, so both 40 and
// 41 must pass.
void expectNear(const QColor& actual, const QColor& expected)
{
    EXPECT_NEAR(actual.red(), expected.red(), 1);
    EXPECT_NEAR(actual.green(), expected.green(), 1);
    EXPECT_NEAR(actual.blue(), expected.blue(), 1);
    EXPECT_NEAR(actual.alpha(), expected.alpha(), 1);
}
}  // namespace

TEST(V5Surface, RawValuesAreThePictureNamesSpelledExactly)
{
    EXPECT_EQ(toString(V5Surface::custodyPrivacy), QStringLiteral("V5SurfaceCustodyPrivacy"));
    EXPECT_EQ(toString(V5Surface::warmSpectrum), QStringLiteral("V5SurfaceWarmSpectrum"));
    EXPECT_EQ(toString(V5Surface::signalFold), QStringLiteral("V5SurfaceSignalFold"));
    EXPECT_EQ(v5SurfaceFromString(u"V5SurfaceCustodyPrivacy"), V5Surface::custodyPrivacy);
    // Each entry is off by a little: a letter in the wrong case, a missing prefix, a trailing
    // space, or nothing at all. None may be matched leniently.
    for (const char16_t* wrong : {u"V5SurfacecustodyPrivacy", u"v5SurfaceCustodyPrivacy", u"V5SurfaceCustodyPrivacY",
                                  u"custodyPrivacy", u"V5SurfaceCustodyPrivacy ", u""})
        EXPECT_EQ(v5SurfaceFromString(QStringView(wrong)), std::nullopt);
    std::set<QString> names;
    for (const V5Surface surface : kAllV5Surfaces) {
        EXPECT_EQ(v5SurfaceFromString(toString(surface)), surface);
        names.insert(toString(surface));
    }
    // A set drops duplicates, so two surfaces sharing a name would bring the count below 17.
    EXPECT_EQ(names.size(), 17u);
}

TEST(V5ChromaticSurface, BaseTintPrefersTheFallbackThenThePageAccentThenAmber)
{
    const V5ChromaticSurface withTint{.surface = V5Surface::healthFold, .fallbackTint = rgb(0x3366CC), .radius = 22};
    // Both a fallback tint and a page accent are present, and the fallback wins. The accent's dark
    // half would have given 78C9B8.
    expectNear(withTint.base(true, V5Tone{0x327F70, 0x78C9B8}), rgb(0x3366CC, 0.16));
    const V5ChromaticSurface plain{.surface = V5Surface::healthFold, .radius = 22};
    expectNear(plain.base(true, V5Tone{0x327F70, 0x78C9B8}), rgb(0x78C9B8, 0.16));
    expectNear(plain.base(false, V5Tone{0x327F70, 0x78C9B8}), rgb(0x327F70, 0.16));
    // With neither tint nor accent the amber pair is used, DD8A13 in light and F3A627 in dark, at
    // the same 0.16 alpha.
    expectNear(plain.base(false, std::nullopt), rgb(0xDD8A13, 0.16));
    expectNear(plain.base(true, std::nullopt), rgb(0xF3A627, 0.16));
}

TEST(V5ChromaticSurface, VeilShowsOnlyInTheDarkWhenAsked)
{
    const V5ChromaticSurface none{.surface = V5Surface::storageStrata, .scrim = V5ChromaticSurface::Scrim::none};
    EXPECT_FALSE(none.veil(true));
    const V5ChromaticSurface readable{.surface = V5Surface::storageStrata,
                                      .scrim = V5ChromaticSurface::Scrim::readable};
    const std::optional<V5LinearGradient> dark = readable.veil(true);
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->start, QPointF(0, 0));
    EXPECT_EQ(dark->end, QPointF(1, 1));
    ASSERT_EQ(dark->stops.size(), 2);
    expectNear(dark->stops[0].color, rgb(0x080C14, 0.24));
    expectNear(dark->stops[1].color, rgb(0x0C0C16, 0.34));
    const std::optional<V5LinearGradient> light = readable.veil(false);
    // In light a readable scrim still returns a gradient, but both of its ends are fully
    // transparent. Callers therefore can't take a present veil as a sign that something is
    // visible.
    ASSERT_TRUE(light);
    for (const V5GradientStop& stop : light->stops) EXPECT_EQ(stop.color.alpha(), 0);
    // The two spectrum-like surfaces run a shallower diagonal.
    for (const V5Surface shallow : {V5Surface::warmSpectrum, V5Surface::episodePressure}) {
        const V5ChromaticSurface s{.surface = shallow, .scrim = V5ChromaticSurface::Scrim::readable};
        // From a quarter to three quarters of the height, so this line drops half the height where
        // the ordinary diagonal drops all of it.
        EXPECT_EQ(s.veil(true)->start, QPointF(0, 0.25));
        EXPECT_EQ(s.veil(true)->end, QPointF(1, 0.75));
    }
    const V5ChromaticSurface warm{.surface = V5Surface::warmSpectrum, .scrim = V5ChromaticSurface::Scrim::readable};
    // The veil's strength depends on the surface: it ends at 0.10 here, against 0.34 for
    // storageStrata above.
    expectNear(warm.veil(true)->stops[1].color, rgb(0x0E0C08, 0.10));
}

TEST(V5ChromaticSurface, LightShadeForNineSurfacesWhateverTheScrim)
{
    const V5ChromaticSurface health{.surface = V5Surface::healthFold, .scrim = V5ChromaticSurface::Scrim::none};
    const std::optional<V5LinearGradient> shade = health.shade(false);
    ASSERT_TRUE(shade);
    EXPECT_EQ(shade->start, QPointF(0, 0));
    EXPECT_EQ(shade->end, QPointF(1, 1));
    EXPECT_EQ(shade->stops[0].color.alpha(), 0);
    expectNear(shade->stops[1].color, rgb(0, 0.12));
    // The shade belongs to the light appearance only; in dark there is no gradient at all, not a
    // transparent one.
    EXPECT_FALSE(health.shade(true));
    EXPECT_FALSE((V5ChromaticSurface{.surface = V5Surface::storageStrata}.shade(false)));
    int shaded = 0;
    for (const V5Surface surface : kAllV5Surfaces)
        shaded += V5ChromaticSurface{.surface = surface}.shade(false) ? 1 : 0;
    EXPECT_EQ(shaded, 9);
    // The direction of the shade is shared but its strength is not: signalFold ends at 0.34 black,
    // healthFold at 0.12.
    expectNear(V5ChromaticSurface{.surface = V5Surface::signalFold}.shade(false)->stops[1].color, rgb(0, 0.34));
}

TEST(V5SurfaceArt, EverySurfaceHasItsOwnPictureAndNoOtherNameHasOne)
{
    std::set<QRgb> middles;
    for (const V5Surface surface : kAllV5Surfaces) {
        const QImage light = V5SurfaceArt::picture(toString(surface), false);
        const QImage dark = V5SurfaceArt::picture(toString(surface), true);
        // Checked before any pixel is read, as a null image has none, and fatal so that the loop
        // stops here.
        ASSERT_FALSE(light.isNull() || dark.isNull()) << toString(surface).toStdString();
        EXPECT_EQ(light.size(), V5SurfaceArt::kSize);
        EXPECT_EQ(dark.size(), V5SurfaceArt::kSize);
        // Not a flat fill: the top-left and bottom-right differ.
        EXPECT_NE(light.pixel(10, 10), light.pixel(light.width() - 10, light.height() - 10));
        // The dark variant is deeper at the same spot.
        const QPoint middle(light.width() / 3, light.height() / 3);
        EXPECT_LT(qGray(dark.pixel(middle)), qGray(light.pixel(middle))) << toString(surface).toStdString();
        // One sample per light picture, a third of the way across and down, collected to tell the
        // pictures apart.
        middles.insert(light.pixel(middle));
    }
    // Different pictures may happen to share a colour at that one spot, so up to two coincidences
    // among the 17 are accepted.
    EXPECT_GE(middles.size(), 15u);
    // An unknown name, or a known one in the wrong case, yields a null image and no substitute
    // picture.
    EXPECT_TRUE(V5SurfaceArt::picture(u"V5SurfaceNotch", false).isNull());
    EXPECT_TRUE(V5SurfaceArt::picture(u"v5SurfaceHealthFold", true).isNull());
    // Made once: the same picture comes back.
    EXPECT_EQ(V5SurfaceArt::picture(u"V5SurfaceHealthFold", true).cacheKey(),
              V5SurfaceArt::picture(u"V5SurfaceHealthFold", true).cacheKey());
}

namespace {
// The lowest contrast of a text colour over a surface's picture as the card draws it (picture, then veil or
// shade), at every pixel where the diagonal gradients are at most `reach` of their way: the header row and the
// middle of a card, where counts and empty-state messages sit.
double lowestContrast(V5Surface surface, bool isDark, std::uint32_t text, double reach)
{
    const V5ChromaticSurface chromatic{.surface = surface, .scrim = V5ChromaticSurface::Scrim::readable};
    // Empty for a light surface that has no shade; the bare picture is then measured.
    const std::optional<V5LinearGradient> layer = isDark ? chromatic.veil(true) : chromatic.shade(false);
    const QImage picture = V5SurfaceArt::picture(toString(surface), isDark);
    const double textLuminance = V5Color::relativeLuminance(text);
    // 21:1, black on white, is the highest contrast there is, so the first pixel measured can only
    // keep or lower it. If `reach` excluded every pixel, 21 would be returned.
    double lowest = 21;
    // Steps of two in both directions read a quarter of the pixels.
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            // The pixel's centre as a fraction of the way from the top-left corner (0) to the
            // bottom-right one (1). In a 480 by 300 picture, pixel (240, 150) gives about 0.501.
            const double along = ((x + 0.5) / picture.width() + (y + 0.5) / picture.height()) / 2;
            if (along > reach) continue;
            QColor c = QColor::fromRgb(picture.pixel(x, y));
            if (layer) {
                const QColor from = layer->stops.front().color, to = layer->stops.back().color;
                const double alpha = from.alphaF() + (to.alphaF() - from.alphaF()) * along;
                // Source-over for one channel, with the layer's colour and alpha both interpolated
                // at `along`. Halfway through a black shade going from 0 to 0.12, alpha is 0.06
                // and a channel of 0.80 becomes 0.80 * 0.94 = 0.752.
                const auto mix = [&](double under, double a, double b) {
                    return under * (1 - alpha) + (a + (b - a) * along) * alpha;
                };
                c = QColor::fromRgbF(float(mix(c.redF(), from.redF(), to.redF())),
                                     float(mix(c.greenF(), from.greenF(), to.greenF())),
                                     float(mix(c.blueF(), from.blueF(), to.blueF())));
            }
            // rgb() puts an alpha byte on top; the mask removes it to leave the 0xRRGGBB form that
            // the text colour also has.
            const double ratio = V5Color::contrastRatio(V5Color::relativeLuminance(c.rgb() & 0xFFFFFFu), textLuminance);
            lowest = std::min(lowest, ratio);
        }
    }
    return lowest;
}
}  // namespace

TEST(V5SurfaceArt, SecondaryInkStaysReadableOverTheSurfacesThatCarryIt)
{
    // The review, assistant, watch and inspector cards lay counts and empty-state messages in the secondary ink
    // straight on the editorial surface; the statistics banner lays its summary line on the spectrum, the episode card
    // its times and figures on the pressure spectrum.
    const struct {
        V5Surface surface;
        bool isDark;
        std::uint32_t ink2;
    } cases[] = {
        {V5Surface::briefingEditorial, false, 0x5E636C}, {V5Surface::briefingEditorial, true, 0xB0B5BF},
        {V5Surface::storageSpectrum, false, 0x5E636C},   {V5Surface::storageSpectrum, true, 0xB0B5BF},
        {V5Surface::episodePressure, false, 0x5E636C},  // the episode card's times and figures
        {V5Surface::episodePressure, true, 0xB0B5BF},
    };
    // The centre lies at 0.5, so a reach of 0.55 takes in the upper-left half and a little beyond
    // the middle. The worst pixel there must still reach 3:1.
    for (const auto& c : cases)
        EXPECT_GE(lowestContrast(c.surface, c.isDark, c.ink2, 0.55), 3.0)
            << toString(c.surface).toStdString() << (c.isDark ? " dark" : " light");
}
