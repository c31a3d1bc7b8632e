// The first-generation page's developer hook over the real inventory model in a throw-away home, on the manual
// clock: which setting a showing acts on, the outright uninstall into the freedesktop Trash and its one-line log,
// the stage task's pick and stages, the waits for a list that stays empty, and a key another program writes while
// the page is away, on the offscreen window.

#include "ApplicationsLumenoFixture.h"
#include "QmlHarness.h"
#include "V5QmlWarnings.h"

#include <QQuickWindow>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <sstream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace A = ApplicationsLumeno;
namespace D = ApplicationsLumenoDebug;
using Phase = A::UninstallFlow::Phase;
namespace fs = std::filesystem;

namespace {

// A packaged desktop entry: the system's, which the removal rule refuses.
DesktopApplication packagedTextEditor()
{
    // The path is just a value in the inventory; the test puts no file there.
    return {.kind = DesktopAppKind::package,
            .bundleID = "org.gnome.TextEditor",
            .name = "Éditeur de texte",
            .path = "/usr/share/applications/org.gnome.TextEditor.desktop"};
}

// Adds a page to the fixture, with a list already loaded and a settable answer to what runs. A
// test sets its keys after construction and then calls `show()`, which is when the page reads
// them.
struct Stage : ApplicationsLumenoFixture {
    std::set<QString> runningIDs;  // bundle identifiers that run
    // Taken by both the `running` source and `runs()`, so the source may be asked from another
    // thread while the test changes the set.
    std::mutex runningMutex;
    std::unique_ptr<ApplicationsLumenoContent> page;

