/*
 * Pins the notch's module table, the saved set of removed modules, the choice of the displayed
 * module and the equality of navigation steps. Order and raw values matter beyond the table
 * itself, since a choice is stored as raw values joined by commas in table order. The storage
 * tests work on a Defaults in a temporary folder: a set is changed with basculer, saved with
 * ecrire, read back with lire and compared. Parameterized cases cover the stored values that
 * reading has to tolerate and the module shown for a given wish.
 */
#include "HUD/State/V5ModuleDeLEncoche.h"

#include "Defaults/Defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using M = V5ModuleDeLEncoche;

namespace {

class StoredChoice : public testing::Test {
protected:
    // Members are built in declaration order, so folder has to stay declared before defaults,
    // which takes its path here. Destruction runs the other way round, and the directory is
    // removed after the store is gone.
    StoredChoice() : defaults("essai", folder.path().toStdString()) {}
    QTemporaryDir folder;
    Defaults defaults;
};

TEST(V5ModuleDeLEncoche, FifteenModulesInOrderWithTheirTexts)
{
    QStringList raws, titles;
    for (const M module : V5ModulesDeLEncoche::tous) {
        raws << V5ModulesDeLEncoche::rawValue(module);
        titles << V5ModulesDeLEncoche::titre(module);
        EXPECT_EQ(V5ModulesDeLEncoche::fromRawValue(V5ModulesDeLEncoche::rawValue(module)), module);
    }
    EXPECT_EQ(raws.join(u','), u"tableauDeBord,moniteur,medias,calendrier,taches,concentration,notifications,meteo,"
                               u"etagere,minuteur,tempsDEcran,bienEtre,appareils,chouette,accrochage"_s);
    EXPECT_EQ(titles.join(u','), u"Tableau de bord,Moniteur,Médias,Calendrier,Tâches,Concentration,Notifications,"
                                 u"Météo,Étagère,Minuteur,Temps d’écran,Pauses,Appareils,Texte,Accrochage"_s);
    // The table refuses pomodoro, although V5ChoixDesModules::lire accepts it and yields
    // concentration. The older name is therefore translated while a choice is read, not in this
    // lookup. Moniteur fails because the match is case-sensitive.
    EXPECT_EQ(V5ModulesDeLEncoche::fromRawValue(u"pomodoro"_s), std::nullopt);
    EXPECT_EQ(V5ModulesDeLEncoche::fromRawValue(u"Moniteur"_s), std::nullopt);
    EXPECT_EQ(V5ModulesDeLEncoche::glyphe(M::tableauDeBord), V5Icon::navOverview);
    EXPECT_EQ(V5ModulesDeLEncoche::glyphe(M::accrochage), V5Icon::surfaceWindow);
    EXPECT_EQ(V5ModulesDeLEncoche::glyphe(M::minuteur), V5Icon::contentHistory);
    EXPECT_EQ(V5ModulesDeLEncoche::explication(M::calendrier), u"Ce qui arrive aujourd’hui et demain"_s);
    EXPECT_EQ(V5ModulesDeLEncoche::explication(M::chouette), u"Résumer ou traduire, sur cet ordinateur"_s);
}

struct ReadCase {
    const char* name;
    nlohmann::json stored;  // null: no key
    std::set<M> removed;
};
// In the first case the text splits at its commas into five pieces. Trimming gives moniteur,
// pomodoro and meteo, pomodoro becomes concentration, and the empty piece and inconnu are dropped,
// which leaves three modules. A value that is not text, such as 3 or an array, reads as nothing
// removed.
const ReadCase kReadCases[] = {
    {"legacy_name_spaces_empty_and_unknown_pieces",
     " moniteur, pomodoro\t,meteo,,inconnu",
     {M::moniteur, M::concentration, M::meteo}},
    {"desk_alone_is_nothing_removed", "tableauDeBord", {}},
    {"no_key", nullptr, {}},
    {"empty_text", "", {}},
    {"a_number", 3, {}},
    {"an_array", nlohmann::json::array({"moniteur"}), {}},
    {"case_matters", "Moniteur,METEO", {}},
};
class ReadingTheChoice : public StoredChoice, public testing::WithParamInterface<ReadCase> {};
TEST_P(ReadingTheChoice, RemovedModules)
{
    // A null case leaves the key unset instead of storing a JSON null, so it exercises a missing
    // key.
    if (!GetParam().stored.is_null()) defaults.setValue(V5ChoixDesModules::kCle, GetParam().stored);
    EXPECT_EQ(V5ChoixDesModules::lire(defaults).retires(), GetParam().removed);
}
INSTANTIATE_TEST_SUITE_P(V5ChoixDesModules, ReadingTheChoice, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredChoice, WrittenBackInTableOrderAndTheKeyRemovedWhenNothingIsLeft)
{
    // The text puts meteo first and uses the older name. Writing it back sorts by the table,
    // renames pomodoro and loses the pieces that name no module.
    defaults.setString(V5ChoixDesModules::kCle, "meteo, pomodoro ,,moniteur,inconnu");
    V5ChoixDesModules choice = V5ChoixDesModules::lire(defaults);
    choice.ecrire(defaults);
    EXPECT_EQ(defaults.stringValue(V5ChoixDesModules::kCle), "moniteur,concentration,meteo");

    V5ChoixDesModules one(std::set<M>{M::meteo});
    one.ecrire(defaults);
    // The key holds meteo at this point, so its absence at the end proves that ecrire deletes the
    // key for an empty set instead of leaving the earlier text behind.
    one.basculer(M::meteo);  // back: nothing removed
    one.ecrire(defaults);
    EXPECT_FALSE(defaults.contains(V5ChoixDesModules::kCle));
}

TEST(V5ChoixDesModules, TheDeskCanNeverBeRemoved)
{
    // The desk is filtered in two places, in the constructor here and in basculer below, so
    // neither way of building a choice can remove it.
    EXPECT_EQ(V5ChoixDesModules(std::set<M>{M::tableauDeBord, M::meteo}).retires(), std::set<M>{M::meteo});
    V5ChoixDesModules choice;
    choice.basculer(M::tableauDeBord);
    EXPECT_EQ(choice, V5ChoixDesModules::parDefaut());
    choice.basculer(M::medias);
    EXPECT_EQ(choice.retires(), std::set<M>{M::medias});
    choice.basculer(M::medias);
    EXPECT_EQ(choice, V5ChoixDesModules::parDefaut());
}

TEST(V5ChoixDesModules, ActiveModules)
{
    // Every module but the countdown, which the focus module holds; the eye-rest rhythm has its button.
    const std::vector<M> fourteen = {M::tableauDeBord, M::moniteur,      M::medias,   M::calendrier, M::taches,
                                     M::concentration, M::notifications, M::meteo,    M::etagere,    M::tempsDEcran,
                                     M::bienEtre,      M::appareils,     M::chouette, M::accrochage};
    EXPECT_EQ(V5ChoixDesModules().actifs(), fourteen);
    // This set contains the desk as well; the constructor drops it, which is why the desk is the
    // one module still active.
    std::set<M> everyOther(V5ModulesDeLEncoche::tous.begin(), V5ModulesDeLEncoche::tous.end());
    EXPECT_EQ(V5ChoixDesModules(everyOther).actifs(), std::vector<M>{M::tableauDeBord});
    // Two of the fourteen active modules are removed, which leaves twelve.
    EXPECT_EQ(V5ChoixDesModules(std::set<M>{M::moniteur, M::chouette}).actifs().size(), 12u);
}

// Each triple is toggled, saved, read back and compared. All triples share one store, so every
// write must fully replace the text of the one before. With indexes 0, 1 and 2 the desk is ignored
// and the text is "moniteur,medias"; at least two modules remain in each case, so the key is
// present every time.
TEST_F(StoredChoice, EverySubsetOfThreeModulesRoundTrips)
{
    const auto& all = V5ModulesDeLEncoche::tous;
    int subsets = 0;
    for (std::size_t a = 0; a < all.size(); ++a) {
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            for (std::size_t c = b + 1; c < all.size(); ++c) {
                V5ChoixDesModules choice;
                for (const std::size_t i : {a, b, c}) choice.basculer(all[i]);
                choice.ecrire(defaults);
                const V5ChoixDesModules read = V5ChoixDesModules::lire(defaults);
                // ASSERT ends the test at the first wrong triple, and the streamed indexes tell
                // which one it was.
                ASSERT_EQ(read, choice) << a << ' ' << b << ' ' << c;
                // Stored in table order: the raw values of the removed ones, without the desk.
                QStringList expected;
                for (const std::size_t i : {a, b, c}) {
                    if (all[i] != M::tableauDeBord) expected << V5ModulesDeLEncoche::rawValue(all[i]);
                }
                ASSERT_EQ(defaults.stringValue(V5ChoixDesModules::kCle), expected.join(u',').toStdString());
                ++subsets;
            }
        }
    }
    // Fifteen modules taken three at a time give 15 * 14 * 13 / 6 = 455. The number has to change
    // when the table grows or shrinks.
    EXPECT_EQ(subsets, 455);
}

