/*
 * Checks the plain functions that turn one level of the explorer into what its header, share bar,
 * tick menu and list display. Most tests build V5BrowseNode values with node(), call one function
 * and compare the returned value, so no engine, file or widget is involved. The clock is an
 * argument, which keeps the dated texts repeatable. The expected French texts are written out in
 * full, so a changed word, space or apostrophe in the functions shows up here. Where several
 * inputs compete, a table of cases fixes which one wins.
 */
#include "V5StorageExplorerLevel.h"

#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Format.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {
namespace L = V5ExplorerLevel;
using S = V5StorageSafety;
// Light and dark halves of the tone given to couleur. Among the colour cases below, the review
// grade is the one that uses it.
constexpr V5Tone kTone{0x6F6A21, 0xB5AD4C};

// The path is derived from the name, so two nodes with the same name also share a path and would
// collapse into one entry in a map keyed by path. The defaults describe an ordinary row: to be
// reviewed, unlocked and already measured.
V5BrowseNode node(const QString& name, std::int64_t bytes, S safety = S::review, bool locked = false,
                  bool measured = true)
{
    return V5BrowseNode{.name = name,
                        .path = u"/h/"_s + name,
                        .bytes = bytes,
                        .safety = safety,
                        .measured = measured,
                        .locked = locked};
}

// Keeps the order of the slices, so one comparison checks both which rows were kept and how they
// were sorted.
QStringList names(const std::vector<L::Tranche>& tranches)
{
    QStringList list;
    for (const L::Tranche& t : tranches) list << t.nom;
    return list;
}

TEST(StorageExplorerLevel, SafeGroupIsAbsentRatherThanEmpty)
{
    EXPECT_FALSE(L::groupeSur({}));
    // One row is safe but locked, the other is unlocked but only for review. Neither qualifies,
    // and the result is then an empty optional, not an empty list.
    EXPECT_FALSE(L::groupeSur({node(u"a"_s, 1, S::safe, true), node(u"b"_s, 1, S::review)}));
    // The locked row drops out and row order is kept: c with 1 byte stays ahead of a with 2, so
    // the group is not sorted by weight.
    const auto safe =
        L::groupeSur({node(u"c"_s, 1, S::safe), node(u"l"_s, 1, S::safe, true), node(u"a"_s, 2, S::safe)});
    ASSERT_TRUE(safe);
    ASSERT_EQ(safe->size(), 2u);
    EXPECT_EQ((*safe)[0].name, u"c"_s);
    EXPECT_EQ((*safe)[1].name, u"a"_s);
}

