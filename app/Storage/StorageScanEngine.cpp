/*
 * Keeps one entry per storage category and moves it through its scan states: scan marks the entry,
 * a background task measures, and apply stores the outcome and announces it. Group scans count
 * completions and then save one summary to the disk cache, which the constructor reads back so
 * that sizes are there before a new scan has run. For categories the cache holds sizes and hidden
 * marks but no items, and several choices below follow from that.
 */
#include "StorageScanEngine.h"

#include "StorageBackgroundTasks.h"
#include "StorageRecordsJson.h"

#include "Commands/ProcessCommandRunner.h"
#include "OrvanelLog.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>

#include <cstdio>

namespace StrictJson {
// The kind is text here, not the enum, so hydrateFromCache can skip a name it does not know. The
// keys are what saved entries are read by, so a renamed key no longer matches them.
template <Record<StorageScanEngine::CacheData::Cat> R, class V> void describe(R& r, V& v)
{
    v("kind", r.kind);
    v("sizeBytes", r.sizeBytes);
    v("hidden", r.hidden);
}

template <Record<StorageScanEngine::CacheData> R, class V> void describe(R& r, V& v)
{
    v("categories", r.categories);
    v("lastScanDate", r.lastScanDate);
    v("families", r.families);
    v("familyParts", r.familyParts);
    v("familyKinds", r.familyKinds);
    v("familiesDate", r.familiesDate);
}
}  // namespace StrictJson

ORVANEL_JSON_CODEC(StorageScanEngine::CacheData)

StorageFamilyPlaces StorageFamilyPlaces::forUser()
{
    const QString homePath = QDir::cleanPath(QDir::homePath());
    const std::string home = QFile::encodeName(homePath).toStdString();
    StorageFamilyPlaces places = standard(home);
    // Gives a list of no or one folder. A location that resolves to the home folder itself is
    // dropped, as it would make one family cover the whole home.
    const auto located = [&](QStandardPaths::StandardLocation location) {
        std::vector<std::string> folders;
        const QString folder = QDir::cleanPath(QStandardPaths::writableLocation(location));
        if (!folder.isEmpty() && folder != homePath) folders.push_back(QFile::encodeName(folder).toStdString());
        return folders;
    };
    const auto concatenated = [](std::vector<std::vector<std::string>> lists) {
        std::vector<std::string> all;
        for (std::vector<std::string>& list : lists) std::move(list.begin(), list.end(), std::back_inserter(all));
        return all;
    };
    places.documents =
        concatenated({located(QStandardPaths::DocumentsLocation), located(QStandardPaths::DesktopLocation)});
    places.media = concatenated({located(QStandardPaths::PicturesLocation), located(QStandardPaths::MoviesLocation),
                                 located(QStandardPaths::MusicLocation)});
    places.downloads = located(QStandardPaths::DownloadLocation);
    const std::vector<std::string> data = located(QStandardPaths::GenericDataLocation);
    // An unset or relative XDG_STATE_HOME falls back to .local/state under the home folder; the
    // XDG rules call for an absolute path.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    places.library =
        concatenated({located(QStandardPaths::GenericConfigLocation),
                      located(QStandardPaths::GenericCacheLocation),
                      data,
                      {QDir::isAbsolutePath(state) ? QFile::encodeName(QDir::cleanPath(state)).toStdString()
                                                   : home + "/.local/state"},
                      {home + "/.var/app"}});
    if (!data.empty()) places.applications[1] = data.front() + "/flatpak";  // the user's Flatpak installation
    return places;
}

StorageEngineSetup StorageEngineSetup::forUser()
{
    // The scanners outlive every measurement that uses them: each one holds the measure, which holds them.
    const auto scanners = std::make_shared<const StorageCategoryScanners>(StorageScanPlaces::forUser(), systemClock(),
                                                                          systemCommandRunner());
    return StorageEngineSetup{
        .measure = std::make_shared<const StorageCategoryMeasure>(
            [scanners](StorageCategoryKind kind) -> StorageMeasureOutcome {
                if (std::optional<QString> failure = scanners->unreadableFolder(kind)) return *std::move(failure);
                return scanners->performScan(kind);
            }),
        .cache = DiskCache::shared(),
        .clock = &systemClock(),
        .mover = StorageMover::thisUser(),
        .writable = systemWritableProbe(),
    };
}

