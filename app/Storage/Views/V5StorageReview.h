#pragma once
// The review sheet of one clean-up category as rules: its rows (the items, or the extra copies of at most 200
// duplicate groups) in display order, which rows can be ticked and which are locked in folders the user may not
// change, the one-time preselection of the re-creatable kinds, the ticked totals, the button rules and every text
// of the sheet; and the items it hands back, waiting for the page's confirmation. The sheet removes nothing.
// Main thread; the writability of each folder is asked through a probe tests can replace.

#include "Storage/StorageMoveRule.h"
#include "Storage/StorageRecords.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

// The items chosen in the review sheet, waiting for the review confirmation.
struct V5StoragePendingTrash {
    StorageCategoryKind kind = StorageCategoryKind::appCaches;
    std::optional<QString> title;      // replaces the category's label; the page leaves it absent
    std::optional<QString> criterion;  // replaces the category's criterion; the page leaves it absent
    std::vector<StorageItem> items;    // in the sheet's row order

    // The kind's raw value, "|", the item count, "|", the first item's identifier (nothing without items).
    QString id() const;
};

class V5StorageReview {
public:
    using WritableProbe = StorageWritableProbe;
    static WritableProbe systemProbe();  // systemWritableProbe()

    struct Inputs {
        StorageCategoryKind kind = StorageCategoryKind::appCaches;
        std::optional<QString> title;
        std::optional<QString> criterion;
        std::vector<StorageItem> items;
        std::vector<std::vector<StorageItem>> groups;  // the first of each group stays on disk
        bool isScanning = false;
        std::int64_t categoryBytes = 0;
    };

    static constexpr std::size_t kShownGroupsAtMost = 200;

    // A row is locked when its folder may not be changed, or when `mover` may not move it (StorageMoveRule).
    V5StorageReview(Inputs inputs, QString home, WritableProbe probe = systemProbe(),
                    StorageMover mover = StorageMover::thisUser());

    // The category's items as the engine now gives them; rows are rebuilt only when the count changed.
    void update(std::vector<StorageItem> items, std::vector<std::vector<StorageItem>> groups, bool isScanning,
                std::int64_t categoryBytes);

    // ---- State
    const Inputs& inputs() const { return m_in; }
    const std::vector<StorageItem>& rows() const { return m_rows; }
    const std::vector<std::vector<StorageItem>>& shownGroups() const { return m_shownGroups; }
    std::int64_t hiddenGroupCount() const { return m_hiddenGroupCount; }
    const std::set<QUuid>& selection() const { return m_selection; }
    const std::optional<StorageItem>& inspected() const { return m_inspected; }
    std::int64_t chosenCount() const { return m_chosenCount; }
    std::int64_t chosenBytes() const { return m_chosenBytes; }

    struct Split {
        std::vector<const StorageItem*> movable;
        std::vector<const StorageItem*> locked;
    };
    // The rows split by the writability of their folder, each folder asked once, and by the move rule.
    Split split() const;
    std::vector<StorageItem> movableRows() const;
    std::vector<StorageItem> lockedRows() const;
    bool isMovable(const StorageItem& item) const;

    // ---- Gestures
    void setTicked(const QUuid& id, bool ticked);  // a locked row or an unknown id is never ticked
    void selectAll();
    void selectNone();
    void inspect(const QUuid& id);
    // The ticked rows, in row order: what the trash button hands to the page.
    std::vector<StorageItem> chosenItems() const;

    // ---- Buttons
    bool selectAllEnabled() const;
    bool selectNoneEnabled() const { return !m_selection.empty(); }
    bool trashEnabled() const { return m_chosenCount > 0; }
    bool isDestructive() const;

    // ---- Texts
    QString title() const;
    std::optional<QString> criterion() const;
    std::optional<QString> countLabel() const;
    QString headerLine() const;  // count, size and safety sentence
    QString safetySentence() const;
    std::optional<QString> groupsNote() const;
    QString choiceSummary() const;
    std::optional<QString> lockedText() const;
    static QString lockedNote(std::int64_t count, std::int64_t bytes);
    static QString usedImagesNote(std::int64_t count, std::int64_t bytes);  // container images in use
    QString trashLabel() const;
    QString askQuestion() const;
    std::optional<QString> hiddenGroupsNote() const;
    static QString groupTitle(std::size_t index);
    static QString groupLine(const std::vector<StorageItem>& group);
    static std::int64_t redundantBytes(const std::vector<StorageItem>& group);
    QString loadingText() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    static QString fileKindLabel(StorageFileKind kind);
    QString folderText(const StorageItem& item) const;
    static QString rowName(const StorageItem& item);            // the last path component
    static QString rowAccessibleName(const StorageItem& item);  // name, ", " and size
    static QString lockTooltip();
    static QString keptLabel();

private:
    void rebuild();
    void refreshTotals();

    Inputs m_in;
    QString m_home;
    WritableProbe m_probe;
    StorageMover m_mover;
    std::set<QUuid> m_selection;
    std::optional<StorageItem> m_inspected;
    bool m_didPreselect = false;
    std::vector<StorageItem> m_rows;
    std::vector<std::vector<StorageItem>> m_shownGroups;
    std::int64_t m_hiddenGroupCount = 0;
    std::int64_t m_chosenCount = 0;
    std::int64_t m_chosenBytes = 0;
};