    explicit Stage(std::vector<std::string> images = {"Zed", "Other"}) : ApplicationsLumenoFixture(std::move(images))
    {
        // The source captures `this`, so it must not be called once this object is gone; the
        // destructor sees to that order.
        ApplicationsLumenoSources sources;
        sources.running = [this](const QString& bundleID, const QString&) {
            std::scoped_lock lock(runningMutex);
            return runningIDs.contains(bundleID);
        };
        // This replaces the host made by the base constructor, so it has to come before `setHost`:
        // a page given the earlier host would be left with a dangling pointer.
        useSources(std::move(sources));
        // The log's writer does not create its folder; without this every line would be lost.
        fs::create_directories(debugLog().parent_path());
        page = std::make_unique<ApplicationsLumenoContent>();
        page->setHost(host.get());
        // The list is loaded before any showing, so a test that needs a later scan compares
        // `scans` with the count it had before.
        model->load(nullptr);
        settle();
    }
    ~Stage()
    {
        // The page goes first so that it starts nothing more, then the pool is drained while the
        // set, the mutex and the host still exist. The base destructor settles the model after
        // that.
        page.reset();
        QThreadPool::globalInstance()->waitForDone();
    }
    void runs(std::set<QString> ids)
    {
        std::scoped_lock lock(runningMutex);
        runningIDs = std::move(ids);
    }
    QString id(const std::string& name) const
    {
        // The page identifies an application by its path, here `<home>/Applications/Zed.AppImage`
        // for "Zed". The settings keys are matched against the bundle identifier instead, which
        // the fixture sets to the bare name.
        return QString::fromStdString((home.home() / "Applications" / (name + ".AppImage")).string());
    }
    bool waitFor(const std::function<bool()>& condition)
    {
        // The limit is ten seconds of real time. The manual clock does not move meanwhile, so a
        // task pausing on it gets no further here.
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            10000);
    }
    // Shows the page and lets whatever it started run as far as it goes without the clock moving.
    void show()
    {
        // The first pass over the events lets queued work start, the wait lets the pool finish it,
        // and the second pass delivers the results. Work that takes more hops than that needs
        // `waitFor`.
        page->appear();
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    // The clock's pauses between two looks at the list, one by one.
    void pause(int times)
    {
        // Events run between the steps, so the look that follows one pause can start the next
        // pause before the clock moves again.
        for (int i = 0; i < times; ++i) {
            clock.advance(D::kCheckPause);
            QCoreApplication::processEvents();
        }
    }
    std::optional<std::string> log() const
    {
        // No value means that no log was written, which the tests tell apart from a log with the
        // wrong text.
        if (!fs::exists(debugLog())) return std::nullopt;
        std::ifstream in(debugLog(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t trashed() const
    {
        // Counts the top-level entries, so a folder is one however much it holds. The Trash may
        // not exist before the first removal, which counts as zero.
        const fs::path files = home.dataHome() / "Trash/files";
        if (!fs::exists(files)) return 0;
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(files), fs::directory_iterator()));
    }
    std::optional<Phase> phase() const
    {
        // No value means that no uninstall is open, as opposed to one in some phase.
        if (!page->uninstallFlow()) return std::nullopt;
        return page->uninstallFlow()->phase;
    }
};

}  // namespace

TEST(ApplicationsLumenoDebugStage, WithoutASettingThatActsAShowingDoesNothing)
{
    for (const bool withSelection : {false, true}) {
        Stage s;
        // The second round adds a name to select, which must not act without a usable stage.
        if (withSelection) s.defaults.setString(D::kSelectKey, "Zed");
        s.defaults.setBool(D::kStageKey, true);  // a Boolean reads as absent
        s.show();
        // Enough pauses to use up the looks of the outright uninstall and the shorter ones of the
        // stage, so a task that had wrongly started would show by now.
        s.pause(D::kAutoUninstallChecks);
        EXPECT_FALSE(s.page->selectedID()) << withSelection;
        EXPECT_FALSE(s.page->uninstallFlow());
        EXPECT_TRUE(s.page->checked().empty());
        EXPECT_FALSE(s.log());
        EXPECT_EQ(s.model->apps().size(), 2u);
    }
}

// The uninstall outright: the model finds the leftovers itself, everything goes to the Trash, one line says so;
// the stage set beside it does nothing.
TEST(ApplicationsLumenoDebugStage, AnOutrightUninstallBesideAStageRunsAloneAndLogsOneLine)
{
    Stage s;
    // `write` takes a path relative to the home's root, hence the conversion. The folder bears the
    // application's name, which is how it comes to be a leftover of Zed.
    s.home.write(fs::relative(s.home.configHome() / "Zed/settings.ini", s.home.root()), "x=1\n");
    s.defaults.setString(D::kAutoUninstallKey, "Zed");
    s.defaults.setString(D::kStageKey, "done");
    const int scansBefore = s.scans;
    s.show();
    // The line is written at the end of the uninstall, so once it exists the list and the Trash
    // can be checked without further waiting.
    ASSERT_TRUE(s.waitFor([&] { return s.log().has_value(); }));
    EXPECT_EQ(s.log(), "OK Zed\n");
    EXPECT_GT(s.scans, scansBefore) << "the list was loaded again first";
    EXPECT_EQ(s.model->apps().size(), 1u);
    EXPECT_EQ(s.trashed(), 2u) << "the AppImage and its settings folder, found by the model";
    EXPECT_FALSE(fs::exists(s.home.configHome() / "Zed"));
    EXPECT_FALSE(s.page->selectedID());
    EXPECT_FALSE(s.page->uninstallFlow()) << "no screen";
    EXPECT_EQ(TempHome::fileMode(s.debugLog()), 0600u);

    // The key stays: the next showing tries again, and its line replaces the first.
    s.show();
    // A log is already there, so waiting for one to exist would succeed at once; the wait is for a
    // different line. Zed is gone and Other remains, hence `parc=1`.
    ASSERT_TRUE(s.waitFor([&] { return s.log() != "OK Zed\n"; }));
    EXPECT_EQ(s.log(), "introuvable Zed — parc=1\n");
}

TEST(ApplicationsLumenoDebugStage, AnIdentifierMatchingNothingIsLoggedThenAFoundOneReplacesTheLine)
{
    Stage s;
    s.defaults.setString(D::kAutoUninstallKey, "zed");  // compared exactly
    s.show();
    ASSERT_TRUE(s.waitFor([&] { return s.log().has_value(); }));
    // The count is the size of the whole list, Zed and Other, not the number of matches.
    EXPECT_EQ(s.log(), "introuvable zed — parc=2\n");
    EXPECT_EQ(s.model->apps().size(), 2u);
    EXPECT_EQ(s.trashed(), 0u);

    s.defaults.setString(D::kAutoUninstallKey, "Other");
    s.show();
    // Waits for the exact text, because the earlier line is still in the file when the second
    // showing begins.
    ASSERT_TRUE(s.waitFor([&] { return s.log() == "OK Other\n"; }));
    EXPECT_EQ(s.model->apps().size(), 1u);
}

TEST(ApplicationsLumenoDebugStage, ARefusedUninstallLogsTheModelsReason)
{
    Stage s;
    s.extra.push_back(packagedTextEditor());
    // The constructor has already scanned, so the added entry is not in the list until a second
    // load.
    s.model->load(nullptr);
    ASSERT_TRUE(s.settle());
    s.defaults.setString(D::kAutoUninstallKey, "org.gnome.TextEditor");
    s.show();
    ASSERT_TRUE(s.waitFor([&] { return s.log().has_value(); }));
    const std::string line = *s.log();
    // The model's own message follows the prefix unchanged, and the accents survive the writing.
    EXPECT_EQ(line, "FAILED Éditeur de texte est protégée (système ou Orvanel lui-même) — je n'y touche pas.\n");
    // The two AppImages and the packaged entry are all still listed.
    EXPECT_EQ(s.model->apps().size(), 3u);
}

TEST(ApplicationsLumenoDebugStage, TheStagesOpenTheSingleUninstallExactlyByName)
{
    struct Case {
        const char* stage;
        std::optional<Phase> phase;
    };
    // A value that is not exactly one of the three phase names still selects the application but
    // opens no uninstall, which is what `std::nullopt` stands for.
    for (const Case& c : {Case{"done", Phase::done}, Case{"running", Phase::running}, Case{"confirm", Phase::confirm},
                          Case{"Confirm", std::nullopt}, Case{"autre", std::nullopt}}) {
        Stage s;
        s.defaults.setString(D::kStageKey, c.stage);
        s.defaults.setString(D::kSelectKey, "Other");
        s.show();
        // The phase is waited for just where one is expected; for the other values the selection
        // is the sole sign that the task ran.
        ASSERT_TRUE(s.waitFor([&] { return s.page->selectedID().has_value() && (!c.phase || s.phase()); })) << c.stage;
        EXPECT_EQ(s.page->selectedIDText(), s.id("Other")) << c.stage;
        EXPECT_EQ(s.phase(), c.phase) << c.stage;
        if (c.phase && *c.phase != Phase::confirm) {
            EXPECT_EQ(s.page->uninstallFlow()->app.name, u"Other"_s);
            // Nothing runs in this test, as `runningIDs` is empty, so the flag comes from the
            // stage itself and not from the `running` source.
            EXPECT_TRUE(s.page->uninstallFlow()->running);
            EXPECT_TRUE(s.page->uninstallFlow()->leftovers.empty());
        }
        EXPECT_EQ(s.model->apps().size(), 2u) << "nothing removed: " << c.stage;
        EXPECT_EQ(s.trashed(), 0u);
        EXPECT_FALSE(s.log());

        s.page->closeUninstall();
        // Closing ends "done" and "confirm" but not "running". Where no uninstall was open both
        // sides are false, since an empty optional never equals a phase.
        EXPECT_EQ(s.phase().has_value(), c.phase == Phase::running) << "no way out of the loader: " << c.stage;
    }
}

// Without a name to select: a candidate that runs, else the first that is not the system's, the program itself
// included; the system's never.
TEST(ApplicationsLumenoDebugStage, TheStagePicksARunningCandidateThenAnyApplicationOfTheUser)
{
    struct Case {
        const char* name;
        std::set<QString> running;
        std::optional<QString> select;
        std::optional<std::string> picked;
    };
    // With Other and the program both running, Other wins because the program is no candidate.
    // With nothing running, the fallback takes the first entry that is not the system's, and the
    // program stands before Zed. A name that matches is taken as it is, even a system one; a name
    // that does not match falls back to the same search.
    const Case cases[] = {
        {"a_running_candidate", {u"Other"_s, u"com.orvanel.app"_s}, std::nullopt, "Other"},
        {"nothing_runs", {}, std::nullopt, "com.orvanel.app"},
        {"only_the_program_runs", {u"com.orvanel.app"_s}, std::nullopt, "com.orvanel.app"},
        {"a_missing_name", {u"Other"_s}, u"absent"_s, "Other"},
        {"a_system_name_selects", {u"Other"_s}, u"com.apple.Safari"_s, "com.apple.Safari"},
    };
    for (const Case& c : cases) {
        Stage s({"com.apple.Safari", "com.orvanel.app", "Zed", "Other"});
        s.runs(c.running);
        // "select" is no phase name, so the stage stops at the selection and the test sees the
        // pick alone.
        s.defaults.setString(D::kStageKey, "select");
        if (c.select) s.defaults.setString(D::kSelectKey, c.select->toStdString());
        s.show();
        ASSERT_TRUE(s.waitFor([&] { return s.page->selectedID().has_value(); })) << c.name;
        EXPECT_EQ(s.page->selectedIDText(), s.id(*c.picked)) << c.name;
    }

    // Here the list is filled but holds nothing except system entries, unlike the empty lists of
    // the next test.
    Stage onlySystems({"com.apple.Safari"});
    onlySystems.extra.push_back(packagedTextEditor());
    onlySystems.model->load(nullptr);
    ASSERT_TRUE(onlySystems.settle());
    onlySystems.defaults.setString(D::kStageKey, "done");
    onlySystems.show();
    // Runs through all twenty looks, so the absence of a selection is final and not just early.
    onlySystems.pause(D::kStageChecks);
    EXPECT_FALSE(onlySystems.page->selectedID()) << "nothing to pick: nothing changes";
    EXPECT_FALSE(onlySystems.page->uninstallFlow());
}

// An empty list: 60 looks for the outright uninstall, 20 for the stage, 0.3 s apart; then on with nothing.
TEST(ApplicationsLumenoDebugStage, AListEmptyAfterTheLastLookEndsEachTask)
{
    {
        // The empty list has to be passed explicitly, as a plain `Stage s;` would take the default
        // images Zed and Other.
        Stage s(std::vector<std::string>{});
        ASSERT_TRUE(s.model->apps().empty());
        s.defaults.setString(D::kAutoUninstallKey, "Zed");
        s.show();
        // After 59 of the 60 pauses there is still no line. The last one ends the looking, and the
        // identifier is then reported against a list of zero.
        s.pause(D::kAutoUninstallChecks - 1);
        EXPECT_FALSE(s.log()) << "still looking";
        s.pause(1);
        ASSERT_TRUE(s.waitFor([&] { return s.log().has_value(); }));
        EXPECT_EQ(s.log(), "introuvable Zed — parc=0\n");
        // Having written its line, the task must leave no pause pending on the clock.
        EXPECT_EQ(s.clock.pendingTimers(), 0u);
    }
    {
        Stage s(std::vector<std::string>{});
        s.defaults.setString(D::kStageKey, "done");
        s.show();
        s.pause(D::kStageChecks - 1);
        // The stage writes no log, so its pending pause on the clock is the one visible sign that
        // it is still looking.
        EXPECT_EQ(s.clock.pendingTimers(), 1u) << "still looking";
        s.pause(1);
        EXPECT_EQ(s.clock.pendingTimers(), 0u);
        EXPECT_FALSE(s.page->selectedID());
        EXPECT_FALSE(s.page->uninstallFlow());
    }
    {
        // A list that arrives during the waits is the one used.
        Stage s(std::vector<std::string>{});
        s.defaults.setString(D::kStageKey, "done");
        s.show();
        // Five of the twenty looks pass over an empty list before the images change, so the task
        // is in the middle of its waits.
        s.pause(5);
        s.setImages({"Zed"});
        s.model->load(nullptr);
        ASSERT_TRUE(s.settle());
        // The task does not react to the load itself; it notices the new list at its next look,
        // one pause later.
        s.pause(1);
        ASSERT_TRUE(s.waitFor([&] { return s.phase() == Phase::done; }));
        // Nothing runs and no name was given, so the pick falls to the first application of the
        // user, which is Zed.
        EXPECT_EQ(s.page->selectedIDText(), s.id("Zed"));
    }
}

// On the offscreen window: the key another program writes into the settings while the page is away acts when the
// page shows again.
TEST(ApplicationsLumenoDebugStage, AKeyWrittenWhileThePageIsHiddenActsWhenItShows)
{
    // The plain fixture is used because the QML window creates the page itself, so the log's
    // folder must be made here by hand.
    ApplicationsLumenoFixture f({"Zed", "Other"});
    fs::create_directories(f.debugLog().parent_path());
    f.defaults.setBool("orvanel.expertMode", true);
    // Declared after the fixture and before the created window, so destruction runs window, engine
    // helper, fixture, and the window does not outlive the host it was given.
    QmlHarness qml;
    const std::unique_ptr<QObject> created =
        qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR
                                  "/tests/app/Applications/Views/ApplicationsLumenoShowingWindow.qml"),
                   {{"host", QVariant::fromValue<QObject*>(f.host.get())}});
    auto* window = qobject_cast<QQuickWindow*>(created.get());
    ASSERT_TRUE(window) << qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto waitFor = &ApplicationsLumenoFixture::waitFor;
    ASSERT_TRUE(waitFor([&] { return f.model->apps().size() == 2 && QmlHarness::showsText(window, u"Zed"_s); }));

    created->setProperty("shown", false);
    // The text disappearing shows that the page is really away before the settings change;
    // otherwise the key could arrive on a page still showing.
    ASSERT_TRUE(waitFor([&] { return !QmlHarness::showsText(window, u"Zed"_s); }));
    // Another program replaces the settings file, keeping what it holds.
    nlohmann::json settings = nlohmann::json::object();
    // Every present key is copied first, because the new file replaces the old one whole and a key
    // left out would be lost.
    for (const std::string& key : f.defaults.keys()) settings[key] = *f.defaults.value(key);
    settings[D::kAutoUninstallKey] = "Zed";
    // Written beside the settings file so that the rename stays within one file system and puts
    // the finished file in place in one step.
    const fs::path written = f.defaults.filePath().string() + ".autre";
    std::ofstream(written) << settings.dump();
    fs::rename(written, f.defaults.filePath());
    // The settings must have taken in the replaced file before the page shows again, or the
    // showing would read the old keys and do nothing.
    ASSERT_TRUE(waitFor([&] { return f.defaults.stringValue(D::kAutoUninstallKey) == "Zed"; }));
    EXPECT_FALSE(fs::exists(f.debugLog())) << "nothing while the page is away";

    created->setProperty("shown", true);
    ASSERT_TRUE(waitFor([&] { return fs::exists(f.debugLog()); }));
    std::ifstream in(f.debugLog(), std::ios::binary);
    std::stringstream line;
    line << in.rdbuf();
    EXPECT_EQ(line.str(), "OK Zed\n");
    EXPECT_TRUE(fs::exists(f.home.dataHome() / "Trash/files/Zed.AppImage"));
    EXPECT_FALSE(fs::exists(f.home.home() / "Applications/Zed.AppImage"));
    // The window follows the model: the removed application leaves the screen without another
    // showing.
    ASSERT_TRUE(waitFor([&] { return !QmlHarness::showsText(window, u"Zed"_s); }));
    EXPECT_TRUE(QmlHarness::showsText(window, u"Other"_s));
    EXPECT_TRUE(f.defaults.boolValue("orvanel.expertMode").value_or(false)) << "the other settings kept";
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

