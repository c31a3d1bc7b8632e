#pragma once
// The storage page's presentation: one immutable value built whole from the disk sample, the engine's categories
// and families, whether protected folders can be read and the page clock. It decides the page state, writes the
// verdict, totals what can be freed without risk, lists the decisions, orders the families and every listed file
// and names what could not be read. It reads no file and no clock. Also the records it hands to the page (safety
// grade, decision, family, row, undo offer) and the widths of a segmented storage bar.

#include "Date.h"
#include "Storage/StorageRecords.h"
#include "Storage/StorageRecoverable.h"
#include "SystemMetrics.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

enum class V5StorageState { firstScan, scanning, partial, clean, results, critical };
inline constexpr std::array<V5StorageState, 6> kAllV5StorageStates{V5StorageState::firstScan, V5StorageState::scanning,
                                                                   V5StorageState::partial,   V5StorageState::clean,
                                                                   V5StorageState::results,   V5StorageState::critical};
QString toString(V5StorageState state);  // the case name

// Ordered safe < review < delicate; raw value = the case name.
enum class V5StorageSafety { safe, review, delicate };
inline constexpr std::array<V5StorageSafety, 3> kAllV5StorageSafeties{V5StorageSafety::safe, V5StorageSafety::review,
                                                                      V5StorageSafety::delicate};
QString toString(V5StorageSafety safety);
std::optional<V5StorageSafety> v5StorageSafetyFromString(QStringView raw);  // exact case name only
V5StorageSafety v5StorageSafety(StorageCategoryKind kind);                  // the grade of a category kind

struct V5StorageDecision {
    QString id;  // the kind's raw value
    StorageCategoryKind kind = StorageCategoryKind::appCaches;
    QString title;
    QString detail;
    std::optional<std::int64_t> bytes;  // only for a finished category
    std::int64_t itemCount = 0;         // in any state
    V5StorageSafety safety = V5StorageSafety::safe;
    bool needsDeepScan = false;
    bool isScanning = false;
    // Measured, and nothing was found: the row only tells the result; there is nothing to decide.
    bool foundNothing() const { return bytes && *bytes < 1 && itemCount == 0; }
    friend bool operator==(const V5StorageDecision&, const V5StorageDecision&) = default;
};

struct V5StorageFamily {
    QString id;  // the family key
    QString label;
    std::optional<std::int64_t> bytes;
    std::optional<double> share;  // of the used bytes, 0...1
    std::vector<StorageFamilyPart> parts;
    std::vector<StorageKindTally> kinds;
    friend bool operator==(const V5StorageFamily&, const V5StorageFamily&) = default;
};

// One listed item of a finished category. The row reads its item where the presentation keeps it, and shares
// ownership of it: a page of many thousand rows builds every row on each redraw, and making texts for all of them
// there would cost more than the page's frame. The texts are made when asked.
class V5StorageRow {
public:
    V5StorageRow() = default;
    V5StorageRow(std::shared_ptr<const StorageItem> item, StorageCategoryKind kind);

    QString id() const;  // the item's identifier in its standard form, upper case, 36 characters
    QUuid uuid() const;
    QString name() const;  // the last component of `path`
    QString path() const;
    std::int64_t bytes() const;
    std::optional<Date> modified() const;
    bool isDirectory() const;
    StorageCategoryKind kind() const { return m_kind; }
    V5StorageSafety safety() const { return m_safety; }

    // Every field: identifier, path, size, date, directory flag, kind and grade.
    friend bool operator==(const V5StorageRow& a, const V5StorageRow& b);

private:
    std::shared_ptr<const StorageItem> m_item;  // never null once built
    StorageCategoryKind m_kind = StorageCategoryKind::appCaches;
    V5StorageSafety m_safety = V5StorageSafety::safe;
};

// The undo offered for a few seconds after a move to the Trash.
struct V5StorageUndo {
    QUuid id;
    StorageTrashReceipt receipt;
    std::set<StorageCategoryKind> kinds;  // the categories the gesture touched
    Date startedAt;

    QString headline() const;
    QString detail() const;
    friend bool operator==(const V5StorageUndo&, const V5StorageUndo&) = default;
};

namespace V5StorageSafetyBar {
// One width per entry, proportional to its bytes, each small one raised once to `minimum` at the expense of the
// large ones. Zeros when the total is below 1 or `available` is not above 0 (NaN included); a negative count
// weighs as 0.
std::vector<double> widths(const std::vector<std::int64_t>& bytes, double available, double minimum);
}  // namespace V5StorageSafetyBar

class V5StoragePresentation {
    Q_GADGET
    Q_PROPERTY(QString state READ stateName CONSTANT)
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QString summary READ summary CONSTANT)
    Q_PROPERTY(bool hasBlindSpot READ hasBlindSpot CONSTANT)
    Q_PROPERTY(bool recoverableIsPartial READ recoverableIsPartial CONSTANT)

