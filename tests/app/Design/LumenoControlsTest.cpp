/*
 * Pins the Lumeno design values to literal expectations: font face names per weight, the colours
 * of buttons, chips, badges and washes, the stamp sentence and the card shadows. The tests call
 * functions of the Lumeno namespace and compare the results with tables written out here, so a
 * change to a design value has to be made in both places. The small colour helpers build expected
 * values in the same form as the results, because most colours are compared exactly. Shadow
 * colours alone are compared with a tolerance. The tests share no state and can run in any order.
 */
#include "Design/Lumeno.h"
#include "Design/LumenoControls.h"

#include <gtest/gtest.h>

namespace {
// QColor::fromRgb drops the top byte and makes the colour opaque, so 0x1A1714 means full alpha
// here, although its alpha byte is zero.
QColor rgb(std::uint32_t value) { return QColor::fromRgb(QRgb(value)); }
// Transparent black is a valid colour. It does not compare equal to a default-constructed QColor,
// which is invalid, so a look without an outline has to hold exactly this value.
QColor clear() { return QColor(0, 0, 0, 0); }
QColor at32(std::uint32_t value)
{
    QColor colour = rgb(value);
    // QColor keeps 16 bits per channel and compares them exactly: 0.32 is stored as 20971 of
    // 65535. An outline built from the nearest 8-bit alpha, 82 of 255, would be stored as 21074
    // and fail.
    colour.setAlphaF(0.32f);
    return colour;
}
}  // namespace

TEST(LumenoFaces, EveryWeightHasItsFace)
{
    // Weights beyond the listed faces fall back to the nearest one: Black takes the ExtraBold
    // face, Light and Thin take Regular. In the Fraunces column Medium alone has a face of its
    // own.
    const std::tuple<QFont::Weight, const char*, const char*> cases[] = {
        {QFont::Black, "BricolageGrotesque-ExtraBold", "Fraunces-Italic"},
        {QFont::ExtraBold, "BricolageGrotesque-ExtraBold", "Fraunces-Italic"},
        {QFont::Bold, "BricolageGrotesque-Bold", "Fraunces-Italic"},
        {QFont::DemiBold, "BricolageGrotesque-SemiBold", "Fraunces-Italic"},
        {QFont::Medium, "BricolageGrotesque-Medium", "Fraunces-MediumItalic"},
        {QFont::Normal, "BricolageGrotesque-Regular", "Fraunces-Italic"},
        {QFont::Light, "BricolageGrotesque-Regular", "Fraunces-Italic"},
        {QFont::Thin, "BricolageGrotesque-Regular", "Fraunces-Italic"},
    };
    for (const auto& [weight, bricolage, fraunces] : cases) {
        // The weight is streamed into the message because both checks run in a loop, where the
        // source position alone would not tell which row failed.
        EXPECT_EQ(Lumeno::bricolagePostScript(weight), QLatin1String(bricolage)) << weight;
        EXPECT_EQ(Lumeno::frauncesPostScript(weight), QLatin1String(fraunces)) << weight;
    }
}

TEST(LumenoControlLooks, ButtonVariantsAndChipsInBothAppearances)
{
    using V = Lumeno::ButtonVariant;
    struct Case {
        V variant;
        // The braces below fill a ControlLook by position: ground first, then text, then outline.
        // Swapping two colours still compiles, so keep this order when adding a row.
        Lumeno::ControlLook light, dark;
    };
    const Case cases[] = {
        {V::ink, {rgb(0x1A1714), rgb(0xFAF4EA), clear()}, {rgb(0xF5F1E8), rgb(0x15120D), clear()}},
        {V::amber, {rgb(0xE89A2B), rgb(0x241803), clear()}, {rgb(0xF4AD3F), rgb(0x241803), clear()}},
        {V::secondary, {rgb(0xFFFFFF), rgb(0x1A1714), rgb(0xECE2D0)}, {rgb(0x221E17), rgb(0xF5F1E8), rgb(0x332D23)}},
        // The ghost draws its label alone.
        {V::ghost, {clear(), rgb(0x1A1714), clear()}, {clear(), rgb(0xF5F1E8), clear()}},
        {V::danger, {rgb(0xFDE7E3), rgb(0xF2564A), clear()}, {rgb(0x2F1A16), rgb(0xFF6A5C), clear()}},
    };
    for (const Case& c : cases) {
        // The second argument picks the appearance, false for light and true for dark. Each
        // variant is checked in both, as whole looks, so a wrong outline fails as surely as a
        // wrong ground.
        EXPECT_EQ(Lumeno::buttonLook(c.variant, false), c.light) << int(c.variant);
        EXPECT_EQ(Lumeno::buttonLook(c.variant, true), c.dark) << int(c.variant);
    }
    // The chip borrows button colours: with the first flag off it equals the light secondary
    // button, outline included, and with it on it equals the amber button in either appearance.
    EXPECT_EQ(Lumeno::chipLook(false, false), (Lumeno::ControlLook{rgb(0xFFFFFF), rgb(0x1A1714), rgb(0xECE2D0)}));
    EXPECT_EQ(Lumeno::chipLook(true, false), (Lumeno::ControlLook{rgb(0xE89A2B), rgb(0x241803), clear()}));
    EXPECT_EQ(Lumeno::chipLook(true, true), (Lumeno::ControlLook{rgb(0xF4AD3F), rgb(0x241803), clear()}));
}

