/*
 * Checks the numbers, colours and French texts of the rank stage through plain C++ calls, with no
 * window or QML engine. Several tests are value-parameterised: a struct holds inputs and expected
 * results, a table lists the edges, and one body runs per row. Plate tests build a rank with
 * rankWith and ask which figure, accent, border or text follows from it. Stage tests need only
 * counts, indexes and ids.
 */
#include "Processes/Views/V5RankStage.h"
#include "Design/V5/V5Tokens.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// The shares decide which resource leads; percentage and bytes matter only where the figure is
// read. The cost is a fixed text, not derived from the arguments, so comparing it says nothing
// about number formatting.
V5ProcessRank rankWith(double cpuShare, double memoryShare, double cpuPercent = 0, std::uint64_t ramBytes = 0)
{
    V5ProcessRank rank;
    rank.id = QStringLiteral("id");
    rank.name = QStringLiteral("Nom");
    rank.cpuShare = cpuShare;
    rank.memoryShare = memoryShare;
    rank.cpuPercent = cpuPercent;
    rank.ramBytes = ramBytes;
    rank.cost = QStringLiteral("13 % · 2,0 Go");
    return rank;
}

struct CellCase {
    double share;
    int count;
    int lit;
};
// A positive share lights round(share × count) cells, held between 1 and count: 0.04 of 12 is
// 0.48, rounds to 0 and is raised to 1, while 1.3 gives 15.6 and is cut to 12. A count of 0 still
// gives 0, so the minimum of one must not win over an empty gauge.
const CellCase kCellCases[] = {
    {0, 12, 0},     {0.01, 12, 1}, {0.04, 12, 1}, {0.5, 12, 6},
    {1.3, 12, 12},  {0.5, 0, 0},   {-0.2, 12, 0}, {std::numeric_limits<double>::quiet_NaN(), 12, 0},
    {0.125, 12, 2},  // 1.5 rounds away from zero
};
class MassCells : public testing::TestWithParam<CellCase> {};
TEST_P(MassCells, PositiveShareLightsAtLeastOneAndNeverMoreThanCount)
{
    EXPECT_EQ(V5ProcessPresentation::massCells(GetParam().share, GetParam().count), GetParam().lit);
}
INSTANTIATE_TEST_SUITE_P(Shares, MassCells, testing::ValuesIn(kCellCases));

