#include "V5StorageBrowse.h"
#include "V5StorageExplorerLecture.h"

#include "V5StorageContentRules.h"
#include "HeldByFilePermissions.h"

#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
namespace B = V5StorageBrowse;
using S = V5StorageSafety;

// Names compare the way a French user's desktop compares them.
class StorageBrowse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A default-constructed QLocale is the current default, so it has to be saved before
        // setDefault() replaces it. The default is shared by the whole process: without TearDown()
        // putting it back, later tests would run in French.
        m_saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// Builds an item from the few values the tests vary; without a date it counts as undated. Owner
// and trash date keep StorageItem's own defaults, so a test that needs them sets them on the
// result.
StorageItem item(std::string path, std::int64_t bytes, bool isDirectory = false, bool measured = true,
                 std::optional<Date> modified = std::nullopt)
{
    StorageItem i;
    i.url = std::move(path);
    i.sizeBytes = bytes;
    i.isDirectory = isDirectory;
    i.isMeasured = measured;
    i.modifiedDate = modified;
    return i;
}

std::vector<V5BrowseNode> listed(const std::vector<StorageItem>& items)
{
    // Every parent is declared writable, so the made-up paths need not exist and no node is locked
    // for its folder's sake. Tests about locks call B::nodes() themselves.
    return B::nodes(items, [](const QString&) { return true; });
}

// Reduces nodes to their names, so that one comparison checks both which entries remain and their
// order, and a failure prints the two lists.
QStringList names(const std::vector<V5BrowseNode>& nodes)
{
    QStringList list;
    for (const V5BrowseNode& n : nodes) list << n.name;
    return list;
}

TEST_F(StorageBrowse, TableHoldsEveryKnownNameWithItsGradeAndSentence)
{
    // The exact count makes an entry added or dropped by accident show up; a deliberate change to
    // the table has to change this number too.
    EXPECT_EQ(B::table().size(), 70);
    for (auto it = B::table().cbegin(); it != B::table().cend(); ++it) {
        // Names are lower-cased before the lookup, so a key holding a capital could not be found:
        // "Homebrew" is looked up as "homebrew".
        EXPECT_EQ(it.key(), it.key().toLower());
        EXPECT_FALSE(it->raison.isEmpty());
    }
    struct Case {
        const char* name;
        S safety;
        const char* raison;
    };
    const Case cases[] = {
        {"node_modules", S::safe, "npm install le réinstalle à l’identique"},
        {".cache", S::safe, "L’application qui l’a écrit le réécrira"},
        {"out", S::safe, "Reconstruit par votre outil de compilation"},
        {".astro", S::safe, "Reconstruit par votre outil de développement web"},
        {".npm", S::safe, "Le cache de npm — il se remplit tout seul au prochain install"},
        {".sbt", S::safe, "Un cache de paquets — retéléchargé au premier besoin"},
        {"Homebrew", S::safe, "Le cache de Homebrew, vidable sans conséquence"},
        {".cargo", S::review, "Les chaînes d’outils Rust — retéléchargeables, mais c’est long"},
        {".colima", S::review, "Le disque de la machine virtuelle Linux — le recréer repart de zéro"},
        {".flutter", S::review, "Un SDK mobile — retéléchargeable, plusieurs gigaoctets"},
        {"Group Containers", S::delicate, "Le bac à sable des applications : un retrait isolé les déroute"},
        {"Application Support", S::delicate, "Les données de travail des applications installées"},
        {".git", S::delicate, "L’historique du dépôt : le retirer perd ce qui n’est pas poussé"},
        {".config", S::delicate, "Des clés et des réglages de connexion — les perdre coupe vos accès"},
        {".copilot", S::delicate, "L’historique et les projets d’un assistant de code — pas un cache"},
        {"MobileSync", S::delicate, "Des sauvegardes d’appareil — souvent les seules copies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const auto known = B::table().value(name.toLower());
        EXPECT_EQ(known.safety, c.safety);
        EXPECT_EQ(known.raison, QString::fromUtf8(c.raison));
        // The same sentence must come out of reason() from the name as written, capitals included,
        // which the direct table lookup above does not cover.
        EXPECT_EQ(B::reason(name, true), QString::fromUtf8(c.raison));
    }
    EXPECT_EQ(B::bundleExtensions().size(), 11);
}

TEST_F(StorageBrowse, GradeReasonAndPackageOfAName)
{
    const QString package =
        u"Dossier d’application : un seul objet pour son application, un retrait partiel le casse"_s;
    const QString modules = u"npm install le réinstalle à l’identique"_s;
    const QString photos = u"La photothèque : à gérer depuis Photos, jamais à la main"_s;
    // An empty reason stands for a name nothing is known about; such a name is graded review, not
    // safe.
    struct Case {
        const char* name;
        bool isDirectory;
        S safety;
        std::optional<QString> reason;
        bool bundle;
    };
    // Matching takes the whole name, so "node_modules.old" and "my-node_modules" get nothing from
    // "node_modules". A package needs to be a directory and to have a name before its extension:
    // "notes.app" as a file and "app" or ".app" as folders are not packages. For the photo library
    // the package sentence replaces the table's sentence when it is a directory, while the
    // delicate grade stays in both cases.
    const Case cases[] = {
        {"NODE_MODULES", true, S::safe, modules, false},
        {"node_modules.old", true, S::review, std::nullopt, false},
        {"my-node_modules", true, S::review, std::nullopt, false},
        {"Logs", false, S::safe, u"Des journaux — l’application les réécrit"_s, false},
        {"Photos Library.photoslibrary", true, S::delicate, package, true},
        {"Photos Library.photoslibrary", false, S::delicate, photos, false},
        {"Xcode.app", true, S::review, package, true},
        {"notes.app", false, S::review, std::nullopt, false},
        {"app", true, S::review, std::nullopt, false},
        {".app", true, S::review, std::nullopt, false},  // a hidden folder, not a package
        {"Notes.RTFD", true, S::review, package, true},
        // The Kelvin sign lower-cases to "k"; an accented letter never matches an unaccented name.
        {"\u212Aeychains", true, S::delicate, u"Vos trousseaux — mots de passe et certificats"_s, false},
        {"Cachés", true, S::review, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last path component varies, so grade and package come from the name and the
        // directory flag, not from the location.
        const std::vector<V5BrowseNode> nodes = listed({item("/home/al/" + std::string(c.name), 10, c.isDirectory)});
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0].name, QString::fromUtf8(c.name));
        EXPECT_EQ(nodes[0].safety, c.safety);
        EXPECT_EQ(nodes[0].bundle, c.bundle);
        EXPECT_EQ(B::reason(QString::fromUtf8(c.name), c.isDirectory), c.reason);
    }
}

