#include "AgentService.h"

#include "AgentVersion.h"
#include "LocalDay.h"
#include "Database/MetricsStore.h"
#include "Database/SqlError.h"
#include "Health/HealthScoreCalculator.h"
#include "Json/Json.h"
#include "OrvanelLog.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {
bool isPlausibleTemperature(double celsius) { return std::isfinite(celsius) && celsius > 0 && celsius < 130; }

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

    m_latestMetrics = sample;
    m_latestScore = HealthScoreCalculator::calculate(sample, m_clock);
    (void)m_aiMonitor.evaluateThresholds(sample);
    try {
        m_store.insert(sample);
    } catch (const DbError&) {}

    const std::string day = LocalDay::key(sample.timestamp);
    if (m_lastInsertDay && *m_lastInsertDay != day) {
        try {
            m_store.rollupDay(*m_lastInsertDay);
        } catch (const DbError&) {}
    }
    m_lastInsertDay = day;
    pruneIfDue(sample.timestamp);
}

// Once a day, at the first tick at or after 03:00 local time: a machine asleep or busy at 03:00 still prunes that
// day. Only once the application has told its retention since this start, so that the default of 30 days never
// deletes what a longer chosen retention would keep.
void AgentService::pruneIfDue(Date timestamp)
{
    if (!m_retentionPushed || LocalDay::hour(timestamp) < 3) return;
    const std::string day = LocalDay::key(timestamp);
    if (m_lastPruneDay == day) return;
    m_lastPruneDay = day;
    try {
        m_store.pruneOlderThan(m_retentionDays);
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

void AgentService::figerLaVeilleSiBesoin(Date now)
{
    if (!m_lastInsertDay || *m_lastInsertDay == LocalDay::key(now)) return;
    try {
        m_store.rollupDay(*m_lastInsertDay);
    } catch (const DbError&) {}
}

void AgentService::currentMetricsWithReply(BytesReply reply)
{
    m_queue.async([this, reply = std::move(reply)] { reply(StrictJson::encode(m_latestMetrics)); });
}

void AgentService::healthScoreWithReply(BytesReply reply)
{
    m_queue.async([this, reply = std::move(reply)] { reply(StrictJson::encode(m_latestScore)); });
}

void AgentService::metricsHistoryWithHoursBack(std::int64_t hoursBack, BytesReply reply)
{
    m_queue.async([this, hoursBack, reply = std::move(reply)] {
        std::vector<SystemMetrics> history;
        try {
            history = m_store.history(hoursBack);
        } catch (const DbError&) {}
        reply(StrictJson::encode(history));
    });
}

void AgentService::metricsAggregateWithDaysBack(std::int64_t daysBack, BytesReply reply)
{
    m_queue.async([this, daysBack, reply = std::move(reply)] {
        const Date now = m_clock.wallNow();
        figerLaVeilleSiBesoin(now);
        std::vector<DailyMetricAggregate> days;
        try {
            days = m_store.dailyAggregates(daysBack, now);
        } catch (const DbError&) {}
        reply(StrictJson::encode(days));
    });
}

void AgentService::versionWithReply(TextReply reply) { reply(std::string(kAgentVersion)); }

void AgentService::fetchAIAlertsSince(double sinceUnixSeconds, BytesReply reply)
{
    m_queue.async([this, sinceUnixSeconds, reply = std::move(reply)] {
        reply(StrictJson::encode(m_aiMonitor.fetchAlerts(sinceUnixSeconds)));
    });
}

void AgentService::fetchAppsWithReply(BytesReply reply)
{
    m_queue.async([this, reply = std::move(reply)] {
        std::vector<AppRecord> apps;
        try {
            apps = m_store.fetchApps();
        } catch (const DbError&) {}
        reply(StrictJson::encode(apps));
    });
}

void AgentService::fetchDevCockpitStateWithReply(BytesReply reply)
{
    m_queue.async([this, reply = std::move(reply)] {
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
    m_queue.async([this, samples = std::move(*samples)] {
        try {
            m_store.accumulateTopProcesses(samples);
        } catch (const DbError&) {}
    });
}

void AgentService::setRetentionDays(std::int64_t days)
{
    m_queue.async([this, days] {
        m_retentionDays = std::clamp<std::int64_t>(days, 1, 365);
        m_retentionPushed = true;
    });
}

void AgentService::setAlertThresholds(std::string bytes)
{
    if (const auto thresholds = StrictJson::decode<AlertThresholds>(bytes)) m_aiMonitor.setThresholds(*thresholds);
}

void AgentService::topProcessesWithDaysBack(std::int64_t daysBack, BytesReply reply)
{
    m_queue.async([this, daysBack, reply = std::move(reply)] {
        std::vector<TopProcessRecord> top;
        try {
            top = m_store.topProcesses(daysBack, 12);
        } catch (const DbError&) {}
        reply(StrictJson::encode(top));
    });
}

void AgentService::eraseHistoryWithReply(BoolReply reply)
{
    m_queue.async([this, reply = std::move(reply)] {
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
    m_queue.async([this, startUnixSeconds, endUnixSeconds, reply = std::move(reply)] {
        const ForensicWindow window{Date::fromUnix(startUnixSeconds), Date::fromUnix(endUnixSeconds)};
        std::vector<std::string> names;
        try {
            names = m_store.topProcessNames(window.start, window.end, 5);
        } catch (const DbError&) {}
        ForensicSummary summary = ForensicSummary::empty(window, names);
        try {
            summary = m_store.forensicSummary(window, names);
        } catch (const DbError&) {}
        reply(StrictJson::encode(summary));
    });
}
