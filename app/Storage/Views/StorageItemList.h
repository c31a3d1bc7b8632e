#pragma once
// The state of the first-generation storage page's item list sheet, without a window: its own copy of one
// category's items, their order, the space-bar preview that follows the selection, the duplicate groups' sections
// and the single delete for good. It never writes to the engine; after a deletion its owner measures the category
// again when the sheet goes.

#include "Date.h"
#include "Storage/StorageDirectRemoval.h"
#include "Storage/StorageRecords.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace StorageItemList {

enum class SortOrder { size, date, name };
QString label(SortOrder order);  // the segment's text

// The file name's order: Unicode scalar values after NFC, case-sensitive, no locale, no numeric runs.
bool nameBefore(const QString& a, const QString& b);
std::vector<StorageItem> sorted(const std::vector<StorageItem>& items, SortOrder order);

// The two categories that show the regular list with a delete button per row.
bool isDeletable(StorageCategoryKind kind);
// A folder's icon is "folder.fill"; this is a file's, from its last extension.
QString fileIcon(const std::filesystem::path& path);
// Whole days back from `now`; a date ahead of now reads "aujourd'hui".
QString relativeDate(Date date, Date now);
// The date column: downloads with a date only.
std::optional<QString> dateColumn(StorageCategoryKind kind, const StorageItem& item, Date now);

QString fileName(const StorageItem& item);
QString folderPath(const StorageItem& item);

struct DuplicateSection {
    int count = 0;
    std::int64_t recoverableBytes = 0;  // every copy but the first
    QString countText;                  // "4 copies identiques"
    QString recoverableText;            // "→ 3 Mo récupérables"
    std::vector<QString> badges;        // "Original" then "Doublon" per copy
};
std::vector<DuplicateSection> duplicateSections(const std::vector<std::vector<StorageItem>>& groups);

QString deleteMessage(const StorageItem& item);

// What the removal found. `refused`: the entry is no longer of the kind listed (a folder where a file was, or the
// reverse), so nothing was touched.
struct Removal {
    bool refused = false;
    StorageDirectRemoval::Outcome outcome;
    bool gone() const { return !refused && outcome.complete(); }
};
// Checks the entry then removes it for good; any thread, blocks.
Removal removeListed(const StorageItem& item);

class State {
public:
    explicit State(StorageCategory category);

    const StorageCategory& category() const { return m_category; }
    const std::vector<StorageItem>& localItems() const { return m_localItems; }
    std::int64_t localSize() const;
    SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(SortOrder order) { m_sortOrder = order; }
    std::vector<StorageItem> sortedLocalItems() const { return sorted(m_localItems, m_sortOrder); }
    bool isDeletable() const { return StorageItemList::isDeletable(m_category.kind); }
    bool showsSortPicker() const;

    const std::optional<QUuid>& selectedItemID() const { return m_selected; }
    const std::optional<std::filesystem::path>& previewURL() const { return m_previewURL; }
    // The preview follows a new selection while it is open.
    void select(std::optional<QUuid> id);
    // True when handled: a listed file is selected.
    bool pressSpace();
    void previewClosed() { m_previewURL.reset(); }

    const std::optional<StorageItem>& itemToDelete() const { return m_itemToDelete; }
    bool showDeleteAlert() const { return m_showDeleteAlert && m_itemToDelete.has_value(); }
    void askDelete(const QUuid& id);
    void cancelDelete();
    // Takes the item waiting for the confirmation; the removal then runs elsewhere and its result comes back
    // through finishDelete.
    std::optional<StorageItem> confirmDelete();
    void finishDelete(const QUuid& id, const Removal& removal);
    const std::optional<QUuid>& deleting() const { return m_deleting; }
    const QString& failure() const { return m_failure; }  // the last removal's reason, shown under the list

    bool hasChanges() const { return m_hasChanges; }
    // The sheet went: calls `onDismissWithChanges` once when anything was removed or a removal still runs.
    void dismissed(const std::function<void()>& onDismissWithChanges);

private:
    const StorageItem* find(const std::optional<QUuid>& id) const;

    StorageCategory m_category;
    std::vector<StorageItem> m_localItems;
    SortOrder m_sortOrder = SortOrder::size;
    std::optional<QUuid> m_selected;
    std::optional<std::filesystem::path> m_previewURL;
    std::optional<StorageItem> m_itemToDelete;
    bool m_showDeleteAlert = false;
    std::optional<QUuid> m_deleting;
    QString m_failure;
    bool m_hasChanges = false;
    bool m_dismissed = false;
};

}  // namespace StorageItemList
