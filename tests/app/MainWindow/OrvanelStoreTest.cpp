// The central store over recording doubles of the page models, the real storage engine (a stepped measure and a
// cache entry written as an earlier run would have) and the real process model on a throw-away home.

#include "MainWindow/OrvanelStore.h"

#include "Defaults/Defaults.h"
#include "FakeCommandRunner.h"
#include "FakeSecurityScanProbes.h"
#include "ManualClock.h"
#include "OrvanelLog.h"
#include "SteppedCategoryMeasure.h"
#include "Storage/StorageBackgroundTasks.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {
// The instant at which the manual clocks start. The cache entry below is stamped 1699992800, which
// is 7200 s earlier, and a log line expected further down repeats that age: the three change
// together.
constexpr double kNowUnix = 1'700'000'000;

using CallLog = std::vector<std::string>;

// Reports whatever state the test puts in its fields and notes each scan asked for. A scan changes
// neither field, so the state stays as the test set it.
class RecordingSecurity final : public SecurityLumenoViewModel {
public:
    // The base is initialised first and receives a copy of the pointer; only then is the parameter
    // moved into runner. Moving it in the first place would leave runner empty.
    RecordingSecurity(CallLog& log, std::shared_ptr<const SecurityCommandRunning> given)
        : SecurityLumenoViewModel(given), runner(std::move(given)), m_log(log)
    {}
    bool loaded() const override { return isLoaded; }
    bool isLoading() const override { return isRunning; }
    void scan() override { m_log.push_back("security.scan"); }

    bool isLoaded = false;
    bool isRunning = false;
    // Kept so that a test can look at which kind of runner the store handed over.
    std::shared_ptr<const SecurityCommandRunning> runner;

private:
    // All doubles write to the fixture's one log, which is what makes the order of calls across
    // different models visible.
    CallLog& m_log;
};

class RecordingStartup final : public StartupViewModel {
public:
    explicit RecordingStartup(CallLog& log) : m_log(log) {}
    void loadIfNeeded() override { m_log.push_back("startup.loadIfNeeded"); }

private:
    CallLog& m_log;
};

class RecordingApplications final : public ApplicationsViewModel {
public:
    // No cache, no folders, no agent: only the calls are watched.
    explicit RecordingApplications(CallLog& log) : ApplicationsViewModel(ApplicationsViewModel::Setup{}), m_log(log) {}
    void loadIfNeeded(AgentConnection* connection) override
    {
        m_log.push_back("applications.loadIfNeeded");
        // Null is recorded like any other pointer, so a test can tell a call without a connection
        // from no call at all.
        connections.push_back(connection);
    }
    std::vector<AgentConnection*> connections;

private:
    CallLog& m_log;
};

class RecordingStatistics final : public StatisticsViewModel {
public:
    RecordingStatistics(CallLog& log, AgentConnection& connection, const Clock& clock)
        : StatisticsViewModel(connection, clock, DomainSources{}), m_log(log)
    {}
    // Decides whether the warm-up asks for load(); it is false unless a test says otherwise.
    bool hasHistory() const override { return holdsHistory; }
    int selectedDays() const override { return days; }
    void load() override { m_log.push_back("statistics.load"); }
    void loadTopProcesses(int daysBack) override
    {
        // The period becomes part of the entry, as in "statistics.loadTopProcesses 7", so the
        // expected lists check the argument too.
        m_log.push_back("statistics.loadTopProcesses " + std::to_string(daysBack));
    }
    // The completion callback is dropped and never called; only the request is noted.
    void loadDomains(std::function<void()>) override { m_log.push_back("statistics.loadDomains"); }

    bool holdsHistory = false;
    int days = 7;

private:
    CallLog& m_log;
};

