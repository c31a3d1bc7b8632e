// Location, opening, schema and the one-time filling of summary columns of rows stored before those columns
// existed. The sample and day operations are in MetricsStoreSamples.cpp, the others in MetricsStoreInventory.cpp.

#include "MetricsStore.h"

#include "MetricsSummary.h"
#include "Database/SqlError.h"
#include "Database/SqlMigrator.h"

#include "Json/Json.h"
#include "OrvanelLog.h"
#include "Paths/ProductPaths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kFileName = "metrics.sqlite";

std::string describe(const Error& error)
{
    return error.sysErrno != 0 ? error.context + ": " + std::strerror(error.sysErrno) : error.context;
}

Migrator makeMigrator()
{
    Migrator migrator;
    migrator.add("v1_baseline", [](Connection& c) {
        c.exec("CREATE TABLE IF NOT EXISTS metrics ("
               "id INTEGER PRIMARY KEY AUTOINCREMENT, timestamp REAL NOT NULL, payload BLOB NOT NULL)");
        c.exec("CREATE INDEX IF NOT EXISTS idx_metrics_timestamp ON metrics(timestamp)");
        addColumnIfMissing(c, "metrics", "cpu_pct", "REAL");
        addColumnIfMissing(c, "metrics", "ram_pct", "REAL");
        addColumnIfMissing(c, "metrics", "score", "INTEGER");
        c.exec("CREATE TABLE IF NOT EXISTS daily_aggregates (\n"
               "    day TEXT PRIMARY KEY, -- 'YYYY-MM-DD' local time\n"
               "    cpu_avg REAL, cpu_max REAL, ram_avg REAL, ram_max REAL, score_avg REAL, sample_count INTEGER)");
        c.exec("CREATE TABLE IF NOT EXISTS apps_cache (bundle_id TEXT PRIMARY KEY, name TEXT NOT NULL, "
               "path TEXT NOT NULL, size_bytes INTEGER NOT NULL, version TEXT, last_used REAL, "
               "updated_at REAL NOT NULL)");
        c.exec("CREATE TABLE IF NOT EXISTS dev_cockpit_state (key TEXT PRIMARY KEY, payload BLOB NOT NULL, "
               "updated_at REAL NOT NULL)");
    });
    migrator.add("v6_historize_all", [](Connection& c) {
        for (const char* column : {"disk_free", "disk_total", "net_down", "net_up", "bat_pct"})
            addColumnIfMissing(c, "metrics", column, "REAL");
        for (const char* column : {"disk_free_avg", "disk_total", "net_down_avg", "net_up_avg", "bat_avg"})
            addColumnIfMissing(c, "daily_aggregates", column, "REAL");
    });
    migrator.add("v7_thermal", [](Connection& c) {
        for (const char* column : {"gpu_pct", "temp_avg", "temp_max"}) addColumnIfMissing(c, "metrics", column, "REAL");
        for (const char* column : {"gpu_avg", "temp_avg", "temp_max"})
            addColumnIfMissing(c, "daily_aggregates", column, "REAL");
    });
    migrator.add("v8_proc_accum", [](Connection& c) {
        c.exec("CREATE TABLE IF NOT EXISTS proc_accum (day TEXT NOT NULL, name TEXT NOT NULL, "
               "sample_count INTEGER NOT NULL DEFAULT 0, cpu_sum REAL NOT NULL DEFAULT 0, "
               "ram_sum REAL NOT NULL DEFAULT 0, cpu_max REAL NOT NULL DEFAULT 0, PRIMARY KEY (day, name))");
    });
    migrator.add("v9_sensors_forensic", [](Connection& c) {
        addColumnIfMissing(c, "metrics", "fan_rpm", "REAL");
        addColumnIfMissing(c, "metrics", "swap_used", "REAL");
        addColumnIfMissing(c, "metrics", "mem_pressure", "INTEGER");
        addColumnIfMissing(c, "metrics", "thermal_pressure", "INTEGER");
    });
    migrator.add("v10_backfill_index", [](Connection& c) {
        c.exec("CREATE INDEX IF NOT EXISTS idx_metrics_backfill ON metrics(id) WHERE cpu_pct IS NULL");
    });
    migrator.add("v11_app_packages", [](Connection& c) { addColumnIfMissing(c, "apps_cache", "packages", "TEXT"); });
    return migrator;
}

