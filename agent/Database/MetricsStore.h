#pragma once
// The agent's database "metrics.sqlite": every 2-second sample with its summary columns, one roll-up per local
// day, per-process daily totals, the installed-applications cache and the developer-cockpit snapshot.
// One store per agent process, shared by the collection queue and the application-scan queue; the pool serialises
// the writes, so the store has no lock of its own. Every operation is one read or one write transaction and
// throws DbError on failure; callers catch it at the edge of their queue block.
// Times in columns are Unix seconds (REAL); day keys are LocalDay keys.

#include "Database/SqlError.h"
#include "Database/SqlPool.h"

#include "Clock.h"
#include "DevCockpitState.h"
#include "ForensicSummary.h"
#include "SystemMetrics.h"
#include "TransferRecords.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

class MetricsStore {
public:
    // "<data home>/Orvanel/metrics.sqlite"; the folder is created owner-only. When it cannot be created the error
    // is logged and the path is returned all the same: opening then fails. Without any data home the file goes
    // to a private folder under the per-user runtime folder, never to a folder shared with other users.
    static std::filesystem::path defaultPath();
    // The same rule over given folders; an empty dataFolder stands for "no data home".
    static std::filesystem::path pathIn(const std::filesystem::path& dataFolder,
                                        const std::filesystem::path& runtimeFolder);

    // Opens (creating when missing) the file, checks its pages (SQLite's quick_check: a damaged one throws
    // SQLITE_CORRUPT), applies the migrations, then fills the summary columns of up to kBackfillBatch rows stored
    // before they existed. Throws DbError when any of these fails.
    // Once open, an operation that finds the file damaged (SQLITE_CORRUPT or SQLITE_NOTADB) sets it aside as
    // openSettingAsideUnreadable does, with the same log line, and starts a new file; the operation still throws,
    // the next ones use the new file.
    // poolOptions: reader count and how long a connection waits on another process's lock.
    // The agent's connections keep 512 KiB of pages each: with SQLite's own 2 MiB, the writer and the readers of
    // history filled 6 MiB in the first hours of sampling and kept them, a quarter of the agent's memory.
    static Pool::Options agentPoolOptions() { return Pool::Options{.cacheKiB = 512}; }

    explicit MetricsStore(const std::filesystem::path& path, const Clock& clock = systemClock(),
                          Pool::Options poolOptions = agentPoolOptions());
    // Opens the store as the constructor does. A file that is not a database this store can read (damaged, not a
    // database, not a regular file, not readable by the user) is set aside first, renamed beside itself with the
    // date ("metrics.sqlite.illisible-20240502-140000", its -wal and -shm files likewise), a line is logged and a
    // new store is started. Other failures (the file busy in another process, a full disk) throw as before: the
    // file is fine, only this start is not.
    static std::unique_ptr<MetricsStore> openSettingAsideUnreadable(const std::filesystem::path& path,
                                                                    const Clock& clock = systemClock(),
                                                                    Pool::Options poolOptions = agentPoolOptions());
    MetricsStore(const MetricsStore&) = delete;
    MetricsStore& operator=(const MetricsStore&) = delete;

    static constexpr int kBackfillBatch = 50000;
    // A history reply holds at most this many samples, the newest: three hours at the 2-second period.
    static constexpr std::int64_t kMaxHistorySamples = 5400;
    static std::vector<std::string> migrationNames();

