/*
 * Scans the desktop's applications, converts them to records and hands the whole list to the store
 * in one call. start() repeats this on a queue of its own, while scanAndStore() does the same work
 * directly on the caller's thread.
 */
#include "AppCollector.h"

#include "Database/MetricsStore.h"
#include "Database/SqlError.h"
#include "OrvanelLog.h"
#include "Threads/SerialQueue.h"

using namespace std::chrono_literals;

AppCollector::AppCollector(MetricsStore& store, Scanner scanner) : m_store(store), m_scanner(std::move(scanner)) {}

AppCollector::AppCollector(MetricsStore& store)
    : AppCollector(store, [] { return DesktopApplications::scan(DesktopApplicationPlaces::ofThisSession()); })
{}

// Defined here, where SerialQueue is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
AppCollector::~AppCollector() = default;

void AppCollector::start()
{
    // A second call does nothing, so there is never a second queue scanning beside the first.
    if (m_queue) return;
    m_queue = std::make_unique<SerialQueue>("com.orvanel.agent.apps", 10);
    m_queue->scheduleRepeating(2s, 300s, [this] { scanAndStore(); });
}

void AppCollector::scanAndStore()
{
    // An empty scanner gives an empty list instead of throwing bad_function_call, and that list is
    // still passed to the store.
    const std::vector<AppRecord> scanned =
        records(m_scanner ? m_scanner() : std::vector<DesktopApplication>{}, Date::now());
    try {
        m_store.upsertApps(scanned);
        OrvanelLog::console("[OrvanelAgent][Apps] scanned " + std::to_string(scanned.size()) + " apps");
    } catch (const DbError& error) {
        OrvanelLog::console(std::string("[OrvanelAgent][Apps] persist failed: ") + error.what());
    }
}

std::vector<AppRecord> AppCollector::records(const std::vector<DesktopApplication>& applications, Date now)
{
    std::vector<AppRecord> result;
    result.reserve(applications.size());
    for (const DesktopApplication& application : applications) {
        result.push_back(AppRecord{.bundleID = application.bundleID,
                                   .name = application.name,
                                   .path = application.path.string(),
                                   .sizeBytes = application.sizeBytes,
                                   .version = application.version,
                                   .lastUsed = application.lastUsed,
                                   .updatedAt = now,
                                   .packages = application.packages});
    }
    return result;
}
