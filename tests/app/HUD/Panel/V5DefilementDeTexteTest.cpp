// The notch panel's inks as it draws them, and the marquee's rules: when a line scrolls and how long a pass takes.

#include "HUD/Panel/Views/Pieces/V5DefilementDeTexte.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// `sombre` holds colour only, without alpha; the opacity is checked apart.
struct EncreCase {
    const char* nom;
    V5DynColor encre;
    QRgb sombre;  // as the notch draws it
    double opacite;
};
// Rows stand in the order of V5EncreCoquille::kToutes, because the test compares the two by index.
// A new ink needs its row at the same position.
const EncreCase kEncres[] = {
    {"forte", V5EncreCoquille::forte, 0xFFFFFF, 1.0},
    {"moyenne", V5EncreCoquille::moyenne, 0xFFFFFF, 0.72},
    {"faible", V5EncreCoquille::faible, 0xFFFFFF, 0.48},
    {"muette", V5EncreCoquille::muette, 0xFFFFFF, 0.36},
    {"caseChoisie", V5EncreCoquille::caseChoisie, 0xFFFFFF, 0.34},
    {"releve", V5EncreCoquille::releve, 0xFFFFFF, 0.14},
    {"fondDuDock", V5EncreCoquille::fondDuDock, 0xFFFFFF, 0.10},
    {"releveDoux", V5EncreCoquille::releveDoux, 0xFFFFFF, 0.07},
    {"donnee", V5EncreCoquille::donnee, 0xFFFFFF, 1.0},
    {"travail", V5EncreCoquille::travail, 0x48C4EB, 1.0},
    {"respiration", V5EncreCoquille::respiration, 0xA698E4, 1.0},
};

TEST(V5EncreCoquille, ElevenInksReadDarkInTheNotch)
{
    EXPECT_EQ(std::size(kEncres), V5EncreCoquille::kToutes.size());
    for (std::size_t i = 0; i < std::size(kEncres); ++i) {
        const EncreCase& c = kEncres[i];
        EXPECT_EQ(V5EncreCoquille::kToutes[i], c.encre) << c.nom;
        const QColor couleur = V5EncreCoquille::dansLEncoche(c.encre);
        // rgb() fills the top byte with opaque alpha, so the mask drops it: 0xFF48C4EB becomes
        // 0x48C4EB.
        EXPECT_EQ(couleur.rgb() & 0xFFFFFF, c.sombre) << c.nom;
        // One 16-bit step is about 1.5e-5, so the tolerance absorbs the rounding of 0.72 and still
        // tells any two opacities of the table apart.
        EXPECT_NEAR(couleur.alphaF(), c.opacite, 1e-4) << c.nom;  // 16-bit channels
    }
}

TEST(V5EncreCoquille, OnlyTheTwoAccentsHaveALightTone)
{
    EXPECT_EQ(V5EncreCoquille::travail.light, 0x229BC2u);
    EXPECT_EQ(V5EncreCoquille::respiration.light, 0x7D68C5u);
    for (const EncreCase& c : kEncres) {
        if (c.encre == V5EncreCoquille::travail || c.encre == V5EncreCoquille::respiration) continue;
        // Resolving with either flag must give the same colour, so a white ink does not change
        // with the theme. The two accents are skipped because their light tones, checked above,
        // differ.
        EXPECT_EQ(c.encre.resolved(false), c.encre.resolved(true)) << c.nom;
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfini = std::numeric_limits<double>::infinity();

struct FormeCase {
    const char* nom;
    bool anime;
    double largeurDuTexte;
    double largeur;
    bool defile;
};
// The limit is strict: the text must be more than one point wider than its place, so 101 in 100
// stays still and 101.5 scrolls. Widths that are not finite never scroll. A comparison with NaN is
// false anyway, but an infinite text would pass a plain "greater than", so it needs its own check.
const FormeCase kFormes[] = {
    {"exact_fit", true, 100, 100, false},
    {"half_a_point_over", true, 100.5, 100, false},
    {"one_point_over", true, 101, 100, false},
    {"one_and_a_half_over", true, 101.5, 100, true},
    {"long_text", true, 400, 100, true},
    {"not_allowed", false, 400, 100, false},
    {"unmeasured_text", true, kNaN, 100, false},
    {"infinite_text", true, kInfini, 100, false},
    {"place_not_laid_out", true, 400, kNaN, false},
    {"narrow_place", true, 10, 5, true},
};
class Forme : public testing::TestWithParam<FormeCase> {};
TEST_P(Forme, ScrollsOnlyWhenAllowedAndMoreThanAPointTooWide)
{
    const FormeCase& c = GetParam();
    EXPECT_EQ(V5DefilementDeTexte::defile(c.anime, c.largeurDuTexte, c.largeur), c.defile);
}
INSTANTIATE_TEST_SUITE_P(V5DefilementDeTexte, Forme, testing::ValuesIn(kFormes),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CycleCase {
    const char* nom;
    double largeurDuTexte;
    double secondes;
};
const CycleCase kCycles[] = {
    {"two_hundred_points", 200, 244.0 / 26.0},
    {"floor_at_18_4", 18.4, 2.4},
    {"just_above_the_floor", 20, 64.0 / 26.0},
    {"short_text", 10, 2.4},
    {"empty_text", 0, 2.4},
    {"unmeasured", kNaN, 2.4},
    {"infinite", kInfini, 2.4},
};
class Cycle : public testing::TestWithParam<CycleCase> {};
TEST_P(Cycle, MovesTwentySixPointsASecondNeverFasterThanOnePassIn2_4s)
{
    const CycleCase& c = GetParam();
    EXPECT_NEAR(V5DefilementDeTexte::dureeDuCycle(c.largeurDuTexte), c.secondes, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(V5DefilementDeTexte, Cycle, testing::ValuesIn(kCycles),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
