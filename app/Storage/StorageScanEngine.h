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
#include "StorageMoveRule.h"
#include "StorageRecords.h"

#include "Caching/DiskCache.h"
#include "Clock.h"
#include "Design/V5/V5LoadProgress.h"

#include <QObject>
#include <QString>

#include <array>
#include <filesystem>
#include <string_view>
#include <utility>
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

// Where the disk families live on this system, every root an absolute path without a final slash. Tests point
// them at a fixture tree.
struct StorageFamilyPlaces {
    std::string home;
    std::vector<std::string> applications;  // Flatpak installations, /opt, the AppImages' ~/Applications, /snap
    std::vector<std::string> documents;     // the XDG documents and desktop folders
    std::vector<std::string> media;         // the XDG pictures, videos and music folders
    std::vector<std::string> downloads;     // the XDG download folder
    std::vector<std::string> library;       // the XDG configuration, cache, data and state folders, ~/.var/app
    std::vector<std::string> tools;         // /usr/local, ~/.local

    // The standard layout of a user whose home is `home`, the system's folders below `system` ("" for "/"), the
    // user folders with their XDG default names.
    static StorageFamilyPlaces standard(const std::string& home, const std::string& system = {});
    // This user's: the standard layout with the XDG folders as this session names them (a folder set to the home
    // folder itself, as xdg-user-dirs does for one it disables, is no root).
    static StorageFamilyPlaces forUser();
};

// What an engine works with; the application's is StorageEngineSetup::forUser().
struct StorageEngineSetup {
    std::shared_ptr<const StorageCategoryMeasure> measure;
    DiskCache::Store cache = DiskCache::Store::disabled();
    const Clock* clock = &systemClock();
    StorageFamilyPlaces familyPlaces = StorageFamilyPlaces::forUser();
    // Whose moves the measured items are judged for (StorageMoveRule), their folders asked of `writable`, on the
    // measuring thread; none: nothing is refused.
    std::optional<StorageMover> mover;
    StorageWritableProbe writable;

    // This user's category scanners, the run's disk cache, the system clock, and this user as the mover.
    static StorageEngineSetup forUser();
};

class StorageScanEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(qint64 browseVersion READ browseVersion NOTIFY browseVersionChanged)
    Q_PROPERTY(qint64 gestureCount READ gestureCount NOTIFY gestureCountChanged)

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

    // One disk family as it is measured: its id, its roots in order, and the roots of other families that lie
    // inside them, which it leaves to those families so that no byte counts in two families.
    struct FamilyProbe {
        std::string id;
        std::vector<std::string> roots;
        std::vector<std::string> leftToOthers;
        friend bool operator==(const FamilyProbe&, const FamilyProbe&) = default;
    };
    // What measuring one family gave; no parts when none of its roots exists.
    struct FamilyProbeResult {
        std::string id;
        std::optional<std::vector<StorageFamilyPart>> parts;
        std::vector<StorageKindTally> kinds;
    };
    struct FamilyMeasure {
        std::vector<StorageFamilyPart> parts;  // largest first; roots of 0 bytes left out
        std::vector<StorageKindTally> kinds;   // largest first
    };
    // A folder's listing, or the system's own text for why it could not be listed.
    using ListingOutcome = std::variant<std::vector<StorageItem>, QString>;

    // The seven family ids, in the order they are described, measured and re-measured.
    static constexpr std::array<std::string_view, 7> familyIds = {"apps",    "docs",  "media",     "downloads",
                                                                  "library", "tools", "home-other"};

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
    // The clock the engine was given; its pages read the time from it too.
    const Clock& clock() const { return m_clock; }
    const std::optional<Date>& lastScanDate() const { return m_lastScanDate; }
    const std::map<std::string, std::int64_t>& families() const { return m_families; }
    const std::map<std::string, std::vector<StorageFamilyPart>>& familyParts() const { return m_familyParts; }
    const std::map<std::string, std::vector<StorageKindTally>>& familyKinds() const { return m_familyKinds; }
    const std::optional<V5LoadProgress>& familiesProgress() const { return m_familiesProgress; }
    bool familiesAreComplete() const { return m_familiesAreComplete; }
    const std::optional<Date>& familiesDate() const { return m_familiesDate; }
    const std::string& cacheKey() const { return m_cacheKey; }
    // Where the families live; the storage page measures its own folder groups over the same places.
    const StorageFamilyPlaces& familyPlaces() const { return m_familyPlaces; }
    const std::map<std::string, std::vector<StorageItem>>& browsed() const { return m_browsed; }
    const std::set<std::string>& browsing() const { return m_browsing; }
    const std::map<std::string, QString>& browseFailed() const { return m_browseFailed; }
    const std::map<std::string, V5LoadProgress>& browseProgress() const { return m_browseProgress; }
    qint64 browseVersion() const { return m_browseVersion; }
    qint64 gestureCount() const { return m_gestureCount; }

    // Measures one category. When that kind is being measured already, notes one more request and completes at
    // once; the running measurement is then followed by exactly one more, which its own caller waits for. A
    // result of -1 bytes makes the kind hidden and keeps what it showed; a failure sets `error` with its text and
    // keeps the rest.
    void scan(StorageCategoryKind kind, Completion then = {});

    // The two batches the central store's warm-up starts are virtual, so that its tests can record them.
    // Measures the fast categories that have no item list of this run (idle, failed, restored from the cache, or
    // measured empty); hidden and running ones are left out. When none needs it, completes at once without
    // touching `lastScanDate` or the cache; otherwise dates the batch and writes the cache after the last one.
    virtual void scanFastCategories(Completion then = {});

    // Measures all fourteen categories whatever their state; `isScanning` is true until the cache is written.
    void scanAll(Completion then = {});

    // When the cache entry is more than an hour old: measures again every category that holds a result (restored
    // or measured), starts a family probe when the families are more than a day old (forced) or undated (not
    // forced) without waiting for it, then dates the batch and writes the cache. Otherwise does nothing.
    virtual void silentRefreshIfStale(Completion then = {});

    // Measures the seven families, up to seven at once at utility priority, publishing progress as each ends
    // (in finishing order), then dates them, marks them complete and writes the cache. Does nothing while a probe
    // runs, nor without `force` once families are complete (measured or restored). A family none of whose roots
    // exists keeps what it had. Virtual, so that the storage page's tests can record it.
    virtual void probeFamilies(bool force, Completion then = {});

    // After a gesture on `urls`: counts the gesture, then measures again, one after the other, only the families
    // whose roots hold one of them. Touches neither the progress nor the completeness; writes nothing.
    // Virtual, like the two below, so that the storage page's tests can record what a gesture asks.
    virtual void reprobeFamilies(const std::vector<std::filesystem::path>& urls, Completion then = {});

    // Lists `folder` at once (files sized, sub-folders not yet), publishes it, then measures its sub-folders one at
    // a time, publishing the listing and the progress after each. Completes at once when the folder is listed or
    // busy already. A folder that cannot be listed gets the system's text in `browseFailed`, which the next browse
    // of it clears first. Listings are keyed by the path exactly as given.
    void browse(const std::filesystem::path& folder, Completion then = {});

    // Drops the listings of these folders, so the next browse reads them again; a measure in hand for one of them
    // is dropped and its browse ends. Leaves failures, progress and the version as they are.
    virtual void forgetBrowse(const std::vector<std::filesystem::path>& folders);

    // The family's French label; any other id unchanged.
    static QString familyName(std::string_view id);
    // The seven families, in order; "home-other" holds the folders directly in the home folder as listed now, but
    // for those that are roots of the other families.
    static std::vector<FamilyProbe> familyProbes(const StorageFamilyPlaces& places);
    // Folders directly inside `home` whose names are not in `covered`, in listing order (hidden ones included;
    // files and links aside). Empty when the home folder cannot be listed.
    static std::vector<std::filesystem::path> otherHomeRoots(const std::filesystem::path& home,
                                                             const std::set<std::string, std::less<>>& covered);
    // Measures one family: the entries of its one existing root, or its existing roots themselves. Any thread.
    static FamilyProbeResult probe(const FamilyProbe& family);
    // Walks each URL with one seen set and one tally shared by all, leaving out what lies in `leftOut` (those
    // folders themselves and everything below them). Any thread.
    static FamilyMeasure measure(const std::vector<std::filesystem::path>& urls,
                                 const std::vector<std::string>& leftOut = {});
    // The id of the family whose root holds `path` (the root itself included); the longest root wins, the first
    // listed among equals. A folder whose name only begins like a root is not under it.
    static std::optional<std::string> familyKey(std::string_view path,
                                                const std::vector<std::pair<std::string, std::string>>& roots);
    // The folder's entries (system crumbs aside), files with their allocated size, folders at 0 and not measured,
    // largest first with ties in listing order. Any thread.
    static ListingOutcome shallowItems(const std::filesystem::path& folder);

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
    void browsedChanged();
    void browsingChanged();
    void browseFailedChanged();
    void browseProgressChanged();
    void browseVersionChanged();
    void gestureCountChanged();

private:
    void hydrateFromCache();
    void apply(StorageCategoryKind kind, StorageMeasureOutcome outcome, StorageRefusal refusal, Completion then);
    // Scans every kind given, in order, at once; `then` after the last has ended.
    void scanGroup(const std::vector<StorageCategoryKind>& kinds, Completion then);
    void markBatchDone();
    void storeFamily(FamilyProbeResult result);
    void reprobeNext(std::shared_ptr<std::vector<FamilyProbe>> probes, std::size_t index, Completion then);
    struct BrowseRun;
    void measureNextSubfolder(std::shared_ptr<BrowseRun> run, Completion then);
    void endBrowse(const std::string& key, Completion then);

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
    std::map<std::string, std::vector<StorageItem>> m_browsed;
    std::set<std::string> m_browsing;
    std::map<std::string, QString> m_browseFailed;
    std::map<std::string, V5LoadProgress> m_browseProgress;
    qint64 m_browseVersion = 0;
    qint64 m_gestureCount = 0;

    std::shared_ptr<const StorageCategoryMeasure> m_measure;
    DiskCache::Store m_cache;
    const Clock& m_clock;
    StorageFamilyPlaces m_familyPlaces;
    std::optional<StorageMover> m_mover;
    StorageWritableProbe m_writable;
};
