#pragma once
// The one object through which the application measures the disk: the result of every clean-up category, the
// disk families, and when categories are measured. It lives on the main thread; every change of a published value
// (an in-place change of one map entry included) emits that value's signal.
//
// Measurements run on worker threads (StorageBackgroundTasks) with values only: the category kind and the measure.
// Their results come back to the main thread and are applied there; a result that arrives after the engine is
// gone is dropped. Deleting the engine cancels nothing and saves nothing.
//
// Asynchronous operations take a completion, called on the main thread when the operation has ended (never when
// the engine was deleted first). Batches are groups: every member runs to its end, and the completion of the
// group comes after the last one.
//
// The summary (size and hidden flag of each measured category, the date of the last batch, the families) is kept
// in the disk cache under `cacheKey`, so that the next launch shows sizes at once; item lists never are.

#include "StorageCategoryScanners.h"
#include "StorageRecords.h"

#include "Caching/DiskCache.h"
#include "Clock.h"
#include "Design/V5/V5LoadProgress.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

// What measuring one category gave: the scan's triple, or the failure's text as the user will read it.
using StorageMeasureOutcome = std::variant<StorageScanResult, QString>;
// Measures one category. Called on worker threads, several kinds at once; blocks its thread.
using StorageCategoryMeasure = std::function<StorageMeasureOutcome(StorageCategoryKind)>;

// What an engine works with; the application's is StorageEngineSetup::forUser().
struct StorageEngineSetup {
    std::shared_ptr<const StorageCategoryMeasure> measure;
    DiskCache::Store cache = DiskCache::Store::disabled();
    const Clock* clock = &systemClock();

    // This user's category scanners, the run's disk cache and the system clock.
    static StorageEngineSetup forUser();
};

class StorageScanEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)

public:
    using Completion = std::function<void()>;

    // The disk-cache entry's payload. Dates count from 2001 (the envelope's timestamp counts from 1970).
    struct CacheData {
        struct Cat {
            std::string kind;  // a StorageCategoryKind's raw value; one that names no kind is skipped on restore
            std::int64_t sizeBytes = 0;  // 0 for a hidden category and for a done one without a size
            bool hidden = false;
        };
        std::vector<Cat> categories;  // done and hidden categories, in declaration order
        std::optional<Date> lastScanDate;
        std::optional<std::map<std::string, std::int64_t>> families;
        std::optional<std::map<std::string, std::vector<StorageFamilyPart>>> familyParts;
        std::optional<std::map<std::string, std::vector<StorageKindTally>>> familyKinds;
        std::optional<Date> familiesDate;
    };

    // The categories a fast batch considers, in its order; the four others walk the whole home folder.
    static constexpr std::array<StorageCategoryKind, 10> fastCategories = {
        StorageCategoryKind::appCaches,      StorageCategoryKind::browserCaches, StorageCategoryKind::tempFiles,
        StorageCategoryKind::systemLogs,     StorageCategoryKind::downloads,     StorageCategoryKind::trash,
        StorageCategoryKind::xcoDerivedData, StorageCategoryKind::iosBackups,    StorageCategoryKind::mailAttachments,
        StorageCategoryKind::dockerImages,
    };

    // Fourteen idle categories, then whatever the cache entry of `cacheKey` restores. Main thread.
    StorageScanEngine(std::string cacheKey, StorageEngineSetup setup, QObject* parent = nullptr);
    ~StorageScanEngine() override;

    const std::map<StorageCategoryKind, StorageCategory>& categories() const { return m_categories; }
    const StorageCategory& category(StorageCategoryKind kind) const { return m_categories.at(kind); }
    bool isScanning() const { return m_isScanning; }
    const std::optional<Date>& lastScanDate() const { return m_lastScanDate; }
    const std::map<std::string, std::int64_t>& families() const { return m_families; }
    const std::map<std::string, std::vector<StorageFamilyPart>>& familyParts() const { return m_familyParts; }
    const std::map<std::string, std::vector<StorageKindTally>>& familyKinds() const { return m_familyKinds; }
    const std::optional<V5LoadProgress>& familiesProgress() const { return m_familiesProgress; }
    bool familiesAreComplete() const { return m_familiesAreComplete; }
    const std::optional<Date>& familiesDate() const { return m_familiesDate; }
    const std::string& cacheKey() const { return m_cacheKey; }

    // Measures one category. When that kind is being measured already, notes one more request and completes at
    // once; the running measurement is then followed by exactly one more, which its own caller waits for. A
    // result of -1 bytes makes the kind hidden and keeps what it showed; a failure sets `error` with its text and
    // keeps the rest.
    void scan(StorageCategoryKind kind, Completion then = {});

    // Measures the fast categories that have no item list of this run (idle, failed, restored from the cache, or
    // measured empty); hidden and running ones are left out. When none needs it, completes at once without
    // touching `lastScanDate` or the cache; otherwise dates the batch and writes the cache after the last one.
    void scanFastCategories(Completion then = {});

    // Measures all fourteen categories whatever their state; `isScanning` is true until the cache is written.
    void scanAll(Completion then = {});

    // Writes the summary to the disk cache (the write itself happens in the background). Family fields come from
    // the engine only when its families are complete and that map is not empty, else from the previous entry,
    // so a write made during a family probe never stores half-measured families. Called at the end of the
    // batches and of a family probe; a single scan, a gesture or a listing does not write.
    void persistCache();

    // Sets one category's state as a gesture moves it (a clean holds it `scanning`, then `idle` or `error`).
    void setCategoryState(StorageCategoryKind kind, ScanState state);

signals:
    void categoriesChanged();
    void isScanningChanged();
    void lastScanDateChanged();
    void familiesChanged();
    void familyPartsChanged();
    void familyKindsChanged();
    void familiesProgressChanged();

private:
    void hydrateFromCache();
    void apply(StorageCategoryKind kind, StorageMeasureOutcome outcome, Completion then);
    // Scans every kind given, in order, at once; `then` after the last has ended.
    void scanGroup(const std::vector<StorageCategoryKind>& kinds, Completion then);
    void markBatchDone();

    std::map<StorageCategoryKind, StorageCategory> m_categories;
    bool m_isScanning = false;
    std::optional<Date> m_lastScanDate;
    std::map<std::string, std::int64_t> m_families;
    std::map<std::string, std::vector<StorageFamilyPart>> m_familyParts;
    std::map<std::string, std::vector<StorageKindTally>> m_familyKinds;
    std::optional<V5LoadProgress> m_familiesProgress;
    bool m_familiesAreComplete = false;
    const std::string m_cacheKey;
    std::set<StorageCategoryKind> m_rescanRequested;
    std::optional<Date> m_familiesDate;

    std::shared_ptr<const StorageCategoryMeasure> m_measure;
    DiskCache::Store m_cache;
    const Clock& m_clock;
};
