// The first-generation storage page's breakdown and frame rules: the areas from the engine's categories and the
// measured folder groups, the remainder, the largest area, the card's rows and bars, the cover's test and the
// column's cards; then the five groups walked on a throw-away home (hard links, a Flatpak installation inside the
// data folder, missing groups).

#include "Design/Lumeno.h"
#include "Storage/Views/StorageBreakdown.h"
#include "StorageFixtures.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;
using StorageBreakdown::Item;

namespace {
namespace fs = std::filesystem;
constexpr std::int64_t kBlock = 4096;

// Gives every kind an entry, idle at first, then replaces those listed. A listed size makes the
// kind done, while nullopt leaves it idle. So {K::tempFiles, 0} means measured and empty, which is
// not the same as still measuring.
StorageBreakdown::Categories categories(std::map<K, std::optional<std::int64_t>> sizes)
{
    StorageBreakdown::Categories result;
    for (const K kind : StorageCategoryKinds::allCases)
        result[kind] = StorageFixtures::category(kind, ScanState::idle());
    for (const auto& [kind, size] : sizes)
        result[kind] = StorageFixtures::category(kind, size ? ScanState::done() : ScanState::idle(), size);
    return result;
}

// Shared by the tests and const; a test that needs other folders changes a copy.
const StorageFamilyPlaces kPlaces = StorageFamilyPlaces::standard("/home/al", "");

// A row without a size and a missing row both return nullopt, so the missing one also records a
// failure and cannot pass for a row still measuring.
std::optional<std::int64_t> bytesOf(const std::vector<Item>& items, const std::string& id)
{
    for (const Item& item : items)
        if (item.id == id) return item.bytes;
    ADD_FAILURE() << "no row " << id;
    return std::nullopt;
}

// The argument must not exceed the total of 10^12: the subtraction is unsigned and would wrap
// around. used(100'000'000'000) leaves 900'000'000'000 free.
DiskMetrics used(std::uint64_t bytes)
{
    DiskMetrics disk;
    disk.totalBytes = 1'000'000'000'000;
    disk.usedBytes = bytes;
    disk.freeBytes = disk.totalBytes - bytes;
    return disk;
}

std::vector<std::string> ids(const StorageBreakdown::Card& card)
{
    std::vector<std::string> result;
    for (const StorageBreakdown::Row& row : card.rows) result.push_back(row.item.id);
    return result;
}
}  // namespace

TEST(StorageBreakdown, AreasInOrderWithThisSystemsWords)
{
    // With no size known, all six rows are still there, in this order; the checks by index below
    // rely on it.
    const std::vector<Item> rows = StorageBreakdown::categoryBreakdown({}, categories({}), kPlaces);
    std::vector<std::string> order;
    for (const Item& item : rows) order.push_back(item.id);
    EXPECT_EQ(order, (std::vector<std::string>{"apps", "docs", "media", "downloads", "library", "caches"}));
    EXPECT_EQ(rows[0].detail, u"Flatpak, /opt, AppImage, Snap"_s);
    EXPECT_EQ(rows[3].detail, u"~/Downloads"_s);
    // This system's folders; the caches point to the to-do card, which lists them when they are worth it.
    EXPECT_EQ(rows[4].detail, u"Réglages et données (~/.config, ~/.local)"_s);
    EXPECT_EQ(rows[5].detail, u"Régénérables — voir « À faire »"_s);
    EXPECT_EQ(rows[0].color, OrvanelColors::vCViolet);
    EXPECT_EQ(StorageBreakdown::remainderRow(1).detail, u"Système, paquets, index — non mesurables directement"_s);

    StorageFamilyPlaces renamed = kPlaces;
    // The detail follows the folder's actual path, with the home shortened to ~, so a translated
    // folder name appears as it is on disk.
    renamed.downloads = {"/home/al/Téléchargements"};
    EXPECT_EQ(StorageBreakdown::categoryBreakdown({}, categories({}), renamed)[3].detail, u"~/Téléchargements"_s);
    // A download folder equal to the home is no root: the row keeps its title alone.
    renamed.downloads = {};
    EXPECT_EQ(StorageBreakdown::categoryBreakdown({}, categories({}), renamed)[3].detail, std::nullopt);
}

