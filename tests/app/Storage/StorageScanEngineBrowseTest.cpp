/*
 * Checks how the engine lists a folder and then fills in the sizes of its sub-folders. Most tests
 * write real files under a temporary folder, call browse(), wait for its completion callback and
 * compare what the engine published. One engine, built on first use, serves a whole test, so
 * handlers must be connected through engine() before the browse they are to watch. Listings,
 * failures, progress and the version counter are read back through the engine's getters, either
 * inside those handlers or after the callback. The last two tests skip the fixture and call the
 * static shallowItems directly.
 */
#include "Storage/StorageScanEngine.h"

#include "Storage/StorageBackgroundTasks.h"

#include "ManualClock.h"
#include "SteppedCategoryMeasure.h"

#include "Files/FileMetadata.h"
#include "HeldByFilePermissions.h"
#include "OrvanelLog.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {
// Test files are written in whole multiples of this, so that the allocated size can be predicted
// from the length: 3 blocks are expected as 12288 bytes.
constexpr std::int64_t kBlock = 4096;

struct Snapshot {  // one published listing, as observers saw it
    // The three vectors run in parallel: index i is the same row in each, in published order.
    std::vector<std::string> names;
    std::vector<std::int64_t> sizes;
    // Tells a sub-folder still waiting at size 0 from an entry whose size is known.
    std::vector<bool> measured;
};

class BrowseTest : public testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override
    {
        // The order matters. The engine goes first, while the clock it points to still exists; the
        // stepped measure is opened before the wait, so that the wait is not for work still held
        // back; events are processed last, to deliver whatever was posted to this thread in the
        // meantime.
        m_engine.reset();
        m_measure->openAll();
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
    }
    fs::path root() const { return fs::path(m_dir.path().toStdString()); }
    // Built at the first call and kept until TearDown, so handlers connected through this
    // reference stay attached over several browses. The home it is given is the temporary folder,
    // and no cache is set.
    StorageScanEngine& engine()
    {
        if (!m_engine)
            m_engine = std::make_unique<StorageScanEngine>(
                "storage-v1", StorageEngineSetup{.measure = m_measure->measure(),
                                                 .clock = &m_clock,
                                                 .familyPlaces = {.home = root().string()}});
        return *m_engine;
    }
    // Turns the asynchronous browse into a blocking one: it returns once the completion callback
    // has run. When the wait fails, ASSERT_TRUE records the failure and leaves this helper, not
    // the calling test.
    void browse(const fs::path& folder)
    {
        bool done = false;
        engine().browse(folder, [&] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }
    static fs::path file(const fs::path& path, std::int64_t blocks)
    {
        fs::create_directories(path.parent_path());
        // Real bytes are written because a file merely extended to the same length could have no
        // allocated blocks. The stream is a temporary, so it is flushed and closed at the end of
        // this statement, before anything measures the file.
        std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(blocks * kBlock), 'x');
        return path;
    }
    // Copies the values out, so a later publication cannot alter a snapshot already taken. at()
    // throws when the folder has no listing, so this is for folders known to be listed.
    Snapshot listing(const fs::path& folder)
    {
        Snapshot s;
        for (const StorageItem& item : engine().browsed().at(folder.string())) {
            s.names.push_back(item.url.filename().string());
            s.sizes.push_back(item.sizeBytes);
            s.measured.push_back(item.isMeasured);
        }
        return s;
    }

    QTemporaryDir m_dir;
    ManualClock m_clock;
    std::shared_ptr<SteppedCategoryMeasure> m_measure = SteppedCategoryMeasure::create();
    std::unique_ptr<StorageScanEngine> m_engine;
};

