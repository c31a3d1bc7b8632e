// The tree measure against `du -s -B1` and `gdu` on real and generated trees, run in turn round after round: the
// first walk of a new process (this program started again with --walk-once PATH: what a user meets, the content-type
// table built and the caches empty) and the warm walks of this one. Targets: at least 4 times faster than du on each
// tree, twice on the dotted-names one; each figure is the median of the rounds' ratios, so that a change of the
// machine's load weighs on both sides of a round alike. The system's own caches are warm for every tool.
// - /usr, this machine's own (about 9.6 entries per folder);
// - a generated tree laid out like a home folder (settings, projects with their version-control objects and package
//   trees, photos, documents, hashed caches; about 9 entries per folder);
// - the uniform generated tree of the storage benchmarks (about 25 entries per folder, 5 % extra hard links);
// - a generated tree of names with many dots (dated files, rotated logs, mail folders, versioned libraries).
// Generated trees are written at run time, never kept in the repository.
//
// Bytes must agree: both count allocated space, each hard-linked file once, but du also counts the folders' own
// blocks, which the walk leaves out (a folder weighs what its files weigh); the bench adds them to the walk's total
// before comparing.
//
// StorageWalkBench [--entries N] [--home-entries N] [--dotted-entries N] [--rounds R] [--dir PATH] [--keep]
// [--tree PATH]: N entries for the uniform tree (default 100,000), the home-like one (150,000) and the dotted-names
// one (100,000); --tree measures that folder instead of /usr (repeatable). The generated trees go into PATH (default: a
// temporary folder); trees left there by an earlier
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
    double firstRatio = 0;    // du / the first walk of a new process, as timed inside it
    double processRatio = 0;  // du / the whole process of that walk, its start-up included
    double ratio = 0;         // du / a warm walk
};

// The bytes a tool printed first ("123 path"), or -1 when it failed.
std::int64_t printedBytes(const CommandResult& result)
{
    return result.exitStatus == 0 && !result.out.empty() ? std::atoll(result.out.c_str()) : -1;
}