// The bulk ticking: the first three candidates in list order replace the ticks; "confirm" also opens their batch,
// even an empty one.
TEST(ApplicationsLumenoDebugStage, TheBulkValueTicksTheFirstThreeCandidatesAndConfirmOpensTheirBatch)
{
    struct Case {
        const char* value;
        std::vector<std::string> images;
        std::vector<std::string> ticked;
    };
    // Delta is the fourth candidate and stays unticked. "Confirm" with a capital ticks like any
    // other value but opens nothing. In the last case neither image is a candidate, so the ticks
    // are cleared and an empty batch opens.
    const Case cases[] = {
        {"", {"com.apple.Safari", "Alpha", "com.orvanel.app", "Beta", "Gamma", "Delta"}, {"Alpha", "Beta", "Gamma"}},
        {"confirm",
         {"com.apple.Safari", "Alpha", "com.orvanel.app", "Beta", "Gamma", "Delta"},
         {"Alpha", "Beta", "Gamma"}},
        {"Confirm", {"Alpha", "Beta"}, {"Alpha", "Beta"}},
        {"confirm", {"com.apple.Safari", "com.orvanel.app"}, {}},
    };
    for (const Case& c : cases) {
        Stage s(c.images);
        s.extra.push_back(packagedTextEditor());
        s.model->load(nullptr);
        ASSERT_TRUE(s.settle());
        // The tick also gives the wait below something to observe. In the last case the expected
        // ticks are empty, so without this one the wait would succeed before the task had run.
        s.page->toggleCheck(s.id(c.images.back()));  // an earlier tick, replaced
        s.defaults.setString(D::kBulkKey, c.value);
        s.defaults.setString(D::kStageKey, "done");  // the bulk key comes first
        s.show();
        std::vector<QString> expected;
        for (const std::string& name : c.ticked) expected.push_back(s.id(name));
        // The identifiers are compared as a sequence, so the ticks must also keep the order of the
        // list.
        ASSERT_TRUE(s.waitFor([&] { return s.page->checked().ids() == expected; })) << c.value;
        const bool opens = std::string(c.value) == "confirm";
        ASSERT_EQ(s.page->bulk().has_value(), opens) << c.value;
        if (opens) {
            EXPECT_EQ(s.page->bulk()->phase, A::BulkFlow::Phase::confirm);
            EXPECT_EQ(s.page->bulk()->done, 0);
            std::vector<QString> batch;
            for (const A::AppEntry& app : s.page->bulk()->apps) batch.push_back(app.id());
            EXPECT_EQ(batch, expected) << "the same applications, in the same order";
        }
        EXPECT_FALSE(s.page->selectedID()) << "the stage does not run";
        EXPECT_FALSE(s.page->uninstallFlow());
        // The extra one is the packaged text editor added after the images.
        EXPECT_EQ(s.model->apps().size(), c.images.size() + 1) << "nothing removed";
    }
}

TEST(ApplicationsLumenoDebugStage, ABulkOverAListThatStaysEmptyClearsTheTicksAfterItsLastLook)
{
    for (const char* value : {"", "confirm"}) {
        Stage s(std::vector<std::string>{});
        // No such application exists; the tick is a marker whose disappearance shows that the task
        // has finished looking.
        s.page->toggleCheck(s.id("Gone"));
        s.defaults.setString(D::kBulkKey, value);
        s.show();
        s.pause(D::kBulkChecks - 1);
        EXPECT_FALSE(s.page->checked().empty()) << "still looking: " << value;
        // The last look finds the list still empty, and the task goes on with no candidates: it
        // replaces the ticks with none, and "confirm" still opens its batch.
        s.pause(1);
        EXPECT_TRUE(s.page->checked().empty()) << value;
        EXPECT_EQ(s.page->bulk().has_value(), std::string(value) == "confirm") << value;
        if (s.page->bulk()) { EXPECT_TRUE(s.page->bulk()->apps.empty()); }
    }
}
