/*
 * Builds small file trees in a temporary folder, walks them, and checks the bytes returned, the
 * tallies by file kind and the set of files already counted. One measurement is a StorageSeenSet
 * and a StorageKindTallyTable handed to successive walks, so a file met again through another root
 * adds nothing. Expected sizes come from the bytes the filesystem allocated, not from file
 * lengths. walkInOrder serves as the reference that the parallel walk must equal. The
 * classification of names into kinds is tested apart, without a tree.
 */
#include "Storage/StorageTreeMeasure.h"
#include "HeldByFilePermissions.h"

#include "Files/FileContentType.h"

#include <QMimeDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>
#include <atomic>

namespace fs = std::filesystem;
using StorageTreeMeasure::walk;
using StorageTreeMeasure::walkInOrder;

namespace {
// 64-bit, so products with block counts stay 64-bit: 2'560 * kBlock is 10,485,760 bytes.
constexpr std::int64_t kBlock = 4096;

// gtest constructs a new fixture for each test, so each one has its own empty folder and no test
// sees another's files.
class TreeMeasure : public testing::Test {
protected:
    // QTemporaryDir reports a failed creation through isValid() and then has an empty path. The
    // fatal assertion keeps the test body from running, where root() / "x" would otherwise land in
    // the working directory.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    fs::path root() const { return fs::path(m_dir.path().toStdString()); }

    // A file of `blocks` whole 4 KiB blocks: allocated and logical sizes agree on ext4, xfs and tmpfs.
    fs::path file(const fs::path& relative, std::int64_t blocks) const
    {
        // The argument must stay relative: operator/ drops its left side when the right side is an
        // absolute path.
        const fs::path path = root() / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // callers can read the file's metadata at once. With 0 blocks the file is still created,
        // empty.
        std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(blocks * kBlock), 'x');
        return path;
    }
    // The result is dereferenced unchecked, so the path must name an entry that exists.
    static std::int64_t allocated(const fs::path& path) { return readFileMetadata(path)->allocatedBytes; }

private:
    // Its destructor removes the whole tree, so a test that takes permissions away has to give
    // them back first.
    QTemporaryDir m_dir;
};
}  // namespace