// Its history load ends when the test says so (at once by default), as the agent's answer would.
class RecordingOverview final : public V5OverviewModel {
public:
    RecordingOverview(CallLog& log, const Clock& clock) : V5OverviewModel(nullptr, clock), m_log(log) {}
    using V5OverviewModel::loadEpisodeIfNeeded;
    using V5OverviewModel::loadHistoryIfNeeded;
    // The using lines above keep the base's other overloads of this name callable, which an
    // override alone would hide.
    void loadHistoryIfNeeded(LoadInstant now, std::function<void()> done) override
    {
        m_log.push_back("overviewV5.loadHistoryIfNeeded");
        // Stored before the callback runs, since the callback may go straight on to the episode
        // load.
        historyNow = now;
        // When held, the callback is kept for the test to call later. Otherwise it runs at once,
        // unless it is empty.
        if (holdHistory)
            heldHistory = std::move(done);
        else if (done)
            done();
    }
    void loadEpisodeIfNeeded(LoadInstant now, std::function<void()> done) override
    {
        m_log.push_back("overviewV5.loadEpisodeIfNeeded");
        episodeNow = now;
        if (done) done();
    }

    bool holdHistory = false;
    std::function<void()> heldHistory;
    // An empty value means the load has not been asked for yet; the same goes for episodeNow.
    std::optional<LoadInstant> historyNow;
    std::optional<LoadInstant> episodeNow;

private:
    CallLog& m_log;
};

// The real engine; the two batches the warm-up starts are noted before they run.
class RecordingStorage final : public StorageScanEngine {
public:
    RecordingStorage(CallLog& log, std::string key, StorageEngineSetup setup)
        : StorageScanEngine(std::move(key), std::move(setup)), m_log(log)
    {}
    void scanFastCategories(Completion then) override
    {
        // Noted before the engine runs, so that the entry keeps its place even if the batch leads
        // to further calls.
        m_log.push_back("storage.scanFastCategories");
        StorageScanEngine::scanFastCategories(std::move(then));
    }
    void silentRefreshIfStale(Completion then) override
    {
        m_log.push_back("storage.silentRefreshIfStale");
        StorageScanEngine::silentRefreshIfStale(std::move(then));
    }

private:
    CallLog& m_log;
};

// The store's entry written by a run two hours ago: the trash measured, the Docker images hidden.
constexpr const char* kStorageEntry = R"({"timestamp":1699992800,"payload":{"categories":[
    {"kind":"trash","sizeBytes":4096,"hidden":false},
    {"kind":"dockerImages","sizeBytes":0,"hidden":true}],
  "lastScanDate":721300000}})";

// Only the socket path is set, to a name in the throw-away runtime folder. The tests here never
// call connect() on these clients.
AgentConnection::Options neverConnected(const TempHome& home, const char* name)
{
    AgentConnection::Options options;
    options.socketPath = home.runtimeDir() / name;
    return options;
}

class OrvanelStoreTest : public testing::Test {
public:
    // The entry is on disk before any store exists, because store() builds it on first use. The
    // path is the one the storage factory opens, and the file name is the engine's key with .json
    // added.
    OrvanelStoreTest() { home.write("home/.cache/com.orvanel.app/storage-v1.json", kStorageEntry); }
    ~OrvanelStoreTest() override
    {
        // The store goes first, so that no model asks for anything more. Measures still held back
        // are then released, as settle() waits for the workers, and this all happens while the
        // members the workers use are alive.
        m_store.reset();
        measure->openAll();
        settle();
    }

    // Lets every worker end and delivers what they and the store posted.
    static void settle()
    {
        // Two rounds are needed: delivering the first results can start further work, whose
        // results then need delivering too. Saves come last, since either round may have queued
        // some.
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
        DiskCache::waitForPendingSaves();
    }

