// The storage page object and view over a recording engine, the real client of a scripted agent and a shell
// state: the start-up measurements at each showing, the question handed to the assistant, the presentation
// following the engine and the sample, the blind-spot button, and the page rendered in each layout light and
// dark without a QML warning. Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "AgentServerRunner.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "SampleRecords.h"
#include "ScriptedAgentService.h"
#include "SteppedCategoryMeasure.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Storage/Views/V5StorageCards.h"
#include "Storage/Views/V5StorageContent.h"
#include "Storage/Views/V5StorageReviewSheet.h"
#include "Storage/Views/V5StorageRuleLooks.h"
#include "TempHome.h"
#include "V5ControlViewsSupport.h"
#include "StorageFixtures.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <fstream>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using K = StorageCategoryKind;
using S = AgentSelector;

namespace {
using StorageFixtures::item;

// Decimal, like the amounts shown: 7 * G reads "7 Go". It is signed because band sizes are, and
// the values handed to sample() are positive, so their conversion to unsigned loses nothing.
constexpr std::int64_t G = 1'000'000'000;
// The manual clock starts here and the dates written into the cache are counted back from it, so
// texts about elapsed time come out the same on each run.
const Date kT = Date::fromUnix(1'718'452'800);

// Records the two start-up calls instead of measuring; single scans still measure through the stepped measure.
class RecordingEngine final : public StorageScanEngine {
public:
    using StorageScanEngine::StorageScanEngine;
    // Keeps the completion instead of calling it, so the fast scan lasts until a test calls the
    // stored function. That lets a test end it after the page was hidden or even destroyed.
    void scanFastCategories(Completion then) override { fast.push_back(std::move(then)); }
    // Ends at once, unlike the fast scan, and records the force flag of the call.
    void probeFamilies(bool force, Completion then) override
    {
        probes.push_back(force);
        if (then) then();
    }
    // In order of the calls. An entry stays after it was called, so a test can run the completion
    // of an earlier showing a second time.
    std::vector<Completion> fast;
    std::vector<bool> probes;
};

// Used space is derived, so total and free leave no gap: 494 less 120 gives 374. The subtraction
// is unsigned, so free must not be above total.
SystemMetrics sample(std::uint64_t total, std::uint64_t free)
{
    SystemMetrics m = fullSample(8, kT);
    m.disk.totalBytes = total;
    m.disk.freeBytes = free;
    m.disk.usedBytes = total - free;
    return m;
}

// The order of the members matters. The clock and the defaults come before the connection and the
// shell built on them, and the scripted service comes before the server that answers from it.
// Destruction runs the other way, so the connection goes before the server and the server before
// its service.
struct Fixture {
    TempHome home;
    ManualClock clock{kT};
    std::shared_ptr<SteppedCategoryMeasure> measure = SteppedCategoryMeasure::create();
    // Held by pointer because it is built in the constructor's body and has to go in the
    // destructor's body, before the other members.
    std::unique_ptr<RecordingEngine> engine;
    ScriptedAgentService service;
    // Empty until connect() is called. A test that never calls it therefore has no agent and no
    // disk sample.
    std::optional<AgentServerRunner> server;
    Defaults defaults;
    AgentConnection client{defaults, clock, options()};
    V5ShellState shell{V5Destination::storage, defaults};
    UiNotificationCenter notifications;

    Fixture() { makeEngine(); }
    ~Fixture()
    {
        // The steps need this order. Opening the stepped measure first lets held measurements end,
        // as one still held could keep the wait for idle from returning. The events are then run
        // while the engine still exists, so results on their way to it arrive before it is
        // destroyed.
        measure->openAll();
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
        engine.reset();
    }
    // Static because it is called while the fixture's members are still being initialised, so it
    // must not read any of them. The short poll interval keeps the wait for the first sample
    // brief.
    static AgentConnection::Options options()
    {
        AgentConnection::Options o;
        o.socketPath = AgentEndpoint::socketPath();
        o.pollInterval = std::chrono::milliseconds(20);
        o.processRules = ProcessSampleRules{};
        return o;
    }
    // An engine whose cache entry holds measured families: media, docs and home-other.
    void makeEngine(const std::string& families = R"({"media":120000000000,"docs":60000000000,
        "home-other":30000000000})")
    {
        const std::filesystem::path cache = home.cacheHome() / "storage-test";
        // The directory has to exist first: an output stream does not create it and would fail
        // without a message, leaving the engine with no families.
        std::filesystem::create_directories(cache);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the engine is built over it. The entry's timestamp is in Unix seconds
        // while the dates inside the payload count from the reference date, so the two must not be
        // mixed. The last scan lies 600 seconds back, which the page words as 10 minutes.
        std::ofstream(cache / "storage-v1.json")
            << R"({"timestamp":)" << std::to_string(clock.wallNow().toUnix() - 60) << R"(,"payload":{"categories":[],
            "lastScanDate":)"
            << std::to_string(kT.secondsSinceReference() - 600) << R"(,"families":)" << families
            << R"(,"familyParts":{"media":[{"name":"Vidéos","bytes":80000000000,"path":"/h/Vidéos","isDirectory":true}]},
            "familiesDate":)"
            << std::to_string(kT.secondsSinceReference() - 600) << "}}";
        // The key "storage-v1" must match the file name written above, and the store must open the
        // same directory. The home whose families are probed is the temporary one.
        engine = std::make_unique<RecordingEngine>(
            "storage-v1", StorageEngineSetup{.measure = measure->measure(),
                                             .cache = DiskCache::Store::open(cache, clock),
                                             .clock = &clock,
                                             .familyPlaces = {.home = home.home().string(), .tools = {}}});
    }
    void measured(K kind, StorageMeasureOutcome outcome)
    {
        // The outcome is released before the scan is asked for, so the measurement finds it ready
        // and is not held. Events then run until the completion is called.
        measure->release(kind, std::move(outcome));
        bool done = false;
        engine->scan(kind, [&done] { done = true; });
        // A failed assertion in a helper leaves only the helper: the test is marked as failed but
        // goes on after the call.
        ASSERT_TRUE(runUntil([&] { return done; }));
    }
    bool connect(const SystemMetrics& m)
    {
        // The reply is set before the server starts, so the first poll already finds the sample.
        // The result is false when the socket cannot listen or when no sample arrives within ten
        // seconds. The wait runs the event loop, which the connection needs.
        service.setBytesReply(S::currentMetrics, *StrictJson::encode(m));
        server.emplace(service, AgentEndpoint::socketPath());
        if (!server->isListening()) return false;
        client.connect();
        return QTest::qWaitFor([&] { return client.metrics().has_value(); }, 10000);
    }
    // The two cache items add up to the 2,4 Go of the headline. The 7 Go film is a large file left
    // to the user's decision, so it is measured but not counted as recoverable.
    void results()
    {
        measured(
            K::appCaches,
            StorageScanResult{2'400'000'000, {item("/h/.cache/a", 2'000'000'000), item("/h/.cache/b", 400'000'000)}});
        measured(K::largeFiles, StorageScanResult{7 * G, {item("/h/film.mkv", 7 * G)}});
    }
};