TEST_F(StorageBrowse, NodesCopyTheListingInItsOrder)
{
    EXPECT_TRUE(listed({}).empty());
    EXPECT_TRUE(B::arrange({}, u"x"_s, V5BrowseSort::size, Date(0)).empty());

    // The sizes 700, 0 and 3 are in neither ascending nor descending order, so any sorting by size
    // inside nodes() would show. The last path has the root as its parent.
    const std::vector<V5BrowseNode> nodes = listed(
        {item("/home/al/b.iso", 700, false, true, Date(50)), item("/home/al/Projets", 0, true, false), item("/a", 3)});
    // The whole node is compared, so fields not named here, such as the lock and the trash date,
    // must also keep their defaults.
    const V5BrowseNode first{.name = u"b.iso"_s,
                             .path = u"/home/al/b.iso"_s,
                             .bytes = 700,
                             .isDirectory = false,
                             .modified = Date(50),
                             .safety = S::review,
                             .measured = true,
                             .locked = false,
                             .bundle = false};
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0], first);
    EXPECT_EQ(nodes[1].name, u"Projets"_s);
    EXPECT_TRUE(nodes[1].isDirectory);
    EXPECT_FALSE(nodes[1].measured);
    EXPECT_FALSE(nodes[1].modified);
    EXPECT_EQ(nodes[2].name, u"a"_s);

    // Equality has to see the date: a missing one differs from Date(50), and so does Date(51). Two
    // undated nodes are equal.
    V5BrowseNode undated = first;
    undated.modified.reset();
    V5BrowseNode otherDate = first;
    otherDate.modified = Date(51);
    EXPECT_NE(first, undated);
    EXPECT_NE(first, otherDate);
    EXPECT_EQ(undated, V5BrowseNode(undated));
}