Figures measure(const std::string& label, const fs::path& root, int rounds, double target, const fs::path& self,
                ProcessCommandRunner& runner)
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

    const bool hasGdu = runner.run({"gdu", "--version"}, 60s).exitStatus == 0;
    std::int64_t duBytes = -1, gduBytes = -1, firstBytes = -1, walked = 0;
    double firstInside = 0;
    const auto runDu = [&] { duBytes = printedBytes(runner.run({"du", "-s", "-B1", root.string()}, 600s)); };
    const auto runGdu = [&] {
        gduBytes = printedBytes(runner.run({"gdu", "-n", "-p", "-s", "--no-prefix", root.string()}, 600s));
    };
    // The walk as a user first meets it: in a new process, whose content-type table and caches are still empty. It
    // prints its bytes and the seconds of the walk alone (a user's first walk happens in a program already started).
    const auto runFirst = [&] {
        const CommandResult result = runner.run({self.string(), "--walk-once", root.string()}, 600s);
        firstBytes = printedBytes(result);
        const auto space = result.out.find(' ');
        firstInside = space == std::string::npos ? 1e30 : std::atof(result.out.c_str() + space + 1);
    };
    const auto runWalk = [&] {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        walked = StorageTreeMeasure::walk(root, seen, tally);
    };
    runDu();  // warms the system's caches for all
    runWalk();
    std::vector<double> processSeconds, firstSeconds, walkSeconds, duSeconds, gduSeconds;
    std::vector<double> processRatios, firstRatios, ratios, gduProcessRatios, gduFirstRatios, gduRatios;
    for (int round = 0; round < rounds; ++round) {
        processSeconds.push_back(timed(runFirst));
        firstSeconds.push_back(firstInside);
        walkSeconds.push_back(timed(runWalk));
        duSeconds.push_back(timed(runDu));
        processRatios.push_back(duSeconds.back() / processSeconds.back());
        firstRatios.push_back(duSeconds.back() / firstSeconds.back());
        ratios.push_back(duSeconds.back() / walkSeconds.back());
        if (hasGdu) {
            gduSeconds.push_back(timed(runGdu));
            gduProcessRatios.push_back(gduSeconds.back() / processSeconds.back());
            gduFirstRatios.push_back(gduSeconds.back() / firstSeconds.back());
            gduRatios.push_back(gduSeconds.back() / walkSeconds.back());
        }
    }
    std::int64_t inOrder = 0;
    const double inOrderSeconds = timed([&] {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        inOrder = StorageTreeMeasure::walkInOrder(root, seen, tally);
    });

    const Figures figures{.agree = walked + folderBytes == duBytes && inOrder == walked && firstBytes == walked,
                          .firstRatio = median(firstRatios),
                          .processRatio = median(processRatios),
                          .ratio = median(ratios)};
    const auto best = [](const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); };
    std::printf("%s: %s, %lld entries in %lld folders (%.1f per folder); load average %s, %ld processors\n",
                label.c_str(), root.c_str(), static_cast<long long>(entries), static_cast<long long>(folders),
                static_cast<double>(entries) / static_cast<double>(folders), loadAverage().c_str(),
                ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("  first walk (new process): %8.4f s median, %8.4f s best; %lld bytes of files\n", median(firstSeconds),
                best(firstSeconds), static_cast<long long>(firstBytes));
    std::printf("  that whole process:       %8.4f s median, %8.4f s best (its start-up included)\n",
                median(processSeconds), best(processSeconds));
    std::printf("  walk, warm (parallel):    %8.4f s median, %8.4f s best; %lld bytes of files\n", median(walkSeconds),
                best(walkSeconds), static_cast<long long>(walked));
    std::printf("  walk, warm (one pass):    %8.4f s; %lld bytes of files\n", inOrderSeconds,
                static_cast<long long>(inOrder));
    std::printf("  du -s -B1:                %8.4f s median, %8.4f s best; %lld bytes\n", median(duSeconds),
                best(duSeconds), static_cast<long long>(duBytes));
    if (hasGdu)
        std::printf("  gdu -n -s:                %8.4f s median, %8.4f s best; %lld bytes\n", median(gduSeconds),
                    best(gduSeconds), static_cast<long long>(gduBytes));
    else
        std::printf("  gdu: not installed\n");
    std::printf("  ratio du / first walk:    %8.2fx (median of %d rounds; target >= %gx) %s\n", figures.firstRatio,
                rounds, target, figures.firstRatio >= target ? "met" : "NOT met");
    std::printf("  ratio du / whole process: %8.2fx (median of %d rounds; target >= %gx) %s\n", figures.processRatio,
                rounds, target, figures.processRatio >= target ? "met" : "NOT met");
    std::printf("  ratio du / warm walk:     %8.2fx (median of %d rounds; target >= %gx) %s\n", figures.ratio, rounds,
                target, figures.ratio >= target ? "met" : "NOT met");
    if (hasGdu)
        std::printf(
            "  ratio gdu / first walk:   %8.2fx; gdu / whole process %.2fx; gdu / warm walk %.2fx (medians of %d "
            "rounds)\n",
            median(gduFirstRatios), median(gduProcessRatios), median(gduRatios), rounds);
    std::printf("  bytes: walk %lld + folders %lld = %lld, du %lld, first walk %lld: %s\n",
                static_cast<long long>(walked), static_cast<long long>(folderBytes),
                static_cast<long long>(walked + folderBytes), static_cast<long long>(duBytes),
                static_cast<long long>(firstBytes), figures.agree ? "agree" : "DIFFER");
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
    if (argc == 3 && std::string(argv[1]) == "--walk-once") {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        std::int64_t bytes = 0;
        const double seconds = timed([&] { bytes = StorageTreeMeasure::walk(argv[2], seen, tally); });
        std::printf("%lld %.6f\n", static_cast<long long>(bytes), seconds);
        return 0;
    }
    std::int64_t entries = 100'000, homeEntries = 150'000, dottedEntries = 100'000;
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
        else if (argument == "--dotted-entries" && i + 1 < argc)
            dottedEntries = std::atoll(argv[++i]);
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
                stderr,
                "usage: %s [--entries N] [--home-entries N] [--dotted-entries N] [--rounds R] [--dir PATH] [--keep] "
                "[--tree PATH]\n",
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
                [](const fs::path& root, std::int64_t n) { return StorageBenchTree::generate(root, n); }) &&
        prepare(dir, "points", dottedEntries,
                [](const fs::path& root, std::int64_t n) { return StorageBenchTree::generateDotted(root, n); });
    if (!written) {
        std::fprintf(stderr, "could not write the trees\n");
        fs::remove_all(dir);
        return 1;
    }

    ProcessCommandRunner runner;
    const fs::path self = fs::read_symlink("/proc/self/exe");
    bool agree = true, met = true;
    double worstFirst = 1e30, worstProcess = 1e30, worst = 1e30;
    const auto add = [&](const Figures& f, double target) {
        agree = agree && f.agree;
        met = met && f.firstRatio >= target && f.processRatio >= target && f.ratio >= target;
        worstFirst = std::min(worstFirst, f.firstRatio);
        worstProcess = std::min(worstProcess, f.processRatio);
        worst = std::min(worst, f.ratio);
    };
    for (const fs::path& tree : trees) add(measure("system tree", tree, rounds, 4, self, runner), 4);
    add(measure("home-like tree", dir / "maison", rounds, 4, self, runner), 4);
    add(measure("uniform tree", dir / "arbre", rounds, 4, self, runner), 4);
    add(measure("dotted-names tree", dir / "points", rounds, 2, self, runner), 2);
    std::printf(
        "lowest ratios du / walk: first walk %.2fx, its whole process %.2fx, warm %.2fx (targets >= 4x, >= 2x on "
        "the dotted-names tree): %s; bytes %s\n",
        worstFirst, worstProcess, worst, met ? "met" : "NOT met", agree ? "agree on every tree" : "DIFFER");
    if (!keep) fs::remove_all(dir);
    return agree ? 0 : 1;
}