// ---- The page object --------------------------------------------------------------------------------------------

struct Page {
    // Declared before the page so that it is destroyed after it: the page is given pointers to the
    // engine, the connection, the shell and the notification centre that live in here.
    Fixture f;
    V5StorageContent page;
    // Wires the page without showing it. No start-up measurement is asked for until a test calls
    // appear().
    Page()
    {
        page.setClock(f.clock);
        page.setNotifications(&f.notifications);
        page.setEngine(f.engine.get());
        page.setConnection(&f.client);
        page.setShell(&f.shell);
    }
};

TEST(StorageContentStartUp, ShowingRunsTheFastScanThenTheProbeOnceEach)
{
    Page p;
    p.page.appear();
    ASSERT_EQ(p.f.engine->fast.size(), 1u);
    EXPECT_TRUE(p.f.engine->probes.empty()) << "the probe waits for the fast scan";
    // Ends the fast scan by hand. The probe must follow from this completion, without force, and
    // must not lead to another fast scan.
    p.f.engine->fast[0]();
    EXPECT_EQ(p.f.engine->probes, std::vector<bool>{false});
    EXPECT_EQ(p.f.engine->fast.size(), 1u);
}

// The page has to tell its showings apart, and asking whether it is visible is not enough. At the
// last call the page is visible again, but the completion belongs to the first showing and must
// start nothing.
TEST(StorageContentStartUp, HiddenBeforeTheFastScanEndsStartsNoProbeAndShownAgainRunsBoth)
{
    Page p;
    p.page.appear();
    p.page.disappear();
    p.f.engine->fast[0]();
    EXPECT_TRUE(p.f.engine->probes.empty());

    p.page.appear();
    ASSERT_EQ(p.f.engine->fast.size(), 2u);
    p.f.engine->fast[1]();
    EXPECT_EQ(p.f.engine->probes, std::vector<bool>{false});
    // A late completion of an earlier showing starts nothing more.
    p.f.engine->fast[0]();
    EXPECT_EQ(p.f.engine->probes.size(), 1u);
}