// Paths and names read as the general UTF-8 decoder reads them, whatever the bytes: accents, four-byte
// characters, malformed and overlong sequences, surrogates encoded as bytes, a parent that changes between entries.
TEST_F(StorageBrowse, NodesDecodePathsAndNamesAsTheGeneralDecoderDoes)
{
    // The first, second and last paths share a folder, but others come in between, so text decoded
    // for one parent must not be reused for the next. "sans-dossier" has no slash at all, and
    // "/racine" sits directly under the root.
    const std::string paths[] = {
        "/home/al/Téléchargements/Élan-Œuvre.bin",
        "/home/al/Téléchargements/été",
        "/home/al/Musique/\xF0\x9F\x8E\xB5 titre.mp3",
        "/home/al/Musique/cass\xE9.txt",  // Latin-1, not UTF-8
        "/home/al/Musique/coup\xC3",      // cut in the middle of a character
        "/home/al/\xC3/nom",              // the same in a folder's name
        "/home/al/over\xE0\x80\xAFlong",  // an overlong slash stays no slash
        "/home/al/surrogate\xED\xA0\x80",
        "/racine",
        "sans-dossier",
        "/home/al/Téléchargements/dernier",
    };
    std::vector<StorageItem> items;
    for (const std::string& path : paths) items.push_back(item(path, 1));
    const std::vector<V5BrowseNode> nodes = listed(items);
    ASSERT_EQ(nodes.size(), std::size(paths));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        // The reference is Qt's own decoding of the full path, and the name is cut from that
        // result. For "sans-dossier" lastIndexOf() gives -1, so mid(0) returns the whole text.
        const QString path = QString::fromStdString(paths[i]);
        EXPECT_EQ(nodes[i].path, path);
        EXPECT_EQ(nodes[i].name, path.mid(path.lastIndexOf(u'/') + 1));
        // utf16() promises a terminating zero, so reading the unit at index size() is allowed. The
        // check matters for the name, whose text may be part of a longer string.
        EXPECT_EQ(nodes[i].path.utf16()[nodes[i].path.size()], u'\0');
        EXPECT_EQ(nodes[i].name.utf16()[nodes[i].name.size()], u'\0');
    }
}

// The nodes of a level share their text: a node kept after the others are gone still reads its own, and one that
// is written to changes no other.
TEST_F(StorageBrowse, NodesOutliveTheirLevelAndChangeAlone)
{
    // Declared outside the block so that it outlives the vector and every other node of the level.
    V5BrowseNode kept;
    {
        std::vector<V5BrowseNode> nodes = listed({item("/home/al/a.txt", 1), item("/home/al/b.txt", 2)});
        // The two writes differ on purpose: append() makes the text longer, while the indexed
        // write changes a character in place. Either would show in nodes[1] if the shared text
        // were not detached first.
        nodes[0].name.append(u"-copie"_s);
        nodes[0].path[0] = u'X';
        EXPECT_EQ(nodes[0].name, u"a.txt-copie"_s);
        EXPECT_EQ(nodes[0].path, u"Xhome/al/a.txt"_s);
        EXPECT_EQ(nodes[1].path, u"/home/al/b.txt"_s);
        EXPECT_EQ(nodes[1].name, u"b.txt"_s);
        kept = nodes[1];
    }
    EXPECT_EQ(kept.path, u"/home/al/b.txt"_s);
    EXPECT_EQ(kept.name, u"b.txt"_s);
    // Writing to the survivor tests detaching once more, now that the rest of the level is gone;
    // its path must not change with its name.
    kept.name += u".bak"_s;
    EXPECT_EQ(kept.name, u"b.txt.bak"_s);
    EXPECT_EQ(kept.path, u"/home/al/b.txt"_s);
}

