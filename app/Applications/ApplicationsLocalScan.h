#pragma once
// The inventory's own scan of the installed applications, for when the agent has no list to give: the desktop's
// applications (DesktopApplications, the same reading as the agent's) found and described on a pool thread of the
// scan's own, handed back to the main thread in one piece. The pool lives for the whole run.

#include "Bundles/DesktopApplications.h"

#include <QObject>

#include <functional>
#include <vector>

namespace ApplicationsLocalScan {

// Runs `scan` on a pool thread and writes "[Orvanel][Applications] found <n> applications", then runs `done` on
// the main thread with its result. `done` is dropped when `context` is gone by then. Returns at once; called on
// the main thread.
void start(std::function<std::vector<DesktopApplication>()> scan, QObject* context,
           std::function<void(std::vector<DesktopApplication>)> done);

// Blocks until every scan started so far has ended (their results may still wait in the main thread's queue).
// For the end of the program, benchmarks and tests; never on the main thread while the application runs.
void waitForIdle();

}  // namespace ApplicationsLocalScan
