// The tree measure against `du -s -B1` and `gdu` on real and generated trees, run in turn round after round: the
// first walk of a new process (this program started again with --walk-once PATH: what a user meets, the content-type
// table built and the caches empty) and the warm walks of this one. Every figure is given as wall time and as
// processor time (user and system, every thread), and the whole benchmark runs twice: held to a few processors
// (--processors, 3 by default), as a desktop shared with other work leaves a program, then on all of them; the tools
// and the walk's threads are held alike. Each ratio is the median of the rounds' own ratios, so that a change of the
// machine's load weighs on both sides of a round alike; the load average is printed with each tree.
// - warm: the system's caches warm for every tool;
// - cold, when run as root: the caches dropped before each run of each tool (--cold-rounds, 3 by default).
// Targets, held to the few processors: the first walk at least 2.7 times faster than du, warm and cold, and 1.2 times
// faster than gdu cold, on every tree; the first walk's processor time at most 0.8 of du's on the system tree, beside
// which the least walk of the same kind (listing and one statx per entry, nothing else) is timed on 1, 2 and 3
// threads, the kernel's share that no walk avoids.
// Trees:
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
// StorageWalkBench [--entries N] [--home-entries N] [--dotted-entries N] [--rounds R] [--cold-rounds C]
// [--processors P] [--held-only] [--dir PATH] [--keep] [--tree PATH]: N entries for the uniform tree (default
// 100,000), the home-like one (150,000) and the dotted-names one (100,000); --tree measures that folder instead of
// /usr (repeatable); --processors 0 runs on every processor only. The generated trees go into PATH (default: a
// temporary folder); trees left there by an earlier --keep run with the same sizes are used again.

#include "BenchProcesses.h"
#include "BenchTiming.h"
#include "Files/FileTreeEnumerator.h"
#include "Storage/StorageTreeMeasure.h"
#include "StorageBenchTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>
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
// Wall and processor seconds of one tool over the rounds.
struct Timings {
    std::vector<double> wall, processor;
    void add(double wallSeconds, double processorSeconds)
    {
        wall.push_back(wallSeconds);
        processor.push_back(processorSeconds);
    }
    bool empty() const { return wall.empty(); }
};

// The rounds' own ratios of one comparison, and its target (0: none).
struct Ratios {
    std::vector<double> values;
    double median() const { return values.empty() ? 0 : ::median(values); }
};

struct Figures {
    bool agree = false;
    bool measuredCold = false;
    double firstRatio = 0, coldFirstRatio = 0, coldGduRatio = 0, processorShare = 0;
};

// The bytes a tool printed first ("123 path"), or -1 when it failed.
std::int64_t printedBytes(const BenchProcesses::Child& child)
{
    return child.exitStatus == 0 && !child.out.empty() ? std::atoll(child.out.c_str()) : -1;
}

// A first walk: this program started again with --walk-once, which prints its bytes, then the walk's own wall and
// processor seconds (a user's first walk happens in a program already started).
struct FirstWalk {
    std::int64_t bytes = -1;
    double wall = 1e30, processor = 1e30;  // the walk alone
    BenchProcesses::Child process;
};

FirstWalk firstWalk(const fs::path& self, const fs::path& root, const fs::path& scratch)
{
    FirstWalk first;
    first.process = BenchProcesses::run({self.string(), "--walk-once", root.string()}, scratch);
    long long bytes = -1;
    if (first.process.exitStatus == 0 &&
        std::sscanf(first.process.out.c_str(), "%lld %lf %lf", &bytes, &first.wall, &first.processor) == 3)
        first.bytes = bytes;
    return first;
}

