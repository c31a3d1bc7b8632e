/*
 * Checks the value rules behind the V5 cards, panels, wells and scene cards, with no QML loaded. A
 * test builds a modifier from designated initialisers, asks it for a fill, glow, scale or shadow
 * in one or both appearances, and compares the answer with literal values. The inset shadow lists
 * come from V5Containers: one test pins their numbers, and the panel and well tests then compare
 * against the same call. Colours that come out of alpha arithmetic go through expectNear, while
 * plain surface colours are compared exactly.
 */
#include "Design/V5/Components/V5ContainerRules.h"

#include <gtest/gtest.h>

namespace {
QColor rgb(std::uint32_t value, double alpha = 1.0)
{
    QColor c = QColor::fromRgb(QRgb(value));
    // QColor::fromRgb ignores the top byte of a QRgb, so a plain 0xRRGGBB literal comes out
    // opaque; the opacity has to be set separately.
    c.setAlphaF(float(alpha));
    return c;
}
const QColor kBackground = rgb(0x15181F);
constexpr V5Tone kSettings{0x327F70, 0x78C9B8};

void expectNear(const QColor& actual, const QColor& expected)
{
    // One step per 8-bit channel is allowed because fractional alphas do not land on whole values:
    // 0.05 x 255 = 12.75.
    EXPECT_NEAR(actual.red(), expected.red(), 1);
    EXPECT_NEAR(actual.green(), expected.green(), 1);
    EXPECT_NEAR(actual.blue(), expected.blue(), 1);
    EXPECT_NEAR(actual.alpha(), expected.alpha(), 1);
}

struct HoverCase {
    const char* name;
    bool isInteractive, isHovering, reduceMotion;
    bool raisedFill;
    double scale;
};
const HoverCase kHoverCases[] = {
    {"interactive_hovered", true, true, false, true, 1.004},
    {"interactive_hovered_reduce_motion", true, true, true, true, 1.0},
    {"interactive_at_rest", true, false, false, false, 1.0},
    {"plain_card_hovered", false, true, false, false, 1.0},
};
}  // namespace

TEST(V5CardModifier, HoverRaisesAndScalesOnlyInteractiveCards)
{
    for (const HoverCase& c : kHoverCases) {
        const V5CardModifier card{.radius = 16, .background = kBackground, .isInteractive = c.isInteractive};
        for (const bool isDark : {false, true}) {
            const QColor raised = isDark ? rgb(0x1B1F28) : rgb(0xFFFFFF);
            EXPECT_EQ(card.fill(c.isHovering, isDark), c.raisedFill ? raised : kBackground) << c.name;
        }
        EXPECT_DOUBLE_EQ(card.scale(c.isHovering, c.reduceMotion), c.scale) << c.name;
    }
}

TEST(V5CardModifier, GlowNeedsAnAccentAndAFill)
{
    const V5CardModifier card{.radius = 16, .background = kBackground};
    EXPECT_FALSE(card.glow(std::nullopt, true));
    const V5CardModifier clear{.radius = 16, .background = Qt::transparent};
    // An accent alone is not enough: with a transparent background there is no surface to tint, so
    // the optional stays empty.
    EXPECT_FALSE(clear.glow(kSettings, true));

    const std::optional<V5LinearGradient> dark = card.glow(kSettings, true);
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->start, QPointF(0.56, 0));
    EXPECT_EQ(dark->end, QPointF(0.44, 1));
    ASSERT_EQ(dark->stops.size(), 3);
    EXPECT_DOUBLE_EQ(dark->stops[0].position, 0.38);
    EXPECT_EQ(dark->stops[0].color.alpha(), 0);
    EXPECT_DOUBLE_EQ(dark->stops[1].position, 0.74);
    expectNear(dark->stops[1].color, rgb(0x78C9B8, 0.05));
    expectNear(dark->stops[2].color, rgb(0x78C9B8, 0.09));
    // The light glow takes the first colour of the tone, 0x327F70, and the dark one the second,
    // 0x78C9B8; the last stop also differs, 0.12 against 0.09.
    const std::optional<V5LinearGradient> light = card.glow(kSettings, false);
    ASSERT_TRUE(light);
    expectNear(light->stops[1].color, rgb(0x327F70, 0.05));
    expectNear(light->stops[2].color, rgb(0x327F70, 0.12));
}

TEST(V5CardModifier, OnlyElevatedCardsCastTheShadow)
{
    const V5CardModifier flat{.background = kBackground};
    EXPECT_FALSE(flat.shadow(true).isVisible());
    const V5CardModifier elevated{.background = kBackground, .isElevated = true};
    const V5Elevation dark = elevated.shadow(true), light = elevated.shadow(false);
    expectNear(dark.color, rgb(0x000000, 0.32));
    expectNear(light.color, rgb(0x25231C, 0.13));
    EXPECT_EQ(dark.radius, 30);
    EXPECT_EQ(dark.x, 0);
    EXPECT_EQ(dark.y, 24);
}

