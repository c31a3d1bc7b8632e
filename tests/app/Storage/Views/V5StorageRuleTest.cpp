// The disk rule's geometry and texts for a width, its focus protocol, the detail box, the notes, and the bracket,
// hatch and safety dot drawings, without a window.

#include "Storage/Views/V5StorageBand.h"
#include "Storage/Views/V5StorageShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;
namespace L = V5StorageRuleLayout;

namespace {

// Checks the arithmetic and the French wording behind the disk rule by calling the layout
// functions with plain numbers and hand-built bands, and checks the vector paths and safety
// colours the same way. Small builders make bands and folder parts; the layout calls turn them
// into widths, opacities, a box position, box rows and notes, compared here with values worked out
// by hand. Sizes enter as bytes and leave as a share of the rule's width or as decimal units in
// text. Tests share constants and builders but no changing state, so their order does not matter.
constexpr std::int64_t T = 1'000'000'000'000;
// Comparisons with NaN are false, so a clamp written as a plain minimum or maximum can let it
// through. The cases using it require a real fallback value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The id doubles as the label, so a test that reads the label back must set its own. Kind and
// drawnBytes keep their defaults, which means the band is drawn from its bytes.
V5StorageBand named(QString id, std::int64_t bytes, int rang = 0)
{
    V5StorageBand b;
    b.id = id;
    b.label = id;
    b.bytes = bytes;
    b.rang = rang;
    return b;
}

// Starts from a named band and then switches the kind. The kind, not the id, is what separates the
// hatched rest from a measured family, so it has to be set here.
V5StorageBand unnamed(std::int64_t bytes)
{
    V5StorageBand b = named(u"unnamed"_s, bytes);
    b.kind = V5StorageBand::Kind::unnamed;
    b.label = u"Système"_s;
    return b;
}

// ---- Disk tier and bracket --------------------------------------------------------------------------------------

struct UsedCase {
    const char* name;
    double width;
    std::int64_t used;
    std::int64_t total;
    double usedWidth;
};

// Half of T on a 600 wide rule gives 300. A total of zero or less gives 0 rather than a division,
// twice the disk stops at 600, and a negative use or a NaN width gives 0.
const UsedCase kUsedCases[] = {
    {"halfOf600", 600, T / 2, T, 300},      {"totalZero", 600, 10, 0, 0},     {"totalNegative", 600, 10, -5, 0},
    {"usedBeyondDisk", 600, 2 * T, T, 600}, {"usedNegative", 600, -10, T, 0}, {"nanWidth", kNaN, 10, 100, 0},
};

class StorageRuleUsed : public testing::TestWithParam<UsedCase> {};

TEST_P(StorageRuleUsed, WidthWithinTheRule)
{
    const UsedCase& c = GetParam();
    EXPECT_DOUBLE_EQ(L::usedWidth(c.width, c.used, c.total), c.usedWidth);
}

// The name field becomes the suffix of the test name. GoogleTest accepts only letters, digits and
// underscores there, and names must be unique within the table.
INSTANTIATE_TEST_SUITE_P(Cases, StorageRuleUsed, testing::ValuesIn(kUsedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StorageRuleBracket, OnePercentOf500IsStill14Wide)
{
    // One percent of 500 would be 5, so the minimum of 14 takes over. The start still comes from
    // the true share: 50 % used less 1 % recoverable is 49 %, or 245, and the label gets the 255
    // that remain to the right.
    const auto b = L::bracket(500, T / 2, T / 100, T);
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->width, 14);
    EXPECT_DOUBLE_EQ(b->start, 500.0 * 49 / 100);
    EXPECT_FALSE(b->labelTrailing);  // ends at 259 of 500, not beyond 275
    EXPECT_DOUBLE_EQ(b->labelX, b->start);
    EXPECT_DOUBLE_EQ(b->labelWidth, 500 - b->start);
}

TEST(StorageRuleBracket, EndingBeyond55PercentPutsTheLabelEndUnderIt)
{
    // The recoverable part is the tail of the used part: it runs from 900 − 100 = 800 thousandths,
    // at 480, to 900 thousandths, at 540. That end lies beyond 55 % of 600, which is 330, so the
    // label takes the space from 0 to 540 and ends with the bracket.
    const auto b = L::bracket(600, 900, 100, 1000);
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->start, 480);
    EXPECT_DOUBLE_EQ(b->width, 60);
    EXPECT_TRUE(b->labelTrailing);
    EXPECT_DOUBLE_EQ(b->labelX, 0);
    EXPECT_DOUBLE_EQ(b->labelWidth, 540);
}