    // Each factory notes its creation before it builds its model, so the log shows the order in
    // which the store calls them. The lambdas capture the fixture, which has to outlive the store.
    OrvanelStoreFactories factories()
    {
        return OrvanelStoreFactories{
            .securityLumeno = [this](std::shared_ptr<const SecurityCommandRunning> runner)
                -> std::unique_ptr<SecurityLumenoViewModel> {
                log.push_back("create securityLumeno");
                // The real model gets fake probes, a sleep that returns at once and no cache, so
                // its scan runs without pauses and starts from nothing. The security pointer stays
                // null in this case.
                if (securityProbes)
                    return std::make_unique<SecurityLumenoViewModel>(
                        std::move(runner), SecurityScanSetup{.probes = securityProbes,
                                                             .clock = &clock,
                                                             .sleep = [](std::chrono::duration<double>) {},
                                                             .cache = DiskCache::Store::disabled()});
                auto model = std::make_unique<RecordingSecurity>(log, std::move(runner));
                // The plain pointer is taken before ownership passes to the store. It is valid
                // only while the store lives, as are the other pointers taken this way.
                security = model.get();
                return model;
            },
            .storage =
                [this](const std::string& key) {
                    // The key chosen by the store is part of the entry, so a renamed cache entry
                    // shows up in the creation test.
                    log.push_back("create storage " + key);
                    auto engine = std::make_unique<RecordingStorage>(
                        log, key,
                        StorageEngineSetup{.measure = measure->measure(),
                                           .cache = DiskCache::Store::open(home.cacheHome() / "com.orvanel.app", clock),
                                           .clock = &clock,
                                           .familyPlaces =
                                               StorageFamilyPlaces::standard((home.root() / "families").string(),
                                                                             (home.root() / "machine").string())});
                    return engine;
                },
            .devCockpit =
                [this] {
                    log.push_back("create devCockpit");
                    return std::make_unique<InertDevCockpitViewModel>();
                },
            .network =
                [this] {
                    log.push_back("create network");
                    // The fake runner records its calls, so a test can prove that the network
                    // model ran no command.
                    return std::make_unique<NetworkViewModel>(NetworkViewModel::Setup{
                        .runner = lsof, .cache = DiskCache::Store::disabled(), .clock = &clock});
                },
            .statistics =
                [this] {
                    log.push_back("create statistics");
                    auto model = std::make_unique<RecordingStatistics>(log, client, clock);
                    statistics = model.get();
                    return model;
                },
            .applications =
                [this] {
                    log.push_back("create applications");
                    auto model = std::make_unique<RecordingApplications>(log);
                    applications = model.get();
                    return model;
                },
            .startup =
                [this] {
                    log.push_back("create startup");
                    return std::make_unique<RecordingStartup>(log);
                },
            .process =
                [this] {
                    log.push_back("create process");
                    // Both readers add to one counter and return an empty result. They hold the
                    // shared pointer by value, so a read that ends late still has a counter to
                    // write to.
                    ProcessViewSources sources{
                        .read = [readings = processReadings] { return ++*readings, ProcessReading{}; },
                        .purge = [](const PidSet&) {},
                        .readGrants = [readings =
                                           processReadings] { return ++*readings, TCCPermissionReader::Result{}; },
                        .processSignals = nullptr};
                    return std::make_unique<ProcessViewModel>(std::move(sources), clock, SystemProcessRule{});
                },
            .overview =
                [this] {
                    log.push_back("create overview");
                    return std::make_unique<OverviewModel>();
                },
            .overviewV5 =
                [this] {
                    log.push_back("create overviewV5");
                    auto model = std::make_unique<RecordingOverview>(log, clock);
                    overviewV5 = model.get();
                    return model;
                },
            .applicationsProbe =
                [this] {
                    log.push_back("create applicationsProbe");
                    return std::make_unique<V5ApplicationsProbe>(V5ApplicationsProbe::Setup::forUser(clock));
                },
            .settings =
                [this] {
                    log.push_back("create settings");
                    return std::make_unique<SettingsViewModel>(SettingsViewModel::Setup{.defaults = &defaults});
                },
        };
    }

