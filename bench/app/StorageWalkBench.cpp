// The tree measure against `du -sb` on one generated tree, both warm (best of several runs; target: the walk at
// least 4 times faster). The tree is written at run time, never kept in the repository: about 500,000 entries,
// files of 0 to 3 MiB in whole 4 KiB blocks (reserved with posix_fallocate, so allocated equals apparent size
// and writing the tree stays quick), 5 % of them extra hard links.
//
// Bytes must agree: du -sb counts apparent sizes of files and folders alike, each hard-linked file once; the walk
// counts files only, so the bench adds the folders' own sizes to the walk's total before comparing.
//
// StorageWalkBench [--entries N] [--dir PATH] [--keep]: the tree goes into PATH (default: a temporary folder);
// a tree left there by an earlier --keep run with the same N is used again.

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"
#include "Files/FileTreeEnumerator.h"
#include "Storage/StorageTreeMeasure.h"
#include "StorageBenchTree.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
    const bool temporary = dir.empty();
    if (temporary) dir = fs::temp_directory_path() / ("orvanel-walk-bench-" + std::to_string(::getpid()));
    const fs::path root = dir / "arbre";
    const fs::path marker = dir / "entries";
    std::int64_t existing = -1;
    if (std::ifstream in(marker); in) in >> existing;
    if (existing != entries) {
        fs::remove_all(dir);
        fs::create_directories(root);
        std::printf("writing %lld entries into %s ...\n", static_cast<long long>(entries), root.c_str());
        std::fflush(stdout);
        if (!StorageBenchTree::generate(root, entries)) {
            std::fprintf(stderr, "could not write the tree\n");
            fs::remove_all(dir);
            return 1;
        }
        std::ofstream(marker) << entries;
    }

    // The folders' own sizes, which du counts and the walk does not.
    std::int64_t folderBytes = readFileMetadata(root)->logicalBytes;
    std::int64_t folderCount = 1;
    FileTreeEnumerator(root).forEach([&](const FileTreeEntry& entry) {
        if (entry.metadata && entry.metadata->isDirectory) {
            folderBytes += entry.metadata->logicalBytes;
            ++folderCount;
        }
        return FileTreeStep::enter;
    });

    ProcessCommandRunner runner;
    const std::vector<std::string> du = {"du", "-sb", root.string()};
    runner.run(du, 600s);  // warms the cache for both
    std::int64_t walked = 0;
    const double walkSeconds = bestSeconds(5, [&] {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        walked = StorageTreeMeasure::walk(root, seen, tally);
    });
    std::int64_t inOrder = 0;
    const double inOrderSeconds = bestSeconds(3, [&] {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        inOrder = StorageTreeMeasure::walkInOrder(root, seen, tally);
    });
    std::int64_t duBytes = -1;
    const double duSeconds = bestSeconds(3, [&] {
        const CommandResult result = runner.run(du, 600s);
        duBytes = result.exitStatus == 0 ? std::atoll(result.out.c_str()) : -1;
    });

    std::printf("tree: %lld entries, %lld folders\n", static_cast<long long>(entries),
                static_cast<long long>(folderCount));
    std::printf("walk (parallel):   %8.3f s  %lld bytes of files\n", walkSeconds, static_cast<long long>(walked));
    std::printf("walk (one pass):   %8.3f s  %lld bytes of files\n", inOrderSeconds, static_cast<long long>(inOrder));
    std::printf("du -sb:            %8.3f s  %lld bytes\n", duSeconds, static_cast<long long>(duBytes));
    std::printf("ratio du / walk:   %8.2fx (target >= 4x)\n", duSeconds / walkSeconds);
    const bool agree = walked + folderBytes == duBytes && inOrder == walked;
    std::printf("bytes: walk %lld + folders %lld = %lld, du %lld: %s\n", static_cast<long long>(walked),
                static_cast<long long>(folderBytes), static_cast<long long>(walked + folderBytes),
                static_cast<long long>(duBytes), agree ? "agree" : "DIFFER");
    if (!keep) fs::remove_all(dir);
    return agree ? 0 : 1;
}
