// The leftover scan of one application whose caches folder holds 50,000 files, against `du -sB1` of that folder,
// both warm (best of several runs; target: the scan not slower than du). The files are written at run time, never
// kept in the repository: 50,000 by default in 100 sub-folders, one in sixteen holding 1 KiB, the others empty, so
// the tree stays small on disk.
//
// Bytes must agree: du counts the blocks of files and folders alike; the scan counts files only, so the bench adds
// the folders' own blocks to the scan's total before comparing.
//
// AppLeftoversBench [--files N] [--dir PATH] [--keep]: the home goes into PATH (default: a temporary folder); a home
// left there by an earlier --keep run with the same count is used again.

#include "BenchTiming.h"
#include "Applications/AppLeftovers.h"
#include "Commands/ProcessCommandRunner.h"
#include "Files/FileTreeEnumerator.h"

#include <unistd.h>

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

constexpr const char* kIdentifier = "com.example.bench";

bool generate(const fs::path& caches, int files)
{
    const std::string kilobyte(1024, 'x');
    std::error_code ec;
    for (int f = 0; f < files; ++f) {
        const fs::path folder = caches / ("d" + std::to_string(f % 100));
        if (f < 100) fs::create_directories(folder, ec);
        if (ec) return false;
        std::ofstream out(folder / ("f" + std::to_string(f)));
        if (!out) return false;
        if (f % 16 == 0) out << kilobyte;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int files = 50'000;
    fs::path dir;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--files" && i + 1 < argc)
            files = std::atoi(argv[++i]);
        else if (argument == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (argument == "--keep")
            keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--files N] [--dir PATH] [--keep]\n", argv[0]);
            return 2;
        }
    }
    if (files < 100) {
        std::fprintf(stderr, "at least 100 files\n");
        return 2;
    }
    const bool temporary = dir.empty();
    if (temporary) dir = fs::temp_directory_path() / ("orvanel-leftovers-bench-" + std::to_string(::getpid()));
    const fs::path home = dir / "home";
    const fs::path caches = home / "Library/Caches" / kIdentifier;
    const fs::path marker = dir / "counts";
    std::string existing;
    if (std::ifstream in(marker); in) in >> existing;
    if (existing != std::to_string(files)) {
        fs::remove_all(dir);
        fs::create_directories(caches);
        std::printf("writing %d files into %s ...\n", files, caches.c_str());
        std::fflush(stdout);
        if (!generate(caches, files)) {
            std::fprintf(stderr, "could not write the files\n");
            fs::remove_all(dir);
            return 1;
        }
        std::ofstream(marker) << files;
    }

    // The folders' own blocks, which du counts and the scan does not.
    std::int64_t folderBytes = readFileMetadata(caches)->allocatedBytes;
    FileTreeEnumerator(caches).forEach([&](const FileTreeEntry& entry) {
        if (entry.metadata && entry.metadata->isDirectory) folderBytes += entry.metadata->allocatedBytes;
        return FileTreeStep::enter;
    });

    const AppLeftovers::Sources sources{
        .home = QString::fromStdString(home.string()),
        .agents = [](const QString&, const QString&) { return std::vector<StartupItem>{}; }};
    ProcessCommandRunner runner;
    const std::vector<std::string> du = {"du", "-sB1", caches.string()};
    runner.run(du, 600s);  // warms the cache for both
    std::int64_t scanned = -1;
    std::size_t found = 0;
    const double scanSeconds = bestSeconds(5, [&] {
        const std::vector<AppLeftover> leftovers =
            AppLeftovers::scan(QString::fromUtf8(kIdentifier), QStringLiteral("/Applications/Bench.app"), sources);
        found = leftovers.size();
        scanned = found == 1 ? leftovers[0].size : -1;
    });
    std::int64_t duBytes = -1;
    const double duSeconds = bestSeconds(5, [&] {
        const CommandResult result = runner.run(du, 600s);
        duBytes = result.exitStatus == 0 ? std::atoll(result.out.c_str()) : -1;
    });

    std::printf("caches folder:     %d files, %zu leftover found\n", files, found);
    std::printf("leftover scan:     %8.4f s  %lld bytes of files\n", scanSeconds, static_cast<long long>(scanned));
    std::printf("du -sB1:           %8.4f s  %lld bytes\n", duSeconds, static_cast<long long>(duBytes));
    std::printf("ratio du / scan:   %8.2fx (target >= 1x)\n", duSeconds / scanSeconds);
    std::printf("scan + folders:    %lld bytes (%s du)\n", static_cast<long long>(scanned + folderBytes),
                scanned + folderBytes == duBytes ? "equals" : "differs from");

    if (temporary && !keep) fs::remove_all(dir);
    return scanned + folderBytes == duBytes ? 0 : 1;
}