// By size, largest first and equal sizes in listing order, whatever the sizes: many ties, zero, sizes beyond 32
// bits, and a negative one a broken measure could give.
TEST_F(StorageBrowse, BySizeIsAStableLargestFirstOrder)
{
    std::vector<StorageItem> items;
    // A fixed start gives the same sequence on each run, so a failing index can be reproduced. It
    // must not be zero, because the shifts and XORs below would then yield zero for ever.
    std::uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 5'000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The state picks both the kind of size and its value. Kind 0 occurs only when the state
        // is a multiple of 5, which leaves ten sizes from 0 to 45 × 4096 and so many ties. Kind 3
        // gives 0, -1 or -2. Kind 4 shifts by 34 to 59: a state with remainder 29 modulo 30 gives
        // 2^59, still within a signed 64-bit integer.
        const std::int64_t sizes[] = {std::int64_t(state % 50) * 4096, std::int64_t(state >> 20), 0,
                                      -std::int64_t(state % 3), std::int64_t(1) << (30 + state % 30)};
        items.push_back(item("/d/f" + std::to_string(i), sizes[state % 5]));
    }
    const std::vector<V5BrowseNode> nodes = listed(items);
    // The standard stable sort on a copy serves as the reference. The comparison is strict, so
    // equal sizes count as equivalent and keep their listing order.
    std::vector<V5BrowseNode> expected = nodes;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const V5BrowseNode& a, const V5BrowseNode& b) { return a.bytes > b.bytes; });
    const std::vector<V5BrowseNode> arranged = B::arrange(nodes, QString(), V5BrowseSort::size, Date(0));
    ASSERT_EQ(arranged.size(), expected.size());
    // Paths are unique ("/d/f0", "/d/f1" and so on), so two entries of equal size that changed
    // places are noticed. ASSERT stops at the first difference instead of reporting thousands.
    for (std::size_t i = 0; i < arranged.size(); ++i) ASSERT_EQ(arranged[i].path, expected[i].path) << i;
}

