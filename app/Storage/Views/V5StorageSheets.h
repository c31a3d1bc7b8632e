#pragma once
// The storage page's confirmations as values: emptying the Trash, the review sheet's move or deletion, the
// explorer's move; and the notice shown when an undo could not bring everything back. Pure.

#include "Design/V5/Components/V5ConfirmationSheet.h"
#include "Storage/Views/V5StorageContentRules.h"
#include "Storage/Views/V5StoragePresentation.h"
#include "Storage/Views/V5StorageReview.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace V5StorageSheets {

// "1 élément · 2,4 Go"
QString subject(std::int64_t count, std::int64_t bytes);
V5ConfirmationSheet trashConfirmation(const V5StoragePresentation& p);
V5ConfirmationSheet reviewConfirmation(const V5StoragePendingTrash& pending);
V5ConfirmationSheet browseConfirmation(const V5BrowsePendingTrash& pending);

// What the toast says when fewer items came back than the receipt moved: `left` stayed in the Trash.
QString incompleteUndoHeadline();
QString incompleteUndoDetail(std::int64_t left);

// "Annuler · 5 s"
QString undoLabel(std::int64_t secondsRemaining);

// The parent folder of each location, one per location, in order.
std::vector<std::filesystem::path> parentFolders(const std::vector<std::filesystem::path>& locations);

}  // namespace V5StorageSheets
