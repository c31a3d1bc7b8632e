// The developer clean targets on a throw-away home, through the page object: which are present, their measure
// (one child per present target, completion order), the clean (for good, hidden entries included, the folder
// kept, links never followed), an entry that stays, a measure that ends after a clean, and a second press.

#include "StoragePageFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace storage_page_test;
namespace fs = std::filesystem;

namespace {
// Starts a measure of the present targets and waits for its callback. The result is false when
// runUntil gives up before the callback came, so callers wrap it in ASSERT_TRUE: the sizes read
// afterwards would otherwise be from an unfinished measure.
bool measured(StorageContent& page)
{
    bool done = false;
    page.scanDevCleanups([&] { done = true; });
    return runUntil([&] { return done; });
}

// The same wait for the clean of one target. True means that the clean has ended, not that it
// emptied the folder: with an entry left behind the callback still comes, and devCleanCleared
// tells the two cases apart.
bool cleaned(StorageContent& page, const std::string& id)
{
    bool done = false;
    page.cleanDevTarget(id, [&] { done = true; });
    return runUntil([&] { return done; });
}
}  // namespace

// Works on path values alone, so no folder has to exist. The order of the five targets is part of
// what is checked, since each is read by its index.
TEST(StorageDevTargets, ThisSystemsPlacesAndNoneWithoutAnAbsoluteHome)
{
    const auto targets = StorageDevTargets::targets({.home = "/home/al", .cacheHome = "/home/al/.cache"});
    ASSERT_EQ(targets.size(), 5u);
    EXPECT_TRUE(targets[0].paths.empty()) << "Xcode's archives have no place here";
    EXPECT_EQ(targets[1].paths, std::vector<fs::path>{"/home/al/.npm"});
    // Homebrew is the one target here with two folders. The shared prefix comes first and does not
    // depend on the home; the second is built from it.
    EXPECT_EQ(targets[2].paths, (std::vector<fs::path>{"/home/linuxbrew/.linuxbrew/var/homebrew/logs",
                                                       "/home/al/.linuxbrew/var/homebrew/logs"}));
    EXPECT_EQ(targets[3].paths, std::vector<fs::path>{"/home/al/.gradle/caches"});
    EXPECT_EQ(targets[4].paths, std::vector<fs::path>{"/home/al/.cache/CocoaPods"});
    // An empty home and a relative one both give an empty list, so no path is ever built relative
    // to the current directory.
    EXPECT_TRUE(StorageDevTargets::targets({.home = ""}).empty());
    EXPECT_TRUE(StorageDevTargets::targets({.home = "home/al"}).empty());
}

// The completion callback must come even with nothing to measure, otherwise measured() would wait
// in vain. The sizes then stay an empty map rather than holding zeros.
TEST(StorageDevTargets, NonePresentStartsNoChild)
{
    StoragePageFixture f;
    // Whatever the home holds, the archives target is never present.
    StoragePageFixture::file(f.home.home() / "Library/Developer/Xcode/Archives/a.xcarchive/x", 40);
    auto page = f.page();
    EXPECT_TRUE(page->installedDevTargets().empty());
    ASSERT_TRUE(measured(*page));
    EXPECT_TRUE(page->devCleanSizes().empty());
}

// A target is present as soon as one of its folders exists. The missing first prefix must neither
// hide Homebrew nor make its measure fail.
TEST(StorageDevTargets, OnlyTheSecondHomebrewPrefixPresentWalksBoth)
{
    StoragePageFixture f;
    StoragePageFixture::file(f.home.home() / ".linuxbrew/var/homebrew/logs/wget/01.log", 3);
    StoragePageFixture::file(f.home.home() / ".gradle/caches/modules/a.jar", 2);
    auto page = f.page();
    EXPECT_EQ(page->installedDevTargets(), (std::set<std::string>{"homebrew", "gradle"}));
    ASSERT_TRUE(measured(*page));
    // The sizes are keyed by target id, so the comparison holds whichever measure ends first. The
    // fixture's file sizes are counted in blocks: 3 and 2 written give 3 and 2 times kBlock.
    EXPECT_EQ(page->devCleanSizes(),
              (std::map<std::string, std::int64_t>{{"gradle", 2 * kBlock}, {"homebrew", 3 * kBlock}}));
    // The shared prefix below the system root counts as well.
    StoragePageFixture::file(f.home.root() / "system/home/linuxbrew/.linuxbrew/var/homebrew/logs/git/01.log", 4);
    ASSERT_TRUE(measured(*page));
    EXPECT_EQ(page->devCleanSizes().at("homebrew"), 7 * kBlock);
}

