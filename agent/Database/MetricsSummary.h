#pragma once
// The summary columns of a stored sample: figures taken or derived from its payload, so that roll-ups and
// forensic queries never decode payloads.

#include "Clock.h"
#include "SystemMetrics.h"

#include <cstdint>
#include <optional>

namespace MetricsSummary {

// The three columns every stored row has had from the start; a legacy row gets them by backfill.
struct BaseColumns {
    double cpuPercent = 0;
    double ramPercent = 0;   // used share of physical memory; 0 when the total is 0
    std::int64_t score = 0;  // overall health mark
};
BaseColumns baseColumns(const SystemMetrics& sample, const Clock& clock);

inline std::int64_t memoryPressureFlag(const MemoryMetrics& memory)
{
    return memory.pressureLevel == MemoryMetrics::MemoryPressure::normal ? 0 : 1;
}

}  // namespace MetricsSummary