TEST(StorageRuleBracket, EdgesAndAbsence)
{
    // Nothing recoverable, a negative amount and a disk without a total each give no bracket at
    // all, so a caller must test the result before reading it.
    EXPECT_FALSE(L::bracket(600, 900, 0, 1000));
    EXPECT_FALSE(L::bracket(600, 900, -5, 1000));
    EXPECT_FALSE(L::bracket(600, 900, 100, 0));
    // A tiny share at the right end moves left so the minimum width ends within the rule.
    const auto right = L::bracket(600, 1000, 1, 1000);
    // Unclamped, the start would be 600 × 999 ÷ 1000 = 599.4 and the 14 wide bracket would run off
    // the rule. It moves back to 600 − 14 = 586.
    ASSERT_TRUE(right);
    EXPECT_DOUBLE_EQ(right->width, 14);
    EXPECT_DOUBLE_EQ(right->start, 586);
    // More recoverable than the disk: the whole width, from 0.
    const auto all = L::bracket(600, 500, 5000, 1000);
    ASSERT_TRUE(all);
    EXPECT_DOUBLE_EQ(all->width, 600);
    EXPECT_DOUBLE_EQ(all->start, 0);
    // A rule narrower than the minimum never starts left of its edge.
    const auto narrow = L::bracket(10, 500, 100, 1000);
    // Pulling the end inside would give 10 − 14 = −4, so the clamp at 0 has to win over the clamp
    // at the right edge.
    ASSERT_TRUE(narrow);
    EXPECT_DOUBLE_EQ(narrow->start, 0);
}

