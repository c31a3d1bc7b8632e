#include "AgentService.h"

#include "AgentVersion.h"
#include "LocalDay.h"
#include "Database/MetricsStore.h"
#include "Database/SqlError.h"
#include "Health/HealthScoreCalculator.h"
#include "Json/Json.h"
#include "OrvanelLog.h"
#include "System/HeapRelease.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {
bool isPlausibleTemperature(double celsius) { return std::isfinite(celsius) && celsius > 0 && celsius < 130; }

const Logger& dbLog()
{
    static const Logger log = OrvanelLog::agent("db");
    return log;
}
}  // namespace

AgentService::AgentService(MetricsStore& store, SystemRoots roots, const Clock& clock)
    : m_store(store), m_clock(clock), m_cpu(roots), m_memory(roots), m_disk(roots, clock), m_network(roots, clock),
      m_battery(roots), m_thermal(roots), m_aiMonitor(clock), m_appCollector(store), m_devCockpitCollector(store)
{}

AgentService::~AgentService() = default;

void AgentService::start()
{
    m_queue.async([this] { primeIntervals(); });
    m_queue.scheduleRepeating(std::chrono::seconds(kAgentSamplePeriodSeconds),
                              std::chrono::seconds(kAgentSamplePeriodSeconds), [this] { tick(); });
    rattraperLesRollups();
    m_appCollector.start();
}

void AgentService::primeIntervals()
{
    (void)m_cpu.collect();
    (void)m_network.collect();
    (void)m_disk.collect();
}

ThermalMetrics AgentService::settledThermal()
{
    ThermalMetrics thermal = m_thermal.collect();
    if (thermal.tempAvgC > 0) return thermal;
    // Our sensors read nothing: the application's own reading stands in while it is fresh.
    std::scoped_lock lock(m_tempLock);
    const bool fresh = m_reportedTempAt && m_clock.steadyNow() - *m_reportedTempAt <
                                               std::chrono::duration<double>(kReportedTemperatureFreshSeconds);
    thermal.tempAvgC = fresh ? m_reportedTempAvg : 0;
    thermal.tempMaxC = fresh ? m_reportedTempMax : 0;
    return thermal;
}

void AgentService::tick()
{
    const ThermalMetrics thermal = settledThermal();
    SystemMetrics sample;
    sample.cpu = m_cpu.collect();
    sample.memory = m_memory.collect();
    sample.network = m_network.collect();
    sample.disk = m_disk.collect();
    sample.battery = m_battery.collect();
    sample.thermal = thermal;
    sample.timestamp = m_clock.wallNow();

    const HealthScore score = HealthScoreCalculator::calculate(sample, m_clock);
    std::optional<std::string> previousDay;
    const std::string day = LocalDay::key(sample.timestamp);
    {
        std::scoped_lock lock(m_latestLock);
        m_latestMetrics = sample;
        m_latestScore = score;
        previousDay = m_lastInsertDay;
    }
    (void)m_aiMonitor.evaluateThresholds(sample);
    store(sample);

    if (previousDay && *previousDay != day) {
        try {
            m_store.rollupDay(*previousDay);
        } catch (const DbError&) {}
    }
    {
        std::scoped_lock lock(m_latestLock);
        m_lastInsertDay = day;
    }
    pruneIfDue(sample.timestamp);
    // The allocator keeps what replies, roll-ups and prunes freed in its pools: given back once an hour, so that the
    // agent's resident size stays what it uses.
    if (++m_ticksSinceHeapRelease >= kTicksPerHeapRelease) {
        m_ticksSinceHeapRelease = 0;
        HeapRelease::releaseFree();
    }
}

// A sample that cannot be stored (a full disk, a damaged file) is still published. The failure is logged once
// when it begins and once when storing works again, not at every tick in between.
void AgentService::store(const SystemMetrics& sample)
{
    try {
        m_store.insert(sample);
    } catch (const DbError& error) {
        if (!m_insertFailing) dbLog().error(std::string("Échantillons non enregistrés : ") + error.what());
        m_insertFailing = true;
        return;
    }
    if (m_insertFailing) dbLog().info("Échantillons de nouveau enregistrés");
    m_insertFailing = false;
}