// Covers what a clean takes and what it leaves, then a second measure on the same page.
TEST(StorageDevTargets, EmptyingNpmTakesHiddenEntriesKeepsTheFolderAndSparesWhatALinkPointsAt)
{
    StoragePageFixture f;
    const fs::path npm = f.home.home() / ".npm";
    StoragePageFixture::file(npm / "_cacache/content/a", 5);
    StoragePageFixture::file(npm / ".hidden", 1);
    const fs::path outside = StoragePageFixture::file(f.home.home() / "Projets/garder/index.js", 1);
    // The link leads to Projets/garder, outside .npm. A clean that followed it would delete
    // index.js; only the link itself may go.
    fs::create_directory_symlink(outside.parent_path(), npm / "lien");
    auto page = f.page();
    ASSERT_TRUE(measured(*page));
    EXPECT_GT(page->devCleanSizes().at("npm"), 0);

    ASSERT_TRUE(cleaned(*page, "npm"));
    EXPECT_TRUE(fs::is_directory(npm));
    EXPECT_TRUE(fs::is_empty(npm));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(f.home.dataHome() / "Trash/files")) << "nothing goes to the Trash";
    // The emptied target keeps its entry with the value 0. It is not dropped from the map, so at()
    // still finds it.
    EXPECT_EQ(page->devCleanSizes().at("npm"), 0);
    EXPECT_TRUE(page->devCleanCleared().contains("npm"));

    // Measured again, the target keeps its cleaned mark for the rest of the showing.
    StoragePageFixture::file(npm / "nouveau", 2);
    // The new measure replaces the 0 by the 2 blocks just written, but does not touch the set of
    // cleaned targets.
    ASSERT_TRUE(measured(*page));
    EXPECT_EQ(page->devCleanSizes().at("npm"), 2 * kBlock);
    EXPECT_TRUE(page->devCleanCleared().contains("npm"));
}

TEST(StorageDevTargets, AFolderGoneBeforeTheCleanCountsAsEmptied)
{
    StoragePageFixture f;
    StoragePageFixture::file(f.home.home() / ".gradle/caches/a.bin", 1);
    auto page = f.page();
    ASSERT_TRUE(measured(*page));
    fs::remove_all(f.home.home() / ".gradle");
    ASSERT_TRUE(cleaned(*page, "gradle"));
    EXPECT_TRUE(page->devCleanCleared().contains("gradle"));
}

// The folder holds 4 free blocks and 3 locked ones. The clean must remove what it can, and report
// the rest instead of marking the target as cleaned.
TEST(StorageDevTargets, AnEntryThatStaysKeepsTheRowWithWhatRemains)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root removes what the permissions forbid";
    StoragePageFixture f;
    const fs::path npm = f.home.home() / ".npm";
    StoragePageFixture::file(npm / "libre", 4);
    StoragePageFixture::file(npm / "verrou/pris", 3);
    // Without the write permission the folder can still be listed and measured, but its entry
    // cannot be removed.
    fs::permissions(npm / "verrou", fs::perms::owner_read | fs::perms::owner_exec);
    auto page = f.page();
    ASSERT_TRUE(measured(*page));
    ASSERT_TRUE(cleaned(*page, "npm"));
    // Write access is given back before the expectations, so the locked folder can be deleted
    // again whatever they find.
    fs::permissions(npm / "verrou", fs::perms::owner_all);
    EXPECT_FALSE(page->devCleanCleared().contains("npm"));
    // Of the 7 blocks, the 4 of "libre" are gone and the 3 of "verrou/pris" remain.
    EXPECT_EQ(page->devCleanSizes().at("npm"), 3 * kBlock);
}

// Lets a measure and a clean of the same target overlap: the measure is started without waiting
// for it, so its result may arrive once the clean has set the size to 0.
TEST(StorageDevTargets, AMeasureEndingAfterTheCleanAndASecondPressAreIgnored)
{
    StoragePageFixture f;
    StoragePageFixture::file(f.home.home() / ".npm/a", 6);
    auto page = f.page();
    bool measureDone = false;
    page->scanDevCleanups([&] { measureDone = true; });
    bool firstDone = false;
    int secondCalls = 0;
    page->cleanDevTarget("npm", [&] { firstDone = true; });
    // The flag is set within the call itself. That is what lets the second press, made before any
    // event is handled, be turned away.
    EXPECT_TRUE(page->isCleaningDevTarget("npm"));
    page->cleanDevTarget("npm", [&] { ++secondCalls; });
    // Both callbacks are awaited, so the measure has had its chance to write its 6 blocks before
    // the size is read.
    ASSERT_TRUE(runUntil([&] { return measureDone && firstDone; }));
    // The ignored press drops its callback too: it is not kept for the end of the first clean.
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(page->devCleanSizes().at("npm"), 0) << "the earlier size is not written back";
    EXPECT_FALSE(page->isCleaningDevTarget("npm"));
}
