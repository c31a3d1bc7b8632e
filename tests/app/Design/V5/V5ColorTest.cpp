/*
 * Pins the V5Color arithmetic with fixed numbers: luminance and contrast, OKLab conversion in both
 * directions, building a colour from lightness, chroma and hue, the search for a readable text
 * colour, and light/dark colour pairs. Colours are 0xRRGGBB integers. A table drives the
 * readable-colour search, and single tests cover the rest. The search keeps a process-wide
 * counter, so the test that reads it compares differences and uses inputs of its own.
 */
#include "Design/V5/V5Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
struct ReadableCase {
    const char* name;
    std::uint32_t colour, background;
    double minimumRatio;
    std::uint32_t expected;
};
// A colour on itself has a contrast of 1.0, so a minimum of 1.0 keeps the grey and shows that the
// limit is inclusive. Only black against white reaches 21, so no variant can satisfy that row and
// the fixed ink 0x15171A comes back, whatever the input hue.
constexpr ReadableCase kReadableCases[] = {
    {"amber_darkened_on_light_surface", 0xDD8A13, 0xF8F7F3, 4.5, 0xA36300},
    {"blue_darkened_on_light_surface", 0x229BC2, 0xF8F7F3, 4.5, 0x007B9D},
    {"amber_already_readable_on_dark_surface", 0xF3A627, 0x15181F, 4.5, 0xF3A627},
    {"unreachable_ratio_falls_back_to_ink", 0x808080, 0x808080, 21, 0x15171A},
    {"exact_ratio_is_kept", 0x808080, 0x808080, 1.0, 0x808080},
    {"bits_above_rgb_are_ignored", 0xFF808080, 0x808080, 1.0, 0x808080},
};
class Readable : public testing::TestWithParam<ReadableCase> {};
TEST_P(Readable, GivesTheClosestReadableVariant)
{
    const ReadableCase& c = GetParam();
    EXPECT_EQ(V5Color::readableAsText(c.colour, c.background, c.minimumRatio), c.expected);
    // Both functions must agree on each row, so a change to one rule has to be made in the other.
    EXPECT_EQ(V5Color::calculerLisible(c.colour, c.background, c.minimumRatio), c.expected);
}
INSTANTIATE_TEST_SUITE_P(ContrastRule, Readable, testing::ValuesIn(kReadableCases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace

TEST(V5Color, LuminanceOfTheFixedColours)
{
    EXPECT_DOUBLE_EQ(V5Color::relativeLuminance(0x15171A), 0.008468030877172118);
    EXPECT_DOUBLE_EQ(V5Color::relativeLuminance(0xFFFFFF), 1.0);
    EXPECT_DOUBLE_EQ(V5Color::relativeLuminance(0x000000), 0.0);
    // The order of the two luminances does not matter: the lighter one goes on top, (1.0 + 0.05) /
    // (0.0 + 0.05) = 21.
    EXPECT_DOUBLE_EQ(V5Color::contrastRatio(1.0, 0.0), V5Color::contrastRatio(0.0, 1.0));
    EXPECT_NEAR(V5Color::contrastRatio(1.0, 0.0), 21.0, 1e-12);
}

TEST(V5Color, OklabMatchesThePublishedReference)
{
    const V5Color::OkLab red = V5Color::oklab(0xFF0000);  // reference: 0.627955, 0.224863, 0.125846
    EXPECT_NEAR(red.l, 0.627955, 1e-5);
    EXPECT_NEAR(red.a, 0.224863, 1e-5);
    EXPECT_NEAR(red.b, 0.125846, 1e-5);
    const V5Color::OkLab white = V5Color::oklab(0xFFFFFF);
    EXPECT_NEAR(white.l, 1.0, 1e-6);
    EXPECT_NEAR(white.a, 0.0, 1e-6);
    EXPECT_NEAR(white.b, 0.0, 1e-6);

    // Feeding the OKLab values of pure red back must return linear channels near 1, 0, 0, which
    // proves the two conversions are inverses.
    const V5Color::Channels back = V5Color::unclampedSRGB(red.l, red.a, red.b);
    EXPECT_NEAR(back.red, 1.0, 1e-5);
    EXPECT_NEAR(back.green, 0.0, 1e-5);
    EXPECT_NEAR(back.blue, 0.0, 1e-5);
    // Far outside the gamut, the channels come back as they are.
    EXPECT_GT(V5Color::unclampedSRGB(0.7, 0.4, 0.0).red, 1.0005);
    // A positive a leans to red and away from green, so one channel passes 1 and the other drops
    // below 0. Clamping inside the function would hide that the colour does not fit.
    EXPECT_LT(V5Color::unclampedSRGB(0.7, 0.4, 0.0).green, -0.0005);
}

TEST(V5Color, HexKeepsLightnessAndHueAndDropsChroma)
{
    for (const double hue : {0.0, 90.0, 200.0, 359.0}) {
        EXPECT_EQ(V5Color::hex(1, 0, hue), 0xFFFFFFu) << hue;
        EXPECT_EQ(V5Color::hex(0, 0, hue), 0x000000u) << hue;
        // A negative chroma, like the NaN below, counts as zero and gives the plain grey of that
        // lightness.
        EXPECT_EQ(V5Color::hex(0.6, -0.2, hue), V5Color::hex(0.6, 0, hue)) << hue;
        EXPECT_EQ(V5Color::hex(0.6, std::numeric_limits<double>::quiet_NaN(), hue), V5Color::hex(0.6, 0, hue));
    }
    // A chroma no screen shows is reduced until the colour fits, never clamped channel by channel.
    const std::uint32_t vivid = V5Color::hex(0.7, 0.4, 30);
    // The tolerances leave room for rounding each channel to 8 bits; clamping the channels instead
    // would shift lightness and hue.
    EXPECT_NEAR(V5Color::oklab(vivid).l, 0.7, 0.01);
    EXPECT_NEAR(V5Color::hueDegrees(vivid), 30, 2);
}

TEST(V5Color, SceneFillOfTheSettingsToneFromOklch)
{
    // Lightness 0.93 and chroma 0.032 on the light half's hue, 0.30 and 0.045 on the dark half's.
    EXPECT_EQ(V5Color::hex(0.93, 0.032, V5Color::hueDegrees(0x327F70)), 0xD2EFE8u);
    EXPECT_EQ(V5Color::hex(0.30, 0.045, V5Color::hueDegrees(0x78C9B8)), 0x0F352Eu);
}

TEST(V5Color, SearchDirectionFollowsTheBackgroundsLightness)
{
    // The limit itself counts as dark: only a luminance strictly above 0.5 is light.
    EXPECT_FALSE(V5Color::countsAsLight(0.5));
    EXPECT_TRUE(V5Color::countsAsLight(0.5000001));
    // 0xBBBBBB (luminance 0.497) is dark: the grey is lightened past it; 0xBCBCBC (0.503) is light: darkened.
    const std::uint32_t onDark = V5Color::readableAsText(0x9A9A9A, 0xBBBBBB, 1.5);
    // The grey 0x9A9A9A has a luminance near 0.323, so its contrast is about 1.47 on the first
    // background and 1.48 on the second. Both miss 1.5, which forces a search in each direction.
    const std::uint32_t onLight = V5Color::readableAsText(0x9A9A9A, 0xBCBCBC, 1.5);
    EXPECT_GT(V5Color::relativeLuminance(onDark), V5Color::relativeLuminance(0xBBBBBB));
    EXPECT_LT(V5Color::relativeLuminance(onLight), V5Color::relativeLuminance(0x9A9A9A));
    EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(onDark), V5Color::relativeLuminance(0xBBBBBB)), 1.5);
    EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(onLight), V5Color::relativeLuminance(0xBCBCBC)), 1.5);
}

