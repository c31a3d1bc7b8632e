// The small notch views' rules: waiting dots and level bars over time, detail sheet columns and fields, the row
// actions' look, the enlarged target's margins, the temperature colour and the countdown text.

#include "HUD/Panel/Views/Notch/V5HudView.h"
#include "HUD/Pieces/V5PetitesVuesDeLEncoche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace V5PetitesVues;

// At 0 all three dots sit at 0.18. At 10 the first is back at 0.18 while the two behind it are
// still brighter, so the delayed dots wait at the minimum before their first pulse and trail the
// first one afterwards.
TEST(V5PetitesVues, WaitingDotsPulseInTurnAndRestAt0_28)
{
    struct Cas {
        double t;
        std::array<double, 3> opacites;
    };
    const Cas cas[] = {
        {0, {0.18, 0.18, 0.18}},
        {1, {0.584248, 0.660638, 0.678747}},
        {0.7, {0.679763, 0.644184, 0.552322}},
        {10, {0.18, 0.347285, 0.498711}},
    };
    for (const Cas& c : cas) {
        // The count comes from the views' constant but indexes an array of three with no bounds
        // check. Raising kPointsDAttente means widening opacites and each row of the table.
        for (int i = 0; i < kPointsDAttente; ++i) {
            EXPECT_NEAR(opaciteDuPoint(i, c.t, true), c.opacites[i], 1e-6) << "t " << c.t << " dot " << i;
            EXPECT_DOUBLE_EQ(opaciteDuPoint(i, c.t, false), 0.28) << "t " << c.t << " dot " << i;
        }
    }
}

// The swing scales 13 points of level above a floor of 3. Bar 0 at level 1 and time 0 has a swing
// of 0.35: 3 + 13 × 0.35 = 7.55. A still bar uses 0.5 whatever its index or the time, hence 6.5.
TEST(V5PetitesVues, BarsAre3Plus13HTimesTheirSwingAndHalfWhenStill)
{
    struct Cas {
        int i;
        double h, t, hauteur;
    };
    // The last row has level 0, which leaves the bare 3 points at any time.
    const Cas cas[] = {{0, 1, 0, 7.55}, {1, 0.5, 0.25, 9.477082}, {3, 0.8, 2, 10.026901}, {2, 0, 5, 3}};
    for (const Cas& c : cas) {
        EXPECT_NEAR(hauteurDeBarre(c.i, c.h, c.t, true), c.hauteur, 1e-6) << c.i;
        EXPECT_DOUBLE_EQ(hauteurDeBarre(c.i, c.h, c.t, false), 3 + 6.5 * c.h) << c.i;
    }
}