TEST_F(TreeMeasure, HardLinksCountOncePerMeasurement)
{
    const fs::path big = file("music/album.flac", 2'560);  // 10 MiB
    fs::create_hard_link(big, root() / "music/copy.flac");
    const std::int64_t size = allocated(big);
    // Fatal, because the later expectations are built on this size: a filesystem that allocates
    // otherwise stops the test here.
    ASSERT_EQ(size, 2'560 * kBlock);

    StorageSeenSet seen;
    StorageKindTallyTable tally;
    EXPECT_EQ(walk(root() / "music", seen, tally), size);
    // Bytes come first, then the number of files: two names of one file give {size, 1}, not {2 *
    // size, 2}.
    EXPECT_EQ(tally, (StorageKindTallyTable{{StorageFileKind::audio, {size, 1}}}));

    // A second measurement counts it again; within the first one, another root reaching it counts nothing.
    StorageSeenSet other;
    StorageKindTallyTable otherTally;
    EXPECT_EQ(walk(root() / "music/copy.flac", other, otherTally), size);
    // The first walk over the folder recorded the file itself, so reaching it by one of its names
    // as a root still adds 0.
    EXPECT_EQ(walk(root() / "music/copy.flac", seen, tally), 0);
    EXPECT_EQ(walk(root(), seen, tally), 0);
    EXPECT_EQ(tally, (StorageKindTallyTable{{StorageFileKind::audio, {size, 1}}}));  // left alone
}

// Roots of one measurement that overlap, in every order, each measured by both forms: every file counts once,
// whether it is met first under a folder or as a root of its own.
TEST_F(TreeMeasure, OverlappingRootsOfOneMeasurementCountEachFileOnce)
{
    // The sizes of 1, 2 and 4 blocks give every subset its own sum, so a wrong total tells which
    // file was lost: 6 blocks means a.txt is missing.
    const std::int64_t a = allocated(file("top/a.txt", 1));
    const std::int64_t b = allocated(file("top/sub/b.txt", 2));
    const std::int64_t c = allocated(file("top/sub/deep/c.txt", 4));
    // Roots are walked in the order listed and their results added. For "top/sub/b.txt" then
    // "top", the first walk returns 2 blocks and the second 1 + 4, together 7 blocks and 3 files.
    const struct {
        std::vector<const char*> roots;
        std::int64_t bytes;
        std::int64_t files;
    } cases[] = {
        {{"top", "top"}, a + b + c, 3},
        {{"top/sub", "top"}, a + b + c, 3},
        {{"top", "top/sub", "top/sub/deep/c.txt"}, a + b + c, 3},
        {{"top/sub/b.txt", "top"}, a + b + c, 3},
        {{"top/sub/deep/c.txt", "top/sub", "top/sub/deep/c.txt"}, b + c, 2},
        {{"top/a.txt", "top/sub/b.txt", "top/sub/deep"}, a + b + c, 3},
        {{"top/sub/deep", "top/sub/b.txt", "top"}, a + b + c, 3},
    };
    for (const auto& test : cases) {
        for (const bool parallel : {true, false}) {
            // Each form starts from its own set and tally; sharing them would make the second form
            // return 0 for files the first had counted.
            StorageSeenSet seen;
            StorageKindTallyTable tally;
            std::int64_t bytes = 0;
            for (const char* r : test.roots)
                bytes += parallel ? walk(root() / r, seen, tally) : walkInOrder(root() / r, seen, tally);
            const std::string label = testing::PrintToString(test.roots) + (parallel ? " in parallel" : " in one pass");
            EXPECT_EQ(bytes, test.bytes) << label;
            EXPECT_EQ(tally[StorageFileKind::document].count, test.files) << label;
        }
    }
}

TEST_F(TreeMeasure, SparseFileCountsItsAllocatedBytes)
{
    const fs::path path = root() / "disk.img";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // Extending a file by ftruncate writes no data, so the length grows while the blocks stay
    // unallocated.
    ASSERT_EQ(::ftruncate(fd, 1 << 30), 0);  // 1 GiB long
    // The temporary string lives until the end of the full expression, so its data() stays valid
    // during the call. A return of kBlock means the whole block was written.
    ASSERT_EQ(::pwrite(fd, std::string(kBlock, 'x').data(), kBlock, 0), kBlock);
    ::close(fd);
    StorageSeenSet seen;
    StorageKindTallyTable tally;
    const std::int64_t bytes = walk(root(), seen, tally);
    // Compared with the file's own metadata, not with one block, as a filesystem may allocate more
    // than was written.
    EXPECT_EQ(bytes, allocated(path));
    // The length is 1,024 times this 1 MiB bound, so a walk that counted lengths would fail here.
    EXPECT_LT(bytes, 1 << 20);
    EXPECT_EQ(tally[StorageFileKind::archive].count, 1);  // a raw disk image
}

TEST_F(TreeMeasure, LinkToABigFolderAddsNothingOfIt)
{
    // 1,000 blocks are 4,096,000 bytes, far above the one-block bound below, so following the link
    // could not go unnoticed.
    file("elsewhere/big.bin", 1'000);
    fs::create_directory(root() / "measured");
    fs::create_directory_symlink(root() / "elsewhere", root() / "measured/link");
    StorageSeenSet seen;
    StorageKindTallyTable tally;
    const std::int64_t bytes = walk(root() / "measured", seen, tally);
    EXPECT_EQ(bytes, allocated(root() / "measured/link"));  // the link's own few bytes at most
    EXPECT_LT(bytes, kBlock + 1);
    EXPECT_EQ(tally[StorageFileKind::data].count, 1);
    // Walked as a root, the link is the same small file.
    StorageSeenSet again;
    // The new set matters: in the first one the link is already recorded, and the walk would
    // return 0 and pass the bound without measuring anything.
    StorageKindTallyTable againTally;
    EXPECT_LT(walk(root() / "measured/link", again, againTally), kBlock + 1);
}

TEST_F(TreeMeasure, EmptyFoldersAndEmptyFilesWeighNothingButAreTallied)
{
    fs::create_directories(root() / "empty/inner");
    file("empties/a.txt", 0);
    file("empties/b.txt", 0);
    file("empties/c.png", 0);
    StorageSeenSet seen;
    StorageKindTallyTable tally;
    EXPECT_EQ(walk(root() / "empty", seen, tally), 0);
    // Folders leave no entry at all in the table, not even one of zero bytes.
    EXPECT_TRUE(tally.empty());
    EXPECT_EQ(walk(root() / "empties", seen, tally), 0);
    // An empty file adds 0 bytes but 1 to the count of its kind. The earlier walk left the table
    // empty, so these entries come from this walk alone.
    EXPECT_EQ(tally, (StorageKindTallyTable{{StorageFileKind::document, {0, 2}}, {StorageFileKind::image, {0, 1}}}));
}

TEST_F(TreeMeasure, BundleContentsAreTalliedByTheirOwnTypes)
{
    // The three sizes differ, so bytes credited to the wrong kind would show. The folder's .app
    // suffix gives its contents no kind: this file has no extension and falls under data.
    const std::int64_t exec = allocated(file("Apps/Lecteur.app/Contents/MacOS/Lecteur", 3));
    const std::int64_t icon = allocated(file("Apps/Lecteur.app/Contents/Resources/icon.png", 2));
    const std::int64_t plist = allocated(file("Apps/Lecteur.app/Contents/Info.txt", 1));
    StorageSeenSet seen;
    StorageKindTallyTable tally;
    EXPECT_EQ(walk(root() / "Apps", seen, tally), exec + icon + plist);
    EXPECT_EQ(tally, (StorageKindTallyTable{{StorageFileKind::image, {icon, 1}},
                                            {StorageFileKind::document, {plist, 1}},
                                            {StorageFileKind::data, {exec, 1}}}));
}

// A kind is kept per type for the program: every name of a type gets its type's kind, whichever name and thread
// asked first, and the same as the content type's classification.
TEST(TreeMeasureKinds, EachNameGetsItsTypesKind)
{
    struct Case {
        std::string_view name;
        StorageFileKind kind;
    };
    // Some names share a type but differ in suffix or case, as photo.jpg and PHOTO.JPEG do. Others
    // carry dots inside, as in "clip.2024.05.01.mp4", where only the end may decide.
    const Case cases[] = {
        {"photo.jpg", StorageFileKind::image},
        {"PHOTO.JPEG", StorageFileKind::image},
        {"clip.2024.05.01.mp4", StorageFileKind::video},
        {"morceau.flac", StorageFileKind::audio},
        {"Facture.2024.05.01.pdf", StorageFileKind::document},
        {"notes.txt", StorageFileKind::document},
        {"sauvegarde.tar.gz", StorageFileKind::archive},
        {"syslog.4.gz", StorageFileKind::archive},
        {"outil.py", StorageFileKind::code},
        {"main.C", StorageFileKind::code},
        {"Lecteur.AppImage", StorageFileKind::application},
        {"blob.bin", StorageFileKind::data},
        {"Makefile", StorageFileKind::data},
        {".bashrc", StorageFileKind::data},
        {"1700000000.M1P2.hote,S=2048:2,S", StorageFileKind::data},
    };
    std::vector<std::thread> threads;
    // The threads only add to this counter; it is read once they are joined.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round)
                for (std::size_t i = 0; i < std::size(cases); ++i) {
                    // Thread t starts 5 * t names further on. With 15 names the starts are 0, 5,
                    // 10 and 0 again, so two threads open with the same name while the others
                    // begin elsewhere.
                    const Case& c = cases[(i + static_cast<std::size_t>(t) * 5) % std::size(cases)];
                    if (StorageTreeMeasure::fileKindOfName(c.name) != c.kind) ++wrong;
                }
        });
    // Joining comes first because the threads use local variables by reference, and destroying a
    // thread that is still joinable ends the program.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    for (const Case& c : cases) EXPECT_EQ(StorageTreeMeasure::fileKindOfName(c.name), c.kind) << c.name;
    // Every suffix of the database, twice: the second pass reads what the first kept.
    const QMimeDatabase database;
    std::vector<std::string> names;
    // Only plain suffix patterns are kept, as a name can be made from them directly: "*.tar.gz"
    // loses its first two characters and becomes "Fichier.2024.tar.gz". The search for a second
    // star starts at index 1 to pass over the leading one.
    for (const QMimeType& type : database.allMimeTypes())
        for (const QString& glob : type.globPatterns())
            if (glob.startsWith(QStringLiteral("*.")) && !glob.contains(u'[') && !glob.contains(u'?') &&
                glob.indexOf(u'*', 1) < 0)
                names.push_back("Fichier.2024." + glob.mid(2).toStdString());
    // Without this, a missing or nearly empty MIME database would let the loops below pass with
    // little or nothing compared.
    ASSERT_GT(names.size(), 500u);
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& name : names)
            EXPECT_EQ(StorageTreeMeasure::fileKindOfName(name),
                      StorageFileKinds::of(FileContentType::forFileName(name), false))
                << name << " pass " << pass;
}

