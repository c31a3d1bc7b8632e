// The first-generation storage page object without a window, over the real engine on a throw-away home, the real
// client of a scripted agent and a manual clock: when the loading cover lifts, the detail level, the to-do slot
// while idle and scanning, the item list's dismissal, the folder groups measured anew at each showing, and a page
// that goes while its walks and its 25 s timer still run.

#include "Design/V5/V5Icon.h"
#include "StoragePageFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace storage_page_test;
using K = StorageCategoryKind;
using C = StorageFrameRules::Card;

namespace {
// Drives page objects built by StoragePageFixture and checks the state they publish, with no
// window involved. Two things are under the test's control: a measure's result is handed over by
// release or openAll, and the 25 s limit moves only through the manual clock. Results still arrive
// asynchronously, so a check on them polls with runUntil first. The lists of names given to the
// fixture are the categories restored as measured: three of them together with a disk sample lift
// the loading cover, otherwise it waits for a scan or the time limit.
const std::vector<std::string> kThreeDone = {"appCaches", "trash", "largeFiles"};
// One short of the three measured categories the cover needs, so a connected page still has a
// reason to stay covered.
const std::vector<std::string> kTwoDone = {"appCaches", "largeFiles"};
// Categories the fast scan leaves alone, so they stay measured while it runs.
const std::vector<std::string> kThreeSlowDone = {"largeFiles", "oldFiles", "nodeModules"};

// Moves the clock and lets the due timers run.
void advanceBy(ManualClock& clock, std::chrono::duration<double> by)
{
    clock.advance(by);
    // A single pass over the event queue, enough for timers the clock has just made due. It
    // doesn't wait for background work, which needs runUntil.
    QCoreApplication::processEvents();
}

// Counts entries, not bytes: a group with nothing in it is still written, with size 0, so five
// entries mean that each group's walk has reported.
bool walksEnded(const StorageContent& page)
{
    return runUntil([&] { return page.overviewSizes().size() == 5; });
}
}  // namespace

TEST(StorageContentCover, ThreeRestoredCategoriesAndASampleLiftItAtOnce)
{
    StoragePageFixture f(kThreeDone);
    ASSERT_TRUE(f.connect());
    auto page = f.page();
    EXPECT_FALSE(page->hasReceivedFirstData()) << "nothing is lifted before the page shows";
    EXPECT_TRUE(page->hasUsableSnapshot());
    // No events are processed between this call and the next check, so the cover has to lift
    // inside appear() itself.
    page->appear();
    EXPECT_TRUE(page->hasReceivedFirstData());
}

TEST(StorageContentCover, TwoCategoriesKeepItUntilTheFastScanDatesAThird)
{
    StoragePageFixture f(kTwoDone);
    ASSERT_TRUE(f.connect());
    auto page = f.page();
    page->appear();
    EXPECT_FALSE(page->hasReceivedFirstData());
    ASSERT_EQ(f.engine->category(K::largeFiles).state, ScanState::done()) << "a slow category the batch leaves";

    // The fast kinds end one by one; the cover waits for the batch's date, not for each result.
    for (const K kind : StorageScanEngine::fastCategories) {
        // The Trash is held back to keep the batch open while the other fast kinds end.
        if (kind == K::trash) continue;
        f.measure->release(kind, StorageScanResult{0, {}});
    }
    // Without this wait the check below could pass merely because the released results had not
    // arrived yet.
    ASSERT_TRUE(runUntil([&] {
        return std::ranges::all_of(StorageScanEngine::fastCategories, [&](K kind) {
            return kind == K::trash || f.engine->category(kind).state == ScanState::done();
        });
    }));
    EXPECT_FALSE(page->hasReceivedFirstData());
    f.measure->release(K::trash, StorageScanResult{0, {}});
    EXPECT_TRUE(runUntil([&] { return page->hasReceivedFirstData(); }));
}

TEST(StorageContentCover, TwoCategoriesKeepItUntil25Seconds)
{
    StoragePageFixture f(kTwoDone);
    ASSERT_TRUE(f.connect());
    auto page = f.page();
    page->appear();
    // The sample is there and no measure is released, so time alone can lift the cover. The two
    // steps add up, 24.9 s + 0.1 s = 25 s, which puts the limit at exactly 25 s and not just after
    // it.
    advanceBy(f.clock, 24.9s);
    EXPECT_FALSE(page->hasReceivedFirstData());
    advanceBy(f.clock, 0.1s);
    EXPECT_TRUE(page->hasReceivedFirstData());
}

TEST(StorageContentCover, NoConnectionCoversFor25SecondsExactly)
{
    // The counterpart of the two-category case: enough categories are restored, but without
    // connect() there is no disk sample.
    StoragePageFixture f(kThreeDone);
    auto page = f.page();
    page->appear();
    EXPECT_EQ(page->disk(), std::nullopt);
    EXPECT_FALSE(page->hasUsableSnapshot()) << "three categories but no sample";
    // QString() also compares equal to an empty string, so this accepts null and empty text alike.
    EXPECT_EQ(page->topBar().freeText, QString()) << "no free-space text";
    advanceBy(f.clock, 24.9s);
    EXPECT_FALSE(page->hasReceivedFirstData());
    advanceBy(f.clock, 0.1s);
    EXPECT_TRUE(page->hasReceivedFirstData());
}