TEST_F(BrowseTest, ListsAtOnceThenMeasuresSubfoldersOneByOne)
{
    const fs::path folder = root() / "dossier";
    file(folder / "petit", 1);
    file(folder / "gros", 3);
    file(folder / "moyen", 2);
    file(folder / "alpha/a", 5);
    file(folder / "beta/b", 4);
    // Expected to be left out of the listing itself: the names compared below are five, not six.
    file(folder / ".DS_Store", 1);
    file(folder / "beta/.DS_Store", 1);  // counts inside a sub-folder
    // The sub-folders in the file system's listing order.
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    // Both sub-folders come to 5 blocks: alpha has one file of 5, beta has 4 plus the 1 of its
    // .DS_Store. Looking sizes up by name keeps the test independent of which folder is listed
    // first.
    const std::map<std::string, std::int64_t> measuredSize = {{"alpha", 5 * kBlock}, {"beta", 5 * kBlock}};

    std::vector<Snapshot> published;
    std::vector<std::optional<V5LoadProgress>> progress;
    QObject::connect(&engine(), &StorageScanEngine::browsedChanged, [&] { published.push_back(listing(folder)); });
    QObject::connect(&engine(), &StorageScanEngine::browseProgressChanged, [&] {
        const auto found = engine().browseProgress().find(folder.string());
        // A missing entry is recorded as nullopt, which keeps "no longer in progress" apart from
        // "0 of 2 done".
        progress.push_back(found == engine().browseProgress().end() ? std::nullopt : std::optional(found->second));
    });
    browse(folder);

    ASSERT_EQ(published.size(), 3u);
    // Files come first, largest to smallest. The sub-folders still count as 0, so they follow, in
    // the order the file system gave them.
    EXPECT_EQ(published[0].names, (std::vector<std::string>{"gros", "moyen", "petit", folders[0], folders[1]}));
    EXPECT_EQ(published[0].sizes, (std::vector<std::int64_t>{3 * kBlock, 2 * kBlock, kBlock, 0, 0}));
    EXPECT_EQ(published[0].measured, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(published[1].sizes[3], measuredSize.at(folders[0]));
    // The state between the two measures: row 3 already has its size while row 4 is still waiting.
    EXPECT_FALSE(published[1].measured[4]);
    EXPECT_EQ(published[2].names, published[0].names);  // never re-ordered
    EXPECT_EQ(published[2].sizes[4], measuredSize.at(folders[1]));

    // The name goes with the count it completes: 1 of 2 carries the first folder, and the opening
    // 0 of 2 carries none. The closing nullopt is the entry being removed.
    EXPECT_EQ(progress, (std::vector<std::optional<V5LoadProgress>>{
                            V5LoadProgress{0, 2, std::nullopt},
                            V5LoadProgress{1, 2, QString::fromStdString(folders[0])},
                            V5LoadProgress{2, 2, QString::fromStdString(folders[1])},
                            std::nullopt,
                        }));
    // One step per published listing: the first one, plus one for each of the two sub-folders.
    EXPECT_EQ(engine().browseVersion(), 3);
    EXPECT_TRUE(engine().browsing().empty());
    EXPECT_TRUE(engine().browseProgress().empty());
}

TEST_F(BrowseTest, MeasuredSubfolderKeepsItsPlaceWithANewId)
{
    const fs::path folder = root() / "d";
    file(folder / "sous/x", 1);
    file(folder / "f", 2);
    QUuid firstId;
    QObject::connect(&engine(), &StorageScanEngine::browsedChanged, [&] {
        // Only the first publication is kept. Index 1 is the sub-folder, because it still counts
        // as 0 and sorts after the 2-block file.
        if (firstId.isNull()) firstId = engine().browsed().at(folder.string())[1].id;
    });
    browse(folder);
    const StorageItem& sous = engine().browsed().at(folder.string())[1];
    EXPECT_EQ(sous.url, folder / "sous");
    EXPECT_TRUE(sous.isMeasured);
    EXPECT_EQ(sous.sizeBytes, kBlock);
    EXPECT_FALSE(firstId.isNull());
    // The measured row is a new item rather than the old one edited, so anything that remembers
    // rows by id sees a change.
    EXPECT_NE(sous.id, firstId);
}

// With no sub-folder to measure, the first listing is also the last, so each browse adds exactly
// one version. The counter belongs to the engine, not to the folder, hence 1 and then 2.
TEST_F(BrowseTest, FilesOnlyAndEmptyFoldersAreOneStep)
{
    file(root() / "fichiers/a", 1);
    file(root() / "fichiers/b", 2);
    fs::create_directories(root() / "vide");
    browse(root() / "fichiers");
    EXPECT_EQ(engine().browseVersion(), 1);
    EXPECT_EQ(engine().browsed().at((root() / "fichiers").string()).size(), 2u);
    browse(root() / "vide");
    EXPECT_EQ(engine().browseVersion(), 2);
    // An empty folder still has an entry, holding an empty list; at() would throw if it had been
    // left out.
    EXPECT_TRUE(engine().browsed().at((root() / "vide").string()).empty());
    EXPECT_TRUE(engine().browseProgress().empty());
    EXPECT_TRUE(engine().browsing().empty());
}

TEST_F(BrowseTest, ListedFolderIsNotReadAgainUntilForgotten)
{
    const fs::path folder = root() / "d";
    file(folder / "a", 1);
    browse(folder);
    file(folder / "b", 1);
    // The callback still runs, otherwise this helper would not see it, but the folder is not read:
    // the version stays at 1 and the new file "b" does not appear.
    browse(folder);
    EXPECT_EQ(engine().browseVersion(), 1);
    EXPECT_EQ(engine().browsed().at(folder.string()).size(), 1u);

    // A path that was not browsed is passed over and does not stop the next one from being
    // forgotten.
    engine().forgetBrowse({root() / "jamais-vu", folder});
    EXPECT_FALSE(engine().browsed().contains(folder.string()));
    browse(folder);
    EXPECT_EQ(engine().browsed().at(folder.string()).size(), 2u);
    // Forgetting adds no version of its own: the step from 1 to 2 is the new listing.
    EXPECT_EQ(engine().browseVersion(), 2);
}

TEST_F(BrowseTest, SecondBrowseWhileBusyReturnsAtOnce)
{
    const fs::path folder = root() / "d";
    file(folder / "s/x", 1);
    bool first = false;
    bool second = false;
    engine().browse(folder, [&] { first = true; });
    engine().browse(folder, [&] { second = true; });
    // No events are processed between the two calls, so the second callback must have run inside
    // browse() itself, while the first still waits for its listing.
    EXPECT_TRUE(second);
    EXPECT_FALSE(first);
    ASSERT_TRUE(runUntil([&] { return first; }));
    // One listing and one measured sub-folder: the second request added no work.
    EXPECT_EQ(engine().browseVersion(), 2);
}

// Forgetting a folder in the middle of its measures must still lead to the completion callback.
// With two sub-folders a full run would reach version 3; here the late results publish nothing.
TEST_F(BrowseTest, ForgetWhileMeasuringDropsTheMeasureInHandAndEnds)
{
    const fs::path folder = root() / "d";
    file(folder / "s1/x", 1);
    file(folder / "s2/x", 1);
    QObject::connect(&engine(), &StorageScanEngine::browseProgressChanged, [&] {
        const auto found = engine().browseProgress().find(folder.string());
        // Posted: it runs once the first sub-folder's measure is under way, before that measure's result.
        if (found != engine().browseProgress().end() && found->second.done == 0)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&] { engine().forgetBrowse({folder}); }, Qt::QueuedConnection);
    });
    bool done = false;
    engine().browse(folder, [&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_FALSE(engine().browsed().contains(folder.string()));
    EXPECT_EQ(engine().browseVersion(), 1);  // the first listing only
    EXPECT_TRUE(engine().browsing().empty());
    EXPECT_TRUE(engine().browseProgress().empty());
}

TEST_F(BrowseTest, FolderThatCannotBeListedSaysWhyInFrenchAndLogsTheSystemsText)
{
    const fs::path missing = root() / "absent";
    LogCapture capture;
    browse(missing);
    EXPECT_EQ(engine().browseFailed().at(missing.string()), u"Introuvable"_s);
    const std::vector<LogEntry> lines = capture.entries();
    ASSERT_EQ(lines.size(), 1u);
    // The log keeps the path and the system's own wording, while the engine's failure text is the
    // short French one.
    EXPECT_EQ(lines[0].text, "listing " + missing.string() + ": " + std::strerror(ENOENT));
    EXPECT_FALSE(engine().browsed().contains(missing.string()));
    EXPECT_EQ(engine().browseVersion(), 0);
    EXPECT_TRUE(engine().browsing().empty());

    // Forgetting never clears a failure; the next browse clears it before trying again.
    engine().forgetBrowse({missing});
    EXPECT_TRUE(engine().browseFailed().contains(missing.string()));
    bool clearedFirst = false;
    // Connected after the first failure, so it hears only the second browse. The || keeps the
    // answer once the failure has been seen gone, whatever later signals find.
    QObject::connect(&engine(), &StorageScanEngine::browsingChanged,
                     [&] { clearedFirst = clearedFirst || !engine().browseFailed().contains(missing.string()); });
    fs::create_directories(missing);
    browse(missing);
    EXPECT_TRUE(clearedFirst);
    EXPECT_FALSE(engine().browseFailed().contains(missing.string()));
    EXPECT_TRUE(engine().browsed().contains(missing.string()));
}

TEST_F(BrowseTest, TheEntriesOfATrashCarryTheDateTheyWentThere)
{
    const fs::path trash = root() / "Trash";
    // Has no .trashinfo of its own, so its date is expected to be absent rather than guessed.
    fs::create_directories(trash / "files" / "dossier");
    std::ofstream(trash / "files" / "note.txt") << "x";
    fs::create_directories(trash / "info");
    std::ofstream(trash / "info" / "note.txt.trashinfo")
        << "[Trash Info]\nPath=/home/u/note.txt\nDeletionDate=2024-06-01T08:30:00\n";
    // A folder of the same name outside a Trash is listed as any other.
    fs::create_directories(root() / "ailleurs" / "files");
    std::ofstream(root() / "ailleurs" / "files" / "note.txt") << "x";
    std::ofstream(root() / "ailleurs" / "note.txt.trashinfo") << "[Trash Info]\nDeletionDate=2024-06-01T08:30:00\n";

    for (const fs::path& folder : {trash / "files", root() / "ailleurs" / "files"}) {
        browse(folder);
        ASSERT_TRUE(engine().browsed().contains(folder.string()));
    }
    std::map<std::string, std::optional<Date>> dates;
    for (const StorageItem& item : engine().browsed().at((trash / "files").string()))
        dates[item.url.filename().string()] = item.trashedDate;
    // The DeletionDate carries no time zone, and Qt reads such text as local time, so the expected
    // instant depends on the zone of the machine running the test.
    const Date june = Date::fromUnix(
        double(QDateTime::fromString(QStringLiteral("2024-06-01T08:30:00"), Qt::ISODate).toSecsSinceEpoch()));
    EXPECT_EQ(dates, (std::map<std::string, std::optional<Date>>{{"dossier", std::nullopt}, {"note.txt", june}}));
    for (const StorageItem& item : engine().browsed().at((root() / "ailleurs" / "files").string()))
        EXPECT_FALSE(item.trashedDate) << item.url;
}

TEST_F(BrowseTest, UnreadableFolderFails)
{
    // File modes do not hold back root, so the result expected here needs an ordinary user's
    // rights.
    RUN_HELD_BY_FILE_PERMISSIONS();
    const fs::path locked = root() / "verrou";
    fs::create_directories(locked);
    // Mode 0 refuses the listing. The mode is set back right after the browse, so that the
    // temporary folder can be removed.
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    browse(locked);
    ::chmod(locked.c_str(), 0700);
    EXPECT_EQ(engine().browseFailed().at(locked.string()), u"Accès refusé"_s);
}

// A folder large enough to be listed and built on several threads gives what the one-thread rule gives: every
// entry once, largest first and in listing order among equals, each at its own path with its own id.
TEST(ShallowItems, LargeFolderMatchesTheOneThreadOrder)
{
    QTemporaryDir dir;
    const fs::path folder = fs::path(dir.path().toStdString()) / "grand";
    fs::create_directories(folder / "sous-dossier");
    // Nine files get content, from 5000 bytes for f0 to 45000 for f8000. The others stay empty,
    // which gives thousands of equal sizes to test the order among ties.
    for (int i = 0; i < 9'000; ++i) {
        std::ofstream out(folder / ("f" + std::to_string(i)));
        if (i % 1'000 == 0) out << std::string(static_cast<std::size_t>(i / 1'000 + 1) * 5'000, 'x');
    }
    std::vector<FolderEntry> entries;
    ASSERT_EQ(readFolderEntriesOrErrno(folder, entries), 0);
    std::vector<std::pair<std::int64_t, std::string>> expected;  // size, name, in listing order
    // The folder is entered as 0, as an unmeasured sub-folder is in a listing.
    for (const FolderEntry& entry : entries)
        expected.emplace_back(entry.metadata->isDirectory ? 0 : entry.metadata->allocatedBytes, entry.name);
    // The sort has to be stable: std::sort could leave the many entries of size 0 in any order.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    // Passed with a trailing slash, yet the items' paths must still equal folder / name.
    const StorageScanEngine::ListingOutcome outcome = StorageScanEngine::shallowItems(folder.string() + "/");
    ASSERT_TRUE(std::holds_alternative<std::vector<StorageItem>>(outcome));
    const auto& items = std::get<std::vector<StorageItem>>(outcome);
    ASSERT_EQ(items.size(), expected.size());
    std::set<QUuid> ids;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].url, folder / expected[i].second) << i;
        EXPECT_EQ(items[i].sizeBytes, expected[i].first) << i;
        EXPECT_EQ(items[i].isDirectory, expected[i].second == "sous-dossier") << i;
        EXPECT_TRUE(items[i].modifiedDate) << i;
        ids.insert(items[i].id);
    }
    // A set drops duplicates, so equal counts mean that no two items share an id, even when built
    // on different threads.
    EXPECT_EQ(ids.size(), items.size());
    EXPECT_GT(items.front().sizeBytes, items.back().sizeBytes);
}

