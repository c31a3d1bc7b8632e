#pragma once
// Temperatures, fan speeds, GPU load and thermal pressure of each tick. Runs only on the collection queue.
//   Temperatures: every hwmon temp*_input (thermal zones when hwmon has none), only 0 < t < 130 °C kept. Sensor
//     discovery runs at the first call and then every 15th call until a sensor is found, then never again. The
//     number found goes with every sample: 0 says the machine has no temperature sensor, not that one failed; it
//     is left out when nothing was found and hwmon could not be listed.
//   Fans: through a FanSource by controller key; the count and the highest maximum speed are read once, at the
//     first successful count; current speeds at every call. A count of 0 (a machine without hwmon has no fan
//     sensor) reads as a speed of 0, an unreadable count as no speed.
//   GPU: DRM's gpu_busy_percent, clamped to 0-100; 0 where the driver does not report it.
//   Pressure: the most severe thermal-zone trip point reached: critical -> critical, hot -> serious,
//     passive -> fair; nominal otherwise and without zones.
// When no temperature is read both temperatures are 0, and the tick substitutes the application's pushed one.

#include "Collectable.h"
#include "Proc/FanSource.h"
#include "Proc/SystemRoots.h"
#include "SystemMetrics.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ThermalCollector {
public:
    using Output = ThermalMetrics;

    // `fans` may be null: no fan source, fan values absent for the life of the collector.
    explicit ThermalCollector(SystemRoots roots = {});
    ThermalCollector(SystemRoots roots, std::unique_ptr<FanSource> fans);

    ThermalMetrics collect();

    static constexpr int kSetupInterval = 15;  // calls between two discoveries while no sensor is found

private:
    void setupIfNeeded();
    std::pair<double, double> temperatures() const;
    std::pair<std::optional<double>, std::optional<double>> fanReading();
    double gpuUtilization() const;
    ThermalPressure thermalState() const;

    SystemRoots m_roots;
    std::vector<std::filesystem::path> m_tempServices;
    std::unique_ptr<FanSource> m_fans;
    std::optional<std::int64_t> m_fanCount;
    std::optional<double> m_fanMaxRPM;
    int m_ticksSinceSetup = 0;
    bool m_sensorsUnknown = false;  // the last discovery found nothing and could not list hwmon
};

static_assert(Collectable<ThermalCollector>);