StorageScanEngine::StorageScanEngine(std::string cacheKey, StorageEngineSetup setup, QObject* parent)
    : QObject(parent), m_cacheKey(std::move(cacheKey)), m_measure(std::move(setup.measure)),
      m_cache(std::move(setup.cache)), m_clock(*setup.clock), m_familyPlaces(std::move(setup.familyPlaces)),
      m_mover(std::move(setup.mover)), m_writable(std::move(setup.writable))
{
    // Each kind gets its entry before the cache is read, since hydrateFromCache and later scan
    // reach entries with at(), which throws for a missing key.
    for (const StorageCategoryKind kind : StorageCategoryKinds::allCases)
        m_categories.emplace(kind, StorageCategory::fresh(kind));
    hydrateFromCache();
}

StorageScanEngine::~StorageScanEngine() = default;

void StorageScanEngine::scan(StorageCategoryKind kind, Completion then)
{
    StorageCategory& entry = m_categories.at(kind);
    // A second request during a measurement starts no second task. It is noted in a set, so ten
    // requests make one replay, and its completion runs now, before any fresh result exists.
    if (entry.state.value() == ScanState::Case::scanning) {
        m_rescanRequested.insert(kind);
        if (then) then();
        return;
    }
    entry.state = ScanState::scanning();
    emit categoriesChanged();

    const QPointer<StorageScanEngine> self(this);
    using Measured = std::pair<StorageMeasureOutcome, StorageRefusal>;
    // The task takes copies of measure, mover and writable and leaves the engine alone, so it can
    // finish after the engine is gone. The second callable tests the pointer first; if the engine
    // no longer exists, the result is dropped and the caller's completion does not run.
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated,
        [measure = m_measure, mover = m_mover, writable = m_writable, kind] {
            Measured measured{(*measure)(kind), {}};
            // Judged where it was measured: a folder's writability is a system call per folder.
            if (const auto* result = std::get_if<StorageScanResult>(&measured.first); result && mover)
                measured.second = StorageMoveRule::refused(result->items, writable, *mover);
            return measured;
        },
        [self, kind, then = std::move(then)](Measured measured) mutable {
            if (self) self->apply(kind, std::move(measured.first), measured.second, std::move(then));
        });
}

void StorageScanEngine::setCategoryState(StorageCategoryKind kind, ScanState state)
{
    // Only the state changes; size and items stay. Nothing is saved here, so the change reaches
    // the cache at the next persistCache.
    m_categories.at(kind).state = std::move(state);
    emit categoriesChanged();
}

void StorageScanEngine::apply(StorageCategoryKind kind, StorageMeasureOutcome outcome, StorageRefusal refusal,
                              Completion then)
{
    StorageCategory& entry = m_categories.at(kind);
    // A failure, or the hidden mark of -1 bytes, leaves the earlier size, items and groups in the
    // entry, so code that shows them has to look at the state first.
    if (QString* failure = std::get_if<QString>(&outcome)) {
        entry.state = ScanState::error(std::move(*failure));
    } else {
        StorageScanResult& result = std::get<StorageScanResult>(outcome);
        if (result.bytes == -1) {
            entry.state = ScanState::hidden();
        } else {
            entry.sizeBytes = result.bytes;
            entry.items = std::move(result.items);
            entry.duplicateGroups = std::move(result.groups);
            entry.refusedBytes = refusal.bytes;
            entry.refusedCount = refusal.count;
            entry.state = ScanState::done();
        }
    }
    emit categoriesChanged();

    // Requests made meanwhile are one replay, after this result has been shown; the first caller waits for it.
    if (m_rescanRequested.erase(kind) > 0) {
        // The erase above clears the request before the replay starts, so one made during the
        // replay is noted afresh. The completion moves on with the replay and is not called here
        // as well.
        scan(kind, std::move(then));
        return;
    }
    if (then) then();
}

