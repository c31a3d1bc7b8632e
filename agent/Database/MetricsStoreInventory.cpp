// Per-process daily totals, the installed-applications cache, the developer-cockpit snapshot, pruning and erasing.

#include "MetricsStore.h"

#include "LocalDay.h"
#include "Database/SqlError.h"

#include "Json/Json.h"

#include <chrono>
#include <thread>
#include <unordered_set>

// Runs each operation as a lambda handed to m_db. Process samples are added to proc_accum, one row
// per day and name, and the top-process queries sum those rows over a range of days. The
// applications cache is replaced as a whole inside one write, so a reader finds either the old
// list or the new one. Pruning touches only metrics. Erasing empties metrics and proc_accum in one
// write, and only then compacts the file and truncates the log, an order it needs because VACUUM
// cannot run inside a transaction.
void MetricsStore::accumulateTopProcesses(const std::vector<ProcSample>& samples)
{
    // Returning here spares a write transaction that would change nothing.
    if (samples.empty()) return;
    // The day is read once, so the whole batch counts under one key even when midnight passes
    // during the write.
    const std::string day = LocalDay::key(m_clock.wallNow());
    m_db.write([&](Connection& c) {
        for (const ProcSample& sample : samples) {
            // In the update, bare column names are the stored row and excluded is the new sample.
            // Readings of 10 then 30 leave sample_count 2, cpu_sum 40 and cpu_max 30. The
            // processor figure is bound twice, once for the sum and once for the maximum.
            c.prepare("INSERT INTO proc_accum (day, name, sample_count, cpu_sum, ram_sum, cpu_max) "
                      "VALUES (?, ?, 1, ?, ?, ?) ON CONFLICT(day, name) DO UPDATE SET "
                      "sample_count = sample_count + 1, cpu_sum = cpu_sum + excluded.cpu_sum, "
                      "ram_sum = ram_sum + excluded.ram_sum, cpu_max = MAX(cpu_max, excluded.cpu_max)")
                .bindAll(day, sample.name, sample.cpu, sample.ramBytes, sample.cpu)
                .run();
        }
    });
}

std::vector<TopProcessRecord> MetricsStore::topProcesses(std::int64_t daysBack, std::int64_t limit)
{
    const Date now = m_clock.wallNow();
    // When the start date cannot be computed, the range shrinks to today. With daysBack 7 it spans
    // eight day keys, today included.
    const std::string since = LocalDay::key(LocalDay::addingDays(now, -LocalDay::clampDays(daysBack)).value_or(now));
    return m_db.read([&](Connection& c) {
        std::vector<TopProcessRecord> records;
        // ORDER BY takes the alias cpu_sum, the total over the days, not the column of a single
        // row. A negative limit means no limit to SQLite.
        Statement select = c.prepare("SELECT name, SUM(cpu_sum) AS cpu_sum, SUM(ram_sum) AS ram_sum, "
                                     "SUM(sample_count) AS n, MAX(cpu_max) AS cpu_max FROM proc_accum "
                                     "WHERE day >= ? GROUP BY name HAVING n > 0 ORDER BY cpu_sum DESC LIMIT ?");
        select.bindAll(since, limit);
        while (select.step()) {
            const std::int64_t n = select.optionalInt64(3).value_or(0);
            const double cpuSum = select.optionalDouble(1).value_or(0);
            const double ramSum = select.optionalDouble(2).value_or(0);
            // Averages are weighted by samples, not by days: sums of 40 over 2 samples and 100
            // over 8 give 140 / 10 = 14, where averaging the daily averages would give 16.25.
            records.push_back({.name = std::string(select.columnText(0)),
                               .avgCpu = n >= 1 ? cpuSum / static_cast<double>(n) : 0,
                               .avgRamBytes = n >= 1 ? ramSum / static_cast<double>(n) : 0,
                               .cpuMax = select.optionalDouble(4).value_or(0),
                               .sampleCount = n});
        }
        return records;
    });
}

std::vector<std::string> MetricsStore::topProcessNames(Date start, Date end, std::int64_t limit)
{
    const std::string first = LocalDay::key(start);
    const std::string last = LocalDay::key(end);
    return m_db.read([&](Connection& c) {
        std::vector<std::string> names;
        // Both day keys are included and compared as text, so the query relies on text order being
        // calendar order. A start day after the end day gives an empty list.
        Statement select = c.prepare("SELECT name, SUM(cpu_sum) AS cpu_total FROM proc_accum "
                                     "WHERE day >= ? AND day <= ? GROUP BY name ORDER BY cpu_total DESC LIMIT ?");
        select.bindAll(first, last, limit);
        while (select.step()) names.emplace_back(select.columnText(0));
        return names;
    });
}

