// The first-generation storage page's to-do rules: the threshold, sizes never measured, the order of equal sizes,
// the safe mark and "Tout nettoyer", developer targets present, measured and cleaned, what the one-click clean
// covers, and the used percentage.

#include "Storage/Views/StorageToDo.h"
#include "StorageFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;
using StorageFixtures::category;

namespace {
// Starts with every kind idle, so that lookups find an entry for each, then replaces those given.
// If a kind is given twice, the last one wins.
StorageToDo::Categories categories(std::vector<StorageCategory> given)
{
    StorageToDo::Categories result;
    for (const K kind : StorageCategoryKinds::allCases) result[kind] = category(kind, ScanState::idle());
    // Using c.kind here is fine: std::move is only a cast, and the content moves in the
    // assignment, after the key has been read.
    for (StorageCategory& c : given) result[c.kind] = std::move(c);
    return result;
}

std::vector<QString> labels(const std::vector<StorageToDo::Item>& items)
{
    std::vector<QString> result;
    for (const StorageToDo::Item& item : items) result.push_back(item.label);
    return result;
}

// Fixed paths make the targets independent of the machine. Their order in this list also decides
// between rows of equal size.
const std::vector<DevCleanTarget> kTargets = StorageDevTargets::targets({.home = "/h", .cacheHome = "/h/.cache"});

// Takes sizes before presence, the reverse of the function it calls, because most tests give
// sizes. Without the optional arguments no developer target can show.
std::vector<StorageToDo::Item> rows(const StorageToDo::Categories& cats,
                                    const std::map<std::string, std::int64_t>& sizes = {},
                                    const std::set<std::string>& installed = {},
                                    const std::set<std::string>& cleared = {})
{
    return StorageToDo::actionableCleanItems(cats, kTargets, installed, sizes, cleared);
}
}  // namespace