    // Samples and days.
    // A sample that cannot be encoded (a NaN or infinite figure) throws before anything is written.
    void insert(const SystemMetrics& sample);
    // Samples of the last hoursBack hours, oldest first, at most kMaxHistorySamples (the newest of them) whatever the
    // span asked for. A stored payload that no longer decodes is left out
    // (counted in skippedPayloads() and logged once per call) rather than failing the whole history.
    std::vector<SystemMetrics> history(std::int64_t hoursBack);
    // Replaces the day's roll-up with one computed from its filled samples; a day without one writes nothing.
    void rollupDay(const std::string& day);
    // Day keys before today that have filled samples, starting with the day before the newest roll-up.
    std::vector<std::string> joursARattraper(Date maintenant);
    // Stored roll-ups from daysBack calendar days ago up to yesterday, then today's partial aggregate.
    std::vector<DailyMetricAggregate> dailyAggregates(std::int64_t daysBack, Date maintenant);
    // Figures of the samples in the window, both ends included; each peak starts from 0 and its time is the
    // earliest sample holding it. topProcesses is passed through unchanged.
    ForensicSummary forensicSummary(const ForensicWindow& window, const std::vector<std::string>& topProcesses);

    // Processes, applications, cockpit.
    void accumulateTopProcesses(const std::vector<ProcSample>& samples);
    // Totals from today and the daysBack days before it, largest processor sum first.
    std::vector<TopProcessRecord> topProcesses(std::int64_t daysBack, std::int64_t limit);
    // Totals are kept per whole day: a window gives the heaviest names of the days it touches.
    std::vector<std::string> topProcessNames(Date start, Date end, std::int64_t limit);
    // After success the cache holds exactly these applications (the last of a repeated identifier wins).
    void upsertApps(const std::vector<AppRecord>& apps);
    std::vector<AppRecord> fetchApps();
    std::optional<DevCockpitState> fetchDevCockpitState();

    // Retention and erasing.
    void pruneOlderThan(std::int64_t days);  // exact seconds: days x 86400 before now
    // Deletes every sample and process total, VACUUMs, then checkpoints the log with TRUNCATE so the file really
    // gives the data back; roll-ups and the applications cache stay. Throws when any step fails, including a
    // checkpoint still busy after one retry: the data then lingers in the log and the erase is not reported done.
    void eraseAll();

    // Stored payloads left out by history() since the store was opened.
    std::int64_t skippedPayloads() const { return m_skippedPayloads.load(); }

private:
    // The pool behind a lock, so that a file found damaged can be swapped for a new one while the agent runs:
    // every operation holds the lock shared; the swap holds it alone, once the operations under way are over.
    class SwappablePool {
    public:
        SwappablePool(const std::filesystem::path& path, Pool::Options options, const Clock& clock);

        template <class Work> auto write(Work&& work)
        {
            return guarded([&](Pool& pool) { return pool.write(std::forward<Work>(work)); });
        }
        template <class Work> auto read(Work&& work)
        {
            return guarded([&](Pool& pool) { return pool.read(std::forward<Work>(work)); });
        }
        template <class Work> auto withWriter(Work&& work)
        {
            return guarded([&](Pool& pool) { return pool.withWriter(std::forward<Work>(work)); });
        }
        void openReaders();
        // From then on, a damaged file is set aside; before (while the store opens) the error only propagates.
        void setRecoverable() { m_recoverable = true; }

    private:
        template <class Operation> auto guarded(Operation&& operation)
        {
            std::uint64_t generation = 0;
            try {
                const std::shared_lock lock(m_swap);
                generation = m_generation;
                if (!m_pool) throw DbError(DbError::kNotSql, "base indisponible depuis sa mise de côté");
                return operation(*m_pool);
            } catch (const DbError& error) {
                if (m_recoverable && isDamage(error)) replaceDamaged(generation, error);
                throw;
            }
        }
        static bool isDamage(const DbError& error);
        void replaceDamaged(std::uint64_t generation, const DbError& error);

        const std::filesystem::path m_path;
        const Pool::Options m_options;
        std::shared_mutex m_swap;
        std::unique_ptr<Pool> m_pool;    // null when the new file could not be made
        std::uint64_t m_generation = 0;  // counts swaps: a damage seen by several operations swaps once
        std::atomic<bool> m_recoverable{false};
        const Clock& m_clock;
    };

    void backfillSummaryColumnsIfNeeded();

    const Clock& m_clock;
    SwappablePool m_db;
    std::atomic<std::int64_t> m_skippedPayloads{0};
};