void MetricsStore::upsertApps(const std::vector<AppRecord>& apps)
{
    m_db.write([&](Connection& c) {
        // An empty apps list leaves this set empty, so every cached row is deleted.
        std::unordered_set<std::string> wanted;
        for (const AppRecord& app : apps) wanted.insert(app.bundleID);
        std::vector<std::string> gone;
        {
            // Identifiers to drop are collected first and deleted once this statement is closed,
            // so the table is not modified while it is being scanned. With a and b stored and b
            // and c given, a is deleted, b updated and c inserted.
            Statement stored = c.prepare("SELECT bundle_id FROM apps_cache");
            while (stored.step()) {
                std::string id(stored.columnText(0));
                if (!wanted.count(id)) gone.push_back(std::move(id));
            }
        }
        for (const std::string& id : gone) c.prepare("DELETE FROM apps_cache WHERE bundle_id = ?").bindAll(id).run();
        for (const AppRecord& app : apps) {
            Statement upsert =
                c.prepare("INSERT INTO apps_cache (bundle_id, name, path, size_bytes, version, last_used, updated_at, "
                          "packages) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(bundle_id) DO UPDATE SET "
                          "name = excluded.name, path = excluded.path, size_bytes = excluded.size_bytes, "
                          "version = excluded.version, last_used = excluded.last_used, "
                          "updated_at = excluded.updated_at, packages = excluded.packages");
            // Fills parameters 1 to 5; 6 to 8 are bound by number below, so a new column must
            // shift those numbers too.
            upsert.bindAll(app.bundleID, app.name, app.path, app.sizeBytes, app.version);
            if (app.lastUsed)
                upsert.bind(6, app.lastUsed->toUnix());
            else
                upsert.bind(6, std::nullopt);
            // The update time comes from the record, not from the store's clock.
            upsert.bind(7, app.updatedAt.toUnix());
            upsert.bind(8, app.packages).run();
        }
    });
}

std::vector<AppRecord> MetricsStore::fetchApps()
{
    return m_db.read([](Connection& c) {
        std::vector<AppRecord> apps;
        Statement select = c.prepare("SELECT bundle_id, name, path, size_bytes, version, last_used, updated_at, "
                                     "packages FROM apps_cache ORDER BY size_bytes DESC");
        while (select.step()) {
            // NULL stays distinct from a time of 0: it reads back as an absent date, matching what
            // upsertApps binds for an application without a last use.
            const std::optional<double> lastUsed = select.optionalDouble(5);
            apps.push_back({.bundleID = std::string(select.columnText(0)),
                            .name = std::string(select.columnText(1)),
                            .path = std::string(select.columnText(2)),
                            .sizeBytes = select.optionalInt64(3).value_or(0),
                            .version = select.optionalText(4).value_or("—"),
                            .lastUsed = lastUsed ? std::optional<Date>(Date::fromUnix(*lastUsed)) : std::nullopt,
                            .updatedAt = Date::fromUnix(select.optionalDouble(6).value_or(0)),
                            .packages = select.optionalText(7).value_or("")});
        }
        return apps;
    });
}

std::optional<DevCockpitState> MetricsStore::fetchDevCockpitState()
{
    return m_db.read([](Connection& c) -> std::optional<DevCockpitState> {
        Statement select = c.prepare("SELECT payload FROM dev_cockpit_state WHERE key = 'current'");
        // No stored snapshot is a normal result and gives nullopt; one that exists but does not
        // decode throws instead, so callers can tell the two apart.
        if (!select.step()) return std::nullopt;
        auto state = StrictJson::decode<DevCockpitState>(select.columnBlob(0));
        if (!state) throw DbError(DbError::kNotSql, "cockpit snapshot does not decode");
        return state;
    });
}

void MetricsStore::pruneOlderThan(std::int64_t days)
{
    // Converting days to double before multiplying avoids integer overflow. For 30 days the cutoff
    // is 2592000 seconds ago; a row exactly at the cutoff stays.
    const double cutoff = m_clock.wallNow().toUnix() - static_cast<double>(days) * 86400.0;
    m_db.write([cutoff](Connection& c) { c.prepare("DELETE FROM metrics WHERE timestamp < ?").bindAll(cutoff).run(); });
}

void MetricsStore::eraseAll()
{
    m_db.write([](Connection& c) {
        c.exec("DELETE FROM metrics");
        c.exec("DELETE FROM proc_accum");
    });
    // The deletions are already committed here, so a failure from now on throws with the rows gone
    // but their old content possibly still on disk.
    m_db.withWriter([](Connection& c) {
        c.exec("VACUUM");
        // In WAL mode the VACUUMed pages, and the deleted rows with them, sit in the log until a checkpoint copies
        // them back and truncates it. A reader in the middle of a read keeps the checkpoint busy: one retry.
        for (int attempt = 0;; ++attempt) {
            // The null database name checkpoints every attached database.
            const int rc = sqlite3_wal_checkpoint_v2(c.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            if (rc == SQLITE_OK) return;
            // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT,
            // 517, masks to 5, SQLITE_BUSY. Any other error, or a second busy result, goes
            // straight to the throw.
            if ((rc & 0xff) == SQLITE_BUSY && attempt == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                continue;
            }
            throw DbError(rc, std::string("erased data still in the log: ") + sqlite3_errstr(rc),
                          "PRAGMA wal_checkpoint(TRUNCATE)");
        }
    });
}
