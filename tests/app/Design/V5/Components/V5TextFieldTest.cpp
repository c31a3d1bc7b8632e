/*
 * Checks the rules behind the text field's look and spoken name as plain functions, with no QML
 * loaded. The ring rule runs from a table of focus, tone and pixel ratio cases through a
 * parameterised test. Two plain tests cover the fallbacks: to the settings tone when no tone is
 * given, and to the placeholder when no label is.
 */
#include "Design/V5/Components/V5TextField.h"

#include <gtest/gtest.h>

namespace {
constexpr V5Tone kProcessesTone{0x229BC2, 0x48C4EB};

// Focus chooses the branch. Focused gives the tone at width 2, at pixel ratios 1 and 2 alike; at
// rest the tone is ignored and the width is 1 / ratio, so 0.5 at a ratio of 2. A ratio of 0 also
// expects 0.5, so it must not be divided by.
struct RingCase {
    const char* name;
    bool isFocused;
    std::optional<V5Tone> tone;
    double devicePixelRatio;
    V5DynColor colour;
    double width;
};
const RingCase kRingCases[] = {
    {"focused_on_a_toned_page", true, kProcessesTone, 1, {0x229BC2, 1, 0x48C4EB, 1}, 2},
    {"focused_without_a_tone", true, std::nullopt, 2, {0x327F70, 1, 0x78C9B8, 1}, 2},
    {"at_rest_scale_1", false, kProcessesTone, 1, {0x74797F, 1, 0x767C86, 1}, 1},
    {"at_rest_scale_2", false, std::nullopt, 2, {0x74797F, 1, 0x767C86, 1}, 0.5},
    {"at_rest_without_a_screen", false, std::nullopt, 0, {0x74797F, 1, 0x767C86, 1}, 0.5},
};
class TextFieldRings : public testing::TestWithParam<RingCase> {};
TEST_P(TextFieldRings, ToneWhenFocusedHairlineOtherwise)
{
    const RingCase& c = GetParam();
    const V5TextField::Ring ring = V5TextField::ring(c.isFocused, c.tone, c.devicePixelRatio);
    EXPECT_EQ(ring.colour, c.colour);
    EXPECT_DOUBLE_EQ(ring.width, c.width);
}
INSTANTIATE_TEST_SUITE_P(Focus, TextFieldRings, testing::ValuesIn(kRingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextField, CaretToneFallsBackToTheSettingsTone)
{
    EXPECT_EQ(V5TextField::toneColour(std::nullopt), (V5DynColor{0x327F70, 1, 0x78C9B8, 1}));
    EXPECT_EQ(V5TextField::toneColour(kProcessesTone), (V5DynColor{0x229BC2, 1, 0x48C4EB, 1}));
}

TEST(TextField, AccessibilityLabelIsTheCallersElseThePlaceholder)
{
    const QString invite = QStringLiteral("Rechercher un dossier");
    EXPECT_EQ(V5TextField::accessibilityLabel(std::nullopt, invite), invite);
    EXPECT_EQ(V5TextField::accessibilityLabel(QStringLiteral("Recherche"), invite), QStringLiteral("Recherche"));
    EXPECT_EQ(V5TextField::accessibilityLabel(std::nullopt, QString()), QString());
    // A label given as empty is still the caller's choice.
    EXPECT_EQ(V5TextField::accessibilityLabel(QString(), invite), QString());
}
}  // namespace