    OrvanelStore& store()
    {
        // Built on first use, so a test can set securityProbes beforehand. Later calls return the
        // same store.
        if (!m_store) m_store = std::make_unique<OrvanelStore>(factories(), clock);
        return *m_store;
    }
    // The calls the store made since the models were created.
    CallLog callsAfterCreation() const { return CallLog(log.begin() + 12, log.end()); }

    // Members are initialised in the order written: the client needs the home, the defaults and
    // the clock, so it comes after all three.
    TempHome home;
    ManualClock clock{Date::fromUnix(kNowUnix)};
    Defaults defaults;
    AgentConnection client{defaults, clock, neverConnected(home, "agent.sock")};
    std::shared_ptr<SteppedCategoryMeasure> measure = SteppedCategoryMeasure::create();
    // Atomic because the readers may be run by a worker while the test reads the count.
    std::shared_ptr<std::atomic<int>> processReadings = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<FakeCommandRunner> lsof = std::make_shared<FakeCommandRunner>();
    // The first twelve entries are the creations, which callsAfterCreation() skips. It may be
    // called only once the store exists, and a factory added or removed changes that number.
    CallLog log;
    // When set, the store holds a real security model scanning with these probes instead of a recording double.
    std::shared_ptr<FakeSecurityScanProbes> securityProbes;
    // These four stay null until the store has called the factories, so a test calls store()
    // before it uses them.
    RecordingSecurity* security = nullptr;
    RecordingStatistics* statistics = nullptr;
    RecordingApplications* applications = nullptr;
    RecordingOverview* overviewV5 = nullptr;

private:
    // Declared last and so destroyed before the members its models refer to, although the
    // destructor has already reset it by then.
    std::unique_ptr<OrvanelStore> m_store;
};

TEST_F(OrvanelStoreTest, CreatesTheModelsInOrderFromTheirCachesAndStartsNothing)
{
    store();
    // Matches the whole log, so a missing, extra or reordered creation fails, as does any load
    // begun by a constructor.
    EXPECT_THAT(log,
                ElementsAre("create securityLumeno", "create storage storage-v1", "create devCockpit", "create network",
                            "create statistics", "create applications", "create startup", "create process",
                            "create overview", "create overviewV5", "create applicationsProbe", "create settings"));
    // The store itself supplies the runner, and it has to be the one that runs real commands.
    EXPECT_NE(dynamic_cast<const SystemCommandRunner*>(security->runner.get()), nullptr);

    // The storage engine shows the last run's sizes at once.
    EXPECT_EQ(store().storage().category(StorageCategoryKind::trash).state, ScanState::done());
    EXPECT_EQ(store().storage().category(StorageCategoryKind::trash).sizeBytes, 4096);
    // The entry has this category hidden with a size of 0, and it has to come back as hidden, not
    // as measured and empty.
    EXPECT_EQ(store().storage().category(StorageCategoryKind::dockerImages).state, ScanState::hidden());
    EXPECT_TRUE(store().storage().lastScanDate());

    // Nothing measured, polled or asked, even once the event loop has turned.
    settle();
    // Moves the clock past short intervals, so that anything the store had scheduled by this clock
    // would show itself in the second settle().
    clock.advance(10s);
    settle();
    EXPECT_EQ(measure->startedTotal(), 0);
    EXPECT_FALSE(store().storage().isScanning());
    EXPECT_FALSE(store().process().isPolling());
    EXPECT_EQ(processReadings->load(), 0);
    EXPECT_TRUE(lsof->calls().empty());
    EXPECT_THAT(callsAfterCreation(), IsEmpty());
    EXPECT_FALSE(store().didWarmup());
}

