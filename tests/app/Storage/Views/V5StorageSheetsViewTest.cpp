// The storage page's sheets, confirmations and undo over a real engine and its gestures on a throw-away home with
// its freedesktop Trash: what each confirmation does and in which order, the five-second offer on a manual clock,
// the undo (complete and incomplete), an unreadable Trash, and the confirmations and toast rendered light and dark.

#include "Defaults/Defaults.h"
#include "FakeCommandRunner.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "SteppedCategoryMeasure.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Storage/Views/V5StorageContent.h"
#include "Storage/Views/V5StorageReviewSheet.h"
#include "TempHome.h"
#include "V5ControlViewsSupport.h"
#include "HeldByFilePermissions.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using K = StorageCategoryKind;
namespace fs = std::filesystem;

namespace {

// Records what gestures ask of the engine besides doing it; the start-up batches are only recorded.
class RecordingEngine final : public StorageScanEngine {
public:
    using StorageScanEngine::StorageScanEngine;
    // The completion is kept and not called, so a batch stays unfinished unless a test runs the
    // stored function itself.
    void scanFastCategories(Completion then) override { fast.push_back(std::move(then)); }
    // Completes inside the caller's own call and ignores the flag; an empty completion is
    // accepted, hence the check.
    void probeFamilies(bool, Completion then) override
    {
        if (then) then();
    }
    // One entry per call, with the list exactly as given, so a test can see its order and its
    // duplicates. The real forgetting still takes place afterwards.
    void forgetBrowse(const std::vector<fs::path>& folders) override
    {
        forgotten.push_back(folders);
        StorageScanEngine::forgetBrowse(folders);
    }
    // Unlike forgetBrowse, this does not pass the call on: no probing happens. Several tests wait
    // on the size of `reprobed` to learn that a gesture has come this far.
    void reprobeFamilies(const std::vector<fs::path>& urls, Completion then) override
    {
        reprobed.push_back(urls);
        if (then) then();
    }
    std::vector<Completion> fast;
    std::vector<std::vector<fs::path>> forgotten;
    std::vector<std::vector<fs::path>> reprobed;
};

// Members are built in declaration order and lean on earlier ones: the engine takes the clock's
// address and the measure, `setup` reads `home` and `runner`, `gestures` takes the engine and
// `setup`. The page comes last, so it is destroyed first, while everything it was handed by
// address still exists. Keep that order when adding a member.
struct Fixture {
    TempHome home;
    // Time starts at a fixed instant and the tests move it with advance, so a five-second offer
    // ends without a real wait.
    ManualClock clock{Date::fromUnix(1'718'452'800)};
    std::shared_ptr<SteppedCategoryMeasure> measure = SteppedCategoryMeasure::create();
    FakeCommandRunner runner;
    // The family places point into the temporary home and name no tools, so they do not depend on
    // the machine running the test.
    RecordingEngine engine{"storage-v1",
                           StorageEngineSetup{.measure = measure->measure(),
                                              .clock = &clock,
                                              .familyPlaces = {.home = home.home().string(), .tools = {}}}};
    // The mount table is an empty file in the temporary home instead of the system's own, and the
    // temporary folder lies under the same root. The user id is that of the running process,
    // because the test's files belong to it. 240 hours make ten days.
    std::shared_ptr<const StorageGestureSetup> setup = std::make_shared<const StorageGestureSetup>(
        StorageGestureSetup{.places = {.home = home.home(),
                                       .temporaryFolders = {{home.root() / "tmp", std::chrono::hours(240)}},
                                       .userId = std::uint32_t(::getuid())},
                            .trash = FreedesktopTrash(trashRoot(), home.write("mounts", ""), ::getuid()),
                            .runner = &runner});
    StorageGestures gestures{engine, setup};
    UiNotificationCenter notifications;
    V5StorageContent page;

    Fixture()
    {
        // The page gets the same manual clock as the engine, so one advance moves time for both.
        page.setClock(clock);
        page.setNotifications(&notifications);
        page.setEngine(&engine);
        page.setGestures(&gestures);
        page.setHome(QString::fromStdString(home.home().native()));
    }
    // The order matters. openAll lets through measures that are still held, since waitForIdle
    // could otherwise wait on a task that is blocked on one. processEvents then delivers what
    // those tasks posted to this thread, while the page and the engine still exist: members are
    // destroyed only after this body.
    ~Fixture()
    {
        measure->openAll();
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
    }
    // The initializer of `setup` calls this during construction, so it may use only `home`, which
    // is built earlier.
    fs::path trashRoot() const { return home.dataHome() / "Trash"; }
    // The default text is 7 bytes long; the size check of the two explorer files counts on it.
    fs::path file(const fs::path& relative, const std::string& text = "contenu")
    {
        return home.write(fs::path("home") / relative, text);
    }
    // The file must exist, because fs::file_size throws otherwise, so build the item before a
    // gesture moves the file. Only the path and the size are set; the other fields keep their
    // defaults.
    static StorageItem itemAt(const fs::path& path)
    {
        StorageItem i;
        i.url = path;
        i.sizeBytes = std::int64_t(fs::file_size(path));
        return i;
    }
    void measured(K kind, StorageMeasureOutcome outcome)
    {
        // The outcome is released before the scan starts, so the scan finds its result ready and
        // is not held back.
        measure->release(kind, std::move(outcome));
        bool done = false;
        engine.scan(kind, [&done] { done = true; });
        // A failed ASSERT leaves only this helper; the test that called it goes on with its next
        // line.
        ASSERT_TRUE(runUntil([&] { return done; }));
    }
    // The category sheet of `kind`, every movable row ticked, then its trash button: the review confirmation.
    void chooseAll(K kind)
    {
        // The page takes the category as text: K::downloads becomes the same "downloads" that the
        // render test passes as a literal.
        page.openCategory(QString::fromUtf8(toString(kind)));
        ASSERT_TRUE(page.reviewSheet());
        page.reviewSheet()->selectAll();
        // This closes the category sheet and keeps the selection as the page's pending one, so a
        // pointer obtained from reviewSheet() must not be used after it. The files stay where they
        // are until confirmReview.
        page.reviewSheet()->requestTrash();
    }
    // Several rounds, because handling one event may post another, as when a woken timer reports
    // back to the page. Unlike runUntil it waits for no condition, which suits checks that
    // something did not happen.
    void settle()
    {
        for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
    }
};

// ---- Confirmations ----------------------------------------------------------------------------------------------

TEST(StorageSheetsConfirm, TrashKindDeletesForGoodAndArmsWithTrash)
{
    Fixture f;
    // The files are put straight into the Trash folder, without info records. They are in the
    // Trash already, so confirming cannot move them there and has to remove them for good.
    fs::create_directories(f.trashRoot() / "files");
    std::vector<StorageItem> items;
    for (const char* name : {"a", "b", "c"}) {
        const fs::path path = f.trashRoot() / "files" / name;
        std::ofstream(path) << "x";
        items.push_back(Fixture::itemAt(path));
    }
    // The total of 3 is three files of one byte each.
    f.measured(K::trash, StorageScanResult{3, items});
    f.chooseAll(K::trash);
    EXPECT_FALSE(f.page.reviewSheet()) << "the category sheet closes first";
    ASSERT_TRUE(f.page.pendingSelectionTrash());
    EXPECT_EQ(f.page.reviewConfirmationForView().value(u"title"_s).toString(), u"Supprimer définitivement ?"_s);
    EXPECT_TRUE(f.page.reviewConfirmationForView().value(u"isDestructive"_s).toBool());

    // Opened before confirming, so that a scan started by the gesture gets an empty result at once
    // instead of being held.
    f.measure->openAll(StorageScanResult{});
    f.page.confirmReview();
    // No event has been processed since the call, so confirmReview itself must have dropped the
    // selection; the gesture's answer cannot have done it.
    EXPECT_FALSE(f.page.pendingSelectionTrash()) << "cleared before the engine works";
    ASSERT_TRUE(runUntil([&] { return f.page.pendingUndo().has_value(); }));
    for (const StorageItem& item : items) EXPECT_FALSE(fs::exists(item.url)) << item.url;
    EXPECT_EQ(f.page.pendingUndo()->kinds, std::set<K>{K::trash});
    EXPECT_EQ(f.page.toastHeadline(), u"3 éléments supprimés"_s);
    // A pending undo without an offer: the receipt still feeds the toast, but files deleted for
    // good cannot come back, so there is no button.
    EXPECT_FALSE(f.page.offersUndo());
}

TEST(StorageSheetsConfirm, DownloadsMoveToTheTrashRescanAndArmWithDownloads)
{
    Fixture f;
    const fs::path path = f.file("Downloads/setup.iso", std::string(4000, 'x'));
    f.measured(K::downloads, StorageScanResult{4000, {Fixture::itemAt(path)}});
    // Taken after the first scan has ended, so a higher count later can only come from the rescan
    // that follows the gesture.
    const int before = f.measure->started(K::downloads);
    f.chooseAll(K::downloads);
    // One item gives the singular sentence; the render test expects the plural one for two items.
    EXPECT_EQ(f.page.reviewConfirmationForView().value(u"consequence"_s).toString(),
              u"Il reste restaurable depuis la Corbeille tant qu’elle n’est pas vidée."_s);
    f.measure->openAll(StorageScanResult{});
    f.page.confirmReview();
    ASSERT_TRUE(runUntil([&] { return f.page.pendingUndo().has_value(); }));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(f.trashRoot() / "files" / "setup.iso"));
    EXPECT_EQ(f.page.pendingUndo()->kinds, std::set<K>{K::downloads});
    EXPECT_EQ(f.page.toastHeadline(), u"1 élément placé dans la Corbeille"_s);
    EXPECT_TRUE(f.page.offersUndo());
    // Waited for and not read at once, since the toast may be armed before the rescan has started.
    EXPECT_TRUE(runUntil([&] { return f.measure->started(K::downloads) > before; })) << "downloads is rescanned";
}

TEST(StorageSheetsConfirm, ExplorerItemsInOneFolderForgetItTwiceAndReprobeBoth)
{
    Fixture f;
    const fs::path a = f.file("Projets/a.bin");
    const fs::path b = f.file("Projets/b.bin");
    // An explorer selection skips the category sheet and is stored directly. No category goes with
    // it, which is why `kinds` is empty at the end.
    f.page.storeBrowseTrash({Fixture::itemAt(a), Fixture::itemAt(b)});
    // Two files of 7 bytes: 7 + 7 = 14 octets.
    EXPECT_EQ(f.page.browseConfirmationForView().value(u"subject"_s).toString(), u"2 éléments · 14 o"_s);
    f.page.confirmBrowse();
    EXPECT_FALSE(f.page.hasPendingBrowseTrash());
    ASSERT_TRUE(runUntil([&] { return f.page.pendingUndo().has_value(); }));
    ASSERT_EQ(f.engine.forgotten.size(), 1u);
    // Each item adds its own parent folder in item order, and equal folders are not merged: a.bin
    // and b.bin give Projets twice, in a single call.
    EXPECT_EQ(f.engine.forgotten[0], (std::vector<fs::path>{a.parent_path(), a.parent_path()}));
    ASSERT_EQ(f.engine.reprobed.size(), 1u);
    EXPECT_EQ(f.engine.reprobed[0], (std::vector<fs::path>{a, b}));
    EXPECT_TRUE(f.page.pendingUndo()->kinds.empty());
    EXPECT_EQ(f.page.toastHeadline(), u"2 éléments placés dans la Corbeille"_s);
}

// Goes through the three confirmations in turn, review, explorer and emptying the Trash, then
// checks once that the file is untouched and that neither toast nor sheet is left.
TEST(StorageSheetsConfirm, AnyCancelDropsTheSelectionAndTheCategorySheetStaysClosed)
{
    Fixture f;
    const fs::path path = f.file("Downloads/x.zip");
    f.measured(K::downloads, StorageScanResult{7, {Fixture::itemAt(path)}});
    f.chooseAll(K::downloads);
    f.page.cancelReview();
    EXPECT_FALSE(f.page.pendingSelectionTrash());
    EXPECT_FALSE(f.page.reviewSheet());
    // Cancelling does not lead back to the category the selection came from: the opened category
    // is cleared along with the sheet.
    EXPECT_FALSE(f.page.openedCategory());
    f.page.storeBrowseTrash({Fixture::itemAt(path)});
    f.page.cancelBrowse();
    EXPECT_FALSE(f.page.hasPendingBrowseTrash());
    f.page.setConfirmingTrash(true);
    f.page.cancelTrash();
    EXPECT_FALSE(f.page.confirmingTrash());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(f.page.isToastShown());
    EXPECT_FALSE(f.page.isSheetOpen());
}

TEST(StorageSheetsConfirm, EmptyingTheTrashNeverArms)
{
    Fixture f;
    fs::create_directories(f.trashRoot() / "files");
    std::ofstream(f.trashRoot() / "files" / "old") << "x";
    f.page.openTrashConfirmation();
    EXPECT_TRUE(f.page.isSheetOpen());
    f.measure->openAll(StorageScanResult{});
    f.page.confirmTrash();
    EXPECT_FALSE(f.page.confirmingTrash());
    // The toast's absence means something only once the work is over. So the test waits for the
    // file to go, then for the background tasks to finish, then for their events to be delivered;
    // checked earlier, it would pass even if a toast came later.
    ASSERT_TRUE(runUntil([&] { return !fs::exists(f.trashRoot() / "files" / "old"); }));
    StorageBackgroundTasks::waitForIdle();
    f.settle();
    EXPECT_FALSE(f.page.isToastShown());
}

TEST(StorageSheetsConfirm, AnEmptySelectionArmsNothing)
{
    Fixture f;
    f.page.storeBrowseTrash({});
    // Zero bytes are written in Ko, while the 14 bytes of the two-file selection are written in
    // octets.
    EXPECT_EQ(f.page.browseConfirmationForView().value(u"subject"_s).toString(), u"0 élément · 0 Ko"_s);
    f.page.confirmBrowse();
    // An empty selection still runs the whole gesture and ends in one reprobe call. That call
    // marks the point where a toast would already have been armed.
    ASSERT_TRUE(runUntil([&] { return f.engine.reprobed.size() == 1; }));
    EXPECT_FALSE(f.page.isToastShown());
}

TEST(StorageSheetsConfirm, AGestureOutlivingItsPageRunsToItsEnd)
{
    Fixture f;
    const fs::path path = f.file("Projets/gone.bin");
    // A second page, on the heap so that it can be destroyed in the middle of the gesture. It
    // borrows the fixture's engine and gestures, which outlive it.
    auto page = std::make_unique<V5StorageContent>();
    page->setEngine(&f.engine);
    page->setGestures(&f.gestures);
    page->storeBrowseTrash({Fixture::itemAt(path)});
    page->confirmBrowse();
    // The page goes before the event loop has run again, so the gesture's answer finds no page to
    // report to.
    page.reset();
    // Forgetting and reprobing are asked of the engine, not of the page, so both must still
    // happen.
    ASSERT_TRUE(runUntil([&] { return f.engine.reprobed.size() == 1; }));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(f.engine.forgotten.size(), 1u);
}

// ---- Undo offer -------------------------------------------------------------------------------------------------

StorageTrashReceipt moved(int count, bool reversible = true)
{
    // A made-up receipt whose paths are never written, so it serves to check wording and timing,
    // not a real restore. moved(2) holds /h/x0 with /t/x0 and /h/x1 with /t/x1.
    StorageTrashReceipt r;
    for (int i = 0; i < count; ++i) r.moves.push_back({"/h/x" + std::to_string(i), "/t/x" + std::to_string(i)});
    r.reversible = reversible;
    r.bytes = 1'000;
    return r;
}

TEST(StorageUndoOffer, CountsDownOnTheSteadyClockAndEndsAfterFiveSeconds)
{
    Fixture f;
    f.page.armUndo(moved(1), {K::downloads});
    EXPECT_EQ(f.page.undoLabel(), u"Annuler · 5 s"_s);
    // One second after arming the label reads 4 s, and after four seconds 1 s.
    for (int second = 1; second <= 4; ++second) {
        f.clock.advance(std::chrono::seconds(1));
        f.settle();
        EXPECT_EQ(f.page.undoLabel(), u"Annuler · "_s + QString::number(5 - second) + u" s"_s);
    }
    // 4.999 s have passed and one millisecond is left. The remainder is rounded up, so the label
    // shows 1 s and not 0 s while the toast is still there.
    f.clock.advance(std::chrono::milliseconds(999));
    f.settle();
    EXPECT_EQ(f.page.undoLabel(), u"Annuler · 1 s"_s);
    EXPECT_TRUE(f.page.isToastShown());
    // This millisecond completes the 5.000 s, and the offer ends exactly then.
    f.clock.advance(std::chrono::milliseconds(1));
    f.settle();
    EXPECT_FALSE(f.page.isToastShown());
}

TEST(StorageUndoOffer, NothingToReportKeepsTheCurrentToast)
{
    Fixture f;
    f.page.armUndo(moved(2), {K::downloads});
    const QString id = f.page.toastId();
    // A receipt with neither moves nor failures leaves the page as it was. Comparing ids also
    // catches a toast that was rebuilt with the same text.
    f.page.armUndo(StorageTrashReceipt{}, {K::largeFiles});
    EXPECT_EQ(f.page.toastId(), id);
}

// A gesture where nothing moved but something failed is told like any other: it takes the toast from the one before
// and holds it its five seconds, without an undo button.
TEST(StorageUndoOffer, AGestureWhereOnlyFailuresHappenedIsStillTold)
{
    Fixture f;
    f.page.armUndo(moved(2), {K::downloads});
    const QString before = f.page.toastId();
    // Three of the first offer's five seconds are spent, so its end falls two seconds into the
    // next toast.
    f.clock.advance(std::chrono::seconds(3));
    f.settle();
    StorageTrashReceipt failedOnly;
    failedOnly.failed = 2;
    // Set to true on purpose: the button has to be withheld because there is no move to reverse,
    // not because of this flag.
    failedOnly.reversible = true;
    f.page.armUndo(failedOnly, {K::largeFiles});
    ASSERT_TRUE(f.page.isToastShown());
    EXPECT_NE(f.page.toastId(), before);
    EXPECT_EQ(f.page.toastHeadline(), u"Rien n’a pu être déplacé"_s);
    // Only the beginning is compared, so the detail may go on after the count.
    EXPECT_TRUE(f.page.toastDetail().startsWith(u"2 n’ont pas pu être déplacés"_s))
        << f.page.toastDetail().toStdString();
    EXPECT_FALSE(f.page.offersUndo());
    f.clock.advance(std::chrono::seconds(2));  // the earlier offer's end does not take it away
    f.settle();
    EXPECT_TRUE(f.page.isToastShown());
    // 2 s + 2.999 s = 4.999 s since this toast was armed, one millisecond before its end.
    f.clock.advance(std::chrono::milliseconds(2999));
    f.settle();
    EXPECT_TRUE(f.page.isToastShown());
    f.clock.advance(std::chrono::milliseconds(1));
    f.settle();
    EXPECT_FALSE(f.page.isToastShown());
}

TEST(StorageUndoOffer, ASecondGestureReplacesTheFirstForItsOwnFiveSeconds)
{
    Fixture f;
    f.page.armUndo(moved(1), {K::downloads});
    f.clock.advance(std::chrono::seconds(3));
    f.settle();
    f.page.armUndo(moved(2), {K::largeFiles});
    EXPECT_EQ(f.page.toastHeadline(), u"2 éléments placés dans la Corbeille"_s);
    // The count starts again at 5 s instead of going on from the 2 s the first offer had left.
    EXPECT_EQ(f.page.undoLabel(), u"Annuler · 5 s"_s);
    f.clock.advance(std::chrono::seconds(2));  // the first offer's timer wakes and finds another offer
    f.settle();
    EXPECT_TRUE(f.page.isToastShown());
    EXPECT_EQ(f.page.pendingUndo()->kinds, std::set<K>{K::largeFiles});
    // 2 s + 3 s complete the second offer's five seconds, eight seconds after the first one was
    // armed.
    f.clock.advance(std::chrono::seconds(3));
    f.settle();
    EXPECT_FALSE(f.page.isToastShown());
}

TEST(StorageUndoOffer, AfterCloseOrUndoTheOldTimerDoesNothing)
{
    Fixture f;
    f.page.armUndo(moved(1), {});
    f.page.closeToast();
    EXPECT_FALSE(f.page.isToastShown());
    // The closed offer would have ended at 5 s. Arming the next one at 3 s puts that moment in the
    // middle of the new offer, where a leftover timer would show.
    f.clock.advance(std::chrono::seconds(3));
    f.settle();
    f.page.armUndo(moved(3), {});
    f.clock.advance(std::chrono::seconds(2));  // the closed offer's five seconds end here
    f.settle();
    EXPECT_TRUE(f.page.isToastShown());
    // Armed at 3 s and read at 5 s: 5 - 2 = 3 s left.
    EXPECT_EQ(f.page.undoLabel(), u"Annuler · 3 s"_s);
}

TEST(StorageUndoOffer, AMoveThatCannotBeReversedOffersNoButton)
{
    Fixture f;
    f.page.armUndo(moved(2, false), {K::downloads});
    EXPECT_TRUE(f.page.isToastShown());
    EXPECT_FALSE(f.page.offersUndo());
    // Called directly, since there is no button to press.
    f.page.undo();
    EXPECT_TRUE(f.page.isToastShown()) << "nothing to undo: the toast stays";
}

TEST(StorageUndoOffer, UndoingAnExplorerGestureRescansNothingButForgetsAndReprobes)
{
    Fixture f;
    const fs::path a = f.file("Projets/a.bin");
    f.page.storeBrowseTrash({Fixture::itemAt(a)});
    f.page.confirmBrowse();
    ASSERT_TRUE(runUntil([&] { return f.page.offersUndo(); }));
    // Trashing has made its own calls to the engine by now. Emptying both lists leaves only what
    // the undo asks for.
    f.engine.forgotten.clear();
    f.engine.reprobed.clear();
    // The two counters are added up, so a measure started for either kind would change the sum.
    const int scans = f.measure->started(K::downloads) + f.measure->started(K::largeFiles);
    f.page.undo();
    EXPECT_FALSE(f.page.isToastShown()) << "the toast leaves before anything is restored";
    ASSERT_TRUE(runUntil([&] { return f.engine.reprobed.size() == 1; }));
    EXPECT_TRUE(fs::exists(a));
    // Undoing one file forgets its former folder once, in one call.
    EXPECT_EQ(f.engine.forgotten, (std::vector<std::vector<fs::path>>{{a.parent_path()}}));
    EXPECT_EQ(f.engine.reprobed[0], std::vector<fs::path>{a});
    EXPECT_EQ(f.measure->started(K::downloads) + f.measure->started(K::largeFiles), scans);
    EXPECT_FALSE(f.page.isToastShown()) << "everything came back: no notice";
}

// ---- On a throw-away home, end to end ---------------------------------------------------------------------------

TEST(StorageSheetsHome, TwoDownloadsGoToTheTrashAndComeBack)
{
    Fixture f;
    const fs::path a = f.file("Downloads/a.pdf", "aaaa");
    const fs::path b = f.file("Downloads/b.pdf", "bbbbbb");
    // 10 is the 4 bytes of a.pdf plus the 6 bytes of b.pdf.
    f.measured(K::downloads, StorageScanResult{10, {Fixture::itemAt(a), Fixture::itemAt(b)}});
    f.chooseAll(K::downloads);
    f.measure->openAll(StorageScanResult{});
    f.page.confirmReview();
    ASSERT_TRUE(runUntil([&] { return f.page.offersUndo(); }));
    EXPECT_EQ(f.page.toastHeadline(), u"2 éléments placés dans la Corbeille"_s);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(fs::exists(f.trashRoot() / "files" / "a.pdf"));
    // A freedesktop Trash keeps the content under files/ and a record of the original place under
    // info/, with the same name plus .trashinfo.
    EXPECT_TRUE(fs::exists(f.trashRoot() / "info" / "a.pdf.trashinfo"));
    f.page.undo();
    // Restoring is still going on when undo returns, so both files are waited for.
    ASSERT_TRUE(runUntil([&] { return fs::exists(a) && fs::exists(b); }));
    ASSERT_TRUE(runUntil([&] { return !f.engine.reprobed.empty(); }));
    EXPECT_FALSE(f.page.isToastShown());
}

TEST(StorageSheetsHome, APlaceTakenMeanwhileKeepsItsItemInTheTrash)
{
    Fixture f;
    const fs::path a = f.file("Downloads/a.pdf", "aaaa");
    const fs::path b = f.file("Downloads/b.pdf", "bbbbbb");
    f.measured(K::downloads, StorageScanResult{10, {Fixture::itemAt(a), Fixture::itemAt(b)}});
    f.chooseAll(K::downloads);
    f.measure->openAll(StorageScanResult{});
    f.page.confirmReview();
    ASSERT_TRUE(runUntil([&] { return f.page.offersUndo(); }));
    std::ofstream(a) << "un autre fichier";  // the former place is taken
    f.page.undo();
    // undo takes the offer's toast away before it returns, so a toast seen from here on is the one
    // about the result.
    ASSERT_TRUE(runUntil([&] { return f.page.isToastShown(); }));
    EXPECT_EQ(f.page.toastHeadline(), u"Annulation incomplète"_s);
    EXPECT_EQ(f.page.toastDetail(), u"1 élément est resté dans la Corbeille"_s);
    EXPECT_FALSE(f.page.offersUndo());
    // The conflict over a.pdf does not keep b.pdf from being restored.
    EXPECT_TRUE(fs::exists(b));
    EXPECT_TRUE(fs::exists(f.trashRoot() / "files" / "a.pdf"));
    // The notice has no button but lasts five seconds like an offer.
    f.clock.advance(std::chrono::seconds(5));
    f.settle();
    EXPECT_FALSE(f.page.isToastShown());
}

TEST(StorageSheetsHome, AnUnreadableTrashIsNamedInTheBlindSpot)
{
    // The test rests on a folder of mode 0 being closed to this process, which does not hold for
    // root.
    RUN_HELD_BY_FILE_PERMISSIONS();
    // A real engine measure over the throw-away home, not the stepped one.
    Fixture f;
    fs::create_directories(f.trashRoot() / "files");
    std::ofstream(f.trashRoot() / "files" / "x") << "x";
    // Only the clock is replaced; the measure and the places stay those of forUser.
    StorageEngineSetup setup = StorageEngineSetup::forUser();
    setup.clock = &f.clock;
    StorageScanEngine engine("storage-v1", std::move(setup));
    engine.scan(K::trash);
    // A first scan with the folder readable ends in `done`, so the later one meets the closed
    // folder on a category that already has a result.
    ASSERT_TRUE(runUntil([&] { return engine.category(K::trash).state.value() == ScanState::Case::done; }));
    ::chmod((f.trashRoot() / "files").c_str(), 0);
    bool done = false;
    // The second scan is followed through its completion, because the state may still read `done`
    // from the first.
    engine.scan(K::trash, [&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    ::chmod((f.trashRoot() / "files").c_str(), 0755);
    // The folder is readable again by now, so the Corbeille can be named only because of what the
    // engine recorded while it was closed.
    V5StorageContent page;
    page.setEngine(&engine);
    EXPECT_EQ(page.presentation().unreadableCategories(), std::vector<QString>{u"Corbeille"_s});
    EXPECT_TRUE(page.blindSpotText().contains(u"Corbeille"_s));
}

// ---- Rendering --------------------------------------------------------------------------------------------------

QString hostUrl()
{
    // Neighbouring string literals are joined at compile time, so ORVANEL_SOURCE_DIR has to be a
    // string literal, and an absolute path for the URL to be valid.
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Storage/Views/StorageContentHost.qml");
}

// The position of each value goes into the picture's file name, from 0 for `trash` to 4 for
// `toastWithoutUndo`, so reordering them renames the pictures.
enum class Shown { trash, review, browse, toastWithUndo, toastWithoutUndo };

class StorageSheetsRender : public testing::TestWithParam<std::tuple<Shown, bool>> {};

TEST_P(StorageSheetsRender, DrawsWithoutWarning)
{
    const auto [shown, isDark] = GetParam();
    MotionSetting motion(true);
    Fixture f;
    Defaults defaults;
    V5ShellState shell{V5Destination::storage, defaults};
    const fs::path path = f.file("Downloads/rapport.pdf", "rapport");
    f.measured(K::downloads, StorageScanResult{7, {Fixture::itemAt(path)}});
    QmlHarness qml;
    std::unique_ptr<QObject> host = qml.create(hostUrl(), {{"storage", QVariant::fromValue<QObject*>(&f.engine)},
                                                           {"connection", QVariant::fromValue<QObject*>(nullptr)},
                                                           {"shell", QVariant::fromValue<QObject*>(&shell)},
                                                           {"isDark", isDark}});
    auto* window = qobject_cast<QQuickWindow*>(host.get());
    ASSERT_TRUE(window) << qml.errors().toStdString();
    // The page under test is the one made by the QML host, not f.page. It needs the manual clock
    // as well, or the countdown could leave 5 s before the text is read.
    auto* page = item(window, u"storagePage"_s)->property("page").value<V5StorageContent*>();
    page->setClock(f.clock);
    QString expected;
    switch (shown) {
    case Shown::trash:
        page->openTrashConfirmation();
        expected = u"Vider définitivement la Corbeille ?"_s;
        break;
    case Shown::review:
        // The sheet has a row to tick because the host shares the fixture's engine, which measured
        // downloads above.
        page->openCategory(u"downloads"_s);
        page->reviewSheet()->selectAll();
        page->reviewSheet()->requestTrash();
        expected = u"Il reste restaurable depuis la Corbeille tant qu’elle n’est pas vidée."_s;
        break;
    case Shown::browse:
        // The same item twice is enough for the plural sentence. Nothing is confirmed, so the file
        // is not moved.
        page->storeBrowseTrash({Fixture::itemAt(path), Fixture::itemAt(path)});
        expected = u"Ils restent restaurables depuis la Corbeille tant qu’elle n’est pas vidée."_s;
        break;
    case Shown::toastWithUndo:
        page->armUndo(moved(2), {K::downloads});
        expected = u"Annuler · 5 s"_s;
        break;
    case Shown::toastWithoutUndo:
        page->armUndo(moved(2, false), {K::downloads});
        // A move that cannot be reversed is worded as deleted, not as placed in the Trash.
        expected = u"2 éléments supprimés"_s;
        break;
    }
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
    // Grabbing draws a frame, so the layout is up to date before texts and positions are read; the
    // image itself is not used.
    window->grabWindow();
    EXPECT_TRUE(QmlHarness::showsText(window, expected)) << expected.toStdString();
    if (shown == Shown::toastWithoutUndo) {
        QQuickItem* undo = item(window, u"undoButton"_s);
        // The button has to be found and be hidden: a missing or renamed item fails too, and
        // cannot pass for a hidden one.
        EXPECT_TRUE(undo && !undo->isVisible());
    }
    if (shown == Shown::toastWithUndo || shown == Shown::toastWithoutUndo) {
        // The page's cards end above the toast rather than under it.
        QQuickItem* toast = item(window, u"undoToast"_s);
        QQuickItem* layout = item(window, u"layout"_s);
        ASSERT_TRUE(toast && layout);
        // Both edges are taken in scene coordinates, where y grows downwards: the bottom of the
        // layout may touch the top of the toast but not go below it.
        const qreal layoutBottom = layout->mapToScene(QPointF(0, layout->height())).y();
        const qreal toastTop = toast->mapToScene(QPointF(0, 0)).y();
        EXPECT_LE(layoutBottom, toastTop);
    }
    EXPECT_EQ(item(window, u"storagePage"_s)->property("isSheetOpen").toBool(),
              shown == Shown::trash || shown == Shown::review || shown == Shown::browse);
    EXPECT_FALSE(qml.render(window).isNull());
    const QByteArray dir = qgetenv("ORVANEL_SHOTS_DIR");
    if (!dir.isEmpty())
        QmlHarness::writePng(grab(window), fs::path(dir.toStdString()) /
                                               ("sheets-" + std::to_string(int(shown)) + (isDark ? "-dark" : "-light") +
                                                "@" + std::to_string(int(window->devicePixelRatio())) + ".png"));
    // Comes last, so that warnings raised while drawing count as well.
    expectNoWarnings(qml);
}

// Five forms, each light and dark, make ten tests.
INSTANTIATE_TEST_SUITE_P(Forms, StorageSheetsRender,
                         testing::Combine(testing::Values(Shown::trash, Shown::review, Shown::browse,
                                                          Shown::toastWithUndo, Shown::toastWithoutUndo),
                                          testing::Bool()));

}  // namespace
