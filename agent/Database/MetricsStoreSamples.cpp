// Sample writes, history, daily roll-ups and forensic summaries over `metrics` and `daily_aggregates`.

#include "MetricsStore.h"

#include "LocalDay.h"
#include "MetricsSummary.h"
#include "Database/SqlError.h"

#include "Json/Json.h"
#include "OrvanelLog.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

namespace {

// The day's statistics over its filled rows, in the column order of daily_aggregates after `day`.
// The functions skip NULL values, so a column NULL in every row gives NULL, read back as 0.
#define ORVANEL_ROLLUP_EXPRESSIONS                                                                                     \
    "AVG(cpu_pct), MAX(cpu_pct), AVG(ram_pct), MAX(ram_pct), AVG(score), COUNT(*), AVG(disk_free), "                   \
    "MAX(disk_total), AVG(net_down), AVG(net_up), AVG(bat_pct), AVG(gpu_pct), AVG(temp_avg), MAX(temp_max)"

// The parsed key gives the day's local midnight from the same libc zone SQLite reads, and a local day lasts at most
// 25 hours. The wider range [midnight - 1 day, midnight + 2 days) only lets idx_metrics_timestamp narrow the
// roll-up's scan to three days, whatever the retention; the local-date test alone decides which rows belong.
constexpr double kDayMarginSeconds = 86400.0;

// A NULL and a stored 0 become the same value here, so a caller that must tell them apart has to
// read the column itself.
double valueOrZero(const Statement& row, int column) { return row.optionalDouble(column).value_or(0); }

// Reads the fourteen statistics starting at `first`, in ORVANEL_ROLLUP_EXPRESSIONS order.
DailyMetricAggregate aggregateFromRow(const Statement& row, int first, Date day)
{
    // The offsets below are tied to the order of the SQL expressions: inserting a statistic there
    // without moving these shifts every later field without any error.
    DailyMetricAggregate aggregate;
    aggregate.day = day;
    aggregate.cpuAvg = valueOrZero(row, first + 0);
    aggregate.cpuMax = valueOrZero(row, first + 1);
    aggregate.ramAvg = valueOrZero(row, first + 2);
    aggregate.ramMax = valueOrZero(row, first + 3);
    // The average score loses its fraction rather than being rounded: 87.9 becomes 87.
    aggregate.scoreAvg = static_cast<std::int64_t>(std::trunc(valueOrZero(row, first + 4)));
    aggregate.sampleCount = row.optionalInt64(first + 5).value_or(0);
    aggregate.diskFreeBytes = valueOrZero(row, first + 6);
    aggregate.diskTotalBytes = valueOrZero(row, first + 7);
    aggregate.netDownBytesPerSec = valueOrZero(row, first + 8);
    aggregate.netUpBytesPerSec = valueOrZero(row, first + 9);
    aggregate.batteryAvg = valueOrZero(row, first + 10);
    aggregate.gpuAvg = valueOrZero(row, first + 11);
    aggregate.tempAvgC = valueOrZero(row, first + 12);
    aggregate.tempMaxC = valueOrZero(row, first + 13);
    return aggregate;
}

// The enumerator's integer value is what gets stored, and forensicSummary takes the MAX of it.
// Enumerators must therefore stay in rising order of pressure and keep their values, or rows
// already stored change meaning.
std::int64_t thermalPressurePosition(ThermalPressure pressure) { return static_cast<std::int64_t>(pressure); }

// Decoding dominates a long history (about 25 µs a sample); the payloads are split over a few threads.
std::vector<std::optional<SystemMetrics>> decodeAll(const std::vector<std::string>& payloads)
{
    // Sized before any thread starts, so elements do not move and each thread writes only its own
    // range without a lock. Results keep the payloads' order, and one that does not decode leaves
    // its slot empty.
    std::vector<std::optional<SystemMetrics>> decoded(payloads.size());
    const auto decodeRange = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) decoded[i] = StrictJson::decode<SystemMetrics>(payloads[i]);
    };
    constexpr std::size_t kPerThread = 256;
    // hardware_concurrency may return 0, hence the floor of 1. With 8 cores, 5400 payloads give
    // min(8, 22) = 8 threads, 600 give 3, and fewer than 256 stay on the calling thread.
    const std::size_t threads =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), payloads.size() / kPerThread + 1);
    if (threads <= 1) {
        decodeRange(0, payloads.size());
        return decoded;
    }
    // Rounded up so that the chunks cover every payload: 1026 payloads on 5 threads give chunks of
    // 206, and the last range, 824 to 1030, is cut to 1026 by the min below.
    const std::size_t chunk = (payloads.size() + threads - 1) / threads;
    {
        std::vector<std::jthread> workers;  // joined at the end of this scope, before `decoded` is handed back
        for (std::size_t t = 1; t < threads; ++t) {
            const std::size_t begin = std::min(t * chunk, payloads.size());
            const std::size_t end = std::min((t + 1) * chunk, payloads.size());
            try {
                workers.emplace_back(decodeRange, begin, end);
            } catch (const std::system_error&) {
                decodeRange(begin, end);  // no thread to be had: this one does the share
            }
        }
        // The calling thread takes the first chunk, which is why the worker loop starts at 1.
        decodeRange(0, std::min(chunk, payloads.size()));
    }
    return decoded;
}

