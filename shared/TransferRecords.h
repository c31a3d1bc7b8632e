#pragma once
// Records of the agent's history, process and application inventories, alerts and the user's alert thresholds,
// as they cross between the agent and the application.

#include "Date.h"

#include <cstdint>
#include <optional>
#include <string>

// The agent records one sample every this many seconds; a count of samples is that much measured time.
inline constexpr std::int64_t kAgentSamplePeriodSeconds = 2;

// The figures of one local day; a figure without a value that day is carried as 0, never left out.
struct DailyMetricAggregate {
    Date day;  // local midnight starting the day
    double cpuAvg = 0;
    double cpuMax = 0;
    double ramAvg = 0;  // percent of physical memory
    double ramMax = 0;
    std::int64_t scoreAvg = 0;  // truncated toward zero
    std::int64_t sampleCount = 0;
    double diskFreeBytes = 0;
    double diskTotalBytes = 0;  // largest value seen that day
    double netDownBytesPerSec = 0;
    double netUpBytesPerSec = 0;
    double batteryAvg = 0;
    double gpuAvg = 0;
    double tempAvgC = 0;
    double tempMaxC = 0;

    friend bool operator==(const DailyMetricAggregate&, const DailyMetricAggregate&) = default;
};

// One process as the application's sampler saw it.
struct ProcSample {
    std::string name;
    double cpu = 0;  // percent of one core; may exceed 100
    double ramBytes = 0;

    friend bool operator==(const ProcSample&, const ProcSample&) = default;
};

// One process name summed over days; its identity is its name.
struct TopProcessRecord {
    std::string name;
    double avgCpu = 0;
    double avgRamBytes = 0;
    double cpuMax = 0;
    std::int64_t sampleCount = 0;

    const std::string& id() const { return name; }

    friend bool operator==(const TopProcessRecord&, const TopProcessRecord&) = default;
};

// One installed application as the agent last saw it.
struct AppRecord {
    std::string bundleID;  // or the bundle's path when it has none; the key of the agent's cache
    std::string name;
    std::string path;
    std::int64_t sizeBytes = 0;
    std::string version;  // "—" when the bundle gives none
    std::optional<Date> lastUsed;
    Date updatedAt;
    std::string packages;  // the packages its size is made of, space-separated; empty when no package holds it

    friend bool operator==(const AppRecord&, const AppRecord&) = default;
};

// One alert of the agent. Its timestamp counts from 1970, unlike the dates of the other records.
struct AIAlertRecord {
    std::string id;  // random UUID, 36-character text form
    std::string text;
    std::string severity;       // "critical", "high" or "medium", compared exactly
    std::string thresholdKind;  // "temp_high", "disk_critical", "disk_warning", "cpu_high", "ram_high", "swap_high"
    UnixSeconds timestamp;

    friend bool operator==(const AIAlertRecord&, const AIAlertRecord&) = default;
};

// The two limits the user chooses.
struct AlertThresholds {
    double temperatureCriticalC = 0;
    double diskFreeWarningPercent = 0;

    static constexpr AlertThresholds standard() { return AlertThresholds{90.0, 15.0}; }

    friend bool operator==(const AlertThresholds&, const AlertThresholds&) = default;
};
