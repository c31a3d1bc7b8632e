// The window content's decisions: the page it opens on, the view each destination shows under its switches, the
// assistant's first surface, the running programs of the prompts, the consent rule, the words of each action and
// the appearance.
#include "Defaults/Defaults.h"
#include "Shell/V5AssistantCommands.h"
#include "Shell/V5DashboardRules.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

// Member order matters: folder is built first because the initializer of defaults reads its path,
// and it goes last, so the directory outlives the store. Every instance has its own directory, so
// a value written for one case cannot reach the next.
struct Settings {
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
};

TEST(V5DashboardRules, InitialDestinationIsAPageRawValueWithADestination)
{
    // An empty optional stands for a key that was never written. The Boolean row checks that a
    // value of the wrong type falls back to the overview like an unknown text does.
    const std::pair<std::optional<nlohmann::json>, V5Destination> cases[] = {
        {std::nullopt, V5Destination::overview},
        {"nav.security", V5Destination::security},
        {"nav.account", V5Destination::account},
        {"nav.devCockpit", V5Destination::overview},  // no destination in this window
        {"nav.network", V5Destination::overview},
        {"security", V5Destination::overview},  // a bare case name is not a raw value
        {"nav.Security", V5Destination::overview},
        {true, V5Destination::overview},
    };
    for (const auto& [stored, expected] : cases) {
        Settings settings;
        // Nothing is written for the empty optional, so the case tests an absent key and not a
        // stored null.
        if (stored) settings.defaults.setValue(V5DashboardRules::kInitialModuleKey, *stored);
        EXPECT_EQ(V5DashboardRules::initialDestination(settings.defaults), expected)
            << (stored ? stored->dump() : "absent");
    }
}

TEST(V5DashboardRules, EachDestinationShowsItsPageByItsSwitch)
{
    // Each row holds the destination, the view when its switch is on or unset, and the view when
    // it is off. The account is left out because another key decides it, as the next test shows.
    const std::tuple<V5Destination, QString, QString> cases[] = {
        {V5Destination::overview, u"V5OverviewView"_s, u"OverviewLumenoView"_s},
        {V5Destination::processes, u"V5ProcessView"_s, u"ProcessLumenoView"_s},
        {V5Destination::statistics, u"V5StatisticsView"_s, u"StatsLumenoView"_s},
        {V5Destination::applications, u"V5ApplicationsView"_s, u"ApplicationsLumenoView"_s},
        {V5Destination::startup, u"V5StartupView"_s, u"StartupLumenoView"_s},
        {V5Destination::security, u"V5SecurityView"_s, u"SecurityLumenoView"_s},
        {V5Destination::storage, u"V5StorageView"_s, u"StorageContentView"_s},
        {V5Destination::settings, u"V5SettingsView"_s, u"SettingsContentView"_s},
    };
    for (const auto& [destination, on, off] : cases) {
        // The key ends with the destination's own name, so processes is switched by
        // "orvanel.ui.v5.processes".
        const std::string key = "orvanel.ui.v5." + V5Destinations::toString(destination).toStdString();
        // One store goes through four states in turn: unset, true, the text "false", then the
        // Boolean false. Only the last one changes the view.
        Settings settings;
        EXPECT_EQ(V5DashboardRules::contenu(destination, settings.defaults), on);
        settings.defaults.setBool(key, true);
        EXPECT_EQ(V5DashboardRules::contenu(destination, settings.defaults), on);
        settings.defaults.setString(key, "false");  // not a Boolean: the switch stays on
        EXPECT_EQ(V5DashboardRules::contenu(destination, settings.defaults), on);
        settings.defaults.setBool(key, false);
        EXPECT_EQ(V5DashboardRules::contenu(destination, settings.defaults), off) << key;

        // A second store is needed here: the first one already holds a false page switch, which
        // would give the same answer by itself.
        Settings wholeOff;  // the whole interface off turns every page switch off
        wholeOff.defaults.setBool("orvanel.ui.v5", false);
        EXPECT_EQ(V5DashboardRules::contenu(destination, wholeOff.defaults), off) << key;
    }
}

