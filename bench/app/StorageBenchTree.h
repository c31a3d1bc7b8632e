#pragma once
// The generated tree of the storage benchmarks: about one folder per 25 entries, four levels deep, files of 0 to
// 3 MiB in whole 4 KiB blocks (reserved with posix_fallocate, so allocated equals apparent size and writing stays
// quick), 5 % of them extra hard links. Seeded: the same call writes the same tree.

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

}  // namespace StorageBenchTree