TEST(StorageContentStartUp, AFastScanOutlivingItsPageStartsNothing)
{
    Fixture f;
    // Held by pointer so that the page can be destroyed while the engine still keeps its
    // completion. Calling that completion afterwards must neither reach the destroyed page nor
    // start a probe.
    auto page = std::make_unique<V5StorageContent>();
    page->setEngine(f.engine.get());
    page->appear();
    page.reset();
    f.engine->fast[0]();
    EXPECT_TRUE(f.engine->probes.empty());
}

TEST(StorageContentAsk, OpensTheAssistantThenPostsTheQuestionOnce)
{
    Page p;
    QStringList received;
    bool assistantWasOpen = false;
    p.f.notifications.addObserver(u"com.orvanel.ui.aiQuery", nullptr, [&](const QVariant& object) {
        received << object.toString();
        // Read at the moment the question arrives. A check after the fact could not tell whether
        // the assistant was opened before the post or after it.
        assistantWasOpen = p.f.shell.isAssistantOpen();
    });
    EXPECT_FALSE(p.f.shell.isAssistantOpen());
    p.page.ask();
    EXPECT_TRUE(p.f.shell.isAssistantOpen());
    // Events run twice before the list is compared, so a deferred post has arrived and a repeated
    // one would show up as a second entry.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(received, QStringList{p.page.question()});
    EXPECT_TRUE(assistantWasOpen);
    // With families measured and "home-other" among them.
    EXPECT_EQ(received.value(0), u"Que contiennent mes autres dossiers, et qu’est-ce qui est vraiment récupérable ?"_s);
}

TEST(StorageContentPresentation, FollowsTheEngineAndTheSample)
{
    Page p;
    QSignalSpy changes(&p.page, &V5StorageContent::presentationChanged);
    // The cache entry already gave the engine its families, but its list of categories is empty,
    // and that keeps the page at the first scan.
    EXPECT_EQ(p.page.layoutKind(), V5StorageContentRules::Layout::firstScan);
    EXPECT_EQ(p.page.freeReadout().value, u"—"_s);
    EXPECT_FALSE(p.page.hasPageContext());
    EXPECT_TRUE(p.page.bands().empty()) << "no sample: no band";

    p.f.results();
    // Only asks for more than zero, because the number of changes depends on how many steps the
    // engine reports during two measurements.
    EXPECT_GT(changes.count(), 0);
    EXPECT_EQ(p.page.presentation().state(), V5StorageState::results);
    EXPECT_EQ(p.page.layoutKind(), V5StorageContentRules::Layout::scene);
    EXPECT_EQ(p.page.headline(), u"2,4 Go récupérables sans risque"_s);

    ASSERT_TRUE(p.f.connect(sample(494 * G, 120 * G)));
    EXPECT_EQ(p.page.pageContext(), u"120 Go libres sur 494 Go"_s);
    EXPECT_EQ(p.page.freeReadout().value, u"120"_s);
    EXPECT_EQ(p.page.freeReadout().label, u"libres sur 494 Go"_s);
    const std::vector<V5StorageBand> bands = p.page.bands();
    // Three families and the rest. Media, docs and home-other add up to 120 + 60 + 30 = 210 Go,
    // the used space is 494 - 120 = 374 Go, and so the unnamed band holds 164 Go.
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands.back().kind, V5StorageBand::Kind::unnamed);
    EXPECT_EQ(bands.back().bytes, 374 * G - 210 * G);

    // The layout follows the shell at once, with no new measurement and no event processing in
    // between.
    p.f.shell.setExpertMode(true);
    EXPECT_EQ(p.page.layout(), u"explorer"_s);
    p.f.shell.setExpertMode(false);
}

TEST(StorageContentPresentation, ScanningDisablesBothRescanButtonsWithItsBadge)
{
    Page p;
    p.f.results();
    p.f.engine->scanAll();  // every category at once, held by the stepped measure
    // The held measurements cannot finish before openAll() below, so the scanning state is steady
    // and these checks need no wait.
    EXPECT_EQ(p.page.stateName(), u"scanning"_s);
    EXPECT_EQ(p.page.rescanTitle(), u"Relevé en cours…"_s);
    EXPECT_FALSE(p.page.rescanEnabled());
    EXPECT_EQ(p.page.badgeText(), u"relevé en cours"_s);
    p.f.measure->openAll();
    EXPECT_TRUE(runUntil([&] { return !p.f.engine->isScanning(); }));
    EXPECT_TRUE(p.page.rescanEnabled());
}