// Once a day, at the first tick at or after 03:00 local time: a machine asleep or busy at 03:00 still prunes that
// day. Only once the application has told its retention since this start, so that the default of 30 days never
// deletes what a longer chosen retention would keep.
void AgentService::pruneIfDue(Date timestamp)
{
    if (!m_retentionPushed.load() || LocalDay::hour(timestamp) < 3) return;
    const std::string day = LocalDay::key(timestamp);
    if (m_lastPruneDay == day) return;
    m_lastPruneDay = day;
    try {
        m_store.pruneOlderThan(m_retentionDays.load());
    } catch (const DbError&) {}
}

void AgentService::rattraperLesRollups()
{
    m_queue.async([this] {
        std::vector<std::string> days;
        try {
            days = m_store.joursARattraper(m_clock.wallNow());
        } catch (const DbError&) {}
        if (days.empty()) return;
        OrvanelLog::console("[OrvanelAgent] " + std::to_string(days.size()) + " jour(s) à agréger, par tranches");
        figerLesJours(std::move(days));
    });
}

void AgentService::figerLesJours(std::vector<std::string> days)
{
    if (days.empty()) return;
    try {
        m_store.rollupDay(days.front());
    } catch (const DbError& error) {
        OrvanelLog::console("[OrvanelAgent] rollupDay(" + days.front() + ") failed: " + error.what());
    }
    days.erase(days.begin());
    if (!days.empty()) m_queue.async([this, rest = std::move(days)]() mutable { figerLesJours(std::move(rest)); });
}

// On the request queue, beside a tick that may roll up the same day: a roll-up replaces the day's row and may run
// twice.
void AgentService::figerLaVeilleSiBesoin(Date now)
{
    std::optional<std::string> lastInsertDay;
    {
        std::scoped_lock lock(m_latestLock);
        lastInsertDay = m_lastInsertDay;
    }
    if (!lastInsertDay || *lastInsertDay == LocalDay::key(now)) return;
    try {
        m_store.rollupDay(*lastInsertDay);
    } catch (const DbError&) {}
}

void AgentService::currentMetricsWithReply(BytesReply reply)
{
    m_requests.async([this, reply = std::move(reply)] {
        std::optional<SystemMetrics> latest;
        {
            std::scoped_lock lock(m_latestLock);
            latest = m_latestMetrics;
        }
        reply(StrictJson::encode(latest));
    });
}

void AgentService::healthScoreWithReply(BytesReply reply)
{
    m_requests.async([this, reply = std::move(reply)] {
        std::optional<HealthScore> latest;
        {
            std::scoped_lock lock(m_latestLock);
            latest = m_latestScore;
        }
        reply(StrictJson::encode(latest));
    });
}

void AgentService::metricsHistoryWithHoursBack(std::int64_t hoursBack, BytesReply reply)
{
    m_requests.async([this, hoursBack, reply = std::move(reply)] {
        try {
            reply(StrictJson::encode(m_store.history(hoursBack)));
        } catch (const DbError&) {
            reply(std::nullopt);  // a failure, told apart from an empty history
        }
    });
}

void AgentService::metricsAggregateWithDaysBack(std::int64_t daysBack, BytesReply reply)
{
    m_requests.async([this, daysBack, reply = std::move(reply)] {
        const Date now = m_clock.wallNow();
        figerLaVeilleSiBesoin(now);
        try {
            reply(StrictJson::encode(m_store.dailyAggregates(daysBack, now)));
        } catch (const DbError&) {
            reply(std::nullopt);
        }
    });
}

void AgentService::versionWithReply(TextReply reply) { reply(std::string(kAgentVersion)); }

void AgentService::fetchAIAlertsSince(double sinceUnixSeconds, BytesReply reply)
{
    m_requests.async([this, sinceUnixSeconds, reply = std::move(reply)] {
        reply(StrictJson::encode(m_aiMonitor.fetchAlerts(sinceUnixSeconds)));
    });
}

void AgentService::fetchAppsWithReply(BytesReply reply)
{
    m_requests.async([this, reply = std::move(reply)] {
        try {
            reply(StrictJson::encode(m_store.fetchApps()));
        } catch (const DbError&) {
            reply(std::nullopt);
        }
    });
}

