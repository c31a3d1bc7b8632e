// The duplicate finder against `jdupes -r` on one generated tree, run in turn round after round, first warm (best
// of each; target: the finder at least 6 times faster), then from a cold disk when run as root (the system's caches
// dropped before each run; the median of the rounds' ratios; targets: at least 6 times faster, at most half the
// bytes jdupes fetches from storage, and at most half its processor time). Both tools are held to the same 3 processors
// (--processors), then run on every processor (unless --held-only). The tree is written
// at run time, never kept in the repository: about 100,000 files of more than 4 KiB in plain folders (nothing hidden,
// no package, no tool-managed name, so both tools look at the same files), mixing
//   - files of shared sizes with different contents (read at their head and tail only),
//   - pairs of equal size whose first and last 64 KiB agree but whose middles differ,
//   - true copies of earlier files (the duplicates),
//   - extra hard links to earlier files (never duplicates: jdupes also leaves them aside by default).
//
// Each tool runs as a process of its own, started by the small BenchChildFigures so that its figures are its own:
// jdupes timed from its start to its exit, the finder (this program started again with --finder-run) over its search
// alone, its loading aside; its processor time both as a whole process and over the search alone (its loading,
// output and exit aside). Bytes read come from /proc/PID/io (rchar: bytes through read calls, page cache included;
// read_bytes: bytes fetched from storage), peak memory from the kernel's accounting of the process (for the finder,
// the peak less what the process held before its search). The two sets of
// groups must be the same. They are compared as sets of files, a file being its (device, inode): which name of a
// hard-linked file a tool keeps is its own choice.
//
// StorageDuplicatesBench [--files N] [--runs R] [--cold-runs C] [--processors P] [--held-only] [--dir PATH] [--keep]:
// the tree
// goes into PATH (default: a temporary folder); a tree left there by an earlier --keep run with the same N is used
// again. --cold-runs 0 leaves the cold rounds out; --processors 0 lets the tools run on every processor.

#include "Files/FileMetadata.h"
#include "Storage/StorageDuplicateFinder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

extern char** environ;

namespace {
using Identity = std::pair<std::uint64_t, std::uint64_t>;
using GroupSet = std::set<std::set<Identity>>;

struct IoCounters {
    std::int64_t rchar = -1;
    std::int64_t readBytes = -1;
};

IoCounters readIo(const std::string& pid)
{
    IoCounters counters;
    std::ifstream in("/proc/" + pid + "/io");
    std::string key;
    std::int64_t value = 0;
    while (in >> key >> value) {
        if (key == "rchar:") counters.rchar = value;
        if (key == "read_bytes:") counters.readBytes = value;
    }
    return counters;
}

// Fills `bytes` from a seed: different seeds differ from the first word on.
void fill(std::string& bytes, std::uint64_t seed)
{
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::memcpy(bytes.data() + i, &state, std::min<std::size_t>(8, bytes.size() - i));
    }
}

bool writeFile(const fs::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return ok;
}