// Each enumerator needs its own case in peakTime; without one the SQL pointer would stay null.
enum class PeakColumn { cpu_pct, ram_pct, temp_max };

// Time of the earliest sample holding the window's largest positive value of the column; absent when no value
// is above 0. The column comes from this fixed set, never from input.
std::optional<Date> peakTime(Connection& c, PeakColumn column, double a, double b)
{
    const char* sql = nullptr;
    switch (column) {
    case PeakColumn::cpu_pct:
        // Sorting by value and then by time settles ties: 90 at second 10 and 95 at seconds 20 and
        // 30 give second 20. BETWEEN includes both ends and matches nothing when a is greater than
        // b.
        sql = "SELECT timestamp FROM metrics WHERE timestamp BETWEEN ? AND ? AND cpu_pct IS NOT NULL "
              "AND cpu_pct > 0 ORDER BY cpu_pct DESC, timestamp ASC LIMIT 1";
        break;
    case PeakColumn::ram_pct:
        sql = "SELECT timestamp FROM metrics WHERE timestamp BETWEEN ? AND ? AND ram_pct IS NOT NULL "
              "AND ram_pct > 0 ORDER BY ram_pct DESC, timestamp ASC LIMIT 1";
        break;
    case PeakColumn::temp_max:
        sql = "SELECT timestamp FROM metrics WHERE timestamp BETWEEN ? AND ? AND temp_max IS NOT NULL "
              "AND temp_max > 0 ORDER BY temp_max DESC, timestamp ASC LIMIT 1";
        break;
    }
    Statement select = c.prepare(sql);
    select.bindAll(a, b);
    if (!select.step()) return std::nullopt;
    return Date::fromUnix(select.columnDouble(0));
}

}  // namespace