TEST(StorageContentPresentation, MissingAccessShowsTheBlindSpotAndItsButtonOpensNothing)
{
    Page p;
    p.f.results();
    // Set after the results on purpose: replacing the test must be enough to turn the state from
    // results to partial, without a new scan.
    p.page.setAccessTest([] { return false; });
    EXPECT_EQ(p.page.stateName(), u"partial"_s);
    EXPECT_TRUE(p.page.hasBlindSpot());
    EXPECT_EQ(p.page.blindSpotTitle(), u"Le relevé ne couvre pas tout le disque"_s);
    QStringList opened;
    p.page.setPaneOpener([&opened](const QString& address) {
        opened << address;
        // Claims success, so a false result further down can only come from the availability
        // check. The empty list confirms that the opener was not even called.
        return true;
    });
    // No desktop here has such a pane: the button is not offered and nothing starts.
    EXPECT_FALSE(p.page.canOpenFullDiskAccess());
    EXPECT_FALSE(p.page.openFullDiskAccessSettings()) << "this desktop has no such pane";
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(p.page.hasBlindSpot());
    EXPECT_EQ(p.page.recoverableReadout().label, u"récupérables au moins"_s);

    // Where a desktop has one, the button opens it.
    p.page.setPaneAvailability([](const QString&) { return true; });
    EXPECT_TRUE(p.page.canOpenFullDiskAccess());
    EXPECT_TRUE(p.page.openFullDiskAccessSettings());
    EXPECT_EQ(opened.size(), 1);
}

TEST(StorageContentPresentation, ExplorerChoiceWaitsForConfirmation)
{
    Page p;
    QSignalSpy changes(&p.page, &V5StorageContent::interfaceChanged);
    // The choice is kept as pending with both items and announced by a single signal. Its id has
    // the form that the rules' test checks: the count, a bar and the first path.
    p.page.storeBrowseTrash({item("/h/a", 1), item("/h/b", 2)});
    ASSERT_TRUE(p.page.pendingBrowseTrash());
    EXPECT_EQ(p.page.pendingBrowseTrash()->id(), u"2|/h/a"_s);
    EXPECT_TRUE(p.page.hasPendingBrowseTrash());
    EXPECT_EQ(changes.count(), 1);
}

// ---- The view ---------------------------------------------------------------------------------------------------

QString hostUrl()
{
    // The source directory is a macro holding a string literal, joined to the rest at compile
    // time. The path is therefore absolute, and the test does not depend on the working directory.
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Storage/Views/StorageContentHost.qml");
}

