#pragma once
// The generated trees of the storage benchmarks. Seeded: the same call writes the same tree.
// - generate(): about one folder per 25 entries, four levels deep, files of 0 to 3 MiB in whole 4 KiB blocks
//   (reserved with posix_fallocate, so allocated equals apparent size and writing stays quick), 5 % of them extra
//   hard links.
// - generateHome(): a tree laid out like a home folder, about 9 entries per folder as in /usr: settings folders of
//   a few files, projects with their version-control objects (256 folders of a few files) and deep package trees,
//   photo and document folders of hundreds, caches of hashed folders holding one file each; small files mostly
//   (sparse larger ones hold one block), 1 % extra hard links and a few symbolic links.
// - generateDotted(): files whose names hold several dots, in folders of a few hundred: dated documents and photos
//   ("2024-05-01.pdf", "Facture.2024.05.01.pdf"), rotated logs ("syslog.3", "syslog.4.gz"), mail folders whose
//   names are unique after their first dot ("1700000000.M12P34.hote,S=2048:2,S") and versioned libraries.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace StorageBenchTree {
namespace fs = std::filesystem;

constexpr std::int64_t kBlock = 4096;

inline std::int64_t blocksForOneFile(std::mt19937_64& random)
{
    const auto roll = random() % 1000;
    if (roll < 200) return 0;
    if (roll < 950) return 1 + static_cast<std::int64_t>(random() % 3);
    if (roll < 999) return 4 + static_cast<std::int64_t>(random() % 60);
    return 64 + static_cast<std::int64_t>(random() % 705);  // up to 3 MiB
}

inline bool generate(const fs::path& root, std::int64_t entries, std::uint64_t seed = 42)
{
    const char* extensions[] = {".txt", ".jpg", ".mp4", ".zip", ".cpp", ".json", "", ".pdf", ".mp3", ".tar.gz"};
    std::mt19937_64 random(seed);
    const std::int64_t folders = std::max<std::int64_t>(1, entries / 25);
    std::vector<fs::path> folderPaths = {root};
    for (std::int64_t i = 1; i < folders; ++i) {
        // A tree about four levels deep: each new folder goes under one of the recent ones.
        const fs::path& parent = folderPaths[static_cast<std::size_t>(i / 8)];
        folderPaths.push_back(parent / ("dossier-" + std::to_string(i)));
        if (!fs::create_directory(folderPaths.back())) return false;
    }
    const std::int64_t files = entries - folders;
    const std::int64_t links = files / 20;
    std::vector<fs::path> written;
    written.reserve(static_cast<std::size_t>(files - links));
    for (std::int64_t i = 0; i < files - links; ++i) {
        const fs::path& folder = folderPaths[random() % folderPaths.size()];
        const fs::path path = folder / ("f" + std::to_string(i) + extensions[random() % std::size(extensions)]);
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const std::int64_t blocks = blocksForOneFile(random);
        const bool ok = blocks == 0 || ::posix_fallocate(fd, 0, blocks * kBlock) == 0;
        ::close(fd);
        if (!ok) return false;
        written.push_back(path);
    }
    for (std::int64_t i = 0; i < links; ++i) {
        const fs::path& target = written[random() % written.size()];
        const fs::path& folder = folderPaths[random() % folderPaths.size()];
        std::error_code error;
        fs::create_hard_link(target, folder / ("lien" + std::to_string(i) + target.extension().string()), error);
        if (error) return false;
    }
    return true;
}

namespace detail {
// One file of a home: mostly empty or of one block; a few long sparse ones, which hold one block.
inline bool writeHomeFile(const fs::path& path, std::mt19937_64& random)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const auto roll = random() % 100;
    bool ok = true;
    if (roll >= 25 && roll < 80)
        ok = ::posix_fallocate(fd, 0, kBlock) == 0;
    else if (roll >= 80 && roll < 95)
        ok = ::posix_fallocate(fd, 0, kBlock * (2 + static_cast<std::int64_t>(random() % 3))) == 0;
    else if (roll >= 95)
        ok = ::posix_fallocate(fd, 0, kBlock) == 0 &&
             ::ftruncate(fd, (1 + static_cast<off_t>(random() % 50)) << 20) == 0;
    ::close(fd);
    return ok;
}

struct HomeWriter {
    std::mt19937_64 random;
    std::int64_t left;  // entries still to write
    std::vector<fs::path> files;
    std::int64_t counter = 0;

    bool folder(const fs::path& path)
    {
        if (left <= 0) return true;
        --left;
        std::error_code error;
        fs::create_directories(path, error);
        return !error;
    }
    bool filesIn(const fs::path& folder, std::int64_t count, const char* extension)
    {
        for (std::int64_t i = 0; i < count && left > 0; ++i, --left) {
            const fs::path path = folder / ("f" + std::to_string(counter++) + extension);
            if (!writeHomeFile(path, random)) return false;
            files.push_back(path);
        }
        return true;
    }
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        return low + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(high - low + 1));
    }

    // A source or package tree: folders of a few files and a few folders, `depth` levels at most.
    bool sources(const fs::path& at, int depth, const char* extension)
    {
        if (!folder(at) || !filesIn(at, between(2, 9), extension)) return false;
        if (depth == 0) return true;
        for (std::int64_t i = 0, n = between(0, 3); i < n && left > 0; ++i)
            if (!sources(at / ("d" + std::to_string(counter++)), depth - 1, extension)) return false;
        return true;
    }
};
}  // namespace detail