TEST(V5DashboardRules, AccountFollowsItsOwnKeyAlone)
{
    // Only the Boolean false selects the older page. The text "false" and the number 0 are not
    // Booleans and count as no answer, so the newer page stays.
    const std::pair<std::optional<nlohmann::json>, QString> cases[] = {
        {std::nullopt, u"V5CompteView"_s}, {false, u"AccountContentView"_s}, {true, u"V5CompteView"_s},
        {"false", u"V5CompteView"_s},      {0, u"V5CompteView"_s},
    };
    for (const auto& [stored, expected] : cases) {
        Settings settings;
        if (stored) settings.defaults.setValue(V5DashboardRules::kCompteKey, *stored);
        EXPECT_EQ(V5DashboardRules::contenu(V5Destination::account, settings.defaults), expected)
            << (stored ? stored->dump() : "absent");
    }
    Settings settings;  // neither its page switch nor the whole interface's switch decides it
    // The account's own key is left unwritten, so a result other than the newer page could only
    // come from one of these two switches.
    settings.defaults.setBool("orvanel.ui.v5.account", false);
    settings.defaults.setBool("orvanel.ui.v5", false);
    EXPECT_EQ(V5DashboardRules::contenu(V5Destination::account, settings.defaults), u"V5CompteView"_s);
}

TEST(V5DashboardRules, ActiveSurfacePerDestination)
{
    // Statistics, storage, settings and account have no surface of their own, hence none.
    const std::pair<V5Destination, V5ActiveSurface> cases[] = {
        {V5Destination::overview, V5ActiveSurface::overview},
        {V5Destination::processes, V5ActiveSurface::processes},
        {V5Destination::statistics, V5ActiveSurface::none},
        {V5Destination::applications, V5ActiveSurface::applications},
        {V5Destination::startup, V5ActiveSurface::startup},
        {V5Destination::security, V5ActiveSurface::security},
        {V5Destination::storage, V5ActiveSurface::none},
        {V5Destination::settings, V5ActiveSurface::none},
        {V5Destination::account, V5ActiveSurface::none},
    };
    for (const auto& [destination, surface] : cases)
        EXPECT_EQ(V5DashboardRules::activeSurface(destination), surface)
            << V5Destinations::toString(destination).toStdString();
}

