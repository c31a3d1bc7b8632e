// The three home-folder walks of the category scanners against find(1) on one generated tree, both warm (best of
// several runs; target: not slower than find):
//   large files   find ROOT -type f -size +99999999c
//   old files     find ROOT -type f -mtime +365
//   node_modules  find ROOT -name node_modules -prune
// The tree is written at run time, never kept in the repository: the tree measure bench's shape (folders about four
// levels deep, files of 0 to 3 MiB reserved in whole 4 KiB blocks, 5 % extra hard links), plus 2,000 node_modules
// folders (some holding nested ones), 80 sparse files over 100 MB, and modification dates spread over three years
// (none within a day of the one-year line, where find's whole days and the scanner's seconds differ).
//
// The paths must agree within the scanners' limits: the 50 largest of find's large files, the 500 largest of its old
// files (ties at the 500th size settled either way), and every outermost node_modules folder.
//
// StorageCategoryBench [--entries N] [--runs R] [--dir PATH] [--keep]

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"
#include "Storage/StorageCategoryScanners.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
constexpr std::int64_t kBlock = 4096;
constexpr double kDay = 86'400;

std::int64_t blocksForOneFile(std::mt19937_64& random)
{
    const auto roll = random() % 1000;
    if (roll < 200) return 0;
    if (roll < 950) return 1 + static_cast<std::int64_t>(random() % 3);
    if (roll < 999) return 4 + static_cast<std::int64_t>(random() % 60);
    return 64 + static_cast<std::int64_t>(random() % 705);
}