TEST(V5PetitesVues, SheetsHaveOneToThreeColumns)
{
    // Requests are clamped at both ends, so zero and negative counts still give one column and 5
    // gives 3.
    const std::pair<int, int> cas[] = {{-4, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {5, 3}};
    for (const auto& [demandees, colonnes] : cas) EXPECT_EQ(colonnesDeFiche(demandees), colonnes) << demandees;
}

TEST(V5PetitesVues, TheTargetIsAtLeast24PointsAroundTheDrawing)
{
    struct Cas {
        double dessin;
        // Empty means the vertical target falls back to the same 24 points as the horizontal one.
        std::optional<double> verticale;
        double h, v;
    };
    // Each margin is half of what the drawing lacks, never below 0. A drawing of 16 in a target 40
    // high gets (24 - 16) / 2 = 4 at the sides and (40 - 16) / 2 = 12 above and below; 20 in a
    // target of 10 would give -5 and gets 0.
    const Cas cas[] = {{20, {}, 2, 2}, {30, {}, 0, 0}, {16, 40, 4, 12}, {22, 24, 1, 1}, {20, 10, 2, 0}};
    for (const Cas& c : cas) {
        EXPECT_DOUBLE_EQ(margeHorizontale(c.dessin), c.h) << c.dessin;
        EXPECT_DOUBLE_EQ(margeVerticale(c.dessin, c.verticale), c.v) << c.dessin;
    }
}

TEST(V5PetitesVues, RowActionsBrightenWhenHoveredAndDestructiveOnesAreRed)
{
    EXPECT_DOUBLE_EQ(opaciteDesActions(true), 1.0);
    EXPECT_DOUBLE_EQ(opaciteDesActions(false), 0.7);
    EXPECT_EQ(teinteDAction(true).resolved(true), QColor(0xFF, 0x6C, 0x61));
    EXPECT_EQ(teinteDAction(true).resolved(false), QColor(0xB2, 0x26, 0x22));
    const QColor calme = teinteDAction(false).resolved(true);
    // rgb() fills the top byte with an opaque alpha, so the mask keeps the colour alone; the real
    // alpha is checked next, with a tolerance because QColor does not store 0.72 exactly.
    EXPECT_EQ(calme.rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NEAR(calme.alphaF(), 0.72, 1e-4);
}

TEST(V5ChampDeDetail, LabelAndEqualityLeaveTheLooksOut)
{
    const V5ChampDeDetail quand{.id = QStringLiteral("quand"),
                                .etiquette = QStringLiteral("Quand"),
                                .valeur = QStringLiteral("14:30"),
                                .precision = QStringLiteral("dans 20 min"),
                                .glyphe = V5Icon::contentCalendar};
    // An empty precision must drop its comma too, and it counts in equality, unlike the glyph and
    // the tint.
    V5ChampDeDetail sansPrecision = quand;
    sansPrecision.precision.clear();
    EXPECT_EQ(quand.libelle(), QStringLiteral("Quand : 14:30, dans 20 min"));
    EXPECT_EQ(sansPrecision.libelle(), QStringLiteral("Quand : 14:30"));

    V5ChampDeDetail autreLook = quand;
    autreLook.glyphe = V5Icon::statusOK;
    autreLook.teinte = V5Color::dyn(0x000000, 0xFFFFFF);
    EXPECT_EQ(autreLook, quand);
    EXPECT_NE(sansPrecision, quand);
    V5ChampDeDetail autreId = quand;
    autreId.id = QStringLiteral("lieu");
    EXPECT_NE(autreId, quand);
}

TEST(V5TeinteDeTemperature, StopsAndSRGBMixes)
{
    struct Cas {
        double degres;
        double r, v, b;
    };
    // Between stops each channel is mixed linearly: -5 is halfway from -10 to 0, so red is (0.55 +
    // 0.47) / 2 = 0.51. Outside -10 to 38 the end colours hold, and NaN takes the coldest one.
    const Cas cas[] = {
        {-25, 0.55, 0.75, 1.00}, {-10, 0.55, 0.75, 1.00}, {-5, 0.51, 0.79, 1.00},
        {0, 0.47, 0.83, 1.00},   {18, 0.86, 0.92, 0.90},  {21.5, 0.92, 0.885, 0.725},
        {38, 1.00, 0.45, 0.42},  {45, 1.00, 0.45, 0.42},  {std::numeric_limits<double>::quiet_NaN(), 0.55, 0.75, 1.00},
    };
    for (const Cas& c : cas) {
        const QColor couleur = V5TeinteDeTemperature::teinte(c.degres);
        EXPECT_NEAR(couleur.redF(), c.r, 1e-4) << c.degres;
        EXPECT_NEAR(couleur.greenF(), c.v, 1e-4) << c.degres;
        EXPECT_NEAR(couleur.blueF(), c.b, 1e-4) << c.degres;
        EXPECT_DOUBLE_EQ(couleur.alphaF(), 1.0) << c.degres;
    }
}

TEST(V5HudSurfaceView, CountdownTexts)
{
    // Seconds are rounded to the nearest minute before hours are split off, with a minimum of 1:
    // 3569 / 60 is 59.48 and stays "59 min", while 3570 / 60 is 59.5 and becomes 60, so "1 h".
    // Minutes after the hour are not padded, and infinity is treated like NaN, not capped like
    // 1e300.
    const std::pair<double, const char*> cas[] = {
        {0, "1 min"},
        {89, "1 min"},
        {90, "2 min"},
        {3569, "59 min"},
        {3570, "1 h"},
        {3600, "1 h"},
        {3900, "1 h 5"},
        {7260, "2 h 1"},
        {-5, "1 min"},
        {-1e300, "1 min"},
        {std::numeric_limits<double>::quiet_NaN(), "1 min"},
        {std::numeric_limits<double>::infinity(), "1 min"},
        {1e300, "153333333333333333 h 20"},  // capped at 9.2e18 minutes
    };
    for (const auto& [secondes, texte] : cas)
        EXPECT_EQ(V5HudSurfaceView::enClair(secondes).toStdString(), texte) << secondes;
}

}  // namespace
