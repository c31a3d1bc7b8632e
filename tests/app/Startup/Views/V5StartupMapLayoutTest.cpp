// The essential perspective's layout (switch, lands, regions, grids), the item card's texts, facts and buttons, and
// the settings guide's title and numbering.

#include "V5StartupMapLayout.h"
#include "V5StartupTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace V5StartupTest;
using C = V5StartupCounsel;
using V5StartupCard::ActionKind;

namespace {

// A safe login item, which falls in the autostart land, whereas `cuttable` items fall in the
// user's own land. Mixing the two gives a page with two lands.
StartupEntry loginApp(const char* id)
{
    return entry(id, StartupEntry::Kind::loginItem, StartupEntry::Risk::safe,
                 [](StartupEntry& e) { e.programPath = u"/opt/outil/bin/agent"_s; });
}

// A number of marks and the room for them, with the column count and mark side expected in return.
// `name` ends up in the test's name, so it must be unique and free of spaces.
struct GridCase {
    const char* name;
    int count;
    QSizeF tile;
    int columns;
    double side;
};
// Twenty marks in 5 columns make 4 rows, and 5 × 30 = 150 by 4 × 30 = 120 is exactly that tile's
// size. With no rows or no room the result is still one column of side 30, so code that divides by
// the columns does not meet a zero.
const GridCase kGrids[] = {
    {"three_in_300_by_200", 3, {300, 200}, 3, 66},
    {"twenty_in_150_by_120", 20, {150, 120}, 5, 30},
    {"region_under_30_takes_smaller_side_rounded_down", 1, {45.7, 60.9}, 1, 18},
    {"no_rows", 0, {300, 200}, 1, 30},
    {"no_room", 4, {20, 200}, 1, 30},
};

// Reduces the facts to title and value, in their original order, so the matchers can compare them
// with plain pairs.
std::vector<std::pair<QString, QString>> factPairs(const V5StartupRow& row)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& fact : V5StartupCard::facts(row)) out.emplace_back(fact.title, fact.value);
    return out;
}

}  // namespace

class V5StartupMapGrids : public testing::TestWithParam<GridCase> {};

TEST_P(V5StartupMapGrids, ColumnsAndSide)
{
    // The comparison covers both fields at once. The expected sides are whole numbers, even for
    // the tile of 45.7 by 60.9.
    EXPECT_EQ(V5StartupMapLayout::grid(GetParam().count, GetParam().tile),
              (V5StartupMapLayout::Grid{GetParam().columns, GetParam().side}));
}

INSTANTIATE_TEST_SUITE_P(Regions, V5StartupMapGrids, testing::ValuesIn(kGrids),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5StartupMapLayout, SideBySideFrom924Points)
{
    // The threshold is inclusive: 924 is already wide.
    EXPECT_FALSE(V5StartupMapLayout::isWide(923));
    EXPECT_TRUE(V5StartupMapLayout::isWide(924));
}

