#pragma once
// The developer clean targets of the first-generation storage page: folders that developer tools fill and
// regenerate (package caches, build caches, logs), which the page measures and empties for good in one press.
// Xcode's archives have no place on this system: that target has no folder, so it is never present.

#include <QString>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

struct DevCleanTarget {
    std::string id;
    QString label, detail;
    std::vector<std::filesystem::path> paths;  // in the order they are tested and walked
    friend bool operator==(const DevCleanTarget&, const DevCleanTarget&) = default;
};

namespace StorageDevTargets {

// Where the targets lie: the home folder, the XDG cache folder, and the root the absolute paths are read below
// ("" for "/"; tests point it at a fixture).
struct Places {
    std::string home;
    std::string cacheHome;
    std::string systemRoot;
    // This user's, read now.
    static Places forUser();
};

// A size from which a measured target is offered on the to-do card.
inline constexpr std::int64_t kOfferedFrom = 100'000'000;

// The five targets in order; none when the home folder is empty or relative.
std::vector<DevCleanTarget> targets(const Places& places);
// The ids of the targets one of whose folders exists (links followed, as the existence test does). Main thread.
std::set<std::string> installed(const std::vector<DevCleanTarget>& targets);
// The target's size: each folder walked with a seen set of its own; a missing one adds 0. Any thread; blocks.
std::int64_t measure(const DevCleanTarget& target);

}  // namespace StorageDevTargets
