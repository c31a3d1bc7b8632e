#pragma once
// What the machine went through between two moments, and the in-memory aggregator that computes it from
// samples with the same rules as the agent's query: both bounds included, peaks start at 0 and only a strictly
// greater value replaces them (so the first sample to reach a peak keeps its time).

#include "Date.h"
#include "SystemMetrics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ForensicWindow {
    Date start;  // included
    Date end;    // included; may precede start, then the window holds nothing

    double durationSeconds() const;  // end - start, or 0 when negative or not a number

    friend bool operator==(const ForensicWindow&, const ForensicWindow&) = default;
};

struct ForensicSummary {
    ForensicWindow window;
    std::int64_t sampleCount = 0;
    double cpuAvgPercent = 0;
    double cpuPeakPercent = 0;
    std::optional<Date> cpuPeakAt;  // absent when no sample was above 0
    double ramPeakPercent = 0;
    std::optional<Date> ramPeakAt;
    bool swapSeen = false;
    bool memoryPressureSeen = false;
    double tempMaxC = 0;
    std::optional<Date> tempMaxAt;
    double gpuPeakPercent = 0;
    ThermalPressure thermalPressurePeak = ThermalPressure::nominal;
    std::vector<std::string> topProcesses;  // in the producer's order

    // The summary of a window without samples.
    static ForensicSummary empty(ForensicWindow window, std::vector<std::string> topProcesses);

    bool hasData() const { return sampleCount > 0; }

    friend bool operator==(const ForensicSummary&, const ForensicSummary&) = default;
};

namespace ForensicAggregator {
ForensicSummary summarize(const std::vector<SystemMetrics>& samples, const ForensicWindow& window,
                          const std::vector<std::string>& topProcesses);
std::int64_t rank(ThermalPressure pressure);      // nominal 0 ... critical 3
ThermalPressure pressure(std::int64_t fromRank);  // anything outside 0...3 is nominal
}  // namespace ForensicAggregator