void AgentService::fetchDevCockpitStateWithReply(BytesReply reply)
{
    m_requests.async([this, reply = std::move(reply)] {
        std::optional<DevCockpitState> state;
        try {
            state = m_devCockpitCollector.store().fetchDevCockpitState();
        } catch (const DbError&) {}
        reply(state ? StrictJson::encode(*state) : std::nullopt);  // no snapshot: no bytes, not null
    });
}

void AgentService::reportTemperatureWithAvgC(double avgC, double maxC)
{
    // A reading no sensor could give (not finite, outside 0-130 °C) would make the next samples unencodable or
    // feed false alerts: it is dropped.
    if (!isPlausibleTemperature(avgC) || !isPlausibleTemperature(maxC)) return;
    std::scoped_lock lock(m_tempLock);
    m_reportedTempAvg = avgC;
    m_reportedTempMax = maxC;
    m_reportedTempAt = m_clock.steadyNow();
}

void AgentService::reportTopProcesses(std::string bytes)
{
    auto samples = StrictJson::decode<std::vector<ProcSample>>(bytes);
    if (!samples || samples->empty()) return;
    // The application sends at most 16; a push can never add an unbounded number of permanent rows.
    if (samples->size() > kMaxPushedProcesses) samples->resize(kMaxPushedProcesses);
    for (ProcSample& sample : *samples)
        if (sample.name.size() > kMaxProcessNameBytes) sample.name.resize(kMaxProcessNameBytes);
    // Pushes wait together for one write: a peer pushing faster than the disk writes fills a bounded list, not the
    // queue.
    {
        std::scoped_lock lock(m_pushLock);
        if (m_pushedProcesses.size() + samples->size() > kMaxWaitingPushedProcesses) return;
        m_pushedProcesses.insert(m_pushedProcesses.end(), std::make_move_iterator(samples->begin()),
                                 std::make_move_iterator(samples->end()));
        if (m_pushWriteQueued) return;
        m_pushWriteQueued = true;
    }
    m_requests.async([this] { writePushedProcesses(); });
}

void AgentService::writePushedProcesses()
{
    std::vector<ProcSample> samples;
    {
        std::scoped_lock lock(m_pushLock);
        samples.swap(m_pushedProcesses);
        m_pushWriteQueued = false;
    }
    try {
        m_store.accumulateTopProcesses(samples);
    } catch (const DbError&) {}
}

void AgentService::setRetentionDays(std::int64_t days)
{
    m_retentionDays = std::clamp<std::int64_t>(days, 1, 365);
    m_retentionPushed = true;
}

void AgentService::setAlertThresholds(std::string bytes)
{
    if (const auto thresholds = StrictJson::decode<AlertThresholds>(bytes)) m_aiMonitor.setThresholds(*thresholds);
}

void AgentService::topProcessesWithDaysBack(std::int64_t daysBack, BytesReply reply)
{
    m_requests.async([this, daysBack, reply = std::move(reply)] {
        try {
            reply(StrictJson::encode(m_store.topProcesses(daysBack, 12)));
        } catch (const DbError&) {
            reply(std::nullopt);
        }
    });
}

void AgentService::eraseHistoryWithReply(BoolReply reply)
{
    m_requests.async([this, reply = std::move(reply)] {
        bool erased = false;
        try {
            m_store.eraseAll();
            erased = true;
        } catch (const DbError&) {}
        reply(erased);
    });
}

void AgentService::forensicSummaryWithStartTimestamp(double startUnixSeconds, double endUnixSeconds, BytesReply reply)
{
    m_requests.async([this, startUnixSeconds, endUnixSeconds, reply = std::move(reply)] {
        const ForensicWindow window{Date::fromUnix(startUnixSeconds), Date::fromUnix(endUnixSeconds)};
        try {
            const std::vector<std::string> names = m_store.topProcessNames(window.start, window.end, 5);
            reply(StrictJson::encode(m_store.forensicSummary(window, names)));
        } catch (const DbError&) {
            reply(std::nullopt);
        }
    });
}
