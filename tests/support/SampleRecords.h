/*
 * Builds one SystemMetrics in which no scalar is left at zero or false, so a field lost on the way
 * through an encoder shows up as a difference. Fractions are sums of powers of two, such as 37.25,
 * which a double holds exactly, so tests can compare with plain equality. Only the core count and
 * the timestamp vary.
 */
#pragma once
// Records with every field set to a distinct value, for round trips and for tests that mutate one field.

#include "SystemMetrics.h"

#include <cstddef>

inline SystemMetrics fullSample(std::size_t coreCount = 8, Date timestamp = Date(86'400.5))
{
    // The shares agree: 20.5 user and 16.75 system make 37.25 overall, which leaves 62.75 idle.
    SystemMetrics m;
    m.cpu = {.overallPercent = 37.25,
             .userPercent = 20.5,
             .systemPercent = 16.75,
             .idlePercent = 62.75,
             .loadAverage1 = 1.5,
             .loadAverage5 = 0.75,
             .loadAverage15 = 0.25,
             .frequencyMHz = 3'200};
    // Core 0 gets 0.125, core 1 10.125, core 7 70.125, so swapped cores are noticed; a count of 0
    // leaves the list empty.
    for (std::size_t i = 0; i < coreCount; ++i) m.cpu.corePercents.push_back(10.0 * static_cast<double>(i) + 0.125);
    m.memory = {.totalBytes = 17'179'869'184,
                .usedBytes = 10'737'418'240,
                .freeBytes = 2'147'483'648,
                .wiredBytes = 1'073'741'824,
                .compressedBytes = 536'870'912,
                .swapUsedBytes = 4'096,
                .swapTotalBytes = 2'147'483'648,
                .pressureLevel = MemoryMetrics::MemoryPressure::warning};
    // The download total is 2^53 + 1: passed through a double it would come back as
    // 9'007'199'254'740'992.
    m.network = {.uploadBytesPerSec = 1'234.5,
                 .downloadBytesPerSec = 98'765.25,
                 .totalUploadBytes = 18'446'744'073'709'551'615u,  // the largest counter must stay exact
                 .totalDownloadBytes = 9'007'199'254'740'993};
    // Used and free add up to the total exactly.
    m.disk = {.totalBytes = 499'963'174'912,
              .usedBytes = 400'000'000'000,
              .freeBytes = 99'963'174'912,
              .readBytesPerSec = 4'096,
              .writeBytesPerSec = 0.5};
    m.battery = {.isPresent = true,
                 .chargePercent = 81,
                 .isCharging = true,
                 .isPluggedIn = true,
                 .healthPercent = 92.5,
                 .cycleCount = 312,
                 .timeRemainingMinutes = 143};
    m.thermal = {.gpuPercent = 12.5,
                 .tempAvgC = 48.25,
                 .tempMaxC = 71,
                 .pressure = ThermalPressure::fair,
                 .fanRPM = 2'400,
                 .fanMaxRPM = 6'000,
                 .temperatureSensors = 4};
    m.timestamp = timestamp;
    return m;
}