TEST(ShallowItems, EntriesThatCannotBeDescribedAreEmptyFiles)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    // An entry whose values cannot be read: a name in a folder that can be listed but not searched.
    QTemporaryDir dir;
    const fs::path folder = fs::path(dir.path().toStdString()) / "liste";
    fs::create_directories(folder / "sous");
    std::ofstream(folder / "f") << "abc";
    // Read permission lets the names be listed; without search permission, asking for an entry's
    // metadata fails.
    ASSERT_EQ(::chmod(folder.c_str(), 0444), 0);  // read, no search
    // The outcome is kept and the mode restored before the assertions, since an ASSERT that fails
    // returns at once and would leave the folder locked.
    const StorageScanEngine::ListingOutcome outcome = StorageScanEngine::shallowItems(folder);
    ::chmod(folder.c_str(), 0700);
    ASSERT_TRUE(std::holds_alternative<std::vector<StorageItem>>(outcome));
    const auto& items = std::get<std::vector<StorageItem>>(outcome);
    ASSERT_EQ(items.size(), 2u);
    for (const StorageItem& item : items) {
        // Holds for "sous" too: a real folder that cannot be described is shown as a file of 0
        // bytes without a date. Being marked as measured, it does not look like one awaiting a
        // size.
        EXPECT_FALSE(item.isDirectory);
        EXPECT_EQ(item.sizeBytes, 0);
        EXPECT_FALSE(item.modifiedDate);
        EXPECT_TRUE(item.isMeasured);
    }
}

}  // namespace