TEST_F(StorageBrowse, WritabilityIsAskedOncePerParent)
{
    // Counts the questions per parent; the callback also makes "/ro" the only parent that is not
    // writable.
    std::map<QString, int> asked;
    const std::vector<V5BrowseNode> nodes = B::nodes(
        {item("/ro/a", 1), item("/rw/b", 1), item("/ro/c", 1), item("/rw/d", 1), item("/ro/e", 1), item("/top", 1)},
        [&](const QString& parent) {
            ++asked[parent];
            return parent != u"/ro"_s;
        });
    // Entries of "/ro" and "/rw" alternate, so remembering just the previous parent would ask
    // again: six entries must lead to three questions. The parent of "/top" is "/", not an empty
    // string.
    EXPECT_EQ(asked, (std::map<QString, int>{{u"/"_s, 1}, {u"/ro"_s, 1}, {u"/rw"_s, 1}}));
    std::vector<bool> locked;
    for (const V5BrowseNode& n : nodes) locked.push_back(n.locked);
    EXPECT_EQ(locked, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(StorageBrowse, ReadOnlyParentLocksItsEntries)
{
    // The test relies on mode 0555 refusing writes, which does not hold for a process with root's
    // privileges.
    RUN_HELD_BY_FILE_PERMISSIONS();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "locked");
    std::filesystem::create_directories(root / "open");
    std::ofstream(root / "locked" / "a.txt") << "a";
    std::ofstream(root / "open" / "b.txt") << "b";
    // The files have to exist before this point, since nothing can be created in the folder once
    // its write bit is gone.
    ASSERT_EQ(::chmod((root / "locked").c_str(), 0555), 0);
    // No callback is passed here, so the real permissions decide. The call therefore has to stand
    // between the two chmod() calls.
    const std::vector<V5BrowseNode> nodes =
        B::nodes({item((root / "locked" / "a.txt").string(), 1), item((root / "open" / "b.txt").string(), 1)});
    ::chmod((root / "locked").c_str(), 0755);
    // Write permission is restored before this assertion because a failed ASSERT leaves the test
    // at once, and the temporary directory could not delete "a.txt" from a read-only folder.
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_TRUE(nodes[0].locked);
    EXPECT_FALSE(nodes[1].locked);
}

// A tree with an entry of another owner, this product's own cache and a toolkit of the machine: none of them is
// offered, each says why, and the entries the user owns in folders he may write stay offered.
TEST_F(StorageBrowse, EntriesTheUserCannotMoveAreLockedWithTheirReason)
{
    // The person the locks are worked out for. The product's own folder is listed by its full
    // path, which is how the third cache entry below is recognised although this user owns it.
    const StorageMover ana{.uid = 1001,
                           .isSystemAccount = false,
                           .home = "/home/ana",
                           .productFolders = {"/home/ana/.cache/com.orvanel.app"}};
    const StorageMover root{.uid = 0, .isSystemAccount = true, .home = "/root"};
    // The default of 2 GB lets a single folder pass the one gigabyte that advice() asks for in a
    // folder as large as the 6 GB used below.
    const auto owned = [](std::string path, std::uint32_t owner, std::int64_t bytes = 2'000'000'000) {
        StorageItem i = item(std::move(path), bytes, true);
        i.ownerId = owner;
        return i;
    };
    const std::vector<StorageItem> cache = {owned("/home/ana/.cache/node_modules", 1001),
                                            owned("/home/ana/.cache/.npm", 1002),
                                            owned("/home/ana/.cache/com.orvanel.app", 1001)};
    const auto writable = [](const QString&) { return true; };
    const std::vector<V5BrowseNode> level = B::nodes(cache, writable, ana);
    std::vector<std::optional<StorageLock>> locks;
    for (const V5BrowseNode& n : level) {
        locks.push_back(n.lock);
        // The plain flag and the reason have to agree: a node is locked exactly when a reason is
        // present.
        EXPECT_EQ(n.locked, n.lock.has_value()) << n.path.toStdString();
    }
    EXPECT_EQ(locks, (std::vector<std::optional<StorageLock>>{std::nullopt, StorageLock::otherOwner,
                                                              StorageLock::productOwn}));
    // Both caches are known to be safe; only the user's own is advised.
    const std::optional<V5BrowseAdvice> advice = B::advice(level, u".cache"_s, 6'000'000'000);
    ASSERT_TRUE(advice);
    ASSERT_EQ(advice->targets.size(), 1u);
    EXPECT_EQ(advice->targets[0].name, u"node_modules"_s);
    // The text shown for a locked entry must be the note of its lock, even for ".npm", whose name
    // has a sentence of its own in the table.
    EXPECT_EQ(V5StorageExplorerLecture::ceQueOrvanelEnSait(level[1]), StorageMoveRule::note(StorageLock::otherOwner));
    EXPECT_EQ(V5StorageExplorerLecture::ceQueOrvanelEnSait(level[2]), StorageMoveRule::note(StorageLock::productOwn));

    // The machine's toolkit under /usr/local: not the user's for a person, nor for root, who may write there.
    const std::vector<StorageItem> tools = {owned("/usr/local/cuda-13.0", 0, 2'800'000'000)};
    // The owner is also someone else here, yet the reason given is the folder: an unwritable
    // parent comes before ownership.
    EXPECT_EQ(B::nodes(
                  tools, [](const QString&) { return false; }, ana)[0]
                  .lock,
              StorageLock::folderNotWritable);
    EXPECT_EQ(B::nodes(tools, writable, ana)[0].lock, StorageLock::otherOwner);
    // Root owns this entry and may write to the folder, so neither earlier reason applies and the
    // location alone locks it. The next check shows that root's own home is not locked in the same
    // way.
    EXPECT_EQ(B::nodes(tools, writable, root)[0].lock, StorageLock::machineWide);
    EXPECT_EQ(B::nodes({owned("/root/outils", 0)}, writable, root)[0].lock, std::nullopt);
}

TEST_F(StorageBrowse, SearchKeepsMatchingNamesInOrder)
{
    // Sizes fall from 9 to 4 in listing order, so sorting by size leaves the order alone and the
    // results show the filter only.
    const std::vector<V5BrowseNode> level =
        listed({item("/h/Caches", 9, true), item("/h/notes.txt", 8), item("/h/.cache", 7, true),
                item("/h/MyCacheFiles", 6), item("/h/cach", 5), item("/h/Cafe\u0301.txt", 4)});
    struct Case {
        QString search;
        QStringList expected;
    };
    // Spaces and tabs around the search are dropped and case is ignored; a search of blanks alone
    // keeps everything. "cach" is missing from the first result because the name must contain the
    // search, not the other way round.
    const Case cases[] = {
        {u" CACHE \t"_s, {u"Caches"_s, u".cache"_s, u"MyCacheFiles"_s}},
        {u"   "_s, {u"Caches"_s, u"notes.txt"_s, u".cache"_s, u"MyCacheFiles"_s, u"cach"_s, u"Cafe\u0301.txt"_s}},
        {u"absent"_s, {}},
        // A line break is not trimmed: nothing holds it.
        {u"cache\n"_s, {}},
        // The composed and decomposed forms of "é" are the same letter.
        {u"CAFÉ"_s, {u"Cafe\u0301.txt"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        EXPECT_EQ(names(B::arrange(level, c.search, V5BrowseSort::size, Date(0))), c.expected);
    }
}

TEST_F(StorageBrowse, OrdersOfALevel)
{
    constexpr std::int64_t GB = 1'000'000'000;
    struct Case {
        const char* what;
        std::vector<StorageItem> items;
        V5BrowseSort sort;
        QStringList expected;
    };
    // Sizes work against the grades: "big.iso" has 9 GB but is graded review, so it comes after
    // the 3-byte "node_modules", which is safe. Within delicate, "Mail" with 100 bytes precedes
    // ".git" with 2.
    const std::vector<StorageItem> graded{item("/h/big.iso", 9 * GB),       item("/h/.git", 2, true),
                                          item("/h/node_modules", 3, true), item("/h/Caches", 8, true),
                                          item("/h/Mail", 100, true),       item("/h/notes", 4)};
    // The size 0 of "alpha" means unknown, not empty. One such folder makes the size, age and
    // safety orders fall back to folders first, then names, so the 9 GB "zeta.txt" ends up last.
    const std::vector<StorageItem> unmeasured{item("/h/zeta.txt", 9 * GB), item("/h/Beta", 5, true),
                                              item("/h/alpha", 0, true, false), item("/h/Alpha.txt", 1)};
    // In the name case "banane" is a folder and still stands between "Abricot" and "élan": with
    // everything measured, folders are not grouped first. In the age case the undated 5 GB file
    // comes after both dated ones, whatever its size.
    const Case cases[] = {
        {"size, equal sizes keep the listing order",
         {item("/h/b", 10), item("/h/a", 20), item("/h/c", 10), item("/h/d", 10)},
         V5BrowseSort::size,
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {"age: dated oldest first, then undated largest first",
         {item("/h/undated-1GB", GB), item("/h/dated-new", 1, false, true, Date(200)), item("/h/undated-5GB", 5 * GB),
          item("/h/dated-1KB", 1000, false, true, Date(100))},
         V5BrowseSort::age,
         {u"dated-1KB"_s, u"dated-new"_s, u"undated-5GB"_s, u"undated-1GB"_s}},
        {"name: the locale's order, case and accents folded to their letter",
         {item("/h/Zèbre", 1), item("/h/élan", 1), item("/h/banane", 1, true), item("/h/Abricot", 1),
          item("/h/readme", 2), item("/h/README", 1)},
         V5BrowseSort::name,
         {u"Abricot"_s, u"banane"_s, u"élan"_s, u"readme"_s, u"README"_s, u"Zèbre"_s}},
        {"safety: safe, review, delicate, larger first within a grade",
         graded,
         V5BrowseSort::safety,
         {u"Caches"_s, u"node_modules"_s, u"big.iso"_s, u"notes"_s, u"Mail"_s, u".git"_s}},
        {"size with an unmeasured folder: folders first by name",
         unmeasured,
         V5BrowseSort::size,
         {u"alpha"_s, u"Beta"_s, u"Alpha.txt"_s, u"zeta.txt"_s}},
        {"age with an unmeasured folder",
         unmeasured,
         V5BrowseSort::age,
         {u"alpha"_s, u"Beta"_s, u"Alpha.txt"_s, u"zeta.txt"_s}},
        {"safety with an unmeasured folder",
         unmeasured,
         V5BrowseSort::safety,
         {u"alpha"_s, u"Beta"_s, u"Alpha.txt"_s, u"zeta.txt"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(B::arrange(listed(c.items), QString(), c.sort, Date(0))), c.expected);
    }

    // In the Trash an item is as old as its stay there: an old file trashed lately comes after a fresh one trashed
    // long ago.
    std::vector<StorageItem> trashed{item("/t/old-file", 1, false, true, Date(10)),
                                     item("/t/fresh-file", 1, false, true, Date(900))};
    trashed[0].trashedDate = Date(800);
    trashed[1].trashedDate = Date(500);
    const std::vector<V5BrowseNode> nodes = listed(trashed);
    EXPECT_EQ(nodes[0].trashed, Date(800));
    EXPECT_EQ(names(B::arrange(nodes, QString(), V5BrowseSort::age, Date(0))),
              (QStringList{u"fresh-file"_s, u"old-file"_s}));
}

TEST_F(StorageBrowse, SortRawValues)
{
    // Each sort must survive the trip to text and back, or a choice kept as text could not be read
    // again.
    for (V5BrowseSort sort : kAllV5BrowseSorts) EXPECT_EQ(v5BrowseSortFromString(toString(sort)), sort);
    EXPECT_EQ(toString(V5BrowseSort::age), u"age"_s);
    // Reading is case-sensitive, and unknown or empty text gives no value rather than a default
    // sort.
    EXPECT_EQ(v5BrowseSortFromString(u"Size"), std::nullopt);
    EXPECT_EQ(v5BrowseSortFromString(u""), std::nullopt);
}

TEST_F(StorageBrowse, PendingTrashIdentity)
{
    // The id is the number of items, a bar and the first item's path. With no items there is no
    // first path to read, so the text ends at the bar.
    EXPECT_EQ(V5BrowsePendingTrash{}.id(), u"0|"_s);
    const V5BrowsePendingTrash three{
        {item("/Users/u/Library/Caches/a", 1), item("/Users/u/Library/Caches/b", 1), item("/x", 1)}};
    EXPECT_EQ(three.id(), u"3|/Users/u/Library/Caches/a"_s);
}

// --- Folder advice ---------------------------------------------------------------------------------------------

V5BrowseNode browseNode(const char* name, std::int64_t bytes, S safety = S::safe, bool locked = false)
{
    // Grade and lock flag are taken from the case, not worked out from the name as nodes() would
    // do. The lock reason stays unset even for a locked node, so the cases exercise the flag
    // alone.
    return V5BrowseNode{.name = QString::fromUtf8(name),
                        .path = u"/h/p/"_s + QString::fromUtf8(name),
                        .bytes = bytes,
                        .isDirectory = true,
                        .safety = safety,
                        .locked = locked};
}

// The ending of the detail line when there is something to take back; the names of the targets go
// in front of it.
const QString kWorth = u" — ce sont des caches et des dépendances. Les reprendre ne perd rien : l’outil qui les a "
                       u"écrits les réécrira."_s;
QString little(const QString& size)
{
    // The folder name is fixed in the sentence, so this text and the one below fit only calls that
    // pass "Projet" to advice().
    return size + u" se recréeraient tout seuls — trop peu pour valoir le geste. Descendez pour regarder ce que "
                  u"Projet porte."_s;
}
const QString kNothing =
    u"Projet ne contient pas d’éléments qu’Orvanel sait recréer. Descendez pour regarder ce qu’il porte."_s;

TEST_F(StorageBrowse, AdviceForAFolder)
{
    // Decimal units: 800 * MB is expected to read as "800 Mo", which binary megabytes would not
    // give.
    constexpr std::int64_t MB = 1'000'000;
    constexpr std::int64_t GB = 1'000'000'000;
    // The amounts expected to be worth advising follow the folder's size: a fifth of it, but at
    // least 50 MB and at most 1 GB. In 3 GB the bar is 600 MB, so 800 MB passes and 500 MB does
    // not. In 100 MB a fifth is 20 MB, yet 40 MB is too little because of the floor. In 20 GB a
    // fifth would be 4 GB, but 1.2 GB passes because of the cap. An absent, zero or negative
    // folder size asks for the full 1 GB.
    struct Case {
        const char* what;
        std::vector<V5BrowseNode> nodes;
        std::optional<std::int64_t> folder;
        QString title;
        QString detail;
        QStringList targets;
    };
    // Used when safe items exist but stay below the bar. The targets are then empty, and the
    // amount appears only in the detail.
    const QString peu = u"Peu à reprendre ici"_s;
    // Used when no unlocked safe item exists. An empty level belongs here too: having no nodes
    // must not be taken for having every node locked, which has its own title.
    const QString rien = u"Rien à conseiller ici"_s;
    // One byte under a limit changes the outcome but not the rounded text: 50 MB - 1 still reads
    // "50 Mo", and 1 GB - 1 reads "1000 Mo" because the unit is chosen before rounding. With five
    // safe items the detail names the three largest, "b, d, e…", equal sizes in listing order,
    // while the targets hold all five in listing order.
    const Case cases[] = {
        {"3 GB with a safe 800 MB",
         {browseNode("src", 1500 * MB, S::review), browseNode("node_modules", 800 * MB),
          browseNode(".git", 700 * MB, S::delicate)},
         3 * GB,
         u"800 Mo se recréent tout seuls"_s,
         u"node_modules"_s + kWorth,
         {u"node_modules"_s}},
        {"3 GB with 500 MB safe",
         {browseNode("dist", 300 * MB), browseNode("build", 200 * MB)},
         3 * GB,
         peu,
         little(u"500 Mo"_s),
         {}},
        {"100 Mo with a 60 Mo cache",
         {browseNode("Caches", 60 * MB)},
         100 * MB,
         u"60 Mo se recréent tout seuls"_s,
         u"Caches"_s + kWorth,
         {u"Caches"_s}},
        {"100 Mo with a 40 Mo cache", {browseNode("Caches", 40 * MB)}, 100 * MB, peu, little(u"40 Mo"_s), {}},
        {"20 Go with 900 Mo", {browseNode("target", 900 * MB)}, 20 * GB, peu, little(u"900 Mo"_s), {}},
        {"20 Go with 1,2 Go",
         {browseNode("target", 1200 * MB)},
         20 * GB,
         u"1,2 Go se recréent tout seuls"_s,
         u"target"_s + kWorth,
         {u"target"_s}},
        {"exactly 250 MB: a fifth suffices",
         {browseNode("out", 50 * MB)},
         250 * MB,
         u"50 Mo se recréent tout seuls"_s,
         u"out"_s + kWorth,
         {u"out"_s}},
        {"exactly 250 MB: below a fifth", {browseNode("out", 50 * MB - 1)}, 250 * MB, peu, little(u"50 Mo"_s), {}},
        {"just below 5 GB: a fifth suffices",
         {browseNode("out", GB - 1)},
         5 * GB - 1,
         u"1000 Mo se recréent tout seuls"_s,
         u"out"_s + kWorth,
         {u"out"_s}},
        {"exactly 5 GB: one gigabyte needed", {browseNode("out", GB - 1)}, 5 * GB, peu, little(u"1000 Mo"_s), {}},
        {"exactly 5 Go with one gigabyte",
         {browseNode("out", GB)},
         5 * GB,
         u"1,0 Go se recréent tout seuls"_s,
         u"out"_s + kWorth,
         {u"out"_s}},
        {"no folder size", {browseNode("out", GB - 1)}, std::nullopt, peu, little(u"1000 Mo"_s), {}},
        {"folder size 0",
         {browseNode("out", GB)},
         0,
         u"1,0 Go se recréent tout seuls"_s,
         u"out"_s + kWorth,
         {u"out"_s}},
        {"negative folder size", {browseNode("out", GB - 1)}, -5, peu, little(u"1000 Mo"_s), {}},
        {"five safe items",
         {browseNode("a", 10 * MB), browseNode("b", 40 * MB), browseNode("c", 20 * MB), browseNode("d", 40 * MB),
          browseNode("e", 30 * MB)},
         200 * MB,
         u"140 Mo se recréent tout seuls"_s,
         u"b, d, e…"_s + kWorth,
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}},
        {"a safe locked item alone",
         {browseNode("Caches", 90 * MB, S::safe, true), browseNode("docs", 5 * MB, S::review)},
         100 * MB,
         rien,
         kNothing,
         {}},
        {"every node locked",
         {browseNode("Caches", 90 * MB, S::safe, true), browseNode("docs", 5 * MB, S::review, true)},
         100 * MB,
         u"Linux garde ce dossier"_s,
         u"Aucun élément n’est déplaçable ici. Il est mesuré et montré, mais aucune application n’y touche — "
         u"Orvanel pas plus qu’une autre."_s,
         {}},
        {"no node", {}, 100 * MB, rien, kNothing, {}},
        {"review and delicate items only",
         {browseNode("docs", 90 * MB, S::review), browseNode(".ssh", 5 * MB, S::delicate)},
         100 * MB,
         rien,
         kNothing,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<V5BrowseAdvice> a = B::advice(c.nodes, u"Projet"_s, c.folder);
        // Even an empty or fully locked level must get an advice. The check also has to come
        // before the dereferences below.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->title, c.title);
        EXPECT_EQ(a->detail, c.detail);
        EXPECT_EQ(names(a->targets), c.targets);
    }
}

}  // namespace
