// The inventory's whole local scan of this machine (desktop entries, dpkg's database, Flatpak deployments and
// AppImages, through the same pool road as the application) against what the two reference tools need to learn
// the same folders and packages: `dpkg-query -W -f='${Installed-Size}\n'` and `find` over the applications and
// AppImage folders, both warm, run in turn round after round (best of each). Target: the scan takes at most 2
// times the reference tools together.
//
// ApplicationsScanBench [--rounds N (default 10)]

#include "BenchTiming.h"
#include "Applications/ApplicationsLocalScan.h"
#include "Bundles/DesktopApplications.h"
#include "Commands/ProcessCommandRunner.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
std::vector<DesktopApplication> scanOnce(QCoreApplication& application, const DesktopApplicationPlaces& places)
{
    std::vector<DesktopApplication> result;
    bool done = false;
    ApplicationsLocalScan::start([places] { return DesktopApplications::scan(places); }, &application,
                                 [&](std::vector<DesktopApplication> found) {
                                     result = std::move(found);
                                     done = true;
                                 });
    while (!done) application.processEvents(QEventLoop::WaitForMoreEvents);
    return result;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int rounds = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rounds" && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N]\n", argv[0]);
            return 2;
        }
    }
    if (rounds < 1) return 2;

    const DesktopApplicationPlaces places = DesktopApplicationPlaces::ofThisSession();
    std::vector<std::string> find = {"find"};
    for (const fs::path& data : places.dataFolders) find.push_back((data / "applications").string());
    for (const fs::path& folder : places.appImageFolders) find.push_back(folder.string());
    find.insert(find.end(), {"-maxdepth", "2", "-name", "*.desktop", "-o", "-name", "*.AppImage"});
    const std::vector<std::string> dpkgQuery = {"dpkg-query", "-W", "-f=${Installed-Size}\\n"};

    ProcessCommandRunner runner;
    runner.run(dpkgQuery, 60s);  // warms the caches for both sides
    runner.run(find, 60s);
    std::size_t found = 0;
    double scanSeconds = 1e30;
    double referenceSeconds = 1e30;
    double dpkgSeconds = 0;
    double findSeconds = 0;
    bool referenceRan = true;
    for (int round = 0; round < rounds; ++round) {
        scanSeconds = std::min(scanSeconds, bestSeconds(1, [&] { found = scanOnce(application, places).size(); }));
        const double dpkg =
            bestSeconds(1, [&] { referenceRan = runner.run(dpkgQuery, 60s).exitStatus == 0 && referenceRan; });
        const double listing = bestSeconds(1, [&] { runner.run(find, 60s); });
        if (dpkg + listing < referenceSeconds) {
            referenceSeconds = dpkg + listing;
            dpkgSeconds = dpkg;
            findSeconds = listing;
        }
    }

    std::printf("applications found:      %zu\n", found);
    std::printf("local scan:              %8.4f s\n", scanSeconds);
    std::printf("dpkg-query -W:           %8.4f s%s\n", dpkgSeconds, referenceRan ? "" : " (failed)");
    std::printf("find over the folders:   %8.4f s\n", findSeconds);
    std::printf("ratio scan / reference:  %8.2fx (target <= 2x)\n", scanSeconds / referenceSeconds);
    return referenceRan ? 0 : 1;
}