TEST(StorageExplorerLevel, CountText)
{
    // A fixed present makes the elapsed text repeatable; the dated cases lie 7'200 seconds, or two
    // hours, before it.
    const Date now = Date::fromUnix(1'718'452'800);
    struct Case {
        const char* what;
        L::CountInputs in;
        QString expected;
    };
    // Order of precedence: a running probe replaces the family count, so 3/7 is shown although one
    // family is known. In a folder, isReading matters only while there are no rows; with 3 rows
    // the count is shown even during a read. The disk text has no singular, whereas the folder
    // text uses it for 0 and 1.
    const Case cases[] = {
        {"probe running",
         {.familiesProgress = V5LoadProgress{3, 7, std::nullopt}, .families = 1},
         u"3/7 familles relevées"_s},
        {"one family", {.families = 1}, u"1 familles"_s},
        {"dated",
         {.families = 2, .familiesDate = Date::fromUnix(1'718'452'800 - 7'200)},
         u"2 familles · mesurées "_s + V5Format::elapsed(Date::fromUnix(1'718'452'800 - 7'200), now)},
        // The disk's size is what its rows hold: the used space beyond them is named.
        {"the rest named",
         {.families = 3, .familiesDate = Date::fromUnix(1'718'452'800 - 7'200), .unnamedBytes = 36'400'000'000},
         u"3 familles · 36 Go non détaillés · mesurées "_s +
             V5Format::elapsed(Date::fromUnix(1'718'452'800 - 7'200), now)},
        {"reading, nothing yet", {.atDisk = false, .isReading = true}, u"on regarde…"_s},
        {"reading with rows", {.atDisk = false, .isReading = true, .rows = 3}, u"3 éléments"_s},
        {"none", {.atDisk = false}, u"0 élément"_s},
        {"one", {.atDisk = false, .rows = 1}, u"1 élément"_s},
        {"two", {.atDisk = false, .rows = 2}, u"2 éléments"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(L::compteDuNiveau(c.in, now), c.expected);
    }
}

// The first argument chooses the source: true takes the families and ignores the rows, false takes
// the rows and ignores the families.
TEST(StorageExplorerLevel, SlicesFromFamiliesOrMeasuredRows)
{
    // The disk: every family, graded for review, never locked.
    const auto disk =
        L::tranches(true, {{"docs", u"Documents"_s, 30}, {"apps", u"Applications"_s, 0}, {"media", u"Médias"_s, 50}},
                    {node(u"ignored"_s, 99)});
    // Applications weighs 0 and is dropped, the row named ignored plays no part, and 50 bytes come
    // before 30.
    ASSERT_EQ(disk.size(), 2u);
    EXPECT_EQ(disk[0], (L::Tranche{u"media"_s, u"Médias"_s, 50, S::review, false, false}));
    EXPECT_EQ(disk[1].id, u"docs"_s);

    // A folder: measured rows above 0 bytes, heaviest first, equal sizes in row order.
    const auto folder =
        L::tranches(false, {{"docs", u"Documents"_s, 30}},
                    {node(u"a"_s, 5), node(u"zero"_s, 0), node(u"b"_s, 9, S::safe), node(u"c"_s, 5, S::delicate, true),
                     node(u"pending"_s, 40, S::review, false, false)});
    // The heaviest row, pending with 40 bytes, is left out because it is not measured yet; its
    // size cannot be relied on for a share. Then b leads with 9, and a and c, both at 5, keep
    // their row order.
    EXPECT_EQ(names(folder), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    EXPECT_EQ(folder[0].safety, S::safe);
    EXPECT_TRUE(folder[2].locked);
    // A folder slice is identified by its path, a disk slice by its family key.
    EXPECT_EQ(folder[2].id, u"/h/c"_s);
    EXPECT_TRUE(L::tranches(false, {}, {node(u"p"_s, 4, S::review, false, false)}).empty());

    struct Case {
        int rows;
        std::size_t slices;
        QString folded;  // "" without a folded slice
        std::int64_t foldedBytes;
    };
    // Row i weighs 100 − i: the lightest are the last ones.
    const Case cases[] = {{8, 8, u""_s, 0}, {9, 9, u"1 autre"_s, 92}, {12, 9, u"4 autres"_s, 92 + 91 + 90 + 89}};
    // Up to nine slices are made: the eight heaviest rows and one that folds the others. With 12
    // rows, rows 8 to 11 are folded and weigh 92 + 91 + 90 + 89 = 362 bytes. With 9 rows the fold
    // holds a single row, hence the singular text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        std::vector<V5BrowseNode> rows;
        for (int i = 0; i < c.rows; ++i) rows.push_back(node(QString::number(i), 100 - i));
        const auto made = L::tranches(false, {}, rows);
        ASSERT_EQ(made.size(), c.slices);
        // The eighth heaviest row still has its own slice, whether or not a fold follows it.
        EXPECT_EQ(made[7].nom, u"7"_s);
        if (c.folded.isEmpty()) {
            EXPECT_FALSE(made.back().reste);
            continue;
        }
        // The folded slice carries the fixed id reste and counts as locked and for review,
        // whatever the grades of the rows inside it.
        EXPECT_EQ(made.back(), (L::Tranche{u"reste"_s, c.folded, c.foldedBytes, S::review, true, true}));
    }
}

TEST(StorageExplorerLevel, BarWidthsColoursAndTexts)
{
    const L::Tranche one{u"a"_s, u"Documents"_s, 2'400'000'000};
    // A lone slice has no neighbour, so no gap is taken from the 300.
    EXPECT_EQ(L::largeurs({one}, 300), std::vector<double>{300});
    EXPECT_TRUE(L::largeurs({}, 300).empty());
    // Gaps of 2 between segments come off first; a width of 0 or less draws nothing.
    const std::vector<L::Tranche> two{{u"a"_s, u"a"_s, 3}, {u"b"_s, u"b"_s, 1}};
    const auto w = L::largeurs(two, 202);
    ASSERT_EQ(w.size(), 2u);
    // One gap of 2 leaves 200 to share in proportion 3 to 1: 150 and 50.
    EXPECT_DOUBLE_EQ(w[0] + w[1], 200);
    EXPECT_DOUBLE_EQ(w[0], 150);
    // With no room the result still has one entry per slice, so widths and slices can be walked
    // with the same index.
    EXPECT_EQ(L::largeurs(two, 0), (std::vector<double>{0, 0}));
    // Many tiny segments in a narrow bar: the same share each.
    std::vector<L::Tranche> many(9, L::Tranche{u"x"_s, u"x"_s, 1});
    many[0].bytes = 1'000'000;
    // Nine segments have eight gaps, 16 in total, which leaves 40. Each segment gets 40 / 9, even
    // the first, although it weighs a million times more than the others.
    const auto narrow = L::largeurs(many, 16 + 40);
    for (double width : narrow) EXPECT_DOUBLE_EQ(width, 40.0 / 9);

    const V5DynColor border = V5Tokens::controlBorder;
    struct Case {
        const char* what;
        L::Tranche tranche;
        V5DynColor colour;
    };
    const Case cases[] = {
        {"folded",
         {u"reste"_s, u"3 autres"_s, 1, S::review, true, true},
         V5Color::dyn(border.light, 0.5, border.dark, 0.5)},
        {"locked", {u"p"_s, u"p"_s, 1, S::safe, true, false}, border},
        {"safe", {u"p"_s, u"p"_s, 1, S::safe}, V5Color::dyn(0x006744, 0x51D79C)},
        {"review", {u"p"_s, u"p"_s, 1, S::review}, V5Color::dyn(kTone.light, 0.55, kTone.dark, 0.55)},
        {"delicate", {u"p"_s, u"p"_s, 1, S::delicate}, V5Color::dyn(0xDD8A13, 0xF3A627)},
    };
    // The folded case is also locked yet gets the half-transparent border, so the fold is decided
    // before the lock. The locked case is graded safe yet gets the plain border, so the lock is
    // decided before the grade.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(L::couleur(c.tranche, kTone), c.colour);
    }

    EXPECT_EQ(L::aide(one), u"Documents · 2,4 Go"_s);
    EXPECT_EQ(L::repartitionLabel(u"Projets"_s), u"Répartition de Projets"_s);
    // Sizes follow French style with a decimal comma, and 12 Go shows no decimal where 2,4 Go
    // does.
    EXPECT_EQ(L::repartitionValue({one, {u"r"_s, u"2 autres"_s, 12'000'000'000}}),
              u"Documents 2,4 Go, 2 autres 12 Go"_s);
    EXPECT_EQ(L::lectureTitre(u"src"_s), u"On regarde src"_s);
    EXPECT_EQ(L::lectureTitre(std::nullopt), u"On regarde ce qu'il y a ici"_s);
}

TEST(StorageExplorerLevel, TickMenu)
{
    std::map<QString, V5BrowseNode> none;
    EXPECT_FALSE(L::menuDeCoches({}, none));
    EXPECT_FALSE(L::menuDeCoches({node(u"a"_s, 1, S::safe, true)}, none)) << "every row locked: no menu";

    const std::vector<V5BrowseNode> rows{node(u"a"_s, 1, S::safe), node(u"b"_s, 1, S::safe), node(u"c"_s, 1, S::safe),
                                         node(u"d"_s, 1, S::review), node(u"l"_s, 1, S::safe, true)};
    // Five rows, four of them tickable. The label counts three because the row l, though safe, is
    // locked.
    auto menu = L::menuDeCoches(rows, none);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->toutLibelle, u"Tout cocher"_s);
    EXPECT_FALSE(menu->toutDecoche);
    EXPECT_EQ(menu->surLibelle, u"Cocher les 3 éléments récupérables"_s);

    // Ticks are keyed by path. The locked row cannot be ticked, so leaving it out must still count
    // as everything ticked and turn the label to its untick form.
    std::map<QString, V5BrowseNode> ticked;
    for (const V5BrowseNode& n : rows)
        if (!n.locked) ticked.emplace(n.path, n);
    menu = L::menuDeCoches(rows, ticked);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->toutLibelle, u"Tout décocher"_s);
    EXPECT_TRUE(menu->toutDecoche);
    EXPECT_FALSE(menu->surLibelle) << "nothing left to tick";

    // One safe row keeps the plural.
    menu = L::menuDeCoches({node(u"a"_s, 1, S::safe), node(u"d"_s, 1, S::review)}, none);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->surLibelle, u"Cocher les 1 éléments récupérables"_s);
    // A row for review is enough for the menu to exist, which makes the direct dereference valid;
    // only the entry for the safe group is missing.
    EXPECT_FALSE(L::menuDeCoches({node(u"d"_s, 1, S::review)}, none)->surLibelle);
}

TEST(StorageExplorerLevel, SortMenuAndListStates)
{
    EXPECT_EQ(L::triLibelles(),
              (QStringList{u"Taille décroissante"_s, u"Le plus ancien d’abord"_s, u"Nom"_s, u"Sûreté"_s}));
    EXPECT_TRUE(L::triActif({}));
    EXPECT_TRUE(L::triActif({node(u"a"_s, 1)}));
    // One unmeasured row is enough to switch sorting off, since its place by size is not known
    // yet. An empty list, by contrast, keeps it on.
    EXPECT_FALSE(L::triActif({node(u"a"_s, 1), node(u"b"_s, 1, S::review, false, false)}));
    EXPECT_EQ(L::triAide(true), u"Classer"_s);
    EXPECT_EQ(L::triAide(false), u"Le classement revient quand tous les poids sont là"_s);

    using E = L::EtatDeListe;
    struct Case {
        const char* what;
        bool atDisk;
        std::optional<QString> failure;
        bool reading;
        std::size_t rows;
        E state;
    };
    const Case cases[] = {
        {"disk, even failing", true, u"x"_s, true, 0, E::disque},
        {"failure over reading", false, u"Permission refusée"_s, true, 0, E::echec},
        {"reading, nothing yet", false, std::nullopt, true, 0, E::lecture},
        {"rows while reading", false, std::nullopt, true, 3, E::rangees},
        {"rows", false, std::nullopt, false, 1, E::rangees},
        {"empty", false, std::nullopt, false, 0, E::vide},
    };
    // The disk level comes first, even with a failure. Then a failure beats a read in progress,
    // and rows already present are shown while the read goes on. The empty state is left for a
    // finished read that found nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(L::etatDeListe(c.atDisk, c.failure, c.reading, c.rows), c.state);
    }
    EXPECT_EQ(L::videTitre(u""_s), u"Ce dossier est vide"_s);
    EXPECT_EQ(L::videMessage(u""_s, u"app"_s), u"Rien à reprendre ici."_s);
    // The search text is quoted exactly as typed, with its leading spaces and the angle brackets
    // unescaped.
    EXPECT_EQ(L::videTitre(u"  <b>x"_s), u"Aucun résultat"_s);
    EXPECT_EQ(L::videMessage(u"  <b>x"_s, u"app"_s), u"Aucun élément de app ne porte «   <b>x »."_s);
    EXPECT_EQ(L::lectureDeListe(u"app"_s), u"On regarde ce qu'il y a dans app"_s);
}

}  // namespace