TEST_F(TreeMeasure, MissingPathsWalkToZero)
{
    fs::create_symlink(root() / "nowhere", root() / "dangling");
    StorageSeenSet seen;
    StorageKindTallyTable tally;
    EXPECT_EQ(walk(root() / "missing", seen, tally), 0);
    EXPECT_EQ(walk(root() / "dangling", seen, tally), 0);
    EXPECT_TRUE(tally.empty());
    // A path that cannot be measured leaves no mark in the set either.
    EXPECT_EQ(seen.size(), 0u);
}

TEST_F(TreeMeasure, UnreadableSubFolderIsMeasuredAsFarAsItCanBeRead)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    const std::int64_t visible = allocated(file("home/visible.txt", 2));
    file("home/locked/secret.txt", 5);
    // Clears every permission bit, so even the owner can no longer list the folder.
    fs::permissions(root() / "home/locked", fs::perms::none);
    StorageSeenSet seen;
    StorageKindTallyTable tally;
    const std::int64_t bytes = walk(root() / "home", seen, tally);
    // Given back before the fixture is destroyed, since deleting the tree has to list this folder.
    fs::permissions(root() / "home/locked", fs::perms::owner_all);
    EXPECT_EQ(bytes, visible);
}

// The parallel walk against the one-pass rule on generated trees: the same bytes, tallies and seen sets,
// including hard links whose names give different kinds (the first name in the one-pass order decides).
TEST_F(TreeMeasure, ParallelWalkEqualsTheOnePassRule)
{
    // The seed is fixed and the generator's sequence is set by the C++ standard. Reducing it with
    // % instead of a library distribution keeps the draws the same everywhere.
    std::mt19937 random(20'240'611);
    const char* extensions[] = {".txt", ".png", ".mp4", ".zip", ".py", "", ".bin", ".flac", ".tar.gz"};
    std::vector<fs::path> files;
    for (int folder = 0; folder < 300; ++folder) {
        fs::path where = root() / "tree";
        // The number of levels is drawn once, in the initialiser; in the condition it would be
        // drawn again at each step. With 0 to 4 levels and six names per level, many of the 300
        // rounds land in the same folders.
        for (int depth = 0, levels = int(random() % 5); depth < levels; ++depth)
            where /= "d" + std::to_string(random() % 6);
        for (int i = 0, count = int(random() % 8); i < count; ++i) {
            // Round and index are both in the name, as in "f12_3.png", so files of different
            // rounds cannot collide in a shared folder.
            const fs::path path = where / ("f" + std::to_string(folder) + "_" + std::to_string(i) +
                                           extensions[random() % std::size(extensions)]);
            // About one entry in ten becomes another name of an earlier file. The emptiness test
            // must come first, as the draw below takes a remainder by files.size().
            if (!files.empty() && random() % 10 == 0) {
                fs::create_directories(path.parent_path());
                if (!fs::exists(path)) fs::create_hard_link(files[random() % files.size()], path);
            } else {
                files.push_back(file(path.lexically_relative(root()), random() % 4));
            }
        }
    }
    fs::create_directories(root() / "tree/links");
    fs::create_directory_symlink(root() / "tree/d1", root() / "tree/links/to-d1");
    // A folder long enough to be described by several threads, with folders and extra names among its files.
    for (int i = 0; i < 3'000; ++i) {
        const fs::path name =
            fs::path("tree/d2/long") / ("f" + std::to_string(i) + extensions[i % std::size(extensions)]);
        // This has to precede the link below: at i = 0 both conditions hold, and create_hard_link
        // does not create the parent folder that this call makes.
        if (i % 500 == 0) fs::create_directories(root() / "tree/d2/long" / ("inner" + std::to_string(i)));
        if (i % 97 == 0)
            fs::create_hard_link(files[random() % files.size()], root() / name);
        else
            files.push_back(file(name, i % 3));
    }

    for (const fs::path& start :
         {root() / "tree", root() / "tree/d0", root() / "tree/d2/d3", root() / "tree/d2/long"}) {
        // Each form keeps its own set and table across both roots, so the two measurements run
        // side by side without influencing each other.
        StorageSeenSet parallelSeen, orderSeen;
        StorageKindTallyTable parallelTally, orderTally;
        // One shared measurement: a first root already seen shapes the second.
        const std::int64_t first = walk(root() / "tree/d1", parallelSeen, parallelTally);
        EXPECT_EQ(first, walkInOrder(root() / "tree/d1", orderSeen, orderTally));
        const std::int64_t parallel = walk(start, parallelSeen, parallelTally);
        EXPECT_EQ(parallel, walkInOrder(start, orderSeen, orderTally)) << start;
        EXPECT_EQ(parallelTally, orderTally) << start;
        EXPECT_EQ(parallelSeen.size(), orderSeen.size()) << start;
        // Over the whole tree the result must be above 0, so that two walks that both found
        // nothing cannot pass as equal.
        if (start == root() / "tree") { EXPECT_GT(parallel, 0); }
    }
}

