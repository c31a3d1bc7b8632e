#pragma once
// The inventory's own scan of the application folders, for when the agent has no list to give. The bundles are
// listed on a pool thread, then each one is described (size walk, information list, dates) by a task of its own on
// a pool with as many threads as the machine has cores; the descriptions come back to the main thread in the
// order their tasks finish. The pool is the scan's own and lives for the whole run.

#include "Bundles/BundleDescription.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <vector>

namespace ApplicationsLocalScan {

struct Found {
    std::filesystem::path bundle;
    BundleDescription description;  // "—" for a missing identifier
};

// Runs `list` on a pool thread and writes "[Orvanel][Applications] found <n> .app bundles", then describes every
// bundle (preferences read under `home`) and runs `done` on the main thread with all of them, in finishing order.
// `done` is dropped when `context` is gone by then. Returns at once; called on the main thread.
void start(std::function<std::vector<std::filesystem::path>()> list, std::filesystem::path home, QObject* context,
           std::function<void(std::vector<Found>)> done);

// Blocks until every task started so far has ended (their results may still wait in the main thread's queue).
// For the end of the program, benchmarks and tests; never on the main thread while the application runs.
void waitForIdle();

}  // namespace ApplicationsLocalScan