public:
    // Neither recoverable nor duplicates nor the Trash, in declaration order.
    static constexpr std::array<StorageCategoryKind, 5> decisionKinds{
        StorageCategoryKind::largeFiles, StorageCategoryKind::downloads, StorageCategoryKind::oldFiles,
        StorageCategoryKind::iosBackups, StorageCategoryKind::mailAttachments};

    using Categories = std::map<StorageCategoryKind, StorageCategory>;

    struct Inputs {
        std::optional<DiskMetrics> disk;  // the agent's latest sample
        // The engine's categories, shared: the page copies them once per change of the engine, not per build.
        std::shared_ptr<const Categories> categories;  // null: none
        bool isScanning = false;
        std::optional<Date> lastScanDate;
        std::map<std::string, std::int64_t> families;
        std::map<std::string, std::vector<StorageFamilyPart>> familyParts;
        std::map<std::string, std::vector<StorageKindTally>> familyKinds;
        bool fullDiskAccess = true;
        Date now;
    };

    V5StoragePresentation();  // nothing measured, no sample
    explicit V5StoragePresentation(Inputs inputs);

    const Categories& categories() const { return *m_categories; }
    V5StorageState state() const { return m_state; }
    QString stateName() const { return toString(m_state); }
    const QString& headline() const { return m_headline; }
    const QString& summary() const { return m_summary; }
    const std::optional<std::int64_t>& usedBytes() const { return m_usedBytes; }
    const std::optional<std::int64_t>& freeBytes() const { return m_freeBytes; }
    const std::optional<std::int64_t>& totalBytes() const { return m_totalBytes; }
    std::int64_t recoverableBytes() const { return m_recoverableBytes; }
    std::int64_t recoverableFileCount() const { return m_recoverableFileCount; }
    bool recoverableIsPartial() const { return m_recoverableIsPartial; }
    const std::vector<V5StorageDecision>& safeCategories() const { return m_safeCategories; }
    // The decision categories: those with something to decide, and the deep scans measured empty, which keep their
    // row to tell the result the user asked for.
    const std::vector<V5StorageDecision>& decisions() const { return m_decisions; }
    // Some decision holds something to decide.
    bool hasPendingDecision() const;
    std::int64_t duplicateGroupCount() const { return m_duplicateGroupCount; }
    std::int64_t duplicateBytes() const { return m_duplicateBytes; }
    bool duplicatesAreScanning() const { return m_duplicatesAreScanning; }
    bool duplicatesWereSearched() const { return m_duplicatesWereSearched; }
    const std::optional<std::int64_t>& trashBytes() const { return m_trashBytes; }
    std::int64_t trashItemCount() const { return m_trashItemCount; }
    bool trashIsScanning() const { return m_trashIsScanning; }
    const std::optional<Date>& trashMostRecent() const { return m_trashMostRecent; }
    const std::vector<V5StorageFamily>& families() const { return m_families; }
    const std::vector<V5StorageRow>& allRows() const { return *m_allRows; }
    const std::vector<V5StorageDecision>& notEnumeratedYet() const { return m_notEnumeratedYet; }
    std::int64_t notEnumeratedYetBytes() const { return m_notEnumeratedYetBytes; }
    bool hasBlindSpot() const { return m_hasBlindSpot; }
    const std::vector<QString>& unreadableCategories() const { return m_unreadableCategories; }
    const std::optional<Date>& lastScanDate() const { return m_lastScanDate; }
    // Free over used + free, as df counts it (the file system's reserve is neither); absent without a sample or with
    // a total of 0.
    std::optional<double> freeShare() const;

    // The record of one visible category.
    static V5StorageDecision decision(const StorageCategory& category);
    // The seven families in their fixed order, whatever the maps hold.
    static std::vector<V5StorageFamily>
    buildFamilies(const std::map<std::string, std::int64_t>& families,
                  const std::map<std::string, std::vector<StorageFamilyPart>>& parts,
                  const std::map<std::string, std::vector<StorageKindTally>>& kinds,
                  std::optional<std::int64_t> usedBytes);
    // One row per item of every finished category, largest first, ties in kind then item order.
    static std::vector<V5StorageRow> buildRows(const std::shared_ptr<const Categories>& categories);

    struct VerdictInputs {
        V5StorageState state = V5StorageState::firstScan;
        std::optional<std::int64_t> freeBytes;
        std::optional<double> freeShare;
        std::int64_t recoverable = 0;  // R
        std::int64_t toReview = 0;     // V
        std::int64_t failed = 0;       // N
        std::optional<Date> lastScanDate;
        Date now;
    };
    struct Verdict {
        QString headline;
        QString summary;
        friend bool operator==(const Verdict&, const Verdict&) = default;
    };
    static Verdict verdict(const VerdictInputs& in);

private:
    std::shared_ptr<const Categories> m_categories;
    V5StorageState m_state = V5StorageState::firstScan;
    QString m_headline;
    QString m_summary;
    std::optional<std::int64_t> m_usedBytes;
    std::optional<std::int64_t> m_freeBytes;
    std::optional<std::int64_t> m_totalBytes;
    std::int64_t m_recoverableBytes = 0;
    std::int64_t m_recoverableFileCount = 0;
    bool m_recoverableIsPartial = false;
    std::vector<V5StorageDecision> m_safeCategories;
    std::vector<V5StorageDecision> m_decisions;
    std::int64_t m_duplicateGroupCount = 0;
    std::int64_t m_duplicateBytes = 0;
    bool m_duplicatesAreScanning = false;
    bool m_duplicatesWereSearched = false;
    std::optional<std::int64_t> m_trashBytes;
    std::int64_t m_trashItemCount = 0;
    bool m_trashIsScanning = false;
    std::optional<Date> m_trashMostRecent;
    std::vector<V5StorageFamily> m_families;
    std::shared_ptr<const std::vector<V5StorageRow>> m_allRows;  // shared: copies of the value stay cheap
    std::vector<V5StorageDecision> m_notEnumeratedYet;
    std::int64_t m_notEnumeratedYetBytes = 0;
    bool m_hasBlindSpot = false;
    std::vector<QString> m_unreadableCategories;
    std::optional<Date> m_lastScanDate;
};

// "12,4 Go": the value and unit of V5Format::size joined by one space.
QString v5StorageSize(std::int64_t bytes);
