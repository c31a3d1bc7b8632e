// The first-generation storage page's walk of its five folder groups (scanOverviewSizes: the five at once on the
// engine's utility pool) on a home laid out with the tree-measure benchmark's generated tree split over the
// groups' roots, beside `du -sb` of the same roots, both warm, run in turn round after round (best of each;
// target: the walk at least 2 times faster). Totals must agree: du counts the folders' own sizes too, which the
// bench adds to the walk's total. Print the machine's load average with the figures: the machine may be shared.
//
// StorageOverviewBench [--entries N] [--dir PATH] [--keep]: N entries in all (default 500,000); the trees go into
// PATH (default: a temporary folder); trees left by an earlier --keep run with the same N are used again.

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"
#include "Defaults/Defaults.h"
#include "Files/FileTreeEnumerator.h"
#include "Storage/Views/StorageContent.h"
#include "StorageBenchTree.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
template <class F> void runUntil(F&& done)
{
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// One root of each group at least, the data folder of the library among them.
const char* kRoots[] = {"opt",           "var/lib/flatpak", "home/Documents",   "home/Desktop",
                        "home/Pictures", "home/Videos",     "home/Music",       "home/Downloads",
                        "home/.config",  "home/.cache",     "home/.local/share"};

std::int64_t folderBytes(const fs::path& root)
{
    std::int64_t bytes = readFileMetadata(root)->logicalBytes;
    FileTreeEnumerator(root).forEach([&](const FileTreeEntry& entry) {
        if (entry.metadata && entry.metadata->isDirectory) bytes += entry.metadata->logicalBytes;
        return FileTreeStep::enter;
    });
    return bytes;
}
}  // namespace

int main(int argc, char** argv)
{
    std::int64_t entries = 500'000;
    fs::path dir;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--entries" && i + 1 < argc)
            entries = std::atoll(argv[++i]);
        else if (argument == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (argument == "--keep")
            keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--entries N] [--dir PATH] [--keep]\n", argv[0]);
            return 2;
        }
    }
    int qtArgc = 1;
    QCoreApplication application(qtArgc, argv);
    if (dir.empty()) dir = fs::temp_directory_path() / ("orvanel-overview-bench-" + std::to_string(::getpid()));
    const fs::path marker = dir / "entries";
    std::int64_t existing = -1;
    if (std::ifstream in(marker); in) in >> existing;
    if (existing != entries) {
        fs::remove_all(dir);
        std::printf("writing %lld entries into %s ...\n", static_cast<long long>(entries), dir.c_str());
        std::fflush(stdout);
        std::uint64_t seed = 42;
        for (const char* root : kRoots) {
            fs::create_directories(dir / root);
            if (!StorageBenchTree::generate(dir / root, entries / static_cast<std::int64_t>(std::size(kRoots)),
                                            seed++)) {
                std::fprintf(stderr, "could not write the trees\n");
                fs::remove_all(dir);
                return 1;
            }
        }
        std::ofstream(marker) << entries;
    }

    const auto measure = std::make_shared<const StorageCategoryMeasure>(
        [](StorageCategoryKind) -> StorageMeasureOutcome { return StorageScanResult{}; });
    StorageScanEngine engine("storage-v1", StorageEngineSetup{.measure = measure,
                                                              .familyPlaces = StorageFamilyPlaces::standard(
                                                                  (dir / "home").string(), dir.string())});
    QTemporaryDir settings;
    Defaults defaults(Defaults::kStandardSuite, fs::path(settings.path().toStdString()));
    StorageHost host(StorageHost::Setup{.engine = &engine, .defaults = &defaults});
    StorageContent page;
    page.setHost(&host);

    std::vector<std::string> du = {"du", "-sb", "-c"};
    std::int64_t folders = 0;
    for (const char* root : kRoots) {
        du.push_back((dir / root).string());
        folders += folderBytes(dir / root);
    }
    ProcessCommandRunner runner;
    runner.run(du, 600s);  // warms the cache for both
    double walkSeconds = 1e30;
    double duSeconds = 1e30;
    std::int64_t duBytes = -1;
    for (int round = 0; round < 3; ++round) {
        walkSeconds = std::min(walkSeconds, bestSeconds(1, [&] {
                                   bool done = false;
                                   page.scanOverviewSizes([&] { done = true; });
                                   runUntil([&] { return done; });
                               }));
        duSeconds = std::min(duSeconds, bestSeconds(1, [&] {
                                 const CommandResult result = runner.run(du, 600s);
                                 // With -c the last line holds the total.
                                 const std::size_t last = result.out.rfind('\n', result.out.size() - 2);
                                 duBytes =
                                     result.exitStatus == 0
                                         ? std::atoll(result.out.c_str() + (last == std::string::npos ? 0 : last + 1))
                                         : -1;
                             }));
    }
    std::int64_t walked = 0;
    for (const auto& [key, bytes] : page.overviewSizes()) walked += bytes;

    std::printf("load average: %s\n", loadAverage().c_str());
    std::printf("five groups at once:   %8.3f s  %lld bytes of files\n", walkSeconds, static_cast<long long>(walked));
    std::printf("du -sb of the roots:   %8.3f s  %lld bytes\n", duSeconds, static_cast<long long>(duBytes));
    std::printf("ratio du / walk:       %8.2fx (target >= 2x)\n", duSeconds / walkSeconds);
    const bool agree = walked + folders == duBytes;
    std::printf("bytes: walk %lld + folders %lld = %lld, du %lld: %s\n", static_cast<long long>(walked),
                static_cast<long long>(folders), static_cast<long long>(walked + folders),
                static_cast<long long>(duBytes), agree ? "agree" : "DIFFER");
    if (!keep) fs::remove_all(dir);
    return agree ? 0 : 1;
}
