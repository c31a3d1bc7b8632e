// The tree measure against `du -s -B1` on real and generated trees, both warm, run in turn round after round
// (target: the walk at least 4 times faster on each tree; the figure is the median of the rounds' ratios, so that a
// change of the machine's load weighs on both sides of a round alike):
// - /usr, this machine's own (about 9.6 entries per folder);
// - a generated tree laid out like a home folder (settings, projects with their version-control objects and package
//   trees, photos, documents, hashed caches; about 9 entries per folder);
// - the uniform generated tree of the storage benchmarks (about 25 entries per folder, 5 % extra hard links).
// Generated trees are written at run time, never kept in the repository.
//
// Bytes must agree: both count allocated space, each hard-linked file once, but du also counts the folders' own
// blocks, which the walk leaves out (a folder weighs what its files weigh); the bench adds them to the walk's total
// before comparing.
//
// StorageWalkBench [--entries N] [--home-entries N] [--rounds R] [--dir PATH] [--keep] [--tree PATH]: N entries for
// the uniform tree (default 100,000), N for the home-like one (default 150,000); --tree measures that folder instead
// of /usr (repeatable). The generated trees go into PATH (default: a temporary folder); trees left there by an earlier
// --keep run with the same sizes are used again.

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"
#include "Files/FileTreeEnumerator.h"
#include "Storage/StorageTreeMeasure.h"
#include "StorageBenchTree.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
struct Figures {
    bool agree = false;
    double ratio = 0;
};

Figures measure(const std::string& label, const fs::path& root, int rounds, ProcessCommandRunner& runner)
{
    // The folders' own blocks, which du counts and the walk does not; the entries, to describe the tree.
    std::int64_t folderBytes = readFileMetadata(root)->allocatedBytes;
    std::int64_t folders = 1, entries = 0;
    FileTreeEnumerator(root).forEach([&](const FileTreeEntry& entry) {
        ++entries;
        if (entry.metadata && entry.metadata->isDirectory) {
            folderBytes += entry.metadata->allocatedBytes;
            ++folders;
        }
        return FileTreeStep::enter;
    });

    const std::vector<std::string> du = {"du", "-s", "-B1", root.string()};
    std::int64_t duBytes = -1, walked = 0;
    const auto runDu = [&] {
        const CommandResult result = runner.run(du, 600s);
        duBytes = result.exitStatus == 0 ? std::atoll(result.out.c_str()) : -1;
    };
    const auto runWalk = [&] {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        walked = StorageTreeMeasure::walk(root, seen, tally);
    };
    runDu();  // warms the caches for both
    runWalk();
    std::vector<double> walkSeconds, duSeconds, ratios;
    for (int round = 0; round < rounds; ++round) {
        walkSeconds.push_back(timed(runWalk));
        duSeconds.push_back(timed(runDu));
        ratios.push_back(duSeconds.back() / walkSeconds.back());
    }
    std::int64_t inOrder = 0;
    const double inOrderSeconds = timed([&] {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        inOrder = StorageTreeMeasure::walkInOrder(root, seen, tally);
    });

    const Figures figures{.agree = walked + folderBytes == duBytes && inOrder == walked, .ratio = median(ratios)};
    std::printf("%s: %s, %lld entries in %lld folders (%.1f per folder); load average %s\n", label.c_str(),
                root.c_str(), static_cast<long long>(entries), static_cast<long long>(folders),
                static_cast<double>(entries) / static_cast<double>(folders), loadAverage().c_str());
    std::printf("  walk (parallel):  %8.4f s median, %8.4f s best; %lld bytes of files\n", median(walkSeconds),
                *std::min_element(walkSeconds.begin(), walkSeconds.end()), static_cast<long long>(walked));
    std::printf("  walk (one pass):  %8.4f s; %lld bytes of files\n", inOrderSeconds, static_cast<long long>(inOrder));
    std::printf("  du -s -B1:        %8.4f s median, %8.4f s best; %lld bytes\n", median(duSeconds),
                *std::min_element(duSeconds.begin(), duSeconds.end()), static_cast<long long>(duBytes));
    std::printf("  ratio du / walk:  %8.2fx (median of %d rounds; target >= 4x) %s\n", figures.ratio, rounds,
                figures.ratio >= 4 ? "met" : "NOT met");
    std::printf("  bytes: walk %lld + folders %lld = %lld, du %lld: %s\n", static_cast<long long>(walked),
                static_cast<long long>(folderBytes), static_cast<long long>(walked + folderBytes),
                static_cast<long long>(duBytes), figures.agree ? "agree" : "DIFFER");
    std::fflush(stdout);
    return figures;
}

// The tree in dir/name, written by `write` unless an earlier run left it there with the same size.
bool prepare(const fs::path& dir, const std::string& name, std::int64_t entries,
             const std::function<bool(const fs::path&, std::int64_t)>& write)
{
    const fs::path root = dir / name;
    const fs::path marker = dir / (name + ".entries");
    std::int64_t existing = -1;
    if (std::ifstream in(marker); in) in >> existing;
    if (existing == entries) return true;
    fs::remove_all(root);
    fs::create_directories(root);
    std::printf("writing %lld entries into %s ...\n", static_cast<long long>(entries), root.c_str());
    std::fflush(stdout);
    if (!write(root, entries)) return false;
    std::ofstream(marker) << entries;
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    std::int64_t entries = 100'000, homeEntries = 150'000;
    int rounds = 7;
    fs::path dir;
    bool keep = false;
    std::vector<fs::path> trees;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--entries" && i + 1 < argc)
            entries = std::atoll(argv[++i]);
        else if (argument == "--home-entries" && i + 1 < argc)
            homeEntries = std::atoll(argv[++i]);
        else if (argument == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (argument == "--tree" && i + 1 < argc)
            trees.emplace_back(argv[++i]);
        else if (argument == "--keep")
            keep = true;
        else {
            std::fprintf(
                stderr, "usage: %s [--entries N] [--home-entries N] [--rounds R] [--dir PATH] [--keep] [--tree PATH]\n",
                argv[0]);
            return 2;
        }
    }
    if (trees.empty() && fs::is_directory("/usr")) trees.emplace_back("/usr");
    if (dir.empty()) dir = fs::temp_directory_path() / ("orvanel-walk-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const bool written =
        prepare(dir, "maison", homeEntries,
                [](const fs::path& root, std::int64_t n) { return StorageBenchTree::generateHome(root, n); }) &&
        prepare(dir, "arbre", entries,
                [](const fs::path& root, std::int64_t n) { return StorageBenchTree::generate(root, n); });
    if (!written) {
        std::fprintf(stderr, "could not write the trees\n");
        fs::remove_all(dir);
        return 1;
    }

    ProcessCommandRunner runner;
    bool agree = true;
    double worst = 1e30;
    for (const fs::path& tree : trees) {
        const Figures f = measure("system tree", tree, rounds, runner);
        agree = agree && f.agree;
        worst = std::min(worst, f.ratio);
    }
    for (const auto& [label, name] : {std::pair{"home-like tree", "maison"}, std::pair{"uniform tree", "arbre"}}) {
        const Figures f = measure(label, dir / name, rounds, runner);
        agree = agree && f.agree;
        worst = std::min(worst, f.ratio);
    }
    std::printf("lowest ratio du / walk: %.2fx (target >= 4x on each tree); bytes %s\n", worst,
                agree ? "agree on every tree" : "DIFFER");
    if (!keep) fs::remove_all(dir);
    return agree ? 0 : 1;
}
