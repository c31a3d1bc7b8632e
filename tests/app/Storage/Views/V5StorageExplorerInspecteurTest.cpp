// The level inspector's rules: the recoverable entries and their list, the texts of its two cases, the folder the
// file manager shows, the header's tint and the large preview's height.

#include "V5StorageExplorerInspecteur.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace I = V5ExplorerInspecteur;

namespace {

// Builds a row that counts as recoverable, with only its name, path, size and safety set. The
// tests below switch one further field each to push a row out of the recoverable set.
V5BrowseNode safe(const QString& name, std::int64_t bytes)
{
    return V5BrowseNode{.name = name, .path = u"/h/"_s + name, .bytes = bytes, .safety = V5StorageSafety::safe};
}

QStringList names(const std::vector<V5BrowseNode>& nodes)
{
    QStringList out;
    for (const V5BrowseNode& n : nodes) out << n.name;
    return out;
}

TEST(ExplorerInspecteur, RecoverableEntriesAreSafeMovableAndMeasured)
{
    V5BrowseNode locked = safe(u"verrou"_s, 900);
    locked.locked = true;
    V5BrowseNode unmeasured = safe(u"attente"_s, 800);
    unmeasured.measured = false;
    V5BrowseNode review = safe(u"examen"_s, 700);
    review.safety = V5StorageSafety::review;
    // Each of the three rows to be left out is heavier than the rows that stay. If one slipped
    // through, it would change the total, 10 + 30 + 10 + 10 = 60, and take the first place among
    // the heaviest.
    const std::vector<V5BrowseNode> rows{safe(u"a"_s, 10), locked,           unmeasured,      review,
                                         safe(u"b"_s, 30), safe(u"c"_s, 10), safe(u"d"_s, 10)};
    const I::Recuperables r = I::recuperables(rows);
    // The elements stay in row order; sorting by size is left to plusLourds, which also cuts the
    // list to three.
    EXPECT_EQ(names(r.elements), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(r.total, 60);
    // Equal sizes keep the rows' order.
    EXPECT_EQ(names(I::plusLourds(r)), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
}

TEST(ExplorerInspecteur, TheOthersBeyondThree)
{
    // etAutres takes the full number of entries, not the remainder. Three are already listed by
    // name, so 4 gives "et 1 autre" and 5 gives the plural.
    const struct {
        std::size_t count;
        std::optional<QString> text;
    } cases[] = {{0, std::nullopt}, {3, std::nullopt}, {4, u"et 1 autre"_s}, {5, u"et 2 autres"_s}};
    for (const auto& c : cases) EXPECT_EQ(I::etAutres(c.count), c.text) << c.count;
}

TEST(ExplorerInspecteur, TheLevelsTwoCases)
{
    const I::Recuperables none;
    I::Recuperables zero;
    zero.elements = {safe(u"vide"_s, 0)};
    I::Recuperables some;
    some.elements = {safe(u"a"_s, 1'500'000'000), safe(u"b"_s, 900'000'000)};
    some.total = 2'400'000'000;

    const I::Niveau disk = I::niveau(true, false, none);
    EXPECT_FALSE(disk.aFaire);
    EXPECT_EQ(disk.enTete, u"Par où commencer"_s);
    EXPECT_EQ(disk.titre, u"Ouvrez une famille"_s);
    EXPECT_TRUE(disk.explication.startsWith(u"Chaque famille se déplie. Orvanel dit, pour chaque élément, s’il"_s));
    EXPECT_FALSE(disk.boutonDossier);
    EXPECT_TRUE(disk.bouton.isEmpty());

    // Recoverable entries of 0 bytes count as none.
    const I::Niveau empty = I::niveau(false, true, zero);
    EXPECT_FALSE(empty.aFaire);
    EXPECT_EQ(empty.titre, u"Choisissez une ligne"_s);
    EXPECT_EQ(empty.explication, u"Orvanel dit, pour chaque ligne, s’il se reprend tout seul, s’il faut le garder, ou "
                                 u"ce qu’il faut aller y regarder."_s);
    EXPECT_TRUE(empty.boutonDossier);

    // Something is recoverable here, so the title carries the total and the button counts the
    // elements. The second flag alone decides between ticking entries, as here, and opening the
    // clean-up, as in the next case.
    const I::Niveau family = I::niveau(false, false, some);
    EXPECT_TRUE(family.aFaire);
    EXPECT_EQ(family.enTete, u"À faire ici"_s);
    EXPECT_EQ(family.titre, u"2,4 Go se reprennent tout seuls"_s);
    EXPECT_EQ(family.bouton, u"Cocher les 2 éléments récupérables"_s);
    EXPECT_FALSE(family.menage);
    EXPECT_FALSE(family.boutonDossier);
    const I::Niveau folder = I::niveau(false, true, some);
    EXPECT_EQ(folder.bouton, u"Faire le ménage…"_s);
    EXPECT_TRUE(folder.menage);
}

TEST(ExplorerInspecteur, TheFolderTheFileManagerShows)
{
    // Covers three kinds of family: one with a part on disk, one whose list is empty, and, with
    // "apps" below, one absent from the map.
    const std::map<std::string, std::vector<StorageFamilyPart>> parts{
        {"docs", {StorageFamilyPart{.name = "Documents", .bytes = 5, .path = "/h/Documents", .isDirectory = true}}},
        {"media", {}}};
    const std::vector<V5BrowseNode> trail{V5BrowseNode{.name = u"x"_s, .path = u"/h/Documents/x"_s}};
    // The trail wins over the family's own folder. Without a trail the family's part is used, and
    // when that yields nothing the home folder is the fallback.
    EXPECT_EQ(I::cheminAOuvrir(trail, "docs", parts, u"/h"_s), u"/h/Documents/x"_s);
    EXPECT_EQ(I::cheminAOuvrir({}, "docs", parts, u"/h"_s), u"/h/Documents"_s);
    EXPECT_EQ(I::cheminAOuvrir({}, "media", parts, u"/h"_s), u"/h"_s);
    EXPECT_EQ(I::cheminAOuvrir({}, "apps", parts, u"/h"_s), u"/h"_s);
    EXPECT_EQ(I::cheminAOuvrir({}, std::nullopt, parts, u"/h"_s), u"/h"_s);
}

TEST(ExplorerInspecteur, PreviewHeightAndTheKeptContentHeight)
{
    // For a 600 card with 100 of content, 312 is what remains after a further 188. With 400 of
    // content only 12 would remain, so the floor of 220 applies; at 1200 the result stops at 460
    // instead of 912. A content height of zero or less also gives 220, not the large space the
    // subtraction would suggest.
    const struct {
        double card, content, expected;
    } cases[] = {{600, 100, 312}, {600, 400, 220}, {1200, 100, 460}, {600, 0, 220}, {600, -5, 220}};
    for (const auto& c : cases) EXPECT_EQ(I::placeLibre(c.card, c.content), c.expected) << c.card << " " << c.content;
    // The first argument is the height kept so far, the second the new measurement. A measurement
    // of zero or less leaves the kept height alone, while a positive one replaces it even when
    // smaller.
    EXPECT_EQ(I::hauteurRetenue(0, 120), 120);
    EXPECT_EQ(I::hauteurRetenue(120, 0), 120);
    EXPECT_EQ(I::hauteurRetenue(120, -3), 120);
    EXPECT_EQ(I::hauteurRetenue(120, 80), 80);
}

TEST(ExplorerInspecteur, HeaderTintReadsOnBothSurfaces)
{
    const V5DynColor ink = I::teinte(std::nullopt);
    EXPECT_EQ(ink, V5Color::dyn(0x5E636C, 0xB0B5BF));
    const V5DynColor tint = I::teinte(I::kAFaireTone);
    const auto ratio = [](std::uint32_t a, std::uint32_t b) {
        return V5Color::contrastRatio(V5Color::relativeLuminance(a), V5Color::relativeLuminance(b));
    };
    // 4.5 is the WCAG AA minimum contrast for normal text. Each shade is held against the surface
    // of its own theme, so changing either the tint or a surface colour can fail here.
    EXPECT_GE(ratio(tint.light, V5Color::kSurfaceLight), 4.5);
    EXPECT_GE(ratio(tint.dark, V5Color::kSurfaceDark), 4.5);
}

}  // namespace