TEST(StorageToDo, TheThresholdAndSizesNeverMeasured)
{
    // The threshold is inclusive: one byte under 100,000,000 hides the row, and the exact value
    // shows it.
    EXPECT_TRUE(rows(categories({category(K::trash, ScanState::done(), 99'999'999)})).empty());
    EXPECT_EQ(rows(categories({category(K::trash, ScanState::done(), 100'000'000)})).size(), 1u);
    // Never measured, whatever its state; a category in error or being measured keeps its last size.
    EXPECT_TRUE(rows(categories({category(K::appCaches, ScanState::done())})).empty());
    // A size already known counts even when the latest measure failed or is still running, so both
    // rows are expected.
    EXPECT_EQ(rows(categories({category(K::appCaches, ScanState::error(u"refusé"_s), 500'000'000),
                               category(K::trash, ScanState::scanning(), 200'000'000)}))
                  .size(),
              2u);
    // Kinds outside the table never show.
    EXPECT_TRUE(rows(categories({category(K::largeFiles, ScanState::done(), 9'000'000'000)})).empty());
}

TEST(StorageToDo, NodeModulesAloneOffersNoCleanAll)
{
    const auto items = rows(categories({category(K::nodeModules, ScanState::done(), 300'000'000)}));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, u"node_modules"_s);
    // The row is listed, but node_modules alone is not enough for the button; a trash row of the
    // same size is.
    EXPECT_FALSE(StorageToDo::offersCleanAll(items));
    EXPECT_TRUE(StorageToDo::offersCleanAll(rows(categories({category(K::trash, ScanState::done(), 300'000'000)}))));
}

TEST(StorageToDo, LargestFirstAndEqualSizesInTableThenListOrder)
{
    const std::int64_t same = 400'000'000;
    // Equal sizes are given in an order unlike the expected one, so the input cannot decide the
    // result. The map and the set also hold "gradle" before "npm", while the rows come out the
    // other way round, following the target list.
    const auto items =
        rows(categories({category(K::trash, ScanState::done(), same), category(K::appCaches, ScanState::done(), same),
                         category(K::nodeModules, ScanState::done(), same),
                         category(K::xcoDerivedData, ScanState::done(), same)}),
             {{"gradle", same}, {"npm", same}, {"homebrew", 900'000'000}}, {"gradle", "npm", "homebrew"});
    // Homebrew leads with 900,000,000 bytes. The equal rows follow, categories in table order and
    // then developer targets in list order.
    EXPECT_EQ(labels(items),
              (std::vector<QString>{u"Homebrew logs"_s, displayName(K::xcoDerivedData), u"node_modules"_s,
                                    u"Caches applicatifs"_s, u"Corbeille"_s, u"npm cache"_s, u"Gradle"_s}));
    EXPECT_EQ(items[0].targetId, "homebrew");
    EXPECT_TRUE(items[0].safe);
}

// Each check drops one condition and expects no row: presence, a measured size, the threshold, and
// not having been cleaned yet. The last has them all, exactly at the threshold.
TEST(StorageToDo, DeveloperRowsNeedPresenceASizeAndNoCleanYet)
{
    const auto cats = categories({});
    EXPECT_TRUE(rows(cats, {{"npm", 500'000'000}}).empty()) << "not present";
    EXPECT_TRUE(rows(cats, {}, {"npm"}).empty()) << "not measured";
    EXPECT_TRUE(rows(cats, {{"npm", 99'999'999}}, {"npm"}).empty());
    EXPECT_TRUE(rows(cats, {{"npm", 500'000'000}}, {"npm"}, {"npm"}).empty()) << "cleaned on this showing";
    EXPECT_EQ(rows(cats, {{"npm", 100'000'000}}, {"npm"}).size(), 1u);
}

TEST(StorageToDo, WhatTheOneClickCleanCovers)
{
    const auto cats = categories({category(K::appCaches, ScanState::done(), 150'000'000),
                                  category(K::browserCaches, ScanState::done(), 2'000'000'000),
                                  category(K::tempFiles, ScanState::done(), 30'000'000),
                                  category(K::systemLogs, ScanState::done(), 7'000'000)});
    // All four count: 150 + 2,000 + 30 + 7 million is 2,187 million. The second figure is 7
    // million lower, the size of the system logs.
    EXPECT_EQ(StorageToDo::reclaimableNow(cats), 2'187'000'000);
    EXPECT_EQ(StorageToDo::cleanAllSize(cats), 2'180'000'000) << "the system logs are left alone here";
    // Temporary files and logs are under the threshold. The browser caches are far above it, so
    // their absence comes from the kind and not from the size.
    const auto items = rows(cats);
    EXPECT_EQ(labels(items), std::vector<QString>{u"Caches applicatifs"_s}) << "browsers are never a row";

    // A copy, so the first set stays as it was. The failed category leaves the total, 2,187 − 150
    // = 2,037 million, but keeps its row, as the list goes by the last size.
    auto failed = cats;
    failed[K::appCaches].state = ScanState::error(u"refusé"_s);
    EXPECT_EQ(StorageToDo::reclaimableNow(failed), 2'037'000'000);
    EXPECT_EQ(rows(failed).size(), 1u) << "still listed with its size";
    EXPECT_EQ(StorageToDo::reclaimableNow(categories({})), 0);
}

TEST(StorageToDo, UsedPercent)
{
    // df's Use%: of used + available, rounded up, whatever the file system keeps apart.
    DiskMetrics disk;
    disk.totalBytes = 1000;
    // 5 of 1000 is 0.5 %, which rounds up to 1.
    disk.usedBytes = 5;
    disk.freeBytes = 995;
    EXPECT_EQ(StorageToDo::usedPercent(disk), 1);
    // 940 / (940 + 10) is 98.9 %, hence 99. Dividing by the total of 1000 would give 94.
    disk.usedBytes = 940;
    disk.freeBytes = 10;  // 50 bytes reserved
    EXPECT_EQ(StorageToDo::usedPercent(disk), 99);
    // With no total the answer is 0, even though the used and free figures are still set.
    disk.totalBytes = 0;
    EXPECT_EQ(StorageToDo::usedPercent(disk), 0);
}
