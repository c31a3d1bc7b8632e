/*
 * Adds up the finished recoverable categories, clamping each one's share at zero before it joins
 * the sum.
 */
#include "StorageRecoverable.h"

#include <algorithm>

namespace StorageRecoverable {

Totals totals(const std::map<StorageCategoryKind, StorageCategory>& categories)
{
    Totals totals;
    for (const StorageCategoryKind kind : kinds) {
        const auto found = categories.find(kind);
        if (found == categories.end() || found->second.state.value() != ScanState::Case::done) continue;
        const StorageCategory& c = found->second;
        // The first finished kind turns the absent total into a number. A size of 100 less 30
        // refused adds 70; 20 less 30 adds 0, not -10.
        totals.bytes = totals.bytes.value_or(0) + std::max<std::int64_t>(0, c.sizeBytes.value_or(0) - c.refusedBytes);
        totals.fileCount += std::max<std::int64_t>(0, std::int64_t(c.items.size()) - c.refusedCount);
    }
    return totals;
}

}  // namespace StorageRecoverable