struct FigureCase {
    double cpuShare, memoryShare, cpuPercent;
    std::uint64_t ramBytes;
    const char16_t* figure;
    V5ProcessResource resource;
    const char16_t* word;
};
// Gigabytes are decimal, and the number of decimals is chosen before rounding: 9.96 is below 10
// and gives "10,0", while exactly 10 gives "10". Equal shares of 0.3 go to the processor even with
// 50 GB in use, because shares are compared, not amounts. A percentage that is not finite becomes
// a dash.
const FigureCase kFigureCases[] = {
    {0.1, 0.6, 0, 12'500'000'000, u"13 Go", V5ProcessResource::memory, u"de la mémoire"},
    {0.1, 0.6, 0, 9'960'000'000, u"10,0 Go", V5ProcessResource::memory, u"de la mémoire"},
    {0.1, 0.6, 0, 3'400'000'000, u"3,4 Go", V5ProcessResource::memory, u"de la mémoire"},
    {0.1, 0.6, 0, 40'000'000, u"0,0 Go", V5ProcessResource::memory, u"de la mémoire"},
    {0.1, 0.6, 0, 10'000'000'000, u"10 Go", V5ProcessResource::memory, u"de la mémoire"},
    {0.6, 0.1, 12.5, 0, u"13 %", V5ProcessResource::processor, u"du processeur"},
    {0.6, 0.1, 0.4, 0, u"0 %", V5ProcessResource::processor, u"du processeur"},
    {0.3, 0.3, 42, 50'000'000'000, u"42 %", V5ProcessResource::processor, u"du processeur"},
    {0.6, 0.1, std::numeric_limits<double>::infinity(), 0, u"—", V5ProcessResource::processor, u"du processeur"},
    {0.6, 0.1, std::numeric_limits<double>::quiet_NaN(), 0, u"—", V5ProcessResource::processor, u"du processeur"},
};
class PlateFigures : public testing::TestWithParam<FigureCase> {};
TEST_P(PlateFigures, DominantResourceDecidesTheFigure)
{
    const FigureCase& c = GetParam();
    const V5ProcessRank rank = rankWith(c.cpuShare, c.memoryShare, c.cpuPercent, c.ramBytes);
    EXPECT_EQ(V5RankPlate::dominantResource(rank), c.resource);
    EXPECT_EQ(V5RankPlate::dominantValue(rank), QString::fromUtf16(c.figure));
    EXPECT_EQ(V5RankPlate::resourceWord(V5RankPlate::dominantResource(rank)), QString::fromUtf16(c.word));
}
INSTANTIATE_TEST_SUITE_P(Figures, PlateFigures, testing::ValuesIn(kFigureCases));

struct AccentCase {
    double share;
    bool isSystem, isDormant;
    V5Tone accent;
    const char16_t* word;
};
// Amber starts at 0.45 inclusive. The last two rows pair a resting state with a share of 0.9, so
// testing the share first would give amber instead of grey.
const AccentCase kAccentCases[] = {
    {0.45, false, false, {0xDD8A13, 0xF3A627}, u"Fait l’essentiel"},
    {0.449, false, false, {0x229BC2, 0x48C4EB}, u"Travaille"},
    {0.0, false, false, {0x229BC2, 0x48C4EB}, u"Travaille"},
    {0.9, true, false, {0x5E636C, 0xB0B5BF}, u"Rien à faire"},
    {0.9, false, true, {0x5E636C, 0xB0B5BF}, u"Rien à faire"},
};
class PlateAccents : public testing::TestWithParam<AccentCase> {};
TEST_P(PlateAccents, RestingFirstThenTheLargerShare)
{
    const AccentCase& c = GetParam();
    // Each case runs twice with the shares swapped, so the threshold must apply to the larger one,
    // whichever resource it belongs to.
    for (const bool memoryLeads : {false, true}) {
        V5ProcessRank rank = memoryLeads ? rankWith(0.01, c.share) : rankWith(c.share, 0.01);
        rank.isSystem = c.isSystem;
        rank.isDormant = c.isDormant;
        EXPECT_EQ(V5RankPlate::accent(rank), c.accent);
        EXPECT_EQ(V5RankPlate::activityWord(rank), QString::fromUtf16(c.word));
        // The word's ink is checked in both appearances, each against its own surface; 4.5 is the
        // WCAG AA minimum for normal-size text.
        const V5DynColor ink = V5RankPlate::activityInk(rank);
        EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(ink.light),
                                         V5Color::relativeLuminance(V5Color::kSurfaceLight)),
                  4.5);
        EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(ink.dark),
                                         V5Color::relativeLuminance(V5Color::kSurfaceDark)),
                  4.5);
    }
}
INSTANTIATE_TEST_SUITE_P(Accents, PlateAccents, testing::ValuesIn(kAccentCases));

TEST(PlateBorder, SelectionWinsOverHoverHoverDimsTheAccent)
{
    // A share of 0.5 is past the 0.45 threshold, which makes the full accent amber.
    const V5ProcessRank rank = rankWith(0.5, 0.1);
    const V5DynColor amber = V5Color::dyn(0xDD8A13, 0xF3A627);
    EXPECT_EQ(V5RankPlate::borderColor(rank, true, false), amber);
    EXPECT_EQ(V5RankPlate::borderColor(rank, true, true), amber);
    EXPECT_EQ(V5RankPlate::borderColor(rank, false, true), V5Color::dyn(0xDD8A13, 0xF3A627, 0.6));
    EXPECT_EQ(V5RankPlate::borderColor(rank, false, false), V5Tokens::stroke);
}

struct BackgroundCase {
    bool isSelected, isHovering;
    V5DynColor background;
};
const BackgroundCase kBackgroundCases[] = {
    {true, false, V5Tokens::raised},
    {true, true, V5Tokens::raised},
    {false, true, V5Tokens::surface},
    {false, false, V5Color::dyn(0x000000, 0.0)},
};
class RowBackgrounds : public testing::TestWithParam<BackgroundCase> {};
TEST_P(RowBackgrounds, SelectedKeepsRaisedHoverShowsSurface)
{
    const BackgroundCase& c = GetParam();
    EXPECT_EQ(V5RegisterRow::rowBackground(c.isSelected, c.isHovering), c.background);
}
INSTANTIATE_TEST_SUITE_P(Rows, RowBackgrounds, testing::ValuesIn(kBackgroundCases));

TEST(PlateTexts, PositionLineAndAccessibility)
{
    V5ProcessRank rank = rankWith(0.5, 0.1);
    rank.name = QStringLiteral("Navigateur");
    EXPECT_EQ(V5RankPlate::positionText(1), QStringLiteral("01"));
    EXPECT_EQ(V5RankPlate::positionText(12), QStringLiteral("12"));
    // Without a reason the line falls back to the cost, and the spoken value keeps its trailing
    // separator.
    EXPECT_EQ(V5RankPlate::line(rank), rank.cost);
    EXPECT_EQ(V5RankPlate::accessibilityLabel(2, rank.name), QStringLiteral("Rang 2 : Navigateur"));
    EXPECT_EQ(V5RankPlate::accessibilityValue(rank), QStringLiteral("13 % · 2,0 Go. "));
    rank.reason = QStringLiteral("Composant du système");
    EXPECT_EQ(V5RankPlate::line(rank), QStringLiteral("Composant du système"));
    EXPECT_EQ(V5RankPlate::accessibilityValue(rank), QStringLiteral("13 % · 2,0 Go. Composant du système"));
    EXPECT_EQ(V5MassCells::accessibilityLabel(V5ProcessResource::memory), QStringLiteral("Part de la mémoire"));
    EXPECT_EQ(V5MassCells::accessibilityLabel(V5ProcessResource::processor), QStringLiteral("Part du processeur"));
    EXPECT_EQ(V5MassCells::accessibilityValue(6, 12), QStringLiteral("6 sur 12"));
    EXPECT_EQ(V5SearchField::clearLabel(), QStringLiteral("Effacer la recherche"));
    // Spaces count as text: only an empty field hides the clear button.
    EXPECT_TRUE(V5SearchField::showsClear(QStringLiteral("   ")));
    EXPECT_FALSE(V5SearchField::showsClear(QString()));
}

// Offsets start from the stage's middle: plate i of n sits at (i − (n − 1) / 2) × 108, and a
// connector halfway between its two plates. For n = 2 that is −54 and 54, with the connector at 0.
struct StageCase {
    int ranks;
    int visible;
    std::vector<double> offsets;
    std::vector<double> connectors;
};
class StageLayout : public testing::TestWithParam<StageCase> {};
TEST_P(StageLayout, PlatesSit108ApartAroundTheMiddle)
{
    const StageCase& c = GetParam();
    const int n = V5RankStage::visibleCount(c.ranks);
    ASSERT_EQ(n, c.visible);
    for (int i = 0; i < n; ++i)
        EXPECT_DOUBLE_EQ(V5RankStage::plateOffset(i, n), c.offsets.at(static_cast<std::size_t>(i)));
    // Without the max, n = 0 would give −1, which the cast turns into a huge unsigned number.
    ASSERT_EQ(static_cast<std::size_t>(std::max(n - 1, 0)), c.connectors.size());
    for (int k = 0; k + 1 < n; ++k)
        EXPECT_DOUBLE_EQ(V5RankStage::connectorOffset(k, n), c.connectors.at(static_cast<std::size_t>(k)));
}
INSTANTIATE_TEST_SUITE_P(Counts, StageLayout,
                         testing::Values(StageCase{0, 0, {}, {}}, StageCase{1, 1, {0}, {}},
                                         StageCase{2, 2, {-54, 54}, {0}}, StageCase{3, 3, {-108, 0, 108}, {-54, 54}},
                                         StageCase{5, 3, {-108, 0, 108}, {-54, 54}}));

TEST(StageDepth, TablesAndZOrder)
{
    const double scales[] = {1.0, 0.92, 0.84};
    const double opacities[] = {1.0, 0.91, 0.78};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(V5RankStage::depthScale(i), scales[i]);
        EXPECT_DOUBLE_EQ(V5RankStage::depthOpacity(i), opacities[i]);
        EXPECT_DOUBLE_EQ(V5RankStage::plateZ(i), 3 - i);
    }
    // Plates stack 3, 2, 1 from the front, so being above plate 0 means being above the three of
    // them.
    EXPECT_GT(V5RankStage::kConnectorZ, V5RankStage::plateZ(0));
}

TEST(StageAnimation, AnyChangeOfIdsBeyondTheThirdToo)
{
    // Whole lists are compared, not just the three visible ids. The last argument, when true,
    // turns the animation off although the ids differ.
    const QStringList before{"a", "b", "c", "d", "e"};
    EXPECT_TRUE(V5RankStage::animates(before, {"a", "b", "c", "e", "d"}, false));
    EXPECT_TRUE(V5RankStage::animates(before, {"a", "b", "c", "d"}, false));
    EXPECT_FALSE(V5RankStage::animates(before, before, false));
    EXPECT_FALSE(V5RankStage::animates(before, {"b", "a"}, true));
}
}  // namespace
