// The review sheet's rules over hand-made categories and a scripted writability probe: rows and groups in order,
// preselection, locked rows, totals, buttons, texts, the pending record, the home written "~" at a path boundary,
// and a real read-only folder.

#include "Paths/HomeRelativePath.h"
#include "Storage/Views/V5StorageReview.h"
#include "StorageFixtures.h"
#include "HeldByFilePermissions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;

namespace {
using StorageFixtures::item;

// The home given to the reviews below. It is also a plain string prefix of "/home/alice", so a
// folder of that other account shows whether abbreviation stops at a path boundary.
const QString kHome = u"/home/al"_s;

// Folders listed as locked answer no; every other folder answers yes. Counts the questions per folder.
struct Probe {
    // Matched as whole strings against the folder the review asks about, which is the item's
    // parent. Listing "/usr/share/app" therefore locks "/usr/share/app/cache", while a deeper
    // folder would need its own entry.
    std::set<std::string> locked;
    // Shared, because a Probe travels by value: the test's copy, the helper's copy and the
    // callable held by the review all count into this one map, so a test can read the counts after
    // the calls.
    std::shared_ptr<std::map<std::string, int>> asked = std::make_shared<std::map<std::string, int>>();
    V5StorageReview::WritableProbe fn() const
    {
        // Both members are captured by value, so the callable stays valid after its Probe is gone,
        // as with the temporary in `Probe{}.fn()`. The captured pointer is const inside the lambda
        // but the map behind it is not, which lets the count grow.
        return [locked = locked, asked = asked](const std::string& folder) {
            ++(*asked)[folder];
            return !locked.count(folder);
        };
    }
};

// Builds a review from the parts a test cares about. The category size is fixed at 5'000'000
// whatever the items add up to, so a header can read "5 Mo" even with an empty list.
V5StorageReview review(K kind, std::vector<StorageItem> items, Probe probe = {},
                       std::vector<std::vector<StorageItem>> groups = {}, bool isScanning = false)
{
    return V5StorageReview({.kind = kind,
                            .items = std::move(items),
                            .groups = std::move(groups),
                            .isScanning = isScanning,
                            .categoryBytes = 5'000'000},
                           kHome, probe.fn());
}

// Reduces items to their paths in the order given. Comparing two such lists checks order as well
// as content.
std::vector<std::string> paths(const std::vector<StorageItem>& items)
{
    std::vector<std::string> out;
    for (const StorageItem& i : items) out.push_back(i.url.native());
    return out;
}

TEST(StorageReview, CachesAllWritableAreAllTicked)
{
    // b is the heaviest and comes first; a and c tie at 1'000'000 and keep the order they were
    // passed in. The three sizes add up to 5'000'000, the "5 Mo" of the texts below.
    V5StorageReview r =
        review(K::appCaches, {item("/home/al/.cache/a", 1'000'000), item("/home/al/.cache/b", 3'000'000),
                              item("/home/al/.cache/c", 1'000'000)});
    EXPECT_EQ(paths(r.rows()),
              (std::vector<std::string>{"/home/al/.cache/b", "/home/al/.cache/a", "/home/al/.cache/c"}));
    EXPECT_EQ(r.chosenCount(), 3);
    EXPECT_EQ(r.chosenBytes(), 5'000'000);
    EXPECT_EQ(r.choiceSummary(), u"3 sur 3 · 5 Mo"_s);
    // With the three rows already ticked there is nothing left for "select all" to add, so it is
    // off while "select none" is on.
    EXPECT_FALSE(r.selectAllEnabled());
    EXPECT_TRUE(r.selectNoneEnabled());
    EXPECT_TRUE(r.trashEnabled());
    EXPECT_EQ(r.trashLabel(), u"Mettre à la Corbeille… (3 · 5 Mo)"_s);
    EXPECT_EQ(r.headerLine(), u"3 éléments · 5 Mo · Rien n’est supprimé : le geste met à la Corbeille."_s);
    EXPECT_FALSE(r.isDestructive());
    // Nothing has been clicked yet: the inspected item starts as the first row, here the heaviest.
    EXPECT_EQ(r.inspected()->url, "/home/al/.cache/b");
    EXPECT_EQ(paths(r.chosenItems()), paths(r.rows()));
}

TEST(StorageReview, LargeFilesStartUntickedAndATickEnablesTheButton)
{
    // Large files are not preselected, unlike caches, so the user has to tick something before the
    // button works. Without a choice the label carries no count or size.
    V5StorageReview r =
        review(K::largeFiles, {item("/home/al/film.mkv", 7'000'000'000), item("/home/al/b.iso", 2'000'000'000)});
    EXPECT_EQ(r.chosenCount(), 0);
    EXPECT_FALSE(r.trashEnabled());
    EXPECT_EQ(r.trashLabel(), u"Mettre à la Corbeille…"_s);
    EXPECT_EQ(r.choiceSummary(), u"Aucun élément choisi"_s);
    EXPECT_TRUE(r.selectAllEnabled());
    EXPECT_FALSE(r.selectNoneEnabled());
    // Rows are sorted by size, so index 1 is the 2'000'000'000-byte image; hence "2,0 Go" in the
    // next texts.
    r.setTicked(r.rows()[1].id, true);
    EXPECT_TRUE(r.trashEnabled());
    EXPECT_EQ(r.choiceSummary(), u"1 sur 2 · 2,0 Go"_s);
    EXPECT_EQ(r.trashLabel(), u"Mettre à la Corbeille… (1 · 2,0 Go)"_s);
    r.setTicked(r.rows()[1].id, false);
    EXPECT_FALSE(r.trashEnabled());
    // An id that is no row is never ticked nor counted.
    r.setTicked(QUuid::createUuid(), true);
    // The raw selection is checked besides the count: an unknown id kept in the set could stay
    // hidden if the count looked at rows alone.
    EXPECT_TRUE(r.selection().empty());
    EXPECT_EQ(r.chosenCount(), 0);
}

TEST(StorageReview, LockedRowsHaveNoBoxAndStayOutOfEverySelection)
{
    Probe probe{.locked = {"/usr/share/app"}};
    // The locked item sits between two movable ones in size order too: 2'000'000, 1'000'000,
    // 500'000. Its parent folder is the one the probe refuses.
    V5StorageReview r = review(K::appCaches,
                               {item("/home/al/.cache/a", 1'000'000), item("/usr/share/app/cache", 2'000'000),
                                item("/home/al/.cache/b", 500'000)},
                               probe);
    EXPECT_EQ(paths(r.lockedRows()), std::vector<std::string>{"/usr/share/app/cache"});
    EXPECT_EQ(r.movableRows().size(), 2u);
    EXPECT_EQ(r.chosenCount(), 2) << "preselection leaves the locked row out";
    EXPECT_EQ(r.lockedText(), u"1 élément appartient au système ou à un autre compte — 2 Mo. Ils ne sont pas à vous : "
                              u"Orvanel ne les déplace pas, ils restent visibles, sans case."_s);
    // Clearing first makes the next count the work of selectAll and not a leftover of the
    // preselection.
    r.selectNone();
    r.selectAll();
    EXPECT_EQ(r.chosenCount(), 2);
    // A direct tick on a locked row must be ignored, since a tick could otherwise carry the row
    // into the items to be moved.
    r.setTicked(r.lockedRows()[0].id, true);
    EXPECT_EQ(r.chosenCount(), 2);
    for (const StorageItem& chosen : r.chosenItems()) EXPECT_NE(chosen.url, "/usr/share/app/cache");
    // Each folder is asked once per evaluation.
    probe.asked->clear();
    (void)r.split();
    // Rows a and b share this folder, yet it is asked about once: answers are reused within one
    // split. The counts were cleared just before because building the review and the calls above
    // had already asked.
    EXPECT_EQ(probe.asked->at("/home/al/.cache"), 1);
    EXPECT_EQ(probe.asked->at("/usr/share/app"), 1);
    // The plural form, taken from the static text builder with a count and a size, so no review is
    // needed. One item gives "appartient", three give "appartiennent".
    EXPECT_EQ(V5StorageReview::lockedNote(3, 4'000'000),
              u"3 éléments appartiennent au système ou à un autre compte — 4 Mo. Ils ne sont pas à vous : Orvanel ne "
              u"les déplace pas, ils restent visibles, sans case."_s);
}

TEST(StorageReview, OnlyLockedRowsLeaveEveryButtonOff)
{
    // Both items have /sys/x as parent, so no movable row remains. Preselection for caches then
    // ticks nothing, and "select all" has nothing to offer.
    V5StorageReview r = review(K::appCaches, {item("/sys/x/a", 1), item("/sys/x/b", 2)}, Probe{.locked = {"/sys/x"}});
    EXPECT_FALSE(r.selectAllEnabled());
    EXPECT_FALSE(r.trashEnabled());
    EXPECT_EQ(r.chosenCount(), 0);
}

TEST(StorageReview, DefinitiveKindsSayItAndAreDestructive)
{
    // These two kinds bypass the Trash, so the warning, the destructive flag and the verb of the
    // button have to change together.
    for (K kind : {K::trash, K::dockerImages}) {
        V5StorageReview r = review(kind, {item("/home/al/.local/share/Trash/files/x", 1'000)});
        EXPECT_TRUE(r.isDestructive());
        EXPECT_EQ(r.safetySentence(), u"⚠ Ce geste ne passe pas par la Corbeille — il est définitif."_s);
        // Compares the beginning alone, so the check does not depend on the count and size that
        // may follow.
        EXPECT_TRUE(r.trashLabel().startsWith(u"Supprimer définitivement…"_s));
    }
    const V5StorageReview images = review(K::dockerImages, {});
    EXPECT_EQ(images.emptyTitle(), u"Les images vivent dans Docker"_s);
    // With no items the header drops its count and starts at the size, which comes from the
    // category figure and not from a sum of rows.
    EXPECT_EQ(images.headerLine(), u"5 Mo · ⚠ Ce geste ne passe pas par la Corbeille — il est définitif."_s);
}

TEST(StorageReview, ContainerImagesAreTickableUnlessAContainerUsesThem)
{
    // Makes an item whose url holds an image reference instead of a file path. The `inUse` flag,
    // not folder permissions, decides whether the row is locked.
    const auto image = [](const char* reference, std::int64_t bytes, bool inUse) {
        return StorageItem{.url = reference,
                           .sizeBytes = bytes,
                           .containerImage = StorageContainerImage{.id = std::string("sha256:") + reference,
                                                                   .reference = QString::fromUtf8(reference),
                                                                   .inUse = inUse}};
    };
    Probe probe;
    V5StorageReview r = review(K::dockerImages,
                               {image("nginx:latest", 3'000'000, true), image("redis:7", 2'000'000, false),
                                image("ghcr.io/exemple/api:1.4", 1'000'000, false)},
                               probe);
    // The heaviest image is the one in use. It leaves the movable rows although no folder refused
    // it, and the other two stay in size order.
    EXPECT_EQ(paths(r.lockedRows()), std::vector<std::string>{"nginx:latest"});
    EXPECT_EQ(paths(r.movableRows()), (std::vector<std::string>{"redis:7", "ghcr.io/exemple/api:1.4"}));
    EXPECT_EQ(r.chosenCount(), 2);  // re-creatable: preselected
    EXPECT_TRUE(probe.asked->empty()) << "an image is no file: no folder is asked about";
    // An image in use gets its own explanation: the container holds it, so the wording about the
    // system or another account would not fit.
    EXPECT_EQ(r.lockedText(), u"1 image sert à un conteneur — 3 Mo. L’outil de conteneurs les garde tant que ce "
                              u"conteneur existe : elles restent visibles, sans case."_s);
}

TEST(StorageReview, EmptyWhileScanningAndNot)
{
    const V5StorageReview scanning = review(K::downloads, {}, {}, {}, true);
    EXPECT_TRUE(scanning.rows().empty());
    EXPECT_EQ(scanning.loadingText(), u"Relevé du contenu de Téléchargements"_s);
    // While scanning with nothing listed there is no count at all, rather than a zero, and no item
    // to inspect.
    EXPECT_FALSE(scanning.countLabel());
    EXPECT_FALSE(scanning.inspected());
    // The same empty list without a scan running: the empty title and message take the place of
    // the loading text.
    const V5StorageReview idle = review(K::downloads, {});
    EXPECT_EQ(idle.emptyTitle(), u"Aucun élément listé"_s);
    EXPECT_TRUE(idle.emptyMessage().startsWith(u"Le relevé n’a trouvé aucun élément de premier niveau"_s));
}

// Builds duplicate groups of three equal files, the first being the copy to keep, so each group
// adds two spare copies.
std::vector<std::vector<StorageItem>> groups(int count)
{
    std::vector<std::vector<StorageItem>> out;
    for (int g = 0; g < count; ++g) {
        const std::string base = "/home/al/d" + std::to_string(g) + "/";
        // For a count of 250 the sizes run from 250'000 down to 1'000. The groups beyond the
        // listing limit are therefore the last and lightest ones.
        const std::int64_t size = 1'000 * (count - g);  // already heaviest first
        out.push_back({item(base + "keep", size), item(base + "copy1", size), item(base + "copy2", size)});
    }
    return out;
}

struct GroupCase {
    int count;
    // How many groups are listed; the count label still covers the hidden ones.
    std::size_t shown;
    // Null means that no note is expected.
    const char16_t* note;
    const char16_t* countLabel;
};

// Three points around the limit of 200: well above it (250 − 200 = 50 hidden), one above it for
// the singular wording, and exactly on it, where the note must be absent. Spare copies are twice
// the groups, so 250 gives 500.
const GroupCase kGroupCases[] = {
    {250, 200, u"50 groupes plus légers ne sont pas listés ici. Relancez la recherche après avoir traité ceux-ci.",
     u"250 groupes · 500 copies en trop"},
    {201, 200, u"1 groupe plus léger n’est pas listé ici. Relancez la recherche après avoir traité ceux-ci.",
     u"201 groupes · 402 copies en trop"},
    {200, 200, nullptr, u"200 groupes · 400 copies en trop"},
};

class StorageReviewGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(StorageReviewGroups, AtMost200ListedAndAllCounted)
{
    const GroupCase& c = GetParam();
    const V5StorageReview r = review(K::duplicates, {}, {}, groups(c.count));
    EXPECT_EQ(r.shownGroups().size(), c.shown);
    // With 200 groups shown this is 400 rows: two spare copies from each listed group. Hidden
    // groups add no rows either.
    EXPECT_EQ(r.rows().size(), 2 * c.shown) << "the kept copies are no rows";
    if (c.note)
        EXPECT_EQ(r.hiddenGroupsNote(), QString::fromUtf16(c.note));
    else
        EXPECT_FALSE(r.hiddenGroupsNote());
    EXPECT_EQ(r.countLabel(), QString::fromUtf16(c.countLabel));
}

// The count becomes the test's name suffix, so the counts in the table have to stay distinct.
INSTANTIATE_TEST_SUITE_P(Counts, StorageReviewGroups, testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::to_string(info.param.count); });

TEST(StorageReview, KeptCopyNeverPassedAndInspectorOnTheHeaviestGroup)
{
    // Groups are ranked by what can be recovered, size times the copies beyond the first: a gives
    // 10, b gives 2 × 50 = 100, c gives 100. So b precedes c although c's files are larger.
    std::vector<std::vector<StorageItem>> g{
        {item("/home/al/a/keep", 10), item("/home/al/a/copy", 10)},
        {item("/home/al/b/keep", 50), item("/home/al/b/copy1", 50), item("/home/al/b/copy2", 50)},
        {item("/home/al/c/keep", 100), item("/home/al/c/copy", 100)},  // equal to b: keeps its order after b
    };
    V5StorageReview r = review(K::duplicates, {}, {}, g);
    EXPECT_EQ(paths(r.rows()),
              (std::vector<std::string>{"/home/al/b/copy1", "/home/al/b/copy2", "/home/al/c/copy", "/home/al/a/copy"}));
    EXPECT_EQ(r.inspected()->url, "/home/al/b/copy1");
    EXPECT_EQ(r.chosenCount(), 0) << "duplicates are not preselected";
    r.selectAll();
    // `rfind("copy", 0)` looks at position 0 alone, so a result of 0 means the name starts with
    // "copy". No "keep" file may be among the chosen items, even after "select all".
    for (const StorageItem& chosen : r.chosenItems()) EXPECT_EQ(chosen.url.filename().native().rfind("copy", 0), 0u);
    EXPECT_EQ(r.chosenItems().size(), 4u);
    // The sheet receives the chosen items as what to remove. If the kept copy could be ticked, the
    // last copy of a file could go with the others.
    r.setTicked(g[1][0].id, true);  // the kept copy: no row, never ticked
    EXPECT_EQ(r.chosenItems().size(), 4u);
    EXPECT_EQ(r.askQuestion(), u"Comment Orvanel décide que deux fichiers sont des doublons, et lequel garde-t-il ?"_s);
    // Three copies of 50 bytes: the first stays, so 2 × 50 = 100 bytes can be recovered.
    EXPECT_EQ(V5StorageReview::groupLine(g[1]), u"3 copies du même fichier · 100 o à récupérer"_s);
    // The index counts from 0, the title from 1.
    EXPECT_EQ(V5StorageReview::groupTitle(0), u"Groupe 1"_s);
    EXPECT_EQ(
        *r.groupsNote(),
        u"Dans chaque groupe, Orvanel garde la première copie — elle n’a pas de case — et propose les suivantes."_s);
}

TEST(StorageReview, TiesKeepTheirOrder)
{
    // The 9 moves to the front and the three items of size 5 stay in input order 1, 3, 4. This
    // needs a stable sort.
    const V5StorageReview r =
        review(K::largeFiles, {item("/a/1", 5), item("/a/2", 9), item("/a/3", 5), item("/a/4", 5)});
    EXPECT_EQ(paths(r.rows()), (std::vector<std::string>{"/a/2", "/a/1", "/a/3", "/a/4"}));
}

TEST(StorageReview, AChangedItemCountRebuildsKeepingTicksAndTheInspectedRow)
{
    std::vector<StorageItem> items{item("/home/al/.cache/a", 10), item("/home/al/.cache/b", 20)};
    V5StorageReview r = review(K::appCaches, items);
    EXPECT_EQ(r.chosenCount(), 2);
    // Leaves b ticked and a both unticked and inspected, so the rebuild has three separate pieces
    // of user state to preserve.
    r.setTicked(items[0].id, false);
    r.inspect(items[0].id);
    std::vector<StorageItem> more = items;
    more.push_back(item("/home/al/.cache/c", 30));
    // Three items instead of two trigger the rebuild. The new c is not ticked, even though caches
    // are preselected when a review is first built: an update must not undo the user's choices.
    r.update(more, {}, false, 60);
    EXPECT_EQ(r.rows().size(), 3u);
    EXPECT_EQ(r.chosenCount(), 1) << "no new preselection; b stays ticked";
    EXPECT_TRUE(r.selection().count(items[1].id));
    // c is now the heaviest and the first row, but the inspector stays on the item the user had
    // picked.
    EXPECT_EQ(r.inspected()->url, "/home/al/.cache/a");
    // Same count, other content: no rebuild.
    std::vector<StorageItem> swapped{item("/x/1", 1), item("/x/2", 2), item("/x/3", 3)};
    // Three items replace three items, so the rows stay as they were and c, with size 30, remains
    // first. A change of count is what makes the review take new content.
    r.update(swapped, {}, false, 6);
    EXPECT_EQ(r.rows()[0].url, "/home/al/.cache/c");
}

TEST(StorageReview, QuestionsAndFolderTexts)
{
    const V5StorageReview r = review(K::downloads, {item("/home/al/Téléchargements/x.zip", 1)});
    EXPECT_EQ(r.askQuestion(),
              u"À quoi servent les fichiers de « Téléchargements » et que se passe-t-il si je les supprime ?"_s);
    // A title given by the caller replaces the category's own name in the question.
    V5StorageReview titled({.kind = K::downloads, .title = u"Mes fichiers"_s, .items = {}}, kHome, Probe{}.fn());
    EXPECT_EQ(titled.askQuestion(),
              u"À quoi servent les fichiers de « Mes fichiers » et que se passe-t-il si je les supprime ?"_s);
    EXPECT_EQ(r.folderText(item("/home/al/.cache/thumbnails/x.png", 1)), u"~/.cache/thumbnails"_s);
    // "/home/alice" begins with the characters of the home but is another folder, so it is written
    // in full.
    EXPECT_EQ(r.folderText(item("/home/alice/x", 1)), u"/home/alice"_s);
    EXPECT_EQ(r.folderText(item("/var/log/syslog", 1)), u"/var/log"_s);
    // The folder of this item is the home itself, shown as a bare "~".
    EXPECT_EQ(r.folderText(item("/home/al/x", 1)), u"~"_s);
    EXPECT_EQ(V5StorageReview::rowAccessibleName(item("/home/al/film.mkv", 7'000'000'000)), u"film.mkv, 7,0 Go"_s);
}

TEST(StorageReview, HomeIsAbbreviatedOnlyAtAPathBoundary)
{
    // Each entry holds path, home and expected text. A trailing slash on the home changes nothing.
    // An empty home or "/" abbreviates nothing; with "/" as a prefix, every absolute path would
    // otherwise turn into a "~" path.
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {u"/home/al/x"_s, u"/home/al"_s, u"~/x"_s},
        {u"/home/alice/x"_s, u"/home/al"_s, u"/home/alice/x"_s},
        {u"/home/al"_s, u"/home/al"_s, u"~"_s},
        {u"/home/al/x"_s, u"/home/al/"_s, u"~/x"_s},
        {u"/home/alx"_s, u"/home/al"_s, u"/home/alx"_s},
        {u"/etc/x"_s, u""_s, u"/etc/x"_s},
        {u"/etc/x"_s, u"/"_s, u"/etc/x"_s}};
    for (const auto& [path, home, expected] : cases)
        EXPECT_EQ(homeRelativePath(path, home), expected) << path.toStdString() << " in " << home.toStdString();
}

TEST(StorageReview, FileKindLabels)
{
    const std::map<StorageFileKind, QString> labels{{StorageFileKind::image, u"Image"_s},
                                                    {StorageFileKind::video, u"Vidéo"_s},
                                                    {StorageFileKind::audio, u"Fichier audio"_s},
                                                    {StorageFileKind::document, u"Document"_s},
                                                    {StorageFileKind::archive, u"Archive"_s},
                                                    {StorageFileKind::code, u"Fichier de code"_s},
                                                    {StorageFileKind::application, u"Application"_s},
                                                    {StorageFileKind::data, u"Fichier"_s},
                                                    {StorageFileKind::folder, u"Dossier"_s}};
    // Walks the full list of kinds and not the map: a kind added without an entry here makes `at`
    // throw, which fails the test.
    for (StorageFileKind kind : StorageFileKinds::allCases)
        EXPECT_EQ(V5StorageReview::fileKindLabel(kind), labels.at(kind));
}

TEST(StorageReview, PendingTrashId)
{
    // The id is made of the kind, the number of items and the first item's id; with no items the
    // last part is empty.
    EXPECT_EQ((V5StoragePendingTrash{.kind = K::downloads}).id(), u"downloads|0|"_s);
    StorageItem a = item("/a", 1);
    // A fixed id makes the expected text exact. The id of the second item does not appear in it,
    // just its place in the count.
    a.id = QUuid::fromString(u"{0f1e2d3c-4b5a-6978-8a9b-acbdcedf0011}"_s);
    EXPECT_EQ((V5StoragePendingTrash{.kind = K::trash, .items = {a, item("/b", 2)}}).id(),
              u"trash|2|0f1e2d3c-4b5a-6978-8a9b-acbdcedf0011"_s);
}

TEST(StorageReview, ARealReadOnlyFolderLocksItsRows)
{
    // Permission bits do not hold back root, so what follows means something only for a user whom
    // mode 0555 really stops from writing.
    RUN_HELD_BY_FILE_PERMISSIONS();
    QTemporaryDir dir;
    const std::filesystem::path base = dir.path().toStdString();
    std::filesystem::create_directories(base / "open");
    std::filesystem::create_directories(base / "shut");
    ::chmod((base / "shut").c_str(), 0555);
    // No probe is passed, so the review uses its default and asks the real file system. The items
    // a and b are never created: the folders' permissions alone decide.
    const V5StorageReview r(
        {.kind = K::appCaches,
         .items = {item((base / "open" / "a").native(), 5), item((base / "shut" / "b").native(), 9)}},
        kHome);
    EXPECT_EQ(paths(r.lockedRows()), std::vector<std::string>{(base / "shut" / "b").native()});
    EXPECT_EQ(r.chosenCount(), 1);
    ::chmod((base / "shut").c_str(), 0755);
}

}  // namespace