// Each land keeps 96 points for a mark and its label; the rest of the width follows the counts.
TEST(V5StartupMapLayout, LandWidthsFollowTheirCountsAboveALeastWidth)
{
    // Two lands reserve 2 × 96 = 192 of the 400 points, which leaves 208 to share by count. Three
    // rows of four get 96 + 156 = 252 and the last one 96 + 52 = 148, so the second land starts at
    // x = 252 and ends at 400.
    const V5StartupPresentation page =
        V5StartupPresentation::build({loginApp("a"), loginApp("b"), loginApp("c"), cuttable("outil")}, true, {});
    const auto lands = V5StartupMapLayout::landRects(page, {400, 300});
    // A fatal assertion, because the lines below index the vector and must not run if it is
    // shorter.
    ASSERT_EQ(lands.size(), 2u);
    EXPECT_EQ(lands[0],
              (V5StartupMapLayout::Land{{V5StartupProvenance::autostart}, 3, {0, 0, 96 + 208 * 3 / 4., 300}}));
    EXPECT_EQ(lands[1], (V5StartupMapLayout::Land{{V5StartupProvenance::own}, 1, {252, 0, 96 + 208 / 4., 300}}));
    EXPECT_EQ(V5StartupMapLayout::landLabel(lands[0]), u"3 · Connexion"_s);
    EXPECT_EQ(V5StartupMapLayout::landLabel(lands[1]), u"1 · Les vôtres"_s);
    // The label strip is 20 points high and 6 points narrower than its land: 148 − 6 = 142.
    EXPECT_EQ(V5StartupMapLayout::landLabelFrame(lands[1]), QRectF(252, 0, 142, 20));

    // One item among forty: still a land one can see and read.
    std::vector<StartupEntry> many{cuttable("mien")};
    // The temporary string lives until the end of the statement, so the pointer from `c_str()`
    // stays valid for the whole call. The numbered ids keep the 39 daemons distinct.
    for (int i = 0; i < 39; ++i) many.push_back(vitalDaemon(("d" + std::to_string(i)).c_str()));
    const auto wide = V5StartupMapLayout::landRects(V5StartupPresentation::build(many, true, {}), {600, 300});
    ASSERT_EQ(wide.size(), 2u);
    // The single item gets 96 + 408 / 40 = 106.2 points. A purely proportional share would be 600
    // / 40 = 15, too little for its label.
    EXPECT_DOUBLE_EQ(wide[0].rect.width(), 96 + (600 - 192) / 40.);
    EXPECT_DOUBLE_EQ(wide[0].rect.width() + wide[1].rect.width(), 600);
    // Too narrow for every land's least width: equal shares, the whole width used.
    const auto narrow = V5StartupMapLayout::landRects(V5StartupPresentation::build(many, true, {}), {150, 300});
    // Two least widths need 192 points and only 150 exist, so the remainder to share would be
    // negative. The counts, 1 against 39, no longer matter here.
    EXPECT_DOUBLE_EQ(narrow[0].rect.width(), 75);
    EXPECT_DOUBLE_EQ(narrow[1].rect.width(), 75);
    // With the 6-point margin of the label strip, a land 5.9 wide has nothing left for text, so it
    // gets no label instead of an empty one.
    EXPECT_EQ(V5StartupMapLayout::landLabel({{V5StartupProvenance::own}, 1, {0, 0, 5.9, 300}}), std::nullopt);
}

TEST(V5StartupMapLayout, OneProvenanceAndOneGroupFillTheMap)
{
    // Both items share provenance and advice, so one land and one region take everything. This is
    // the simplest case for checking the insets.
    const V5StartupPresentation page = V5StartupPresentation::build({cuttable("a"), cuttable("b")}, true, {});
    const auto lands = V5StartupMapLayout::landRects(page, {500, 320});
    ASSERT_EQ(lands.size(), 1u);
    EXPECT_EQ(lands[0].rect, QRectF(0, 0, 500, 320));
    EXPECT_EQ(V5StartupMapLayout::landLabel(lands[0]), u"2 · Les vôtres"_s);

    const auto regions = V5StartupMapLayout::regions(page, lands[0]);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].counsel, C::safeToCut);
    EXPECT_EQ(regions[0].rows.size(), 2u);
    // The tile leaves 1 point on the left and right of the land and the 20-point label strip on
    // top: 500 − 2 = 498 and 320 − 20 = 300. The frame then lies 1.5 points inside the tile on
    // each side, which gives 495 by 297.
    EXPECT_EQ(regions[0].tile, QRectF(1, 20, 498, 300));
    EXPECT_EQ(regions[0].frame, QRectF(2.5, 21.5, 495, 297));
}

