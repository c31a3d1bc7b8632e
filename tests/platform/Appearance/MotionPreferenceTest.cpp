#include "Appearance/MotionPreference.h"

#include <gtest/gtest.h>

#include <optional>

TEST(MotionPreference, GsettingsAnswerIsReadAsReduceMotion)
{
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"true\n", false},           {"false\n", true},           {"  false  \r\n", true},
        {"", std::nullopt},          {"'false'\n", std::nullopt}, {"No such key “enable-animations”\n", std::nullopt},
        {"truefalse", std::nullopt},
    };
    for (const auto& [output, reduce] : cases)
        EXPECT_EQ(MotionPreference::parseEnableAnimations(output), reduce) << output;
}

TEST(MotionPreference, OverrideTakesOnlyOneOrZero)
{
    EXPECT_EQ(MotionPreference::parseOverride("1"), true);
    EXPECT_EQ(MotionPreference::parseOverride("0"), false);
    EXPECT_EQ(MotionPreference::parseOverride(nullptr), std::nullopt);
    EXPECT_EQ(MotionPreference::parseOverride(""), std::nullopt);
    EXPECT_EQ(MotionPreference::parseOverride("yes"), std::nullopt);
}
