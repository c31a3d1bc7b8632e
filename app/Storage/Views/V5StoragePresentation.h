#pragma once
// What the storage page and the overview share about the storage categories: the kinds whose content the system
// re-creates by itself, so that their sizes count as space that can be freed without risk.

#include "Storage/StorageRecords.h"

#include <array>

struct V5StoragePresentation {
    static constexpr std::array<StorageCategoryKind, 7> recoverableKinds{
        StorageCategoryKind::appCaches,   StorageCategoryKind::browserCaches,  StorageCategoryKind::tempFiles,
        StorageCategoryKind::systemLogs,  StorageCategoryKind::xcoDerivedData, StorageCategoryKind::nodeModules,
        StorageCategoryKind::dockerImages};
};
