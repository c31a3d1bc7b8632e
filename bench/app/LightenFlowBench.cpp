// The lighten flow's two steps that run on the main thread, at 2,000 processes in 400 groups (a fifth of them
// helpers, orphans or update checkers of closed programs, so the cross-check proposes some): the inventory (the
// grouping, the pids, the dormant set, the live names) as the flow's scan() runs it, and the cross-check (the
// safe-to-close scan and the default ticks). Target: at most 8 ms each. Fastest of 50 runs.

#include "BenchTiming.h"
#include "Defaults/Defaults.h"
#include "Processes/ProcessGrouper.h"
#include "Processes/ProcessViewModel.h"
#include "Processes/Views/V5LightenScan.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
// Builds the same 2,000 processes on every call, so runs can be compared. The five members of a
// group share one name and path and differ by pid and memory: group 21 gives five "vendor21update"
// entries with pids 1105 to 1109, 6,000,000 to 10,000,000 bytes, 3.0 % of processor (21 is a
// multiple of 7) and parent 1 (a multiple of 3). The other parent, 500, lies below the first pid,
// so it names no process in the list.
std::vector<SystemProcess> machine()
{
    static const char* const kinds[] = {"helper", "update", "agent", "program", "tool"};
    std::vector<SystemProcess> processes;
    for (int group = 0; group < 400; ++group)
        for (int member = 0; member < 5; ++member) {
            const int index = group * 5 + member;
            const std::string name = "vendor" + std::to_string(group) + kinds[group % 5];
            processes.push_back(SystemProcess{
                .pid = 1000 + index,
                .name = name,
                .path = "/opt/bench/" + name,
                .cpuPercent = group % 7 == 0 ? 3.0 : 0.0,
                .ramBytes = static_cast<std::uint64_t>(1'000'000 + (index % 50) * 1'000'000),
                .ownerUID = 1000,
                .parentPID = group % 3 == 0 ? 1 : 500,
            });
        }
    return processes;
}

// Activity probes that answer at once with nothing: the network probe reports that it did not
// begin and every reading is empty. The time of real network and disk sampling therefore stays out
// of the inventory figure.
class NoProbes final : public ActivityProbes {
public:
    bool beginNetwork(int) override { return false; }
    NetworkActivityResult finishNetwork(std::uint64_t) override { return {}; }
    void beginDisk(const std::vector<std::int32_t>&) override {}
    PidSet finishDisk(const std::vector<std::int32_t>&, std::uint64_t) override { return {}; }
    std::vector<SystemProcess> snapshot() override { return {}; }
    std::vector<RunningApplication> runningApplications() override { return {}; }
};
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const SystemProcessRule rule{.userUid = 1000, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/"}};
    // Declared before the model, whose reader captures it by reference, so it outlives the model.
    const std::vector<SystemProcess> processes = machine();
    ProcessViewModel model(ProcessViewSources{.read =
                                                  [&] {
                                                      return ProcessReading{processes, {}};
                                                  },
                                              .purge = {},
                                              .readGrants = {}},
                           systemClock(), rule);
    // Loads the model once before any timing. No event loop runs in this program, so events posted
    // to the main thread are dispatched by the explicit sendPostedEvents() call, and polling is
    // stopped before the measurements begin.
    model.startPolling();
    model.drainWorkQueues();
    QCoreApplication::sendPostedEvents();
    model.stopPolling();

    // The settings live in a temporary folder that is removed when main returns.
    QTemporaryDir folder;
    const Defaults defaults(Defaults::kStandardSuite, folder.path().toStdString());
    V5LightenScan flow(LightenSources{.newProbes = [] { return std::make_shared<NoProbes>(); },
                                      .processSignals = {},
                                      .windows = {},
                                      .roots = {},
                                      .rule = rule,
                                      .sessionUid = 1000},
                       systemClock(), defaults);
    // Each run dismisses the flow after scanning, so the next scan does not start on top of an
    // open one; the figure includes the cost of dismissing.
    const double inventory = bestSeconds(50, [&] {
        flow.scan(model);
        flow.dismiss();
    });

    // Grouped once outside the timed part, while the dormant pids and the live names are rebuilt
    // inside each cross-check run and count towards its time.
    const std::vector<ProcessGroup> groups = ProcessGrouper::group(model.processes(), {});
    std::size_t proposed = 0;
    const double crossCheck = bestSeconds(50, [&] {
        const ScanResult result = ProcessScanOptimizer::scan(ProcessScanOptimizer::ScanInputs{
            .groups = groups,
            .dormantPIDs = model.dormantPIDs(),
            .liveProcessNames = CloseBatch::liveRelativeNames(model.processes(), {}, {1}),
            .rule = rule});
        // A sum of two sizes, not a count of distinct entries: 80 candidates with 30 default ticks
        // would print 110.
        proposed = result.candidates.size() + V5LightenScan::defaultSelection(result.candidates).size();
    });
    model.shutdown();

    std::printf("%zu processes in %zu groups; %zu proposed or ticked\n", processes.size(), groups.size(), proposed);
    // The measure is in seconds: 0.0065 prints as 6.500 ms and passes. A missed target only
    // changes the printed word, as the exit status stays 0.
    std::printf("inventory %.3f ms (target <= 8) %s\n", inventory * 1e3, inventory <= 0.008 ? "ok" : "OVER");
    std::printf("cross-check %.3f ms (target <= 8) %s\n", crossCheck * 1e3, crossCheck <= 0.008 ? "ok" : "OVER");
    return 0;
}