TEST_F(OrvanelStoreTest, WarmupStartsEachLoadInOrderInOnePassAndTheTasksAfterIt)
{
    // Opened before the warm-up, because settle() waits for workers, and a measure still held back
    // would never let them end.
    measure->openAll();
    // The spy is attached before the warm-up, as the signal is emitted during the call itself.
    QSignalSpy warmed(&store(), &OrvanelStore::didWarmupChanged);

    store().startBackgroundWarmup(&client);

    // The pass itself: direct calls only, then the flag.
    EXPECT_THAT(callsAfterCreation(),
                ElementsAre("security.scan", "startup.loadIfNeeded", "applications.loadIfNeeded", "statistics.load",
                            "statistics.loadTopProcesses 7", "statistics.loadDomains"));
    EXPECT_TRUE(store().didWarmup());
    EXPECT_EQ(warmed.count(), 1);
    EXPECT_THAT(applications->connections, ElementsAre(&client));

    // The three tasks, once the main thread is free again.
    const LogCapture console;
    // The tasks are only queued by the warm-up, and the event loop has not turned since. This runs
    // them and whatever they start.
    settle();
    // The log goes on growing, so the six direct calls appear again ahead of the four made by the
    // tasks.
    EXPECT_THAT(callsAfterCreation(),
                ElementsAre("security.scan", "startup.loadIfNeeded", "applications.loadIfNeeded", "statistics.load",
                            "statistics.loadTopProcesses 7", "statistics.loadDomains", "storage.scanFastCategories",
                            "overviewV5.loadHistoryIfNeeded", "overviewV5.loadEpisodeIfNeeded",
                            "storage.silentRefreshIfStale"));
    // The real engine did the work: the two-hour-old entry is refreshed, the fast categories measured.
    EXPECT_GT(measure->startedTotal(), 0);
    // 1700000000 minus 1699992800 is 7200. The clock must not move before the tasks run, or the
    // age in the message changes.
    EXPECT_TRUE(console.contains(LogLevel::info, "", "[Orvanel][Storage] silent refresh — cache age 7200s"));
}

TEST_F(OrvanelStoreTest, WithoutAConnectionEveryStepThatNeedsNoneStillRuns)
{
    measure->openAll();
    store().startBackgroundWarmup(nullptr);
    settle();

    // The statistics calls and both overview loads are missing, as these need the agent; the two
    // storage batches still run.
    EXPECT_THAT(callsAfterCreation(), ElementsAre("security.scan", "startup.loadIfNeeded", "applications.loadIfNeeded",
                                                  "storage.scanFastCategories", "storage.silentRefreshIfStale"));
    // The applications model is asked all the same and receives the null pointer.
    EXPECT_THAT(applications->connections, ElementsAre(nullptr));
    EXPECT_TRUE(store().didWarmup());
}

// One pair of warm-ups: whether the first has a connection, and what the second is given.
struct RepeatCase {
    const char* name;
    bool firstWithConnection;
    enum class Second { same, another, nothing } second;
};
// In the last row the first warm-up had no connection. One that arrives later still changes
// nothing, so the statistics loads skipped the first time are not made up for.
constexpr RepeatCase kRepeatCases[] = {
    {"same_connection", true, RepeatCase::Second::same},
    {"another_connection", true, RepeatCase::Second::another},
    {"no_connection", true, RepeatCase::Second::nothing},
    {"a_connection_after_none", false, RepeatCase::Second::same},
};

class SecondWarmup : public OrvanelStoreTest, public testing::WithParamInterface<RepeatCase> {};