inline bool generateHome(const fs::path& root, std::int64_t entries, std::uint64_t seed = 7)
{
    detail::HomeWriter w{std::mt19937_64(seed), entries, {}};
    const auto hex = [](int i) {
        const char digits[] = "0123456789abcdef";
        return std::string{digits[i / 16], digits[i % 16]};
    };
    for (int round = 0; w.left > 0; ++round) {
        const fs::path r = root / ("round-" + std::to_string(round));
        // Settings of a few dozen programs.
        for (int app = 0; app < 40 && w.left > 0; ++app) {
            const fs::path at = r / ".config" / ("prog" + std::to_string(app));
            if (!w.folder(at) || !w.filesIn(at, w.between(1, 8), ".conf")) return false;
            for (std::int64_t i = 0, n = w.between(0, 2); i < n; ++i)
                if (!w.sources(at / ("part" + std::to_string(i)), 1, ".json")) return false;
        }
        // Projects: version-control objects, sources and a package tree.
        for (int project = 0; project < 3 && w.left > 0; ++project) {
            const fs::path at = r / "Projets" / ("projet" + std::to_string(project));
            for (int i = 0; i < 256 && w.left > 0; ++i) {
                const fs::path objects = at / ".git/objects" / hex(i);
                if (!w.folder(objects) || !w.filesIn(objects, w.between(1, 8), "")) return false;
            }
            if (!w.sources(at / "src", 5, ".cpp")) return false;
            for (int package = 0; package < 60 && w.left > 0; ++package)
                if (!w.sources(at / "node_modules" / ("paquet" + std::to_string(package)), 4, ".js")) return false;
        }
        // Photos and documents: folders of hundreds and of tens.
        for (int album = 0; album < 3 && w.left > 0; ++album) {
            const fs::path at = r / "Pictures" / ("album" + std::to_string(album));
            if (!w.folder(at) || !w.filesIn(at, w.between(150, 600), ".jpg")) return false;
        }
        for (int i = 0; i < 30 && w.left > 0; ++i) {
            const fs::path at = r / "Documents" / ("classeur" + std::to_string(i));
            if (!w.folder(at) || !w.filesIn(at, w.between(5, 40), ".pdf")) return false;
        }
        // A cache of hashed folders, one file each.
        for (int i = 0; i < 400 && w.left > 0; ++i) {
            const fs::path at = r / ".cache/pip" / hex(i % 256) / hex((i * 7) % 256) / hex((i * 13) % 256);
            if (!w.folder(at) || !w.filesIn(at, 1, "")) return false;
        }
    }
    // Extra names of some files, and a few links, one to a folder (never followed).
    for (std::size_t i = 0; i < w.files.size() / 100; ++i) {
        const fs::path& target = w.files[w.random() % w.files.size()];
        std::error_code error;
        fs::create_hard_link(target, target.parent_path() / ("lien" + std::to_string(i)), error);
        if (error) return false;
    }
    std::error_code error;
    fs::create_directory_symlink(root / "round-0/Projets", root / "round-0/raccourci-projets", error);
    return !error;
}

inline bool generateDotted(const fs::path& root, std::int64_t entries, std::uint64_t seed = 11)
{
    std::mt19937_64 random(seed);
    const auto number = [&](int low, int high) {
        return std::to_string(low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1)));
    };
    const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::int64_t left = entries;
    for (std::int64_t folder = 0; left > 0; ++folder) {
        const fs::path at = root / ("d" + std::to_string(folder / 20)) / ("f" + std::to_string(folder));
        std::error_code error;
        fs::create_directories(at, error);
        if (error) return false;
        --left;
        const auto kind = folder % 4;
        for (int i = 0; i < 400 && left > 0; ++i, --left) {
            std::string name;
            const std::string date = "20" + number(10, 25) + "-" + twoDigits(1 + i % 12) + "-" + twoDigits(1 + i % 28);
            if (kind == 0) {  // a mail folder: every name unique after its first dot
                name = std::to_string(1700000000 + folder * 400 + i) + ".M" + number(1, 999999) + "P" +
                       number(100, 99999) + ".hote,S=" + number(200, 90000) + ":2,S";
            } else if (kind == 1) {  // rotated logs
                const char* logs[] = {"syslog", "kern.log", "auth.log", "app.err", "dpkg.log"};
                name = std::string(logs[i % 5]) + "-" + std::to_string(folder) + "." + std::to_string(i / 5) +
                       (i % 3 == 0 ? ".gz" : "");
            } else if (kind == 2) {  // dated documents and photos
                const char* endings[] = {".pdf", ".jpg", ".JPG", ".odt", ".tar.gz", ".csv"};
                name = (i % 2 == 0 ? date
                                   : "Facture." + date.substr(0, 4) + "." + date.substr(5, 2) + "." + date.substr(8) +
                                         "-" + std::to_string(i)) +
                       "." + std::to_string(i) + endings[i % 6];
            } else {  // versioned libraries and their helpers
                name = "libexemple" + std::to_string(i) + ".so." + number(0, 9) + "." + number(0, 40) +
                       (i % 4 == 0 ? "-gdb.py" : "");
            }
            if (!detail::writeHomeFile(at / name, random)) return false;
        }
    }
    return true;
}

}  // namespace StorageBenchTree
