// The warm-up end to end: the real agent program on a throw-away home, the agent client live against it, and the
// store's real storage engine, statistics model and second-generation overview model.

#include "MainWindow/OrvanelStore.h"

#include "Clock.h"
#include "Commands/ProcessCommandRunner.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "Storage/StorageBackgroundTasks.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {
// Ties the agent process to a scope. The child inherits the environment as it is when start()
// runs, so the TempHome has to be made before this object.
class RunningAgent {
public:
    RunningAgent()
    {
        m_process.setProgram(QString::fromUtf8(ORVANEL_BIN_DIR "/OrvanelAgent"));
        // The agent's error output goes straight to that of the test, where it helps to explain a
        // failed start.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        // A started process may not be listening yet, so the socket file is awaited as well. If
        // the process does not start within 5 s, the second wait of up to 10 s is skipped.
        started = m_process.waitForStarted(5000) &&
                  QTest::qWaitFor([] { return fs::exists(AgentEndpoint::socketPath()); }, 10000);
    }
    ~RunningAgent()
    {
        // Nothing to stop when the agent never started or has already ended.
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        // Gives the agent up to 10 s to end by itself; QProcess kills a child that is still
        // running when it is destroyed.
        m_process.waitForFinished(10000);
    }
    // A constructor cannot return a failure, so the test has to assert this before it uses the
    // agent.
    bool started = false;

private:
    QProcess m_process;
};

AgentConnection::Options fastOptions()
{
    AgentConnection::Options options;
    options.socketPath = AgentEndpoint::socketPath();
    // Short times keep the test quick. The live poll timeout of 600 ms spans three poll intervals
    // of 200 ms.
    options.pollInterval = 200ms;
    options.livePollTimeout = 600ms;
    options.longRequestTimeout = 3000ms;
    return options;
}

// This user's category scanners, with the folders outside the home folder moved into the throw-away root and no
// container tool, so that nothing of this machine is measured.
StorageEngineSetup setupUnder(const TempHome& home)
{
    StorageScanPlaces places = StorageScanPlaces::forUser();
    // The folder comes with an age of 240 hours, ten days.
    places.temporaryFolders = {{home.root() / "tmp", std::chrono::hours(240)}};
    places.systemLogFolder = home.root() / "var/log";
    places.containerTools.clear();
    // Made after the places have been changed, since they are moved in here. The measure below
    // captures the shared pointer by value, which keeps the scanners alive as long as the measure
    // is.
    const auto scanners =
        std::make_shared<const StorageCategoryScanners>(std::move(places), systemClock(), systemCommandRunner());
    return StorageEngineSetup{
        .measure = std::make_shared<const StorageCategoryMeasure>(
            [scanners](StorageCategoryKind kind) -> StorageMeasureOutcome { return scanners->performScan(kind); }),
        .cache = DiskCache::Store::open(home.cacheHome() / "com.orvanel.app"),
        .clock = &systemClock(),
        .familyPlaces =
            StorageFamilyPlaces::standard((home.root() / "families").string(), (home.root() / "machine").string()),
    };
}
}  // namespace

TEST(OrvanelStoreWithTheAgent, WarmupMeasuresTheStorageAndAsksTheLiveAgent)
{
    TempHome home;
    // 262144 bytes for the caches and 65536 for the downloads, the lower bounds expected after the
    // scan.
    home.write("home/.cache/com.example.editor/index.bin", std::string(256 * 1024, 'x'));
    home.write("home/Downloads/report.pdf", std::string(64 * 1024, 'y'));
    Defaults defaults;
    RunningAgent agent;
    ASSERT_TRUE(agent.started);
    AgentConnection client{defaults, systemClock(), fastOptions()};
    client.connect();
    // Being connected is not enough: the first metrics must have arrived too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.isConnected() && client.metrics(); }, 10000));

    // Starts from the application's own factories and replaces two, so that the storage and the
    // statistics domains read the throw-away home.
    OrvanelStoreFactories factories = OrvanelStoreFactories::forApplication(
        client, systemClock(), SettingsViewModel::Setup::forApplication(defaults, nullptr));
    // Both replacements capture locals by reference. These are declared before the store and so
    // outlive it.
    factories.storage = [&home](const std::string& key) {
        return std::make_unique<StorageScanEngine>(key, setupUnder(home));
    };
    factories.statistics = [&] {
        StatisticsViewModel::DomainSources sources{
            .reportFolders = {home.home() / "Library/Logs/DiagnosticReports"}, .readVolume = [] {
                // An invented volume whose total is looked for below.
                return std::optional(
                    HostFacts::VolumeSpace{.totalBytes = 500'000'000'000, .availableBytes = 200'000'000'000});
            }};
        return std::make_unique<StatisticsViewModel>(client, systemClock(), std::move(sources));
    };
    OrvanelStore store(std::move(factories), systemClock());
    const StatisticsViewModel& statistics = store.statistics();
    // The home is new and holds no storage entry, so a date seen later can only come from the
    // warm-up.
    ASSERT_FALSE(store.storage().lastScanDate());

    store.startBackgroundWarmup(&client);

    const StorageScanEngine& storage = store.storage();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The date alone would not do: both categories checked below must also have reached
            // the done state.
            return storage.lastScanDate() &&
                   storage.category(StorageCategoryKind::appCaches).state == ScanState::done() &&
                   storage.category(StorageCategoryKind::downloads).state == ScanState::done();
        },
        20000));
    // A lower bound and not an exact size, since other files may be counted in the same category.
    EXPECT_GE(storage.category(StorageCategoryKind::appCaches).sizeBytes.value_or(0), 256 * 1024);
    EXPECT_GE(storage.category(StorageCategoryKind::downloads).sizeBytes.value_or(0), 64 * 1024);

    // The statistics model asked the live agent for its days (a fresh agent holds today's) and read its domains.
    ASSERT_TRUE(QTest::qWaitFor([&] { return statistics.hasHistory() && !statistics.isLoading(); }, 10000));
    EXPECT_FALSE(statistics.currentMonth().empty());
    // Only the invented volume has this total, so the domains were read through the replaced
    // source.
    ASSERT_TRUE(QTest::qWaitFor([&] { return statistics.diskTotalBytes() == 500'000'000'000; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return store.overviewV5().didLoadHistory() && store.overviewV5().didLoadEpisode(); }, 10000));
    EXPECT_FALSE(store.overviewV5().cpuHistory().empty());

    // The security audit ran on this machine, all seven steps.
    const SecurityLumenoViewModel& security = store.securityLumeno();
    // This is given a full minute because the audit works on the real machine, whose speed the
    // test does not control.
    ASSERT_TRUE(QTest::qWaitFor([&] { return security.loaded() && !security.isLoading(); }, 60000));
    EXPECT_EQ(security.doneSteps().size(), 7u);
    EXPECT_FALSE(security.wasInterrupted());

    // The order matters: a task that is still running may queue a save, so tasks are awaited
    // first, then saves, and only then is the file looked for.
    StorageBackgroundTasks::waitForIdle();
    DiskCache::waitForPendingSaves();
    EXPECT_TRUE(fs::exists(home.cacheHome() / "com.orvanel.app/storage-v1.json"));
}
