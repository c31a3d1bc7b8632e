#pragma once
// Keeps the agent's applications cache: 2 seconds after start and then every 300 seconds, lists the installed
// bundles, describes each one (size on disk, name, identifier, version, last use) and replaces the cache with
// the whole list in one write. Scans run on their own queue, never on the collection queue, one at a time, so a
// slow scan can never overwrite a newer one; bundles are sized in parallel on a bounded number of threads.

#include "Date.h"
#include "TransferRecords.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MetricsStore;
class SerialQueue;

class AppCollector {
public:
    using BundleLister = std::function<std::vector<std::filesystem::path>()>;

    // lister: the installed bundles (AppScan in production); home: where "Library/Preferences" is looked for.
    AppCollector(MetricsStore& store, BundleLister lister, std::filesystem::path home);
    explicit AppCollector(MetricsStore& store);
    ~AppCollector();

    void start();
    // One scan and its write, on the calling thread. Logs the outcome as a console line.
    void scanAndStore();

    // The records of one scan, every one stamped `now`.
    static std::vector<AppRecord> scanApps(const std::vector<std::filesystem::path>& bundles, Date now,
                                           const std::filesystem::path& home);
    // One bundle as the agent records it: the shared description, with the path standing for a missing
    // identifier.
    static AppRecord describe(const std::filesystem::path& bundle, Date now, const std::filesystem::path& home);

private:
    MetricsStore& m_store;
    BundleLister m_lister;
    std::filesystem::path m_home;
    std::unique_ptr<SerialQueue> m_queue;
};