TEST(V5ModulesDeLEncoche, ModulesWithContent)
{
    // The first argument brings in medias, a second argument of 1 brings in etagere, and a true
    // third argument brings in minuteur.
    EXPECT_EQ(V5ModulesDeLEncoche::avecContenu(true, 0, false), std::set<M>{M::medias});
    EXPECT_EQ(V5ModulesDeLEncoche::avecContenu(true, 0, true), (std::set<M>{M::medias, M::minuteur}));
    EXPECT_EQ(V5ModulesDeLEncoche::avecContenu(true, 1, false), (std::set<M>{M::medias, M::etagere}));
    EXPECT_EQ(V5ModulesDeLEncoche::avecContenu(false, 0, false), std::set<M>{});
}

struct ShownCase {
    const char* name;
    std::set<M> removed;
    std::set<M> content;
    std::optional<M> wish;
    M shown;
};
// A wish wins over the choice: meteo is shown even when it is among the removed modules, and
// medias even when it has no content. Without a wish the desk is shown.
const ShownCase kShownCases[] = {
    {"no_wish_shows_the_desk", {}, {}, std::nullopt, M::tableauDeBord},
    {"active_wish", {}, {}, M::meteo, M::meteo},
    {"media_wished_without_an_item_is_still_shown", {}, {}, M::medias, M::medias},
    {"timer_wished_while_counting", {}, {M::minuteur}, M::minuteur, M::minuteur},
    {"removed_module_wished_is_appended_and_shown", {M::meteo}, {}, M::meteo, M::meteo},
};
class DisplayedModule : public testing::TestWithParam<ShownCase> {};
TEST_P(DisplayedModule, FromChoiceContentAndWish)
{
    EXPECT_EQ(
        V5ModulesDeLEncoche::moduleAffiche(V5ChoixDesModules(GetParam().removed), GetParam().content, GetParam().wish),
        GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(V5ModulesDeLEncoche, DisplayedModule, testing::ValuesIn(kShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5EtapeDeNavigation, ListsAreEqualDetailsByIdentifier)
{
    EXPECT_EQ(V5EtapeDeNavigation::liste(), V5EtapeDeNavigation::liste());
    EXPECT_EQ(V5EtapeDeNavigation::detail(u"a"_s), V5EtapeDeNavigation::detail(u"a"_s));
    EXPECT_NE(V5EtapeDeNavigation::detail(u"a"_s), V5EtapeDeNavigation::detail(u"b"_s));
    // A detail with a null identifier still differs from the list, so equality cannot rest on the
    // identifier alone.
    EXPECT_NE(V5EtapeDeNavigation::detail(QString()), V5EtapeDeNavigation::liste());
    // The set names the folded modules: meteo is replie when listed and deploye under the default.
    EXPECT_EQ(V5AmpleursDesModules{{M::meteo}}.ampleur(M::meteo), V5AmpleurDuModule::replie);
    EXPECT_EQ(V5AmpleursDesModules::parDefaut().ampleur(M::meteo), V5AmpleurDuModule::deploye);
}

}  // namespace