void StorageScanEngine::scanGroup(const std::vector<StorageCategoryKind>& kinds, Completion then)
{
    // One share per member plus one held while they start, so a member that completes at once cannot end the group.
    auto remaining = std::make_shared<std::size_t>(kinds.size() + 1);
    // For three kinds the counter starts at 4. If all three complete at once it falls to 1 and the
    // last call below brings it to 0; an empty list goes from 1 to 0 and completes immediately.
    // The counter is a plain integer, so completions must arrive on one thread.
    const auto finishOne = [remaining, then = std::move(then)] {
        if (--*remaining == 0 && then) then();
    };
    for (const StorageCategoryKind kind : kinds) scan(kind, finishOne);
    finishOne();
}

void StorageScanEngine::markBatchDone()
{
    // The date is set before the save because persistCache writes m_lastScanDate into the entry.
    m_lastScanDate = m_clock.wallNow();
    emit lastScanDateChanged();
    persistCache();
}

void StorageScanEngine::scanFastCategories(Completion then)
{
    std::vector<StorageCategoryKind> kept;
    for (const StorageCategoryKind kind : fastCategories) {
        const auto found = m_categories.find(kind);
        if (found == m_categories.end()) {
            kept.push_back(kind);
            continue;
        }
        const StorageCategory& entry = found->second;
        switch (entry.state.value()) {
        case ScanState::Case::idle:
        case ScanState::Case::error: kept.push_back(kind); break;
        case ScanState::Case::done:
            // A category restored from the cache is done but has no items, so it is measured again
            // to fill them. One whose scan really found nothing looks the same and is measured
            // again too.
            if (entry.items.empty()) kept.push_back(kind);
            break;
        case ScanState::Case::scanning:
        case ScanState::Case::hidden: break;
        }
    }
    if (kept.empty()) {
        if (then) then();
        return;
    }
    const QPointer<StorageScanEngine> self(this);
    scanGroup(kept, [self, then = std::move(then)] {
        if (!self) return;
        self->markBatchDone();
        if (then) then();
    });
}

void StorageScanEngine::scanAll(Completion then)
{
    // Raised before the group starts, and lowered in its completion only after markBatchDone has
    // saved the cache. Unlike the fast scan, this one also measures hidden categories and finished
    // ones that have items.
    m_isScanning = true;
    emit isScanningChanged();
    const QPointer<StorageScanEngine> self(this);
    scanGroup({StorageCategoryKinds::allCases.begin(), StorageCategoryKinds::allCases.end()},
              [self, then = std::move(then)] {
                  if (!self) return;
                  self->markBatchDone();
                  self->m_isScanning = false;
                  emit self->isScanningChanged();
                  if (then) then();
              });
}

void StorageScanEngine::silentRefreshIfStale(Completion then)
{
    constexpr double kStaleAfterSeconds = 3'600;
    constexpr double kFamiliesStaleAfterSeconds = 86'400;
    const std::optional<DiskCache::Entry<CacheData>> entry = m_cache.load<CacheData>(m_cacheKey);
    // Without an entry there is nothing to refresh. An age of exactly 3600 seconds still counts as
    // fresh; 3601 does not.
    if (!entry || entry->ageSeconds <= kStaleAfterSeconds) {
        if (then) then();
        return;
    }
    char line[120];
    std::snprintf(line, sizeof line, "[Orvanel][Storage] silent refresh — cache age %.0fs", entry->ageSeconds);
    OrvanelLog::console(line);

    // Not waited for: the probe writes the cache at its own end, keeping families whole (see persistCache).
    const Date now = m_clock.wallNow();
    // Families go by their own date and limit: with a cache two hours old the categories are
    // refreshed, but families dated two hours ago wait until they are more than 86400 seconds, one
    // day, old.
    if (!m_familiesDate)
        probeFamilies(false);
    else if (now.secondsSinceReference() - m_familiesDate->secondsSinceReference() > kFamiliesStaleAfterSeconds)
        probeFamilies(true);

    std::vector<StorageCategoryKind> kept;
    // Only finished categories are renewed; idle, failed and hidden ones stay as they are. If none
    // qualifies the group completes at once and the entry is still saved with a new scan date.
    for (const StorageCategoryKind kind : StorageCategoryKinds::allCases)
        if (m_categories.at(kind).state.value() == ScanState::Case::done) kept.push_back(kind);
    const QPointer<StorageScanEngine> self(this);
    scanGroup(kept, [self, then = std::move(then)] {
        if (!self) return;
        self->markBatchDone();
        if (then) then();
    });
}

