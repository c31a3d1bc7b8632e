#include "AppCollector.h"

#include "Bundles/AppScan.h"
#include "Bundles/BundleDescription.h"
#include "Database/MetricsStore.h"
#include "Database/SqlError.h"
#include "OrvanelLog.h"
#include "Threads/SerialQueue.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace std::chrono_literals;

AppCollector::AppCollector(MetricsStore& store, BundleLister lister, std::filesystem::path home)
    : m_store(store), m_lister(std::move(lister)), m_home(std::move(home))
{}

AppCollector::AppCollector(MetricsStore& store)
    : AppCollector(
          store, [] { return AppScan::installedAppURLs(); }, QDir::homePath().toStdString())
{}

AppCollector::~AppCollector() = default;

void AppCollector::start()
{
    if (m_queue) return;
    m_queue = std::make_unique<SerialQueue>("com.orvanel.agent.apps", 10);
    m_queue->scheduleRepeating(2s, 300s, [this] { scanAndStore(); });
}

void AppCollector::scanAndStore()
{
    const std::vector<AppRecord> records = scanApps(m_lister(), Date::now(), m_home);
    try {
        m_store.upsertApps(records);
        OrvanelLog::console("[OrvanelAgent][Apps] scanned " + std::to_string(records.size()) + " apps");
    } catch (const DbError& error) {
        OrvanelLog::console(std::string("[OrvanelAgent][Apps] persist failed: ") + error.what());
    }
}

std::vector<AppRecord> AppCollector::scanApps(const std::vector<std::filesystem::path>& bundles, Date now,
                                              const std::filesystem::path& home)
{
    std::vector<AppRecord> records(bundles.size());
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < bundles.size(); i = next++) records[i] = describe(bundles[i], now, home);
    };
    const std::size_t threads =
        std::min<std::size_t>(bundles.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& thread : pool) thread.join();
    return records;
}

AppRecord AppCollector::describe(const std::filesystem::path& bundle, Date now, const std::filesystem::path& home)
{
    BundleDescription description = BundleDescription::describe(bundle, bundle.string(), home);
    return AppRecord{.bundleID = std::move(description.bundleID),
                     .name = std::move(description.name),
                     .path = bundle.string(),
                     .sizeBytes = description.sizeBytes,
                     .version = std::move(description.version),
                     .lastUsed = description.lastUsed,
                     .updatedAt = now};
}