TEST(StorageBreakdown, DerivedRows)
{
    // Two rows are worked out from the categories: caches adds up whichever of four kinds have a
    // size, and library is the measured folder less two of them. An expected nullopt stands for a
    // row that is still measuring.
    struct Case {
        const char* name;
        std::map<K, std::optional<std::int64_t>> cats;
        StorageBreakdown::Sizes sizes;
        std::optional<std::int64_t> caches, library;
    };
    // In the fourth case caches is 100 + 50 + 30 + 5 = 185, while library is 1000 - 100 - 50 =
    // 850, untouched by browser caches and temporary files. In the last, 1000 - 700 - 400 would be
    // -100, so library is held at 0.
    const Case cases[] = {
        {"no cache measured: still measuring", {}, {}, std::nullopt, std::nullopt},
        {"some caches: their sum", {{K::appCaches, 300}, {K::tempFiles, 20}}, {}, 320, std::nullopt},
        {"all four",
         {{K::appCaches, 1}, {K::browserCaches, 10}, {K::systemLogs, 100}, {K::tempFiles, 1000}},
         {},
         1111,
         std::nullopt},
        {"library less app caches and logs only",
         {{K::appCaches, 100}, {K::systemLogs, 50}, {K::browserCaches, 30}, {K::tempFiles, 5}},
         {{"library", 1000}},
         185,
         850},
        {"library under caches plus logs floors at 0",
         {{K::appCaches, 700}, {K::systemLogs, 400}},
         {{"library", 1000}},
         1100,
         0},
    };
    for (const Case& c : cases) {
        const std::vector<Item> rows = StorageBreakdown::categoryBreakdown(c.sizes, categories(c.cats), kPlaces);
        EXPECT_EQ(bytesOf(rows, "caches"), c.caches) << c.name;
        EXPECT_EQ(bytesOf(rows, "library"), c.library) << c.name;
    }
}