TEST(V5StartupMapLayout, RegionsFollowTheTreemapInAdviceOrderAndTinyTilesAreDropped)
{
    const V5StartupPresentation page =
        V5StartupPresentation::build({cuttable("a"), cuttable("b"), cuttable("c"), vitalDaemon("v")}, true, {});
    const auto lands = V5StartupMapLayout::landRects(page, {600, 220});
    ASSERT_EQ(lands.size(), 2u);
    const auto regions = V5StartupMapLayout::regions(page, lands[0]);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].counsel, C::safeToCut);
    // The sum is 96 + 306 − 2 = 400 points: the land's width of 402 less 1 point on each side.
    EXPECT_EQ(regions[0].tile, QRectF(1, 20, 96 + 408 * 3 / 4. - 2, 200));  // the land of 3 of 4 rows, all of it
    const auto system = V5StartupMapLayout::regions(page, lands[1]);
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0].counsel, C::doNotTouch);

    // This land is built by hand to get a width that the share-out would not give. Its 4 points
    // less the two side insets leave a tile 2 points wide, below the limit of 3.
    const V5StartupMapLayout::Land narrow{{V5StartupProvenance::own}, 4, {0, 0, 4, 220}};
    EXPECT_TRUE(V5StartupMapLayout::regions(page, narrow).empty()) << "tiles under 3 points draw nothing";
}

TEST(V5StartupCard, ExplanationsAndProvenanceLines)
{
    EXPECT_EQ(V5StartupCard::explanation(C::removeSafely),
              u"Le logiciel qu’ils lançaient n’est plus sur cet ordinateur. Les retirer ne peut rien casser."_s);
    EXPECT_EQ(V5StartupCard::explanation(C::doNotTouch),
              u"Orvanel n’y touche pas, et vous explique pourquoi élément par élément."_s);
    // Walks through the whole list of counsels, so one added there without an explanation fails
    // here even though its text is not spelled out above.
    for (const C counsel : kAllV5StartupCounsels) EXPECT_FALSE(V5StartupCard::explanation(counsel).isEmpty());
    // The lands are named after what their items are, and what does not start has a land of its own.
    const std::pair<V5StartupLand, const char16_t*> titles[] = {
        {{V5StartupProvenance::autostart}, u"Connexion"}, {{V5StartupProvenance::own}, u"Les vôtres"},
        {{V5StartupProvenance::session}, u"Session"},     {{V5StartupProvenance::system}, u"Système"},
        {V5StartupLand::stopped(), u"Arrêtés"},
    };
    for (const auto& [land, title] : titles) EXPECT_EQ(V5StartupCard::landTitle(land), QString::fromUtf16(title));
}

TEST(V5StartupCard, FactsWithStateAndSettingsOnlyWhenThereAreSome)
{
    // Goes through a `StartupEntry` and `V5StartupRow::from`, so the conversion of approval and
    // category is tested along with the card. The inner lambda copies its two arguments.
    const auto ext = [](StartupEntry::ExtApproval approval, bool disabled) {
        return V5StartupRow::from(
            entry("Filtre", StartupEntry::Kind::ext, StartupEntry::Risk::safe, [=](StartupEntry& e) {
                e.extApproval = approval;
                e.disabled = disabled;
                e.extCategory = StartupEntry::ExtCategory::network;
            }));
    };
    const auto state = [](const V5StartupRow& row) { return V5StartupCard::stateText(row); };
    EXPECT_EQ(state(ext(StartupEntry::ExtApproval::uncheckedByUser, false)), u"décochée"_s);
    EXPECT_EQ(state(ext(StartupEntry::ExtApproval::checked, true)), std::nullopt) << "approved, even when cut";
    EXPECT_EQ(state(V5StartupRow::from(cutAgent("a"))), u"coupé"_s);

    // `Contains` checks just that the settings fact is there. The exact list below also proves the
    // opposite for a plain live item: neither an État nor a Paramètres line.
    const auto checkedFacts = factPairs(ext(StartupEntry::ExtApproval::checked, true));
    EXPECT_THAT(checkedFacts, testing::Contains(std::pair{u"Paramètres"_s, u"Extensions du réseau"_s}));
    EXPECT_THAT(factPairs(V5StartupRow::from(cuttable("a"))),
                testing::ElementsAre(std::pair{u"Éditeur"_s, u"Exemple"_s},
                                     std::pair{u"Moment"_s, u"à l’ouverture de session"_s},
                                     std::pair{u"Orvanel peut"_s, u"le couper depuis cette page — réversible"_s}));
    EXPECT_THAT(factPairs(V5StartupRow::from(cutAgent("b"))), testing::Contains(std::pair{u"État"_s, u"coupé"_s}));
}