TEST_P(SecondWarmup, DoesNothingAtAll)
{
    measure->openAll();
    AgentConnection other{defaults, clock, neverConnected(home, "other.sock")};
    QSignalSpy warmed(&store(), &OrvanelStore::didWarmupChanged);
    store().startBackgroundWarmup(GetParam().firstWithConnection ? &client : nullptr);
    settle();
    // Both are taken after settle(), when the first warm-up has nothing left to add.
    const CallLog afterFirst = log;
    const std::size_t startedAfterFirst = measure->startedTotal();

    // Turns the case into a pointer: the client of the first warm-up, a different one, or null.
    AgentConnection* const second = GetParam().second == RepeatCase::Second::same      ? &client
                                    : GetParam().second == RepeatCase::Second::another ? &other
                                                                                       : nullptr;
    clock.advance(2h);  // the storage entry and the overview's intervals would all call for new loads
    store().startBackgroundWarmup(second);
    settle();

    // The whole log is compared, creations included, so not even a repeated call to a factory
    // could pass.
    EXPECT_EQ(log, afterFirst);
    EXPECT_EQ(measure->startedTotal(), startedAfterFirst);
    // The flag's signal must not be sent again by the second call.
    EXPECT_EQ(warmed.count(), 1);
    EXPECT_TRUE(store().didWarmup());
}

// The case name becomes the end of the test's name, as in DoesNothingAtAll/same_connection.
// GoogleTest takes only letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(OrvanelStore, SecondWarmup, testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SecurityCase {
    const char* name;
    bool loaded;
    bool isLoading;
    bool scans;
};
// A scan is expected only in the row where both flags are false; either one alone is enough to
// prevent it.
constexpr SecurityCase kSecurityCases[] = {
    {"never_scanned", false, false, true},
    {"scan_running", false, true, false},
    {"scan_finished", true, false, false},
};

class SecurityAtWarmup : public OrvanelStoreTest, public testing::WithParamInterface<SecurityCase> {};

TEST_P(SecurityAtWarmup, StartsAScanOnlyWhenNoneRanOrRuns)
{
    // Creates the models first, since security is null until its factory has run.
    store();
    security->isLoaded = GetParam().loaded;
    security->isRunning = GetParam().isLoading;
    store().startBackgroundWarmup(nullptr);

    // Read without settle(), as the security step belongs to the direct part of the warm-up.
    const CallLog calls = callsAfterCreation();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "security.scan"), GetParam().scans ? 1 : 0);
    // When no scan is due the step leaves no trace, and the startup load moves up to first place.
    EXPECT_EQ(calls.at(0), GetParam().scans ? "security.scan" : "startup.loadIfNeeded");
}