void MetricsStore::insert(const SystemMetrics& sample)
{
    // Encoding and the summary columns are worked out before the write starts, so a refused sample
    // never opens a transaction and the writer is held only for the insert.
    const std::optional<std::string> payload = StrictJson::encode(sample);
    if (!payload) throw DbError(DbError::kNotSql, "sample not encodable (a figure is not finite)");
    const MetricsSummary::BaseColumns base = MetricsSummary::baseColumns(sample, m_clock);
    m_db.write([&](Connection& c) {
        Statement statement = c.prepare(
            "INSERT INTO metrics (timestamp, cpu_pct, ram_pct, score, disk_free, disk_total, net_down, net_up, "
            "bat_pct, gpu_pct, temp_avg, temp_max, fan_rpm, swap_used, mem_pressure, thermal_pressure, payload) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Fills parameters 1 to 16 in the order of the column list; the payload is the 17th, bound
        // apart as a blob. Byte counts go in as doubles, exact up to 2^53.
        statement.bindAll(
            sample.timestamp.toUnix(), base.cpuPercent, base.ramPercent, base.score,
            static_cast<double>(sample.disk.freeBytes), static_cast<double>(sample.disk.totalBytes),
            sample.network.downloadBytesPerSec, sample.network.uploadBytesPerSec, sample.battery.chargePercent,
            sample.thermal.gpuPercent, sample.thermal.tempAvgC, sample.thermal.tempMaxC, sample.thermal.fanRPM,
            static_cast<double>(sample.memory.swapUsedBytes), MetricsSummary::memoryPressureFlag(sample.memory),
            thermalPressurePosition(sample.thermal.pressure));
        statement.bindBlob(17, *payload).run();
    });
}

std::vector<SystemMetrics> MetricsStore::history(std::int64_t hoursBack)
{
    // In doubles: hoursBack comes off the wire and hoursBack * 3600 may not fit in 64 bits.
    const double since = m_clock.wallNow().toUnix() - static_cast<double>(hoursBack) * 3600.0;
    // Only the raw payloads are copied out inside the read. Decoding, the slow part, happens after
    // it has ended, so it does not keep a reader connection or an old snapshot busy.
    const std::vector<std::string> payloads = m_db.read([since](Connection& c) {
        std::vector<std::string> rows;
        // The newest rows of the span, given back oldest first: any span gives a reply of bounded size.
        Statement select =
            c.prepare("SELECT payload FROM (SELECT id, timestamp, payload FROM metrics WHERE timestamp >= ? "
                      "ORDER BY timestamp DESC, id DESC LIMIT ?) ORDER BY timestamp ASC, id ASC");
        select.bindAll(since, kMaxHistorySamples);
        while (select.step()) rows.emplace_back(select.columnBlob(0));
        return rows;
    });

    std::vector<std::optional<SystemMetrics>> decoded = decodeAll(payloads);
    std::vector<SystemMetrics> samples;
    samples.reserve(decoded.size());
    std::int64_t skipped = 0;
    for (std::optional<SystemMetrics>& sample : decoded) {
        if (sample)
            samples.push_back(std::move(*sample));
        else
            ++skipped;
    }
    if (skipped > 0) {
        // The total grows at each call: a damaged row still inside the span is counted again every
        // time history reads it.
        m_skippedPayloads += skipped;
        OrvanelLog::agent("db").error("history: " + std::to_string(skipped) +
                                      " stored sample(s) left out, payload unreadable");
    }
    return samples;
}

void MetricsStore::rollupDay(const std::string& day)
{
    const std::optional<Date> start = LocalDay::parse(day);
    if (!start) return;  // no stored sample has a local date that is not a real date
    // For a midnight at 1000000 the scan runs from 913600 up to, but not including, 1172800.
    const double from = start->toUnix() - kDayMarginSeconds;
    const double to = start->toUnix() + 86400.0 + kDayMarginSeconds;
    m_db.write([&](Connection& c) {
        // An aggregate without GROUP BY yields a row even when nothing matches, so HAVING is what
        // keeps an empty day from replacing a stored roll-up with NULLs. The figures come only
        // from samples still in metrics: once pruning has removed part of a day, computing it
        // again covers just the rest.
        c.prepare("INSERT OR REPLACE INTO daily_aggregates (day, cpu_avg, cpu_max, ram_avg, ram_max, score_avg, "
                  "sample_count, disk_free_avg, disk_total, net_down_avg, net_up_avg, bat_avg, gpu_avg, temp_avg, "
                  "temp_max) SELECT ?1, " ORVANEL_ROLLUP_EXPRESSIONS " FROM metrics "
                  "WHERE timestamp >= ?3 AND timestamp < ?4 "
                  "AND date(timestamp, 'unixepoch', 'localtime') = ?2 AND cpu_pct IS NOT NULL HAVING COUNT(*) > 0")
            .bindAll(day, day, from, to)
            .run();
    });
}

std::vector<std::string> MetricsStore::joursARattraper(Date maintenant)
{
    const std::string today = LocalDay::key(maintenant);
    return m_db.read([&](Connection& c) {
        // With no roll-up stored, or a newest key that does not parse, the search covers every
        // sample.
        double since = 0;
        {
            Statement newest = c.prepare("SELECT MAX(day) FROM daily_aggregates");
            // MAX over an empty table still returns one row, holding NULL, so a successful step
            // alone does not prove that a roll-up exists.
            if (newest.step() && !newest.isNull(0)) {
                // Going back a day from the newest roll-up returns that day and the one before it
                // again, so samples stored after their roll-up was made can still be counted. The
                // bound only picks days: rollupDay then reads each day by its own range.
                if (const auto start = LocalDay::parse(newest.columnText(0))) since = start->toUnix() - 86400.0;
            }
        }
        std::vector<std::string> days;
        // The date is computed in SQLite's local time, the same expression rollupDay filters on,
        // so each key returned here matches rows there. Today is excluded because its samples are
        // still arriving.
        Statement select =
            c.prepare("SELECT DISTINCT date(timestamp, 'unixepoch', 'localtime') AS day FROM metrics "
                      "WHERE cpu_pct IS NOT NULL AND timestamp >= ? AND date(timestamp, 'unixepoch', 'localtime') < ? "
                      "ORDER BY day ASC");
        select.bindAll(since, today);
        while (select.step()) days.emplace_back(select.columnText(0));
        return days;
    });
}

std::vector<DailyMetricAggregate> MetricsStore::dailyAggregates(std::int64_t daysBack, Date maintenant)
{
    const std::string today = LocalDay::key(maintenant);
    // If the start day cannot be computed it becomes today, the stored range is then empty and
    // only the partial aggregate can come back.
    const std::string startKey =
        LocalDay::key(LocalDay::addingDays(maintenant, -LocalDay::clampDays(daysBack)).value_or(maintenant));
    const Date from = LocalDay::startOfDay(maintenant);
    // Adding a calendar day instead of 86400 seconds lets the range follow days of 23 or 25 hours.
    const Date to = LocalDay::addingDays(from, 1).value_or(maintenant);
    const std::optional<Date> todayStart = LocalDay::parse(today);

    return m_db.read([&](Connection& c) {
        std::vector<DailyMetricAggregate> aggregates;
        {
            // Stopping before today ignores any roll-up already stored for it, so today cannot
            // appear twice.
            Statement stored =
                c.prepare("SELECT day, cpu_avg, cpu_max, ram_avg, ram_max, score_avg, sample_count, disk_free_avg, "
                          "disk_total, net_down_avg, net_up_avg, bat_avg, gpu_avg, temp_avg, temp_max "
                          "FROM daily_aggregates WHERE day >= ? AND day < ? ORDER BY day ASC");
            stored.bindAll(startKey, today);
            while (stored.step()) {
                const std::optional<Date> day = LocalDay::parse(stored.columnText(0));
                if (!day) continue;
                // Column 0 is the day, so the statistics start at 1; the partial query below has
                // no day column and starts at 0.
                aggregates.push_back(aggregateFromRow(stored, 1, *day));
            }
        }
        // Today is computed from its samples at each call and is not stored. Requiring cpu_pct
        // keeps to the filled rows, as rollupDay does, so both kinds of day are measured alike.
        Statement partial = c.prepare("SELECT " ORVANEL_ROLLUP_EXPRESSIONS " AS samples FROM metrics "
                                      "WHERE timestamp >= ? AND timestamp < ? AND cpu_pct IS NOT NULL");
        partial.bindAll(from.toUnix(), to.toUnix());
        // Column 5 is COUNT(*). The query returns a row even without samples, so the count decides
        // whether today is added.
        if (partial.step() && partial.optionalInt64(5).value_or(0) >= 1 && todayStart)
            aggregates.push_back(aggregateFromRow(partial, 0, *todayStart));
        return aggregates;
    });
}

ForensicSummary MetricsStore::forensicSummary(const ForensicWindow& window,
                                              const std::vector<std::string>& topProcesses)
{
    const double a = window.start.toUnix();
    const double b = window.end.toUnix();
    return m_db.read([&](Connection& c) {
        // Unlike the roll-ups, this counts rows whose summary columns are still NULL: they add to
        // the sample count but not to the averages. COALESCE makes a missing swap or pressure
        // figure count as 0, that is, as not seen.
        Statement figures = c.prepare(
            "SELECT COUNT(*) AS n, AVG(cpu_pct) AS cpu_avg, MAX(cpu_pct) AS cpu_peak, MAX(ram_pct) AS ram_peak, "
            "MAX(temp_max) AS temp_max, MAX(gpu_pct) AS gpu_peak, MAX(COALESCE(swap_used, 0)) AS swap_max, "
            "MAX(COALESCE(mem_pressure, 0)) AS pressure_seen, MAX(COALESCE(thermal_pressure, 0)) AS thermal_peak "
            "FROM metrics WHERE timestamp BETWEEN ? AND ?");
        figures.bindAll(a, b);
        // The count is the real test for an empty window, since the aggregate query returns a row
        // in any case.
        if (!figures.step() || figures.optionalInt64(0).value_or(0) < 1)
            return ForensicSummary::empty(window, topProcesses);

        // Peaks start from 0, as in ForensicAggregator: a window of negative or NULL values has a peak of 0.
        const auto peak = [&](int column) { return std::max(valueOrZero(figures, column), 0.0); };
        ForensicSummary summary = ForensicSummary::empty(window, topProcesses);
        summary.sampleCount = figures.columnInt64(0);
        summary.tempMaxC = peak(4);
        summary.cpuAvgPercent = valueOrZero(figures, 1);
        summary.cpuPeakPercent = peak(2);
        // Runs on the same connection and in the same read as the figures, so a sample inserted
        // meanwhile cannot separate a peak from its time. The time stays absent when the peak is
        // 0.
        summary.cpuPeakAt = peakTime(c, PeakColumn::cpu_pct, a, b);
        summary.ramPeakPercent = peak(3);
        summary.ramPeakAt = peakTime(c, PeakColumn::ram_pct, a, b);
        // The maximum is above 0 as soon as one sample in the window used swap; the memory
        // pressure flag works the same way.
        summary.swapSeen = valueOrZero(figures, 6) > 0;
        summary.memoryPressureSeen = valueOrZero(figures, 7) > 0;
        // The test saves a query: without a positive temperature peakTime would find no row.
        if (summary.tempMaxC > 0) summary.tempMaxAt = peakTime(c, PeakColumn::temp_max, a, b);
        summary.gpuPeakPercent = peak(5);
        // Turns the stored integer, written by thermalPressurePosition, back into a pressure
        // level.
        summary.thermalPressurePeak = ForensicAggregator::pressure(figures.optionalInt64(8).value_or(0));
        return summary;
    });
}
