// The storage page's presentation: state, verdict texts, totals, the three decision lists, families, rows, the
// safety grades, the bar widths and the undo texts, over hand-made categories.

#include "Storage/Views/V5StoragePresentation.h"
#include "StorageFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;
using P = V5StoragePresentation;

namespace {
using StorageFixtures::category;
using StorageFixtures::item;

// A fixed present, handed to the presentation as an input, so that phrases such as "il y a 3 min"
// never depend on the clock.
const Date kNow = Date(800'000'000);

// The three figures are set independently and nothing checks that used and free add up to the
// total, so a row can state just the share it needs.
DiskMetrics disk(std::uint64_t total, std::uint64_t used, std::uint64_t free)
{
    DiskMetrics d;
    d.totalBytes = total;
    d.usedBytes = used;
    d.freeBytes = free;
    return d;
}

// A roomy disk: never critical.
const DiskMetrics kRoomy = disk(500'000'000'000, 300'000'000'000, 200'000'000'000);

// By default the page has a roomy disk, full access, no scan under way and a last scan 180 seconds
// before kNow, which reads as "il y a 3 min". A test overrides just what it is about.
P build(P::Categories categories, std::optional<DiskMetrics> sample = kRoomy, bool fullDiskAccess = true,
        bool isScanning = false, std::optional<Date> lastScan = Date(kNow.secondsSinceReference() - 180))
{
    return P(P::Inputs{.disk = sample,
                       .categories = std::make_shared<const P::Categories>(std::move(categories)),
                       .isScanning = isScanning,
                       .lastScanDate = lastScan,
                       .families = {},
                       .familyParts = {},
                       .familyKinds = {},
                       .fullDiskAccess = fullDiskAccess,
                       .now = kNow});
}

// Keeps the order of the list, so a comparison of ids checks the sorting as well as the content.
std::vector<QString> ids(const std::vector<V5StorageDecision>& list)
{
    std::vector<QString> out;
    for (const V5StorageDecision& d : list) out.push_back(d.id);
    return out;
}

// ---- State and the edge cases of the whole value ----------------------------------------------------------------

TEST(StoragePresentationBuild, EmptyMapIsAFirstScanWithSevenFamiliesAndNothingElse)
{
    // The families are there even without a single category, each as a fixed entry, while the
    // lists drawn from the categories stay empty and the Trash size is absent, not zero.
    const P p = build({});
    EXPECT_EQ(p.state(), V5StorageState::firstScan);
    EXPECT_EQ(p.recoverableBytes(), 0);
    EXPECT_EQ(p.recoverableFileCount(), 0);
    EXPECT_TRUE(p.safeCategories().empty());
    EXPECT_TRUE(p.decisions().empty());
    EXPECT_TRUE(p.allRows().empty());
    EXPECT_TRUE(p.notEnumeratedYet().empty());
    EXPECT_TRUE(p.unreadableCategories().empty());
    EXPECT_FALSE(p.trashBytes());
    ASSERT_EQ(p.families().size(), 7u);
    EXPECT_EQ(p.headline(), u"Le stockage n’a pas encore été relevé"_s);
    EXPECT_EQ(p.summary(), u"Orvanel parcourt les fichiers, les caches et les doublons sur cet ordinateur. Rien n’est "
                           u"supprimé sans votre accord."_s);
    // The default value is the same empty page.
    EXPECT_EQ(P().state(), V5StorageState::firstScan);
    EXPECT_EQ(P().families().size(), 7u);
}

// One row describes the inputs from which the state is chosen. Several conditions may hold at once
// in a row, and the expected state tells which one wins.
struct StateCase {
    const char* name;
    std::optional<DiskMetrics> sample;
    bool isScanning;
    bool fullDiskAccess;
    bool withDone;  // one finished cache category of 5 Mo
    bool withFailure;
    V5StorageState state;
    bool withMeasuring = false;  // one family still measured, outside a whole relevé
};

// The rows pin down an order: critical beats scanning, scanning beats the first scan, and the
// first scan beats partial. The critical limit is strict: 8 of 100 is exactly 8% and passes, while
// 799 of 10 000 is 7.99% and is critical. A total of 0 or a missing sample gives no share to
// compare, so neither is critical.
const StateCase kStateCases[] = {
    {"emptyMapCriticalDisk", disk(100, 95, 5), false, true, false, false, V5StorageState::critical},
    {"shareOfExactly8PercentIsNotCritical", disk(100, 92, 8), false, true, true, false, V5StorageState::results},
    {"shareJustBelow8PercentIsCritical", disk(10'000, 9'201, 799), false, true, true, false, V5StorageState::critical},
    {"totalOfZeroIsNeverCritical", disk(0, 0, 0), false, true, true, false, V5StorageState::results},
    {"criticalWinsOverAScan", disk(100, 96, 4), true, true, true, false, V5StorageState::critical},
    {"scanningBeforeFirstScan", kRoomy, true, true, false, false, V5StorageState::scanning},
    {"noSampleIsNeverCritical", std::nullopt, false, true, true, false, V5StorageState::results},
    {"missingAccessAloneIsPartial", kRoomy, false, false, true, false, V5StorageState::partial},
    {"missingAccessWithoutDoneStaysFirstScan", kRoomy, false, false, false, false, V5StorageState::firstScan},
    {"failureIsPartial", kRoomy, false, true, true, true, V5StorageState::partial},
    {"failureAloneIsNotDone", kRoomy, false, true, false, true, V5StorageState::firstScan},
    // A family whose measure is not in yet: no amount is said, "0 Ko à examiner" least of all.
    {"aFamilyStillMeasuredIsAScan", kRoomy, false, true, true, false, V5StorageState::scanning, true},
    {"criticalWinsOverAFamilyMeasured", disk(100, 96, 4), false, true, true, false, V5StorageState::critical, true},
};

class StoragePresentationState : public testing::TestWithParam<StateCase> {};

TEST_P(StoragePresentationState, FirstRuleThatHolds)
{
    const StateCase& c = GetParam();
    P::Categories categories;
    if (c.withDone) categories[K::appCaches] = category(K::appCaches, ScanState::done(), 5'000'000);
    // The failure is put on another kind than the finished cache, since both live in one map and a
    // shared key would replace the finished category.
    if (c.withFailure) categories[K::downloads] = category(K::downloads, ScanState::error(u"refusé"_s));
    // The category is being measured while the page-wide flag stays as the row gives it, false in
    // both such rows, so the scanning state has to come from the category itself.
    if (c.withMeasuring) categories[K::largeFiles] = category(K::largeFiles, ScanState::scanning());
    const P p = build(categories, c.sample, c.fullDiskAccess, c.isScanning);
    EXPECT_EQ(p.state(), c.state);
    // The critical row with a family still being measured is left out here because its headline
    // speaks of the free space.
    if (c.withMeasuring && c.state == V5StorageState::scanning) {
        EXPECT_EQ(p.headline(), u"Relevé du stockage en cours"_s) << "not an amount of what is not measured";
    }
    // A critical state always has both figures.
    if (p.state() == V5StorageState::critical) {
        EXPECT_TRUE(p.freeBytes());
        EXPECT_TRUE(p.freeShare());
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, StoragePresentationState, testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoragePresentationBuild, WithoutASampleNoDiskFigureAndNoFamilyShare)
{
    // No disk sample and no category map are given, just two family sizes. Without the used bytes
    // there is nothing to divide by, so the shares are absent, but the sizes themselves, such as
    // 10 for media, are still passed on.
    P::Inputs in{.disk = std::nullopt, .categories = {}, .families = {{"media", 10}, {"docs", 20}}, .now = kNow};
    const P p(std::move(in));
    EXPECT_FALSE(p.totalBytes());
    EXPECT_FALSE(p.usedBytes());
    EXPECT_FALSE(p.freeBytes());
    EXPECT_FALSE(p.freeShare());
    for (const V5StorageFamily& f : p.families()) EXPECT_FALSE(f.share) << f.id.toStdString();
    EXPECT_EQ(p.families()[0].bytes, 10);
}

TEST(StoragePresentationBuild, TotalOfZeroHasNoFreeShare)
{
    // A known total of 0 is reported as 0, yet the free share is absent, since it would need a
    // division by zero.
    const P p = build({}, disk(0, 0, 0));
    EXPECT_EQ(p.totalBytes(), 0);
    EXPECT_FALSE(p.freeShare());
}

TEST(StoragePresentationBuild, RecoverableCountsOnlyFinishedCategoriesAndSizelessOnesAddItemsOnly)
{
    // Two categories count. appCaches is finished without a size and adds its 2 items but no
    // bytes; tempFiles adds 1 item and 3 000 bytes: 3 files, 3 000 bytes. The scanning, failed and
    // hidden ones are skipped although they carry sizes, and largeFiles is skipped because it asks
    // for a decision.
    const P p = build({
        {K::appCaches,
         category(K::appCaches, ScanState::done(), std::nullopt, {item("/h/.cache/a", 10), item("/h/.cache/b", 20)})},
        {K::tempFiles, category(K::tempFiles, ScanState::done(), 3'000, {item("/tmp/x", 3'000)})},
        {K::systemLogs, category(K::systemLogs, ScanState::scanning(), 9'000, {item("/log/y", 9'000)})},
        {K::browserCaches, category(K::browserCaches, ScanState::error(u"non"_s), 7'000)},
        {K::nodeModules, category(K::nodeModules, ScanState::hidden(), 8'000)},
        {K::largeFiles, category(K::largeFiles, ScanState::done(), 50'000, {item("/h/big", 50'000)})},
    });
    EXPECT_EQ(p.recoverableBytes(), 3'000);
    EXPECT_EQ(p.recoverableFileCount(), 3);
    // appCaches adds to the file count but is not listed here, because a category without a size
    // has no amount to show.
    EXPECT_EQ(ids(p.safeCategories()), std::vector<QString>{u"tempFiles"_s});
    // The overview reads the same sum.
    EXPECT_EQ(StorageRecoverable::totals(p.categories()).bytes, 3'000);
    // With no recoverable category in the map, the sum is absent, not 0, so a caller can tell
    // "nothing to add up" from an amount.
    EXPECT_FALSE(StorageRecoverable::totals({{K::largeFiles, category(K::largeFiles, ScanState::done(), 1)}}).bytes);
}

TEST(StoragePresentationBuild, TheSystemLogsAreShownButNeverCountedAsRecoverable)
{
    // A machine whose /var/log weighs far more than everything this program can clean.
    const P p = build({
        {K::appCaches, category(K::appCaches, ScanState::done(), 2'000, {item("/h/.cache/a", 2'000)})},
        {K::systemLogs, category(K::systemLogs, ScanState::done(), 40'000'000'000,
                                 {item("/var/log/journal", 39'000'000'000), item("/var/log/syslog", 1'000'000'000)})},
    });
    // The 40 GB of logs must show up in none of the sums, the file count or the safe list. Letting
    // them in would promise space that cleaning does not give back.
    EXPECT_EQ(p.recoverableBytes(), 2'000);
    EXPECT_EQ(p.recoverableFileCount(), 1);
    EXPECT_EQ(StorageRecoverable::totals(p.categories()).bytes, 2'000);
    EXPECT_EQ(ids(p.safeCategories()), std::vector<QString>{u"appCaches"_s});
    // The expected amount goes through the same formatter as the headline, so this checks which
    // figure is used and leaves the wording of sizes to other tests.
    EXPECT_EQ(p.headline(), v5StorageSize(2'000) + u" récupérables sans risque"_s);
    // Still listed, graded as something to look at rather than to reclaim.
    std::vector<QString> paths;
    for (const V5StorageRow& r : p.allRows())
        if (r.kind() == K::systemLogs) paths.push_back(r.path());
    EXPECT_EQ(paths, (std::vector<QString>{u"/var/log/journal"_s, u"/var/log/syslog"_s}));
    EXPECT_EQ(v5StorageSafety(K::systemLogs), V5StorageSafety::review);
    // Alone, they leave nothing recoverable.
    const P alone = build({{K::systemLogs, category(K::systemLogs, ScanState::done(), 40'000'000'000)}});
    // The two sources say "nothing" differently: the presentation gives 0, the shared total gives
    // no value.
    EXPECT_EQ(alone.recoverableBytes(), 0);
    EXPECT_FALSE(StorageRecoverable::totals(alone.categories()).bytes);
}

TEST(StoragePresentationBuild, DecisionsLeaveOutHiddenAndEmptyFinishedOnesButADeepScanTellsItFoundNothing)
{
    // Each entry stands for one rule. largeFiles is kept at size 0 because it comes from a deep
    // scan; oldFiles, finished without a size, goes; iosBackups goes because it is hidden,
    // whatever its size; downloads and mailAttachments stay because they are not finished;
    // appCaches is not a matter for a decision.
    const P p = build({
        {K::largeFiles, category(K::largeFiles, ScanState::done(), 0)},
        {K::downloads, category(K::downloads, ScanState::idle())},
        {K::oldFiles, category(K::oldFiles, ScanState::done(), std::nullopt)},
        {K::iosBackups, category(K::iosBackups, ScanState::hidden(), 40)},
        {K::mailAttachments, category(K::mailAttachments, ScanState::error(u"x"_s))},
        {K::appCaches, category(K::appCaches, ScanState::done(), 10)},
    });
    // None of the three has an amount above zero, so they come out in the order of the kinds.
    EXPECT_EQ(ids(p.decisions()), (std::vector<QString>{u"largeFiles"_s, u"downloads"_s, u"mailAttachments"_s}));
    EXPECT_TRUE(p.decisions()[0].foundNothing());
    EXPECT_EQ(p.decisions()[0].detail, u"Aucun élément"_s);
    EXPECT_FALSE(p.decisions()[1].bytes);
    EXPECT_EQ(p.decisions()[1].detail, u"Pas encore mesuré"_s);
}

TEST(StoragePresentationBuild, MissingAccessAloneNamesTheProtectedFolders)
{
    // No category has failed here: the lack of disk access alone makes the page partial. The
    // amount is then a lower bound, which is why the headline begins with "Au moins".
    const P p = build({{K::appCaches, category(K::appCaches, ScanState::done(), 2'000'000'000)}}, kRoomy, false);
    EXPECT_EQ(p.state(), V5StorageState::partial);
    EXPECT_TRUE(p.hasBlindSpot());
    EXPECT_TRUE(p.recoverableIsPartial());
    EXPECT_EQ(p.headline(), u"Au moins 2,0 Go sont récupérables sans risque"_s);
    EXPECT_EQ(
        p.summary(),
        u"les dossiers protégés n’ont pas été mesurés — aucun montant caché n’est estimé. Relevé il y a 3 min."_s);
}

// Takes the date of the last edit and the date of the move to the Trash apart from each other, so
// that a test can make them disagree.
StorageItem trashed(const std::string& path, std::int64_t bytes, std::optional<Date> modified,
                    std::optional<Date> putInTrash)
{
    StorageItem i = item(path, bytes, modified);
    i.trashedDate = putInTrash;
    return i;
}

TEST(StoragePresentationBuild, HiddenTrashKeepsItsCountAndDateButNoBytes)
{
    // The category holds 900 bytes, but a hidden one must not show an amount. Count and date
    // remain: 3 items, and the later of the two trash dates, 300. The third item has no such date
    // and is left out of the comparison, not of the count.
    const P p = build({{K::trash, category(K::trash, ScanState::hidden(), 900,
                                           {trashed("/t/a", 400, std::nullopt, Date(100)),
                                            trashed("/t/b", 500, std::nullopt, Date(300)), item("/t/c", 0)})}});
    EXPECT_EQ(p.trashItemCount(), 3);
    EXPECT_EQ(p.trashMostRecent(), Date(300));
    EXPECT_FALSE(p.trashBytes());
    EXPECT_FALSE(p.trashIsScanning());
}

TEST(StoragePresentationBuild, TheMostRecentInTheTrashIsTheLastOnePutThere)
{
    // An old file trashed last, and a file edited lately that went to the Trash long ago.
    const P p = build({{K::trash, category(K::trash, ScanState::done(), 900,
                                           {trashed("/t/old-file", 400, Date(1'000), Date(700'000'000)),
                                            trashed("/t/fresh-edit", 500, Date(799'000'000), Date(600'000'000)),
                                            item("/t/no-info", 0, Date(799'900'000))})}});
    // Trash dates are 700 and 600 million, so old-file wins. The later edit dates, 799 million for
    // fresh-edit and 799.9 million for no-info, must not serve as a substitute.
    EXPECT_EQ(p.trashMostRecent(), Date(700'000'000));
}

TEST(StoragePresentationBuild, TrashAndDuplicatesFigures)
{
    StorageCategory dupes = category(K::duplicates, ScanState::done(), 1'234);
    // Two groups of two files: the figure expected further down is the number of groups, 2, not
    // the 4 files in them.
    dupes.duplicateGroups = {{item("/a", 1), item("/b", 1)}, {item("/c", 2), item("/d", 2)}};
    const P p =
        build({{K::trash, category(K::trash, ScanState::done(), 900, {item("/t/a", 900)})}, {K::duplicates, dupes}});
    EXPECT_EQ(p.trashBytes(), 900);
    // The item carries no trash date, so there is no most recent one, even though the Trash is not
    // empty.
    EXPECT_FALSE(p.trashMostRecent());
    EXPECT_EQ(p.duplicateGroupCount(), 2);
    EXPECT_EQ(p.duplicateBytes(), 1'234);
    EXPECT_TRUE(p.duplicatesWereSearched());
    EXPECT_FALSE(p.duplicatesAreScanning());
    // A Trash with a size alone makes results.
    EXPECT_EQ(p.state(), V5StorageState::results);

    // While the Trash is measured again, the 900 bytes its category still holds are not shown,
    // because they may no longer be right. In the same way, duplicates under search do not count
    // as searched.
    const P scanning = build({{K::trash, category(K::trash, ScanState::scanning(), 900)},
                              {K::duplicates, category(K::duplicates, ScanState::scanning())},
                              {K::appCaches, category(K::appCaches, ScanState::done(), 0)}});
    EXPECT_TRUE(scanning.trashIsScanning());
    EXPECT_FALSE(scanning.trashBytes());
    EXPECT_TRUE(scanning.duplicatesAreScanning());
    EXPECT_FALSE(scanning.duplicatesWereSearched());
}

TEST(StoragePresentationBuild, TwoFailuresAreCountedAndTheirLabelsSorted)
{
    // The finished tempFiles category is needed: with failures alone the page would still be in
    // its first scan. As it holds 0 bytes, there is no amount to announce and the headline only
    // says that the reading is incomplete.
    const P p = build({{K::downloads, category(K::downloads, ScanState::error(u"a"_s))},
                       {K::appCaches, category(K::appCaches, ScanState::error(u"b"_s))},
                       {K::tempFiles, category(K::tempFiles, ScanState::done(), 0)}});
    EXPECT_EQ(p.unreadableCategories(), (std::vector<QString>{u"Caches applicatifs"_s, u"Téléchargements"_s}));
    EXPECT_EQ(p.headline(), u"Le relevé est incomplet"_s);
    EXPECT_EQ(p.summary(),
              u"2 familles n’ont pas pu être lues — aucun montant caché n’est estimé. Relevé il y a 3 min."_s);
}

TEST(StoragePresentationBuild, CleanWithoutLastScanEndsWithCapitalisedAgePhrase)
{
    // One finished category of 0 bytes separates "clean" from the first scan. Without a last scan
    // the age phrase is "Aucun relevé", with a capital since it opens a sentence here, unlike
    // after the middle dot in other summaries.
    const P p =
        build({{K::appCaches, category(K::appCaches, ScanState::done(), 0)}}, kRoomy, true, false, std::nullopt);
    EXPECT_EQ(p.state(), V5StorageState::clean);
    EXPECT_EQ(p.summary(), u"Les familles relevées sont vides ou déjà nettoyées. Aucun relevé."_s);
}

TEST(StoragePresentationBuild, CriticalFreeLine)
{
    // 18 of 450 GB is 4%, below the critical limit. The one category is large files, which is
    // never recoverable by itself, so the summary points to the decisions and does not offer an
    // amount.
    const P p = build(
        {{K::largeFiles, category(K::largeFiles, ScanState::done(), 5'000'000'000, {item("/h/iso", 5'000'000'000)})}},
        disk(450'000'000'000, 432'000'000'000, 18'000'000'000));
    EXPECT_EQ(p.state(), V5StorageState::critical);
    // The share and its sign never part at the end of a line.
    EXPECT_EQ(p.headline(), u"Il ne reste que 18 Go libres (4\u00A0% du disque)"_s);
    EXPECT_EQ(p.summary(), u"Rien n’est récupérable sans arbitrage : les décisions ci-dessous sont à prendre une "
                           u"par une."_s);
}

TEST(StoragePresentationBuild, EqualSizesKeepTheirCollectionOrder)
{
    // Many sizes are equal on purpose. A sort that does not keep ties in place could swap them
    // between two runs, and lines on the page would move for no reason.
    const P p = build({
        {K::appCaches, category(K::appCaches, ScanState::done(), 100, {item("/a1", 50), item("/a2", 50)})},
        {K::browserCaches, category(K::browserCaches, ScanState::done(), 100, {item("/b1", 50)})},
        {K::tempFiles, category(K::tempFiles, ScanState::done(), 200, {item("/t1", 80)})},
        {K::systemLogs, category(K::systemLogs, ScanState::done(), 100)},
        {K::xcoDerivedData, category(K::xcoDerivedData, ScanState::done(), 100)},
        {K::largeFiles, category(K::largeFiles, ScanState::done(), 70, {item("/l1", 50)})},
        {K::downloads, category(K::downloads, ScanState::done(), 70, {item("/d1", 50)})},
        {K::oldFiles, category(K::oldFiles, ScanState::done(), 90, {item("/o1", 90)})},
        {K::iosBackups, category(K::iosBackups, ScanState::done(), 70)},
    });
    // tempFiles leads with 200, then the three at 100 follow in the order of the kinds. systemLogs
    // weighs 100 as well but stands neither here nor among the decisions.
    EXPECT_EQ(ids(p.safeCategories()),
              (std::vector<QString>{u"tempFiles"_s, u"appCaches"_s, u"browserCaches"_s, u"xcoDerivedData"_s}));
    EXPECT_EQ(ids(p.decisions()),
              (std::vector<QString>{u"oldFiles"_s, u"largeFiles"_s, u"downloads"_s, u"iosBackups"_s}));
    // These have a size but no item yet: 100 for the logs, 100 for xcoDerivedData and 70 for
    // iosBackups, which gives the 270 bytes expected next.
    EXPECT_EQ(ids(p.notEnumeratedYet()), (std::vector<QString>{u"systemLogs"_s, u"xcoDerivedData"_s, u"iosBackups"_s}));
    EXPECT_EQ(p.notEnumeratedYetBytes(), 270);
    std::vector<QString> paths;
    for (const V5StorageRow& r : p.allRows()) paths.push_back(r.path());
    // Rows are sorted across categories by the size of the item, not of its category: 90, then 80,
    // then the five of 50, first by category and then by place within it.
    EXPECT_EQ(paths, (std::vector<QString>{u"/o1"_s, u"/t1"_s, u"/a1"_s, u"/a2"_s, u"/b1"_s, u"/l1"_s, u"/d1"_s}));
}

TEST(StoragePresentationBuild, RowsComeFromFinishedCategoriesWithUpperCaseIds)
{
    // The path ends in a slash on purpose: the row keeps the path as it is but drops the slash to
    // find the name.
    StorageItem folder = item("/home/al/.cache/thumbnails/", 4'096, Date(42));
    folder.isDirectory = true;
    // Written in lower case, so the upper-case text expected from the row shows that a conversion
    // takes place.
    const QUuid id = QUuid::fromString(u"{0f1e2d3c-4b5a-6978-8a9b-acbdcedf0011}"_s);
    folder.id = id;
    const P p = build({{K::appCaches, category(K::appCaches, ScanState::done(), 4'096, {folder})},
                       {K::downloads, category(K::downloads, ScanState::scanning(), 1, {item("/d/x", 1)})},
                       {K::iosBackups, category(K::iosBackups, ScanState::done(), 8, {item("/m/b", 8)})}});
    // The downloads category has an item but is still scanning, so it gives no row; the two
    // finished ones give one each, the 4 096-byte folder first.
    ASSERT_EQ(p.allRows().size(), 2u);
    const V5StorageRow& r = p.allRows()[0];
    EXPECT_EQ(r.id(), u"0F1E2D3C-4B5A-6978-8A9B-ACBDCEDF0011"_s);
    EXPECT_EQ(r.id(), id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(r.name(), u"thumbnails"_s);
    EXPECT_EQ(r.path(), u"/home/al/.cache/thumbnails/"_s);
    EXPECT_EQ(r.bytes(), 4'096);
    EXPECT_EQ(r.modified(), Date(42));
    EXPECT_TRUE(r.isDirectory());
    EXPECT_EQ(r.kind(), K::appCaches);
    EXPECT_EQ(r.safety(), V5StorageSafety::safe);
    EXPECT_EQ(p.allRows()[1].safety(), V5StorageSafety::delicate);
    EXPECT_EQ(p.allRows()[1].name(), u"b"_s);
    for (int i = 0; i < 50; ++i) {
        const QString text = V5StorageRow(std::make_shared<StorageItem>(), K::trash).id();
        // 32 hexadecimal digits and 4 hyphens, without braces.
        EXPECT_EQ(text.size(), 36);
        EXPECT_EQ(text, text.toUpper());
    }

    // A row outlives the value it came from.
    const std::vector<V5StorageRow> kept =
        build({{K::iosBackups, category(K::iosBackups, ScanState::done(), 8, {item("/m/b", 8)})}}).allRows();
    ASSERT_EQ(kept.size(), 1u);
    // The presentation was a temporary and is gone by now. The row can still read its path only if
    // it keeps the item alive by itself.
    EXPECT_EQ(kept[0].path(), u"/m/b"_s);
}

TEST(StorageRows, NameIsTheLastComponent)
{
    // Trailing slashes are dropped, even two of them, and a name without a folder is returned
    // whole. The root is the edge case: dropping its slash would leave an empty name, so it stays
    // "/".
    const std::vector<std::pair<QString, QString>> cases{{u"/home/al/film.mkv"_s, u"film.mkv"_s},
                                                         {u"/home/al/Projets//"_s, u"Projets"_s},
                                                         {u"relative"_s, u"relative"_s},
                                                         {u"/"_s, u"/"_s},
                                                         {u"/home/al/été"_s, u"été"_s}};
    for (const auto& [path, name] : cases)
        EXPECT_EQ(V5StorageRow(std::make_shared<StorageItem>(item(path.toStdString(), 1)), K::trash).name(), name)
            << path.toStdString();
}

TEST(StorageRows, EqualOverEveryField)
{
    // Each row gets its own shared copy of the item, so equality has to compare the contents;
    // comparing the pointers would fail on the first check.
    const StorageItem base = item("/a/b", 10, Date(5));
    const V5StorageRow row(std::make_shared<StorageItem>(base), K::downloads);
    EXPECT_EQ(row, V5StorageRow(std::make_shared<StorageItem>(base), K::downloads));
    EXPECT_NE(row, V5StorageRow(std::make_shared<StorageItem>(base), K::oldFiles));
    // Each function changes one field and is applied to a fresh copy, so a field forgotten in the
    // comparison makes exactly its own case fail. The kind belongs to the row and not to the item,
    // hence the separate check before this loop.
    for (auto change : std::vector<std::function<void(StorageItem&)>>{
             [](auto& x) { x.id = QUuid::createUuid(); }, [](auto& x) { x.url = "/a/c"; },
             [](auto& x) { x.sizeBytes = 11; }, [](auto& x) { x.modifiedDate.reset(); },
             [](auto& x) { x.isDirectory = true; }}) {
        StorageItem other = base;
        change(other);
        EXPECT_NE(row, V5StorageRow(std::make_shared<StorageItem>(other), K::downloads));
    }
}

// ---- Verdict ----------------------------------------------------------------------------------------------------

struct VerdictCase {
    const char* name;
    V5StorageState state;
    // Handed to P::verdict as the recoverable bytes, while v below is the bytes to review and n
    // the number of families that failed.
    std::int64_t r;
    std::int64_t v;
    std::int64_t n;
    bool hasLastScan;
    // Plain UTF-16 literals keep the table free of QString objects; the test converts them when it
    // compares.
    const char16_t* headline;
    const char16_t* summary;
};

constexpr std::int64_t G = 1'000'000'000;
const char16_t* const kFree = u"Il ne reste que 18 Go libres (4\u00A0% du disque)";

// Some rows carry amounts that must stay unsaid: the scan ignores its 5 GB, and partialR0 does not
// mention its 4 GB to review. With no failed family, a partial reading names the protected folders
// instead. Amounts from 10 up lose their decimal: 12.4 GB reads "12 Go", while 2.4 GB reads "2,4
// Go".
const VerdictCase kVerdictCases[] = {
    {"firstScan", V5StorageState::firstScan, 0, 0, 0, true, u"Le stockage n’a pas encore été relevé",
     u"Orvanel parcourt les fichiers, les caches et les doublons sur cet ordinateur. Rien n’est supprimé sans votre "
     u"accord."},
    {"scanning", V5StorageState::scanning, 5 * G, 0, 0, true, u"Relevé du stockage en cours",
     u"Chaque famille est mesurée à son tour. Les résultats s’affichent au fur et à mesure."},
    {"partialR0", V5StorageState::partial, 0, 4 * G, 0, true, u"Le relevé est incomplet",
     u"les dossiers protégés n’ont pas été mesurés — aucun montant caché n’est estimé. Relevé il y a 3 min."},
    {"partialR1N1", V5StorageState::partial, 1, 0, 1, true, u"Au moins 1 o sont récupérables sans risque",
     u"1 famille n’a pas pu être lue — aucun montant caché n’est estimé. Relevé il y a 3 min."},
    {"partialRManyN3NoScan", V5StorageState::partial, 12'400'000'000, 0, 3, false,
     u"Au moins 12 Go sont récupérables sans risque",
     u"3 familles n’ont pas pu être lues — aucun montant caché n’est estimé. Aucun relevé."},
    {"clean", V5StorageState::clean, 0, 0, 0, true, u"Rien à récupérer pour le moment",
     u"Les familles relevées sont vides ou déjà nettoyées. Relevé il y a 3 min."},
    {"resultsR0V0", V5StorageState::results, 0, 0, 0, true, u"0 Ko à examiner",
     u"Rien n’est présélectionné : chaque élément demande votre décision · relevé il y a 3 min."},
    {"resultsR0V1", V5StorageState::results, 0, 1, 0, true, u"1 o à examiner",
     u"Rien n’est présélectionné : chaque élément demande votre décision · relevé il y a 3 min."},
    {"resultsR0VMany", V5StorageState::results, 0, 3'500'000, 0, false, u"4 Mo à examiner",
     u"Rien n’est présélectionné : chaque élément demande votre décision · aucun relevé."},
    {"resultsR1V0", V5StorageState::results, 1, 0, 0, true, u"1 o récupérables sans risque",
     u"Seuls des éléments recréables sont présélectionnés · relevé il y a 3 min."},
    {"resultsRManyV1", V5StorageState::results, 2'400'000'000, 1, 0, true, u"2,4 Go récupérables sans risque",
     u"et 1 o qui demandent votre avis · relevé il y a 3 min."},
    {"resultsRManyVMany", V5StorageState::results, 2'400'000'000, 7 * G, 0, true, u"2,4 Go récupérables sans risque",
     u"et 7,0 Go qui demandent votre avis · relevé il y a 3 min."},
    {"criticalR0", V5StorageState::critical, 0, 7 * G, 0, true, kFree,
     u"Rien n’est récupérable sans arbitrage : les décisions ci-dessous sont à prendre une par une."},
    {"criticalR1V0", V5StorageState::critical, 1, 0, 0, true, kFree,
     u"tout le récupérable est déjà présélectionné · relevé il y a 3 min."},
    {"criticalRManyV1", V5StorageState::critical, 3 * G, 1, 0, true, kFree,
     u"et 1 o qui demandent votre avis · relevé il y a 3 min."},
    {"criticalRManyVMany", V5StorageState::critical, 3 * G, 12 * G, 0, false, kFree,
     u"et 12 Go qui demandent votre avis · aucun relevé."},
};

class StorageVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(StorageVerdict, HeadlineAndSummary)
{
    const VerdictCase& c = GetParam();
    // The wording is tested without building categories, so combinations that are hard to reach
    // can be listed too. The free figures are the same for each row and appear just in the
    // critical headline, where 18 / 450 gives 4%. A last scan 200 seconds ago is cut down to 3
    // minutes.
    const P::Verdict v = P::verdict({
        .state = c.state,
        .freeBytes = 18 * G,
        .freeShare = 18.0 / 450.0,
        .recoverable = c.r,
        .toReview = c.v,
        .failed = c.n,
        .lastScanDate = c.hasLastScan ? std::optional(Date(kNow.secondsSinceReference() - 200)) : std::nullopt,
        .now = kNow,
    });
    EXPECT_EQ(v.headline, QString::fromUtf16(c.headline));
    EXPECT_EQ(v.summary, QString::fromUtf16(c.summary));
}

INSTANTIATE_TEST_SUITE_P(Table, StorageVerdict, testing::ValuesIn(kVerdictCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StorageVerdictAge, JustNowReadsAlInstant)
{
    // The scan date equals the present, an age of zero, which must not read as "il y a 0 min".
    const P::Verdict v = P::verdict({.state = V5StorageState::clean, .lastScanDate = kNow, .now = kNow});
    EXPECT_EQ(v.summary, u"Les familles relevées sont vides ou déjà nettoyées. Relevé à l’instant."_s);
}

// ---- Decision records -------------------------------------------------------------------------------------------

struct DetailCase {
    const char* name;
    K kind;
    ScanState state;
    std::optional<std::int64_t> size;
    // The number of one-byte items to create, independent of the size given to the category.
    int items;
    const char16_t* detail;
    std::optional<std::int64_t> bytes;
    bool needsDeepScan;
    bool isScanning;
};

// An amount comes out only for a finished category: the sizes 40, 900 and 5 given to the idle,
// scanning and failed rows are held back. For finished ones without items, the size decides the
// text: absent or 0 means "Aucun élément", while 1 byte means that the list is still to come. A
// failure with an empty message keeps its prefix.
const DetailCase kDetailCases[] = {
    {"idleSlowKind", K::largeFiles, ScanState::idle(), std::nullopt, 0,
     u"Demande un parcours complet du dossier personnel", std::nullopt, true, false},
    {"idleNodeModules", K::nodeModules, ScanState::idle(), 40, 0, u"Demande un parcours complet du dossier personnel",
     std::nullopt, true, false},
    {"idleOtherKind", K::downloads, ScanState::idle(), std::nullopt, 0, u"Pas encore mesuré", std::nullopt, false,
     false},
    {"scanningWithItems", K::oldFiles, ScanState::scanning(), 900, 3, u"Mesure en cours", std::nullopt, false, true},
    {"doneOneItem", K::downloads, ScanState::done(), 10, 1, u"1 élément", 10, false, false},
    {"doneTwoItems", K::downloads, ScanState::done(), 10, 2, u"2 éléments", 10, false, false},
    {"doneNoItemNoSize", K::mailAttachments, ScanState::done(), std::nullopt, 0, u"Aucun élément", std::nullopt, false,
     false},
    {"doneNoItemSizeZero", K::mailAttachments, ScanState::done(), 0, 0, u"Aucun élément", 0, false, false},
    {"doneNoItemSized", K::iosBackups, ScanState::done(), 1, 0, u"Lecture du détail en cours", 1, false, false},
    {"errorMessage", K::largeFiles, ScanState::error(u"Permission refusée"_s), 5, 2,
     u"Non lisible — Permission refusée", std::nullopt, false, false},
    {"errorEmptyMessage", K::largeFiles, ScanState::error({}), std::nullopt, 0, u"Non lisible — ", std::nullopt, false,
     false},
};

class StorageDecisionDetail : public testing::TestWithParam<DetailCase> {};

TEST_P(StorageDecisionDetail, FieldsByState)
{
    const DetailCase& c = GetParam();
    std::vector<StorageItem> items;
    // The items do not add up to the category's size: in doneTwoItems they weigh 2 bytes against a
    // size of 10. The expected 10 shows that the decision takes the category's own figure.
    for (int i = 0; i < c.items; ++i) items.push_back(item("/x/" + std::to_string(i), 1));
    const V5StorageDecision d = P::decision(category(c.kind, c.state, c.size, items));
    EXPECT_EQ(d.detail, QString::fromUtf16(c.detail));
    EXPECT_EQ(d.bytes, c.bytes);
    EXPECT_EQ(d.itemCount, c.items);
    EXPECT_EQ(d.needsDeepScan, c.needsDeepScan);
    EXPECT_EQ(d.isScanning, c.isScanning);
    EXPECT_EQ(d.id, QString::fromUtf8(toString(c.kind)));
    EXPECT_EQ(d.title, displayName(c.kind));
    EXPECT_EQ(d.safety, v5StorageSafety(c.kind));
}

INSTANTIATE_TEST_SUITE_P(States, StorageDecisionDetail, testing::ValuesIn(kDetailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StorageRecordsEquality, EveryFieldCounts)
{
    const V5StorageDecision d = P::decision(category(K::downloads, ScanState::done(), 10, {item("/a", 10)}));
    // The record starts from values that each function really changes, for instance needsDeepScan
    // is false at first. A change that left the value as it was would make the inequality fail.
    for (auto change : std::vector<std::function<void(V5StorageDecision&)>>{
             [](auto& x) { x.id = u"y"_s; }, [](auto& x) { x.kind = K::oldFiles; }, [](auto& x) { x.title = u"y"_s; },
             [](auto& x) { x.detail = u"y"_s; }, [](auto& x) { x.bytes.reset(); }, [](auto& x) { x.itemCount = 9; },
             [](auto& x) { x.safety = V5StorageSafety::delicate; }, [](auto& x) { x.needsDeepScan = true; },
             [](auto& x) { x.isScanning = true; }}) {
        V5StorageDecision other = d;
        // Checked before the change, so that the inequality after it can only come from that one
        // field.
        EXPECT_EQ(other, d);
        change(other);
        EXPECT_NE(other, d);
    }

    // The receipt is a record inside the record. Several functions below change one of its fields,
    // down to the destination of a single move, to show that equality goes all the way in.
    V5StorageUndo undo{
        .id = QUuid::createUuid(),
        .receipt = {.moves = {{"/a", "/t/a"}}, .failed = 0, .bytes = 5, .reversible = true, .supprimes = 0},
        .kinds = {K::downloads},
        .startedAt = Date(10)};
    for (auto change : std::vector<std::function<void(V5StorageUndo&)>>{
             [](auto& x) { x.id = QUuid::createUuid(); }, [](auto& x) { x.receipt.moves[0].inTrash = "/t/b"; },
             [](auto& x) { x.receipt.failed = 1; }, [](auto& x) { x.receipt.bytes = 6; },
             [](auto& x) { x.receipt.reversible = false; }, [](auto& x) { x.receipt.supprimes = 1; },
             [](auto& x) { x.kinds.insert(K::trash); }, [](auto& x) { x.startedAt = Date(11); }}) {
        V5StorageUndo other = undo;
        EXPECT_EQ(other, undo);
        change(other);
        EXPECT_NE(other, undo);
    }
}

// ---- Safety -----------------------------------------------------------------------------------------------------

TEST(StorageSafety, RawValuesOrderAndGrades)
{
    EXPECT_EQ(toString(V5StorageSafety::safe), u"safe"_s);
    EXPECT_EQ(toString(V5StorageSafety::review), u"review"_s);
    EXPECT_EQ(toString(V5StorageSafety::delicate), u"delicate"_s);
    // Each grade must survive the way to text and back. Reading is exact: another case, a trailing
    // space, an empty text or an unknown word gives no grade, and not a default one.
    for (V5StorageSafety s : kAllV5StorageSafeties) EXPECT_EQ(v5StorageSafetyFromString(toString(s)), s);
    for (const QString& raw : {u"Safe"_s, u""_s, u"safe "_s, u"critical"_s})
        EXPECT_FALSE(v5StorageSafetyFromString(raw)) << raw.toStdString();
    // The order of the grades matters as well as their names: safe comes before review, and review
    // before delicate.
    EXPECT_LT(V5StorageSafety::safe, V5StorageSafety::review);
    EXPECT_LT(V5StorageSafety::review, V5StorageSafety::delicate);

    const std::map<K, V5StorageSafety> grades{
        {K::appCaches, V5StorageSafety::safe},      {K::browserCaches, V5StorageSafety::safe},
        {K::tempFiles, V5StorageSafety::safe},      {K::systemLogs, V5StorageSafety::review},
        {K::largeFiles, V5StorageSafety::review},   {K::downloads, V5StorageSafety::review},
        {K::oldFiles, V5StorageSafety::review},     {K::duplicates, V5StorageSafety::review},
        {K::trash, V5StorageSafety::safe},          {K::xcoDerivedData, V5StorageSafety::safe},
        {K::nodeModules, V5StorageSafety::safe},    {K::dockerImages, V5StorageSafety::safe},
        {K::iosBackups, V5StorageSafety::delicate}, {K::mailAttachments, V5StorageSafety::delicate},
    };
    // A kind added to the program without a line in this table fails here, which forces a
    // deliberate choice of its grade.
    ASSERT_EQ(grades.size(), StorageCategoryKinds::allCases.size());
    for (const auto& [kind, grade] : grades) EXPECT_EQ(v5StorageSafety(kind), grade) << toString(kind);
}

// ---- Families ---------------------------------------------------------------------------------------------------

TEST(StorageFamilies, SevenInFixedOrderFromEmptyMaps)
{
    // The used bytes are known, yet the shares are absent because the families have no size. A
    // family that was not measured must not look like one that takes up 0%.
    const std::vector<V5StorageFamily> families = P::buildFamilies({}, {}, {}, 1'000);
    const std::vector<std::pair<QString, QString>> expected{{u"media"_s, u"Photos, vidéos, musique"_s},
                                                            {u"docs"_s, u"Documents et Bureau"_s},
                                                            {u"apps"_s, u"Applications"_s},
                                                            {u"library"_s, u"Données d’applications"_s},
                                                            {u"home-other"_s, u"Vos autres dossiers"_s},
                                                            {u"tools"_s, u"Outils installés"_s},
                                                            {u"downloads"_s, u"Téléchargements"_s}};
    ASSERT_EQ(families.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(families[i].id, expected[i].first);
        EXPECT_EQ(families[i].label, expected[i].second);
        EXPECT_FALSE(families[i].bytes);
        EXPECT_FALSE(families[i].share);
        EXPECT_TRUE(families[i].parts.empty());
        EXPECT_TRUE(families[i].kinds.empty());
    }
}

struct ShareCase {
    const char* name;
    std::optional<std::int64_t> used;
    std::int64_t bytes;
    std::optional<double> share;
};

// A family can weigh more than the used bytes, as 1 200 against 1 000; its share then stops at
// 1.0. A measured size of 0 gives a share of 0.0, unlike the absent share when the used bytes are
// 0 or unknown.
const ShareCase kShareCases[] = {
    {"quarter", 1'000, 250, 0.25},
    {"usedZero", 0, 250, std::nullopt},
    {"usedAbsent", std::nullopt, 250, std::nullopt},
    {"aboveUsedIsCapped", 1'000, 1'200, 1.0},
    {"emptyFamily", 1'000, 0, 0.0},
};

class StorageFamilyShare : public testing::TestWithParam<ShareCase> {};

TEST_P(StorageFamilyShare, OfTheUsedBytes)
{
    const ShareCase& c = GetParam();
    const auto families = P::buildFamilies({{"docs", c.bytes}}, {}, {}, c.used);
    // Index 1 is "docs" by the fixed order of the families. The size is passed on untouched even
    // when the share is capped.
    EXPECT_EQ(families[1].bytes, c.bytes);
    EXPECT_EQ(families[1].share, c.share);
}

INSTANTIATE_TEST_SUITE_P(Cases, StorageFamilyShare, testing::ValuesIn(kShareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StorageFamilies, PartsAndKindsLargestFirstKeepingTies)
{
    // Parts a and c both weigh 10 and must keep the order in which they came, behind b with 30;
    // image and audio do the same with 5, behind video. The id "unknown" belongs to none of the
    // seven families and must not disturb the media entry.
    const auto families = P::buildFamilies(
        {{"media", 60}}, {{"media", {{"a", 10, "/h/a", true}, {"b", 30, "/h/b", true}, {"c", 10, "/h/c", false}}}},
        {{"media", {{StorageFileKind::image, 5, 1}, {StorageFileKind::video, 50, 2}, {StorageFileKind::audio, 5, 3}}},
         {"unknown", {{StorageFileKind::data, 1, 1}}}},
        100);
    const V5StorageFamily& media = families[0];
    ASSERT_EQ(media.parts.size(), 3u);
    EXPECT_EQ(media.parts[0].name, "b");
    EXPECT_EQ(media.parts[1].name, "a");
    EXPECT_EQ(media.parts[2].name, "c");
    ASSERT_EQ(media.kinds.size(), 3u);
    EXPECT_EQ(media.kinds[0].kind, StorageFileKind::video);
    EXPECT_EQ(media.kinds[1].kind, StorageFileKind::image);
    EXPECT_EQ(media.kinds[2].kind, StorageFileKind::audio);
    // 60 of the 100 used bytes, taken from the family's own size; its parts add up to just 50.
    EXPECT_DOUBLE_EQ(*media.share, 0.6);
}

// ---- Bar widths -------------------------------------------------------------------------------------------------

struct WidthCase {
    const char* name;
    std::vector<std::int64_t> bytes;
    double available;
    double minimum;
    std::vector<double> widths;
};

// Stands for a width that could not be computed. It compares false with any number, so a test such
// as "width <= 0" alone would let it through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A segment below the minimum is raised to it and the others share the rest by weight: {1, 999}
// over 100 gives 0.1, raised to 8, and leaves 92. When the minimums do not fit, 3 x 8 = 24 in 20,
// the segments become equal. In the last row 2 is raised to 12 and the other 88 are split over 13
// + 85, which gives the second about 11.7.
const WidthCase kWidthCases[] = {
    {"none", {}, 100, 8, {}},
    {"allZero", {0, 0}, 100, 8, {0, 0}},
    {"one", {5}, 100, 8, {100}},
    {"smallRaisedOnce", {1, 999}, 100, 8, {8, 92}},
    {"zeroEntryGetsMinimum", {0, 50, 50}, 100, 8, {8, 46, 46}},
    {"tooNarrowForMinimums", {1, 2, 3}, 20, 8, {20.0 / 3, 20.0 / 3, 20.0 / 3}},
    {"nanWidth", {1, 2}, kNaN, 8, {0, 0}},
    {"zeroWidth", {1, 2}, 0, 8, {0, 0}},
    {"negativeWidth", {1, 2}, -5, 8, {0, 0}},
    {"proportional", {25, 75}, 100, 8, {25, 75}},
    {"exactlyAtMinimumIsLarge", {8, 92}, 100, 8, {8, 92}},
    {"negativeWeighsZero", {-50, 100}, 100, 8, {8, 92}},
    // Once: the second segment falls below the minimum after the first is raised and keeps its width.
    {"adjustedOnlyOnce", {2, 13, 85}, 100, 12, {12, 13 * 88.0 / 98, 85 * 88.0 / 98}},
};

class StorageBarWidths : public testing::TestWithParam<WidthCase> {};

TEST_P(StorageBarWidths, Widths)
{
    const WidthCase& c = GetParam();
    const std::vector<double> w = V5StorageSafetyBar::widths(c.bytes, c.available, c.minimum);
    // Stops the test when the counts differ, because the loop reads both lists by the same index.
    ASSERT_EQ(w.size(), c.widths.size());
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.widths[i], 1e-9) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, StorageBarWidths, testing::ValuesIn(kWidthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Undo texts -------------------------------------------------------------------------------------------------

struct UndoCase {
    const char* name;
    // How many files went to the Trash; deleted below counts those removed without passing through
    // it.
    int moves;
    std::int64_t deleted;
    std::int64_t failed;
    std::int64_t bytes;
    bool reversible;
    const char16_t* headline;
    const char16_t* detail;
};

// Undo is offered only when the gesture is reversible and at least one file was moved:
// nothingMoved is marked reversible and still has nothing to undo. With 0 bytes the part on freed
// space is left out, and with no failure the part on failures. Moves, deletions and failures each
// have their singular and plural.
const UndoCase kUndoCases[] = {
    {"notReversibleExample", 0, 2, 1, 0, false, u"2 éléments supprimés",
     u"1 n’a pas pu être déplacé · ce geste ne passe pas par la Corbeille : rien à annuler"},
    {"oneMoved", 1, 0, 0, 2'400'000'000, true, u"1 élément placé dans la Corbeille",
     u"2,4 Go libérés · annulation possible"},
    {"threeMoved", 3, 0, 2, 1'000, true, u"3 éléments placés dans la Corbeille",
     u"1 Ko libérés · 2 n’ont pas pu être déplacés · annulation possible"},
    {"oneDeleted", 0, 1, 0, 500'000, false, u"1 élément supprimé",
     u"500 Ko libérés · ce geste ne passe pas par la Corbeille : rien à annuler"},
    {"nothingMoved", 0, 0, 3, 0, true, u"Rien n’a pu être déplacé",
     u"3 n’ont pas pu être déplacés · ce geste ne passe pas par la Corbeille : rien à annuler"},
    {"nothingAtAll", 0, 0, 0, 0, true, u"0 élément placé dans la Corbeille",
     u"ce geste ne passe pas par la Corbeille : rien à annuler"},
};

class StorageUndoTexts : public testing::TestWithParam<UndoCase> {};

TEST_P(StorageUndoTexts, HeadlineAndDetail)
{
    const UndoCase& c = GetParam();
    V5StorageUndo undo;
    // The count of moves is what the texts depend on, so the paths are mere fillers and the
    // destinations may be the same.
    for (int i = 0; i < c.moves; ++i) undo.receipt.moves.push_back({"/a" + std::to_string(i), "/t/a"});
    undo.receipt.supprimes = c.deleted;
    undo.receipt.failed = c.failed;
    undo.receipt.bytes = c.bytes;
    undo.receipt.reversible = c.reversible;
    EXPECT_EQ(undo.headline(), QString::fromUtf16(c.headline));
    EXPECT_EQ(undo.detail(), QString::fromUtf16(c.detail));
}

INSTANTIATE_TEST_SUITE_P(Cases, StorageUndoTexts, testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
