#pragma once
// Keeps the agent's applications cache: 2 seconds after start and then every 300 seconds, reads the desktop's
// applications (the same reading as the application's own scan) and replaces the cache with the whole list in one
// write. Scans run on their own queue, never on the collection queue, one at a time, so a slow scan can never
// overwrite a newer one.

#include "Bundles/DesktopApplications.h"
#include "Date.h"
#include "TransferRecords.h"

#include <functional>
#include <memory>
#include <vector>

class MetricsStore;
class SerialQueue;

class AppCollector {
public:
    using Scanner = std::function<std::vector<DesktopApplication>()>;

    // scanner: the installed applications (DesktopApplications over this session in production).
    AppCollector(MetricsStore& store, Scanner scanner);
    explicit AppCollector(MetricsStore& store);
    ~AppCollector();

    void start();
    // One scan and its write, on the calling thread. Logs the outcome as a console line.
    void scanAndStore();

    // The records of one scan, in its order, every one stamped `now`.
    static std::vector<AppRecord> records(const std::vector<DesktopApplication>& applications, Date now);

private:
    MetricsStore& m_store;
    Scanner m_scanner;
    std::unique_ptr<SerialQueue> m_queue;
};
