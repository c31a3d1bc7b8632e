#pragma once
// The first-generation storage page's to-do list, without a window: the categories and developer targets worth
// cleaning now (from 100 MB, largest first), what the one-click clean covers, and the disk's used percentage.

#include "Storage/StorageRecords.h"
#include "StorageDevTargets.h"
#include "SystemMetrics.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace StorageToDo {

using Categories = std::map<StorageCategoryKind, StorageCategory>;

inline constexpr std::int64_t kListedFrom = 100'000'000;

// The one-click clean's kinds, in the order they are cleaned.
inline constexpr std::array<StorageCategoryKind, 4> safeCleaningKinds = {
    StorageCategoryKind::appCaches, StorageCategoryKind::browserCaches, StorageCategoryKind::tempFiles,
    StorageCategoryKind::systemLogs};

struct CleanKind {
    StorageCategoryKind kind;
    QString description;
    bool safe;
};
// The category candidates, in order. Build products have no place here: that kind stays hidden, so never listed.
const std::vector<CleanKind>& cleanKinds();

struct Item {
    QString label, detail;
    std::int64_t size = 0;
    bool safe = false;
    std::optional<StorageCategoryKind> kind;  // a category's row
    std::string targetId;                     // else a developer target's
    friend bool operator==(const Item&, const Item&) = default;
};

// The rows: listed categories in table order, then present, measured and not yet cleaned developer targets in
// list order, each from kListedFrom, then largest first (equal sizes keep that order). A category's state plays no
// part: its last known size counts.
std::vector<Item> actionableCleanItems(const Categories& categories, const std::vector<DevCleanTarget>& targets,
                                       const std::set<std::string>& installed,
                                       const std::map<std::string, std::int64_t>& sizes,
                                       const std::set<std::string>& cleared);
// The measured (done) size of the four safe kinds.
std::int64_t reclaimableNow(const Categories& categories);
// What "Tout nettoyer" states it cleans: reclaimableNow less the system logs, which this system's clean leaves.
std::int64_t cleanAllSize(const Categories& categories);
// "Tout nettoyer" shows when a listed row is safe.
bool offersCleanAll(const std::vector<Item>& items);
// Used over total, in whole percent with halves away from zero; 0 for a total of 0.
long long usedPercent(const DiskMetrics& disk);

}  // namespace StorageToDo