void StorageScanEngine::persistCache()
{
    CacheData data;
    for (const StorageCategoryKind kind : StorageCategoryKinds::allCases) {
        const StorageCategory& entry = m_categories.at(kind);
        const std::string raw(toString(kind));
        // Idle, scanning and failed categories get no row, so they come back as idle when the
        // cache is next loaded. A finished one without a size is saved as 0.
        if (entry.state.value() == ScanState::Case::done)
            data.categories.push_back({.kind = raw, .sizeBytes = entry.sizeBytes.value_or(0), .hidden = false});
        else if (entry.state.value() == ScanState::Case::hidden)
            data.categories.push_back({.kind = raw, .sizeBytes = 0, .hidden = true});
    }

    // Read on this thread: a small file. An unreadable one is deleted by the cache and counts as absent.
    const std::optional<DiskCache::Entry<CacheData>> previous = m_cache.load<CacheData>(m_cacheKey);
    const CacheData& before = previous ? previous->payload : CacheData{};

    data.lastScanDate = m_lastScanDate;
    // Each family field by itself: the engine's map when its families are complete and the map is not empty,
    // else the previous entry's.
    const auto pick = [this](const auto& mine, const auto& theirs) -> std::remove_cvref_t<decltype(theirs)> {
        // With complete families whose kinds map is empty, the previous entry's kinds survive
        // beside the new families; saving the empty map would erase them.
        if (m_familiesAreComplete && !mine.empty()) return mine;
        return theirs;
    };
    data.families = pick(m_families, before.families);
    data.familyParts = pick(m_familyParts, before.familyParts);
    data.familyKinds = pick(m_familyKinds, before.familyKinds);
    // The date follows the completeness flag alone, so families taken over from the previous entry
    // keep their old date and still fall due for a probe.
    data.familiesDate = m_familiesAreComplete ? m_familiesDate : before.familiesDate;

    m_cache.save(std::move(data), m_cacheKey);
}

void StorageScanEngine::hydrateFromCache()
{
    const std::optional<DiskCache::Entry<CacheData>> entry = m_cache.load<CacheData>(m_cacheKey);
    // Without an entry the categories stay idle, as the constructor made them.
    if (!entry) return;
    const CacheData& data = entry->payload;

    for (const CacheData::Cat& cached : data.categories) {
        const std::optional<StorageCategoryKind> kind = storageCategoryKindFromString(cached.kind);
        if (!kind) continue;
        StorageCategory& category = m_categories.at(*kind);
        if (cached.hidden) {
            category.state = ScanState::hidden();
        } else if (*kind == StorageCategoryKind::duplicates) {
            // The groups are not cached: a size without them could not be acted on, so the kind is measured anew.
            category.state = ScanState::idle();
        } else {
            // No items come with the size: refusedBytes stays 0, and StorageRecoverable counts the
            // whole size and no files until a scan has run.
            category.sizeBytes = cached.sizeBytes;
            category.state = ScanState::done();
        }
    }
    m_lastScanDate = data.lastScanDate;
    if (data.families) {
        m_families = *data.families;
        // Families found in the cache count as complete, so a later persistCache takes them from
        // memory and not from the previous entry.
        m_familiesAreComplete = true;
    }
    if (data.familyParts) m_familyParts = *data.familyParts;
    if (data.familyKinds) m_familyKinds = *data.familyKinds;
    m_familiesDate = data.familiesDate;

    char line[160];
    std::snprintf(line, sizeof line, "[Orvanel][Storage] hydrated %d categories from cache (age: %.0fs)",
                  static_cast<int>(data.categories.size()), entry->ageSeconds);
    OrvanelLog::console(line);
}