TEST(V5StartupCard, ButtonsAndWhenTheyAreDisabled)
{
    // "a" and "b" form the only group that can offer a batch. The other three entries differ in
    // what can be done with them.
    const V5StartupPresentation page = V5StartupPresentation::build(
        {cuttable("a"), cuttable("b"), vitalDaemon("v"), lockedLeftover("l"), cutAgent("x")}, true, {});
    // Unlike the pairs used for the facts, these tuples keep `isEnabled`, because what a running
    // gesture changes is that flag and not the list of buttons.
    const auto kinds = [&](const StartupEntry& e, const QSet<QString>& working = {}) {
        std::vector<std::tuple<ActionKind, QString, bool>> out;
        for (const auto& action : V5StartupCard::actions(V5StartupRow::from(e), page, working))
            out.emplace_back(action.kind, action.label, action.isEnabled);
        return out;
    };
    EXPECT_THAT(kinds(cuttable("a")),
                testing::ElementsAre(std::tuple{ActionKind::toggle, u"Couper au démarrage"_s, true},
                                     std::tuple{ActionKind::batch, u"Couper les 2 de ce groupe"_s, true}));
    // "b" is working, so the toggle of "a" stays usable while the batch, which would touch "b" as
    // well, is disabled. When "a" itself works, as in the next check, both are disabled.
    EXPECT_THAT(kinds(cuttable("a"), {u"b"_s}),
                testing::ElementsAre(std::tuple{ActionKind::toggle, u"Couper au démarrage"_s, true},
                                     std::tuple{ActionKind::batch, u"Couper les 2 de ce groupe"_s, false}));
    EXPECT_THAT(kinds(cuttable("a"), {u"a"_s}),
                testing::ElementsAre(std::tuple{ActionKind::toggle, u"Couper au démarrage"_s, false},
                                     std::tuple{ActionKind::batch, u"Couper les 2 de ce groupe"_s, false}));
    EXPECT_THAT(kinds(vitalDaemon("v")), testing::IsEmpty()) << "no gesture, no settings, alone in its group";
    EXPECT_THAT(kinds(lockedLeftover("l")),
                testing::ElementsAre(std::tuple{ActionKind::settings, u"Aller dans les Paramètres"_s, true}));
    // The toggle keeps its kind for a cut item and changes just its label. No batch follows it.
    EXPECT_THAT(kinds(cutAgent("x")),
                testing::ElementsAre(std::tuple{ActionKind::toggle, u"Remettre au démarrage"_s, true}));
}

TEST(V5StartupGuide, TitleAndNumbers)
{
    EXPECT_EQ(V5StartupGuide::title(std::nullopt), u"Où regarder"_s);
    EXPECT_EQ(V5StartupGuide::title(V5StartupRow::from(lockedLeftover("Agent X"))), u"Retirer « Agent X »"_s);
    // The numbers follow the position and not the text: "z", "a", "m" are out of alphabetical
    // order and still give 1, 2, 3. The result has one number per step, hence none for an empty
    // list.
    EXPECT_EQ(V5StartupGuide::numbers({u"z"_s, u"a"_s, u"m"_s}), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_TRUE(V5StartupGuide::numbers({}).isEmpty());
}
