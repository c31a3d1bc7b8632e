#pragma once
// The agent's core: one serial collection queue on which a 2-second timer samples the machine, keeps the latest
// sample and score for the application, lets the alert monitor judge the sample, stores it, rolls up the previous
// local day when the day changes and prunes old samples once a day. Every request of the protocol but three runs
// as one block on a request queue of its own, in arrival order among the requests, reading the database through
// the pool beside the ticks: however many requests a peer sends, no sample waits for them.
// Thread rules: the collectors, m_lastPruneDay and m_insertFailing are touched only on the collection queue;
// m_latest* and m_lastInsertDay are written there and read by requests under m_latestLock. The retention is an
// atomic; pushed processes wait under m_pushLock. The reported temperature is written on the server's thread under
// m_tempLock; the alert thresholds under the monitor's own lock.

#include "AI/AIMonitor.h"
#include "Clock.h"
#include "Collectors/AppCollector.h"
#include "Collectors/BatteryCollector.h"
#include "Collectors/CPUCollector.h"
#include "Collectors/DiskCollector.h"
#include "Collectors/MemoryCollector.h"
#include "Collectors/NetworkCollector.h"
#include "Collectors/ThermalCollector.h"
#include "Database/DevCockpitCollector.h"
#include "HealthScore.h"
#include "OrvanelAgentProtocol.h"
#include "SystemMetrics.h"
#include "Threads/SerialQueue.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class MetricsStore;

class AgentService final : public OrvanelAgentProtocol {
public:
    static constexpr std::int64_t kDefaultRetentionDays = 30;
    static constexpr double kReportedTemperatureFreshSeconds = 10;
    static constexpr std::size_t kMaxPushedProcesses = 64;
    static constexpr std::size_t kMaxProcessNameBytes = 255;
    // Pushed processes not yet written; a push that finds no room is dropped.
    static constexpr std::size_t kMaxWaitingPushedProcesses = 16 * kMaxPushedProcesses;

    // The store is opened by the caller: failing to open it is the agent's one fatal error.
    AgentService(MetricsStore& store, SystemRoots roots = {}, const Clock& clock = systemClock());
    ~AgentService() override;

    // Takes the first readings of the interval collectors at once, then starts the 2-second timer (first tick 2 s
    // later), the catch-up of missed roll-ups and the application scan. A first tick at start would publish and
    // store a processor share and rates of 0 measured over no interval: the application would cite "0 %" for a
    // machine that may be busy.
    void start();

    // The first readings of the processor ticks and of the network and disk counters, dropped: the next tick
    // measures every share and rate over the time since. On the collection queue, or by a test.
    void primeIntervals();

    // One sample; on the collection queue (the timer's), or directly by a test while nothing else runs.
    void tick();
    // Queues the roll-up of every missed day, one queued block per day.
    void rattraperLesRollups();

    SerialQueue& queue() { return m_queue; }
    SerialQueue& requestQueue() { return m_requests; }

    void currentMetricsWithReply(BytesReply reply) override;
    void metricsHistoryWithHoursBack(std::int64_t hoursBack, BytesReply reply) override;
    void metricsAggregateWithDaysBack(std::int64_t daysBack, BytesReply reply) override;
    void healthScoreWithReply(BytesReply reply) override;
    void versionWithReply(TextReply reply) override;
    void fetchAIAlertsSince(double sinceUnixSeconds, BytesReply reply) override;
    void fetchAppsWithReply(BytesReply reply) override;
    void fetchDevCockpitStateWithReply(BytesReply reply) override;
    void reportTemperatureWithAvgC(double avgC, double maxC) override;
    void reportTopProcesses(std::string bytes) override;
    void setRetentionDays(std::int64_t days) override;
    void setAlertThresholds(std::string bytes) override;
    void topProcessesWithDaysBack(std::int64_t daysBack, BytesReply reply) override;
    void eraseHistoryWithReply(BoolReply reply) override;
    void forensicSummaryWithStartTimestamp(double startUnixSeconds, double endUnixSeconds, BytesReply reply) override;

private:
    ThermalMetrics settledThermal();
    void figerLesJours(std::vector<std::string> days);
    void figerLaVeilleSiBesoin(Date now);
    void pruneIfDue(Date timestamp);
    void store(const SystemMetrics& sample);
    void writePushedProcesses();

    MetricsStore& m_store;
    const Clock& m_clock;
    CPUCollector m_cpu;
    MemoryCollector m_memory;
    DiskCollector m_disk;
    NetworkCollector m_network;
    BatteryCollector m_battery;
    ThermalCollector m_thermal;
    AIMonitor m_aiMonitor;
    AppCollector m_appCollector;
    DevCockpitCollector m_devCockpitCollector;

    std::mutex m_tempLock;
    double m_reportedTempAvg = 0;
    double m_reportedTempMax = 0;
    std::optional<std::chrono::steady_clock::time_point> m_reportedTempAt;

    std::mutex m_latestLock;
    std::optional<SystemMetrics> m_latestMetrics;
    std::optional<HealthScore> m_latestScore;
    std::optional<std::string> m_lastInsertDay;
    std::atomic<std::int64_t> m_retentionDays{kDefaultRetentionDays};
    std::atomic<bool> m_retentionPushed{false};
    std::optional<std::string> m_lastPruneDay;
    bool m_insertFailing = false;  // the last insert failed: its failure was logged, the next success is
    static constexpr int kTicksPerHeapRelease = 1'800;  // an hour of samples
    int m_ticksSinceHeapRelease = 0;

    std::mutex m_pushLock;
    std::vector<ProcSample> m_pushedProcesses;
    bool m_pushWriteQueued = false;

    // Last members: their threads stop (and their pending blocks are dropped) before anything above goes away.
    // Requests run below the sampling's priority.
    SerialQueue m_requests{"com.orvanel.agent.requests", 15};
    SerialQueue m_queue{"com.orvanel.agent.collection", 10};
};
