/*
 * Supplies a table of temperature operations over sysfs and averages what they report. A read
 * first makes sure sensors have been discovered, then queries each remembered path and hands the
 * values obtained to plausibleAverageAndMax. The discovered list is kept between reads, so a
 * sensor that appears after a successful discovery is not picked up.
 */
#include "ThermalReader.h"

#include "Proc/ThermalSensors.h"

TemperatureServiceFunctions sysfsTemperatureFunctions(SystemRoots roots)
{
    TemperatureServiceFunctions functions;
    functions.create = [] { return true; };
    // Sensor discovery below lists temperature inputs only: the matching has nothing left to narrow.
    functions.setMatching = [](std::int64_t, std::int64_t) {};
    // The closure owns the roots, so the returned table can outlive this call.
    functions.copyServices = [roots = std::move(roots)]() -> std::optional<std::vector<std::string>> {
        std::vector<std::string> services;
        for (const auto& input : ThermalSensors::discoverTemperatureInputs(roots)) services.push_back(input.string());
        return services;
    };
    functions.copyEvent = [](const std::string& service, std::int64_t type, std::int64_t,
                             std::int64_t) -> std::optional<TemperatureEvent> {
        if (type != ThermalReader::kTemperatureType) return std::nullopt;
        const auto celsius = ThermalSensors::readCelsius(service);
        if (!celsius) return std::nullopt;
        return TemperatureEvent{*celsius};
    };
    functions.getFloat = [](const TemperatureEvent& event, std::int32_t field) {
        return field == ThermalReader::kTemperatureField ? event.celsius : 0.0;
    };
    return functions;
}

ThermalReader::ThermalReader() : ThermalReader(sysfsTemperatureFunctions(SystemRoots{})) {}

ThermalReader::ThermalReader(TemperatureServiceFunctions functions) : m_functions(std::move(functions)) {}

void ThermalReader::setupIfNeeded()
{
    if (!m_services.empty()) return;
    if (!m_functions.create || !m_functions.setMatching || !m_functions.copyServices) return;
    // The client is remembered apart from the services: when discovery returns nothing, the next
    // read lists again without a second create.
    if (!m_hasClient) {
        if (!m_functions.create()) return;
        m_hasClient = true;
    }
    m_functions.setMatching(kSensorUsagePage, kTemperatureUsage);
    // No list and an empty list end alike, with m_services empty, which is what makes the next
    // read retry.
    m_services = m_functions.copyServices().value_or(std::vector<std::string>{});
}

std::pair<double, double> ThermalReader::read()
{
    setupIfNeeded();
    if (!m_functions.copyEvent || !m_functions.getFloat || m_services.empty()) return {0.0, 0.0};
    std::vector<double> readings;
    readings.reserve(m_services.size());
    for (const std::string& service : m_services) {
        const auto event = m_functions.copyEvent(service, kTemperatureType, 0, 0);
        // A failed sensor is skipped for this pass only; counting it as 0 would distort the
        // average.
        if (!event) continue;
        readings.push_back(m_functions.getFloat(*event, kTemperatureField));
    }
    return ThermalSensors::plausibleAverageAndMax(readings);
}