// Why the file at `path` cannot be this store's database whatever is retried, or nothing when it may be one: not a
// regular file (a folder, a link, a FIFO), or one the user may not read and write.
std::optional<std::string> unusableFile(const std::filesystem::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;  // missing: created
    if (!S_ISREG(info.st_mode)) return "pas un fichier ordinaire";
    if (::access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES) return "accès refusé";
    return std::nullopt;
}

// SQLite's verdicts on a file that is not, or no longer, a database it can read.
bool isUnreadableDatabase(const DbError& error)
{
    switch (error.code() & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN: return true;
    default: return false;
    }
}

// SQLite's quick check of every page: a file whose header is sound but whose inner pages are damaged opens, and then
// answers nothing or garbage. The first problem found is enough to tell.
void checkPages(Connection& c)
{
    Statement check = c.prepare("PRAGMA quick_check(1)");
    if (!check.step()) throw DbError(SQLITE_CORRUPT, "quick_check : aucune réponse");
    std::string verdict(check.columnText(0));
    if (verdict == "ok") return;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    throw DbError(SQLITE_CORRUPT, "quick_check : " + verdict);
}

void checkAndMigrate(Pool& pool)
{
    pool.withWriter(checkPages);
    makeMigrator().apply(pool);
}

// "<path>.illisible-<local date and time>", numbered when that name is taken.
std::filesystem::path asideName(const std::filesystem::path& path, Date when)
{
    const auto seconds = static_cast<std::time_t>(when.toUnix());
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".illisible-" + stamp;
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

// Renames the file and its companions; false when the file itself could not be renamed.
bool setAside(const std::filesystem::path& path, const std::filesystem::path& aside)
{
    if (::rename(path.c_str(), aside.c_str()) != 0) return false;
    // A log left beside a new file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = path.string() + suffix;
        if (::rename(from.c_str(), (aside.string() + suffix).c_str()) != 0 && errno != ENOENT) ::unlink(from.c_str());
    }
    return true;
}

}  // namespace

std::unique_ptr<MetricsStore> MetricsStore::openSettingAsideUnreadable(const std::filesystem::path& path,
                                                                       const Clock& clock, Pool::Options poolOptions)
{
    std::optional<std::string> reason = unusableFile(path);
    std::exception_ptr failure;
    if (!reason) {
        try {
            return std::make_unique<MetricsStore>(path, clock, poolOptions);
        } catch (const DbError& error) {
            if (!isUnreadableDatabase(error)) throw;
            reason = error.what();
            failure = std::current_exception();
        }
    }
    const std::filesystem::path aside = asideName(path, clock.wallNow());
    if (!setAside(path, aside)) {
        const int saved = errno;
        if (failure && saved == ENOENT) std::rethrow_exception(failure);  // no file: the folder is what failed
        throw DbError(DbError::kNotSql,
                      "base illisible (" + *reason + ") impossible à mettre de côté : " + std::strerror(saved));
    }
    OrvanelLog::agent("db").error("Base illisible (" + *reason + ") mise de côté sous " + aside.filename().string() +
                                  " : nouvelle base créée");
    return std::make_unique<MetricsStore>(path, clock, poolOptions);
}

std::filesystem::path MetricsStore::defaultPath()
{
    return pathIn(ProductPaths::dataFolder(), ProductPaths::runtimeFolder());
}