// The least a walk of this kind asks of the kernel, for comparison: each folder opened by its path, read with
// getdents64 into one buffer, and each entry that is not a folder described by one statx of the smallest mask, on
// `threads` threads sharing one stack of folders; nothing else (no kinds, no seen set, no hard links). Prints the
// allocated bytes and its processor seconds.
int floorWalk(const char* root, int threads)
{
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::string> stack = {root};
    int busy = 0;
    std::atomic<std::int64_t> bytes{0};
    const auto work = [&] {
        std::vector<char> buffer(64 * 1024);
        std::vector<std::string> found;
        for (;;) {
            std::string folder;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return !stack.empty() || busy == 0; });
                if (stack.empty()) return;
                folder = std::move(stack.back());
                stack.pop_back();
                ++busy;
            }
            found.clear();
            std::int64_t sum = 0;
            if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
                for (;;) {
                    const ssize_t got = ::getdents64(fd, buffer.data(), buffer.size());
                    if (got <= 0) break;
                    for (ssize_t at = 0; at < got;) {
                        const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
                        at += entry->d_reclen;
                        const std::string_view name(entry->d_name);
                        if (name == "." || name == "..") continue;
                        if (entry->d_type == DT_DIR) {
                            found.push_back(folder + "/" + entry->d_name);
                            continue;
                        }
                        struct statx info {};
                        if (::statx(fd, entry->d_name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC,
                                    STATX_TYPE | STATX_NLINK | STATX_INO | STATX_BLOCKS, &info) == 0)
                            sum += static_cast<std::int64_t>(info.stx_blocks) * 512;
                    }
                }
                ::close(fd);
            }
            bytes += sum;
            {
                const std::scoped_lock lock(mutex);
                for (std::string& child : found) stack.push_back(std::move(child));
                --busy;
            }
            wake.notify_all();
        }
    };
    const double processorBefore = BenchProcesses::ownProcessorSeconds();
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
    std::printf("%lld %.6f\n", static_cast<long long>(bytes.load()),
                BenchProcesses::ownProcessorSeconds() - processorBefore);
    return 0;
}

// The processor seconds of one floor walk in a process of its own, or -1.
double floorProcessor(const fs::path& self, const fs::path& root, int threads, const fs::path& scratch)
{
    const BenchProcesses::Child child =
        BenchProcesses::run({self.string(), "--walk-floor", root.string(), std::to_string(threads)}, scratch);
    long long bytes = 0;
    double processor = -1;
    if (child.exitStatus != 0 || std::sscanf(child.out.c_str(), "%lld %lf", &bytes, &processor) != 2) return -1;
    return processor;
}

void printTimings(const char* name, const Timings& timings, const char* note = "")
{
    if (timings.empty()) return;
    std::printf("    %-26s %8.4f s (best %8.4f)   processor %7.4f s%s\n", name, median(timings.wall),
                *std::min_element(timings.wall.begin(), timings.wall.end()), median(timings.processor), note);
}

const char* verdict(double value, double target, bool atLeast)
{
    return (atLeast ? value >= target : value <= target) ? "met" : "NOT met";
}

