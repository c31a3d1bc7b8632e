#pragma once
// Readable failures and sample builders for the overview rules tests.

#include "Overview/V5OverviewPresentation.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(const V5Reading& reading, std::ostream* os)
{
    if (reading.isMeasured)
        *os << "measured(\"" << reading.value.toStdString() << "\", "
            << (reading.unit ? '"' + reading.unit->toStdString() + '"' : std::string("no unit")) << ')';
    else
        *os << "unknown(\"" << reading.reason.toStdString() << "\")";
}

namespace overview_test {

inline const Date kNow = Date::fromUnix(1'700'000'000);

// A laptop sample, every headline measure readable, taken 12 seconds before kNow.
inline SystemMetrics laptopSample()
{
    SystemMetrics m;
    m.timestamp = Date::fromUnix(kNow.toUnix() - 12);
    m.cpu.overallPercent = 23;
    m.memory = {.totalBytes = 17'179'869'184,
                .usedBytes = 8'589'934'592,
                .wiredBytes = 2'147'483'648,
                .compressedBytes = 1'073'741'824,
                .swapUsedBytes = 0,
                .pressureLevel = MemoryMetrics::MemoryPressure::normal};
    m.disk = {.totalBytes = 500'000'000'000, .usedBytes = 300'000'000'000, .freeBytes = 200'000'000'000};
    m.battery = {.isPresent = true,
                 .chargePercent = 64,
                 .isCharging = false,
                 .isPluggedIn = false,
                 .healthPercent = 91,
                 .cycleCount = 212,
                 .timeRemainingMinutes = 185};
    m.thermal = {.tempAvgC = 45, .pressure = ThermalPressure::nominal, .fanRPM = 1'800};
    return m;
}

// Marks as stored: no clamping, so that out-of-range values reach the rules as a decoded record would.
inline HealthScore scoreOf(std::int64_t overall, std::int64_t cpu = 90, std::int64_t memory = 90,
                           std::int64_t disk = 90, std::int64_t thermal = 90)
{
    HealthScore score;
    score.overall = overall;
    score.cpuScore = cpu;
    score.memoryScore = memory;
    score.diskScore = disk;
    score.batteryScore = 90;
    score.thermalScore = thermal;
    score.timestamp = Date::fromUnix(kNow.toUnix() - 3);
    return score;
}

// Connected, with the laptop sample and the given score.
inline V5OverviewPresentation connectedWith(const HealthScore& score, const SystemMetrics& sample = laptopSample())
{
    return {.metrics = sample, .score = score, .isConnected = true, .measuredAt = sample.timestamp, .now = kNow};
}

}  // namespace overview_test
