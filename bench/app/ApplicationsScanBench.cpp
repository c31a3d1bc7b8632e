// The inventory's local scan against `du -sB1` on generated application bundles, both warm, run in turn round after
// round (best of each; target: the scan at least 2 times faster). The bundles are written at run time, never kept in
// the repository: 300 bundles of 2,000 files by default, in ten resource folders each; one file in sixteen holds 1 KiB
// (one block), the others are empty, so the tree stays small on disk.
//
// Bytes must agree: du counts the blocks of files and folders alike; the scan counts files only, so the bench adds
// the folders' own blocks to the scan's total before comparing.
//
// ApplicationsScanBench [--bundles N] [--files N] [--dir PATH] [--keep] [--rounds N (default 5)]: the bundles go into
// PATH (default: a temporary folder); bundles left there by an earlier --keep run with the same counts are used again.

#include "BenchTiming.h"
#include "Applications/ApplicationsLocalScan.h"
#include "Bundles/AppScan.h"
#include "Commands/ProcessCommandRunner.h"
#include "Files/FileTreeEnumerator.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <unistd.h>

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
bool generate(const fs::path& root, int bundles, int files)
{
    const std::string kilobyte(1024, 'x');
    for (int b = 0; b < bundles; ++b) {
        const fs::path bundle = root / ("Application " + std::to_string(b) + ".app");
        std::error_code ec;
        fs::create_directories(bundle / "Contents/MacOS", ec);
        if (ec) return false;
        std::ofstream(bundle / "Contents/Info.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
               "<key>CFBundleIdentifier</key><string>com.example.app"
            << b << "</string><key>CFBundleExecutable</key><string>app</string></dict></plist>";
        std::ofstream(bundle / "Contents/MacOS/app") << kilobyte;
        for (int f = 2; f < files; ++f) {
            const fs::path folder = bundle / "Contents/Resources" / ("r" + std::to_string(f % 10));
            if (f < 12) fs::create_directories(folder, ec);
            std::ofstream out(folder / ("f" + std::to_string(f)));
            if (!out) return false;
            if (f % 16 == 0) out << kilobyte;
        }
    }
    return true;
}

std::vector<ApplicationsLocalScan::Found> scanOnce(QCoreApplication& application, const fs::path& root)
{
    std::vector<ApplicationsLocalScan::Found> result;
    bool done = false;
    ApplicationsLocalScan::start([root] { return AppScan::installedAppURLs({root}); }, root / "home", &application,
                                 [&](std::vector<ApplicationsLocalScan::Found> found) {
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
    int bundles = 300;
    int files = 2000;
    fs::path dir;
    bool keep = false;
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--bundles" && i + 1 < argc)
            bundles = std::atoi(argv[++i]);
        else if (argument == "--files" && i + 1 < argc)
            files = std::atoi(argv[++i]);
        else if (argument == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (argument == "--keep")
            keep = true;
        else if (argument == "--rounds" && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--bundles N] [--files N] [--dir PATH] [--keep] [--rounds N]\n", argv[0]);
            return 2;
        }
    }
    if (bundles < 1 || files < 12 || rounds < 1) {
        std::fprintf(stderr, "at least one bundle of 12 files\n");
        return 2;
    }
    const bool temporary = dir.empty();
    if (temporary) dir = fs::temp_directory_path() / ("orvanel-apps-bench-" + std::to_string(::getpid()));
    const fs::path root = dir / "Applications";
    const fs::path marker = dir / "counts";
    const std::string counts = std::to_string(bundles) + "x" + std::to_string(files);
    std::string existing;
    if (std::ifstream in(marker); in) in >> existing;
    if (existing != counts) {
        fs::remove_all(dir);
        fs::create_directories(root);
        std::printf("writing %d bundles of %d files into %s ...\n", bundles, files, root.c_str());
        std::fflush(stdout);
        if (!generate(root, bundles, files)) {
            std::fprintf(stderr, "could not write the bundles\n");
            fs::remove_all(dir);
            return 1;
        }
        std::ofstream(marker) << counts;
    }

    // The folders' own blocks, which du counts and the scan does not.
    std::int64_t folderBytes = readFileMetadata(root)->allocatedBytes;
    FileTreeEnumerator(root).forEach([&](const FileTreeEntry& entry) {
        if (entry.metadata && entry.metadata->isDirectory) folderBytes += entry.metadata->allocatedBytes;
        return FileTreeStep::enter;
    });

    ProcessCommandRunner runner;
    const std::vector<std::string> du = {"du", "-sB1", root.string()};
    runner.run(du, 600s);  // warms the cache for both
    std::int64_t scanned = 0;
    std::size_t found = 0;
    std::int64_t duBytes = -1;
    // The two run in turn, round after round, so that both see the same load.
    double scanSeconds = 1e30;
    double duSeconds = 1e30;
    for (int round = 0; round < rounds; ++round) {
        scanSeconds = std::min(scanSeconds, bestSeconds(1, [&] {
                                   const auto result = scanOnce(application, root);
                                   found = result.size();
                                   scanned = 0;
                                   for (const auto& one : result) scanned += one.description.sizeBytes;
                               }));
        duSeconds = std::min(duSeconds, bestSeconds(1, [&] {
                                 const CommandResult result = runner.run(du, 600s);
                                 duBytes = result.exitStatus == 0 ? std::atoll(result.out.c_str()) : -1;
                             }));
    }

    std::printf("bundles: %zu of %d files\n", found, files);
    std::printf("local scan:        %8.3f s  %lld bytes of files\n", scanSeconds, static_cast<long long>(scanned));
    std::printf("du -sB1:           %8.3f s  %lld bytes\n", duSeconds, static_cast<long long>(duBytes));
    std::printf("ratio du / scan:   %8.2fx (target >= 2x)\n", duSeconds / scanSeconds);
    std::printf("scan + folders:    %lld bytes (%s du)\n", static_cast<long long>(scanned + folderBytes),
                scanned + folderBytes == duBytes ? "equals" : "differs from");

    if (temporary && !keep) fs::remove_all(dir);
    return scanned + folderBytes == duBytes ? 0 : 1;
}
