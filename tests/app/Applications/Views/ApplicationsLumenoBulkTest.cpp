// The first-generation page's bulk uninstall as a flow, over a model whose removals the test answers one by one, on
// a manual clock: the bar's batch and texts, opening and cancelling, the run one removal at a time in ticking
// order with the count following each answer, a refusal, the settle before the result, the page's refresh after
// it (also when nothing was removed), and a page closed mid-run.

#include "Applications/Views/ApplicationsLumenoContent.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace A = ApplicationsLumeno;
using Phase = A::BulkFlow::Phase;

namespace {

// Records each removal asked for and answers it only when the test says so; the ids in `refused` are refused.
class ScriptedModel : public ApplicationsViewModel {
public:
    using ApplicationsViewModel::ApplicationsViewModel;
    // One removal asked for, in the order of asking, so its index in `calls` is also its rank in
    // the run.
    struct Call {
        QString id;
        // Keeps whether a list of leftovers was handed over, not the list itself.
        bool confirmedLeftovers = false;
        std::function<void(UninstallOutcome)> done;
    };
    std::vector<Call> calls;
    // Read when a call is answered, not when it is made, so a test may fill it at any time before
    // the answer.
    std::set<QString> refused;

    // Stores the completion and returns, which holds the run at this removal until answer() is
    // called.
    void uninstall(const QString& id, std::optional<std::vector<AppLeftover>> confirmedLeftovers,
                   std::function<void(UninstallOutcome)> done) override
    {
        calls.push_back({id, confirmedLeftovers.has_value(), std::move(done)});
    }
    // Answers one recorded call, with a refusal or an empty receipt. An index not yet asked for
    // makes at() throw, so tests first wait for the call to appear.
    void answer(std::size_t call)
    {
        Call& c = calls.at(call);
        const UninstallOutcome outcome =
            refused.contains(c.id)
                ? UninstallOutcome(UninstallError{.kind = UninstallError::Kind::protected_, .name = c.id})
                : UninstallOutcome(AppUninstallReceipt::empty(c.id));
        // The completion is taken out of the record before it runs. It may lead to another
        // uninstall(), whose push_back can move the vector's elements and leave `c` dangling, so
        // `c` is not touched afterwards.
        std::exchange(c.done, {})(outcome);
    }
};

// What the page showed at one bulk change. In the expectations below, phase 1 is the run and phase
// 2 the result; `done` is -1 when there is no flow.
struct Step {
    int phase;  // -1: none
    int done;
    int motion;
    friend bool operator==(const Step&, const Step&) = default;
};
std::ostream& operator<<(std::ostream& out, const Step& s)
{
    return out << "{" << s.phase << ", " << s.done << ", " << s.motion << "ms}";
}

// The page stands on the host, and the host on the model, the clock and the defaults, so they are
// declared in that order and destroyed in reverse.
struct Bulk {
    TempHome home;
    ManualClock clock{Date::fromUnix(1'718'452'800)};
    Defaults defaults;
    std::vector<QString> names{u"Atlas"_s, u"Brume"_s, u"Cirrus"_s, u"Dune"_s};
    std::unique_ptr<ScriptedModel> model;
    std::unique_ptr<ApplicationsLumenoHost> host;
    std::unique_ptr<ApplicationsLumenoContent> page;
    // What the page's refresh asks its readers.
    std::atomic<int> agentScans = 0, verdicts = 0;
    // Guards `updateChecks`, which the check callback fills and the tests read and clear.
    std::mutex checkedMutex;
    std::vector<QString> updateChecks;
    std::vector<Step> steps;

    Bulk()
    {
        model = std::make_unique<ScriptedModel>(ApplicationsViewModel::Setup{
            .cache = DiskCache::Store::disabled(),
            .clock = &clock,
            .scanApplications =
                [this] {
                    std::vector<DesktopApplication> found;
                    // Raised by 1'000'000'000 before each use, so the names get 2, 3, 4 and 5 Go
                    // in order. The bar totals below follow from this: Cirrus alone is 4,0 Go, and
                    // with Atlas 6,0 Go.
                    std::int64_t size = 1'000'000'000;
                    for (const QString& name : names)
                        found.push_back({.kind = DesktopAppKind::appImage,
                                         .bundleID = name.toStdString(),
                                         .name = name.toStdString(),
                                         .path = home.home() / "Applications" / (name.toStdString() + ".AppImage"),
                                         .sizeBytes = size += 1'000'000'000});
                    return found;
                },
            .home = home.home(),
            .fetchApps = {},
        });
        ApplicationsLumenoSources sources;
        sources.userAgents = [this] {
            ++agentScans;
            return std::vector<StartupItem>{};
        };
        sources.verdict = [this](const QString&) {
            ++verdicts;
            return CodeSignatureService::Verdict::unknown();
        };
        // Answers at once, after the lock is released, so the page's reaction to the answer does
        // not run under the mutex.
        sources.checkUpdate = [this](const QString& path, const QString&, AppUpdate::Completion done) {
            {
                std::scoped_lock lock(checkedMutex);
                updateChecks.push_back(path);
            }
            done(AppUpdate::State::upToDate());
        };
        host = std::make_unique<ApplicationsLumenoHost>(ApplicationsLumenoHost::Setup{
            .model = model.get(), .defaults = &defaults, .clock = &clock, .sources = std::move(sources)});
        model->load(nullptr);
        // The page gets its host once the list is loaded, so ticks can be matched to entries from
        // the first line of a test.
        waitFor([&] { return !model->isLoading(); });
        page = std::make_unique<ApplicationsLumenoContent>();
        page->setHost(host.get());
        // Records the look at the moment of each signal, so the tests compare the whole sequence
        // and not just its end. The page is also the context object, so the connection ends with
        // it.
        QObject::connect(page.get(), &ApplicationsLumenoContent::bulkChanged, page.get(), [this] {
            const ApplicationsLumenoBulkLook look = page->bulkLook();
            steps.push_back({look.phase, page->bulk() ? page->bulk()->done : -1, look.motion});
        });
    }
    ~Bulk()
    {
        // The page goes first, then the jobs it may have started are waited for and their posted
        // results delivered, while the model, the counters and the mutex they refer to still
        // exist.
        page.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    // Runs the event loop until the condition holds, for at most ten seconds of real time. The
    // manual clock stays still, so waiting here cannot trigger the settle delay by itself.
    static bool waitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            10000);
    }
    // Builds the path exactly as the scan above does; a difference between the two would turn each
    // tick into one that matches nothing.
    QString id(const QString& name) const
    {
        return QString::fromStdString((home.home() / "Applications" / (name.toStdString() + ".AppImage")).string());
    }
    std::vector<QString> asked() const
    {
        std::vector<QString> ids;
        for (const ScriptedModel::Call& call : model->calls) ids.push_back(call.id);
        return ids;
    }
    // Every listed application gets a state the page would not check again unforced.
    void knowEveryUpdate()
    {
        std::map<QString, AppUpdate::State> states;
        for (const A::AppEntry& app : model->apps()) states[app.id()] = AppUpdate::State::available(u"9"_s);
        page->setUpdateStates(std::move(states));
    }
    // Waits for work already under way before zeroing, since a late job from the setup would
    // otherwise be counted as part of the run's refresh.
    void resetRecorders()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        agentScans = 0;
        verdicts = 0;
        std::scoped_lock lock(checkedMutex);
        updateChecks.clear();
    }
    std::size_t updateCheckCount()
    {
        std::scoped_lock lock(checkedMutex);
        return updateChecks.size();
    }
};

}  // namespace

TEST(ApplicationsLumenoBulk, TheBarFollowsTheTicksAndOpensTheirBatch)
{
    Bulk b;
    ASSERT_EQ(b.model->apps().size(), 4u);
    EXPECT_FALSE(b.page->showsBulkBar());

    int barChanges = 0;
    QObject::connect(b.page.get(), &ApplicationsLumenoContent::bulkBarChanged, [&] { ++barChanges; });
    b.page->toggleCheck(b.id(u"Cirrus"_s));
    EXPECT_GT(barChanges, 0);
    EXPECT_TRUE(b.page->showsBulkBar());
    ApplicationsLumenoBulkBarLook bar = b.page->bulkBarLook();
    EXPECT_EQ(bar.count + bar.separator + bar.total, u"1 app · 4,0 Go"_s);
    EXPECT_EQ(bar.uncheckAll, u"Tout décocher"_s);
    EXPECT_EQ(bar.uninstall, u"Désinstaller proprement"_s);

    b.page->toggleCheck(b.id(u"Atlas"_s));
    b.page->toggleCheck(u"/gone/Vanished.AppImage"_s);  // ticked, then gone from the list
    bar = b.page->bulkBarLook();
    EXPECT_EQ(bar.count + bar.separator + bar.total, u"2 apps · 6,0 Go"_s) << "the vanished tick counts for nothing";

    // Opening: the batch as ticked, over the bar, with the page motion of 0.2 s.
    b.page->startBulk();
    ASSERT_TRUE(b.page->bulk());
    EXPECT_EQ(b.page->bulk()->phase, Phase::confirm);
    ASSERT_EQ(b.page->bulk()->apps.size(), 2u);
    EXPECT_EQ(b.page->bulk()->apps[0].name, u"Cirrus"_s) << "ticking order";
    EXPECT_EQ(b.page->bulk()->apps[1].name, u"Atlas"_s);
    EXPECT_EQ(b.page->bulkLook().motion, 200);
    // The bar gives way while the confirmation is open, although the ticks are still there.
    EXPECT_FALSE(b.page->showsBulkBar());
    EXPECT_EQ(b.page->bulkLook().rows.size(), 2);
    EXPECT_EQ(b.page->bulkLook().rows[0].name, u"Cirrus"_s);
    EXPECT_EQ(b.page->bulkLook().intro,
              u"Chacune part <b>totalement</b> — app, fichiers, réglages, caches, services au démarrage et "
              u"processus :"_s);

    // "Annuler": every tick kept, the bar back.
    b.page->closeBulk();
    EXPECT_FALSE(b.page->bulk());
    EXPECT_EQ(b.page->bulkLook().motion, 160);
    // Three ticks remain, the vanished one included: opening a batch of two did not prune the
    // ticks.
    EXPECT_EQ(b.page->checked().size(), 3u);
    EXPECT_TRUE(b.page->showsBulkBar());
    // Opening and cancelling must not ask the model to remove anything.
    EXPECT_TRUE(b.model->calls.empty());

    // "Tout décocher" hides the bar.
    b.page->uncheckAll();
    EXPECT_TRUE(b.page->checked().empty());
    EXPECT_FALSE(b.page->showsBulkBar());
}

TEST(ApplicationsLumenoBulk, NothingMatchedShowsZeroAndOpensNothing)
{
    Bulk b;
    b.page->toggleCheck(u"/gone/Vanished.AppImage"_s);
    // The bar depends on there being a tick, not on the tick matching a listed application, so it
    // shows with a count of zero.
    EXPECT_TRUE(b.page->showsBulkBar());
    const ApplicationsLumenoBulkBarLook bar = b.page->bulkBarLook();
    EXPECT_EQ(bar.count + bar.separator + bar.total, u"0 app · 0 o"_s);
    b.page->startBulk();
    EXPECT_FALSE(b.page->bulk());
    // The same refusal when the batch is given explicitly and is empty.
    b.page->startBulk({});
    EXPECT_FALSE(b.page->bulk());
    // No bulk change was signalled either, so nothing opened and closed again in between.
    EXPECT_TRUE(b.steps.empty());
    b.page->performBulk();
    EXPECT_TRUE(b.model->calls.empty()) << "no batch, no run";
}

TEST(ApplicationsLumenoBulk, ThreeWithTheSecondRefusedCountOneOneTwo)
{
    Bulk b;
    const QString atlas = b.id(u"Atlas"_s), brume = b.id(u"Brume"_s), dune = b.id(u"Dune"_s);
    b.model->refused = {brume};
    // Ticked in the reverse of the list's order, so a run that followed the list would be noticed.
    for (const QString& id : {dune, brume, atlas}) b.page->toggleCheck(id);
    b.page->setSelectedIDText(atlas);
    // Gives each application a state, so that its disappearance after an answer can be seen.
    b.knowEveryUpdate();
    b.page->startBulk();
    ASSERT_TRUE(b.page->bulk());
    b.resetRecorders();
    // Drops the step recorded on opening, so the sequence below starts with the run.
    b.steps.clear();

    b.page->performBulk();
    // The running phase is published within performBulk(), before any removal has been asked for.
    EXPECT_EQ(b.steps, (std::vector<Step>{{1, 0, 160}}));
    b.page->performBulk();
    b.page->closeBulk();
    EXPECT_EQ(b.page->bulk()->phase, Phase::running) << "no second run, no way out";
    ASSERT_TRUE(b.waitFor([&] { return b.model->calls.size() == 1; }));
    EXPECT_EQ(b.asked(), std::vector<QString>{dune}) << "one at a time, in ticking order";
    EXPECT_FALSE(b.model->calls[0].confirmedLeftovers) << "the model scans the leftovers itself";

    // The count and the forgotten state follow within the answer, whereas the next removal needs
    // the event loop, hence the wait after it.
    b.model->answer(0);
    EXPECT_EQ(b.page->bulk()->done, 1);
    EXPECT_FALSE(b.page->updateStates().contains(dune));
    EXPECT_TRUE(b.page->updateStates().contains(brume));
    ASSERT_TRUE(b.waitFor([&] { return b.model->calls.size() == 2; }));
    b.model->answer(1);
    EXPECT_EQ(b.page->bulk()->done, 1) << "a refusal leaves the count";
    EXPECT_FALSE(b.page->updateStates().contains(brume)) << "forgotten all the same";
    ASSERT_TRUE(b.waitFor([&] { return b.model->calls.size() == 3; }));
    EXPECT_EQ(b.asked(), (std::vector<QString>{dune, brume, atlas}));
    b.model->answer(2);
    // One step for the start and one for each answer. The refusal publishes too, with the count
    // unchanged at 1, which is why {1, 1, 0} appears twice.
    EXPECT_EQ(b.steps, (std::vector<Step>{{1, 0, 160}, {1, 1, 0}, {1, 1, 0}, {1, 2, 0}}))
        << "each count published without motion";

    // The result waits 0.45 s on the clock.
    QCoreApplication::processEvents();
    // Stops one millisecond short of the delay: the phase, the selection and the refresh must all
    // still be as during the run. The remaining millisecond then brings the result.
    b.clock.advance(0.449s);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.page->bulk()->phase, Phase::running);
    EXPECT_EQ(b.page->selectedIDText(), atlas);
    EXPECT_EQ(b.agentScans, 0);
    b.clock.advance(0.001s);
    ASSERT_TRUE(b.waitFor([&] { return b.page->bulk()->phase == Phase::done; }));
    EXPECT_EQ(b.steps.back(), (Step{2, 2, 200}));
    // Two of three done is not complete, so the refusal text is shown with the result.
    EXPECT_FALSE(b.page->bulk()->complete());
    EXPECT_EQ(A::bulkTexts(*b.page->bulk()).doneTitle, u"2 / 3 retirées"_s);
    EXPECT_FALSE(b.page->bulkLook().refusal.isEmpty());
    // The ticks and the selection are cleared when the result appears, the refused application's
    // tick included.
    EXPECT_TRUE(b.page->checked().empty());
    EXPECT_FALSE(b.page->selectedID());
    EXPECT_FALSE(b.page->showsBulkBar());
    for (const QString& id : {dune, brume, atlas}) EXPECT_FALSE(b.page->updateStates().contains(id));