TEST(LumenoControlLooks, BadgeTonesAndWashes)
{
    using B = Lumeno::BadgeTone;
    const std::tuple<B, std::uint32_t, std::uint32_t> badges[] = {
        // tone, text, ground (light)
        {B::amber, 0xBD7A14, 0xFBEED3},
        {B::good, 0x13B981, 0xE3F5EC},
        {B::alert, 0xF2564A, 0xFDE7E3},
        {B::neutral, 0x5E574B, 0xF3EBDC},
    };
    // The table lists text before ground while ControlLook takes the ground first, hence the
    // swapped order in this expression.
    for (const auto& [tone, text, ground] : badges)
        EXPECT_EQ(Lumeno::badgeLook(tone, false), (Lumeno::ControlLook{rgb(ground), rgb(text), clear()})) << int(tone);
    EXPECT_EQ(Lumeno::badgeLook(B::neutral, true), (Lumeno::ControlLook{rgb(0x191510), rgb(0xB6AD9C), clear()}));

    using W = Lumeno::WashTone;
    const std::tuple<W, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t> washes[] = {
        // tone, ground and edge in light, then in dark
        {W::amber, 0xFBEED3, 0xE89A2B, 0x2C2113, 0xF4AD3F},
        {W::good, 0xE3F5EC, 0x13B981, 0x16291F, 0x2ED6A0},
        {W::alert, 0xFDE7E3, 0xF2564A, 0x2F1A16, 0xFF6A5C},
    };
    for (const auto& [tone, ground, edge, darkGround, darkEdge] : washes) {
        // Washes are checked by field, ground and outline only. The outline is the edge colour at
        // 32 % alpha, not an opaque mix with the ground.
        const Lumeno::ControlLook light = Lumeno::washLook(tone, false), dark = Lumeno::washLook(tone, true);
        EXPECT_EQ(light.fill, rgb(ground)) << int(tone);
        EXPECT_EQ(light.outline, at32(edge)) << int(tone);
        EXPECT_EQ(dark.fill, rgb(darkGround)) << int(tone);
        EXPECT_EQ(dark.outline, at32(darkEdge)) << int(tone);
    }
}

TEST(LumenoControlLooks, StampSentence)
{
    EXPECT_EQ(Lumeno::stampSentence(std::nullopt), QStringLiteral("mesure en attente · 100 % local"));
    // Zero seconds is a real age and must not be taken for a missing one: only an empty optional
    // gives the waiting sentence.
    EXPECT_EQ(Lumeno::stampSentence(0), QStringLiteral("mesuré il y a 0 s · 100 % local"));
    EXPECT_EQ(Lumeno::stampSentence(42), QStringLiteral("mesuré il y a 42 s · 100 % local"));
}

TEST(LumenoShadows, TwoListsPerAppearance)
{
    // Channels are given as fractions from 0 to 1, not as 0 to 255. The casts are there because
    // QColor's floating-point setters take float.
    const auto brown = [](double r, double g, double b, double opacity) {
        QColor colour = QColor::fromRgbF(float(r), float(g), float(b));
        colour.setAlphaF(float(opacity));
        return colour;
    };
    const auto black = [](double opacity) {
        QColor colour(Qt::black);
        colour.setAlphaF(float(opacity));
        return colour;
    };
    struct Expected {
        QColor colour;
        double blur, y;
    };
    // Taking the expected values as a reference to an array of two fixes the length at compile
    // time: a braced list with a third shadow would not compile.
    const auto expectList = [](const std::array<Lumeno::CardShadow, 2>& list, const Expected(&expected)[2],
                               const char* name) {
        for (int i = 0; i < 2; ++i) {
            // One 8-bit colour step is about 0.0039, so 0.005 accepts a channel rounded to 8 bits
            // yet still separates the closest opacities in the lists, 0.03 and 0.05.
            EXPECT_NEAR(list[i].color.redF(), expected[i].colour.redF(), 0.005) << name << i;
            EXPECT_NEAR(list[i].color.greenF(), expected[i].colour.greenF(), 0.005) << name << i;
            EXPECT_NEAR(list[i].color.blueF(), expected[i].colour.blueF(), 0.005) << name << i;
            EXPECT_NEAR(list[i].color.alphaF(), expected[i].colour.alphaF(), 0.005) << name << i;
            // Blur and offset are small whole numbers, which a double holds exactly, so no
            // tolerance is needed.
            EXPECT_EQ(list[i].blur, expected[i].blur) << name << i;
            EXPECT_EQ(list[i].y, expected[i].y) << name << i;
        }
    };
    // Order within a list matters: the tight shadow comes first and the wide one second. Both grow
    // on hover, in dark from blur 1 and 17 to 3 and 22.
    expectList(Lumeno::shadowRest(true), {{black(0.40), 1, 1}, {black(0.45), 17, 10}}, "rest dark");
    expectList(Lumeno::shadowRest(false),
               {{brown(0.24, 0.16, 0.06, 0.03), 1, 1}, {brown(0.27, 0.20, 0.08, 0.05), 14, 8}}, "rest light");
    expectList(Lumeno::shadowHover(true), {{black(0.45), 3, 2}, {black(0.55), 22, 15}}, "hover dark");
    expectList(Lumeno::shadowHover(false),
               {{brown(0.24, 0.16, 0.06, 0.05), 2, 2}, {brown(0.27, 0.20, 0.08, 0.09), 20, 13}}, "hover light");
}
