/*
 * Runs the storage category scanners over a small machine laid out below one temporary root, and
 * checks which items come back, in which order and with which sizes. A test writes files, dates
 * them against a manual clock where age matters, then scans; the usual helpers build new scanners
 * for each scan, so only the disk, the clock and the fake command runner carry over. In the
 * results, -1 bytes means the category is not available, while 0 means there is nothing to count
 * or nothing that could be listed. Temporary entries get a derived fixture with a clock 40 days
 * ahead, and the container tool is replayed through the fake runner, so no real one is started.
 */
#include "Storage/StorageCategoryScanners.h"

#include "Files/FileTreeEnumerator.h"
#include "Storage/StorageTreeMeasure.h"
#include "System/TmpfilesAges.h"
#include "Trash/FreedesktopTrash.h"

#include "FakeCommandRunner.h"
#include "FifoGuard.h"
#include "ManualClock.h"
#include "HeldByFilePermissions.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Scanners = StorageCategoryScanners;

namespace {
constexpr double kNowUnix = 1'700'000'000;
constexpr std::chrono::seconds kDay = 24h;

// A fixture machine: a home and the system folders the scanners read, all below one temporary root.
class CategoryScan : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes below an
    // invalid root.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    fs::path root() const { return fs::path(m_dir.path().toStdString()); }
    fs::path home() const { return root() / "home"; }

    // Names the folders without creating them: each stays absent until a test writes into it. A
    // new value comes back on each call, so a test can change its copy and build its own scanners
    // from it.
    StorageScanPlaces places() const
    {
        return StorageScanPlaces{
            .home = home(),
            .temporaryFolders = {{root() / "tmp", 10 * kDay}, {root() / "var/tmp", 30 * kDay}},
            .systemLogFolder = root() / "var/log",
            .downloads = home() / "Downloads",
            .trashFolders = {home() / ".local/share/Trash/files"},
            .containerTools = {root() / "usr/bin/docker", root() / "usr/local/bin/docker"},
            .userId = static_cast<std::uint32_t>(::getuid()),
            // This product's folders, as under the default base directories, and a data home outside the dot
            // folders, as XDG_DATA_HOME may set it.
            .productFolders = {home() / "donnees/Orvanel", home() / ".cache/Orvanel", home() / ".cache/com.orvanel.app",
                               home() / ".config/Orvanel"},
        };
    }
    // New scanners each time, so a scan sees the current clock and the replies registered up to
    // then.
    StorageScanResult scan(StorageCategoryKind kind) { return scanners().performScan(kind); }
    Scanners scanners() { return Scanners(places(), m_clock, m_runner); }