TEST(V5Containers, InsetFillShadowsPerAppearance)
{
    // Entries are compared by index, so the order of the list is part of the rule as well as the
    // values.
    const QList<V5InnerShadow> dark = V5Containers::insetShadows(true);
    ASSERT_EQ(dark.size(), 3);
    EXPECT_EQ(dark[0], (V5InnerShadow{rgb(0, 0.9), 0, 0, 1}));
    EXPECT_EQ(dark[1], (V5InnerShadow{rgb(0, 0.5), 4.5, 0, 5}));
    EXPECT_EQ(dark[2], (V5InnerShadow{rgb(0xFFFFFF, 0.2), 0, 0, -1}));
    const QList<V5InnerShadow> light = V5Containers::insetShadows(false);
    ASSERT_EQ(light.size(), 2);
    EXPECT_EQ(light[0], (V5InnerShadow{rgb(0, 0.3), 5, 0, 5}));
    EXPECT_EQ(light[1], (V5InnerShadow{rgb(0xFFFFFF), 0, 0, -1}));
}

TEST(V5Containers, OverComposesTranslucentLayers)
{
    expectNear(V5Containers::over(rgb(0, 0.099), rgb(0xC8C8C8)), rgb(0xB4B4B4));  // 200 x 0.901 = 180
    // An opaque top layer hides what lies beneath: alpha 1 + 0.5 x 0 = 1, with none of the blue
    // left.
    expectNear(V5Containers::over(rgb(0xFF0000), rgb(0x0000FF, 0.5)), rgb(0xFF0000));
    expectNear(V5Containers::over(rgb(0, 0.5), rgb(0xFFFFFF, 0.5)), rgb(0x555555, 0.75));  // 255 x 0.25 / 0.75
    // With both alphas at 0 the blend has no total alpha to divide by; just the resulting alpha is
    // checked, not the channels.
    EXPECT_EQ(V5Containers::over(Qt::transparent, Qt::transparent).alpha(), 0);
}

TEST(V5PanelModifier, RecessedOnACardFrostedWhenNested)
{
    for (const bool isDark : {false, true}) {
        const V5PanelModifier onCard{.insetLevel = 0, .radius = 12, .isDark = isDark};
        EXPECT_TRUE(onCard.isRecessed());
        EXPECT_EQ(onCard.fill(), isDark ? rgb(0x171B22) : rgb(0xDEDDD7));
        EXPECT_EQ(onCard.innerShadows(), V5Containers::insetShadows(isDark));
        const V5PanelModifier nested{.insetLevel = 1, .radius = 12, .isDark = isDark};
        EXPECT_FALSE(nested.isRecessed());
        EXPECT_TRUE(nested.innerShadows().isEmpty());
    }
    // Raised at half opacity under black 0.22 x 0.45 = 0.099 (dark) or 0.045 x 0.45 = 0.02025 (light), worked
    // by hand: alpha 0.099 + 0.5 x 0.901 = 0.5495, channels 0.5 x 0.901 / 0.5495 = 0.8198 of raised.
    expectNear(V5PanelModifier{.insetLevel = 2, .isDark = true}.fill(), QColor(22, 25, 33, 140));
    // Light case traced the same way: alpha 0.02025 + 0.5 x 0.97975 = 0.5101, or 130 of 255, and
    // white x 0.489875 / 0.5101 = 0.960, or 245.
    expectNear(V5PanelModifier{.insetLevel = 1, .isDark = false}.fill(), QColor(245, 245, 245, 130));
}

TEST(V5WellModifier, InnerShadowsOnlyAtTheFirstLevel)
{
    const V5WellModifier outer{.radius = 12, .border = rgb(0x74797F), .isDark = true, .insetLevel = 0};
    EXPECT_EQ(outer.fill(), rgb(0x171B22));
    EXPECT_EQ(outer.innerShadows(), V5Containers::insetShadows(true));
    const V5WellModifier inner{.radius = 12, .border = rgb(0x74797F), .isDark = false, .insetLevel = 1};
    // Unlike a nested panel, a nested well keeps the opaque inset fill; what it loses is the inner
    // shadows.
    EXPECT_EQ(inner.fill(), rgb(0xDEDDD7));
    EXPECT_TRUE(inner.innerShadows().isEmpty());
}

TEST(V5SceneCard, FillFollowsTheToneHueUnlessTheContentCarriesItsOwn)
{
    const V5SceneCard plain{.radius = 22};
    EXPECT_EQ(plain.fill(false), rgb(0xEDF3ED));
    EXPECT_EQ(plain.fill(true), rgb(0x0B0F0E));
    const V5SceneCard toned{.radius = 22, .tone = kSettings};
    // fillColour() is compared as a light and dark pair, before an appearance is chosen, whereas
    // fill() returns the resolved colour.
    EXPECT_EQ(toned.fillColour(), V5Color::dyn(0xD2EFE8, 0x0F352E));
    const V5SceneCard onMatter{.radius = 26, .tone = kSettings, .porteMatiere = true};
    // porteMatiere wins over the tone: the fill turns fully transparent in both appearances, while
    // the shadow below stays.
    EXPECT_EQ(onMatter.fill(true).alpha(), 0);
    EXPECT_EQ(onMatter.fill(false).alpha(), 0);
    expectNear(onMatter.shadow(true).color, rgb(0, 0.32));  // always elevated
    EXPECT_EQ(onMatter.shadow(true).y, 24);
}