INSTANTIATE_TEST_SUITE_P(OrvanelStore, SecurityAtWarmup, testing::ValuesIn(kSecurityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvanelStoreTest, WarmupStartsExactlyOneScanOfTheSecurityModel)
{
    // Set before the first store(), because the factory reads it when it picks the real model or
    // the double.
    securityProbes = std::make_shared<FakeSecurityScanProbes>();
    SecurityLumenoViewModel& security = store().securityLumeno();
    EXPECT_FALSE(security.isLoading());
    store().startBackgroundWarmup(nullptr);
    // True as soon as the warm-up returns, so a page opened right after it finds the scan already
    // running.
    EXPECT_TRUE(security.isLoading());
    security.loadIfNeeded();  // as a security page coming into view would

    // Attached once the scan is running, so the change it waits for is the end. The 20 s are an
    // upper limit; wait() returns at the signal.
    QSignalSpy ended(&security, &SecurityLumenoViewModel::isLoadingChanged);
    ASSERT_TRUE(ended.wait(20'000));
    EXPECT_TRUE(security.loaded());
    // Each probe appears once. A second scan, from loadIfNeeded() for example, would repeat the
    // names.
    EXPECT_EQ(securityProbes->calls(),
              (std::vector<std::string>{"protections", "privacy", "integrity", "downloads", "vectors", "ports"}));
}

TEST_F(OrvanelStoreTest, StatisticsHoldingHistoryAskOnlyTopProcessesOverThePeriodChosenByThenAndDomains)
{
    store();
    // Changed after the store was made, so the answers have to be read during the warm-up and not
    // kept from creation.
    statistics->holdsHistory = true;
    statistics->days = 30;  // chosen after the store was made
    store().startBackgroundWarmup(&client);

    // "statistics.load" is absent because history is already held, and the period is 30 instead of
    // the default 7. The queued tasks have not run yet, so nothing of theirs is listed.
    EXPECT_THAT(callsAfterCreation(), ElementsAre("security.scan", "startup.loadIfNeeded", "applications.loadIfNeeded",
                                                  "statistics.loadTopProcesses 30", "statistics.loadDomains"));
}

TEST_F(OrvanelStoreTest, BothOverviewLoadsReceiveOneInstantTakenWhenTheirTaskRuns)
{
    measure->openAll();
    store();
    // Keeps the history load open, so that time can pass between it and the episode load.
    overviewV5->holdHistory = true;
    store().startBackgroundWarmup(&client);

    clock.advance(3s);  // the task runs after the warm-up's pass, at this instant
    // Three seconds after the start, at 1700000003. Had the store taken the instant during
    // startBackgroundWarmup(), it would be 1700000000 and the comparison would fail.
    const Date taskWall = clock.wallNow();
    const auto taskSteady = clock.steadyNow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(overviewV5->historyNow);
    EXPECT_EQ(overviewV5->historyNow->wall, taskWall);
    EXPECT_EQ(overviewV5->historyNow->steady, taskSteady);
    EXPECT_FALSE(overviewV5->episodeNow);  // waits for the history load

    clock.advance(45s);  // the agent answers the history late
    ASSERT_TRUE(overviewV5->heldHistory);
    // Stands for the agent's answer: running the kept callback is what lets the episode load
    // begin.
    overviewV5->heldHistory();
    ASSERT_TRUE(overviewV5->episodeNow);
    // Still 1700000003, although the clock now says 1700000048. Reading the clock again for the
    // second load would give that later value.
    EXPECT_EQ(overviewV5->episodeNow->wall, taskWall);
    EXPECT_EQ(overviewV5->episodeNow->steady, taskSteady);
}

// Calls the application's factories one by one, without a store, and looks at the models as they
// are before anything is asked of them.
TEST(OrvanelStoreFactories, ForTheApplicationMakeTheLandedModelsAndInertStandIns)
{
    TempHome home;
    ManualClock clock{Date::fromUnix(kNowUnix)};
    Defaults defaults;
    AgentConnection client{defaults, clock, neverConnected(home, "agent.sock")};
    const OrvanelStoreFactories factories = OrvanelStoreFactories::forApplication(
        client, clock, SettingsViewModel::Setup::forApplication(defaults, nullptr));

    // The runner is handed in as the store would do it; building the model must not start a scan.
    const auto security = factories.securityLumeno(std::make_shared<const SystemCommandRunner>());
    EXPECT_FALSE(security->loaded());
    EXPECT_FALSE(security->isLoading());
    const auto startup = factories.startup();  // the real model, empty until asked to load
    EXPECT_TRUE(startup->entries().empty());
    EXPECT_FALSE(startup->loaded());
    EXPECT_FALSE(startup->isLoading());
    // The one inventory model, dating its entries by the application's clock.
    const auto applications = factories.applications();
    // Compares addresses: the model has to hold this very clock, not another one that shows the
    // same time.
    EXPECT_EQ(&applications->clock(), &clock);
    EXPECT_FALSE(applications->isLoading());
    // The statistics model dates its periods by the application's clock.
    EXPECT_EQ(&factories.statistics()->clock(), &clock);
    // The real cockpit model: without a cache entry every section stays idle, as nothing is started before the page
    // is shown.
    const auto cockpit = factories.devCockpit();
    // A null cast means that the cockpit is not the inert class that the fixture above uses.
    EXPECT_EQ(dynamic_cast<InertDevCockpitViewModel*>(cockpit.get()), nullptr);
    for (const SectionState& state :
         {cockpit->portsState(), cockpit->servicesState(), cockpit->dockerState(), cockpit->gitState()})
        EXPECT_EQ(state, SectionState::idle());
}
}  // namespace