bool setAge(const fs::path& path, double now, std::mt19937_64& random)
{
    // Ages of 0 to 300 days or of 400 to 1,100 days, never near the one-year line.
    const double days =
        random() % 2 == 0 ? static_cast<double>(random() % 300) : 400 + static_cast<double>(random() % 700);
    const time_t when = static_cast<time_t>(now - days * kDay - static_cast<double>(random() % 80'000));
    const timespec times[2] = {{when, 0}, {when, 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool generate(const fs::path& root, std::int64_t entries, double now)
{
    const char* extensions[] = {".txt", ".jpg", ".mp4", ".zip", ".cpp", ".json", "", ".pdf", ".mp3", ".tar.gz"};
    std::mt19937_64 random(42);
    const std::int64_t folders = std::max<std::int64_t>(1, entries / 25);
    std::vector<fs::path> folderPaths = {root};
    for (std::int64_t i = 1; i < folders; ++i) {
        const fs::path& parent = folderPaths[static_cast<std::size_t>(i / 8)];
        folderPaths.push_back(parent / ("dossier-" + std::to_string(i)));
        if (!fs::create_directory(folderPaths.back())) return false;
    }
    const std::int64_t files = entries - folders;
    const std::int64_t links = files / 20;
    std::vector<fs::path> written;
    for (std::int64_t i = 0; i < files - links; ++i) {
        const fs::path& folder = folderPaths[random() % folderPaths.size()];
        const fs::path path = folder / ("f" + std::to_string(i) + extensions[random() % std::size(extensions)]);
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const std::int64_t blocks = blocksForOneFile(random);
        const bool ok = blocks == 0 || ::posix_fallocate(fd, 0, blocks * kBlock) == 0;
        ::close(fd);
        if (!ok || !setAge(path, now, random)) return false;
        written.push_back(path);
    }
    for (std::int64_t i = 0; i < links; ++i) {
        std::error_code error;
        fs::create_hard_link(written[random() % written.size()],
                             folderPaths[random() % folderPaths.size()] / ("lien" + std::to_string(i)), error);
        if (error) return false;
    }
    for (int i = 0; i < 80; ++i) {  // sparse: long, yet nearly nothing on disk
        const fs::path path = folderPaths[random() % folderPaths.size()] / ("grand" + std::to_string(i) + ".img");
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const bool ok = ::ftruncate(fd, 99'999'990 + i * 1'000'003LL) == 0;
        ::close(fd);
        if (!ok || !setAge(path, now, random)) return false;
    }
    for (int i = 0; i < 2'000; ++i) {
        const fs::path modules =
            folderPaths[random() % folderPaths.size()] / ("projet-" + std::to_string(i)) / "node_modules";
        const fs::path package = modules / "paquet" / (i % 5 == 0 ? "node_modules/interne" : "lib");
        if (!fs::create_directories(package)) return false;
        for (int f = 0; f < 4; ++f) {
            std::ofstream(package / ("m" + std::to_string(f) + ".js")) << std::string(100 * (f + 1), 'x');
        }
    }
    return true;
}

std::vector<fs::path> lines(const std::string& text)
{
    std::vector<fs::path> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) result.emplace_back(line);
    }
    return result;
}

// The `limit` largest of `found` by logical size agree with `scanned`: the same count, every scanned path among
// them, and nothing left out larger than the smallest kept.
bool agreeWithinLimit(const std::vector<StorageItem>& scanned, std::vector<fs::path> found, std::size_t limit)
{
    std::map<fs::path, std::int64_t> sizes;
    for (const fs::path& path : found) sizes[path] = static_cast<std::int64_t>(fs::file_size(path));
    std::sort(found.begin(), found.end(), [&](const fs::path& a, const fs::path& b) { return sizes[a] > sizes[b]; });
    if (scanned.size() != std::min(limit, found.size())) return false;
    std::set<fs::path> kept;
    for (const StorageItem& item : scanned) {
        if (!sizes.contains(item.url)) return false;
        kept.insert(item.url);
    }
    const std::int64_t smallestKept = scanned.empty() ? 0 : scanned.back().sizeBytes;
    return std::all_of(found.begin(), found.end(),
                       [&](const fs::path& path) { return kept.contains(path) || sizes[path] <= smallestKept; });
}
}  // namespace

int main(int argc, char** argv)
{
    std::int64_t entries = 500'000;
    int runs = 3;
    fs::path dir;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--entries" && i + 1 < argc)
            entries = std::atoll(argv[++i]);
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (argument == "--keep")
            keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--entries N] [--runs R] [--dir PATH] [--keep]\n", argv[0]);
            return 2;
        }
    }
    if (dir.empty()) dir = fs::temp_directory_path() / ("orvanel-category-bench-" + std::to_string(::getpid()));
    const fs::path root = dir / "maison";
    const fs::path marker = dir / "entries";
    const double now = static_cast<double>(std::time(nullptr));
    std::int64_t existing = -1;
    if (std::ifstream in(marker); in) in >> existing;
    if (existing != entries) {
        fs::remove_all(dir);
        fs::create_directories(root);
        std::printf("writing %lld entries into %s ...\n", static_cast<long long>(entries), root.c_str());
        std::fflush(stdout);
        if (!generate(root, entries, now)) {
            std::fprintf(stderr, "could not write the tree\n");
            fs::remove_all(dir);
            return 1;
        }
        std::ofstream(marker) << entries;
    }

    ProcessCommandRunner runner;
    const StorageCategoryScanners scanners(StorageScanPlaces{.home = root}, systemClock(), runner);
    struct Walk {
        const char* name;
        std::vector<std::string> find;
        std::function<StorageItemsAndSize()> scan;
        std::size_t limit;
    };
    const std::vector<Walk> walks = {
        {"large files",
         {"find", root.string(), "-type", "f", "-size", "+99999999c"},
         [&] { return scanners.largeFilesResult(); },
         StorageCategoryScanners::kLargeFileCount},
        {"old files",
         {"find", root.string(), "-type", "f", "-mtime", "+365"},
         [&] { return scanners.oldFilesResult(); },
         StorageCategoryScanners::kOldFileCount},
        {"node_modules",
         {"find", root.string(), "-name", "node_modules", "-prune"},
         [&] { return scanners.nodeModulesResult(); },
         0},
    };
    runner.run({"find", root.string(), "-type", "f", "-size", "+99999999c"}, 600s);  // warms the cache

    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf("tree: %lld entries; load average %.2f %.2f %.2f\n", static_cast<long long>(entries), load[0], load[1],
                load[2]);
    bool allAgree = true;
    for (const Walk& walk : walks) {
        StorageItemsAndSize scanned;
        const double scanSeconds = bestSeconds(runs, [&] { scanned = walk.scan(); });
        std::string output;
        const double findSeconds = bestSeconds(runs, [&] { output = runner.run(walk.find, 600s).out; });
        const std::vector<fs::path> found = lines(output);
        bool agree = false;
        if (walk.limit > 0) {
            agree = agreeWithinLimit(scanned.items, found, walk.limit);
        } else {
            std::set<fs::path> ours;
            for (const StorageItem& item : scanned.items) ours.insert(item.url);
            agree = ours == std::set<fs::path>(found.begin(), found.end()) && ours.size() == scanned.items.size();
        }
        allAgree = allAgree && agree;
        std::printf("%-13s scan %7.3f s (%zu items)  find %7.3f s (%zu paths)  find/scan %5.2fx  paths: %s\n",
                    walk.name, scanSeconds, scanned.items.size(), findSeconds, found.size(), findSeconds / scanSeconds,
                    agree ? "agree" : "DIFFER");
    }
    if (!keep) fs::remove_all(dir);
    return allAgree ? 0 : 1;
}