    b.page->closeBulk();
    EXPECT_FALSE(b.page->bulk());
    EXPECT_FALSE(b.page->showsBulkBar()) << "nothing ticked any more";
}

TEST(ApplicationsLumenoBulk, EverySuccessCountsAndAnEmptyBatchEndsCompleteAndBothRefreshThePage)
{
    // `done` is the count expected at the end; a refused name lowers it without ending the run
    // early.
    struct Case {
        const char* what;
        std::vector<QString> batch;
        std::set<QString> refused;
        int done;
    };
    const Case cases[] = {
        {"all removed", {u"Atlas"_s, u"Cirrus"_s}, {}, 2},
        {"nothing removed", {u"Brume"_s}, {u"Brume"_s}, 0},
        {"an empty batch", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bulk b;
        std::vector<A::AppEntry> apps;
        for (const QString& name : c.batch) {
            b.page->toggleCheck(b.id(name));
            b.model->refused = {};
            for (const QString& refused : c.refused) b.model->refused.insert(b.id(refused));
        }
        // The batch is rebuilt from the model's entries, because the flow takes applications and
        // not names.
        for (const A::AppEntry& app : b.model->apps())
            if (std::find(c.batch.begin(), c.batch.end(), app.name) != c.batch.end()) apps.push_back(app);
        b.knowEveryUpdate();
        // The harness's way for the empty one: a confirmation opened directly.
        b.page->setBulk(A::BulkFlow{.phase = Phase::confirm, .apps = apps, .done = 0});
        b.resetRecorders();
        b.page->performBulk();
        for (std::size_t i = 0; i < c.batch.size(); ++i) {
            ASSERT_TRUE(b.waitFor([&] { return b.model->calls.size() == i + 1; }));
            b.model->answer(i);
        }
        // Waits until the settle timer exists. Advancing the clock before that would pass 0.45 s
        // with nothing to fire, and the result would then not come. The empty batch has no removal
        // to answer and goes straight to this delay.
        ASSERT_TRUE(b.waitFor([&] { return b.clock.pendingTimers() > 0; }));
        EXPECT_EQ(b.page->bulk()->phase, Phase::running);
        b.clock.advance(0.45s);
        ASSERT_TRUE(b.waitFor([&] { return b.page->bulk()->phase == Phase::done; }));
        EXPECT_EQ(b.page->bulk()->done, c.done);
        // An empty batch ends complete, as 0 of 0, while a single refused application does not.
        EXPECT_EQ(b.page->bulkLook().complete, c.refused.empty());
        // The startup and inspection sets and a forced update sweep of every listed application.
        ASSERT_TRUE(b.waitFor([&] { return b.agentScans == 1 && b.verdicts > 0 && b.updateCheckCount() == 4; }));
        // The refresh must not alter the result already on show.
        EXPECT_EQ(b.page->bulk()->done, c.done);
    }
}

// The run belongs to the model: the page gone mid-run, every removal is still asked for and answered, and nothing
// is written to the gone page.
TEST(ApplicationsLumenoBulk, APageClosedMidRunLetsTheBatchFinish)
{
    Bulk b;
    for (const QString& name : {u"Atlas"_s, u"Brume"_s, u"Cirrus"_s}) b.page->toggleCheck(b.id(name));
    b.page->startBulk();
    // Taken after the confirmation is open and before the run starts, so the run is the one child
    // added, and its end can be recognised by the count coming back.
    const qsizetype before = b.model->children().size();
    b.page->performBulk();
    EXPECT_EQ(b.model->children().size(), before + 1) << "the run is the model's";
    ASSERT_TRUE(b.waitFor([&] { return b.model->calls.size() == 1; }));
    // The first removal is still unanswered here, so its completion, and those of the two that
    // follow, arrive with the page gone.
    b.page.reset();
    b.model->answer(0);
    ASSERT_TRUE(b.waitFor([&] { return b.model->calls.size() == 2; }));
    b.model->answer(1);
    ASSERT_TRUE(b.waitFor([&] { return b.model->calls.size() == 3; }));
    b.model->answer(2);
    // The settle delay is armed without a page as well, and it has to elapse before the run
    // removes itself.
    ASSERT_TRUE(b.waitFor([&] { return b.clock.pendingTimers() > 0; }));
    b.clock.advance(0.45s);
    // The wait is needed because the run's object may go away through the event loop and not
    // within the clock's advance.
    EXPECT_TRUE(b.waitFor([&] { return b.model->children().size() == before; })) << "the run let itself go";
    EXPECT_EQ(b.agentScans, 0) << "no page to refresh";
}