TEST(StorageBreakdown, BeforeAnyWalkTheFolderRowsMeasureAndTheRemainderShrinksAsTheyArrive)
{
    // Only the caches row has a size here; the five others wait for a folder walk.
    const auto cats = categories({{K::appCaches, 2'000'000'000}});
    const std::optional<DiskMetrics> disk = used(100'000'000'000);

    const std::vector<Item> empty = StorageBreakdown::categoryBreakdown({}, cats, kPlaces);
    EXPECT_EQ(bytesOf(empty, "caches"), 2'000'000'000);
    // The remainder is the disk's use less the known rows: 100 - 2 = 98 billion. Rows still
    // measuring take nothing off, so it starts too high and falls as sizes arrive.
    EXPECT_EQ(StorageBreakdown::otherBytes(disk, empty), 98'000'000'000);
    const StorageBreakdown::Card before =
        StorageBreakdown::card(empty, StorageBreakdown::otherBytes(disk, empty), false);
    // Six areas plus the remainder, which comes last.
    ASSERT_EQ(before.rows.size(), 7u);
    for (const StorageBreakdown::Row& row : before.rows) {
        // Tests whether a size is present, not whether it is above 0. Rows without one get a fixed
        // bar of 3.6, a twentieth of the full width of 72.
        if (row.item.bytes) continue;
        EXPECT_DOUBLE_EQ(row.barWidth, 3.6) << row.item.id;
    }
    EXPECT_EQ(before.rows.back().item.id, "other");
    EXPECT_DOUBLE_EQ(before.rows.back().barWidth, 72) << "the remainder is the largest row";

    const std::vector<Item> some = StorageBreakdown::categoryBreakdown({{"docs", 30'000'000'000}}, cats, kPlaces);
    // 100 - 2 - 30 = 68 billion, now that the documents are known.
    EXPECT_EQ(StorageBreakdown::otherBytes(disk, some), 68'000'000'000);
    // Nothing known is larger than the disk's use: no remainder row.
    const std::vector<Item> over = StorageBreakdown::categoryBreakdown({{"docs", 200'000'000'000}}, cats, kPlaces);
    // The known rows add up to 202 billion against 100 in use; the difference is held at 0, not
    // returned as negative.
    EXPECT_EQ(StorageBreakdown::otherBytes(disk, over), 0);
    EXPECT_EQ(ids(StorageBreakdown::card(over, 0, false)).back(), "caches");
}

TEST(StorageBreakdown, WithoutDiskFiguresNoRemainder)
{
    const std::vector<Item> rows = StorageBreakdown::categoryBreakdown({{"docs", 5}}, categories({}), kPlaces);
    EXPECT_EQ(StorageBreakdown::otherBytes(std::nullopt, rows), 0);
    // Expert mode keeps areas of 0, yet a remainder of 0 adds no seventh row.
    EXPECT_EQ(ids(StorageBreakdown::card(rows, 0, true)).size(), 6u);
}

TEST(StorageBreakdown, RowsOfZeroOnlyInExpertModeAndBarsOnTheLargestRow)
{
    const StorageBreakdown::Sizes sizes = {{"apps", 0}, {"docs", 4000}, {"media", 1000}, {"downloads", 0}};
    // A measured size of 0 for temporary files makes the caches row 0 instead of unknown, which is
    // what lets the first card drop it.
    const std::vector<Item> rows = StorageBreakdown::categoryBreakdown(sizes, categories({{K::tempFiles, 0}}), kPlaces);

    const StorageBreakdown::Card essential = StorageBreakdown::card(rows, 0, false);
    // Apps, downloads and caches are known to be 0 and go. Library has no size yet, so it stays
    // although it shows no bytes.
    EXPECT_EQ(ids(essential), (std::vector<std::string>{"docs", "media", "library"})) << "measuring rows stay";
    EXPECT_EQ(essential.scale, 4000);
    EXPECT_DOUBLE_EQ(essential.rows[0].barWidth, 72);
    // 1000 / 4000 gives 0.25, and a quarter of the full width of 72 is 18.
    EXPECT_DOUBLE_EQ(essential.rows[1].fraction, 0.25);
    EXPECT_DOUBLE_EQ(essential.rows[1].barWidth, 18);

    const StorageBreakdown::Card complete = StorageBreakdown::card(rows, 0, true);
    EXPECT_EQ(ids(complete), (std::vector<std::string>{"apps", "docs", "media", "downloads", "library", "caches"}));
    // The smallest bar is 3, below the 3.6 of a row still measuring.
    EXPECT_DOUBLE_EQ(complete.rows[0].barWidth, 3) << "a row of 0 keeps the smallest bar";
    EXPECT_DOUBLE_EQ(complete.rows[0].fraction, 0);

    // Nothing measured above 0: the scale is 1.
    EXPECT_EQ(StorageBreakdown::card(StorageBreakdown::categoryBreakdown({}, categories({}), kPlaces), 0, true).scale,
              1);
}

TEST(StorageBreakdown, TopCategory)
{
    EXPECT_EQ(StorageBreakdown::topCategory(StorageBreakdown::categoryBreakdown({}, categories({}), kPlaces)),
              std::nullopt);
    // Sizes of 0 are not enough for a largest area: as with nothing measured, there is none.
    EXPECT_EQ(StorageBreakdown::topCategory(
                  StorageBreakdown::categoryBreakdown({{"apps", 0}, {"docs", 0}}, categories({}), kPlaces)),
              std::nullopt);
    // On equal sizes the earlier row wins: media stands before downloads in the breakdown.
    const auto tied = StorageBreakdown::topCategory(StorageBreakdown::categoryBreakdown(
        {{"media", 500}, {"downloads", 500}, {"docs", 20}}, categories({}), kPlaces));
    // Fatal, as the next line dereferences the optional.
    ASSERT_TRUE(tied);
    EXPECT_EQ(tied->id, "media");
    // The derived caches row competes like the measured ones: 501 beats 500.
    const auto caches = StorageBreakdown::topCategory(
        StorageBreakdown::categoryBreakdown({{"media", 500}}, categories({{K::browserCaches, 501}}), kPlaces));
    EXPECT_EQ(caches->id, "caches");
}

TEST(StorageFrameRules, CoverAndColumn)
{
    using C = StorageFrameRules::Card;
    // Marks the first count kinds of allCases as done and leaves the others idle. The count must
    // not exceed the number of kinds, as the index is unchecked.
    auto done = [](int count) {
        StorageBreakdown::Categories result = categories({});
        for (int i = 0; i < count; ++i)
            result[StorageCategoryKinds::allCases[std::size_t(i)]].state = ScanState::done();
        return result;
    };
    EXPECT_TRUE(StorageFrameRules::hasUsableSnapshot(used(1), done(3)));
    // Three finished categories are the threshold; two are too few.
    EXPECT_FALSE(StorageFrameRules::hasUsableSnapshot(used(1), done(2)));
    // Without disk figures there is no usable snapshot, however many categories are done.
    EXPECT_FALSE(StorageFrameRules::hasUsableSnapshot(std::nullopt, done(14)));
    // A failed or hidden category does not count as finished, so setting two more states does not
    // lift the total to three.
    StorageBreakdown::Categories failed = done(2);
    failed[K::trash].state = ScanState::error(u"refusé"_s);
    failed[K::dockerImages].state = ScanState::hidden();
    EXPECT_FALSE(StorageFrameRules::hasUsableSnapshot(used(1), failed));

    // The narrative and disk cards open the column in each case. Then either the disclosure card
    // closes it, or the details header, categories and deep scans take its place, as happens when
    // the first or the last flag is set.
    EXPECT_EQ(StorageFrameRules::cards(false, false, false, false),
              (std::vector<C>{C::narrative, C::disk, C::disclosure}));
    // With the second flag set, the loading card holds the place that the watchlist itself takes
    // in the next case, where the third flag is set too.
    EXPECT_EQ(StorageFrameRules::cards(false, true, false, false),
              (std::vector<C>{C::narrative, C::disk, C::watchlistLoading, C::disclosure}));
    EXPECT_EQ(StorageFrameRules::cards(true, true, true, false),
              (std::vector<C>{C::narrative, C::disk, C::watchlist, C::detailsHeader, C::categories, C::deepScans}));
    EXPECT_EQ(StorageFrameRules::cards(false, false, false, true),
              (std::vector<C>{C::narrative, C::disk, C::detailsHeader, C::categories, C::deepScans}));
}

// ---- The five groups on a throw-away home -----------------------------------------------------------------------

struct GroupsOnAHome : testing::Test {
    // Must stay declared before places: members are initialised in declaration order, and places
    // reads its paths from this one.
    TempHome home;
    // The second argument moves the system folders below the throw-away root as well, so /opt
    // becomes system/opt there and the machine's own programs are not measured.
    StorageFamilyPlaces places = StorageFamilyPlaces::standard(home.home().string(), (home.root() / "system").string());

    // Whole blocks only, so the sizes measured can be compared with multiples of kBlock.
    static void file(const fs::path& path, std::int64_t blocks)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(std::size_t(blocks * kBlock), 'x');
    }
    // Builds the groups anew at each call and measures the one with this key. An unknown key
    // records a failure and returns -1, which no measured size equals.
    std::int64_t measured(const std::string& key) const
    {
        for (const StorageBreakdown::Group& group : StorageBreakdown::overviewGroups(places))
            if (group.key == key) return StorageBreakdown::measureGroup(group);
        ADD_FAILURE() << "no group " << key;
        return -1;
    }
};

// One file has three names, two in Documents and one in Desktop. Each folder counts it once, so 3
// + 3 = 6 blocks; one count for the whole group would give 3, one per name 9.
TEST_F(GroupsOnAHome, AHardLinkSharedByDocumentsAndDesktopCountsOncePerFolder)
{
    file(home.home() / "Documents/rapport.pdf", 3);
    fs::create_directories(home.home() / "Desktop");
    fs::create_hard_link(home.home() / "Documents/rapport.pdf", home.home() / "Desktop/rapport.pdf");
    fs::create_hard_link(home.home() / "Documents/rapport.pdf", home.home() / "Documents/copie.pdf");
    EXPECT_EQ(measured("docs"), 6 * kBlock) << "twice across the two folders, once within one";
}

TEST_F(GroupsOnAHome, AUserFlatpakInstallationCountsUnderApplicationsOnly)
{
    // This folder lies inside .local/share, which the library group also covers, so it is the one
    // that could be counted twice.
    file(home.home() / ".local/share/flatpak/app/org.example.Edit/files/bin", 5);
    file(home.home() / ".local/share/recently-used.xbel", 1);
    file(home.home() / ".config/réglages.ini", 2);
    file(home.root() / "system/opt/outil/outil", 4);

    // 5 blocks of the user's Flatpak installation plus 4 under the system's opt folder.
    EXPECT_EQ(measured("apps"), 9 * kBlock);
    // 1 + 2 blocks; with the Flatpak folder included it would be 8.
    EXPECT_EQ(measured("library"), 3 * kBlock);
    const auto groups = StorageBreakdown::overviewGroups(places);
    // The exclusion is carried by the group as a full path, and only on the side that gives the
    // folder up: the first group leaves nothing out.
    EXPECT_EQ(groups[4].leftOut, std::vector<std::string>{home.home().string() + "/.local/share/flatpak"});
    EXPECT_TRUE(groups[0].leftOut.empty());
}

TEST_F(GroupsOnAHome, MissingOrUnreadableGroupsAddZero)
{
    // Nothing has been written to the home yet, so missing folders must measure 0 and not fail.
    for (const char* key : {"apps", "docs", "media", "downloads", "library"}) EXPECT_EQ(measured(key), 0) << key;

    file(home.home() / "Music/a.flac", 2);
    file(home.home() / "Pictures/secret/b.png", 7);
    fs::permissions(home.home() / "Pictures/secret", fs::perms::none);
    // Asked while the permissions are still removed, because a process running as root can read
    // the folder whatever its mode. The answer picks the total to expect.
    const bool unreadable = ::access((home.home() / "Pictures/secret").c_str(), R_OK) != 0;
    const std::int64_t media = measured("media");
    // Given back before the assertions, so the folder can be listed again whatever they find.
    fs::permissions(home.home() / "Pictures/secret", fs::perms::owner_all);
    // Without access only the 2 blocks of music count; with it, the picture's 7 come on top,
    // making 9.
    if (unreadable)
        EXPECT_EQ(media, 2 * kBlock) << "what cannot be read adds 0";
    else
        EXPECT_EQ(media, 9 * kBlock) << "read as root";
}
