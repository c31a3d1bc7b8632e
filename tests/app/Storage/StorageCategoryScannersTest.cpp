#include "Storage/StorageCategoryScanners.h"

#include "Files/FileTreeEnumerator.h"
#include "Storage/StorageTreeMeasure.h"

#include "FakeCommandRunner.h"
#include "ManualClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Scanners = StorageCategoryScanners;

namespace {
constexpr double kNowUnix = 1'700'000'000;

// A fixture machine: a home and the system folders the scanners read, all below one temporary root.
class CategoryScan : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    fs::path root() const { return fs::path(m_dir.path().toStdString()); }
    fs::path home() const { return root() / "home"; }

    StorageScanPlaces places() const
    {
        return StorageScanPlaces{
            .home = home(),
            .temporaryFolder = root() / "tmp",
            .systemLogFolder = root() / "var/log",
            .downloads = home() / "Downloads",
            .trashFolders = {home() / ".local/share/Trash/files"},
            .containerTools = {root() / "usr/local/bin/docker", root() / "opt/homebrew/bin/docker"},
            .userId = static_cast<std::uint32_t>(::getuid()),
        };
    }
    StorageScanResult scan(StorageCategoryKind kind) { return scanners().performScan(kind); }
    Scanners scanners() { return Scanners(places(), m_clock, m_runner); }

