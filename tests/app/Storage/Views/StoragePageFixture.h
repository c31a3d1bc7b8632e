/*
 * Builds a storage host and its engine on temporary folders and lets a test drive time, measures
 * and agent replies by hand. The constructor writes a cache entry, then opens the engine on it and
 * gives the host plain pointers to the engine, the settings, the client and the clock. A test may
 * then connect the agent, release the measures and ask for a page bound to the host. The fixture
 * owns all of these except the page, which has to be destroyed before it.
 */
#pragma once
// The first-generation storage page over the real engine on a throw-away home, its cache entry written by the
// test, a category measure the test steps, a manual clock and the real client of a scripted agent.

#include "AgentServerRunner.h"
#include "Caching/DiskCache.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "ManualClock.h"
#include "SampleRecords.h"
#include "ScriptedAgentService.h"
#include "SteppedCategoryMeasure.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Storage/Views/StorageContent.h"
#include "TempHome.h"

#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace storage_page_test {

inline const Date kT = Date::fromUnix(1'718'452'800);
inline constexpr std::int64_t kBlock = 4096;

// The order of the members matters. The home is built first and destroyed last; the client takes
// the settings and the clock, so it follows them; the service outlives the server that answers
// from it.
struct StoragePageFixture {
    TempHome home;
    ManualClock clock{kT};
    std::shared_ptr<SteppedCategoryMeasure> measure = SteppedCategoryMeasure::create();
    std::unique_ptr<StorageScanEngine> engine;
    ScriptedAgentService service;
    std::optional<AgentServerRunner> server;
    Defaults defaults;
    AgentConnection client{defaults, clock, options()};
    std::unique_ptr<StorageHost> host;

    // `done`: the categories the cache entry restores as measured.
    explicit StoragePageFixture(const std::vector<std::string>& done = {}) { makeEngine(done); }
    ~StoragePageFixture()
    {
        // The host goes first because it points to the engine. Measures still held are then opened
        // so that the wait for background tasks can end, and queued events are delivered while the
        // engine still exists.
        host.reset();
        measure->openAll();
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
        engine.reset();
        // The engine's last cache entry is written on a pool thread: inside the home, not after it is gone.
        DiskCache::waitForPendingSaves();
    }
    static AgentConnection::Options options()
    {
        AgentConnection::Options o;
        // The same path the server listens on in connect(); the two have to agree.
        o.socketPath = AgentEndpoint::socketPath();
        o.pollInterval = std::chrono::milliseconds(20);
        o.processRules = ProcessSampleRules{};
        return o;
    }
    void makeEngine(const std::vector<std::string>& done)
    {
        const std::filesystem::path cache = home.cacheHome() / "storage-test";
        std::filesystem::create_directories(cache);
        std::string categories;
        // Builds the JSON entries with a comma before all but the first: {"trash"} gives one
        // object of 1,000,000,000 bytes, and an empty list gives an empty array. The names are
        // inserted without escaping.
        for (const std::string& kind : done)
            categories += std::string(categories.empty() ? "" : ",") + R"({"kind":")" + kind +
                          R"(","sizeBytes":1000000000,"hidden":false})";
        // Has to be written before the engine opens the store. The file name matches the engine's
        // "storage-v1" key. The entry is dated 60 seconds before the clock in Unix seconds,
        // whereas the last scan, 600 seconds back, counts from the reference point of Date.
        std::ofstream(cache / "storage-v1.json")
            << R"({"timestamp":)" << std::to_string(clock.wallNow().toUnix() - 60) << R"(,"payload":{"categories":[)"
            << categories << R"(],"lastScanDate":)" << std::to_string(kT.secondsSinceReference() - 600) << "}}";
        engine = std::make_unique<StorageScanEngine>(
            "storage-v1", StorageEngineSetup{.measure = measure->measure(),
                                             .cache = DiskCache::Store::open(cache, clock),
                                             .clock = &clock,
                                             .familyPlaces = StorageFamilyPlaces::standard(
                                                 home.home().string(), (home.root() / "system").string())});
        host = std::make_unique<StorageHost>(StorageHost::Setup{
            .engine = engine.get(),
            .defaults = &defaults,
            .connection = &client,
            .clock = &clock,
            .devTargetPlaces = StorageDevTargets::Places{.home = home.home().string(),
                                                         .cacheHome = home.cacheHome().string(),
                                                         .systemRoot = (home.root() / "system").string()},
            .diskKind = DiskKind::solidState});
    }
    // The agent answers with a sample of the disk's figures; true once the client holds it.
    bool connect(std::uint64_t total = 1'000'000'000'000, std::uint64_t free = 400'000'000'000)
    {
        // The reply is set before the server starts, and the server listens before the client
        // connects, so the first request already finds the sample. Free must not exceed total, as
        // the subtraction is unsigned; the defaults give 600,000,000,000 bytes used.
        SystemMetrics m = fullSample(8, kT);
        m.disk.totalBytes = total;
        m.disk.freeBytes = free;
        m.disk.usedBytes = total - free;
        service.setBytesReply(AgentSelector::currentMetrics, *StrictJson::encode(m));
        server.emplace(service, AgentEndpoint::socketPath());
        if (!server->isListening()) return false;
        client.connect();
        // Runs the event loop while waiting, for ten seconds at most; false means that no sample
        // arrived.
        return QTest::qWaitFor([&] { return client.metrics().has_value(); }, 10000);
    }
    // Lets every fast category end with an empty result.
    void releaseFastScan()
    {
        // Categories outside fastCategories are not released here, so a test can look at the page
        // while they are pending.
        for (const StorageCategoryKind kind : StorageScanEngine::fastCategories)
            measure->release(kind, StorageScanResult{0, {}});
    }
    // Takes a size in blocks: 3 gives 12,288 bytes. Real bytes are written rather than a hole, so
    // the file also takes up space on disk.
    static std::filesystem::path file(const std::filesystem::path& path, std::int64_t blocks)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(std::size_t(blocks * kBlock), 'x');
        return path;
    }
    std::unique_ptr<StorageContent> page() const
    {
        auto made = std::make_unique<StorageContent>();
        made->setHost(host.get());
        return made;
    }
};

}  // namespace storage_page_test
