#include "HealthScoreCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace HealthScoreCalculator {

namespace {

// 70 % and below is full marks; above it each point costs 1.5, rounded half away from zero (lround).
std::int64_t cpuMark(const CPUMetrics& cpu)
{
    const double excess = std::max(cpu.overallPercent - 70.0, 0.0);
    return std::lround(100.0 - 1.5 * excess);
}

std::int64_t memoryMark(const MemoryMetrics& memory)
{
    switch (memory.pressureLevel) {
    case MemoryMetrics::MemoryPressure::normal: return 100;
    case MemoryMetrics::MemoryPressure::warning: return 60;
    case MemoryMetrics::MemoryPressure::critical: return 30;
    }
    return 30;
}

std::int64_t diskMark(const DiskMetrics& disk)
{
    if (disk.totalBytes == 0) return 40;
    // Free as df counts it: of the space a user can fill, the blocks kept for the administrator left out.
    const double fillable = static_cast<double>(disk.usedBytes) + static_cast<double>(disk.freeBytes);
    const double freePercent = fillable > 0 ? static_cast<double>(disk.freeBytes) / fillable * 100.0 : 0.0;
    if (freePercent < 5) return 40;
    if (freePercent < 10) return 70;
    return 100;
}

std::int64_t batteryMark(const BatteryMetrics& battery)
{
    if (!battery.isPresent) return 100;
    const bool manyCycles = battery.cycleCount > 1000;
    if (battery.healthPercent < 80) return manyCycles ? 40 : 60;
    if (battery.healthPercent < 90) return manyCycles ? 60 : 80;
    return manyCycles ? 80 : 100;
}

// A base per pressure, less 8 above 90 °C and less 15 above 95 °C. A sample without temperature reads 0 °C and
// keeps the base.
std::int64_t thermalScore(const ThermalMetrics& thermal)
{
    std::int64_t base = 100;
    switch (thermal.pressure) {
    case ThermalPressure::nominal: base = 100; break;
    case ThermalPressure::fair: base = 90; break;
    case ThermalPressure::serious: base = 65; break;
    case ThermalPressure::critical: base = 40; break;
    }
    if (thermal.tempMaxC > 95) return base - 15;
    if (thermal.tempMaxC > 90) return base - 8;
    return base;
}

}  // namespace

HealthScore calculate(const SystemMetrics& sample, const Clock& clock)
{
    const std::int64_t cpu = cpuMark(sample.cpu);
    const std::int64_t memory = memoryMark(sample.memory);
    const std::int64_t disk = diskMark(sample.disk);
    const std::int64_t battery = batteryMark(sample.battery);
    const std::int64_t thermal = thermalScore(sample.thermal);
    const std::int64_t overall = std::max<std::int64_t>(std::min({cpu, memory, disk, thermal}), 0);
    return HealthScore(overall, cpu, memory, disk, battery, thermal, clock.wallNow());
}

}  // namespace HealthScoreCalculator