TEST(V5DashboardRules, RunningAppsSumEachDisplayedGroup)
{
    // The arguments come as pid, memory, processor share, while the fields of SystemProcess are
    // set in the order pid, cpuPercent, ramBytes.
    const auto process = [](std::int32_t pid, std::uint64_t ram, double cpu) {
        return SystemProcess{.pid = pid, .cpuPercent = cpu, .ramBytes = ram};
    };
    // The first group adds up to 400,000,000 + 5,000,000,000 + 0 = 5,400,000,000 bytes, more than
    // 32 bits can hold, and 12.5 + 30.25 + 0 = 42.75 percent. These fractions are exact in binary,
    // so the doubles can be compared for equality.
    const std::vector<ProcessGroup> groups = {
        {.displayName = u"Navigateur"_s,
         .children = {process(10, 400'000'000, 12.5), process(11, 5'000'000'000, 30.25), process(12, 0, 0)}},
        {.displayName = u"Terminal"_s, .children = {process(20, 64'000'000, 0.5)}},
        {.displayName = u"Vide"_s},
    };
    // Groups keep their order, and a group without children still gives a row, with zero memory
    // and zero processor share.
    EXPECT_EQ(V5DashboardRules::runningApps(groups),
              (std::vector<RunningApp>{
                  {u"Navigateur"_s, 5'400'000'000, 42.75}, {u"Terminal"_s, 64'000'000, 0.5}, {u"Vide"_s, 0, 0}}));
    EXPECT_TRUE(V5DashboardRules::runningApps({}).empty());
}

TEST(V5DashboardRules, ThemeOverridesTheDesktopOnlyForOneAndTwo)
{
    // The number 1 gives light and 2 gives dark whatever the desktop says. Other numbers, the text
    // "2" and the Boolean true leave the choice to the desktop, which shows as the pair false,
    // true.
    const std::pair<std::optional<nlohmann::json>, std::pair<bool, bool>> cases[] = {
        // stored theme -> (on a light desktop, on a dark desktop)
        {std::nullopt, {false, true}}, {1, {false, false}},   {2, {true, true}}, {5, {false, true}}, {0, {false, true}},
        {"2", {false, true}},          {true, {false, true}},
    };
    for (const auto& [stored, expected] : cases) {
        Settings settings;
        if (stored) settings.defaults.setValue(V5DashboardRules::kThemeKey, *stored);
        const std::string name = stored ? stored->dump() : "absent";
        // The second argument says whether the desktop is dark; both answers are asked of the same
        // stored value.
        EXPECT_EQ(V5DashboardRules::isDark(settings.defaults, false), expected.first) << name;
        EXPECT_EQ(V5DashboardRules::isDark(settings.defaults, true), expected.second) << name;
    }
}

TEST(V5AssistantTexts, ConsentIsForcedByAWholeNumberOtherThanOne)
{
    // Zero and negative whole numbers force consent just as 2 does. The text "2", the Boolean true
    // and the fraction 2.5 are not whole numbers, so they act like an absent key.
    const std::pair<std::optional<nlohmann::json>, bool> cases[] = {
        {std::nullopt, false}, {1, false}, {2, true}, {0, true}, {-3, true}, {"2", false}, {true, false}, {2.5, false},
    };
    for (const auto& [stored, forced] : cases) {
        Settings settings;
        if (stored) settings.defaults.setValue(V5AssistantTexts::kConfirmLevelKey, *stored);
        EXPECT_EQ(V5AssistantTexts::consentIsForced(settings.defaults), forced) << (stored ? stored->dump() : "absent");
    }
}

TEST(V5AssistantTexts, WordsOfEachActionAndPageNames)
{
    // The expected words are the title, the button's label and a flag that is true for clean and
    // kill, false for navigate and reveal. Only the kill title quotes its target; the path to
    // reveal and the page to open do not appear.
    const std::pair<AIAction, V5ActionWords> words[] = {
        {AIAction::navigate(u"storage"_s), {u"Ouvrir"_s, u"Ouvrir"_s, false}},
        {AIAction::clean(u"caches"_s), {u"Confirmer le nettoyage"_s, u"Nettoyer"_s, true}},
        {AIAction::kill(u"Safari"_s), {u"Fermer « Safari » ?"_s, u"Fermer"_s, true}},
        {AIAction::reveal(u"/tmp/a"_s), {u"Afficher dans le gestionnaire de fichiers ?"_s, u"Afficher"_s, false}},
    };
    for (const auto& [action, expected] : words) EXPECT_EQ(V5AssistantTexts::motsDeLAction(action), expected);

    // The last two rows hold the fallback: a key without a French name comes back unchanged, and
    // the match is case-sensitive, so "Storage" is not "storage".
    const std::pair<QString, QString> names[] = {
        {u"overview"_s, u"l'Aperçu"_s},
        {u"processes"_s, u"les Processus"_s},
        {u"statistics"_s, u"les Statistiques"_s},
        {u"applications"_s, u"les Applications"_s},
        {u"startup"_s, u"Au démarrage"_s},
        {u"security"_s, u"la Sécurité"_s},
        {u"storage"_s, u"le Stockage"_s},
        {u"settings"_s, u"les Réglages"_s},
        {u"account"_s, u"le Compte"_s},
        {u"network"_s, u"network"_s},
        {u"Storage"_s, u"Storage"_s},
    };
    for (const auto& [key, name] : names) EXPECT_EQ(V5AssistantTexts::nomDeModule(key), name);
}

}  // namespace