std::filesystem::path MetricsStore::pathIn(const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& runtimeFolder)
{
    // Without a data home, the per-user runtime folder: the shared temporary folder would let another user plant
    // or read the database.
    const std::filesystem::path folder =
        dataFolder.is_absolute() ? dataFolder : runtimeFolder / ProductPaths::kProductFolderName;
    if (const auto made = ProductPaths::ensurePrivateFolder(folder); !made)
        OrvanelLog::agent("db").error("Échec création du dossier de données : " + describe(made.error()));
    return folder / kFileName;
}

std::vector<std::string> MetricsStore::migrationNames() { return makeMigrator().names(); }

MetricsStore::MetricsStore(const std::filesystem::path& path, const Clock& clock, Pool::Options poolOptions)
    : m_clock(clock), m_db(path, poolOptions, clock)
{
    backfillSummaryColumnsIfNeeded();
    m_db.openReaders();
    m_db.setRecoverable();
}

MetricsStore::SwappablePool::SwappablePool(const std::filesystem::path& path, Pool::Options options, const Clock& clock)
    : m_path(path), m_options(options), m_pool(std::make_unique<Pool>(path, options)), m_clock(clock)
{
    checkAndMigrate(*m_pool);
}

void MetricsStore::SwappablePool::openReaders()
{
    const std::shared_lock lock(m_swap);
    if (m_pool) m_pool->openReaders();
}

bool MetricsStore::SwappablePool::isDamage(const DbError& error)
{
    const int primary = error.code() & 0xFF;
    return error.code() != DbError::kNotSql && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}

// Once the operations under way are over, the damaged file goes aside and a new one takes its place; when that
// cannot be made either, the store stays without a file and every operation fails.
void MetricsStore::SwappablePool::replaceDamaged(std::uint64_t generation, const DbError& error)
{
    const std::unique_lock lock(m_swap);
    if (generation != m_generation) return;  // another operation saw the same damage first
    ++m_generation;
    m_pool.reset();
    const Logger log = OrvanelLog::agent("db");
    const std::filesystem::path aside = asideName(m_path, m_clock.wallNow());
    if (!setAside(m_path, aside)) {
        const int saved = errno;
        log.error(std::string("Base illisible (") + error.what() +
                  ") impossible à mettre de côté : " + std::strerror(saved));
        return;
    }
    log.error(std::string("Base illisible (") + error.what() + ") mise de côté sous " + aside.filename().string() +
              " : nouvelle base créée");
    try {
        auto pool = std::make_unique<Pool>(m_path, m_options);
        checkAndMigrate(*pool);
        pool->openReaders();
        m_pool = std::move(pool);
    } catch (const DbError& failure) {
        log.error(std::string("Nouvelle base impossible à créer : ") + failure.what());
    }
}

void MetricsStore::backfillSummaryColumnsIfNeeded()
{
    struct Filled {
        std::int64_t id;
        MetricsSummary::BaseColumns columns;
    };
    m_db.write([this](Connection& c) {
        // Decode everything first: updating rows while the partial index that selects them is being walked would
        // let the walk see its own changes.
        std::vector<Filled> filled;
        {
            Statement select = c.prepare("SELECT id, payload FROM metrics WHERE cpu_pct IS NULL LIMIT ?");
            select.bindAll(std::int64_t{kBackfillBatch});
            while (select.step()) {
                const auto sample = StrictJson::decode<SystemMetrics>(select.columnBlob(1));
                if (!sample) continue;  // stays NULL, out of every roll-up; selected again at the next start
                filled.push_back({select.columnInt64(0), MetricsSummary::baseColumns(*sample, m_clock)});
            }
        }
        for (const Filled& row : filled) {
            c.prepare("UPDATE metrics SET cpu_pct = ?, ram_pct = ?, score = ? WHERE id = ?")
                .bindAll(row.columns.cpuPercent, row.columns.ramPercent, row.columns.score, row.id)
                .run();
        }
    });
}