TEST(StorageContentCover, AFirstSampleLiftsItOnceThreeAreMeasured)
{
    // These three stay measured during the fast scan started by the page, which leaves the sample
    // as the one missing condition.
    StoragePageFixture f(kThreeSlowDone);
    auto page = f.page();
    page->appear();
    EXPECT_FALSE(page->hasReceivedFirstData());
    // Capacity first, then free space. 412.3 billion bytes free is shown as 412 Go; 1000 - 412.3 =
    // 587.7 is used, shown as 588.
    ASSERT_TRUE(f.connect(1'000'000'000'000, 412'300'000'000));
    EXPECT_TRUE(runUntil([&] { return page->hasReceivedFirstData(); }));
    EXPECT_EQ(page->topBar().freeText, u"412 Go libres"_s);
    EXPECT_EQ(page->categoriesLook().usedText, u"Sur les 588 Go utilisés"_s);
}

TEST(StorageContentDetails, ExpertModeFollowsTheSharedSettingBothWays)
{
    StoragePageFixture f;
    auto page = f.page();
    // A second page over the same defaults. Toggling there and watching here shows that the
    // setting travels through the shared store and not through the page that was pressed.
    auto other = f.page();
    EXPECT_FALSE(page->expertMode());
    EXPECT_EQ(page->cards(), (std::vector<C>{C::narrative, C::disk, C::disclosure}));

    QSignalSpy changed(page.get(), &StorageContent::expertModeChanged);
    other->toggleExpertMode();
    EXPECT_EQ(f.defaults.boolValue("orvanel.expertMode"), true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(page->expertMode());
    EXPECT_EQ(page->cards(), (std::vector<C>{C::narrative, C::disk, C::detailsHeader, C::categories, C::deepScans}));
    EXPECT_EQ(page->topBar().pillGlyph, V5Symbols::text(u"checkmark.circle.fill"));

    // Off again with the details never opened: the disclosure row is back; opened, the details stay.
    f.defaults.setBool("orvanel.expertMode", false);
    EXPECT_EQ(page->cards().back(), C::disclosure);
    // Opened details are the page's own state, apart from the setting, so the cards return while
    // expert mode is off.
    page->expandDetails();
    EXPECT_EQ(page->cards().back(), C::deepScans);
    EXPECT_EQ(other->cards().back(), C::disclosure) << "opened details belong to one page";
    page->collapseDetails();
    EXPECT_EQ(page->cards().back(), C::disclosure);

    f.defaults.setString("orvanel.expertMode", "true");
    EXPECT_FALSE(page->expertMode()) << "a stored text is no Boolean";
}

TEST(StorageContentToDo, NothingActionableWhileIdleAndTheLoadingCardWhileScanning)
{
    StoragePageFixture f;
    auto page = f.page();
    EXPECT_EQ(page->toDoSlot(), StorageFrameRules::ToDoSlot::none);
    EXPECT_EQ(page->toDoSlotName(), QString());

    // Attached before the scan starts, since the change to the loading slot is expected by the
    // time scanAll returns.
    QSignalSpy slot(page.get(), &StorageContent::toDoSlotChanged);
    bool done = false;
    f.engine->scanAll([&] { done = true; });
    EXPECT_EQ(page->toDoSlot(), StorageFrameRules::ToDoSlot::loading);
    EXPECT_GE(slot.count(), 1);
    // Until this call the measures are held, which is what keeps the scan running for the checks
    // above.
    f.measure->openAll();
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(page->toDoSlot(), StorageFrameRules::ToDoSlot::none);
}

TEST(StorageContentList, ADismissalWithChangesMeasuresThatCategoryAlone)
{
    StoragePageFixture f;
    auto page = f.page();
    page->openList(u"bogus"_s);
    EXPECT_EQ(page->listSheetKind(), std::nullopt);
    page->openList(u"largeFiles"_s);
    EXPECT_EQ(page->listSheetKindName(), u"largeFiles"_s);

    page->dismissList(false);
    EXPECT_EQ(page->listSheetKind(), std::nullopt);
    EXPECT_EQ(f.engine->category(K::largeFiles).state, ScanState::idle()) << "no change, no measure";

    page->openList(K::largeFiles);
    page->dismissList(true);
    EXPECT_EQ(page->listSheetKind(), std::nullopt);
    // The wait gives the zero counts below their meaning: the requested measure has started by
    // then. The page never appeared, so no scan of its own adds to the counts.
    ASSERT_TRUE(runUntil([&] { return f.measure->started(K::largeFiles) == 1; }));
    for (const K kind : StorageCategoryKinds::allCases) {
        if (kind == K::largeFiles) continue;
        EXPECT_EQ(f.measure->started(kind), 0) << toString(kind);
    }
}

TEST(StorageContentList, TheSheetListsTheEnginesItemsAndItsDeletionMeasuresThatCategoryAgain)
{
    StoragePageFixture f;
    const auto big = StoragePageFixture::file(f.home.home() / "gros.bin", 2);
    auto page = f.page();
    EXPECT_EQ(page->makeListSheet(), nullptr) << "no sheet without a listed kind";
    f.engine->scan(K::largeFiles);
    ASSERT_TRUE(runUntil([&] { return f.measure->started(K::largeFiles) == 1; }));
    // The result names the file really written above, so that the sheet's deletion has something
    // to remove from disk.
    f.measure->release(K::largeFiles,
                       StorageScanResult{2 * kBlock, {StorageItem{.url = big, .sizeBytes = 2 * kBlock}}});
    ASSERT_TRUE(runUntil([&] { return f.engine->category(K::largeFiles).items.size() == 1; }));

    page->openList(K::largeFiles);
    // The caller owns the returned sheet. Declared after the page, it is also destroyed before it.
    std::unique_ptr<StorageItemListSheet> sheet(page->makeListSheet());
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->state().localItems().size(), 1u);
    // Rows are addressed by their UUID written without braces. Asking only names the row; the
    // deletion starts with the confirmation and ends later, hence the wait before the disk is
    // checked.
    sheet->askDelete(sheet->state().localItems()[0].id.toString(QUuid::WithoutBraces));
    sheet->confirmDelete();
    ASSERT_TRUE(runUntil([&] { return sheet->state().localItems().empty(); }));
    EXPECT_FALSE(std::filesystem::exists(big));
    EXPECT_EQ(f.engine->category(K::largeFiles).items.size(), 1u) << "the engine is not told";
    // The sheet itself reports that something was deleted. dismissList(false) asks for no measure,
    // so the second start, after the one from the scan above, comes from this call.
    sheet->dismissed();
    page->dismissList(false);
    ASSERT_TRUE(runUntil([&] { return f.measure->started(K::largeFiles) == 2; }));
}

TEST(StorageContentGroups, EachShowingMeasuresTheFiveGroupsFromEmpty)
{
    StoragePageFixture f;
    StoragePageFixture::file(f.home.home() / "Documents/a.odt", 3);
    StoragePageFixture::file(f.home.home() / "Videos/film.mkv", 5);
    auto first = f.page();
    QSignalSpy written(first.get(), &StorageContent::breakdownChanged);
    first->appear();
    ASSERT_TRUE(walksEnded(*first));
    EXPECT_GE(written.count(), 5) << "each total is written as it arrives";
    EXPECT_EQ(first->overviewSizes().at("docs"), 3 * kBlock);
    EXPECT_EQ(first->overviewSizes().at("media"), 5 * kBlock);
    EXPECT_EQ(first->overviewSizes().at("apps"), 0);
    first.reset();

    // Adds 2 blocks to the 3 already in Documents, so a page that measures anew must find 5, while
    // a total kept from the first page would still say 3.
    StoragePageFixture::file(f.home.home() / "Documents/b.odt", 2);
    auto again = f.page();
    EXPECT_TRUE(again->overviewSizes().empty());
    // A size not known yet is nullopt and its row is marked as measuring, unlike an empty group,
    // whose measured size is 0.
    EXPECT_EQ(again->categoryBreakdown()[1].bytes, std::nullopt);
    EXPECT_EQ(again->categoriesLook().rows[1].measuring, true);
    again->appear();
    ASSERT_TRUE(walksEnded(*again));
    EXPECT_EQ(again->overviewSizes().at("docs"), 5 * kBlock);
    // Documents now holds 5 blocks, as much as the 5 of the video, so this also pins the tie: docs
    // comes out on top.
    EXPECT_EQ(again->topCategory()->id, "docs");
}

TEST(StorageContentGroups, APageGoneMidWalkAndBeforeItsTimerTouchesNothing)
{
    StoragePageFixture f;
    StoragePageFixture::file(f.home.home() / "Documents/a.odt", 3);
    auto page = f.page();
    page->appear();
    const QPointer<StorageContent> watched(page.get());
    page.reset();
    // From here the work left behind by the destroyed page is made to finish: the measures, then
    // the walks, then their queued results, and last the timer, due at 25 s and passed by the 30 s
    // step. A callback still using the page would run in one of these steps.
    f.measure->openAll();  // the fast scan's measures end too
    StorageBackgroundTasks::waitForIdle();
    QCoreApplication::processEvents();
    advanceBy(f.clock, 30s);
    EXPECT_TRUE(watched.isNull());

    // A page that left keeps nothing of what ends afterwards.
    auto left = f.page();
    left->appear();
    // Called before any event is processed, so the walks' results can only arrive after the page
    // has left. The object stays alive here, which lets the test read that they were dropped.
    left->leave();
    StorageBackgroundTasks::waitForIdle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(left->overviewSizes().empty());
}
