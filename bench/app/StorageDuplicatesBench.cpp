// The duplicate finder against `jdupes -r` on one generated tree, both warm, run in turn round after round (best of
// each; target: the finder at least 6 times faster, reading no more bytes). The tree is written at run time, never
// kept in the repository: about 100,000 files of more than 4 KiB in plain folders (nothing hidden, no package, no
// tool-managed name, so both tools look at the same files), mixing
//   - files of shared sizes with different contents (read at their head and tail only),
//   - pairs of equal size whose first and last 64 KiB agree but whose middles differ,
//   - true copies of earlier files (the duplicates),
//   - extra hard links to earlier files (never duplicates: jdupes also leaves them aside by default).
//
// The two sets of groups must be the same. They are compared as sets of files, a file being its (device, inode):
// which name of a hard-linked file a tool keeps is its own choice. Bytes each tool read come from /proc/PID/io
// (rchar: bytes through read calls, page cache included; read_bytes: bytes fetched from storage).
//
// StorageDuplicatesBench [--files N] [--runs R] [--dir PATH] [--keep]: the tree goes into PATH (default: a
// temporary folder); a tree left there by an earlier --keep run with the same N is used again.

#include "Files/FileMetadata.h"
#include "Storage/StorageDuplicateFinder.h"

#include <fcntl.h>
#include <spawn.h>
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

// User and system time of a process, from /proc/PID/stat, in seconds.
double processorSecondsOf(const std::string& pid)
{
    std::ifstream in("/proc/" + pid + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct JdupesRun {
    bool ok = false;
    double seconds = 0;
    IoCounters io;
    double processorSeconds = 0;
    GroupSet groups;
};

JdupesRun runJdupes(const fs::path& root, const fs::path& output)
{
    JdupesRun run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {"jdupes", "-r", "-q", root.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = ::posix_spawnp(&pid, "jdupes", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    // Wait without reaping, so the finished child's counters can still be read.
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.io = readIo(std::to_string(pid));
    run.processorSeconds = processorSecondsOf(std::to_string(pid));
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
}  // namespace

int main(int argc, char** argv)
{
    std::int64_t files = 100'000;
    int runs = 3;
    fs::path dir;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--files" && i + 1 < argc)
            files = std::atoll(argv[++i]);
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (argument == "--keep")
            keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--files N] [--runs R] [--dir PATH] [--keep]\n", argv[0]);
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

    // Warm both, then run them in turn, round after round, so that both see the same load; each keeps its best run.
    JdupesRun jdupes = runJdupes(root, dir / "jdupes.txt");
    if (!jdupes.ok) {
        std::fprintf(stderr, "jdupes did not run (is it installed?)\n");
        if (!keep) fs::remove_all(dir);
        return 1;
    }
    StorageDuplicatesResult result = StorageDuplicateFinder::duplicatesResult(root, systemFileContents());
    double finderSeconds = 1e30;
    double finderProcessor = 0;
    IoCounters finderIo;
    for (int i = 0; i < runs; ++i) {
        JdupesRun next = runJdupes(root, dir / "jdupes.txt");
        if (next.ok && (i == 0 || next.seconds < jdupes.seconds)) jdupes = std::move(next);
        const IoCounters before = readIo("self");
        const double processorBefore = processorSecondsOf("self");
        const auto start = std::chrono::steady_clock::now();
        result = StorageDuplicateFinder::duplicatesResult(root, systemFileContents());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const IoCounters after = readIo("self");
        const double processorAfter = processorSecondsOf("self");
        if (seconds < finderSeconds) {
            finderSeconds = seconds;
            finderIo = {after.rchar - before.rchar, after.readBytes - before.readBytes};
            finderProcessor = processorAfter - processorBefore;
        }
    }
    GroupSet finderGroups;
    for (const auto& group : result.groups) {
        std::vector<fs::path> names;
        for (const StorageItem& item : group) names.push_back(item.url);
        addGroup(finderGroups, names);
    }

    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf("tree: %lld files; load average %.2f %.2f %.2f\n", static_cast<long long>(files), load[0], load[1],
                load[2]);
    std::printf("finder:  %8.3f s  %zu groups, %lld reclaimable bytes; read %lld bytes (%lld from storage)\n",
                finderSeconds, result.groups.size(), static_cast<long long>(result.reclaimableBytes),
                static_cast<long long>(finderIo.rchar), static_cast<long long>(finderIo.readBytes));
    std::printf("jdupes:  %8.3f s  %zu groups; read %lld bytes (%lld from storage)\n", jdupes.seconds,
                jdupes.groups.size(), static_cast<long long>(jdupes.io.rchar),
                static_cast<long long>(jdupes.io.readBytes));
    // On a machine others load, the finder's threads get less of it than the one thread of jdupes: the processor
    // time each spent tells the work apart from the share of the machine each got.
    std::printf("processor time: finder %.2f s on up to 8 threads, jdupes %.2f s\n", finderProcessor,
                jdupes.processorSeconds);
    std::printf("ratio jdupes / finder: %6.2fx (target >= 6x); bytes read finder / jdupes: %.2f (target <= 1)\n",
                jdupes.seconds / finderSeconds, double(finderIo.rchar) / double(jdupes.io.rchar));
    const bool same = finderGroups == jdupes.groups;
    std::printf("groups: %s\n", same ? "the same" : "DIFFER");
    if (!keep) fs::remove_all(dir);
    return same ? 0 : 1;
}
