/*
 * Checks the rules that decide which modules the notch offers, which one is current, how stepping
 * moves between them, and how large the panel and the expanded notch are. Most of it is tables fed
 * to static functions, one named row per case. The offered list that visibles() returns is passed
 * on to courant(), in the order the shell needs them. Only the test of the stored module touches
 * settings, in a temporary folder of its own.
 */
#include "HUD/State/V5CoquilleEncoche.h"

#include "Defaults/Defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using M = V5ModuleDeLEncoche;
using List = std::vector<M>;

namespace {

// Of these four only medias needs content to be offered, so the rows below without content lose it
// and keep the other three in order.
const List kFour = {M::tableauDeBord, M::moniteur, M::medias, M::calendrier};

// `content` holds the modules that have something to show, `wish` the module asked for, empty when
// none was. `offered` is compared in order, not as a set.
struct OfferCase {
    const char* name;
    List active;
    std::set<M> content;
    std::optional<M> wish;
    List offered;
    M current;
};
// A wish is offered even when its module is inactive or has no content, but at the end: medias,
// third in kFour, comes fourth when wished for without content. A wish already in the list keeps
// its place. Content alone adds nothing: minuteur has content in the row where only medias and
// etagere are active, and is not offered. When nothing is left, the list is tableauDeBord alone,
// never empty.
const OfferCase kOfferCases[] = {
    {"media_without_content_left_out",
     kFour,
     {},
     std::nullopt,
     {M::tableauDeBord, M::moniteur, M::calendrier},
     M::tableauDeBord},
    {"media_with_content_kept_in_place", kFour, {M::medias}, std::nullopt, kFour, M::tableauDeBord},
    {"inactive_wish_appended_and_current",
     kFour,
     {},
     M::minuteur,
     {M::tableauDeBord, M::moniteur, M::calendrier, M::minuteur},
     M::minuteur},
    {"active_wish_without_content_appended_at_the_end",
     kFour,
     {},
     M::medias,
     {M::tableauDeBord, M::moniteur, M::calendrier, M::medias},
     M::medias},
    {"wish_already_offered_not_repeated",
     kFour,
     {},
     M::moniteur,
     {M::tableauDeBord, M::moniteur, M::calendrier},
     M::moniteur},
    {"nothing_active_no_content_no_wish", {}, {}, std::nullopt, {M::tableauDeBord}, M::tableauDeBord},
    {"only_content_modules_without_content",
     {M::medias, M::etagere},
     {M::minuteur},
     std::nullopt,
     {M::tableauDeBord},
     M::tableauDeBord},
    {"shelf_and_timer_with_content",
     {M::etagere, M::minuteur, M::meteo},
     {M::etagere, M::minuteur},
     std::nullopt,
     {M::etagere, M::minuteur, M::meteo},
     M::etagere},
};
class Offered : public testing::TestWithParam<OfferCase> {};
TEST_P(Offered, ModulesAndCurrent)
{
    const OfferCase& c = GetParam();
    const List offered = V5CoquilleEncoche::visibles(c.active, c.content, c.wish);
    EXPECT_EQ(offered, c.offered);
    // Takes the list just computed, so a wrong offer can fail this line as well; look at the one
    // above first.
    EXPECT_EQ(V5CoquilleEncoche::courant(c.wish, offered, c.active), c.current);
}
// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(V5CoquilleEncoche, Offered, testing::ValuesIn(kOfferCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5CoquilleEncoche, CurrentModuleWithAndWithoutTheActiveList)
{
    const List offered = {M::moniteur, M::calendrier};
    EXPECT_EQ(V5CoquilleEncoche::courant(M::calendrier, offered), M::calendrier);
    EXPECT_EQ(V5CoquilleEncoche::courant(M::meteo, offered), M::moniteur);  // neither offered nor active
    // The active list rescues a wish that is not offered: meteo stays current here, where the line
    // above, without that list, falls back to the first offered module.
    EXPECT_EQ(V5CoquilleEncoche::courant(M::meteo, offered, List{M::meteo}), M::meteo);
    EXPECT_EQ(V5CoquilleEncoche::courant(M::meteo, {}), M::tableauDeBord);
    EXPECT_EQ(V5CoquilleEncoche::courant(std::nullopt, {}), M::tableauDeBord);
}

struct StepCase {
    const char* name;
    M from;
    List list;
    M next;
    M previous;
};
// Both directions wrap: from calendrier, index 3 of 4, next is index 0, and from index 0 previous
// is index 3. A module missing from the list gives the first one both ways, so previous does not
// give the last.
const StepCase kStepCases[] = {
    {"middle", M::moniteur, kFour, M::medias, M::tableauDeBord},
    {"last_wraps_to_first", M::calendrier, kFour, M::tableauDeBord, M::medias},
    {"first_wraps_to_last", M::tableauDeBord, kFour, M::moniteur, M::calendrier},
    {"not_in_the_list_gives_the_first", M::meteo, kFour, M::tableauDeBord, M::tableauDeBord},
    {"empty_list_gives_the_desk", M::meteo, {}, M::tableauDeBord, M::tableauDeBord},
    {"single_module", M::meteo, {M::meteo}, M::meteo, M::meteo},
};
class Steps : public testing::TestWithParam<StepCase> {};
TEST_P(Steps, NextAndPrevious)
{
    EXPECT_EQ(V5CoquilleEncoche::suivant(GetParam().from, GetParam().list), GetParam().next);
    EXPECT_EQ(V5CoquilleEncoche::precedent(GetParam().from, GetParam().list), GetParam().previous);
}
INSTANTIATE_TEST_SUITE_P(V5CoquilleEncoche, Steps, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5CoquilleEncoche, StoredCurrentModule)
{
    // A fresh folder holds no stored module, which is the first case checked.
    QTemporaryDir folder;
    Defaults defaults("essai", folder.path().toStdString());
    EXPECT_EQ(V5CoquilleEncoche::lire(defaults), std::nullopt);
    // The stored word is not the enumerator's name here: "pomodoro" reads back as concentration.
    // Changing the stored words would lose the choices users have saved.
    defaults.setString(V5CoquilleEncoche::kCleCourant, "pomodoro");
    EXPECT_EQ(V5CoquilleEncoche::lire(defaults), M::concentration);
    defaults.setString(V5CoquilleEncoche::kCleCourant, "meteo");
    EXPECT_EQ(V5CoquilleEncoche::lire(defaults), M::meteo);
    defaults.setString(V5CoquilleEncoche::kCleCourant, "inconnu");
    EXPECT_EQ(V5CoquilleEncoche::lire(defaults), std::nullopt);
    // The match is exact: a leading space is not trimmed, and the value counts as unknown.
    defaults.setString(V5CoquilleEncoche::kCleCourant, " meteo");
    EXPECT_EQ(V5CoquilleEncoche::lire(defaults), std::nullopt);
    // A value of another type under the key reads as no choice, not as an index into the modules.
    defaults.setWholeNumber(V5CoquilleEncoche::kCleCourant, 7);
    EXPECT_EQ(V5CoquilleEncoche::lire(defaults), std::nullopt);
}

// A screen of the given width with its top at 900; `bar` is the visible frame's top bar, or none.
V5HudEcran screen(double width, std::optional<double> bar, std::optional<double> leftArea = std::nullopt)
{
    V5HudEcran e;
    e.cadre = QRectF(0, 0, width, 900);
    if (bar) e.visible = QRectF(0, 0, width, 900 - *bar);
    if (leftArea) {
        // Two side areas leave a gap of 200 points in the middle for the housing: at width 1512
        // each is 656 wide, with the gap from 656 to 856. Both hang from the top edge, y counting
        // upwards.
        e.auxiliaireGauche = QRectF(0, 900 - *leftArea, width / 2 - 100, *leftArea);
        e.auxiliaireDroite = QRectF(width / 2 + 100, 900 - *leftArea, width / 2 - 100, *leftArea);
    }
    return e;
}

struct SizeCase {
    const char* name;
    V5HudEcran screen;
    QSizeF panel, full, folded;
};
// The panel's height is 294 plus the bar, so 32 gives 326. The bar is the thicker of the visible
// frame's bar and the housing, and 24 when neither is known; 294 + 37.5 = 331.5 comes out as the
// whole number 332. In these rows the panel is 22 wider than the notch, and folding takes 104 off
// the notch's height. Widths are bounded: 1512 and an infinite width both give a notch of 820, and
// 240 gives 190.
const SizeCase kSizeCases[] = {
    {"wide_screen_bar_32", screen(1512, 32), {842, 326}, {820, 380}, {820, 276}},
    {"narrow_screen_no_areas_no_visible_frame", screen(240, std::nullopt), {212, 318}, {190, 372}, {190, 268}},
    {"camera_housing_taller_than_the_bar", screen(1512, 24, 37.5), {842, 332}, {820, 386}, {820, 282}},
    {"bar_thicker_than_the_housing", screen(1512, 40, 32), {842, 334}, {820, 388}, {820, 284}},
    {"width_within_bounds", screen(600, 24), {562, 318}, {540, 372}, {540, 268}},
    {"infinite_width", screen(std::numeric_limits<double>::infinity(), 24), {842, 318}, {820, 372}, {820, 268}},
};
class Sizes : public testing::TestWithParam<SizeCase> {};
TEST_P(Sizes, PanelAndExpandedNotch)
{
    const SizeCase& c = GetParam();
    for (const M module : {M::tableauDeBord, M::meteo}) {  // the module changes nothing
        EXPECT_EQ(V5CoquilleGeometrie::taillePanneau(c.screen, module), c.panel);
        EXPECT_EQ(V5CoquilleGeometrie::tailleDeployeeDansLeHud(c.screen, module, V5AmpleurDuModule::deploye), c.full);
        EXPECT_EQ(V5CoquilleGeometrie::tailleDeployeeDansLeHud(c.screen, module, V5AmpleurDuModule::replie), c.folded);
    }
}
INSTANTIATE_TEST_SUITE_P(V5CoquilleGeometrie, Sizes, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5HudEcran, BarHeightAndEquality)
{
    // A default screen has no visible frame and no side areas, and still gets a usable bar height.
    EXPECT_DOUBLE_EQ(V5HudEcran{}.hauteurDeBarre(), 24);
    EXPECT_EQ(V5HudEcran{}.cadre, QRectF(0, 0, 1440, 900));
    EXPECT_DOUBLE_EQ(screen(1512, 32).hauteurDeBarre(), 32);
    EXPECT_DOUBLE_EQ(screen(1512, 10).hauteurDeBarre(), 24);  // the 24 of a screen without a housing
    EXPECT_DOUBLE_EQ(screen(1512, std::nullopt, 37.5).hauteurDeBarre(), 37.5);
    EXPECT_EQ(screen(1512, 32), screen(1512, 32));
    EXPECT_NE(screen(1512, 32), screen(1512, std::nullopt));
    // Both have a bar height of 24, so the side areas alone make them differ: equality compares
    // the fields, not the derived height.
    EXPECT_NE(screen(1512, 24, 24), screen(1512, 24));
}

}  // namespace