// Sizes at byte granularity, mostly small, with a long tail: two unrelated files rarely share a size by chance.
std::size_t sizeOfOneFile(std::mt19937_64& random)
{
    const auto logUniform = [&](double low, double high) {
        const double u = static_cast<double>(random() % 1'000'000) / 1e6;
        return static_cast<std::size_t>(low * std::exp(u * std::log(high / low)));
    };
    const auto roll = random() % 100;
    if (roll < 85) return 4'097 + random() % 28'000;  // up to 32 KB
    if (roll < 99) return logUniform(32'768, 262'144);
    return logUniform(262'144, 2'097'152);
}

// Of every 100 files: 5 extra hard links, 10 true copies, 15 with the size of an earlier file but their own
// content, 6 of one size class (140 to 340 KB) whose first and last 64 KiB agree with the others of their size
// and whose middles differ, and the rest of their own size and content.
bool generate(const fs::path& root, std::int64_t files, std::int64_t& bytesWritten)
{
    std::mt19937_64 random(7);
    const std::int64_t folderCount = std::max<std::int64_t>(1, files / 25);
    std::vector<fs::path> folders = {root};
    for (std::int64_t i = 1; i < folderCount; ++i) {
        folders.push_back(folders[static_cast<std::size_t>(i / 8)] / ("dossier-" + std::to_string(i)));
        if (!fs::create_directory(folders.back())) return false;
    }
    struct Written {
        fs::path path;
        std::size_t size;
        std::uint64_t seed;
    };
    std::vector<Written> written;
    std::string bytes;
    std::string middle;
    std::uint64_t nextSeed = 1;
    bytesWritten = 0;
    for (std::int64_t i = 0; i < files; ++i) {
        const fs::path path = folders[random() % folders.size()] / ("f" + std::to_string(i) + ".dat");
        const auto roll = random() % 100;
        if (roll < 5 && !written.empty()) {
            std::error_code error;
            fs::create_hard_link(written[random() % written.size()].path, path, error);
            if (error) return false;
            continue;
        }
        std::size_t size = 0;
        std::uint64_t seed = 0;
        if (roll < 15 && !written.empty()) {
            const Written& original = written[random() % written.size()];
            size = original.size;
            seed = original.seed;
            bytes.resize(size);
            fill(bytes, seed);
        } else if (roll < 30 && !written.empty()) {
            size = written[random() % written.size()].size;
            seed = nextSeed++;
            bytes.resize(size);
            fill(bytes, seed);
        } else if (roll < 36) {
            size = 140'000 + (random() % 50) * 4'099;
            seed = nextSeed++;
            bytes.resize(size);
            fill(bytes, 1'000'000'000 + size);  // edges shared by every file of this size
            middle.resize(size - 2 * 65'536 - 2);
            fill(middle, seed);
            std::memcpy(bytes.data() + 65'537, middle.data(), middle.size());
        } else {
            size = sizeOfOneFile(random);
            seed = nextSeed++;
            bytes.resize(size);
            fill(bytes, seed);
        }
        if (!writeFile(path, bytes)) return false;
        written.push_back({path, size, seed});
        bytesWritten += static_cast<std::int64_t>(size);
    }
    return true;
}

Identity identityOf(const fs::path& path)
{
    const std::optional<FileMetadata> metadata = readFileMetadata(path);
    return metadata ? Identity{metadata->identity.device, metadata->identity.inode} : Identity{};
}

// Groups of at least two distinct files; names of one file merge.
void addGroup(GroupSet& groups, const std::vector<fs::path>& names)
{
    std::set<Identity> files;
    for (const fs::path& name : names) files.insert(identityOf(name));
    if (files.size() >= 2) groups.insert(std::move(files));
}

struct Run {
    bool ok = false;
    double seconds = 0;         // for the finder, its search alone
    double processSeconds = 0;  // the whole process, from its start to its exit
    IoCounters io;
    double processorSeconds = 0;
    double searchProcessorSeconds = -1;  // the finder's: its search alone, its loading and output aside
    double peakMegabytes = 0;            // of the process
    double ownPeakMegabytes = -1;        // the finder's: the process's peak less what it held before the search
    GroupSet groups;
};

// Runs `args` with its output into `output`, waits for it and reads what it did from the kernel. The tool is
// started by BenchChildFigures (beside this program), which reports the tool's own figures: a tool started from this
// process by posix_spawn would show this process's peak memory as its own.
Run runTool(const std::vector<std::string>& args, const fs::path& output, int processors)
{
    Run run;
    const fs::path report = output.string() + ".figures";
    std::vector<std::string> copies = {
        (fs::read_symlink("/proc/self/exe").parent_path() / "BenchChildFigures").string(), "--processors",
        std::to_string(processors), report.string(), output.string()};
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    std::ifstream figures(report);
    int exitStatus = -1;
    double peakKiB = 0, user = 0, system = 0;
    if (!(figures >> exitStatus >> run.seconds >> run.io.rchar >> run.io.readBytes >> peakKiB >> user >> system))
        return run;
    run.processSeconds = run.seconds;
    run.processorSeconds = user + system;
    run.peakMegabytes = peakKiB / 1024.0;
    run.ok = exitStatus == 0;
    std::ifstream in(output);
    std::vector<fs::path> names;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            addGroup(run.groups, names);
            names.clear();
        } else {
            names.emplace_back(line);
        }
    }
    addGroup(run.groups, names);
    return run;
}

std::int64_t statusKiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(key)) return std::atoll(line.c_str() + std::strlen(key));
    return -1;
}

// The processor time of this process so far, its ended threads included.
double processorSecondsOfSelf()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The finder's groups as jdupes writes its own: one path a line, a blank line after each group. Its own figures go
// to `figures`: the search alone, the program's loading aside (after a cache drop, its libraries come from the
// disk too, where jdupes is one small file).
int finderRun(const fs::path& root, const fs::path& figures)
{
    const std::int64_t before = statusKiB("VmRSS:");
    const IoCounters ioBefore = readIo("self");
    const double processorBefore = processorSecondsOfSelf();
    const auto start = std::chrono::steady_clock::now();
    const StorageDuplicatesResult result = StorageDuplicateFinder::duplicatesResult(root, systemFileContents());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double processor = processorSecondsOfSelf() - processorBefore;  // its threads are all joined
    const IoCounters ioAfter = readIo("self");
    const std::int64_t peak = statusKiB("VmHWM:");
    std::ofstream(figures) << seconds << ' ' << ioAfter.rchar - ioBefore.rchar << ' '
                           << ioAfter.readBytes - ioBefore.readBytes << ' ' << peak - before << ' ' << processor
                           << '\n';
    std::string text;
    for (const auto& group : result.groups) {
        for (const StorageItem& item : group) text += item.url.native() + "\n";
        text += "\n";
    }
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}