    // A file of `bytes` bytes written in full, so its allocated size is the same when `bytes` is a multiple of 4 KiB.
    fs::path file(const fs::path& path, std::int64_t bytes) const
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(bytes), 'x');
        return path;
    }
    // A file `bytes` long that occupies (almost) nothing.
    static fs::path sparse(const fs::path& path, std::int64_t bytes)
    {
        fs::create_directories(path.parent_path());
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, bytes), 0);
        ::close(fd);
        return path;
    }
    static void setModified(const fs::path& path, double unixSeconds)
    {
        const timespec times[2] = {{static_cast<time_t>(unixSeconds), 0}, {static_cast<time_t>(unixSeconds), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    static std::vector<fs::path> urls(const std::vector<StorageItem>& items)
    {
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
    const fs::path caches = home() / "Library/Caches";
    file(caches / ".DS_Store", 4'096);
    file(caches / "donnees.bin", 1'048'576);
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
    EXPECT_EQ(result.bytes, 6'291'456);
    EXPECT_TRUE(result.groups.empty());
}

TEST_F(CategoryScan, BrowserCachesListOnlyTheFoldersPresent)
{
    const fs::path safari = home() / "Library/Caches/com.apple.Safari";
    file(safari / "Cache.db", 8'192);
    file(safari / "fsCachedData/a", 4'096);
    const StorageScanResult result = scan(StorageCategoryKind::browserCaches);
    EXPECT_EQ(urls(result.items), (std::vector<fs::path>{safari / "Cache.db", safari / "fsCachedData"}));
    EXPECT_EQ(result.bytes, 12'288);
}

TEST_F(CategoryScan, LogsListTheUserFolderAndTheSystemFolder)
{
    file(home() / "Library/Logs/app.log", 4'096);
    file(root() / "var/log/syslog", 12'288);
    const StorageScanResult result = scan(StorageCategoryKind::systemLogs);
    EXPECT_EQ(urls(result.items), (std::vector<fs::path>{root() / "var/log/syslog", home() / "Library/Logs/app.log"}));
    EXPECT_EQ(result.bytes, 16'384);
}

TEST_F(CategoryScan, DownloadsHoldingOnlyACrumbGiveNoItemsButItsBytes)
{
    file(home() / "Downloads/.DS_Store", 4'096);
    const StorageScanResult result = scan(StorageCategoryKind::downloads);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.bytes, 4'096);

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
    const StorageScanResult trash = scan(StorageCategoryKind::trash);
    EXPECT_EQ(trash.bytes, 0);
    EXPECT_TRUE(trash.items.empty());

    file(home() / "Library/Developer/Xcode/DerivedData", 4'096);  // exists, cannot be listed: 0, not hidden
    EXPECT_EQ(scan(StorageCategoryKind::xcoDerivedData).bytes, 0);
}

TEST_F(CategoryScan, UnreadableTrashFolderGivesZero)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    const fs::path trash = home() / ".local/share/Trash/files";
    file(trash / "vieux.txt", 4'096);
    fs::permissions(trash, fs::perms::none);
    const StorageScanResult result = scan(StorageCategoryKind::trash);
    fs::permissions(trash, fs::perms::owner_all);
    EXPECT_EQ(result.bytes, 0);
    EXPECT_TRUE(result.items.empty());
}

// Listing an unreadable folder finds nothing; the measure must say it could not read rather than "empty".
TEST_F(CategoryScan, AnUnreadableListedFolderIsAFailureNamingIt)
{
    file(home() / ".local/share/Trash/files/vieux.txt", 4'096);
    file(home() / "Downloads/a.pdf", 4'096);
    // Absent or readable folders, and kinds that list no fixed folder, read fine.
    for (StorageCategoryKind kind : {StorageCategoryKind::trash, StorageCategoryKind::downloads,
                                     StorageCategoryKind::appCaches, StorageCategoryKind::largeFiles})
        EXPECT_EQ(scanners().unreadableFolder(kind), std::nullopt) << toString(kind);

    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    struct Case {
        StorageCategoryKind kind;
        fs::path folder;
    };
    for (const Case& c : {Case{StorageCategoryKind::trash, home() / ".local/share/Trash/files"},
                          Case{StorageCategoryKind::downloads, home() / "Downloads"},
                          Case{StorageCategoryKind::systemLogs, root() / "var/log"}}) {
        fs::create_directories(c.folder);
        fs::permissions(c.folder, fs::perms::none);
        const std::optional<QString> failure = scanners().unreadableFolder(c.kind);
        fs::permissions(c.folder, fs::perms::owner_all);
        EXPECT_EQ(failure, QStringLiteral("lecture refusée : ") + QString::fromStdString(c.folder.native()))
            << toString(c.kind);
    }
}

TEST_F(CategoryScan, LargeFilesFromTheFloorUpFiftyAtMost)
{
    sparse(home() / "films/juste.mkv", 100'000'000);
    sparse(home() / "films/presque.mkv", 99'999'999);
    const StorageScanResult one = scan(StorageCategoryKind::largeFiles);
    EXPECT_EQ(urls(one.items), (std::vector<fs::path>{home() / "films/juste.mkv"}));
    EXPECT_EQ(one.bytes, 100'000'000);  // logical size, although it occupies almost nothing
    EXPECT_FALSE(one.items[0].isDirectory);

    for (int i = 1; i <= 50; ++i) sparse(home() / "lot" / ("f" + std::to_string(i)), 100'000'000 + i);
    const StorageScanResult fifty = scan(StorageCategoryKind::largeFiles);
    ASSERT_EQ(fifty.items.size(), 50u);
    EXPECT_EQ(fifty.items.front().sizeBytes, 100'000'050);
    EXPECT_EQ(fifty.items.back().sizeBytes, 100'000'001);  // the file of exactly 100,000,000 is the one left out
    EXPECT_EQ(fifty.bytes, 50 * 100'000'000LL + 50 * 51 / 2);
}

TEST_F(CategoryScan, LargeFilesSkipPackagesAndHiddenFolders)
{
    sparse(home() / "Outil.app/Contents/Resources/disque.img", 2'000'000'000);
    sparse(home() / ".cache/disque.img", 2'000'000'000);
    sparse(home() / "Documents/.disque.img", 2'000'000'000);
    EXPECT_TRUE(scan(StorageCategoryKind::largeFiles).items.empty());
    const fs::path visible = sparse(home() / "Documents/disque.img", 2'000'000'000);
    EXPECT_EQ(urls(scan(StorageCategoryKind::largeFiles).items), (std::vector<fs::path>{visible}));
}

TEST_F(CategoryScan, OldFilesAreStrictlyOlderThanAYear)
{
    const fs::path exactly = file(home() / "archives/un-an.txt", 10);
    const fs::path older = file(home() / "archives/un-an-et-une-seconde.txt", 20);
    const fs::path empty = file(home() / "archives/vide.txt", 0);
    file(home() / "archives/recent.txt", 30);
    setModified(exactly, kNowUnix - 31'536'000);
    setModified(older, kNowUnix - 31'536'001);
    setModified(empty, kNowUnix - 40'000'000);
    const StorageScanResult result = scan(StorageCategoryKind::oldFiles);
    EXPECT_EQ(urls(result.items), (std::vector<fs::path>{older, empty}));  // an empty old file is one too
    EXPECT_EQ(result.bytes, 20);
    EXPECT_DOUBLE_EQ(result.items[0].modifiedDate->toUnix(), kNowUnix - 31'536'001);

    m_clock.advance(1s);  // the cutoff follows the clock
    EXPECT_EQ(scan(StorageCategoryKind::oldFiles).items.size(), 3u);
}

TEST_F(CategoryScan, TemporaryFilesEntryByEntryOrEachRootWhole)
{
    const fs::path tmp = root() / "tmp";
    file(tmp / "a.txt", 4'096);
    file(tmp / "session/b.txt", 8'192);
    const StorageScanResult listed = scan(StorageCategoryKind::tempFiles);
    EXPECT_EQ(urls(listed.items), (std::vector<fs::path>{tmp / "session", tmp / "a.txt"}));
    EXPECT_EQ(listed.bytes, 12'288);

    const fs::path temp = home() / "Library/Application Support/Outil/Temp";
    file(temp / "x.bin", 16'384);
    fs::create_directories(home() / "Library/Application Support/Vide/Temp");  // measures 0: left out
    const StorageScanResult whole = scan(StorageCategoryKind::tempFiles);
    EXPECT_EQ(urls(whole.items), (std::vector<fs::path>{temp, tmp}));
    EXPECT_TRUE(whole.items[1].isDirectory);
    EXPECT_EQ(whole.bytes, 28'672);
}

TEST_F(CategoryScan, TemporaryFilesNeverListWhatACleanMustNotMove)
{
    const fs::path tmp = root() / "tmp";
    const fs::path mine = file(tmp / "mien.txt", 4'096);
    fs::create_directories(tmp / "avec-socket/profond");
    ASSERT_EQ(::mkfifo((tmp / "tube").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((tmp / "avec-tube").c_str(), 0600), 0);
    fs::create_directories(tmp / "dossier-tube");
    ASSERT_EQ(::mkfifo((tmp / "dossier-tube/t").c_str(), 0600), 0);
    const auto bindSocket = [](const fs::path& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
        return fd;
    };
    const int top = bindSocket(tmp / "s");
    const int deep = bindSocket(tmp / "avec-socket/profond/s");
    std::vector<fs::path> expected = {mine};
    if (::geteuid() == 0) {
        const fs::path theirs = file(tmp / "autre-utilisateur.txt", 4'096);
        ASSERT_EQ(::chown(theirs.c_str(), 4'242, 4'242), 0);
    }
    const StorageScanResult result = scan(StorageCategoryKind::tempFiles);
    ::close(top);
    ::close(deep);
    EXPECT_EQ(urls(result.items), expected);

    // Another user's entry, seen from a user who does not own it.
    StorageScanPlaces other = places();
    other.userId += 1;
    EXPECT_TRUE(Scanners(other, m_clock, m_runner).performScan(StorageCategoryKind::tempFiles).items.empty());
}

TEST_F(CategoryScan, BuildProductsAbsentAreHiddenEmptyAreZero)
{
    EXPECT_EQ(scan(StorageCategoryKind::xcoDerivedData).bytes, -1);
    EXPECT_EQ(scan(StorageCategoryKind::iosBackups).bytes, -1);
    const fs::path derived = home() / "Library/Developer/Xcode/DerivedData";
    fs::create_directories(derived);
    const StorageScanResult empty = scan(StorageCategoryKind::xcoDerivedData);
    EXPECT_EQ(empty.bytes, 0);
    EXPECT_TRUE(empty.items.empty());

    file(derived / "ModuleCache.noindex/a", 8'192);
    file(derived / "info.plist", 4'096);  // every direct entry is reported as a folder
    const StorageScanResult full = scan(StorageCategoryKind::xcoDerivedData);
    EXPECT_EQ(urls(full.items), (std::vector<fs::path>{derived / "ModuleCache.noindex", derived / "info.plist"}));
    EXPECT_TRUE(full.items[1].isDirectory);
    EXPECT_EQ(full.bytes, 12'288);
}

TEST_F(CategoryScan, NodeModulesOutermostVisibleOnly)
{
    file(home() / "web/node_modules/a/index.js", 4'096);
    file(home() / "web/node_modules/a/node_modules/b/index.js", 4'096);
    file(home() / ".config/outil/node_modules/c.js", 4'096);
    file(home() / "Outil.app/Contents/node_modules/d.js", 8'192);  // packages are visited here
    const StorageScanResult result = scan(StorageCategoryKind::nodeModules);
    const std::vector<fs::path> listed = urls(result.items);
    const std::set<fs::path> found(listed.begin(), listed.end());
    EXPECT_EQ(found, (std::set<fs::path>{home() / "web/node_modules", home() / "Outil.app/Contents/node_modules"}));
    EXPECT_EQ(result.bytes, 16'384);
    for (const StorageItem& item : result.items) EXPECT_FALSE(item.modifiedDate);
}

// The deep searches read folders on several threads. On a tree large enough for that, full of equal sizes and of
// hidden, package and node_modules folders, they give what one walk in listing order gives, item for item.
TEST_F(CategoryScan, DeepSearchesGiveWhatAOneThreadWalkGives)
{
    std::mt19937 random(7);
    std::vector<fs::path> folders = {home()};
    for (int i = 1; i < 400; ++i) {
        const fs::path& parent = folders[random() % folders.size()];
        const char* kinds[] = {".cache", "Outil.app", "node_modules", "node_modules", "dossier", "projet", "photos"};
        const fs::path folder = parent / (std::string(kinds[random() % 7]) + (random() % 3 ? std::to_string(i) : ""));
        if (fs::create_directories(folder)) folders.push_back(folder);
    }
    const std::int64_t sizes[] = {0, 4'096, 100'000'000, 150'000'000};  // many ties, above and below the floor
    for (int i = 0; i < 8'000; ++i) {
        const fs::path path =
            folders[random() % folders.size()] / ((random() % 10 == 0 ? ".f" : "f") + std::to_string(i));
        sparse(path, sizes[random() % 4]);
        setModified(path, kNowUnix - (random() % 2 ? 40'000'000 : 1'000));
    }

    const auto oneThread = [&](bool old) {
        std::vector<StorageItem> items;
        FileTreeEnumerator(home(), {.skipsHiddenFiles = true, .skipsPackageDescendants = true})
            .forEach([&](const FileTreeEntry& entry) {
                if (!entry.metadata || entry.metadata->isDirectory) return FileTreeStep::enter;
                const FileMetadata& m = *entry.metadata;
                if (old ? m.modified.toUnix() < kNowUnix - 31'536'000 : m.logicalBytes >= 100'000'000)
                    items.push_back({.url = entry.path, .sizeBytes = m.logicalBytes, .modifiedDate = m.modified});
                return FileTreeStep::enter;
            });
        std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.sizeBytes > b.sizeBytes; });
        items.resize(std::min<std::size_t>(items.size(), old ? 500 : 50));
        return items;
    };
    std::vector<StorageItem> modules;
    FileTreeEnumerator(home(), {.skipsHiddenFiles = true}).forEach([&](const FileTreeEntry& entry) {
        if (!entry.metadata || !entry.metadata->isDirectory || entry.name != "node_modules") return FileTreeStep::enter;
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        modules.push_back({.url = entry.path,
                           .sizeBytes = StorageTreeMeasure::walkInOrder(entry.path, seen, tally),
                           .isDirectory = true});
        return FileTreeStep::skipDescendants;
    });

    const auto same = [](const std::vector<StorageItem>& a, const std::vector<StorageItem>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StorageItem& x, const StorageItem& y) {
            return x.url == y.url && x.sizeBytes == y.sizeBytes && x.modifiedDate == y.modifiedDate &&
                   x.isDirectory == y.isDirectory;
        });
    };
    const std::vector<StorageItem> large = oneThread(false);
    const std::vector<StorageItem> old = oneThread(true);
    ASSERT_EQ(large.size(), 50u);
    ASSERT_EQ(old.size(), 500u);
    ASSERT_GT(modules.size(), 5u);
    EXPECT_TRUE(same(scan(StorageCategoryKind::largeFiles).items, large));
    EXPECT_TRUE(same(scan(StorageCategoryKind::oldFiles).items, old));
    EXPECT_TRUE(same(scan(StorageCategoryKind::nodeModules).items, modules));
}

TEST_F(CategoryScan, TwoScansGiveTheSameItemsWithNewIdentities)
{
    file(home() / "Library/Caches/a", 4'096);
    const StorageScanResult first = scan(StorageCategoryKind::appCaches);
    const StorageScanResult second = scan(StorageCategoryKind::appCaches);
    ASSERT_EQ(first.items.size(), 1u);
    ASSERT_EQ(second.items.size(), 1u);
    EXPECT_EQ(first.items[0].url, second.items[0].url);
    EXPECT_EQ(first.items[0].sizeBytes, second.items[0].sizeBytes);
    EXPECT_NE(first.items[0].id, second.items[0].id);
}

TEST_F(CategoryScan, AbsentPlacesGiveZeroNotHidden)
{
    for (const StorageCategoryKind kind :
         {StorageCategoryKind::appCaches, StorageCategoryKind::browserCaches, StorageCategoryKind::systemLogs,
          StorageCategoryKind::trash, StorageCategoryKind::mailAttachments, StorageCategoryKind::tempFiles}) {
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
    std::int64_t bytes;
};

class DockerScan : public CategoryScan, public testing::WithParamInterface<DockerCase> {};

TEST_P(DockerScan, BytesFromTheReport)
{
    const std::vector<std::string> argv = {(root() / "usr/local/bin/docker").string(), "system", "df"};
    m_runner.reply(argv, GetParam().reply);
    const StorageScanResult result = scan(StorageCategoryKind::dockerImages);
    EXPECT_EQ(result.bytes, GetParam().bytes);
    EXPECT_TRUE(result.items.empty());
    ASSERT_EQ(m_runner.calls().size(), 1u);
    EXPECT_EQ(m_runner.calls()[0].timeout, 5'000ms);
}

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
    EXPECT_EQ(scan(StorageCategoryKind::dockerImages).bytes, -1);  // no reply: the tool did not start

    const fs::path installed = file(root() / "opt/homebrew/bin/docker", 10);
    m_runner.reply({installed.string(), "system", "df"},
                   FakeCommandRunner::fixture("docker/system-df/three-types.txt"));
    EXPECT_EQ(scan(StorageCategoryKind::dockerImages).bytes, 855'000'000);
}

TEST_F(CategoryScan, DuplicatesComeWithTheirGroups)
{
    file(home() / "a/photo.jpg", 10'000);
    file(home() / "b/photo.jpg", 10'000);
    const StorageScanResult result = scan(StorageCategoryKind::duplicates);
    EXPECT_EQ(result.bytes, 10'000);
    EXPECT_EQ(result.items.size(), 1u);
    ASSERT_EQ(result.groups.size(), 1u);
    EXPECT_EQ(result.groups[0].size(), 2u);
}
