#pragma once
// Temperatures, trip points and GPU load from sysfs: hwmon (kernel Documentation/hwmon/sysfs-interface.rst),
// thermal zones (Documentation/driver-api/thermal/sysfs-api.rst) and DRM's gpu_busy_percent (amdgpu).

#include "SystemRoots.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace ThermalSensors {

// Attribute files of every hwmon device named <prefix>N<suffix> ("temp1_input", "fan2_input"), in device then
// attribute order; none on a machine without /sys/class/hwmon; nullopt when it is there but cannot be listed.
std::optional<std::vector<std::filesystem::path>> listHwmonAttributes(const SystemRoots& roots, std::string_view prefix,
                                                                      std::string_view suffix);

// Every hwmon temp*_input; when hwmon has none, every thermal zone's temp (the zones mostly repeat what hwmon
// already shows, so they are a fallback, not an addition). Empty when nothing is found.
std::vector<std::filesystem::path> discoverTemperatureInputs(const SystemRoots& roots);

// Whether the machine has sensors of each kind at all (hwmon devices, thermal zones), as opposed to sensors that
// are there and cannot be read; nullopt when sysfs's device classes cannot be listed.
struct SensorPresence {
    bool temperature = false;
    bool fans = false;
    friend bool operator==(const SensorPresence&, const SensorPresence&) = default;
};
std::optional<SensorPresence> readSensorPresence(const SystemRoots& roots);

// (average, maximum) of the readings strictly between 0 and 130 °C, the only plausible ones (a disconnected probe
// reads 0 or -273, a broken one 255); (0, 0) when none is.
std::pair<double, double> plausibleAverageAndMax(const std::vector<double>& readingsC);

// One sensor's current value in °C (sysfs gives millidegrees); nullopt when unreadable or not a number.
std::optional<double> readCelsius(const std::filesystem::path& input);

// The most severe trip point that some thermal zone has reached (zone temperature ≥ trip temperature).
enum class TripReached { none, passive, hot, critical };
TripReached readHighestTripReached(const SystemRoots& roots);

// gpu_busy_percent of the first DRM card that reports it, as the kernel wrote it; nullopt when no card does
// (Intel and NVIDIA drivers do not).
std::optional<std::int64_t> readGpuBusyPercent(const SystemRoots& roots);

}  // namespace ThermalSensors
