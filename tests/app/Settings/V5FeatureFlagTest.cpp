/*
 * Pins down how stored values turn the second-generation interface on and off. The general key
 * counts as on unless it holds false, a screen can be switched off by a key of its own, and the
 * notch panel works the other way round, staying off until asked for. Each test starts from an
 * empty temporary home and changes the defaults step by step, so later expectations depend on the
 * values stored before them.
 */
#include "Defaults/Defaults.h"
#include "TempHome.h"
#include "Design/V5/State/V5FeatureFlag.h"

#include <gtest/gtest.h>

#include <optional>

using nlohmann::json;

TEST(V5FeatureFlag, SecondGenerationIsOnUnlessStoredFalse)
{
    TempHome home;
    Defaults defaults;
    EXPECT_TRUE(V5FeatureFlag::isEnabled(defaults));
    EXPECT_TRUE(V5FeatureFlag::isEnabled(defaults, "overview"));
    EXPECT_TRUE(V5FeatureFlag::onboardingIsEnabled(defaults));
    defaults.setString("orvanel.ui.v5", "NO");  // not a Boolean: still on
    EXPECT_TRUE(V5FeatureFlag::isEnabled(defaults));
    // One screen's key turns off that screen alone; security has no key and follows the general
    // one.
    defaults.setBool("orvanel.ui.v5.storage", false);
    EXPECT_FALSE(V5FeatureFlag::isEnabled(defaults, "storage"));
    EXPECT_TRUE(V5FeatureFlag::isEnabled(defaults, "security"));

    // The general key at false wins over the screens, even over the hud key set to true below.
    defaults.setBool("orvanel.ui.v5", false);
    EXPECT_FALSE(V5FeatureFlag::isEnabled(defaults, "security"));
    EXPECT_FALSE(V5FeatureFlag::onboardingIsEnabled(defaults));
    defaults.setBool("orvanel.ui.v5.hud", true);
    EXPECT_FALSE(V5FeatureFlag::hudIsEnabled(defaults));
    defaults.setBool("orvanel.ui.v5.coquille", false);
    EXPECT_FALSE(V5FeatureFlag::coquilleEstActive(defaults));  // its own key only
    // The general key is still false here, and without a key of its own this part is on again.
    defaults.remove("orvanel.ui.v5.coquille");
    EXPECT_TRUE(V5FeatureFlag::coquilleEstActive(defaults));
}

TEST(V5FeatureFlag, NotchPanelIsOffUntilItsKeyReadsTrue)
{
    TempHome home;
    Defaults defaults;
    EXPECT_FALSE(V5FeatureFlag::hudIsEnabled(defaults));
    // The hud key also accepts the number 1 and the text "YES", whereas text under the general key
    // is ignored.
    const std::pair<json, bool> cases[] = {{true, true}, {false, false}, {1, true}, {"YES", true}, {"0", false}};
    for (const auto& [stored, expected] : cases) {
        defaults.setValue("orvanel.ui.v5.hud", stored);
        EXPECT_EQ(V5FeatureFlag::hudIsEnabled(defaults), expected) << stored.dump();
    }
}

TEST(V5FeatureFlag, TheNotchPanelShowsOnlyWithItsSwitchAndThePresenceTileOn)
{
    TempHome home;
    Defaults defaults;
    struct Case {
        std::optional<bool> generation, hud, tile;
        bool shows;
    };
    // An empty optional means that the key is absent. The only row that shows the panel has both
    // hud and tile stored as true; the last row fails because the general key is false.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, false},
        {std::nullopt, true, std::nullopt, false},
        {std::nullopt, std::nullopt, true, false},
        {std::nullopt, true, true, true},
        {std::nullopt, true, false, false},
        {false, true, true, false},
    };
    const auto store = [&](const char* key, std::optional<bool> value) {
        // The cases share one Defaults, so an absent value has to remove what an earlier row
        // stored.
        if (value)
            defaults.setBool(key, *value);
        else
            defaults.remove(key);
    };
    for (const Case& c : cases) {
        store("orvanel.ui.v5", c.generation);
        store("orvanel.ui.v5.hud", c.hud);
        store("orvanel.floatingWidget.enabled", c.tile);
        EXPECT_EQ(V5FeatureFlag::notchPanelIsOn(defaults), c.shows)
            << c.generation.value_or(true) << c.hud.has_value() << c.tile.has_value();
    }
}
