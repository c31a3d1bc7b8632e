// The debugging-key purge, the theme rule and the presentation list that decides when preferences are re-applied.

#include "MainWindow/LaunchPreferences.h"

#include "Defaults/Defaults.h"
#include "TempHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using nlohmann::json;
using testing::UnorderedElementsAre;

namespace {

// The stored keys cover both sides of the rule: four sit under the "orvanel.debug." prefix, two of
// which are traces that must survive, and two lie outside it. The trailing dot of the prefix
// matters, since "orvanel.debugging" shares every letter before it and still has to stay.
TEST(LaunchPreferences, PurgeKeepsTheTwoTracesAndNamesTheRemovedKeysSorted)
{
    TempHome home;
    Defaults defaults;
    defaults.setBool("orvanel.debug.hudTrace", true);
    defaults.setBool("orvanel.debug.mlxInactivite", true);
    defaults.setString("orvanel.debug.initialModule", "storage");
    defaults.setBool("orvanel.debug.coquille", true);
    defaults.setBool("orvanel.debugging", true);  // not under the prefix
    defaults.setWholeNumber("orvanel.theme", 2);

    // initialModule was stored before coquille, yet coquille comes first in the message, so the
    // order is that of the sorted names and not of the writes.
    EXPECT_EQ(LaunchPreferences::purgeDebugKeys(defaults),
              QStringLiteral("crochets de débogage purgés au lancement : orvanel.debug.coquille, "
                             "orvanel.debug.initialModule"));
    EXPECT_THAT(defaults.keys(), UnorderedElementsAre("orvanel.debug.hudTrace", "orvanel.debug.mlxInactivite",
                                                      "orvanel.debugging", "orvanel.theme"));
    // A second launch finds nothing to remove and leaves no trace.
    EXPECT_EQ(LaunchPreferences::purgeDebugKeys(defaults), std::nullopt);
}

TEST(LaunchPreferences, ThemeFollowsTheSystemUnlessOneOrTwo)
{
    TempHome home;
    Defaults defaults;
    // Nothing is stored yet, so this covers the absent key, which the table below cannot express.
    EXPECT_EQ(LaunchPreferences::theme(defaults), LaunchPreferences::Theme::system);
    // The last row holds JSON text, not a number: "2" must not be taken for the dark theme's 2.
    const std::pair<json, LaunchPreferences::Theme> cases[] = {
        {1, LaunchPreferences::Theme::light},    {2, LaunchPreferences::Theme::dark},
        {0, LaunchPreferences::Theme::system},   {5, LaunchPreferences::Theme::system},
        {"2", LaunchPreferences::Theme::system},
    };
    for (const auto& [stored, expected] : cases) {
        // Each pass overwrites the same key, so a row never depends on the one before it.
        defaults.setValue("orvanel.theme", stored);
        EXPECT_EQ(LaunchPreferences::theme(defaults), expected) << stored.dump();
    }
}

TEST(LaunchPreferences, TheSevenTexts)
{
    TempHome home;
    Defaults defaults;
    using List = LaunchPreferences::List;
    // Slot 0 is the theme, slot 1 the menu-bar icon and slot 5 the resident measures. An absent
    // theme reads "0", while an absent icon switch has its own text instead of "false".
    EXPECT_EQ(LaunchPreferences::read(defaults, {}), (List{"0", "absent", "false", "false", "false", "", "false"}));

    defaults.setWholeNumber("orvanel.theme", 2);
    defaults.setBool("orvanel.menuBarIcon", false);
    defaults.setBool("orvanel.floatingWidget.enabled", true);
    defaults.setBool("orvanel.launchAtLogin", true);
    defaults.setBool("orvanel.ui.v5.hud", true);
    // Tidying and the measures come from the second argument, not from the store, so a caller has
    // to gather them first; the other five texts are read from the defaults.
    EXPECT_EQ(LaunchPreferences::read(defaults, {.tidying = true, .residentMeasures = "cpu,memoire"}),
              (List{"2", "false", "true", "true", "true", "cpu,memoire", "true"}));

    // The menu-bar icon's three states stay distinct; text counts as absent.
    defaults.setBool("orvanel.menuBarIcon", true);
    EXPECT_EQ(LaunchPreferences::read(defaults, {})[1], "true");
    defaults.setString("orvanel.menuBarIcon", "true");
    EXPECT_EQ(LaunchPreferences::read(defaults, {})[1], "absent");
}

TEST(LaunchPreferences, ReappliesOnlyWhenOneOfTheSevenChanges)
{
    TempHome home;
    Defaults defaults;
    int applied = 0;
    // The callback holds a reference to the counter, so the counter is declared first and outlives
    // the watcher.
    LaunchPreferences::Watcher watcher([&] { ++applied; });
    // Rereads the whole list after each write and hands it over; the result tells whether the
    // watcher ran its callback.
    const auto change = [&] { return watcher.defaultsChanged(LaunchPreferences::read(defaults, {})); };

    defaults.setBool("orvanel.alerts.enabled", true);
    EXPECT_TRUE(change()) << "the first change after launch always applies";
    // The alerts switch is not one of the seven, so its new value leaves the list equal to the
    // previous one.
    defaults.setBool("orvanel.alerts.enabled", false);
    EXPECT_FALSE(change());
    defaults.setString("orvanel.debug.anything", "x");
    EXPECT_FALSE(change());
    EXPECT_EQ(applied, 1);

    defaults.setBool("orvanel.launchAtLogin", true);
    EXPECT_TRUE(change());
    defaults.setWholeNumber("orvanel.theme", 1);
    EXPECT_TRUE(change());
    // Storing the same theme again gives an equal list: what counts is the content, not the write.
    // The total is then 3, from the first call, the login switch and the theme.
    defaults.setWholeNumber("orvanel.theme", 1);
    EXPECT_FALSE(change());
    EXPECT_EQ(applied, 3);
    // No default is written here; the tidying text alone goes from "false" to "true", which is
    // enough for a fourth run.
    EXPECT_TRUE(watcher.defaultsChanged(LaunchPreferences::read(defaults, {.tidying = true})));
    EXPECT_EQ(applied, 4);
}

TEST(LaunchPreferences, ThePresenceReadsTheSwitchesAsTheMenuBarDoes)
{
    TempHome home;
    Defaults defaults(Defaults::kStandardSuite, home.configHome());
    // On an empty store the two halves default in opposite ways: tidying is on, while no measure
    // is listed.
    EXPECT_TRUE(LaunchPreferences::presenceOf(defaults).tidying);
    EXPECT_EQ(LaunchPreferences::presenceOf(defaults).residentMeasures, QString());
    // Measures read leniently: 1 and "true" are on, "non" off.
    defaults.setWholeNumber("orvanel.barre.resident.reseau", 1);
    defaults.setString("orvanel.barre.resident.processeur", "true");
    defaults.setString("orvanel.barre.resident.memoire", "non");
    // The tidying is on unless it holds false: 0 and text count as on.
    defaults.setWholeNumber("orvanel.rangement.actif", 0);
    // reseau was stored first but is listed second, so the joined text does not follow the order
    // of the writes; memoire drops out because of its "non".
    EXPECT_EQ(LaunchPreferences::presenceOf(defaults).residentMeasures, QStringLiteral("processeur,reseau"));
    EXPECT_TRUE(LaunchPreferences::presenceOf(defaults).tidying);
    defaults.setString("orvanel.rangement.actif", "non");
    EXPECT_TRUE(LaunchPreferences::presenceOf(defaults).tidying);
    defaults.setBool("orvanel.rangement.actif", false);
    EXPECT_FALSE(LaunchPreferences::presenceOf(defaults).tidying);
}

}  // namespace