// A tree wider and deeper than the walk holds folders open for: every file counted, as the files written say, and
// no descriptor left open after the walk.
TEST_F(TreeMeasure, WideAndDeepTreeIsCountedWholeAndLeavesNoDescriptorOpen)
{
    // The iterator's own descriptor is listed too, but equally in both counts, so comparing them
    // stays exact.
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    std::int64_t expected = 0;
    for (int i = 0; i < 600; ++i) {
        const fs::path folder = fs::path("wide") / ("w" + std::to_string(i));
        // Sizes cycle through 1, 2 and 3 blocks: 600 folders give 1,200 blocks, the 150 inner
        // pictures 150 more and the deep file 2, in all 1,352 blocks.
        expected += allocated(file(folder / "f.txt", 1 + i % 3));
        if (i % 4 == 0) expected += allocated(file(folder / "inner" / "g.png", 1));
        if (i % 50 == 0) fs::create_directories(root() / folder / "empty");
    }
    fs::path deep = "wide/w7";
    // Sixty nested folders below one of the wide ones, so a single walk meets both shapes.
    for (int depth = 0; depth < 60; ++depth) deep /= "p" + std::to_string(depth);
    expected += allocated(file(deep / "bottom.bin", 2));

    // Taken once the tree is written, so the comparison covers the walk alone.
    const auto before = openDescriptors();
    StorageSeenSet seen, orderSeen;
    StorageKindTallyTable tally, orderTally;
    EXPECT_EQ(walk(root() / "wide", seen, tally), expected);
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(walkInOrder(root() / "wide", orderSeen, orderTally), expected);
    EXPECT_EQ(tally, orderTally);
    EXPECT_EQ(seen.size(), orderSeen.size());
}