    // A file of `bytes` bytes written in full, so its allocated size is the same when `bytes` is a multiple of 4 KiB.
    fs::path file(const fs::path& path, std::int64_t bytes) const
    {
        // Creating the parents here lets a test name a deep path in one call. The path is returned
        // so that parent_path() can be chained to reach the folder that the scan should list.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(bytes), 'x');
        return path;
    }
    // A file `bytes` long that occupies (almost) nothing.
    static fs::path sparse(const fs::path& path, std::int64_t bytes)
    {
        fs::create_directories(path.parent_path());
        // Extending an empty file with ftruncate sets its length without writing data, so files of
        // hundreds of megabytes cost almost no disk. Use it where the logical size counts; a
        // measure of allocated size would see next to nothing.
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, bytes), 0);
        ::close(fd);
        return path;
    }
    static void setModified(const fs::path& path, double unixSeconds)
    {
        // Access and modification times get the same whole second; a fraction is cut off. A link
        // is dated itself, not its target.
        const timespec times[2] = {{static_cast<time_t>(unixSeconds), 0}, {static_cast<time_t>(unixSeconds), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    static std::vector<fs::path> urls(const std::vector<StorageItem>& items)
    {
        // Keeps the order of the items, so comparing with a vector checks the sorting as well as
        // the membership.
        std::vector<fs::path> result;
        for (const StorageItem& item : items) result.push_back(item.url);
        return result;
    }

    ManualClock m_clock{Date::fromUnix(kNowUnix)};
    FakeCommandRunner m_runner;

private:
    QTemporaryDir m_dir;
};
}  // namespace

TEST_F(CategoryScan, CachesListTheTopLevelFolderFirstWithoutCrumbs)
{
    const fs::path caches = home() / ".cache";
    file(caches / ".DS_Store", 4'096);
    file(caches / "donnees.bin", 1'048'576);
    // Sized to make a round sum with the crumb beside it: 5,238,784 + 4,096 = 5,242,880. The exact
    // total also shows that the folder's own blocks are not counted.
    file(caches / "com.app/blob", 5'242'880 - 4'096);
    file(caches / "com.app/.DS_Store", 4'096);  // deeper down it is part of its folder's measure
    const StorageScanResult result = scan(StorageCategoryKind::appCaches);
    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(result.items[0].url, caches / "com.app");
    EXPECT_TRUE(result.items[0].isDirectory);
    EXPECT_EQ(result.items[0].sizeBytes, 5'242'880);
    EXPECT_EQ(result.items[1].url, caches / "donnees.bin");
    EXPECT_EQ(result.items[1].sizeBytes, 1'048'576);
    EXPECT_TRUE(result.items[1].modifiedDate);
    // 5,242,880 + 1,048,576. The crumb at the top level is missing from the total as well as from
    // the items, unlike in the downloads category.
    EXPECT_EQ(result.bytes, 6'291'456);
    EXPECT_TRUE(result.groups.empty());
}

TEST_F(CategoryScan, ABrowsersCacheIsCountedOnceAndOurOwnCacheIsNeverOffered)
{
    const fs::path caches = home() / ".cache";
    file(caches / "google-chrome/Default/Cache/data_1", 16'384);          // the browser category's whole
    file(caches / "mozilla/firefox/x.default/cache2/entries/A1", 8'192);  // the browser category's part of mozilla
    file(caches / "mozilla/extensions.json", 4'096);                      // the rest of mozilla stays a cache
    file(caches / "Orvanel/thumbnails/a.png", 12'288);                    // ours
    file(caches / "com.orvanel.app/storage-v1.json", 8'192);              // ours too: the pages' disk cache
    file(caches / "fontconfig/cache-1", 8'192);

    const StorageScanResult apps = scan(StorageCategoryKind::appCaches);
    // Largest first: 8,192 for fontconfig, then 4,096 for mozilla, which is measured without the
    // part that belongs to the browser category.
    EXPECT_EQ(urls(apps.items), (std::vector<fs::path>{caches / "fontconfig", caches / "mozilla"}));
    const StorageScanResult browsers = scan(StorageCategoryKind::browserCaches);
    // 12,288 for the applications and 24,576 for the browsers make 36,864. Counting the shared
    // folder twice, or our own 20,480 bytes once, would break the sum.
    EXPECT_EQ(apps.bytes + browsers.bytes, 8'192 + 4'096 + 16'384 + 8'192) << "each byte once, ours in none";
    for (const StorageItem& item : apps.items) EXPECT_GT(item.sizeBytes, 0) << item.url;
}

// This product's own files are never offered, wherever its folders lie: its model and database among the large
// and the old files, while the user's own file beside them is.
TEST_F(CategoryScan, ThisProductsOwnFilesAreNeverAmongTheLargeOrOldFiles)
{
    sparse(home() / "donnees/Orvanel/models/modele.safetensors", 400'000'000);
    sparse(home() / "donnees/Orvanel/metrics.sqlite", 150'000'000);
    sparse(home() / "donnees/film.mkv", 200'000'000);
    EXPECT_EQ(urls(scan(StorageCategoryKind::largeFiles).items), (std::vector<fs::path>{home() / "donnees/film.mkv"}));
    EXPECT_EQ(scan(StorageCategoryKind::largeFiles).bytes, 200'000'000);

    for (const char* old : {"donnees/Orvanel/ancien.log", "donnees/lettre.odt"})
        setModified(file(home() / old, 4'096), kNowUnix - 40'000'000);
    // Dated at the fixture's clock, so that the large files are not old whatever the day of the
    // run, and the old-file scan has one candidate outside our folders.
    for (const char* large :
         {"donnees/Orvanel/models/modele.safetensors", "donnees/Orvanel/metrics.sqlite", "donnees/film.mkv"})
        setModified(home() / large, kNowUnix);
    EXPECT_EQ(urls(scan(StorageCategoryKind::oldFiles).items), (std::vector<fs::path>{home() / "donnees/lettre.odt"}));
}

TEST_F(CategoryScan, BrowserCachesListOnlyTheFoldersPresent)
{
    // Only the Flatpak Firefox has a cache: its profile folder alone.
    const fs::path firefox = home() / ".var/app/org.mozilla.firefox/cache/mozilla/firefox";
    // The listed item is the profile folder right below the browser's cache root, not the cache2
    // folder inside it.
    file(firefox / "abcd1234.default-release/cache2/entries/A1", 8'192);
    file(home() / ".cache/fontconfig/cache-1", 4'096);  // another program's cache is no browser's
    const StorageScanResult alone = scan(StorageCategoryKind::browserCaches);
    EXPECT_EQ(urls(alone.items), (std::vector<fs::path>{firefox / "abcd1234.default-release"}));
    EXPECT_EQ(alone.bytes, 8'192);

    // Each browser's own cache folder, native and sandboxed, largest first over all of them.
    const fs::path chrome = home() / ".cache/google-chrome";
    const fs::path brave = home() / ".cache/BraveSoftware/Brave-Browser";
    const fs::path snapFirefox = home() / "snap/firefox/common/.cache/mozilla/firefox";
    file(chrome / "Default/Cache/Cache_Data/data_1", 16'384);
    file(brave / "Default/Code Cache/js/index", 4'096);
    file(snapFirefox / "x.default/startupCache/scriptCache.bin", 12'288);
    const StorageScanResult all = scan(StorageCategoryKind::browserCaches);
    // Sizes decide the order across browsers, not the browser: 16,384, 12,288, 8,192 and 4,096,
    // together 40,960.
    EXPECT_EQ(urls(all.items), (std::vector<fs::path>{chrome / "Default", snapFirefox / "x.default",
                                                      firefox / "abcd1234.default-release", brave / "Default"}));
    EXPECT_EQ(all.bytes, 40'960);
}

TEST_F(CategoryScan, LogsAreTheSystemsFolder)
{
    file(root() / "var/log/syslog", 12'288);
    file(root() / "var/log/journal/machine/system.journal", 8'192);
    const StorageScanResult result = scan(StorageCategoryKind::systemLogs);
    // Entries right below the folder are the items. The journal's deeply nested file is measured
    // as part of `journal`, whose 8,192 bytes put it after syslog's 12,288.
    EXPECT_EQ(urls(result.items), (std::vector<fs::path>{root() / "var/log/syslog", root() / "var/log/journal"}));
    EXPECT_EQ(result.bytes, 20'480);
}

TEST_F(CategoryScan, DownloadsHoldingOnlyACrumbGiveNoItemsButItsBytes)
{
    file(home() / "Downloads/.DS_Store", 4'096);
    const StorageScanResult result = scan(StorageCategoryKind::downloads);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.bytes, 4'096);

    // Built by hand because the downloads folder is optional: without one the category measures 0,
    // not -1.
    const Scanners withoutDownloads(
        [&] {
            StorageScanPlaces p = places();
            p.downloads.reset();
            return p;
        }(),
        m_clock, m_runner);
    EXPECT_EQ(withoutDownloads.performScan(StorageCategoryKind::downloads).bytes, 0);
}

TEST_F(CategoryScan, UnlistableRootsContributeNothing)
{
    // A Trash "folder" that is a file: it exists and cannot be listed, even for root.
    file(home() / ".local/share/Trash/files", 4'096);
    // The file standing in for the folder occupies 4,096 bytes, so a 0 shows that a root that
    // cannot be listed is not measured as an item either.
    const StorageScanResult trash = scan(StorageCategoryKind::trash);
    EXPECT_EQ(trash.bytes, 0);
    EXPECT_TRUE(trash.items.empty());

    StorageScanPlaces withIdeCaches = places();
    withIdeCaches.readsIdeCaches = true;
    file(home() / ".cache/JetBrains", 4'096);  // exists, cannot be listed: 0
    EXPECT_EQ(Scanners(withIdeCaches, m_clock, m_runner).performScan(StorageCategoryKind::xcoDerivedData).bytes, 0);
}

TEST_F(CategoryScan, TrashItemsCarryTheDateTheyWentToTheTrash)
{
    const fs::path trash = home() / ".local/share/Trash";
    // Modified 400 days before the clock, long before the deletion date below, so a scan that
    // mixed up the two dates would fail.
    setModified(file(trash / "files/ancien.txt", 4'096), kNowUnix - 400 * 86'400.0);
    file(trash / "files/sans-info.txt", 4'096);
    // The info folder sits beside `files`, and an info file bears the item's full name followed by
    // .trashinfo. That name is the link between an item and its date.
    fs::create_directories(trash / "info");
    std::ofstream(trash / "info/ancien.txt.trashinfo")
        << "[Trash Info]\nPath=/home/u/ancien.txt\nDeletionDate=2023-11-14T10:00:00\n";

    const StorageScanResult result = scan(StorageCategoryKind::trash);
    ASSERT_EQ(result.items.size(), 2u);
    // Both items have the same size, so they are looked up by name and not by position. The
    // pointers lead into `result`, which must stay alive and unchanged.
    std::map<std::string, const StorageItem*> byName;
    for (const StorageItem& item : result.items) byName[item.url.filename().string()] = &item;
    const StorageItem& old = *byName.at("ancien.txt");
    ASSERT_TRUE(old.trashedDate);
    ASSERT_TRUE(old.modifiedDate);
    // The info file gives no zone, which means local time. Qt reads the same text as local time
    // here, so the expected value holds in any zone.
    EXPECT_EQ(*old.trashedDate,
              Date::fromUnix(double(
                  QDateTime::fromString(QStringLiteral("2023-11-14T10:00:00"), Qt::ISODate).toSecsSinceEpoch())));
    EXPECT_LT(*old.modifiedDate, *old.trashedDate);
    // An item without an info file is still listed, only undated.
    EXPECT_FALSE(byName.at("sans-info.txt")->trashedDate);
}

// A volume's Trash is anyone's to fill: info files that are no plain small file give no date, and the scan neither
// waits on a FIFO nor reads a device or a giant whole; the item beside them keeps its date.
TEST_F(CategoryScan, TrashInfoFilesAVolumeHoldsAreReadOnlyWhenPlainAndSmall)
{
    const fs::path trash = root() / "cle" / (".Trash-" + std::to_string(::getuid()));
    for (const char* name : {"bon.txt", "tube.txt", "zero.txt", "gros.txt", "creux.txt", "lien.txt"})
        file(trash / "files" / name, 4'096);
    fs::create_directories(trash / "info");
    const std::string info = "[Trash Info]\nPath=bon.txt\nDeletionDate=2023-11-14T10:00:00\n";
    std::ofstream(trash / "info/bon.txt.trashinfo") << info;
    ASSERT_EQ(::mkfifo((trash / "info/tube.txt.trashinfo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", trash / "info/zero.txt.trashinfo");
    // Starts with a valid date and is then padded past the limit. A reader that took only the
    // first part would find the date, so the file must be refused for its size, not for its
    // content.
    std::ofstream(trash / "info/gros.txt.trashinfo") << info << std::string(FreedesktopTrash::kMaxTrashInfoBytes, '#');
    // 1 << 33 is 8 GiB of logical length, enough to be noticed if the file were read whole.
    sparse(trash / "info/creux.txt.trashinfo", std::int64_t(1) << 33);
    // The target is a good info file, so this item stays undated only if links themselves are
    // refused.
    fs::create_symlink(trash / "info/bon.txt.trashinfo", trash / "info/lien.txt.trashinfo");

    StorageScanPlaces volume = places();
    volume.trashFolders = {trash / "files"};
    const auto guarded = readBesideFifo(trash / "info/tube.txt.trashinfo", [&] {
        return Scanners(volume, m_clock, m_runner).performScan(StorageCategoryKind::trash);
    });
    EXPECT_FALSE(guarded.waitedOnTheFifo);
    // A refused info file costs an item its date, not its place in the list.
    ASSERT_EQ(guarded.result.items.size(), 6u);
    for (const StorageItem& item : guarded.result.items)
        EXPECT_EQ(item.trashedDate.has_value(), item.url.filename() == "bon.txt") << item.url;
}

TEST_F(CategoryScan, UnreadableTrashFolderGivesZero)
{
    // Root reads folders whatever their permission bits say, so the check below has a meaning only
    // where those bits are enforced.
    RUN_HELD_BY_FILE_PERMISSIONS();
    const fs::path trash = home() / ".local/share/Trash/files";
    file(trash / "vieux.txt", 4'096);
    fs::permissions(trash, fs::perms::none);
    const StorageScanResult result = scan(StorageCategoryKind::trash);
    // Given back before the checks, so that the temporary root can be removed even when one fails.
    fs::permissions(trash, fs::perms::owner_all);
    EXPECT_EQ(result.bytes, 0);
    EXPECT_TRUE(result.items.empty());
}

// Listing an unreadable folder finds nothing; the measure must say it could not read rather than "empty".
TEST_F(CategoryScan, AnUnreadableListedFolderIsAFailureNamingIt)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    file(home() / ".local/share/Trash/files/vieux.txt", 4'096);
    file(home() / "Downloads/a.pdf", 4'096);
    // Absent or readable folders, and kinds that list no fixed folder, read fine.
    for (StorageCategoryKind kind : {StorageCategoryKind::trash, StorageCategoryKind::downloads,
                                     StorageCategoryKind::appCaches, StorageCategoryKind::largeFiles})
        EXPECT_EQ(scanners().unreadableFolder(kind), std::nullopt) << toString(kind);

    struct Case {
        StorageCategoryKind kind;
        fs::path folder;
    };
    for (const Case& c : {Case{StorageCategoryKind::trash, home() / ".local/share/Trash/files"},
                          Case{StorageCategoryKind::downloads, home() / "Downloads"},
                          Case{StorageCategoryKind::systemLogs, root() / "var/log"}}) {
        // Creates var/log, which no earlier line made; for the other two folders it does nothing.
        fs::create_directories(c.folder);
        fs::permissions(c.folder, fs::perms::none);
        // Asked while the folder is closed and checked after it is open again, so a failed check
        // leaves no locked folder behind.
        const std::optional<QString> failure = scanners().unreadableFolder(c.kind);
        fs::permissions(c.folder, fs::perms::owner_all);
        EXPECT_EQ(failure, QStringLiteral("lecture refusée : ") + QString::fromStdString(c.folder.native()))
            << toString(c.kind);
    }
}

TEST_F(CategoryScan, LargeFilesFromTheFloorUpFiftyAtMost)
{
    // The floor is inclusive: 100,000,000 bytes are in, and the 99,999,999 of the next file are
    // out.
    sparse(home() / "films/juste.mkv", 100'000'000);
    sparse(home() / "films/presque.mkv", 99'999'999);
    const StorageScanResult one = scan(StorageCategoryKind::largeFiles);
    EXPECT_EQ(urls(one.items), (std::vector<fs::path>{home() / "films/juste.mkv"}));
    EXPECT_EQ(one.bytes, 100'000'000);  // logical size, although it occupies almost nothing
    EXPECT_FALSE(one.items[0].isDirectory);

    // Sizes 100,000,001 to 100,000,050 are all different, so with the file of exactly 100,000,000
    // there are 51 candidates for 50 places and no tie decides which one drops out.
    for (int i = 1; i <= 50; ++i) sparse(home() / "lot" / ("f" + std::to_string(i)), 100'000'000 + i);
    const StorageScanResult fifty = scan(StorageCategoryKind::largeFiles);
    ASSERT_EQ(fifty.items.size(), 50u);
    EXPECT_EQ(fifty.items.front().sizeBytes, 100'000'050);
    EXPECT_EQ(fifty.items.back().sizeBytes, 100'000'001);  // the file of exactly 100,000,000 is the one left out
    // The total covers the listed files only: 5,000,000,000 plus 1 + 2 + … + 50 = 1,275.
    EXPECT_EQ(fifty.bytes, 50 * 100'000'000LL + 50 * 51 / 2);
}

TEST_F(CategoryScan, LargeFilesSkipPackagesAndHiddenFolders)
{
    sparse(home() / "Outil.app/Contents/Resources/disque.img", 2'000'000'000);
    sparse(home() / ".cache/disque.img", 2'000'000'000);
    sparse(home() / "Documents/.disque.img", 2'000'000'000);
    EXPECT_TRUE(scan(StorageCategoryKind::largeFiles).items.empty());
    // Same name and size as the files passed over, in a plain folder, so the empty result above
    // comes from where they lie and not from their size.
    const fs::path visible = sparse(home() / "Documents/disque.img", 2'000'000'000);
    EXPECT_EQ(urls(scan(StorageCategoryKind::largeFiles).items), (std::vector<fs::path>{visible}));
}

TEST_F(CategoryScan, OldFilesAreStrictlyOlderThanAYear)
{
    const fs::path exactly = file(home() / "archives/un-an.txt", 10);
    const fs::path older = file(home() / "archives/un-an-et-une-seconde.txt", 20);
    const fs::path empty = file(home() / "archives/vide.txt", 0);
    file(home() / "archives/recent.txt", 30);
    // 31,536,000 s is 365 days of 86,400 s. At exactly that age a file is not old yet; one second
    // more and it is.
    setModified(exactly, kNowUnix - 31'536'000);
    setModified(older, kNowUnix - 31'536'001);
    setModified(empty, kNowUnix - 40'000'000);
    const StorageScanResult result = scan(StorageCategoryKind::oldFiles);
    EXPECT_EQ(urls(result.items), (std::vector<fs::path>{older, empty}));  // an empty old file is one too
    EXPECT_EQ(result.bytes, 20);
    EXPECT_DOUBLE_EQ(result.items[0].modifiedDate->toUnix(), kNowUnix - 31'536'001);

    // The file of exactly one year is now 31,536,001 s old and joins the two others. recent.txt
    // keeps the date of the run, which is later than this fixture's clock.
    m_clock.advance(1s);  // the cutoff follows the clock
    EXPECT_EQ(scan(StorageCategoryKind::oldFiles).items.size(), 3u);
}

// Temporary entries are judged against the ages the system's clean uses. A file's status change cannot be set
// back, so these fixtures put the clock 40 days after the files were made and date the "fresh" ones after that.
class TemporaryScan : public CategoryScan {
protected:
    // Real time in whole seconds, so that dates computed from it come through the cast to time_t
    // unchanged and can be compared exactly.
    static double unixNow() { return static_cast<double>(::time(nullptr)); }
    static void setTimes(const fs::path& path, double unixSeconds)
    {
        const timespec times[2] = {{static_cast<time_t>(unixSeconds), 0}, {static_cast<time_t>(unixSeconds), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    }
    // Dates every entry of the tree (the root included, links themselves) `daysBeforeClock` before the clock.
    void touchTree(const fs::path& root, double daysBeforeClock) const
    {
        const double when = m_later.wallNow().toUnix() - daysBeforeClock * 86'400;
        // Paths are gathered before any is dated, because listing a folder can update its access
        // time and so undo a date already set.
        std::vector<fs::path> all{root};
        // Looks at the entry itself, so a link to a folder is dated as a link and its target is
        // not walked.
        if (fs::is_directory(fs::symlink_status(root)))
            for (const auto& entry : fs::recursive_directory_iterator(root)) all.push_back(entry.path());
        for (const fs::path& path : all) setTimes(path, when);
    }
    std::vector<StorageItem> reclaimable() const
    {
        // Calls the selection directly, without the scan around it, with the later clock in place
        // of the fixture's own.
        return Scanners::reclaimableTemporaryItems(places().temporaryFolders, places().userId, m_later.wallNow());
    }
    StorageScanResult scanLater()
    {
        return Scanners(places(), m_later, m_runner).performScan(StorageCategoryKind::tempFiles);
    }

    // Forty days is more than both ages, 10 and 30 days, so the status changes made while building
    // a fixture hold nothing back. What counts then is the times the test sets.
    ManualClock m_later{Date::fromUnix(unixNow() + 40 * 86'400)};
};

TEST_F(TemporaryScan, OnlyWhatTheSystemsCleanWouldRemoveByNow)
{
    const fs::path tmp = root() / "tmp";
    const fs::path varTmp = root() / "var/tmp";
    // Two steps up from obj/main.o lead to build-tree, the entry right below tmp that the scan
    // would list.
    const fs::path build = file(tmp / "build-tree/obj/main.o", 8'192).parent_path().parent_path();
    file(tmp / "build-tree/CMakeCache.txt", 4'096);
    const fs::path oldLog = file(tmp / "ancien.log", 4'096);
    const fs::path stale = file(tmp / "session/cache/blob", 12'288).parent_path().parent_path();
    const fs::path between = file(varTmp / "entre-deux.iso", 16'384);
    const fs::path oldVar = file(varTmp / "vieux/a.bin", 4'096).parent_path();
    const fs::path deepTouch = file(tmp / "projet/src/deep/fichier.c", 4'096);
    touchTree(build, 0.5);  // a build that ran today
    touchTree(oldLog, 11);  // past /tmp's 10 days
    touchTree(stale, 30);
    touchTree(between, 20);  // past /tmp's age, not /var/tmp's 30 days
    touchTree(oldVar, 31);
    // This must come before the next line, which makes the one deep file young again; in the other
    // order the whole project would be 60 days old and due.
    touchTree(tmp / "projet", 60);  // old everywhere, but for one file deep inside read yesterday
    touchTree(deepTouch, 1);

    const StorageScanResult result = scanLater();
    // 12,288 first, then two entries of 4,096, of which the one in /tmp, the first folder given,
    // comes first.
    EXPECT_EQ(urls(result.items), (std::vector<fs::path>{stale, oldLog, oldVar}));  // largest first
    EXPECT_EQ(result.bytes, 12'288 + 4'096 + 4'096);
    EXPECT_TRUE(result.items[0].isDirectory);
    EXPECT_FALSE(result.items[1].isDirectory);
    EXPECT_DOUBLE_EQ(result.items[1].modifiedDate->toUnix(), m_later.wallNow().toUnix() - 11 * 86'400);

    // Ten days and an hour later every entry is due, the build tree and the /var/tmp one included.
    m_later.advance(std::chrono::duration_cast<std::chrono::seconds>(10 * kDay + 1h));
    // The clock has moved by 10 days and 1 hour. The build is now about 10.5 days old, the deep
    // file about 11 and the /var/tmp image about 30, each just past its limit of 10, 10 and 30
    // days.
    const std::vector<fs::path> later = urls(scanLater().items);
    EXPECT_EQ(std::set<fs::path>(later.begin(), later.end()),
              (std::set<fs::path>{build, oldLog, stale, between, oldVar, tmp / "projet"}));
}

TEST_F(TemporaryScan, AnEntryIsDueOnlyOnceStrictlyOlderThanTheAge)
{
    const fs::path exactly = file(root() / "tmp/dix-jours.txt", 4'096);
    const fs::path older = file(root() / "tmp/dix-jours-et-une-seconde.txt", 4'096);
    touchTree(exactly, 10);
    // touchTree counts in days, so the extra second is set by hand. It is the only difference
    // between a file that stays and one that is due.
    setTimes(older, m_later.wallNow().toUnix() - 10 * 86'400 - 1);
    EXPECT_EQ(urls(reclaimable()), (std::vector<fs::path>{older}));
}

TEST_F(TemporaryScan, AgeCountsAccessAndAFilesStatusButNotAFoldersStatus)
{
    const fs::path tmp = root() / "tmp";
    const fs::path read = file(tmp / "lu-hier.txt", 4'096);
    const fs::path untouched = file(tmp / "jamais-lu.txt", 4'096);
    touchTree(read, 30);
    touchTree(untouched, 30);
    // UTIME_OMIT leaves the modification time a month old, so the recent access alone keeps the
    // file.
    const timespec yesterday[2] = {{static_cast<time_t>(m_later.wallNow().toUnix() - 86'400), 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, read.c_str(), yesterday, 0), 0);  // read yesterday, not modified
    EXPECT_EQ(urls(reclaimable()), (std::vector<fs::path>{untouched}));

    // With the clock a day after the fixture was made, every status change is a day old.
    const ManualClock soon(Date::fromUnix(unixNow() + 86'400));
    // Measured from the nearer clock. The dates are then a month old, while the status changes,
    // made just now, are about one day old and within the 10 days.
    const double monthAgo = soon.wallNow().toUnix() - 30 * 86'400;
    fs::remove(read);
    setTimes(untouched, monthAgo);  // its status changed when its dates were set: young
    fs::create_directories(tmp / "vide");
    // Dated after it was created, so its status change is as recent as the file's above. That the
    // folder is due and the file is not shows the difference between the two.
    setTimes(tmp / "vide", monthAgo);  // a folder's status change does not count
    EXPECT_EQ(urls(Scanners::reclaimableTemporaryItems(places().temporaryFolders, places().userId, soon.wallNow())),
              (std::vector<fs::path>{tmp / "vide"}));
}

TEST_F(TemporaryScan, ReadingLeavesAccessTimesAsTheyWere)
{
    const fs::path tree = file(root() / "tmp/arbre/sous/dossier/f", 4'096).parent_path().parent_path().parent_path();
    touchTree(tree, 30);
    // Reads the folders' times with stat, which does not count as an access, so the check does not
    // disturb what it checks.
    const auto accessTimes = [&] {
        std::vector<std::int64_t> times;
        for (const fs::path& path : {tree, tree / "sous", tree / "sous/dossier"}) {
            struct stat info {};
            EXPECT_EQ(::stat(path.c_str(), &info), 0);
            times.push_back(info.st_atim.tv_sec);
        }
        return times;
    };
    const std::vector<std::int64_t> before = accessTimes();
    EXPECT_EQ(reclaimable().size(), 1u);
    // Had the first reading refreshed the folders' access times, the tree would look young now and
    // nothing would be found.
    EXPECT_EQ(reclaimable().size(), 1u);  // a second reading still finds it old
    EXPECT_EQ(accessTimes(), before);
}

TEST_F(TemporaryScan, NeverWhatACleanMustNotMove)
{
    const fs::path tmp = root() / "tmp";
    // The plain file that must be found, so that an empty list cannot pass for a correct one.
    const fs::path mine = file(tmp / "mien.txt", 4'096);
    fs::create_directories(tmp / "avec-socket/profond");
    ASSERT_EQ(::mkfifo((tmp / "tube").c_str(), 0600), 0);
    fs::create_directories(tmp / "dossier-tube");
    ASSERT_EQ(::mkfifo((tmp / "dossier-tube/t").c_str(), 0600), 0);
    file(tmp / ".Trash-0/files/jete.txt", 4'096);  // the Trash of a volume of its own is the Trash's category
    // Binding is what creates the socket file. The descriptor is returned still open, and the
    // caller closes it once the scan is over.
    const auto bindSocket = [](const fs::path& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and its last byte is not written, so the text stays
        // terminated. A longer path would be cut, so keep these names short.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
        return fd;
    };
    const int top = bindSocket(tmp / "s");
    const int deep = bindSocket(tmp / "avec-socket/profond/s");
    // A link is dated and moved as itself; one that loops back to its folder is never followed.
    fs::create_directories(tmp / "boucle");
    fs::create_directory_symlink(tmp / "boucle", tmp / "boucle/encore");
    fs::create_symlink("/etc", tmp / "vers-etc");
    // Only a privileged run may give a file to another user. Other runs rely on the check at the
    // end, which changes the user asked about instead of the owner.
    if (::geteuid() == 0) {
        const fs::path theirs = file(tmp / "autre-utilisateur.txt", 4'096);
        ASSERT_EQ(::chown(theirs.c_str(), 4'242, 4'242), 0);
    }
    // Everything is made 30 days old, three times the age of /tmp, so whatever is missing from the
    // result was left out for what it is and not for being young.
    for (const fs::directory_entry& entry : fs::directory_iterator(tmp)) touchTree(entry.path(), 30);
    const std::vector<StorageItem> found = reclaimable();
    ::close(top);
    ::close(deep);
    // Compared as a set, since the order of small entries is not the subject here.
    const std::vector<fs::path> listed = urls(found);
    EXPECT_EQ(std::set<fs::path>(listed.begin(), listed.end()),
              (std::set<fs::path>{mine, tmp / "boucle", tmp / "vers-etc"}));

    // Another user's entries, seen from a user who does not own them.
    StorageScanPlaces other = places();
    // Same disk and same clock, but a user id that owns none of these entries, so nothing may be
    // offered.
    other.userId += 1;
    EXPECT_TRUE(Scanners::reclaimableTemporaryItems(other.temporaryFolders, other.userId, m_later.wallNow()).empty());
}

TEST_F(TemporaryScan, AFolderWithAPartThatCannotBeReadStays)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    const fs::path locked = file(root() / "tmp/verrou/ferme/f", 4'096).parent_path().parent_path();
    // Dated before the inner folder is closed, because touchTree has to walk through it.
    touchTree(locked, 30);
    // What lies inside can no longer be judged and could be in use, so the whole entry must stay
    // although everything the scan can see is old.
    fs::permissions(locked / "ferme", fs::perms::none);
    const std::vector<StorageItem> found = reclaimable();
    fs::permissions(locked / "ferme", fs::perms::owner_all);
    EXPECT_TRUE(found.empty());
}

TEST(TemporaryFolders, ThisSystemsAreTmpAndVarTmpWithTheirCleanAges)
{
    const std::vector<StorageTemporaryFolder> folders = StorageScanPlaces::forUser().temporaryFolders;
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].path, fs::path("/tmp"));
    EXPECT_EQ(folders[1].path, fs::path("/var/tmp"));
    // The expected age is worked out from the machine running the test, with the default when it
    // configures none, so the test holds on either kind of system.
    EXPECT_EQ(folders[0].maximumAge, TmpfilesAges::cleanupAge("/tmp").value_or(TmpfilesAges::kTmpDefault));
    EXPECT_EQ(folders[1].maximumAge, TmpfilesAges::cleanupAge("/var/tmp").value_or(TmpfilesAges::kVarTmpDefault));
    EXPECT_GT(folders[0].maximumAge.count(), 0);
}

TEST_F(CategoryScan, PlacesWithoutACounterpartAreHidden)
{
    // This system has no device backups or mail attachments store: not available, whatever the home holds, never
    // an empty measure. The other system's build-products folder is no place here either.
    file(home() / "Library/Developer/Xcode/DerivedData/x", 4'096);
    file(home() / "Library/Mail/V10/a.emlx", 4'096);
    StorageScanPlaces withIdeCaches = places();
    withIdeCaches.readsIdeCaches = true;
    for (const StorageCategoryKind kind :
         {StorageCategoryKind::xcoDerivedData, StorageCategoryKind::iosBackups, StorageCategoryKind::mailAttachments}) {
        const StorageScanResult result = Scanners(withIdeCaches, m_clock, m_runner).performScan(kind);
        // -1 marks a category that is not available, as opposed to the 0 of a place that is there
        // and empty. The files written above must not change that.
        EXPECT_EQ(result.bytes, -1) << toString(kind);
        EXPECT_TRUE(result.items.empty()) << toString(kind);
    }
    // The real places of the current user, to check that the defaults leave the two stores unset
    // and turn IDE caches on.
    const StorageScanPlaces mine = StorageScanPlaces::forUser();
    EXPECT_FALSE(mine.deviceBackups || mine.mail);
    EXPECT_TRUE(mine.readsIdeCaches);
}

TEST_F(CategoryScan, IdeCachesAbsentAreHiddenEmptyAreZero)
{
    StorageScanPlaces withIdeCaches = places();
    withIdeCaches.readsIdeCaches = true;
    // A path is given but nothing is created there: a backup store that is named and absent counts
    // as not available, just like one without a path.
    withIdeCaches.deviceBackups = home() / "device-backups";
    const Scanners scanners(withIdeCaches, m_clock, m_runner);
    EXPECT_EQ(scanners.performScan(StorageCategoryKind::xcoDerivedData).bytes, -1);
    EXPECT_EQ(scanners.performScan(StorageCategoryKind::iosBackups).bytes, -1);
    // Gradle's downloaded dependencies, Google's folder without Android Studio: no IDE cache yet.
    file(home() / ".gradle/caches/modules-2/files-2.1/a.jar", 4'096);
    file(home() / ".cache/Google/Chrome/x", 4'096);
    EXPECT_EQ(scanners.performScan(StorageCategoryKind::xcoDerivedData).bytes, -1);
    // One empty IDE folder turns the answer from -1 to 0. The same scanners object is used
    // throughout, so it must look at the disk again on each scan.
    fs::create_directories(home() / ".cache/JetBrains");
    const StorageScanResult empty = scanners.performScan(StorageCategoryKind::xcoDerivedData);
    EXPECT_EQ(empty.bytes, 0);
    EXPECT_TRUE(empty.items.empty());
}

TEST_F(CategoryScan, IdeCachesAreEachIdesRebuildableFoldersOnly)
{
    StorageScanPlaces withIdeCaches = places();
    withIdeCaches.readsIdeCaches = true;
    const Scanners scanners(withIdeCaches, m_clock, m_runner);
    const fs::path cache = home() / ".cache";
    file(cache / "JetBrains/IntelliJIdea2023.3/caches/a", 16'384);
    file(cache / "JetBrains/PyCharm2024.1/index/b", 8'192);
    file(cache / "Google/AndroidStudio2023.1/caches/c", 12'288);
    file(home() / ".gradle/caches/build-cache-1/d", 4'096);
    // Settings, projects and dependencies stay out.
    file(home() / ".config/JetBrains/IntelliJIdea2023.3/options/ide.xml", 4'096);
    file(home() / ".gradle/caches/modules-2/files-2.1/e.jar", 40'960);
    file(home() / "AndroidStudioProjects/app/build.gradle", 4'096);
    const StorageScanResult ide = scanners.performScan(StorageCategoryKind::xcoDerivedData);
    // Ordered by size across all the tools: 16,384, 12,288, 8,192 and 4,096. Items are the folders
    // of single IDE versions, not the vendor folders above them.
    EXPECT_EQ(urls(ide.items),
              (std::vector<fs::path>{cache / "JetBrains/IntelliJIdea2023.3", cache / "Google/AndroidStudio2023.1",
                                     cache / "JetBrains/PyCharm2024.1", home() / ".gradle/caches/build-cache-1"}));
    // The sum of those four. The dependency archive left out has the same size by itself, so
    // counting it would double the total.
    EXPECT_EQ(ide.bytes, 40'960);
    for (const StorageItem& item : ide.items) EXPECT_TRUE(item.isDirectory) << item.url;

    // Counted once: the application caches leave the IDEs' folders to their category.
    file(cache / "fontconfig/f", 4'096);
    const StorageScanResult application = scanners.performScan(StorageCategoryKind::appCaches);
    EXPECT_EQ(urls(application.items), std::vector<fs::path>{cache / "fontconfig"});
    EXPECT_EQ(application.bytes, 4'096);
    // A Google folder holding something else stays an application cache.
    file(cache / "Google/Chrome/g", 4'096);
    // The two are fontconfig and the Google folder, which now holds more than an IDE's caches.
    EXPECT_EQ(scanners.performScan(StorageCategoryKind::appCaches).items.size(), 2u);
}

TEST_F(CategoryScan, NodeModulesOutermostVisibleOnly)
{
    file(home() / "web/node_modules/a/index.js", 4'096);
    // Not an item of its own, but its bytes belong to the outer folder: 4,096 + 4,096 = 8,192.
    file(home() / "web/node_modules/a/node_modules/b/index.js", 4'096);
    file(home() / ".config/outil/node_modules/c.js", 4'096);
    file(home() / "Outil.app/Contents/node_modules/d.js", 8'192);  // packages are visited here
    const StorageScanResult result = scan(StorageCategoryKind::nodeModules);
    const std::vector<fs::path> listed = urls(result.items);
    // Both folders measure 8,192 bytes, so a set is compared and their order is left open.
    const std::set<fs::path> found(listed.begin(), listed.end());
    EXPECT_EQ(found, (std::set<fs::path>{home() / "web/node_modules", home() / "Outil.app/Contents/node_modules"}));
    EXPECT_EQ(result.bytes, 16'384);
    // These items carry no modification date, so code that reads one must allow for its absence.
    for (const StorageItem& item : result.items) EXPECT_FALSE(item.modifiedDate);
}

// The deep searches read folders on several threads. On a tree large enough for that, full of equal sizes and of
// hidden, package and node_modules folders, they give what one walk in listing order gives, item for item.
TEST_F(CategoryScan, DeepSearchesGiveWhatAOneThreadWalkGives)
{
    // With a fixed seed this engine yields the same sequence of numbers on each run, so a failure
    // can be reproduced.
    std::mt19937 random(7);
    std::vector<fs::path> folders = {home()};
    for (int i = 1; i < 400; ++i) {
        const fs::path& parent = folders[random() % folders.size()];
        const char* kinds[] = {".cache", "Outil.app", "node_modules", "node_modules", "dossier", "projet", "photos"};
        // About a third of the names get no number. Those matter, because only the exact name
        // node_modules is matched; node_modules12 is an ordinary folder, whereas a numbered .cache
        // is still hidden. Listing node_modules twice doubles its share.
        const fs::path folder = parent / (std::string(kinds[random() % 7]) + (random() % 3 ? std::to_string(i) : ""));
        // False when an unnumbered name already existed, which keeps the same folder from being
        // entered in the list twice.
        if (fs::create_directories(folder)) folders.push_back(folder);
    }
    const std::int64_t sizes[] = {0, 4'096, 100'000'000, 150'000'000};  // many ties, above and below the floor
    for (int i = 0; i < 8'000; ++i) {
        const fs::path path =
            folders[random() % folders.size()] / ((random() % 10 == 0 ? ".f" : "f") + std::to_string(i));
        // The number in the name keeps the 8,000 files distinct, and being sparse they take almost
        // no disk despite sizes of up to 150 MB.
        sparse(path, sizes[random() % 4]);
        setModified(path, kNowUnix - (random() % 2 ? 40'000'000 : 1'000));
    }

    // The reference for both searches: a plain walk in listing order with the scanners' rules
    // written out again. If a floor, an age or a cap changes in the scanners, change it here too.
    const auto oneThread = [&](bool old) {
        std::vector<StorageItem> items;
        FileTreeEnumerator(home(), {.skipsHiddenFiles = true, .skipsPackageDescendants = true})
            .forEach([&](const FileTreeEntry& entry) {
                // An entry that could not be read has no metadata and cannot be judged; folders
                // are walked but not listed.
                if (!entry.metadata || entry.metadata->isDirectory) return FileTreeStep::enter;
                const FileMetadata& m = *entry.metadata;
                if (old ? m.modified.toUnix() < kNowUnix - 31'536'000 : m.logicalBytes >= 100'000'000)
                    items.push_back({.url = entry.path, .sizeBytes = m.logicalBytes, .modifiedDate = m.modified});
                return FileTreeStep::enter;
            });
        // The sort has to be stable. With only four sizes most neighbours are equal, and their
        // listing order then decides who makes the cut, which the threaded search must reproduce.
        std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.sizeBytes > b.sizeBytes; });
        // 500 old files at most, 50 large ones.
        items.resize(std::min<std::size_t>(items.size(), old ? 500 : 50));
        return items;
    };
    std::vector<StorageItem> modules;
    // Packages are entered here, unlike in the walk above, because the search for node_modules
    // looks inside them.
    FileTreeEnumerator(home(), {.skipsHiddenFiles = true}).forEach([&](const FileTreeEntry& entry) {
        if (!entry.metadata || !entry.metadata->isDirectory || entry.name != "node_modules") return FileTreeStep::enter;
        // New for each folder, so that measuring one cannot affect the size of the next.
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        modules.push_back({.url = entry.path,
                           .sizeBytes = StorageTreeMeasure::walkInOrder(entry.path, seen, tally),
                           .isDirectory = true});
        // Not going further down is what keeps nested node_modules from becoming items. The list
        // stays in the order of the walk, without a sort.
        return FileTreeStep::skipDescendants;
    });

    const auto same = [](const std::vector<StorageItem>& a, const std::vector<StorageItem>& b) {
        // Both ends are given, so lists of different lengths are unequal. The id is left out on
        // purpose, since each scan gives new ones.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StorageItem& x, const StorageItem& y) {
            return x.url == y.url && x.sizeBytes == y.sizeBytes && x.modifiedDate == y.modifiedDate &&
                   x.isDirectory == y.isDirectory;
        });
    };
    const std::vector<StorageItem> large = oneThread(false);
    const std::vector<StorageItem> old = oneThread(true);
    // Both caps must be reached and several modules found; otherwise the comparisons could pass
    // without testing ties or the cut.
    ASSERT_EQ(large.size(), 50u);
    ASSERT_EQ(old.size(), 500u);
    ASSERT_GT(modules.size(), 5u);
    EXPECT_TRUE(same(scan(StorageCategoryKind::largeFiles).items, large));
    EXPECT_TRUE(same(scan(StorageCategoryKind::oldFiles).items, old));
    EXPECT_TRUE(same(scan(StorageCategoryKind::nodeModules).items, modules));
}

TEST_F(CategoryScan, TwoScansGiveTheSameItemsWithNewIdentities)
{
    file(home() / ".cache/a", 4'096);
    const StorageScanResult first = scan(StorageCategoryKind::appCaches);
    const StorageScanResult second = scan(StorageCategoryKind::appCaches);
    ASSERT_EQ(first.items.size(), 1u);
    ASSERT_EQ(second.items.size(), 1u);
    EXPECT_EQ(first.items[0].url, second.items[0].url);
    EXPECT_EQ(first.items[0].sizeBytes, second.items[0].sizeBytes);
    // An id is good within one result only. To recognise an item from one scan to the next, use
    // its url.
    EXPECT_NE(first.items[0].id, second.items[0].id);
}

TEST_F(CategoryScan, AbsentPlacesGiveZeroNotHidden)
{
    for (const StorageCategoryKind kind :
         {StorageCategoryKind::appCaches, StorageCategoryKind::browserCaches, StorageCategoryKind::systemLogs,
          StorageCategoryKind::trash, StorageCategoryKind::tempFiles}) {
        // Nothing has been written below the root. These categories answer 0 for a missing folder,
        // where IDE caches, device backups and the container tool answer -1.
        const StorageScanResult result = scan(kind);
        EXPECT_EQ(result.bytes, 0) << toString(kind);
        EXPECT_TRUE(result.items.empty()) << toString(kind);
    }
}

TEST(DockerSize, DecimalUnits)
{
    struct Case {
        const char* text;
        std::int64_t bytes;
    };
    // Units are powers of ten, so 2.3kB is 2,300 and not 2,355. Whatever does not read as a plain
    // non-negative number directly followed by a known unit gives 0: no unit, a space between, an
    // exponent, infinity, a sign.
    const Case cases[] = {
        {"1.5GB", 1'500'000'000},
        {"2.3kB", 2'300},
        {"512B", 512},
        {"0B", 0},
        {"12", 0},
        {"abc", 0},
        {"1.2XB", 0},
        {"1TB", 1'000'000'000'000},
        {"800MB", 800'000'000},
        {"1e300GB", 0},
        {"infGB", 0},
        {"nanMB", 0},
        {"-5MB", 0},
        {"GB", 0},
        {"3.5 GB", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Scanners::parseDockerSize(c.text), c.bytes) << c.text;
}

// The container tool by fixture replays: what its report gives.
struct DockerCase {
    const char* name;
    FakeCommandRunner::Reply reply;
    // 0 for a report with nothing to reclaim, -1 when the tool failed or was too slow.
    std::int64_t bytes;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DockerScan : public CategoryScan, public testing::WithParamInterface<DockerCase> {};

TEST_P(DockerScan, BytesFromTheReport)
{
    // Ten bytes of filler without an execute bit will do: the scan needs a file at that place, and
    // the fake runner answers instead of running it.
    const fs::path tool = file(root() / "usr/bin/docker", 10);
    const std::vector<std::string> argv = {tool.string(), "system", "df"};
    m_runner.reply(argv, GetParam().reply);
    const StorageScanResult result = scan(StorageCategoryKind::dockerImages);
    EXPECT_EQ(result.bytes, GetParam().bytes);
    EXPECT_TRUE(result.items.empty());  // the listing gives nothing here
    ASSERT_FALSE(m_runner.calls().empty());
    EXPECT_EQ(m_runner.calls()[0].argv, argv);
    // The reply that takes six seconds exceeds this limit, which is why its case expects -1
    // although its text is a complete report.
    EXPECT_EQ(m_runner.calls()[0].timeout, 5'000ms);
    // The images are listed only once the report came; a listing the tool refuses lists nothing more.
    if (GetParam().bytes < 0) { EXPECT_EQ(m_runner.calls().size(), 1u); }
    // No reply is registered for the listing, so it must be the only further command; the query
    // for containers may not follow a listing that failed.
    for (std::size_t i = 1; i < m_runner.calls().size(); ++i)
        EXPECT_EQ(m_runner.calls()[i].argv,
                  (std::vector<std::string>{tool, "image", "ls", "--no-trunc", "--format", "{{json .}}"}));
}

TEST_F(CategoryScan, ContainerImagesAreListedBesideTheReclaimableSize)
{
    const fs::path tool = file(root() / "usr/bin/docker", 10);
    // Each reply belongs to one exact argument list, so changing a flag in the scanner means
    // changing it here.
    m_runner.reply({tool.string(), "system", "df"}, FakeCommandRunner::fixture("docker/system-df/three-types.txt"));
    m_runner.reply({tool.string(), "image", "ls", "--no-trunc", "--format", "{{json .}}"},
                   FakeCommandRunner::fixture("docker/image-ls/four-images.jsonl"));
    m_runner.reply({tool.string(), "ps", "-a", "--no-trunc", "--format", "{{.Image}}"},
                   FakeCommandRunner::fixture("docker/image-ls/containers.txt"));
    const StorageScanResult result = scan(StorageCategoryKind::dockerImages);
    // Comes from the first report, the same figure as in the replay of that report alone, and not
    // from adding up the image sizes.
    EXPECT_EQ(result.bytes, 855'000'000);
    ASSERT_EQ(result.items.size(), 4u);
    // For an image, url holds a name and tag and is no path on disk.
    EXPECT_EQ(result.items.front().url, fs::path("<none>:<none>"));
    EXPECT_TRUE(result.items.front().containerImage->dangling);
}

// A failed run differs from an empty one: exit status 1 gives -1 in spite of a full report, while
// empty output gives 0. Text that is not UTF-8 also gives 0, although a readable 1GB stands before
// the bad bytes.
const DockerCase kDockerCases[] = {
    {"header_alone", {.out = FakeCommandRunner::fixture("docker/system-df/header-only.txt")}, 0},
    {"three_types", {.out = FakeCommandRunner::fixture("docker/system-df/three-types.txt")}, 855'000'000},
    {"build_cache_too", {.out = FakeCommandRunner::fixture("docker/system-df/four-types.txt")}, 3'355'000'000},
    {"figure_without_unit", {.out = FakeCommandRunner::fixture("docker/system-df/unitless.txt")}, 10'000'000},
    {"empty_output", {.out = ""}, 0},
    {"not_utf8", {.out = "TYPE TOTAL\nImages 5 2 1GB 1GB \xff\xfe\n"}, 0},
    {"non_zero_exit", {.out = FakeCommandRunner::fixture("docker/system-df/three-types.txt"), .exitStatus = 1}, -1},
    {"answers_after_six_seconds",
     {.out = FakeCommandRunner::fixture("docker/system-df/three-types.txt"), .duration = 6s},
     -1},
};

INSTANTIATE_TEST_SUITE_P(ContainerTool, DockerScan, testing::ValuesIn(kDockerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CategoryScan, ContainerToolAbsentIsHiddenAndAnInstalledLocationIsPreferred)
{
    EXPECT_EQ(scan(StorageCategoryKind::dockerImages).bytes, -1);  // no tool at its places: nothing is started
    EXPECT_TRUE(m_runner.calls().empty());
    EXPECT_EQ(StorageScanPlaces::forUser().containerTools.front(), fs::path("/usr/bin/docker"));

    // Only the second of the two places holds a tool, so the scan must pass over the missing first
    // one and start the tool by this path.
    const fs::path installed = file(root() / "usr/local/bin/docker", 10);
    m_runner.reply({installed.string(), "system", "df"},
                   FakeCommandRunner::fixture("docker/system-df/three-types.txt"));
    EXPECT_EQ(scan(StorageCategoryKind::dockerImages).bytes, 855'000'000);
}

TEST_F(CategoryScan, DuplicatesComeWithTheirGroups)
{
    file(home() / "a/photo.jpg", 10'000);
    file(home() / "b/photo.jpg", 10'000);
    const StorageScanResult result = scan(StorageCategoryKind::duplicates);
    // What can be won back, not what is occupied: one of the two copies stays, so 20,000 bytes on
    // disk count as 10,000.
    EXPECT_EQ(result.bytes, 10'000);
    EXPECT_EQ(result.items.size(), 1u);
    // The single item is the copy that can go, while the group holds both, so that the one that
    // stays can be shown too.
    ASSERT_EQ(result.groups.size(), 1u);
    EXPECT_EQ(result.groups[0].size(), 2u);
}