// A finder run with the figures it took of itself in place of the whole process's.
Run runFinder(const std::vector<std::string>& args, const fs::path& output, const fs::path& figures, int processors)
{
    Run run = runTool(args, output, processors);
    std::ifstream in(figures);
    double ownKiB = -1;
    if (!(in >> run.seconds >> run.io.rchar >> run.io.readBytes >> ownKiB >> run.searchProcessorSeconds))
        run.ok = false;
    run.ownPeakMegabytes = ownKiB / 1024.0;
    return run;
}

// Drops the system's caches of file contents and metadata: what was written is written out first.
bool dropCaches()
{
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3\n";
    drop.flush();
    return static_cast<bool>(drop);
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string loadAverage()
{
    double load[3] = {0, 0, 0};
    if (::getloadavg(load, 3) != 3) return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--finder-run") return finderRun(argv[2], argv[3]);
    std::int64_t files = 100'000;
    int runs = 3, coldRuns = 3, processors = 3;
    bool heldOnly = false;
    fs::path dir;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--files" && i + 1 < argc)
            files = std::atoll(argv[++i]);
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--cold-runs" && i + 1 < argc)
            coldRuns = std::max(0, std::atoi(argv[++i]));
        else if (argument == "--processors" && i + 1 < argc)
            processors = std::max(0, std::atoi(argv[++i]));
        else if (argument == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (argument == "--keep")
            keep = true;
        else if (argument == "--held-only")
            heldOnly = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--files N] [--runs R] [--cold-runs C] [--processors P] [--held-only] [--dir PATH] "
                         "[--keep]\n",
                         argv[0]);
            return 2;
        }
    }
    const bool temporary = dir.empty();
    if (temporary) dir = fs::temp_directory_path() / ("orvanel-duplicates-bench-" + std::to_string(::getpid()));
    const fs::path root = dir / "arbre";
    const fs::path marker = dir / "files";
    std::int64_t existing = -1;
    if (std::ifstream in(marker); in) in >> existing;
    if (existing != files) {
        fs::remove_all(dir);
        fs::create_directories(root);
        std::printf("writing %lld files into %s ...\n", static_cast<long long>(files), root.c_str());
        std::fflush(stdout);
        std::int64_t bytes = 0;
        if (!generate(root, files, bytes)) {
            std::fprintf(stderr, "could not write the tree\n");
            fs::remove_all(dir);
            return 1;
        }
        std::printf("wrote %.2f GB\n", static_cast<double>(bytes) / 1e9);
        std::ofstream(marker) << files;
    }
    const std::vector<std::string> jdupes = {"jdupes", "-r", "-q", root.string()};
    const fs::path jdupesOut = dir / "jdupes.txt", finderOut = dir / "finder.txt", figures = dir / "figures.txt";
    const std::vector<std::string> finder = {fs::read_symlink("/proc/self/exe").string(), "--finder-run", root.string(),
                                             figures.string()};
    bool same = true;
    const auto check = [&](const Run& j, const Run& f) {
        if (!j.ok || !f.ok) {
            std::fprintf(stderr, "%s did not run (is jdupes installed?)\n", j.ok ? "the finder" : "jdupes");
            return false;
        }
        same = same && f.groups == j.groups;
        return true;
    };

    // Held to a few processors (both tools alike), then on every processor.
    const auto measureAt = [&](int held) {
        // Warm: one run of each to fill the caches, then in turn, round after round; each keeps its best run.
        Run jdupesWarm = runTool(jdupes, jdupesOut, held), finderWarm = runFinder(finder, finderOut, figures, held);
        if (!check(jdupesWarm, finderWarm)) return false;
        for (int i = 0; i < runs; ++i) {
            Run j = runTool(jdupes, jdupesOut, held), f = runFinder(finder, finderOut, figures, held);
            if (!check(j, f)) return false;
            if (j.seconds < jdupesWarm.seconds) jdupesWarm = std::move(j);
            if (f.seconds < finderWarm.seconds) finderWarm = std::move(f);
        }
        const std::string heldText = held > 0 ? std::to_string(held) + " processors" : "every processor";
        std::printf("tree: %lld files, %zu groups; load average %s; each tool held to %s\n",
                    static_cast<long long>(files), jdupesWarm.groups.size(), loadAverage().c_str(), heldText.c_str());
        std::printf("warm, best of %d:\n", runs);
        const auto print = [](const char* name, const Run& run) {
            std::printf("  %-7s %8.3f s  read %lld bytes (%lld from storage); processor %.2f s; peak %.1f MB", name,
                        run.seconds, static_cast<long long>(run.io.rchar), static_cast<long long>(run.io.readBytes),
                        run.processorSeconds, run.peakMegabytes);
            if (run.ownPeakMegabytes >= 0) std::printf(" (%.1f MB of it the search's)", run.ownPeakMegabytes);
            std::printf("\n");
        };
        print("finder", finderWarm);
        print("jdupes", jdupesWarm);
        std::printf(
            "  ratio jdupes / finder: %.2fx (target >= 6x), %.2fx as whole processes (the finder's %.3f s); the "
            "search's peak memory %.1f MB (target <= 64 MB); processor time finder / jdupes %.2f (target <= 0.5), "
            "%.2f for the search alone\n",
            jdupesWarm.seconds / finderWarm.seconds, jdupesWarm.processSeconds / finderWarm.processSeconds,
            finderWarm.processSeconds, finderWarm.ownPeakMegabytes,
            finderWarm.processorSeconds / jdupesWarm.processorSeconds,
            finderWarm.searchProcessorSeconds / jdupesWarm.processorSeconds);

        if (coldRuns > 0 && ::geteuid() != 0) {
            std::printf("cold: not measured (dropping the system's caches needs root)\n");
        } else if (coldRuns > 0) {
            std::vector<double> timeRatios, processRatios, byteRatios, finderSeconds, jdupesSeconds, finderBytes,
                jdupesBytes, peaks, processorRatios, searchProcessorRatios;
            for (int i = 0; i < coldRuns; ++i) {
                if (!dropCaches()) {
                    std::fprintf(stderr, "could not drop the caches\n");
                    return false;
                }
                const Run j = runTool(jdupes, jdupesOut, held);
                dropCaches();
                const Run f = runFinder(finder, finderOut, figures, held);
                if (!check(j, f)) return false;
                timeRatios.push_back(j.seconds / f.seconds);
                processRatios.push_back(j.processSeconds / f.processSeconds);
                byteRatios.push_back(static_cast<double>(f.io.readBytes) / static_cast<double>(j.io.readBytes));
                finderSeconds.push_back(f.seconds);
                jdupesSeconds.push_back(j.seconds);
                finderBytes.push_back(static_cast<double>(f.io.readBytes));
                jdupesBytes.push_back(static_cast<double>(j.io.readBytes));
                peaks.push_back(f.ownPeakMegabytes);
                processorRatios.push_back(f.processorSeconds / j.processorSeconds);
                searchProcessorRatios.push_back(f.searchProcessorSeconds / j.processorSeconds);
                std::printf("cold round %d: finder %.3f s, %.1f MB from storage; jdupes %.3f s, %.1f MB; load average "
                            "%s\n",
                            i + 1, f.seconds, static_cast<double>(f.io.readBytes) / 1e6, j.seconds,
                            static_cast<double>(j.io.readBytes) / 1e6, loadAverage().c_str());
                std::fflush(stdout);
            }
            std::printf(
                "cold, median of %d rounds: finder %.3f s and %.1f MB from storage, jdupes %.3f s and %.1f MB\n",
                coldRuns, medianOf(finderSeconds), medianOf(finderBytes) / 1e6, medianOf(jdupesSeconds),
                medianOf(jdupesBytes) / 1e6);
            std::printf(
                "  ratio jdupes / finder: %.2fx (target >= 6x), %.2fx as whole processes; bytes from storage finder "
                "/ jdupes: %.2f (target <= 0.5); processor time finder / jdupes %.2f (target <= 0.5), %.2f for the "
                "search alone; the search's peak memory %.1f MB (target <= 64 MB)\n",
                medianOf(timeRatios), medianOf(processRatios), medianOf(byteRatios), medianOf(processorRatios),
                medianOf(searchProcessorRatios), medianOf(peaks));
        }
        return true;
    };
    std::vector<int> settings;
    if (processors > 0) settings.push_back(processors);
    if (processors == 0 || !heldOnly) settings.push_back(0);
    for (const int held : settings)
        if (!measureAt(held)) return 1;
    std::printf("groups: %s\n", same ? "the same in every run" : "DIFFER");
    if (!keep) fs::remove_all(dir);
    return same ? 0 : 1;
}
