#pragma once
// The machine's temperature measured from inside the application, so the agent has one even where its own sensors
// read nothing. Works over a table of five temperature-service operations; an operation the system does not
// provide leaves the reader without temperature, silently. On Linux the table reads the hwmon and thermal-zone
// sensors (sysfsTemperatureFunctions). Called from the agent client's refresh on the main thread; no lock.

#include "Proc/SystemRoots.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TemperatureEvent {
    double celsius = 0;
};

// Each member may be empty: the system does not provide that operation.
struct TemperatureServiceFunctions {
    std::function<bool()> create;  // opens the event-system client; false when it cannot
    std::function<void(std::int64_t usagePage, std::int64_t usage)> setMatching;
    std::function<std::optional<std::vector<std::string>>()> copyServices;  // nullopt: no list returned
    std::function<std::optional<TemperatureEvent>(const std::string& service, std::int64_t type, std::int64_t,
                                                  std::int64_t)>
        copyEvent;
    std::function<double(const TemperatureEvent& event, std::int32_t field)> getFloat;
};

// The five operations over sysfs: the services are the sensor files, an event is one reading of a file.
TemperatureServiceFunctions sysfsTemperatureFunctions(SystemRoots roots);

class ThermalReader {
public:
    ThermalReader();  // over this machine's sysfs
    explicit ThermalReader(TemperatureServiceFunctions functions);

    // (average, maximum) in °C of the plausible readings; (0, 0) means no temperature.
    std::pair<double, double> read();

    static constexpr std::int64_t kTemperatureType = 15;
    static constexpr std::int32_t kTemperatureField = 0xF0000;
    static constexpr std::int64_t kSensorUsagePage = 0xFF00;
    static constexpr std::int64_t kTemperatureUsage = 5;

private:
    // Runs at every read until a service is found, then never again.
    void setupIfNeeded();

    TemperatureServiceFunctions m_functions;
    bool m_hasClient = false;
    std::vector<std::string> m_services;
};
