// Two timings of the storage engine, warm, each beside a reference tool on the same data, the two run in turn round
// after round (best of each):
// - the seven-family probe on a home laid out with the tree-measure benchmark's generated tree split over the
//   family roots, beside `du -sb` of the same roots (target: the probe at least 4 times faster);
// - the time to the first published listing of a folder of 100,000 entries (50 of them sub-folders), beside
//   `ls -U` of it (target: at most twice its time).
// Print the machine's load average with the figures: the machine may be shared.
//
// StorageFamiliesBench [--entries N] [--dir PATH] [--keep]: N entries in all for the families (default 500,000);
// the trees go into PATH (default: a temporary folder); trees left by an earlier --keep run with the same N are
// used again.

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"
#include "Storage/StorageScanEngine.h"
#include "StorageBenchTree.h"

#include <QCoreApplication>
#include <QEventLoop>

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
// Turns the event loop until `done` holds.
template <class F> void runUntil(F&& done)
{
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

const char* kFamilyFolders[] = {"home/Documents", "home/Desktop", "home/Pictures", "home/Videos",     "home/Music",
                                "home/Downloads", "home/.config", "home/Projets",  "var/lib/flatpak", "opt"};

bool writeTrees(const fs::path& dir, std::int64_t entries)
{
    std::uint64_t seed = 42;
    for (const char* folder : kFamilyFolders) {
        fs::create_directories(dir / folder);
        if (!StorageBenchTree::generate(dir / folder, entries / static_cast<std::int64_t>(std::size(kFamilyFolders)),
                                        seed++))
            return false;
    }
    // One folder of 100,000 entries: 50 sub-folders of a few files each, the rest small files.
    const fs::path big = dir / "grand-dossier";
    fs::create_directories(big);
    for (int i = 0; i < 50; ++i) {
        fs::create_directories(big / ("sous-" + std::to_string(i)));
        for (int j = 0; j < 20; ++j) std::ofstream(big / ("sous-" + std::to_string(i)) / std::to_string(j)) << "x";
    }
    for (int i = 0; i < 100'000 - 50; ++i) {
        const fs::path path = big / ("f" + std::to_string(i) + ".txt");
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const bool ok = i % 3 == 0 || ::posix_fallocate(fd, 0, (i % 7 + 1) * 4096) == 0;
        ::close(fd);
        if (!ok) return false;
    }
    return true;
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
    const bool temporary = dir.empty();
    if (temporary) dir = fs::temp_directory_path() / ("orvanel-families-bench-" + std::to_string(::getpid()));
    const fs::path marker = dir / "entries";
    std::int64_t existing = -1;
    if (std::ifstream in(marker); in) in >> existing;
    if (existing != entries) {
        fs::remove_all(dir);
        std::printf("writing %lld entries and a folder of 100,000 into %s ...\n", static_cast<long long>(entries),
                    dir.c_str());
        std::fflush(stdout);
        if (!writeTrees(dir, entries)) {
            std::fprintf(stderr, "could not write the trees\n");
            fs::remove_all(dir);
            return 1;
        }
        std::ofstream(marker) << entries;
    }

    const StorageFamilyPlaces places = StorageFamilyPlaces::standard((dir / "home").string(), dir.string());
    const auto measure = std::make_shared<const StorageCategoryMeasure>(
        [](StorageCategoryKind) -> StorageMeasureOutcome { return StorageScanResult{}; });
    StorageScanEngine engine("storage-v1", StorageEngineSetup{.measure = measure, .familyPlaces = places});

    std::vector<std::string> du = {"du", "-sb"};
    for (const char* folder : kFamilyFolders) du.push_back((dir / folder).string());
    ProcessCommandRunner runner;
    runner.run(du, 600s);  // warms the cache for both
    // Each timing runs in turn with its reference tool, round after round, so that both see the same load.
    double probeSeconds = 1e30;
    double duSeconds = 1e30;
    for (int round = 0; round < 3; ++round) {
        probeSeconds = std::min(probeSeconds, bestSeconds(1, [&] {
                                    bool done = false;
                                    engine.probeFamilies(true, [&] { done = true; });
                                    runUntil([&] { return done; });
                                }));
        duSeconds = std::min(duSeconds, bestSeconds(1, [&] { (void)runner.run(du, 600s); }));
    }
    std::int64_t familyBytes = 0;
    for (const auto& [id, bytes] : engine.families()) familyBytes += bytes;

    const fs::path big = dir / "grand-dossier";
    const std::vector<std::string> ls = {"ls", "-U", big.string()};
    runner.run(ls, 60s);
    // ls -U reads names only; the listing also describes every entry (its size), as ls -Us does.
    const std::vector<std::string> lsSizes = {"ls", "-Us", big.string()};
    double listingSeconds = 1e30;
    double lsSeconds = 1e30;
    double lsSizesSeconds = 1e30;
    for (int round = 0; round < 5; ++round) {
        engine.forgetBrowse({big});
        bool listed = false;
        bool done = false;
        const auto connection = QObject::connect(&engine, &StorageScanEngine::browsedChanged,
                                                 [&] { listed = listed || engine.browsed().contains(big.string()); });
        const auto start = std::chrono::steady_clock::now();
        engine.browse(big, [&] { done = true; });
        runUntil([&] { return listed; });
        listingSeconds =
            std::min(listingSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        QObject::disconnect(connection);
        runUntil([&] { return done; });
        lsSeconds = std::min(lsSeconds, bestSeconds(1, [&] { (void)runner.run(ls, 60s); }));
        lsSizesSeconds = std::min(lsSizesSeconds, bestSeconds(1, [&] { (void)runner.run(lsSizes, 60s); }));
    }

    std::printf("load average: %s\n", loadAverage().c_str());
    std::printf("family probe:          %8.3f s  %lld bytes in %zu families\n", probeSeconds,
                static_cast<long long>(familyBytes), engine.families().size());
    std::printf("du -sb of the roots:   %8.3f s\n", duSeconds);
    std::printf("ratio du / probe:      %8.2fx (target >= 4x)\n", duSeconds / probeSeconds);
    std::printf("first listing:         %8.3f s  %zu entries\n", listingSeconds,
                engine.browsed().at(big.string()).size());
    std::printf("ls -U:                 %8.3f s\n", lsSeconds);
    std::printf("ratio listing / ls -U: %8.2fx (target <= 2x)\n", listingSeconds / lsSeconds);
    std::printf("ls -Us (with sizes):   %8.3f s  ratio listing / ls -Us %.2fx\n", lsSizesSeconds,
                listingSeconds / lsSizesSeconds);
    if (!keep) fs::remove_all(dir);
    return 0;
}
