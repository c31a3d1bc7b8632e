#include "AppCollector.h"

#include "Bundles/AppScan.h"
#include "Bundles/BundleInfo.h"
#include "Database/MetricsStore.h"
#include "Database/SqlError.h"
#include "OrvanelLog.h"
#include "Threads/SerialQueue.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <thread>

#include <sys/stat.h>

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
    const auto info = BundleInfo::open(bundle);
    std::string fallbackName = bundle.filename().string();
    for (std::size_t at; (at = fallbackName.find(".app")) != std::string::npos;) fallbackName.erase(at, 4);

    std::string name = fallbackName;
    std::string version = "—";
    std::string bundleID = bundle.string();
    if (info) {
        if (const auto display = info->string("CFBundleDisplayName"))
            name = *display;
        else if (const auto plain = info->string("CFBundleName"))
            name = *plain;
        if (const auto shortVersion = info->string("CFBundleShortVersionString")) version = *shortVersion;
        if (const auto identifier = info->identifier()) bundleID = *identifier;
    }
    return AppRecord{.bundleID = bundleID,
                     .name = std::move(name),
                     .path = bundle.string(),
                     .sizeBytes = directorySize(bundle),
                     .version = std::move(version),
                     .lastUsed = lastUsedDate(bundle, bundleID, home),
                     .updatedAt = now};
}

std::int64_t AppCollector::directorySize(const std::filesystem::path& bundle)
{
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(bundle, std::filesystem::directory_options::skip_permission_denied,
                                                     ec);
    if (ec) return 0;
    std::int64_t total = 0;
    for (const std::filesystem::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        if (it->path().filename().string().starts_with('.')) {
            it.disable_recursion_pending();  // a hidden folder's contents are hidden too
            continue;
        }
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) == 0) total += static_cast<std::int64_t>(info.st_blocks) * 512;
    }
    return total;
}

std::optional<Date> AppCollector::lastUsedDate(const std::filesystem::path& bundle, const std::string& bundleID,
                                               const std::filesystem::path& home)
{
    std::optional<Date> latest;
    const auto consider = [&](const struct timespec& when) {
        const Date date = Date::fromUnix(static_cast<double>(when.tv_sec) + when.tv_nsec / 1e9);
        if (!latest || date > *latest) latest = date;
    };
    struct stat info {};
    if (::stat(bundle.c_str(), &info) == 0) consider(info.st_atim);
    // Joined as text: an identifier that is a path must not replace the folder.
    const std::string preferences = (home / "Library/Preferences").string() + "/" + bundleID + ".plist";
    if (::stat(preferences.c_str(), &info) == 0) consider(info.st_mtim);
    return latest;
}