// Shows the page through a QML host over the fixture. Set up the data before open() when the first
// frame should already have it, check the window afterwards, and call settle() after each change
// before reading texts or positions.
struct View {
    Fixture f;
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    void open(bool isDark)
    {
        host = qml.create(hostUrl(), {{"storage", QVariant::fromValue<QObject*>(f.engine.get())},
                                      {"connection", QVariant::fromValue<QObject*>(&f.client)},
                                      {"shell", QVariant::fromValue<QObject*>(&f.shell)},
                                      {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        // Creation can fail, for instance on a QML error. The window then stays null and the
        // caller reports the errors; going on would dereference it in page() and settle().
        if (!window) return;
        // The scene creates the page object itself, so clock and notification centre can only be
        // handed over now, after the showing has begun.
        page()->setClock(f.clock);
        page()->setNotifications(&f.notifications);
        settle();
    }
    // The scene goes before the engine, connection and shell it points to. The order of the
    // members has the same effect, so keep the host declared after the fixture and the QML
    // harness.
    ~View() { host.reset(); }
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        // The picture is thrown away. Grabbing makes the window lay out and render, so positions
        // used for clicks and the visibility of texts are up to date.
        window->grabWindow();
    }
    V5StorageContent* page() const
    {
        // The page is not an item of the scene: it is read from the "page" property of the item
        // named "storagePage".
        return V5ControlTest::item(window, u"storagePage"_s)->property("page").value<V5StorageContent*>();
    }
    bool shows(const QString& text) const
    {
        QQuickItem* found = textItem(window->contentItem(), text);
        // In Qt Quick isVisible() also takes the parents into account, so a text inside a hidden
        // group counts as not shown. Being scrolled out of view or covered does not change the
        // answer.
        return found && found->isVisible();
    }
    void shoot(const QString& name)
    {
        const QByteArray dir = qgetenv("ORVANEL_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QmlHarness::writePng(grab(window),
                             std::filesystem::path(dir.toStdString()) /
                                 (name.toStdString() + "@" + std::to_string(int(window->devicePixelRatio())) + ".png"));
    }
};

enum class Form { firstScan, results, partialAccess, partialUnreadable, critical, explorer };

struct RenderCase {
    const char* name;
    Form form;
    std::vector<QString> texts;
    // A text listed here may be absent from the scene or present but invisible; both pass.
    std::vector<QString> hidden;
    QString context;  // "" for none
};

// The amounts follow from the fixture: 494 and 120 Go for most rows, 450 and 18 Go for the
// critical one, where 18 / 450 gives the 4 % of its headline. "Relevé il y a 10 min" is the cached
// scan date, 600 seconds before the clock.
const RenderCase kRenderCases[] = {
    {"firstScan",
     Form::firstScan,
     {u"Le stockage n’a pas encore été relevé"_s, u"Relever le stockage"_s,
      u"Orvanel parcourt les fichiers, les caches et les doublons localement. Rien n’est supprimé sans votre accord."_s},
     {},
     u"120 Go libres sur 494 Go"_s},
    {"results",
     Form::results,
     {u"2,4 Go récupérables sans risque"_s, u"Espace de l’ordinateur"_s, u"Relever à nouveau"_s, u"libres sur 494 Go"_s,
      u"récupérables"_s, u"nommés par Orvanel"_s, u"DE QUOI L'OCCUPÉ EST FAIT"_s},
     {u"Le relevé ne couvre pas tout le disque"_s},
     u"120 Go libres sur 494 Go"_s},
    {"partialAccess",
     Form::partialAccess,
     {u"Le relevé ne couvre pas tout le disque"_s, u"relevé partiel"_s,
      u"Au moins 2,4 Go sont récupérables sans risque"_s},
     // No desktop has a pane for it: no button that would open nothing.
     {u"Ouvrir les Paramètres"_s},
     u"120 Go libres sur 494 Go"_s},
    {"partialUnreadable",
     Form::partialUnreadable,
     {u"Ce qu’Orvanel n’a pas pu lire"_s, u"Téléchargements"_s,
      u"1 famille n’a pas pu être lue — aucun montant "
      u"caché n’est estimé. Relevé il y a 10 min."_s},
     {},
     u"120 Go libres sur 494 Go"_s},
    {"critical",
     Form::critical,
     {u"Il ne reste que 18 Go libres (4\u00A0% du disque)"_s, u"presque plein"_s,
      u"Mon disque est presque plein. Qu’est-ce que je peux libérer sans rien perdre ?"_s},
     {},
     u"18 Go libres sur 450 Go"_s},
    {"explorer",
     Form::explorer,
     {u"2,4 Go récupérables sans risque"_s, u"Relever à nouveau"_s},
     {u"nommés par Orvanel"_s},
     u"120 Go libres sur 494 Go"_s},
};

class StorageContentRender : public testing::TestWithParam<std::tuple<RenderCase, bool>> {};

TEST_P(StorageContentRender, EachLayoutDrawsWithoutWarning)
{
    const auto& [c, isDark] = GetParam();
    View v;
    const bool critical = c.form == Form::critical;
    // The sample and the measurements are in place before the window opens, so the page starts in
    // the state under test instead of passing through the first-scan layout.
    ASSERT_TRUE(v.f.connect(critical ? sample(450 * G, 18 * G) : sample(494 * G, 120 * G)));
    if (c.form != Form::firstScan) v.f.results();
    if (c.form == Form::partialUnreadable) v.f.measured(K::downloads, u"Permission non accordée"_s);
    if (c.form == Form::explorer) v.f.shell.setExpertMode(true);
    v.open(isDark);
    ASSERT_TRUE(v.window) << v.qml.errors().toStdString();
    // The access test belongs to the page, which does not exist before open(). That is why this
    // form is prepared here and not with the others above, and why the scene has to settle once
    // more.
    if (c.form == Form::partialAccess) v.page()->setAccessTest([] { return false; });
    v.settle();

    for (const QString& text : c.texts) EXPECT_TRUE(v.shows(text)) << text.toStdString();
    for (const QString& text : c.hidden) EXPECT_FALSE(v.shows(text)) << text.toStdString();
    EXPECT_EQ(v.host->property("pageContext").toString(), c.context);
    // The page was never told to appear by the test, so one recorded fast scan proves that the
    // scene itself did it, and did it once in spite of the repeated settling.
    EXPECT_EQ(v.f.engine->fast.size(), 1u) << "the showing started its measurements";
    EXPECT_FALSE(v.qml.render(v.window).isNull());
    v.shoot(QString::fromLatin1(c.name) + (isDark ? u"-dark"_s : u"-light"_s));
    // Checked after the rendering, so that warnings raised by any earlier step, from creation to
    // the last frame, are included.
    expectNoWarnings(v.qml);
    v.f.shell.setExpertMode(false);
}

// Crosses the six rows with light and dark, which makes twelve tests with names such as
// "resultsDark".
INSTANTIATE_TEST_SUITE_P(Layouts, StorageContentRender,
                         testing::Combine(testing::ValuesIn(kRenderCases), testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Dark" : "Light");
                         });

TEST(StorageContentView, NoSampleShowsADashAndNoContextAndTheRuleGetsNoBand)
{
    View v;
    v.f.results();
    v.open(false);
    ASSERT_TRUE(v.window) << v.qml.errors().toStdString();
    // The property must have no value at all, which an empty string would not satisfy. The render
    // cases above read it as text and could not see that difference.
    EXPECT_FALSE(v.host->property("pageContext").isValid());
    EXPECT_TRUE(v.shows(u"—"_s));
    QObject* rule = find(v.window, u"rule"_s);
    ASSERT_TRUE(rule);
    // With a total of 0 and no bands, the rule has nothing to scale against, although results were
    // measured and the cache holds families.
    EXPECT_EQ(rule->property("total").toDouble(), 0);
    EXPECT_TRUE(V5StorageRuleLooks::bandsOf(rule->property("bands")).empty());
    expectNoWarnings(v.qml);
}

TEST(StorageContentView, TheAskRowAndTheFirstScanButtonReachThePage)
{
    View v;
    QStringList received;
    v.f.notifications.addObserver(u"com.orvanel.ui.aiQuery", nullptr,
                                  [&](const QVariant& object) { received << object.toString(); });
    // Opened without results(), so the page starts in the first-scan layout and the button looked
    // up below exists.
    v.open(false);
    ASSERT_TRUE(v.window) << v.qml.errors().toStdString();
    QQuickItem* first = textItem(v.window->contentItem(), u"Relever le stockage"_s);
    ASSERT_TRUE(first);
    // The click goes to the centre of the label, in window coordinates, and reaches the button as
    // a real one would.
    QTest::mouseClick(v.window, Qt::LeftButton, {}, centreOf(first));
    v.settle();
    EXPECT_TRUE(v.f.engine->isScanning()) << "the first-scan action measures everything";
    // Opens every held measurement with the same one-item outcome, so the whole scan can finish
    // and the page leaves the first-scan layout.
    v.f.measure->openAll(StorageScanResult{1'000'000, {item("/h/x", 1'000'000)}});
    ASSERT_TRUE(runUntil([&] { return !v.f.engine->isScanning(); }));
    v.settle();
    // Looked up only now, because the finished scan has changed the layout and the positions in
    // it.
    QQuickItem* ask = V5ControlTest::item(v.window, u"askRow"_s);
    ASSERT_TRUE(ask);
    QTest::mouseClick(v.window, Qt::LeftButton, {}, centreOf(ask));
    v.settle();
    EXPECT_TRUE(v.f.shell.isAssistantOpen());
    EXPECT_EQ(received.size(), 1);
    expectNoWarnings(v.qml);
}

}  // namespace

// ---- The cards --------------------------------------------------------------------------------------------------

namespace cards_test {

// The row is found by its id and the button is then searched inside that row, since the object
// name "rowButton" is the same in each. The result is null when the row is missing, which the
// callers assert on.
QQuickItem* rowButton(QQuickWindow* window, const QString& id)
{
    QQuickItem* row = V5ControlTest::item(window, u"row:"_s + id);
    return row ? V5ControlTest::item(row, u"rowButton"_s) : nullptr;
}

TEST(StorageCardsView, ReviewOpensItsSheetEmptyingAsksAndMeasureStartsOneMeasurement)
{
    View v;
    v.f.results();
    // The Trash has to be measured with something in it for its emptying to be offered.
    v.f.measured(K::trash, StorageScanResult{900, {item("/h/.local/share/Trash/files/x", 900)}});
    v.open(false);
    ASSERT_TRUE(v.window) << v.qml.errors().toStdString();

    QQuickItem* review = rowButton(v.window, u"appCaches"_s);
    ASSERT_TRUE(review);
    EXPECT_EQ(v.qml.evaluate(review, u"Accessible.name"_s).toString(), u"Passer en revue : Caches applicatifs"_s);
    QTest::mouseClick(v.window, Qt::LeftButton, {}, centreOf(review));
    v.settle();
    EXPECT_EQ(v.page()->openedCategory(), K::appCaches);
    ASSERT_TRUE(v.page()->reviewSheet());
    // Closes the sheet again, so that it does not lie over the buttons clicked next.
    v.page()->setOpenedCategory(std::nullopt);
    v.settle();

    QQuickItem* empty = V5ControlTest::item(v.window, u"emptyTrashButton"_s);
    ASSERT_TRUE(empty);
    QTest::mouseClick(v.window, Qt::LeftButton, {}, centreOf(empty));
    v.settle();
    // The click only asks: the page is now waiting for an answer, and cancelling below ends that
    // without emptying anything.
    EXPECT_TRUE(v.page()->confirmingTrash());
    v.page()->cancelTrash();
    v.settle();

    // "Mesurer": one measurement of its kind, no sheet, the button off until the result.
    QQuickItem* measure = rowButton(v.window, u"oldFiles"_s);
    ASSERT_TRUE(measure);
    EXPECT_EQ(measure->property("text").toString(), u"Mesurer"_s);
    // Taken just before the click, so the checks count the increase and do not depend on what the
    // start-up has already measured.
    const int before = v.f.measure->started(K::oldFiles);
    QTest::mouseClick(v.window, Qt::LeftButton, {}, centreOf(measure));
    v.settle();
    // Waits because the measurement may start after the click has returned. It then stays held by
    // the stepped measure, which gives the time to look at the disabled button.
    EXPECT_TRUE(runUntil([&] { return v.f.measure->started(K::oldFiles) == before + 1; }));
    EXPECT_FALSE(v.page()->openedCategory());
    // The button is looked up again after each change of state, as the row may have been rebuilt
    // and the old pointer would no longer be valid.
    measure = rowButton(v.window, u"oldFiles"_s);
    ASSERT_TRUE(measure);
    EXPECT_FALSE(measure->isEnabled());
    QTest::mouseClick(v.window, Qt::LeftButton, {}, centreOf(measure));  // off: nothing more
    v.f.measure->release(K::oldFiles, StorageScanResult{5'000'000, {item("/h/old.tar", 5'000'000)}});
    ASSERT_TRUE(runUntil([&] { return v.f.engine->category(K::oldFiles).state.value() == ScanState::Case::done; }));
    v.settle();
    // Compared once the measurement has ended, so a second one queued by the click on the disabled
    // button would have been counted too.
    EXPECT_EQ(v.f.measure->started(K::oldFiles), before + 1);
    measure = rowButton(v.window, u"oldFiles"_s);
    ASSERT_TRUE(measure);
    EXPECT_TRUE(measure->isEnabled());
    EXPECT_EQ(measure->property("text").toString(), u"Passer en revue"_s);
    expectNoWarnings(v.qml);
}

enum class CardsForm { results, clean, partial, duplicatesSearched };

class StorageCardsRender : public testing::TestWithParam<std::tuple<CardsForm, int, bool>> {};  // width, dark

TEST_P(StorageCardsRender, CardAreaDrawsWithoutWarning)
{
    const auto [form, width, isDark] = GetParam();
    View v;
    ASSERT_TRUE(v.f.connect(sample(494 * G, 120 * G)));
    switch (form) {
    case CardsForm::results: v.f.results(); break;
    case CardsForm::clean:
        // Every category the engine holds exists: the decision kinds are measured empty for nothing to wait.
        for (K kind : {K::appCaches, K::largeFiles, K::downloads, K::oldFiles, K::iosBackups, K::mailAttachments})
            v.f.measured(kind, StorageScanResult{0, {}});
        break;
    case CardsForm::partial:
        v.f.results();
        v.f.measured(K::mailAttachments, u"Permission non accordée"_s);
        break;
    case CardsForm::duplicatesSearched:
        v.f.results();
        // Asked for without a completion and never released, so the search is still running when
        // the texts are checked. The fixture's destructor lets it end.
        v.f.engine->scan(K::duplicates);  // held by the stepped measure
        break;
    }
    v.open(isDark);
    ASSERT_TRUE(v.window) << v.qml.errors().toStdString();
    // The height stays the same and only the width varies, to draw the card area narrow and wide.
    // The scene must settle again before the texts are read in the new layout.
    v.window->resize(width, 1400);
    v.settle();
    EXPECT_TRUE(v.shows(u"Récupérer sans risque"_s));
    EXPECT_TRUE(v.shows(u"Doublons"_s));
    switch (form) {
    case CardsForm::results: EXPECT_TRUE(v.shows(u"Vos décisions"_s)); break;
    case CardsForm::clean:
        EXPECT_EQ(v.page()->stateName(), u"clean"_s);
        EXPECT_TRUE(v.shows(u"Rien de recréable n’a été relevé."_s));
        EXPECT_TRUE(v.shows(u"Aucune décision en attente"_s));
        break;
    // The reason given by the failed measurement is part of the row's text, so the user sees why
    // and not only that it failed.
    case CardsForm::partial: EXPECT_TRUE(v.shows(u"Non lisible — Permission non accordée"_s)); break;
    case CardsForm::duplicatesSearched:
        EXPECT_TRUE(v.shows(u"Recherche en cours"_s));
        EXPECT_TRUE(v.shows(u"Comparaison des fichiers du dossier personnel"_s));
        break;
    }
    EXPECT_FALSE(v.qml.render(v.window).isNull());
    // The form goes into the name as its number, for example "cards-0-760-dark". Changing the
    // order of CardsForm would therefore rename the pictures.
    v.shoot(u"cards-"_s + QString::number(int(form)) + u"-"_s + QString::number(width) +
            (isDark ? u"-dark"_s : u"-light"_s));
    expectNoWarnings(v.qml);
}

// Four forms, two widths and two themes make sixteen tests. No name generator is given, so
// GoogleTest numbers them.
INSTANTIATE_TEST_SUITE_P(Forms, StorageCardsRender,
                         testing::Combine(testing::Values(CardsForm::results, CardsForm::clean, CardsForm::partial,
                                                          CardsForm::duplicatesSearched),
                                          testing::Values(760, 1400), testing::Bool()));

// Unlike the tests above, this one measures real files with the user's own setup instead of a
// scripted outcome, then follows the result through the page to the review sheet.
TEST(StorageCardsHome, TwoIdenticalFilesAreOneGroupToCompare)
{
    // Created before StorageEngineSetup::forUser(), so that the user's home is already the
    // temporary one when the setup is made.
    TempHome home;
    const std::string content(64 * 1024, 'd');
    const std::filesystem::path first = home.write("home/Documents/rapport.pdf", content);
    const std::filesystem::path second = home.write("home/Documents/Copie/rapport.pdf", content);
    StorageEngineSetup setup = StorageEngineSetup::forUser();
    // Declared before the page, and so destroyed after it, because the page is given a pointer to
    // it.
    StorageScanEngine engine("storage-v1", std::move(setup));
    bool done = false;
    engine.scan(K::duplicates, [&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    V5StorageContent page;
    page.setEngine(&engine);
    // Answers yes for any path, so the rows do not depend on the permissions of the temporary
    // directory.
    page.setWritableProbe([](const std::string&) { return true; });
    EXPECT_EQ(V5StorageCards::duplicatesHeadline(page.presentation()), u"1 groupe à comparer"_s);
    page.pressDuplicates();
    ASSERT_TRUE(page.reviewSheet());
    V5StorageReviewSheet& sheet = *page.reviewSheet();
    ASSERT_EQ(sheet.rowCount(), 2);
    const QModelIndex kept = sheet.index(0);
    const QModelIndex offered = sheet.index(1);
    // One file of the group is marked as kept and comes first. The other is offered but not
    // ticked, so nothing is chosen until the user does it: the count of chosen items starts at 0.
    EXPECT_TRUE(sheet.data(kept, V5StorageReviewSheet::IsKeptRole).toBool());
    EXPECT_FALSE(sheet.data(offered, V5StorageReviewSheet::IsKeptRole).toBool());
    EXPECT_FALSE(sheet.data(offered, V5StorageReviewSheet::IsTickedRole).toBool());
    EXPECT_EQ(sheet.review().chosenCount(), 0);
    // Which of the two copies is kept is left open. Only the presence of both paths is required,
    // so the test does not depend on the order in which the files were found.
    const QStringList paths{sheet.data(kept, V5StorageReviewSheet::PathRole).toString(),
                            sheet.data(offered, V5StorageReviewSheet::PathRole).toString()};
    EXPECT_TRUE(paths.contains(QString::fromStdString(first.native())));
    EXPECT_TRUE(paths.contains(QString::fromStdString(second.native())));
}

}  // namespace cards_test
