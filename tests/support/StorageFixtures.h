#pragma once
// Storage items and categories as the engine would hand them over, for tests of what the pages make of them.

#include "Storage/StorageRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace StorageFixtures {

inline StorageItem item(const std::string& path, std::int64_t bytes, std::optional<Date> modified = std::nullopt)
{
    StorageItem i;
    i.url = path;
    i.sizeBytes = bytes;
    i.modifiedDate = modified;
    return i;
}

inline StorageCategory category(StorageCategoryKind kind, ScanState state,
                                std::optional<std::int64_t> size = std::nullopt, std::vector<StorageItem> items = {})
{
    StorageCategory c = StorageCategory::fresh(kind);
    c.state = std::move(state);
    c.sizeBytes = size;
    c.items = std::move(items);
    return c;
}

}  // namespace StorageFixtures