TEST(V5Color, EachSearchRunsOncePerInput)
{
    // The counter is never reset, so only its growth is checked. The background ends in F4, unlike
    // the F3 of the table rows, so that no other test has already searched for this input.
    const std::uint64_t before = V5Color::searchCount();
    EXPECT_EQ(V5Color::readableAsText(0x229BC2, 0xF8F7F4, 4.5), V5Color::readableAsText(0x229BC2, 0xF8F7F4, 4.5));
    EXPECT_EQ(V5Color::searchCount(), before + 1);
    V5Color::readableAsText(0x229BC2, 0xF8F7F4, 4.6);  // another ratio is another entry
    EXPECT_EQ(V5Color::searchCount(), before + 2);
}

TEST(V5Color, OnColorPicksInkOrWhitePerHalf)
{
    const V5DynColor amberOnGreen = V5Tone{0xDD8A13, 0x327F70}.onColor();
    // Each half is judged alone: the light amber gets ink and the darker green gets white.
    EXPECT_EQ(amberOnGreen.light, V5Color::kInk);
    EXPECT_EQ(amberOnGreen.dark, V5Color::kWhite);
    const V5DynColor whiteOnBlack = V5Tone{0xFFFFFF, 0x000000}.onColor();
    EXPECT_EQ(whiteOnBlack.light, V5Color::kInk);
    EXPECT_EQ(whiteOnBlack.dark, V5Color::kWhite);
    EXPECT_EQ(amberOnGreen.lightAlpha, 1.0);
    EXPECT_EQ(amberOnGreen.darkAlpha, 1.0);
}

TEST(V5Color, DynamicColoursResolvePerAppearance)
{
    // The one-alpha form is the two-alpha form with equal alphas.
    EXPECT_EQ(V5Color::dyn(0x112233, 0x445566, 1.0), V5Color::dyn(0x112233, 1.0, 0x445566, 1.0));
    const V5DynColor stroke = V5Color::dyn(0x111418, 0.11, 0xFFFFFF, 0.105);
    // QColor::rgb() sets the top byte to 0xFF, so the mask leaves only the colour to compare.
    EXPECT_EQ(stroke.resolved(false).rgb() & 0xFFFFFF, 0x111418u);
    EXPECT_NEAR(stroke.resolved(false).alphaF(), 0.11, 1e-4);  // QColor keeps 16 bits of alpha
    EXPECT_EQ(stroke.resolved(true).rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NEAR(stroke.resolved(true).alphaF(), 0.105, 1e-4);
    // The light half is darkened as in the first table row, while the dark half already reads well
    // and stays unchanged.
    EXPECT_EQ(V5Color::readableOnSurface(V5Tone{0xDD8A13, 0xF3A627}), V5Color::dyn(0xA36300, 0xF3A627));
}
