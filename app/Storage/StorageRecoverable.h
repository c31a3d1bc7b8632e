#pragma once
// What the storage scan can give back without a decision of the user: the categories whose content the system
// re-creates by itself and this program's own gestures reclaim, and what their finished scans hold. The one figure
// the storage page, the overview and the assistant show. Pure; any thread.

#include "Storage/StorageRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace StorageRecoverable {

// In declaration order. The system logs are not among them: the system rotates them and no gesture here cleans
// them, so they stay a shown category that no recoverable sum counts.
inline constexpr std::array<StorageCategoryKind, 6> kinds{
    StorageCategoryKind::appCaches,      StorageCategoryKind::browserCaches, StorageCategoryKind::tempFiles,
    StorageCategoryKind::xcoDerivedData, StorageCategoryKind::nodeModules,   StorageCategoryKind::dockerImages};

// What the finished recoverable categories hold, a missing size counting 0, less what their review refuses
// (StorageCategory::refusedBytes): no figure promises an entry that cannot be moved. Bytes absent when none
// finished.
struct Totals {
    std::optional<std::int64_t> bytes;
    std::int64_t fileCount = 0;
};
Totals totals(const std::map<StorageCategoryKind, StorageCategory>& categories);

}  // namespace StorageRecoverable