TEST(StorageRuleBracket, PartialLabelBesideUnchangedAccessibilityLabel)
{
    // The partial flag changes the visible label alone. The accessibility label takes no such flag
    // and keeps the full wording.
    EXPECT_EQ(L::bracketLabel(2'400'000'000, true), u"au moins 2,4 Go récupérables"_s);
    EXPECT_EQ(L::bracketLabel(2'400'000'000, false), u"2,4 Go récupérables sans risque"_s);
    EXPECT_EQ(L::bracketAccessibilityLabel(2'400'000'000), u"2,4 Go récupérables sans risque"_s);
    EXPECT_EQ(L::diskAccessibilityLabel(300'000'000'000, 194'000'000'000),
              u"Disque : 300 Go utilisés, 194 Go libres"_s);
}

// ---- Families tier ----------------------------------------------------------------------------------------------

TEST(StorageRuleBands, WidthsFromDrawnBytesWithinTheRule)
{
    std::vector<V5StorageBand> bands{named(u"a"_s, 500), named(u"b"_s, 250), named(u"c"_s, -4), unnamed(100)};
    // drawnBytes takes the place of bytes for the width: 600 × 100 ÷ 1000 = 60, where the 250
    // bytes would have given 150.
    bands[1].drawnBytes = 100;
    const std::vector<double> w = L::bandWidths(600, bands, 1000);
    ASSERT_EQ(w.size(), 4u);
    // Widths keep the order and the number of the bands. The negative size still has its entry, at
    // 0, so an index into the widths remains valid for the bands.
    EXPECT_DOUBLE_EQ(w[0], 300);
    EXPECT_DOUBLE_EQ(w[1], 60);
    EXPECT_DOUBLE_EQ(w[2], 0);
    EXPECT_DOUBLE_EQ(w[3], 60);
    // Without a total there is still one width per band, each 0, rather than an empty list. A
    // single band larger than the disk stops at the rule's width.
    EXPECT_EQ(L::bandWidths(600, bands, 0), std::vector<double>(4, 0.0));
    EXPECT_EQ(L::bandWidths(600, {named(u"big"_s, 5000)}, 1000), std::vector<double>{600});
}

TEST(StorageRuleBands, FadeByRankDownTo046)
{
    // Each rank takes off 0.09, so rank 6 gives 1 − 0.54 = 0.46. Rank 7 would fall to 0.37 and is
    // held at that floor.
    const double expected[] = {1, 0.91, 0.82, 0.73, 0.64, 0.55, 0.46, 0.46};
    for (int rang = 0; rang < 8; ++rang) EXPECT_NEAR(L::bandOpacity(rang), expected[rang], 1e-12) << rang;
}

TEST(StorageRuleBands, OthersDimWhileABandHoldsTheFocus)
{
    // The first argument is the focused id, the second the segment being drawn. No focus leaves a
    // segment at full opacity, so dimming needs a focus on some other band.
    EXPECT_DOUBLE_EQ(L::segmentFocusOpacity(std::nullopt, u"a"_s), 1);
    EXPECT_DOUBLE_EQ(L::segmentFocusOpacity(u"a"_s, u"a"_s), 1);
    EXPECT_DOUBLE_EQ(L::segmentFocusOpacity(u"b"_s, u"a"_s), 0.35);
}

TEST(StorageRuleLegend, AdaptiveColumnsOfAtLeast224)
{
    // Below 224 there is still one column, as wide as the space allows, so the column count never
    // reaches 0 even for a width of 0.
    EXPECT_EQ(L::legendGrid(223), (L::LegendGrid{1, 223}));
    EXPECT_EQ(L::legendGrid(459), (L::LegendGrid{1, 459}));
    // Two columns need 2 × 224 plus a gap of 12, hence the change between 459 and 460. At 700,
    // three columns leave 700 − 24 for the cells, about 225.3 each; a fourth would need 932.
    EXPECT_EQ(L::legendGrid(460), (L::LegendGrid{2, 224}));
    EXPECT_EQ(L::legendGrid(700), (L::LegendGrid{3, (700 - 24) / 3.0}));
    EXPECT_EQ(L::legendGrid(0), (L::LegendGrid{1, 0}));
}

// ---- Focus ------------------------------------------------------------------------------------------------------

TEST(StorageRuleFocus, LeavingClearsOnlyItsOwnFocus)
{
    const std::vector<V5StorageBand> bands{named(u"a"_s, 2), named(u"b"_s, 1)};
    // a → b, the entry of b reported first: leaving a keeps b.
    std::optional<QString> focus = u"a"_s;
    // Entering assigns the new id outright, while leaving goes through focusAfterLeave, which
    // clears the focus only if it still names the band being left. This makes the result the same
    // in whichever order the two events arrive.
    focus = u"b"_s;
    focus = L::focusAfterLeave(focus, u"a"_s);
    EXPECT_EQ(focus, u"b"_s);
    // a → b, the exit of a reported first.
    focus = u"a"_s;
    focus = L::focusAfterLeave(focus, u"a"_s);
    EXPECT_FALSE(focus);
    focus = u"b"_s;
    EXPECT_EQ(focus, u"b"_s);
    // b → a, both orders.
    EXPECT_EQ(L::focusAfterLeave(u"a"_s, u"b"_s), u"a"_s);
    EXPECT_FALSE(L::focusAfterLeave(u"b"_s, u"b"_s));

    // The result points into the caller's vector, so it is valid only while that vector lives
    // unchanged. An unknown id, a null id and no focus each give nullptr.
    EXPECT_EQ(L::hoveredBand(bands, u"b"_s), &bands[1]);
    EXPECT_EQ(L::hoveredBand(bands, u"zz"_s), nullptr);
    EXPECT_EQ(L::hoveredBand(bands, QString()), nullptr);
    EXPECT_EQ(L::hoveredBand(bands, std::nullopt), nullptr);
}

TEST(StorageRuleFocus, BoxHeightNeverTakesAZeroNegativeOrNaN)
{
    // The second argument is the newly reported height and replaces the current one, even when
    // smaller. Zero, negative and NaN reports leave the current height alone, so the box cannot
    // collapse.
    EXPECT_DOUBLE_EQ(V5HoverBoxHeight::combine(150, 96), 96);
    EXPECT_DOUBLE_EQ(V5HoverBoxHeight::combine(96, 0), 96);
    EXPECT_DOUBLE_EQ(V5HoverBoxHeight::combine(96, -3), 96);
    EXPECT_DOUBLE_EQ(V5HoverBoxHeight::combine(96, kNaN), 96);
    EXPECT_DOUBLE_EQ(V5HoverBoxHeight::kDefault, 150);
}

struct BoxPlaceCase {
    const char* name;
    double width;
    double hoverX;
    double x;
};

// The box is 260 wide and centred on the pointer: 300 − 130 = 170. At 590 it stops at 600 − 260 =
// 340, and at 20 it stops at 0. On a rule of 200 the right limit would be −60, so the left edge
// wins.
const BoxPlaceCase kBoxPlaces[] = {
    {"centredOnPointer", 600, 300, 170},
    {"rightEdge", 600, 590, 340},
    {"leftEdge", 600, 20, 0},
    {"ruleNarrowerThanBox", 200, 150, 0},
};

class StorageRuleBoxPlace : public testing::TestWithParam<BoxPlaceCase> {};

TEST_P(StorageRuleBoxPlace, InsideTheRuleAboveTheFamilies)
{
    const BoxPlaceCase& c = GetParam();
    // With a height of 120 the origin is at y = 98 − 120 = −22. A tall box therefore grows upwards
    // past the top of the tiers instead of covering the families.
    const QPointF origin = L::boxOrigin(c.width, c.hoverX, 120);
    EXPECT_DOUBLE_EQ(origin.x(), c.x);
    EXPECT_DOUBLE_EQ(origin.y() + 120, 98);  // its bottom edge, whatever its height
}

INSTANTIATE_TEST_SUITE_P(Cases, StorageRuleBoxPlace, testing::ValuesIn(kBoxPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Detail box -------------------------------------------------------------------------------------------------

std::vector<StorageFamilyPart> parts(int n)
{
    std::vector<StorageFamilyPart> out;
    // Sizes fall from n MB to 1 MB, so the first part is the largest and the parts are in
    // descending order. With n = 8, p0 is 8 MB and p7 is 1 MB.
    for (int i = 0; i < n; ++i)
        out.push_back({"p" + std::to_string(i), 1'000'000 * (n - i), "/h/p" + std::to_string(i), true});
    return out;
}

TEST(StorageRuleBox, SixPartsAndACountLine)
{
    V5StorageBand b = named(u"docs"_s, 40'000'000);
    // Without tallies the box has room for six parts. Eight parts leave 8 − 6 = 2 for the count
    // line, seven leave one and use the singular, and exactly six need no line.
    b.parts = parts(8);
    V5StorageBoxContent box = L::boxContent(b);
    EXPECT_EQ(box.parts.size(), 6u);
    EXPECT_EQ(box.moreParts, u"et 2 autres"_s);
    EXPECT_FALSE(box.showsPartsHeader);
    EXPECT_FALSE(box.text);
    EXPECT_EQ(box.parts[0], (V5StorageBoxRow{u"p0"_s, u"8 Mo"_s}));

    b.parts = parts(7);
    EXPECT_EQ(L::boxContent(b).moreParts, u"et 1 autre"_s);
    b.parts = parts(6);
    EXPECT_FALSE(L::boxContent(b).moreParts);
}

TEST(StorageRuleBox, FourTalliesThenThreeParts)
{
    V5StorageBand b = named(u"media"_s, 9'000'000'000);
    b.label = u"Photos, vidéos, musique"_s;
    // Four parts and five tallies are each one more than the box shows when it has both, so both
    // limits are exercised. The folder tally is the one left out.
    b.parts = parts(4);
    b.kinds = {{StorageFileKind::video, 5'000'000'000, 3},
               {StorageFileKind::image, 2'000'000'000, 900},
               {StorageFileKind::audio, 1'000'000'000, 40},
               {StorageFileKind::code, 500'000'000, 10},
               {StorageFileKind::folder, 1'000, 5}};
    const V5StorageBoxContent box = L::boxContent(b);
    EXPECT_EQ(box.title, u"Photos, vidéos, musique"_s);
    EXPECT_EQ(box.size, u"9,0 Go"_s);
    ASSERT_EQ(box.kinds.size(), 4u);
    EXPECT_EQ(box.kinds[0], (V5StorageBoxRow{u"Vidéos"_s, u"5,0 Go"_s}));
    EXPECT_EQ(box.kinds[3], (V5StorageBoxRow{u"Code et développement"_s, u"500 Mo"_s}));
    // The header separates the parts from the tallies above them, so it needs both lists: the
    // earlier box without tallies has none, and neither has this one once its parts are cleared.
    EXPECT_TRUE(box.showsPartsHeader);
    EXPECT_EQ(box.parts.size(), 3u);
    // One of the four parts is not shown, yet there is no count line: beside tallies the box does
    // not announce what it leaves out.
    EXPECT_FALSE(box.moreParts);

    b.parts.clear();
    EXPECT_FALSE(L::boxContent(b).showsPartsHeader);
}

TEST(StorageRuleBox, OnePieceAndUnnamedTexts)
{
    // A named band with neither parts nor tallies gets a sentence in place of rows.
    EXPECT_EQ(L::boxContent(named(u"tools"_s, 5)).text,
              u"Mesurée d’un seul tenant — le détail par dossier n’a pas été relevé."_s);
    // The unmeasured rest says it was not measured: nothing of what it holds, nor who may touch it.
    const V5StorageBoxContent rest = L::boxContent(unnamed(80'000'000'000));
    ASSERT_TRUE(rest.text);
    EXPECT_TRUE(rest.text->startsWith(u"L’occupé qu’aucune famille mesurée n’explique"_s));
    // The search is case-sensitive, so the last stem omits its first letter to match the word with
    // a capital or a small one.
    for (const char16_t* claim : {u"Linux", u"système", u"errouill"})
        EXPECT_FALSE(rest.text->contains(QString::fromUtf16(claim))) << rest.text->toStdString();
    EXPECT_TRUE(rest.kinds.empty());
    EXPECT_TRUE(rest.parts.empty());
}

TEST(StorageRuleBox, KindLabels)
{
    const std::map<StorageFileKind, QString> labels{{StorageFileKind::image, u"Images"_s},
                                                    {StorageFileKind::video, u"Vidéos"_s},
                                                    {StorageFileKind::audio, u"Audio"_s},
                                                    {StorageFileKind::document, u"Documents"_s},
                                                    {StorageFileKind::archive, u"Archives"_s},
                                                    {StorageFileKind::code, u"Code et développement"_s},
                                                    {StorageFileKind::application, u"Applications"_s},
                                                    {StorageFileKind::data, u"Autres fichiers"_s},
                                                    {StorageFileKind::folder, u"Dossiers"_s}};
    // A kind added to allCases but not to the map makes at() throw, which fails the test until its
    // label is listed.
    for (StorageFileKind kind : StorageFileKinds::allCases) EXPECT_EQ(L::fileKindLabel(kind), labels.at(kind));
}

// ---- Notes and progress -----------------------------------------------------------------------------------------

TEST(StorageRuleNotes, WhenEachShows)
{
    // An unnamed band of 0 bytes counts as absent: the note needs a hatched part that can be seen.
    EXPECT_FALSE(L::unnamedNote({named(u"a"_s, 5)}));
    EXPECT_FALSE(L::unnamedNote({named(u"a"_s, 5), unnamed(0)}));
    const auto note = L::unnamedNote({named(u"a"_s, 5), unnamed(12'000'000'000)});
    ASSERT_TRUE(note);
    EXPECT_EQ(*note, u"La part hachurée — 12 Go — est occupée hors des familles qu’Orvanel mesure : il n’en a pas "
                     u"relevé le contenu et n’en dit rien de plus."_s);

    // A reserve just under half a gigabyte is passed over. The larger one is rounded to whole
    // gigabytes, 167.8 becoming 168.
    EXPECT_FALSE(L::reserveNote(0));
    EXPECT_FALSE(L::reserveNote(499'999'999));
    EXPECT_EQ(L::reserveNote(167'807'893'504),
              u"Le système de fichiers garde en plus 168 Go pour l’administrateur : ni occupés ni libres pour vos "
              u"applications, ils ne sont pas sur la barre."_s);

    std::vector<V5StorageBand> bands{named(u"a"_s, 5)};
    EXPECT_FALSE(L::overlapNote(bands));
    // Drawing 3 of the 5 bytes marks the band as scaled down to fit, and one such band is enough
    // for the note.
    bands[0].drawnBytes = 3;
    EXPECT_EQ(L::overlapNote(bands),
              u"Les dossiers mesurés pèsent ensemble plus que ce que le disque déclare occupé : certains fichiers "
              u"appartiennent à deux endroits à la fois. Les proportions ci-dessus restent justes, leur somme non."_s);

    EXPECT_EQ(L::progressTitle({.done = 2, .total = 7, .current = u"Téléchargements"_s}),
              u"Mesure de Téléchargements"_s);
    // With no current folder the title falls back to a general wording. The counts appear in
    // neither title.
    EXPECT_EQ(L::progressTitle({.done = 0, .total = 7}), u"Mesure des dossiers"_s);
    EXPECT_EQ(L::progressDetail(), u"La composition va encore changer."_s);
    V5StorageBand media = named(u"media"_s, 3'000'000);
    media.label = u"Photos, vidéos, musique"_s;
    EXPECT_EQ(L::segmentAccessibilityLabel(media), u"Photos, vidéos, musique, 3 Mo"_s);
}

// ---- Shapes -----------------------------------------------------------------------------------------------------

TEST(StorageShapes, BracketOf14KeepsBothCornersAndAFivePointTop)
{
    const QPainterPath p = V5BracketShape::path(QRectF(0, 0, 14, 11));
    // Qt keeps each quadratic corner as a cubic: its two control points, then its end.
    ASSERT_EQ(p.elementCount(), 10);
    // Ten elements: a move, a line, three points for the first corner, a line, three points for
    // the second corner, and a last line. A change in how the path is built shifts the indices
    // below.
    auto at = [&](int i) { return QPointF(p.elementAt(i).x, p.elementAt(i).y); };
    EXPECT_EQ(p.elementAt(0).type, QPainterPath::MoveToElement);
    EXPECT_EQ(at(0), QPointF(0.5, 11));
    EXPECT_EQ(at(1), QPointF(0.5, 4));
    EXPECT_EQ(p.elementAt(2).type, QPainterPath::CurveToElement);
    EXPECT_EQ(at(4), QPointF(4.5, 0));
    EXPECT_EQ(at(5), QPointF(9.5, 0));  // the flat top: 4.5 to 9.5, five points
    EXPECT_EQ(p.elementAt(6).type, QPainterPath::CurveToElement);
    EXPECT_EQ(at(8), QPointF(13.5, 4));
    EXPECT_EQ(at(9), QPointF(13.5, 11));
    // The corners are quadratic ones of control point (0.5, 0) and (13.5, 0): the cubic's controls lie two
    // thirds of the way towards them.
    EXPECT_NEAR(at(2).x(), 0.5, 1e-12);
    EXPECT_NEAR(at(2).y(), 4 - 4 * 2.0 / 3, 1e-12);
    EXPECT_NEAR(at(7).x(), 13.5, 1e-12);
    EXPECT_NEAR(at(7).y(), 4 - 4 * 2.0 / 3, 1e-12);
    // The path is inset by half a point on the left and right, so its sides span 13 of the 14.
    // Taking two corners of 4 from that leaves the flat top of 5.
    EXPECT_EQ(p.boundingRect(), QRectF(0.5, 0, 13, 11));
}

TEST(StorageShapes, HatchOf9StartsFromMinus9NotAt21)
{
    const QPainterPath p = V5HatchSwatch::path(QSizeF(9, 9));
    std::vector<double> starts;
    // Each stroke is a move to the bottom edge followed by a line to the top, so element i + 1
    // belongs to the move at i. It climbs 9 while going 9 to the right, at 45 degrees.
    for (int i = 0; i < p.elementCount(); ++i)
        if (p.elementAt(i).type == QPainterPath::MoveToElement) {
            starts.push_back(p.elementAt(i).x);
            EXPECT_DOUBLE_EQ(p.elementAt(i).y, 9);
            EXPECT_DOUBLE_EQ(p.elementAt(i + 1).x, p.elementAt(i).x + 9);
            EXPECT_DOUBLE_EQ(p.elementAt(i + 1).y, 0);
        }
    // Starts are 6 apart from minus the height. The stroke from −9 only touches the top left
    // corner, and those from 9 and 15 lie at or beyond the right edge.
    EXPECT_EQ(starts, (std::vector<double>{-9, -3, 3, 9, 15}));
    // A zero or NaN height yields an empty path.
    EXPECT_TRUE(V5HatchSwatch::path(QSizeF(9, 0)).isEmpty());
    EXPECT_TRUE(V5HatchSwatch::path(QSizeF(9, kNaN)).isEmpty());
}

TEST(StorageShapes, SafetyDotFillsWordsAndLabels)
{
    EXPECT_EQ(V5SafetyDot::fill(V5StorageSafety::safe), V5Color::dyn(0x006744, 0x51D79C));
    EXPECT_EQ(V5SafetyDot::fill(V5StorageSafety::review), V5Color::dyn(0x6F6A21, 0xB5AD4C, 0.9));
    EXPECT_EQ(V5SafetyDot::fill(V5StorageSafety::delicate), V5Color::dyn(0xDD8A13, 0xF3A627));
    int reduced = 0;
    // Adds 1 for each safety whose light colour is translucent. The total of 1 also covers a value
    // added to the list later, which the three comparisons above would miss.
    for (V5StorageSafety s : kAllV5StorageSafeties) reduced += V5SafetyDot::fill(s).lightAlpha < 1;
    EXPECT_EQ(reduced, 1);
    EXPECT_EQ(V5SafetyDot::accessibilityLabel(V5StorageSafety::safe), u"Sûreté : Récupérable"_s);
    EXPECT_EQ(V5SafetyDot::accessibilityLabel(V5StorageSafety::review), u"Sûreté : À examiner"_s);
    EXPECT_EQ(V5SafetyDot::accessibilityLabel(V5StorageSafety::delicate), u"Sûreté : À garder"_s);
}

}  // namespace
