// The to-do card's gestures through the page object, over a recording clean and trash: "Tout nettoyer" takes the
// four safe kinds one after the other and goes on past a failure, a second press for a kind being cleaned is
// ignored, and the node_modules row moves its listed folders to the Trash or, with none in hand, measures again.

#include "StorageFixtures.h"
#include "StoragePageFixture.h"

#include <gtest/gtest.h>

using namespace storage_page_test;
using K = StorageCategoryKind;

namespace {
struct Recorded {
    std::vector<K> cleans;
    std::vector<std::function<void(bool)>> pending;
    std::vector<std::vector<StorageItem>> trashed;
};

std::unique_ptr<StorageHost> recordingHost(StoragePageFixture& f, Recorded& r)
{
    return std::make_unique<StorageHost>(StorageHost::Setup{
        .engine = f.engine.get(),
        .defaults = &f.defaults,
        .clock = &f.clock,
        .devTargetPlaces = StorageDevTargets::Places{.home = f.home.home().string()},
        .clean =
            [&r](K kind, std::function<void(bool)> then) {
                r.cleans.push_back(kind);
                r.pending.push_back(std::move(then));
            },
        .trash =
            [&r](const std::vector<StorageItem>& items, K, std::function<void()> then) {
                r.trashed.push_back(items);
                then();
            },
    });
}
}  // namespace

TEST(StorageCleanActions, CleanAllTakesTheFourKindsInTurnPastAFailure)
{
    StoragePageFixture f;
    Recorded r;
    auto host = recordingHost(f, r);
    StorageContent page;
    page.setHost(host.get());
    bool done = false;
    page.cleanAll([&] { done = true; });
    ASSERT_EQ(r.cleans, std::vector<K>{K::appCaches}) << "one at a time";
    r.pending[0](false);  // failed: the next one still runs
    ASSERT_EQ(r.cleans, (std::vector<K>{K::appCaches, K::browserCaches}));
    r.pending[1](true);
    r.pending[2](true);
    EXPECT_FALSE(done);
    r.pending[3](true);
    EXPECT_EQ(r.cleans, (std::vector<K>{K::appCaches, K::browserCaches, K::tempFiles, K::systemLogs}));
    EXPECT_TRUE(done);
}

TEST(StorageCleanActions, ASecondPressDuringACleanIsIgnored)
{
    StoragePageFixture f;
    Recorded r;
    auto host = recordingHost(f, r);
    StorageContent page;
    page.setHost(host.get());
    const StorageToDo::Item trash{.label = {}, .detail = {}, .size = 200'000'000, .safe = true, .kind = K::trash};
    page.runAction(trash);
    EXPECT_TRUE(page.isCleaningKind(K::trash));
    page.runAction(trash);
    EXPECT_EQ(r.cleans, std::vector<K>{K::trash});
    r.pending[0](true);
    EXPECT_FALSE(page.isCleaningKind(K::trash));
    page.runAction(trash);
    EXPECT_EQ(r.cleans.size(), 2u);

    // "Tout nettoyer" while the application caches are being cleaned skips them.
    const StorageToDo::Item caches{.label = {}, .detail = {}, .size = 200'000'000, .safe = true, .kind = K::appCaches};
    page.runAction(caches);
    page.cleanAll();
    EXPECT_EQ(r.cleans, (std::vector<K>{K::trash, K::trash, K::appCaches, K::browserCaches}));
}

TEST(StorageCleanActions, NodeModulesGoToTheTrashOrAreMeasuredAgain)
{
    StoragePageFixture f;
    Recorded r;
    auto host = recordingHost(f, r);
    StorageContent page;
    page.setHost(host.get());
    const StorageToDo::Item row{.label = {}, .detail = {}, .size = 300'000'000, .safe = false, .kind = K::nodeModules};

    // A size from the cache, no folders in hand: measured again only.
    bool measuredAgain = false;
    page.runAction(row, [&] { measuredAgain = true; });
    f.measure->release(K::nodeModules,
                       StorageScanResult{300'000'000, {StorageFixtures::item("/h/p/node_modules", 300'000'000)}});
    ASSERT_TRUE(runUntil([&] { return measuredAgain; }));
    EXPECT_TRUE(r.trashed.empty());
    EXPECT_TRUE(r.cleans.empty()) << "the engine's clean removes nothing for this kind";

    page.runAction(row);
    ASSERT_EQ(r.trashed.size(), 1u);
    EXPECT_EQ(r.trashed[0].at(0).url, std::filesystem::path("/h/p/node_modules"));
}