Figures measure(const std::string& label, const fs::path& root, int rounds, int coldRounds, bool judged,
                bool processorTarget, const fs::path& self, const fs::path& scratch,
                const BenchProcesses::ProcessorHold& hold)
{
    using BenchProcesses::run;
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

    const bool hasGdu = run({"gdu", "--version"}, scratch).exitStatus == 0;
    const std::vector<std::string> du = {"du", "-s", "-B1", root.string()};
    const std::vector<std::string> gdu = {"gdu", "-n", "-p", "-s", "--no-prefix", root.string()};
    std::int64_t duBytes = -1, walked = 0, firstBytes = -1;
    bool firstAgrees = true;
    const auto runWalk = [&](Timings& into) {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        const double processorBefore = BenchProcesses::ownProcessorSeconds();
        const double wall = timed([&] { walked = StorageTreeMeasure::walk(root, seen, tally); });
        into.add(wall, BenchProcesses::ownProcessorSeconds() - processorBefore);
    };
    const auto noteFirst = [&](const FirstWalk& first) {
        if (firstBytes < 0) firstBytes = first.bytes;
        firstAgrees = firstAgrees && first.bytes == firstBytes;
    };

    duBytes = printedBytes(run(du, scratch));  // warms the system's caches for all
    Timings warmUp;
    runWalk(warmUp);
    Timings first, firstProcess, warm, duTimes, gduTimes;
    Ratios firstRatios, processRatios, warmRatios, gduFirstRatios, gduProcessRatios, processorShares;
    constexpr std::array<int, 3> kFloorThreads = {1, 2, 3};
    std::array<Ratios, kFloorThreads.size()> floorShares;
    const std::string loadBefore = loadAverage();
    for (int round = 0; round < rounds; ++round) {
        const FirstWalk walkOnce = firstWalk(self, root, scratch);
        noteFirst(walkOnce);
        first.add(walkOnce.wall, walkOnce.processor);
        firstProcess.add(walkOnce.process.wallSeconds, walkOnce.process.processorSeconds);
        runWalk(warm);
        const BenchProcesses::Child duRun = run(du, scratch);
        firstAgrees = firstAgrees && printedBytes(duRun) == duBytes;
        duTimes.add(duRun.wallSeconds, duRun.processorSeconds);
        firstRatios.values.push_back(duRun.wallSeconds / walkOnce.wall);
        processRatios.values.push_back(duRun.wallSeconds / walkOnce.process.wallSeconds);
        warmRatios.values.push_back(duRun.wallSeconds / warm.wall.back());
        processorShares.values.push_back(walkOnce.processor / duRun.processorSeconds);
        if (processorTarget)
            for (std::size_t f = 0; f < kFloorThreads.size(); ++f)
                floorShares[f].values.push_back(floorProcessor(self, root, kFloorThreads[f], scratch) /
                                                duRun.processorSeconds);
        if (hasGdu) {
            const BenchProcesses::Child gduRun = run(gdu, scratch);
            gduTimes.add(gduRun.wallSeconds, gduRun.processorSeconds);
            gduFirstRatios.values.push_back(gduRun.wallSeconds / walkOnce.wall);
            gduProcessRatios.values.push_back(gduRun.wallSeconds / walkOnce.process.wallSeconds);
        }
    }
    Timings inOrder;
    std::int64_t inOrderBytes = 0;
    {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        const double processorBefore = BenchProcesses::ownProcessorSeconds();
        const double wall = timed([&] { inOrderBytes = StorageTreeMeasure::walkInOrder(root, seen, tally); });
        inOrder.add(wall, BenchProcesses::ownProcessorSeconds() - processorBefore);
    }

    // Cold: the caches dropped before each tool's run.
    Timings coldFirst, coldFirstProcess, coldDu, coldGdu;
    Ratios coldFirstRatios, coldProcessRatios, coldGduRatios, coldGduProcessRatios, coldShares;
    const bool cold = coldRounds > 0 && ::geteuid() == 0;
    for (int round = 0; cold && round < coldRounds; ++round) {
        BenchProcesses::dropCaches();
        const FirstWalk walkOnce = firstWalk(self, root, scratch);
        noteFirst(walkOnce);
        coldFirst.add(walkOnce.wall, walkOnce.processor);
        coldFirstProcess.add(walkOnce.process.wallSeconds, walkOnce.process.processorSeconds);
        BenchProcesses::dropCaches();
        const BenchProcesses::Child duRun = run(du, scratch);
        coldDu.add(duRun.wallSeconds, duRun.processorSeconds);
        coldFirstRatios.values.push_back(duRun.wallSeconds / walkOnce.wall);
        coldProcessRatios.values.push_back(duRun.wallSeconds / walkOnce.process.wallSeconds);
        coldShares.values.push_back(walkOnce.processor / duRun.processorSeconds);
        if (hasGdu) {
            BenchProcesses::dropCaches();
            const BenchProcesses::Child gduRun = run(gdu, scratch);
            coldGdu.add(gduRun.wallSeconds, gduRun.processorSeconds);
            coldGduRatios.values.push_back(gduRun.wallSeconds / walkOnce.wall);
            coldGduProcessRatios.values.push_back(gduRun.wallSeconds / walkOnce.process.wallSeconds);
        }
    }

    const Figures figures{.agree = walked + folderBytes == duBytes && inOrderBytes == walked && firstBytes == walked &&
                                   firstAgrees,
                          .measuredCold = cold,
                          .firstRatio = firstRatios.median(),
                          .coldFirstRatio = coldFirstRatios.median(),
                          .coldGduRatio = coldGduRatios.median(),
                          .processorShare = processorShares.median()};
    std::printf("%s: %s, %lld entries in %lld folders (%.1f per folder); %s; load average %s, then %s\n", label.c_str(),
                root.c_str(), static_cast<long long>(entries), static_cast<long long>(folders),
                static_cast<double>(entries) / static_cast<double>(folders), hold.describe().c_str(),
                loadBefore.c_str(), loadAverage().c_str());
    std::printf("  warm, medians of %d rounds:\n", rounds);
    printTimings("first walk (new process)", first, " (the walk alone)");
    printTimings("that whole process", firstProcess, " (its start-up included)");
    printTimings("walk, warm (parallel)", warm);
    printTimings("walk, warm (one pass)", inOrder);
    printTimings("du -s -B1", duTimes);
    if (hasGdu)
        printTimings("gdu -n -s", gduTimes);
    else
        std::printf("    gdu: not installed\n");
    const auto judge = [&](double value, double target, bool atLeast) {
        return judged ? verdict(value, target, atLeast) : "";
    };
    std::printf("  ratios: du / first walk %.2fx (target >= 2.7x) %s; du / whole process %.2fx; du / warm walk %.2fx\n",
                figures.firstRatio, judge(figures.firstRatio, 2.7, true), processRatios.median(), warmRatios.median());
    if (hasGdu)
        std::printf("          gdu / first walk %.2fx; gdu / whole process %.2fx\n", gduFirstRatios.median(),
                    gduProcessRatios.median());
    std::printf("          processor time, first walk / du: %.2f%s %s\n", figures.processorShare,
                processorTarget ? " (target <= 0.8)" : "",
                processorTarget ? judge(figures.processorShare, 0.8, false) : "");
    if (processorTarget)
        std::printf("          processor time of the least walk (list, statx each entry) / du: %.2f on 1 thread, "
                    "%.2f on 2, %.2f on 3\n",
                    floorShares[0].median(), floorShares[1].median(), floorShares[2].median());
    if (cold) {
        std::printf("  cold (the caches dropped before each run), medians of %d rounds:\n", coldRounds);
        printTimings("first walk (new process)", coldFirst, " (the walk alone)");
        printTimings("that whole process", coldFirstProcess, " (its start-up included)");
        printTimings("du -s -B1", coldDu);
        if (hasGdu) printTimings("gdu -n -s", coldGdu);
        std::printf("  ratios: du / first walk %.2fx (target >= 2.7x) %s; du / whole process %.2fx; processor time, "
                    "first walk / du %.2f\n",
                    figures.coldFirstRatio, judge(figures.coldFirstRatio, 2.7, true), coldProcessRatios.median(),
                    coldShares.median());
        if (hasGdu)
            std::printf("          gdu / first walk %.2fx (target >= 1.2x) %s; gdu / whole process %.2fx\n",
                        figures.coldGduRatio, judge(figures.coldGduRatio, 1.2, true), coldGduProcessRatios.median());
    } else if (coldRounds > 0) {
        std::printf("  cold: not measured (dropping the system's caches needs root)\n");
    }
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
    if (argc == 4 && std::string(argv[1]) == "--walk-floor") return floorWalk(argv[2], std::max(1, std::atoi(argv[3])));
    if (argc == 3 && std::string(argv[1]) == "--walk-once") {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        std::int64_t bytes = 0;
        const double processorBefore = BenchProcesses::ownProcessorSeconds();
        const double seconds = timed([&] { bytes = StorageTreeMeasure::walk(argv[2], seen, tally); });
        const double processor = BenchProcesses::ownProcessorSeconds() - processorBefore;
        std::printf("%lld %.6f %.6f\n", static_cast<long long>(bytes), seconds, processor);
        return 0;
    }
    std::int64_t entries = 100'000, homeEntries = 150'000, dottedEntries = 100'000;
    int rounds = 7, coldRounds = 3, processors = 3;
    bool heldOnly = false;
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
        else if (argument == "--cold-rounds" && i + 1 < argc)
            coldRounds = std::max(0, std::atoi(argv[++i]));
        else if (argument == "--processors" && i + 1 < argc)
            processors = std::max(0, std::atoi(argv[++i]));
        else if (argument == "--held-only")
            heldOnly = true;
        else if (argument == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (argument == "--tree" && i + 1 < argc)
            trees.emplace_back(argv[++i]);
        else if (argument == "--keep")
            keep = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--entries N] [--home-entries N] [--dotted-entries N] [--rounds R] "
                         "[--cold-rounds C] [--processors P] [--held-only] [--dir PATH] [--keep] [--tree PATH]\n",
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

    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path scratch = dir / "sortie";
    std::vector<fs::path> roots = trees;
    for (const char* name : {"maison", "arbre", "points"}) roots.push_back(dir / name);
    bool agree = true, met = true;
    double worstFirst = 1e30, worstColdFirst = 1e30, worstColdGdu = 1e30, systemShare = 0;
    std::vector<int> settings;
    if (processors > 0) settings.push_back(processors);
    if (processors == 0 || !heldOnly) settings.push_back(0);
    for (const int setting : settings) {
        const BenchProcesses::ProcessorHold hold(setting);
        const bool judged = setting != 0;
        std::printf("== held to %s\n", hold.describe().c_str());
        for (std::size_t i = 0; i < roots.size(); ++i) {
            const bool isSystem = i < trees.size();
            const std::string label = isSystem                     ? "system tree"
                                      : roots[i] == dir / "maison" ? "home-like tree"
                                      : roots[i] == dir / "arbre"  ? "uniform tree"
                                                                   : "dotted-names tree";
            const Figures f = measure(label, roots[i], rounds, coldRounds, judged, isSystem, self, scratch, hold);
            agree = agree && f.agree;
            if (!judged) continue;
            worstFirst = std::min(worstFirst, f.firstRatio);
            met = met && f.firstRatio >= 2.7;
            if (isSystem) {
                systemShare = std::max(systemShare, f.processorShare);
                met = met && f.processorShare <= 0.8;
            }
            if (f.measuredCold) {
                worstColdFirst = std::min(worstColdFirst, f.coldFirstRatio);
                worstColdGdu = std::min(worstColdGdu, f.coldGduRatio);
                met = met && f.coldFirstRatio >= 2.7 && f.coldGduRatio >= 1.2;
            }
        }
    }
    if (processors > 0) {
        std::printf("held to %d processors: lowest du / first walk %.2fx warm", processors, worstFirst);
        if (worstColdFirst < 1e30)
            std::printf(", %.2fx cold; lowest gdu / first walk cold %.2fx", worstColdFirst, worstColdGdu);
        std::printf("; processor time of the system tree's first walk / du %.2f (targets >= 2.7x, >= 1.2x, <= 0.8): "
                    "%s; bytes %s\n",
                    systemShare, met ? "met" : "NOT met", agree ? "agree on every tree" : "DIFFER");
    } else {
        std::printf("bytes %s\n", agree ? "agree on every tree" : "DIFFER");
    }
    if (!keep) fs::remove_all(dir);
    return agree ? 0 : 1;
}
