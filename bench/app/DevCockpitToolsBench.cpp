// The cockpit's tools refresh over this machine's real tools: refreshServices() (nine version probes side by side,
// the SSH agent, the sort, publication on the main thread) beside the same version commands run one after the
// other. Target: refreshServices() at most the slowest single command plus 20 %.
//
// DevCockpitToolsBench [--runs R]

#include "Commands/ProcessCommandRunner.h"
#include "BenchTiming.h"
#include "DevCockpit/DevCockpitLocalScans.h"
#include "DevCockpit/DevCockpitViewModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {}  // namespace

// Measures how close a parallel refresh comes to its natural floor, the slowest command it has to
// wait for. A first refresh fills the model, and its rows supply the paths from which the
// comparison commands are built, so it must come before that list. The timed rounds then alternate
// one refresh with one sequential pass over those commands. The verdict is printed, not returned:
// the exit code is 0 whatever the ratio, and 2 for bad arguments.
int main(int argc, char** argv)
{
    int runs = 7;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--runs R]\n", argv[0]);
            return 2;
        }
    }
    QCoreApplication application(argc, argv);
    std::printf("load average before: %s (%ld processors)\n", loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));

    DevCockpitViewModel model(DevCockpitViewModel::Setup{.scans = std::make_shared<DevCockpitLocalScans>()});
    const auto refresh = [&model] {
        QEventLoop loop;
        // Tied to the loop's lifetime, so the handler goes away with it; state changes before the
        // settled one leave the loop running.
        QObject::connect(&model, &DevCockpitViewModel::servicesStateChanged, &loop, [&] {
            if (model.servicesState().isSettled()) loop.quit();
        });
        model.refreshServices();
        loop.exec();
    };
    refresh();  // warms the caches of every tool
    for (const ServiceEntry& row : model.services())
        std::printf("  %-9s %-6s %-28s %s\n", row.name.toStdString().c_str(), row.status ? "found" : "-",
                    row.detail.toStdString().c_str(), row.path.value_or(QString()).toStdString().c_str());

    // The commands the probe ran: each found tool with its arguments.
    std::vector<std::pair<QString, QStringList>> commands;
    // Joins specifications and rows by name, since the row has the resolved path and the
    // specification the arguments. Rows without a path are skipped, as there is nothing to run.
    // Done once before the rounds, so the sequential times include no tool lookup.
    for (const auto& tool : DevCockpitLocalScans::toolSpecs(QDir::homePath().toStdString()))
        for (const ServiceEntry& row : model.services())
            if (row.name == tool.name && row.path) commands.emplace_back(*row.path, tool.args);

    std::vector<double> refreshTimes, sequentialTimes, slowestTimes;
    for (int run = 0; run < runs; ++run) {
        refreshTimes.push_back(timed(refresh));
        // Starts again at 0 in each round, so it pairs with that round's sequential total.
        double slowest = 0;
        // One pass gives two readings: the outer timer takes the total, the inner ones feed the
        // maximum. Commands of 0.1, 0.3 and 0.2 s give about 0.6 s sequential and 0.3 s slowest.
        sequentialTimes.push_back(timed([&] {
            for (const auto& [path, args] : commands)
                slowest = std::max(slowest, timed([&] {
                                       DevCockpitViewModel::shellStaticWithStatus(
                                           path, args, DevCockpitLocalScans::kToolTimeoutSeconds);
                                   }));
        }));
        slowestTimes.push_back(slowest);
    }
    const double best = *std::min_element(refreshTimes.begin(), refreshTimes.end());
    std::printf("runs: %d each, interleaved; best / median\n", runs);
    std::printf("refreshServices():               %7.3f s / %7.3f s  %zu commands\n", best, median(refreshTimes),
                commands.size());
    std::printf("the same commands one by one:    %7.3f s / %7.3f s\n",
                *std::min_element(sequentialTimes.begin(), sequentialTimes.end()), median(sequentialTimes));
    std::printf("slowest single command:          %7.3f s / %7.3f s\n",
                *std::min_element(slowestTimes.begin(), slowestTimes.end()), median(slowestTimes));
    // Compares medians, unlike a best-of figure that one lucky round could decide. A median
    // refresh of 0.33 s against a slowest command of 0.30 s gives 1.10x, within the target.
    std::printf("ratio refreshServices()/slowest: %7.2fx median (target <= 1.2x)\n",
                median(refreshTimes) / median(slowestTimes));
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}
